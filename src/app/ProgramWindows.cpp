#include "app/ProgramWindows.h"

#include "classes/windows/ClassesEntry.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "posting/windows/LedgerEntry.h"
#include "startup/windows/frmCalc.h"
#include "startup/MainMenuItems.h"
#include "statements/windows/frmConfigMain.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
    // Until the audits and income-ledgers window is built, the Ledgers item and button open the
    // account ledger (see OpenLedgerFromMainWindow).
    openers.connect("mnuLedgers", OpenLedgerFromMainWindow);
    // The configuration window holds its E-Mail tab so far.
    openers.connect("mnuConfig", [](RunState& rs) { OpenConfigMain(rs, nullptr); });
}

// The windows the GUI-free code opens through the run-time state's hooks: the shared small
// windows and the window that composes one e-mail.
void InstallProgramHooks(RunState& rs) {
    InstallSharedWindows(rs);
    InstallMailWindows(rs);
    LedgerHooks(rs).OpenCalculator = [](RunState& s) { frmCalc::run(s, nullptr); };
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallProgramHooks, ConnectMenuWindows); }

}  // namespace quill
