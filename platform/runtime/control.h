#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/menu/standard_menu_host.h"
#include "platform/runtime/equate.h"
#include "platform/runtime/property_numbers.h"

namespace platform {

enum class ControlKind { kMenuBar, kButton, kText, kMenuItem };

// A control of a window. Properties that a program assigns are kept as text
// and read back as they were assigned.
class Control {
 public:
  Control(Equate feq, ControlKind kind) : feq_(feq), kind_(kind) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Equate feq() const { return feq_; }
  ControlKind kind() const { return kind_; }

  // The control's interface object as the property "Interface" gives it:
  // "0" for a control that has none.
  virtual std::string InterfaceText() const { return "0"; }

  std::string GetProperty(PropertyNumber property) const;
  void SetProperty(PropertyNumber property, std::string_view value);

 private:
  Equate feq_;
  ControlKind kind_;
  std::map<PropertyNumber, std::string> properties_;
};

// A menu bar: its interface is its MenuHost.
class MenuBarControl final : public Control {
 public:
  MenuBarControl(Equate feq, MenuStyleObject& defaultStyle);
  ~MenuBarControl() override;

  MenuHost& host() { return host_; }
  std::string InterfaceText() const override;

 private:
  StandardMenuHost host_;
};

}  // namespace platform
