// Writes pictures of the program's window, drawn by the same painters as
// on screen, into a folder: as it opens, after each city button, and with
// "Sample", "menu2" and "menu1" open. Runs on the headless display with a
// settings folder of its own, so the pictures show a fresh desktop.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo/equates.h"
#include "demo/testing/headless_run.h"
#include "platform/runtime/window.h"

namespace {

struct City {
  platform::Equate button;
  const char* name;
};

constexpr City kCities[] = {
    {demo::kNewYork, "new-york"},    {demo::kLondon, "london"},       {demo::kParis, "paris"},
    {demo::kSydney, "sydney"},       {demo::kSingapore, "singapore"}, {demo::kMontreal, "montreal"},
    {demo::kStockholm, "stockholm"}, {demo::kCapetown, "capetown"},
};

class Screenshots {
 public:
  Screenshots(platform::HeadlessDisplay& display, std::filesystem::path folder)
      : display_(display), folder_(std::move(folder)) {}

  // A script step that writes the window as it is now.
  void Shoot(const std::string& name) {
    display_.Then([this, name](platform::Window& window) { Write(window, name); });
  }

  // Script steps that open the menus (outermost first) as the user does,
  // write them and close them again.
  void ShootMenus(std::vector<platform::Equate> menus, const std::string& name) {
    display_.OpenMenus(std::move(menus));
    Shoot(name);
    display_.OpenMenus({});
  }

  bool ok() const { return ok_; }

 private:
  void Write(const platform::Window& window, const std::string& name) {
    const std::filesystem::path path = folder_ / (name + ".png");
    if (display_.WritePng(window, path.string())) {
      std::printf("%s\n", path.c_str());
    } else {
      std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
      ok_ = false;
    }
  }

  platform::HeadlessDisplay& display_;
  std::filesystem::path folder_;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string windir =
      (std::filesystem::temp_directory_path() / "tarnivelle-shots-XXXXXX").string();
  if (mkdtemp(windir.data()) == nullptr) return 1;
  setenv("TARNIVELLE_WINDIR", windir.c_str(), 1);
  unsetenv("TARNIVELLE_REGISTRY");

  demo::ProgramRun run;
  Screenshots shots(*run.display, folder);
  shots.Shoot("open");
  for (const City& city : kCities) {
    run.display->Press(city.button);
    shots.Shoot(std::string("after-") + city.name);
  }
  shots.ShootMenus({demo::kSampleMenu}, "menu-sample");
  shots.ShootMenus({demo::kSampleMenu, demo::kMenu2}, "menu-menu2");
  shots.ShootMenus({demo::kSampleMenu, demo::kMenu2, demo::kMenu1}, "menu-menu1");
  run.display->CloseBox();
  const demo::RunResult result = run.Run();
  std::filesystem::remove_all(windir, error);
  if (!result.started) {
    std::fprintf(stderr, "screenshot: the program did not start\n");
    return 1;
  }
  return shots.ok() ? 0 : 1;
}
