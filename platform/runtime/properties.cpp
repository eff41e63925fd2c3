/*
 * Reads and assigns numbered properties as text. A request goes to the system object, to the
 * calling thread's current window when the control is 0, or to the control that the window finds
 * by its equate. Without a window or control to receive it, a read gives a fixed text and an
 * assignment is dropped.
 */
#include "platform/runtime/properties.h"

#include "platform/runtime/registry_access.h"
#include "platform/runtime/window.h"

namespace platform {
namespace {

constexpr std::string_view kThemeManagerKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

// Visual styles are on while the desktop's theme manager says so; the
// property is never blank.
std::string ThemeActive() {
  const std::string active =
      GetRegistryValue(os::RegistryRoot::kCurrentUser, kThemeManagerKey, "ThemeActive");
  // A missing registry value arrives as the empty text and so counts as "0".
  return active == "1" ? "1" : "0";
}

std::string GetSystemProperty(PropertyNumber property) {
  if (property == kPropThemeActive) return ThemeActive();
  return {};
}

}  // namespace

std::string GetProperty(PropertyTarget target, Equate control, PropertyNumber property) {
  if (target == PropertyTarget::kSystem) return GetSystemProperty(property);
  const Window* window = CurrentWindow();
  if (window != nullptr && control == 0) return window->GetProperty(property);
  const Control* found = window != nullptr ? window->FindControl(control) : nullptr;
  // With no current window, control 0 ends here too, so its Interface reads "0".
  if (found == nullptr) return property == kPropInterface ? "0" : "";
  return found->GetProperty(property);
}

void SetProperty(PropertyTarget target, Equate control, PropertyNumber property,
                 std::string_view value) {
  if (target == PropertyTarget::kSystem) return;  // nothing of the system is assignable
  Window* window = CurrentWindow();
  if (window != nullptr && control == 0) return window->SetProperty(property, value);
  Control* found = window != nullptr ? window->FindControl(control) : nullptr;
  if (found == nullptr) return;
  found->SetProperty(property, value);
  // Reached for controls alone; the window's own assignments returned above.
  window->MarkContentChanged();
}

}  // namespace platform
