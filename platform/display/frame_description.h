#pragma once

#include "platform/display/display_layer.h"

#include "platform/display/damage.h"
#include "platform/display/painters.h"

namespace platform {

// What a frame shows, described for DamageBetween: each element with the
// state the painters read for it, the rest in the whole key (the desktop's
// colours and visual styles, the menu style's fills and colours, the
// window's size, activation and mnemonics). Call within the frame's
// os::HiveSnapshot, so that the key sees the colours the frame paints.

// The window's own surface (menu bar and client area), window coordinates.
FrameDescription DescribeWindow(const Window& window, const WindowLook& look,
                                const WindowGeometry& geometry, const MenuBarGeometry& bar);
// One popup on a surface of its own, popup coordinates; level counts from
// the outermost popup, 0.
FrameDescription DescribePopup(const Window& window, const WindowLook& look,
                               const PopupGeometry& popup, int level);
// The tooltip on a surface of its own (rect: where it stands).
FrameDescription DescribeTooltip(const Window& window, const WindowLook& look,
                                 const PixelRect& rect);
// The whole scene on one surface whose origin is the scene's top left.
FrameDescription DescribeScene(const Window& window, const WindowLook& look,
                               const SceneLayout& layout);

}  // namespace platform
