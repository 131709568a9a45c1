#pragma once
// The query window's student finders: students (and, for the Misc finder, families) found by
// number of classes, guardian, age, year enrolled, Misc, postal code, address, phone, e-mail
// address or grade. Each finder asks for one value, walks the records once (the shared decoded
// student and family files, in name order; the e-mail finder also the student e-mail address
// file) and lists, prints or copies its hits. Nothing here writes a record.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct RunState;

// What the window keeps while it is open.
struct QueryState {
    std::string SearchText;        // the text typed into the running query's input box
    std::string Prompt;            // the prompt of that box where a finder builds it (ages)
    long long Number = 0;          // the number read from the entry (age, number of classes)
    int ClipboardWanted = 0;       // the answer to the clipboard question (6 = Yes)
    std::string ClipboardText;     // the copy being built
    bool AccountWindowShown = false;   // an account window was shown by the window itself
};
QueryState& QueryData(RunState& rs);
// Empties the search text and the prompt and sets the number to 0.
void ClearQuerySearch(RunState& rs);

// The window's options, in the order they stand.
enum QueryOption : int {
    QueryClassCount = 0,
    QueryGuardian = 1,
    QueryAges = 2,
    QueryReference = 3,          // income query: payment transactions by reference
    QueryYearEnrolled = 4,
    QueryCategoryAnalysis = 5,   // income query: income category analysis
    QueryMisc = 6,
    QueryPostalCode = 7,
    QueryChargesByMemo = 8,      // income query: charges by memo
    QueryPaymentsByMemo = 9,     // income query: payment transactions by memo
    QueryAddress = 10,
    QueryPhone = 11,
    QueryEMail = 12,
    QueryGrade = 13,
};
inline constexpr int QueryOptionCount = 14;

// The caption of an option ("&Ages", ...).
const char* QueryOptionCaption(int option);
// The options that find students (the other four are the income queries).
bool IsStudentFinder(int option);
// Choosing an option: the check box "Eliminate Temporarily Deleted Students" is cleared and
// enabled or disabled, and Print is offered (shown and enabled) or not.
bool TempDeletedChoiceOffered(int option);
bool PrintOffered(int option);

// The output and the check box as the window holds them when a finder runs.
struct QueryChoices {
    bool print = false;            // Print is the selected output
    bool skipTempDeleted = false;  // the check box is ticked
};

// The rows of the result list, headings first; `wide` places the list wider (e-mail finder).
struct QueryList {
    std::vector<std::string> rows;
    bool wide = false;
};

// Runs a student finder from its input box to its closing message. A finder that displays
// hands its list to `show` (when given) once the walk is done and before its closing message.
// Returns false when it ended without output (empty or refused entry, Cancel, the copies
// question cancelled, or an option that is not a student finder).
bool RunStudentFinder(RunState& rs, int option, const QueryChoices& choices,
                      const std::function<void(const QueryList&)>& show = {});

// The student number a list row begins with (its first five characters); 0 for heading rows
// and the rows that begin with a name or with blanks and a name.
int RowStudentNumber(std::string_view row);

// A new printed page: the title with " - Page " and the page number, bold and centred, and
// an empty line.
void NewQueryPage(RunState& rs);

// The window's help box.
inline constexpr const char* QueryHelpTitle = "? QUERY ?";
std::string QueryHelpText();

// The font job of the query printouts and the font it suggests.
inline constexpr int QueryPrintJob = 29;
inline constexpr const char* QuerySuggestedFont = "Courier  or  Courier New";
inline constexpr double QuerySuggestedFontSize = 10;

}  // namespace quill
