#include "app/ProgramWindows.h"

#include "classes/windows/ClassesEntry.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "records/StudentDisplay.h"
#include "records/windows/AccountCommands.h"
#include "records/windows/frmSRD.h"
#include "startup/MainState.h"
#include "startup/MainMenuItems.h"
#include "statements/EMailAddresses.h"
#include "statements/windows/frmConfigMain.h"
#include "statements/windows/frmEMailAddresses.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
    openers.connect("mnuSRD", OpenStudentWindow);
    // The configuration window holds its E-Mail tab so far.
    openers.connect("mnuConfig", [](RunState& rs) { OpenConfigMain(rs, nullptr); });
}

// The windows the GUI-free code opens through the run-time state's hooks: the shared small
// windows and the window that composes one e-mail.
void InstallProgramHooks(RunState& rs) {
    InstallSharedWindows(rs);
    InstallMailWindows(rs);
    // The student window, loaded hidden at start ("Checking Student Files").
    MainData(rs).LoadStudentWindow = LoadStudentWindow;
    // What the record displays open and look up in the parts above them.
    AccountCommands(rs).connect(AccountCommand::EMailAddresses, [](RunState& s, QWidget* opener) {
        s.CallerKind = "S";
        OpenEMailAddresses(s, opener);
    });
    Lookups(rs).studentEMailAddress = [](RunState& s, int number) {
        return MainEMailAddress(ReadEMailAddresses(EMailAddressFile(s, false)), number);
    };
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallProgramHooks, ConnectMenuWindows); }

}  // namespace quill
