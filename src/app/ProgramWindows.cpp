#include "app/ProgramWindows.h"

#include "classes/windows/ClassesEntry.h"
#include "core/windows/SharedWindows.h"
#include "posting/windows/frmIncomeCat.h"
#include "startup/MainMenuItems.h"
#include "startup/windows/MainWindowEntry.h"
#include "statements/windows/frmConfigMain.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
    // Income categories and the income date (its Posting button follows the item).
    openers.connect("mnuPosting", OpenIncomeCat);
    // The configuration window holds its E-Mail tab so far; its Esc gives the main window back.
    openers.connect("mnuConfig", [](RunState& rs) {
        OpenConfigMain(rs, nullptr);
        EnableMainWindow(rs);
    });
}

// The windows the GUI-free code opens through the run-time state's hooks: the shared small
// windows and the window that composes one e-mail.
void InstallProgramHooks(RunState& rs) {
    InstallSharedWindows(rs);
    InstallMailWindows(rs);
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallProgramHooks, ConnectMenuWindows); }

}  // namespace quill
