// The global charge, the late fee and the global adjustment killed at every change point: after
// the next start every ledger file is whole and every account's balance agrees with its ledger;
// the start-up says which run was cut off and how many accounts it reached, and finishes it for
// the others when asked (never charging one twice) or leaves it as it is.
#include <gtest/gtest.h>

#include "RunsFixture.h"
#include "support/Answers.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "posting/GlobalAdjustments.h"
#include "posting/GlobalCharges.h"
#include "posting/GlobalRun.h"
#include "posting/IncomeCategories.h"

namespace quill::test {
namespace {

// Runs one of three global postings, chosen by the test parameter, and has killAtEveryPoint cut it
// off at successive points. kase supplies the posting as a GlobalCase: the work for the child, the
// accounts in order, the amount and the wording the start-up must use. The check reads the note
// and the last account's ledger before nextStart, since these decide which boxes will appear, and
// scripts the answers to match. Afterwards it compares ledgers with balances, then the boxes' text
// with the number of accounts charged.
Money M(const char* t) { return *Money::parse(t); }

// Both numbers are needed: recNo finds the record that holds the balance, while number names the
// ledger file. Students and families each count recNo from 1, so kind has to tell them apart.
struct Account {
    AccountKind kind;
    long recNo;
    int number;
};

// One kind of global run: what the child does, the category it posts to, each account's amount.
struct GlobalCase {
    const char* name;
    int category;
    // Signed, and added to the starting balance as it stands, so the adjustment holds -20.
    Money amount;
    std::vector<Account> accounts;   // in the order the run posts them
    // Matched word for word inside the start-up's sentences, so it begins in lower case and has no
    // full stop.
    std::string what;
    std::function<void(RunState&)> run;
};

class GlobalRunKillTest : public RunsFixture, public ::testing::WithParamInterface<int> {
protected:
    const std::vector<Account> all = {{AccountKind::Student, 1, 7},  {AccountKind::Student, 2, 26},
                                      {AccountKind::Student, 3, 27}, {AccountKind::Student, 4, 28},
                                      {AccountKind::Family, 1, 108}, {AccountKind::Family, 2, 109}};
    // Every account starts with this much due in Tuition, which gives the late fee a balance to
    // act on in all six.
    const Money owed = M("100");

    // Writes no ledger files, so any record found afterwards was posted by the run or by its
    // completion at the next start.
    void layOut() {
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 11, 0, 0));
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(rs.LocationFolder, ec))
            std::filesystem::remove_all(e.path(), ec);
        std::vector<StudentRecord> students;
        for (int n : {7, 26, 27, 28}) {
            auto s = MakeStudent(n);
            s.CategoryBalances[1] = owed;
            s.CategoryStatus[1] = '+';
            students.push_back(s);
        }
        std::vector<FamilyRecord> families;
        for (int n : {108, 109}) {
            auto f = MakeFamily(n, {});
            f.FamilyFlags = "0000000";
            f.CategoryBalances[1] = owed;
            f.CategoryStatus[1] = '+';
            families.push_back(f);
        }
        writeStudents(students);
        writeFamilies(families);
        IncomeCategories c = IncomeCategories::NewYear();
        c.Labels[1] = CategoryLabel(1, "Tuition");
        c.Kinds[1] = "T";
        c.Labels[3] = CategoryLabel(3, "Recital");
        // This figure and the 10 for LATE FEE below are the amounts kase expects to be posted, so
        // they must be changed together.
        c.Kinds[3] = "45";
        c.Labels[5] = CategoryLabel(5, "LATE FEE");
        c.Kinds[5] = "10";
        ASSERT_TRUE(c.write(rs.LocationFolder));
        writeClasses({MakeClass(1, 45)});
    }

    // Values 0 and 1 pick the charge and the late fee; any other value falls through to the
    // adjustment.
    GlobalCase kase(int k) {
        switch (k) {
        case 0:
            return {"charge", 3, M("45"), all,
                    "the global charge of $45.00 to Recital (category 3), dated 09/14/2026",
                    [](RunState& s) {
                        GlobalCharges g(s);
                        g.setMode(GlobalMode::All);
                        ASSERT_TRUE(AnswerWith(g.chooseCategory(3), {"Show"}));
                        GlobalBoxes b{};
                        // The braces above start every box off, and these three are then switched
                        // on. The run must report 6 accounts, four students and two families.
                        b[BoxStudents] = b[BoxFamilies] = b[BoxNeverPosted] = true;
                        EXPECT_EQ(AnswerWith(g.ok(b), {Reply::OK, Reply::OK}).Accounts, 6);
                    }};
        case 1:
            return {"late fee", 5, M("10"), all,
                    "the late fee of $10.00 posted to LATE FEE (category 5) for balances due in Tuition, dated "
                    "09/14/2026",
                    [](RunState& s) {
                        GlobalCharges g(s);
                        ASSERT_TRUE(AnswerWith(g.startLateFee(), {}));
                        // The 1 is the category whose balances are looked at; the fee itself is
                        // posted to category 5.
                        EXPECT_EQ(AnswerWith(g.runLateFee(1), {Reply::Yes, Reply::OK}).Accounts, 6);
                    }};
        default:
            // Only the first four entries, the students, are expected to be adjusted. The 20 typed
            // below is posted as -20.
            return {"adjustment", 1, M("-20"), {all.begin(), all.begin() + 4},
                    "the global adjustment of -$20.00 to Tuition (category 1), dated 09/14/2026",
                    [](RunState& s) {
                        GlobalAdjustments a(s);
                        ASSERT_TRUE(AnswerWith(a.chooseKind(AdjustKind::NonFamily), {"20", "Scholarship"}));
                        EXPECT_EQ(AnswerWith(a.chooseCategory(1), {Reply::Yes, Reply::OK}).Accounts, 4);
                    }};
        }
    }

    std::string ledger(const Account& a) { return loc(LedgerFileName(a.kind, a.number)); }
    Money balance(const Account& a, int category) {
        const auto k = static_cast<std::size_t>(category);
        return a.kind == AccountKind::Family ? family(a.recNo).CategoryBalances[k] : student(a.recNo).CategoryBalances[k];
    }
};

TEST_P(GlobalRunKillTest, KilledAnywhereEveryAccountAgreesWithItsLedgerAndTheRunIsToldAndFinishedOnce) {
    const GlobalCase c = kase(GetParam());
    SCOPED_TRACE(c.name);
    // The adjustment posts to Tuition, which starts at 100; the other two runs post to categories
    // that start at zero.
    const Money before = c.category == 1 ? owed : Money{};
    std::size_t told = 0, finished = 0;
    long point = 0;
    killAtEveryPoint(
        97 + static_cast<unsigned>(GetParam()),
        [&] {
            layOut();
            tp.ui.clear();
        },
        [&](RunState& kid) {
            kid.AccessLevel = 2;
            c.run(kid);
        },
        [&](long at) {
            point = at;
            // Whether the cut-off run reached its last account (then nothing is left to offer).
            const bool journal = locExists(GlobalRunNoteName);
            // Odd points answer Yes and even points No, so neighbouring points cover both
            // finishing the run and leaving it.
            const bool finish = point % 2 == 1;
            const Account& last = c.accounts.back();
            // Read before nextStart, because finishing the run would add the missing records. A
            // ledger shorter than one record counts as not reached.
            const bool lastReached = ledger(last).size() >= ChargeRecord::Length;
            if (journal) {
                // One box appears when the last account was reached. Otherwise a question and a
                // closing notice follow it, three in all.
                tp.ui.answer(AnsOK, "Interrupted Global Run");
                if (!lastReached) tp.ui.answer(finish ? AnsYes : AnsNo, "Interrupted Global Run").answer(AnsOK, "Interrupted Global Run");
            }
            RunState next(tp.platform());
            ASSERT_TRUE(nextStart(next));
            EXPECT_TRUE(tp.ui.allUsed());
            // Every ledger whole, every balance agrees with it: the run's record there once or not at all.
            std::size_t charged = 0;
            // A balance changed without its record, or a record without its balance, fails here.
            // For the adjustment an account must stand at 100 with no record or at 80 with one.
            for (const Account& a : c.accounts) {
                const std::string l = ledger(a);
                EXPECT_EQ(l.size() % ChargeRecord::Length, 0u) << a.number;
                const std::size_t records = l.size() / ChargeRecord::Length;
                // A second record would mean that finishing the run charged an account the cut-off
                // run had already reached.
                EXPECT_LE(records, 1u) << a.number;
                Money expected = before;
                if (records == 1) {
                    const ChargeRecord r = ChargeRecord::decode(l);
                    EXPECT_EQ(r.Category, c.category);
                    EXPECT_EQ(r.Amount, c.amount);
                    expected.addChecked(c.amount);
                    ++charged;
                }
                EXPECT_EQ(balance(a, c.category), expected) << a.number;
            }
            EXPECT_FALSE(locExists(GlobalRunNoteName));
            EXPECT_FALSE(locExists(std::string(GlobalRunNoteName) + ".failed"));
            if (point == 0) EXPECT_EQ(charged, c.accounts.size());
            // With no note there was nothing to announce; the ledgers and balances have been
            // checked by now all the same.
            if (!journal) return;
            ++told;
            const auto boxes = tp.ui.messages();
            ASSERT_FALSE(boxes.empty());
            // Searching backwards from position 0 can match only at the start, so this tests how
            // the text begins.
            EXPECT_EQ(boxes[0].text.rfind("Quillastep found that " + c.what + " was cut off when the program stopped.", 0), 0u)
                << boxes[0].text;
            // Only one box was shown in this case, so the checks on the second and third must not
            // be reached.
            if (lastReached) {
                EXPECT_EQ(charged, c.accounts.size());
                return;
            }
            // An assertion rather than an expectation, because boxes[1] and boxes[2] are read
            // next.
            ASSERT_EQ(boxes.size(), 3u);
            EXPECT_NE(boxes[1].text.find("finish " + c.what + " for the other "), std::string::npos) << boxes[1].text;
            if (finish) {
                ++finished;
                EXPECT_EQ(charged, c.accounts.size());
                EXPECT_EQ(boxes[2].text.rfind("Quillastep finished " + c.what + " for the other ", 0), 0u) << boxes[2].text;
            } else {
                // The last account at least is still uncharged, since nobody was added after the
                // No.
                EXPECT_LT(charged, c.accounts.size());
                EXPECT_EQ(boxes[2].text, "Quillastep left " + c.what + " as it is.");
            }
            // The first notice said how many it reached: those charged before the answer.
            const std::size_t reached = finish ? c.accounts.size() - std::stoul(boxes[1].text.substr(
                                                                       boxes[1].text.find("for the other ") + 14))
                                               : charged;
            // Once the run is finished the records no longer show who was reached first, so
            // reached comes from the question instead. The number follows the 14 characters of
            // "for the other ": if it is 4 of 6 accounts, 2 had been reached. After a No, the
            // charged count gives it directly.
            const std::string n = std::to_string(c.accounts.size());
            // Zero has a sentence of its own, so the two wordings are chosen between here.
            EXPECT_NE(boxes[0].text.find(reached == 0 ? "It had not reached any of its " + n + " accounts yet."
                                                      : "It reached " + std::to_string(reached) + " of its " + n +
                                                            " accounts"),
                      std::string::npos)
                << boxes[0].text;
        });
    // At least four interrupted runs and two finished ones are required, so that the branches
    // above cannot be skipped unnoticed.
    EXPECT_GT(told, 3u);
    EXPECT_GT(finished, 1u);
}

// Each value becomes a separate test. A further case needs a value here, a branch in kase and a
// name below, or it would run as the adjustment.
INSTANTIATE_TEST_SUITE_P(Runs, GlobalRunKillTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // GoogleTest requires these suffixes to be unique and made of
                             // letters, digits or underscores, so the names in kase, which contain
                             // a space, would not do.
                             return std::string(i.param == 0 ? "Charge" : i.param == 1 ? "LateFee" : "Adjustment");
                         });

}  // namespace
}  // namespace quill::test
