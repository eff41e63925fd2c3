// On X11 a window may offer its icon in several sizes, and the window
// manager picks the one it needs; SDL2 passes on only the one image it is
// given. This sets the window's icon property to every size the platform
// shows icons in.

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/display/icons.h"
#include "platform/display/sdl/sdl_window_state.h"

namespace platform {
namespace {

// The sizes offered: the small icon of title bars and task lists, and the
// large one of window switchers.
constexpr int kIconSizes[] = {16, 32};

// Appends one image in the icon property's layout: width, height, then
// non-premultiplied ARGB pixels, each in an unsigned long.
void AppendImage(std::vector<unsigned long>& data, cairo_surface_t* icon) {
  cairo_surface_flush(icon);
  const int width = cairo_image_surface_get_width(icon);
  const int height = cairo_image_surface_get_height(icon);
  const unsigned char* pixels = cairo_image_surface_get_data(icon);
  const int stride = cairo_image_surface_get_stride(icon);
  data.push_back(static_cast<unsigned long>(width));
  data.push_back(static_cast<unsigned long>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      auto straight = [alpha](std::uint32_t channel) {
        return alpha == 0 ? 0u : (channel * 255u + alpha / 2) / alpha;
      };
      data.push_back((alpha << 24) | (straight((pixel >> 16) & 0xFF) << 16) |
                     (straight((pixel >> 8) & 0xFF) << 8) | straight(pixel & 0xFF));
    }
  }
}

}  // namespace

void OfferIconSizes(SDL_Window* sdl, const Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  std::vector<unsigned long> data;
  for (int size : kIconSizes) {
    cairo_surface_t* icon = IconSurface(window.attributes().icon, size);
    if (icon == nullptr || cairo_image_surface_get_format(icon) != CAIRO_FORMAT_ARGB32) return;
    AppendImage(data, icon);
  }
  ::Display* display = info.info.x11.display;
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
  XFlush(display);
}

}  // namespace platform
