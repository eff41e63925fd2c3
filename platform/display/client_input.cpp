/*
 * Feeds pointer and key input to the button and text trackers and merges their answers into one.
 * Pointer input reaches both trackers, so each can keep its state current; a key stops at the
 * first that answers: the edit shortcuts, the texts, then the buttons. ToDisplayInput turns a
 * merged answer into what the runtime is told.
 */
#include "platform/display/client_input.h"

namespace platform {
namespace {

// The first result that asks for something, else a repaint when any does.
ControlInput Either(const ControlInput& first, const ControlInput& second) {
  using Kind = ControlInput::Kind;
  const auto acts = [](const ControlInput& input) {
    return input.kind != Kind::kNothing && input.kind != Kind::kRepaint;
  };
  if (acts(first)) return first;
  if (acts(second)) return second;
  // Neither asks for an action here; one repaint stands for both.
  return first.kind == Kind::kRepaint ? first : second;
}

std::optional<StandardAction> EditRequestOf(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  if (modifiers.alt) return std::nullopt;
  if (modifiers.control && !modifiers.shift && key.code == Code::kCharacter) {
    // Setting bit 0x20 turns 'X' (0x58) into 'x' (0x78) and leaves 'x' as it is.
    switch (key.character | 0x20) {  // either case
      case 'x':
        return StandardAction::kCut;
      case 'c':
        return StandardAction::kCopy;
      case 'v':
        return StandardAction::kPaste;
      default:
        return std::nullopt;
    }
  }
  // Tested before Shift, so Ctrl+Shift+Insert copies rather than pastes.
  if (modifiers.control && key.code == Code::kInsert) return StandardAction::kCopy;
  if (modifiers.shift && key.code == Code::kInsert) return StandardAction::kPaste;
  if (modifiers.shift && key.code == Code::kDelete) return StandardAction::kCut;
  return std::nullopt;
}

}  // namespace

ControlInput ClientInput::PointerMoved(int x, int y) {
  const ControlInput button = buttons.PointerMoved(x, y);
  return Either(button, texts.PointerMoved(x, y));
}

ControlInput ClientInput::PointerPressed(int x, int y, int clicks) {
  const ControlInput button = buttons.PointerPressed(x, y);
  return Either(texts.PointerPressed(x, y, clicks), button);
}

ControlInput ClientInput::PointerReleased(int x, int y) {
  const ControlInput button = buttons.PointerReleased(x, y);
  return Either(button, texts.PointerReleased());
}

ControlInput ClientInput::Key(const InputKey& key, const KeyModifiers& modifiers) {
  if (std::optional<StandardAction> action = EditRequestOf(key, modifiers)) {
    return {ControlInput::Kind::kEditRequest, window.focus(), *action};
  }
  const ControlInput text = texts.Key(key, modifiers);
  // Even a bare repaint from the texts uses up the key, so the buttons do not see it.
  if (text.kind != ControlInput::Kind::kNothing) return text;
  return buttons.Key(key, modifiers);
}

std::optional<DisplayInput> ToDisplayInput(const ControlInput& input) {
  using Kind = DisplayInput::Kind;
  switch (input.kind) {
    case ControlInput::Kind::kNothing:
    case ControlInput::Kind::kRepaint:
      // A repaint is not passed on to the runtime, so a caller has to look for it in the
      // ControlInput itself.
      return std::nullopt;
    case ControlInput::Kind::kPress:
      return DisplayInput{Kind::kPressControl, input.control};
    case ControlInput::Kind::kFocus:
      return DisplayInput{Kind::kFocusControl, input.control};
    case ControlInput::Kind::kEditRequest:
      return DisplayInput{Kind::kEditRequest, input.control, static_cast<int>(input.action)};
  }
  return std::nullopt;
}

}  // namespace platform
