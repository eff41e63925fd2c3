#pragma once

#include "platform/menu/menu_style.h"

namespace platform {

// The interface object of a menu bar: its own style when one was installed,
// else the process-wide default style it was created with.
class StandardMenuHost final : public MenuHost {
 public:
  explicit StandardMenuHost(MenuStyleObject& defaultStyle) : defaultStyle_(&defaultStyle) {}

  MenuStyleObject* GetStyle() override { return style_ != nullptr ? style_ : defaultStyle_; }
  void SetStyle(MenuStyleObject* style) override { style_ = style; }

 private:
  MenuStyleObject* defaultStyle_;
  MenuStyleObject* style_ = nullptr;
};

}  // namespace platform
