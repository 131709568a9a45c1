// The master and class AR lists: the lines shown, printed and filed, the totals, the closing
// boxes, the setting that leaves credits out, and the family rule of the class lists.
#include <gtest/gtest.h>

#include "ARFixture.h"
#include "StatementFixture.h"
#include "records/RecordState.h"

namespace quill {
namespace {

using test::B;
using test::Mo;

// Checks the AR lists from the single line up to whole runs, on the screen, on paper and in files.
// Each test ticks its categories, queues the answers in sc before the run that asks for them, and
// compares complete lines, so a shift of one blank fails. The heading strings are shared because
// the same 59-character heading appears in the master printout and the master file, where just the
// left margin differs. Records changed by a test must be written back before the run, since the
// lists read them from the files.
struct ARListsTest : test::ARFixture {
    test::Script sc;   // the lists' questions and their answers
    // The printed body: the two header lines and the footer left out.
    std::vector<std::string> body() {
        auto lines = printed();
        // The cut below takes two lines from the front and one from the end, so three is the least
        // it needs; with exactly three the body is empty.
        EXPECT_GE(lines.size(), 3u);
        return std::vector<std::string>(lines.begin() + 2, lines.end() - 1);
    }
    std::string adamsHeading = "   11 Adams, Amy" + B(12) + " %    555-100-0011 555-200-0011";
    std::string bakerHeading = "   12 Baker, Ben" + B(12) + " %    555-100-0012 555-200-0012";
    std::string coleHeading = "   13 Cole, Cal" + B(13) + " t%   555-100-0013 555-200-0013";
    std::string deanHeading = "   14 Dean, Dot" + B(13) + " %    555-100-0014 555-200-0014";
    // A family has no codes column; its name field is wider instead, which brings the phones to
    // the same columns as a student's.
    std::string evansHeading = "    7 Evans, Tom & Ann" + B(11) + " 555-700-0007 " + B(12);
    std::string foxHeading = "    8 Fox, Gil & Hal" + B(13) + " " + B(12) + " " + B(12);
};

TEST_F(ARListsTest, LineFormats) {
    EXPECT_EQ(StudentHeading(student(1)), adamsHeading);
    // 59 characters plus the blank before the category name make 60, the indent of
    // NextCategoryLine, so the first and the following categories of an account stand under each
    // other.
    EXPECT_EQ(StudentHeading(student(1)).size(), 59u);
    // 2 is the record number: the fixture writes family 8 first, so family 7 is the second record.
    EXPECT_EQ(FamilyHeading(family(2)), evansHeading);
    EXPECT_EQ(FamilyHeading(family(2)).size(), 59u);
    // The name fills nine places, then a blank, then the amount set right in eight: 125.00 gets
    // two blanks in front, while 1,234.50 in the next check fills the eight exactly.
    EXPECT_EQ(FirstCategoryLine(adamsHeading, "TUITION  ", Mo("125")), adamsHeading + " TUITION     125.00");
    EXPECT_EQ(NextCategoryLine("RECITAL  ", Mo("1234.5")), B(60) + "RECITAL   1,234.50");
    // A longer amount takes more room; the total's amount stands under the category amounts.
    EXPECT_EQ(AccountTotalLine(Mo("12345.678")), B(60) + "    Total 12,345.68");
    // Both lines are equally long for the same amount, which is what keeps the total right under
    // the figures it sums.
    EXPECT_EQ(AccountTotalLine(Mo("5")).size(), NextCategoryLine("X", Mo("5")).size());
    // The blank after the semicolon belongs to the entry, so entries can be joined without a
    // separator.
    EXPECT_EQ(CategoryTextEntry(3, Mo("-40")), "3 -40.00; ");
    // The name is cut to 20 characters so that the account code begins at a fixed column.
    // AccountOfDisplayLine depends on the code to turn a double-clicked line back into an account.
    const std::string line = ARDisplayLine("Abernathy-Worthington, Beatrix", 'S', 42, " 1 5.00; ");
    EXPECT_EQ(line, "Abernathy-Worthingto S-00042  1 5.00; ");
    EXPECT_EQ(AccountOfDisplayLine(line).kind, 'S');
    EXPECT_EQ(AccountOfDisplayLine(line).number, 42);
    EXPECT_EQ(AccountOfDisplayLine(ARDisplayLine("Fox", 'F', 8, "")).kind, 'F');
    // A line that carries no account, such as a title, gives kind 0 instead of a wrong account.
    EXPECT_EQ(AccountOfDisplayLine("Accounts Receivable").kind, 0);
    // Fay is billed through family 7, so her heading shows the family's number with her own name
    // and phone. At 54 characters it is five shorter than a master heading, hence the indent of 55
    // for further categories in the class lists.
    EXPECT_EQ(ClassMemberHeading(student(6)), "F-00007 Evans, Fay" + B(18) + " %    555-100-0016");
    EXPECT_EQ(ClassMemberHeading(student(1)).size(), 54u);
}

TEST_F(ARListsTest, AmountsAreWrittenAsTheNumberFormatsWriteThem) {
    // The values sit on both sides of the rounding to cents, with negative amounts that round to
    // zero and others that gain a thousands comma by rounding, as 999.995 can. The AR functions
    // must agree with FormatMoney on each.
    for (const char* text : {"0", "0.004", "-0.004", "0.005", "-0.005", "1", "-1", "12.345", "999.995", "1000",
                             "-1234.5", "123456789.99", "-98765432.1", "0.0049", "5"}) {
        const Money m = Mo(text);
        EXPECT_EQ(ARAmount(m), FormatMoney(m, "#,##0.00")) << text;
        EXPECT_EQ(ARCurrency(m), FormatMoney(m, "Currency")) << text;
    }
    // INT64_MIN has no positive counterpart in 64 bits, so code that drops the sign by negating
    // would overflow on it; INT64_MIN + 1 is the lowest value that can be negated.
    for (Money m : {Money::fromRaw(INT64_MAX), Money::fromRaw(INT64_MIN), Money::fromRaw(INT64_MIN + 1)})
        EXPECT_EQ(ARAmount(m), FormatMoney(m, "#,##0.00"));
}

TEST_F(ARListsTest, CategoryBoxesComeFromTheIncomeCategories) {
    // The fixture's constructor has already loaded the boxes from the categories file, so the
    // state is read here as it stands.
    const ARState& a = ARJobs(rs);
    // The caption is the number in two places, a blank and the name padded to nine; the short name
    // is those nine places alone.
    EXPECT_EQ(a.CategoryCaptions[1], " 1 TUITION  ");
    EXPECT_EQ(a.CategoryShortNames[2], "COSTUMES ");
    EXPECT_TRUE(a.CategoryEnabled[5]);
    // Category 4 gets no name in the fixture, which leaves its box disabled.
    EXPECT_FALSE(a.CategoryEnabled[4]);
    EXPECT_EQ(a.CategoryKinds[1], "T");
    EXPECT_FALSE(AnyCategoryTicked(a));
}

TEST_F(ARListsTest, MasterDisplayWithAndWithoutCredits) {
    tick({1, 2, 3});
    ARView v;
    // The shown list asks nothing beforehand; its single box is the closing one.
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARList(rs, v, false)));
    // Balances of zero are left out, as is Fox's -5.00 in category 4, which is not ticked. Cole is
    // listed although temporarily deleted, whereas the mailing labels pass him over. Families
    // follow the students, in name order.
    EXPECT_EQ(v.lst1, (std::vector<std::string>{
                          "Adams, Amy" + B(10) + " S-00011  1 125.00; 3 40.00; ",
                          "Baker, Ben" + B(10) + " S-00012  1 50.00; 2 -20.00; ",
                          "Cole, Cal" + B(11) + " S-00013  1 30.00; ",
                          "Dean, Dot" + B(11) + " S-00014  2 -15.00; ",
                          "Evans, Tom & Ann" + B(4) + " F-00007  1 200.00; ",
                          "Fox, Gil & Hal" + B(6) + " F-00008  1 -10.00; 3 25.00; ",
                      }));
    EXPECT_TRUE(v.totalVisible);
    // The accounts come to 165 + 30 + 30 - 15 + 200 + 15 = 425.00. Dean counts among the six
    // although his balance is a credit.
    EXPECT_EQ(v.total, "6 Accounts Owe a Total of $425.00");
    EXPECT_TRUE(v.mailingLabelsVisible);
    EXPECT_EQ(sc.boxes().back().text, "Includes Credit Balances\r\n\r\nOperation has been completed.");

    // The setting: every negative balance counts as 0.
    rs.ExcludeCreditBalances = true;
    // The level hides the total; it has no part in which lines are listed. Dean vanishes because
    // of the setting: his one ticked balance was the -15.00.
    rs.AccessLevel = 1;
    // A fresh view is needed: the first one already has its total showing and would hide a failure
    // to leave it out.
    ARView w;
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARList(rs, w, false)));
    EXPECT_EQ(w.lst1, (std::vector<std::string>{
                          "Adams, Amy" + B(10) + " S-00011  1 125.00; 3 40.00; ",
                          "Baker, Ben" + B(10) + " S-00012  1 50.00; ",
                          "Cole, Cal" + B(11) + " S-00013  1 30.00; ",
                          "Evans, Tom & Ann" + B(4) + " F-00007  1 200.00; ",
                          "Fox, Gil & Hal" + B(6) + " F-00008  3 25.00; ",
                      }));
    EXPECT_FALSE(w.totalVisible);   // level 1: no total
    EXPECT_EQ(sc.boxes().back().text, "Does not include Credit Balances\r\n\r\nOperation has been completed.");
    // The note on credits from the closing box also stays behind in ARTitle.
    EXPECT_EQ(ARJobs(rs).ARTitle, "Does not include Credit Balances");
}

TEST_F(ARListsTest, MasterPrintout) {
    tick({1, 2, 3});
    // The printout takes its title from ARTitle. No window runs in this test to set it, so it is
    // filled in by hand.
    ARJobs(rs).ARTitle = "Accounts Receivable";
    sc.answer(Reply::No, "Optional AR List Format").answer(Reply::OK, "Quillastep Ok . . .");
    ARView v;
    ASSERT_TRUE(sc.run(MasterARList(rs, v, true)));
    const auto lines = printed();
    EXPECT_EQ(Trim(lines[1]), "* * Accounts Receivable * *");
    const std::string in = B(9);
    // A total line appears just for accounts with two or more amounts: Adams gets 125 + 40 =
    // 165.00, Cole with a single 30.00 gets none. The 9 blanks in front are the left margin of the
    // page.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          in + adamsHeading + " TUITION     125.00",
                          in + B(60) + "RECITAL      40.00",
                          in + B(60) + "    Total   165.00",
                          in + bakerHeading + " TUITION      50.00",
                          in + B(60) + "COSTUMES    -20.00",
                          in + B(60) + "    Total    30.00",
                          in + coleHeading + " TUITION      30.00",
                          in + deanHeading + " COSTUMES    -15.00",
                          B(14) + "Family Accounts",
                          in + evansHeading + " TUITION     200.00",
                          in + foxHeading + " TUITION     -10.00",
                          in + B(60) + "RECITAL      25.00",
                          in + B(60) + "    Total    15.00",
                          in + "Total Accounts Receivable for this printout is $425.00.",
                          in + "Categories 1 2 3",
                      }));
    EXPECT_FALSE(v.lst1Visible);
    EXPECT_TRUE(v.mailingLabelsVisible);
}

TEST_F(ARListsTest, MasterPrintoutAtLevelOneWithCreditsLeftOutAndCancel) {
    tick({1, 2});
    rs.AccessLevel = 1;
    rs.ExcludeCreditBalances = true;
    ARJobs(rs).ARTitle = "Accounts Receivable";
    // Cancel at the blank-line question prints nothing.
    sc.answer(Reply::Cancel, "Optional AR List Format");
    ARView v;
    // A cancelled run returns false before a document is started, and the label button stays
    // hidden.
    EXPECT_FALSE(sc.run(MasterARList(rs, v, true)));
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_FALSE(v.mailingLabelsVisible);

    // The same script and view go on after the cancelled run, so a job can be started again
    // without any clean-up.
    sc.answer(Reply::Yes, "Optional AR List Format").answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARList(rs, v, true)));
    const auto b = body();
    ASSERT_FALSE(b.empty());
    // At level 2 the grand total stands before the categories line; at level 1 the categories line
    // is the sole closing line.
    EXPECT_EQ(b.back(), B(9) + "Categories 1 2");
    for (const auto& line : b) EXPECT_EQ(line.find("Total Accounts"), std::string::npos) << line;
    // The spacing was asked for with Yes, yet Adams and Baker stand at indexes 0 and 1: the lines
    // collected from the printer hold no empty entry between them.
    EXPECT_EQ(b[0], B(9) + adamsHeading + " TUITION     125.00");
    EXPECT_EQ(b[1], B(9) + bakerHeading + " TUITION      50.00");   // the credit left out: no total line
}

TEST_F(ARListsTest, MasterFileIsWrittenWholeAndReplaced) {
    tick({1, 2, 3});
    const std::string in = B(4);
    // The file leaves one blank line after an account of a single line and two after an account
    // with a total, as Cole and Adams show. The grand total is the same 425.00 as on the screen.
    const std::vector<std::string> expected = {
        B(9) + " Master Accounts Receivable List",
        B(9) + " File created 9/14/2026",
        "",
        "",
        in + adamsHeading + " TUITION     125.00",
        in + B(60) + "RECITAL      40.00",
        in + B(60) + "    Total   165.00",
        "",
        "",
        in + bakerHeading + " TUITION      50.00",
        in + B(60) + "COSTUMES    -20.00",
        in + B(60) + "    Total    30.00",
        "",
        "",
        in + coleHeading + " TUITION      30.00",
        "",
        in + deanHeading + " COSTUMES    -15.00",
        "",
        B(9) + " Family Accounts",
        "",
        in + evansHeading + " TUITION     200.00",
        "",
        in + foxHeading + " TUITION     -10.00",
        in + B(60) + "RECITAL      25.00",
        in + B(60) + "    Total    15.00",
        "",
        "",
        in + "Total Accounts Receivable in this file is $425.00.",
        in + "Income Categories 1 2 3",
    };
    // The older content proves that the file is replaced, not added to.
    ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "MasterARList.txt", "old"));
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARListToFile(rs)));
    EXPECT_EQ(file("0000-00/STUDIO1/MasterARList.txt"), JoinLinesCrLf(expected) + "\r\n");
    // The new text goes to a temporary file first; once the run is over that name must be gone.
    EXPECT_FALSE(exists("0000-00/STUDIO1/MasterARList.txt.tmp~"));
    EXPECT_EQ(sc.boxes().back().text, "Includes Credit Balances\r\n\r\nOperation has been completed.");
}

TEST_F(ARListsTest, AMasterFileThatCannotBeWrittenIsSaidAndNothingElse) {
    // A folder stands where the file goes.
    std::filesystem::create_directories(rs.LocationFolder / "MasterARList.txt" / "inside");
    sc.answer(Reply::OK, "Make Master AR File");
    EXPECT_FALSE(sc.run(MasterARListToFile(rs)));
    EXPECT_EQ(sc.boxes().back().text,
              "Quillastep could not write the file MasterARList.txt in the 2026-27, Studio 1 folder.  Nothing was written.");
    // The failure box is the only one: a completion box after it would tell the user that the file
    // was made.
    EXPECT_EQ(sc.boxes().size(), 1u);
}

TEST_F(ARListsTest, MasterFileExcludingCreditsAtLevelTwo) {
    // The balances in category 2 are Baker's -20.00 and Dean's -15.00, both credits, so the
    // setting leaves no account to list.
    tick({2});
    rs.ExcludeCreditBalances = true;
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARListToFile(rs)));
    // The file is still written with its headings and a total of $0.00, and the total line says
    // that credits are excluded. The empty last element comes from the line break at the end of
    // the file.
    const auto lines = SplitLines(file("0000-00/STUDIO1/MasterARList.txt"));
    // Nothing owed in category 2 once credits count as 0.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         B(9) + " Master Accounts Receivable List", B(9) + " File created 9/14/2026", "", "",
                         B(9) + " Family Accounts", "",
                         B(4) + "Total Accounts Receivable excluding Credit Balances in this file is $0.00.",
                         B(4) + "Income Categories 2", ""}));
}

TEST_F(ARListsTest, WideAmountsAndTwoDigitCategoriesInTheShownListAndTheFile) {
    // A long short name is cut to 9; an amount wider than 8 takes more room.
    StudentRecord adams = student(1);
    // Owe writes to the copy in memory; the record must go back to the file for the lists to see
    // it.
    Owe(adams, 12, "-12345.678");
    ASSERT_TRUE(WriteStudent(rs, 1, adams));
    // The name is put straight into the state, since the fixture's categories file names no
    // category 12. Its 16 letters are cut to nine, "DEPOSITS " with the blank.
    ARJobs(rs).CategoryShortNames[12] = "DEPOSITS ON HAND";
    tick({3, 12});
    ARView v;
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARList(rs, v, false)));
    EXPECT_EQ(v.lst1, (std::vector<std::string>{"Adams, Amy" + B(10) + " S-00011  3 40.00; 12 -12,345.68; ",
                                                "Fox, Gil & Hal" + B(6) + " F-00008  3 25.00; "}));
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(MasterARListToFile(rs)));
    const std::string in = B(4);
    // -12,345.68 takes ten places instead of eight and pushes the line two places wider. Adams
    // comes to 40 - 12345.678, shown as -12,305.68, and Fox's 25.00 brings the whole to
    // ($12,280.68).
    EXPECT_EQ(file("0000-00/STUDIO1/MasterARList.txt"),
              JoinLinesCrLf({B(9) + " Master Accounts Receivable List", B(9) + " File created 9/14/2026", "", "",
                             in + adamsHeading + " RECITAL      40.00", in + B(60) + "DEPOSITS  -12,345.68",
                             in + B(60) + "    Total -12,305.68", "", "", B(9) + " Family Accounts", "",
                             in + foxHeading + " RECITAL      25.00", "",
                             in + "Total Accounts Receivable in this file is ($12,280.68).",
                             in + "Income Categories 3 12"}) +
                  "\r\n");
}

TEST_F(ARListsTest, AnAmountBeyondAnySchoolsIsADamagedRecordCountedAsZeroAndTheRunGoesOn) {
    // The last account in the run holds a corrupt amount: it reads as 0, the record is named as
    // damaged once, the run goes on.
    FamilyRecord fox = family(1);
    // Family record 1 is Fox, the last account in name order, so the accounts before it show that
    // the total built up until then survives.
    fox.CategoryBalances[1] = Money::fromRaw(INT64_MAX);
    std::string bytes = ReadWholeFile(rs.LocationFolder / "FAMILY.DAT").value();
    // The first record's bytes are overwritten in place, at offset 0 and over exactly one record's
    // length, which leaves the Evans record behind it untouched.
    bytes.replace(0, FamilyRecord::Length, fox.encode());
    ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "FAMILY.DAT", bytes));
    // The file has been replaced on disk, so it is opened again to make the run read the new
    // bytes.
    ASSERT_TRUE(OpenFamilyFile(rs));
    tick({1, 3});
    sc.answer(Reply::OK, "Damaged Record").answer(Reply::OK, "Quillastep Ok . . .");
    ARView v;
    ASSERT_TRUE(sc.run(MasterARList(rs, v, false)));
    const auto boxes = sc.boxes();
    // Two boxes, the warning and the closing one: a second warning for the same record would make
    // three.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_NE(boxes[0].text.find("\r\n\r\n" + (rs.LocationFolder / "FAMILY.DAT").string() + ", record 1\r\n"),
              std::string::npos)
        << boxes[0].text;
    // Fox is still listed, for the 25.00 in category 3. Dean is the account left out, with 0 in
    // category 1 and nothing in 3.
    EXPECT_EQ(v.lst1.size(), 5u);
    // 125 + 40 + 50 + 30 + 200 + 25: the corrupt amount left out of the total.
    EXPECT_EQ(v.total, "5 Accounts Owe a Total of $470.00");
}

// ---- class lists ---------------------------------------------------------------------------

TEST_F(ARListsTest, ClassListItems) {
    ARWindowRun run(rs);
    run.load();
    run.classDisplay();
    // The columns are the number in three places, day, time, description in 14, teacher in 15 and
    // the number enrolled. Later titles and file headings are built from the same columns.
    EXPECT_EQ(run.view().classes,
              (std::vector<std::string>{"  1 Mon  4:00P- 5:00  Tap" + B(11) + "Miss Lee" + B(7) + " 3",
                                        "  2 Tue  5:00P- 5:45  Ballet 1" + B(6) + "Mr. Ray" + B(8) + " 2"}));
    // This list ties each row to its class number, since a selection is made by row.
    EXPECT_EQ(run.view().classNumbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(run.view().clickHere, "Select the Class AR List to display,\nthen click HERE.");
    EXPECT_EQ(run.view().clickHereTip, " You Can Only Select ONE Class To Display ");
    // As with the master list, the choice of job just sets the mode; the list itself waits for the
    // class and the categories.
    EXPECT_EQ(ARJobs(rs).ARMode, "DC");
}

TEST_F(ARListsTest, ClassDisplayListsAFamilyOnceUnderItsFirstMember) {
    tick({1, 2, 3});
    ARView v;
    sc.answer(Reply::OK, "Done");
    // The class is given by its number, and the text of its row is passed along to build the
    // title. The title drops the blanks in front of the number, the teacher and the number
    // enrolled.
    sc.run(ClassARDisplay(rs, v, {1}, "  1 Mon  4:00P- 5:00  Tap           Miss Lee        3"));
    EXPECT_EQ(v.arTitle, "Accounts Receivable - Class 1 Mon  4:00P- 5:00  Tap");
    // Eve (first in name order) carries the family's 200.00; Fay's own record holds nothing.
    EXPECT_EQ(v.lst1, (std::vector<std::string>{"Adams, Amy" + B(10) + " S-00011  1   125.00; 3    40.00; ",
                                                "Evans, Eve" + B(10) + " S-00015  1   200.00; "}));
    // 165.00 for Adams and 200.00 for the family make 365.00. Were Fay counted too, the family's
    // debt would be in the total twice.
    EXPECT_EQ(sc.boxes().back().text, "2 Accounts in Class 1 Owe a Total of $365.00");
}

TEST_F(ARListsTest, ClassFilesListAFamilyOnlyInTheFirstClass) {
    tick({1, 2});
    // Each class asks for its own confirmation before its file is made; a single closing box ends
    // the run.
    sc.answer(Reply::OK, "Make Class AR List").answer(Reply::OK, "Make Class AR List");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    // The order given here decides where the family is listed: class 2 is handled first, so Fay in
    // class 2 takes the family's 200.00 and Eve in class 1 comes too late for it.
    ASSERT_TRUE(sc.run(ClassARtoFile(rs, {2, 1})));
    EXPECT_EQ(sc.boxes()[0].text, "About to create an AR File for Class 2 Tue  5:00P- 5:45  Ballet 1      Mr. Ray.");
    // The class files write amounts as currency, a credit as ($20.00) where the master list has
    // -20.00. Class 2 comes to 50 - 20 + 200 = 230.00 and class 1 to 125 + 99 = 224.00.
    const std::string in = B(9);
    // Class 2: Baker (own balances), Fay (the family's, first met here).
    EXPECT_EQ(SplitLines(file("0000-00/STUDIO1/AR List - Class 2.txt")),
              (std::vector<std::string>{
                  in + "AR List - Class  2 Tue  5:00P- 5:45  Ballet 1      Mr. Ray" + B(11),
                  in + "File created 9/14/2026",
                  "",
                  "",
                  in + "S-00012 Baker, Ben" + B(18) + " %    555-100-0012 TUITION      $50.00",
                  in + B(55) + "COSTUMES   ($20.00)",
                  B(13) + B(55) + "Total    $30.00",
                  "",
                  in + "F-00007 Evans, Fay" + B(18) + " %    555-100-0016 TUITION     $200.00",
                  "",
                  in + "Total Accounts Receivable for Class 2 is $230.00.",
                  "",
                  in + "Categories 1 2",
                  "",
              }));
    // Class 1: the family is left out (Eve's own 99.00 is listed, under the family's number).
    EXPECT_EQ(SplitLines(file("0000-00/STUDIO1/AR List - Class 1.txt")),
              (std::vector<std::string>{
                  in + "AR List - Class  1 Mon  4:00P- 5:00  Tap" + B(11) + "Miss Lee" + B(10),
                  in + "File created 9/14/2026",
                  "",
                  "",
                  in + "S-00011 Adams, Amy" + B(18) + " %    555-100-0011 TUITION     $125.00",
                  "",
                  in + "F-00007 Evans, Eve" + B(18) + " %    555-100-0015 TUITION      $99.00",
                  "",
                  in + "Total Accounts Receivable for Class 1 is $224.00.",
                  "",
                  in + "Categories 1 2",
                  "",
              }));
}

TEST_F(ARListsTest, ClassFileOfAClassWithNoAmounts) {
    // The one balance in category 5 is Dean's, and Dean is in no class, so class 1 has no amount
    // to list.
    tick({5});
    sc.answer(Reply::OK, "Make Class AR List");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    // A class without amounts still gets its file, with the heading, a total of $0.00 and the
    // categories line, and the run counts as done.
    ASSERT_TRUE(sc.run(ClassARtoFile(rs, {1})));
    EXPECT_EQ(SplitLines(file("0000-00/STUDIO1/AR List - Class 1.txt")),
              (std::vector<std::string>{B(9) + "AR List - Class  1 Mon  4:00P- 5:00  Tap" + B(11) + "Miss Lee" + B(10),
                                        B(9) + "File created 9/14/2026", "", "",
                                        B(9) + "Total Accounts Receivable for Class 1 is $0.00.", "",
                                        B(9) + "Categories 5", ""}));
}

TEST_F(ARListsTest, ClassPrintout) {
    tick({1, 2, 3});
    sc.answer(Reply::No, "Print Class AR List");
    sc.answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(ClassARPrint(rs, {1})));
    const auto lines = printed();
    // The page title repeats the heading line of the class file, with the teacher's field padded
    // to its full width.
    EXPECT_EQ(Trim(lines[1]), "* * AR List - Class  1 Mon  4:00P- 5:00  Tap           Miss Lee" + B(10) + " * *");
    // The margin on paper is 11, two more than in the class file; the total line moves by the same
    // two, so its amount still ends under the others.
    const std::string in = B(11);
    // Eve stands for the family, with its 200.00 and its number F-00007, where the shown list
    // gives her own S-00015. Fay gets no line, and the total is again 165 + 200 = 365.00.
    EXPECT_EQ(body(), (std::vector<std::string>{
                          in + "S-00011 Adams, Amy" + B(18) + " %    555-100-0011 TUITION     $125.00",
                          in + B(55) + "RECITAL      $40.00",
                          B(15) + B(55) + "Total   $165.00",
                          in + "F-00007 Evans, Eve" + B(18) + " %    555-100-0015 TUITION     $200.00",
                          in + "Total Accounts Receivable for this printout for Class 1 is $365.00.",
                          in + "Categories 1 2 3",
                      }));
}

}  // namespace
}  // namespace quill
