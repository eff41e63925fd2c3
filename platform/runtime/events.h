#pragma once

#include <cstdint>
#include <optional>

#include "platform/runtime/equate.h"

namespace platform {

// Event numbers. Events with a control concern that control; the others
// concern the window.
using EventNumber = std::int32_t;

inline constexpr EventNumber kEventAccepted = 0x01;      // a button pressed, a menu item chosen
inline constexpr EventNumber kEventNewSelection = 0x02;  // another item of a list is selected
inline constexpr EventNumber kEventSelected = 0x101;     // a control is getting the focus
inline constexpr EventNumber kEventCloseWindow = 0x201;  // a request to close the window
inline constexpr EventNumber kEventCloseDown = 0x202;    // the session is ending
inline constexpr EventNumber kEventOpenWindow = 0x203;   // the window has just opened
inline constexpr EventNumber kEventLoseFocus = 0x205;    // the window stopped being the active one
inline constexpr EventNumber kEventGainFocus = 0x206;    // the window became the active one
inline constexpr EventNumber kEventMoved = 0x220;
inline constexpr EventNumber kEventIconized = 0x222;  // minimized
inline constexpr EventNumber kEventRestored = 0x223;  // back from minimized

struct Event {
  EventNumber event = 0;
  Equate control = 0;
  std::int32_t position = 0;
};

// Queues an event for the window of a thread (0: the calling thread; else a
// thread number). Position is kept with the event.
void PostEvent(EventNumber event, Equate control, std::int32_t thread, std::int32_t position);

// The next queued event of the calling thread, taken off its queue.
std::optional<Event> TakeQueuedEvent();

// Discards the calling thread's queued events and its current event.
void ClearEvents();

// The event being handled on the calling thread, and its control.
void SetCurrentEvent(const Event& event);
EventNumber CurrentEvent();
Equate EventControl();
// The control of the current "EVENT:Accepted" / "EVENT:Selected", else 0.
Equate AcceptedControl();
Equate SelectedControl();

}  // namespace platform
