/*
 * Checks how a layout document registered under a name becomes a closed window with numbered
 * controls. Most tests pass a fragment of XML to the helpers, which wrap it in a document,
 * register it and build window "W" from it; the tests then look up controls by equate and compare
 * their attributes. Equates follow from the order of elements in the document, so adding or moving
 * an element in a test shifts the numbers that its checks use. The tests at the end cover
 * registration under a name, the choice of a window by label, and documents that yield null and a
 * message.
 */
#include "platform/runtime/layout_resource.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/default_menu_style.h"

namespace platform {
namespace {

// One name serves every call of the helpers, because a later registration replaces the earlier
// one.
constexpr const char* kResource = "Test$Layout";

// Builds window "W" from a document holding it with the given content.
std::unique_ptr<Window> BuildWindow(const std::string& windowAttributes, const std::string& content,
                                    std::span<const std::span<char>> variables = {}) {
  // The attributes land after the label in the same start tag, so they must not contain a label of
  // their own: a repeated attribute makes the build fail.
  RegisterLayoutResource(kResource, "<layout><window label=\"W\" " + windowAttributes + ">" +
                                        content + "</window></layout>");
  return BuildWindowFromLayout(kResource, "W", variables);
}

// For tests that look at controls alone: the window gets its label and otherwise the defaults.
std::unique_ptr<Window> BuildContent(const std::string& content,
                                     std::span<const std::span<char>> variables = {}) {
  return BuildWindow("", content, variables);
}

// Throws when the control is missing, which GoogleTest reports as a failure of the running test,
// where dereferencing null could end the whole run.
const ControlAttributes& AttributesOf(const Window& window, Equate feq) {
  const Control* control = window.FindControl(feq);
  if (control == nullptr) throw std::runtime_error("no control " + std::to_string(feq));
  return control->attributes();
}

// Numbering is depth first: a menu takes its number before its entries, and a submenu is finished
// before the entry after it. So ?SUB is 4, its contents take 5 to 8, and ?A2 follows with 9.
TEST(LayoutResourceTest, NumbersMenuTreeInTreeOrderThenControls) {
  const auto window = BuildContent(R"(
    <menubar label="?BAR">
      <menu label="?A" text="A">
        <item label="?A1"/>
        <menu label="?SUB" text="Sub">
          <separator label="?S1"/>
          <menu label="?DEEP"><item label="?D1"/></menu>
          <item label="?S2"/>
        </menu>
        <item label="?A2"/>
      </menu>
      <menu label="?B"><item label="?B1"/></menu>
    </menubar>
    <button label="?BTN"/>
    <text label="?TXT"/>)");
  // An ASSERT, since the lines below dereference the window; EXPECT would go on after a null.
  ASSERT_NE(window, nullptr);
  struct Expected {
    Equate feq;
    const char* label;
    ControlKind kind;
    Equate parent;
  };
  // The menus directly in the bar have parent 0, not the bar's equate 1; deeper entries name the
  // menu that holds them, as ?D1 with parent 6 does.
  const std::vector<Expected> expected = {
      {1, "?BAR", ControlKind::kMenuBar, 0},   {2, "?A", ControlKind::kMenu, 0},
      {3, "?A1", ControlKind::kMenuItem, 2},   {4, "?SUB", ControlKind::kMenu, 2},
      {5, "?S1", ControlKind::kSeparator, 4},  {6, "?DEEP", ControlKind::kMenu, 4},
      {7, "?D1", ControlKind::kMenuItem, 6},   {8, "?S2", ControlKind::kMenuItem, 4},
      {9, "?A2", ControlKind::kMenuItem, 2},   {10, "?B", ControlKind::kMenu, 0},
      {11, "?B1", ControlKind::kMenuItem, 10}, {12, "?BTN", ControlKind::kButton, 0},
      {13, "?TXT", ControlKind::kText, 0},
  };
  // Must hold before the loop, which indexes the window's controls by positions of the expected
  // table.
  ASSERT_EQ(window->controls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].label);
    const Control& control = *window->controls()[i];
    EXPECT_EQ(control.feq(), expected[i].feq) << "controls are added in equate order";
    EXPECT_EQ(control.attributes().label, expected[i].label);
    EXPECT_EQ(control.kind(), expected[i].kind);
    EXPECT_EQ(control.attributes().parent, expected[i].parent);
  }
  // The cast gives null when control 1 is of another class, so it checks the class itself, which
  // kind() alone would not prove.
  auto* bar = dynamic_cast<MenuBarControl*>(window->FindControl(1));
  ASSERT_NE(bar, nullptr) << "the menu bar is a MenuBarControl";
  // Compares addresses: the host has to use the very object that DefaultMenuStyle() returns, not
  // an equal copy.
  EXPECT_EQ(bar->host().GetStyle(), &DefaultMenuStyle());
  EXPECT_FALSE(window->IsOpen()) << "the window is built closed";
}

TEST(LayoutResourceTest, ControlsStartAtOneWithoutMenuBar) {
  // A menu bar would take equate 1 and push the controls behind its whole tree; without one, the
  // first control gets 1.
  const auto window = BuildContent(R"(<text label="?T"/><button label="?B"/>)");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->controls().size(), 2u);
  EXPECT_EQ(AttributesOf(*window, 1).label, "?T");
  EXPECT_EQ(AttributesOf(*window, 2).label, "?B");
}

// Each kind with state of its own is built as its own class, which the
// window finds by equate; asked for another kind, it finds nothing.
TEST(LayoutResourceTest, EachControlIsBuiltAsTheClassOfItsKind) {
  // The menu elements carry no labels here, yet they are numbered like labelled ones: bar 1, menu
  // 2, item 3, separator 4, and then the controls 5 to 7.
  const auto window = BuildContent(R"(
    <menubar><menu text="M"><item text="I"/><separator/></menu></menubar>
    <text label="?T"/><list label="?L"/><button label="?B"/>)");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->MenuBar(), nullptr);
  EXPECT_EQ(window->MenuBar(), window->FindControl(1)) << "the menu bar is the window's";
  struct Case {
    Equate feq;
    const char* kind;
  };
  const Case cases[] = {{1, "menu bar"}, {2, "menu"}, {3, "item"},  {4, "separator"},
                        {5, "text"},     {6, "list"}, {7, "button"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_NE(window->FindControl(c.feq), nullptr);
    // Each finder has to succeed for exactly one row of the table and return null for the others.
    // The kind is turned into a std::string because comparing two const char pointers would
    // compare addresses.
    EXPECT_EQ(window->FindMenuItem(c.feq) != nullptr, std::string(c.kind) == "item");
    EXPECT_EQ(window->FindText(c.feq) != nullptr, std::string(c.kind) == "text");
    EXPECT_EQ(window->FindList(c.feq) != nullptr, std::string(c.kind) == "list");
  }
  // The temporary window lives until the end of the full expression that calls MenuBar(), so the
  // call is made on a live object.
  EXPECT_EQ(BuildContent(R"(<button label="?B"/>)")->MenuBar(), nullptr)
      << "a window without a menu bar has none";
}

TEST(LayoutResourceTest, WindowAttributesAreCarriedOrDefaulted) {
  // The values checked against the bare window below all differ from its defaults, for example
  // system colour 15 against 5 and 11 points against 9. An attribute that the builder ignored
  // would therefore show up here.
  const auto full = BuildWindow(
      R"(caption="Title" width="308" height="155" frame="resizable" system-menu="no"
         minimize-box="yes" maximize-box="yes" background="system:15" font="Arial"
         font-size="11" icon="app.ico" help="Main" immediate="yes")",
      "");
  ASSERT_NE(full, nullptr);
  const WindowAttributes& a = full->attributes();
  EXPECT_EQ(full->label(), "W");
  EXPECT_EQ(a.caption, "Title");
  EXPECT_EQ(a.width, 308);
  EXPECT_EQ(a.height, 155);
  EXPECT_TRUE(a.resizable);
  EXPECT_FALSE(a.systemMenu);
  EXPECT_TRUE(a.minimizeBox);
  EXPECT_TRUE(a.maximizeBox);
  EXPECT_EQ(a.background, SystemColorValue(15));
  EXPECT_EQ(a.fontName, "Arial");
  EXPECT_EQ(a.fontPoints, 11);
  EXPECT_EQ(a.icon, "app.ico");
  EXPECT_EQ(a.helpKeyword, "Main");
  EXPECT_TRUE(a.immediateMoveReports);

  const auto bare = BuildWindow("", "");
  ASSERT_NE(bare, nullptr);
  const WindowAttributes& d = bare->attributes();
  EXPECT_FALSE(d.resizable) << "frame defaults to thin";
  EXPECT_TRUE(d.systemMenu);
  // One false result covers all three flags, as any of them being set makes the expression true.
  EXPECT_FALSE(d.minimizeBox || d.maximizeBox || d.immediateMoveReports);
  EXPECT_EQ(d.background, SystemColorValue(5));
  EXPECT_EQ(d.fontName, "Segoe UI");
  EXPECT_EQ(d.fontPoints, 9);
}

TEST(LayoutResourceTest, ControlAttributesAreCarried) {
  // The XML parser turns &amp;amp; into a plain ampersand, so text written as &amp;amp;Menu must
  // arrive as &Menu with the ampersand kept in the control's text.
  const auto window = BuildContent(R"(
    <menubar>
      <menu label="?M" text="&amp;Menu" status="menu status" action="window-list" icon="m.ico"
            disabled="yes">
        <item label="?I" text="It&amp;em" status="item status" tooltip="tip" icon="stock:copy"
              check="yes" disabled="yes"/>
      </menu>
    </menubar>
    <button label="?B" text="&amp;OK" x="-4" y="118" width="49" height="14" icon="ok.ico"
            left-justified="yes" flat="yes" transparent="yes" status="press" tooltip="Press"
            disabled="yes"/>
    <text label="?T" text="shown" x="148" y="8" width="147" height="99" read-only="yes"
          multiline="yes" flat="yes" transparent="no"/>)");
  ASSERT_NE(window, nullptr);
  // The bar is 1, so the menu is 2, its item 3, the button 4 and the text field 5.
  const ControlAttributes& menu = AttributesOf(*window, 2);
  EXPECT_EQ(menu.text, "&Menu");
  EXPECT_EQ(menu.statusMessage, "menu status");
  EXPECT_EQ(menu.action, StandardAction::kWindowList);
  EXPECT_EQ(menu.icon, "m.ico");
  EXPECT_TRUE(menu.disabled);
  const ControlAttributes& item = AttributesOf(*window, 3);
  EXPECT_EQ(item.text, "It&em");
  EXPECT_EQ(item.tooltip, "tip");
  EXPECT_EQ(item.icon, "stock:copy");
  EXPECT_TRUE(item.checkItem && item.disabled);
  // The attribute check="yes" makes the item checkable; whether it is checked is separate state of
  // the item, which the document leaves off.
  EXPECT_FALSE(window->FindMenuItem(3)->checked()) << "check items start unchecked";
  const ControlAttributes& button = AttributesOf(*window, 4);
  EXPECT_EQ(button.text, "&OK");
  // A position may be negative, as x = -4 is here, while a negative width or height is rejected,
  // as the malformed documents below show.
  EXPECT_EQ(button.rect, (DialogRect{-4, 118, 49, 14}));
  EXPECT_EQ(button.icon, "ok.ico");
  EXPECT_TRUE(button.leftJustified && button.flat && button.transparent && button.disabled);
  EXPECT_EQ(button.statusMessage, "press");
  EXPECT_EQ(button.tooltip, "Press");
  const ControlAttributes& text = AttributesOf(*window, 5);
  EXPECT_EQ(text.text, "shown");
  EXPECT_EQ(text.rect, (DialogRect{148, 8, 147, 99}));
  EXPECT_TRUE(text.readOnly && text.multiline && text.flat);
  // Covers both ways to leave a flag off: transparent is written as "no", while the other two are
  // omitted.
  EXPECT_FALSE(text.transparent || text.leftJustified || text.disabled);
}

TEST(LayoutResourceTest, ListsTakeTheirPlaceAndStartEmpty) {
  // The list stands between two other controls, so its equate 2 and the text field's 3 show that
  // kinds are not numbered in separate groups.
  const auto window = BuildContent(R"(
    <button label="?B"/>
    <list label="?L" x="7" y="-3" width="120" height="40" status="pick" tooltip="Pick one"
          disabled="yes"/>
    <text label="?T"/>)");
  ASSERT_NE(window, nullptr);
  ListControl* list = window->FindList(2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->kind(), ControlKind::kList) << "lists are numbered in document order";
  const ControlAttributes& a = list->attributes();
  EXPECT_EQ(a.label, "?L");
  EXPECT_EQ(a.rect, (DialogRect{7, -3, 120, 40}));
  EXPECT_EQ(a.statusMessage, "pick");
  EXPECT_EQ(a.tooltip, "Pick one");
  EXPECT_TRUE(list->disabled());
  EXPECT_TRUE(list->items().empty());
  EXPECT_EQ(list->selectedItem(), -1) << "a new list has nothing selected";
  // Two items allow the indexes 0 and 1, so selecting 1 holds and selecting 2, one past the end,
  // gives -1.
  list->SetItems({"A4", "Letter"});
  list->SetSelectedItem(1);
  EXPECT_EQ(list->selectedItem(), 1);
  list->SetSelectedItem(2);
  EXPECT_EQ(list->selectedItem(), -1) << "an index past the items selects none";
  // Selects again because the step before left -1; otherwise the check after the shorter list
  // would pass with no selection to lose. With one item left, index 1 no longer exists.
  list->SetSelectedItem(1);
  list->SetItems({"A4"});
  EXPECT_EQ(list->selectedItem(), -1) << "the selection goes with its item";
  EXPECT_EQ(window->FindControl(3)->kind(), ControlKind::kText);
}

TEST(LayoutResourceTest, ButtonsCanBeTheDefaultAndTheCancelButton) {
  const auto window = BuildContent(R"(
    <button label="?OK" default="yes"/>
    <button label="?CANCEL" cancel="yes"/>
    <button label="?BOTH" default="yes" cancel="yes"/>
    <button label="?NEITHER" default="no" cancel="no"/>
    <button label="?PLAIN"/>)");
  ASSERT_NE(window, nullptr);
  // Pairs of default and cancel in document order. The third button shows that the two flags do
  // not exclude each other, and the last two that "no" means the same as leaving the attribute
  // out.
  const std::vector<std::pair<bool, bool>> expected = {
      {true, false}, {false, true}, {true, true}, {false, false}, {false, false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // There is no menu bar, so the button at index i has equate i + 1.
    const ControlAttributes& button = AttributesOf(*window, static_cast<Equate>(i + 1));
    SCOPED_TRACE(button.label);
    EXPECT_EQ(std::make_pair(button.isDefault, button.isCancel), expected[i]) << "default, cancel";
  }
}

TEST(LayoutResourceTest, EveryStandardActionHasItsName) {
  const std::vector<std::pair<const char*, StandardAction>> actions = {
      {"print-setup", StandardAction::kPrintSetup},
      {"close-window", StandardAction::kCloseWindow},
      {"cut", StandardAction::kCut},
      {"copy", StandardAction::kCopy},
      {"paste", StandardAction::kPaste},
      {"window-list", StandardAction::kWindowList},
      {"tile", StandardAction::kTile},
      {"cascade", StandardAction::kCascade},
      {"arrange-icons", StandardAction::kArrangeIcons},
      {"help-search", StandardAction::kHelpSearch},
      {"help-on-help", StandardAction::kHelpOnHelp},
  };
  // Builds one item per action in table order, so that a single window covers the whole table.
  std::string items;
  for (const auto& [name, action] : actions)
    items += "<item action=\"" + std::string(name) + "\"/>";
  const auto window = BuildContent("<menubar><menu>" + items + "<item/></menu></menubar>");
  ASSERT_NE(window, nullptr);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(actions[i].first);
    // The bar and the menu take equates 1 and 2, so the item at index i has i + 3: the first
    // action is on 3 and the eleventh on 13.
    EXPECT_EQ(AttributesOf(*window, static_cast<Equate>(i + 3)).action, actions[i].second);
  }
  // The plain item appended after the eleven others has equate 11 + 3 = 14.
  EXPECT_EQ(AttributesOf(*window, static_cast<Equate>(actions.size() + 3)).action,
            StandardAction::kNone)
      << "an item without an action has none";
}

TEST(LayoutResourceTest, ColourForms) {
  struct Case {
    const char* attribute;
    ColorValue expected;
  };
  // A colour is written red, green, blue but stored with red in the lowest byte, so #FFFFE1
  // becomes 0x00E1FFFF. Hexadecimal digits may be lower case, and 0 and 30 are the ends of the
  // accepted system colour range.
  const std::vector<Case> cases = {
      {R"(background="system:0")", SystemColorValue(0)},
      {R"(background="system:30")", SystemColorValue(30)},
      {R"(background="#FFFFE1")", 0x00E1FFFF},
      {R"(background="#0080ff")", 0x00FF8000},
      {"", kColorNotSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    // The same attribute text goes to the window and to the separator, so one case checks both
    // places that take a background.
    const auto window =
        BuildWindow(c.attribute, "<menubar><menu><separator " + std::string(c.attribute) +
                                     "/></menu></menubar>");
    ASSERT_NE(window, nullptr);
    const ControlAttributes& separator = AttributesOf(*window, 3);
    EXPECT_EQ(separator.background, c.expected) << "a menu entry's colour";
    EXPECT_EQ(separator.selectedBackground, kColorNotSet);
    // Without the attribute the two differ: the separator reports kColorNotSet, while the window
    // falls back to system colour 5.
    const ColorValue windowBackground =
        c.expected == kColorNotSet ? SystemColorValue(5) : c.expected;
    EXPECT_EQ(window->attributes().background, windowBackground) << "the window's colour";
  }
  // Three different bytes make any mix-up of the colour's channels visible: #010203 has to give
  // 0x00030201.
  const auto window = BuildContent(R"(<menubar><menu><item selected-background="#010203"
      selected-text="system:14"/></menu></menubar>)");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AttributesOf(*window, 3).selectedBackground, 0x00030201);
  EXPECT_EQ(AttributesOf(*window, 3).selectedText, SystemColorValue(14));
}

TEST(LayoutResourceTest, BindsVariablesToTheControlsShowingOneInOrder) {
  // The arrays have different sizes, so a swapped binding would show in the size as well as in the
  // address. They are declared before the window and therefore outlive it, which matters because
  // the controls point into them.
  std::array<char, 4> first{};
  std::array<char, 7> second{};
  const std::array<std::span<char>, 2> variables = {first, second};
  const auto window = BuildContent(R"(
    <text label="?V1" variable="yes"/>
    <text label="?PLAIN"/>
    <button label="?B"/>
    <text label="?V2" variable="yes"/>
    <text label="?V3" variable="yes"/>)",
                                   variables);
  ASSERT_NE(window, nullptr);
  struct Binding {
    Equate feq;
    char* data;
    std::size_t size;
  };
  // Only text fields with variable="yes" use up an entry: ?PLAIN and the button are passed over,
  // so ?V2 at equate 4 gets the second array. ?V3 finds none left, which is no error.
  const std::vector<Binding> bindings = {
      {1, first.data(), first.size()},   {2, nullptr, 0}, {3, nullptr, 0},
      {4, second.data(), second.size()}, {5, nullptr, 0},  // more controls than variables: stays
                                                           // unbound
  };
  for (const Binding& b : bindings) {
    SCOPED_TRACE(AttributesOf(*window, b.feq).label);
    const TextControl* text = window->FindText(b.feq);  // a button shows none
    // FindText gives null for the button, which then counts as an empty span and matches the row
    // with null and size 0.
    const std::span<char> bound = text == nullptr ? std::span<char>() : text->variable();
    EXPECT_EQ(bound.data(), b.data);
    EXPECT_EQ(bound.size(), b.size);
  }
}

// The shared helpers depend on this rule, as they register each document under the same name.
TEST(LayoutResourceTest, LaterRegistrationReplacesEarlier) {
  RegisterLayoutResource("Test$Replaced", R"(<layout><window label="W" caption="old"/></layout>)");
  RegisterLayoutResource("Test$Replaced", R"(<layout><window label="W" caption="new"/></layout>)");
  const auto window = BuildWindowFromLayout("Test$Replaced", "W", {});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->attributes().caption, "new");
}

TEST(LayoutResourceTest, PicksTheWindowByLabel) {
  // The wanted window comes second, so a builder that took the first window regardless of its
  // label would give "first".
  RegisterLayoutResource("Test$Two", R"(<layout><window label="A" caption="first"/>
                                         <window label="B" caption="second"/></layout>)");
  const auto window = BuildWindowFromLayout("Test$Two", "B", {});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->attributes().caption, "second");
}

// A document that cannot give window "W" yields null and one line on
// standard error naming the problem.
TEST(LayoutResourceTest, MalformedDocumentsGiveNullAndOneLine) {
  struct Case {
    const char* what;
    std::string xml;
    const char* windowLabel;
    const char* message;  // a part of the line
  };
  // Opens and closes 40 menus in balance, so the document is well-formed and its depth is what
  // gets it refused.
  const std::string deep = [] {
    std::string menus;
    for (int i = 0; i < 40; ++i) menus += "<menu>";
    for (int i = 0; i < 40; ++i) menus += "</menu>";
    return R"(<layout><window label="W"><menubar>)" + menus + "</menubar></window></layout>";
  }();
  // Returns the document without registering it, because the loop below registers each case
  // itself, including those that are not built by this helper.
  auto inWindow = [](const std::string& content) {
    return R"(<layout><window label="W">)" + content + "</window></layout>";
  };
  // Each message is a fragment that singles out the problem, often the offending name or value, so
  // the wording around it may change freely. Some cases sit just past a limit: system:31 follows
  // the last accepted colour 30, and a font size of 0 is refused. The last case has its bad number
  // on the third line of the text, which the reported line number has to match.
  const std::vector<Case> cases = {
      {"bad XML", R"(<layout><window label="W"></layout>)", "W", "line 1: not well-formed"},
      {"empty document", "", "W", "not well-formed"},
      {"root not layout", R"(<windows><window label="W"/></windows>)", "W", "<windows>"},
      {"second root", R"(<layout/><layout/>)", "W", "one <layout>"},
      {"attribute on layout", R"(<layout version="2"/>)", "W", "\"version\""},
      {"unknown element in layout", R"(<layout><dialog/></layout>)", "W", "only <window>"},
      {"missing window", R"(<layout><window label="X"/></layout>)", "W", "no window labelled"},
      {"unknown element", inWindow("<slider/>"), "W", "<slider>"},
      {"unknown element in menu", inWindow("<menubar><menu><entry/></menu></menubar>"), "W",
       "<entry>"},
      {"item in the bar", inWindow("<menubar><item/></menubar>"), "W", "only <menu>"},
      {"item with content", inWindow("<menubar><menu><item><item/></item></menu></menubar>"), "W",
       "no content"},
      {"text between elements", inWindow("hello<button/>"), "W", "unexpected text"},
      {"menu bar after a control", inWindow("<button/><menubar/>"), "W", "come first"},
      {"two menu bars", inWindow("<menubar/><menubar/>"), "W", "come first"},
      {"unknown attribute", inWindow(R"(<button colour="red"/>)"), "W", "\"colour\""},
      {"attribute of another element", inWindow(R"(<button read-only="yes"/>)"), "W",
       "\"read-only\""},
      {"repeated attribute", inWindow(R"(<button x="1" x="2"/>)"), "W", "repeated"},
      {"bad number", R"(<layout><window label="W" width="30x"/></layout>)", "W", "30x"},
      {"empty number", inWindow(R"(<button x=""/>)"), "W", "x=\"\""},
      {"negative size", inWindow(R"(<text height="-1"/>)"), "W", "-1"},
      {"number out of range", inWindow(R"(<button y="99999999999"/>)"), "W", "99999999999"},
      {"zero font size", R"(<layout><window label="W" font-size="0"/></layout>)", "W",
       "font-size=\"0\""},
      {"bad flag", inWindow(R"(<button flat="true"/>)"), "W", "\"true\""},
      {"list with items", inWindow(R"(<list><item/></list>)"), "W", "no content"},
      {"list with a button's attribute", inWindow(R"(<list icon="a.ico"/>)"), "W", "\"icon\""},
      {"default text", inWindow(R"(<text default="yes"/>)"), "W", "\"default\""},
      {"cancel list", inWindow(R"(<list cancel="yes"/>)"), "W", "\"cancel\""},
      {"default item", inWindow(R"(<menubar><menu><item default="yes"/></menu></menubar>)"), "W",
       "\"default\""},
      {"bad default flag", inWindow(R"(<button default="1"/>)"), "W", "default=\"1\""},
      {"list of negative width", inWindow(R"(<list width="-2"/>)"), "W", "-2"},
      {"bad frame", R"(<layout><window label="W" frame="thick"/></layout>)", "W", "thick"},
      {"unknown action", inWindow(R"(<menubar><menu><item action="undo"/></menu></menubar>)"), "W",
       "undo"},
      {"unknown stock icon", inWindow(R"(<button icon="stock:hammer"/>)"), "W", "hammer"},
      {"system colour out of range",
       inWindow(R"(<menubar><menu><separator background="system:31"/></menu></menubar>)"), "W",
       "system:31"},
      {"short colour", inWindow(R"(<menubar><menu background="#12345"/></menubar>)"), "W",
       "#12345"},
      {"colour with a bad digit", inWindow(R"(<menubar><menu background="#GG0000"/></menubar>)"),
       "W", "#GG0000"},
      {"named colour", inWindow(R"(<menubar><menu background="red"/></menubar>)"), "W", "red"},
      {"menus nested too deeply", deep, "W", "too deeply"},
      {"error on a later line",
       "<layout>\n<window label=\"W\">\n<button x=\"a\"/>\n</window>"
       "\n</layout>",
       "W", "line 3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterLayoutResource("Test$Malformed", c.xml);
    // Capturing starts after the registration, so the expected line has to come from building the
    // window.
    testing::internal::CaptureStderr();
    const auto window = BuildWindowFromLayout("Test$Malformed", c.windowLabel, {});
    // Ends the capture and restores standard error before the checks run, so nothing they print is
    // swallowed.
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window, nullptr);
    // The first newline must also be the last character. Empty output passes this check, since
    // find gives npos and 0 - 1 wraps to the same value; the search for the message below then
    // fails.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "not one line: " << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << "unclear message: " << output;
  }
}

TEST(LayoutResourceTest, MissingResourceGivesNullAndOneLine) {
  // This name must stay unregistered throughout the test program, or the lookup would find a
  // document.
  testing::internal::CaptureStderr();
  const auto window = BuildWindowFromLayout("Test$NeverRegistered", "W", {});
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(window, nullptr);
  // Compares the whole line, which fixes the form of the prefix: the resource name, then the
  // window label, each in quotes, before the reason.
  EXPECT_EQ(output, "layout resource \"Test$NeverRegistered\", window \"W\": no such resource\n");
}

}  // namespace
}  // namespace platform
