// The .ico decoder. Input: one byte for the size asked for, then the bytes of
// an .ico file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fuzz/fuzz_environment.h"
#include "platform/display/icons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int wanted = 1 + data[0];
  const std::span<const std::uint8_t> ico(data + 1, size - 1);
  const std::optional<platform::IconImage> image = platform::DecodeIcon(ico, wanted);
  if (!image) return 0;
  fuzz::Require(
      image->width > 0 && image->height > 0 && image->width <= 1024 && image->height <= 1024,
      "an icon of a size the decoder refuses was decoded");
  fuzz::Require(image->argb.size() == static_cast<std::size_t>(image->width) *
                                          static_cast<std::size_t>(image->height),
                "an icon's pixels do not fill its size");
  return 0;
}
