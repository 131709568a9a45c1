/*
 * Runs the income ledgers window: a menu choice, click or typed number changes a few mode fields
 * and view_, which holds what the window is to show. open loads the file into ledger_, and
 * displays, audits and exports read it from there by transaction number. The mode fields, audit_
 * and the current range decide which transactions fill puts into view_.rows; sorting, printing the
 * display and row clicks then work on those rows. masterDisplay_ and auditMode_ outlast a display,
 * so optionsMenu has to run before changing from the master ledger or an audit to another kind of
 * display. gridToClipboard_ is a request that the next fill carries out and drops.
 */
#include "reports/IncomeLedgerRun.h"

#include <optional>

#include "books/TransactionFile.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "reports/IncomeAnalysis.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

std::string Currency(Money m) { return FormatMoney(m, "Currency"); }

// Shared by both sorting help messages. The Name then Category order it promises rests on
// SortRowsByColumn being stable: rows equal in the new column keep the order of the previous
// click.
const char* const SortingParagraph =
    "You can change the method by which these transactions are sorted by clicking the column headers.  For example, "
    "click the Category header and now the items are sorted by Category.  Then click the Student/Family Name column, "
    "and now they are sorted primarily by Name, and secondarily by Category.";

}  // namespace

IncomeLedgerHooks& IncomeLedgerWindowHooks(RunState& rs) { return rs.part<IncomeLedgerHooks>(); }

// The count is tested before the access level, so a user with too few transactions gets that
// message whatever the level. The level matters only when coming from a record display. A file
// that can't be opened counts as zero transactions and is refused like a short one.
bool IncomeLedgersAllowed(RunState& rs, bool fromRecordDisplay) {
    if (!OpenTransFile(rs)) rs.TransCount = 0;
    if (rs.TransCount < 2) {
        rs.ui().beep();
        rs.ui().message("You do not have enough Income Transactions to open this Window.", MsgButtons::OK, MsgIcon::None,
                        "Income Ledgers Window");
        return false;
    }
    if (fromRecordDisplay && rs.AccessLevel != 2) {
        ShowLevel2Required(rs);
        return false;
    }
    return true;
}

IncomeLedgerRun::IncomeLedgerRun(RunState& rs) : rs_(rs) {
    // The seed is the clock's day serial turned into milliseconds: a serial of 2.5 gives
    // 216000000. The lambda holds this object's address, so it must not be called once the object
    // is gone or lives elsewhere.
    drawFileNumber = [this] {
        return DrawIncomeFileNumber(static_cast<std::uint64_t>(rs_.pf.clock.now().serial * 86400.0 * 1000.0));
    };
}

bool IncomeLedgerRun::levelOne() const { return rs_.AccessLevel == 1; }

// Line i of the list, counted from 0, is category i + 1; categoryPicked adds the one back, so the
// order here must stay 1 to 30 without gaps.
std::vector<std::string> IncomeLedgerRun::categoryLines() const {
    std::vector<std::string> lines;
    for (int c = 1; c <= 30; ++c) lines.push_back(ledger_.categoryName(c));
    return lines;
}

// Loads the ledger and, at access level 2 with at least one transaction, shows the master ledger
// at once. At other levels the range is set to the whole file and no grid is filled.
void IncomeLedgerRun::open() {
    const FileOutcome opened = OpenTransFile(rs_);
    if (!opened) rs_.TransCount = 0;
    ledger_ = IncomeLedger::load(rs_);
    SayDamagedAmounts(rs_);
    // The number of records really loaded replaces the one set by opening the file, so both agree
    // from here on.
    rs_.TransCount = ledger_.count();
    rangeFrom_ = 1;
    rangeTo_ = ledger_.count();
    if (ledger_.count() > 0 && rs_.AccessLevel == 2) {
        view_.rangeSelected = 0;
        ledgerMode_.clear();
        // Above 300 transactions the first display starts with one sixth of the file: 600
        // transactions give 1 to 100, while 300 are shown whole.
        rangeTo_ = ledger_.count() > 300 ? DisplayRanges(ledger_.count())[0].to : ledger_.count();
        masterDisplay_ = 1;
        fill();
    }
}

// Forgets which ledger was chosen, but leaves the loaded transactions, the range, the audit and
// view_ as they are.
void IncomeLedgerRun::resetState() {
    ledgerMode_.clear();
    selectedCategory_ = 0;
    masterDisplay_ = 0;
}

void IncomeLedgerRun::reset() { resetState(); }

// Rebuilds view_.rows from the current mode and range, in file order, so an earlier sort is lost.
// It also adds up the total, collects the clipboard text if asked for, and gives the messages that
// follow a display. The callers set mode, range and gridToClipboard_ beforehand.
void IncomeLedgerRun::fill() {
    view_.lstCatVisible = false;
    rs_.pf.clipboard.clear();
    rs_.ui().setBusy(true);
    if (rs_.SharedWindows.showBusy) rs_.SharedWindows.showBusy(rs_);
    // Mode "P" does not count as a category display: it leads to the print frame and not to this
    // grid.
    const bool category = ledgerMode_ == "D";
    const bool auditing = auditMode_ == 1;
    const bool daily = auditing && audit_.kind == AuditKind::Daily;
    if (category) view_.label1 = ledger_.categoryName(selectedCategory_) + " Ledger";
    const long count = ledger_.count();
    if (auditing) {
        // An audit looks at the whole file (a special one at its own range) and shows no
        // display ranges.
        view_.label1 = audit_.gridTitle();
        rangeFrom_ = audit_.kind == AuditKind::Special ? audit_.first : 1;
        rangeTo_ = audit_.kind == AuditKind::Special ? audit_.last : count;
    }
    view_.rows.clear();
    // The range choice belongs to long files outside an audit. The captions written here are read
    // again by printThisDisplay for its title.
    if (count > 300 && !auditing) {
        const auto ranges = DisplayRanges(count);
        for (std::size_t k = 0; k < 6; ++k) {
            view_.rangeCaptions[k] = ranges[k].caption();
            view_.rangeVisible[k] = true;
        }
        view_.rangeFrameVisible = true;
    }
    if (rs_.SharedWindows.busyProgress)
        rs_.SharedWindows.busyProgress(rs_, static_cast<int>(rangeFrom_), static_cast<int>(rangeTo_ + 2),
                                       static_cast<int>(rangeFrom_));
    Money total, cash, checks;
    std::string copied;
    const auto file = TransactionFilePath(rs_.LocationFolder);
    // The range is cut to 1..count because record(k) computes an address from k without testing
    // it.
    for (long k = std::max(1L, rangeFrom_); k <= std::min(rangeTo_, count); ++k) {
        const TransactionFields r = ledger_.record(k);
        // A master display takes each transaction of the range and skips the tests below;
        // masterDisplay_ therefore has to be 0 for an audit or a category to select anything. With
        // neither of those active, no row passes.
        if (masterDisplay_ != 1) {
            if (auditing) {
                if (!audit_.takes(ledger_, k)) continue;
            } else if (!category || r.Category != selectedCategory_) {
                continue;
            }
            // Lines are collected only for audits and categories. The whole ledger reaches the
            // clipboard through clipboardLedger.
            if (gridToClipboard_ == 1) {
                copied += ledger_.exportLine(k);
                copied += NewLine;
            }
        }
        view_.rows.push_back(k);
        // Damage is only noted inside the loop; SayDamagedAmounts speaks once after it, when the
        // busy state has ended, so no message interrupts the filling.
        if (r.DamagedAmounts > 0) NoteDamagedAmount(rs_, file, k);
        AddAmount(rs_, total, r.Amount, file, k);
        // A daily audit keeps two extra sums for its closing message: method slot 4 goes to CASH
        // and slot 3 to CHECKS. Other methods count in the grand total alone.
        if (daily && MethodSlot(r.Method) == 4) AddAmount(rs_, cash, r.Amount, file, k);
        if (daily && MethodSlot(r.Method) == 3) AddAmount(rs_, checks, r.Amount, file, k);
    }
    rs_.ui().setBusy(false);
    if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
    SayDamagedAmounts(rs_);
    if (view_.rows.empty()) {
        // A clipboard request that found no rows is dropped here, otherwise a later, unrelated
        // display would carry it out.
        gridToClipboard_ = 0;
        rs_.ui().message("There are no transactions to display.", MsgButtons::OK, MsgIcon::None, "Income Information");
        view_.gridVisible = false;
        return;
    }
    view_.total = "Total: " + Currency(total);
    if (masterDisplay_ == 1) view_.label1 = "Master Income Ledger";
    // This text also switches on the sorting help: label5Click does nothing while label5 is empty.
    view_.label5 = "Click a transaction row to\ngo to that SRD or FRD.\n\nClick column headers to change the sort.";
    view_.label5Tip = " Click Here For Sorting Information ";
    view_.gridVisible = true;
    if (gridToClipboard_ == 1) {
        // The request holds for one display, so it is cleared before the text is handed over.
        gridToClipboard_ = 0;
        rs_.pf.clipboard.setText(copied);
        rs_.ui().message(JoinLines({"This grid has been sent to the Windows ClipBoard.", "",
                                    "(If you are going to export this to a database program,",
                                    "you need to create 10 fields -- corresponding to Date,",
                                    "Student/Family Number, Name, Category, Amount, Tax,",
                                    "Method of Payment, Total Paid, Reference, and Memo.",
                                    "Then, use the database paste operation (Ctrl+V).", "",
                                    "In a spreadsheet, there will be 10 columns, A thru J.)"}),
                         MsgButtons::OK, MsgIcon::None, "ClipBoard Confirmation");
    }
    if (category) view_.printDisplayVisible = true;
    if (daily)
        rs_.ui().message(JoinLines({"Total CASH =   " + Currency(cash), "", "Total CHECKS = " + Currency(checks)}),
                         MsgButtons::OK, MsgIcon::None, "Daily Audit for " + audit_.key + " - Done");
}

// The maximum is written anew each time from the loaded count, the same limit printRange tests the
// END number against.
void IncomeLedgerRun::showPrintFrame(bool shown) {
    view_.printFrameVisible = shown;
    view_.focusFrom = shown;
    view_.maxCaption = "Maximum is " + std::to_string(ledger_.count()) + ".";
}

// Takes the window back to its neutral state: no grid, no frames, no category, no audit, and the
// range set to the whole file. With an empty ledger it stops after the beep and the other fields
// stay as they were.
void IncomeLedgerRun::optionsMenu() {
    view_.printDisplayVisible = false;
    if (ledger_.count() == 0) {
        rs_.ui().beep();
        return;
    }
    view_.lstCatVisible = false;
    view_.gridVisible = false;
    showPrintFrame(false);
    view_.label5.clear();
    view_.label5Tip.clear();
    ledgerMode_.clear();
    masterDisplay_ = 0;
    rangeFrom_ = 1;
    rangeTo_ = ledger_.count();
    view_.rangeFrameVisible = false;
    // -1 stands for no range chosen; printThisDisplay tests for it before using the value as an
    // index.
    view_.rangeSelected = -1;
    for (std::size_t k = 0; k < 5; ++k) view_.rangeVisible[k] = false;
    view_.label1.clear();
    view_.total.clear();
    auditMode_ = 0;
    audit_.first = audit_.last = 0;
    hideAuditFrames();
    view_.analysisVisible = false;
}

void IncomeLedgerRun::goToMenu() { view_.printDisplayVisible = false; }

// Shows the master ledger from its first transaction. All of the mode and range must be set before
// fill, which reads them; a clipboard request left over from elsewhere is dropped on the way.
void IncomeLedgerRun::displayLedger() {
    if (ledger_.count() == 0) return rs_.ui().beep();
    view_.rangeSelected = 0;
    rangeFrom_ = 1;
    ledgerMode_.clear();
    rangeTo_ = ledger_.count() > 300 ? DisplayRanges(ledger_.count())[0].to : ledger_.count();
    masterDisplay_ = 1;
    gridToClipboard_ = 0;
    view_.printDisplayVisible = true;
    fill();
}

void IncomeLedgerRun::sortingHelp() {
    rs_.ui().beep();
    rs_.ui().message(JoinLines({SortingParagraph, "",
                                "You can create a variety of primary and Secondary sorts by alternating the sequence of",
                                "column header clicks.", "",
                                "Once you get the ledger sorted the way you want, you can print it as it is now displayed "
                                "by clicking Print This Display on the Menu Bar."}),
                     MsgButtons::OK, MsgIcon::None, "Sorting the Income Ledger Grid");
}

void IncomeLedgerRun::label5Click() {
    if (view_.label5.empty()) return;
    rs_.ui().message(JoinLines({SortingParagraph, "",
                                "You can create a variety of sorts by alternating the sequence of column header clicks."}),
                     MsgButtons::OK, MsgIcon::None, "Sorting the Grid");
}

void IncomeLedgerRun::levelOneHelp() {
    rs_.ui().message("Because you have only Level 1 Access, some of the Options in this window are not available.",
                     MsgButtons::OK, MsgIcon::None, "Access");
}

void IncomeLedgerRun::printLedgerMenu() {
    if (ledger_.count() == 0) return rs_.ui().beep();
    showPrintFrame(true);
}

// Prints the typed range of the master ledger, or of the picked category when the mode is "P".
// Fractions are cut off, so 12.7 counts as 12. START may equal END, which covers a single
// transaction; with 250 transactions, 1 to 250 is accepted and 1 to 251 refused.
void IncomeLedgerRun::printRange(const std::string& fromText, const std::string& toText) {
    const long from = static_cast<long>(Val(fromText));
    const long to = static_cast<long>(Val(toText));
    if (from <= 0 || to < from || to > ledger_.count()) {
        ShowEntryProblem(rs_, "The START/END numbers are not valid.");
        view_.clearRangeBoxes = true;
        view_.focusFrom = true;
        return;
    }
    rangeFrom_ = from;
    rangeTo_ = to;
    const int category = ledgerMode_ == "P" ? selectedCategory_ : 0;
    // False means the user stopped before anything was printed; the frame then stays open with its
    // range for another try.
    if (PrintIncomeLedger(rs_, ledger_, from, to, category)) showPrintFrame(false);
}

void IncomeLedgerRun::cancelRange() { showPrintFrame(false); }

// Copies the whole master ledger, whatever range, category or sort is on display. The warning
// comes from 2201 transactions upwards; Cancel there leaves the clipboard untouched, because it is
// cleared only after the answer.
void IncomeLedgerRun::clipboardLedger() {
    const long count = ledger_.count();
    if (count == 0) return rs_.ui().beep();
    if (count > 2200) {
        const int a = rs_.ui().message(
            JoinLines({"About to send your Master Income Ledger to Windows ClipBoard.", "",
                       "WARNING: This could take a few minutes to do your " + std::to_string(count) +
                           " Transactions.  Are you sure that's Ok to do now?"}),
            MsgButtons::OKCancel, MsgIcon::None, "To Windows ClipBoard", 2);
        rs_.Answer = a;
        if (a == AnsCancel) return;
    }
    rs_.ui().setBusy(true);
    rs_.pf.clipboard.clear();
    rs_.pf.clipboard.setText(ledger_.masterClipboardText());
    rs_.ui().setBusy(false);
    rs_.ui().message(JoinLines({"Your Master Income Ledger has been sent to", "the Windows Clipboard.", "",
                                "(If you are going to export this to a database program,",
                                "there will be 10 fields -- corresponding to Date,",
                                "Student/Family Number, Name, Category, Amount, Tax,",
                                "Method of Payment, Total Paid, Reference, and Memo.",
                                "Then, use the database paste operation (Ctrl+V).", "",
                                "In a spreadsheet, there will be 10 columns, A thru J,",
                                "and " + std::to_string(count) + " rows.)"}),
                     MsgButtons::OK, MsgIcon::None, "ClipBoard Confirmation");
}

void IncomeLedgerRun::asciiFile() {
    if (ledger_.count() == 0) return rs_.ui().beep();
    view_.lstCatVisible = false;
    // Drawn once, before the question, so that the name the user agrees to, the file written and
    // the error message all carry the same number: 57 gives Inc57.txt throughout.
    const int n = drawFileNumber();
    const int a = rs_.ui().message("The Filename will be: [Inc" + std::to_string(n) + ".txt].  It will be located in the " +
                                       rs_.ActiveYear + "," + std::string(NewLine) + "Studio " +
                                       std::to_string(rs_.ActiveLocation) +
                                       " folder.  You can view this tab delimited file with the" + std::string(NewLine) +
                                       "Quillastep Browse operation.  Go to Lists, Other Lists, Browse.",
                                   MsgButtons::YesNo, MsgIcon::Question, "Make an ASCII FILE");
    rs_.Answer = a;
    if (a != AnsYes) return;
    rs_.ui().setBusy(true);
    const bool written = WriteIncomeTextFile(ledger_, rs_.LocationFolder, n);
    rs_.ui().setBusy(false);
    if (!written) {
        rs_.ui().beep();
        rs_.ui().message(JoinLines({"Quillastep could not write the file " + IncomeFileName(n) + ".",
                                    "Nothing has been saved; please try again."}),
                         MsgButtons::OK, MsgIcon::Error, "Make an ASCII FILE");
        return;
    }
    rs_.ui().message("Your Master Income Ledger has been sent to an ASCII file as per your request.", MsgButtons::OK,
                     MsgIcon::None, "ASCII Confirmation");
}

void IncomeLedgerRun::categoryMenu() {
    view_.rangeFrameVisible = false;
    for (std::size_t k = 0; k < 5; ++k) view_.rangeVisible[k] = true;
}

// Mode "D" makes categoryPicked fill the grid. The range goes back to the whole file, so that a
// category is not limited to the sixth that was last on display.
void IncomeLedgerRun::categoryDisplay() {
    gridToClipboard_ = 0;
    if (ledger_.count() == 0) return rs_.ui().beep();
    ledgerMode_ = "D";
    view_.lstCatVisible = true;
    rangeFrom_ = 1;
    rangeTo_ = ledger_.count();
}

void IncomeLedgerRun::categoryPrint() {
    if (ledger_.count() == 0) return rs_.ui().beep();
    // Read twice later: categoryPicked opens the print frame instead of the grid, and printRange
    // passes the category on instead of 0.
    ledgerMode_ = "P";
    view_.lstCatVisible = true;
    rangeFrom_ = 1;
    rangeTo_ = ledger_.count();
}

// Takes the position in the list, 0 to 29; any other index is ignored. The list closes whatever
// the answer, also when the category is then refused.
void IncomeLedgerRun::categoryPicked(int index) {
    if (index < 0 || index >= 30) return;
    view_.lstCatVisible = false;
    const int a = rs_.ui().message("Send this Grid to Windows ClipBoard?", MsgButtons::YesNo, MsgIcon::None,
                                   "Grid to ClipBoard?");
    rs_.Answer = a;
    if (a == AnsYes) {
        gridToClipboard_ = 1;
        rs_.pf.clipboard.clear();
    }
    // List positions start at 0 and categories at 1: position 20 is category 21, the first one
    // named from NSIC.DAT.
    selectedCategory_ = index + 1;
    // A name containing "--" marks a category that cannot be chosen, so neither the grid nor the
    // print frame opens for it.
    if (ledger_.categoryName(selectedCategory_).find("--") != std::string::npos) {
        ShowInvalidIncomeCategory(rs_);
        return;
    }
    if (ledgerMode_ == "D") fill();
    else showPrintFrame(true);
}

// Shows one of the six display ranges. With 600 transactions, option 2 covers 201 to 300 and
// option 5 covers 501 to 600.
void IncomeLedgerRun::rangeOption(int k) {
    if (k < 0 || k > 5) return;
    // The first range starts at 1, so a current range that starts there is taken as already shown:
    // the option is marked, rangeTo_ stays and the grid is not filled again.
    if (k == 0 && rangeFrom_ == 1) {
        view_.rangeSelected = 0;
        return;
    }
    const auto ranges = DisplayRanges(ledger_.count());
    view_.rangeSelected = k;
    rangeFrom_ = ranges[static_cast<std::size_t>(k)].from;
    rangeTo_ = ranges[static_cast<std::size_t>(k)].to;
    fill();
}

void IncomeLedgerRun::fontSelection() {
    const PrintJobFont job{32, "Courier New", 8};
    rs_.SuggestedFont = job.font;
    rs_.SuggestedFontSize = job.size;
    const int a = AskFontSelection(rs_, job);
    // Cancel, or a size of 100, falls back to size 10. The test below can then fail only on an
    // empty font name; a size of 0 reaches it when the user did not cancel.
    if (a == AnsCancel || rs_.PrintFontSize == 100) rs_.PrintFontSize = 10;
    if (rs_.PrintFontSize == 0 || Trim(rs_.PrintFont).empty()) {
        ShowFontProblem(rs_);
        rs_.ui().beep();
    }
}

// Opens the audit choice and puts fill into audit mode, which lasts beyond this audit. At level 1
// only the daily audit can be picked, and option 0 is forced so that a monthly or special choice
// made earlier does not remain.
void IncomeLedgerRun::audits() {
    view_.auditFramesVisible = true;
    auditMode_ = 1;
    view_.monthlyEnabled = view_.specialEnabled = !levelOne();
    if (levelOne()) view_.auditOption = 0;
}

// Options are 0 daily, 1 monthly and 2 special. A choice that audits() disabled is ignored here as
// well, so the rule does not depend on the window alone.
void IncomeLedgerRun::auditOption(int option) {
    if (option < 0 || option > 2) return;
    if ((option == 1 && !view_.monthlyEnabled) || (option == 2 && !view_.specialEnabled)) return;
    view_.auditOption = option;
    if (option != 2) return;
    view_.specialHighlighted = true;
    rs_.ui().message(JoinLines({"This option will allow you to display or print an audit beginning and ending",
                                "with any transaction numbers that you select."}),
                     MsgButtons::OK, MsgIcon::None, "HELP!  Special Audit . . .");
}

void IncomeLedgerRun::auditOutput(bool print) { view_.auditPrint = print; }

// Asks for the limits of the chosen audit, then prints or displays it. The answers are gathered in
// a local request, so a blank or refused entry leaves the previous audit_ unchanged.
void IncomeLedgerRun::auditOk() {
    auto blank = [](const std::optional<std::string>& a) { return !a || a->empty(); };
    AuditRequest request;
    if (view_.auditOption == 0) {
        request.kind = AuditKind::Daily;
        const auto a = rs_.ui().inputBox(
            JoinLines({"Enter the date of the day for which you want an audit.", "", "EXAMPLE:", "   January 3, 2001",
                       "   enter 01/03/2001  (mm/dd/yyyy)", "   All countries!", "", "The default is today."}),
            "Date of Daily Audit", FormatDate(rs_.pf.clock.now(), "mm/dd/yyyy"));
        // A cancelled or empty answer closes the audit frames here; in the monthly and special
        // audits it leaves them open for another choice.
        if (blank(a)) return hideAuditFrames();
        // Ten characters, as in 01/03/2001; the text becomes the audit's key as typed.
        if (a->size() != 10) {
            ShowEntryProblem(rs_, "That is not a valid date format.");
            return hideAuditFrames();
        }
        request.key = *a;
    } else if (view_.auditOption == 1) {
        request.kind = AuditKind::Monthly;
        const auto a = rs_.ui().inputBox(JoinLines({"Enter the number of the month for which you want an audit.", "",
                                                    "EXAMPLE:", "   for September, enter 09"}),
                                         "Monthly Audit");
        if (blank(a)) return;
        const double month = Val(*a);
        // Both the value and the length count: "09" passes, "9" is refused for its single
        // character and "13" for its value.
        if (month < 1 || month > 12 || a->size() != 2) {
            ShowEntryProblem(rs_, JoinLines({"That is not a valid month format.", "", "Use 01 thru 12."}));
            return hideAuditFrames();
        }
        // Taken as the two digits the dates are compared by ("9 " is September too).
        request.key = FormatNumber(static_cast<int>(month), "00");
    } else {
        request.kind = AuditKind::Special;
        const long count = ledger_.count();
        const auto a = rs_.ui().inputBox("Enter the number of the transaction with which you wish to BEGIN the audit.",
                                         "Special Audit");
        if (blank(a)) return;
        const double first = Val(*a);
        // Compared as a double before the conversion: a number too large for a long is refused
        // here, since converting it would be undefined.
        if (first < 1 || first > static_cast<double>(count)) {
            ShowEntryProblem(rs_, *a + " is not a valid transaction number.");
            return hideAuditFrames();
        }
        request.first = static_cast<long>(first);
        const auto b = rs_.ui().inputBox(
            JoinLines({"Start with Transaction # " + std::to_string(request.first) + ".", "",
                       "Enter the number of the transaction with which you wish to END the audit."}),
            "Special Audit");
        if (blank(b)) return;
        const double last = Val(*b);
        // END must lie after START once its fraction is cut off: after 5, both 5 and 5.9 are
        // refused and 6 passes. A special audit therefore spans at least two transactions.
        if (last < 1 || last > static_cast<double>(count) || static_cast<long>(last) <= request.first) {
            ShowEntryProblem(rs_, *b + " is not a valid transaction number.");
            return hideAuditFrames();
        }
        request.last = static_cast<long>(last);
        request.key = *b;
    }
    audit_ = request;
    hideAuditFrames();
    // Cleared before the question, so that only a Yes given here sends this audit to the
    // clipboard. Cancel shows nothing, although audit_ already holds the new request.
    gridToClipboard_ = 0;
    if (!view_.auditPrint) {
        const int a = rs_.ui().message("Do you want this audit sent to Windows ClipBoard?", MsgButtons::YesNoCancel,
                                       MsgIcon::None, "Send to ClipBoard?");
        rs_.Answer = a;
        if (a == AnsCancel) return;
        if (a == AnsYes) gridToClipboard_ = 1;
    }
    if (view_.auditPrint) PrintAudit(rs_, ledger_, audit_);
    else fill();
}

// Analyses the whole ledger, not the range on display. The lines go into view_ before the printer
// question, so they stay on view after a No and are the very lines printed after a Yes.
void IncomeLedgerRun::incomeAnalysis() {
    if (levelOne()) return;
    spreadsheetPrinting_ = 0;
    rs_.ui().setBusy(true);
    view_.analysisLines = AnalysisLines(ledger_, AnalyseIncome(ledger_));
    view_.analysisVisible = true;
    rs_.ui().setBusy(false);
    rs_.ui().beep();
    const int a = rs_.ui().message("Would you like this analysis sent to your printer?", MsgButtons::YesNo,
                                   MsgIcon::Question, "Income Analysis");
    rs_.Answer = a;
    if (a != AnsYes) return;
    PrintAnalysis(rs_, view_.analysisLines);
}

void IncomeLedgerRun::spreadsheet() {
    if (levelOne()) return;
    // Worked out once and used for both the printout and the lines on view, so the two agree. When
    // PrintSpreadsheet returns false, view_ keeps what it had.
    const IncomeSums sums = AnalyseIncome(ledger_);
    if (!PrintSpreadsheet(rs_, ledger_, sums)) return;
    spreadsheetPrinting_ = 1;
    view_.analysisLines = AnalysisLines(ledger_, sums);
    view_.analysisVisible = true;
}

// Worked out from the run state and not from ledger_, so the range and category on display have no
// bearing on it.
void IncomeLedgerRun::tuitionPotential() {
    if (levelOne()) return;
    rs_.ui().setBusy(true);
    const TuitionPotential t = ComputeTuitionPotential(rs_);
    rs_.ui().setBusy(false);
    rs_.ui().message(TuitionPotentialText(t), MsgButtons::OK, MsgIcon::None, "Tuition Potential Analysis");
}

void IncomeLedgerRun::profitAndLoss() {
    rs_.ui().message(JoinLines({"Profit and loss reports are made by the school's separate expense module.", "",
                                "This window reports the income only."}),
                     MsgButtons::OK, MsgIcon::Information, "Profit/Loss Reports");
}

// Tells the caller whether an analysis was there to close; on false nothing has been changed. It
// clears what the window shows, while the ledger mode and the range stay.
bool IncomeLedgerRun::closeAnalysis() {
    if (!view_.analysisVisible) return false;
    view_.analysisLines.clear();
    view_.analysisVisible = false;
    view_.rangeSelected = -1;
    for (std::size_t k = 0; k < 5; ++k) view_.rangeVisible[k] = false;
    view_.rangeFrameVisible = false;
    hideAuditFrames();
    view_.label1.clear();
    view_.total.clear();
    showPrintFrame(false);
    return true;
}

// Prints view_.rows as they stand, including the order left by the header clicks. Level 1 is
// refused before anything else happens.
void IncomeLedgerRun::printThisDisplay() {
    if (rs_.AccessLevel == 1) {
        rs_.ui().beep();
        rs_.ui().message("Sorry, A Level 2 Password is required for this operation.", MsgButtons::OK, MsgIcon::None,
                         "Quillastep");
        return;
    }
    std::string suffix;
    // The sign is tested first because -1 turned into an index would be huge. The caption is empty
    // if no ranges were ever set up, as in a file of 300 or fewer; otherwise the suffix reads like
    // " - Trans. 1 to 100".
    if (view_.rangeSelected >= 0 && !view_.rangeCaptions[static_cast<std::size_t>(view_.rangeSelected)].empty())
        suffix = " - Trans. " + view_.rangeCaptions[static_cast<std::size_t>(view_.rangeSelected)];
    const int a = rs_.ui().message(
        JoinLines({"This will print the Income Ledger exactly as currently displayed on your screen.", "",
                   "Make certain that your printer is ON.  The printing will start as soon as you click Ok."}),
        MsgButtons::OKCancel, MsgIcon::None, "Print Ledger As Displayed" + suffix);
    rs_.Answer = a;
    if (a == AnsCancel) return;
    // A category's title leaves out the range, since a category is searched through the whole
    // file; the master title carries it.
    const std::string title = ledgerMode_ == "D" ? ledger_.categoryName(selectedCategory_) + " Ledger as Displayed"
                                                 : "Master Income Ledger as Displayed " + suffix;
    PrintLedgerAsDisplayed(rs_, ledger_, view_.rows, title);
    view_.printDisplayVisible = false;
}

// Reorders the displayed rows in place, without reading the selection again. Being stable, a click
// on Category and then on Name leaves the categories in order within each name.
void IncomeLedgerRun::sortBy(int column) { SortRowsByColumn(ledger_, view_.rows, column); }

// Finds the record to open for a clicked row. The row is a position in view_.rows, counted from 0,
// so it still points to the right transaction after a sort. An empty jump comes back for a row
// outside the grid, a payer that is neither student nor family, or an account not found.
AccountJump IncomeLedgerRun::rowClicked(int row) {
    if (row < 0 || row >= static_cast<int>(view_.rows.size())) return {};
    const std::string payer = ledger_.payer(view_.rows[static_cast<std::size_t>(row)]).Number;
    // The last five characters are the account number: "S-00038" gives "00038", hence 38. The
    // first letter then decides between the student and the family file; "NonStud" matches
    // neither.
    const std::string digits = payer.size() > 5 ? payer.substr(payer.size() - 5) : payer;
    const int number = static_cast<int>(Val(digits));
    if (payer.rfind("S", 0) == 0) {
        if (number <= 0) return {};
        rs_.LookupNumber = number;
        const long recNo = StRecordNum(rs_, number);
        if (recNo == 0) {
            ShowStudentNotFound(rs_);
            return {};
        }
        return {AccountJump::Student, recNo};
    }
    if (payer.rfind("F", 0) == 0) {
        if (number == 0) return {};
        const long recNo = FmRecordNum(rs_, number);
        // Record 0 means that no such family is on file; the transaction may outlive the account
        // it was posted to.
        if (recNo == 0) {
            ShowEntryProblem(rs_, "There is no Family " + std::to_string(number) + "." + std::string(NewLine) +
                                      "Maybe they have been deleted?");
            return {};
        }
        return {AccountJump::Family, recNo};
    }
    return {};
}

}  // namespace quill
