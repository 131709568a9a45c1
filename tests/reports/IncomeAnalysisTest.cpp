// The income analysis: the list by month and by category, printed on request; the spreadsheet
// with its sub-totals, sales tax and totals and its continuation pages; the tuition potential.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "reports/IncomeAnalysis.h"
#include "reports/IncomeLedgerRun.h"

namespace quill {
namespace {

using test::Trans;

// Adds January and March income to the sample's September. The net is 118.85 + 100.00 + 12.00 =
// 230.85, the tax 1.15 + 1.00 = 2.15, and together they make the 233.00 that recurs in the tests
// below.
struct IncomeAnalysisTest : test::IncomeLedgerFixture {
    IncomeAnalysisTest() {
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(rs), test::CourierFontChoices({-48}, 12) + test::CourierFontChoices({-31}, 7)));
        auto list = Sample();
        list.push_back(Trans(DateTime::fromYmd(2027, 1, 15), 38, 1, "100", "0", "100", "Cash", "", 4));
        // A category no longer in use: no line of its own, but counted in the months and totals.
        list.push_back(Trans(DateTime::fromYmd(2027, 3, 2), 38, 3, "13", "1", "13", "Cash", "", 4));
        writeTrans(list);
    }
    // Trimmed lines, for comparing text. Tests that care about the left margin read pageLines()
    // directly.
    std::vector<std::string> page(int n) {
        std::vector<std::string> out;
        for (const auto& l : tp.printer.pageLines(n)) out.push_back(Trim(l));
        return out;
    }
};

// In the order of the school year, September first. The blanks are part of the check, since the
// window's lines are compared untrimmed.
const std::vector<std::string> Months = {
    "  September        118.85         1.15        120.00", "  October            0.00         0.00          0.00",
    "  November           0.00         0.00          0.00", "  December           0.00         0.00          0.00",
    "  January          100.00         0.00        100.00", "  February           0.00         0.00          0.00",
    "  March             12.00         1.00         13.00", "  April              0.00         0.00          0.00",
    "  May                0.00         0.00          0.00", "  June               0.00         0.00          0.00",
    "  July               0.00         0.00          0.00", "  August             0.00         0.00          0.00",
};
// Closes both lists. The category lines add up to only 220.00, because the 13.00 of the category
// no longer in use has no line but still belongs in the total.
const std::string TotalLine = "  TOTAL            230.85         2.15        233.00";

TEST_F(IncomeAnalysisTest, ListByMonthSeptemberFirstAndByCategoryInUse) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    // The question is whether to print the list as well. After No, the list must be in the window
    // and the printer must be untouched.
    tp.ui.answer(AnsNo, "Income Analysis");
    run.incomeAnalysis();
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_EQ(tp.ui.messages().back().icon, MsgIcon::Question);
    ASSERT_TRUE(run.view().analysisVisible);
    std::vector<std::string> expected = {std::string(17, ' ') + "Income Analysis by Month", "",
                                         "                   AMOUNT          TAX         TOTAL", ""};
    expected.insert(expected.end(), Months.begin(), Months.end());
    // The category list shows only the three categories in use, so category 3 must not appear
    // between Costumes and Books.
    for (const char* l : {"", TotalLine.c_str(), "", "", "                Income Analysis by Category", "",
                          "  Tuition          205.00         0.00        205.00",
                          "  Costumes           9.25         0.75         10.00",
                          "  Books              4.60         0.40          5.00", "", TotalLine.c_str()})
        expected.push_back(l);
    EXPECT_EQ(run.view().analysisLines, expected);
    EXPECT_TRUE(tp.printer.documents().empty());

    // Esc closes the list only; the window stays.
    EXPECT_TRUE(run.closeAnalysis());
    EXPECT_FALSE(run.view().analysisVisible);
    // The return value tells whether there was a list to close. The second call finds none, and
    // returning false lets a caller treat the key differently.
    EXPECT_FALSE(run.closeAnalysis());
}

TEST_F(IncomeAnalysisTest, AnalysisPrintedLineForLine) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    tp.ui.answer(AnsYes, "Income Analysis");
    run.incomeAnalysis();
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // Read untrimmed, because the left margin is part of what is checked here.
    const auto raw = tp.printer.pageLines(1);
    EXPECT_EQ(Trim(raw[1]), "* * Income Analysis * *");
    // Eleven blanks of printed margin come on top of the seventeen that the line already has in
    // the window.
    EXPECT_EQ(raw[2], std::string(11 + 17, ' ') + "Income Analysis by Month");
    EXPECT_EQ(raw[6], std::string(11, ' ') + Months[0]);
    // The last line is the footer, so the total is the one before it.
    EXPECT_EQ(Trim(raw[raw.size() - 2]), Trim(TotalLine));
    EXPECT_EQ(Trim(raw.back()).rfind("Tiny Toes Dance, ", 0), 0u);
}

TEST_F(IncomeAnalysisTest, SpreadsheetOfNetAmountsWithTaxAndTotals) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    // A size left too large by the last job is reported; the printout goes on.
    rs.PrintFontSize = 12;
    // Only this one answer is queued. The report of the bad size must not stop the job, and the
    // document count below shows that it went through.
    tp.ui.answer(AnsOK, "Print Problem");
    run.spreadsheet();
    EXPECT_EQ(tp.ui.messages()[0].text, "The current font configuration is not valid.");
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // The spreadsheet also brings up the list in the window, without the question that
    // incomeAnalysis() asks.
    EXPECT_TRUE(run.view().analysisVisible);
    // Category rows and sub-totals are net of tax. March shows the category no longer in use: no
    // row carries its 12.00, yet it stands in the sub-totals, with 1.00 of tax below and 13.00 in
    // the totals.
    const std::vector<std::string> expected = {
        "Main Studio * 2026-27",
        "* * Income Spreadsheet * *",
        "CAT",
        "SEPT       OCT       NOV       DEC       JAN       FEB     MARCH     APRIL       MAY      JUNE      JULY       AUG     TOTAL",
        "1 Tuition",
        "105.00      0.00      0.00      0.00    100.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00    205.00",
        "2 Costumes",
        "9.25      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      9.25",
        "21 Books",
        "4.60      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      4.60",
        "----       ---       ---       ---       ---       ---     -----     -----       ---      ----      ----       ---     -----",
        "S U B  T O T A L S",
        "118.85      0.00      0.00      0.00    100.00      0.00     12.00      0.00      0.00      0.00      0.00      0.00     230.85",
        "SALES TAX COLLECTED",
        "1.15      0.00      0.00      0.00      0.00      0.00      1.00      0.00      0.00      0.00      0.00      0.00       2.15",
        "----       ---       ---       ---       ---       ---     -----     -----       ---      ----      ----       ---     -----",
        "T O T A L S",
        "120.00      0.00      0.00      0.00    100.00      0.00     13.00      0.00      0.00      0.00      0.00      0.00     233.00",
    };
    const auto lines = page(1);
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    // The tax and totals lines start one column left of the category rows.
    const auto raw = tp.printer.pageLines(1);
    // Gives the column where the first line beginning with the text starts, or npos if there is
    // none. The amounts compared below all have six characters, so equal starts also mean equal
    // right edges.
    const auto lead = [&](const char* start) {
        for (const auto& l : raw)
            if (Trim(l).rfind(start, 0) == 0) return l.find_first_not_of(' ');
        return std::string::npos;
    };
    EXPECT_EQ(lead("118.85") - lead("120.00"), 1u);
    EXPECT_EQ(lead("118.85"), lead("105.00"));
}

TEST_F(IncomeAnalysisTest, SpreadsheetRunsOnToTitledPagesKeepingEachCategoryWhole) {
    // Twenty student and ten other categories, all named, fill more than a page. The names are
    // written before the window opens so that the run finds them.
    IncomeCategories cats = IncomeCategories::NewYear();
    for (int c = 1; c <= 20; ++c) cats.Labels[static_cast<std::size_t>(c)] = CategoryLabel(c, "Cat" + std::to_string(c));
    ASSERT_TRUE(cats.write(rs.LocationFolder));
    NonStudentCategories other = NonStudentCategories::NewYear();
    for (int c = 1; c <= 10; ++c) other.Names[static_cast<std::size_t>(c)] = PadField("Other" + std::to_string(c), 9);
    ASSERT_TRUE(other.write(rs.LocationFolder));
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    run.spreadsheet();
    ASSERT_EQ(tp.printer.pageCount(), 2);
    const auto second = page(2);
    // The continuation page repeats the title, the column line and the months, so the first
    // category stands at index 3.
    EXPECT_EQ(second[0], "Income Spreadsheet - Studio 1 - Page 2");
    EXPECT_EQ(second[1], "CAT");
    EXPECT_EQ(second[2].rfind("SEPT", 0), 0u);
    // A category's name and its amounts are on the same page.
    const auto first = page(1);
    // The page ends with an amounts row, so the break did not fall between a name and its figures.
    EXPECT_EQ(first.back().rfind("0.00", 0), 0u);
    // All names made above begin with Cat or Other, so a C or an O marks a name line and not an
    // amounts line.
    EXPECT_NE(second[3].find_first_of("CO"), std::string::npos);
    EXPECT_EQ(second[4].rfind("0.00", 0), 0u);
    // Every category is there once, the totals at the end.
    int rows = 0;
    // Rows are recognised by their September amount: 105.00, 9.25 and 4.60 for the three
    // categories with income, 0.00 for the other 27. The sub-totals, tax and totals rows begin
    // with other figures and are not counted.
    for (int p = 1; p <= 2; ++p)
        for (const auto& l : page(p)) rows += l.rfind("0.00", 0) == 0 || l.rfind("105.00", 0) == 0 || l.rfind("9.25", 0) == 0 ||
                    l.rfind("4.60", 0) == 0;
    EXPECT_EQ(rows, 30);
    // The total is the same 233.00 as with three categories: naming more categories must not
    // change any sum.
    EXPECT_EQ(second[second.size() - 2].substr(second[second.size() - 2].size() - 6), "233.00");
}

// Five accounts, of which two count: the student billed alone and the active family. Each of the
// others carries a different amount, so a wrong total tells which one slipped in.
TEST_F(IncomeAnalysisTest, TuitionPotentialOfAccountsBilledOnTheirOwn) {
    StudentRecord alone = test::MakeStudent(38, {.name = "Ashdown, Hazel"});
    alone.Tuition = *Money::parse("80");
    StudentRecord member = test::MakeStudent(39, {.name = "Birch, Ivy"});
    member.FamilyNo = 12;   // counted through the family's tuition
    member.Tuition = *Money::parse("500");
    // This student's 60.00 must stay out of the total, as the last line of the message says of
    // temporarily deleted students.
    StudentRecord gone = test::MakeStudent(40, {.name = "Cole, Ann", .codes = "t%"});
    gone.Tuition = *Money::parse("60");
    writeStudents({alone, member, gone});
    FamilyRecord fam = test::MakeFamily(12, {39});
    // Parsed with its thousands comma.
    fam.FamilyTuition = *Money::parse("1,150");
    FamilyRecord deleted = test::MakeFamily(13, {});
    // With this flag set, the family counts as deleted and its 70.00 stays out.
    deleted.FamilyFlags = "0100000";
    deleted.FamilyTuition = *Money::parse("70");
    writeFamilies({fam, deleted});
    // The files are opened again after writing, before the run reads them.
    openFiles();
    IncomeLedgerRun run(rs);
    run.open();
    tp.ui.answer(AnsOK, "Tuition Potential Analysis");
    run.tuitionPotential();
    // 80.00 + 1,150.00 = 1,230.00. The member's 500.00 is missing on purpose: the family's tuition
    // already stands for it.
    EXPECT_EQ(tp.ui.messages().back().text,
              "The total tuition in your active student registration records is:     $80.00\r\n\r\n"
              "The total tuition in your family registration records is:  $1,150.00\r\n\r\n"
              "The total tuition in all of your registration records is:  $1,230.00\r\n\r\n"
              "(Above totals do NOT include temporarily deleted students/families.)");
}

}  // namespace
}  // namespace quill
