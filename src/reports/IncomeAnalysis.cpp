/*
 * Sums one income ledger by category and month and presents the result as a text analysis or a
 * September to August spreadsheet; it also works out the tuition the registration records would
 * bring in. AnalyseIncome fills an IncomeSums, whose month, category and grand totals are added up
 * afresh on request. AnalysisLines turns those into text that PrintAnalysis prints, while
 * PrintSpreadsheet lays out the same sums in columns. The tuition figures are separate and come
 * from the student and family records.
 */
#include "reports/IncomeAnalysis.h"

#include <algorithm>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {

std::string Amount(Money m) { return FormatMoney(m, "#,###,##0.00"); }

// Keeps the end of a long text and fills out a short one: with n = 9, "Registration" becomes
// "istration".
std::string LastOf(const std::string& text, std::size_t n) {
    return PadField(text.size() <= n ? text : text.substr(text.size() - n), n);
}

// A name containing four hyphens belongs to an unused category, which the analysis and the
// spreadsheet leave out.
bool InUse(const std::string& name) { return name.find("----") == std::string::npos; }

// Element 0 is blank so that a month number can be used directly as the index. The names are
// filled out to nine characters to keep the amounts beside them in line.
const char* const MonthNames[13] = {"",          "January  ", "February ", "March    ", "April    ",
                                    "May      ", "June     ", "July     ", "August   ", "September",
                                    "October  ", "November ", "December "};

// The month order here must match SchoolYearMonths, which decides the order of the amounts below;
// changing one alone would put amounts under the wrong month.
const char* const MonthHeading =
    "      SEPT       OCT       NOV       DEC       JAN       FEB     MARCH     APRIL       MAY      JUNE      JULY       AUG     TOTAL";
const char* const RuleLine =
    "       ----       ---       ---       ---       ---       ---     -----     -----       ---      ----      ----       ---     -----";

}  // namespace

// Adds categories 1 to 30. Amounts stored under category 0 are not part of this or the other
// totals taken from it.
Money IncomeSums::monthNet(int m) const {
    Money s;
    for (std::size_t c = 1; c <= 30; ++c) s.addChecked(net[c][static_cast<std::size_t>(m)]);
    return s;
}
Money IncomeSums::monthTax(int m) const {
    Money s;
    for (std::size_t c = 1; c <= 30; ++c) s.addChecked(tax[c][static_cast<std::size_t>(m)]);
    return s;
}
Money IncomeSums::categoryNet(int c) const {
    Money s;
    for (std::size_t m = 1; m <= 12; ++m) s.addChecked(net[static_cast<std::size_t>(c)][m]);
    return s;
}
Money IncomeSums::categoryTax(int c) const {
    Money s;
    for (std::size_t m = 1; m <= 12; ++m) s.addChecked(tax[static_cast<std::size_t>(c)][m]);
    return s;
}
// Built from the month totals, so it covers the same categories and months as they do.
Money IncomeSums::grandNet() const {
    Money s;
    for (int m = 1; m <= 12; ++m) s.addChecked(monthNet(m));
    return s;
}
Money IncomeSums::grandTax() const {
    Money s;
    for (int m = 1; m <= 12; ++m) s.addChecked(monthTax(m));
    return s;
}

IncomeSums AnalyseIncome(const IncomeLedger& ledger) {
    IncomeSums s;
    // Ledger records are numbered from 1, so the count itself is the last valid number.
    for (long k = 1; k <= ledger.count(); ++k) {
        const TransactionFields r = ledger.record(k);
        if (r.Category < 0 || r.Category > 30) continue;
        const auto c = static_cast<std::size_t>(r.Category);
        const auto m = static_cast<std::size_t>(r.PostingDate.month());
        s.tax[c][m].addChecked(r.Tax);
        // The tax is taken out of the amount, so net and tax can later be added together without
        // counting it twice: 53.50 with 3.50 tax is stored as 50.00 and 3.50.
        s.net[c][m].addChecked(r.Amount - r.Tax);
    }
    return s;
}

const std::array<int, 12>& SchoolYearMonths() {
    // Being static, the array outlives the call, and the returned reference stays valid.
    static const std::array<int, 12> months = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
    return months;
}

std::vector<std::string> AnalysisLines(const IncomeLedger& ledger, const IncomeSums& sums) {
    std::vector<std::string> lines;
    // Made once because it closes both tables. Its label of 14 characters and width of 11 end the
    // first amount at column 25, where the month rows (15 + 10) and the category rows (14 + 11)
    // end theirs too.
    const std::string totalLine = "  TOTAL       " + RightAlign(Amount(sums.grandNet()), 11) + "   " +
                                  RightAlign(Amount(sums.grandTax()), 10) + "   " +
                                  RightAlign(Amount(SumOf(sums.grandNet(), sums.grandTax())), 11);
    lines.push_back(std::string(17, ' ') + "Income Analysis by Month");
    lines.push_back("");
    lines.push_back("                   AMOUNT          TAX         TOTAL");
    lines.push_back("");
    // Rows follow the school year while the sums are indexed by calendar month, so September's row
    // reads element 9.
    for (int m : SchoolYearMonths())
        lines.push_back("  " + std::string(MonthNames[m]) + "    " + RightAlign(Amount(sums.monthNet(m)), 10) + "   " +
                        RightAlign(Amount(sums.monthTax(m)), 10) + "   " +
                        RightAlign(Amount(SumOf(sums.monthNet(m), sums.monthTax(m))), 11));
    lines.push_back("");
    lines.push_back(totalLine);
    lines.push_back("");
    lines.push_back("");
    lines.push_back(std::string(16, ' ') + "Income Analysis by Category");
    lines.push_back("");
    for (int c = 1; c <= 30; ++c) {
        const std::string& name = ledger.categoryName(c);
        // An unused category gets no row, yet amounts under it remain in the total line, so the
        // rows can add up to less than that total.
        if (!InUse(name)) continue;
        lines.push_back("  " + LastOf(name, 9) + "   " + RightAlign(Amount(sums.categoryNet(c)), 11) + "   " +
                        RightAlign(Amount(sums.categoryTax(c)), 10) + "   " +
                        RightAlign(Amount(SumOf(sums.categoryNet(c), sums.categoryTax(c))), 11));
    }
    lines.push_back("");
    lines.push_back(totalLine);
    return lines;
}

// Takes finished lines, as AnalysisLines makes them, and adds an eleven-blank margin. It returns
// false if the job was stopped before printing began; the ledger's sums are not needed here.
bool PrintAnalysis(RunState& rs, const std::vector<std::string>& lines) {
    Printer& p = rs.pf.printer;
    if (!BeginReport(rs, 48, "Courier New", 12)) return false;
    rs.ReportTitle = "Income Analysis";
    PrintPageHeader(rs, rs.ReportTitle);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (const std::string& line : lines) p.print(std::string(11, ' ') + line);
    PrintFooterAndEnd(rs);
    return true;
}

namespace {

// A line of twelve monthly amounts and a total, each after `gap` blanks.
std::string MonthsLine(const std::array<Money, 13>& byMonth, Money total, int gap, int width, const char* format,
                       int totalWidth, const char* totalFormat) {
    // The array is indexed by calendar month but read in school-year order, so element 9 is
    // printed first and element 8 last, before the total.
    std::string line = " ";
    for (int m : SchoolYearMonths())
        line += std::string(static_cast<std::size_t>(gap), ' ') +
                RightAlign(FormatMoney(byMonth[static_cast<std::size_t>(m)], format), static_cast<std::size_t>(width));
    line += " " + RightAlign(FormatMoney(total, totalFormat), static_cast<std::size_t>(totalWidth));
    return line;
}

}  // namespace

// The nudge is held at -1 or above in a local copy. The leftmost column used is nudge + 2, so a
// setting of -3 still prints from column 1 and rs keeps its own value.
bool PrintSpreadsheet(RunState& rs, const IncomeLedger& ledger, const IncomeSums& sums) {
    Printer& p = rs.pf.printer;
    // This is a warning alone: after the beep and the message the method goes on to BeginReport,
    // which is given size 7 for this wide layout.
    if (rs.PrintFontSize == 0 || rs.PrintFontSize > 11) {
        rs.ui().beep();
        ShowFontConfigurationProblem(rs);
    }
    if (!BeginReport(rs, 31, "Courier New", 7)) return false;
    // The columns need room on the left; the user's own adjustment is kept for other jobs.
    const int nudge = std::max(rs.HorizontalNudge, -1);
    rs.ReportTitle = "Income Spreadsheet";
    PrintPageHeader(rs, rs.ReportTitle);
    p.setBold(true);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    auto heading = [&] {
        p.printAtColumn(nudge + 4, "CAT");
        p.printAtColumn(nudge + 4, MonthHeading);
        p.print("");
    };
    auto newPage = [&] {
        p.newPage();
        p.setBold(true);
        p.setCurrentY(rs.VerticalNudge * 90 + 365);
        const std::string title =
            rs.ReportTitle + " - Studio " + std::to_string(rs.ActiveLocation) + " - Page " + std::to_string(p.page());
        // The whole title, with studio and page number, is measured for centring. The floor of 0
        // keeps a title wider than the page from starting left of its edge.
        p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(title)) / 2));
        p.print(title);
        p.print("");
        heading();
    };
    // Compares the height left on the page with that of the given number of lines in the current
    // font, so it must be asked after the font is set.
    auto roomFor = [&](int lines) { return p.scaleHeight() - p.currentY() >= lines * p.textHeight(); };
    heading();

    for (int c = 1; c <= 30; ++c) {
        const std::string& name = ledger.categoryName(c);
        if (!InUse(name)) continue;
        // A category's name and its amounts stay on one page.
        if (!roomFor(4)) newPage();
        p.printAtColumn(nudge + 3, name);
        p.printAtColumn(nudge + 3, MonthsLine(sums.net[static_cast<std::size_t>(c)], sums.categoryNet(c), 2, 8, "#,##0.00",
                                              9, "##,##0.00"));
        p.print("");
    }

    // Gathered by calendar month for MonthsLine, with element 0 unused; the third array holds net
    // plus tax.
    std::array<Money, 13> net{}, tax{}, total{};
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        net[i] = sums.monthNet(m);
        tax[i] = sums.monthTax(m);
        total[i] = SumOf(net[i], tax[i]);
    }
    // The closing block is kept on one page by asking for eight lines before its first rule.
    if (!roomFor(8)) newPage();
    p.setBold(true);
    p.printAtColumn(nudge + 3, RuleLine);
    p.printAtColumn(nudge + 2, "S U B  T O T A L S");
    p.printAtColumn(nudge + 3, MonthsLine(net, sums.grandNet(), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    p.printAtColumn(nudge + 2, "SALES TAX COLLECTED");
    p.printAtColumn(nudge + 2, MonthsLine(tax, sums.grandTax(), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    p.printAtColumn(nudge + 2, RuleLine);
    p.printAtColumn(nudge + 2, "T O T A L S");
    p.printAtColumn(nudge + 2, MonthsLine(total, SumOf(sums.grandNet(), sums.grandTax()), 1, 9, "##,##0.00", 10, "###,##0.00"));
    p.print("");
    PrintFooterAndEnd(rs);
    return true;
}

TuitionPotential ComputeTuitionPotential(RunState& rs) {
    TuitionPotential t;
    for (const StudentRecord& s : LoadedStudents(rs)) {
        const std::string codes(s.StudentCodes);
        // A student with a family number is left out because the family's tuition is counted from
        // its own record below. A code text starting with a small "t" is left out too, and the
        // empty test guards the look at the first character.
        if (s.FamilyNo != 0 || (!codes.empty() && codes[0] == 't')) continue;
        t.students.addChecked(s.Tuition);
    }
    for (const FamilyRecord& f : LoadedFamilies(rs)) {
        const std::string flags(f.FamilyFlags);
        // The second character of the flags decides: "01" leaves the family out, while "10" or a
        // text shorter than two characters counts it.
        if (flags.size() > 1 && flags[1] == '1') continue;
        t.families.addChecked(f.FamilyTuition);
    }
    return t;
}

std::string TuitionPotentialText(const TuitionPotential& t) {
    // The amounts are right-aligned in 11 characters after their labels. The last figure is the
    // sum of the other two, which don't overlap because family students were left out of the
    // first.
    auto amount = [](Money m) { return RightAlign(FormatMoney(m, "Currency"), 11); };
    return JoinLines({"The total tuition in your active student registration records is:" + amount(t.students), "",
                      "The total tuition in your family registration records is:" + amount(t.families), "",
                      "The total tuition in all of your registration records is:" + amount(t.students + t.families), "",
                      "(Above totals do NOT include temporarily deleted students/families.)"});
}

}  // namespace quill
