// Apportioning income to classes: the header and grid of a transaction, slot edits written back
// whole, moving between transactions, and the class income reports (list lines, printed lines
// and "ApportionMaster.txt" byte for byte).
#include <gtest/gtest.h>

#include <cstdio>

#include "PostingFixture.h"
#include "books/ClassRecord.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "posting/Apportion.h"
#include "posting/ApportionReports.h"
#include "posting/NonStudentIncome.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

// Dereferences the parse result without a check, so the text has to be a valid amount.
Money M(const char* text) { return *Money::parse(text); }

// "%8.2f" and the like: the amounts of these fixtures stay below 1,000.
std::string Fixed(double v, int width) {
    // The width is a minimum filled with blanks on the left: 80 at width 8 gives three blanks and
    // "80.00".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*.2f", width, v);
    return buf;
}

// Builds a transaction whose total paid and amount are the same figure. The sign of the account
// tells who paid: 26 is student S-26, -45 is family F-45, and 0 is neither.
TransactionRecord Trans(DateTime d, int account, int category, const char* amount,
                        std::initializer_list<std::pair<int, const char*>> slots, const char* memo = "") {
    TransactionRecord t;
    t.PostingDate = d;
    t.Account = static_cast<std::int16_t>(account);
    t.Reference = PadField("1234", 16);
    t.TotalPaid = M(amount);
    t.Category = static_cast<std::int16_t>(category);
    t.Amount = M(amount);
    t.Memo = PadField(memo, 12);
    t.Method = 3;
    // Slots count from 1 and fill in the order given: {3, "60"}, {7, "40"} puts class 3 in slot 1
    // and class 7 in slot 2. Element 0 of both arrays is left alone.
    std::size_t k = 1;
    for (auto [cls, amt] : slots) {
        t.ApportionClasses[k] = static_cast<std::int16_t>(cls);
        t.ApportionAmounts[k] = M(amt);
        ++k;
    }
    return t;
}

// Sets up the 8 classes and 5 transactions from which the figures in the tests are worked out.
// Class 3 receives 60 and 20 in October 2026 and 60 in February 2027, 140 in all. Class 7 receives
// 40 in October and 30 in June, 70 in all. A change to these records changes the expected totals
// of each report below.
struct ApportionTest : test::PostingFixture {
    ApportionTest() {
        st.DateFormat = "mmm dd yyyy";
        st.SchoolName = "Tiny Toes Dance";
        st.LocationNames[1] = "Main Studio";
        st.ActiveYear = "2026-27";
        std::vector<std::string> classes;
        for (int k = 1; k <= 8; ++k) {
            ClassRecord c;
            c.ClassNumber = ClassNumberText(k);
            c.ClassDay = k == 3 ? "Tue " : "Mon ";
            c.ClassTime = k == 3 ? " 4:00P- 5:00P" : " 9:00A-10:00A";
            // Class 5 is called Deleted but still has its record, so the master report has to list
            // it. Class 3 differs from the others in every field, which shows up a report that
            // picks the wrong class.
            c.Description = k == 3 ? "Ballet I" : k == 5 ? "Deleted" : "Tap";
            c.Teacher = k == 3 ? "Ms. Ruiz" : "Mr. Po";
            classes.push_back(c.encode());
        }
        EXPECT_TRUE(RecordFile::rebuild(st.LocationFolder / "CLASS.DAT", ClassRecord::Length, classes));
        NonStudentCategories ns = NonStudentCategories::NewYear();
        // Non-student category 4 is category 24 in the browser, 20 + 4, and transaction 4 uses it.
        // The name is padded to nine characters.
        ns.Names[4] = "BOOKS    ";
        EXPECT_TRUE(ns.write(st.LocationFolder));

        // The void still holds 25 for class 3 and 25 for class 7. A report that counted it would
        // show 85 instead of 60 for class 3 in February, so the expected figures also prove that
        // voids are left out.
        TransactionRecord voided = Trans(DateTime::fromYmd(2027, 2, 3), 0, 0, "0", {{3, "25"}, {7, "25"}}, "Void S-26");
        writeTrans({Trans(DateTime::fromYmd(2026, 10, 5), 26, 1, "100", {{3, "60"}, {7, "40"}}, "Oct"),
                    Trans(DateTime::fromYmd(2027, 6, 10), -45, 2, "30", {{7, "30"}}),
                    voided,
                    Trans(DateTime::fromYmd(2026, 10, 20), 0, 24, "20", {{3, "20"}}),
                    // 60 apportioned of a payment of 50 counts as 60; class 9 is beyond the file.
                    Trans(DateTime::fromYmd(2027, 2, 14), 26, 1, "50", {{3, "60"}, {9, "10"}})});
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The constructor
    // can't use that macro itself, which is why its own checks are EXPECT_TRUE.
    void writeTrans(const std::vector<TransactionRecord>& recs) {
        std::vector<std::string> raw;
        for (const auto& r : recs) raw.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "TRANS.DAT", TransactionRecord::Length, raw));
    }
    // Takes transaction k, counting from 1, as raw bytes. Records are 330 bytes long, so record 2
    // starts at offset 330.
    std::string record(long k) { return file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330); }
    // The fields of class 3 as the reports print them, in widths of 4, 14, 14 and 18. The number
    // in front is added by the caller, since its width differs between reports.
    std::string ballet() const {
        return "Tue " + PadField(" 4:00P- 5:00P", 14) + PadField("Ballet I", 14) + PadField("Ms. Ruiz", 18);
    }
    // Stores a font choice for a report job, filed under the negated job number, so that printing
    // goes ahead without the font question. Without such a choice the question appears, as the
    // cancelled master print shows. Job 55 is the master report and 56 the month report.
    void useStoredFont(int job) {
        st.PrinterCopies = 0;
        FontChoiceRecord f;
        f.JobId = static_cast<std::int16_t>(-job);
        // The master report's layout is made for the condensed font of its suggestion.
        f.FontName = PadField(job == 55 ? "Condensed" : "Courier New", 15);
        f.FontSize = 8;
        ASSERT_TRUE(WriteFileAtomic(FontChoiceFile(st), f.encode()));
        ASSERT_TRUE(InitPrinter(st));
        // Set to 0 once more so that the report starts from 0 copies whatever InitPrinter left
        // there.
        st.PrinterCopies = 0;
    }
};

TEST_F(ApportionTest, TheHeaderAndTheGridOfATransaction) {
    ApportionBrowser b(st);
    EXPECT_EQ(b.transCount(), 5);
    EXPECT_EQ(b.classCount(), 8);
    EXPECT_EQ(b.names()[1], "Tuition  ");
    EXPECT_EQ(b.names()[24], "BOOKS    ");
    // Category 21 has no name in the fixture, so a row of nine dashes holds its place.
    EXPECT_EQ(b.names()[21], "---------");
    ASSERT_TRUE(b.show(1));
    EXPECT_EQ(b.header(), (std::array<std::string, 7>{"Transaction No. 1", "Student/Family S-26", " Date: Oct 05 2026",
                                                     "Memo: Oct         ", " Total Paid: $100.00", "Paid for: Tuition  ",
                                                     " Amount:   $100.00"}));
    auto rows = b.rows();
    // The grid has a row for each of the 25 slots, used or not, and row i stands for slot i + 1.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].Slot, 1);
    EXPECT_EQ(rows[0].ClassText, "  3");
    EXPECT_EQ(rows[0].AmountText, "     60.00");
    EXPECT_EQ(rows[1].ClassText, "  7");
    EXPECT_EQ(rows[24].Slot, 25);
    // An unused slot leaves the class blank but still shows its amount as 0.00.
    EXPECT_EQ(rows[24].ClassText, "");
    EXPECT_EQ(rows[24].AmountText, "      0.00");

    ASSERT_TRUE(b.show(2));
    EXPECT_EQ(b.header()[1], "Student/Family F-45");
    ASSERT_TRUE(b.show(4));
    EXPECT_EQ(b.header()[1], "Student/Family  0");
    EXPECT_EQ(b.header()[5], "Paid for: BOOKS    ");
    ASSERT_TRUE(b.show(3));
    // The void has category 0, which has no name to show.
    EXPECT_EQ(b.header()[5], "Paid for: ");
}

TEST_F(ApportionTest, NextAndPreviousWrapAndFindRefusesWhatIsNotOnFile) {
    ApportionBrowser b(st);
    ASSERT_TRUE(b.show(5));
    // There are 5 transactions, so next from the last one lands on 1 and previous from 1 lands on
    // 5.
    b.next();
    EXPECT_EQ(b.shown(), 1);
    b.previous();
    EXPECT_EQ(b.shown(), 5);
    b.previous();
    EXPECT_EQ(b.shown(), 4);

    struct Case {
        const char* typed;
        long shown;
        const char* problem;
    };
    // The cases run in order on one browser. A refused number leaves transaction 2 from the first
    // case on show, so each refusal expects 2. A 6, one past the last transaction, gets a
    // different message from 0, x and 40000, which are refused as numbers.
    for (const Case& c : {Case{"2", 2, ""}, Case{"0", 2, "That is not a valid transaction number."},
                          Case{"x", 2, "That is not a valid transaction number."},
                          Case{"40000", 2, "That is not a valid transaction number."},
                          Case{"6", 2, "That is not a valid transaction."}, Case{"3", 3, ""}}) {
        // Prompts pile up from one answer to the next, so they are cleared here to keep the input
        // box at index 0 and the problem box at index 1.
        asked = {};
        std::vector<test::Given> given{std::string(c.typed)};
        // A refused number brings up a second box that needs its own OK. An accepted one must not,
        // so it is given no further reply.
        if (*c.problem) given.push_back(Reply::OK);
        answer(b.find(), given);
        EXPECT_EQ(b.shown(), c.shown) << c.typed;
        EXPECT_EQ(asked.prompts.at(0).inputTitle, "Find / Select A Transaction");
        EXPECT_EQ(asked.prompts.at(0).inputPrompt, "Enter the Transaction Number (1 - 5) which you wish to display.");
        if (*c.problem) {
            EXPECT_EQ(asked.prompts.at(1).box.title, "Quillastep Data Entry Problem");
            EXPECT_NE(asked.prompts.at(1).box.text.find(std::string("\r\n") + c.problem + "\r\n"), std::string::npos);
        }
    }
}

TEST_F(ApportionTest, SavingASlotRewritesThatSlotOnly) {
    ApportionBrowser b(st);
    ASSERT_TRUE(b.show(1));
    const std::string before = record(1);
    ASSERT_TRUE(answer(b.startEdit(3)));
    EXPECT_EQ(answer(b.save("8", "12.5"), {Reply::OK}), SlotSaveOutcome::Saved);
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    // The expected record is built from the bytes read before the save, with slot 3 alone changed.
    // Comparing whole encoded records then catches a save that disturbs any other field.
    TransactionRecord expected = TransactionRecord::decode(before);
    expected.ApportionClasses[3] = 8;
    expected.ApportionAmounts[3] = M("12.5");
    EXPECT_EQ(record(1), expected.encode());
    EXPECT_EQ(record(1).substr(0, 66), before.substr(0, 66));
    // Row 2 is slot 3; the grid shows the new values without another call to show.
    EXPECT_EQ(b.rows()[2].ClassText, "  8");
    EXPECT_EQ(b.rows()[2].AmountText, "     12.50");

    // An amount of 0 empties the slot.
    ASSERT_TRUE(answer(b.startEdit(1)));
    // The amount decides: class 3 is typed as well, yet the slot is stored with class 0 and shown
    // blank.
    EXPECT_EQ(answer(b.save("3", "0"), {Reply::OK}), SlotSaveOutcome::Saved);
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    EXPECT_EQ(TransactionRecord::decode(record(1)).ApportionClasses[1], 0);
    EXPECT_EQ(b.rows()[0].ClassText, "");
    EXPECT_EQ(b.rows()[0].AmountText, "      0.00");
    EXPECT_EQ(record(2), TransactionRecord::decode(record(2)).encode());
}

TEST_F(ApportionTest, TheBoxesCheckWhatIsTypedAndAVoidCannotBeChanged) {
    ApportionBrowser b(st);
    ASSERT_TRUE(b.show(3));
    // The refusal comes at the start of the edit, before anything can be typed into the slot.
    EXPECT_FALSE(answer(b.startEdit(1), {Reply::OK}));
    EXPECT_NE(asked.prompts.at(0).box.text.find("\r\nSorry, you can not change a transaction\r\nthat has been voided.\r\n"),
              std::string::npos);
    EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});

    ASSERT_TRUE(b.show(1));
    ASSERT_TRUE(answer(b.startEdit(1)));
    EXPECT_TRUE(answer(b.classKeyAllowed('7')));
    EXPECT_TRUE(answer(b.classKeyAllowed('\b')));
    EXPECT_EQ(asked.beeps, 0);
    // A wrong key is turned down with a beep and no box, so no reply is scripted for it.
    EXPECT_FALSE(answer(b.classKeyAllowed('a')));
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_TRUE(answer(b.leaveClass("8")));
    // The fixture has classes 1 to 8: 8 is the last one accepted, while 9 lies past the end and 0
    // is no class.
    EXPECT_FALSE(answer(b.leaveClass("9"), {Reply::OK}));
    EXPECT_FALSE(answer(b.leaveClass("0"), {Reply::OK}));
    EXPECT_NE(asked.prompts.at(0).box.text.find("\r\nThat is not a valid Class.\r\n"), std::string::npos);
    // The upper limit belongs to the range: 9000 passes and 9000.01 is refused.
    EXPECT_TRUE(answer(b.changeAmount("9000")));
    EXPECT_FALSE(answer(b.changeAmount("9000.01"), {Reply::OK}));
    EXPECT_NE(asked.prompts.back().box.text.find("\r\nThat is not a valid amount.\r\nMust be between 0 and 9000.\r\n"),
              std::string::npos);
    // Covers the refusals since the previous call to titles(): classes 9 and 0 and the amount
    // 9000.01.
    EXPECT_EQ(titles(), Titles(3, "Quillastep Data Entry Problem"));
    // An amount with no class to go to is refused; nothing is written.
    const std::string before = record(1);
    EXPECT_EQ(answer(b.save("", "5"), {Reply::OK}), SlotSaveOutcome::Refused);
    EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});
    // A negative amount is refused without a box, unlike the missing class above, so no reply is
    // given.
    EXPECT_EQ(answer(b.save("3", "-5")), SlotSaveOutcome::Refused);
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(record(1), before);
}

TEST_F(ApportionTest, TheMonthReportOfAClass) {
    ApportionReports r(st);
    // With false the report comes back as lines to show; with true it goes to the printer.
    auto lines = answer(r.classByMonth(false), {"3"});
    ASSERT_TRUE(lines);
    EXPECT_EQ(asked.transcript(), "[Report for What Class?] Enter the number of the class for which you want\r\n"
                                  "a Class Income Distribution Report.\n");
    asked = {};
    const std::string b17(17, ' ');
    std::vector<std::string> expected = {"      Class Income Apportionment Report by Month", "", ""};
    const char* months[] = {"January  ", "February ", "March    ", "April    ", "May      ", "June     ",
                            "July     ", "August   ", "September", "October  ", "November ", "December "};
    for (int m = 0; m < 12; ++m) {
        // Months count from 0 here. February holds the 60 of transaction 5, and October is 60 + 20
        // = 80, so income from a non-student counts in this report.
        const char* amount = m == 1 ? "    $60.00" : m == 9 ? "    $80.00" : "     $0.00";
        expected.push_back(b17 + months[m] + "  " + amount);
    }
    expected.insert(expected.end(), {"", b17 + "Total      " + "   $140.00", "", "", " 3 " + ballet()});
    EXPECT_EQ(*lines, expected);

    // No class, or one not on file: no report (a beep for the wrong number).
    EXPECT_FALSE(answer(r.classByMonth(false), {""}));
    EXPECT_EQ(asked.beeps, 0);
    // Transaction 5 does give 10 to class 9, but the class file ends at 8, so the number is
    // refused. An empty answer simply ends the report without a beep.
    EXPECT_FALSE(answer(r.classByMonth(false), {"9"}));
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(titles(), Titles(2, "Report for What Class?"));
}

TEST_F(ApportionTest, ThePrintedMonthReport) {
    useStoredFont(56);
    ApportionReports r(st);
    ASSERT_TRUE(answer(r.classByMonth(true), {"7", Reply::OK}));
    EXPECT_EQ(titles(), (Titles{"Report for What Class?", "Quillastep Ok . . ."}));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 17u);
    // Headings are compared without their surrounding blanks, so the test does not depend on how
    // they are centred.
    EXPECT_EQ(Trim(lines[0]), "Main Studio * 2026-27");
    EXPECT_EQ(Trim(lines[1]), "* * Class Income Apportionment Report by Month * *");
    EXPECT_EQ(lines[2], "     7 Mon  9:00A-10:00A Tap           Mr. Po");
    // The printed lines have the 17 blanks of the shown report and 12 more in front.
    const std::string lead(12 + 17, ' ');
    EXPECT_EQ(lines[3], lead + "January  " + "  " + "     $0.00");
    EXPECT_EQ(lines[8], lead + "June     " + "  " + "    $30.00");
    EXPECT_EQ(lines[12], lead + "October  " + "  " + "    $40.00");
    EXPECT_EQ(lines[15], lead + "Total      " + "    $70.00");
}

TEST_F(ApportionTest, TheTuitionCategoryReportForAllMonthsAndForOne) {
    ApportionReports r(st);
    auto all = answer(r.classByCategory(), {"3", "13"});
    ASSERT_TRUE(all);
    EXPECT_EQ(asked.prompts.at(1).inputPrompt,
              "Enter the number of the Month (1 - 12) in which the income was received.\r\n\r\nEnter [13] for all months.");
    EXPECT_EQ(titles(), (Titles{"Report for What Class?", "Any Specific Month?"}));
    // Only category 1 is tuition; the non-student income and the void add nothing.
    const std::vector<std::string> expected = {" Class Income Apportionment Report by Income Category",
                                               "",
                                               "",
                                               std::string(15, ' ') + " 1 Tuition  " + "  " + "   $120.00",
                                               "",
                                               std::string(17, ' ') + "Total      " + "   $120.00",
                                               "",
                                               "",
                                               " 3 " + ballet(),
                                               " Income Received During All Months"};
    EXPECT_EQ(*all, expected);

    auto feb = answer(r.classByCategory(), {"3", "2"});
    ASSERT_TRUE(feb);
    EXPECT_EQ((*feb)[3], std::string(15, ' ') + " 1 Tuition  " + "  " + "    $60.00");
    EXPECT_EQ(feb->back(), " Income Received During February ");

    // The month must be a whole number from 1 to 13. An empty answer beeps here, while at the
    // class question it ends quietly.
    for (const char* bad : {"14", "0", "2.5", ""}) {
        asked = {};
        EXPECT_FALSE(answer(r.classByCategory(), {"3", bad})) << bad;
        EXPECT_EQ(asked.beeps, 1) << bad;
    }
}

TEST_F(ApportionTest, TheMasterReportShownAndItsGrid) {
    ApportionReports r(st);
    auto rows = answer(r.master(false), {Reply::OK});
    ASSERT_TRUE(rows);
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    ASSERT_EQ(rows->size(), 8u);   // every class on file, the deleted one too
    const std::string zero = "     0.00";
    // Column 0 is the class, columns 1 to 12 run from September to August and column 13 is the
    // total. October is therefore column 2, February column 6 and June column 10.
    std::vector<std::string> three = {"  3", zero, "    80.00", zero, zero, zero, "    60.00", zero, zero, zero, zero,
                                      zero, zero, "   140.00"};
    EXPECT_EQ((*rows)[2], three);
    std::vector<std::string> seven = {"  7", zero, "    40.00", zero, zero, zero, zero, zero, zero, zero, "    30.00",
                                      zero, zero, "    70.00"};
    EXPECT_EQ((*rows)[6], seven);
    EXPECT_EQ((*rows)[4][13], zero);
    // Showing the report must not write the file; that belongs to the printed form.
    EXPECT_FALSE(exists("ApportionMaster.txt"));
}

TEST_F(ApportionTest, ThePrintedMasterReportAndItsFile) {
    useStoredFont(55);
    ApportionReports r(st);
    // The three replies go to the notice that names the file, the message that it was created and
    // the closing message.
    ASSERT_TRUE(answer(r.master(true), {Reply::OK, Reply::OK, Reply::OK}));
    const std::string path = PathText(st.LocationFolder / "ApportionMaster.txt");
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "This report will be printed and sent to a file.  The Filename will be:\r\n" + path + ".");
    EXPECT_EQ(asked.prompts.at(1).box.text, "This report was sent to a file: " + path + ".");
    EXPECT_EQ(titles(), (Titles{"Master Apportion Report", "Master Apportion File Created", "Quillastep Ok . . ."}));

    std::string expected = "Class Income Distribution Master List\r\n"
                           "        SEPT       OCT       NOV       DEC       JAN       FEB       MAR       APR       MAY"
                           "       JUN       JUL       AUG     TOTAL\r\n\r\n";
    for (int k = 1; k <= 8; ++k) {
        const std::string fields = k == 3 ? ballet()
                                          : "Mon " + PadField(" 9:00A-10:00A", 14) + PadField(k == 5 ? "Deleted" : "Tap", 14) +
                                                PadField("Mr. Po", 18);
        expected += "    " + std::to_string(k) + " " + fields + "\r\n";
        // Element 0 is unused, and 1 stands for September, so m[2] is October, m[6] February and
        // m[10] June.
        double m[13] = {};
        if (k == 3) m[2] = 80, m[6] = 60;
        if (k == 7) m[2] = 40, m[10] = 30;
        // A line starts with two blanks, then each month takes two more and a field of 8. The
        // total follows one blank in a field of 9, and a tab ends the line in the file.
        std::string b = "  ";
        double total = 0;
        for (int c = 1; c <= 12; ++c) {
            b += "  " + Fixed(m[c], 8);
            total += m[c];
        }
        expected += b + " " + Fixed(total, 9) + "\t\r\n";
    }
    EXPECT_EQ(file("ApportionMaster.txt"), expected);

    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(Trim(lines[1]), "* * Class Income Distribution Master List * *");
    EXPECT_EQ(lines[2], MasterColumnHeader);
    EXPECT_EQ(lines[3], "    1 Mon  9:00A-10:00A Tap           Mr. Po");
    EXPECT_EQ(lines[7], RTrim("    3 " + ballet()));
    EXPECT_EQ(lines[8], "        0.00     80.00      0.00      0.00      0.00     60.00      0.00      0.00      0.00"
                        "      0.00      0.00      0.00    140.00");
}

TEST_F(ApportionTest, CancelledMasterPrintLeavesTheFileAsItWas) {
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ApportionMaster.txt", "old\r\n"));
    ApportionReports r(st);
    // Cancelling the first question must end the report before the old file is replaced.
    EXPECT_FALSE(answer(r.master(true), {Reply::Cancel}));
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(titles(), Titles{"Master Apportion Report"});
    EXPECT_EQ(file("ApportionMaster.txt"), "old\r\n");
    EXPECT_TRUE(tp.printer.documents().empty());

    // Cancelled at the font question: the file is not touched either.
    st.PrinterCopies = 0;
    // No font is stored in this test, so the font question comes after the file question has been
    // accepted. The file must be written only once both are settled; otherwise this cancel would
    // come too late to keep the old contents.
    EXPECT_FALSE(answer(r.master(true), {Reply::OK, Reply::Cancel, Reply::Cancel}));
    EXPECT_EQ(titles(), (Titles{"Master Apportion Report", "Font Selection", "Print Problem"}));
    EXPECT_EQ(file("ApportionMaster.txt"), "old\r\n");
    EXPECT_TRUE(tp.printer.documents().empty());
}

}  // namespace
}  // namespace quill
