#include "platform/display/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

// Windows lays out dialogs at 96 dots per inch; so does every painter here,
// whatever the screen says.
constexpr double kDotsPerInch = 96.0;

// The text whose average character width gives the horizontal base unit.
constexpr std::string_view kAverageWidthSample =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// One set of font options for measuring and for painting, so that a text
// is as wide on the surface as it was measured: whole-pixel metrics, grey
// antialiasing (no colour fringes that depend on the screen).
cairo_font_options_t* NewFontOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  return options;
}

void PrepareContext(PangoContext* context) {
  pango_cairo_context_set_resolution(context, kDotsPerInch);
  cairo_font_options_t* options = NewFontOptions();
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

std::string FamilyList(std::string_view family) {
  std::string list(family);
  if (!list.empty()) list += ", ";
  return list + "Roboto, sans-serif";
}

// The program's font configuration: every font folder and cache folder of
// the system's default configuration, and of its rules those that decide
// how the program's fonts look (greyscale antialiasing, slight hinting,
// the default LCD filter, no bitmap fonts, dpkg's temporary files ignored)
// and which families "sans-serif" prefers. Fontconfig's own loading parses
// the whole rule set, a hundred files with the unused templates: some 28
// million instructions at every start, more than the program's own start
// and first frame take; this one takes about one million.
constexpr char kFontConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont>
    <rejectfont>
      <glob>*.dpkg-tmp</glob>
      <glob>*.dpkg-new</glob>
      <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
    </rejectfont>
  </selectfont>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <alias binding="same">
    <family>sans-serif</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
  <alias>
    <family>sans-serif</family>
    <prefer>
      <family>Noto Sans</family>
      <family>DejaVu Sans</family>
      <family>Nimbus Sans</family>
    </prefer>
  </alias>
</fontconfig>)";

// Makes the program's font configuration fontconfig's current one, before
// Pango would load the system's; where the user names a configuration
// ($FONTCONFIG_FILE or $FONTCONFIG_PATH), or this one fails to load,
// fontconfig loads its own as before.
void UseProgramFontConfiguration() {
  if (std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr) {
    return;
  }
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return;
  const auto* text = reinterpret_cast<const FcChar8*>(kFontConfiguration);
  if (FcConfigParseAndLoadFromMemory(config, text, FcTrue) && FcConfigBuildFonts(config)) {
    FcConfigSetCurrent(config);  // which keeps a reference of its own
  }
  FcConfigDestroy(config);
}

struct LogicalSize {
  double width = 0;
  double height = 0;
};

LogicalSize MeasureLogical(PangoLayout* layout) {
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

// The layout kept under key, made by make the first time; the cache starts
// afresh when it has grown large, as a program that shows ever new texts
// would make it.
template <typename Key, typename Make>
PangoLayout* KeptLayout(std::map<Key, PangoLayout*>& layouts, Key key, Make make) {
  constexpr std::size_t kMostLayoutsKept = 1024;
  auto found = layouts.find(key);
  if (found == layouts.end()) {
    if (layouts.size() >= kMostLayoutsKept) {
      for (auto& entry : layouts) g_object_unref(entry.second);
      layouts.clear();
    }
    found = layouts.emplace(std::move(key), make()).first;
  }
  return static_cast<PangoLayout*>(g_object_ref(found->second));
}

// The desktop's word wrap breaks lines only at blanks ("Vista/Windows"
// stays whole); Pango would also break after a slash or a hyphen. No break
// is allowed inside a run of characters that are not blanks.
void BreakOnlyAtBlanks(PangoLayout* layout, std::string_view utf8) {
  PangoAttrList* existing = pango_layout_get_attributes(layout);
  PangoAttrList* list =
      existing != nullptr ? pango_attr_list_copy(existing) : pango_attr_list_new();
  std::size_t at = 0;
  while (at < utf8.size()) {
    while (at < utf8.size() && IsTextBlank(utf8[at])) ++at;
    const std::size_t start = at;
    while (at < utf8.size() && !IsTextBlank(utf8[at])) ++at;
    if (at == start) break;
    PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
    whole->start_index = static_cast<guint>(start);
    whole->end_index = static_cast<guint>(at);
    pango_attr_list_insert(list, whole);
  }
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
}

}  // namespace

bool IsTextBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

FontSet::FontSet(std::string_view family, int points) {
  // Once for the process, before its first font map.
  [[maybe_unused]] static const bool configured = (UseProgramFontConfiguration(), true);
  description_ = pango_font_description_new();
  pango_font_description_set_family(description_, FamilyList(family).c_str());
  pango_font_description_set_size(description_, points * PANGO_SCALE);

  PangoFontMap* map = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), kDotsPerInch);
  measuringContext_ = pango_font_map_create_context(map);
  g_object_unref(map);  // the context keeps it
  PrepareContext(measuringContext_);

  // The base units of the font that the family list resolves to: the
  // average width of the 52 letters, rounded, and the height of a line.
  PangoLayout* sample = NewPlainLayout(kAverageWidthSample);
  const LogicalSize size = MeasureLogical(sample);
  g_object_unref(sample);
  const double letters = static_cast<double>(kAverageWidthSample.size());
  baseUnits_.x = static_cast<int>(std::lround(size.width / letters));
  baseUnits_.y = static_cast<int>(std::lround(size.height));
  lineHeight_ = baseUnits_.y;
}

FontSet::~FontSet() {
  for (auto& entry : layouts_) g_object_unref(entry.second);
  for (auto& entry : plainLayouts_) g_object_unref(entry.second);
  g_object_unref(measuringContext_);
  pango_font_description_free(description_);
}

// Every layout lives on the measuring context: it has the painting's
// resolution and font options, and the painters never scale, so what is
// measured is what is painted, on any cairo context.
PangoLayout* FontSet::NewLayout() const {
  PangoLayout* layout = pango_layout_new(measuringContext_);
  pango_layout_set_font_description(layout, description_);
  return layout;
}

PangoLayout* FontSet::NewPlainLayout(std::string_view text) const {
  PangoLayout* layout = NewLayout();
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

PangoLayout* FontSet::SharedMnemonicLayout(std::string_view text, bool showMnemonic) const {
  std::lock_guard lock(layoutsMutex_);
  return KeptLayout(layouts_, std::make_pair(std::string(text), showMnemonic),
                    [&] { return NewMnemonicLayout(text, showMnemonic); });
}

PangoLayout* FontSet::SharedPlainLayout(std::string_view text, int wrapWidth) const {
  std::lock_guard lock(layoutsMutex_);
  return KeptLayout(plainLayouts_, std::make_pair(std::string(text), wrapWidth), [&] {
    PangoLayout* layout = NewPlainLayout(text);
    if (wrapWidth > 0) {
      pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
      BreakOnlyAtBlanks(layout, text);
    }
    return layout;
  });
}

PangoLayout* FontSet::NewMnemonicLayout(std::string_view text, bool showMnemonic) const {
  // Escaped first, so that the text's own '<' and '&' stay text; the parser
  // then takes "&x" as the mnemonic x and "&&" as a plain '&'.
  char* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  PangoAttrList* underline = nullptr;
  char* plain = nullptr;
  const bool parsed =
      pango_parse_markup(escaped, -1, '&', &underline, &plain, nullptr, nullptr) != FALSE;
  g_free(escaped);

  PangoLayout* layout = NewLayout();
  if (parsed) {
    pango_layout_set_text(layout, plain, -1);
    if (showMnemonic) pango_layout_set_attributes(layout, underline);
  } else {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  }
  if (underline != nullptr) pango_attr_list_unref(underline);
  g_free(plain);
  return layout;
}

int FontSet::TextWidth(std::string_view text) const {
  PangoLayout* layout = SharedMnemonicLayout(text, false);
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  g_object_unref(layout);
  return width;
}

const FontSet& FontsOf(std::string_view family, int points) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::unique_ptr<FontSet>> sets;
  std::lock_guard lock(mutex);
  auto& set = sets[{std::string(family), points}];
  if (!set) set = std::make_unique<FontSet>(family, points);
  return *set;
}

}  // namespace platform
