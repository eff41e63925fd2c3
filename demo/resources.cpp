/*
 * Registers the embedded files with the platform by name: first the window's layout as text, then
 * the icons as byte vectors. RegisterResources has to run before a window is built from the
 * layout, as ProgramEntry and the display benchmark both arrange.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/resources.h"
#include "platform/runtime/icon_resources.h"
#include "platform/runtime/layout_resource.h"

// The files under resources/, embedded at build time.
extern const char demo_tarnivelle_layout_xml[];
// The array is declared without a bound, so sizeof cannot give its length here; each embedded file
// therefore comes with a size of its own.
extern const std::size_t demo_tarnivelle_layout_xml_size;
extern const char demo_icon_tifavicon[];
extern const std::size_t demo_icon_tifavicon_size;
extern const char demo_icon_waok[];
extern const std::size_t demo_icon_waok_size;
extern const char demo_icon_stock_scissors[];
extern const std::size_t demo_icon_stock_scissors_size;
extern const char demo_icon_stock_copy[];
extern const std::size_t demo_icon_stock_copy_size;
extern const char demo_icon_stock_paste[];
extern const std::size_t demo_icon_stock_paste_size;
extern const char demo_icon_stock_up_triangle[];
extern const std::size_t demo_icon_stock_up_triangle_size;

namespace demo {
namespace {

struct EmbeddedIcon {
  const char* name;  // as the layout refers to it
  const char* bytes;
  std::size_t size;
};

void RegisterIcons() {
  // Filled when the function runs, since the sizes are defined elsewhere and are no constant
  // expressions here.
  const EmbeddedIcon icons[] = {
      {kProgramIconName, demo_icon_tifavicon, demo_icon_tifavicon_size},
      {kOkIconName, demo_icon_waok, demo_icon_waok_size},
      {kScissorsIconName, demo_icon_stock_scissors, demo_icon_stock_scissors_size},
      {kCopyIconName, demo_icon_stock_copy, demo_icon_stock_copy_size},
      {kPasteIconName, demo_icon_stock_paste, demo_icon_stock_paste_size},
      {kUpTriangleIconName, demo_icon_stock_up_triangle, demo_icon_stock_up_triangle_size},
  };
  for (const EmbeddedIcon& icon : icons) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(icon.bytes);
    // Copies exactly icon.size bytes, zero bytes included; nothing depends on a terminator.
    platform::RegisterIcon(icon.name, std::vector<std::uint8_t>(first, first + icon.size));
  }
}

}  // namespace

void RegisterResources() {
  platform::RegisterLayoutResource(
      kLayoutResourceName,
      std::string(demo_tarnivelle_layout_xml, demo_tarnivelle_layout_xml_size));
  RegisterIcons();
}

}  // namespace demo
