#pragma once

// The demonstration window: the window procedure Main, its working objects
// and the window procedure object whose handlers turn a city button into a
// menu variation.

#include <array>
#include <cstdint>
#include <string_view>

#include "demo/equates.h"
#include "demo/program.h"
#include "menu_theme/menu_theme_variations.h"
#include "platform/classlib/toolbar_dispatcher.h"
#include "platform/classlib/window_runner.h"
#include "platform/runtime/window.h"

namespace demo {

inline constexpr std::size_t kExplanationLength = 220;

// The text the window explains itself with, exactly 220 characters.
inline constexpr std::string_view ExplanationText =
    "Click a button and then observe the changes to the menu styling.  Styling automatically "
    "adapts to the dominant hue in the end user's theme.  (These styles were developed with "
    "Vista/Windows 7 as the primary target system)";
static_assert(ExplanationText.size() == kExplanationLength);

class MainWindowController;

// The working objects of one run of Main.
struct MainLocals {
  std::array<char, kExplanationLength> MessageText{};  // shown by the text control
  platform::ToolbarDispatcher Toolbar;
  platform::Window* QuickWindow = nullptr;
  menu_theme::MenuThemeVariations MenuTheme;
  MainWindowController* Controller = nullptr;
};

// The window procedure object of Main: the platform's WindowRunner with four
// handlers replaced. Each replacement calls the base handler and returns its
// result.
class MainWindowController final : public platform::WindowRunner {
 public:
  platform::HandlerResult Init() override;
  platform::HandlerResult Kill() override;
  platform::HandlerResult OnAccepted() override;
  platform::HandlerResult OnWindowEvent() override;

  MainLocals* LOCALS = nullptr;  // the run of Main that built the object
};

// The procedure name, also the settings section of the window's placement.
inline constexpr const char* kProcedureName = "Main";
// The variation the window opens with ("New York").
inline constexpr menu_theme::VariationNumber kOpeningVariation = 5;

// The variation of a city button, 0 for any other control.
menu_theme::VariationNumber VariationOfCity(platform::Equate control);

// Runs the window once; leaves the response in ThreadResponseCode.
void Main();

// A local step of Main's initialisation with nothing to do.
platform::HandlerResult PrepareRoutine();

}  // namespace demo
