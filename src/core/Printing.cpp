/*
 * Takes a report from its opening questions to the finished or abandoned print job. BeginReport
 * settles copies, orientation and font, the caller then prints header, body and footer, and
 * EndPrintout sends the pages or throws them away when they do not fit. Font choices are
 * remembered per job number in a small record file, where a negative number means the user wants
 * no reminder. Questions are written as coroutines in the ask namespace, and most have a plain
 * function of the same name that runs them to their end through RunDialogue. The job's font, its
 * suggestion and the nudges travel in RunState, so the steps depend on being called in that order.
 */
#include "core/Printing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/Bytes.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

// Compares without regard to letter case against the list InitPrinter loaded. With an empty list
// every font counts as missing.
bool PrinterHasFont(const RunState& rs, const std::string& name) {
    for (const auto& f : rs.PrinterFonts)
        if (EqualsNoCase(f, name)) return true;
    return false;
}

// A font name as "LastFont.Dat" keeps it (cut to 15 characters) as the printer's font: the name
// itself when the printer has it, else the printer's one font whose name begins with it.
std::string StoredFontName(const RunState& rs, const std::string& stored) {
    // A name shorter than 15 characters was not cut, so it is used as it is. "Lucida Sans
    // Typewriter" is stored as "Lucida Sans Typ", which no printer font equals, so the first
    // longer font beginning with those 15 characters is taken.
    if (stored.size() < 15 || PrinterHasFont(rs, stored)) return stored;
    for (const auto& f : rs.PrinterFonts)
        if (f.size() > stored.size() && EqualsNoCase(f.substr(0, stored.size()), stored)) return f;
    return stored;
}

// Takes a stored choice as the job's font, size and adjustments.
void TakeStoredChoice(RunState& rs, const FontChoiceRecord& rec) {
    rs.PrintFont = StoredFontName(rs, rec.trimmedFontName());
    rs.PrintFontSize = rec.FontSize;
    rs.VerticalNudge = rec.VerticalAdjustment;
    rs.HorizontalNudge = rec.HorizontalAdjustment;
}

// The job's font, size and adjustments as chosen now.
FontChoiceRecord CurrentChoice(const RunState& rs, int jobId) {
    FontChoiceRecord rec;
    // The number is stored as given, normally positive. A caller that wants the reminder kept off
    // negates it afterwards.
    rec.JobId = static_cast<std::int16_t>(jobId);
    rec.FontName = PadField(RTrim(rs.PrintFont), 15);
    rec.FontSize = static_cast<float>(rs.PrintFontSize);
    rec.VerticalAdjustment = static_cast<std::int16_t>(rs.VerticalNudge);
    rec.HorizontalAdjustment = static_cast<std::int16_t>(rs.HorizontalNudge);
    return rec;
}

void PrintCentred(Printer& p, const std::string& text) {
    // Half of the unused width becomes the left margin: a text 3000 wide on a page of 11000 starts
    // at 4000. A text wider than the page gets a negative start.
    p.setCurrentX((p.scaleWidth() - p.textWidth(text)) / 2);
    p.print(text);
}

}  // namespace

// ---- FontChoiceRecord ---------------------------------------------------------------------

template <class Self, class IO>
void FontChoiceRecord::layout(Self& rec, IO& io) {
    // The order and widths here are the record's form in the file. Changing either makes the
    // choices already stored read wrongly.
    io.i16(rec.JobId);
    io.str(rec.FontName, 15);
    io.f32(rec.FontSize);
    io.i16(rec.VerticalAdjustment);
    io.i16(rec.HorizontalAdjustment);
}

std::string FontChoiceRecord::encode() const { return EncodeRecord(*this); }
FontChoiceRecord FontChoiceRecord::decode(std::string_view raw) { return DecodeRecord<FontChoiceRecord>(raw); }

// The name fills a fixed 15-character field, so its padding has to go before it is shown or
// compared with a printer's font.
std::string FontChoiceRecord::trimmedFontName() const { return Trim(FontName); }

std::filesystem::path FontChoiceFile(const RunState& rs) {
    return FindNoCasePath(rs.DataRoot, FontChoiceFileName);
}

// ---- number texts -------------------------------------------------------------------------

std::string PrintNumber(double v) {
    // Guards against a damaged size field, which would otherwise be shown as "nan" in the
    // question.
    if (std::isnan(v)) return "0";
    char buf[32];
    // Single precision shows at most 7 significant digits.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

// A blank stands where the minus would be: 3 gives " 3" and -3 gives "-3".
std::string SignedNumber(int v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

// ---- InitPrinter --------------------------------------------------------------------------

bool InitPrinter(RunState& rs) {
    // Returns false only when there is no printer and the user declines to go on. Going on without
    // one leaves the font list, the default font and the copy settings as they were.
    Printer& p = rs.pf.printer;
    if (!p.hasPrinter()) {
        rs.Answer = rs.ui().message(
            JoinLines({"Quillastep has intercepted a Microsoft Windows Printer Error situation.", "",
                       "This is usually because Quillastep can not detect a default printer driver set through "
                       "Windows.  Be aware that if you do not have a default printer, then Quillastep will not be "
                       "able to print.  If you try printing, unpredictable results will occur.",
                       "", "Do you want to continue to load Quillastep?"}),
            MsgButtons::YesNo, MsgIcon::Error, "Printer Error");
        return rs.Answer != AnsNo;
    }

    // Loaded before the stored receipt font is read below, because StoredFontName needs this list
    // to complete a shortened name.
    rs.PrinterFonts = p.fontNames();
    if (PrinterHasFont(rs, "Courier New"))
        rs.DefaultPrintFont = "Courier New";
    else if (PrinterHasFont(rs, "Courier"))
        rs.DefaultPrintFont = "Courier";
    else
        rs.DefaultPrintFont = p.defaultFontName();
    rs.DefaultFontSize = 11;
    rs.PrintFont = rs.DefaultPrintFont;
    rs.PrintFontSize = 11;

    rs.ReceiptFont.clear();
    rs.ReceiptFontSize = 0;
    {
        RecordFile f(FontChoiceFile(rs), FontChoiceRecord::Length);
        if (f.open()) {
            rs.FontRecordCount = static_cast<int>(f.count());
            for (const auto& raw : f.readAll()) {
                auto rec = FontChoiceRecord::decode(raw);
                // Job 59 is the payment receipt in PrintJobs. Its horizontal adjustment serves as
                // the receipt's indent, and the first matching record ends the search.
                if (rec.JobId == 59) {
                    rs.ReceiptFont = StoredFontName(rs, rec.trimmedFontName());
                    rs.ReceiptFontSize = rec.FontSize;
                    rs.ReceiptIndent = rec.HorizontalAdjustment;
                    break;
                }
            }
        }
    }

    rs.PrinterCopies = p.copies();
    rs.PrinterOrientation = p.orientation();
    rs.PrinterPaperBin = p.paperBin();
    // Zero stands for a driver that does not let the number of copies be set. ApplyPrinterSetup
    // then leaves the copies alone and ConfirmCopiesOrientation asks nothing.
    if (rs.PrinterCopies == 0) {
        rs.ui().message(JoinLines({"Your Default Printer Driver will not allow Quillastep to set",
                                   "the Number of Copies to any number other than 1."}),
                        MsgButtons::OK, MsgIcon::Information, "Printer Driver Configuration - INFORMATION");
    }
    return true;
}

// ---- questions ----------------------------------------------------------------------------

Dialogue<int> ask::ConfirmCopiesOrientation(RunState& rs) {
    // With no copy count to confirm, the answer is OK, so callers go on as if the user had agreed.
    if (rs.PrinterCopies == 0) co_return AnsOK;
    std::string text = "Quillastep will print ";
    // With 2 copies and orientation 1 the text reads "Quillastep will print 2 Copies using
    // Portrait Orientation."; any orientation other than 1 is called landscape.
    text += rs.PrinterCopies == 1 ? std::string("One Copy") : std::to_string(rs.PrinterCopies) + " Copies";
    text += " using ";
    text += rs.PrinterOrientation == 1 ? "Portrait Orientation." : "Landscape Orientation.";
    const Reply r = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, "Printer Configuration Validation");
    co_return static_cast<int>(r);
}

int ConfirmCopiesOrientation(RunState& rs) { return RunDialogue(ask::ConfirmCopiesOrientation(rs), rs); }

void ApplyPrinterSetup(RunState& rs) {
    Printer& p = rs.pf.printer;
    if (rs.PrinterCopies > 0) p.setCopies(rs.PrinterCopies);
    p.setOrientation(rs.PrinterOrientation);
    p.setPaperBin(rs.PrinterPaperBin);
}

bool ConfirmCopiesSetup(RunState& rs) {
    // When the setting turns the question off, ApplyPrinterSetup is skipped together with it.
    if (rs.settingNumber(Setting::CopiesOrientationOff) != 0) return true;
    ApplyPrinterSetup(rs);
    if (ConfirmCopiesOrientation(rs) != AnsCancel) return true;
    rs.ui().beep();
    return false;
}

// Gives AnsYes when the current font is kept, AnsCancel when the user backs out and 0 when a font
// was picked in the font window, so callers test for AnsCancel and not for Yes. The job is taken
// by value, so the coroutine holds its own copy while it waits for the answer.
Dialogue<int> ask::AskFontSelection(RunState& rs, PrintJobFont job) {
    std::string text = JoinLines({
        "Current Vertical Adjustment Factor: " + SignedNumber(rs.VerticalNudge) + ".",
        "Current Horizontal Adjustment Factor: " + SignedNumber(rs.HorizontalNudge) + ".",
        "",
        "The suggested Font & Point Size for this print job:",
        "",
        "Font:  " + job.font,
        "Point: " + PrintNumber(job.size),
        std::string(79, '-'),
        "Your current font and point size selection:",
        "",
        "Font: " + rs.PrintFont,
        "Point: " + PrintNumber(rs.PrintFontSize),
        "",
        std::string(22, ' ') + "Is this what you want?",
    });
    const Reply answer = co_await Ask(text, MsgButtons::YesNoCancel, MsgIcon::None, "Font Selection", 2);
    if (answer != Reply::No) co_return static_cast<int>(answer);
    if (!rs.SharedWindows.showFonts) co_return AnsCancel;   // no font window to choose in
    // The font window shows the suggestion and reports its Esc in Answer.
    rs.SuggestedFont = job.font;
    rs.SuggestedFontSize = job.size;
    // Cleared first, so that a Cancel left over from an earlier question is not taken for one in
    // the font window.
    rs.Answer = 0;
    rs.SharedWindows.showFonts(rs);
    co_return rs.Answer == AnsCancel ? AnsCancel : 0;
}

int AskFontSelection(RunState& rs, const PrintJobFont& job) { return RunDialogue(ask::AskFontSelection(rs, job), rs); }

namespace {

// "Confirm Previous Font/Font Size" for a job that has a stored choice: AnsYes when the stored
// choice is taken (and, if the user asks, no longer offered), else the font selection's answer.
Dialogue<int> OfferStoredChoice(RunState& rs, const PrintJobFont& job, RecordFile& f, int recordNumber,
                                FontChoiceRecord found) {
    // The job and the open file come in by reference. That holds because ConfirmPrintFont awaits
    // this dialogue at once, and its own frame keeps both alive meanwhile.
    const std::string pad(18, ' ');
    std::string text = JoinLines({
        "Suggest: " + job.font + "; " + PrintNumber(job.size) + " point.",
        "",
        "The last time you printed this operation you used",
        "the following font & fontsize:",
        "",
        pad + found.trimmedFontName() + ";  " + PrintNumber(found.FontSize) + " point",
        pad + "Vertical Adjustment: " + std::to_string(found.VerticalAdjustment),
        pad + "Horizontal Adjustment: " + std::to_string(found.HorizontalAdjustment),
        "",
        "Do you want to use that again this time?",
    });
    const Reply again = co_await Ask(text, MsgButtons::YesNo, MsgIcon::None, "Confirm Previous Font/Font Size");
    if (again == Reply::Yes) {
        TakeStoredChoice(rs, found);
        const std::string message =
            JoinLines({"Do you want Quillastep to remind you about this font and font size each time",
                       "you use this print operation?", "",
                       "(If you do supress the reminder by clicking No, you can always restore it by going to",
                       "Configuration in the Quillastep Main Window, then clicking Restore Font Reminder.)"});
        const Reply remind =
            co_await Ask(message, MsgButtons::YesNo, MsgIcon::None, "Previous Font/Font Size - Continue to Remind You?");
        if (remind == Reply::No) {
            FontChoiceRecord rec = found;
            // The sign is the "don't remind" mark: job 9 is kept as -9. Lookups compare absolute
            // values, so the record is still found, and RestoreFontReminders turns the sign back.
            rec.JobId = static_cast<std::int16_t>(-job.jobId);
            f.write(recordNumber, rec.encode());
        }
        co_return AnsYes;
    }
    const int answer = co_await ask::AskFontSelection(rs, job);
    // Any answer but Cancel replaces the old record in place, whether the font was kept (AnsYes)
    // or newly picked (0). The positive job number means the user is asked again next time.
    if (answer != AnsCancel) f.write(recordNumber, CurrentChoice(rs, job.jobId).encode());
    co_return answer;
}

// A job printed for the first time: the font selection, stored as a new record; a cancelled
// choice falls back on the printer's default font after the "Print Problem" box.
Dialogue<int> FirstChoice(RunState& rs, const PrintJobFont& job, RecordFile& f) {
    // Record numbers start at 1, so one past the count appends. ConfirmPrintFont has just taken
    // that count from the same open file.
    const std::int64_t newRec = rs.FontRecordCount + 1;
    const int answer = co_await ask::AskFontSelection(rs, job);
    if (answer == AnsCancel) {
        const std::string text =
            JoinLines({"You have not selected a valid font or font size.", "",
                       "Therefore, Quillastep will use your printer's default", "font and font size.", "",
                       "This may not produce an acceptable printout."});
        const Reply goOn = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Question, "Print Problem");
        // Going on with the default font stores nothing, so the next printout of this job counts
        // as a first use again. Cancel here is passed up and stops the report.
        if (goOn == Reply::OK) {
            rs.PrintFont = rs.DefaultPrintFont;
            rs.PrintFontSize = rs.DefaultFontSize;
        }
        co_return static_cast<int>(goOn);
    }
    f.write(newRec, CurrentChoice(rs, job.jobId).encode());
    rs.FontRecordIndex = static_cast<int>(newRec);
    // Counted again from the file, so the shared count includes the record just added.
    rs.FontRecordCount = static_cast<int>(f.count());
    co_return answer;
}

}  // namespace

// Looks up the job's record and takes one of three ways: FirstChoice when there is none, the
// stored font without a question when its number is negative, and otherwise an offer to use it
// again. AnsCancel is the one result that BeginReport treats as a stop.
Dialogue<int> ask::ConfirmPrintFont(RunState& rs, PrintJobFont job) {
    rs.SuggestedFont = job.font;
    rs.SuggestedFontSize = job.size;
    RecordFile f(FontChoiceFile(rs), FontChoiceRecord::Length);
    // The choice cannot be remembered: ask as for a first use without storing.
    if (!f.open()) {
        const int answer = co_await ask::AskFontSelection(rs, job);
        co_return answer;
    }
    rs.FontRecordCount = static_cast<int>(f.count());
    rs.FontRecordIndex = 0;
    FontChoiceRecord found;
    const auto all = f.readAll();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto rec = FontChoiceRecord::decode(all[i]);
        // Matches reminded and silenced records alike: job 9 is found under 9 or -9.
        if (std::abs(static_cast<int>(rec.JobId)) == job.jobId) {
            // Kept as a record number counting from 1, so that 0 can mean "not found" in the test
            // below.
            rs.FontRecordIndex = static_cast<int>(i + 1);
            found = rec;
            break;
        }
    }
    if (rs.FontRecordIndex == 0) {
        const int answer = co_await FirstChoice(rs, job, f);
        co_return answer;
    }
    if (found.JobId < 0) {   // "don't ask again": the stored choice is taken
        TakeStoredChoice(rs, found);
        co_return AnsYes;
    }
    const int answer = co_await OfferStoredChoice(rs, job, f, rs.FontRecordIndex, found);
    co_return answer;
}

int ConfirmPrintFont(RunState& rs, const PrintJobFont& job) { return RunDialogue(ask::ConfirmPrintFont(rs, job), rs); }

namespace {
// The font strings are taken by value because the caller's may be gone by the time the user
// answers. False means the user stopped, and nothing has been printed then.
Dialogue<bool> BeginReportAsking(RunState& rs, int jobId, std::string suggestedFont, double suggestedFontSize,
                                 bool askCopies) {
    Printer& p = rs.pf.printer;
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    const PrintJobFont job{jobId, suggestedFont, suggestedFontSize};
    // The job number and the suggestion stay in RunState after this dialogue ends. EndPrintout
    // compares the font with the suggestion, and ChooseFontAgain uses the number to find the
    // record.
    rs.PrintJobId = jobId;
    rs.SuggestedFont = suggestedFont;
    rs.SuggestedFontSize = suggestedFontSize;
    if (askCopies && rs.settingNumber(Setting::CopiesOrientationOff) == 0) {
        // The copies and orientation reach the printer before the question is put, so an OK
        // confirms what is already set.
        ApplyPrinterSetup(rs);
        const int copies = co_await ask::ConfirmCopiesOrientation(rs);
        if (copies == AnsCancel) {
            co_await Beep();
            co_return false;
        }
    }
    const int font = co_await ask::ConfirmPrintFont(rs, job);
    if (font == AnsCancel) co_return false;

    // The last check before printing. A stored font may belong to another printer, and a blank
    // name or a size of 0 cannot be printed with. The user is told, and the printer's own default
    // font and size replace the choice.
    if (RTrim(rs.PrintFont).empty() || rs.PrintFontSize == 0 || !PrinterHasFont(rs, RTrim(rs.PrintFont))) {
        co_await ask::ShowFontProblem();
        rs.PrintFont = p.defaultFontName();
        rs.PrintFontSize = p.defaultFontSize();
    }
    co_return true;
}
}  // namespace

Dialogue<bool> ask::BeginReport(RunState& rs, int jobId, std::string suggestedFont, double suggestedFontSize) {
    const bool go = co_await BeginReportAsking(rs, jobId, std::move(suggestedFont), suggestedFontSize, true);
    co_return go;
}

bool BeginReport(RunState& rs, int jobId, const std::string& suggestedFont, double suggestedFontSize) {
    return RunDialogue(ask::BeginReport(rs, jobId, suggestedFont, suggestedFontSize), rs);
}

// ---- the print jobs ------------------------------------------------------------------------

namespace {

// The separator "  or  ", with two blanks on each side, is more than wording:
// PrintsAtSuggestedFont splits the suggestion at exactly this text, so changed spacing would turn
// two font names into one.
constexpr const char* CN = "Courier New";
constexpr const char* CNC = "Courier New  or  Courier";
constexpr const char* CCN = "Courier  or  Courier New";
constexpr const char* CNCo = "Courier New  or  Condensed";

PrintJob Job(int id, const char* report, const char* font, double size, const char* otherFont = "",
             double otherSize = 0) {
    PrintJob j;
    j.id = id;
    j.report = report;
    j.suggestion = PrintJobFont{id, font, size};
    // Without a second font, other keeps its default value, and JobSuggestion recognises that by a
    // job number of 0.
    if (*otherFont) j.other = PrintJobFont{id, otherFont, otherSize};
    return j;
}

}  // namespace

// The numbers are also the keys of the stored font choices, so renumbering a job would give it
// another job's remembered font. The table is built on the first call and stays for the life of
// the program, which keeps pointers from FindPrintJob valid.
const std::vector<PrintJob>& PrintJobs() {
    static const std::vector<PrintJob> jobs = {
        Job(1, "class list, chronological", CNC, 10),
        Job(2, "class list, numerical", CNC, 10),
        Job(6, "weekly class schedule", CNCo, 8),
        Job(7, "credit-balance reports", CNC, 10),
        Job(8, "class accounts-receivable printout", CNC, 10),
        Job(9, "printed statements", CNC, 12),
        Job(10, "account ledger, whole or selected items", CCN, 10),
        Job(11, "attendance roster", CCN, 10),
        Job(12, "roster \"&1 Name / Family / Code\"", CN, 10, CN, 8),
        Job(13, "list \"&1 Name / Code / Classes *\"", CN, 10),
        Job(14, "list \"&2 Name / Guardian / Address *\"", CNCo, 8),
        Job(15, "list \"&3 Name / Guardian / Phones *\"", CNCo, 8, CN, 10),
        Job(16, "birthday lists, by class or by month", CN, 12, CN, 10),
        Job(17, "family list", CN, 10),
        Job(18, "deleted students or families", CNC, 10),
        Job(19, "student record and schedule cards", CN, 8),
        Job(20, "mailing labels and the Who's Not Here labels", CCN, 10),
        Job(21, "recital tickets", CCN, 12),
        Job(22, "dance list", CCN, 10),
        Job(23, "vendor list", CNC, 10),
        Job(24, "participation report", CNC, 10),
        Job(25, "student / costume / cost", CN, 8),
        Job(26, "cast names, this dance or all dances", CNC, 12, CCN, 12),
        Job(27, "cast birthdays and average age, cast measurements", CCN, 10),
        Job(28, "dancer labels", CCN, 10),
        Job(29, "query printouts", "", 0),
        Job(31, "income spreadsheet", CN, 7),
        Job(32, "master income ledger and category ledgers", CN, 8),
        Job(33, "audits", CN, 8),
        Job(34, "code list", CCN, 12),
        Job(44, "class attendance record", CNCo, 8),
        Job(45, "perfect attendance", CN, 10),
        Job(46, "student attendance record", CNCo, 8),
        Job(47, "list \"&4 All Registration Information\"", CN, 8),
        Job(48, "income analysis", CN, 12),
        Job(49, "roster \"&2 Name / Family / Guardian / Address\"", CNCo, 8),
        Job(50, "roster \"&3 Name / Guardian / Phones\"", CNCo, 8),
        Job(51, "roster \"&4 Name / Measurements\"", CN, 10),
        Job(52, "roster \"&5 Name / B'Date / Age / Average Age\"", CN, 10),
        Job(53, "roster \"&6 Name / Number / 2Phones / Age\"", CN, 10),
        Job(55, "master apportionment report", CNCo, 8),
        Job(56, "class income apportionment", CCN, 12),
        Job(58, "combined-years report; tax-year report", CN, 7, CNCo, 8),
        Job(59, "payment receipt", "", 0),
        Job(60, "list \"&5 Name / Tuition *\"", CN, 10),
        Job(61, "list \"&6 Non-Family Students / Code / Code Def\"", CN, 8),
        Job(62, "e-mail address list", CN, 10),
        Job(64, "list \"&7 All Students / Code / Code Definition\"", CNC, 8),
        Job(65, "roster \"&7 Name / Address (street only) / Phones\"", CNCo, 8),
        Job(66, "automatic credit-card payment list", CCN, 8.5),
        Job(67, "global credit-card posting report", CNCo, 8),
        Job(68, "Who's Not Here?", CN, 10),
        Job(69, "list \"&8 Students / Code / B'Date / Age / Average Age *\"", CN, 10),
        Job(70, "Print This Grid", CN, 10),
        Job(71, "class grid to the printer", CNC, 10),
        Job(72, "lists of e-mails sent or not sent", CNC, 10),
        Job(73, "class notes", CN, 12),
        Job(74, "EFT account list", CN, 10),
        Job(75, "EFT posting reports", CNCo, 8, CN, 8),
        Job(76, "problem students of the recital order", CCN, 12),
        Job(77, "students and number of hours; registration dates and students", CN, 10),
        Job(78, "\"No E-Mail Address\" list", CN, 10),
    };
    return jobs;
}

// Returns nullptr for a number that is not in the table, such as 3 or 30. The functions below turn
// that into an exception.
const PrintJob* FindPrintJob(int jobId) {
    for (const PrintJob& j : PrintJobs())
        if (j.id == jobId) return &j;
    return nullptr;
}

namespace {
// The job's suggestion from the table (checked as BeginReport says).
PrintJobFont JobSuggestion(const RunState& rs, int jobId, Suggestion which) {
    const PrintJob* job = FindPrintJob(jobId);
    if (!job) throw std::invalid_argument("no print job " + std::to_string(jobId));
    // Asking for a second suggestion where there is none is a mistake in the calling code and
    // throws. Job 12 gives Courier New 8 as its other suggestion, while job 1 throws.
    if (which == Suggestion::Other && job->other.jobId == 0)
        throw std::invalid_argument("print job " + std::to_string(jobId) + " makes one suggestion");
    const PrintJobFont& f = which == Suggestion::Other ? job->other : job->suggestion;
    // Jobs 29 and 59 have a blank font in the table. They use the suggestion already in RunState,
    // so the caller has to put it there before beginning the report.
    if (f.font.empty()) return PrintJobFont{jobId, rs.SuggestedFont, rs.SuggestedFontSize};
    return f;
}
const PrintJob& JobWithoutCopies(int jobId) {
    const PrintJob* job = FindPrintJob(jobId);
    // This path reads the font straight from the table with no fallback, so the jobs with a blank
    // font are refused along with unknown numbers.
    if (!job || job->suggestion.font.empty()) throw std::invalid_argument("no print job " + std::to_string(jobId));
    return *job;
}
}  // namespace

Dialogue<bool> ask::BeginReport(RunState& rs, int jobId, Suggestion which) {
    // Checked before the dialogue starts, so a wrong id throws where the report is begun.
    const PrintJobFont f = JobSuggestion(rs, jobId, which);
    // The local suggestion ends with this function. The dialogue takes its font by value and so
    // does not depend on it.
    return ask::BeginReport(rs, jobId, f.font, f.size);
}

bool BeginReport(RunState& rs, int jobId, Suggestion which) { return RunDialogue(ask::BeginReport(rs, jobId, which), rs); }

Dialogue<bool> ask::BeginReportWithoutCopies(RunState& rs, int jobId) {
    const PrintJob& job = JobWithoutCopies(jobId);
    return BeginReportAsking(rs, jobId, job.suggestion.font, job.suggestion.size, false);
}

bool BeginReportWithoutCopies(RunState& rs, int jobId) {
    return RunDialogue(ask::BeginReportWithoutCopies(rs, jobId), rs);
}

// ---- the page -----------------------------------------------------------------------------

namespace {
void PageHeaderLines(RunState& rs, const std::string& title);
}  // namespace

// Turns the busy state on and leaves it on; PrintFooterAndEnd turns it off again. A report that
// prints this header has to reach that call or end the busy state itself.
void PrintPageHeader(RunState& rs, const std::string& title) {
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    PageHeaderLines(rs, title);
}

Dialogue<> ask::PrintPageHeader(RunState& rs, std::string title) {
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    // The one difference from the plain version: the busy state is switched by awaiting, because
    // this runs inside a dialogue.
    co_await BusyOn();
    PageHeaderLines(rs, title);
}

namespace {
void PageHeaderLines(RunState& rs, const std::string& title) {
    Printer& p = rs.pf.printer;

    // The heading uses the default font, not the font chosen for the job, and the printer is left
    // on it. The body's font therefore has to be set after the header.
    p.setFontName(rs.DefaultPrintFont);
    p.setFontSize(rs.DefaultFontSize);
    p.setBold(true);
    // Each step of vertical adjustment moves the heading by 90 units: 0 starts at 365, 2 at 545
    // and -3 at 95.
    p.setCurrentY(rs.VerticalNudge * 90 + 365);

    std::string location;
    // Locations count from 1, so entry 0 is not used. A number outside the list leaves the name
    // blank and the heading prints without it.
    if (rs.ActiveLocation >= 1 && rs.ActiveLocation < static_cast<int>(rs.LocationNames.size()))
        location = rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    PrintCentred(p, location + " * " + rs.ActiveYear);
    p.print("");

    // A title containing "Roster", spelled with that capital, prints as it is. Any other is
    // framed, so "Vendor List" becomes "* * Vendor List * *".
    std::string line = title.find("Roster") == std::string::npos ? "* * " + title + " * *" : title;
    PrintCentred(p, line);
    p.setBold(false);
    p.print("");
}
}  // namespace

void PrintBoldLine(RunState& rs, const std::string& text) {
    Printer& p = rs.pf.printer;
    p.setBold(true);
    // Starts at the shared PrintColumn, so a report that indents its body moves these lines with
    // it.
    p.printAtColumn(rs.PrintColumn, text);
    p.setBold(false);
    p.print("");
}

namespace {
void FooterLine(RunState& rs) {
    Printer& p = rs.pf.printer;
    // Keeps the column at 1 or more: a nudge of 0 gives column 10 and -5 gives 5, while -6 and
    // anything lower go straight to 1.
    int column = rs.HorizontalNudge < -5 ? 1 : rs.HorizontalNudge + 10;
    p.setFontName("Arial");
    p.setFontSize(9);
    p.setBold(false);
    p.print("");
    // The clock is read once for both parts, so the date and the time cannot fall on different
    // sides of midnight.
    DateTime now = rs.pf.clock.now();
    p.printAtColumn(column, rs.SchoolName + rs.LocationSuffix + ", " + FormatDate(now, "Long Date") + ", " +
                                FormatDate(now, "Long Time"));
}
}  // namespace

bool PrintFooterAndEnd(RunState& rs) { return RunDialogue(ask::PrintFooterAndEnd(rs), rs); }

// The busy state ends after EndPrintout, whose question about the fit may still be open until
// then, and it ends whether or not the pages were sent. False tells the caller that nothing was
// printed.
Dialogue<bool> ask::PrintFooterAndEnd(RunState& rs) {
    FooterLine(rs);
    const bool printed = co_await ask::EndPrintout(rs);
    co_await BusyOff();
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    co_return printed;
}

// ---- the fit of a printout ------------------------------------------------------------------

bool PrintsAtSuggestedFont(const RunState& rs) {
    // The size has to match exactly. With another size the layout's line lengths no longer hold,
    // whatever the font.
    if (rs.PrintFontSize != rs.SuggestedFontSize) return false;
    const std::string font = Trim(rs.PrintFont);
    const std::string& s = rs.SuggestedFont;
    // A layout made for "Courier New  or  Condensed" is held to the condensed font.
    if (s.find("  or  Condensed") != std::string::npos) return EqualsNoCase(font, "Condensed");
    for (std::size_t at = 0;;) {
        // Walks through the alternatives: in "Courier New  or  Courier" the separator is found at
        // 11, the first name is compared, and the search goes on at 17 with "Courier". The last
        // name has no separator after it and ends the loop.
        const std::size_t or_ = s.find("  or  ", at);
        if (EqualsNoCase(Trim(s.substr(at, or_ == std::string::npos ? std::string::npos : or_ - at)), font)) return true;
        if (or_ == std::string::npos) return false;
        at = or_ + 6;
    }
}

namespace {

// Turns one overrun into a line for the question, such as: Page 2: "Total" runs past the right
// edge of the printable area. An empty text past the bottom means blank lines, which get wording
// of their own.
std::string OverrunLine(const PrintOverrun& o) {
    const std::string where = "Page " + std::to_string(o.page) + ": \"" + o.text + "\" ";
    switch (o.kind) {
    case PrintOverrun::PastRight: return where + "runs past the right edge of the printable area.";
    case PrintOverrun::PastLeft: return where + "starts left of the printable area.";
    case PrintOverrun::PastTop: return where + "starts above the printable area.";
    case PrintOverrun::PastBottom:
        return o.text.empty() ? "Page " + std::to_string(o.page) + ": blank lines run past the end of the page."
                              : where + "runs past the end of the page.";
    case PrintOverrun::IntoText: return where + "runs into \"" + o.other + "\".";
    }
    return where;
}

// The font window for the job, its choice kept in "LastFont.Dat" (with the record's sign).
void ChooseFontAgain(RunState& rs) {
    if (!rs.SharedWindows.showFonts) return;
    // Reset so that only a Cancel from this font window is seen in the next test.
    rs.Answer = 0;
    rs.SharedWindows.showFonts(rs);
    // Without a job number there is no record to keep the choice under. The new font still applies
    // in RunState.
    if (rs.Answer == AnsCancel || rs.PrintJobId <= 0) return;
    RecordFile f(FontChoiceFile(rs), FontChoiceRecord::Length);
    if (!f.open()) return;
    const auto all = f.readAll();
    // Points one past the last record until a match is found, so a job without a record gets a new
    // one at the end.
    std::int64_t at = static_cast<std::int64_t>(all.size()) + 1;
    bool quiet = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto rec = FontChoiceRecord::decode(all[i]);
        if (std::abs(static_cast<int>(rec.JobId)) == rs.PrintJobId) {
            at = static_cast<std::int64_t>(i + 1);
            // Remembers that the user had silenced this job. CurrentChoice writes a positive
            // number, so without restoring the sign the reminder would come back.
            quiet = rec.JobId < 0;
            break;
        }
    }
    FontChoiceRecord rec = CurrentChoice(rs, rs.PrintJobId);
    if (quiet) rec.JobId = static_cast<std::int16_t>(-rs.PrintJobId);
    f.write(at, rec.encode());
}

}  // namespace

bool EndPrintout(RunState& rs, LayoutFont font) { return RunDialogue(ask::EndPrintout(rs, font), rs); }

// Closes the document one way or the other: endDoc when it fits or the user accepts it, killDoc
// otherwise. After a No the user may pick another font, but nothing is printed again here; false
// leaves it to the caller to run the report once more.
Dialogue<bool> ask::EndPrintout(RunState& rs, LayoutFont font) {
    Printer& p = rs.pf.printer;
    // A Fixed layout does not depend on the chosen font, so it counts as printed at its intended
    // font whatever RunState holds.
    const bool atLayout = font == LayoutFont::Fixed || PrintsAtSuggestedFont(rs);
    p.setAtLayoutFont(atLayout);
    // Inside a run, one Yes covers the printouts that follow, so a run over many accounts does not
    // ask for each of them.
    if (p.overrunCount() == 0 || (rs.PrintRunDepth > 0 && rs.RunFitAccepted)) {
        p.endDoc();
        co_return true;
    }
    std::vector<std::string> lines;
    if (font == LayoutFont::Fixed)
        lines.push_back("This printout does not fit the page your printer prints on:");
    else
        lines.push_back("At " + Trim(rs.PrintFont) + " " + PrintNumber(rs.PrintFontSize) +
                        " point this printout does not fit the page your printer prints on:");
    lines.push_back("");
    const auto& found = p.overruns();
    // At most three places are listed, and the rest are given as a number: with 5 overruns the
    // text ends in "... and 2 more." The total comes from overrunCount, not from the length of the
    // list.
    const std::size_t shown = std::min<std::size_t>(found.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) lines.push_back(OverrunLine(found[i]));
    if (p.overrunCount() > static_cast<int>(shown))
        lines.push_back("... and " + std::to_string(p.overrunCount() - static_cast<int>(shown)) + " more.");
    if (font == LayoutFont::Chosen && !rs.SuggestedFont.empty()) {
        lines.push_back("");
        lines.push_back("Suggested: " + rs.SuggestedFont + "; " + PrintNumber(rs.SuggestedFontSize) + " point.");
    }
    lines.push_back("");
    lines.push_back(font == LayoutFont::Chosen
                        ? "Yes prints it as it is.  No lets you choose another font and size, then print it again.  "
                          "Cancel prints nothing."
                        : "Yes prints it as it is.  No or Cancel prints nothing.");
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : std::string(NewLine)) + l;
    const Reply answer = co_await Ask(text, MsgButtons::YesNoCancel, MsgIcon::Warning, "Printout Does Not Fit", 2);
    if (answer == Reply::Yes) {
        // Remembered only within a run. A single printout asks again the next time.
        if (rs.PrintRunDepth > 0) rs.RunFitAccepted = true;
        p.endDoc();
        co_return true;
    }
    p.killDoc();
    // For a Fixed layout another font would change nothing, so No does the same as Cancel, as the
    // question's wording says.
    if (answer == Reply::No && font == LayoutFont::Chosen) ChooseFontAgain(rs);
    co_return false;
}

// Turns negative once the position has passed the bottom, and then no block of ordinary height
// fits.
double RoomLeftOnPage(const Printer& p) { return p.scaleHeight() - p.currentY(); }

// Assumes lines of equal height in the font now set, so the font has to be chosen before asking.
bool BlockFits(const Printer& p, int lines) { return BlockFitsHeight(p, lines * p.textHeight()); }

// Half a unit of tolerance lets a block that fills the page exactly pass in spite of rounding:
// with 240 left, a height of 240.4 fits and 241 does not.
bool BlockFitsHeight(const Printer& p, double height) { return height <= RoomLeftOnPage(p) + 0.5; }

// ---- runs -----------------------------------------------------------------------------------

PrintRun::PrintRun(RunState& rs) : rs_(rs) {
    // Decided before the depth is raised. A run opened inside another finds a depth of 1 or more,
    // so it neither starts a second run on the printer nor clears the user's acceptance.
    outermost_ = rs_.PrintRunDepth == 0;
    if (outermost_) {
        rs_.RunFitAccepted = false;
        if (rs_.SharedWindows.preparePrinter) rs_.SharedWindows.preparePrinter(rs_);
        rs_.pf.printer.beginRun();
    }
    ++rs_.PrintRunDepth;
}

// Ends a run that was not ended by hand, including the message about a saved file. After an
// earlier end this does nothing, because close has already marked the run as closed.
PrintRun::~PrintRun() { end(); }

std::string PrintRun::end() { return RunDialogue(ask::EndRun(*this), rs_); }

std::string PrintRun::close() {
    if (!open_) return {};
    open_ = false;
    // Each run lowers the depth it raised, but only the outermost goes on to end the printer's run
    // and return its file name.
    --rs_.PrintRunDepth;
    if (!outermost_) return {};
    rs_.RunFitAccepted = false;
    return rs_.pf.printer.endRun();
}

Dialogue<std::string> ask::EndRun(PrintRun& run) {
    const std::string pdf = run.close();
    // An empty name means no file to report: the pages went to a printer, the run was nested, or
    // it had been closed before.
    if (pdf.empty()) co_return pdf;
    const std::string text = JoinLines({"There is no printer, so Quillastep has saved this printout as one file:", "",
                                        pdf, "", "It opens in your PDF viewer now."});
    // The run is already closed at this point, so the depth and the acceptance are back to normal
    // while the box is open.
    co_await Ask(text, MsgButtons::OK, MsgIcon::Information, "Printout Saved");
    run.rs_.pf.shell.openDocument(pdf);
    co_return pdf;
}

// ---- the reminder switch ------------------------------------------------------------------

bool RestoreFontReminders(const RunState& rs) {
    auto path = FontChoiceFile(rs);
    // Without a file no reminder was ever silenced, so there is nothing to restore and that counts
    // as success. A file that exists but cannot be opened is a failure.
    if (!std::filesystem::exists(path)) return true;
    RecordFile f(path, FontChoiceRecord::Length);
    if (!f.open()) return false;
    auto all = f.readAll();
    bool ok = true;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto rec = FontChoiceRecord::decode(all[i]);
        if (rec.JobId < 0) {
            // Turning the sign back, from -9 to 9 for example, is the whole change; the font, size
            // and adjustments are written back as read.
            rec.JobId = static_cast<std::int16_t>(-rec.JobId);
            // The write stands before "&& ok" so that it still runs after an earlier failure. The
            // other way round, one failed record would leave all later ones silenced.
            ok = f.write(static_cast<std::int64_t>(i + 1), rec.encode()) && ok;
        }
    }
    return ok;
}

}  // namespace quill
