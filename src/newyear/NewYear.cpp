/*
 * Makes a new school year: asks for its name, builds its folders with their starting files, and
 * enters it in the list of years kept in the main configuration. Every check on the name and the
 * list comes before anything is written to disk. The folders are built under a temporary name and
 * renamed when complete, and only then is the year listed. A folder that already exists but is not
 * listed can be added to the list as it stands.
 */
#include "newyear/NewYear.h"

#include <cstdio>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

// Builds 50 name entries, the 9 given ones and 41 blanks, followed by 50 pairs of zeros. Names are
// padded to 17 characters like the blanks, and the second loop starts at 9 to match the number of
// names, so adding a name means changing that start too.
std::string DefaultExpcatText() {
    static const char* const names[] = {"PAYROLL          ", "FED TAX WITHELD  ", "STATE TAX WITHELD",
                                        "SOCIAL SEC       ", "MISC             ", "F.U.T.           ",
                                        "S.U.T.           ", "W/C INS          ", "MEDICARE         "};
    std::string out;
    for (const char* n : names) out += WriteQuotedLine({n});
    for (int i = 9; i < 50; ++i) out += WriteQuotedLine({std::string(17, ' ')});
    for (int i = 0; i < 50; ++i) out += WriteQuotedLine({0, 0});
    return out;
}

// Compares without regard to case over slots 1 to 20; slot 0 is not used. Empty slots are skipped,
// so an empty name is not reported as listed.
bool YearIsListed(const RunState& rs, const std::string& year) {
    const std::string wanted = ToUpper1252(year);
    for (int i = 1; i <= 20; ++i) {
        const std::string& y = rs.YearList[static_cast<std::size_t>(i)];
        if (!y.empty() && ToUpper1252(y) == wanted) return true;
    }
    return false;
}

// Returns the lowest empty slot, so a gap is filled first: with 1, 2 and 4 taken it gives 3. Zero
// means the list is full.
int FreeYearSlot(const RunState& rs) {
    for (int i = 1; i <= 20; ++i)
        if (rs.YearList[static_cast<std::size_t>(i)].empty()) return i;
    return 0;
}

// The data root must already exist; without this check create_directories would quietly create it
// along with the year.
std::optional<YearFailure> MakeYearFolders(const fs::path& dataRoot, const std::string& year) {
    std::error_code ec;
    if (!fs::is_directory(dataRoot, ec)) return PathNotFound();
    const fs::path final = dataRoot / year;
    // Staging lies in the data root beside the final folder, so the last step is a plain rename
    // within one directory. Leftovers of an interrupted attempt are removed first.
    const fs::path staging = dataRoot / ("~making " + year + TempFileSuffix);
    fs::remove_all(staging, ec);
    // Removes the half-built folder and hands the failure back. It has its own error code so that
    // the cleanup result cannot replace the reported failure.
    auto fail = [&](YearFailure f) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return f;
    };
    const IncomeCategories months = IncomeCategories::NewYear();
    const NonStudentCategories nsic = NonStudentCategories::NewYear();
    const std::string expcat = DefaultExpcatText();
    // All five location folders are made, whatever number of locations is in use.
    for (int n = 1; n <= 5; ++n) {
        const fs::path loc = staging / ("STUDIO" + std::to_string(n));
        fs::create_directories(loc, ec);
        if (ec) return fail(PathNotFound());
        if (!months.write(loc) || !nsic.write(loc) || !WriteFileAtomic(loc / ExpcatFileName, expcat))
            return fail(FileAccessError());
    }
    // The year appears under its real name only here, with all its files in place.
    fs::rename(staging, final, ec);
    if (ec) return fail(FileAccessError());
    return std::nullopt;
}

// Ends the busy state before the message, so a caller may come here with it still on.
void ShowYearFailure(RunState& rs, const YearFailure& f) {
    rs.ui().setBusy(false);
    ShowSystemError(rs, f.number, f.description);
}

MakeYearOutcome MakeNewYear(RunState& rs) {
    Ui& ui = rs.ui();
    const auto typed = ui.inputBox(JoinLines({"Enter your NEW YEAR below.", "", "For example:",
                                              "    2000-01        WNTR-00", "    SUMM-01     2001-02",
                                              "    SPRN-01      2002-03", "", "(Must be 7 characters.)"}),
                                   "Make A New Year");
    if (!typed || typed->empty()) return MakeYearOutcome::Cancelled;
    // Upper case is applied first, so "summ-01" is checked, created and listed as "SUMM-01".
    const std::string year = ToUpper1252(*typed);
    if (year.size() != 7) {
        ShowEntryProblem(rs, "The year must be seven (7) characters.");
        return MakeYearOutcome::Refused;
    }
    if (YearIsListed(rs, year)) {
        ShowEntryProblem(rs, "This year already exists.");
        return MakeYearOutcome::Refused;
    }
    // The year is a folder directly in the data root: nothing that leads elsewhere.
    if (!YearNameStaysInRoot(year) || year.find_first_of(":*?\"<>|") != std::string::npos ||
        year.front() == ' ' || year.back() == ' ' || year.back() == '.') {
        ShowEntryProblem(rs, "That is not a valid year.");
        return MakeYearOutcome::Refused;
    }
    // With every slot of the list taken the year could not be reached: nothing is made.
    const int slot = FreeYearSlot(rs);
    if (slot == 0) {
        ShowEntryProblem(rs, JoinLines({"Your list of years is full (20 years).",
                                        "Delete a year you no longer use, then make the new year."}));
        return MakeYearOutcome::Refused;
    }
    rs.Answer = ui.message(JoinLines({"About to create a New Year called", year + "."}), MsgButtons::YesNo,
                           MsgIcon::None, "New Year");
    if (rs.Answer != AnsYes) return MakeYearOutcome::Declined;

    // Asked before MakeYearFolders so that an existing year is not built over. On a yes the folder
    // is only listed; its contents are neither checked nor changed.
    if (ExistsNoCase(rs.DataRoot, year)) {
        rs.Answer = ui.message(
            JoinLines({"The year " + year +
                           " already exists as a Folder on your computer.  It is not, however, on your list of "
                           "available years.  That could be because it may have been copied there from another "
                           "computer or from a backup disc.  Or, possibly you have re-installed Quillastep on this "
                           "computer and that year existed in the previous installation.",
                       "",
                       "Quillastep can help you solve this problem.  If you are certain that there is valid data "
                       "in that year, Quillastep can add the year to your list of available years.",
                       "", "Do you want Quillastep to do that?"}),
            MsgButtons::YesNo, MsgIcon::Warning, "Make A New Year - Problem", 2);
        if (rs.Answer != AnsYes) return MakeYearOutcome::Declined;
        // The slot is filled before saving because WriteMainConfig works from rs. If the save
        // fails it is emptied again, so the list in memory does not show a year that was not
        // stored.
        rs.YearList[static_cast<std::size_t>(slot)] = year;
        if (!WriteMainConfig(rs)) {
            rs.YearList[static_cast<std::size_t>(slot)].clear();
            return MakeYearOutcome::Refused;
        }
        SyncExpenseConfig(rs);
        ShowOperationCompleted(rs);
        return MakeYearOutcome::Listed;
    }

    ui.setBusy(true);
    if (auto f = MakeYearFolders(rs.DataRoot, year)) {
        ShowYearFailure(rs, *f);
        return MakeYearOutcome::Failed;
    }
    // Listed only after the folders exist, so a failure in making them leaves the list unchanged.
    rs.YearList[static_cast<std::size_t>(slot)] = year;
    if (!WriteMainConfig(rs)) {
        // The list could not be saved: the year's folder stays and is offered to the list
        // the next time the year is made.
        rs.YearList[static_cast<std::size_t>(slot)].clear();
        ui.setBusy(false);
        return MakeYearOutcome::Failed;
    }
    SyncExpenseConfig(rs);
    ui.setBusy(false);
    ui.message(JoinLines({"A " + year + " year has been created with " + std::to_string(rs.LocationCount) +
                              " Location(s).",
                          "", "To get into that year, click File, then click Change Active Year."}),
               MsgButtons::OK, MsgIcon::Information, "New Year");
    return MakeYearOutcome::Made;
}

}  // namespace quill
