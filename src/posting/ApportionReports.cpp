/*
 * Adds up the amounts apportioned to classes, by month, by income category or for all classes over
 * the school year, and lays them out for screen, printer and file. The free functions do the sums
 * and build the lines from records passed in. The ApportionReports coroutines ask the questions,
 * reread the transactions, call those functions and drive the printer and the busy pointer.
 * askReportClass() leaves its answer in reportClass_, which the two single-class reports then use,
 * so it has to run first.
 */
#include "posting/ApportionReports.h"

#include <cmath>

#include "books/ClassRecord.h"
#include "books/TransactionFile.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/Printer.h"
#include "posting/Apportion.h"
#include "posting/IncomeCategories.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

constexpr int MonthReportJob = 56;
constexpr int MasterReportJob = 55;
constexpr const char* MonthReportTitle = "Class Income Apportionment Report by Month";
constexpr const char* MasterTitle = "Class Income Distribution Master List";

std::string CurIn10(Money m) { return RightAlign(FormatMoney(m, "Currency"), 10); }

// The amount starts after 17 + 5 + 6 = 28 characters, the same place as in a month line (17, a
// name of 9, then 2), so the total stands under its column.
std::string TotalLine(Money sum) { return std::string(17, ' ') + "Total" + std::string(6, ' ') + CurIn10(sum); }

std::string ClassFields(const ClassRecord& c) {
    return PadField(c.ClassDay, 4) + PadField(c.ClassTime, 14) + PadField(c.Description, 14) + PadField(c.Teacher, 18);
}

// The busy pointer, and the busy window as the printouts show it.
Dialogue<> ShowBusy(RunState& s) {
    co_await BusyOn();
    co_await BusyWindowUp();
}

// Undoes ShowBusy in reverse order.
Dialogue<> CloseBusy(RunState& s) {
    co_await BusyWindowDown();
    co_await BusyOff();
}

// The school-year column of a calendar month: September 1 .. August 12.
int SchoolColumn(int month) { return month >= 9 ? month - 8 : month + 4; }

}  // namespace

// Nine characters hold the longest name, September, so the amounts after it line up. A number
// outside 1 to 12 gives an empty text.
std::string PaddedMonthName(int month) {
    static const char* names[13] = {"",     "January", "February", "March",     "April",   "May",      "June",
                                    "July", "August",  "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? PadField(names[month], 9) : std::string();
}

std::string ApportionClassLine(int classNo, const ClassRecord& cls) {
    return FormatNumber(classNo, "###") + " " + ClassFields(cls);
}

// Totals sit at their calendar month, 1 to 12; element 0 stays zero. classNo must be at least 1,
// because 0 is what empty slots hold.
std::array<Money, 13> ClassMonthTotals(const std::vector<TransactionRecord>& trans, int classNo) {
    std::array<Money, 13> totals{};
    for (const auto& t : trans) {
        if (!CountsAsIncome(t)) continue;
        const int m = t.PostingDate.month();
        // Drops a date without a usable month and keeps the index in range.
        if (m < 1 || m > 12) continue;
        // All slots are read, so a class entered twice gets both amounts: 50.00 in slot 1 and
        // 25.00 in slot 4 add 75.00.
        for (std::size_t k = 1; k <= 25; ++k)
            if (t.ApportionClasses[k] == classNo) totals[static_cast<std::size_t>(m)].addChecked(t.ApportionAmounts[k]);
    }
    return totals;
}

// Months without income are listed as well, and the total is summed from the same values that are
// listed.
std::vector<std::string> ClassByMonthLines(const std::array<Money, 13>& totals, const std::string& classLine) {
    std::vector<std::string> out;
    out.push_back(std::string(6, ' ') + MonthReportTitle);
    out.push_back("");
    out.push_back("");
    Money sum;
    for (int m = 1; m <= 12; ++m) {
        const Money v = totals[static_cast<std::size_t>(m)];
        sum.addChecked(v);
        out.push_back(std::string(17, ' ') + PaddedMonthName(m) + "  " + CurIn10(v));
    }
    out.push_back("");
    out.push_back(TotalLine(sum));
    out.push_back("");
    out.push_back("");
    out.push_back(" " + classLine);
    return out;
}

// Leaves out the title and the class line, which classByMonth() prints itself ahead of these, and
// moves the rest 12 characters right.
std::vector<std::string> ClassByMonthPrintLines(const std::array<Money, 13>& totals) {
    std::vector<std::string> out;
    const std::string lead(12, ' ');
    Money sum;
    for (int m = 1; m <= 12; ++m) {
        const Money v = totals[static_cast<std::size_t>(m)];
        sum.addChecked(v);
        out.push_back(lead + std::string(17, ' ') + PaddedMonthName(m) + "  " + CurIn10(v));
    }
    out.push_back("");
    out.push_back(lead + TotalLine(sum));
    return out;
}

std::array<Money, 21> ClassCategoryTotals(const std::vector<TransactionRecord>& trans, int classNo, int month) {
    std::array<Money, 21> totals{};
    for (const auto& t : trans) {
        // Categories 21 to 30 are left out, so this report can come to less than the monthly one:
        // 100.00 in category 3 and 40.00 in category 25 give 140.00 there and 100.00 here.
        if (t.Category < 1 || t.Category > 20) continue;
        // With 13 the date isn't looked at, so a transaction that ClassMonthTotals drops for its
        // month still counts here.
        if (month != 13 && t.PostingDate.month() != month) continue;
        for (std::size_t k = 1; k <= 25; ++k)
            if (t.ApportionClasses[k] == classNo) totals[static_cast<std::size_t>(t.Category)].addChecked(t.ApportionAmounts[k]);
    }
    return totals;
}

std::vector<std::string> ClassByCategoryLines(const std::array<Money, 21>& totals, const IncomeCategories& cats,
                                              const std::string& classLine, int month) {
    std::vector<std::string> out;
    out.push_back(" Class Income Apportionment Report by Income Category");
    out.push_back("");
    out.push_back("");
    Money sum;
    for (std::size_t c = 1; c <= 20; ++c) {
        // Only categories of kind "T" are listed, and the sum skips the others too, so the total
        // agrees with the rows above it.
        if (cats.Kinds[c] != "T") continue;
        sum.addChecked(totals[c]);
        out.push_back(std::string(15, ' ') + cats.Labels[c] + "  " + CurIn10(totals[c]));
    }
    out.push_back("");
    out.push_back(TotalLine(sum));
    out.push_back("");
    out.push_back("");
    out.push_back(" " + classLine);
    out.push_back(" Income Received During " + (month >= 1 && month <= 12 ? PaddedMonthName(month) : "All Months"));
    return out;
}

std::vector<MasterRow> MasterTotals(const std::vector<TransactionRecord>& trans, long classCount) {
    // One row more than there are classes, so that a class number is its own index; row 0 stays
    // unused. A negative count is treated as none.
    std::vector<MasterRow> rows(static_cast<std::size_t>(std::max(0L, classCount) + 1));
    for (const auto& t : trans) {
        if (!CountsAsIncome(t)) continue;
        const int m = t.PostingDate.month();
        if (m < 1 || m > 12) continue;
        // The school year starts in September: month 9 goes to column 1, December to 4, January to
        // 5 and August to 12.
        const auto col = static_cast<std::size_t>(SchoolColumn(m));
        for (std::size_t k = 1; k <= 25; ++k) {
            const int c = t.ApportionClasses[k];
            // Skips empty slots, which hold 0, and numbers above the class count, which have no
            // row.
            if (c < 1 || c > classCount) continue;
            rows[static_cast<std::size_t>(c)][col].addChecked(t.ApportionAmounts[k]);
            // Element 0 gathers the year's total: 100.00 dated October is added to column 2 and
            // here.
            rows[static_cast<std::size_t>(c)][0].addChecked(t.ApportionAmounts[k]);
        }
    }
    return rows;
}

std::vector<std::string> MasterGridRow(int classNo, const MasterRow& row) {
    std::vector<std::string> cells;
    cells.push_back(RightAlign(std::to_string(classNo), 3));
    for (std::size_t c = 1; c <= 12; ++c) cells.push_back(RightAlign(FormatMoney(row[c], "##,##0.00"), 9));
    // The total is kept first in the row but shown last, after the twelve months.
    cells.push_back(RightAlign(FormatMoney(row[0], "##,##0.00"), 9));
    return cells;
}

std::string MasterClassLine(int classNo, const ClassRecord& cls) {
    return "   " + (" " + std::to_string(classNo)) + " " + ClassFields(cls);
}

// While the amounts fit their widths, the line is 2 + 12 x 10 + 10 = 132 characters and then a
// tab.
std::string MasterAmountLine(const MasterRow& row) {
    std::string out = "  ";
    for (std::size_t c = 1; c <= 12; ++c) out += "  " + RightAlign(FormatMoney(row[c], "#,##0.00"), 8);
    out += " " + RightAlign(FormatMoney(row[0], "##,##0.00"), 9);
    out += "\t";
    return out;
}

// ---- the flows --------------------------------------------------------------------------------

ApportionReports::ApportionReports(RunState& s) : s_(s) {}

Dialogue<std::vector<TransactionRecord>> ApportionReports::transactions() {
    // Each report reopens the file to count what is there now. If that fails, the count becomes 0
    // instead of keeping an older figure.
    if (!OpenTransFile(s_)) s_.TransCount = 0;
    auto all = ReadTransactions(s_, s_.LocationFolder);
    co_await ask::SayDamagedAmounts(s_);
    co_return all;
}

std::string ApportionReports::classLine(int classNo) {
    const auto cls = ReadClass(s_, classNo);
    // An unreadable class gives an empty line, and the report goes on without its details.
    return cls ? ApportionClassLine(classNo, *cls) : std::string();
}

Dialogue<int> ApportionReports::askReportClass() {
    // Cleared first, so a cancelled or refused question can't leave the previous report's class
    // behind.
    reportClass_ = 0;
    const long count = CountClasses(s_);
    const std::string prompt =
        JoinLines({"Enter the number of the class for which you want", "a Class Income Distribution Report."});
    const auto typed = co_await AskText(prompt, "Report for What Class?");
    if (!typed || typed->empty()) co_return 0;
    const double v = Val(*typed);
    // The limits are tested before the fraction is cut off: with 12 classes, 3.7 becomes class 3
    // but 12.5 is refused.
    if (!(v >= 1 && v <= static_cast<double>(count))) {
        co_await Beep();
        co_return 0;
    }
    reportClass_ = static_cast<int>(std::trunc(v));
    co_return reportClass_;
}

Dialogue<std::optional<std::vector<std::string>>> ApportionReports::classByMonth(bool print) {
    const int chosen = co_await askReportClass();
    // Covers both a cancelled question and a refused number; nothing has been printed or made busy
    // yet.
    if (chosen == 0) co_return std::nullopt;
    const std::string line = classLine(reportClass_);
    Printer& p = s_.pf.printer;
    if (print) {
        const bool go = co_await ask::BeginReport(s_, MonthReportJob);
        if (!go) co_return std::nullopt;
        s_.ReportTitle = MonthReportTitle;
        co_await ask::PrintPageHeader(s_, s_.ReportTitle);
        s_.ReportColumns = std::string(5, ' ') + line;
        s_.PrintColumn = 1;
        PrintBoldLine(s_, s_.ReportColumns);
        // Puts the report's own font, size and weight back after the bold heading, ready for the
        // month lines.
        p.setFontName(s_.PrintFont);
        p.setFontSize(s_.PrintFontSize);
        p.setBold(false);
    } else {
        co_await ShowBusy(s_);
    }
    const auto trans = co_await transactions();
    const auto totals = ClassMonthTotals(trans, reportClass_);
    // The caller gets the screen form in either case; the printer is sent its own, shorter lines.
    std::vector<std::string> lines = ClassByMonthLines(totals, line);
    if (print) {
        for (const auto& l : ClassByMonthPrintLines(totals)) p.print(l);
        const bool printed = co_await ask::PrintFooterAndEnd(s_);
        // Completion is announced only when the footer step says the printing went through.
        if (printed) co_await ask::ShowOperationCompleted(s_);
    } else {
        co_await CloseBusy(s_);
    }
    co_return lines;
}

Dialogue<std::optional<std::vector<std::string>>> ApportionReports::classByCategory() {
    const int chosen = co_await askReportClass();
    if (chosen == 0) co_return std::nullopt;
    const std::string prompt = JoinLines(
        {"Enter the number of the Month (1 - 12) in which the income was received.", "", "Enter [13] for all months."});
    const auto typed = co_await AskText(prompt, "Any Specific Month?");
    const std::string t = typed ? Trim(*typed) : std::string();
    const double v = Val(t);
    // Accepts digits alone, so "1.5", "-3" and "5x" are refused whatever number Val finds in them.
    // A cancelled box counts as empty and is refused with a beep as well.
    const bool whole = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    if (!whole || v < 1 || v > 13) {
        co_await Beep();
        co_return std::nullopt;
    }
    const int month = static_cast<int>(v);
    const std::string line = classLine(reportClass_);
    const IncomeCategories cats = IncomeCategories::read(s_.LocationFolder);
    // Goes up after the last question, so no input box opens under the busy window.
    co_await ShowBusy(s_);
    const auto trans = co_await transactions();
    std::vector<std::string> lines = ClassByCategoryLines(ClassCategoryTotals(trans, reportClass_, month), cats, line, month);
    co_await CloseBusy(s_);
    co_return lines;
}

Dialogue<std::optional<std::vector<std::vector<std::string>>>> ApportionReports::master(bool print) {
    const auto trans = co_await transactions();
    const std::vector<ClassRecord> classes = ReadAllClasses(s_);
    // Counted from the records just read, so each k from 1 to count has both a class at k - 1 and
    // a totals row at k.
    const long count = static_cast<long>(classes.size());
    const std::vector<MasterRow> totals = MasterTotals(trans, count);
    const auto filePath = FindNoCasePath(s_.LocationFolder, ApportionMasterFileName);
    const std::string fileText = PathText(filePath);
    Printer& p = s_.pf.printer;

    if (print) {
        s_.PrintJobId = MasterReportJob;
        const std::string text =
            JoinLines({"This report will be printed and sent to a file.  The Filename will be:", fileText + "."});
        const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, "Master Apportion Report");
        if (go != Reply::OK) {
            co_await Beep();
            co_return std::nullopt;
        }
        // The copies and font questions come before the file is touched.
        const bool begun = co_await ask::BeginReport(s_, MasterReportJob);
        if (!begun) co_return std::nullopt;
        s_.ReportTitle = MasterTitle;
        co_await ask::PrintPageHeader(s_, s_.ReportTitle);
        p.setFontName(s_.PrintFont);
        p.setFontSize(s_.PrintFontSize);
        p.setBold(false);
        p.setCurrentX(0);
        p.setCurrentY(1500 + 90 * s_.VerticalNudge);
        p.print(MasterColumnHeader);
        p.print("");
    } else {
        co_await BusyOn();
    }

    std::string file;
    // The file's text is gathered in memory beside the printing and written in one go after the
    // last class.
    if (print) {
        file += std::string(MasterTitle) + "\r\n";
        file += std::string(MasterFileColumnHeader) + "\r\n";
        file += "\r\n";
    }
    // Holds the height of the class printed last. With no nudge the first stands at 1900 and the
    // 32nd at 14300; the 33rd would come to 14700, past 14400, and starts a new page.
    double block = 1500 + 90 * s_.VerticalNudge;
    std::vector<std::vector<std::string>> rows;
    for (long k = 1; k <= count; ++k) {
        const MasterRow& row = totals[static_cast<std::size_t>(k)];
        if (print) {
            const ClassRecord& cls = classes[static_cast<std::size_t>(k - 1)];
            const double y = block + 400;
            block = y;
            if (y > 14400) {
                // Has to come before page() is read, so that the heading carries the new page's
                // number.
                p.newPage();
                p.setCurrentX(0);
                p.setCurrentY(365 + 90 * s_.VerticalNudge);
                p.printAtColumn(84, " CLASS INCOME DISTRIBUTION MASTER LIST - Page" + std::to_string(p.page()));
                p.print("");
                p.print("");
                p.print(MasterColumnHeader);
                p.print("");
                // The class that caused the break prints directly under the heading, without a
                // height of its own. 1200 stands for its place, so the next one goes to 1600.
                block = 1200 + 90 * s_.VerticalNudge;
            } else {
                p.setCurrentY(y);
            }
            const std::string a = MasterClassLine(static_cast<int>(k), cls);
            std::string b = MasterAmountLine(row);
            b.pop_back();   // the tab stays in the file
            // On paper the column sets the indent, so leading spaces are cut from both lines; the
            // file keeps them.
            p.printAtColumn(4, a.substr(3));
            p.printAtColumn(2, b.substr(1));
            file += a + "\r\n";
            // Built afresh because b has lost its tab.
            file += MasterAmountLine(row) + "\r\n";
        }
        rows.push_back(MasterGridRow(static_cast<int>(k), row));
    }

    if (print) {
        // The outcome is kept until printing has ended. A failed write doesn't stop the printout;
        // it only changes which message follows.
        const bool written = WriteFileAtomic(filePath, file);
        co_await ask::PrintFooterAndEnd(s_);
        if (written) {
            const std::string sent = "This report was sent to a file: " + fileText + ".";
            co_await Ask(sent, MsgButtons::OK, MsgIcon::Information, "Master Apportion File Created");
        } else {
            const std::string notWritten =
                JoinLines({"Quillastep could not write the file", fileText + ".", "", "The report was printed."});
            co_await Ask(notWritten, MsgButtons::OK, MsgIcon::Error, "Master Apportion File Not Written");
        }
    }
    co_await BusyOff();
    co_await ask::ShowOperationCompleted(s_);
    co_return rows;
}

}  // namespace quill
