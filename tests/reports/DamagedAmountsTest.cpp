// Every report that adds up amounts read from files, over files holding amounts beyond any
// school's (damaged TRANS.DAT records, a report source line of 99999999999999999999999; the
// account ledger's own case is in tests/posting/LedgerTest.cpp): the damaged amount counts as 0, the sums are the sums of the rest,
// and the file with its record or line is named as damaged.
#include <gtest/gtest.h>

#include <functional>

#include "LedgerFixture.h"
#include "books/ChargeRecord.h"
#include "core/DamagedAmounts.h"
#include "posting/EFTFiles.h"
#include "posting/EFTReports.h"
#include "reports/CombinedYears.h"
#include "reports/IncomeAnalysis.h"
#include "reports/IncomeAudit.h"
#include "reports/IncomeLedger.h"
#include "reports/IncomeLedgerRun.h"
#include "reports/TaxReceipts.h"

namespace quill::test {
namespace {

Money M(const char* t) { return *Money::parse(t); }

// Adds two damaged records to the fixture's sample ledger and writes an EFT source file with two
// damaged lines. The sound amounts beside them are what the reports must still add up correctly.
struct DamagedAmountsTest : IncomeLedgerFixture {
    DamagedAmountsTest() {
        auto all = Sample();
        // Record 7: an amount no school's books hold; record 8: its tax and its total too.
        TransactionRecord huge = Trans(DateTime::fromYmd(2026, 9, 14), 38, 1, "1", "0", "1", "Cash", "", 4);
        // Close to the largest signed 64-bit number, about 9.22 x 10^18. Adding two amounts of
        // this size would overflow, so a report has to sort them out before it sums. The value is
        // set after Trans(), which takes amounts as text.
        huge.Amount = Money::fromRaw(9'000'000'000'000'000'000LL);
        all.push_back(huge);
        TransactionRecord also = Trans(DateTime::fromYmd(2026, 9, 14), 38, 1, "1", "0", "1", "Cash", "", 4);
        // Tax is negative here while the amount is positive, so the plain subtraction for the net,
        // 8 x 10^18 + 9 x 10^18, would overflow as well. A check of the amount alone would miss
        // the tax and the total.
        also.Tax = Money::fromRaw(-9'000'000'000'000'000'000LL);
        also.TotalPaid = Money::fromRaw(9'000'000'000'000'000'000LL);
        also.Amount = Money::fromRaw(8'000'000'000'000'000'000LL);
        all.push_back(also);
        writeTrans(all);
        dir.write("0000-00/STUDIO1/EFT Transactions/PdEFT09-14-26Studio1.tmp",
                  "\"Ashdown, Hazel\",\"Rose Ashdown\",\"S38   \",\"99999999999999999999999\",\"Tuition\"\r\n"
                  "\"Ashdown, Hazel\",\"Rose Ashdown\",\"S38   \",\"   50.00\",\"Tuition\"\r\n"
                  "\"Ashdown, Hazel\",\"Rose Ashdown\",\"S38   \",\"99999999999999999999999\",\"Tuition\"\r\n"
                  "\"Ashdown, Hazel\",\"Rose Ashdown\",\"S38   \",\"  -10.00\",\"Adj Refund Tuition\"\r\n");
    }
    // A run of the program of its own: each spot is said once per run.
    std::unique_ptr<RunState> fresh() {
        // The new state shares the fixture's platform and folders, so its boxes arrive in the same
        // tp.ui and it reads the files written above.
        auto r = std::make_unique<RunState>(tp.platform());
        r->ProgramFolder = rs.ProgramFolder;
        r->DataRoot = rs.DataRoot;
        r->LocationFolder = rs.LocationFolder;
        r->EFTFolder = rs.LocationFolder / "EFT Transactions";
        r->ActiveYear = "0000-00";
        r->ActiveLocation = 1;
        r->AccessLevel = 2;
        r->LocationCount = 1;
        // EXPECT, because ASSERT does not compile in a function that returns a value.
        EXPECT_TRUE(OpenStudentFile(*r));
        EXPECT_TRUE(OpenFamilyFile(*r));
        return r;
    }
    // The path spelled as the damaged-record text shows it, in front of the record number.
    std::string trans() const { return (rs.LocationFolder / "TRANS.DAT").string(); }
};

TEST_F(DamagedAmountsTest, EveryReportCountsADamagedAmountAsZeroAndNamesItsRecord) {
    struct Case {
        const char* report;
        bool saysItself;   // the report shows the damaged records itself at its end
        // Runs one report from the files up and turns its sums into text. It takes the state as a
        // parameter so that the same report can run twice in one program run.
        std::function<std::string(RunState&)> total;
        std::string expected;
        std::vector<std::string> named;   // lines of the damaged-record box
    };
    const std::string t = trans();
    const std::string source = (rs.LocationFolder / "EFT Transactions" / "PdEFT09-14-26Studio1.tmp").string();
    // The sound records add up to 120.00, so each full total must come to that. The audit adds its
    // checks, 60.00, and category 1 to date, 105.00. The tax receipts show only account 38's
    // category 1, 50.00. The EFT report still counts four lines, because a damaged line loses its
    // amount but stays a line.
    const Case cases[] = {
        {"income ledger window", true,
         [](RunState& r) {
             IncomeLedgerRun run(r);
             run.open();
             return run.view().total;
         },
         "Total: $120.00", {t + ", record 7", t + ", record 8"}},
        {"audit", false,
         [](RunState& r) {
             const IncomeLedger ledger = IncomeLedger::load(r);
             AuditRequest req;
             req.kind = AuditKind::Special;
             req.first = 1;
             // The range runs to the last transaction, so the audit is certain to meet records 7
             // and 8.
             req.last = ledger.count();
             const AuditPrintout a = MakeAuditPrintout(r, ledger, req, true, true);
             Money income;
             for (Money m : a.methods) income.addChecked(m);
             return FormatMoney(income, "Currency") + " " + FormatMoney(a.slipChecks, "Currency") + " " +
                    FormatMoney(a.toDate[1], "Currency");
         },
         "$120.00 $60.00 $105.00", {t + ", record 7", t + ", record 8"}},
        {"income analysis", false,
         [](RunState& r) {
             // Net and tax are summed separately and joined again here, so damage in either part
             // would show in the 120.00.
             const IncomeSums s = AnalyseIncome(IncomeLedger::load(r));
             return FormatMoney(SumOf(s.grandNet(), s.grandTax()), "Currency");
         },
         "$120.00", {t + ", record 7", t + ", record 8"}},
        {"combined years", false,
         [](RunState& r) {
             const IncomeSums s = SumIncomeOverYears(r, {"0000-00"}, {1}, 0);
             return FormatMoney(SumOf(s.grandNet(), s.grandTax()), "Currency");
         },
         "$120.00", {t + ", record 7", t + ", record 8"}},
        {"tax receipts", false,
         [](RunState& r) {
             const CalendarYearSums sums = CalendarYearSums::read(r, r.LocationFolder, "2026");
             return FormatMoney((*sums.account(38))[1], "Currency");
         },
         "$50.00", {t + ", record 7", t + ", record 8"}},
        {"daily EFT report", false,
         [](RunState& r) {
             const DailyEFTReport d = ReadDailyEFTReport(r, "09/14/2026");
             return FormatMoney(d.Debits, "Currency") + " " + FormatMoney(d.Credits, "Currency") + " " +
                    std::to_string(d.Count);
         },
         "$50.00 ($10.00) 4", {source + ", line 1", source + ", line 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        tp.ui.clear();
        // A fresh state for each report; otherwise the records named by the first report would
        // stay unnamed in the next.
        auto r = fresh();
        if (c.saysItself) tp.ui.answer(AnsOK, "Damaged Record");
        EXPECT_EQ(c.total(*r), c.expected);
        std::string said;
        if (c.saysItself) {
            const auto boxes = tp.ui.messages();
            ASSERT_FALSE(boxes.empty());
            said = boxes.back().text;
            EXPECT_EQ(boxes.back().icon, MsgIcon::Warning);
        } else {
            // Reports without a box of their own leave their findings in the state. Taking the
            // text also clears it, as the second call below shows.
            said = TakeDamagedAmountsText(*r);
        }
        // Each name brings its line break in front. Together with the break that ends the sentence
        // before, this leaves one blank line above the list.
        std::string list;
        for (const auto& n : c.named) list += "\r\n" + n;
        EXPECT_EQ(said, "Quillastep found amounts that no school's books can hold (more than 1,000,000,000.00) in "
                        "these records, which are damaged.  It counted those amounts as 0:\r\n" +
                            list + "\r\n\r\nPlease correct those records, or restore the files from a backup.");
        // Said once in a run of the program.
        EXPECT_EQ(c.total(*r), c.expected);
        EXPECT_EQ(TakeDamagedAmountsText(*r), "");
        // The second run queued no answer, so the ledger window must also open without a second
        // box.
        EXPECT_TRUE(tp.ui.allUsed());
    }
}

}  // namespace
}  // namespace quill::test
