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
    auto bar = std::make_unique<platform::MenuBarControl>(kFirstBar, platform::DefaultMenuStyle());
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
    record.AttachMenu(kFirstBar);
    recorder_.log.clear();
    return record;
  }

  // Replaces the built-in desktop (visual styles on, the shipped theme of
  // hue 210); see TempWindowsDirectory::WriteDesktop.
  void WriteDesktop(const std::string& themeActive, const std::string& colorization,
                    const std::string& moreHiveLines = "") {
    windir_.WriteDesktop(themeActive, colorization, moreHiveLines);
  }

  static constexpr Equate kFirstBar = 1;
  static constexpr Equate kSecondBar = 2;
  static constexpr Equate kButton = 44;

  test_support::TempWindowsDirectory windir_;
  RecordingMenuStyle recorder_;
  std::unique_ptr<platform::StandardMenuStyle> platformStyle_ = platform::MakeMenuStyle();
  platform::Window window_;
};

}  // namespace menu_theme::testing
