// The credit-balance reports, the AR mailing labels, and the AR window's job handling (the
// category frame, its Ok, Esc and the display list's double-click).
#include <gtest/gtest.h>

#include "ARFixture.h"
#include "StatementFixture.h"
#include "records/RecordState.h"
#include "statements/ARLabels.h"
#include "statements/CreditBalances.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::B;
using test::Mo;

// Runs the credit reports, the mailing labels and the AR window's jobs against the fixture's
// school and compares whole lines of text, so column widths and blanks count. The constructor
// first gives Cole a credit, so every expected total here includes him. The report tests queue
// their answers in a Script, in the order the questions come, then read the result from the view,
// the printer, the clipboard or the written file. The window tests drive ARWindowRun in the order
// of a user: load, choose a job, tick categories, then Ok, which runs the job.
struct ARCreditLabelsTest : test::ARFixture {
    ARCreditLabelsTest() {
        // The temporarily deleted student holds a credit too.
        StudentRecord cole = student(3);
        // Owe sets the balance and its status letter together, here '-'. The fixture's 30.00 in
        // category 1 stays, so Cole both owes and holds a credit; the reports below must list the
        // -7.00 and leave the 30.00 out.
        Owe(cole, 2, "-7");
        // The 3 is a record number, not the account number: record 3 holds student 13.
        EXPECT_TRUE(WriteStudent(rs, 3, cole));
    }
    std::string bakerHeading = "   12 Baker, Ben" + B(12) + " %    555-100-0012 555-200-0012";
    std::string coleHeading = "   13 Cole, Cal" + B(13) + " t%   555-100-0013 555-200-0013";
    std::string deanHeading = "   14 Dean, Dot" + B(13) + " %    555-100-0014 555-200-0014";
    // Fox has no phone numbers, so two columns of 12 blanks stand in for them. This keeps the
    // heading 59 wide, and the category name after it starts at column 60, as on the continuation
    // lines.
    std::string foxHeading = "    8 Fox, Gil & Hal" + B(13) + " " + B(12) + " " + B(12);
};

TEST_F(ARCreditLabelsTest, AllCategoriesShownWhateverTheTicks) {
    tick({1});
    // In a master AR list, the single tick would limit the run to category 1 and this setting
    // would turn every credit into 0. The expected list below is the full one, which shows that
    // neither reaches this report.
    rs.ExcludeCreditBalances = true;
    test::Script sc;
    // No to printing leads to the list on the screen; the clipboard question follows in either
    // case. A Yes there adds one more box after the closing one.
    sc.answer(Reply::No, "Print the Credit Balance Report?")
        .answer(Reply::Yes, "Send List to Clipboadr?")
        .answer(Reply::OK, "Quillastep Ok . . .")
        .answer(Reply::OK, "Windows Clipboard");
    ARView v;
    ASSERT_TRUE(sc.run(CreditBalancesAllCategories(rs, v)));
    // Each line holds the account's negative balances alone: Baker's 50.00, Cole's 30.00 and Fox's
    // 25.00 are absent. Category 4 is not in use in this school, yet Fox's -5.00 in it is still
    // listed and counted.
    const std::vector<std::string> shown = {
        "Baker, Ben" + B(10) + " S-00012  2 -20.00; ",
        "Cole, Cal" + B(11) + " S-00013  2 -7.00; ",
        "Dean, Dot" + B(11) + " S-00014  2 -15.00; ",   // its 40.00 in category 5 plays no part
        "Fox, Gil & Hal" + B(6) + " F-00008  1 -10.00; 4 -5.00; ",
    };
    EXPECT_EQ(v.lst1, shown);
    EXPECT_EQ(v.arTitle, "Accounts with A Credit Balance");
    // 20 + 7 + 15 + 10 + 5 = 57.00; the sum is negative, so the currency format puts it in
    // parentheses.
    EXPECT_EQ(v.total, "Total Credit Balances Displayed = ($57.00)");
    EXPECT_TRUE(v.totalVisible);
    // The heading ends in line feed plus carriage return, each account line in a carriage return
    // alone. The comparison is exact, so a change to either ending fails here.
    std::string clip = "Accounts with A Credit Balance - All Categories as of - 9/14/2026\n\r";
    for (const auto& line : shown) clip += line + "\r";
    EXPECT_EQ(tp.clipboard.text(), clip);
    EXPECT_EQ(sc.boxes().back().text,
              "This list has been sent to Windows Clipboard.  You can paste it into many word processor programs - "
              "WordPad, for example.");
    EXPECT_TRUE(tp.ui.allUsed()) << tp.ui.transcript();
}

TEST_F(ARCreditLabelsTest, AllCategoriesPrinted) {
    test::Script sc;
    sc.answer(Reply::Yes, "Print the Credit Balance Report?")
        .answer(Reply::No, "Optional AR List Format")
        .answer(Reply::No, "Send List to Clipboadr?")
        .answer(Reply::OK, "Quillastep Ok . . .");
    ARView v;
    ASSERT_TRUE(sc.run(CreditBalancesAllCategories(rs, v)));
    // Two questions are answered No in this run but one beep is counted, so a No does not by
    // itself mean a beep.
    EXPECT_EQ(sc.asked.beeps, 1);
    const auto lines = printed();
    EXPECT_EQ(Trim(lines[1]), "* * Accounts with A Credit Balance - All Categories * *");
    const std::string in = B(9);
    // The first two lines are the header and the last is the footer. An account with one credit
    // takes a single line; Fox has two, so a total of -10.00 - 5.00 = -15.00 follows. Category 4
    // has no name in the fixture and prints as nine dashes.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1),
              (std::vector<std::string>{
                  B(15) + "Student Accounts",
                  in + bakerHeading + " COSTUMES    -20.00",
                  in + coleHeading + " COSTUMES     -7.00",
                  in + deanHeading + " COSTUMES    -15.00",
                  B(15) + "Family Accounts",
                  in + foxHeading + " TUITION     -10.00",
                  in + B(60) + "---------    -5.00",
                  in + B(60) + "    Total   -15.00",
                  in + "Total Credit Balances for this printout is ($57.00).",
              }));
    // The printed run leaves the list on the screen hidden.
    EXPECT_FALSE(v.lst1Visible);
}

TEST_F(ARCreditLabelsTest, CreditFileAtLevelOneCarriesNoTotal) {
    // The fixture starts at level 2; at level 1 the file must end after the last account, with no
    // line for the 57.00.
    rs.AccessLevel = 1;
    test::Script sc;
    sc.answer(Reply::OK, "Make Credit Balance List ASCII File").answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(CreditBalanceListToFile(rs)));
    const std::string in = B(4);
    // One blank line follows each account, also after Fox's three lines, unlike the master AR
    // file, which leaves two after an account with a total.
    EXPECT_EQ(file("0000-00/STUDIO1/Credit Balance List.txt"),
              JoinLinesCrLf({
                  B(9) + " Master Credit Balance List",
                  B(9) + " File created 9/14/2026",
                  "",
                  "",
                  in + bakerHeading + " COSTUMES    -20.00",
                  "",
                  in + coleHeading + " COSTUMES     -7.00",
                  "",
                  in + deanHeading + " COSTUMES    -15.00",
                  "",
                  B(14) + "Family Accounts",
                  "",
                  in + foxHeading + " TUITION     -10.00",
                  in + B(60) + "---------    -5.00",
                  in + B(60) + "    Total   -15.00",
                  "",
              }) + "\r\n");
    // The box names the folder by the active year and the studio, 2026-27, while the file itself
    // lies under 0000-00/STUDIO1, the location folder the fixture works in.
    EXPECT_NE(sc.boxes()[0].text.find(
                  "The file will be in the 2026-27, Studio 1 folder.  The Filename is: [Credit Balance List.txt]."),
              std::string::npos);
}

TEST_F(ARCreditLabelsTest, OneCategory) {
    // Outside 1 to 20, empty or cancelled: a beep and nothing more.
    test::Script sc;
    // 0 and 21 are the nearest values outside the range; the last entry, an empty optional, stands
    // for Cancel, as opposed to an Ok on an empty text. The run ends at this first question, so no
    // further answers are queued.
    for (std::optional<std::string> entry : {std::optional<std::string>("0"), std::optional<std::string>("21"),
                                             std::optional<std::string>(""), std::optional<std::string>()}) {
        sc.type(entry, "Credit Balance Report - One Category");
        ARView v;
        EXPECT_FALSE(sc.run(CreditBalancesOneCategory(rs, v)));
    }
    EXPECT_EQ(sc.asked.beeps, 4);

    // 1.6 is rounded to category 2, as the name COSTUMES in the next question shows; cutting off
    // the fraction would give 1, TUITION.
    sc.type("1.6", "Credit Balance Report - One Category")
        .answer(Reply::No, "Print Credit Balance Report for COSTUMES?")
        .answer(Reply::No, "Send List to Clipboadr?")
        .answer(Reply::OK, "Quillastep Ok . . .");
    ARView v;
    ASSERT_TRUE(sc.run(CreditBalancesOneCategory(rs, v)));
    // With one category chosen, the lines leave out the category number. No family holds a credit
    // in category 2, so the total is 20 + 7 + 15 = 42.00.
    EXPECT_EQ(v.lst1, (std::vector<std::string>{"Baker, Ben" + B(10) + " S-00012   -20.00; ",
                                                "Cole, Cal" + B(11) + " S-00013   -7.00; ",
                                                "Dean, Dot" + B(11) + " S-00014   -15.00; "}));
    EXPECT_EQ(v.arTitle, "Accounts with A Credit Balance for COSTUMES");
    EXPECT_EQ(v.total, "Total Credit Balances this Display = ($42.00)");

    sc.type("1", "Credit Balance Report - One Category")
        .answer(Reply::Yes, "Print Credit Balance Report for TUITION?")
        .answer(Reply::Yes, "Optional AR List Format")
        .answer(Reply::No, "Send List to Clipboadr?")
        .answer(Reply::OK, "Quillastep Ok . . .");
    ASSERT_TRUE(sc.run(CreditBalancesOneCategory(rs, v)));
    const auto lines = printed();
    // The student heading is printed although no student has a credit in category 1. Fox's -5.00
    // in category 4 is outside the report, so there is no account total and the sum is 10.00. The
    // amount stands two places further left than in the report on all categories.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1),
              (std::vector<std::string>{B(15) + "Student Accounts", B(15) + "Family Accounts",
                                        B(9) + foxHeading + " TUITION   -10.00",
                                        B(9) + "Total Credit Balances for this printout is ($10.00)."}));
}

// ---- labels --------------------------------------------------------------------------------

TEST_F(ARCreditLabelsTest, LabelsGoToAccountsWithABalanceDue) {
    tick({1, 2, 3});
    const auto labels = CollectARLabels(rs);
    ASSERT_EQ(labels.size(), 4u);
    // Cole is temporarily deleted, Dean owes only in category 5, Eve is billed through her family;
    // the temporarily deleted family Fox owes in category 3.
    EXPECT_EQ(labels[0].lines, (std::vector<std::string>{"Guardian of Adams, Amy", "11 Main St", "Riverton OH  44150     "}));
    EXPECT_TRUE(labels[0].student);
    EXPECT_EQ(labels[1].lines[0], "Guardian of Baker, Ben");
    // Students come first, then families, each in name order: Evans precedes Fox although Fox is
    // the first record in the family file. The postal code is padded to ten places, hence the
    // blanks at the end.
    EXPECT_EQ(labels[2].lines, (std::vector<std::string>{"Mr. and Mrs. Tom Evans", "9 Elm St", "Riverton OH  44150     "}));
    EXPECT_FALSE(labels[2].student);
    EXPECT_EQ(labels[3].lines[0], "The Fox Family");

    // A positive balance whose letter is not "+" gets no label; "+" does whatever the balance.
    StudentRecord adams = student(1);
    // Adams still owes 125.00 and 40.00, but with 'P' and 'Z' no ticked category carries a '+', so
    // the account drops out.
    adams.CategoryStatus[1] = 'P';
    adams.CategoryStatus[3] = 'Z';
    StudentRecord dean = student(4);
    // Dean's balance here is -15.00; the letter alone brings the account in. One leaves and one
    // joins, so the count stays at 4.
    dean.CategoryStatus[2] = '+';
    ASSERT_TRUE(WriteStudent(rs, 1, adams));
    ASSERT_TRUE(WriteStudent(rs, 4, dean));
    const auto again = CollectARLabels(rs);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].lines[0], "Guardian of Baker, Ben");
    EXPECT_EQ(again[1].lines[0], "Guardian of Dean, Dot");
}

TEST_F(ARCreditLabelsTest, LabelPlaces) {
    auto at = [](int n, int h, int v) {
        const LabelPlace p = ARLabelPlace(n, h, v);
        return std::pair<double, double>(p.left, p.top);
    };
    EXPECT_EQ(at(1, 0, 0), (std::pair<double, double>(305, 720)));
    // Places run down a column before moving right, ten to a column and 1440 apart: label 10 is
    // nine steps below the first, at 720 + 12960 = 13680, and label 11 is back at the top of the
    // second column.
    EXPECT_EQ(at(10, 0, 0), (std::pair<double, double>(305, 720 + 9 * 1440)));
    EXPECT_EQ(at(11, 0, 0), (std::pair<double, double>(4200, 720)));
    EXPECT_EQ(at(30, 0, 0), (std::pair<double, double>(8200, 720 + 9 * 1440)));
    // Label 21 starts the third column at 8200, 720. The adjustment of 2 moves it 100 to the right
    // and that of -1 moves it 90 up.
    EXPECT_EQ(at(21, 2, -1), (std::pair<double, double>(8300, 630)));
}

TEST_F(ARCreditLabelsTest, PrintedLabelsFillASheetThenTheNext) {
    // 31 students are one full sheet of 30 labels plus one, the smallest number that needs a
    // second page.
    std::vector<StudentRecord> many;
    for (int n = 1; n <= 31; ++n) {
        char name[32];
        // The two-digit number makes name order the same as number order, so the position of each
        // label can be foretold.
        std::snprintf(name, sizeof name, "Pupil, No %02d", n);
        many.push_back(Student(100 + n, name, {{1, "10"}}, {}));
    }
    writeStudents(many);
    // An empty family file leaves the students as the sole source of labels. The files opened by
    // the fixture are replaced here, so they must be opened again before the run.
    writeFamilies({});
    openFiles();
    tick({1});
    ARView v;
    v.mailingLabelsVisible = true;
    test::Asked asked;
    ASSERT_TRUE(test::AnswerWith(ARMailingLabels(rs, v), {Reply::OK, Reply::OK}, &asked));
    EXPECT_EQ(
        "[AR Mailing Labels] Quillastep will print a Mailing Label for each Student\r\n"
        "and Family with a balance due in any of the checked categories.\r\n\r\n"
        "The labels will be 1 x 2 5/8 inch, addressed to the Student\r\nGuardian or the Family Mailing Name.\r\n"
        "\r\nMake certain that you have your printer on and ready.\r\nThe printing will begin when you click Ok.\n"
        "[Quillastep Ok . . .] Operation has been completed.\n",
        asked.transcript());
    EXPECT_FALSE(v.mailingLabelsVisible);
    EXPECT_FALSE(v.frameVisible);
    const auto& doc = tp.printer.document();
    ASSERT_EQ(doc.pages.size(), 2u);
    // 30 labels of three lines each give 90 texts.
    ASSERT_EQ(doc.pages[0].texts.size(), 90u);
    // A student's text starts one line below its label's top.
    const double line = tp.printer.textHeight();
    EXPECT_EQ(doc.pages[0].texts[0].text, "Guardian of Pupil, No 01");
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[0].x, 305);
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[0].y, 720 + line);
    // Three texts to a label put the first line of label 11 at index 10 * 3 = 30. Index 89 is
    // likewise the third line of label 30.
    EXPECT_EQ(doc.pages[0].texts[30].text, "Guardian of Pupil, No 11");
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[30].x, 4200);
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[30].y, 720 + line);
    EXPECT_EQ(doc.pages[0].texts[89].text, "Riverton OH  44150     ");
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[89].x, 8200);
    // Label 31 takes the first place on the new page, not a place below the thirtieth.
    ASSERT_EQ(doc.pages[1].texts.size(), 3u);
    EXPECT_EQ(doc.pages[1].texts[0].text, "Guardian of Pupil, No 31");
    EXPECT_DOUBLE_EQ(doc.pages[1].texts[0].x, 305);
    EXPECT_DOUBLE_EQ(doc.pages[1].texts[0].y, 720 + line);
}

TEST_F(ARCreditLabelsTest, CancelledLabelsPrintNothing) {
    tick({1});
    ARView v;
    v.mailingLabelsVisible = true;
    test::Asked asked;
    EXPECT_FALSE(test::AnswerWith(ARMailingLabels(rs, v), {Reply::Cancel}, &asked));
    EXPECT_EQ("AR Mailing Labels", asked.prompts.at(0).box.title);
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_FALSE(v.frameVisible);
    // The label button is put away after a cancelled run as well as after a finished one.
    EXPECT_FALSE(v.mailingLabelsVisible);
    EXPECT_EQ(asked.beeps, 1);
}

// ---- the window's jobs ---------------------------------------------------------------------

TEST_F(ARCreditLabelsTest, FrameOkAndEsc) {
    ARWindowRun run(rs);
    run.load();
    run.openMasterMenu();
    // This opens the category frame and notes the job in ARMode, but lists nothing yet; ok()
    // carries the job out once a category is ticked.
    run.masterDisplay();
    EXPECT_TRUE(run.view().frameVisible);
    EXPECT_TRUE(run.view().frameEnabled);
    EXPECT_EQ(run.view().captionColour, 0x22607);
    EXPECT_EQ(ARJobs(rs).ARMode, "DM");

    // Nothing ticked: the entry problem, the frame stays.
    test::Asked problem;
    test::AnswerWith(run.ok(), {Reply::OK}, &problem);
    EXPECT_EQ("Quillastep Data Entry Problem", problem.prompts.at(0).box.title);
    EXPECT_NE(problem.prompts.at(0).box.text.find("When printing/E-Mailing statements or printing\r\nan AR list, you "
                                                  "must select at least one\r\ncategory for QSW to check balances."),
              std::string::npos);
    EXPECT_TRUE(run.view().frameVisible);

    // "&All Active Categories" leaves the category not in use alone.
    run.tickAll(true);
    EXPECT_EQ(TickedCategoryNumbers(ARJobs(rs)), " 1 2 3 5");
    run.tick(5, false);
    test::Asked closing;
    test::AnswerWith(run.ok(), {Reply::OK}, &closing);   // the master list's closing box
    EXPECT_EQ("Quillastep Ok . . .", closing.prompts.at(0).box.title);
    EXPECT_FALSE(run.view().frameVisible);
    EXPECT_TRUE(run.view().lst1Visible);
    EXPECT_EQ(run.view().arTitle, "Accounts Receivable");
    EXPECT_EQ(run.view().lst1.size(), 6u);

    // A double-click opens the account's record display through the hook.
    long opened = 0;
    // The hook gets the record number, 1 for Adams, while the display line carries the account
    // number 11. The box further down, shown when the hook returns false, names the account
    // number.
    ARHooks(rs).ShowStudent = [&](RunState&, long recNo) {
        opened = recNo;
        return true;
    };
    test::AnswerWith(run.openLine(0), {});
    EXPECT_EQ(student(opened).Name.substr(0, 10), "Adams, Amy");   // by its record number
    ARHooks(rs).ShowStudent = [](RunState&, long) { return false; };
    // Prompts pile up in an Asked across runs, so it is emptied to make at(0) the box of the next
    // run.
    problem = {};
    test::AnswerWith(run.openLine(0), {Reply::OK}, &problem);
    EXPECT_EQ("Quillastep Data Entry Problem", problem.prompts.at(0).box.title);
    EXPECT_NE(problem.prompts.at(0).box.text.find("Quillastep can't find Student 11."), std::string::npos);

    // Esc closes the list first, then the window.
    EXPECT_FALSE(run.escape());
    EXPECT_FALSE(run.view().lst1Visible);
    EXPECT_EQ(ARJobs(rs).ARMode, "");
    EXPECT_TRUE(run.escape());
    // The ticks stay while the window is open.
    EXPECT_EQ(TickedCategoryNumbers(ARJobs(rs)), " 1 2 3");
}

TEST_F(ARCreditLabelsTest, FileQuestionsAnsweredNo) {
    ARWindowRun run(rs);
    run.load();
    // One Asked serves both runs, so the two questions can be checked together, in order.
    test::Asked asked;
    test::AnswerWith(run.masterToFile(), {Reply::No}, &asked);
    test::AnswerWith(run.classToFile(), {Reply::No}, &asked);
    ASSERT_EQ(2u, asked.prompts.size());
    EXPECT_EQ("Make Master AR File", asked.prompts[0].box.title);
    EXPECT_EQ("Make Class AR File", asked.prompts[1].box.title);
    EXPECT_EQ(asked.beeps, 2);
    EXPECT_EQ(ARJobs(rs).ARMode, "");
    EXPECT_FALSE(run.view().frameVisible);
    EXPECT_FALSE(run.view().classesVisible);
}

TEST_F(ARCreditLabelsTest, ClassJobThroughTheWindow) {
    ARWindowRun run(rs);
    run.load();
    run.openClassMenu();
    test::Asked asked;
    test::AnswerWith(run.classToFile(), {Reply::Yes}, &asked);
    EXPECT_EQ("Make Class AR File", asked.prompts.at(0).box.title);
    EXPECT_TRUE(run.view().classesVisible);
    EXPECT_EQ(run.view().clickHere, "Select the Class or Classes for AR File(s),\nthen click HERE.");
    // Selections are row positions counted from 0, so 1 picks the second row, class 2. The two
    // file checks at the end would catch a mix-up with the class number.
    run.setSelectedClasses({1});
    run.clickHereClicked();
    EXPECT_FALSE(run.view().classesVisible);
    EXPECT_TRUE(run.view().frameVisible);
    run.tick(1, true);
    asked = {};
    test::AnswerWith(run.ok(), {Reply::OK, Reply::OK}, &asked);
    EXPECT_EQ("Make Class AR List", asked.prompts.at(0).box.title);
    EXPECT_EQ("Quillastep Ok . . .", asked.prompts.at(1).box.title);
    EXPECT_TRUE(exists("0000-00/STUDIO1/AR List - Class 2.txt"));
    EXPECT_FALSE(exists("0000-00/STUDIO1/AR List - Class 1.txt"));
}

}  // namespace
}  // namespace quill
