#pragma once

#include "platform/display/display_layer.h"

namespace platform {

// A key as the input trackers see it, free of any toolkit's key codes: the
// desktop display translates its keyboard events into these.
struct InputKey {
  enum class Code {
    kAlt,  // Alt pressed and released with no other key between
    kF1,   // help
    kF10,
    kLeft,
    kRight,
    kUp,
    kDown,
    kEnter,
    kEscape,
    kTab,
    kSpace,
    kHome,
    kEnd,
    kInsert,
    kDelete,
    kCharacter,  // a letter or digit: character holds it
    kOther,
  };
  Code code = Code::kOther;
  char character = '\0';  // for kCharacter, as typed (case does not matter)
};

// The modifier keys held down with a key.
struct KeyModifiers {
  bool alt = false;
  bool shift = false;
  bool control = false;
};

}  // namespace platform
