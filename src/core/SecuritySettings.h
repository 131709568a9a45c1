#pragma once
// "QSWSecurity.ini" in the program folder (readable by its owner only): one "Name=value" line per
// setting, CR LF after each. Besides NumberScrambleShift it keeps the EFT and credit-card access
// password's hash and the state of its one showing.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quill {

// The value of a setting (name compared without regard to case, blanks around the value
// dropped); nullopt when the file or the line is missing.
std::optional<std::string> ReadSecuritySetting(const std::filesystem::path& programFolder, const std::string& name);

// Sets (value) or removes (nullopt) each named setting and rewrites the file whole; every other
// line is kept as it was. False when the file could not be written.
bool WriteSecuritySettings(const std::filesystem::path& programFolder,
                           const std::vector<std::pair<std::string, std::optional<std::string>>>& changes);

}  // namespace quill
