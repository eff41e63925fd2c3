#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::os {

// The private-profile (INI file) functions, with the semantics of their
// Windows namesakes; see profile_text.h for how a file reads and
// private_profile.cpp for how it is written.

// The file a profile name stands for: a name without a folder ('/') lies in
// the Windows directory, any other name is used as it stands.
std::filesystem::path ProfilePath(std::string_view fileName);

// The value of key in section of the file, at most bufferSize - 1
// characters; the default (its trailing blanks removed, also cut to the
// buffer) when the file, the section or the key does not exist. Each text
// argument ends at its first NUL, as a C string would. A file is parsed once
// per change of it.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    std::string_view fileName);

// Writes key=value into section. No value deletes the key; no key deletes the
// whole section. The file is replaced atomically; the Windows directory is
// created for a bare name. Returns false when the file could not be written,
// and the old file is then as it was.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName);

// One write of a batch, its arguments as WritePrivateProfileString takes
// them.
struct PrivateProfileWrite {
  std::string_view section;
  std::optional<std::string_view> key;
  std::optional<std::string_view> value;
};

// Batch write: the writes in order, giving byte for byte the file that
// calling WritePrivateProfileString for each in turn gives, but with one
// read of the file, one atomic replace and one sync. Returns false when the
// file could not be written, and the old file is then as it was.
bool WritePrivateProfileBatch(std::span<const PrivateProfileWrite> writes,
                              std::string_view fileName);

}  // namespace platform::os
