// The desktop display's translation of what SDL reports, on SDL's dummy
// video driver: events are pushed into SDL's queue as the window system
// would send them, and the display says what the user did.

#include "platform/display/sdl_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/layout_resource.h"
#include "platform/runtime/window.h"

namespace platform {
namespace {

constexpr Equate kButton = 1, kText = 2;

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    display_ = SdlDisplay::Open(reason);
    if (!display_) GTEST_SKIP() << "no dummy video driver: " << reason;
    RegisterLayoutResource("Test$SdlDisplay", R"(<layout>
      <window label="W" caption="Sdl display test" width="200" height="60">
        <button label="?B" text="B" x="10" y="10" width="40" height="14"/>
        <text label="?T" x="60" y="10" width="100" height="20" read-only="yes" variable="yes"/>
      </window></layout>)");
    text_.fill(' ');
    const std::span<char> variables[] = {text_};
    window_ = BuildWindowFromLayout("Test$SdlDisplay", "W", variables);
    ASSERT_NE(window_, nullptr);
    display_->ShowWindow(*window_);
    for (Uint32 id = 1; id < 64 && sdl_ == nullptr; ++id) sdl_ = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl_, nullptr) << "the display made no SDL window";
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    window_.reset();
    display_.reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  // What the display reports for the events, followed by a close request
  // that shows when they reported nothing.
  DisplayInput InputAfter(std::vector<SDL_Event> events) {
    events.push_back(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    for (SDL_Event& event : events) {
      event.window.windowID = SDL_GetWindowID(sdl_);
      SDL_PushEvent(&event);
    }
    const DisplayInput input = display_->WaitForInput(*window_);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return input;
  }

  std::shared_ptr<SdlDisplay> display_;
  std::array<char, 16> text_{};
  std::unique_ptr<Window> window_;
  SDL_Window* sdl_ = nullptr;
};

TEST_F(SdlDisplayTest, KeysAndWindowManagerRequestsBecomeWhatTheUserDid) {
  using Kind = DisplayInput::Kind;
  struct Case {
    const char* name;
    Equate focus;
    std::vector<SDL_Event> events;
    DisplayInput expected;
  };
  const int copy = static_cast<int>(StandardAction::kCopy);
  const std::vector<Case> cases = {
      {"F1 shows no help and reports nothing", kText, {KeyDown(SDLK_F1)}, {Kind::kCloseBox}},
      {"Ctrl+C asks the text to copy",
       kText,
       {KeyDown(SDLK_c, KMOD_LCTRL)},
       {Kind::kEditRequest, kText, copy}},
      {"Ctrl+Insert too",
       kText,
       {KeyDown(SDLK_INSERT, KMOD_RCTRL)},
       {Kind::kEditRequest, kText, copy}},
      {"Ctrl+C goes to a focused button as well",
       kButton,
       {KeyDown(SDLK_c, KMOD_LCTRL)},
       {Kind::kEditRequest, kButton, copy}},
      {"Tab moves on from the text", kText, {KeyDown(SDLK_TAB)}, {Kind::kFocusControl, kButton}},
      {"minimized by the window manager",
       kText,
       {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
       {Kind::kMinimize}},
      {"and restored", kText, {WindowEvent(SDL_WINDOWEVENT_RESTORED)}, {Kind::kRestore}},
      {"a maximize request is turned back",
       kText,
       {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
       {Kind::kCloseBox}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->SetFocus(c.focus);
    const DisplayInput input = InputAfter(c.events);
    EXPECT_EQ(input.kind, c.expected.kind);
    EXPECT_EQ(input.control, c.expected.control);
    EXPECT_EQ(input.x, c.expected.x);
    EXPECT_EQ(window_->focus(), c.focus) << "the display moves no focus itself";
  }
  EXPECT_EQ(SDL_GetWindowFlags(sdl_) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED), 0u)
      << "the window has a fixed size";
}

}  // namespace
}  // namespace platform
