// What the window manager does around a window on X11, which SDL2 does not
// pass on: the frame it draws (its extents, known before the window shows
// when the window manager answers a request for them) and which of its
// buttons and functions the window asks for.

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <vector>

#include "platform/display/sdl/sdl_window_state.h"

namespace platform {
namespace {

// The bits of the window manager hints that Motif defined and window
// managers still read.
struct MotifHints {
  unsigned long flags = 0;
  unsigned long functions = 0;
  unsigned long decorations = 0;
  long inputMode = 0;
  unsigned long status = 0;
};
constexpr unsigned long kHintsFunctions = 1 << 0;
constexpr unsigned long kHintsDecorations = 1 << 1;
constexpr unsigned long kFunctionResize = 1 << 1;
constexpr unsigned long kFunctionMove = 1 << 2;
constexpr unsigned long kFunctionMinimize = 1 << 3;
constexpr unsigned long kFunctionMaximize = 1 << 4;
constexpr unsigned long kFunctionClose = 1 << 5;
constexpr unsigned long kDecorBorder = 1 << 1;
constexpr unsigned long kDecorTitle = 1 << 3;
constexpr unsigned long kDecorMenu = 1 << 4;
constexpr unsigned long kDecorMinimize = 1 << 5;

// How long a window manager gets to answer a request for the frame extents.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(500);

struct X11Window {
  ::Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> X11Of(SDL_Window* sdl) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

// The 32-bit values of a window's property of the given type, at most
// count of them; none when the window has no such property.
std::vector<long> PropertyValues(::Display* display, ::Window window, const char* name, Atom type,
                                 long count) {
  const Atom property = XInternAtom(display, name, False);
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, count, False, type,
                                        &actualType, &format, &items, &after, &data);
  std::vector<long> values;
  if (status == Success && actualType == type && format == 32) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + items);
  }
  if (data != nullptr) XFree(data);
  return values;
}

std::optional<FrameExtents> ReadExtents(const X11Window& x11) {
  const std::vector<long> values =
      PropertyValues(x11.display, x11.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
  if (values.size() != 4) return std::nullopt;
  // The property gives left, right, top, bottom.
  return FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[2]),
                      static_cast<int>(values[1]), static_cast<int>(values[3])};
}

// A window manager that follows the desktop conventions names itself on
// the root window; without one nothing frames the window.
bool WindowManagerRuns(const X11Window& x11) {
  return PropertyValues(x11.display, DefaultRootWindow(x11.display), "_NET_SUPPORTING_WM_CHECK",
                        XA_WINDOW, 1)
             .size() == 1;
}

void SendFrameRequest(const X11Window& x11) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x11.window;
  event.xclient.message_type = XInternAtom(x11.display, "_NET_REQUEST_FRAME_EXTENTS", False);
  event.xclient.format = 32;
  XSendEvent(x11.display, DefaultRootWindow(x11.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x11.display);
}

// A change of one property of a window, looked for in Xlib's queue of
// events.
struct AwaitedChange {
  ::Window window = 0;
  Atom property = None;
  bool queued = false;
};

// Notes the change when it is in the queue but takes no event from it:
// SDL reads every event of its windows itself.
Bool NoteChange(::Display*, XEvent* event, XPointer arg) {
  auto* awaited = reinterpret_cast<AwaitedChange*>(arg);
  if (event->type == PropertyNotify && event->xproperty.window == awaited->window &&
      event->xproperty.atom == awaited->property) {
    awaited->queued = true;
  }
  return False;
}

bool ChangeQueued(::Display* display, AwaitedChange& awaited) {
  XEvent none;
  XCheckIfEvent(display, &none, NoteChange, reinterpret_cast<XPointer>(&awaited));
  return awaited.queued;
}

// Waits until the X server sends something or the time is up, and puts
// what it sent in Xlib's queue; false once the time is up.
bool AwaitServer(::Display* display, std::chrono::steady_clock::time_point until) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  if (poll(&connection, 1, static_cast<int>(left.count())) > 0) {
    XEventsQueued(display, QueuedAfterReading);
  }
  return true;
}

}  // namespace

void AskForFixedFrame(SDL_Window* sdl, bool maximizable) {
  const std::optional<X11Window> x11 = X11Of(sdl);
  if (!x11) return;
  MotifHints hints;
  hints.flags = kHintsFunctions | kHintsDecorations;
  hints.functions = kFunctionMove | kFunctionMinimize | kFunctionClose;
  // Only a window the settings open maximized may be maximized, so that
  // the window manager can show it so; no maximize button is ever asked for.
  if (maximizable) hints.functions |= kFunctionMaximize | kFunctionResize;
  hints.decorations = kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize;
  const Atom property = XInternAtom(x11->display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x11->display, x11->window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&hints), 5);
  XFlush(x11->display);
}

bool IsX11Window(SDL_Window* sdl) {
  return X11Of(sdl).has_value();
}

// The window manager puts the frame's outer top left where the window
// stands when it is first shown (the window's gravity is north west), if
// its size hints say that the position was asked for.
bool PlaceHiddenFrame(SDL_Window* sdl, ScreenPoint origin) {
  const std::optional<X11Window> x11 = X11Of(sdl);
  if (!x11) return false;
  XMoveWindow(x11->display, x11->window, origin.x, origin.y);
  // The hints SDL set (the fixed size among them) stay as they are.
  if (XSizeHints* hints = XAllocSizeHints()) {
    long supplied = 0;
    if (XGetWMNormalHints(x11->display, x11->window, hints, &supplied) != 0) {
      hints->flags |= USPosition;
      hints->x = origin.x;
      hints->y = origin.y;
      XSetWMNormalHints(x11->display, x11->window, hints);
    }
    XFree(hints);
  }
  XFlush(x11->display);
  return true;
}

bool StartMapping(SDL_Window* sdl) {
  const std::optional<X11Window> x11 = X11Of(sdl);
  if (!x11) return false;
  XMapRaised(x11->display, x11->window);
  XFlush(x11->display);
  return true;
}

std::optional<FrameExtents> CurrentFrameExtents(SDL_Window* sdl) {
  const std::optional<X11Window> x11 = X11Of(sdl);
  if (!x11) return std::nullopt;
  return ReadExtents(*x11);
}

std::optional<FrameExtents> RequestFrameExtents(SDL_Window* sdl) {
  const std::optional<X11Window> x11 = X11Of(sdl);
  if (!x11 || !WindowManagerRuns(*x11)) return std::nullopt;
  // The window manager answers by setting the property; SDL has the
  // window's property changes reported, so the answer is an event.
  AwaitedChange answer{x11->window, XInternAtom(x11->display, "_NET_FRAME_EXTENTS", False)};
  SendFrameRequest(*x11);
  const auto until = std::chrono::steady_clock::now() + kFrameAnswerWait;
  while (!ChangeQueued(x11->display, answer) && AwaitServer(x11->display, until)) {
  }
  return ReadExtents(*x11).value_or(FrameExtents{});
}

}  // namespace platform
