// The program's own font configuration against the system's: the fonts a
// window asks for resolve to the same files, drawn the same way.

#include "platform/display/fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// What a pattern resolves to, and the properties that decide its pixels.
struct Resolved {
  std::string file;
  FcBool antialias = FcFalse;
  FcBool hinting = FcFalse;
  int hintStyle = -1;
  int lcdFilter = -1;
  FcBool embolden = FcFalse;
};

Resolved Resolve(FcConfig* config, const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  Resolved resolved;
  if (match == nullptr) return resolved;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    resolved.file = reinterpret_cast<const char*>(file);
  }
  FcPatternGetBool(match, FC_ANTIALIAS, 0, &resolved.antialias);
  FcPatternGetBool(match, FC_HINTING, 0, &resolved.hinting);
  FcPatternGetInteger(match, FC_HINT_STYLE, 0, &resolved.hintStyle);
  FcPatternGetInteger(match, FC_LCD_FILTER, 0, &resolved.lcdFilter);
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &resolved.embolden);
  FcPatternDestroy(match);
  return resolved;
}

TEST(FontConfigurationTest, TheProgramsFontsResolveAsWithTheSystemsConfiguration) {
  FontsOf("Segoe UI", 9);  // the first font set puts the program's configuration in place
  FcConfig* program = FcConfigGetCurrent();
  FcConfig* system = FcInitLoadConfigAndFonts();
  ASSERT_NE(system, nullptr);
  // In fontconfig's names a '-' starts the sizes; the family's own is escaped.
  const std::vector<const char*> patterns = {
      "Segoe UI,Roboto,sans\\-serif:pixelsize=12",
      "Segoe UI,Roboto,sans\\-serif:pixelsize=12:weight=bold",
      "Segoe UI,Roboto,sans\\-serif:pixelsize=12:slant=italic",
      "Roboto:pixelsize=9",
      "sans\\-serif:pixelsize=12",
      "sans\\-serif:pixelsize=12:weight=bold",
  };
  for (const char* name : patterns) {
    SCOPED_TRACE(name);
    const Resolved ours = Resolve(program, name);
    const Resolved theirs = Resolve(system, name);
    EXPECT_FALSE(ours.file.empty()) << "no font at all";
    EXPECT_EQ(ours.file, theirs.file);
    EXPECT_EQ(ours.antialias, theirs.antialias);
    EXPECT_EQ(ours.hinting, theirs.hinting);
    EXPECT_EQ(ours.hintStyle, theirs.hintStyle);
    EXPECT_EQ(ours.lcdFilter, theirs.lcdFilter);
    EXPECT_EQ(ours.embolden, theirs.embolden);
  }
  FcConfigDestroy(system);
}

}  // namespace
}  // namespace platform
