#pragma once

#include "platform/display/display_layer.h"

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/display/button_tracker.h"
#include "platform/display/menu_tracker.h"
#include "platform/display/sdl/sdl_frames.h"
#include "platform/display/text_field.h"
#include "platform/display/tooltip.h"
#include "platform/display/window_geometry.h"
#include "platform/display/window_look.h"
#include "platform/runtime/display.h"

namespace platform {

// A popup shown in its own window: the menu, where it stands in window
// coordinates, and its window's top left on the screen.
struct SdlPopup {
  SDL_Window* sdl = nullptr;
  Equate menu = 0;
  PixelRect rect;
  int screenX = 0;
  int screenY = 0;
};

// What the desktop display keeps of one shown window.
struct SdlWindowState {
  SdlWindowState(Window& shown, SDL_Window* created);
  ~SdlWindowState();
  SdlWindowState(const SdlWindowState&) = delete;
  SdlWindowState& operator=(const SdlWindowState&) = delete;

  Window& window;
  SDL_Window* sdl;
  WindowGeometry geometry;
  WindowLook look;
  MenuTracker menus;
  ButtonTracker buttons;
  TextFieldTracker texts;
  TooltipTimer tooltips;
  std::vector<SdlPopup> popups;
  SDL_Window* tooltip = nullptr;  // the tooltip's own window while one shows
  PixelRect tooltipRect;          // where it stands, in window coordinates
  // What the window manager did to the window while another window waited
  // (moved, minimized, restored), for the window's next wait.
  std::vector<DisplayInput> deferred;
  SdlFrames frames;        // what the SDL windows show now
  bool dirty = true;       // to be painted at the next turn of the loop
  bool presented = false;  // a first frame reached the screen
  bool closeReported = false;
  bool minimized = false;
  bool altAlone = false;  // Alt is down and no other key came since
  bool captured = false;  // the pointer is captured while menus are open
};

// Painting (sdl_painting.cpp): the window, then its popups in their own
// windows, opened, moved and closed to match the menus.
void PaintWindowState(SdlWindowState& state);
void DestroyPopups(SdlWindowState& state, std::size_t from);
void DestroyTooltip(SdlWindowState& state);
void SetWindowIcon(SDL_Window* sdl, const Window& window);
// Offers the window's icon in every size the desktop may want (X11 only).
void OfferIconSizes(SDL_Window* sdl, const Window& window);

// Input (sdl_input.cpp): one SDL event of the window (or of one of its
// popups) as what the user did, if it was anything the runtime hears of.
std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event);

}  // namespace platform
