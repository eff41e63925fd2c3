// Window layout resources.
//
// A layout document is XML with one <layout> root holding <window> elements.
// Every element stands for one window, control, menu, item or separator, and
// every attribute for one field of WindowAttributes or ControlAttributes:
//
//   <layout>
//     <window label="MAIN" caption="Title" width="300" height="150"
//             frame="thin|resizable" system-menu="yes" minimize-box="yes"
//             maximize-box="no" background="system:15" font="Segoe UI"
//             font-size="9" icon="app.ico" help="Main" immediate="yes">
//       <menubar label="?BAR" font="Segoe UI" font-size="9">
//         <menu label="?FILE" text="&amp;File" status="..." action="window-list">
//           <item label="?OPEN" text="&amp;Open" status="..." tooltip="..."
//                 action="print-setup" icon="stock:copy" check="yes" disabled="yes"
//                 background="#FFFFE1" selected-background="#FFFFE1"
//                 selected-text="system:14"/>
//           <separator label="?SEP" background="#FFFFE1"/>
//           <menu label="?SUB" text="More"> ... </menu>
//         </menu>
//       </menubar>
//       <button label="?OK" text="&amp;OK" x="18" y="118" width="49" height="14"
//               icon="ok.ico" left-justified="yes" flat="yes" transparent="yes"
//               status="..." tooltip="..." disabled="no" default="yes" cancel="no"/>
//       <text label="?MSG" x="148" y="8" width="147" height="99" read-only="yes"
//             multiline="yes" flat="yes" transparent="yes" variable="yes"/>
//       <list label="?PICK" x="8" y="110" width="100" height="40" status="..."
//             tooltip="..." disabled="no"/>
//     </window>
//   </layout>
//
// Rules:
// - Flags are "yes" or "no"; numbers are decimal integers (sizes not
//   negative, font sizes at least 1); colours are "system:N" (N from 0 to
//   30) or "#RRGGBB"; an absent colour is "not set".
// - Icons are file names or "stock:NAME" for one of the platform's stock
//   icons (scissors, copy, paste, up-triangle).
// - Equates are given in document order: the menu bar first (it must precede
//   the buttons, texts and lists, and there is at most one), then its menus,
//   items and separators in tree order with every menu before its own
//   entries, then the buttons, texts and lists. The controls are added to the
//   window in that order.
// - A list's items are not part of the layout: the runtime fills them.
// - A button marked default="yes" is pressed by Enter while no other button
//   has the focus; one marked cancel="yes" is pressed by Escape. The first
//   of each counts.
// - A menu entry's parent is the equate of the menu holding it, 0 for the
//   menus of the bar. The bar holds only menus; items and separators hold
//   nothing.
// - Text controls marked variable="yes" are bound, in document order, to the
//   variables the caller passes; those beyond the end of the list stay
//   unbound.
// - Anything else (an unknown element or attribute, a repeated attribute, a
//   value out of its form, text between elements) makes the document invalid.
//   The menu bar's font is checked but not carried: the menu style draws the
//   bar.

#include "platform/runtime/layout_resource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <utility>

#include "platform/runtime/default_menu_style.h"

namespace platform {
namespace {

struct LayoutStore {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> documents;
};

LayoutStore& Layouts() {
  static LayoutStore store;
  return store;
}

std::shared_ptr<const std::string> FindLayout(std::string_view name) {
  LayoutStore& store = Layouts();
  std::lock_guard lock(store.mutex);
  const auto found = store.documents.find(name);
  return found == store.documents.end() ? nullptr : found->second;
}

// Positions may lie anywhere, also left of or above the client area.
constexpr int kAnyPosition = std::numeric_limits<int>::min();

// Menus nested deeper than this are refused rather than followed.
constexpr int kMaxMenuDepth = 32;

constexpr std::array<std::pair<std::string_view, StandardAction>, 11> kActions{{
    {"print-setup", StandardAction::kPrintSetup},
    {"close-window", StandardAction::kCloseWindow},
    {"cut", StandardAction::kCut},
    {"copy", StandardAction::kCopy},
    {"paste", StandardAction::kPaste},
    {"window-list", StandardAction::kWindowList},
    {"tile", StandardAction::kTile},
    {"cascade", StandardAction::kCascade},
    {"arrange-icons", StandardAction::kArrangeIcons},
    {"help-search", StandardAction::kHelpSearch},
    {"help-on-help", StandardAction::kHelpOnHelp},
}};

constexpr std::array<std::string_view, 4> kStockIcons{"scissors", "copy", "paste", "up-triangle"};
constexpr std::string_view kStockPrefix = "stock:";

std::optional<int> ParseInteger(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" as 0x00BBGGRR.
std::optional<ColorValue> ParseRgb(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::array<std::uint8_t, 3> components{};
  for (std::size_t i = 0; i < components.size(); ++i) {
    const auto high = HexDigit(text[1 + 2 * i]);
    const auto low = HexDigit(text[2 + 2 * i]);
    if (!high || !low) return std::nullopt;
    components[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return MakeColor(components[0], components[1], components[2]);
}

std::optional<ColorValue> ParseColor(std::string_view text) {
  constexpr std::string_view kSystemPrefix = "system:";
  if (text.starts_with(kSystemPrefix)) {
    const auto index = ParseInteger(text.substr(kSystemPrefix.size()));
    if (!index || *index < 0 || *index >= kSystemColorCount) return std::nullopt;
    return SystemColorValue(*index);
  }
  return ParseRgb(text);
}

bool IsValidIcon(std::string_view icon) {
  if (!icon.starts_with(kStockPrefix)) return true;
  const std::string_view stock = icon.substr(kStockPrefix.size());
  return std::find(kStockIcons.begin(), kStockIcons.end(), stock) != kStockIcons.end();
}

// Reads the attributes of one element. Every reader call names an attribute
// the element takes; Finish then refuses whatever was not asked for. The
// first problem is kept.
class AttributeReader {
 public:
  explicit AttributeReader(pugi::xml_node node) : node_(node) {}

  void Text(const char* name, std::string& out) {
    if (const auto value = Take(name)) out = *value;
  }

  void Flag(const char* name, bool& out) {
    const auto value = Take(name);
    if (!value) return;
    if (*value == "yes" || *value == "no") {
      out = *value == "yes";
    } else {
      Problem(name, *value, "is not \"yes\" or \"no\"");
    }
  }

  void Number(const char* name, int& out, int minimum) {
    const auto value = Take(name);
    if (!value) return;
    const auto number = ParseInteger(*value);
    if (number && *number >= minimum) {
      out = *number;
    } else {
      Problem(name, *value, "is not a whole number of at least " + std::to_string(minimum));
    }
  }

  void Color(const char* name, ColorValue& out) {
    const auto value = Take(name);
    if (!value) return;
    if (const auto color = ParseColor(*value)) {
      out = *color;
    } else {
      Problem(name, *value, "is not \"system:N\" or \"#RRGGBB\"");
    }
  }

  void Action(const char* name, StandardAction& out) {
    const auto value = Take(name);
    if (!value) return;
    const auto found = std::find_if(kActions.begin(), kActions.end(),
                                    [&](const auto& entry) { return entry.first == *value; });
    if (found != kActions.end()) {
      out = found->second;
    } else {
      Problem(name, *value, "is not a standard action");
    }
  }

  void Icon(const char* name, std::string& out) {
    const auto value = Take(name);
    if (!value) return;
    if (IsValidIcon(*value)) {
      out = *value;
    } else {
      Problem(name, *value, "is not a stock icon");
    }
  }

  // Empty when every attribute was asked for and valid; else the problem.
  std::string Finish() {
    for (const pugi::xml_attribute attribute : node_.attributes()) {
      if (!problem_.empty()) break;
      if (std::find(taken_.begin(), taken_.end(), attribute) != taken_.end()) continue;
      const bool repeated = std::any_of(taken_.begin(), taken_.end(), [&](const auto& taken) {
        return std::string_view(taken.name()) == attribute.name();
      });
      problem_ = std::string(repeated ? "repeated" : "unknown") + " attribute \"" +
                 attribute.name() + "\"";
    }
    return problem_;
  }

 private:
  std::optional<std::string_view> Take(const char* name) {
    const pugi::xml_attribute attribute = node_.attribute(name);
    if (!attribute) return std::nullopt;
    taken_.push_back(attribute);
    return std::string_view(attribute.value());
  }

  void Problem(const char* name, std::string_view value, const std::string& why) {
    if (problem_.empty()) {
      problem_ = std::string(name) + "=\"" + std::string(value) + "\" " + why;
    }
  }

  pugi::xml_node node_;
  std::vector<pugi::xml_attribute> taken_;
  std::string problem_;
};

std::string_view NameOf(pugi::xml_node node) {
  return node.name();
}

// Builds one window from its <window> element. Each step returns false after
// recording the first error.
class WindowBuilder {
 public:
  WindowBuilder(std::string_view source, std::span<const std::span<char>> variables)
      : source_(source), variables_(variables) {}

  std::unique_ptr<Window> Build(pugi::xml_node windowNode) {
    std::string label;
    WindowAttributes attributes;
    if (!ReadWindow(windowNode, label, attributes)) return nullptr;
    auto window = std::make_unique<Window>(std::move(label), std::move(attributes));
    window_ = window.get();
    for (const pugi::xml_node child : windowNode.children()) {
      if (!AddWindowChild(child)) return nullptr;
    }
    return window;
  }

  const std::string& error() const { return error_; }

  // Records an error about node; always false.
  bool Fail(pugi::xml_node node, const std::string& message) {
    return Fail(node.offset_debug(), "<" + std::string(NameOf(node)) + ">: " + message);
  }

  bool Fail(std::ptrdiff_t offset, const std::string& message) {
    if (!error_.empty()) return false;
    if (offset >= 0 && static_cast<std::size_t>(offset) <= source_.size()) {
      const auto lineBreaks = std::count(source_.begin(), source_.begin() + offset, '\n');
      error_ = "line " + std::to_string(lineBreaks + 1) + ": ";
    }
    error_ += message;
    return false;
  }

 private:
  bool Check(pugi::xml_node node, AttributeReader& reader) {
    const std::string problem = reader.Finish();
    return problem.empty() || Fail(node, problem);
  }

  bool ReadWindow(pugi::xml_node node, std::string& label, WindowAttributes& out) {
    AttributeReader reader(node);
    reader.Text("label", label);
    reader.Text("caption", out.caption);
    reader.Number("width", out.width, 0);
    reader.Number("height", out.height, 0);
    std::string frame = "thin";
    reader.Text("frame", frame);
    reader.Flag("system-menu", out.systemMenu);
    reader.Flag("minimize-box", out.minimizeBox);
    reader.Flag("maximize-box", out.maximizeBox);
    reader.Color("background", out.background);
    reader.Text("font", out.fontName);
    reader.Number("font-size", out.fontPoints, 1);
    reader.Icon("icon", out.icon);
    reader.Text("help", out.helpKeyword);
    reader.Flag("immediate", out.immediateMoveReports);
    if (!Check(node, reader)) return false;
    if (frame != "thin" && frame != "resizable") {
      return Fail(node, "frame=\"" + frame + "\" is not \"thin\" or \"resizable\"");
    }
    out.resizable = frame == "resizable";
    return true;
  }

  bool AddWindowChild(pugi::xml_node node) {
    if (node.type() != pugi::node_element) return Fail(node.offset_debug(), "unexpected text");
    const std::string_view name = NameOf(node);
    if (name == "menubar") return AddMenuBar(node);
    if (name == "button" || name == "text") return AddControl(node);
    if (name == "list") return AddList(node);
    return Fail(node, "unknown element in <window>");
  }

  bool AddMenuBar(pugi::xml_node node) {
    if (nextEquate_ != 1) return Fail(node, "the menu bar must come first, and only once");
    ControlAttributes attributes;
    AttributeReader reader(node);
    reader.Text("label", attributes.label);
    std::string font;
    int fontPoints = 0;
    reader.Text("font", font);
    reader.Number("font-size", fontPoints, 1);
    if (!Check(node, reader)) return false;
    window_->AddControl(
        std::make_unique<MenuBarControl>(nextEquate_++, DefaultMenuStyle(), std::move(attributes)));
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element && NameOf(child) != "menu") {
        return Fail(child, "a menu bar holds only <menu> elements");
      }
      if (!AddMenuEntry(child, 0, 1)) return false;
    }
    return true;
  }

  bool AddMenuEntry(pugi::xml_node node, Equate parent, int depth) {
    if (node.type() != pugi::node_element) return Fail(node.offset_debug(), "unexpected text");
    const std::string_view name = NameOf(node);
    ControlKind kind = ControlKind::kMenuItem;
    if (name == "menu") {
      kind = ControlKind::kMenu;
    } else if (name == "separator") {
      kind = ControlKind::kSeparator;
    } else if (name != "item") {
      return Fail(node, "unknown element in <menu>");
    }
    ControlAttributes attributes;
    attributes.parent = parent;
    if (!ReadMenuEntry(node, kind, attributes)) return false;
    const Equate feq = nextEquate_++;
    if (kind == ControlKind::kMenuItem) {
      window_->AddControl(std::make_unique<MenuItemControl>(feq, std::move(attributes)));
      return CheckNoChildren(node);
    }
    window_->AddControl(std::make_unique<Control>(feq, kind, std::move(attributes)));
    if (kind != ControlKind::kMenu) return CheckNoChildren(node);
    if (depth >= kMaxMenuDepth) return Fail(node, "menus nested too deeply");
    for (const pugi::xml_node child : node.children()) {
      if (!AddMenuEntry(child, feq, depth + 1)) return false;
    }
    return true;
  }

  bool ReadMenuEntry(pugi::xml_node node, ControlKind kind, ControlAttributes& out) {
    AttributeReader reader(node);
    reader.Text("label", out.label);
    reader.Color("background", out.background);
    reader.Color("selected-background", out.selectedBackground);
    reader.Color("selected-text", out.selectedText);
    if (kind != ControlKind::kSeparator) {
      reader.Text("text", out.text);
      reader.Text("status", out.statusMessage);
      reader.Action("action", out.action);
      reader.Icon("icon", out.icon);
      reader.Flag("disabled", out.disabled);
    }
    if (kind == ControlKind::kMenuItem) {
      reader.Text("tooltip", out.tooltip);
      reader.Flag("check", out.checkItem);
    }
    return Check(node, reader);
  }

  bool AddControl(pugi::xml_node node) {
    const bool isText = NameOf(node) == "text";
    ControlAttributes attributes;
    bool showsVariable = false;
    AttributeReader reader(node);
    ReadControl(reader, attributes);
    if (isText) {
      reader.Flag("read-only", attributes.readOnly);
      reader.Flag("multiline", attributes.multiline);
      reader.Flag("variable", showsVariable);
    } else {
      reader.Flag("default", attributes.isDefault);
      reader.Flag("cancel", attributes.isCancel);
    }
    if (!Check(node, reader) || !CheckNoChildren(node)) return false;
    if (!isText) {
      window_->AddControl(
          std::make_unique<Control>(nextEquate_++, ControlKind::kButton, std::move(attributes)));
      return true;
    }
    auto control = std::make_unique<TextControl>(nextEquate_++, std::move(attributes));
    if (showsVariable) {
      if (nextVariable_ < variables_.size()) control->BindVariable(variables_[nextVariable_]);
      ++nextVariable_;
    }
    window_->AddControl(std::move(control));
    return true;
  }

  bool AddList(pugi::xml_node node) {
    ControlAttributes attributes;
    AttributeReader reader(node);
    reader.Text("label", attributes.label);
    ReadRect(reader, attributes.rect);
    reader.Text("status", attributes.statusMessage);
    reader.Text("tooltip", attributes.tooltip);
    reader.Flag("disabled", attributes.disabled);
    if (!Check(node, reader) || !CheckNoChildren(node)) return false;
    window_->AddControl(std::make_unique<ListControl>(nextEquate_++, std::move(attributes)));
    return true;
  }

  static void ReadRect(AttributeReader& reader, DialogRect& out) {
    reader.Number("x", out.x, kAnyPosition);
    reader.Number("y", out.y, kAnyPosition);
    reader.Number("width", out.width, 0);
    reader.Number("height", out.height, 0);
  }

  // The attributes buttons and texts share.
  static void ReadControl(AttributeReader& reader, ControlAttributes& out) {
    reader.Text("label", out.label);
    reader.Text("text", out.text);
    ReadRect(reader, out.rect);
    reader.Text("status", out.statusMessage);
    reader.Text("tooltip", out.tooltip);
    reader.Icon("icon", out.icon);
    reader.Flag("disabled", out.disabled);
    reader.Flag("flat", out.flat);
    reader.Flag("transparent", out.transparent);
    reader.Flag("left-justified", out.leftJustified);
  }

  bool CheckNoChildren(pugi::xml_node node) {
    return !node.first_child() || Fail(node, "takes no content");
  }

  std::string_view source_;
  std::span<const std::span<char>> variables_;
  Window* window_ = nullptr;
  Equate nextEquate_ = 1;
  std::size_t nextVariable_ = 0;
  std::string error_;
};

// The <window> labelled windowLabel in a parsed document, after checking the
// document's outline: one <layout> root without attributes, holding only
// <window> elements.
pugi::xml_node FindWindowNode(const pugi::xml_document& document, std::string_view windowLabel,
                              WindowBuilder& builder) {
  const pugi::xml_node root = document.document_element();
  if (NameOf(root) != "layout" || root.next_sibling()) {
    builder.Fail(root, "the document must consist of one <layout> element");
    return {};
  }
  if (root.first_attribute()) {
    builder.Fail(root, "unknown attribute \"" + std::string(root.first_attribute().name()) + "\"");
    return {};
  }
  pugi::xml_node match;
  for (const pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) {
      builder.Fail(child.offset_debug(), "unexpected text");
      return {};
    }
    if (NameOf(child) != "window") {
      builder.Fail(child, "a layout holds only <window> elements");
      return {};
    }
    if (!match && child.attribute("label").value() == windowLabel) match = child;
  }
  if (!match) builder.Fail(-1, "no window labelled \"" + std::string(windowLabel) + "\"");
  return match;
}

std::unique_ptr<Window> BuildFromDocument(const std::string& xml, std::string_view windowLabel,
                                          std::span<const std::span<char>> variables,
                                          std::string& error) {
  WindowBuilder builder(xml, variables);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  std::unique_ptr<Window> window;
  if (!parsed) {
    builder.Fail(parsed.offset, std::string("not well-formed XML: ") + parsed.description());
  } else if (const pugi::xml_node node = FindWindowNode(document, windowLabel, builder)) {
    window = builder.Build(node);
  }
  error = builder.error();
  return window;
}

void ReportFailure(std::string_view resourceName, std::string_view windowLabel,
                   const std::string& error) {
  std::string line = "layout resource \"" + std::string(resourceName) + "\", window \"" +
                     std::string(windowLabel) + "\": " + error;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::cerr << line << '\n';
}

}  // namespace

void RegisterLayoutResource(std::string name, std::string xml) {
  auto document = std::make_shared<const std::string>(std::move(xml));
  LayoutStore& store = Layouts();
  std::lock_guard lock(store.mutex);
  store.documents.insert_or_assign(std::move(name), std::move(document));
}

std::unique_ptr<Window> BuildWindowFromLayout(std::string_view resourceName,
                                              std::string_view windowLabel,
                                              std::span<const std::span<char>> variables) {
  std::string error;
  try {
    if (const auto xml = FindLayout(resourceName)) {
      if (auto window = BuildFromDocument(*xml, windowLabel, variables, error)) return window;
    } else {
      error = "no such resource";
    }
  } catch (const std::exception& exception) {
    error = exception.what();
  }
  ReportFailure(resourceName, windowLabel, error);
  return nullptr;
}

}  // namespace platform
