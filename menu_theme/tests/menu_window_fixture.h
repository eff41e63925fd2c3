#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "menu_theme/menu_theme_variations.h"
#include "menu_theme/tests/recording_menu_style.h"
#include "platform/runtime/default_menu_style.h"
#include "platform/runtime/window.h"
#include "test_support/temp_windows_directory.h"

namespace menu_theme::testing {

// An open window with a menu bar (equate 1) whose style is a recording one,
// a second menu bar (equate 2) with the platform's own style, and a button
// (equate 44), in a fresh Windows directory.
class MenuWindowTest : public ::testing::Test {
 protected:
  MenuWindowTest() : window_("TestWindow") {
    auto bar =
        std::make_unique<platform::MenuBarControl>(kMenuBarEquate, platform::DefaultMenuStyle());
    bar->host().SetStyle(&recorder_);
    window_.AddControl(std::move(bar));
    auto second = std::make_unique<platform::MenuBarControl>(kSecondBar, *platformStyle_);
    window_.AddControl(std::move(second));
    window_.AddControl(
        std::make_unique<platform::Control>(kButton, platform::ControlKind::kButton));
    window_.Open();
  }

  // A record attached to the menu bar, with nothing logged yet.
  MenuThemeVariations AttachedRecord() {
    MenuThemeVariations record;
    record.AttachMenu(kMenuBarEquate);
    recorder_.log.clear();
    return record;
  }

  // Replaces the built-in desktop (visual styles on, the shipped theme of
  // hue 210) by a hive of the given "ThemeActive" text whose current theme
  // has the given colorization colour; further hive lines may follow.
  void WriteDesktop(const std::string& themeActive, const std::string& colorization,
                    const std::string& moreHiveLines = "") {
    const auto theme = windir_.WriteFile(
        "test.theme", "[VisualStyles]\r\nColorizationColor=" + colorization + "\r\n");
    std::string hive =
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n"
        "\"ThemeActive\"=\"" +
        themeActive +
        "\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes]\r\n"
        "\"CurrentTheme\"=\"" +
        theme.string() + "\"\r\n";
    windir_.WriteHive(hive + moreHiveLines);
  }

  static constexpr Equate kSecondBar = 2;
  static constexpr Equate kButton = 44;

  test_support::TempWindowsDirectory windir_;
  RecordingMenuStyle recorder_;
  std::unique_ptr<platform::StandardMenuStyle> platformStyle_ = platform::MakeMenuStyle();
  platform::Window window_;
};

}  // namespace menu_theme::testing
