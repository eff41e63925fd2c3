/*
 * Checks, against a fake printer list that the fixture installs before each test and removes after
 * it, that the settings read the default printer once and hold on to it, and that a choice
 * replaces them only if its paper is known.
 */
#include "platform/runtime/printer_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/printers.h"

namespace platform {
namespace {

class PrinterSettingsTest : public ::testing::Test {
 protected:
  // Index 1 of {Office, Lab} makes Lab the default; -1 in the tests below means that there is
  // none.
  PrinterSettingsTest() { UseSource({{"Office", "Lab"}, 1, ""}); }
  ~PrinterSettingsTest() override {
    os::UsePrinterSource({});
    ResetPrinterSettings();
  }
  // The reset has to follow the new source: settings already read would go on naming the old
  // printer.
  static void UseSource(os::PrinterList list) {
    os::UsePrinterSource([list] { return list; });
    ResetPrinterSettings();
  }
};

TEST_F(PrinterSettingsTest, DefaultsAreTheDefaultPrinterA4Portrait) {
  EXPECT_EQ(CurrentPrinterSettings(), (PrinterSettings{"Lab", "A4", PaperOrientation::kPortrait}));
  UseSource({{"Office"}, -1, ""});
  EXPECT_EQ(CurrentPrinterSettings().printer, "") << "no default printer, none chosen";
  UseSource({{}, -1, "The print service cannot be reached."});
  EXPECT_EQ(CurrentPrinterSettings().printer, "");
}

TEST_F(PrinterSettingsTest, TheDefaultPrinterIsReadOnceForTheRun) {
  ASSERT_EQ(CurrentPrinterSettings().printer, "Lab");
  os::UsePrinterSource([] { return os::PrinterList{{"Office", "Lab"}, 0, ""}; });
  EXPECT_EQ(CurrentPrinterSettings().printer, "Lab") << "a later default changes nothing";
  ResetPrinterSettings();
  EXPECT_EQ(CurrentPrinterSettings().printer, "Office") << "until the settings are reset";
}

TEST_F(PrinterSettingsTest, AKeptChoiceStaysAndAnUnknownPaperIsRefused) {
  for (std::string_view paper : PaperSizes()) {
    SCOPED_TRACE(std::string(paper));
    const PrinterSettings chosen{"Office", std::string(paper), PaperOrientation::kLandscape};
    EXPECT_TRUE(KeepPrinterSettings(chosen));
    EXPECT_EQ(CurrentPrinterSettings(), chosen);
  }
  const PrinterSettings before = CurrentPrinterSettings();
  // Lab is in the list, so only the paper can cause the refusal.
  EXPECT_FALSE(KeepPrinterSettings({"Lab", "B5", PaperOrientation::kPortrait}));
  EXPECT_EQ(CurrentPrinterSettings(), before) << "a refused choice leaves the settings";
  // With an empty list the loop above would pass without checking anything.
  EXPECT_EQ(PaperSizes().size(), 4u);
}

}  // namespace
}  // namespace platform
