/*
 * Fills the shared table of window openers with the functions that open the calculator, the
 * reminders, the file browser and the file search, so callers need not know these window classes.
 */
#include "desk/windows/DeskWindows.h"

#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "desk/windows/frmBrowse.h"
#include "desk/windows/frmCalc.h"
#include "desk/windows/frmExplorer.h"
#include "desk/windows/frmReminder.h"

namespace quill {

void ConnectDeskWindows(RunState& rs) {
    WindowHooks& hooks = OtherWindows(rs);
    hooks.OpenCalculator = [](RunState& s, QWidget* owner) { frmCalc::run(s, owner); };
    hooks.OpenReminders = [](RunState& s) { frmReminder::open(s); };
    hooks.OpenFileBrowser = OpenFileBrowser;
    hooks.OpenFileSearch = OpenFileSearch;
}

}  // namespace quill
