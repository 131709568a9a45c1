/*
 * Holds the table that ties a main menu item's control name to its description, its style, the
 * guard that must agree before it opens, and its opener. The main window looks an item up by name,
 * runs the guard found in the row, and only then goes on to the opener. The table is fixed once
 * built, so lookups hand out pointers straight into it. A guard may also prepare the shared
 * RunState for the window about to open, so it belongs right before the opening. The tooltip text
 * for an item is built from the same row's description.
 */
#include "startup/windows/frmMainMenuEntries.h"

#include <string>

#include "startup/MainMenu.h"
#include "core/RunState.h"

namespace quill {

namespace {

using S = MainEntryStyle;

// Attendance opens with HandOverNumber 0.
bool GuardAttendance(RunState& rs) {
    // The students check comes first so that a refusal leaves HandOverNumber as it was; only an
    // opening that goes ahead resets it.
    if (!GuardNeedsStudents(rs)) return false;
    // This makes the guard more than a test: calling it just to see whether Attendance is allowed
    // would wipe a number still in use.
    rs.HandOverNumber = 0;
    return true;
}

}  // namespace

// The columns are control name, description, style, guard and opener. A nullptr guard means the
// row sets no condition of its own, as with mnuClasses, while mnuLabels first has to pass
// GuardNeedsStudents. The name must match the one the caller looks up letter for letter, so
// mnuAdANewStudio keeps its single d. Row order follows the menus and has no effect on lookup
// while the names stay distinct.
const std::vector<MainMenuEntry>& MainMenuEntries() {
    // To make an item work, put its opener in the last column.
    static const std::vector<MainMenuEntry> table = {
        // File
        {"mnuBackUp", "Backup and restore", S::OpensWindowNoCode, nullptr, nullptr},
        {"mnuChangeActiveStudio", "Changing the active location", S::Command, GuardChangeLocation, nullptr},
        {"mnuChangeActiveYear", "Changing the active year", S::Command, nullptr, nullptr},
        {"mnuAdANewStudio", "Adding a location", S::Command, nullptr, nullptr},
        {"mnuRenameStudio", "Renaming a location", S::Command, GuardLevel2, nullptr},
        {"mnuNewYearOptions", "The new year options", S::OpensWindowNoCode, nullptr, nullptr},
        {"mnuDeleteYear", "Deleting a year", S::Command, GuardLevel2, nullptr},
        {"mnuRenameAYear", "Renaming a year", S::Command, GuardLevel2, nullptr},
        {"mnuRefresh", "Recomputing ages, class counts and tuition", S::Command, nullptr, nullptr},
        {"mnuChangeDataFilePath", "Changing the data file path", S::Command, GuardLevel2, nullptr},
        {"mnuUpdateFilesInInstalledFilePath", "Updating the installation folder", S::Command, GuardLevel2, nullptr},
        // Configuration
        {"mnuConfig", "The configuration window", S::OpensWindowNoCode, nullptr, nullptr},
        // E-Mail Operations
        {"mnuEMailAllStudents", "E-mail to all students", S::Command, nullptr, nullptr},
        {"mnuEMailCommonCode", "E-mail to students with a common code", S::Command, nullptr, nullptr},
        {"mnuEMailOneClass", "E-mail to the students of one class", S::Command, nullptr, nullptr},
        {"mnuEMailSeveralClasses", "E-mail to the students of several classes", S::Command, nullptr, nullptr},
        {"mnuDeleteBulkEMails", "Deleting bulk sent e-mails", S::Command, GuardLevel2, nullptr},
        {"mnuDeleteIndividualEMails", "Deleting individual sent e-mails", S::Command, GuardLevel2, nullptr},
        {"mnuEmptyImapLog", "Emptying the imap.log file", S::Command, nullptr, nullptr},
        {"mnuReceiveEMail", "Receiving e-mail", S::Command, GuardLevel2, nullptr},
        {"mnuOtherEMailOperations", "The other e-mail operations", S::Command, nullptr, nullptr},
        // GoTo
        {"mnuSRD", "The Student Record Display", S::OpensWindowNoCode, nullptr, nullptr},
        {"mnuFRD", "The Family Record Display", S::OpensWindowNoCode, nullptr, nullptr},
        {"mnuImportData", "Import Data 1", S::Command, GuardLevel2, nullptr},
        {"mnuImportData2", "Import Data 2", S::Command, GuardLevel2, nullptr},
        {"mnuApportion", "Apportioning income to classes", S::OpensWindow, GuardApportion, nullptr},
        {"mnuCodes", "The student codes window", S::OpensWindowNoCode, nullptr, nullptr},
        {"mnuGlobalTuitionChange", "The global tuition change", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuLabels", "The labels window", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuQuery", "The query window", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuSetRegistrationNumbers", "Setting registration numbers", S::Command, nullptr, nullptr},
        {"mnuClasses", "The class window", S::OpensWindow, nullptr, nullptr},
        {"mnuAR", "Accounts receivable", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuLedgers", "The audits and ledgers window", S::OpensWindow, GuardLedgers, nullptr},
        {"mnuPosting", "Income categories and posting", S::HidesMain, nullptr, nullptr},
        {"mnuAttendance", "The attendance window", S::OpensWindow, GuardAttendance, nullptr},
        {"mnuLists", "The lists window", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuRecital", "The recital window", S::OpensWindow, GuardNeedsStudents, nullptr},
        // Income
        {"mnuCheckExpirationDates", "Checking card expiration dates", S::Command, nullptr, nullptr},
        {"mnuPostGlobalCreditCards", "Posting the automatic card payments", S::Command, nullptr, nullptr},
        {"mnuDisplayACCPL", "Showing the automatic card payment list", S::Command, nullptr, nullptr},
        {"mnuPrintACCPL", "Printing the automatic card payment list", S::Command, nullptr, nullptr},
        {"mnuRemoveAllFromACCPL", "Clearing the automatic card payment list", S::Command, nullptr, nullptr},
        {"mnuListCreditCardClients", "Listing the card clients", S::Command, nullptr, nullptr},
        {"mnuRestorePoint", "Going back to the last restore point", S::Command, nullptr, nullptr},
        {"mnuEFToperations", "The EFT operations window", S::OpensWindow, GuardEFTOperations, nullptr},
        {"mnuGlobalAdjustment", "The global adjustment window", S::OpensWindow, GuardNeedsStudents, nullptr},
        {"mnuNonStudent", "The non-student income window", S::OpensWindow, nullptr, nullptr},
        {"mnuCalendarYearReceipts", "The calendar-year receipts window", S::OpensWindowNoCode, nullptr, nullptr},
    };
    // The static table is built on the first call and lives until the program ends, so callers may
    // keep this reference.
    return table;
}

// Scans the rows from the top and returns the first exact, case-sensitive match; a second row with
// the same name would never be reached. The pointer leads into the static table, so it stays valid
// and must not be deleted.
const MainMenuEntry* FindMainMenuEntry(std::string_view control) {
    for (const auto& e : MainMenuEntries())
        if (control == e.control) return &e;
    // An unknown or empty name ends here, so callers must test for nullptr before using the row.
    return nullptr;
}

// Looks at neither guard nor opener, so the caller decides when this text applies.
std::string NotBuiltToolTip(const MainMenuEntry& e) {
    // The description lands mid-sentence unchanged, so it should be a phrase without a final
    // period: mnuLabels gives "Not built yet: The labels window comes in a later version." with a
    // space at each end. Starting from a std::string makes each + join text.
    return std::string(" Not built yet: ") + e.what + " comes in a later version. ";
}

}  // namespace quill
