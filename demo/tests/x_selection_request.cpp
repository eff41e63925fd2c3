// A clipboard requestor that misbehaves, as X clients of other programs
// may: it asks the owner of the CLIPBOARD selection for it, once for each
// target named on the command line, and
// - "gone": on behalf of a window that no longer exists, as a requestor
//   that quit before its answer came. The owner's answer (a property
//   written on the requestor, then a SelectionNotify sent to it) names a
//   window that is gone, and the X server answers it with BadWindow.
// - "bad-property": for a window of its own that lives until the answer
//   has come, but into a property atom that does not exist, which the
//   server answers with BadAtom.
//
// Usage: x_selection_request gone|bad-property TARGET...   (on $DISPLAY)
// Exit status: 0 when the requests were sent (and, with "bad-property",
// answered), 1 on wrong use or without a display, 2 when nobody owns the
// CLIPBOARD selection, 3 when the owner did not answer in time.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace {

// Atoms are numbered from 1 up as they are interned, and below 2^29.
constexpr Atom kAtomNobodyInterned = 0x1fffffff;

struct Request {
  ::Window owner;
  ::Window requestor;
  Atom property;
};

// A window created and destroyed again: its XID names nothing any more.
::Window GoneWindow(::Display* display) {
  const ::Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, window);
  XSync(display, False);
  return window;
}

void Send(::Display* display, const Request& request, Atom target) {
  XEvent event{};
  event.xselectionrequest.type = SelectionRequest;
  event.xselectionrequest.owner = request.owner;
  event.xselectionrequest.requestor = request.requestor;
  event.xselectionrequest.selection = XInternAtom(display, "CLIPBOARD", False);
  event.xselectionrequest.target = target;
  event.xselectionrequest.property = request.property;
  event.xselectionrequest.time = CurrentTime;
  XSendEvent(display, request.owner, False, NoEventMask, &event);
}

// The owner's SelectionNotify to a live requestor, for at most 5 s.
bool AnswerCame(::Display* display, ::Window requestor) {
  XEvent event;
  for (int tries = 0; tries < 100; ++tries) {
    if (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) return true;
    usleep(50 * 1000);
  }
  return false;
}

int Ask(::Display* display, std::string_view mode, int targets, char** names) {
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const ::Window owner = XGetSelectionOwner(display, clipboard);
  if (owner == None) {
    std::fprintf(stderr, "x_selection_request: nobody owns the CLIPBOARD selection\n");
    return 2;
  }
  const bool gone = mode == "gone";
  const Request request{
      owner,
      gone ? GoneWindow(display)
           : XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0),
      gone ? XInternAtom(display, "TARNIVELLE_TEST_PASTE", False) : kAtomNobodyInterned};
  for (int i = 0; i < targets; ++i) Send(display, request, XInternAtom(display, names[i], False));
  XSync(display, False);
  if (!gone && !AnswerCame(display, request.requestor)) {
    std::fprintf(stderr, "x_selection_request: the owner did not answer\n");
    return 3;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode != "gone" && mode != "bad-property") {
    std::fprintf(stderr, "usage: x_selection_request gone|bad-property TARGET...\n");
    return 1;
  }
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_selection_request: cannot open the display\n");
    return 1;
  }
  const int status = Ask(display, mode, argc - 2, argv + 2);
  XCloseDisplay(display);
  return status;
}
