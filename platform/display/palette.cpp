/*
 * Turns the program's colour values into the red, green and blue fractions cairo paints with,
 * asking for a system colour's value anew at each call.
 */
#include "platform/display/palette.h"

#include "platform/os/system_colors.h"

namespace platform {
namespace {

// Each byte is divided by 255, so 0x000080FF gives red 1.0, green about 0.5 and blue 0.
Rgb FromColorRef(ColorValue color) {
  constexpr double kFull = 255.0;
  return {RedOf(color) / kFull, GreenOf(color) / kFull, BlueOf(color) / kFull};
}

Rgb ResolveSet(ColorValue color) {
  if (HasSystemColorFlag(color)) return FromColorRef(os::GetSysColor(SystemColorIndex(color)));
  return FromColorRef(color);
}

}  // namespace

Rgb Resolve(ColorValue color, ColorValue fallback) {
  if (color != kColorNotSet) return ResolveSet(color);
  // A fallback that is itself unset leaves black, as an unset COLORREF reads.
  if (fallback != kColorNotSet) return ResolveSet(fallback);
  return {};
}

Rgb SystemColorRgb(os::SysColor color) {
  return FromColorRef(os::GetSysColor(color));
}

void SetSourceColor(cairo_t* context, const Rgb& color) {
  cairo_set_source_rgb(context, color.red, color.green, color.blue);
}

}  // namespace platform
