// Speed of the colour arithmetic, of the theme-hue read (registry and theme
// file included) and of one variation on the platform's style object.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_windows_directory.h"
#include "menu_theme/menu_theme_variations.h"
#include "platform/runtime/default_menu_style.h"
#include "platform/runtime/window.h"

namespace {

using bench::BenchWindowsDirectory;

// The menu bar of the benchmark's window.
constexpr platform::Equate kBenchMenuBar = 1;

// The hue moves on after each pass, so the call does not get the same argument every time. As 7
// shares no factor with 360, all 360 hues come up before one repeats: 0, 7 and so on to 357, then
// 364 % 360 = 4.
void BM_HsvToRgb(benchmark::State& state) {
  std::int16_t hue = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(menu_theme::HsvToRgb(hue, 60, 230));
    hue = static_cast<std::int16_t>((hue + 7) % 360);
  }
}
BENCHMARK(BM_HsvToRgb);

void BM_HsvToRgbExact(benchmark::State& state) {
  std::int16_t hue = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(menu_theme::HsvToRgbExact(hue, 60, 230));
    hue = static_cast<std::int16_t>((hue + 7) % 360);
  }
}
BENCHMARK(BM_HsvToRgbExact);

// Red wraps within its 8 bits: after 247 comes 260 - 256 = 4. The step 13 is odd, so red takes all
// 256 values against the fixed green and blue.
void BM_RgbToHsv(benchmark::State& state) {
  std::uint8_t red = 0;
  for (auto _ : state) {
    menu_theme::Hue hue = 0;
    std::uint8_t saturation = 0, value = 0;
    menu_theme::RgbToHsv(red, 184, 252, hue, saturation, value);
    benchmark::DoNotOptimize(hue);
    red = static_cast<std::uint8_t>(red + 13);
  }
}
BENCHMARK(BM_RgbToHsv);

void BM_ThemeHue(benchmark::State& state) {
  // Made before the timed loop, so the timing leaves out creating the folder.
  BenchWindowsDirectory windir;
  for (auto _ : state) benchmark::DoNotOptimize(menu_theme::ThemeHue());
}
BENCHMARK(BM_ThemeHue);

void BM_SetVariation(benchmark::State& state) {
  BenchWindowsDirectory windir;
  platform::Window window("Bench");
  auto style = platform::MakeMenuStyle();
  auto bar = std::make_unique<platform::MenuBarControl>(kBenchMenuBar, *style);
  window.AddControl(std::move(bar));
  window.Open();
  menu_theme::MenuThemeVariations record;
  record.AttachMenu(kBenchMenuBar);
  menu_theme::VariationNumber number = 1;
  for (auto _ : state) {
    record.SetVariation(number);
    // Goes round the variations 1 to 8 and never gives 0: 7 % 8 + 1 = 8, then 8 % 8 + 1 = 1.
    number = static_cast<menu_theme::VariationNumber>(number % 8 + 1);
    window.TakeMenuRefreshRequests();
  }
}
BENCHMARK(BM_SetVariation);

}  // namespace

BENCHMARK_MAIN();
