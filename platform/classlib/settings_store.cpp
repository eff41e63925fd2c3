#include "platform/classlib/settings_store.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "platform/os/private_profile.h"
#include "platform/runtime/profile_access.h"
#include "platform/runtime/property_numbers.h"

namespace platform {
namespace {

constexpr std::string_view kSectorsSection = "__Dont_Touch_Me__";
constexpr std::string_view kSectorsKey = "Sectors";
constexpr std::string_view kUnknownRecord = "---Unknown---";
// The keys of a placement's position and size, in the order they are saved.
constexpr std::string_view kPlacementKeys[] = {"XPos", "YPos", "Width", "Height"};

// The most bookkeeping records Init loads. A hand-edited count can say
// anything up to 2147483647, and every record missing from the file still
// becomes one; the cap keeps such a file from exhausting memory.
constexpr std::int32_t kMaxSectorRecords = 10000;

// The position or size that is not stored; assigned to a window property it
// leaves the value as it was.
constexpr std::int32_t kNotStored = INT_MIN;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool IsBlank(std::string_view text) {
  return WithoutTrailingBlanks(text).empty();
}

// A text taken as a whole number: its leading number, with an optional sign,
// the fraction and anything after it dropped; 0 when it does not begin with
// a number. Numbers beyond 32 bits stop at the nearest limit.
std::int32_t LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  long long magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = std::min(magnitude * 10 + (text[at] - '0'), -static_cast<long long>(INT_MIN));
  }
  const long long number = negative ? -magnitude : std::min<long long>(magnitude, INT_MAX);
  return static_cast<std::int32_t>(number);
}

bool PropertyIsSet(const Window& window, PropertyNumber property) {
  return LeadingNumber(window.GetProperty(property)) != 0;
}

// The number as text, or no value (which deletes the key) when not stored.
std::optional<std::string> StoredText(std::int32_t number) {
  if (number == kNotStored) return std::nullopt;
  return std::to_string(number);
}

std::string_view YesNo(bool flag) {
  return flag ? "Yes" : "No";
}

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

// A stored record "FAMILY,ITEM,TYPE": TYPE ends at a third comma, if any. A
// value without a comma is the text of all three fields; with exactly one
// comma, ITEM runs to the end and TYPE is empty.
SectorRecord ParseSectorRecord(std::string_view value) {
  const std::size_t first = value.find(',');
  if (first == std::string_view::npos) {
    const std::string field = Cut(value, SettingsStore::kSectorFieldLimit);
    return {field, field, field};
  }
  const std::string_view rest = value.substr(first + 1);
  const std::size_t second = rest.find(',');
  const std::string_view item = rest.substr(0, second);
  const std::string_view type =
      second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
  return {Cut(value.substr(0, first), SettingsStore::kSectorFieldLimit),
          Cut(item, SettingsStore::kSectorFieldLimit),
          Cut(type.substr(0, type.find(',')), SettingsStore::kSectorFieldLimit)};
}

std::string SectorKey(std::size_t number) {
  return "Sectors_" + std::to_string(number);
}

}  // namespace

SettingsStore::~SettingsStore() {
  std::lock_guard lock(mutex_);
  SECTORS.reset();
}

void SettingsStore::Init(std::string_view fileName, std::int32_t storageKind,
                         std::int32_t /*root*/) {
  std::lock_guard lock(mutex_);
  FILENAME = Cut(fileName, kFileNameLimit);
  storageKind_ = storageKind;
  SECTORS.reset();
  // Any other kind (1 is the registry) is not kept by this platform: the
  // store remembers the name and loads nothing, and its later operations
  // leave every file alone.
  if (UsesIniFile()) LoadSectors();
}

void SettingsStore::UpdateHook() {}

void SettingsStore::Kill() {
  std::lock_guard lock(mutex_);
  if (!SECTORS) return;
  if (UsesIniFile()) WriteSectors();
  SECTORS.reset();
}

std::string SettingsStore::ReadValue(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  return os::GetPrivateProfileString(section, key, defaultValue, kProfileBufferSize, FILENAME);
}

// The writes go to the file as one batch: one replace and one sync, the
// same file as the writes one by one give. A batch that fails leaves the old
// file as it was; the store does not report it, and the run goes on.
void SettingsStore::WriteValues(std::span<const os::PrivateProfileWrite> writes) const {
  os::WritePrivateProfileBatch(writes, FILENAME);
}

void SettingsStore::LoadSectors() {
  const std::int32_t count =
      std::min(LeadingNumber(ReadValue(kSectorsSection, kSectorsKey, "")), kMaxSectorRecords);
  SECTORS.emplace();
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::string value =
        ReadValue(kSectorsSection, SectorKey(static_cast<std::size_t>(n)), kUnknownRecord);
    SECTORS->push_back(ParseSectorRecord(value));
  }
}

void SettingsStore::WriteSectors() const {
  // The texts first, so that the writes' views of them stay valid.
  std::vector<std::string> texts{std::to_string(SECTORS->size())};
  for (std::size_t n = 1; n <= SECTORS->size(); ++n) {
    const SectorRecord& record = (*SECTORS)[n - 1];
    texts.push_back(SectorKey(n));
    texts.push_back(record.FAMILY + "," + record.ITEM + "," + record.TYPE);
  }
  std::vector<os::PrivateProfileWrite> writes{{kSectorsSection, kSectorsKey, texts[0]}};
  for (std::size_t at = 1; at + 1 < texts.size(); at += 2) {
    writes.push_back({kSectorsSection, texts[at], texts[at + 1]});
  }
  WriteValues(writes);
}

void SettingsStore::SaveWindow(std::string_view section, Window& window) {
  std::lock_guard lock(mutex_);
  if (!UsesIniFile()) return;
  const bool maximized = PropertyIsSet(window, kPropMaximize);
  const bool minimized = PropertyIsSet(window, kPropIconize);
  std::int32_t x = kNotStored, y = kNotStored, width = kNotStored, height = kNotStored;
  if (!maximized && !minimized) {
    x = LeadingNumber(window.GetProperty(kPropXpos));
    y = LeadingNumber(window.GetProperty(kPropYpos));
    if (!IsBlank(window.GetProperty(kPropResize))) {
      width = LeadingNumber(window.GetProperty(kPropWidth));
      height = LeadingNumber(window.GetProperty(kPropHeight));
    }
  }
  const std::optional<std::string> numbers[] = {StoredText(x), StoredText(y), StoredText(width),
                                                StoredText(height)};
  std::vector<os::PrivateProfileWrite> writes{{section, "Maximize", YesNo(maximized)},
                                              {section, "Minimize", YesNo(minimized)}};
  for (std::size_t i = 0; i < std::size(kPlacementKeys); ++i) {
    writes.push_back({section, kPlacementKeys[i], numbers[i]});
  }
  WriteValues(writes);
}

void SettingsStore::RestoreWindow(std::string_view section, Window& window) {
  std::lock_guard lock(mutex_);
  if (!UsesIniFile()) return;
  // A "Maximize" that is neither "Yes" nor "No" means nothing is stored.
  const std::string maximizeText = ReadValue(section, "Maximize", "");
  const std::string_view maximize = WithoutTrailingBlanks(maximizeText);
  const bool storedMaximized = maximize == "Yes";
  if (!storedMaximized && maximize != "No") return;
  const std::string minimizeText = ReadValue(section, "Minimize", "");
  const bool storedMinimized = WithoutTrailingBlanks(minimizeText) == "Yes";
  // A missing key reads as the number that stands for "not stored".
  const std::string x = ReadValue(section, "XPos", kUnchangedValue);
  const std::string y = ReadValue(section, "YPos", kUnchangedValue);
  const std::string width = ReadValue(section, "Width", kUnchangedValue);
  const std::string height = ReadValue(section, "Height", kUnchangedValue);
  const bool maximizedNow = PropertyIsSet(window, kPropMaximize);
  if (!storedMaximized && maximizedNow) window.SetProperty(kPropMaximize, "0");
  window.SetProperty(kPropXpos, std::to_string(LeadingNumber(x)));
  window.SetProperty(kPropYpos, std::to_string(LeadingNumber(y)));
  if (!IsBlank(window.GetProperty(kPropResize))) {
    window.SetProperty(kPropWidth, std::to_string(LeadingNumber(width)));
    window.SetProperty(kPropHeight, std::to_string(LeadingNumber(height)));
  }
  if (storedMaximized && !maximizedNow) window.SetProperty(kPropMaximize, "1");
  window.SetProperty(kPropIconize, storedMinimized ? "1" : "0");
}

}  // namespace platform
