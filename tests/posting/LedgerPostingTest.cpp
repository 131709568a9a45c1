// Charges and adjustments through the GUI-free layer: the ledger file, the account record,
// the refusals, and a posting interrupted between its record and its account.
#include <gtest/gtest.h>

#include "books/LedgerFiles.h"
#include "PostingFixture.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingRules.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "support/Answers.h"

namespace quill {
namespace {

// The parse result is dereferenced unchecked, so pass only text that Money::parse accepts. It is
// meant for literals such as "35.50". Negative amounts and amounts below a cent are used too.
Money M(const char* text) { return *Money::parse(text); }

// Each test gets a fresh instance of this fixture, with the program state st and the test platform
// tp coming from PostingFixture. The student on show has account number 26, which names the ledger
// ST26.DAT, but sits in record 2 of STUDENTS.DAT, which is why storedStudent(2) and "26" appear
// side by side. Keep the two numbers apart when adding a test, since several cases below depend on
// them disagreeing.
struct LedgerPostingTest : test::PostingFixture {
    IncomeCategories cats = test::SampleCategories();
    DateTime date = DateTime::fromYmd(2026, 9, 14);

    // A charge or adjustment saved, the user's answers given as data and the questions kept.
    PostResult charge(PostingAccount& a, ChargeEntry e, DateTime d, std::vector<test::Given> answers = {},
                      test::Asked* asked = nullptr) {
        // PostCharge is a dialogue that asks its questions by suspending, and answerInto runs it
        // to its result with the prepared replies. The account goes in by reference, so the
        // posting's new balance is visible to the caller. The entry is taken by value and moved
        // on, as the test has no further use for it.
        return answerInto(ask::PostCharge(st, a, cats, std::move(e), d), std::move(answers), asked);
    }
    PostResult adjust(PostingAccount& a, AdjustmentEntry e, DateTime d, std::vector<test::Given> answers = {},
                      test::Asked* asked = nullptr) {
        // This follows the same path as charge, so a test can mix the two on one account and one
        // ledger file.
        return answerInto(ask::PostAdjustment(st, a, cats, std::move(e), d), std::move(answers), asked);
    }

    ChargeRecord ledgerRecord(const std::string& name, int k) {
        // Charge records are 34 bytes with nothing between them, and k counts from 1. Record 2
        // therefore starts at byte 34 and record 3 at byte 68. If the file ends before that
        // offset, substr throws and the test fails there.
        return ChargeRecord::decode(file(name).substr(static_cast<std::size_t>(k - 1) * 34, 34));
    }
};

TEST_F(LedgerPostingTest, AChargeAppendsItsRecordAndRaisesTheBalance) {
    PostingAccount a = ShownAccount(st);
    // The date comes from PostingDate here, while the expected record below uses the fixed date,
    // so this also checks that an unset income date gives the fixture's own day.
    PostResult r = charge(a, ChargeEntry{2, M("35.50"), "Tutu"}, PostingDate(st));
    ASSERT_EQ(r.Outcome, PostOutcome::Posted);
    EXPECT_EQ(r.RecordNumber, 1);

    ChargeRecord expected;
    expected.ChargeDate = date;
    expected.Category = 2;
    expected.Amount = M("35.50");
    expected.Description = "Tutu";
    // Comparing the whole file with one encoded record catches a wrong field, a wrong offset and
    // any stray byte before or after the record.
    EXPECT_EQ(file("ST26.DAT"), expected.encode());

    StudentRecord stored = storedStudent(2);
    EXPECT_EQ(stored.CategoryBalances[2], M("35.50"));
    EXPECT_EQ(stored.CategoryStatus[2], '+');
    // Category 1 keeps its 'V', showing that a charge to category 2 moves only that category's
    // letter.
    EXPECT_EQ(stored.CategoryStatus[1], 'V');
    // The balance lives in three places: the student file, the records held in memory and the
    // caller's account. All three must agree after a posting, or the next one would start from an
    // old figure.
    EXPECT_EQ(Records(st).StudentBalances[2], M("35.50"));
    EXPECT_EQ(Records(st).StudentStatus[2], '+');
    EXPECT_EQ(a.Balances[2], M("35.50"));
    // Nothing else of the record changed.
    EXPECT_EQ(stored.Name, PadField("Lane, Ann", 30));
    EXPECT_EQ(stored.Tuition, Money::fromWhole(85));
    // The note of a pending posting exists only while the record and the account may disagree, so
    // a completed posting has to leave none behind.
    EXPECT_FALSE(exists(PendingPostingFileName));
    EXPECT_TRUE(tp.ui.log().empty());

    // A second charge goes after the first.
    PostResult r2 = charge(a, ChargeEntry{2, M("10"), ""}, PostingDate(st));
    // The same account object is used without being read again, so 35.50 + 10 = 45.50 comes out
    // only if the first posting updated it.
    EXPECT_EQ(r2.RecordNumber, 2);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], M("45.50"));
}

TEST_F(LedgerPostingTest, AChargeAgainstAnEqualCreditLeavesExactlyZero) {
    // The letter has to match the sign of the amount, here '-' for a credit, so that the account
    // starts in a consistent state.
    setStudentBalance(2, 2, M("-50"), '-');
    PostingAccount a = ShownAccount(st);
    ASSERT_EQ(charge(a, ChargeEntry{2, M("50"), ""}, date).Outcome, PostOutcome::Posted);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    // -50 + 50 gives zero with the letter 'Z', not the 'V' of a category that was never used. No
    // reply is supplied, because a charge that reaches zero asks nothing.
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'Z');
}

TEST_F(LedgerPostingTest, AFamilyChargeGoesToTheFamilyLedger) {
    showFamily(1);
    PostingAccount a = ShownAccount(st);
    // A family's account number is negated for the transactions file, so family 108 is -108 there
    // and cannot be mistaken for student 108. The ledger file name uses the plain number.
    EXPECT_EQ(a.transAccount(), -108);
    ASSERT_EQ(charge(a, ChargeEntry{1, M("150"), "Sept tuition"}, date).Outcome, PostOutcome::Posted);
    EXPECT_EQ(ledgerRecord("FM108.DAT", 1).Amount, M("150"));
    EXPECT_EQ(storedFamily(1).CategoryBalances[1], M("150"));
    EXPECT_EQ(storedFamily(1).CategoryStatus[1], '+');
    EXPECT_EQ(Records(st).FamilyBalances[1], M("150"));
    EXPECT_FALSE(exists("ST26.DAT"));
}

TEST_F(LedgerPostingTest, RefusedChargesShowTheHelpAndWriteNothing) {
    // Category 2 already owes 900.01, so the case of 8000 would bring it to 8,900.01. The other
    // amounts are refused for what they are: zero, just over 8,000, and a tenth of a cent.
    setStudentBalance(2, 2, M("900.01"), '+');
    struct Case { int category; const char* amount; };
    const Case cases[] = {{2, "0"}, {0, "10"}, {6, "10"}, {2, "8000"}, {3, "8000.01"}, {3, "0.001"}};
    // The copy is taken after the balance was set up, so the comparison at the end sees only what
    // the refused charges might have written.
    const std::string studentsBefore = file("STUDENTS.DAT");
    test::Asked seen;
    for (const Case& c : cases) {
        PostingAccount a = ShownAccount(st);
        EXPECT_EQ(charge(a, ChargeEntry{c.category, M(c.amount), ""}, date, {}, &seen).Outcome, PostOutcome::Refused)
            << c.category << " " << c.amount;
    }
    // One help title per case shows that each refusal asked for the help exactly once.
    EXPECT_EQ(helpShown, std::vector<std::string>(std::size(cases), "Posting An Individual Charge"));
    // The help is handed back as data, not shown by the rule: its lines, and the window's top
    // edge at 2600 twips with its own left edge.
    ASSERT_FALSE(seen.helps.empty());
    EXPECT_EQ(seen.helps.back().helpFirstLine, 368);
    EXPECT_EQ(seen.helps.back().helpLastLine, 384);
    EXPECT_EQ(seen.helps.back().helpTop, 2600);
    EXPECT_EQ(seen.helps.back().helpLeft, -1);
    EXPECT_TRUE(seen.prompts.empty());
    // The title in the shared state stays empty, since showing the help is left to whoever
    // receives the request.
    EXPECT_EQ(st.HelpTitle, "");
    EXPECT_FALSE(exists("ST26.DAT"));
    EXPECT_EQ(file("STUDENTS.DAT"), studentsBefore);
}

TEST_F(LedgerPostingTest, ChoosingACategoryOffersTuitionOrTheFixedAmount) {
    PostingAccount a = ShownAccount(st);
    // A zero amount means nothing has been typed, so the category may offer one: the student's
    // tuition of 85 for category 1, the fixed 45 for category 3, and nothing for category 2. An
    // amount already typed, like the 20, is never replaced.
    EXPECT_EQ(ChosenCategoryAmount(cats, a, 1, Money{}), Money::fromWhole(85));
    EXPECT_EQ(ChosenCategoryAmount(cats, a, 1, M("20")), M("20"));
    EXPECT_EQ(ChosenCategoryAmount(cats, a, 3, Money{}), Money::fromWhole(45));
    EXPECT_EQ(ChosenCategoryAmount(cats, a, 2, Money{}), Money{});
    showFamily(1);
    // The account decides which tuition is offered, so it must be read again after the family is
    // shown.
    EXPECT_EQ(ChosenCategoryAmount(cats, ShownAccount(st), 1, Money{}), Money::fromWhole(150));
}

TEST_F(LedgerPostingTest, AdjustmentsFollowTheSignRule) {
    // A positive entry pulls the balance towards or past zero and a negative one pushes it away.
    // On 50, a typed 20 is stored as -20 and leaves 30; on a credit of -30 it is stored as +20 and
    // leaves -10. A typed -20 turns these into 70 and -50. A zero balance is treated like one that
    // is owed, so 20 becomes -20.
    struct Case { const char* balance; const char* typed; const char* stored; const char* after; char letter; };
    const Case cases[] = {
        {"50", "20", "-20", "30", '+'},   {"0", "20", "-20", "-20", '-'},   {"-30", "20", "20", "-10", '-'},
        {"-30", "-20", "-20", "-50", '-'}, {"50", "-20", "20", "70", '+'},
    };
    // The balance is set afresh for each case but the ledger file keeps growing, so n is the
    // number of the record that the current case appended.
    int n = 0;
    for (const Case& c : cases) {
        setStudentBalance(2, 2, M(c.balance), M(c.balance).isZero() ? 'Z' : (M(c.balance) > Money{} ? '+' : '-'));
        PostingAccount a = ShownAccount(st);
        PostResult r = adjust(a, AdjustmentEntry{2, M(c.typed), "goodwill"}, date);
        ASSERT_EQ(r.Outcome, PostOutcome::Posted) << c.balance << " " << c.typed;
        ++n;
        ChargeRecord rec = ledgerRecord("ST26.DAT", n);
        EXPECT_EQ(rec.Amount, M(c.stored)) << c.balance << " " << c.typed;
        // The description is the prefix "Adj" and the explanation, filled with blanks to 16
        // characters: 3 + 8 + 5.
        EXPECT_EQ(rec.Description, "Adjgoodwill     ");
        EXPECT_EQ(storedStudent(2).CategoryBalances[2], M(c.after));
        EXPECT_EQ(storedStudent(2).CategoryStatus[2], c.letter);
    }
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(LedgerPostingTest, AnAdjustmentToZeroAsksWhetherPaid) {
    setStudentBalance(2, 2, M("20"), '+');
    PostingAccount a = ShownAccount(st);
    test::Asked asked;
    // 20 typed against 20 owed is stored as -20 and leaves zero. Zero alone does not tell whether
    // the category was paid, so the user is asked, and Yes gives 'P'.
    ASSERT_EQ(adjust(a, AdjustmentEntry{2, M("20"), "waived"}, date, {Reply::Yes}, &asked).Outcome, PostOutcome::Posted);
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0].box.title, "Category Status?");
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'P');
}

TEST_F(LedgerPostingTest, ALongExplanationIsCutWithItsPrefix) {
    PostingAccount a = ShownAccount(st);
    ASSERT_EQ(adjust(a, AdjustmentEntry{2, M("5"), "Scholarship1"}, date).Outcome,
              PostOutcome::Posted);
    // The prefix takes 3 characters and the explanation 12, which makes 15, and one blank fills
    // the field of 16.
    EXPECT_EQ(ledgerRecord("ST26.DAT", 1).Description, "AdjScholarship1 ");
}

TEST_F(LedgerPostingTest, RefusedAdjustmentsShowTheHelpAndWriteNothing) {
    struct Case { int category; const char* amount; const char* memo; };
    // An explanation is required and blanks alone do not count as one. The 8,000 limit is tested
    // on both sides of zero because an adjustment, unlike a charge, may be typed as a negative
    // amount.
    const Case cases[] = {{2, "10", ""}, {2, "10", "   "}, {2, "0", "x"}, {2, "8000.01", "x"},
                          {2, "-8000.01", "x"}, {0, "10", "x"}, {6, "10", "x"}};
    test::Asked asked;
    for (const Case& c : cases) {
        PostingAccount a = ShownAccount(st);
        EXPECT_EQ(adjust(a, AdjustmentEntry{c.category, M(c.amount), c.memo}, date, {}, &asked).Outcome,
                  PostOutcome::Refused);
    }
    EXPECT_EQ(helpShown, std::vector<std::string>(std::size(cases), "Posting An Adjustment"));
    ASSERT_FALSE(asked.helps.empty());
    EXPECT_EQ(asked.helps.back().helpFirstLine, 251);
    EXPECT_EQ(asked.helps.back().helpLastLine, 268);
    // The one record of questions serves all the cases, so its beeps add up to one for each
    // refusal.
    EXPECT_EQ(asked.beeps, static_cast<int>(std::size(cases)));
    EXPECT_FALSE(exists("ST26.DAT"));
}

TEST_F(LedgerPostingTest, TheIncomeDateDatesThePosting) {
    // The income date is held as text and must be parsed. When it is empty the posting falls back
    // on the clock, which the fixture holds at September 14, 2026.
    st.IncomeDate = "Aug 29 2026";
    EXPECT_EQ(PostingDate(st), DateTime::fromYmd(2026, 8, 29));
    st.IncomeDate = "";
    EXPECT_EQ(PostingDate(st), DateTime::fromYmd(2026, 9, 14));   // today
}

// ---- a posting interrupted between its record and its account ----------------------------

TEST_F(LedgerPostingTest, AnUnsavableAccountLeavesTheNoteAndTheNextPostingFinishesIt) {
    // The order of a posting decides what is left after a failure: the note first, then the ledger
    // record, then the account, and the note removed last. Here the account write fails, so the
    // record and the note are both on disk while the balance is still zero.
    PostingAccount a = ShownAccount(st);
    a.RecNo = 1;   // names another student's record: the account write is refused
    test::Asked asked;
    PostResult r = charge(a, ChargeEntry{2, M("12"), ""}, date, {Reply::OK}, &asked);
    EXPECT_EQ(r.Outcome, PostOutcome::NotSaved);
    EXPECT_EQ(LedgerFile(st.LocationFolder, AccountKind::Student, 26).count(), 1);
    EXPECT_TRUE(exists(PendingPostingFileName));
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0].box.title, "Posting Not Saved");
    EXPECT_NE(asked.prompts[0].box.text.find("account record could not be saved"), std::string::npos);

    // The note names the record by number; finishing it needs the right account record again.
    // Put the note's record number right, as a restart with the account findable would have it.
    auto note = file(PendingPostingFileName);
    // The note carries the account kind, the account number and the record number in that order.
    // Only the record number is changed from 1 to 2, and both texts are nine characters long.
    auto pos = note.find("\"S\",26,1,");
    ASSERT_NE(pos, std::string::npos);
    note.replace(pos, 9, "\"S\",26,2,");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / PendingPostingFileName, note));

    RecoveryResult rr = FinishInterruptedPosting(st);
    EXPECT_EQ(rr.Outcome, RecoveryOutcome::Finished);
    EXPECT_EQ(LedgerFile(st.LocationFolder, AccountKind::Student, 26).count(), 1);   // not written twice
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], M("12"));
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], '+');
    // Recovery must bring the records in memory up to date as well as the file, or the next screen
    // would show the old balance.
    EXPECT_EQ(Records(st).StudentBalances[2], M("12"));
    EXPECT_FALSE(exists(PendingPostingFileName));
    // A second call finds no note and does nothing, so recovery can be run again without booking
    // the 12 twice.
    EXPECT_EQ(FinishInterruptedPosting(st).Outcome, RecoveryOutcome::NothingPending);
}

TEST_F(LedgerPostingTest, AStopBeforeTheRecordIsWrittenIsFinishedWholeOnce) {
    // The note as BookPosting writes it, with nothing after it done.
    PostingAccount a = ShownAccount(st);
    // An ordinary posting is made first so that its two files can serve as the exact result
    // recovery has to reproduce.
    ASSERT_EQ(charge(a, ChargeEntry{2, M("30"), "Tights"}, date).Outcome, PostOutcome::Posted);
    const std::string ledgerAfter = file("ST26.DAT");
    const std::string studentsAfter = file("STUDENTS.DAT");
    // Roll the files back to before the posting, and lay the note of it.
    ChargeRecord rec = ChargeRecord::decode(ledgerAfter);
    std::filesystem::remove(st.LocationFolder / "ST26.DAT");
    // Balance and letter go back to what they were, since recovery compares the stored balance
    // with the one in the note before it writes.
    setStudentBalance(2, 2, Money{}, 'V');
    // The step holds the file, the record length, the record's bytes, the category, the balance
    // before and after, and the new letter. Recovery needs both balances to tell whether the
    // account was already changed.
    PostingStep step{st.LocationFolder / "ST26.DAT", 34, rec.encode(), 2, Money{}, M("30"), '+'};
    // The note of that posting, as a stop right after writing it leaves it: made by a booking
    // whose account write fails, with its record then taken away again.
    PostingAccount wrong = ShownAccount(st);
    wrong.RecNo = 1;
    BookResult b = BookPosting(st, wrong, step);
    ASSERT_EQ(b.Outcome, BookOutcome::AccountPending);
    std::filesystem::remove(st.LocationFolder / "ST26.DAT");   // and the record never reached the disk
    auto note = file(PendingPostingFileName);
    // If the text were not found, replace would throw on the position and the test would stop
    // here, so the result of find needs no separate check.
    note.replace(note.find("\"S\",26,1,"), 9, "\"S\",26,2,");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / PendingPostingFileName, note));

    test::Asked asked;
    test::AnswerWith(ask::FinishInterruptedPostingAndSay(st), {Reply::OK}, &asked);
    // The ledger file was gone, so its bytes can only have come from the note. Both files must
    // match the uninterrupted posting byte for byte.
    EXPECT_EQ(file("ST26.DAT"), ledgerAfter);
    EXPECT_EQ(file("STUDENTS.DAT"), studentsAfter);
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0].box.title, "Interrupted Posting");
    EXPECT_NE(asked.prompts[0].box.text.find("student 26"), std::string::npos);
}

TEST_F(LedgerPostingTest, AnAccountChangedSinceIsLeftAloneAndReported) {
    PostingAccount wrong = ShownAccount(st);
    wrong.RecNo = 1;
    ChargeRecord rec;
    rec.Category = 2;
    rec.Amount = M("30");
    PostingStep step{st.LocationFolder / "ST26.DAT", 34, rec.encode(), 2, Money{}, M("30"), '+'};
    ASSERT_EQ(BookPosting(st, wrong, step).Outcome, BookOutcome::AccountPending);
    auto note = file(PendingPostingFileName);
    note.replace(note.find("\"S\",26,1,"), 9, "\"S\",26,2,");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / PendingPostingFileName, note));
    // The note says the balance goes from 0 to 30. A stored 5 is neither, so recovery cannot know
    // what happened in between and must not overwrite it.
    setStudentBalance(2, 2, M("5"), '+');

    RecoveryResult r = FinishInterruptedPosting(st);
    EXPECT_EQ(r.Outcome, RecoveryOutcome::Problem);
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], M("5"));
    EXPECT_FALSE(exists(PendingPostingFileName));
    // The note is renamed, not deleted: it no longer holds up later postings, but its details are
    // kept for whoever sorts out the account.
    EXPECT_TRUE(exists(std::string(PendingPostingFileName) + ".failed"));
    EXPECT_NE(r.Text.find("$5.00"), std::string::npos);
}

TEST_F(LedgerPostingTest, ANoteNamingAFileOtherThanALedgerOrTheTransactionsIsNotFollowed) {
    PostingAccount wrong = ShownAccount(st);
    wrong.RecNo = 1;
    ChargeRecord rec;
    rec.Category = 2;
    rec.Amount = M("30");
    PostingStep step{st.LocationFolder / "ST26.DAT", 34, rec.encode(), 2, Money{}, M("30"), '+'};
    ASSERT_EQ(BookPosting(st, wrong, step).Outcome, BookOutcome::AccountPending);
    const std::string ledger = file("ST26.DAT");
    const std::string students = file("STUDENTS.DAT");
    // Recovery takes the note away each time, so every round lays a new one made from this copy.
    const std::string noted = file(PendingPostingFileName);
    // These names cover another data file, a path out of the folder, a path into a subfolder, a
    // ledger name with something after it, and the transactions file reached through a path.
    for (const char* name : {"STUDENTS.DAT", "../ST26.DAT", "Sub/ST26.DAT", "ST26.DAT.bak", "MONTHS.DAT", "../TRANS.DAT"}) {
        SCOPED_TRACE(name);
        std::string note = noted;
        note.replace(note.find("\"ST26.DAT\""), 10, "\"" + std::string(name) + "\"");
        // The record number is put right in every round, so that the file name is the only reason
        // left for refusing the note.
        note.replace(note.find("\"S\",26,1,"), 9, "\"S\",26,2,");
        ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / PendingPostingFileName, note));

        RecoveryResult r = FinishInterruptedPosting(st);
        EXPECT_EQ(r.Outcome, RecoveryOutcome::Problem);
        EXPECT_EQ(r.Text, "Quillastep found the note of an interrupted posting but could not read it.  The details are "
                          "kept in " + PathText(st.LocationFolder / (std::string(PendingPostingFileName) + ".failed")) + ".");
        EXPECT_EQ(file("ST26.DAT"), ledger);
        EXPECT_EQ(file("STUDENTS.DAT"), students);
        EXPECT_FALSE(std::filesystem::exists(st.LocationFolder.parent_path() / "ST26.DAT"));
        EXPECT_FALSE(std::filesystem::exists(st.LocationFolder.parent_path() / "TRANS.DAT"));
        EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
        EXPECT_FALSE(exists(PendingPostingFileName));
        // The kept note must be the one from this round, so an earlier ".failed" file has to be
        // replaced.
        EXPECT_EQ(file(std::string(PendingPostingFileName) + ".failed"), note);
    }
}

}  // namespace
}  // namespace quill
