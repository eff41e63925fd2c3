#include "platform/classlib/window_runner.h"

#include "platform/classlib/toolbar_dispatcher.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window_runtime.h"

namespace platform {

// Takes the window's events until its loop ends. A handler's kEventDone
// skips the platform's own processing of the event, kLeaveLoop ends the loop.
void WindowRunner::RunEventLoop() {
  if (DEAD != 0 || MYWINDOW == nullptr) return;
  while (NextEvent(*MYWINDOW)) {
    const HandlerResult result = DispatchEvent();
    if (result == kLeaveLoop) break;
    if (result != kEventDone) DefaultProcessing(*MYWINDOW);
  }
}

HandlerResult WindowRunner::Init() {
  BUTTONS = std::make_unique<std::vector<ButtonAction>>();
  CL = std::make_unique<std::vector<WindowComponent*>>();
  ORIGINALREQUEST = REQUEST;
  DEAD = 0;
  return kCarryOn;
}

// kEventDone when there is nothing to shut down: never initialised, or shut
// down already.
HandlerResult WindowRunner::Kill() {
  if (DEAD != 0 || BUTTONS == nullptr) return kEventDone;
  for (WindowComponent* component : *CL) component->Kill();
  BUTTONS.reset();
  CL.reset();
  if (TOOLBAR != nullptr) TOOLBAR->Kill();
  DEAD = 1;
  return kCarryOn;
}

void WindowRunner::FirstDisplay() {
  if (MYWINDOW == nullptr) return;
  DISPLAYED = 1;
  RefreshComponents(true);
  DisplayWindow(*MYWINDOW);
}

void WindowRunner::OpenWindow(Window& window, Window* owner) {
  MYWINDOW = &window;
  OWNER = owner;
  OpenWindowOnDisplay(window);
  OPENED = 1;
}

// The record-form operations below serve windows that edit a record; no
// window of this platform's programs does, so they do the least: nothing,
// or carry on.
void WindowRunner::PrimeFields() {}
HandlerResult WindowRunner::PrimeRecord(bool) {
  return kCarryOn;
}
void WindowRunner::RestoreFieldHistory(Equate) {}

void WindowRunner::Reset(bool force) {
  if (CL != nullptr) {
    for (WindowComponent* component : *CL) component->Reset(force);
  }
  if (MYWINDOW != nullptr) MYWINDOW->MarkContentChanged();
}

std::uint8_t WindowRunner::Run() {
  if (Init() == kCarryOn) RunEventLoop();
  Kill();
  return RESPONSE != 0 ? RESPONSE : kResponseCancelled;
}

// Running a procedure by number belongs to record forms: answered as
// cancelled.
std::uint8_t WindowRunner::Run(std::uint16_t, std::uint8_t) {
  return kResponseCancelled;
}

// Components and controls with a field history register their alert keys
// here; this platform's windows have neither, so there is nothing to do.
void WindowRunner::RegisterAlertKeys() {}

void WindowRunner::CloseWithResponse(std::uint8_t action) {
  RESPONSE = action;
  PostEvent(kEventCloseWindow, 0, 0, 0);
  if (action == kResponseCancelled && TOOLBAR != nullptr && VCRREQUEST != nullptr) *VCRREQUEST = 0;
}

HandlerResult WindowRunner::OnAccepted() {
  if (TOOLBAR != nullptr) TOOLBAR->TakeEvent(VCRREQUEST, *this);
  if (BUTTONS == nullptr) return kCarryOn;
  const Equate accepted = AcceptedControl();
  for (const ButtonAction& button : *BUTTONS) {
    if (button.CONTROL == accepted) {
      CloseWithResponse(button.ACTION);
      return kEventDone;
    }
  }
  return kCarryOn;
}

HandlerResult WindowRunner::OnCompleted() {
  return kCarryOn;
}

// A window without a pending record change closes when asked to.
HandlerResult WindowRunner::OnCloseEvent() {
  return kCarryOn;
}

// Window events go first to OnWindowEvent; then the components, then the
// control's own handlers. The first result that is not kCarryOn ends it.
HandlerResult WindowRunner::DispatchEvent() {
  const Equate control = EventControl();
  HandlerResult result = kCarryOn;
  if (control == 0 && (result = OnWindowEvent()) != kCarryOn) return result;
  if (CL != nullptr) {
    for (WindowComponent* component : *CL) {
      if ((result = component->TakeEvent()) != kCarryOn) return result;
    }
  }
  if (control == 0) return kCarryOn;
  if ((result = OnFieldEvent()) != kCarryOn) return result;
  switch (CurrentEvent()) {
    case kEventAccepted:
      return OnAccepted();
    case kEventSelected:
      return OnSelected();
    default:
      return kCarryOn;
  }
}

HandlerResult WindowRunner::OnFieldEvent() {
  return kCarryOn;
}
HandlerResult WindowRunner::OnNewSelection() {
  return kCarryOn;
}
HandlerResult WindowRunner::OnNotify(Equate, std::uint32_t, std::int32_t) {
  return kCarryOn;
}
HandlerResult WindowRunner::OnRejected() {
  return kCarryOn;
}
HandlerResult WindowRunner::OnSelected() {
  return kCarryOn;
}

HandlerResult WindowRunner::OnWindowEvent() {
  switch (CurrentEvent()) {
    case kEventOpenWindow:
      if (DISPLAYED == 0) FirstDisplay();
      if (FIRSTFIELD != 0 && MYWINDOW != nullptr) SelectControl(*MYWINDOW, FIRSTFIELD);
      return kCarryOn;
    case kEventGainFocus:
      if (DISPLAYED == 0) {
        FirstDisplay();
      } else {
        Reset(true);
      }
      return kCarryOn;
    case kEventCloseWindow:
    case kEventCloseDown:
      return OnCloseEvent();
    default:
      return kCarryOn;
  }
}

void WindowRunner::RefreshComponents(bool) {
  if (CL == nullptr) return;
  for (WindowComponent* component : *CL) component->Update();
}

// Disabling controls at run time is what record forms do with their
// fields; nothing of this platform's programs asks for it.
void WindowRunner::SetControlDisabled(Equate, bool) {}

HandlerResult WindowRunner::CompleteInsert() {
  return kCarryOn;
}
HandlerResult WindowRunner::CompleteChange() {
  return kCarryOn;
}
HandlerResult WindowRunner::CompleteDelete() {
  return kCarryOn;
}
HandlerResult WindowRunner::CompleteChangeRetry() {
  return kCarryOn;
}
HandlerResult WindowRunner::CompleteInsertRetry() {
  return kCarryOn;
}

void WindowRunner::AddToolbar(ToolbarDispatcher& toolbar) {
  TOOLBAR = &toolbar;
  toolbar.Init();
}

void WindowRunner::AddButtonAction(Equate control, std::uint8_t action) {
  if (BUTTONS != nullptr) BUTTONS->push_back({control, action});
}

void WindowRunner::AddComponent(WindowComponent& component) {
  if (CL != nullptr) CL->push_back(&component);
}

}  // namespace platform
