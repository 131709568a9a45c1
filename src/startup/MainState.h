#pragma once
// The main window's values: its load, the alarm clock, its list over the picture, the openers
// and loaders it calls.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "core/RunState.h"
#include "startup/MainMenuItems.h"

namespace quill {

class StartupWindow;

struct MainState {
    // Today as "mm-dd-yy", set at every load of the main window (bulk e-mail file names).
    std::string LoadDateText;
    // The alarm clock's time of day (fraction of a day), or none.
    std::optional<double> AlarmTime;
    // The opening animation has run.
    bool MainWindowOpened = false;
    // Shows a list on the main window (lstBadCards, with "After viewing the list click HERE.")
    // in place of its picture; a click on that label puts the list away and calls `goOn`.
    // Putting the list away otherwise (opening a menu, a key or double-click on the list)
    // abandons what was to follow.
    std::function<void(const std::vector<std::string>& lines, std::function<void()> goOn)> ShowListThenGoOn;
    // frmBusyStart while the program starts.
    StartupWindow* BusyStartWindow = nullptr;
    // The openers of the main menu's subsystem entries, connected where the program is put
    // together; the main window reads them when it builds its menus.
    MainMenuOpeners MenuOpeners;
    // Loads the student window hidden during start-up (it opens the student file and builds its
    // name list); false ends the program. Empty: start-up opens the student file itself.
    std::function<bool(RunState&)> LoadStudentWindow;
    // The same for the family window (the family file and its name list).
    std::function<bool(RunState&)> LoadFamilyWindow;
    // Unloads both record windows (a change of year or location loads them again through the
    // two hooks above). Empty: there are none to unload.
    std::function<void(RunState&)> UnloadRecordWindows;
};

// This part of the program's state.
inline MainState& MainData(RunState& rs) { return rs.part<MainState>(); }

}  // namespace quill
