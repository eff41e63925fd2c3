#pragma once

#include <functional>

#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

namespace platform {

// The window runtime's side of an event loop: opening a window on the
// display, taking its events, and the platform's default processing.

// Opens the window: it joins the open windows, becomes current, is centred
// on the work area unless it was placed, and gets "EVENT:OpenWindow".
void OpenWindowOnDisplay(Window& window);

// The window's first display.
void DisplayWindow(Window& window);

// Moves the focus to a control and posts "EVENT:Selected" for it.
void SelectControl(Window& window, Equate control);

// Takes the window's next event and makes it current: queued events first,
// then input from the display, which becomes events here. Before it waits
// for input, the display is told once of what the handled events changed
// (menu refreshes, content, placement). False when the window's loop has
// ended.
bool NextEvent(Window& window);

// Calls the observer with every event that NextEvent makes current on the
// calling thread, for tools and tests that follow a window's events; an
// empty function stops it.
void ObserveEvents(std::function<void(const Event&)> observer);

// The platform's own processing of the current event after the handlers
// said to carry on: a close request ends the window's loop.
void DefaultProcessing(Window& window);

}  // namespace platform
