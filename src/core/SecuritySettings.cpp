/*
 * Reads and rewrites the "Name=value" lines of the security file in the program folder. Both
 * functions find the file through SecurityFile and recognise a setting through NameOf, so they
 * agree on which line belongs to a name. Nothing is cached: each call reads the file again.
 */
#include "core/SecuritySettings.h"

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"

namespace quill {

namespace {

// The name of a "Name=value" line, or "" for any other line.
std::string NameOf(const std::string& line) {
    // Only the first "=" parts name from value, so a value may hold more of them: "A=b=c" is named
    // "A" and has the value "b=c".
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : Trim(line.substr(0, eq));
}

std::filesystem::path SecurityFile(const std::filesystem::path& programFolder) {
    return FindNoCasePath(programFolder, SecuritySettingsFileName);
}

}  // namespace

std::optional<std::string> ReadSecuritySetting(const std::filesystem::path& programFolder, const std::string& name) {
    const auto text = ReadWholeFile(SecurityFile(programFolder));
    if (!text) return std::nullopt;
    std::optional<std::string> found;
    // The search runs on to the end, so when a name occurs twice the last line wins.
    for (const std::string& line : SplitLines(*text))
        if (EqualsNoCase(NameOf(line), name)) found = Trim(line.substr(line.find('=') + 1));
    return found;
}

bool WriteSecuritySettings(const std::filesystem::path& programFolder,
                           const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    const auto path = SecurityFile(programFolder);
    std::vector<std::string> lines;
    // A missing file starts as an empty list, and blank lines at the end go so that new settings
    // follow directly on the last one.
    if (const auto text = ReadWholeFile(path)) lines = SplitLines(*text);
    while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Every line of a changed name is dropped, duplicates too.
        bool changed = false;
        for (const auto& [name, value] : changes) changed = changed || EqualsNoCase(NameOf(line), name);
        if (!changed) out.push_back(line);
    }
    // Set values go to the end in the order given, so a changed setting moves down from its old
    // place; one with nullopt is simply not added again.
    for (const auto& [name, value] : changes)
        if (value) out.push_back(name + "=" + *value);
    return WriteFileAtomic(path, out.empty() ? std::string() : JoinLinesCrLf(out));
}

}  // namespace quill
