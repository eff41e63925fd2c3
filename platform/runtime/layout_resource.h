#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window.h"

namespace platform {

// Window layouts are declarative XML documents, stored with the program as
// named resources (see layout_resource.cpp for the format).

// Makes a layout document available under its resource name. Programs
// register their embedded resources before they open windows; a later
// registration of the same name replaces the earlier one.
void RegisterLayoutResource(std::string name, std::string xml);

// Builds the window labelled windowLabel from the named resource: its
// attributes, the menu bar with the menu tree and the controls, with equates
// numbered in document order (the menu bar 1, then every menu, item and
// separator, then the controls). variables are bound, in order, to the
// controls that display a variable. The window is built closed. Null, with a
// message on standard error, when the resource or the window does not exist
// or the document does not parse.
std::unique_ptr<Window> BuildWindowFromLayout(std::string_view resourceName,
                                              std::string_view windowLabel,
                                              std::span<const std::span<char>> variables);

// Builds a window from the layout and does not open it: despite its name
// (the one programs know it by), the window stays closed, with no display
// window and no events, until OpenWindowOnDisplay opens it (WindowRunner
// does so as it starts the window's loop). The runtime keeps the new window;
// its reference goes into window (null when it could not be built).
// CloseWindow destroys it.
void OpenWindowFromResource(Window*& window, std::string_view resourceName,
                            std::string_view windowLabel,
                            std::span<const std::span<char>> variables);

// Closes the window and destroys its object; nothing for no window.
void CloseWindow(Window*& window);

}  // namespace platform
