// Changes and voids of charges and payments killed at every change point: after the next start
// every ledger file and TRANS.DAT is whole and each account's balance agrees with its ledger and
// its payments; a change cut off is finished from its note and the user told.
#include <gtest/gtest.h>

#include "RunsFixture.h"
#include "support/Answers.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "books/TransactionRecord.h"
#include "posting/ChangeVoid.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"

namespace quill::test {
namespace {

// Changes one charge, voids another and voids a payment, with killAtEveryPoint cutting the work
// off at successive points. The check then starts the program again on the same folder with
// nextStart and works out each balance from the records on disk, because after a kill either the
// old or the new amounts may stand as long as both sides agree. Fixed totals are expected at point
// 0 only, where all the work must be done. A pending note seen before that start decides whether a
// notice is scripted and expected.
Money M(const char* t) { return *Money::parse(t); }

class ChangeVoidKillTest : public RunsFixture {
protected:
    // Ann gets no ledger file, so this constant stands in for her charges when her balance is
    // checked.
    const Money owed = M("200");   // what Ann was charged in tuition before her payments

    void layOut() {
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 11, 0, 0));
        // The folder is emptied first, or a pending note or ledger from the last round would be
        // picked up by the next start.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(rs.LocationFolder, ec))
            std::filesystem::remove_all(e.path(), ec);
        auto tim = MakeStudent(7, {"Delane, Tim"});
        // The sum of the three ledger charges written below, 10 + 20 + 30.
        tim.CategoryBalances[3] = M("60");
        tim.CategoryStatus[3] = '+';
        auto ann = MakeStudent(26, {"Lane, Ann"});
        ann.CategoryBalances[1] = M("110");   // 200 less her payments of 50 and 40
        ann.CategoryStatus[1] = '+';
        writeStudents({tim, ann});
        writeFamilies({});
        IncomeCategories c = IncomeCategories::NewYear();
        c.Labels[1] = CategoryLabel(1, "Tuition");
        c.Kinds[1] = "T";
        c.Labels[3] = CategoryLabel(3, "Recital");
        ASSERT_TRUE(c.write(rs.LocationFolder));
        std::string ledger;
        // The order gives the charges their numbers: 1 is 10, 2 is 20 and 3 is 30, as the changes
        // below address them.
        for (const char* m : {"10", "20", "30"}) {
            ChargeRecord r;
            r.ChargeDate = DateTime::fromYmd(2026, 9, 1);
            r.Category = 3;
            r.Amount = M(m);
            r.Description = PadField("Show", 16);
            ledger += r.encode();
        }
        ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "ST7.DAT", ledger));
        std::string trans;
        for (const char* m : {"50", "40"}) {
            TransactionRecord t;
            t.PostingDate = DateTime::fromYmd(2026, 9, 2);
            t.Account = 26;
            t.Reference = PadField("Cash", 16);
            // Each payment goes wholly to one category, so its total and its amount are the same.
            t.TotalPaid = M(m);
            t.Category = 1;
            t.Amount = M(m);
            t.Memo = std::string(12, ' ');
            t.Method = 4;
            trans += t.encode();
        }
        ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "TRANS.DAT", trans));
    }
    // Takes the record's place in the student file, not the student's number: 1 is Tim (7) and 2
    // is Ann (26). The balances are copied in, so each change needs a newly built account to start
    // from what the change before it wrote.
    PostingAccount account(long recNo) {
        const StudentRecord st = student(recNo);
        PostingAccount a;
        a.Kind = AccountKind::Student;
        a.Number = st.Number;
        a.RecNo = recNo;
        a.Name = std::string(st.Name);
        a.Balances = st.CategoryBalances;
        a.Status = st.CategoryStatus;
        return a;
    }
};

TEST_F(ChangeVoidKillTest, ChangesAndVoidsKilledAnywhereLeaveEveryBalanceAgreeingWithItsRecords) {
    std::size_t told = 0;
    const long points = killAtEveryPoint(
        9,
        [&] {
            layOut();
            tp.ui.clear();
        },
        [&](RunState& kid) {
            // Tim's second charge from 20 to 25, then his first voided; Ann's first payment voided.
            EXPECT_EQ(AnswerWith(ChargeChange(kid, account(1), 2).save(3, M("25"), "Show"), {}), ChangeOutcome::Changed);
            // A void is a save with a zero amount, and it asks for a Yes. Tim's balance goes from
            // 60 to 65 with the first change and to 55 with this void.
            ChargeChange voided(kid, account(1), 1);
            EXPECT_EQ(AnswerWith(voided.save(3, Money{}, ""), {Reply::Yes}), ChangeOutcome::Voided);
            PaymentChange p(kid, account(2), 1);
            ASSERT_TRUE(p.loaded());
            // The total is entered again unchanged; it is the zero amount given to save that voids
            // the payment.
            EXPECT_TRUE(AnswerWith(p.changeTotal("50"), {}));
            EXPECT_EQ(AnswerWith(p.save(1, "0", "Cash", ""), {Reply::OK, Reply::OK}), ChangeOutcome::Voided);
        },
        [&](long point) {
            // Must be read before nextStart, which removes the note.
            const bool note = locExists(ChangePendingFileName);
            if (note) tp.ui.answer(AnsOK, "Interrupted Posting");
            // A new state on the same platform carries over nothing the cut-off run held in
            // memory, so recovery has only the files to go on.
            RunState next(tp.platform());
            ASSERT_TRUE(nextStart(next));
            EXPECT_TRUE(tp.ui.allUsed());
            EXPECT_FALSE(locExists(ChangePendingFileName));
            EXPECT_FALSE(locExists(std::string(ChangePendingFileName) + ".failed"));
            // Tim: his balance is the sum of his ledger.
            const std::string ledger = loc("ST7.DAT");
            // Checked before decoding, since a partial record at the end would hand decode a short
            // string.
            ASSERT_EQ(ledger.size() % ChargeRecord::Length, 0u);
            Money charged;
            for (std::size_t at = 0; at < ledger.size(); at += ChargeRecord::Length)
                charged.addChecked(ChargeRecord::decode(ledger.substr(at, ChargeRecord::Length)).Amount);
            // A kill between the two changes can leave 10 + 25 + 30, and then the balance must be
            // 65.
            EXPECT_EQ(student(1).CategoryBalances[3], charged);
            // Ann: what she was charged less what TRANS.DAT holds of her payments.
            const std::string trans = loc("TRANS.DAT");
            // Voiding a payment neither adds nor removes a record, so the file keeps its two.
            ASSERT_EQ(trans.size(), 2 * TransactionRecord::Length);
            Money paid;
            for (std::size_t at = 0; at < trans.size(); at += TransactionRecord::Length) {
                const auto t = TransactionRecord::decode(trans.substr(at, TransactionRecord::Length));
                if (t.Account == 26) paid.addChecked(t.Amount);
            }
            // Either 200 - 90 = 110 with the payment still standing or 200 - 40 = 160 once it is
            // voided.
            EXPECT_EQ(student(2).CategoryBalances[1], SumOf(owed, -paid));
            if (point == 0) {
                // The voided 10 counts for nothing, which leaves 25 + 30; of Ann's payments the 40
                // remains.
                EXPECT_EQ(charged, M("55"));
                EXPECT_EQ(paid, M("40"));
            }
            if (note) {
                ++told;
                EXPECT_NE(tp.ui.messages().back().text.find("that was interrupted when the program last stopped."),
                          std::string::npos);
            }
        });
    // Fails the test if too few points were tried, or if too few of them left a note to recover
    // from.
    EXPECT_GT(points, 10);
    EXPECT_GT(told, 3u);
}

}  // namespace
}  // namespace quill::test
