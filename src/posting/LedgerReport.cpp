/*
 * Puts a snapshot of the account ledger on paper or into a text file for e-mail, either whole or
 * just the ticked rows. MakeLedgerReport copies the listing into rows and ready-made total
 * captions, and everything after it works from that copy. Whole ledgers rebuild each line from the
 * columns, while selected ones cut it from the row's print line. Printing runs through
 * LedgerPrint, whose begin, row and end must be called in that order; mailing writes the file
 * first and then passes its relative path to the mailer.
 */
#include "posting/LedgerReport.h"

#include <system_error>

#include "common/Files.h"
#include "common/Money.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"

namespace quill {

namespace {

constexpr int LedgerJob = 10;
constexpr const char* LedgerFont = "Courier  or  Courier New";
constexpr double LedgerFontSize = 10;

// Takes month and day from a list date: "2026-09/14" gives "09/14". A text of five characters or
// fewer comes back whole, which keeps the start position from going below zero.
std::string LastFive(const std::string& t) { return t.size() <= 5 ? t : t.substr(t.size() - 5); }

// Dashes instead of slashes, because the result also becomes part of a file name.
std::string FileDate(DateTime today) { return FormatDate(today, "mm-dd-yyyy"); }

// The rows, printed from the heading on, with a new page (and its heading) when the page is
// nearly full.
class LedgerPrint {
public:
    // Keeps references to the run state and its printer, so both must outlive the print.
    LedgerPrint(RunState& s, std::string title) : s_(s), p_(s.pf.printer), title_(std::move(title)) {}

    // Steps 2 to 6 of the print: the font questions, the header and the column heading. False
    // when the user stopped it.
    Dialogue<bool> begin(bool copiesAsked) {
        (void)copiesAsked;
        const bool begun = co_await ask::BeginReport(s_, LedgerJob, LedgerFont, LedgerFontSize);
        if (!begun) co_return false;
        // Saved only once the report has begun; a stop before this leaves nothing to restore. The
        // end method puts the value back, so each successful begin needs its end.
        savedNudge_ = s_.HorizontalNudge;
        // The indent below is the nudge plus 3, and a negative count would turn into a huge size.
        // A nudge of -5 becomes -3 and gives 0 blanks.
        if (s_.HorizontalNudge < -3) s_.HorizontalNudge = -3;
        s_.ReportTitle = title_;
        co_await ask::PrintPageHeader(s_, title_);
        // Set again after the page header, so the rows do not depend on the font the header left
        // behind.
        font();
        // The indent is part of the stored heading, so continuation pages can print it as it is.
        // With a nudge of 0 it has 3 blanks, which puts its text at column 4, where the rows
        // start.
        s_.ReportColumns = std::string(static_cast<std::size_t>(s_.HorizontalNudge + 3), ' ') + LedgerHeading;
        s_.PrintColumn = 1;
        PrintBoldLine(s_, s_.ReportColumns);
        co_return true;
    }

    // Prints first and then looks at the space left: with less than three line heights remaining,
    // the next page is opened at once. Each row therefore finds room, and after a last row that
    // fills the page the totals go under a fresh heading.
    void row(const std::string& text) {
        p_.printAtColumn(s_.HorizontalNudge + 4, text);
        const double left = p_.scaleHeight() - p_.currentY();
        if (left < 3 * p_.textHeight(text)) {
            p_.newPage();
            // Starts the new page at 365 plus 90 for each step of the vertical nudge; a nudge of 2
            // gives 545.
            p_.setCurrentY(s_.VerticalNudge * 90 + 365);
            p_.setBold(true);
            p_.print(title_ + " (cont)");
            p_.print("");
            p_.print(s_.ReportColumns);
            // Bold must go off again here, or the rows that follow would print bold.
            p_.setBold(false);
            p_.print("");
        }
    }

    // Call it only after begin returned true, since it closes the report and restores the nudge
    // saved there. The nudge goes back after the footer, so the whole job runs with one value.
    Dialogue<> end(std::string totals) {
        p_.print("");
        p_.printAtColumn(s_.HorizontalNudge + 5, totals);
        co_await ask::PrintFooterAndEnd(s_);
        s_.HorizontalNudge = savedNudge_;
        co_await ask::ShowOperationCompleted(s_);
    }

private:
    void font() {
        p_.setFontName(s_.PrintFont);
        p_.setFontSize(s_.PrintFontSize);
        p_.setBold(false);
    }

    RunState& s_;
    Printer& p_;
    std::string title_;
    int savedNudge_ = 0;
};

// The word passed in ends the sentence, so it must be a verb such as "print".
Dialogue<> SayNothingTicked(std::string what) {
    const std::string text = JoinLines({"Can't continue because you have not selected any items.", "",
                                        "You must select the Ledger items that you want to " + what + "."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Problem");
}

}  // namespace

bool LedgerReport::anyTicked() const {
    for (const auto& r : Rows)
        if (r.Ticked) return true;
    return false;
}

std::string LedgerAccountTitle(const PostingAccount& a) { return std::to_string(a.Number) + " " + RTrim(a.Name); }

// The totals are copied as caption text, not as amounts, so print and e-mail show the same figures
// as the window. Rows are copies too: ticking or sorting them leaves the listing alone.
LedgerReport MakeLedgerReport(const PostingAccount& a, const LedgerListing& listing) {
    LedgerReport r;
    r.AccountTitle = LedgerAccountTitle(a);
    for (const auto& row : listing.Rows) r.Rows.push_back(LedgerReportRow{row.Columns, row.PrintLine, false});
    r.TotalCharges = listing.totalChargesText();
    r.TotalPayments = listing.totalPaymentsText();
    r.Balance = listing.balanceText();
    r.Incomplete = listing.Incomplete;
    return r;
}

std::string LedgerRowText(const std::array<std::string, LedgerColumnCount>& c) {
    std::string t = LastFive(c[ColDate]) + "  ";
    t += c[ColCategory] + "   ";
    // An empty amount becomes eight blanks, the least width LedgerMoneyText pads to, so the
    // columns to its right stay in line on rows without a charge.
    t += (c[ColCharge].empty() ? std::string(8, ' ') : c[ColCharge]) + "    ";
    t += c[ColPaid].empty() ? std::string(8, ' ') + "  " : c[ColPaid] + " ";
    t += (c[ColTotalPaid].empty() ? std::string(8, ' ') : c[ColTotalPaid]) + "    ";
    t += c[ColReference].empty() ? std::string(16, ' ') + " " : LeftAlign(c[ColReference], 16) + "  ";
    // The memo comes last because its length varies and nothing after it can be pushed out of
    // place.
    t += c[ColMemo];
    return t;
}

// Drops the year: a line starting "2026-09/14" starts "09/14" here. A line of five characters or
// fewer gives an empty text, so the cut never starts beyond the end.
std::string SelectedItemText(const std::string& printLine) {
    if (printLine.size() <= 5) return {};
    return printLine.substr(5, 100);
}

// The figures are those of the whole account, also under a printout of selected rows.
std::string LedgerTotalsLine(const LedgerReport& r) {
    std::string t = "Total Charges = " + r.TotalCharges + "     Total Payments = " + r.TotalPayments +
                    "     Current Balance = " + r.Balance;
    if (r.Incomplete) t += "     (incomplete: the ledger could not be read whole)";
    return t;
}

// The report is held by reference across the questions, so the caller must keep it alive and
// unchanged until the dialogue ends.
Dialogue<bool> PrintEntireLedger(RunState& s, const LedgerReport& r) {
    LedgerPrint print(s, r.AccountTitle + " - Account Ledger");
    const bool begun = co_await print.begin(false);
    if (!begun) co_return false;
    for (const auto& row : r.Rows) print.row(LedgerRowText(row.Columns));
    co_await print.end(LedgerTotalsLine(r));
    co_return true;
}

Dialogue<SelectedLedgerOutcome> PrintSelectedLedger(RunState& s, const LedgerReport& r) {
    s.PrintJobId = LedgerJob;
    // Tested before the explanation is shown, so the user is not led through a question that can
    // only end in an empty printout.
    if (!r.anyTicked()) {
        co_await SayNothingTicked("print");
        co_return SelectedLedgerOutcome::NothingTicked;
    }
    const std::string text =
        JoinLines({"This will print a ledger of selected items only.  To select the transactions which you",
                   "wish to include in the printout, place a check mark in the appropriate check box to",
                   "the left of each item.", "",
                   "You can select as many items as you want.  The selected transactions do not have",
                   "to be contiguous.", "",
                   "IMPORTANT: You must change the sort for this print option by clicking the Charge Header, then the "
                   "Category Header, then the Date Header.",
                   "", "If you have not selected any transactions, click Cancel."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, "Print Selected Ledger");
    if (go == Reply::Cancel) co_return SelectedLedgerOutcome::Cancelled;
    LedgerPrint print(s, r.AccountTitle + " - Selected Account Ledger");
    const bool begun = co_await print.begin(false);
    // A stop at the font questions counts as Cancelled, the same as Cancel in the question above.
    if (!begun) co_return SelectedLedgerOutcome::Cancelled;
    for (const auto& row : r.Rows)
        if (row.Ticked) print.row(SelectedItemText(row.PrintLine));
    co_await print.end(LedgerTotalsLine(r));
    co_return SelectedLedgerOutcome::Done;
}

// ST or FM keeps a student and a family with the same number apart. The name holds the day but no
// time, so a second file of the same kind on one day gets the same name.
std::string LedgerTextFileName(const PostingAccount& a, bool selected, DateTime today) {
    return std::string(selected ? "AcctLedgerSelected" : "AcctLedger") + (a.isFamily() ? "FM" : "ST") +
           std::to_string(a.Number) + "-" + FileDate(today) + ".txt";
}

std::vector<std::string> EntireLedgerLines(const LedgerReport& r, DateTime today) {
    std::vector<std::string> lines{r.AccountTitle + " - Account Ledger - " + FileDate(today), "", LedgerHeading};
    for (const auto& row : r.Rows) lines.push_back(LedgerRowText(row.Columns));
    lines.push_back("");
    // Four blanks set the totals in from the rows; the blank line before them belongs to the
    // layout even when there are no rows.
    lines.push_back("    " + LedgerTotalsLine(r));
    return lines;
}

// Unlike the printed selection, the text file ends with the last ticked row and carries no totals
// line.
std::vector<std::string> SelectedLedgerLines(const LedgerReport& r, DateTime today) {
    std::vector<std::string> lines{r.AccountTitle + " - Account Ledger - " + FileDate(today), "", LedgerHeading};
    for (const auto& row : r.Rows)
        if (row.Ticked) lines.push_back(SelectedItemText(row.PrintLine));
    return lines;
}

// Each check that can end the operation comes before the file is written, so an early return
// leaves no file behind. The report and the mailer are held by reference and must live until the
// dialogue ends.
Dialogue<LedgerMailOutcome> EMailLedger(RunState& s, const PostingAccount& a, const LedgerReport& r, bool selected,
                                        const LedgerMailer& mailer) {
    const std::string name = a.payerName();
    // A mailer without this function counts as having no address; calling an empty std::function
    // would throw.
    if (!mailer.hasAddress || !mailer.hasAddress()) {
        co_await Ask("Sorry, there is no E-Mail address on file for " + name + ".", MsgButtons::OK, MsgIcon::None,
                     "Quillastep E-Mail");
        co_return LedgerMailOutcome::NoAddress;
    }
    if (selected) {
        if (!r.anyTicked()) {
            co_await SayNothingTicked("E-Mail");
            co_return LedgerMailOutcome::NothingTicked;
        }
        const std::string text =
            JoinLines({"This operation will E-Mail a ledger of selected items only.  To select the transactions which "
                       "you wish to include in the E-Mail, place a check mark in the appropriate",
                       "check box to the left of each item.", "",
                       "You can select as many items as you want.  The selected transactions do not have",
                       "to be contiguous.", "",
                       "IMPORTANT: You must change the sort for this print option by clicking the Charge Header, then "
                       "the Category Header, then the Date Header.",
                       "", "If you have not selected any transactions, click Cancel."});
        const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, "E-Mail A Selected Ledger");
        if (go == Reply::Cancel) co_return LedgerMailOutcome::Cancelled;
    }

    // Read once, so the file name and the title line carry the same date even if midnight passes
    // in between.
    const DateTime today = s.pf.clock.today();
    const std::string fileName = LedgerTextFileName(a, selected, today);
    const auto folder = FindNoCasePath(s.LocationFolder, "Account Ledgers");
    std::error_code ec;
    // A failure here does not throw and is not tested; a folder that could not be made shows up as
    // the failed write below.
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / fileName;
    const auto lines = selected ? SelectedLedgerLines(r, today) : EntireLedgerLines(r, today);
    if (!WriteFileAtomic(path, JoinLinesCrLf(lines))) {
        const std::string text = JoinLines({"Quillastep could not write the ledger file", path.string(), "", "Nothing was sent."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail");
        co_return LedgerMailOutcome::NotWritten;
    }
    // Relative to the location folder, as the sender expects, and not the full path used for
    // writing.
    const std::string attachment = "Account Ledgers\\" + fileName;
    // The flag asks for an address holding "@" when selected rows are sent; for the whole ledger
    // the first one that is not blank will do.
    const std::string address = mailer.address ? mailer.address(selected) : std::string();
    const std::string told =
        JoinLines({(selected ? "The selected items in the Ledger for " + name + " have been saved as a file"
                              : "The Ledger for " + name + " has been saved as a file"),
                   "in the Account Ledgers folder in the Studio " + std::to_string(s.ActiveLocation) + ", " +
                       s.ActiveYear + " folder.",
                   "", "The Filename is: " + fileName, "",
                   "Quillastep will now display the Send an E-Mail Window with the Selected Ledger",
                   "as an attachment.  You should enter a Subject, and an optional Message.",
                   "Make certain that the E-Mail Name and the E-Mail Address are correct."});
    co_await Ask(told, MsgButtons::OK, MsgIcon::None, "E-Mail Account Ledger to " + address);
    if (mailer.send) co_await mailer.send(name, address, attachment);
    co_return LedgerMailOutcome::Sent;
}

// Returns a reference, so the caller that connects the mailer sets MailerFor in the run state's
// own part and not in a copy.
LedgerMailing& LedgerMail(RunState& rs) { return rs.part<LedgerMailing>(); }

}  // namespace quill
