#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/control_metrics.h"
#include "platform/display/damage.h"
#include "platform/display/frame_description.h"
#include "platform/display/icons.h"
#include "platform/display/painters.h"
#include "platform/display/palette.h"
#include "platform/display/sdl/sdl_window_state.h"
#include "platform/os/hive_snapshot.h"

namespace platform {
namespace {

bool CairoCanWrap(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
         surface->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, surface->w);
}

// Runs paint on a cairo context over the surface's pixels: straight on
// them when they are 32-bit xRGB as cairo keeps them, else through an image
// converted afterwards.
void DrawInto(SDL_Surface* surface, const std::function<void(cairo_t*)>& paint) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool direct = CairoCanWrap(surface);
  cairo_surface_t* target =
      direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                   CAIRO_FORMAT_RGB24, surface->w, surface->h,
                                                   surface->pitch)
             : cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h);
  cairo_t* context = cairo_create(target);
  paint(context);
  cairo_destroy(context);
  cairo_surface_flush(target);
  if (!direct) {
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888,
                      cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target),
                      surface->format->format, surface->pixels, surface->pitch);
  }
  cairo_surface_destroy(target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool SendToScreen(SDL_Window* sdl, const Damage& damage) {
  if (damage.full) return SDL_UpdateWindowSurface(sdl) == 0;
  std::vector<SDL_Rect> rects;
  rects.reserve(damage.rects.size());
  for (const PixelRect& rect : damage.rects) {
    rects.push_back({rect.x, rect.y, rect.width, rect.height});
  }
  return SDL_UpdateWindowSurfaceRects(sdl, rects.data(), static_cast<int>(rects.size())) == 0;
}

// Paints what changed since the window's last frame into its surface and
// sends only that to the screen; true when the window shows the frame.
// Whether a painted frame goes to the screen now or with the next repaint.
enum class Sending { kNow, kLater };

bool Present(SDL_Window* sdl, PresentedFrame& frame, FrameDescription description,
             const std::function<void(cairo_t*)>& paint, Sending sending = Sending::kNow) {
  SDL_Surface* surface = SDL_GetWindowSurface(sdl);
  if (surface == nullptr) {
    frame.Forget();
    return false;
  }
  // A new surface holds nothing yet; one that cairo cannot paint straight
  // into is painted through a converted image, all of it.
  description.whole.Add(reinterpret_cast<std::intptr_t>(surface)).Add(surface->w).Add(surface->h);
  if (!CairoCanWrap(surface)) frame.Forget();
  Damage damage = frame.Advance(std::move(description), {0, 0, surface->w, surface->h});
  if (!damage.Nothing()) {
    DrawInto(surface, [&](cairo_t* context) { PaintDamaged(context, damage, paint); });
  }
  if (sending == Sending::kLater) {
    frame.Resend();
    return false;
  }
  if (frame.TakeResend()) damage = Damage{true, {}};
  if (damage.Nothing()) return true;
  if (SendToScreen(sdl, damage)) return true;
  frame.Forget();
  return false;
}

SdlPopup OpenPopupWindow(const SdlWindowState& state, const PopupGeometry& popup) {
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(state.sdl(), &x, &y);
  SdlPopup shown{nullptr, popup.menu, popup.rect, x + popup.rect.x, y + popup.rect.y};
  const Uint32 flags = SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                       SDL_WINDOW_ALWAYS_ON_TOP;
  shown.sdl = SDL_CreateWindow("", shown.screenX, shown.screenY, std::max(popup.rect.width, 1),
                               std::max(popup.rect.height, 1), flags);
  return shown;
}

// The popups as the menus have them open now: those that still show the
// same menu in the same place stay, the others close and open anew.
void SyncPopups(SdlWindowState& state) {
  const std::vector<PopupGeometry> wanted = state.input().menus().Popups();
  std::size_t keep = 0;
  while (keep < state.shown().popups.size() && keep < wanted.size() &&
         state.shown().popups[keep].menu == wanted[keep].menu &&
         state.shown().popups[keep].rect == wanted[keep].rect) {
    ++keep;
  }
  DestroyPopups(state, keep);
  for (std::size_t i = keep; i < wanted.size(); ++i) {
    state.shown().popups.push_back(OpenPopupWindow(state, wanted[i]));
  }
  std::vector<PresentedFrame>& frames = state.shown().frames.popups;
  frames.resize(std::min(frames.size(), keep));
  frames.resize(state.shown().popups.size());
  const FontSet& fonts = FontsOf(state.window());
  const WindowLook& look = state.shown().look;
  for (std::size_t i = 0; i < state.shown().popups.size(); ++i) {
    if (state.shown().popups[i].sdl == nullptr) continue;
    Present(state.shown().popups[i].sdl, frames[i],
            DescribePopup(state.window(), look, wanted[i], static_cast<int>(i)),
            [&](cairo_t* context) {
              PaintPopup(context, state.window(), fonts, wanted[i], look.menus.open[i], look);
            });
  }
}

// The tooltip in a window of its own below the pointer, kept on the
// screen: moved left to fit, or above the pointer when it would reach
// below the screen's bottom.
void SyncTooltip(SdlWindowState& state) {
  const PixelRect rect = LayoutTooltip(state.window(), FontsOf(state.window()), state.shown().look);
  if (rect.width == 0 || !(rect == state.shown().tooltipRect)) DestroyTooltip(state);
  if (rect.width == 0) return;
  if (state.shown().tooltip == nullptr) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(state.sdl(), &x, &y);
    x += rect.x;
    y += rect.y;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(state.sdl()), 0), &bounds) ==
        0) {
      x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - rect.width));
      if (y + rect.height > bounds.y + bounds.h) y -= rect.height + kTooltipMetrics.belowPointer;
    }
    const Uint32 flags = SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                         SDL_WINDOW_ALWAYS_ON_TOP;
    state.shown().tooltip = SDL_CreateWindow("", x, y, rect.width, rect.height, flags);
    state.shown().tooltipRect = rect;
  }
  if (state.shown().tooltip == nullptr) return;
  Present(state.shown().tooltip, state.shown().frames.tooltip,
          DescribeTooltip(state.window(), state.shown().look, rect), [&state](cairo_t* context) {
            PaintTooltip(context, state.window(), FontsOf(state.window()), state.shown().look);
          });
}

// Menus keep the pointer while they are open, so that a click anywhere,
// even outside the window, reaches them.
void UpdateCapture(SdlWindowState& state) {
  const bool wanted = state.input().menus().state().AnyOpen();
  if (wanted == state.shown().captured) return;
  state.shown().captured = SDL_CaptureMouse(wanted ? SDL_TRUE : SDL_FALSE) == 0 && wanted;
}

// A maximized window keeps its layout's size; the window's background
// colour fills the rest of what the window manager gave it.
void FillBeyondContent(cairo_t* context, const SdlWindowState& state) {
  cairo_surface_t* target = cairo_get_target(context);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  const WindowGeometry& content = state.geometry();
  if (width <= content.width && height <= content.height) return;
  SetSourceColor(context, Resolve(state.window().attributes().background,
                                  os::SystemColorValue(kWindowMetrics.backgroundSystemColor)));
  cairo_rectangle(context, content.width, 0, width - content.width, height);
  cairo_rectangle(context, 0, content.height, content.width, height - content.height);
  cairo_fill(context);
}

// The window as its input path measured it: the bar painted is the bar
// the menus track.
bool PresentWindow(SdlWindowState& state, Sending sending) {
  state.input().ShowIn(state.shown().look);
  const WindowGeometry& geometry = state.geometry();
  const MenuBarGeometry& bar = state.input().menus().bar();
  return Present(
      state.sdl(), state.shown().frames.window,
      DescribeWindow(state.window(), state.shown().look, geometry, bar),
      [&](cairo_t* context) {
        FillBeyondContent(context, state);
        PaintWindow(context, state.window(), state.shown().look, geometry, bar);
      },
      sending);
}

}  // namespace

void PaintBeforeShowing(SdlWindowState& state) {
  const os::HiveSnapshot desktop;
  PresentWindow(state, Sending::kLater);
}

void PaintWindowState(SdlWindowState& state) {
  // The window, its popups and its tooltip show one desktop.
  const os::HiveSnapshot desktop;
  if (PresentWindow(state, Sending::kNow)) state.shown().presented = true;
  SyncPopups(state);
  SyncTooltip(state);
  UpdateCapture(state);
}

void DestroyPopups(SdlWindowState& state, std::size_t from) {
  while (state.shown().popups.size() > from) {
    if (state.shown().popups.back().sdl != nullptr)
      SDL_DestroyWindow(state.shown().popups.back().sdl);
    state.shown().popups.pop_back();
  }
}

void DestroyTooltip(SdlWindowState& state) {
  if (state.shown().tooltip != nullptr) SDL_DestroyWindow(state.shown().tooltip);
  state.shown().tooltip = nullptr;
  state.shown().frames.tooltip.Forget();
  state.shown().tooltipRect = {};
}

// The window's icon as SDL takes it: straight (not premultiplied) ARGB.
void SetWindowIcon(SDL_Window* sdl, const Window& window) {
  const std::string& name = window.attributes().icon;
  cairo_surface_t* icon = name.empty() ? nullptr : IconSurface(name, 32);
  if (icon == nullptr || cairo_image_surface_get_format(icon) != CAIRO_FORMAT_ARGB32) return;
  cairo_surface_flush(icon);
  const int width = cairo_image_surface_get_width(icon);
  const int height = cairo_image_surface_get_height(icon);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  const unsigned char* source = cairo_image_surface_get_data(icon);
  const int stride = cairo_image_surface_get_stride(icon);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(source + y * stride);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = from[x];
      const std::uint32_t alpha = pixel >> 24;
      auto straight = [alpha](std::uint32_t channel) {
        return alpha == 0 ? 0u : std::min(255u, channel * 255u / alpha);
      };
      to[x] = (alpha << 24) | (straight((pixel >> 16) & 0xFF) << 16) |
              (straight((pixel >> 8) & 0xFF) << 8) | straight(pixel & 0xFF);
    }
  }
  SDL_SetWindowIcon(sdl, surface);
  SDL_FreeSurface(surface);
  OfferIconSizes(sdl, window);
}

}  // namespace platform
