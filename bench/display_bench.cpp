// Speed of painting: one frame of the program's window with "Sample",
// "menu2" and the 16-item "menu1" open, on image surfaces as the headless
// display draws them, and a frame of the window alone; then the repaints of
// a kept frame while the highlight moves along menu1's items and the hot
// button across the city buttons, which paint only what changed. Each
// reports how often a frame looked at the registry hive file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "bench/bench_windows_directory.h"
#include "demo/equates.h"
#include "demo/main_window.h"
#include "demo/resources.h"
#include "menu_theme/menu_theme_variations.h"
#include "platform/display/headless/scene_frame.h"
#include "platform/display/painters.h"
#include "platform/os/hive_snapshot.h"
#include "platform/runtime/layout_resource.h"

namespace {

// The program's window as it opens: the explanation in its text, variation
// 5 on its menus, in a Windows directory of its own (the built-in desktop
// applies).
class ProgramWindow {
 public:
  ProgramWindow() {
    demo::RegisterResources();
    std::copy(demo::ExplanationText.begin(), demo::ExplanationText.end(), text_);
    const std::span<char> variables[] = {text_};
    window_ =
        platform::BuildWindowFromLayout(demo::kLayoutResourceName, "P1$QUICKWINDOW", variables);
    window_->Open();
    menuTheme_.AttachMenu(demo::kMenuBar1);
    menuTheme_.SetVariation(5);
  }
  platform::Window& window() { return *window_; }

 private:
  bench::BenchWindowsDirectory windir_;  // first made, last gone
  char text_[demo::kExplanationLength] = {};
  std::unique_ptr<platform::Window> window_;
  menu_theme::MenuThemeVariations menuTheme_;
};

// The hive file's looks per frame, as a counter of the benchmark.
class HiveFileChecksPerFrame {
 public:
  explicit HiveFileChecksPerFrame(benchmark::State& state)
      : state_(state), start_(platform::os::HiveFileChecks()) {}
  ~HiveFileChecksPerFrame() {
    state_.counters["hive_file_checks_per_frame"] =
        benchmark::Counter(static_cast<double>(platform::os::HiveFileChecks() - start_),
                           benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

void RenderWithMenus(benchmark::State& state, std::vector<platform::Equate> menus) {
  ProgramWindow program;
  platform::WindowLook look;
  for (platform::Equate menu : menus) look.menus.open.push_back({menu, 0});
  const HiveFileChecksPerFrame checks(state);
  for (auto _ : state) {
    platform::Scene scene = platform::RenderScene(program.window(), look);
    benchmark::DoNotOptimize(scene.surface);
    cairo_surface_destroy(scene.surface);
  }
}

// A kept frame brought up to date after each change of the look that
// change makes for frame number i.
void RepaintKeptFrame(benchmark::State& state, platform::WindowLook look,
                      const std::function<void(platform::WindowLook&, int)>& change) {
  ProgramWindow program;
  platform::SceneFrame frame;
  frame.Update(program.window(), look);
  const HiveFileChecksPerFrame checks(state);
  int i = 0;
  for (auto _ : state) {
    change(look, i++);
    benchmark::DoNotOptimize(frame.Update(program.window(), look));
  }
}

void BM_HoverAlongMenu1(benchmark::State& state) {
  platform::WindowLook look;
  look.menus.open = {
      {demo::kSampleMenu, demo::kMenu2}, {demo::kMenu2, demo::kMenu1}, {demo::kMenu1, 0}};
  RepaintKeptFrame(state, look, [](platform::WindowLook& shown, int i) {
    // Menu1's sixteen items have consecutive equates.
    shown.menus.open.back().highlighted = demo::kItem1 + i % 16;
  });
}
BENCHMARK(BM_HoverAlongMenu1)->Unit(benchmark::kMicrosecond);

void BM_HoverAcrossTheButtons(benchmark::State& state) {
  RepaintKeptFrame(state, {}, [](platform::WindowLook& shown, int i) {
    shown.hotControl = demo::kNewYork + i % (demo::kCapetown - demo::kNewYork + 1);
  });
}
BENCHMARK(BM_HoverAcrossTheButtons)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMenu1Open(benchmark::State& state) {
  RenderWithMenus(state, {demo::kSampleMenu, demo::kMenu2, demo::kMenu1});
}
BENCHMARK(BM_FrameWithMenu1Open)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheWindow(benchmark::State& state) {
  RenderWithMenus(state, {});
}
BENCHMARK(BM_FrameOfTheWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
