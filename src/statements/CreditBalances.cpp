/*
 * Collects the accounts that have a negative balance in at least one category and shows, prints,
 * copies or writes them to a text file. The gathering is shared: Credits reads one record,
 * CollectCreditBalances runs it over students and then families, and the outputs work from the
 * CreditBalances it returns. The two report runs ask their questions first, then clear the view,
 * collect, report data problems, put out the list and fill the clipboard last. The file run asks
 * nothing and goes from its notice straight to collecting and writing. RunState and ARState carry
 * the shared settings, and the total is given only at AccessLevel 2.
 */
#include "statements/CreditBalances.h"

#include <cmath>

#include "common/Files.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// A negative count gives an empty string, because casting it to size_t unchecked would ask for a
// huge one.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), ' '); }

// Serves student and family records alike, since both have Number, Name and CategoryBalances.
// Category 0 takes in categories 1 to 20, any other value just that one. With -25 in category 3
// and 10 in category 5, a run over all categories keeps one amount and Sum is -25, not -15: what
// is owed in one category is never set off against a credit in another. Credits are also added to
// the caller's total, which therefore runs on from account to account.
template <class Rec>
ARAccount Credits(RunState& rs, const Rec& rec, int category, Money& total) {
    ARAccount acc;
    acc.Number = rec.Number;
    acc.Name = rec.Name;
    const int from = category == 0 ? 1 : category, to = category == 0 ? 20 : category;
    for (int k = from; k <= to; ++k) {
        const Money m = rec.CategoryBalances[static_cast<std::size_t>(k)];
        // Zero and positive balances are passed over, so an empty Amounts afterwards means that
        // the account has no credit here.
        if (!(m < Money{})) continue;
        AddChecked(rs, total, m, rec.Name, true);
        AddChecked(rs, acc.Sum, m, rec.Name, true);
        acc.Amounts.emplace_back(k, m);
        // The single-category text leaves out the category number, which is the same for every
        // account of that run.
        acc.CategoryText += category == 0 ? CategoryTextEntry(k, m) : " " + ARAmount(m) + "; ";
    }
    // The leading space is added once, and only where there is text to set off.
    if (!acc.CategoryText.empty()) acc.CategoryText.insert(0, " ");
    return acc;
}

}  // namespace

// The lists follow NameOrder, which gives positions in the loaded records, and leave those records
// where they are. One Total runs through both loops, so it covers students and families together.
CreditBalances CollectCreditBalances(RunState& rs, int category) {
    CreditBalances c;
    ARState& a = ARJobs(rs);
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    a.AccountKind = "S";
    for (std::size_t i : NameOrder(students)) {
        const StudentRecord& st = students[i];
        // A student with a family number is skipped before Credits runs, so that student's own
        // balances reach neither the list nor the total.
        if (st.FamilyNo != 0) continue;
        ARAccount acc = Credits(rs, st, category, c.Total);
        if (acc.Amounts.empty()) continue;
        acc.Kind = 'S';
        acc.Heading = StudentHeading(st);
        c.Students.push_back(std::move(acc));
    }
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    // AccountKind is "S" only during the student loop and has to be empty again before the first
    // family is read.
    a.AccountKind.clear();
    for (std::size_t i : NameOrder(families)) {
        const FamilyRecord& f = families[i];
        ARAccount acc = Credits(rs, f, category, c.Total);
        if (acc.Amounts.empty()) continue;
        acc.Kind = 'F';
        acc.Heading = FamilyHeading(f);
        c.Families.push_back(std::move(acc));
    }
    return c;
}

std::string CreditBalanceFileText(RunState& rs, const CreditBalances& c) {
    const ARState& a = ARJobs(rs);
    std::vector<std::string> out;
    out.push_back(Spaces(9) + " Master Credit Balance List");
    out.push_back(Spaces(9) + " File created " + TodayShortDate(rs));
    out.emplace_back();
    auto section = [&](const std::vector<ARAccount>& accounts) {
        for (const ARAccount& acc : accounts) {
            out.emplace_back();
            for (const std::string& line : AccountLines(acc, a.CategoryShortNames)) out.push_back(Spaces(4) + line);
            // An account with several amounts gets a second blank line after it, counting the one
            // that opens the next account. An account with one amount is followed by that one
            // alone.
            if (acc.Amounts.size() > 1) out.emplace_back();
        }
    };
    section(c.Students);
    out.emplace_back();
    out.push_back(Spaces(14) + "Family Accounts");
    section(c.Families);
    if (rs.AccessLevel == 2) {
        out.emplace_back();
        out.push_back(Spaces(4) + "Total Credit Balances in this file is " + ARCurrency(c.Total) + ".");
    }
    return JoinLinesCrLf(out) + "\r\n";
}

namespace {

// The questions before a credit report: print or show, the printer's, the clipboard's.
struct CreditRun {
    bool print = false;
    // Stays false for a displayed list, as the question is put only when printing.
    bool blankLine = false;
    bool clipboard = false;
};

// Gives nullopt when BeginReport returns false or the blank line question is cancelled, and the
// caller then stops before it has touched the view. The texts are taken by value so that they live
// in the coroutine's own frame while it waits for answers. A No to the clipboard question does not
// end the run.
Dialogue<std::optional<CreditRun>> AskCreditRun(RunState& rs, std::string printText, std::string printTitle) {
    CreditRun run;
    const Reply print = co_await Ask(printText, MsgButtons::YesNo, MsgIcon::Question, printTitle);
    run.print = print == Reply::Yes;
    rs.PrintJobId = 7;
    if (run.print) {
        const bool begun = co_await ask::BeginReport(rs, 7, "Courier New  or  Courier", 10);
        if (!begun) co_return std::nullopt;
        co_await Beep();
        const std::string format =
            JoinLines({"Quillastep can print your Master AR list with a blank line (space) between each student "
                       "entry.  Some studios believe that such a format is a little easier to read and use.",
                       "", "Do you want that blank line?"});
        const Reply answer =
            co_await Ask(format, MsgButtons::YesNoCancel, MsgIcon::Question, "Optional AR List Format");
        if (answer == Reply::Cancel) co_return std::nullopt;
        run.blankLine = answer == Reply::Yes;
    }
    const Reply clipboard = co_await Ask("Do you want to send the list to Windows Clipboard?", MsgButtons::YesNo,
                                         MsgIcon::Question, "Send List to Clipboadr?");
    run.clipboard = clipboard == Reply::Yes;
    // The clipboard is emptied here, but the list goes into it only at the end of the run, in
    // CopyToClipboard.
    if (run.clipboard) rs.pf.clipboard.clear();
    co_return run;
}

// Replaces whatever lst1 held, students first and then families. The total is left to the caller,
// whose wording differs between the two reports.
void ShowCreditLines(ARView& v, const CreditBalances& c, const std::string& title) {
    v.lst1.clear();
    for (const auto* section : {&c.Students, &c.Families})
        for (const ARAccount& acc : *section)
            v.lst1.push_back(ARDisplayLine(acc.Name, acc.Kind, acc.Number, acc.CategoryText));
    v.lst1Visible = true;
    v.arTitle = title;
    v.arTitleVisible = true;
}

Dialogue<> CopyToClipboard(RunState& rs, std::string title, std::vector<std::string> lines) {
    // Each line one text field as a spreadsheet reads it back (a name that begins like a formula
    // gets its apostrophe).
    std::string text = SheetText(title + " as of - " + TodayShortDate(rs), SheetTab) + "\n\r";
    for (const std::string& line : lines) text += SheetText(line, SheetTab) + "\r";
    rs.pf.clipboard.setText(text);
    co_await Ask(
        "This list has been sent to Windows Clipboard.  You can paste it into many word processor "
        "programs - WordPad, for example.",
        MsgButtons::OK, MsgIcon::Information, "Windows Clipboard");
}

// The printed report: the student accounts, then the families, then the total.
template <class LinesOf>
Dialogue<> PrintCredits(RunState& rs, const CreditBalances& c, bool blankLine, LinesOf linesOf) {
    // The list and whatever linesOf captures by reference belong to the calling coroutine. They
    // stay alive because the caller waits on this one until the footer is printed.
    Printer& p = rs.pf.printer;
    co_await ask::PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    auto bold = [&](const char* text) {
        p.setBold(true);
        p.printAtColumn(rs.HorizontalNudge + 16, text);
        p.setBold(false);
    };
    bold("Student Accounts");
    const int col = rs.HorizontalNudge + 10;
    auto section = [&](const std::vector<ARAccount>& accounts, int pageLines) {
        for (const ARAccount& acc : accounts) {
            const std::vector<std::string> lines = linesOf(acc);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Measured before the blank line and the text are printed, so ARPageBreakTest
                // works with the room that was there before this line.
                const double room = RoomLeft(rs);
                if (i == 0 && blankLine) p.print("");
                p.printAtColumn(col, lines[i]);
                // A last line beyond the number of amounts counts as the account's total line: 3
                // amounts with 4 lines make i = 3 the total, followed by a blank line in place of
                // the page break test. One amount on one line fails the test, as 1 is not greater
                // than 1, and goes to the page break test.
                const bool totalLine = i + 1 == lines.size() && lines.size() > acc.Amounts.size();
                if (totalLine) p.print("");
                else ARPageBreakTest(rs, room, pageLines);
            }
        }
    };
    section(c.Students, 6);
    p.setBold(true);
    p.print("");
    p.printAtColumn(rs.HorizontalNudge + 16, "Family Accounts");
    p.setBold(false);
    section(c.Families, 5);
    if (rs.AccessLevel == 2) {
        p.setBold(true);
        p.print("");
        p.printAtColumn(col, "Total Credit Balances for this printout is " + ARCurrency(c.Total) + ".");
    }
    p.setBold(false);
    co_await ask::PrintFooterAndEnd(rs);
}

// Builds the lines just as ShowCreditLines does, so the clipboard gets the same entries in the
// same order, even when the report was printed.
std::vector<std::string> ShownLines(const CreditBalances& c) {
    std::vector<std::string> lines;
    for (const auto* section : {&c.Students, &c.Families})
        for (const ARAccount& acc : *section)
            lines.push_back(ARDisplayLine(acc.Name, acc.Kind, acc.Number, acc.CategoryText));
    return lines;
}

// Called once the questions are answered, so a cancelled run leaves the earlier list in view. A
// printed run does not fill the view again, and it stays cleared. The window raised here is taken
// down in EndCreditRun.
Dialogue<> StartCreditRun(RunState& rs, ARView& v) {
    ARJobs(rs).AccountKind.clear();
    Records(rs).PanelMode = 0;
    v.frameVisible = false;
    v.lst1.clear();
    v.lst1Visible = false;
    v.arTitleVisible = false;
    v.totalVisible = false;
    co_await BusyWindowUp();
}

// After the busy pointer is off.
Dialogue<> EndCreditRun(RunState& rs) {
    co_await BusyWindowDown();
    co_await ask::ShowOperationCompleted(rs);
}

}  // namespace

// Returns false only when the questions were broken off, and true once the list has been shown or
// printed.
Dialogue<bool> CreditBalancesAllCategories(RunState& rs, ARView& v) {
    const std::string question = JoinLines(
        {"      This report is by default a Display.      ", "", "      Would you like to print it instead?      "});
    const auto run = co_await AskCreditRun(rs, question, "Print the Credit Balance Report?");
    if (!run) co_return false;
    co_await StartCreditRun(rs, v);
    co_await BusyOn();
    const CreditBalances c = CollectCreditBalances(rs, 0);
    co_await SayARDataProblems(rs);
    const std::string title = "Accounts with A Credit Balance - All Categories";
    if (run->print) {
        rs.ReportTitle = title;
        const auto& names = ARJobs(rs).CategoryShortNames;
        const auto linesOf = [&](const ARAccount& acc) { return AccountLines(acc, names); };
        co_await PrintCredits(rs, c, run->blankLine, linesOf);
    } else {
        ShowCreditLines(v, c, "Accounts with A Credit Balance");
        v.totalVisible = rs.AccessLevel == 2;
        v.total = "Total Credit Balances Displayed = " + ARCurrency(c.Total);
    }
    co_await BusyOff();
    co_await EndCreditRun(rs);
    if (run->clipboard) co_await CopyToClipboard(rs, title, ShownLines(c));
    co_return true;
}

// The notice has just an OK button, so the run always goes on to the writing. False means that the
// file could not be written.
Dialogue<bool> CreditBalanceListToFile(RunState& rs) {
    const std::string about = JoinLines(
        {"Quillastep will create an ASCII Text File of the Credit Balance List for All Categories.",
         "The format will be similar to the printout of the list.", "",
         "The file will be in the " + rs.ActiveYear + ", Studio " + std::to_string(rs.ActiveLocation) +
             " folder.  The Filename is: [Credit Balance List.txt].",
         "", "You can easily find it and display it's contents through the Quillastep Browse Operation.",
         "Go to Lists, Other Lists, then Browse.", "",
         "You can import this file into most word processing programs.  You can also E-Mail it", "as an attachment."});
    co_await Ask(about, MsgButtons::OK, MsgIcon::Information, "Make Credit Balance List ASCII File");
    ARJobs(rs).AccountKind.clear();
    Records(rs).PanelMode = 0;
    co_await BusyWindowUp();
    co_await BusyOn();
    const std::string text = CreditBalanceFileText(rs, CollectCreditBalances(rs, 0));
    co_await SayARDataProblems(rs);
    // The result is kept until the busy pointer and window are gone, so both outcomes leave the
    // screen in the same state before the user is told.
    const bool written = WriteFileAtomic(FindNoCasePath(rs.LocationFolder, CreditBalanceFileName), text);
    co_await BusyOff();
    co_await BusyWindowDown();
    if (!written) {
        std::string name = CreditBalanceFileName, after = "  Nothing was written.",
                    title = "Make Credit Balance List ASCII File";
        co_await SayListFileNotWritten(rs, std::move(name), std::move(after), std::move(title));
        co_return false;
    }
    co_await ask::ShowOperationCompleted(rs);
    co_return true;
}

Dialogue<bool> CreditBalancesOneCategory(RunState& rs, ARView& v) {
    const auto entry = co_await AskText("Enter the Category Number for which you want this Credit Balance Report.",
                                        "Credit Balance Report - One Category");
    const double typed = entry ? Val(*entry) : 0;
    // Rounds to the nearest whole number, halves away from zero: 2.6 becomes 3, 0.5 becomes 1 and
    // 20.5 becomes 21, which is refused.
    const long k = std::lround(typed);
    // The range must hold before k is used as an index into CategoryShortNames. Zero has to be
    // refused as well, because CollectCreditBalances would take it to mean all categories.
    if (!entry || k < 1 || k > 20) {
        co_await Beep();
        co_return false;
    }
    const std::string name = Trim(ARJobs(rs).CategoryShortNames[static_cast<std::size_t>(k)]);
    const std::string question = JoinLines({"This report is by default a Display of " + name + " Credit Balances.", "",
                                            "Would you like to print it instead?"});
    const auto run = co_await AskCreditRun(rs, question, "Print Credit Balance Report for " + name + "?");
    if (!run) co_return false;
    co_await StartCreditRun(rs, v);
    co_await BusyOn();
    const CreditBalances c = CollectCreditBalances(rs, static_cast<int>(k));
    co_await SayARDataProblems(rs);
    const std::string title = "Accounts with A Credit Balance for " + name;
    if (run->print) {
        rs.ReportTitle = title;
        // One category gives each account a single amount, so Sum equals that amount and one line
        // is enough. PrintCredits then finds no total line.
        const auto linesOf = [&](const ARAccount& acc) {
            return std::vector<std::string>{acc.Heading + " " + name + " " + ARAmount8(acc.Sum)};
        };
        co_await PrintCredits(rs, c, run->blankLine, linesOf);
    } else {
        ShowCreditLines(v, c, title);
        v.totalVisible = rs.AccessLevel == 2;
        v.total = "Total Credit Balances this Display = " + ARCurrency(c.Total);
    }
    co_await BusyOff();
    co_await EndCreditRun(rs);
    if (run->clipboard) co_await CopyToClipboard(rs, title, ShownLines(c));
    co_return true;
}

}  // namespace quill
