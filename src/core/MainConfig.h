#pragma once
// The main configuration file QSWSTUD.INI and the small files beside it: "UserPath.ini"
// (the data root), "Theme.ini" and the expense module's QSWEXP.INI.
#include <filesystem>
#include <optional>
#include <string>

namespace quill {

struct RunState;

// What a reading of the settings leaves the caller to do.
enum class ConfigResult {
    Ready,              // settings read; go on
    EndProgram,         // a message was shown; the program ends so the next start reads the new state
    ChooseDataRoot,     // the practice year is missing and the user asked to choose the data root again
};

// Reads QSWSTUD.INI into the settings, builds LocationFolder and the derived values, applies
// the missing-folder rule, repairs outdated settings, upgrades a 20-section file, notes a
// logged error 75, makes the location's sub-folders, reads the upload date and runs the
// one-time conversions.
ConfigResult ReadMainConfig(RunState& rs);

// Rewrites QSWSTUD.INI whole from the settings (through a temporary file) and rebuilds
// LocationFolder. False, after a message, when the file could not be written.
bool WriteMainConfig(RunState& rs);

// Writes the 30-section file from the settings of a 20-section file.
bool UpgradeMainConfig(RunState& rs);

// Keeps QSWEXP.INI in step with the years and locations. A missing or short file is left alone.
bool SyncExpenseConfig(RunState& rs);

// Switches ClassListOrder after asking.
void ToggleClassListOrder(RunState& rs);

// LocationFolder, LocationSuffix, EFTFolder and CCFolder from DataRoot, ActiveYear and
// ActiveLocation. An existing location folder is found without regard to case.
void BuildLocationFolder(RunState& rs);

// The location's sub-folders, each with its placeholder file; sets EFTFolder and CCFolder.
void MakeLocationSubFolders(RunState& rs);

// True when a year name (FY) names a folder directly in the data root: not empty, not "." or
// "..", no "/" or "\".
bool YearNameStaysInRoot(const std::string& year);

// The missing-folder rule (also for a year name that would lead outside the data root): when LocationFolder does not exist, says so, switches to the
// practice year and location 1, saves the settings and ends (EndProgram). When the practice
// year itself is missing it offers to choose the data root again (ChooseDataRoot on Yes).
// Ready when the folder exists.
ConfigResult CheckLocationFolder(RunState& rs);

// "UserPath.ini" in the program folder: its one quoted item, or nullopt when the file is
// missing or holds no item.
std::optional<std::string> ReadUserPath(const std::filesystem::path& programFolder);
bool WriteUserPath(const std::filesystem::path& programFolder, const std::string& dataRoot);

// The first item of "Theme.ini" in the data root ("" when missing).
std::string ReadThemeCode(const std::filesystem::path& dataRoot);

// The standard settings a new program folder starts with (the shipped QSWSTUD.INI).
std::string DefaultMainConfigText();

// A setting that counts as 0: empty, or a number whose value is 0 ("0", "0.0", " 0 ").
bool SettingIsZero(const std::string& value);

// The text of a path as messages show it.
std::string PathText(const std::filesystem::path& p);

}  // namespace quill
