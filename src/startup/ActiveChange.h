#pragma once
// Making another year or location active from the main window's File menu: the two choice
// lists, and the switch itself. The switch checks the chosen folder before anything is saved,
// saves the choice, reads the settings back, drops everything held for the old location,
// loads the record windows again over the new folder, rebuilds the derived figures there
// (ages, enrolment counts, class-comment indexes, minutes and tuition) and runs the main
// window's load again, without password or animation.
#include <functional>
#include <string>
#include <vector>

namespace quill {

struct RunState;
struct WriteFailures;

inline constexpr const char* YearAbortItem = "Abort";
inline constexpr const char* LocationAbortItem = "  Abort";
// HandOverNumber while the main window loads again after a switch.
inline constexpr int ReloadAfterChange = 1000;

// "Abort", then every year of the list (slots 1..20 that are not empty), in order.
std::vector<std::string> YearChoices(const RunState& rs);
// "<n> <name>" for every location n = 1..5 whose name is not "NA", then "  Abort".
std::vector<std::string> LocationChoices(const RunState& rs);

// What the windows do during a switch; each may be left empty.
struct SwitchWindows {
    // Unloads the student and family windows (before their files are closed).
    std::function<void(RunState&)> unloadRecordWindows;
    // Loads them again over the new folder: they open the student and family files, count them
    // and build their name lists. False ends the program (a message was shown). Left empty,
    // the files are opened without windows.
    std::function<bool(RunState&)> loadStudentWindow;
    std::function<bool(RunState&)> loadFamilyWindow;
    // The main window's load after a change; false when the program ended there.
    std::function<bool(RunState&)> reloadMainWindow;
};

enum class SwitchOutcome {
    Switched,   // the chosen year and location are active, every window loaded again
    Aborted,    // the list's Abort item: nothing switched
    Refused,    // the chosen folder is missing, or the choice could not be saved (said); nothing changed
    Ended,      // the program is to end (a message was shown)
};

// The year list's item chosen: "Abort", or a year ("0000-00" makes location 1 active).
SwitchOutcome SwitchToYear(RunState& rs, const std::string& item, const SwitchWindows& windows);
// The location list's item chosen: "  Abort", or "<n> <name>". Choosing the active location
// again saves nothing, yet checks, rebuilds and reloads as any other choice.
SwitchOutcome SwitchToLocation(RunState& rs, const std::string& item, const SwitchWindows& windows);

// Drops what is held for the active location: the kept-open student, family, class and
// transaction files are closed; their decoded copies, counts, number tables and name orders,
// the shown accounts, the class tables and comments, the category lines and the state of
// statement runs and of a single e-mail are forgotten.
void ForgetLocationData(RunState& rs);

// The derived figures of the active folder rebuilt, as a switch does: ages [20], enrolment
// counts, class-comment indexes with the repair question [40], tuition by scale 1 [50],
// students' minutes and scale 2 [70], families' minutes and scale 2 [90] (the busy bar,
// 0..100, at the values in brackets). Each file is written back once.
void RebuildDerivedFigures(RunState& rs, WriteFailures* failures);

}  // namespace quill
