/*
 * Hands out menu styles sharing one refresh callback: a single static built on first call, or a
 * fresh caller-owned object.
 */
#include "platform/runtime/default_menu_style.h"

#include "platform/runtime/window.h"

namespace platform {

MenuStyleObject& DefaultMenuStyle() {
  static StandardMenuStyle style(PostMenuRefreshToOpenWindows);
  return style;
}

std::unique_ptr<StandardMenuStyle> MakeMenuStyle() {
  return std::make_unique<StandardMenuStyle>(PostMenuRefreshToOpenWindows);
}

}  // namespace platform
