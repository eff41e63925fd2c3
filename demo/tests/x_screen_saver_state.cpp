// Says whether the X server's screen saver is on now: "on", "off", or
// "disabled" (as the MIT-SCREEN-SAVER extension reports it), on $DISPLAY.
// Exit status: 0 when it could tell, 1 without a display or the extension.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  int event = 0;
  int error = 0;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  const bool told = info != nullptr && XScreenSaverQueryExtension(display, &event, &error) &&
                    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
  if (told) {
    std::puts(info->state == ScreenSaverOn    ? "on"
              : info->state == ScreenSaverOff ? "off"
                                              : "disabled");
  }
  if (info != nullptr) XFree(info);
  XCloseDisplay(display);
  return told ? 0 : 1;
}
