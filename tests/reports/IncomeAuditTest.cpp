// The audits: which transactions a daily, monthly or special audit takes, the printed list,
// its summary page and deposit slip line for line, the year-to-date columns, continuation
// pages, the grid display with its cash and check totals, and the refused requests.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedgerRun.h"

namespace quill {
namespace {

using test::Trans;

const std::string G = "  ";   // the gap between printed columns

// Stored font choices, taken without a question, for the audit and analysis jobs.
void StoreFonts(const std::filesystem::path& file) {
    using test::CourierFontChoices;
    ASSERT_TRUE(WriteFileAtomic(file, CourierFontChoices({-32, -33}, 8) + CourierFontChoices({-48}, 12) +
                                          CourierFontChoices({-31}, 7)));
}

// Nine transactions that differ in day, month, year, payer and way of payment. Their numbers, 1 to
// 9, are their places in the file, and the tests refer to them by these numbers.
struct IncomeAuditTest : test::IncomeLedgerFixture {
    IncomeAuditTest() {
        StoreFonts(FontChoiceFile(rs));
        // October lies in another year on purpose: a monthly audit goes by the month alone.
        const DateTime d10 = DateTime::fromYmd(2026, 9, 10), d11 = DateTime::fromYmd(2026, 9, 11),
                       oct = DateTime::fromYmd(2025, 10, 10);
        // The fourth figure is the total of the whole payment, so rows 1 and 2 both carry 60
        // although they allocate 50 and 10. On the 10th the allocations come to 50 + 10 + 25 + 5 +
        // 40 = 130: checks 60 + 40 = 100 and cash 25 + 5 = 30. Row 9 repeats the payer and
        // reference of row 1 a day later and must count as another check.
        writeTrans({
            Trans(d10, 38, 1, "50", "0", "60", "1234", "Thanks", 3),           // 1 a check over two categories
            Trans(d10, 38, 2, "10", "0.75", "60", "1234", "", 3),             // 2
            Trans(d10, -12, 1, "25", "0", "25", "Cash", "", 4),               // 3 cash
            Trans(d10, 0, 0, "0", "0", "0", "Void 09/12/2026", "Void S-38", 3),   // 4 a voided check
            Trans(d10, 0, 21, "5", "0.40", "5", "Cash", "", 4),               // 5 non-student cash
            Trans(d10, -12, 1, "40", "0", "40", "777", "", 3),                // 6 a second check
            Trans(d11, 38, 1, "30", "0", "30", "EFT", "", 7),                 // 7
            Trans(oct, 38, 1, "20", "0", "20", "Visa", "", 0),                // 8 October of another year
            Trans(d11, 38, 1, "60", "0", "60", "1234", "", 3),                // 9 same reference, next day
        });
    }
    // Loaded anew at each call, so a test that has rewritten TRANS.DAT gets its own transactions.
    IncomeLedger ledger() { return IncomeLedger::load(rs); }
    // Documents count from 0, and -1 takes the last one printed. When an audit and a slip are
    // printed, page(1) is therefore the slip.
    std::vector<std::string> page(int n, int doc = -1) {
        std::vector<std::string> out;
        for (const auto& l : tp.printer.pageLines(n, doc)) out.push_back(Trim(l));
        return out;
    }
    // A daily audit is chosen by its date alone, so the range stays 0.
    static AuditRequest Daily(const char* key) { return {AuditKind::Daily, key, 0, 0}; }
};

TEST_F(IncomeAuditTest, EachKindOfAuditTakesItsTransactions) {
    struct Case {
        AuditRequest request;
        std::vector<long> rows;
    };
    // Daily keys are full dates and monthly keys two digits. A special audit includes both ends of
    // its range: 2 to 4 takes three rows. The voided row 4 is taken like any other.
    const Case cases[] = {
        {Daily("09/10/2026"), {1, 2, 3, 4, 5, 6}},
        {Daily("09/11/2026"), {7, 9}},
        {Daily("09/12/2026"), {}},                                     // an empty day
        {{AuditKind::Monthly, "09", 0, 0}, {1, 2, 3, 4, 5, 6, 7, 9}},
        {{AuditKind::Monthly, "10", 0, 0}, {8}},                       // that month of any year
        {{AuditKind::Special, "4", 2, 4}, {2, 3, 4}},
    };
    const IncomeLedger l = ledger();
    for (const auto& c : cases) EXPECT_EQ(AuditRows(l, c.request), c.rows) << c.request.reportTitle();
}

TEST_F(IncomeAuditTest, DailyAuditPrintedWithItsSummaryPage) {
    // Kept to show at the end that printing the footer at its own position leaves the user's
    // setting as it was.
    const int nudge = rs.HorizontalNudge;
    // Answers are used in the order of the questions: year-to-date columns, deposit slip, then the
    // closing box. No to the second means that only the audit is printed.
    tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsNo, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintAudit(rs, ledger(), Daily("09/10/2026")));
    EXPECT_EQ(tp.ui.messages()[0].defaultButton, 2);
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    ASSERT_EQ(tp.printer.pageCount(), 2);

    // As wide as the memo column, for rows without a memo. The total behind it must not move left.
    const std::string memo(12, ' ');
    // The last column is a running total of the amounts, not of the payments: 50, 60, 85, 85, 90,
    // 130. The voided row repeats 85.00. Adding the payment totals instead would count the 60 of
    // the first check twice.
    const std::vector<std::string> list = {
        "Main Studio * 2026-27",
        "* * Daily Audit - 09/10/2026 * *",
        "No.  Date  Stud/Fam  Name . . . . .   Category     Amount  Method  Reference         Memo               Total",
        "1  09/10  S-00038  Ashdown, Hazel " + G + "Tuition  " + G + "   50.00" + G + "Check   1234            " + G +
            "Thanks      " + G + "     50.00",
        "2  09/10  S-00038  Ashdown, Hazel " + G + "Costumes " + G + "   10.00" + G + "Check   1234            " + G + memo +
            G + "     60.00",
        "3  09/10  F-00012  Family 12      " + G + "Tuition  " + G + "   25.00" + G + "Cash    Cash            " + G + memo +
            G + "     85.00",
        // A voided transaction: no payer number, no category, nothing added.
        "4  09/10  " + std::string(7, ' ') + G + std::string(15, ' ') + G + std::string(9, ' ') + G + "    0.00" + G +
            "Check   Void 09/12/2026 " + G + "Void S-38   " + G + "     85.00",
        "5  09/10  NonStud  " + std::string(15, ' ') + G + "Books    " + G + "    5.00" + G + "Cash    Cash            " + G +
            memo + G + "     90.00",
        "6  09/10  F-00012  Family 12      " + G + "Tuition  " + G + "   40.00" + G + "Check   777             " + G + memo +
            G + "    130.00",
    };
    // The whole page is compared, which also shows that the list has no footer; that comes on the
    // summary page only.
    EXPECT_EQ(page(1), list);

    const auto summary = page(2);
    // Amounts are net: 10.00 - 0.75 = 9.25 and 5.00 - 0.40 = 4.60. The receipts count each payment
    // once, so the check over rows 1 and 2 brings 60.00, and 100.00 + 30.00 meets the total of the
    // categories.
    const std::vector<std::string> expected = {
        "Analysis and Summary of Daily Audit - 09/10/2026 - Studio 1",
        "Category         Amount          Tax          Total",
        "Tuition         $115.00        $0.00        $115.00",
        "Costumes          $9.25        $0.75         $10.00",
        "Books             $4.60        $0.40          $5.00",
        "Totals          $128.85        $1.15        $130.00",
        "Total Check Receipts         $100.00",
        "Total Cash Receipts           $30.00",
        "Total Income                 $130.00",
    };
    // One line more than expected: the footer, whose beginning is checked below.
    ASSERT_EQ(summary.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(summary[i], expected[i]) << i;
    EXPECT_EQ(summary.back().rfind("Tiny Toes Dance, ", 0), 0u);
    // The footer sits 16 columns in; the user's own adjustment is kept.
    EXPECT_EQ(tp.printer.pageLines(2).back().rfind(std::string(15, ' ') + "Tiny", 0), 0u);
    EXPECT_EQ(rs.HorizontalNudge, nudge);
}

TEST_F(IncomeAuditTest, DepositSlipListsEachCheckOnceWithTheWholePayment) {
    struct Case {
        AuditRequest request;
        std::vector<std::string> lines;
        std::string checks, cash, deposit;
    };
    // The three names are padded to the same 23 columns: 14 + 9, 7 + 16 and 9 + 14.
    const std::string name = "Ashdown, Hazel" + std::string(9, ' ');
    const std::string nonStud = "NonStud" + std::string(16, ' ');
    const std::string family = "Family 12" + std::string(14, ' ');
    // The voided check keeps its line with 0.00, so that its number is accounted for, and appears
    // as NonStud because its payer is 0. The month adds row 9, which takes the checks from 100.00
    // to 160.00. Row 7, an EFT payment of 30.00, goes into neither checks nor cash, and so not
    // into the deposit.
    const Case cases[] = {
        {Daily("09/10/2026"),
         {"09/10  " + name + G + "   60.00" + G + "Check  1234",
          "09/10  " + nonStud + G + "    0.00" + G + "Check  Void 09/12/2026",
          "09/10  " + family + G + "   40.00" + G + "Check  777"},
         "$100.00", "$30.00", "$130.00"},
        // Over a month the same payer's same reference on another day is another check.
        {{AuditKind::Monthly, "09", 0, 0},
         {"09/10  " + name + G + "   60.00" + G + "Check  1234",
          "09/10  " + nonStud + G + "    0.00" + G + "Check  Void 09/12/2026",
          "09/10  " + family + G + "   40.00" + G + "Check  777", "09/11  " + name + G + "   60.00" + G + "Check  1234"},
         "$160.00", "$30.00", "$190.00"},
    };
    for (const auto& c : cases) {
        // Yes to the second question asks for the slip. The question's title is Daily Audit for a
        // monthly audit too.
        tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsYes, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
        ASSERT_TRUE(PrintAudit(rs, ledger(), c.request));
        // The slip is printed after the audit, so it is the last document.
        const auto slip = page(1);
        std::vector<std::string> expected = {"Main Studio * 2026-27", "* * " + c.request.slipTitle() + " * *",
                                             "Date   Name . . .                 Amount  Reference"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // The three labels are padded to 27 columns, which puts the amounts under one another.
        expected.push_back("Total Check Receipts =     " + RightAlign(c.checks, 9));
        expected.push_back("Total Cash Receipts =      " + RightAlign(c.cash, 9));
        expected.push_back("Total Deposit =            " + RightAlign(c.deposit, 9));
        // The line beyond the expected ones is not compared.
        ASSERT_EQ(slip.size(), expected.size() + 1) << c.request.slipTitle();
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(slip[i], expected[i]) << i;
    }
    // Audit and slip are two documents each time.
    EXPECT_EQ(tp.printer.documents().size(), 4u);
    // Document 2 is the second case's audit, with its list and its summary page.
    EXPECT_EQ(tp.printer.document(2).pages.size(), 2u);
}

// Payments are told apart by the allocations they were posted as, not by payer and check
// number: one family's check of $230 split over two categories, then two checks of $25 with no
// number, all on one day; a student's check of $20 in two allocations with a voided
// allocation between them.
TEST_F(IncomeAuditTest, DepositSlipTellsAlikeChecksApartAndTotalsThem) {
    const DateTime d = DateTime::fromYmd(2026, 9, 10);
    // Allocations belong together while they add up to the payment they carry: 200 + 30 reaches
    // 230, and each 25 is complete by itself, so the next 25 starts a new check. The student's 12
    // + 8 reaches 20 across the voided row, which must not split it.
    writeTrans({
        Trans(d, -12, 1, "200", "0", "230", "", "", 3),
        Trans(d, -12, 2, "30", "0", "230", "", "", 3),
        Trans(d, -12, 1, "25", "0", "25", "", "", 3),
        Trans(d, -12, 1, "25", "0", "25", "", "", 3),
        Trans(d, 38, 1, "12", "0", "20", "55", "", 3),
        Trans(d, 0, 0, "0", "0", "0", "Void 09/12/2026", "Void S-38", 3),
        Trans(d, 38, 2, "8", "0", "20", "55", "", 3),
    });
    tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsYes, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintAudit(rs, ledger(), Daily("09/10/2026")));
    const std::string family = "Family 12" + std::string(14, ' ');
    const std::string hazel = "Ashdown, Hazel" + std::string(9, ' ');
    // A check is listed where its first allocation stands, so the student's line comes before the
    // voided one that lies between its parts. The total is 230 + 25 + 25 + 20 = 300. A check
    // without a number shows nothing after the word Check.
    const std::vector<std::string> expected = {
        "Main Studio * 2026-27",
        "* * Daily Deposit Slip - 09/10/2026 * *",
        "Date   Name . . .                 Amount  Reference",
        "09/10  " + family + G + "  230.00" + G + "Check",
        "09/10  " + family + G + "   25.00" + G + "Check",
        "09/10  " + family + G + "   25.00" + G + "Check",
        "09/10  " + hazel + G + "   20.00" + G + "Check  55",
        "09/10  NonStud" + std::string(16, ' ') + G + "    0.00" + G + "Check  Void 09/12/2026",
        "Total Check Receipts =       $300.00",
        "Total Cash Receipts =          $0.00",
        "Total Deposit =              $300.00",
    };
    const auto slip = page(1);
    ASSERT_EQ(slip.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(slip[i], expected[i]) << i;
    // The audit's own summary counts the same checks.
    EXPECT_EQ(page(2, 0)[6], "Total Check Receipts         $300.00");
}

// A payment's allocations follow one another in the file: a transaction of another day between
// two alike allocations ends the first payment, and the second is a check of its own, whether
// the audit takes that transaction or not.
TEST_F(IncomeAuditTest, TransactionOfAnotherDayBetweenAllocationsEndsThePayment) {
    const DateTime d = DateTime::fromYmd(2026, 9, 10), later = DateTime::fromYmd(2026, 10, 2);
    // The same 12 + 8 of a 20.00 check as in the test before, but with a live transaction of
    // another day in between instead of a voided one.
    writeTrans({
        Trans(d, 38, 1, "12", "0", "20", "55", "", 3),
        Trans(later, -12, 1, "25", "0", "25", "Cash", "", 4),
        Trans(d, 38, 2, "8", "0", "20", "55", "", 3),
    });
    struct Case {
        AuditRequest request;
        std::string cash, deposit;
    };
    // Only the special audit takes the cash row, so only there do its 25.00 join the deposit. The
    // checks come to 40.00 in each case, which means that the gap is looked for in the whole file
    // and not just among the rows the audit selected.
    const Case cases[] = {
        {Daily("09/10/2026"), "$0.00", "$40.00"},
        {{AuditKind::Monthly, "09", 0, 0}, "$0.00", "$40.00"},
        {{AuditKind::Special, "", 1, 3}, "$25.00", "$65.00"},
    };
    const std::string hazel = "Ashdown, Hazel" + std::string(9, ' ');
    for (const Case& c : cases) {
        tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsYes, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
        ASSERT_TRUE(PrintAudit(rs, ledger(), c.request));
        // Two lines for what looks like one check, each with the full 20.00. The cash row has no
        // line of its own and shows in the totals only.
        const std::vector<std::string> expected = {
            "Main Studio * 2026-27",
            "* * " + c.request.slipTitle() + " * *",
            "Date   Name . . .                 Amount  Reference",
            "09/10  " + hazel + G + "   20.00" + G + "Check  55",
            "09/10  " + hazel + G + "   20.00" + G + "Check  55",
            "Total Check Receipts =        $40.00",
            "Total Cash Receipts =      " + RightAlign(c.cash, 9),
            "Total Deposit =            " + RightAlign(c.deposit, 9),
        };
        const auto slip = page(1);
        ASSERT_EQ(slip.size(), expected.size() + 1) << c.request.slipTitle();
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(slip[i], expected[i]) << c.request.slipTitle() << i;
    }
}

TEST_F(IncomeAuditTest, YearToDateAndReceivableOnTheSummaryPage) {
    StudentRecord alone = test::MakeStudent(38, {.name = "Ashdown, Hazel"});
    // Balances are indexed by category number: 1 is Tuition, 2 is Costumes.
    alone.CategoryBalances[1] = *Money::parse("100");
    alone.CategoryBalances[2] = *Money::parse("-15");   // a credit counts too
    StudentRecord member = test::MakeStudent(39, {.name = "Birch, Ivy"});
    member.FamilyNo = 12;                              // billed through the family: not counted
    member.CategoryBalances[1] = *Money::parse("500");
    writeStudents({alone, member});
    FamilyRecord fam = test::MakeFamily(12, {39});
    // The family's own balance counts, in place of its member's 500.00.
    fam.CategoryBalances[1] = *Money::parse("20.50");
    writeFamilies({fam});
    openFiles();

    // Yes to the first question adds the To Date and Receivable columns.
    tp.ui.answer(AnsYes, "Include Additional Data?").answer(AnsNo, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintAudit(rs, ledger(), {AuditKind::Special, "3", 1, 3}));
    const auto summary = page(2);
    EXPECT_EQ(summary[0], "Analysis and Summary of Special Audit -- from Transaction No. 1 to 3 - Studio 1");
    EXPECT_EQ(summary[1], "Category         Amount          Tax          Total            To Date*         Receivable*");
    // To date: every transaction of the file; receivable: the balances of accounts billed alone.
    EXPECT_EQ(summary[2], "Tuition          $75.00        $0.00         $75.00" + std::string(9, ' ') + "    $225.00" +
                              std::string(9, ' ') + "    $120.50");
    // The negative balance is printed in parentheses, not dropped or set to zero.
    EXPECT_EQ(summary[3], "Costumes          $9.25        $0.75         $10.00" + std::string(9, ' ') + "     $10.00" +
                              std::string(9, ' ') + "   ($15.00)");
    // The range ends before the Books row, so its own columns are zero while To Date still shows
    // the 5.00.
    EXPECT_EQ(summary[4], "Books             $0.00        $0.00          $0.00" + std::string(9, ' ') + "      $5.00" +
                              std::string(9, ' ') + "      $0.00");
    EXPECT_EQ(summary[summary.size() - 2],
              "* = as of Printout Date below - Receivable data includes Credit Balances.");
}

TEST_F(IncomeAuditTest, LongAuditRunsOnToTitledPages) {
    std::vector<TransactionRecord> many;
    for (int i = 0; i < 150; ++i) many.push_back(Trans(DateTime::fromYmd(2026, 9, 10), 38, 1, "1", "0", "1", "Cash", "", 4));
    // Built from records in memory, so TRANS.DAT keeps the fixture's nine transactions.
    const IncomeLedger l = IncomeLedger::fromRecords(rs, many);
    tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsNo, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintAudit(rs, l, Daily("09/10/2026")));
    // How many lines fit on a page is left open. Three pages are the least that can hold two pages
    // of list and the summary.
    const int pages = tp.printer.pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(page(2)[0], "Daily Audit - 09/10/2026 - Studio 1 - Page 2");
    EXPECT_EQ(page(2)[1].rfind("No.  Date  Stud/Fam", 0), 0u);
    // Every line printed once, the last with the whole total; then the summary page.
    const auto last = page(pages - 1);
    // With no footer under the list, the last line of the page is transaction 150. Its running
    // total of 150 x 1.00 shows that no row was lost or repeated at a page break.
    EXPECT_EQ(last[last.size() - 1].substr(0, 5), "150  ");
    EXPECT_EQ(last.back().substr(last.back().size() - 6), "150.00");
    EXPECT_EQ(page(pages)[0], "Analysis and Summary of Daily Audit - 09/10/2026 - Studio 1");
    // Index 6 holds the cash line here and the check line in the daily test: a way of payment
    // without receipts gets no line.
    EXPECT_EQ(page(pages)[6], "Total Cash Receipts          $150.00");
}

TEST_F(IncomeAuditTest, EmptyAuditPrintsZeroSummary) {
    tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsNo, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintAudit(rs, ledger(), Daily("09/12/2026")));
    // An audit that takes nothing still prints both pages.
    EXPECT_EQ(page(1).size(), 3u);   // the header and the column line
    const auto summary = page(2);
    EXPECT_EQ(summary[2], "Tuition           $0.00        $0.00          $0.00");
    // Without receipts of any kind, Total Income follows directly after the category totals.
    EXPECT_EQ(summary[6], "Total Income                   $0.00");
}

TEST_F(IncomeAuditTest, CancelAtTheCopiesQuestionPrintsNothing) {
    rs.PrinterCopies = 1;
    // The printer question comes after the two about the audit. Cancelling there must leave
    // neither the audit nor a slip behind.
    tp.ui.answer(AnsNo, "Include Additional Data?").answer(AnsNo, "Daily Audit").answer(AnsCancel,
                                                                                         "Printer Configuration Validation");
    EXPECT_FALSE(PrintAudit(rs, ledger(), Daily("09/10/2026")));
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_EQ(tp.ui.beeps(), 1);
}

// The request as the window makes it.
struct AuditRequestTest : IncomeAuditTest {
    // Built after the base constructor has written the transactions and before the body below
    // opens the window, so the window finds the nine rows.
    IncomeLedgerRun run{rs};
    AuditRequestTest() {
        run.open();
        run.optionsMenu();
    }
};

TEST_F(AuditRequestTest, DailyAuditShownWithItsCashAndChecks) {
    run.audits();
    EXPECT_TRUE(run.view().auditFramesVisible);
    // Replies are queued in the order of the boxes. No option is chosen beforehand: the daily
    // audit is the one the window starts with.
    tp.ui.type("09/10/2026", "Date of Daily Audit")
        .answer(AnsYes, "Send to ClipBoard?")
        .answer(AnsOK, "ClipBoard Confirmation")
        .answer(AnsOK, "Daily Audit for 09/10/2026 - Done");
    run.auditOk();
    EXPECT_FALSE(run.view().auditFramesVisible);
    // The date offered in the box, read from the first entry of the log.
    EXPECT_EQ(tp.ui.log()[0].defaultText, "09/14/2026");
    EXPECT_EQ(run.view().rows, (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(run.view().label1, "Daily Audit\n09/10/2026");
    EXPECT_EQ(run.view().total, "Total: $130.00");
    EXPECT_FALSE(run.view().rangeFrameVisible);
    // The same payments as on the printed summary: cash 25 + 5, checks 60 + 40, with the check
    // over two categories counted once.
    EXPECT_EQ(tp.ui.messages().back().text, "Total CASH =   $30.00\r\n\r\nTotal CHECKS = $100.00");
    const std::string clip = tp.clipboard.text();
    // One line for each of the six rows, with no heading line.
    EXPECT_EQ(std::count(clip.begin(), clip.end(), '\n'), 6);
    // Columns are separated by tabs, and the date is written year first, unlike on the printed
    // list.
    EXPECT_EQ(clip.rfind("2026-09-10\tS-00038\tAshdown, Hazel \t 1 Tuition", 0), 0u);

    // A day with no income.
    run.optionsMenu();
    run.audits();
    tp.ui.type("09/12/2026", "Date of Daily Audit")
        .answer(AnsNo, "Send to ClipBoard?")
        .answer(AnsOK, "Income Information");
    run.auditOk();
    EXPECT_EQ(tp.ui.messages().back().text, "There are no transactions to display.");
    // An empty result also hides the grid, so the rows of the audit before do not stay in view.
    EXPECT_FALSE(run.view().gridVisible);
}

TEST_F(AuditRequestTest, RefusedRequestsSayWhyAndShowNothing) {
    struct Case {
        // 0 is daily, 1 monthly, 2 special.
        int option;
        std::vector<const char*> answers;
        std::string problem;   // empty: cancelled, nothing said
        bool framesStay;
    };
    // There are nine transactions, so 0 and 10 lie just outside the valid numbers, and the last
    // must come after the first. Leaving an entry empty cancels without a message: the daily audit
    // then closes its frames, while the monthly and special ones keep them for another try.
    const Case cases[] = {
        {0, {"9/10/2026"}, "That is not a valid date format.", false},   // one-digit month
        {0, {""}, "", false},
        {1, {"13"}, "That is not a valid month format.\r\n\r\nUse 01 thru 12.", false},
        {1, {"9"}, "That is not a valid month format.", false},
        {1, {""}, "", true},
        {2, {"0"}, "0 is not a valid transaction number.", false},
        {2, {"10"}, "10 is not a valid transaction number.", false},
        {2, {"3", "3"}, "3 is not a valid transaction number.", false},   // the same first and last
        {2, {"3", ""}, "", true},
    };
    for (const auto& c : cases) {
        // Opened again for each case, because most of them leave the frames closed.
        run.optionsMenu();
        run.audits();
        // Choosing the special audit brings up its help box at once, so the answer has to be
        // waiting before auditOption().
        if (c.option == 2) tp.ui.answer(AnsOK, "HELP!  Special Audit . . .");
        run.auditOption(c.option);
        for (const char* a : c.answers) tp.ui.type(std::string(a));
        if (!c.problem.empty()) tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        // Counted after the help box, so the difference is only what auditOk() itself says.
        const std::size_t before = tp.ui.messages().size();
        run.auditOk();
        const auto messages = tp.ui.messages();
        if (c.problem.empty()) {
            // An entry box is not a message: a cancelled request must add none.
            EXPECT_EQ(messages.size(), before) << c.answers[0];
        } else {
            ASSERT_EQ(messages.size(), before + 1) << c.answers[0];
            EXPECT_NE(messages.back().text.find(c.problem), std::string::npos) << messages.back().text;
        }
        EXPECT_EQ(run.view().auditFramesVisible, c.framesStay) << c.answers[0];
        EXPECT_FALSE(run.view().gridVisible);
    }
    EXPECT_TRUE(tp.printer.documents().empty());
    EXPECT_TRUE(run.view().specialHighlighted);
}

TEST_F(AuditRequestTest, Level1RunsDailyAuditsOnlyWithoutYearToDate) {
    // Lowered after the window has opened but before the audit frames are shown, which is where
    // the level takes effect.
    rs.AccessLevel = 1;
    run.audits();
    EXPECT_FALSE(run.view().monthlyEnabled);
    EXPECT_FALSE(run.view().specialEnabled);
    // Choosing the disabled monthly audit has no effect; the option stays on daily.
    run.auditOption(1);
    EXPECT_EQ(run.view().auditOption, 0);
    // Sends the audit to the printer instead of the grid.
    run.auditOutput(true);
    // No year-to-date question: the slip question comes first.
    tp.ui.type("09/11/2026", "Date of Daily Audit").answer(AnsNo, "Daily Audit").answer(AnsOK, "Quillastep Ok . . .");
    run.auditOk();
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    // The headings end with Total: the To Date and Receivable columns are left out without asking.
    EXPECT_EQ(page(2)[1], "Category         Amount          Tax          Total");
    // Rows 7 and 9 are the two of September 11.
    EXPECT_EQ(page(1).size(), 5u);   // header, columns, two transactions
}

}  // namespace
}  // namespace quill
