// The layout loader. Input: the label of the window to build, one line, then
// the layout document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz/fuzz_environment.h"
#include "platform/runtime/layout_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunFolder();  // for the messages it silences
  std::string_view input = fuzz::AsText(data, size);
  const std::string label = fuzz::TakeField(input);
  platform::RegisterLayoutResource("FUZZ", std::string(input));
  std::array<char, 64> first{};
  std::array<char, 8> second{};
  const std::array<std::span<char>, 2> variables = {std::span<char>(first),
                                                    std::span<char>(second)};
  const std::unique_ptr<platform::Window> window =
      platform::BuildWindowFromLayout("FUZZ", label, variables);
  return 0;
}
