#pragma once
// The main window's ways into the windows and commands that other parts of the program build.
// Each menu item (and button) named here exists in the main window from the start, with its
// guard; while `open` is empty the item is disabled and its tool tip says it is not built yet.
// The part that builds the window fills in `open` in the table (frmMainMenuEntries.cpp), and
// the item works from then on.
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace quill {

struct RunState;

// What the main window does before it calls `open`.
enum class MainEntryStyle {
    OpensWindow,        // CallerKind = "M", the main window disabled; the window re-enables it
                        // when it closes (EnableMainWindow)
    OpensWindowNoCode,  // the same without setting CallerKind
    HidesMain,          // CallerKind = "M", the button bar hidden, the main window disabled and
                        // hidden; the window shows them again when it closes
    Command,            // nothing: `open` does the whole command
};

using MainEntryGuard = bool (*)(RunState&);                  // false: refused (message shown)
using MainEntryOpen = void (*)(RunState&, QWidget* mainWindow);

struct MainMenuEntry {
    const char* control;   // the menu item's name, e.g. "mnuAR"
    const char* what;      // what it opens, for the "not built yet" tool tip
    MainEntryStyle style;
    MainEntryGuard guard;  // run first; nullptr = none
    MainEntryOpen open;    // nullptr = not built yet
};

const std::vector<MainMenuEntry>& MainMenuEntries();
// The entry of a menu item; nullptr when the item is the main window's own.
const MainMenuEntry* FindMainMenuEntry(std::string_view control);
// The tool tip of an item that is not built yet.
std::string NotBuiltToolTip(const MainMenuEntry& e);

// The menu item behind each button of the button bar Command1(0..8).
inline constexpr const char* MainButtonItems[9] = {"mnuClasses", "mnuSRD",        "mnuFRD",
                                                   "mnuAR",      "mnuLedgers",    "mnuPosting",
                                                   "mnuAttendance", "mnuLists",   "mnuRecital"};

}  // namespace quill
