// The income over combined school years and over one calendar year: sums across years and
// locations, a missing year, voided transactions, the printed spreadsheet line for line, and
// the request windows' checks.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "reports/CombinedYears.h"

namespace quill {
namespace {

using test::Trans;

DateTime D(int y, int m, int d) { return DateTime::fromYmd(y, m, d); }

// Three small school folders on disk plus a year list in memory. The amounts differ from row to
// row so that a sum that takes a wrong year, studio or month shows up as a wrong figure. The
// folders and list stand ready before each test body runs, and each test gets its own fixture.
struct CombinedYearsTest : test::IncomeLedgerFixture {
    CombinedYearsTest() {
        // A stored font choice lets the report print without a question about fonts. EXPECT is
        // used because googletest's ASSERT macros return and so do not compile in a constructor.
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(rs), test::CourierFontChoices({-58}, 7)));
        // The list is filled from index 1. This entry is the practice year: it is on the list, yet
        // RequestChecks expects it to be refused.
        rs.YearList[1] = "0000-00";
        rs.YearList[2] = "2025-26";
        rs.YearList[3] = "2026-27";
        rs.YearList[4] = "2027-28";   // listed, but no folder
        rs.YearList[5] = "FALL-26";
        rs.LocationCount = 2;
        rs.ActiveLocation = 1;
        // A marker value that matches none of the files written below. The spreadsheet test looks
        // for the same 6 at its end, which shows that reading other years does not disturb the
        // program's own count.
        rs.TransCount = 6;
        // One school year touches two calendar years: the 50.00 of September 2025 falls outside
        // calendar year 2026 and the 40.00 of March 2026 falls inside it.
        put("2025-26/STUDIO1", {Trans(D(2025, 9, 10), 38, 1, "50", "0", "50", "Cash", "", 4),
                                Trans(D(2026, 3, 5), 38, 1, "40", "0", "40", "Cash", "", 4)});
        // The second row is a family's payment of 10.00 with 0.75 of tax in it, so its category
        // shows 10.00 - 0.75 = 9.25. Its date, January 2027, keeps it out of calendar year 2026.
        put("2026-27/STUDIO1", {Trans(D(2026, 9, 10), 38, 1, "100", "0", "100", "Cash", "", 4),
                                Trans(D(2027, 1, 15), -12, 2, "10", "0.75", "10", "1234", "", 3)});
        // These rows count only when all studios are asked for. The 5.00 holds 0.40 of tax and
        // gives 4.60 net; the voided row has category 0 and zero amounts, so it must leave no
        // trace in the sums.
        put("2026-27/STUDIO2", {Trans(D(2026, 10, 1), 38, 1, "25", "0", "25", "Cash", "", 4),
                                Trans(D(2026, 11, 2), 0, 21, "5", "0.40", "5", "Cash", "", 4),
                                Trans(D(2026, 11, 3), 0, 0, "0", "0", "0", "Void 11/03/2026", "Void S-38", 4)});
    }
    // Writes a whole TRANS.DAT from encoded records of fixed length, creating the folder first. A
    // failed ASSERT leaves only this function, not the constructor that called it, so the test
    // goes on with that file missing.
    void put(const std::string& folder, const std::vector<TransactionRecord>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        std::filesystem::create_directories(dir.path() / folder);
        ASSERT_TRUE(RecordFile::rebuild(dir.path() / folder / "TRANS.DAT", TransactionRecord::Length, raws));
    }
    // Both ends of each line are trimmed, so these comparisons check the text and the inner
    // spacing but not the left margin. Pages count from 1.
    std::vector<std::string> page(int n) {
        std::vector<std::string> out;
        for (const auto& l : tp.printer.pageLines(n)) out.push_back(Trim(l));
        return out;
    }
};

// Builds a printed amounts row from only the months that have income. The total is passed in
// rather than added up here, so each case states it independently and a wrong sum can't agree with
// itself.
std::string Months(std::initializer_list<std::pair<int, const char*>> set, const char* total, bool wide = false) {
    // Thirteen slots let the month number serve as the index; slot 0 stays unused.
    std::array<std::string, 13> v;
    for (auto& s : v) s = "0.00";
    for (auto [m, a] : set) v[static_cast<std::size_t>(m)] = a;
    std::string line;
    // A month takes ten columns either way, 2 + 8 or 1 + 9. The wide form leaves room for one more
    // digit without moving the columns.
    for (int m = 1; m <= 12; ++m) line += std::string(wide ? 1 : 2, ' ') + RightAlign(v[static_cast<std::size_t>(m)], wide ? 9 : 8);
    // The wide total has ten places instead of nine, so a wide row ends one column further right
    // than a category row.
    line += " " + RightAlign(total, wide ? 10 : 9);
    // Trimmed because page() trims the printed line it is compared with.
    return Trim(line);
}

// The months run from January here, while the income ledger's own spreadsheet starts with
// September.
const std::string Heading =
    "JAN       FEB       MAR       APRIL     MAY       JUNE     JULY       AUG       SEPT     OCT       NOV        DEC     TOTAL";
const std::string Rule =
    "----       ---       ---       ---       ---       ---     -----     -----       ---      ----      ----       ---     -----";

// One request and the rows it must print. The three category rows are net of tax, subTotals is
// their sum, and totals is subTotals plus tax.
struct SumsCase {
    const char* name;
    std::vector<std::string> years;
    bool all;
    // 0 means no calendar year: every month of the listed school years counts, and the title
    // changes with it.
    int calendarYear;
    std::string tuition, costumes, books, subTotals, tax, totals, closing;
};

TEST_F(CombinedYearsTest, PrintedSpreadsheetOverYearsAndLocations) {
    // In the first case September is 50.00 + 100.00 = 150.00 over two years, and with March the
    // tuition is 190.00. Adding 9.25 gives 199.25, and 0.75 of tax makes 200.00. All studios add
    // 25.00, 4.60 and 0.40, which makes 230.00. Calendar year 2026 then drops the 50.00 of 2025
    // and the 10.00 of 2027, leaving 170.00. Without any year the rows still print, filled with
    // zeros.
    const std::vector<SumsCase> cases = {
        {"two years, this studio, a listed year with no folder", {"2025-26", "2026-27", "2027-28"}, false, 0,
         Months({{3, "40.00"}, {9, "150.00"}}, "190.00"), Months({{1, "9.25"}}, "9.25"), Months({}, "0.00"),
         Months({{1, "9.25"}, {3, "40.00"}, {9, "150.00"}}, "199.25", true), Months({{1, "0.75"}}, "0.75", true),
         Months({{1, "10.00"}, {3, "40.00"}, {9, "150.00"}}, "200.00", true), "the current active studio"},
        {"two years, all studios", {"2025-26", "2026-27"}, true, 0,
         Months({{3, "40.00"}, {9, "150.00"}, {10, "25.00"}}, "215.00"), Months({{1, "9.25"}}, "9.25"),
         Months({{11, "4.60"}}, "4.60"), Months({{1, "9.25"}, {3, "40.00"}, {9, "150.00"}, {10, "25.00"}, {11, "4.60"}}, "228.85", true),
         Months({{1, "0.75"}, {11, "0.40"}}, "1.15", true),
         Months({{1, "10.00"}, {3, "40.00"}, {9, "150.00"}, {10, "25.00"}, {11, "5.00"}}, "230.00", true), "all of your studios"},
        {"calendar year 2026, all studios", {"2025-26", "2026-27"}, true, 2026,
         Months({{3, "40.00"}, {9, "100.00"}, {10, "25.00"}}, "165.00"), Months({}, "0.00"), Months({{11, "4.60"}}, "4.60"),
         Months({{3, "40.00"}, {9, "100.00"}, {10, "25.00"}, {11, "4.60"}}, "169.60", true), Months({{11, "0.40"}}, "0.40", true),
         Months({{3, "40.00"}, {9, "100.00"}, {10, "25.00"}, {11, "5.00"}}, "170.00", true), "all of your studios"},
        {"no year at all", {}, false, 0, Months({}, "0.00"), Months({}, "0.00"), Months({}, "0.00"),
         Months({}, "0.00", true), Months({}, "0.00", true), Months({}, "0.00", true), "the current active studio"},
    };
    for (const SumsCase& c : cases) {
        SCOPED_TRACE(c.name);
        tp.ui.clear();
        // Queued before the call because the box comes up while the report is still running.
        tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        ASSERT_TRUE(PrintYearsReport(rs, YearsReport{c.years, c.all, c.calendarYear}));
        const std::string title =
            c.calendarYear ? "Calendar Year " + std::to_string(c.calendarYear) + " Spreadsheet" : "Combined Year Spreadsheet";
        // The header names the active year 2026-27 in every case, whichever years are summed.
        // Books has a row even when its amounts are zero.
        const std::vector<std::string> expected = {
            "Main Studio * 2026-27", "* * " + title + " * *", "CAT", Heading,
            "1 Tuition", c.tuition, "2 Costumes", c.costumes, "21 Books", c.books,
            Rule, "S U B  T O T A L S", c.subTotals, "SALES TAX COLLECTED", c.tax, Rule, "T O T A L S", c.totals,
            "This report is for " + c.closing + "."};
        const auto lines = page(1);
        // The extra line is the footer. Only its beginning is compared, below.
        ASSERT_EQ(lines.size(), expected.size() + 1);
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
        // rfind with position 0 can match only at the start of the line, so a result of 0 means
        // the line begins with this text.
        EXPECT_EQ(lines.back().rfind("Tiny Toes Dance, ", 0), 0u);
        EXPECT_EQ(tp.ui.messages().back().text, "Operation has been completed.");
    }
    // Other years are only read: nothing made for the year without a folder, and the program's
    // own transaction file is as it was.
    EXPECT_FALSE(exists("2027-28"));
    // The cases over all studios also look for STUDIO2 in 2025-26, where there is none. Looking
    // must not create it.
    EXPECT_FALSE(exists("2025-26/STUDIO2"));
    EXPECT_EQ(rs.TransCount, 6);
}

// Thirty categories, each with a name line and an amounts line, are more than one page holds.
// Categories without income get their lines too, so no further transactions are needed to reach
// page 2.
TEST_F(CombinedYearsTest, ContinuationPagesCarryTitleStudioAndPage) {
    IncomeCategories cats = IncomeCategories::NewYear();
    for (int c = 1; c <= 20; ++c) cats.Labels[static_cast<std::size_t>(c)] = CategoryLabel(c, "Cat" + std::to_string(c));
    // The names go into the active studio's folder although the report asks for 2025-26. They have
    // to be on disk before printing starts.
    ASSERT_TRUE(cats.write(rs.LocationFolder));
    NonStudentCategories other = NonStudentCategories::NewYear();
    for (int c = 1; c <= 10; ++c) other.Names[static_cast<std::size_t>(c)] = PadField("Other" + std::to_string(c), 9);
    ASSERT_TRUE(other.write(rs.LocationFolder));
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintYearsReport(rs, YearsReport{{"2025-26"}, true, 0}));
    ASSERT_EQ(tp.printer.pageCount(), 2);
    const auto second = page(2);
    // Compared to the letter, with the hyphen directly after the title. The page line names Studio
    // 1 even though the request covers all studios.
    EXPECT_EQ(second[0], "Combined Year Spreadsheet- Studio 1 - Page 2");
    EXPECT_EQ(second[1], "CAT");
    EXPECT_EQ(second[2], Heading);
}

TEST_F(CombinedYearsTest, CancelAtCopiesPrintsNothing) {
    // With this value the printer question comes up; the other tests here keep the fixture's
    // setting and queue no answer for it. Cancelling must make the report return false before a
    // document exists.
    rs.PrinterCopies = 1;
    tp.ui.answer(AnsCancel, "Printer Configuration Validation");
    EXPECT_FALSE(PrintYearsReport(rs, YearsReport{{"2025-26"}, false, 0}));
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_EQ(tp.ui.beeps(), 1);
}

// An entry: the count box, the year boxes (typed, then left), the tax year; what Ok says.
struct FormCase {
    const char* name;
    bool tax;
    std::string count;
    std::vector<std::string> years;
    std::string whatYear;
    std::string countMessage;   // "" = none when the count box is left
    std::string yearMessage;    // "" = none when the year boxes are left
    std::string okMessage;      // "" = the report prints
};

TEST_F(CombinedYearsTest, RequestChecks) {
    // Two stages of checks are told apart. The practice year is on the list, so leaving its box is
    // silent and only Ok refuses it; an unknown year is reported at both stages, and Ok then names
    // 1, not the text typed. Lower case matches the list's FALL-26. The tax years sit on both
    // sides of each limit: 1993 and 2051 fail, 1994 and 2050 print. A count of 0 on the tax form
    // is reported on leaving the box, yet Ok still prints.
    const std::vector<FormCase> cases = {
        {"five years", false, "5", {}, "", "You must enter 1 thru 4.", "", "You must enter 1 thru 4."},
        {"a year not on the list", false, "1", {"2031-32"}, "", "", "That is not a valid year.", "1 is not a valid year."},
        {"practice year", false, "1", {"0000-00"}, "", "", "", "You can't use Year 0000-00"},
        {"small letters", false, "2", {"fall-26", "2025-26"}, "", "", "", ""},
        {"duplicate", false, "4", {"2025-26", "2026-27", "FALL-26", "2025-26"}, "", "", "",
         "You have duplicate years.\r\nEach year must be different."},
        {"tax year 1993", true, "1", {"2025-26"}, "1993", "", "", "That is not a valid calendar year.\r\n\r\nUse a year from 1994 thru 2050."},
        {"tax year 2051", true, "1", {"2025-26"}, "2051", "", "", "That is not a valid calendar year.\r\n\r\nUse a year from 1994 thru 2050."},
        {"tax year 1994", true, "1", {"2025-26"}, "1994", "", "", ""},
        {"tax year 2050", true, "2", {"2025-26", "2026-27"}, "2050", "", "", ""},
        {"tax count 0", true, "0", {}, "2026", "You must enter 1 thru 4.", "", ""},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        tp.ui.clear();
        // The printer keeps the documents of earlier cases, so the check below compares the growth
        // in number, not the number itself.
        const std::size_t before = tp.printer.documents().size();
        YearsReportForm form(rs, c.tax);
        // The calls follow a user's order: enter the box, type, leave. The count is judged on
        // leaving, which is why the answer is queued between typing and leaving.
        form.countFocusIn();
        form.setCountText(c.count);
        if (!c.countMessage.empty()) tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        form.countFocusOut();
        if (!c.countMessage.empty()) {
            // The line breaks on both sides make this match a whole line of the box, not a piece
            // of a longer sentence.
            EXPECT_NE(tp.ui.messages().back().text.find("\r\n" + c.countMessage + "\r\n"), std::string::npos);
            EXPECT_EQ(form.view().focus, YearsFormView::CountBox);
        }
        // k counts from 0 for the view's array, while the form numbers its boxes from 1.
        for (std::size_t k = 0; k < c.years.size(); ++k) {
            EXPECT_EQ(form.view().yearTexts[k], "");
            form.setYearText(static_cast<int>(k + 1), c.years[k]);
            // An answer is queued for each year typed, so a case with a yearMessage has to list
            // only years that are refused.
            if (!c.yearMessage.empty()) tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
            form.yearFocusOut(static_cast<int>(k + 1));
        }
        if (!c.yearMessage.empty())
            EXPECT_NE(tp.ui.messages().back().text.find("\r\n" + c.yearMessage + "\r\n"), std::string::npos);
        form.setWhatYearText(c.whatYear);
        // Success and refusal both end in a box; only the title differs.
        tp.ui.answer(AnsOK, c.okMessage.empty() ? "Quillastep Ok . . ." : "Quillastep Data Entry Problem");
        const bool printed = form.ok();
        EXPECT_EQ(printed, c.okMessage.empty());
        EXPECT_EQ(tp.printer.documents().size() - before, printed ? 1u : 0u);
        if (!c.okMessage.empty())
            EXPECT_NE(tp.ui.messages().back().text.find("\r\n" + c.okMessage + "\r\n"), std::string::npos);
        // The combined report's window closes after printing; the tax year's stays for another year.
        EXPECT_EQ(form.view().close, printed && !c.tax);
    }
}

TEST_F(CombinedYearsTest, CountBoxNarrowsAndRefillsTheYearBoxes) {
    YearsReportForm form(rs, false);
    form.countFocusIn();
    form.setCountText("2");
    form.countFocusOut();
    // With a count of 2 the first two boxes are emptied for typing, and the other two keep their
    // own numbers and are disabled.
    EXPECT_EQ(form.view().yearTexts, (std::array<std::string, 4>{"", "", "3", "4"}));
    EXPECT_EQ(form.view().yearEnabled, (std::array<bool, 4>{true, true, false, false}));
    form.setYearText(1, "fall-26");
    form.yearFocusOut(1);
    // Leaving the box turns the entry into capitals, the way the year stands on the list.
    EXPECT_EQ(form.view().yearTexts[0], "FALL-26");
    // Going back to the count box starts over: the year already typed is replaced by its box
    // number and all four boxes are enabled again.
    form.countFocusIn();
    EXPECT_EQ(form.view().yearTexts, (std::array<std::string, 4>{"1", "2", "3", "4"}));
    EXPECT_EQ(form.view().yearEnabled, (std::array<bool, 4>{true, true, true, true}));
    // 0 or less empties the count box without a word and covers no year.
    form.setCountText("-3");
    form.countFocusOut();
    EXPECT_EQ(form.view().countText, "");
    EXPECT_EQ(form.howManyYears(), 0);
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(CombinedYearsTest, TaxYearEmptyBeepsThenRefuses) {
    YearsReportForm form(rs, true);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(form.ok());
    EXPECT_EQ(form.view().focus, YearsFormView::WhatYearBox);
    // Beeps are counted over the whole call of ok(), so a beep added or removed anywhere on this
    // path changes the number.
    EXPECT_EQ(tp.ui.beeps(), 3);
    EXPECT_NE(tp.ui.messages().back().text.find("That is not a valid calendar year."), std::string::npos);
}

}  // namespace
}  // namespace quill
