#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menu/standard_menu_host.h"
#include "platform/os/color_value.h"
#include "platform/runtime/equate.h"
#include "platform/runtime/property_numbers.h"

namespace platform {

enum class ControlKind {
  kMenuBar,
  kMenu,  // a menu of the bar, or a sub-menu of a menu
  kMenuItem,
  kSeparator,  // a separator line of a menu
  kButton,
  kText,  // a text field showing a bound variable
  kList,  // a list of text items, one of them selected
};

// What the platform does for a menu item instead of sending it
// "EVENT:Accepted".
enum class StandardAction {
  kNone,
  kPrintSetup,
  kCloseWindow,
  kCut,
  kCopy,
  kPaste,
  kWindowList,
  kTile,
  kCascade,
  kArrangeIcons,
  kHelpSearch,
  kHelpOnHelp,
};

// A position and size in dialog units, from the top left of the client area.
struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DialogRect&) const = default;
};

// Everything a layout says about a control. Menus, items and separators use
// parent (the equate of the menu holding them, 0 for a menu of the bar);
// buttons and texts use rect.
struct ControlAttributes {
  std::string label;  // "?OK"
  std::string text;   // with its '&' mnemonic marks
  Equate parent = 0;
  DialogRect rect;
  std::string statusMessage;
  std::string tooltip;
  std::string icon;  // file name ("WAOK.ICO") or stock icon name ("stock:scissors")
  StandardAction action = StandardAction::kNone;
  bool disabled = false;
  bool checkItem = false;
  bool readOnly = false;
  bool multiline = false;  // word wrap over several lines
  bool flat = false;
  bool transparent = false;
  bool leftJustified = false;
  // A button that Enter presses, and one that Escape presses, in a window
  // that has them (the desktop's dialog keys).
  bool isDefault = false;
  bool isCancel = false;
  // Own colours of a menu entry; -1 where it has none.
  ColorValue background = kColorNotSet;
  ColorValue selectedBackground = kColorNotSet;
  ColorValue selectedText = kColorNotSet;
};

// A control of a window: what every kind has. Properties that a program
// assigns are kept as text and read back as they were assigned; "Checked" is
// taken only by check items. Kinds with state of their own have a class of
// their own below (menu items, text fields, lists, the menu bar); the layout
// builds each control as the class of its kind.
class Control {
 public:
  Control(Equate feq, ControlKind kind, ControlAttributes attributes = {})
      : feq_(feq),
        kind_(kind),
        attributes_(std::move(attributes)),
        disabled_(attributes_.disabled) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Equate feq() const { return feq_; }
  ControlKind kind() const { return kind_; }
  const ControlAttributes& attributes() const { return attributes_; }

  // Whether the control can be used now: as the layout says at first; the
  // platform disables and enables the items of standard actions as the
  // focus moves.
  bool disabled() const { return disabled_; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }

  // The control's interface object as the property "Interface" gives it:
  // "0" for a control that has none.
  virtual std::string InterfaceText() const { return "0"; }

  virtual std::string GetProperty(PropertyNumber property) const;
  virtual void SetProperty(PropertyNumber property, std::string_view value);

 private:
  Equate feq_;
  ControlKind kind_;
  ControlAttributes attributes_;
  bool disabled_ = false;
  std::map<PropertyNumber, std::string> properties_;
};

// A menu item. A check item keeps whether it is checked, which is also its
// property "Checked" ("1" or blank); any other item takes no check mark.
class MenuItemControl final : public Control {
 public:
  explicit MenuItemControl(Equate feq, ControlAttributes attributes = {})
      : Control(feq, ControlKind::kMenuItem, std::move(attributes)) {}

  bool checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }

  std::string GetProperty(PropertyNumber property) const override;
  void SetProperty(PropertyNumber property, std::string_view value) override;

 private:
  bool checked_ = false;
};

// A text field: it shows a variable of the program and keeps a selection
// of the shown text.
class TextControl final : public Control {
 public:
  explicit TextControl(Equate feq, ControlAttributes attributes = {})
      : Control(feq, ControlKind::kText, std::move(attributes)) {}

  // The selected characters, [start, end) in bytes of the shown text; empty
  // when start equals end.
  struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;
    bool empty() const { return start >= end; }
  };
  const Selection& selection() const { return selection_; }
  void SetSelection(Selection selection) { selection_ = selection; }
  // The text the field shows: its variable without trailing blanks.
  std::string ShownText() const;

  // The variable the field shows (empty while none is bound).
  std::span<char> variable() const { return variable_; }
  void BindVariable(std::span<char> variable) { variable_ = variable; }

 private:
  Selection selection_;
  std::span<char> variable_;
};

// A list of text items, one a line, and the index of the selected one (-1:
// none). The runtime fills them; setting the items keeps the selection only
// while it still names an item.
class ListControl final : public Control {
 public:
  explicit ListControl(Equate feq, ControlAttributes attributes = {})
      : Control(feq, ControlKind::kList, std::move(attributes)) {}

  const std::vector<std::string>& items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int selectedItem() const { return selectedItem_; }
  // Selects an item; an index outside the items selects none.
  void SetSelectedItem(int index);

 private:
  std::vector<std::string> items_;
  int selectedItem_ = -1;
};

// The control as the class of its kind: a menu item, text or list control,
// as the layout built it for kind kMenuItem, kText or kList. Null for a
// control of another kind (or null).
MenuItemControl* AsMenuItem(Control* control);
const MenuItemControl* AsMenuItem(const Control* control);
TextControl* AsText(Control* control);
const TextControl* AsText(const Control* control);
ListControl* AsList(Control* control);
const ListControl* AsList(const Control* control);

// A menu bar: its interface is its MenuHost.
class MenuBarControl final : public Control {
 public:
  MenuBarControl(Equate feq, MenuStyleObject& defaultStyle, ControlAttributes attributes = {});
  ~MenuBarControl() override;

  MenuHost& host() { return host_; }
  std::string InterfaceText() const override;

 private:
  StandardMenuHost host_;
};

}  // namespace platform
