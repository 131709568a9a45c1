// The record analysis: the figures in its box, the count of active students, and the printout.
#include <gtest/gtest.h>

#include "records/RecordFiles.h"
#include "support/Fixtures.h"
#include "years/RecordAnalysis.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;

// Tests the record analysis on a small set of records whose totals can be worked out by hand.
// Student and Family build single records, and the fixture writes them to files, opens those and
// fixes the clock before each test. The tests then run the analysis with its box answered No and
// Yes, take the count of active students alone, and look at the text for empty files. Answers to
// the boxes have to be queued before the call that shows them.
StudentRecord Student(int number, const char* codes, std::vector<int> classes, int family, int minutes) {
    StudentRecord s = MakeStudent(number, {.codes = codes, .classes = std::move(classes)});
    s.FamilyNo = static_cast<std::int16_t>(family);
    s.WeeklyMinutes = static_cast<std::int16_t>(minutes);
    return s;
}

// The flags replace whatever MakeFamily has set, so the caller decides on them in full.
FamilyRecord Family(int number, const std::vector<int>& members, const std::string& flags) {
    FamilyRecord f = MakeFamily(number, members);
    f.FamilyFlags = flags;
    return f;
}

// Eight students (two temporarily deleted; a capital "T" is not), 125 weekly minutes in all;
// four families: one temporarily deleted ("01"), one on the card list ("1") without members,
// one with no flags and no members.
struct RecordAnalysisTest : test::ProgramFixture {
    RecordAnalysisTest() {
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
        rs.ActiveYear = "2024-25";
        rs.LocationSuffix = " - North Hall";
        rs.SchoolName = "Tip Toe Dance";
        // Student 7 names family 3, whose own member list is empty. That makes 4 students in
        // families (2, 3, 5 and 7) by their FamilyNo, while the families' lists hold 3, and family
        // 3 still counts as one without members.
        writeStudents({Student(1, "t%", {}, 0, 0), Student(2, "T", {1, 2}, 1, 75), Student(3, "%", {1}, 1, 50),
                       Student(4, "%", {}, 0, 0), Student(5, "tZ", {2}, 2, 0), Student(6, "%", {1, 2, 3}, 0, 0),
                       Student(7, "%", {}, 3, 0), Student(8, "%", {3}, 0, 0)});
        writeFamilies({Family(1, {2, 3}, "0000000"), Family(2, {5}, "01     "), Family(3, {}, "1000000"),
                       Family(4, {}, "       ")});
        openFiles();
    }
};

const char* const Text =
    "STUDENTS\r\n"
    "   You have a total of 8 Student Records.     \r\n"
    "   25.00% (2) are Temporarily Deleted.\r\n"
    "   Therefore, you have 6 Active Students.\r\n"
    "\r\n"
    "   4 of your students are in families.\r\n"
    "   4 are non-family students.\r\n"
    "\r\n"
    "FAMILIES\r\n"
    "   You have a total of 4 Family Records.\r\n"
    "   Of those, 1 are Temporarily Deleted.\r\n"
    "   Therefore, you have 3 Active Families.\r\n"
    "\r\n"
    "   2 families have no family members.\r\n"
    "\r\n"
    "ACCOUNT LEDGERS\r\n"
    "   There are 8 account ledgers --\r\n"
    "   4 are non-family accounts, and \r\n"
    "   4 are family accounts.\r\n"
    "\r\n"
    "STUDENTS/CLASSES/HOURS\r\n"
    "   There are 8 student/classes\r\n"
    "   (students x number of classes taken).\r\n"
    "\r\n"
    "   Students are in 2.08333333333333 hours of classes;\r\n"
    "   an average of 20 minutes/active student.\r\n"
    "\r\n"
    "    3 of your students are in no classes.\r\n"
    "    1 of those 3 are temporarily deleted.\r\n"
    "    So, 2 active students are in no classes.\r\n"
    "\r\n"
    "                    (Print this Analysis?)";

TEST_F(RecordAnalysisTest, TheBoxShowsEveryFigureAndNoPrintsNothing) {
    tp.ui.answer(AnsNo, "Record Analysis - 2024-25 - North Hall");
    EXPECT_EQ(RecordAnalysis(rs), AnsNo);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, Text);
    EXPECT_EQ(tp.ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rs.Answer, AnsNo);
    EXPECT_TRUE(tp.printer.documents().empty());
}

// Of the 40 students, 1 to 3 carry the small t and 4 the capital one, so 40 - 3 = 37 are active.
// The files are opened again after the rewrite so that the count sees the new records. The empty
// log shows that counting asks and shows nothing.
TEST_F(RecordAnalysisTest, CountModeGivesTheActiveStudents) {
    EXPECT_EQ(CountActiveStudents(rs), 6);
    std::vector<StudentRecord> many;
    for (int i = 1; i <= 40; ++i) many.push_back(Student(i, i <= 3 ? "t" : (i == 4 ? "T" : "%"), {}, 0, 0));
    writeStudents(many);
    openFiles();
    EXPECT_EQ(CountActiveStudents(rs), 37);
    EXPECT_TRUE(tp.ui.log().empty());
}

// Both the percentage of deleted students and the average per active student divide by a count
// that is 0 here.
TEST_F(RecordAnalysisTest, NothingOnFileShowsNoughtsInsteadOfDividingByZero) {
    writeStudents({});
    writeFamilies({});
    openFiles();
    const std::string text = RecordAnalysisText(CountRecords(rs));
    EXPECT_NE(text.find("   0.00% (0) are Temporarily Deleted.\r\n"), std::string::npos);
    EXPECT_NE(text.find("   Students are in 0 hours of classes;\r\n   an average of 0 minutes/active student.\r\n"),
              std::string::npos);
}

TEST_F(RecordAnalysisTest, YesPrintsTheFiguresInThePrintedLayout) {
    // Three boxes in the order they come up: the analysis itself, the one before printing and the
    // closing one.
    tp.ui.answer(AnsYes).answer(AnsOK, "Ready to Print").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(RecordAnalysis(rs), AnsYes);
    EXPECT_EQ(rs.Answer, AnsYes);
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // a number printed as an item of its own carries a blank on each side
    const std::string at35(34, ' ');
    // The page is compared whole, so this also proves that the box's closing question is not
    // printed. The last line comes from the fixture's school name, location suffix and clock.
    EXPECT_EQ(tp.printer.pageLines(1),
              (std::vector<std::string>{
                  std::string(39, ' ') + "RECORD ANALYSIS 2024-25 - North Hall",
                  std::string(47, ' ') + "STUDENTS",
                  at35 + "You have a total of  8 Student Records.",
                  at35 + "25.00% ( 2 ) are Temporarily Deleted.",
                  at35 + "Therefore, you have  6 Active Students.",
                  at35 + " 4 of your students are in families.",
                  at35 + " 4 are non-family students.",
                  std::string(48, ' ') + "FAMILIES",
                  at35 + "You have a total of  4 Family Records.",
                  at35 + "Of those,  1 are Temporarily Deleted.",
                  at35 + "Therefore, you have  3 Active Families.",
                  at35 + " 2 families have no family members.",
                  std::string(43, ' ') + "ACCOUNT LEDGERS",
                  at35 + "There are  8 account ledgers, of which",
                  at35 + " 4 are non-family accounts, and",
                  at35 + " 4 are family accounts.",
                  std::string(39, ' ') + "STUDENTS/CLASSES/HOURS",
                  at35 + "There are 8 \"student/classes\"",
                  at35 + "(students x the number of classes taken).",
                  at35 + "Students are in  2.08333333333333 hours of classes;",
                  at35 + "an average of  20 minutes/active student.",
                  at35 + " 3 of your students are in no classes.",
                  at35 + " 1 of those  3 are temporarily deleted.",
                  at35 + "So,  2 active students are in no classes.",
                  std::string(9, ' ') + "Tip Toe Dance - North Hall, Monday, September 14, 2026, 10:15:00 AM",
              }));
    EXPECT_EQ(tp.ui.messages().back().text, "Operation has been completed.");
}

}  // namespace
}  // namespace quill
