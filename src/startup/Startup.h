#pragma once
// The program's start: one running copy, the data root (asked for on the first run, with an
// offer to copy the starter data to a new root), the theme and the settings, the error-75
// repair, the update reminder, and the timed steps of the start-up window that bring the
// active year and location up to date.
#include <filesystem>
#include <functional>
#include <string>

namespace quill {

struct RunState;
struct WriteFailures;
class StartupWindow;

// What Main needs of the windows around it. Left empty, each part does without: no other
// copy is assumed, the start-up window and busy bar are not shown, and the student and
// family files are opened without their windows.
struct StartupHooks {
    // Another copy runs from this program folder (asked first, before any file is touched).
    std::function<bool()> anotherCopyRunning;
    // Another copy, from whatever program folder, runs on this data root (asked as soon as the
    // data root is known, before anything in it is read or written).
    std::function<bool(const std::filesystem::path& dataRoot)> dataRootInUse;
    StartupWindow* busyStart = nullptr;
    // frmSRD and frmFRD loaded hidden (they open their files and build their name lists).
    // False ends the program (a message was shown).
    std::function<bool(RunState&)> loadStudentWindow;
    std::function<bool(RunState&)> loadFamilyWindow;
    // The busy window of the first-run copy: shown with its bar at a value (0..100), closed.
    std::function<void(int)> copyProgress;
    std::function<void()> copyDone;
};

enum class StartOutcome { ShowMainWindow, EndProgram };

// Runs the start in its fixed order. ShowMainWindow: the main window is to be shown now
// (ReminderDueToday tells whether the reminder window goes on top of it).
StartOutcome Main(RunState& rs, StartupHooks& hooks);

// Clears the attributes of the files directly in the location folder and the data root,
// reports the count and deletes "Err75.tmp". The caller ends the program afterwards.
long FixDataFileAttributes(RunState& rs);

// Says once which files could not be written: a file marked read-only takes the error-75
// path (logged in "Err75.tmp", "Data File Problem", true: the program ends); otherwise one
// message names the files and the program goes on (false).
bool ReportWriteFailures(RunState& rs, const WriteFailures& failures);

// True when the path names an existing folder or file (a trailing "\" or "/" allowed).
bool PathExists(const std::string& path);

// The title prefix of the monthly update reminder.
inline constexpr const char* UpdateReminderTitlePrefix = "Quillastep Web Site Updates - ";

}  // namespace quill
