/*
 * Runs the demonstration window through handlers that each pass through their WindowRunner
 * counterpart and return its result. Init opens the window, restores its placement and sets the
 * opening variation; accepting a city button then looks up its variation and applies it to the
 * menus, and Kill saves the placement. The handlers work on the MainLocals of the current run, so
 * LOCALS has to be set before Run.
 */
#include "demo/main_window.h"
#include "platform/runtime/events.h"
#include "platform/runtime/properties.h"

namespace demo {
namespace {

struct City {
  platform::Equate button;
  menu_theme::VariationNumber variation;
};

// Each variation from 1 to 8 appears once; 0 must stay out of the table because VariationOfCity
// returns it for "not a city".
constexpr City kCities[] = {
    {kNewYork, 5},   {kLondon, 4},   {kParis, 3},     {kSydney, 2},
    {kSingapore, 6}, {kMontreal, 1}, {kStockholm, 7}, {kCapetown, 8},
};

// The request under which the window's OK button closes it as cancelled.
constexpr std::uint8_t kCancelRequest = 4;

}  // namespace

menu_theme::VariationNumber VariationOfCity(platform::Equate control) {
  for (const City& city : kCities) {
    if (city.button == control) return city.variation;
  }
  return 0;
}

platform::HandlerResult MainWindowController::Init() {
  GlobalErrorReporter().SetProcedureName(kProcedureName);
  // Copied before the thread's request code is cleared further down, because the response of the
  // OK button is still chosen from REQUEST after that.
  REQUEST = ThreadRequestCode();
  const platform::HandlerResult result = WindowRunner::Init();
  if (result != platform::kCarryOn) return result;
  FIRSTFIELD = kNewYork;
  VCRREQUEST = &ThreadNavigationRequest();
  ERRORS = &GlobalErrorReporter();
  AddToolbar(LOCALS->Toolbar);
  ThreadRequestCode() = 0;
  ThreadResponseCode() = 0;
  AddButtonAction(
      kOk, REQUEST == kCancelRequest ? platform::kResponseCancelled : platform::kResponseCompleted);
  if (LOCALS->QuickWindow != nullptr) {
    OpenWindow(*LOCALS->QuickWindow, nullptr);
    PrepareRoutine();
    GlobalSettingsStore().RestoreWindow(kProcedureName, *LOCALS->QuickWindow);
  }
  RegisterAlertKeys();
  LOCALS->MenuTheme.AttachMenu(kMenuBar1);
  LOCALS->MenuTheme.SetVariation(kOpeningVariation);
  platform::SetProperty(platform::PropertyTarget::kCurrentWindow, kChecker, platform::kPropChecked,
                        "1");
  return result;
}

platform::HandlerResult MainWindowController::Kill() {
  const platform::HandlerResult result = WindowRunner::Kill();
  if (result != platform::kCarryOn) return result;
  // Main closes the window only after Run has returned, so its placement can still be read here.
  if (OPENED != 0 && LOCALS->QuickWindow != nullptr) {
    GlobalSettingsStore().SaveWindow(kProcedureName, *LOCALS->QuickWindow);
  }
  GlobalErrorReporter().SetProcedureName(std::nullopt);
  return result;
}

platform::HandlerResult MainWindowController::OnAccepted() {
  const platform::HandlerResult result = WindowRunner::OnAccepted();
  const menu_theme::VariationNumber variation = VariationOfCity(platform::AcceptedControl());
  // Accepting kParis gives 3 and restyles the menus; accepting kOk gives 0 and leaves them as they
  // are.
  if (variation != 0) {
    LOCALS->Controller->RefreshComponents(false);
    LOCALS->MenuTheme.SetVariation(variation);
  }
  return result;
}

// Each time the window becomes active again it posts a selection without a
// control; nothing acts on it.
platform::HandlerResult MainWindowController::OnWindowEvent() {
  const platform::HandlerResult result = WindowRunner::OnWindowEvent();
  if (platform::CurrentEvent() == platform::kEventGainFocus) {
    platform::PostEvent(platform::kEventSelected, platform::SelectedControl(), 0, 0);
  }
  return result;
}

}  // namespace demo
