#pragma once
// The frame every printed report goes through:
//
//   if (!BeginReport(rs, 33, "Courier New", 8)) return;      // job id, copies, font questions
//   PrintPageHeader(rs, "Audit");                             // location * year, * * title * *
//   rs.pf.printer.setFontName(rs.PrintFont); rs.pf.printer.setFontSize(rs.PrintFontSize);
//   rs.ReportColumns = "Date      Amount"; rs.PrintColumn = 5 + rs.HorizontalNudge;
//   PrintBoldLine(rs, rs.ReportColumns);
//   ... rs.pf.printer.printAtColumn(col + rs.HorizontalNudge, line) ...   (newPage + header again)
//   PrintFooterAndEnd(rs);                                     // school, date, time; job ends
//
// The printer is the platform's: the default printer, or a PDF per job when there is none.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dialogue.h"

namespace quill {

struct RunState;
class Printer;

// One record of "LastFont.Dat" in the data root: the font and adjustments last used by a print
// job. A negated JobId means "don't ask again, use this choice".
struct FontChoiceRecord {
    static constexpr std::size_t Length = 25;
    std::int16_t JobId = 0;
    std::string FontName;          // 15 bytes as stored (blank-padded)
    float FontSize = 0;
    std::int16_t VerticalAdjustment = 0;
    std::int16_t HorizontalAdjustment = 0;

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    std::string encode() const;
    static FontChoiceRecord decode(std::string_view raw);
    std::string trimmedFontName() const;
};

inline constexpr const char* FontChoiceFileName = "LastFont.Dat";
std::filesystem::path FontChoiceFile(const RunState& rs);

// Start-up step "Loading Printer Fonts" (also after the printer setup). Returns false when the
// user chose to end the program at the printer-error question.
bool InitPrinter(RunState& rs);

// A print job's id and the font and size it suggests.
struct PrintJobFont {
    int jobId = 0;
    std::string font;
    double size = 0;
};

// The print jobs of the program, by id (1 to 78; not every number is used): the report and the
// font and size it suggests. Some reports make one of two suggestions (a narrower list, a
// second report under the same id): the second is `other`. A job whose suggestion is made
// by its window as it goes (the query printouts, 29) or that asks for no font (the payment
// receipt, 59) has none (an empty font).
struct PrintJob {
    int id = 0;
    const char* report = "";
    PrintJobFont suggestion;
    PrintJobFont other;   // jobId 0: none
};
const std::vector<PrintJob>& PrintJobs();
// The job of that id; nullptr for a number no report uses.
const PrintJob* FindPrintJob(int jobId);
// Which of a job's two suggestions a report makes.
enum class Suggestion { First, Other };

// Copies and orientation question: AnsOK go on, AnsCancel stop (AnsOK without a question when
// the driver sets no copies).
int ConfirmCopiesOrientation(RunState& rs);
// The printer set to the run's copies (when there are any), orientation and paper bin.
void ApplyPrinterSetup(RunState& rs);
// Before a printout that asks about copies and orientation (unless CopiesOrientationOff): the
// printer set up (ApplyPrinterSetup) and the question asked. False, after a beep, when the user
// cancelled.
bool ConfirmCopiesSetup(RunState& rs);
// The job's font, size and adjustments (PrintFont, PrintFontSize, the nudges), remembered per job
// in "LastFont.Dat": the stored choice offered again, or taken without a question once the user
// asked not to be reminded. Returns AnsCancel when the user stopped the job.
int ConfirmPrintFont(RunState& rs, const PrintJobFont& job);
// "Font Selection" question, the font window on No: AnsYes keep, 0 chosen anew, AnsCancel
// cancelled (also when there is no font window).
int AskFontSelection(RunState& rs, const PrintJobFont& job);

// Steps 1 to 4 of every report: job id; copies and orientation (unless the option turns it off);
// the font questions; the font check (ShowFontProblem and the printer's own font when the choice
// is empty, of size 0, or a font this printer does not have). False when the user stopped it.
bool BeginReport(RunState& rs, int jobId, const std::string& suggestedFont, double suggestedFontSize);
// The same with the job's suggestion from the table of print jobs (a job without one keeps the
// suggestion its window has set in SuggestedFont and SuggestedFontSize). Throws
// std::invalid_argument for an id that is not a print job, or Other for a job that has
// only one suggestion.
bool BeginReport(RunState& rs, int jobId, Suggestion which = Suggestion::First);
// The same for the reports that never ask for copies and orientation (the job's first suggestion).
bool BeginReportWithoutCopies(RunState& rs, int jobId);

// Page header: shows the busy window, location * year, then the title between asterisks
// (a title holding "Roster" stands alone).
void PrintPageHeader(RunState& rs, const std::string& title);
// One bold line at PrintColumn, then an empty line.
void PrintBoldLine(RunState& rs, const std::string& text);
// Footer (school, location, date and time), end of the document (EndPrintout), busy window
// closed. False when the user dropped the printout.
bool PrintFooterAndEnd(RunState& rs);

// The font a document prints in: the job's choice (compared with its suggestion) or the
// report's own fixed font, which is its layout font.
enum class LayoutFont { Chosen, Fixed };
// Whether the chosen font and size are the job's suggestion (one of its "  or  " alternatives;
// of "Courier New  or  Condensed", the condensed font, for which such layouts are made).
bool PrintsAtSuggestedFont(const RunState& rs);
// Ends the document: the page goes to the printer (or the PDF). When some of its text would
// print outside the printable area, off a page's end or into other text, the user is told
// first ("Printout Does Not Fit") and chooses: Yes prints it as it is; No drops it and opens
// the font window, the new choice kept for the job, to print it again; Cancel drops it. In a
// run the question comes once: after Yes the run's other printouts go out without it. False
// when the printout was dropped.
bool EndPrintout(RunState& rs, LayoutFont font = LayoutFont::Chosen);

// The room left on the page below CurrentY, twips.
double RoomLeftOnPage(const Printer& p);
// A block of `lines` lines of the current font (or `height` twips) is about to be printed:
// true when it fits in the room left on the page, so that the report breaks the page before
// it when it does not. No block runs past the printable area.
bool BlockFits(const Printer& p, int lines);
bool BlockFitsHeight(const Printer& p, double height);

// A run printing many accounts (statements, receipts, labels, cards, class ledgers): with no
// printer its printouts are one PDF, each starting on its own page, opened once when the run
// ends, and the user is told where the file is (once a run). Runs opened inside a run join it.
class PrintRun;
namespace ask {
Dialogue<std::string> EndRun(PrintRun& run);
}
class PrintRun {
public:
    explicit PrintRun(RunState& rs);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;
    // Ends the run now (the destructor does it otherwise). Returns the PDF written, if any.
    std::string end();

private:
    friend Dialogue<std::string> ask::EndRun(PrintRun& run);
    std::string close();   // ends the run without a word; the PDF written, if any
    RunState& rs_;
    bool open_ = true;
    bool outermost_ = false;
};

// The same steps for rules (core/Dialogue.h): each hands its questions, its beep and the busy
// pointer back to whoever runs the rule, and gives what the form above returns.
namespace ask {
Dialogue<int> ConfirmCopiesOrientation(RunState& rs);
Dialogue<int> ConfirmPrintFont(RunState& rs, PrintJobFont job);
Dialogue<int> AskFontSelection(RunState& rs, PrintJobFont job);
Dialogue<bool> BeginReport(RunState& rs, int jobId, std::string suggestedFont, double suggestedFontSize);
// Throws std::invalid_argument at once (not when run) for an id that is not a print job.
Dialogue<bool> BeginReport(RunState& rs, int jobId, Suggestion which = Suggestion::First);
Dialogue<bool> BeginReportWithoutCopies(RunState& rs, int jobId);
Dialogue<> PrintPageHeader(RunState& rs, std::string title);
Dialogue<bool> PrintFooterAndEnd(RunState& rs);
// "Printout Does Not Fit" asked of the rule's caller.
Dialogue<bool> EndPrintout(RunState& rs, LayoutFont font = LayoutFont::Chosen);
// Ends a run now, "Printout Saved" told to the rule's caller. The PDF written, if any.
Dialogue<std::string> EndRun(PrintRun& run);
}  // namespace ask

// The configuration window's "Restore Font Reminder": every negated JobId made positive again.
// Returns false when the file could not be rewritten.
bool RestoreFontReminders(const RunState& rs);

// A number in printed text: at most 7 significant digits, no trailing zeros, no "-0": 10, 8.5, -3.
std::string PrintNumber(double v);
// With a leading sign position: " 3", "-3", " 0".
std::string SignedNumber(int v);

}  // namespace quill
