/*
 * Implements property access for window controls and the state kept by text fields, lists and the
 * menu bar. MenuItemControl answers for its check mark itself and passes other properties to
 * Control, which keeps them as text by number. A menu bar's host stays registered for as long as
 * the control lives.
 */
#include "platform/runtime/control.h"

#include "platform/runtime/interface_table.h"

namespace platform {

std::string Control::GetProperty(PropertyNumber property) const {
  if (property == kPropInterface) return InterfaceText();
  if (property == kPropChecked) return "";  // a control that takes no check mark
  const auto found = properties_.find(property);
  return found == properties_.end() ? std::string() : found->second;
}

void Control::SetProperty(PropertyNumber property, std::string_view value) {
  if (property == kPropInterface) return;  // read only
  if (property == kPropChecked) return;    // a control that takes no check mark
  properties_[property] = std::string(value);
}

std::string MenuItemControl::GetProperty(PropertyNumber property) const {
  if (property == kPropChecked) return attributes().checkItem && checked_ ? "1" : "";
  return Control::GetProperty(property);
}

void MenuItemControl::SetProperty(PropertyNumber property, std::string_view value) {
  if (property != kPropChecked) return Control::SetProperty(property, value);
  // Blank and "0" clear the mark; other text sets it, so "2" reads back as "1". On an item that is
  // not a check item the assignment is dropped.
  if (attributes().checkItem) checked_ = !value.empty() && value != "0";
}

std::string TextControl::ShownText() const {
  std::string text(variable_.begin(), variable_.end());
  const std::size_t end = text.find_last_not_of(' ');
  // With "AB  " end is 1 and the erase starts at 2; a text of blanks alone, or an unbound
  // variable, gives npos and becomes empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

void ListControl::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // Checks the old index against the new items: with 3 items, index 4 becomes -1.
  SetSelectedItem(selectedItem_);
}

void ListControl::SetSelectedItem(int index) {
  selectedItem_ = index >= 0 && static_cast<std::size_t>(index) < items_.size() ? index : -1;
}

MenuItemControl* AsMenuItem(Control* control) {
  return dynamic_cast<MenuItemControl*>(control);
}
const MenuItemControl* AsMenuItem(const Control* control) {
  return dynamic_cast<const MenuItemControl*>(control);
}
TextControl* AsText(Control* control) {
  return dynamic_cast<TextControl*>(control);
}
const TextControl* AsText(const Control* control) {
  return dynamic_cast<const TextControl*>(control);
}
ListControl* AsList(Control* control) {
  return dynamic_cast<ListControl*>(control);
}
const ListControl* AsList(const Control* control) {
  return dynamic_cast<const ListControl*>(control);
}

MenuBarControl::MenuBarControl(Equate feq, MenuStyleObject& defaultStyle,
                               ControlAttributes attributes)
    : Control(feq, ControlKind::kMenuBar, std::move(attributes)), host_(defaultStyle) {
  RegisterMenuHost(host_);
}

MenuBarControl::~MenuBarControl() {
  // Members are destroyed after this body, so the host is still alive while it is unregistered.
  UnregisterMenuHost(host_);
}

std::string MenuBarControl::InterfaceText() const {
  return MenuHostToInterfaceText(&host_);
}

}  // namespace platform
