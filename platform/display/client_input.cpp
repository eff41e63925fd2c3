#include "platform/display/client_input.h"

namespace platform {
namespace {

// The first result that asks for something, else a repaint when any does.
ButtonInput Either(const ButtonInput& first, const ButtonInput& second) {
  using Kind = ButtonInput::Kind;
  const auto acts = [](const ButtonInput& input) {
    return input.kind != Kind::kNothing && input.kind != Kind::kRepaint;
  };
  if (acts(first)) return first;
  if (acts(second)) return second;
  return first.kind == Kind::kRepaint ? first : second;
}

std::optional<StandardAction> EditRequestOf(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  if (modifiers.alt) return std::nullopt;
  if (modifiers.control && !modifiers.shift && key.code == Code::kCharacter) {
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
  if (modifiers.control && key.code == Code::kInsert) return StandardAction::kCopy;
  if (modifiers.shift && key.code == Code::kInsert) return StandardAction::kPaste;
  if (modifiers.shift && key.code == Code::kDelete) return StandardAction::kCut;
  return std::nullopt;
}

}  // namespace

ButtonInput ClientInput::PointerMoved(int x, int y) {
  const ButtonInput button = buttons.PointerMoved(x, y);
  return Either(button, texts.PointerMoved(x, y));
}

ButtonInput ClientInput::PointerPressed(int x, int y, int clicks) {
  const ButtonInput button = buttons.PointerPressed(x, y);
  return Either(texts.PointerPressed(x, y, clicks), button);
}

ButtonInput ClientInput::PointerReleased(int x, int y) {
  const ButtonInput button = buttons.PointerReleased(x, y);
  return Either(button, texts.PointerReleased());
}

ButtonInput ClientInput::Key(const InputKey& key, const KeyModifiers& modifiers) {
  if (std::optional<StandardAction> action = EditRequestOf(key, modifiers)) {
    return {ButtonInput::Kind::kEditRequest, window.focus(), *action};
  }
  const ButtonInput text = texts.Key(key, modifiers);
  if (text.kind != ButtonInput::Kind::kNothing) return text;
  return buttons.Key(key, modifiers);
}

std::optional<DisplayInput> ToDisplayInput(const ButtonInput& input) {
  using Kind = DisplayInput::Kind;
  switch (input.kind) {
    case ButtonInput::Kind::kNothing:
    case ButtonInput::Kind::kRepaint:
      return std::nullopt;
    case ButtonInput::Kind::kPress:
      return DisplayInput{Kind::kPressControl, input.control};
    case ButtonInput::Kind::kFocus:
      return DisplayInput{Kind::kFocusControl, input.control};
    case ButtonInput::Kind::kEditRequest:
      return DisplayInput{Kind::kEditRequest, input.control, static_cast<int>(input.action)};
  }
  return std::nullopt;
}

}  // namespace platform
