/*
 * Exercises GetProperty and SetProperty through the system target, the current window and its
 * controls. The fixture opens one window holding a menu bar, a check item and a plain item;
 * opening makes it current for the thread, so kCurrentWindow finds it. Control 0 addresses the
 * window itself, and other numbers are looked up among its controls. Further tests turn menu hosts
 * into text and back, and count the refresh requests that reach open windows.
 */
#include "platform/runtime/properties.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/default_menu_style.h"
#include "platform/runtime/interface_table.h"
#include "platform/runtime/window.h"
#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

constexpr Equate kBar = 1;
constexpr Equate kCheckBox = 34;
constexpr Equate kPlainItem = 35;

class PropertiesTest : public ::testing::Test {
 protected:
  PropertiesTest() : window_("Test") {
    auto bar = std::make_unique<MenuBarControl>(kBar, DefaultMenuStyle());
    // Taken before the move below, which leaves bar empty. The window owns the control, so bar_
    // stays valid as long as window_ does.
    bar_ = bar.get();
    window_.AddControl(std::move(bar));
    ControlAttributes check;
    check.checkItem = true;
    window_.AddControl(std::make_unique<MenuItemControl>(kCheckBox, check));
    window_.AddControl(std::make_unique<MenuItemControl>(kPlainItem));
    window_.Open();
  }

  // Declared before window_, so the directory exists before the window is built and outlives it.
  test_support::TempWindowsDirectory windir_;
  Window window_;
  MenuBarControl* bar_ = nullptr;
};

TEST_F(PropertiesTest, ThemeActiveIsOneOrZeroAndNeverBlank) {
  EXPECT_EQ(GetProperty(PropertyTarget::kSystem, 0, kPropThemeActive), "1") << "built-in hive";
  const std::string key =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n";
  struct Case {
    std::string value;
    const char* property;
  };
  const Case cases[] = {
      {"\"ThemeActive\"=\"1\"", "1"},   {"\"ThemeActive\"=\"0\"", "0"},
      {"\"ThemeActive\"=\"\"", "0"},    {"\"ThemeActive\"=dword:00000001", "1"},
      {"\"ThemeActive\"=\"yes\"", "0"}, {"", "0"},
  };
  // Each pass rewrites the hive and reads again, so a value remembered from an earlier pass would
  // fail. Text "1" and dword 1 both read "1"; other text, a blank value and a missing one read
  // "0".
  for (const Case& c : cases) {
    windir_.WriteHive(key + c.value + "\r\n");
    EXPECT_EQ(GetProperty(PropertyTarget::kSystem, 0, kPropThemeActive), c.property) << c.value;
  }
  // The last case left the key without a value, so the property reads "0" here, and an assignment
  // that took effect would show as "1".
  SetProperty(PropertyTarget::kSystem, 0, kPropThemeActive, "1");
  EXPECT_EQ(GetProperty(PropertyTarget::kSystem, 0, kPropThemeActive), "0") << "read only";
}

TEST_F(PropertiesTest, InterfaceOfTheMenuBarIsItsHost) {
  const std::string text = GetProperty(PropertyTarget::kCurrentWindow, kBar, kPropInterface);
  EXPECT_EQ(MenuHostFromInterface(text), &bar_->host());
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kCheckBox, kPropInterface), "0");
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, 77, kPropInterface), "0");
  SetProperty(PropertyTarget::kCurrentWindow, kBar, kPropInterface, "12");
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kBar, kPropInterface), text) << "read only";
  // Closing clears the thread's current window, so the lookup has no window to search although the
  // bar itself still exists.
  window_.Close();
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kBar, kPropInterface), "0")
      << "no current window";
}

TEST_F(PropertiesTest, OnlyLiveHostsComeBackFromTheirNumber) {
  std::string stale;
  {
    // Lives only in this block; its text is kept in stale to show that a number stops resolving
    // once its host is destroyed.
    MenuBarControl gone(5, DefaultMenuStyle());
    stale = gone.InterfaceText();
    EXPECT_EQ(MenuHostFromInterface(stale), &gone.host());
  }
  EXPECT_EQ(MenuHostFromInterface(stale), nullptr);
  // Blank, zero, letters, trailing characters, a negative number and one too large for 64 bits
  // must all give null.
  for (const char* text : {"", "0", "abc", "12x", "-5", "99999999999999999999999"}) {
    EXPECT_EQ(MenuHostFromInterface(text), nullptr) << text;
  }
}

TEST_F(PropertiesTest, OnlyCheckItemsTakeChecked) {
  SetProperty(PropertyTarget::kCurrentWindow, kCheckBox, kPropChecked, "1");
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kCheckBox, kPropChecked), "1");
  SetProperty(PropertyTarget::kCurrentWindow, kPlainItem, kPropChecked, "1");
  // A control that takes no check mark reads blank, the same as a check item that is not checked.
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kPlainItem, kPropChecked), "");
  SetProperty(PropertyTarget::kCurrentWindow, kCheckBox, kPropChecked, "0");
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, kCheckBox, kPropChecked), "");
  SetProperty(PropertyTarget::kCurrentWindow, 77, kPropChecked, "1");  // no such control
  EXPECT_EQ(GetProperty(PropertyTarget::kCurrentWindow, 77, kPropChecked), "");
}

TEST_F(PropertiesTest, MenuRefreshesReachEveryOpenWindowOnce) {
  Window other("Other");
  other.Open();
  // Never opened, so it is not in the list that the refreshes go through.
  Window closed("Closed");
  DefaultMenuStyle().NotifyChanged();
  DefaultMenuStyle().NotifyChanged();
  // Requests add up until taken: two notifications give 2, and taking them resets the count to 0.
  EXPECT_EQ(window_.TakeMenuRefreshRequests(), 2);
  EXPECT_EQ(other.TakeMenuRefreshRequests(), 2);
  EXPECT_EQ(closed.TakeMenuRefreshRequests(), 0);
  EXPECT_EQ(CurrentWindow(), &other) << "the last window opened is current";
}

TEST_F(PropertiesTest, WindowPlacementThroughControlZero) {
  auto get = [](PropertyNumber property) {
    return GetProperty(PropertyTarget::kCurrentWindow, 0, property);
  };
  auto set = [](PropertyNumber property, const char* value) {
    SetProperty(PropertyTarget::kCurrentWindow, 0, property, value);
  };
  set(kPropXpos, "12");
  set(kPropYpos, "-7");
  EXPECT_EQ(get(kPropXpos), "12");
  EXPECT_EQ(get(kPropYpos), "-7");
  set(kPropXpos, kUnchangedValue);
  set(kPropYpos, "junk");
  // kUnchangedValue is rejected before it reaches the placement, so the 12 set earlier remains;
  // "junk" does not parse and likewise leaves -7.
  EXPECT_EQ(get(kPropXpos), "12") << "the smallest number changes nothing";
  EXPECT_EQ(get(kPropYpos), "-7");
  EXPECT_EQ(get(kPropMaximize), "");
  set(kPropMaximize, "1");
  EXPECT_EQ(get(kPropMaximize), "1");
  set(kPropIconize, "1");
  EXPECT_EQ(get(kPropIconize), "1");
  set(kPropIconize, "0");
  EXPECT_EQ(get(kPropIconize), "");
  EXPECT_EQ(get(kPropResize), "") << "windows are not resizable unless the layout says so";
}

}  // namespace
}  // namespace platform
