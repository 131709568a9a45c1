// The income ledger: the text export byte for byte, the clipboard texts, the printed master and
// category ledgers line for line, the display ranges, the sort, and the window's rules (print
// range, refusal, exports) through its run.
#include <gtest/gtest.h>
#include <malloc.h>

#include "LedgerFixture.h"
#include "reports/IncomeLedger.h"
#include "reports/IncomeLedgerRun.h"

namespace quill {
namespace {

using test::Trans;

// Gives every test the fixture's studio settings in rs and its test platform in tp. Tests queue
// the answers to message boxes in tp.ui before the call that asks, then read what reached the
// printer, the clipboard or the folder.
struct IncomeLedgerTest : test::IncomeLedgerFixture {
    // Loads afresh on each call, so a test that changes the transactions must call writeTrans
    // before this.
    IncomeLedger ledger() { return IncomeLedger::load(rs); }
    // The lines of a printed page, blanks around each removed.
    std::vector<std::string> page(int n) {
        // Pages count from 1. With no document index given, pageLines reads the latest document,
        // so a test that prints twice can check page 1 after each print.
        std::vector<std::string> out;
        for (const auto& l : tp.printer.pageLines(n)) out.push_back(Trim(l));
        return out;
    }
};

// A std::string rather than a literal, because two string literals can't be joined with +; one
// string operand in the chain makes the rest work.
const std::string T = "\t";
const std::string G = "  ";   // the gap between printed columns
// The export lines of the sample, in file order.
const std::vector<std::string> SampleLines = {
    "2026-09-10" + T + "S-00038" + T + "Ashdown, Hazel " + T + " 1 Tuition  " + T + "$50.00" + T + "$0.00" + T + " Check  " + T +
        "$60.00" + T + " 1234            " + T + "Thanks      ",
    "2026-09-10" + T + "S-00038" + T + "Ashdown, Hazel " + T + " 2 Costumes " + T + "$9.25" + T + "$0.75" + T + " Check  " + T +
        "$60.00" + T + " 1234            " + T + "            ",
    "2026-09-11" + T + "F-00012" + T + "Family 12      " + T + " 1 Tuition  " + T + "$25.00" + T + "$0.00" + T + " Cash   " + T +
        "$25.00" + T + " Cash            " + T + "            ",
    "2026-09-12" + T + "NonStud" + T + "               " + T + "" + T + "$0.00" + T + "$0.00" + T + " Visa   " + T + "$0.00" + T +
        " Void 09/12/2026 " + T + "Void S-38   ",
    "2026-09-12" + T + "NonStud" + T + "               " + T + "21 Books    " + T + "$4.60" + T + "$0.40" + T + " Cash   " + T +
        "$5.00" + T + " Cash            " + T + "            ",
    "2026-09-13" + T + "S-00099" + T + "UnKnown..." + T + " 1 Tuition  " + T + "$30.00" + T + "$0.00" + T + " EFT Pay" + T +
        "$30.00" + T + " EFT             " + T + "            ",
};

TEST_F(IncomeLedgerTest, TextFileHoldsEveryTransactionInFileOrder) {
    // Loads the six sample transactions; the 42 passed below becomes the number in the file name.
    const IncomeLedger l = ledger();
    ASSERT_TRUE(WriteIncomeTextFile(l, rs.LocationFolder, 42));
    // The file has no heading line, and every line ends in CR LF, the last one included.
    std::string expected;
    for (const auto& line : SampleLines) expected += line + "\r\n";
    EXPECT_EQ(file("0000-00/STUDIO1/Inc42.txt"), expected);
    // Written whole through a temporary file: nothing else is left in the folder.
    int others = 0;
    // Counts any entry whose name contains Inc42.txt with something added before or after it,
    // which is how a leftover temporary copy would show up.
    for (const auto& e : std::filesystem::directory_iterator(rs.LocationFolder))
        if (e.path().filename().string().find("Inc42.txt") != std::string::npos && e.path().filename() != "Inc42.txt") ++others;
    EXPECT_EQ(others, 0);
}

TEST_F(IncomeLedgerTest, ClipboardTextsOfTheMasterLedgerAndOfTheGrid) {
    const IncomeLedger l = ledger();
    // Unlike the text file, this text has a heading, and a tab follows the last column in the
    // heading and in each row.
    std::string master = "Date\tNo.\tName\tCategory\tAmount\tTax\tPay Method\tTotal Paid\tReference\tMemo\t\r\n";
    for (const auto& line : SampleLines) master += line + "\t\r\n";
    EXPECT_EQ(l.masterClipboardText(), master);

    // A category display copied: its rows only, no heading, no tab after the memo.
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    run.categoryMenu();
    run.categoryDisplay();
    // Both answers are queued first because categoryPicked asks its question and shows its
    // confirmation within the one call.
    tp.ui.answer(AnsYes, "Grid to ClipBoard?").answer(AnsOK, "ClipBoard Confirmation");
    run.categoryPicked(0);
    EXPECT_EQ(tp.clipboard.text(), SampleLines[0] + "\r\n" + SampleLines[2] + "\r\n" + SampleLines[5] + "\r\n");
    // Rows hold transaction numbers counted from 1 in file order, not grid positions. Category 1
    // is on transactions 1, 3 and 6, so the total is 50.00 + 25.00 + 30.00 = 105.00.
    EXPECT_EQ(run.view().rows, (std::vector<long>{1, 3, 6}));
    EXPECT_EQ(run.view().label1, " 1 Tuition   Ledger");
    EXPECT_EQ(run.view().total, "Total: $105.00");
    EXPECT_TRUE(run.view().printDisplayVisible);
}

TEST_F(IncomeLedgerTest, MasterLedgerPrintedForARange) {
    const IncomeLedger l = ledger();
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // The range 2 to 5 includes both ends, and category 0 selects the master ledger with all
    // categories.
    ASSERT_TRUE(PrintIncomeLedger(rs, l, 2, 5, 0));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = page(1);
    // Three heading lines, one line for each of the four transactions, and the footer.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Main Studio * 2026-27");
    EXPECT_EQ(lines[1], "* * Master Income Ledger * *");
    EXPECT_EQ(lines[2], "No.  Date    S/F No.  Category     Amount    Tax   Method   Reference         Memo               Total");
    // Number, date, payer, category, net amount, tax, method, reference, memo, running total.
    const std::string memo(12, ' ');
    // The running total starts at the first printed transaction, not at the start of the file:
    // 9.25 + 0.75 = 10.00, without the 50.00 of transaction 1. The tax is part of it, and the
    // number stays the one from the file.
    EXPECT_EQ(lines[3], "2  Sep-10  S-00038  Costumes " + G + "    9.25" + G + " 0.75" + "   Check  " + G + "1234            " + G +
                            memo + G + "     10.00");
    EXPECT_EQ(lines[4], "3  Sep-11  F-00012  Tuition  " + G + "   25.00" + G + " 0.00" + "   Cash   " + G + "Cash            " + G +
                            memo + G + "     35.00");
    // A voided transaction: no payer number, no category, the running total unchanged.
    EXPECT_EQ(lines[5], "4  Sep-12  " + std::string(7, ' ') + G + std::string(9, ' ') + G + "    0.00" + G + " 0.00" +
                            "   Visa   " + G + "Void 09/12/2026 " + G + "Void S-38   " + G + "     35.00");
    // 35.00 carried from the lines above, plus 4.60 net and 0.40 tax, gives 40.00.
    EXPECT_EQ(lines[6], "5  Sep-12  NonStud  Books    " + G + "    4.60" + G + " 0.40" + "   Cash   " + G + "Cash            " + G +
                            memo + G + "     40.00");
    // rfind with position 0 matches only at the start of the line, so this checks the footer's
    // beginning and leaves the rest of it open.
    EXPECT_EQ(lines[7].rfind("Tiny Toes Dance, ", 0), 0u);
    EXPECT_EQ(rs.ReportTitle, "Master Income Ledger");
}

TEST_F(IncomeLedgerTest, CategoryLedgerPrintedWithAmountsTaxIncluded) {
    const IncomeLedger l = ledger();
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // The last argument is a category code here: only transaction 2 in the range carries category
    // 2, which leaves one row between the headings and the footer.
    ASSERT_TRUE(PrintIncomeLedger(rs, l, 1, 6, 2));
    const auto lines = page(1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "* *  2 Costumes  Income Ledger * *");
    EXPECT_EQ(lines[2], "No.  Date  Stud/Fam  Category     Amount  Method  Reference         Memo               Total");
    // No tax column; the amount holds the tax.
    EXPECT_EQ(lines[3], "2  Sep-10  S-00038  Costumes " + G + "   10.00" + G + "Check  " + " " + "1234            " + G +
                            std::string(12, ' ') + G + "     10.00");

    // A category with nothing in the range: the title, the columns and the footer only.
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // Category 21 is used only by transaction 5, which lies outside the range 1 to 2. The print
    // still succeeds and yields a page.
    ASSERT_TRUE(PrintIncomeLedger(rs, l, 1, 2, 21));
    const auto empty = page(1);
    ASSERT_EQ(empty.size(), 4u);
    EXPECT_EQ(empty[1], "* * 21 Books     Income Ledger * *");
    EXPECT_EQ(empty[3].rfind("Tiny Toes Dance, ", 0), 0u);
}

TEST_F(IncomeLedgerTest, ContinuationPagesCarryTheirTitles) {
    std::vector<TransactionRecord> many;
    // 150 transactions are enough to run past one page in both layouts; the page counts are
    // asserted before page 2 is read.
    for (int i = 0; i < 150; ++i) many.push_back(Trans(DateTime::fromYmd(2026, 9, 10), 38, 1, "1", "0", "1", "Cash", "", 4));
    const IncomeLedger l = IncomeLedger::fromRecords(rs, many);
    tp.ui.answer(AnsOK, "Quillastep Ok . . .").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintIncomeLedger(rs, l, 1, 150, 0));
    ASSERT_TRUE(PrintIncomeLedger(rs, l, 1, 150, 1));
    ASSERT_GE(tp.printer.pageCount(0), 2);
    ASSERT_GE(tp.printer.pageCount(1), 2);
    // The second argument of pageLines picks the document, counted from 0: 0 is the master ledger
    // and 1 the category ledger. The two titles write the page number differently, "Page 2" and
    // "Page2".
    EXPECT_EQ(Trim(tp.printer.pageLines(2, 0)[0]), "Master Income Ledger - Studio 1 - Page 2");
    EXPECT_EQ(Trim(tp.printer.pageLines(2, 0)[1]).rfind("No.  Date    S/F No.", 0), 0u);
    EXPECT_EQ(Trim(tp.printer.pageLines(2, 1)[0]), "1 Tuition   Income Ledger - Studio 1 - Page2");
}

// A large ledger is held as the file's bytes: beyond them, a byte or so per transaction and
// the columns of the payers asked for, whatever the grid, a sort or an export reads.
TEST_F(IncomeLedgerTest, ALargeLedgerHoldsLittleBeyondItsFile) {
    constexpr long N = 20000;
    std::vector<TransactionRecord> many;
    // Alternates payers, categories and payment methods, so neighbouring rows differ. The last
    // one, i = 19999, falls to student 38, category 2 and method 7, which is the line checked
    // below.
    for (long i = 0; i < N; ++i)
        many.push_back(Trans(DateTime::fromYmd(2026, 9, 10), i % 3 == 0 ? -12 : 38, 1 + static_cast<int>(i % 2), "12.5",
                             "0", "12.5", "Check 4321", "Sept", static_cast<int>(i % 8)));
    writeTrans(many);
    many.clear();
    // clear() alone keeps the capacity; the records must be released before the baseline is taken,
    // or freeing them later would hide what the ledger holds.
    many.shrink_to_fit();
    // Adds the bytes in use in glibc's heap to those in blocks it maps separately, since a large
    // buffer may land in either.
    const auto inUse = [] { return static_cast<long>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    // Allocated before the baseline so that the row list isn't counted as the ledger's memory.
    std::vector<long> rows(N);
    for (long k = 1; k <= N; ++k) rows[static_cast<std::size_t>(k - 1)] = k;
    GetPayerColumns(rs, 38);   // the record files' number indexes, which are not the ledger's
    GetPayerColumns(rs, -12);
    const long before = inUse();
    const IncomeLedger l = ledger();
    ASSERT_EQ(l.count(), N);
    EXPECT_EQ(l.exportLine(N), "2026-09-10" + T + "S-00038" + T + "Ashdown, Hazel " + T + " 2 Costumes " + T + "$12.50" + T +
                                   "$0.00" + T + " EFT Pay" + T + "$12.50" + T + " Check 4321      " + T + "Sept        ");
    // Row 1 belongs to family 12, so the sort has to move a row of Ashdown, Hazel ahead of it for
    // the next check to hold.
    SortRowsByColumn(l, rows, ColName);
    EXPECT_EQ(l.payer(rows[0]).Number, "S-00038");
    const long held = inUse() - before;
    // Allows the records themselves, two bytes for each transaction and 64 KiB: 40,000 + 65,536 =
    // 105,536 bytes beyond the records. It measures what is still allocated after the sort, not
    // the peak during it.
    EXPECT_LE(held, N * static_cast<long>(TransactionRecord::Length) + N * 2 + 64 * 1024) << held;
}

TEST_F(IncomeLedgerTest, DisplayRangesSplitALongFileInSixths) {
    struct Case {
        long count;
        std::vector<std::string> captions;
    };
    // The width is a sixth of the count, rounded, with an exact half going to the even number: 303
    // / 6 = 50.5 gives 50, while 309 / 6 = 51.5 gives 52. The last range takes what remains, so it
    // may be longer (251 to 303) or shorter (261 to 309) than the others.
    const Case cases[] = {
        {303, {"1 to 50", "51 to 100", "101 to 150", "151 to 200", "201 to 250", "251 to 303"}},
        {309, {"1 to 52", "53 to 104", "105 to 156", "157 to 208", "209 to 260", "261 to 309"}},
        {301, {"1 to 50", "51 to 100", "101 to 150", "151 to 200", "201 to 250", "251 to 301"}},
    };
    for (const auto& c : cases) {
        const auto r = DisplayRanges(c.count);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(r[k].caption(), c.captions[k]) << c.count;
    }
}

TEST_F(IncomeLedgerTest, OpeningShowsTheWholeFileUpTo300AndTheFirstSixthAbove) {
    std::vector<TransactionRecord> list;
    for (int i = 0; i < 300; ++i) list.push_back(Trans(DateTime::fromYmd(2026, 9, 10), 38, 1, "1", "0", "1", "Cash", "", 4));
    writeTrans(list);
    {
        IncomeLedgerRun run(rs);
        run.open();
        EXPECT_EQ(run.view().rows.size(), 300u);
        EXPECT_FALSE(run.view().rangeFrameVisible);
        EXPECT_EQ(run.view().label1, "Master Income Ledger");
        EXPECT_EQ(run.view().total, "Total: $300.00");
        EXPECT_FALSE(run.view().printDisplayVisible);
    }
    // One more record makes 301, the first count that is split into ranges.
    list.push_back(list.back());
    writeTrans(list);
    IncomeLedgerRun run(rs);
    run.open();
    ASSERT_EQ(run.view().rows.size(), 50u);
    EXPECT_EQ(run.view().rows.back(), 50);
    EXPECT_TRUE(run.view().rangeFrameVisible);
    EXPECT_EQ(run.view().rangeCaptions[5], "251 to 301");
    // Range options count from 0, so 5 is the last sixth, transactions 251 to 301.
    run.rangeOption(5);
    EXPECT_EQ(run.view().rows.front(), 251);
    EXPECT_EQ(run.view().rows.back(), 301);
}

TEST_F(IncomeLedgerTest, HeadingClicksSortStablyByTheColumnText) {
    IncomeLedgerRun run(rs);
    run.open();
    ASSERT_EQ(run.view().rows, (std::vector<long>{1, 2, 3, 4, 5, 6}));
    // The category text starts with a code padded to two places, so " 2 Costumes" comes before "21
    // Books", and the empty text of the voided row comes first.
    run.sortBy(ColCategory);
    // The voided row has no category; ties keep their order.
    EXPECT_EQ(run.view().rows, (std::vector<long>{4, 1, 3, 6, 2, 5}));
    // Sorts the rows as the category sort left them, not the file order. Stability is what keeps
    // the categories in order within a name; transactions 4 and 5 both have a blank name and lead.
    run.sortBy(ColName);
    // By name, and within a name by category.
    EXPECT_EQ(run.view().rows, (std::vector<long>{4, 5, 1, 2, 3, 6}));
    // Amounts sort as text.
    run.sortBy(ColAmount);
    // Compared character by character, "$30.00" comes before "$4.60", and "$9.25" comes last,
    // after "$50.00".
    EXPECT_EQ(run.view().rows, (std::vector<long>{4, 3, 6, 5, 1, 2}));
}

TEST_F(IncomeLedgerTest, DisplayPrintedAsShown) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    // Opening the window leaves the print choice hidden; displayLedger is what makes it available.
    run.displayLedger();
    ASSERT_TRUE(run.view().printDisplayVisible);
    run.sortBy(ColAmount);
    tp.ui.answer(AnsOK, "Print Ledger As Displayed").answer(AnsOK, "Quillastep Ok . . .");
    run.printThisDisplay();
    const auto lines = page(1);
    // Two title lines, six rows and one closing line; there is no column heading, so the first row
    // is at index 2.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "* * Master Income Ledger as Displayed  * *");
    // In the order shown: five blanks, then columns "No." to "Memo", two blanks after each.
    EXPECT_EQ(lines[2], "4  2026-09-12  NonStud" + G + std::string(15, ' ') + G + G + "$0.00  $0.00  Visa   " + G + "$0.00" + G +
                            "Void 09/12/2026 " + G + "Void S-38");
    EXPECT_EQ(lines[3], "3  2026-09-11  F-00012  Family 12      " + G + " 1 Tuition  " + G + "$25.00  $0.00  Cash   " + G +
                            "$25.00  Cash");
    EXPECT_FALSE(run.view().printDisplayVisible);
}

TEST_F(IncomeLedgerTest, PrintRangeOutsideTheFileIsRefused) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    run.printLedgerMenu();
    EXPECT_TRUE(run.view().printFrameVisible);
    EXPECT_EQ(run.view().maxCaption, "Maximum is 6.");
    // Covers a start below 1, a start after the end, an end past the last transaction, and empty
    // boxes. Spelling out the first std::pair fixes the element type, which the bare braces after
    // it can't do.
    for (auto [from, to] : {std::pair{"0", "3"}, {"4", "3"}, {"1", "7"}, {"", ""}}) {
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        run.printRange(from, to);
        EXPECT_TRUE(run.view().clearRangeBoxes);
        run.shown();
    }
    EXPECT_NE(tp.ui.messages().back().text.find("The START/END numbers are not valid."), std::string::npos);
    // None of the four refusals may have started a document; the valid print below then brings the
    // count to exactly one.
    EXPECT_TRUE(tp.printer.documents().empty());
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    run.printRange("1", "6");
    EXPECT_EQ(tp.printer.documents().size(), 1u);
    EXPECT_FALSE(run.view().printFrameVisible);
}

TEST_F(IncomeLedgerTest, WindowRefusedWithFewerThanTwoTransactionsAndFromARecordAtLevel1) {
    // A single transaction is one short of the two the window needs.
    writeTrans({Sample()[0]});
    tp.ui.answer(AnsOK, "Income Ledgers Window");
    EXPECT_FALSE(IncomeLedgersAllowed(rs, false));
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].title, "Income Ledgers Window");
    EXPECT_EQ(tp.ui.messages()[0].text, "You do not have enough Income Transactions to open this Window.");
    EXPECT_EQ(tp.ui.beeps(), 1);

    writeTrans(Sample());
    rs.AccessLevel = 1;
    // The access level matters only when the second argument is true: level 1 is let in here and
    // refused two lines below, while level 2 passes.
    EXPECT_TRUE(IncomeLedgersAllowed(rs, false));
    tp.ui.answer(AnsOK, "Function Not Available");
    EXPECT_FALSE(IncomeLedgersAllowed(rs, true));
    rs.AccessLevel = 2;
    EXPECT_TRUE(IncomeLedgersAllowed(rs, true));
}

TEST_F(IncomeLedgerTest, TextFileMadeOnYesOnly) {
    IncomeLedgerRun run(rs);
    // Replaces the draw of the file number so that the name in the message and on disk is known in
    // advance.
    run.drawFileNumber = [] { return 517; };
    run.open();
    run.optionsMenu();
    tp.ui.answer(AnsNo, "Make an ASCII FILE");
    run.asciiFile();
    EXPECT_FALSE(exists("0000-00/STUDIO1/Inc517.txt"));
    EXPECT_EQ(tp.ui.messages().back().text,
              "The Filename will be: [Inc517.txt].  It will be located in the 2026-27,\r\nStudio 1 folder.  You can view "
              "this tab delimited file with the\r\nQuillastep Browse operation.  Go to Lists, Other Lists, Browse.");
    tp.ui.answer(AnsYes, "Make an ASCII FILE").answer(AnsOK, "ASCII Confirmation");
    run.asciiFile();
    // The extra 2 covers the CR LF after the first line.
    EXPECT_EQ(file("0000-00/STUDIO1/Inc517.txt").substr(0, SampleLines[0].size() + 2), SampleLines[0] + "\r\n");
}

TEST_F(IncomeLedgerTest, MasterClipboardAsksAbove2200AndCancelLeavesItAlone) {
    std::vector<TransactionRecord> list(2201, Sample()[0]);
    writeTrans(list);
    IncomeLedgerRun run(rs);
    run.open();
    // A marker text: if it is still there after Cancel, the clipboard was not touched.
    tp.clipboard.setText("kept");
    tp.ui.answer(AnsCancel, "To Windows ClipBoard");
    run.clipboardLedger();
    EXPECT_EQ(tp.clipboard.text(), "kept");
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);
    tp.ui.answer(AnsOK, "To Windows ClipBoard").answer(AnsOK, "ClipBoard Confirmation");
    run.clipboardLedger();
    EXPECT_EQ(tp.clipboard.text().substr(0, 8), "Date\tNo.");
    // The text compared is 15 characters long, so this checks the end of the message; the count of
    // 2201 leaves out the heading line.
    EXPECT_EQ(tp.ui.messages().back().text.substr(tp.ui.messages().back().text.size() - 15), "and 2201 rows.)");
}

TEST_F(IncomeLedgerTest, RowClickGoesToTheAccountOrSaysItIsGone) {
    IncomeLedgerRun run(rs);
    run.open();
    // Takes the position in the grid, counted from 0, so 0 is transaction 1, paid by student 38.
    const AccountJump student = run.rowClicked(0);
    EXPECT_EQ(student.kind, AccountJump::Student);
    EXPECT_EQ(student.recNo, 1);
    EXPECT_EQ(run.rowClicked(2).kind, AccountJump::Family);
    // No answer is queued for this click: non-student income leads nowhere and asks nothing,
    // unlike the missing student below.
    EXPECT_EQ(run.rowClicked(4).kind, AccountJump::None);   // non-student income
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_EQ(run.rowClicked(5).kind, AccountJump::None);   // student 99 is not on file
    EXPECT_NE(tp.ui.messages().back().text.find("Quillastep can't find Student 99."), std::string::npos);
}

TEST_F(IncomeLedgerTest, CategoryNotInUseIsRefused) {
    IncomeLedgerRun run(rs);
    run.open();
    run.optionsMenu();
    run.categoryDisplay();
    tp.ui.answer(AnsNo, "Grid to ClipBoard?").answer(AnsOK);
    // Position 0 shows category 1 in the clipboard test, yet 2 is refused here although the sample
    // uses three categories (1, 2 and 21). The position therefore doesn't count only the
    // categories in use.
    run.categoryPicked(2);
    EXPECT_EQ(tp.ui.messages().back().text.find("That is not a valid Income Category."), 0u);
    EXPECT_FALSE(run.view().gridVisible);
}

}  // namespace
}  // namespace quill
