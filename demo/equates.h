/*
 * Numbers the controls of the window from 1 to 53 without gaps or repeats, so that handlers, menu
 * theme and benchmarks can refer to a control by value. Some callers compute with the numbers
 * instead of just comparing them, so the order within the menu1 items and the city buttons matters
 * as much as uniqueness does.
 */
#pragma once

#include "platform/runtime/equate.h"

namespace demo {

// The equates of the controls of the program's window, named after their
// labels in the layout ("?PRINTSETUP" is kPrintSetup).

// The menu bar.
inline constexpr platform::Equate kMenuBar1 = 1;

// The menu tree, every menu before its own entries.
inline constexpr platform::Equate kFileMenu = 2;
inline constexpr platform::Equate kPrintSetup = 3;
inline constexpr platform::Equate kSeparator1 = 4;
inline constexpr platform::Equate kExit = 5;
inline constexpr platform::Equate kEditMenu = 6;
inline constexpr platform::Equate kCut = 7;
inline constexpr platform::Equate kCopy = 8;
inline constexpr platform::Equate kPaste = 9;
inline constexpr platform::Equate kSeparator2 = 10;
inline constexpr platform::Equate kItem2 = 11;
inline constexpr platform::Equate kSampleMenu = 12;
// Opens from the Sample menu and in turn holds menu1, which is why its number lies between theirs
// and the numbers of both submenus' entries follow it.
inline constexpr platform::Equate kMenu2 = 13;
inline constexpr platform::Equate kItem6 = 14;
inline constexpr platform::Equate kSeparator3 = 15;
inline constexpr platform::Equate kMenu1 = 16;
// First of menu1's sixteen entries, 17 to 32. The display benchmark highlights kItem1 + i % 16, so
// i = 15 gives 32, kItem20; an equate put in between would shift that walk. The digits in the
// names are no guide to the values.
inline constexpr platform::Equate kItem1 = 17;
inline constexpr platform::Equate kItem3 = 18;
inline constexpr platform::Equate kItem7 = 19;
inline constexpr platform::Equate kItem8 = 20;
inline constexpr platform::Equate kItem9 = 21;
inline constexpr platform::Equate kItem10 = 22;
inline constexpr platform::Equate kItem11 = 23;
inline constexpr platform::Equate kItem12 = 24;
inline constexpr platform::Equate kItem13 = 25;
inline constexpr platform::Equate kItem14 = 26;
inline constexpr platform::Equate kItem15 = 27;
inline constexpr platform::Equate kItem16 = 28;
inline constexpr platform::Equate kItem17 = 29;
inline constexpr platform::Equate kItem18 = 30;
inline constexpr platform::Equate kItem19 = 31;
inline constexpr platform::Equate kItem20 = 32;
inline constexpr platform::Equate kSeparator4 = 33;
inline constexpr platform::Equate kChecker = 34;
inline constexpr platform::Equate kItem5 = 35;
inline constexpr platform::Equate kItem4 = 36;
inline constexpr platform::Equate kWindowMenu = 37;
inline constexpr platform::Equate kTile = 38;
inline constexpr platform::Equate kCascade = 39;
inline constexpr platform::Equate kArrange = 40;
inline constexpr platform::Equate kHelpMenu = 41;
inline constexpr platform::Equate kHelpSearch = 42;
inline constexpr platform::Equate kHelpOnHelp = 43;

// The buttons and the explanation text.
inline constexpr platform::Equate kOk = 44;
// First of the eight city buttons, which have to stay consecutive up to kCapetown: the display
// benchmark takes 52 - 45 + 1 = 8 as their count and steps through them by adding i % 8.
inline constexpr platform::Equate kNewYork = 45;
inline constexpr platform::Equate kLondon = 46;
inline constexpr platform::Equate kParis = 47;
inline constexpr platform::Equate kSydney = 48;
inline constexpr platform::Equate kSingapore = 49;
inline constexpr platform::Equate kMontreal = 50;
inline constexpr platform::Equate kStockholm = 51;
inline constexpr platform::Equate kCapetown = 52;
inline constexpr platform::Equate kMessageText = 53;

}  // namespace demo
