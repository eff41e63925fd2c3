#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/menu/menu_style.h"

namespace platform {

// Interface objects travel through the property "Interface" as whole
// numbers. Only numbers of live, registered objects turn back into objects,
// so a stale or made-up number can never be dereferenced.

void RegisterMenuHost(MenuHost& host);
void UnregisterMenuHost(MenuHost& host);

// The number that stands for the host ("0" for none).
std::string MenuHostToInterfaceText(const MenuHost* host);

// The registered host that the number names; null for 0, for text that is
// not a number, and for a number that names no live host.
MenuHost* MenuHostFromInterface(std::string_view interfaceText);

}  // namespace platform
