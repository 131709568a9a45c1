// The income queries: transactions found by reference and by memo (listed, printed, copied),
// ledger charges found by a word and a month, the accounts of a category by status letter, the
// category's statistics, the payments of one class's students, and where a double-clicked row
// leads.
#include <gtest/gtest.h>

#include <algorithm>

#include "LedgerFixture.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "reports/IncomeQueries.h"

namespace quill {
namespace {

using test::Trans;

DateTime D(int y, int m, int d) { return DateTime::fromYmd(y, m, d); }

// The base fixture's constructor has already laid down its own student, family and transactions;
// this one then writes a wider set in their place, so the row numbers the tests expect (Tr 1 to Tr
// 7) count along the list written here and not along the base's sample. Many expected totals are
// sums over these records, so a changed amount, status letter or class number shows up in several
// tests at once.
struct IncomeQueriesTest : test::IncomeLedgerFixture {
    IncomeQueriesTest() {
        StudentRecord hazel = test::MakeStudent(38, {.name = "Ashdown, Hazel", .classes = {2}});
        StudentRecord ivy = test::MakeStudent(39, {.name = "Birch, Ivy", .classes = {2}});
        // Makes Ivy a member of family 12. Her own 'P' status must then not put her on a status
        // list, and her class payment line is taken from the family's payments.
        ivy.FamilyNo = 12;
        // The code "t%" is what gives Ann the "t " mark in the status lists. She is in both
        // classes and has no transaction, so she is the starred student of each class analysis.
        StudentRecord ann = test::MakeStudent(40, {.name = "Cole, Ann", .codes = "t%", .classes = {1, 2}});
        hazel.CategoryStatus[1] = 'P';
        ivy.CategoryStatus[1] = 'P';
        ann.CategoryStatus[1] = 'P';
        // Only Hazel and the family get a status for category 2, one '+' and one '-'. Ann's is
        // left as MakeStudent made it, and she is the one account counted as never posted in the
        // statistics.
        hazel.CategoryStatus[2] = '+';
        // Handed over out of name order on purpose of the lists below, which expect Ashdown, then
        // Birch, then Cole.
        writeStudents({ivy, ann, hazel});
        FamilyRecord fam = test::MakeFamily(12, {39});
        fam.Name = PadField("Birch", 30);
        fam.CategoryStatus[1] = 'P';
        fam.CategoryStatus[2] = '-';
        writeFamilies({fam});
        // Class 3 keeps its place in the file but is marked deleted: the class question still
        // offers numbers up to 3, while the entry 3 itself is refused.
        ClassRecord gone = test::MakeClass(3, 45);
        gone.markDeleted();
        writeClasses({test::MakeClass(1, 45), test::MakeClass(2, 60), gone});
        openFiles();
        // The sign of the account tells whose payment it is: 38 is a student, -12 is family 12,
        // and 0 is nobody's. The last row belongs to student number 12, put there to collide with
        // family 12; if the sign were dropped, its $7.00 would turn up among the family's
        // payments.
        writeTrans({Trans(D(2026, 9, 10), 38, 1, "50", "0", "60", "1234", "Shoes", 3),
                    Trans(D(2026, 9, 10), 38, 2, "10", "0.75", "60", "1234", "", 3),
                    Trans(D(2026, 9, 11), -12, 1, "25", "0", "25", "Cash", "Shoes Sept", 4),
                    Trans(D(2026, 9, 12), 0, 0, "0", "0", "0", "Void 09/12/2026", "Void S-38", 0),
                    Trans(D(2026, 9, 12), 0, 21, "5", "0.40", "5", "Cash", "", 4),
                    Trans(D(2026, 10, 1), 38, 1, "1234.5", "0", "1234.5", "Chk 77", "", 1),
                    Trans(D(2026, 10, 2), 12, 1, "7", "0", "7", "Chk 78", "", 1)});
        // Charges of category 2 come to 40 + 12.50 for Hazel and 30 for the family, $82.50
        // together, and all three hold the word Shoes. The two of category 1 (80 and -5) must stay
        // out of both the word search and the Costumes statistics.
        charge(AccountKind::Student, 38, D(2026, 9, 3), 2, "40", "Shoes");
        charge(AccountKind::Student, 38, D(2026, 10, 3), 2, "12.5", "Ballet Shoes");
        charge(AccountKind::Student, 38, D(2026, 10, 4), 1, "80", "Tuition");
        // Dated in September of another year than the rest, so a search for month "09" shows that
        // the year plays no part.
        charge(AccountKind::Family, 12, D(2025, 9, 20), 2, "30", "Shoes");
        charge(AccountKind::Family, 12, D(2026, 9, 21), 1, "-5", "Adj");
    }
    // Appends one charge to the ledger of a student or family. The check sits in a void helper
    // because a fatal gtest assertion cannot stand directly in a constructor; when it fails it
    // leaves this call only, and the constructor goes on. The amount must be text that
    // Money::parse accepts, since the result is used without a test.
    void charge(AccountKind k, int number, DateTime d, int cat, const char* amount, const char* text) {
        ChargeRecord c;
        c.ChargeDate = d;
        c.Category = static_cast<std::int16_t>(cat);
        c.Amount = *Money::parse(amount);
        c.Description = PadField(text, 16);
        ASSERT_GT(LedgerFile(rs.LocationFolder, k, number).append(c), 0);
    }
    std::string clip() const { return tp.clipboard.text(); }
};

// Each entry is looked for inside the reference field with its case kept: "123" finds both rows of
// reference 1234, and "cash" finds none of the "Cash" rows. A search without hits still returns
// the title and its three heading lines; only an empty entry gives no list.
TEST_F(IncomeQueriesTest, ReferenceSearch) {
    const std::vector<std::string> head = {"", "  (Double click an item to go to that SRD or FRD.)", ""};
    struct Case {
        const char* entry;
        std::vector<std::string> hits;
    };
    // The tag before the comma is built from the account: 38 gives S-00038, -12 gives F-00012 and
    // 0 gives NonStud. After the dash comes the whole 16-character field, which is why the rows
    // end in blanks.
    for (const Case& c : std::vector<Case>{
             {"Cash", {"F-00012, Tr 3 - Cash            ", "NonStud, Tr 5 - Cash            "}},
             {"Void", {"NonStud, Tr 4 - Void 09/12/2026 "}},
             {"cash", {}},
             {"123", {"S-00038, Tr 1 - 1234            ", "S-00038, Tr 2 - 1234            "}}}) {
        SCOPED_TRACE(c.entry);
        tp.ui.type(c.entry, "? Find Transaction ?");
        const auto rows = FindTransactionsByReference(rs);
        ASSERT_TRUE(rows);
        std::vector<std::string> expected = {std::string(" Transactions with ") + c.entry + " in Reference Field"};
        expected.insert(expected.end(), head.begin(), head.end());
        expected.insert(expected.end(), c.hits.begin(), c.hits.end());
        EXPECT_EQ(*rows, expected);
    }
    tp.ui.type("", "? Find Transaction ?");
    EXPECT_FALSE(FindTransactionsByReference(rs));
}

// The account tag starts in column 28, after a blank and a name field of 26. AccountOfRow has to
// find it there again, so this layout and that function must change together; the row test at the
// end of the file uses these same two strings.
const std::string ShoesRow1 = " Ashdown, Hazel            S-00038, Tr 00001 - Shoes         $50.00";
const std::string ShoesRow2 = " Birch                     F-00012, Tr 00003 - Shoes Sept    $25.00";

// A Yes to the clipboard question leads straight to the summary, while a No is followed by one
// more box, so the two runs need different answers prepared. The total adds the amount of each row
// and not its total paid: 50 + 25 = 75, although the first row belongs to a payment of 60.
TEST_F(IncomeQueriesTest, MemoSearchListedAndCopied) {
    tp.ui.type("Shoes", "? Find Transaction ?");
    tp.ui.answer(AnsYes, "Clipboard?");
    tp.ui.answer(AnsOK, "Summary");
    const auto rows = FindTransactionsByMemo(rs, false);
    ASSERT_TRUE(rows);
    const std::string title = "Transactions with \"Shoes\" in the Memo Field";
    // The list on screen has the title, a rule of underscores and then the rows. The copy leaves
    // out the rule and the title's indent, and adds the count line at its end.
    EXPECT_EQ(*rows, (std::vector<std::string>{std::string(11, ' ') + title, " " + std::string(66, '_'), ShoesRow1, ShoesRow2}));
    // The title holds double quotes: the copy puts it in quotes of its own, a spreadsheet reads it back whole.
    EXPECT_EQ(clip(), "\"Transactions with \"\"Shoes\"\" in the Memo Field\"\r\n" + ShoesRow1 + "\r\n" + ShoesRow2 + "\r\n \r\n" +
                          "     There are 2 transactions, for a total of $75.00.\r\n");
    EXPECT_EQ(tp.ui.messages().back().text,
              "There are 2 income transactions, for a total of $75.00.\r\nThis report has been sent to Windows Clipboard.");
    EXPECT_TRUE(tp.printer.documents().empty());
    // The void's memo names the account it came from; its row is a non-student's.
    tp.ui.type("Void", "? Find Transaction ?");
    tp.ui.answer(AnsNo, "Clipboard?");
    tp.ui.answer(AnsOK, "Summary");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    const auto voids = FindTransactionsByMemo(rs, false);
    // Three lines are the title, the rule and a single hit. The void counts as a hit although its
    // amount is zero.
    ASSERT_EQ(voids->size(), 3u);
    EXPECT_EQ(voids->back(), " A Non-Student Transaction        , Tr 00004 - Void S-38      $0.00");
    // The first search left its rows on the clipboard, so finding it empty here shows that a run
    // answered with No clears what was there before.
    EXPECT_EQ(clip(), "");
}

TEST_F(IncomeQueriesTest, MemoSearchPrintedRowsIndented) {
    tp.ui.type("Shoes", "? Find Transaction ?");
    tp.ui.answer(AnsNo, "Clipboard?");
    tp.ui.answer(AnsOK, "Summary");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(FindTransactionsByMemo(rs, true));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = tp.printer.pageLines(1);
    EXPECT_EQ(Trim(lines[1]), "* * Transactions with \"Shoes\" in the Memo Field * *");
    EXPECT_EQ(lines[2], "     " + ShoesRow1);
    EXPECT_EQ(lines[3], "     " + ShoesRow2);
    EXPECT_EQ(lines[4], "     There are 2 transactions, for a total of $75.00.");
}

// The word may stand anywhere in the description, so "Ballet Shoes" is found too. Students'
// charges come before families', whatever their dates.
TEST_F(IncomeQueriesTest, LedgerChargesByWordAndMonth) {
    struct Case {
        const char* month;
        std::vector<std::string> hits;
        const char* total;
    };
    const std::string shoes1 = "  2026-09/03   Ashdown, Hazel        Shoes                  $40.00";
    const std::string shoes2 = "  2026-10/03   Ashdown, Hazel        Ballet Shoes           $12.50";
    const std::string shoes3 = "  2025-09/20   Birch                 Shoes                  $30.00";
    // The month is compared as two-digit text: "09" takes September of 2025 and of 2026, 40 + 30 =
    // 70, while "9" matches nothing. "All" works only in this spelling; "all" is treated as a
    // month that no charge has. Neither is refused: the result is an empty list with a zero total,
    // right-aligned in 12 columns.
    for (const Case& c : std::vector<Case>{{"All", {shoes1, shoes2, shoes3}, "      $82.50"},
                                           {"09", {shoes1, shoes3}, "      $70.00"},
                                           {"9", {}, "       $0.00"},
                                           {"all", {}, "       $0.00"}}) {
        SCOPED_TRACE(c.month);
        // The dialogue in the order it runs: an opening box, the word, the month, the clipboard
        // question and the box with the total. The title of that last box contains the word
        // entered.
        tp.ui.answer(AnsOK, "Ledger Posting Analysis");
        tp.ui.type("Shoes", "Ledger Posting Analysis");
        tp.ui.type(c.month, "Query - Have Memo, Find Charges");
        tp.ui.answer(AnsYes, "Clipboard?");
        tp.ui.answer(AnsOK, "Total Shoes Charges");
        const auto rows = LedgerPostingAnalysis(rs, false);
        ASSERT_TRUE(rows);
        std::vector<std::string> expected = {std::string(16, ' ') + "Accounts with Shoes Charges", ""};
        expected.insert(expected.end(), c.hits.begin(), c.hits.end());
        EXPECT_EQ(*rows, expected);
        // The list has an empty string under its title where the copy has a line with one blank,
        // and the copy's title is not indented, so the copy cannot be compared with the joined
        // rows.
        std::string copy = "Accounts with Shoes Charges\r\n \r\n";
        for (const auto& h : c.hits) copy += h + "\r\n";
        EXPECT_EQ(clip(), copy + " \r\nT O T A L = " + c.total + "\r\n");
        EXPECT_EQ(tp.ui.messages().back().text,
                  std::string("Finished!  T O T A L = ") + c.total + "\r\nThe list has been sent to Windows Clipboard.");
    }
    // An empty month answer beeps and ends it.
    tp.ui.answer(AnsOK, "Ledger Posting Analysis");
    tp.ui.type("Shoes", "Ledger Posting Analysis");
    tp.ui.type("", "Query - Have Memo, Find Charges");
    // Read just before the call, because only the difference tells whether this run beeped.
    const int beeps = tp.ui.beeps();
    EXPECT_FALSE(LedgerPostingAnalysis(rs, false));
    EXPECT_EQ(tp.ui.beeps(), beeps + 1);
}

// Entries that are no category number from the valid range end the question silently. A number in
// range whose category the fixture never labelled, such as 3, gets a message instead.
TEST_F(IncomeQueriesTest, ChoosingTheCategory) {
    for (const char* entry : {"0", "21", "abc", ""}) {
        SCOPED_TRACE(entry);
        tp.ui.type(entry, "? ? Analize What Category ? ?");
        EXPECT_FALSE(ChooseIncomeCategory(rs));
    }
    // Has to stand before the entry 3 below, which is the first one to show a message.
    EXPECT_TRUE(tp.ui.messages().empty());
    tp.ui.type("3", "? ? Analize What Category ? ?");
    tp.ui.answer(AnsOK);
    EXPECT_FALSE(ChooseIncomeCategory(rs));
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // message begins and leaves the rest of its text open.
    EXPECT_EQ(tp.ui.messages().back().text.rfind("That is not a valid Income Category.", 0), 0u);
    tp.ui.type("2", "? ? Analize What Category ? ?");
    const auto c = ChooseIncomeCategory(rs);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->number, 2);
    EXPECT_EQ(c->label, CategoryLabel(2, "Costumes"));
}

// The status is passed as a position in a list of choices: 0 asks for the accounts marked 'P', and
// 3 for a status no account here has in category 1. Students come first, then families, and the
// total counts both: Ashdown, Cole and Birch make 3.
TEST_F(IncomeQueriesTest, AccountsByStatusLetter) {
    const ChosenCategory tuition{1, CategoryLabel(1, "Tuition")};
    tp.ui.answer(AnsOK, "? QUERY ?");
    const auto rows = ListAccountsByCategoryStatus(rs, tuition, 0, false);
    const std::string title = "ACCOUNTS PAID FOR " + tuition.label;
    // The family's member is not listed (the family is); the temporarily deleted student is marked.
    EXPECT_EQ(rows, (std::vector<std::string>{title, "", "  " + PadField("Ashdown, Hazel", 25), "t " + PadField("Cole, Ann", 25),
                                              "", PadField("Birch", 25), "", "TOTAL = 3"}));
    // The copy drops the empty lines that part the title, the students and the families on screen.
    EXPECT_EQ(clip(), title + "\r\n  " + PadField("Ashdown, Hazel", 25) + "\r\nt " + PadField("Cole, Ann", 25) + "\r\n" +
                          PadField("Birch", 25) + "\r\nTOTAL = 3\r\n");
    tp.ui.answer(AnsOK, "? QUERY ?");
    // With no account found the list still ends in its total line, so callers can rely on the last
    // row being there.
    EXPECT_EQ(ListAccountsByCategoryStatus(rs, tuition, 3, false).back(), "TOTAL = 0");
}

// Three accounts take part in the status counts: Hazel, Ann and the family. Ivy is left out
// because her family stands for her; with her the never-posted count would be 2. The charge
// figures come from the ledgers, not from the status letters: 40 + 12.50 = 52.50 for students, 30
// for families, 82.50 in all. Both student charges are Hazel's and each adds one to the count, so
// 2 + 1 gives the 3 in the closing line.
TEST_F(IncomeQueriesTest, CategoryStatistics) {
    const ChosenCategory costumes{2, CategoryLabel(2, "Costumes")};
    tp.ui.answer(AnsOK, "Analysis of Category " + costumes.label);
    CategoryStatistics(rs, costumes);
    EXPECT_EQ(tp.ui.messages().back().text,
              "Accounts Paid = 0\r\n\r\nAccounts Never Posted = 1\r\n\r\nAccounts with A Zero Balance = 0\r\n\r\n"
              "Accounts with A Credit Balance = 1\r\n\r\nAccounts with A Balance Due = 1\r\n\r\n"
              "Student Accounts Charged = 2\r\nStudent Amount Charged =      $52.50\r\n\r\n"
              "Family Accounts Charged = 1\r\nFamily Amount Charged =      $30.00\r\n\r\n"
              "Total Amount Charged =      $82.50\r\n\r\n(A list of the 3 Accounts Charged\r\nhas been sent to Windows ClipBoard.)");
    const std::string c = clip();
    // A tab parts the name from the amount, so a paste into a spreadsheet fills two cells.
    EXPECT_EQ(c.rfind("List of Accounts Charged for " + costumes.label + "\r\n   " + PadField("Ashdown, Hazel", 30) +
                          "\t     $40.00\r\n",
                      0),
              0u);
    // Checked only as far as "Compiled: ", since the text after it is not fixed by the fixture.
    EXPECT_NE(c.find("\r\nTotal Charged:      $82.50\r\nCompiled: "), std::string::npos);
}

// A printed status list returns no rows; what it produced is on the page and on the clipboard. Two
// accounts share a print line: mark and name take 2 + 30 characters after the 14 blanks, 7 more
// blanks follow, and the second mark stands in column 54. Birch, the third account, begins the
// next line on the left.
TEST_F(IncomeQueriesTest, StatusListPrintedInTwoColumns) {
    const ChosenCategory tuition{1, CategoryLabel(1, "Tuition")};
    tp.ui.answer(AnsOK, "? QUERY ?");
    EXPECT_TRUE(ListAccountsByCategoryStatus(rs, tuition, 0, true).empty());
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 4u);
    // Print columns count from 1: column 15 stands after 14 blanks.
    EXPECT_EQ(Trim(lines[1]), "* * ACCOUNTS PAID FOR " + tuition.label + " * *");
    EXPECT_EQ(lines[2], std::string(14, ' ') + "  " + PadField("Ashdown, Hazel", 30) + std::string(7, ' ') + "t Cole, Ann");
    EXPECT_EQ(lines[3], std::string(14, ' ') + "  Birch");
    // The copy is the same as for the list on screen, with names at 25 characters, and does not
    // follow the 30 of the print columns.
    EXPECT_EQ(clip(), "ACCOUNTS PAID FOR " + tuition.label + "\r\n  " + PadField("Ashdown, Hazel", 25) + "\r\nt " +
                          PadField("Cole, Ann", 25) + "\r\n" + PadField("Birch", 25) + "\r\nTOTAL = 3\r\n");
}

// Printing returns an empty list and not a missing one: a missing result means that the user gave
// up, as with the empty month. On paper the date moves from the front of the row to its end.
TEST_F(IncomeQueriesTest, LedgerChargesPrinted) {
    tp.ui.answer(AnsOK, "Ledger Posting Analysis");
    tp.ui.type("Shoes", "Ledger Posting Analysis");
    tp.ui.type("All", "Query - Have Memo, Find Charges");
    tp.ui.answer(AnsNo, "Clipboard?");
    tp.ui.answer(AnsOK, "Total Shoes Charges");
    const auto rows = LedgerPostingAnalysis(rs, true);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    const auto lines = tp.printer.pageLines(1);
    const std::string at17(16, ' ');   // print column 17
    // Cuts off the first and last lines of the page, its heading and its footer, to compare only
    // the report's own lines.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1),
              (std::vector<std::string>{std::string(26, ' ') + "* * Accounts with Shoes Charges * *",
                                        at17 + "Ashdown, Hazel        Shoes                  $40.00  2026-09/03",
                                        at17 + "Ashdown, Hazel        Ballet Shoes           $12.50  2026-10/03",
                                        at17 + "Birch                 Shoes                  $30.00  2025-09/20",
                                        at17 + "T O T A L =      $82.50"}));
    EXPECT_EQ(clip(), "");
}

// Class 2 holds all three students, class 1 only Ann. Only payments of the chosen category count,
// so Hazel's Costumes payment of 10 is missing while her two Tuition payments each get a line.
TEST_F(IncomeQueriesTest, ClassPaymentAnalysisPrintedAndCopied) {
    const ChosenCategory tuition{1, CategoryLabel(1, "Tuition")};
    struct Case {
        const char* entry;
        std::vector<std::string> copyLines;   // after the title
    };
    const std::string hazel = PadField("Ashdown, Hazel", 30), ivy = PadField("Birch, Ivy", 30),
                      ann = PadField("Cole, Ann", 30);
    for (const Case& c : std::vector<Case>{
             // Two payments give two lines; a family member shows the family's payment (not the
             // payment of the student whose number equals the family's); no payment gives a star.
             {"2", {hazel + "     50.00  Sep-10", hazel + "  1,234.50  Oct-01", ivy + "     25.00  Sep-11", " *" + ann + "      0.00"}},
             {"1", {" *" + ann + "      0.00"}}}) {
        SCOPED_TRACE(c.entry);
        // The number and the box that follows it carry the same title; they are told apart by one
        // being typed and the other answered.
        tp.ui.type(c.entry, "Class Analysis");
        tp.ui.answer(AnsOK, "Class Analysis");
        tp.ui.answer(AnsOK, "? QUERY ?");
        ASSERT_TRUE(ClassPaymentAnalysis(rs, tuition, true));
        const std::string title = std::string(c.entry) + " Tap - Payments Received for 1 Tuition";
        std::string copy = title + "\r\n";
        for (const auto& l : c.copyLines) copy += l + "\r\n";
        EXPECT_EQ(clip(), copy);
        // Print columns 28 (a payment) and 27 (the starred line), and 3 for the closing line.
        std::vector<std::string> printed = {"* * " + title + " * *"};
        // Copied lines of a student without payment begin with a blank and a star, the others with
        // the name itself. Dropping that blank and adding 26 others puts the star in column 27; 27
        // blanks put a paid name in column 28, so the names line up in both kinds of line.
        for (const auto& l : c.copyLines)
            printed.push_back(l[0] == ' ' ? std::string(26, ' ') + l.substr(1) : std::string(27, ' ') + l);
        printed.push_back("  These students, registered in Class " + std::string(c.entry) +
                          ", have had these payments credited to 1 Tuition.");
        auto lines = tp.printer.pageLines(1);
        ASSERT_GE(lines.size(), 2u);
        lines[1] = Trim(lines[1]);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), printed);
        EXPECT_EQ(tp.ui.messages().back().text, "Finished.  A list of students registered in Class " + std::string(c.entry) +
                                                    " with payments credited to 1 Tuition has been printed and sent to the Clipboard.");
    }
}

// The last argument differs from that of the other queries: false does not ask for a list on
// screen but makes the analysis refuse because no font was selected.
TEST_F(IncomeQueriesTest, ClassPaymentAnalysisRefusals) {
    const ChosenCategory tuition{1, CategoryLabel(1, "Tuition")};
    tp.ui.answer(AnsOK);
    EXPECT_FALSE(ClassPaymentAnalysis(rs, tuition, false));
    EXPECT_NE(tp.ui.messages().back().text.find("\r\nFont/Font Size not selected.\r\n"), std::string::npos);
    // Below the range, above it, a deleted class, no number and no whole number: all five end in
    // the same message.
    for (const char* entry : {"0", "4", "3", "abc", "1.5"}) {
        SCOPED_TRACE(entry);
        tp.ui.type(entry, "Class Analysis");
        tp.ui.answer(AnsOK);
        EXPECT_FALSE(ClassPaymentAnalysis(rs, tuition, true));
        EXPECT_NE(tp.ui.messages().back().text.find("\r\nNo Such Class Number\r\n"), std::string::npos);
        EXPECT_EQ(tp.ui.messages().back().title, "Quillastep Data Entry Problem");
    }
    tp.ui.type("", "Class Analysis");
    // Counted before two runs: the empty entry must add no message, and the cancelled one adds
    // only the box that was cancelled, hence one more in the end.
    const auto shown = tp.ui.messages().size();
    EXPECT_FALSE(ClassPaymentAnalysis(rs, tuition, true));
    tp.ui.type("2", "Class Analysis");
    tp.ui.answer(AnsCancel, "Class Analysis");
    EXPECT_FALSE(ClassPaymentAnalysis(rs, tuition, true));
    EXPECT_EQ(tp.ui.messages().size(), shown + 1);
    const auto& log = tp.ui.log();
    // Searched from the back to get the last question asked. Its upper limit is 3, so the deleted
    // class still counts towards the range offered.
    const auto input = std::find_if(log.rbegin(), log.rend(), [](const test::Interaction& i) { return i.kind == test::Interaction::Input; });
    ASSERT_NE(input, log.rend());
    EXPECT_EQ(input->text, "Enter the Number of the class for which you want this income analysis.\r\n\r\n(1 thru Max 3)");
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_EQ(clip(), "");
}

// AccountOfRow works on the text of a row alone, so it needs no files and no fixture. The flag
// must say which search made the row, as the tag stands at the front of a reference row and in
// column 28 of a memo row.
TEST(IncomeQueryRows, WhereARowLeads) {
    struct Case {
        std::string row;
        bool memo;
        // 'S' for a student, 'F' for a family, and 0 for a row that leads nowhere, such as a
        // title, a rule or non-student income. The void row has "S-38" in its memo and must still
        // give 0, so a search for the first "S-" in the row would not do.
        char kind;
        int number;
    };
    for (const Case& c : std::vector<Case>{{"S-00038, Tr 1 - 1234", false, 'S', 38},
                                           {"F-00012, Tr 3 - Cash", false, 'F', 12},
                                           {"NonStud, Tr 5 - Cash", false, 0, 0},
                                           {" Transactions with Cash in Reference Field", false, 0, 0},
                                           {ShoesRow1, true, 'S', 38},
                                           {ShoesRow2, true, 'F', 12},
                                           {" A Non-Student Transaction        , Tr 00004 - Void S-38      $0.00", true, 0, 0},
                                           {" " + std::string(66, '_'), true, 0, 0}}) {
        SCOPED_TRACE(c.row);
        const RowAccount a = AccountOfRow(c.row, c.memo);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.number, c.number);
    }
}

}  // namespace
}  // namespace quill
