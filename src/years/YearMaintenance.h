#pragma once
// Keeping the list of years and locations and a few program-wide files in order, from the main
// window's File and GoTo menus: adding and renaming a location, deleting and renaming a year,
// changing the data path, copying the data root's files into the program folder, and setting
// the last student and family numbers issued.
//
// Every typed year name that becomes a folder stays a plain folder name directly inside the data
// root; folders are renamed, never copied and deleted; a refused or cancelled command changes
// nothing. The guards of the menu items (access level, the practice year, five locations) run
// before these commands.
#include <string>

namespace quill {

struct RunState;
struct SwitchWindows;

enum class MaintenanceOutcome {
    Done,       // the command did its work
    Stopped,    // cancelled, or refused with its message: nothing changed
    Ended,      // the program is to end (a message was shown; EndProgram has run)
};

// True when a year name can name a folder of its own directly inside the data root: not empty,
// no "." or ".." alone, no path separator, no character a folder name cannot hold (< > : " | ?
// * and control characters), no blank or dot at either end.
bool IsPlainYearName(const std::string& year);

// "&Add A New Location": asks for the name of location LocationCount + 1 (at most 38
// characters kept; no comma, no double quote), makes its folder in the active year when it is
// not there yet, and makes the new location active as a location switch does (the windows
// loaded again over it; `windows.reloadMainWindow` runs the main window's load with the
// password). Then "Completed creating Location <n>.".
MaintenanceOutcome AddANewLocation(RunState& rs, const SwitchWindows& windows);

// "Re&name A Location": the number and the new name (6 to 38 characters), confirmed; the
// settings saved, then the program ends.
MaintenanceOutcome RenameALocation(RunState& rs);

// "Delete A Year": the year leaves the list of years (the later ones move up); its folder is
// renamed "Deleted <YEAR>" inside the data root and a line goes to "DelYears.log". The active
// year and the practice year are refused.
MaintenanceOutcome DeleteAYear(RunState& rs);

// "Rename A Year": the year's folder renamed to the new name (capitals, seven characters);
// only when that succeeded the list and the settings follow and "RenYear.log" gets its line.
// The active year and the practice year are refused.
MaintenanceOutcome RenameAYear(RunState& rs);

// "Change Data File Path": on Yes, "UserPath.ini" is removed from the program folder and the
// program ends, so that the next start asks for the data path.
MaintenanceOutcome ChangeDataFilePath(RunState& rs);

// "Update Files in Installation Folder": the data root's "*.dat" and "*.txt" files and its
// "NonStud" folder copied into the program folder (year folders are not copied).
MaintenanceOutcome UpdateFilesInInstallationFolder(RunState& rs);

// "Set Registration Numbers": the last student and family numbers issued, each 0 to 32000,
// written to "LastNums.DAT" when both answers are good.
MaintenanceOutcome SetRegistrationNumbers(RunState& rs);

}  // namespace quill
