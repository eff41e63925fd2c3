// The desktop display's translation of what SDL reports, on SDL's dummy
// video driver: events are pushed into SDL's queue as the window system
// would send them, and the display says what the user did.

#include "platform/display/sdl/sdl_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/painters.h"
#include "platform/display/window_geometry.h"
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

SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Wheel() {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = -1;
  return event;
}

int CountSdlWindows() {
  int count = 0;
  for (Uint32 id = 1; id < 256; ++id) count += SDL_GetWindowFromID(id) != nullptr ? 1 : 0;
  return count;
}

// Shows the window and gives the SDL window the display made for it.
SDL_Window* ShowAndFind(Display& display, Window& window) {
  std::vector<Uint32> before;
  for (Uint32 id = 1; id < 256; ++id) {
    if (SDL_GetWindowFromID(id) != nullptr) before.push_back(id);
  }
  display.ShowWindow(window);
  for (Uint32 id = 1; id < 256; ++id) {
    const bool known = std::find(before.begin(), before.end(), id) != before.end();
    if (!known && SDL_GetWindowFromID(id) != nullptr) return SDL_GetWindowFromID(id);
  }
  return nullptr;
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

// While a modal dialog waits, its owner takes no input: what the pointer and
// the keyboard do to the owner reaches neither the runtime nor the owner's
// menus and buttons, while the window manager's moves and minimizing are
// kept for the owner until it waits again.
TEST_F(SdlDisplayTest, OnlyTheWaitingWindowTakesInput) {
  RegisterLayoutResource("Test$SdlModal", R"(<layout>
    <window label="OWNER" caption="Owner" width="200" height="60">
      <menubar><menu label="?FILE" text="&amp;File"><item label="?X" text="E&amp;xit"/></menu>
      </menubar>
      <button label="?B" text="B" x="10" y="10" width="40" height="14" tooltip="Tip"/>
    </window>
    <window label="DIALOG" caption="Dialog" width="100" height="40">
      <button label="?D" text="D" x="10" y="10" width="40" height="14"/>
    </window></layout>)");
  const std::unique_ptr<Window> owner = BuildWindowFromLayout("Test$SdlModal", "OWNER", {});
  const std::unique_ptr<Window> dialog = BuildWindowFromLayout("Test$SdlModal", "DIALOG", {});
  ASSERT_TRUE(owner && dialog);
  SDL_Window* ownerSdl = ShowAndFind(*display_, *owner);
  SDL_Window* dialogSdl = ShowAndFind(*display_, *dialog);
  ASSERT_TRUE(ownerSdl != nullptr && dialogSdl != nullptr);
  const WindowGeometry geometry = MeasureWindow(*owner, FontsOf(*owner));
  const PixelRect button = geometry.FromDialogUnits(owner->FindControl(4)->attributes().rect);
  const int buttonX = button.x + button.width / 2;
  const int buttonY = button.y + button.height / 2;
  const auto send = [](SDL_Window* to, std::vector<SDL_Event> events) {
    for (SDL_Event& event : events) {
      event.window.windowID = SDL_GetWindowID(to);
      SDL_PushEvent(&event);
    }
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const int windows = CountSdlWindows();

  // Aimed at the owner while the dialog waits: the window manager's
  // requests, then the pointer and the keyboard. Nothing comes of them for
  // the dialog.
  send(ownerSdl,
       {WindowEvent(SDL_WINDOWEVENT_MOVED, 70, 80), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
        WindowEvent(SDL_WINDOWEVENT_EXPOSED), WindowEvent(SDL_WINDOWEVENT_CLOSE),
        MouseMotion(buttonX, buttonY), MouseButton(SDL_MOUSEBUTTONDOWN, buttonX, buttonY), Wheel(),
        KeyDown(SDLK_TAB), KeyDown(SDLK_RETURN)});
  send(dialogSdl, {WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_EQ(display_->WaitForInput(*dialog).kind, DisplayInput::Kind::kCloseBox)
      << "the dialog heard of what was done to its owner";

  // The owner waits again: it hears of the move and the minimizing first,
  // and the button it never saw go down is not pressed by its release. (A
  // close request for each wait, so that none waits for ever.)
  send(ownerSdl,
       {MouseButton(SDL_MOUSEBUTTONUP, buttonX, buttonY), WindowEvent(SDL_WINDOWEVENT_CLOSE),
        WindowEvent(SDL_WINDOWEVENT_CLOSE), WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  const DisplayInput moved = display_->WaitForInput(*owner);
  EXPECT_EQ(moved.kind, DisplayInput::Kind::kMove);
  EXPECT_EQ(moved.x * 1000 + moved.y, 70080) << "where the owner was moved to";
  EXPECT_EQ(display_->WaitForInput(*owner).kind, DisplayInput::Kind::kMinimize);
  EXPECT_EQ(display_->WaitForInput(*owner).kind, DisplayInput::Kind::kCloseBox)
      << "the owner's button was pressed while the dialog waited";
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // A press on the owner's menu bar while the dialog waits opens no menu:
  // the next turn of the dialog's loop paints no popup window.
  send(ownerSdl, {MouseButton(SDL_MOUSEBUTTONDOWN, 12, geometry.menuBarHeight / 2)});
  send(dialogSdl, {WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_EQ(display_->WaitForInput(*dialog).kind, DisplayInput::Kind::kCloseBox);
  send(dialogSdl, {WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_EQ(display_->WaitForInput(*dialog).kind, DisplayInput::Kind::kCloseBox);
  EXPECT_EQ(CountSdlWindows(), windows) << "the owner's menu opened while the dialog waited";
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(const char* name, const char* value) {
  value != nullptr ? setenv(name, value, 1) : unsetenv(name);
}

// What keeps SDL's start from the X input method and from starting a
// session bus is for SDL's start alone: afterwards the environment is as
// it was, set or not.
TEST(SdlDisplayStartTest, TheEnvironmentIsAsItWasAfterTheStart) {
  struct Case {
    const char* inputMethod;  // XMODIFIERS
    const char* sessionBus;   // DBUS_SESSION_BUS_ADDRESS
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr},
      {"@im=ibus", "unix:path=/nonexistent/tarnivelle-test-bus"},
  };
  constexpr std::array<const char*, 3> kTouched = {"XMODIFIERS", "DBUS_SESSION_BUS_ADDRESS",
                                                   "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> before;
  for (const char* name : kTouched) before.push_back(Variable(name));
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv("XDG_RUNTIME_DIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XMODIFIERS ") + (c.inputMethod ? c.inputMethod : "unset"));
    SetVariable("XMODIFIERS", c.inputMethod);
    SetVariable("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
    std::string reason;
    std::shared_ptr<SdlDisplay> display = SdlDisplay::Open(reason);
    EXPECT_NE(display, nullptr) << reason;
    EXPECT_EQ(Variable("XMODIFIERS"),
              c.inputMethod ? std::optional<std::string>(c.inputMethod) : std::nullopt);
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"),
              c.sessionBus ? std::optional<std::string>(c.sessionBus) : std::nullopt);
    display.reset();
  }
  for (std::size_t i = 0; i < kTouched.size(); ++i) {
    SetVariable(kTouched[i], before[i] ? before[i]->c_str() : nullptr);
  }
  unsetenv("SDL_VIDEODRIVER");
}

// The colours of a picture, one 0x00RRGGBB value a pixel.
std::vector<std::uint32_t> PictureOf(const void* pixels, int width, int height, int pitch) {
  std::vector<std::uint32_t> picture;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, static_cast<const unsigned char*>(pixels) + y * pitch + x * 4, 4);
      picture.push_back(pixel & 0x00FFFFFF);
    }
  }
  return picture;
}

// A hover repaints only part of the window; the window's pixels must then
// be those of a whole new frame.
TEST_F(SdlDisplayTest, AHoverRepaintsTheWindowAsAWholeFrameWould) {
  const WindowGeometry geometry = MeasureWindow(*window_, FontsOf(*window_));
  const PixelRect button =
      geometry.FromDialogUnits(window_->FindControl(kButton)->attributes().rect);
  const auto shown = [this] {
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_);
    return PictureOf(surface->pixels, surface->w, surface->h, surface->pitch);
  };
  const auto whole = [this](Equate hot) {
    WindowLook look;
    look.hotControl = hot;
    const Scene scene = RenderScene(*window_, look);
    cairo_surface_flush(scene.surface);
    auto picture = PictureOf(cairo_image_surface_get_data(scene.surface),
                             cairo_image_surface_get_width(scene.surface),
                             cairo_image_surface_get_height(scene.surface),
                             cairo_image_surface_get_stride(scene.surface));
    cairo_surface_destroy(scene.surface);
    return picture;
  };
  InputAfter({});  // the first frame
  auto before = shown();
  ASSERT_EQ(before, whole(0)) << "the first frame is not the window";
  const struct {
    const char* what;
    SDL_Event event;
    Equate hot;
  } steps[] = {
      {"onto the button", MouseMotion(button.x + button.width / 2, button.y + button.height / 2),
       kButton},
      {"out of the window", WindowEvent(SDL_WINDOWEVENT_LEAVE), 0},
      {"onto it again", MouseMotion(button.x + 2, button.y + 2), kButton},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    InputAfter({step.event});
    InputAfter({});  // paints what the step changed
    const auto after = shown();
    EXPECT_NE(after, before) << "the hover changed nothing on the screen";
    EXPECT_EQ(after, whole(step.hot)) << "the repainted window is not a whole frame";
    before = after;
  }
}

}  // namespace
}  // namespace platform
