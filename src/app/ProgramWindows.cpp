#include "app/ProgramWindows.h"

#include "backup/windows/frmBackUp.h"
#include "classes/windows/ClassesEntry.h"
#include "classes/windows/frmAttend.h"
#include "classes/windows/frmAttendRoster.h"
#include "core/Dialogue.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/WindowHooks.h"
#include "lists/windows/frmLabels.h"
#include "importing/StudentImport.h"
#include "lists/windows/frmLists.h"
#include "lists/windows/frmQuery.h"
#include "posting/CardRecords.h"
#include "records/RecordState.h"
#include "posting/EFTAccounts.h"
#include "posting/windows/LedgerEntry.h"
#include "posting/windows/frmAdjust.h"
#include "posting/windows/frmApportion1.h"
#include "posting/windows/frmCharge.h"
#include "posting/windows/frmEFT.h"
#include "posting/windows/frmGlobalCreditCards.h"
#include "posting/windows/frmIncomeCat.h"
#include "posting/windows/frmAdjustAll.h"
#include "posting/windows/frmNonStudent.h"
#include "posting/windows/frmPayment.h"
#include "records/AccountDisplay.h"
#include "records/ClassStudentsOfRecords.h"
#include "records/StudentDisplay.h"
#include "records/Tuition.h"
#include "records/windows/frmTuitionChange.h"
#include "records/windows/AccountCommands.h"
#include "records/windows/frmFRD.h"
#include "records/windows/frmNotes.h"
#include "records/windows/FindAccounts.h"
#include "records/windows/frmSRD.h"
#include "recital/Recital.h"
#include "recital/windows/frmRecital.h"
#include "maintenance/TuitionScaleTabs.h"
#include "maintenance/windows/frmConfigMain.h"
#include "newyear/windows/frmNewYear.h"
#include "reports/IncomeLedgerRun.h"
#include "reports/windows/frmAuditLedgers.h"
#include "reports/windows/frmStudentFamilyReceipts.h"
#include "startup/ActiveChange.h"
#include "startup/MainMenuItems.h"
#include "startup/MainState.h"
#include "startup/windows/MainWindowEntry.h"
#include "desk/windows/DeskWindows.h"
#include "desk/windows/frmCalc.h"
#include "desk/windows/frmDialer.h"
#include "desk/windows/frmExplorer.h"
#include "statements/ARWindow.h"
#include "statements/BulkMail.h"
#include "statements/EMailAddresses.h"
#include "statements/LedgerMail.h"
#include "statements/SentMailHousekeeping.h"
#include "statements/windows/frmAR.h"
#include "statements/windows/frmBrowse2.h"
#include "statements/windows/frmEMailAddresses.h"
#include "statements/windows/frmReceiveEMail.h"
#include "statements/windows/frmSendEMail.h"
#include "years/YearMaintenance.h"

namespace quill {

namespace {

// A bulk run from the main window: its files carry the date the main window was loaded on,
// its on-screen list shows over the main window's picture, which is hidden from the building of
// the address list to the end of the run.
// A menu command that is a rule asking its questions: run through the program's Ui.
MainMenuOpener Asking(Dialogue<> (*rule)(RunState&)) {
    return [rule](RunState& rs) { RunDialogue(rule(rs), rs); };
}

MainMenuOpener BulkRun(Dialogue<> (*run)(RunState&)) {
    return [run](RunState& rs) {
        BulkMailState& b = BulkMailing(rs);
        b.BulkFileDate = MainData(rs).LoadDateText;
        b.ShowAddressList = [](RunState& r, const std::vector<std::string>& lines, std::function<Dialogue<>()> goOn) {
            auto runRest = [&r, goOn = std::move(goOn)] { RunDialogue(goOn(), r); };
            if (MainData(r).ShowListThenGoOn) MainData(r).ShowListThenGoOn(lines, std::move(runRest));
            else runRest();
        };
        b.HideMainBackground = [&rs] {
            if (rs.HideMainBackground) rs.HideMainBackground();
        };
        RunDialogue(run(rs), rs);
    };
}

// A record display brought up on the account of record `recNo` (by its place in the name list,
// never by its name's text), enabled and shown over the AR window.
template <class Window>
bool ShowAccountRecord(Window* w, long recNo) {
    if (!w) return false;
    const int entry = EntryOfRecord(w->display().view().names, recNo);
    if (entry < 0) return false;
    w->setEnabled(true);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

}  // namespace

void ConnectMenuWindows(MainMenuOpeners& openers) {
    // Each subsystem window behind a main-menu item (and its button) is connected here.
    openers.connect("mnuClasses", OpenClassesWindow);
    openers.connect("mnuAttendance", OpenAttendanceWindow);
    openers.connect("mnuSRD", OpenStudentWindow);
    // Another year or location: its choice list on the main window.
    openers.connect("mnuChangeActiveYear", ShowYearChoice);
    openers.connect("mnuChangeActiveStudio", ShowLocationChoice);
    openers.connect("mnuFRD", OpenFamilyWindow);
    // The student code table: defined and printed; Esc gives the main window back.
    openers.connect("mnuCodes", [](RunState& rs) {
        frmCode::run(rs);
        EnableMainWindow(rs);
    });
    // Income categories and the income date (its Posting button follows the item).
    openers.connect("mnuPosting", OpenIncomeCat);
    // The EFT window (its guard has checked the year, card access and students).
    // The automatic card payment menu (its guards have checked the year and card access).
    for (const char* item : {"mnuCheckExpirationDates", "mnuPostCreditCardPayments", "mnuDisplayAutomaticCreditCardPaymentList",
                             "mnuPrintListOfCreditCards", "mnuRemoveAllFromACCPL", "mnuListAllCCclients",
                             "mnuMostRecentRestorePoint"})
        openers.connect(item, [name = std::string(item)](RunState& rs) { RunCardMenuItem(rs, name); });
    openers.connect("mnuEFToperations", [](RunState& rs) {
        rs.CallerKind = "M";
        OpenEFT(rs);
    });
    // Accounts receivable (its AR button follows the item).
    openers.connect("mnuAR", OpenARWindow);
    // Non-student income: its categories, payments, their changes and voids.
    openers.connect("mnuNonStudent", OpenNonStudent);
    openers.connect("mnuGlobalAdjustment", OpenAdjustAll);
    // Apportioning income to classes and the class income reports.
    // The global tuition change (its guard has checked that there are students).
    openers.connect("mnuGlobalTuitionChange", [](RunState& rs) {
        rs.CallerKind = "M";
        frmTuitionChange::open(rs);
    });
    openers.connect("mnuApportion", [](RunState& rs) { OpenApportion(rs); });
    // The configuration window; its Esc (and its closings) give the main window back.
    openers.connect("mnuConfig", [](RunState& rs) {
        OpenConfigMain(rs, nullptr);
        EnableMainWindow(rs);
    });
    // The E-Mail Operations menu: the bulk runs and the sent-mail housekeeping.
    // The new year, its transfer options and the carried balances; Esc gives the main window back.
    openers.connect("mnuNewYearOptions", OpenNewYear);
    openers.connect("mnuEMailAllStudents", BulkRun(EMailAllStudents));
    openers.connect("mnuEMailStudentsByCode", BulkRun(EMailStudentsByCode));
    openers.connect("mnuEMailStudentsInAClass", BulkRun(EMailStudentsInAClass));
    openers.connect("mnuEMailMultipleClasses", BulkRun(EMailMultipleClasses));
    openers.connect("mnuDeleteBulkSentEMails", Asking(DeleteBulkSentEMails));
    openers.connect("mnuDeleteIndividualSentEMails", Asking(DeleteIndividualSentEMails));
    openers.connect("mnuEmptyImapLogFile", Asking(EmptyImapLogFile));
    openers.connect("mnuOtherEMailOperations", Asking(ShowOtherEMailOperations));
    // The mailbox: read, shown, deleted and answered on the school's POP3 server.
    openers.connect("mnuReceiveEMail", OpenReceiveEMail);
    // The recital window (its guard has checked that there are students).
    openers.connect("mnuRecital", OpenRecitalWindow);
    // The audits and income ledgers (its guard has checked the transactions).
    openers.connect("mnuLedgers", OpenAuditLedgers);
    // The calendar-year receipts (the main window has disabled itself).
    openers.connect("mnuCalendarYearReceipts", OpenStudentFamilyReceipts);
    // The lists window (its guard has checked that there are students).
    openers.connect("mnuLists", OpenListsWindow);
    // The query window (its guard has checked that there are students).
    openers.connect("mnuQuery", OpenQueryWindow);
    // Keeping the years and locations (their guards have checked the level and the year). A new
    // location becomes active at once: the record windows are loaded over it and the main
    // window loads again, asking for the password.
    openers.connect("mnuAdANewStudio", [](RunState& rs) {
        SwitchWindows w;
        w.unloadRecordWindows = MainData(rs).UnloadRecordWindows;
        w.loadStudentWindow = MainData(rs).LoadStudentWindow;
        w.loadFamilyWindow = MainData(rs).LoadFamilyWindow;
        w.reloadMainWindow = ReloadMainWindowWithPassword;
        AddANewLocation(rs, w);
    });
    openers.connect("mnuRenameStudio", [](RunState& rs) { RenameALocation(rs); });
    openers.connect("mnuDeleteYear", [](RunState& rs) { DeleteAYear(rs); });
    openers.connect("mnuRenameAYear", [](RunState& rs) { RenameAYear(rs); });
    openers.connect("mnuChangeDataFilePath", [](RunState& rs) { ChangeDataFilePath(rs); });
    openers.connect("mnuUpdateFilesInInstalledFilePath", [](RunState& rs) { UpdateFilesInInstallationFolder(rs); });
    openers.connect("mnuSetRegistrationNumbers", [](RunState& rs) { SetRegistrationNumbers(rs); });
    // The labels window (its guard has checked that there are students).
    openers.connect("mnuLabels", OpenLabelsWindow);
    // Backup and restore; its Cancel gives the main window back.
    openers.connect("mnuBackUp", OpenBackUp);
    // The student imports (level 2 checked by their guards), their file picked in the explorer.
    for (auto [item, kind] : {std::pair{"mnuImportData", ImportKind::IntoEmpty}, std::pair{"mnuImportData2", ImportKind::AddTo}})
        openers.connect(item, [kind](RunState& rs) {
            ImportStudents(rs, kind, [&rs] { return PickImportFileName(rs, nullptr); });
        });
}

// The windows the GUI-free code opens through the run-time state's hooks: the shared small
// windows and the window that composes one e-mail.
void InstallProgramHooks(RunState& rs) {
    InstallSharedWindows(rs);
    InstallMailWindows(rs);
    // The desk's windows: the calculator, reminders, file browser and search.
    ConnectDeskWindows(rs);
    // The configuration window's scale 1 tab applies the scale to every student and family.
    ScaleHooks(rs).ApplyScale1ToAll = [](RunState& s) { ApplyScale1ToAll(s); };
    // What other windows open of the record displays and the classes' windows.
    WindowHooks& others = OtherWindows(rs);
    others.DisplayStudent = [](RunState&, long recNo) {
        frmSRD* w = StudentWindow();
        const int entry = recNo > 0 && w ? EntryOfRecord(w->display().view().names, recNo) : -1;
        if (entry < 0) return false;
        w->DisplayStudent(entry);
        return true;
    };
    others.DisplayFamily = [](RunState&, long recNo) {
        frmFRD* w = FamilyWindow();
        const int entry = recNo > 0 && w ? EntryOfRecord(w->display().view().names, recNo) : -1;
        if (entry < 0) return false;
        w->DisplayFamily(entry);
        return true;
    };
    others.FindStudent = FindStudent;
    others.OpenAttendanceRoster = OpenAttendanceRosterSheet;
    // The students the class windows work on.
    ConnectClassStudents(rs);
    // The student window, loaded hidden at start ("Checking Student Files").
    MainData(rs).LoadStudentWindow = LoadStudentWindow;
    // The family window, loaded hidden after it ("Checking Family Files").
    MainData(rs).LoadFamilyWindow = LoadFamilyWindow;
    // A change of year or location unloads both and loads them again over the new folder.
    MainData(rs).UnloadRecordWindows = [](RunState&) {
        delete StudentWindow();
        delete FamilyWindow();
    };
    // What the record displays open and look up in the parts above them.
    AccountCommandOpeners& commands = AccountCommands(rs);
    // The e-mail addresses of the shown student ("S") or family ("F"), as the display set it.
    commands.connect(AccountCommand::EMailAddresses, [](RunState& s, QWidget* opener) {
        if (s.CallerKind != "F") s.CallerKind = "S";
        OpenEMailAddresses(s, opener);
    });
    // The student display's family jump and its FRD command: the family window on the family
    // at FamilyRecNo.
    commands.connect(AccountCommand::FamilyDisplay, OpenFamilyWindowFor);
    // The posting windows act on the shown account (CallerKind set by the record display).
    commands.connect(AccountCommand::Charge, [](RunState& s, QWidget*) { OpenCharge(s); });
    commands.connect(AccountCommand::Payment, [](RunState& s, QWidget*) { OpenPayment(s); });
    commands.connect(AccountCommand::Adjustment, [](RunState& s, QWidget*) { OpenAdjust(s); });
    commands.connect(AccountCommand::Posting, [](RunState& s, QWidget*) { OpenIncomeCat(s); });
    commands.connect(AccountCommand::Apportion, [](RunState& s, QWidget* opener) { OpenApportion(s, opener); });
    commands.connect(AccountCommand::Dialer, OpenDialerForShownAccount);
    commands.connect(AccountCommand::EFTStatus, [](RunState& s, QWidget* opener) {
        if (!OpenEFTFromRecordDisplay(s, s.CallerKind == "F") && opener) opener->setEnabled(true);
    });
    // The card data of the shown account and its place on the card payment list; the display
    // shows the account again when something changed.
    auto cardCommand = [](Dialogue<bool> (*act)(RunState&, bool)) {
        return [act](RunState& s, QWidget* opener) {
            const bool family = s.CallerKind == "F";
            const bool changed = RunDialogue(act(s, family), s);
            if (opener) opener->setEnabled(true);
            if (!changed) return;
            if (family) {
                if (frmFRD* w = FamilyWindow())
                    w->DisplayFamily(EntryOfRecord(w->display().view().names, Records(s).FamilyRecNo));
            } else if (frmSRD* w = StudentWindow()) {
                w->DisplayStudent(EntryOfRecord(w->display().view().names, Records(s).StudentRecNo));
            }
        };
    };
    commands.connect(AccountCommand::CreditCardStatus, cardCommand(CreditCardStatusOfShownAccount));
    commands.connect(AccountCommand::RemoveFromCardList, cardCommand(RemoveShownAccountFromCardList));
    Lookups(rs).isEFTAccount = [](RunState& s, const std::string& key) { return IsEFTAccount(s, key); };
    Lookups(rs).studentEMailAddress = [](RunState& s, int number) {
        return MainEMailAddress(ReadEMailAddresses(EMailAddressFile(s, false)), number);
    };
    Lookups(rs).familyEMailAddress = [](RunState& s, int number) {
        return MainEMailAddress(ReadEMailAddresses(EMailAddressFile(s, true)), number);
    };
    commands.connect(AccountCommand::Ledger, [](RunState& s, QWidget*) { OpenLedger(s); });
    // The lists window over the shown (and saved) account; Esc gives the record display back.
    commands.connect(AccountCommand::Lists, [](RunState& s, QWidget*) { OpenListsWindow(s); });
    // The query window over the shown (and saved) account; leaving it gives the display back.
    commands.connect(AccountCommand::Query, [](RunState& s, QWidget*) { OpenQueryWindow(s); });
    // The attendance window over the shown student (saved, its number handed over).
    commands.connect(AccountCommand::Attendance, [](RunState& s, QWidget*) { OpenAttendanceWindow(s); });
    // The AR window for the record displays, and what its display list and GoTo menu open.
    commands.connect(AccountCommand::AccountsReceivable, [](RunState& s, QWidget*) { OpenARWindow(s); });
    ARHooks(rs).ShowStudent = [](RunState&, long recNo) {
        frmSRD* w = StudentWindow();
        if (!w || !ShowAccountRecord(w, recNo)) return false;
        w->DisplayStudent(EntryOfRecord(w->display().view().names, recNo));
        return true;
    };
    ARHooks(rs).ShowFamily = [](RunState&, long recNo) {
        frmFRD* w = FamilyWindow();
        if (!w || !ShowAccountRecord(w, recNo)) return false;
        w->DisplayFamily(EntryOfRecord(w->display().view().names, recNo));
        return true;
    };
    ARHooks(rs).FindStudent = FindStudent;
    EFTHooks(rs).FindStudent = FindStudent;
    // What the account ledger opens: the calculator and the posting windows.
    LedgerHooks(rs).OpenCalculator = [](RunState& s) { frmCalc::run(s, nullptr); };
    LedgerHooks(rs).OpenCharge = OpenCharge;
    LedgerHooks(rs).OpenPayment = OpenPayment;
    LedgerHooks(rs).OpenAdjust = OpenAdjust;
    // The ledger mailed through the account's addresses and the single-message sender.
    ConnectLedgerMailer(rs);
    // The recital window from the record displays, and the finder it offers.
    commands.connect(AccountCommand::Recital, [](RunState& s, QWidget*) { OpenRecitalWindow(s); });
    RecitalHooksOf(rs).FindStudent = FindStudent;
    // The bulk runs' message window and the picker of an HTML message or attachment.
    InstallBulkMailWindows(rs);
    // The income ledgers from a record display (level 2, two transactions at least), and the
    // record displays its rows go to.
    commands.connect(AccountCommand::IncomeLedgers, [](RunState& s, QWidget* opener) {
        if (!IncomeLedgersAllowed(s, true)) {
            if (opener) opener->setEnabled(true);
            return;
        }
        OpenAuditLedgers(s);
    });
    IncomeLedgerWindowHooks(rs).ShowStudent = ARHooks(rs).ShowStudent;
    IncomeLedgerWindowHooks(rs).ShowFamily = ARHooks(rs).ShowFamily;
}

ProgramWindows QuillastepWindows() { return ProgramWindows(InstallProgramHooks, ConnectMenuWindows); }

}  // namespace quill
