/*
 * Describes the whole main menu as one flat table of rows in display order and ties the entries to
 * the code that opens them. Small constexpr builders each fill a row for one purpose, and nesting
 * comes only from the order of the rows: a Menu row opens a level and an EndMenu row closes it.
 * The row's name is the key for everything else. FindMainMenuRow looks it up in the table, and
 * MainMenuOpeners accepts an opener only under the name of an Entry row, then gives it back by
 * that name. Guards are merely stored here as function pointers; nothing in the table calls them.
 */
#include "startup/MainMenuItems.h"

#include <stdexcept>

#include "startup/MainMenu.h"

namespace quill {

namespace {

using S = MainEntryStyle;

// Starts a level that stays open until its matching End(). The caption and name are kept as bare
// pointers, so they must outlive the row; the table passes string literals, which last for the
// whole run.
constexpr MainMenuRow Menu(const char* caption, const char* name) {
    MainMenuRow r;
    r.row = MenuRowKind::Menu;
    r.caption = caption;
    r.name = name;
    return r;
}

// Closes the innermost menu still open. It carries no name saying which one, so a forgotten or
// extra End() shifts every later row to another level without any error at compile time.
constexpr MainMenuRow End() {
    MainMenuRow r;
    r.row = MenuRowKind::EndMenu;
    return r;
}

// Sets neither caption nor name, which is why a lookup by name has to pass over such rows.
constexpr MainMenuRow Sep() {
    MainMenuRow r;
    r.row = MenuRowKind::Separator;
    return r;
}

// The base of all the item builders. It leaves row at the default of MainMenuRow, and that default
// has to be MenuRowKind::Item, since MainMenuOpeners::connect refuses an Entry row with any other
// value. Changing the default would shut out every entry.
constexpr MainMenuRow Own(const char* caption, const char* name, const char* keys = "") {
    MainMenuRow r;
    r.caption = caption;
    r.name = name;
    r.keys = keys;
    r.kind = MenuItemKind::Own;
    return r;
}

// Built through Own and then given its own kind, so the row still has a caption and can be found
// by name, but connect throws for it just as it does for an Own row.
constexpr MainMenuRow Inert(const char* caption, const char* name, const char* keys = "") {
    MainMenuRow r = Own(caption, name, keys);
    r.kind = MenuItemKind::Inert;
    return r;
}

// The row for an item whose action is connected separately by name. The text in what opens the
// sentence made by NotBuiltToolTip, so it begins with a capital and has no full stop. A null guard
// means that no check is attached, as for "mnuCodes". The default handOver of -1 keeps 0 free as a
// real number, which "mnuAttendance" uses. Because handOver follows guard in the parameter list, a
// row that hands over a number must also spell out its guard, if need be as nullptr.
constexpr MainMenuRow Entry(const char* caption, const char* name, const char* keys, const char* what, S style,
                            MainEntryGuard guard = nullptr, int handOver = -1) {
    MainMenuRow r = Own(caption, name, keys);
    r.kind = MenuItemKind::Entry;
    r.what = what;
    r.style = style;
    r.guard = guard;
    r.handOver = handOver;
    return r;
}

// The two numbers and the title are stored together as the row's topic. Two rows may share a
// topic: "mnuHelpHelp" and "mnuHelpMainWindow" both carry 30 to 49 and differ in their keys, as
// only the first is given F1. That is also why keys comes last and may be left out.
constexpr MainMenuRow Help(const char* caption, const char* name, int first, int last, const char* title,
                           const char* keys = "") {
    MainMenuRow r = Own(caption, name, keys);
    r.kind = MenuItemKind::Help;
    r.help = MenuHelpTopic{first, last, title};
    return r;
}

}  // namespace

// The table is built on the first call and lives until the program ends. It is returned by const
// reference and never changed, so pointers to its rows stay valid and can be kept by callers.
const std::vector<MainMenuRow>& MainMenuRows() {
    // The indentation is only for the reader; the Menu and End rows alone decide the nesting. In
    // "mnuEMailOperations", for example, "mnuDeleteEMails" opens a second level, the first End()
    // after its three entries returns to the e-mail menu, and the later End() closes that menu.
    // Rows outside any pair, such as "mnuConfig" and "mnuExit1", stand on the menu bar itself.
    // Names must be unique, because a lookup stops at the first match and would never reach a
    // second row; this is why the two Exit items are "mnuExit2" and "mnuExit1".
    static const std::vector<MainMenuRow> rows = {
        Menu("&File", "mnuFile"),
            Entry("&BackUp && Restore", "mnuBackUp", "", "Backup and restore", S::OpensWindowNoCode),
            Help(" ^Help", "mnuBackUpHelp", 1902, 1980, "BackUp and Restore"),
            Sep(),
            Entry("Change Acti&ve Location", "mnuChangeActiveStudio", "Ctrl+V", "Changing the active location",
                  S::Command, GuardChangeLocation),
            Entry("Change Active &Year", "mnuChangeActiveYear", "Ctrl+Y", "Changing the active year", S::Command),
            Sep(),
            Entry("&Add A New Location", "mnuAdANewStudio", "", "Adding a location", S::Command, GuardAddLocation),
            Entry("Re&name A Location", "mnuRenameStudio", "", "Renaming a location", S::Command, GuardLevel2),
            Sep(),
            Entry("&New Year Options", "mnuNewYearOptions", "", "The new year options", S::OpensWindowNoCode),
            Sep(),
            Entry("Delete A Year", "mnuDeleteYear", "", "Deleting a year", S::Command, GuardLevel2),
            Entry("Rename A Year", "mnuRenameAYear", "", "Renaming a year", S::Command, GuardLevel2),
            Sep(),
            Own("&Minimize", "mnuMinimize"),
            Own("&Printer Setup", "mnuPrinterSetup"),
            Own("&Refresh", "mnuRefresh", "Shift+F5"),
            Sep(),
            Own("E&xit", "mnuExit2"),
            Sep(),
            Help("&File Menu Help", "mnuFileMenuHelp", 1, 29, "Main Window File Menu"),
            // F1 shows the main window's help, as the Help menu's item does
            Help("Main Window &Help", "mnuHelpHelp", 30, 49, "About the Quillastep Main Window", "F1"),
            Sep(),
            Entry("Change Data File Path", "mnuChangeDataFilePath", "", "Changing the data file path", S::Command,
                  GuardLevel2),
            Entry("Update Files in Installation Folder", "mnuUpdateFilesInInstalledFilePath", "",
                  "Updating the installation folder", S::Command, GuardLevel2),
            Sep(),
            Own("About &Quillastep", "mnuHelpAbout"),
        End(),

        Entry("&Configuration", "mnuConfig", "", "The configuration window", S::OpensWindowNoCode),

        Menu("&E-Mail Operations", "mnuEMailOperations"),
            Entry("&All Students", "mnuEMailAllStudents", "", "E-mail to all students", S::Command, GuardBulkEMail),
            Help(" ^Help", "mnuEMailStudentsHelp", 2256, 2281, "E-Mail All Students"),
            Entry("All Students with a Common &Code", "mnuEMailStudentsByCode", "",
                  "E-mail to students with a common code", S::Command, GuardBulkEMailByCode),
            Help(" ^Help", "mnuEMailStudentsByCodeHelp", 2241, 2247, "E-Mail All Students with A Common Code"),
            Sep(),
            Entry("All Students in &One Specified Class", "mnuEMailStudentsInAClass", "",
                  "E-mail to the students of one class", S::Command, GuardBulkEMail),
            Help(" ^Help", "mnuEMailClassHelp", 2308, 2332, "E-Mail Students in A Class"),
            Entry("All Students in &Several Specified Classes", "mnuEMailMultipleClasses", "",
                  "E-mail to the students of several classes", S::Command, GuardBulkEMail),
            Help(" ^Help", "mnuEMailMultipleClassesHELP", 3300, 3314, "Bulk E-Mail to Multiple Classes"),
            Sep(),
            Menu("&Delete E-Mails", "mnuDeleteEMails"),
                Entry("Delete &Bulk Sent E-Mails", "mnuDeleteBulkSentEMails", "", "Deleting bulk sent e-mails", S::Command,
                      GuardLevel2),
                Entry("Delete &Individual Sent E-Mails", "mnuDeleteIndividualSentEMails", "",
                      "Deleting individual sent e-mails", S::Command, GuardLevel2),
                Entry("&Empty imap.log File", "mnuEmptyImapLogFile", "", "Emptying the imap.log file", S::Command),
            End(),
            Sep(),
            Entry("&Receive E-Mail", "mnuReceiveEMail", "Ctrl+E", "Receiving e-mail", S::OpensWindow,
                  GuardReceiveEMail),
            Help(" ^ Help", "mnuHelpReceiveEMail", 2808, 2889, "Receive, Display, Delete & Reply to E-Mail"),
            Sep(),
            Entry("&Other E-Mail Operations", "mnuOtherEMailOperations", "", "The other e-mail operations", S::Command),
        End(),

        Menu("&GoTo", "mnuGoTo"),
            Entry("&Student Record Display", "mnuSRD", "F5", "The Student Record Display", S::OpensWindowNoCode),
            Entry("&Family Record Display", "mnuFRD", "F6", "The Family Record Display", S::OpensWindowNoCode),
            Sep(),
            Entry("Import Data &1", "mnuImportData", "", "Import Data 1", S::Command, GuardLevel2),
            Help(" ^Help", "mnuImportDataHelp", 2747, 2800, "Import Data 1 Into Quillastep"),
            Entry("Import Data &2", "mnuImportData2", "", "Import Data 2", S::Command, GuardLevel2),
            Help(" ^Help", "mnuImportData2Help", 3223, 3278, "Import Data 2 Into Quillastep"),
            Sep(),
            Own("Alarm Cloc&k", "mnuAlarmClock", "Ctrl+K"),
            Entry("Apport&ion", "mnuApportion", "Ctrl+I", "Apportioning income to classes", S::OpensWindow,
                  GuardApportion),
            Own("Calc&ulator", "mnuCalculator", "Ctrl+U"),
            Entry("&Codes", "mnuCodes", "", "The student codes window", S::OpensWindowNoCode),
            Entry("&Global Tuition Change", "mnuGlobalTuitionChange", "", "The global tuition change", S::OpensWindow,
                  GuardNeedsStudents),
            Entry("La&bels", "mnuLabels", "Ctrl+B", "The labels window", S::OpensWindow, GuardNeedsStudents),
            Own("&Reminder", "mnuReminder"),
            Entry("&Query", "mnuQuery", "Ctrl+Q", "The query window", S::OpensWindow, GuardNeedsStudents),
            Entry("Set Registration Numbers", "mnuSetRegistrationNumbers", "", "Setting registration numbers",
                  S::Command, GuardNotPracticeYear),
            Sep(),
            Entry("   &Classes", "mnuClasses", "Ctrl+C", "The class window", S::OpensWindow),
            Entry("   &AR (Accounts Receivable)", "mnuAR", "Ctrl+A", "Accounts receivable", S::OpensWindow,
                  GuardNeedsStudents),
            Entry("   &Ledgers", "mnuLedgers", "Ctrl+L", "The audits and ledgers window", S::OpensWindow, GuardLedgers),
            Entry("   Income Categories/&Posting", "mnuPosting", "Ctrl+P", "Income categories and posting", S::HidesMain),
            // the attendance window opens with HandOverNumber 0
            Entry("   Atte&ndance", "mnuAttendance", "Ctrl+N", "The attendance window", S::OpensWindow,
                  GuardNeedsStudents, 0),
            Entry("   Lis&ts", "mnuLists", "Ctrl+T", "The lists window", S::OpensWindow, GuardNeedsStudents),
            Entry("   &Recital", "mnuRecital", "Ctrl+R", "The recital window", S::OpensWindow, GuardNeedsStudents),
        End(),

        Menu("&Income", "mnuIncome"),
            Menu("&1 Automatic Credit Card Payment", "mnuGlobalCreditCardPayments"),
                Entry("&1 Check Expiration Dates", "mnuCheckExpirationDates", "", "Checking card expiration dates",
                      S::Command, GuardCardPA),
                Help(" ^Help", "mnuHelpCheckExpirationDates", 1845, 1850, "Checking Credit Card Expiration Dates"),
                Sep(),
                Entry("&2 Post Global Credit Card Payments", "mnuPostCreditCardPayments", "",
                      "Posting the automatic card payments", S::Command, GuardCardPA),
                Inert("Print A Daily CC Transaction Report", "mnuPrintDailyCCTransactionReport"),
                Help(" ^Help", "mnuHelpPostCreditCardPayments", 2116, 2134, "Post Automatic Credit Card Payments"),
                Sep(),
                Entry("&3 Display Automatic Credit Card Payment List", "mnuDisplayAutomaticCreditCardPaymentList", "",
                      "Showing the automatic card payment list", S::Command, GuardCardAP),
                Entry("&4 Print Automatic Credit Card Payment List", "mnuPrintListOfCreditCards", "",
                      "Printing the automatic card payment list", S::Command, GuardCardAP),
                Entry("&5 Remove All Students && Families from ACCPL", "mnuRemoveAllFromACCPL", "",
                      "Clearing the automatic card payment list", S::Command, GuardCardA),
                Sep(),
                Entry("&6 List All Credit Card Clients", "mnuListAllCCclients", "", "Listing the card clients",
                      S::Command, GuardCardPA),
                Help(" ^Help", "mnuHelpPrintCreditCardList", 1829, 1844, "About Global Credit Card Payments"),
                Sep(),
                Entry("&7 Go Back to Most Recent Restore Point", "mnuMostRecentRestorePoint", "",
                      "Going back to the last restore point", S::Command),
            End(),
            Help(" ^Help", "mnuHelpGeneralPostCreditCardPayments", 2891, 2919, "Overview of Global Credit Card Payments"),
            Sep(),
            Entry("&2 EFT Operations", "mnuEFToperations", "Ctrl+F3", "The EFT operations window", S::OpensWindow,
                  GuardEFTOperations),
            Help(" ^Help", "mnuEFTHelp", 2601, 2617, "Electronic Finds Transfer Operations (EFT)"),
            Sep(),
            Entry("&3 Global Adjustment", "mnuGlobalAdjustment", "", "The global adjustment window", S::OpensWindow,
                  GuardNeedsStudents),
            Sep(),
            Own("&3 Income Date", "mnuIncomeDate", "Ctrl+D"),
            Sep(),
            Entry("&4 Non-Student Income", "mnuNonStudent", "", "The non-student income window", S::OpensWindow,
                  GuardNeedsStudents),
            Sep(),
            Entry("&5 Calendar Year Receipts", "mnuCalendarYearReceipts", "", "The calendar-year receipts window",
                  S::OpensWindowNoCode),
        End(),

        Own("E&xit", "mnuExit1"),

        Menu("&Help", "mnuHelp"),
            Help("Main Window &Help", "mnuHelpMainWindow", 30, 49, "About the Quillastep Main Window"),
            Own("&About Quillastep", "mnuAboutQuillastep"),
        End(),

        Own("   &0000-00 Help", "mnu0000Help"),
    };
    return rows;
}

// Walks the table from the top and compares exactly, including case: "mnuEMailMultipleClassesHELP"
// is not found with "Help" at its end. Menu headings are found as well as items, so a caller that
// wants an item must check row itself.
const MainMenuRow* FindMainMenuRow(std::string_view name) {
    for (const auto& r : MainMenuRows())
        if (r.row != MenuRowKind::Separator && r.row != MenuRowKind::EndMenu && name == r.name) return &r;
    return nullptr;
}

// Meant for Entry rows, the only ones whose builder sets what. For "mnuLabels" the result is " Not
// built yet: The labels window comes in a later version. ", with a blank at both ends.
std::string NotBuiltToolTip(const MainMenuRow& entry) {
    return std::string(" Not built yet: ") + entry.what + " comes in a later version. ";
}

// Connecting the same name again replaces the earlier opener. The name is checked before anything
// is stored, so a refused call leaves openers_ as it was.
void MainMenuOpeners::connect(std::string_view name, MainMenuOpener open) {
    const MainMenuRow* r = FindMainMenuRow(name);
    // A misspelt name gives a null row, which must be caught before its fields are read. Menu
    // headings fail the row test, and Own, Help and Inert items fail the kind test: "mnuLabels" is
    // accepted, while "mnuExit1" throws.
    if (!r || r->row != MenuRowKind::Item || r->kind != MenuItemKind::Entry)
        throw std::invalid_argument("no main-menu entry named " + std::string(name));
    openers_[std::string(name)] = std::move(open);
}

// The pointer refers to the element inside openers_, so it must not outlive this object, and a
// later connect under the same name changes what it points to.
const MainMenuOpener* MainMenuOpeners::find(std::string_view name) const {
    auto it = openers_.find(name);
    // The || binds tighter than the ?, so a name never connected and a name connected with an
    // empty opener both give nullptr. A caller needs just this one test before calling the opener.
    return it == openers_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace quill
