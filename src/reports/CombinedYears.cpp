/*
 * Adds up transactions of several school years and locations by category and calendar month, and
 * prints them as a January to December spreadsheet. YearsReportForm holds the request window's
 * state: the focus handlers take the number of years and then the years themselves, and ok()
 * checks them, builds a YearsReport and passes it to PrintYearsReport. That method opens the print
 * job, has SumIncomeOverYears read the files, and lays out category rows followed by the totals. A
 * calendar year above 0 turns the combined report into the tax-year one, with its own title and
 * date filter.
 */
#include "reports/CombinedYears.h"

#include <algorithm>

#include "books/TransactionFile.h"
#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/DamagedAmounts.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/OtherYears.h"
#include "reports/IncomeLedger.h"

namespace quill {

namespace {

const char* const MonthHeading =
    "       JAN       FEB       MAR       APRIL     MAY       JUNE     JULY       AUG       SEPT     OCT       NOV        DEC     TOTAL";
const char* const RuleLine =
    "       ----       ---       ---       ---       ---       ---     -----     -----       ---      ----      ----       ---     -----";

// Four hyphens anywhere in the name mark a category as not in use; an empty name counts as in use.
bool InUse(const std::string& name) { return name.find("----") == std::string::npos; }

// Twelve monthly amounts from January, each after `gap` blanks, then the total.
std::string MonthsLine(const std::array<Money, 13>& byMonth, Money total, int gap, std::size_t width, const char* format,
                       std::size_t totalWidth, const char* totalFormat) {
    // A gap of 2 with width 8 and a gap of 1 with width 9 both take ten characters a month, so
    // category rows and total rows keep the same column spacing. Element 0 of the array is not
    // printed.
    std::string line = " ";
    for (std::size_t m = 1; m <= 12; ++m)
        line += std::string(static_cast<std::size_t>(gap), ' ') + RightAlign(FormatMoney(byMonth[m], format), width);
    line += " " + RightAlign(FormatMoney(total, totalFormat), totalWidth);
    return line;
}

// The whole-number value of a typed count, kept within reach of an int.
int WholeNumber(const std::string& text) {
    // The clamp comes before the cast because converting a double beyond the range of int is
    // undefined. The cast drops a fraction, so 2.9 becomes 2.
    const double v = std::clamp(Val(text), -100000.0, 100000.0);
    return static_cast<int>(v);
}

}  // namespace

std::vector<int> ReportLocations(const RunState& rs, bool allLocations) {
    std::vector<int> out;
    if (!allLocations) return {rs.ActiveLocation};
    // A location count of 0 still gives location 1, and a count of 9 stops at 5.
    for (int n = 1; n <= std::clamp(rs.LocationCount, 1, 5); ++n) out.push_back(n);
    return out;
}

IncomeSums SumIncomeOverYears(RunState& rs, const std::vector<std::string>& years,
                              const std::vector<int>& locations, int calendarYear) {
    IncomeSums s;
    for (int n : locations) {
        for (const std::string& year : years) {
            const auto folder = YearLocationFolder(rs, year, n);
            std::error_code ec;
            // The error_code form of is_directory does not throw, so a folder that can't be
            // examined is passed over like a missing one.
            if (!std::filesystem::is_directory(folder, ec)) continue;
            // One read of the file, through a handle of the report's own.
            for (const TransactionRecord& r : ReadTransactions(rs, folder)) {
                // Category 0 is accepted and stored, but the report's rows and the totals of
                // IncomeSums run from 1 to 30 and leave it out.
                if (r.Category < 0 || r.Category > 30) continue;
                if (calendarYear > 0 && r.PostingDate.year() != calendarYear) continue;
                const int m = r.PostingDate.month();
                // The month is used as an index below, so a date without a month from 1 to 12 must
                // be dropped here.
                if (m < 1 || m > 12) continue;
                const auto c = static_cast<std::size_t>(r.Category);
                s.tax[c][static_cast<std::size_t>(m)].addChecked(r.Tax);
                // Amount includes the tax: 107.00 with 7.00 tax adds 7.00 to the tax table and
                // 100.00 to the net table.
                s.net[c][static_cast<std::size_t>(m)].addChecked(r.Amount - r.Tax);
            }
        }
    }
    return s;
}

// The ledger is built with an empty second argument because just its category names are wanted
// here.
std::array<std::string, 31> ReportCategoryNames(RunState& rs) { return IncomeLedger::fromRecords(rs, {}).categoryNames(); }

bool PrintYearsReport(RunState& rs, const YearsReport& report) {
    Printer& p = rs.pf.printer;
    const bool tax = report.calendarYear > 0;
    // A stopped job returns before the busy state is set, so nothing has to be undone.
    if (!BeginReport(rs, 58, tax ? Suggestion::Other : Suggestion::First)) return false;
    const auto names = ReportCategoryNames(rs);
    rs.ReportTitle = tax ? "Calendar Year " + std::to_string(report.calendarYear) + " Spreadsheet" : "Combined Year Spreadsheet";
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    p.setBold(true);
    rs.ui().setBusy(true);
    auto heading = [&] {
        p.printAtColumn(4, "CAT");
        p.printAtColumn(4, MonthHeading);
        p.print("");
    };
    auto newPage = [&] {
        p.newPage();
        p.setBold(true);
        // The starting height moves by 90 for each step of the nudge: 0 starts at 365 and 2 at
        // 545.
        p.setCurrentY(rs.VerticalNudge * 90 + 365);
        const std::string tail = "- Studio " + std::to_string(rs.ActiveLocation) + " - Page " + std::to_string(p.page());
        p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(rs.ReportTitle)) / 2));
        p.print(rs.ReportTitle + tail);
        p.print("");
        heading();
    };
    auto roomFor = [&](int lines) { return p.scaleHeight() - p.currentY() >= lines * p.textHeight(); };
    heading();

    const IncomeSums sums =
        SumIncomeOverYears(rs, report.years, ReportLocations(rs, report.allLocations), report.calendarYear);

    for (int c = 1; c <= 30; ++c) {
        const std::string& name = names[static_cast<std::size_t>(c)];
        // A category passed over here gets no row, but amounts booked to it still count in the
        // totals below, because monthNet and monthTax add up categories 1 to 30 regardless of
        // name.
        if (!InUse(name)) continue;
        // A category's name and its amounts stay on one page.
        if (!roomFor(4)) newPage();
        p.printAtColumn(3, name);
        p.printAtColumn(3, MonthsLine(sums.net[static_cast<std::size_t>(c)], sums.categoryNet(c), 2, 8, "#,##0.00", 9,
                                      "##,##0.00"));
        p.setBold(true);
        p.print("");
    }

    // Indexed by calendar month from 1, as MonthsLine expects; element 0 stays unused. A month
    // with 100.00 net and 7.00 tax gets 107.00 in total.
    std::array<Money, 13> net{}, taxes{}, total{};
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        net[i] = sums.monthNet(m);
        taxes[i] = sums.monthTax(m);
        total[i] = SumOf(net[i], taxes[i]);
    }
    // Room for seven lines is asked for at once, to keep the subtotals, tax and totals together.
    if (!roomFor(7)) newPage();
    p.setBold(true);
    p.printAtColumn(5, RuleLine);
    p.printAtColumn(1, "S U B  T O T A L S");
    p.printAtColumn(3, MonthsLine(net, sums.grandNet(), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    p.printAtColumn(2, "SALES TAX COLLECTED");
    p.printAtColumn(2, MonthsLine(taxes, sums.grandTax(), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    p.printAtColumn(2, RuleLine);
    p.printAtColumn(2, "T O T A L S");
    p.printAtColumn(2, MonthsLine(total, SumOf(sums.grandNet(), sums.grandTax()), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    p.printAtColumn(7, std::string("This report is for ") +
                           (report.allLocations ? "all of your studios" : "the current active studio") + ".");
    PrintFooterAndEnd(rs);
    // The busy state ends before the closing messages, which wait for the user.
    rs.ui().setBusy(false);
    SayDamagedAmounts(rs);
    ShowOperationCompleted(rs);
    return true;
}

// ---- the request window -------------------------------------------------------------------

YearsReportForm::YearsReportForm(RunState& rs, bool taxYear) : rs_(rs), tax_(taxYear) {
    view_.yearTexts = {"1", "2", "3", "4"};
    view_.yearEnabled = {true, true, true, true};
}

// Just the text in the boxes goes back to 1 to 4; the years already accepted in years_ are not
// touched.
void YearsReportForm::refillYears() { view_.yearTexts = {"1", "2", "3", "4"}; }

void YearsReportForm::countFocusIn() {
    view_.yearEnabled = {true, true, true, true};
    view_.yearsVisible = true;
    refillYears();
}

// A count of 2 enables and blanks boxes 1 and 2 and disables 3 and 4. In the combined window a
// count of 0 or less becomes 0 with a blank box and no message, while the tax-year window reports
// it. A count above 4 is reported in both and stays in howMany_, where checkYears refuses it
// again.
void YearsReportForm::countFocusOut() {
    howMany_ = WholeNumber(view_.countText);
    if (howMany_ >= 1 && howMany_ <= 4) {
        for (int k = 1; k <= 4; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            view_.yearEnabled[i] = k <= howMany_;
            if (k <= howMany_) view_.yearTexts[i].clear();
        }
        if (!tax_) view_.labelsGreen = true;
        return;
    }
    if (!tax_ && howMany_ <= 0) {
        howMany_ = 0;
        view_.countText.clear();
        return;
    }
    ShowEntryProblem(rs_, "You must enter 1 thru 4.");
    view_.focus = YearsFormView::CountBox;
}

// The entry is put in capitals and must equal one of the known years in YearList 1 to 20; a match
// is what copies it into years_. Otherwise the box is blanked and the focus goes back to the
// count.
void YearsReportForm::yearFocusOut(int k) {
    if (k < 1 || k > 4) return;
    const auto i = static_cast<std::size_t>(k - 1);
    std::string& text = view_.yearTexts[i];
    text = ToUpper1252(text);
    for (int y = 1; y <= 20; ++y) {
        const std::string& known = rs_.YearList[static_cast<std::size_t>(y)];
        // Empty list entries are skipped, or a blank box would match one and be taken as a year.
        if (!known.empty() && known == text) {
            years_[i] = text;
            return;
        }
    }
    ShowEntryProblem(rs_, "That is not a valid year.");
    text.clear();
    view_.focus = YearsFormView::CountBox;
}

// Works on the accepted years in years_, not on the text in the boxes, and looks at the first
// howMany_ of them.
bool YearsReportForm::checkYears() {
    if (howMany_ > 4) {
        ShowEntryProblem(rs_, "You must enter 1 thru 4.");
        view_.focus = YearsFormView::CountBox;
        return false;
    }
    for (int k = 1; k <= howMany_; ++k) {
        const std::string& y = years_[static_cast<std::size_t>(k - 1)];
        // A box that never had a year accepted still holds its starting "1" to "4" in years_, and
        // the length test catches that.
        if (y == "0000-00" || y.size() != 7) {
            ShowEntryProblem(rs_, y == "0000-00" ? "You can't use Year 0000-00" : y + " is not a valid year.");
            for (int j = 1; j <= howMany_; ++j) view_.yearTexts[static_cast<std::size_t>(j - 1)] = std::to_string(j);
            return false;
        }
    }
    // Starting b after a compares a pair once: three years give 1-2, 1-3 and 2-3.
    for (int a = 1; a <= howMany_; ++a)
        for (int b = a + 1; b <= howMany_; ++b)
            if (years_[static_cast<std::size_t>(a - 1)] == years_[static_cast<std::size_t>(b - 1)]) {
                ShowEntryProblem(rs_, JoinLines({"You have duplicate years.", "Each year must be different."}));
                refillYears();
                return false;
            }
    return true;
}

bool YearsReportForm::ok() {
    YearsReport report;
    if (tax_) {
        if (Trim(view_.whatYearText).empty()) {
            rs_.ui().beep();
            view_.focus = YearsFormView::WhatYearBox;
        }
        const double v = Val(view_.whatYearText);
        if (v < 1994 || v > 2050) {
            ShowEntryProblem(rs_, JoinLines({"That is not a valid calendar year.", "", "Use a year from 1994 thru 2050."}));
            return false;
        }
        // The range was checked on the unrounded value, so 2050.5 is refused above, while 2024.5
        // becomes 2024.
        report.calendarYear = static_cast<int>(v);
    }
    if (!checkYears()) return false;
    for (int k = 1; k <= std::max(howMany_, 0); ++k) report.years.push_back(years_[static_cast<std::size_t>(k - 1)]);
    report.allLocations = allStudios_;
    if (!PrintYearsReport(rs_, report)) return false;
    // The tax-year window stays open after its report, so another year can be asked for.
    if (!tax_) view_.close = true;
    return true;
}

}  // namespace quill
