#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/equate.h"
#include "platform/runtime/window.h"

namespace platform {

class ErrorReporter;
class ToolbarDispatcher;

// What every handler of a window procedure object returns.
using HandlerResult = std::uint8_t;
inline constexpr HandlerResult kCarryOn = 0;    // the platform goes on with its own processing
inline constexpr HandlerResult kLeaveLoop = 3;  // leave the event loop at once
inline constexpr HandlerResult kEventDone = 5;  // done; skip the platform's own processing

// Requests and responses of a window procedure.
inline constexpr std::uint8_t kResponseCompleted = 1;
inline constexpr std::uint8_t kResponseCancelled = 2;

// A button that closes the window with a response.
struct ButtonAction {
  Equate CONTROL = 0;
  std::uint8_t ACTION = 0;
};

// Something a window procedure keeps up to date (a browse, a form field
// history). None of the program's windows registers one.
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual void Kill() = 0;
  virtual void Reset(bool force) = 0;
  virtual void Update() = 0;
  virtual HandlerResult TakeEvent() = 0;
};

// Runs one window: initialise, open, the event loop, shut down. Programs
// derive from it and override handlers; every override calls the base
// version and passes its result on. A new object has every field cleared.
class WindowRunner {
 public:
  WindowRunner() = default;
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;
  virtual ~WindowRunner() = default;

  // The operations, in the order of the platform's table.
  virtual void RunEventLoop();
  virtual HandlerResult Init();
  virtual HandlerResult Kill();
  virtual void FirstDisplay();
  virtual void OpenWindow(Window& window, Window* owner);
  virtual void PrimeFields();
  virtual HandlerResult PrimeRecord(bool alreadyPrimed);
  virtual void Reset(bool force);
  virtual void RestoreFieldHistory(Equate control);
  virtual std::uint8_t Run();
  virtual std::uint8_t Run(std::uint16_t procedureNumber, std::uint8_t request);
  virtual void RegisterAlertKeys();
  virtual void CloseWithResponse(std::uint8_t action);
  virtual HandlerResult OnAccepted();
  virtual HandlerResult OnCompleted();
  virtual HandlerResult OnCloseEvent();
  virtual HandlerResult DispatchEvent();
  virtual HandlerResult OnFieldEvent();
  virtual HandlerResult OnNewSelection();
  virtual HandlerResult OnNotify(Equate control, std::uint32_t code, std::int32_t parameter);
  virtual HandlerResult OnRejected();
  virtual HandlerResult OnSelected();
  virtual HandlerResult OnWindowEvent();
  virtual void RefreshComponents(bool force);
  virtual void SetControlDisabled(Equate control, bool disabled);
  virtual HandlerResult CompleteInsert();
  virtual HandlerResult CompleteChange();
  virtual HandlerResult CompleteDelete();
  virtual HandlerResult CompleteChangeRetry();
  virtual HandlerResult CompleteInsertRetry();

  // Registers the toolbar dispatcher, which is set up empty.
  void AddToolbar(ToolbarDispatcher& toolbar);
  // Adds a button that closes the window with the action as response.
  void AddButtonAction(Equate control, std::uint8_t action);
  // Registers a component to keep up to date.
  void AddComponent(WindowComponent& component);

  std::uint8_t DEAD = 0;
  std::uint8_t OPENED = 0;
  std::uint8_t RESPONSE = 0;
  std::uint8_t REQUEST = 0;
  std::uint8_t ORIGINALREQUEST = 0;
  std::uint8_t DISPLAYED = 0;  // the first display has happened
  Equate FIRSTFIELD = 0;
  std::int32_t* VCRREQUEST = nullptr;
  ErrorReporter* ERRORS = nullptr;
  ToolbarDispatcher* TOOLBAR = nullptr;
  std::unique_ptr<std::vector<ButtonAction>> BUTTONS;  // none until Init
  std::unique_ptr<std::vector<WindowComponent*>> CL;   // registered components
  Window* MYWINDOW = nullptr;
  Window* OWNER = nullptr;
};

}  // namespace platform
