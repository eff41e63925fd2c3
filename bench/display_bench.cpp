// Speed of painting: one frame of the program's window with "Sample",
// "menu2" and the 16-item "menu1" open, on image surfaces as the headless
// display draws them, and a frame of the window alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "bench/bench_windows_directory.h"
#include "demo/equates.h"
#include "demo/main_window.h"
#include "demo/resources.h"
#include "menu_theme/menu_theme_variations.h"
#include "platform/display/painters.h"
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

void RenderWithMenus(benchmark::State& state, std::vector<platform::Equate> menus) {
  ProgramWindow program;
  platform::WindowLook look;
  for (platform::Equate menu : menus) look.menus.open.push_back({menu, 0});
  for (auto _ : state) {
    platform::Scene scene = platform::RenderScene(program.window(), look);
    benchmark::DoNotOptimize(scene.surface);
    cairo_surface_destroy(scene.surface);
  }
}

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
