// The program's window as its embedded layout builds it, checked against the
// window the program is designed to have.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "demo/equates.h"
#include "demo/resources.h"
#include "platform/runtime/layout_resource.h"

namespace demo {
namespace {

using platform::ColorValue;
using platform::ControlAttributes;
using platform::ControlKind;
using platform::DialogRect;
using platform::Equate;
using platform::StandardAction;

// The size of the buffer bound to the message text; the last test checks that the control sees
// exactly this length.
constexpr std::size_t kMessageTextSize = 220;

// Packs seven yes-or-no attributes into one number, so that a row can state them together. A new
// flag needs its own bit here and its own term in FlagsOf().
enum Flag : unsigned {
  kDisabled = 1u << 0,
  kCheck = 1u << 1,
  kReadOnly = 1u << 2,
  kMultiline = 1u << 3,
  kFlat = 1u << 4,
  kTransparent = 1u << 5,
  kLeftJustified = 1u << 6,
};

// The result is compared for equality, so a flag that is set without being listed in the row fails
// as surely as one that is missing. The OK button gives 16 + 32 + 64 = 112 for flat, transparent
// and left-justified.
unsigned FlagsOf(const ControlAttributes& a) {
  return (a.disabled ? kDisabled : 0u) | (a.checkItem ? kCheck : 0u) |
         (a.readOnly ? kReadOnly : 0u) | (a.multiline ? kMultiline : 0u) | (a.flat ? kFlat : 0u) |
         (a.transparent ? kTransparent : 0u) | (a.leftJustified ? kLeftJustified : 0u);
}

// What one control must look like. The defaults are expectations too: a row that leaves out its
// icon or tooltip demands that the control has none.
struct Row {
  // Number and constant are held apart on purpose: the number is written out from the design and
  // the constant comes from demo/equates.h, so a shifted constant shows up as a difference between
  // them.
  Equate number;    // as the design numbers it
  Equate constant;  // the name the program's code uses
  std::string label;
  ControlKind kind;
  std::string text;
  Equate parent = 0;
  std::string status;
  StandardAction action = StandardAction::kNone;
  std::string icon;
  unsigned flags = 0;
  DialogRect rect;
  std::string tooltip;
};

// The common base of the row builders below. It fills the fields that identify a control and
// leaves the others at their defaults.
Row Entry(Equate number, Equate constant, std::string label, ControlKind kind, std::string text,
          Equate parent = 0) {
  Row row;
  row.number = number;
  row.constant = constant;
  row.label = std::move(label);
  row.kind = kind;
  row.text = std::move(text);
  row.parent = parent;
  return row;
}

// The optional arguments go by position, so an item with only a flag must spell out the empty
// status, action and icon before it, as kItem2 does.
Row Item(Equate number, Equate constant, std::string label, std::string text, Equate parent,
         std::string status = {}, StandardAction action = StandardAction::kNone,
         std::string icon = {}, unsigned flags = 0) {
  Row row =
      Entry(number, constant, std::move(label), ControlKind::kMenuItem, std::move(text), parent);
  row.status = std::move(status);
  row.action = action;
  row.icon = std::move(icon);
  row.flags = flags;
  return row;
}

// Takes neither icon nor flags, so each menu built here is expected to have none.
Row Menu(Equate number, Equate constant, std::string label, std::string text, Equate parent,
         std::string status = {}, StandardAction action = StandardAction::kNone) {
  Row row = Entry(number, constant, std::move(label), ControlKind::kMenu, std::move(text), parent);
  row.status = std::move(status);
  row.action = action;
  return row;
}

// Separators are expected to have an empty text but still a label and a parent.
Row Separator(Equate number, Equate constant, std::string label, Equate parent) {
  return Entry(number, constant, std::move(label), ControlKind::kSeparator, {}, parent);
}

// Buttons sit directly on the window, so the parent stays 0. Menu rows keep the default rectangle,
// which is compared as well.
Row Button(Equate number, Equate constant, std::string label, std::string text, DialogRect rect) {
  Row row = Entry(number, constant, std::move(label), ControlKind::kButton, std::move(text));
  row.rect = rect;
  return row;
}

// Gives the rows for equates 1 to 43 in ascending order: 19 written out, 13 from the loop and 11
// more written out. Parents are the design's numbers, so 16 means menu1. The menus on the bar have
// parent 0, not the number of the bar itself.
std::vector<Row> MenuTree() {
  using A = StandardAction;
  std::vector<Row> rows = {
      Entry(1, kMenuBar1, "?MENUBAR1", ControlKind::kMenuBar, ""),
      Menu(2, kFileMenu, "?FILEMENU", "&File", 0),
      Item(3, kPrintSetup, "?PRINTSETUP", "&Print Setup ...", 2, "Setup printer", A::kPrintSetup),
      Separator(4, kSeparator1, "?SEPARATOR1", 2),
      Item(5, kExit, "?EXIT", "E&xit", 2, "Exit this application", A::kCloseWindow),
      Menu(6, kEditMenu, "?EDITMENU", "&Edit", 0),
      Item(7, kCut, "?CUT", "Cu&t", 6, "Remove item to Windows Clipboard", A::kCut,
           "stock:scissors"),
      Item(8, kCopy, "?COPY", "&Copy", 6, "Copy item to Windows Clipboard", A::kCopy, "stock:copy"),
      Item(9, kPaste, "?PASTE", "&Paste", 6, "Paste contents of Windows Clipboard", A::kPaste,
           "stock:paste"),
      Separator(10, kSeparator2, "?SEPARATOR2", 6),
      Item(11, kItem2, "?ITEM2", "Another item", 6, "", A::kNone, "", kDisabled),
      Menu(12, kSampleMenu, "?SAMPLEMENU", "Sample", 0),
      Menu(13, kMenu2, "?MENU2", "menu2", 12),
      Item(14, kItem6, "?ITEM6", "Item", 13),
      Separator(15, kSeparator3, "?SEPARATOR3", 13),
      Menu(16, kMenu1, "?MENU1", "menu1", 13),
      Item(17, kItem1, "?ITEM1", "Item", 16, "", A::kNone, "", kCheck),
      Item(18, kItem3, "?ITEM3", "Item", 16),
      Item(19, kItem7, "?ITEM7", "Item", 16),
  };
  const std::array<Equate, 13> items8To20 = {kItem8,  kItem9,  kItem10, kItem11, kItem12,
                                             kItem13, kItem14, kItem15, kItem16, kItem17,
                                             kItem18, kItem19, kItem20};
  // The equate runs 12 ahead of the number in the name: n = 8 gives equate 20, array index 0,
  // "?ITEM8" and "item8"; n = 20 gives equate 32 and index 12.
  for (int n = 8; n <= 20; ++n) {
    const std::string name = std::to_string(n);
    rows.push_back(Item(n + 12, items8To20[static_cast<std::size_t>(n - 8)], "?ITEM" + name,
                        "item" + name, 16));
  }
  const std::vector<Row> rest = {
      Separator(33, kSeparator4, "?SEPARATOR4", 12),
      Item(34, kChecker, "?CHECKER", "A checked Item", 12, "", A::kNone, "", kCheck),
      Item(35, kItem5, "?ITEM5", "Item with an icon", 12, "", A::kNone, "stock:up-triangle"),
      Item(36, kItem4, "?ITEM4", "A disabled Item", 12, "", A::kNone, "", kDisabled),
      Menu(37, kWindowMenu, "?WINDOWMENU", "&Window", 0, "Create and Arrange windows",
           A::kWindowList),
      Item(38, kTile, "?TILE", "T&ile", 37, "Make all open windows visible", A::kTile),
      Item(39, kCascade, "?CASCADE", "&Cascade", 37, "Stack all open windows", A::kCascade),
      Item(40, kArrange, "?ARRANGE", "&Arrange Icons", 37, "Align all window icons",
           A::kArrangeIcons),
      Menu(41, kHelpMenu, "?HELPMENU", "&Help", 0, "Windows Help"),
      Item(42, kHelpSearch, "?HELPSEARCH", "&Search for Help On...", 41,
           "Search for help on a subject", A::kHelpSearch),
      Item(43, kHelpOnHelp, "?HELPONHELP", "&How to Use Help", 41, "How to use Windows Help",
           A::kHelpOnHelp),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// Gives equates 44 to 53, which continue the numbering of MenuTree(). The city buttons form two
// columns at x = 17 and x = 79, with rows 28 units apart.
std::vector<Row> Controls() {
  Row ok = Button(44, kOk, "?OK", "&OK", {18, 118, 49, 14});
  ok.icon = "WAOK.ICO";
  ok.flags = kLeftJustified | kFlat | kTransparent;
  ok.status = "Accept operation";
  // Differs from the status message in its capital O; both are compared exactly.
  ok.tooltip = "Accept Operation";
  Row message = Entry(53, kMessageText, "?MESSAGETEXT", ControlKind::kText, "");
  message.rect = {148, 8, 147, 99};
  message.flags = kReadOnly | kMultiline | kFlat | kTransparent;
  return {
      ok,
      Button(45, kNewYork, "?NEWYORK", "New York", {17, 8, 50, 14}),
      Button(46, kLondon, "?LONDON", "London", {17, 36, 50, 14}),
      Button(47, kParis, "?PARIS", "Paris", {17, 64, 50, 14}),
      Button(48, kSydney, "?SYDNEY", "Sydney", {17, 92, 50, 14}),
      Button(49, kSingapore, "?SINGAPORE", "Singapore", {79, 8, 50, 14}),
      Button(50, kMontreal, "?MONTREAL", "Montreal", {79, 36, 50, 14}),
      Button(51, kStockholm, "?STOCKHOLM", "Stockholm", {79, 64, 50, 14}),
      Button(52, kCapetown, "?CAPETOWN", "Capetown", {79, 92, 50, 14}),
      message,
  };
}

// Builds a fresh window from the embedded layout for each test, without opening it or starting the
// runtime.
class ProgramLayoutTest : public ::testing::Test {
 protected:
  // The resources must be registered before the layout is looked up by name. A failed assertion
  // here makes GoogleTest skip the test body, so the tests can use window_ without checking it.
  void SetUp() override {
    RegisterResources();
    // The layout binds one variable, handed over as a view of the buffer, so the window works on
    // the fixture's own memory.
    const std::array<std::span<char>, 1> variables = {messageText_};
    window_ = platform::BuildWindowFromLayout(kLayoutResourceName, "P1$QUICKWINDOW", variables);
    ASSERT_NE(window_, nullptr) << "the embedded layout does not build";
  }

  // Declared before the window, and therefore destroyed after it: the window's text control refers
  // to this buffer.
  std::array<char, kMessageTextSize> messageText_{};
  std::unique_ptr<platform::Window> window_;
};

TEST_F(ProgramLayoutTest, WindowAttributes) {
  const platform::WindowAttributes& a = window_->attributes();
  EXPECT_EQ(window_->label(), "P1$QUICKWINDOW");
  EXPECT_EQ(a.caption, "Variations on a Theme");
  EXPECT_EQ(a.width, 308);
  EXPECT_EQ(a.height, 155);
  EXPECT_FALSE(a.resizable) << "a thin frame";
  EXPECT_TRUE(a.systemMenu);
  EXPECT_TRUE(a.minimizeBox);
  EXPECT_FALSE(a.maximizeBox);
  EXPECT_EQ(a.background, platform::SystemColorValue(15));
  EXPECT_EQ(a.fontName, "Segoe UI");
  EXPECT_EQ(a.fontPoints, 9);
  EXPECT_EQ(a.icon, "tifavicon.ico");
  EXPECT_EQ(a.helpKeyword, "Main");
  EXPECT_TRUE(a.immediateMoveReports);
  // Building a window only creates it; opening is a separate step.
  EXPECT_FALSE(window_->IsOpen());
}

TEST_F(ProgramLayoutTest, EveryEquateIsTheDesignedControl) {
  std::vector<Row> rows = MenuTree();
  const std::vector<Row> controls = Controls();
  rows.insert(rows.end(), controls.begin(), controls.end());
  // The sizes are asserted first because the loop uses one index for both lists. The 53 rows are
  // the 43 of the menu tree and the 10 controls of the window's face.
  ASSERT_EQ(rows.size(), 53u);
  ASSERT_EQ(window_->controls().size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.constant, row.number) << "demo/equates.h disagrees";
    // Controls are paired with rows by position, not looked up by equate, so the order is tested
    // too: index 0 must hold equate 1 and index 52 equate 53.
    const platform::Control& control = *window_->controls()[i];
    EXPECT_EQ(control.feq(), row.number) << "controls out of equate order";
    const ControlAttributes& a = control.attributes();
    EXPECT_EQ(a.label, row.label);
    EXPECT_EQ(control.kind(), row.kind);
    EXPECT_EQ(a.text, row.text);
    EXPECT_EQ(a.parent, row.parent);
    EXPECT_EQ(a.statusMessage, row.status);
    EXPECT_EQ(a.action, row.action);
    EXPECT_EQ(a.icon, row.icon);
    EXPECT_EQ(FlagsOf(a), row.flags);
    EXPECT_EQ(a.rect, row.rect);
    EXPECT_EQ(a.tooltip, row.tooltip);
    // The result is null for controls that are not menu items. The kCheck flag only says that an
    // item can be checked, so even those items must start without a mark.
    const platform::MenuItemControl* item = platform::AsMenuItem(&control);
    EXPECT_FALSE(item != nullptr && item->checked()) << "everything starts unchecked";
  }
  // A control of the right kind could still be of the wrong class, so the class is checked as
  // well. A missing control gives null and fails too.
  EXPECT_NE(dynamic_cast<platform::MenuBarControl*>(window_->FindControl(kMenuBar1)), nullptr);
}

TEST_F(ProgramLayoutTest, Menu1HoldsItsSixteenItemsInOrder) {
  std::vector<std::string> texts;
  for (const auto& control : window_->controls()) {
    // Only direct children count. Their order in the control list is taken as it stands, without
    // sorting.
    if (control->attributes().parent == kMenu1) texts.push_back(control->attributes().text);
  }
  // The first three are equates 17 to 19, which share one text; the loop adds 13 more to make
  // sixteen.
  std::vector<std::string> expected = {"Item", "Item", "Item"};
  for (int n = 8; n <= 20; ++n) expected.push_back("item" + std::to_string(n));
  EXPECT_EQ(texts, expected);
}

TEST_F(ProgramLayoutTest, OnlySeparator2HasColoursOfItsOwn) {
  const ColorValue paleYellow = platform::MakeColor(255, 255, 225);
  for (const auto& control : window_->controls()) {
    const ControlAttributes& a = control->attributes();
    SCOPED_TRACE(a.label);
    // One pass covers both sides of the rule: the separator must have its colour, and the other
    // controls must report that none is set.
    const bool own = control->feq() == kSeparator2;
    EXPECT_EQ(a.background, own ? paleYellow : platform::kColorNotSet);
    EXPECT_EQ(a.selectedBackground, own ? paleYellow : platform::kColorNotSet);
    // This holds for the separator as well, which sets its two backgrounds but no text colour.
    EXPECT_EQ(a.selectedText, platform::kColorNotSet);
  }
}

TEST_F(ProgramLayoutTest, MessageTextShowsTheOneVariable) {
  for (const auto& control : window_->controls()) {
    SCOPED_TRACE(control->attributes().label);
    const platform::TextControl* text = platform::AsText(control.get());  // others show none
    const std::span<char> bound = text == nullptr ? std::span<char>() : text->variable();
    if (control->feq() == kMessageText) {
      // Comparing addresses shows that the control uses the fixture's buffer itself and not a copy
      // with equal contents.
      EXPECT_EQ(bound.data(), messageText_.data());
      EXPECT_EQ(bound.size(), kMessageTextSize);
    } else {
      EXPECT_TRUE(bound.empty()) << "only the explanation text shows a variable";
    }
  }
}

}  // namespace
}  // namespace demo
