#include "app/ProgramWindows.h"

#include "classes/windows/ClassesEntry.h"
#include "core/windows/SharedWindows.h"
#include "startup/MainMenuItems.h"
#include "startup/MainState.h"
#include "statements/BulkMail.h"
#include "statements/SentMailHousekeeping.h"
#include "statements/windows/frmBrowse2.h"
#include "statements/windows/frmConfigMain.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

namespace {

// A bulk run from the main window: its files carry the date the main window was loaded on,
// its on-screen list shows over the main window's picture, which is hidden from the building of
// the address list to the end of the run.
MainMenuOpener BulkRun(void (*run)(RunState&)) {
    return [run](RunState& rs) {
        BulkMailState& b = BulkMailing(rs);
        b.BulkFileDate = MainData(rs).LoadDateText;
        b.ShowAddressList = [](RunState& r, const std::vector<std::string>& lines, std::function<void()> goOn) {
            if (MainData(r).ShowListThenGoOn) MainData(r).ShowListThenGoOn(lines, std::move(goOn));
            else goOn();
        };
        b.HideMainBackground = [&rs] {
            if (MainData(rs).HideMainBackground) MainData(rs).HideMainBackground();
        };
        run(rs);
    };
}

}  // namespace

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
    // The configuration window holds its E-Mail tab so far.
    openers.connect("mnuConfig", [](RunState& rs) { OpenConfigMain(rs, nullptr); });
    // The E-Mail Operations menu: the bulk runs and the sent-mail housekeeping.
    openers.connect("mnuEMailAllStudents", BulkRun(EMailAllStudents));
    openers.connect("mnuEMailStudentsByCode", BulkRun(EMailStudentsByCode));
    openers.connect("mnuEMailStudentsInAClass", BulkRun(EMailStudentsInAClass));
    openers.connect("mnuEMailMultipleClasses", BulkRun(EMailMultipleClasses));
    openers.connect("mnuDeleteBulkSentEMails", DeleteBulkSentEMails);
    openers.connect("mnuDeleteIndividualSentEMails", DeleteIndividualSentEMails);
    openers.connect("mnuEmptyImapLogFile", EmptyImapLogFile);
    openers.connect("mnuOtherEMailOperations", ShowOtherEMailOperations);
}

// The windows the GUI-free code opens through the run-time state's hooks: the shared small
// windows and the window that composes one e-mail.
void InstallProgramHooks(RunState& rs) {
    InstallSharedWindows(rs);
    InstallMailWindows(rs);
    InstallBulkMailWindows(rs);
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallProgramHooks, ConnectMenuWindows); }

}  // namespace quill
