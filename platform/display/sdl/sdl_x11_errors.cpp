// The X server reports the errors of a request asynchronously, long after
// the request was made, and many of them are no fault of the program: a
// window named in a request may have been destroyed by its owner in the
// meantime, such as the requestor of the clipboard that quit before its
// answer came, or a popup destroyed while an event for it was on its way.
// Xlib's default handler prints such an error and exits; a desktop program
// goes on.

#include "platform/display/sdl/sdl_x11_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

namespace platform {
namespace {

// Windows and pixmaps end with the client that made them, at any time, and
// a drawable is either: an error that names one of them says only that it
// is gone. An atom is never freed while the server runs, so a BadAtom, like
// every other error, is worth a line.
bool NamesAGoneResource(unsigned char code) {
  return code == BadWindow || code == BadDrawable || code == BadPixmap;
}

// Xlib ignores the value returned. XGetErrorText sends no request, which an
// error handler must not do.
int ReportAndGoOn(::Display* display, XErrorEvent* error) {
  if (NamesAGoneResource(error->error_code)) return 0;
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "tarnivelle: X error %d (%s) on request %d.%d\n", error->error_code, text,
               error->request_code, error->minor_code);
  return 0;
}

}  // namespace

void KeepRunningOnX11Errors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") return;
  XSetErrorHandler(ReportAndGoOn);
}

}  // namespace platform
