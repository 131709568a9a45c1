// Global charges, late fees, deleting a global charge and global adjustments on a small
// location: which accounts are picked, the ledger records and account records they leave,
// the clipboard list and what the user is told. The user's answers are given as data.
#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "posting/GlobalAdjustments.h"
#include "posting/GlobalCharges.h"

namespace quill {
namespace {

// The text must be a valid amount, since the parse result is dereferenced unchecked.
Money M(const char* text) { return *Money::parse(text); }

// Students: 1 Tim (alone, class 3), 2 Ann (alone, classes 4 9 12, code "A"), 3 Kim and 4 Lee
// (family 108, class 4; Lee code "B"), 5 Sam (alone, temporarily deleted, class 4), 6 Ida
// (alone, tuition 0). Families: 1 Moss (108, Kim and Lee), 2 Empty (109, no members),
// 3 Away (110, temporarily deleted).
struct GlobalTest : test::PostingFixture {
    // Runs after each test. The rules hand their questions back as prompts, which `answer` feeds
    // with the given replies, so any entry in the Ui log means that a rule went round that path.
    ~GlobalTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a rule used the Ui itself"; }
    // The date expected in posted ledger records. The clipboard header takes its date from the
    // fixture's clock instead.
    DateTime date = DateTime::fromYmd(2026, 9, 14);
    // These two vectors are the expected state of the account files. A test changes them and calls
    // save() to set up the start, then applies charged() for each expected posting and compares
    // with expectAccounts(). The index is the record number less one and differs from the account
    // number: students[1] is record 2, account 26.
    std::vector<StudentRecord> students;
    std::vector<FamilyRecord> families;

    GlobalTest() {
        auto add = [&](int n, const char* name, int tuition, int family, const char* codes, std::vector<int> classes) {
            auto s = test::PostingStudent(n, name, Money::fromWhole(tuition));
            s.FamilyNo = static_cast<std::int16_t>(family);
            s.StudentCodes = codes;
            // Slot 0 holds the count and the class numbers follow. Ann's classes 4, 9 and 12 give
            // slots 3, 4, 9, 12.
            s.ClassSlots[0] = static_cast<std::int16_t>(classes.size());
            for (std::size_t k = 0; k < classes.size(); ++k) s.ClassSlots[k + 1] = static_cast<std::int16_t>(classes[k]);
            students.push_back(s);
        };
        add(7, "Delane, Tim", 60, 0, "%", {3});
        add(26, "Lane, Ann", 85, 0, "A", {4, 9, 12});
        add(30, "Moss, Kim", 50, 108, "%", {4});
        add(31, "Moss, Lee", 40, 108, "B", {4});
        add(40, "Gone, Sam", 70, 0, "t%", {4});
        add(41, "Zero, Ida", 0, 0, "%", {});
        auto fam = [&](int n, const char* name, int tuition, const char* flags, std::vector<int> members) {
            auto f = test::PostingFamily(n, name, Money::fromWhole(tuition));
            f.FamilyFlags = flags;
            // Members are account numbers stored from slot 1 on, so family 108 has 30 and 31 in
            // slots 1 and 2. Unlike the class slots, slot 0 is not written with a count here.
            for (std::size_t k = 0; k < members.size(); ++k) f.MemberSlots[k + 1] = static_cast<std::int16_t>(members[k]);
            families.push_back(f);
        };
        fam(108, "Moss, Kim & Lee", 90, "0000000", {30, 31});
        fam(109, "Empty, Fam", 20, "0000000", {});
        fam(110, "Away, Fam", 30, "0100000", {});
        save();
        std::string classes(5 * 80, ' ');
        EXPECT_TRUE(WriteFileAtomic(st.LocationFolder / "CLASS.DAT", classes));
        // Deleting a global charge is refused at level 1, so the default here lets those tests
        // through.
        st.AccessLevel = 2;
    }
    // Rebuilds both files from the vectors and opens them again. Call it after changing the
    // starting balances and before the run; calling it after charged() would write the expected
    // result into the files and make the comparison empty. A failed ASSERT leaves this function,
    // not the calling test.
    void save() {
        std::vector<std::string> s, f;
        for (auto& r : students) s.push_back(r.encode());
        for (auto& r : families) f.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, s));
        ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "FAMILY.DAT", FamilyRecord::Length, f));
        ASSERT_TRUE(OpenStudentFile(st));
        ASSERT_TRUE(OpenFamilyFile(st));
    }
    // The account records as they must be after the postings: `students`/`families` changed.
    void expectAccounts() {
        // Compares the whole files byte for byte, so a stray change to an account that should have
        // been skipped fails as surely as a missing posting.
        std::string s, f;
        for (auto& r : students) s += r.encode();
        for (auto& r : families) f += r.encode();
        EXPECT_EQ(file("STUDENTS.DAT"), s);
        EXPECT_EQ(file("FAMILY.DAT"), f);
    }
    // Changes the expected record in memory, not the file. The letter follows the new balance:
    // -100 plus 60 gives -40 and '-', -85 plus 85 gives 0 and 'Z', and anything above zero gives
    // '+'.
    void charged(StudentRecord& r, int c, Money m) {
        r.CategoryBalances[static_cast<std::size_t>(c)] += m;
        const Money b = r.CategoryBalances[static_cast<std::size_t>(c)];
        r.CategoryStatus[static_cast<std::size_t>(c)] = b > Money{} ? '+' : b < Money{} ? '-' : 'Z';
    }
    // The same rule for a family, whose balances are kept in its own record and not in those of
    // its members.
    void charged(FamilyRecord& r, int c, Money m) {
        r.CategoryBalances[static_cast<std::size_t>(c)] += m;
        const Money b = r.CategoryBalances[static_cast<std::size_t>(c)];
        r.CategoryStatus[static_cast<std::size_t>(c)] = b > Money{} ? '+' : b < Money{} ? '-' : 'Z';
    }
    // Builds the exact bytes expected in a ledger, with the description padded to 16 characters.
    // Several postings to one account are expected as these records joined end to end, in posting
    // order.
    std::string rec(int c, Money m, const std::string& d) {
        ChargeRecord r;
        r.ChargeDate = date;
        r.Category = static_cast<std::int16_t>(c);
        r.Amount = m;
        r.Description = PadField(d, 16);
        return r.encode();
    }
    std::string header(const std::string& name) {
        // The two breaks here are line feed then carriage return, while the rows of the list end
        // the other way round. The text is compared exactly, so the order matters.
        return "Charges Posted to " + name + " on " + FormatDate(tp.clock.today(), "Short Date") + "\n\r \n\r";
    }
    static GlobalBoxes boxes(std::initializer_list<int> on) {
        // Starts with every box unticked, so a box left out of the list counts as off.
        GlobalBoxes b{};
        for (int k : on) b[static_cast<std::size_t>(k)] = true;
        return b;
    }
};

// Four accounts remain out of nine. Kim and Lee are charged through their family (90, not 50 and
// 40), Sam and family 110 are temporarily deleted, and Ida's tuition is 0. Family 109 is charged
// its 20 although it has no members.
TEST_F(GlobalTest, TuitionToAllAccountsChargesEachItsOwnTuitionAndSkipsTheRest) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    // One reply is enough: tuition comes from each record, so no amount is asked, only the
    // description.
    ASSERT_TRUE(answer(g.chooseCategory(1), {"Oct tuition"}));
    // Reading the titles also empties the recorded prompts. Prompt indexes after such a call
    // therefore start again at 0, as the size of 2 checked below shows.
    EXPECT_EQ(titles(), Titles{"Charge Description?"});
    GlobalChargeResult r = answer(g.ok(boxes({BoxStudents, BoxFamilies, BoxNeverPosted})), {Reply::OK, Reply::OK});
    EXPECT_EQ(r.Postings, 4);
    EXPECT_EQ(r.Accounts, 4);
    EXPECT_EQ(file("ST7.DAT"), rec(1, M("60"), "Oct tuition"));
    EXPECT_EQ(file("ST26.DAT"), rec(1, M("85"), "Oct tuition"));
    EXPECT_EQ(file("FM108.DAT"), rec(1, M("90"), "Oct tuition"));
    EXPECT_EQ(file("FM109.DAT"), rec(1, M("20"), "Oct tuition"));
    for (const char* none : {"ST30.DAT", "ST31.DAT", "ST40.DAT", "ST41.DAT", "FM110.DAT"}) EXPECT_FALSE(exists(none)) << none;
    charged(students[0], 1, M("60"));
    charged(students[1], 1, M("85"));
    charged(families[0], 1, M("90"));
    charged(families[1], 1, M("20"));
    expectAccounts();
    // The rows follow the posting order, students by record and then families, with a tab between
    // name and amount.
    const std::string list = header("Tuition") + "Delane, Tim\t60.00\r\nLane, Ann\t85.00\r\nMoss, Kim & Lee\t90.00\r\n"
                                                 "Empty, Fam\t20.00\r\n";
    EXPECT_EQ(r.Clipboard, list);
    EXPECT_EQ(tp.clipboard.text(), list);
    const auto& msgs = asked.prompts;
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].box.text, JoinLines({"Quillastep is about to post to  Tuition ",
                                       "the Tuition amount contained in registration records.", "",
                                       "This amount will be posted to all accounts which you",
                                       "selected in the \"Post to . . .\" Check Boxes to the right.", "",
                                       "Temporarily deleted students will be bypassed."}));
    // The second button of an OK and Cancel box is Cancel, so pressing Enter by habit does not
    // start the run.
    EXPECT_EQ(msgs[0].box.defaultButton, 2);
    EXPECT_EQ(msgs[0].box.buttons, MsgButtons::OKCancel);
    EXPECT_EQ(msgs[1].box.text, JoinLines({"Quillastep has just posted a charge to 4 account ledgers (4 accounts).", "",
                                       "The list of postings has been sent to Windows ClipBoard."}));
    EXPECT_EQ(asked.beeps, 1);   // before the confirmation
    EXPECT_EQ(titles(), (Titles{"Global Posting of Charges", "Done"}));
    // The note kept for an unfinished posting must be gone once the run has ended normally.
    EXPECT_FALSE(exists(PendingPostingFileName));
}

// Accounts are picked by their status letter before the posting. With the credit box alone ticked,
// Tim and Ann ('-') are charged, while Moss ('+') and family 109 (never posted to) are passed
// over. The letter is then worked out anew, so Tim stays '-' at -40 and Ann becomes 'Z' at 0.
TEST_F(GlobalTest, LettersFollowTheBalanceAndOnlyTickedLettersAreCharged) {
    students[0].CategoryBalances[1] = M("-100");   // credit larger than the tuition
    students[0].CategoryStatus[1] = '-';
    students[1].CategoryBalances[1] = M("-85");    // credit equal to the tuition
    students[1].CategoryStatus[1] = '-';
    families[0].CategoryBalances[1] = M("10");     // owes: box not ticked
    families[0].CategoryStatus[1] = '+';
    save();
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    ASSERT_TRUE(answer(g.chooseCategory(1), {""}));
    GlobalChargeResult r = answer(g.ok(boxes({BoxStudents, BoxFamilies, BoxCredit})), {Reply::OK, Reply::OK});
    EXPECT_EQ(r.Postings, 2);
    charged(students[0], 1, M("60"));
    charged(students[1], 1, M("85"));
    EXPECT_EQ(students[0].CategoryStatus[1], '-');
    EXPECT_EQ(students[1].CategoryStatus[1], 'Z');
    expectAccounts();
    EXPECT_FALSE(exists("FM108.DAT"));
}

// The Students and Families boxes say who may be charged and the letter boxes say in which state.
// With no state ticked nobody qualifies, yet the run still asks for confirmation and reports a
// count of 0.
TEST_F(GlobalTest, NoLetterBoxTickedPostsNothing) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    ASSERT_TRUE(answer(g.chooseCategory(3), {""}));
    GlobalChargeResult r = answer(g.ok(boxes({BoxStudents, BoxFamilies})), {Reply::OK, Reply::OK});
    EXPECT_EQ(r.Postings, 0);
    expectAccounts();
    EXPECT_EQ(asked.prompts.back().box.text.substr(0, 61), "Quillastep has just posted a charge to 0 account ledgers (0 a");
}

// Class 4 holds Ann, Kim, Lee and Sam. Ann pays 45 herself, Kim and Lee each add 45 to family 108,
// and Sam is skipped as temporarily deleted: three postings on two accounts. Tim is in class 3,
// and family 109 has no member to count.
TEST_F(GlobalTest, ClassModeFamiliesPerMemberInTheClass) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::Class);
    ASSERT_TRUE(answer(g.chooseCategory(3), {"4", "Show"}));
    EXPECT_EQ(titles(), (Titles{"Charge What Class?", "Charge Description?"}));
    GlobalChargeResult r =
        answer(g.ok(boxes({BoxStudents, BoxFamilies, BoxNeverPosted})), {Reply::Yes, Reply::OK, Reply::OK});
    EXPECT_EQ(titles(), (Titles{"Posting - Families in A Class", "Global Posting of Charges", "Done"}));
    EXPECT_EQ(r.Postings, 3);
    EXPECT_EQ(file("ST26.DAT"), rec(3, M("45"), "Show"));
    EXPECT_EQ(file("FM108.DAT"), rec(3, M("45"), "Show") + rec(3, M("45"), "Show"));
    EXPECT_FALSE(exists("ST7.DAT"));
    EXPECT_FALSE(exists("ST40.DAT"));
    EXPECT_FALSE(exists("FM109.DAT"));
    charged(students[1], 3, M("45"));
    // Two postings of 45 reach the same family, so its balance rises by 90 while its ledger gets
    // two separate records.
    charged(families[0], 3, M("90"));
    expectAccounts();
    EXPECT_EQ(r.Clipboard, header("Recital") + "Lane, Ann\t45.00\r\nMoss, Kim & Lee\t45.00\r\nMoss, Kim & Lee\t45.00\r\n");
}

// A number below 1 ends the choice after an error box. The object then reports itself as
// cancelled, and chooseCategory returns false, so there is nothing to run.
TEST_F(GlobalTest, ClassNumberOutOfRangeIsRefused) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::Class);
    EXPECT_FALSE(answer(g.chooseCategory(3), {"0", Reply::OK}));
    EXPECT_TRUE(g.cancelled());
    EXPECT_NE(asked.prompts.at(1).box.text.find("There is no such Class Number."), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Charge What Class?", "Quillastep Data Entry Problem"}));
    expectAccounts();
}

// Family 108 has two members, but only Lee carries code "B", so a charge per student comes to a
// single 12.50. Category 2 has no fixed amount, which is why a third input box asks for one.
TEST_F(GlobalTest, CodeModeFamiliesOnlyPerStudentCountsOnlyMembersWithTheCode) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::Code);
    ASSERT_TRUE(answer(g.chooseCategory(2), {"B", "", "12.5"}));
    EXPECT_EQ(titles(), (Titles{"Post Charge to What Code?", "Charge Description?", "Variable Category Amount"}));
    // The Yes both picks the charge per student and starts the posting. No separate confirmation
    // follows, so the second reply already closes the final message.
    GlobalChargeResult r = answer(g.ok(boxes({BoxFamilies, BoxNeverPosted})), {Reply::Yes, Reply::OK});
    EXPECT_EQ(asked.prompts.at(1).box.text, JoinLines({"The charges have been posted.", "",
                                                       "The list of postings has been sent to Windows ClipBoard."}));
    EXPECT_EQ(titles(), (Titles{"Posting to Families", "Posting Charges to Families Only"}));
    EXPECT_EQ(r.Postings, 1);
    EXPECT_EQ(file("FM108.DAT"), rec(2, M("12.5"), ""));
    EXPECT_FALSE(exists("FM109.DAT"));
    charged(families[0], 2, M("12.5"));
    expectAccounts();
}

// Ann's code is a capital "A" and the run asks for "a": case counts, so nobody is charged.
TEST_F(GlobalTest, CodeModeMatchesTheCodeExactly) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::Code);
    ASSERT_TRUE(answer(g.chooseCategory(3), {"a", ""}));
    EXPECT_EQ(answer(g.ok(boxes({BoxStudents, BoxNeverPosted})), {Reply::OK, Reply::OK}).Postings, 0);
    EXPECT_FALSE(exists("ST26.DAT"));
}

// Tim owes 123.45, and 10% is 12.345, which must round up to 12.35; family 110 owes 20 and gets
// 2.00. Ann already owes a fee, Kim belongs to a family, and family 108 has a fee balance of -1,
// so none of these is charged. Unlike an ordinary global charge, this run does not bypass a
// temporarily deleted family.
TEST_F(GlobalTest, LateFeePercentageRoundsAndSkipsAccountsOwingAFee) {
    IncomeCategories c = test::SampleCategories();
    // The percent sign in the label makes the kind "10" a rate of 10% of the amount due instead of
    // a fixed sum.
    c.Labels[5] = CategoryLabel(5, "LATE FEE%");
    c.Kinds[5] = "10";
    ASSERT_TRUE(c.write(st.LocationFolder));
    students[0].CategoryBalances[1] = M("123.45");   // Tim: owes, no fee yet
    students[0].CategoryStatus[1] = '+';
    students[1].CategoryBalances[1] = M("50");       // Ann: owes and owes a fee already
    students[1].CategoryStatus[1] = '+';
    students[1].CategoryBalances[5] = M("5");
    students[1].CategoryStatus[5] = '+';
    students[2].CategoryBalances[1] = M("70");       // Kim: a family member, never
    families[0].CategoryBalances[1] = M("30");       // family: owes, fee credit: never
    families[0].CategoryBalances[5] = M("-1");
    // Only the balance is raised here and the status letter is left alone, so the expected charge
    // shows that the pick rests on the balance.
    families[2].CategoryBalances[1] = M("20");       // temporarily deleted family owes: charged
    save();
    GlobalCharges g(st);
    // No reply is needed, because the rate comes from the category settings. The call leaves the
    // object in late fee mode, and runLateFee, given the category the fee is worked out from, ends
    // that mode.
    EXPECT_TRUE(answer(g.startLateFee()));
    EXPECT_EQ(st.MemoText, "10.00% of the amount due");
    EXPECT_EQ(helpShown, std::vector<std::string>{"Posting to the LATE FEE Category"});
    EXPECT_TRUE(g.lateFeeMode());
    GlobalChargeResult r = answer(g.runLateFee(1), {Reply::Yes, Reply::OK});
    EXPECT_FALSE(g.lateFeeMode());
    EXPECT_EQ(r.Postings, 2);
    // The fee is booked in category 5, and its description names the category it was worked out
    // from.
    EXPECT_EQ(file("ST7.DAT"), rec(5, M("12.35"), "(1 Tuition)"));
    EXPECT_EQ(file("FM110.DAT"), rec(5, M("2"), "(1 Tuition)"));
    charged(students[0], 5, M("12.35"));
    charged(families[2], 5, M("2"));
    expectAccounts();
    EXPECT_EQ(asked.prompts.at(0).box.text.substr(0, 78),
              "Quillastep is about to post 10.00% of the amount due to the LATE FEE category ");
    EXPECT_EQ(asked.prompts.at(0).box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(asked.prompts.at(1).box.text, "Quillastep has just posted a late fee to 2 account ledgers.");
    EXPECT_EQ(titles(), (Titles{"Global Posting to the LATE FEE Category", "Done"}));
}

TEST_F(GlobalTest, LateFeeWithoutACategoryIsRefused) {
    IncomeCategories c = test::SampleCategories();
    // The label must be in capitals to be recognised; in small letters it counts as no late fee
    // category, and the start is refused before any help is shown.
    c.Labels[5] = CategoryLabel(5, "late fee");
    ASSERT_TRUE(c.write(st.LocationFolder));
    GlobalCharges g(st);
    EXPECT_FALSE(answer(g.startLateFee(), {Reply::OK}));
    EXPECT_NE(asked.prompts.at(0).box.text.find("You have no LATE FEE Category."), std::string::npos);
    EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});
    EXPECT_TRUE(helpShown.empty());
}

// Tim's 100 is 45 + 45 + 10. Both charges of the day are neutralised, leaving the older 10. The
// result counts ledgers and not charges, so it is 1. On the rerun 10 is still due, but no charge
// of that day is left to lower it, so both files must stay as they are.
TEST_F(GlobalTest, DeleteNeutralisesMatchingChargesOnceAndARerunChangesNothing) {
    // Tim owes 100 in Recital from two charges of the day and an older one.
    students[0].CategoryBalances[3] = M("100");
    students[0].CategoryStatus[3] = '+';
    // Ann has the charge but no balance due: left alone.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST26.DAT", rec(3, M("45"), "Show")));
    save();
    // Goes through a decoded record so that everything but the date has the form of a normal
    // posting.
    ChargeRecord old = ChargeRecord::decode(rec(3, M("10"), "x"));
    old.ChargeDate = DateTime::fromYmd(2026, 9, 1);
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST7.DAT",
                                rec(3, M("45"), "Show") + rec(3, M("45"), "Show") + old.encode()));
    // Date, category, Yes for students and families together, then the confirmation and the
    // closing message. The same replies fit both runs, because a run that finds nothing asks the
    // same questions.
    const std::vector<test::Given> script = {"09/14/2026", "3", Reply::Yes, Reply::OK, Reply::OK};
    const Titles asks = {"Charge Posted on WHAT Date?", "Delete from WHAT Category?", "What Account Ledgers?",
                         "Delete Charges?", "Done"};
    EXPECT_EQ(answer(DeleteGlobalCharge(st), script), 1);
    EXPECT_EQ(asked.prompts.at(3).box.text,
              JoinLines({"Quillastep is about to look through each of your account ledgers for a charge posted on "
                         "Sep 14 2026 to Category 3 Recital.",
                         "",
                         "Each time it finds such a charge, if there is a balance due in that category, it will delete "
                         "the charge and adjust the category balance accordingly."}));
    EXPECT_EQ(asked.prompts.at(3).box.defaultButton, 2);
    EXPECT_EQ(asked.prompts.at(4).box.text, "Quillastep has just deleted the charges in 1 account ledgers.");
    EXPECT_EQ(titles(), asks);
    // A deleted charge keeps its place in the ledger with amount 0 and a new description. The file
    // keeps its length, and the older record stays third.
    const std::string after = rec(3, Money{}, "Posting Error") + rec(3, Money{}, "Posting Error") + old.encode();
    EXPECT_EQ(file("ST7.DAT"), after);
    EXPECT_EQ(file("ST26.DAT"), rec(3, M("45"), "Show"));
    students[0].CategoryBalances[3] = M("10");
    expectAccounts();
    // Taken after the first deletion, so the second run is measured against its result and not
    // against the starting files.
    const std::string accounts = file("STUDENTS.DAT");
    EXPECT_EQ(answer(DeleteGlobalCharge(st), script), 0);
    EXPECT_EQ(titles(), asks);
    EXPECT_EQ(file("ST7.DAT"), after);
    EXPECT_EQ(file("STUDENTS.DAT"), accounts);
}

// A refusal returns -1, which sets it apart from 0, a deletion that ran and found nothing. The
// month needs two digits, so "9/14/2026" fails on its shape. "99/99/2026" has the right shape but
// is no real date, and gets a different message.
TEST_F(GlobalTest, DeleteNeedsLevelTwoAndAGoodDate) {
    st.AccessLevel = 1;
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {Reply::OK}), -1);
    EXPECT_EQ(asked.prompts.at(0).box.text, "Sorry, Level 2 Access is required for this function.");
    EXPECT_EQ(titles(), Titles{"Function Not Available"});
    st.AccessLevel = 2;
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {"9/14/2026", Reply::OK}), -1);
    EXPECT_NE(asked.prompts.back().box.text.find("You did not enter a correct date."), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Charge Posted on WHAT Date?", "Quillastep Data Entry Problem"}));
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {"99/99/2026", Reply::OK}), -1);
    EXPECT_NE(asked.prompts.back().box.text.find("You did not enter a correct date format."), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Charge Posted on WHAT Date?", "Quillastep Data Entry Problem"}));
    expectAccounts();
}

// An account qualifies if its balance is above zero, not if it covers the whole adjustment. Tim's
// 30 less 50 becomes a credit of 20, and Ann's 50 less 50 becomes 0. Sam is temporarily deleted,
// Ida is in credit, and Kim and Lee belong to a family, so two ledgers change.
TEST_F(GlobalTest, AdjustmentLowersOnlyOwingAccountsAndCutsTheReason) {
    students[0].CategoryBalances[2] = M("30");
    students[0].CategoryStatus[2] = '+';
    students[1].CategoryBalances[2] = M("50");
    students[1].CategoryStatus[2] = '+';
    students[4].CategoryBalances[2] = M("50");   // temporarily deleted
    students[5].CategoryBalances[2] = M("-5");   // credit
    save();
    GlobalAdjustments a(st);
    ASSERT_TRUE(answer(a.chooseKind(AdjustKind::NonFamily), {"50", "Scholarship for all"}));
    EXPECT_EQ(titles(), (Titles{"Amount of Adjustment?", "Reason for the Adjustment?"}));
    GlobalAdjustmentResult r = answer(a.chooseCategory(2), {Reply::Yes, Reply::OK});
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "About to adjust the Costume Category by $50.00\r\nfor all non-family student accounts.\r\n\r\n"
              "Temporarily deleted students will be bypassed.\r\n\r\n" +
                  JoinLines({"If there is no balance due, or if there is a credit balance,", "no adjustment will be made.",
                             "", "See Page 2-12 in your User Manual."}));
    EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
    EXPECT_EQ(asked.prompts.at(1).box.text, "Quillastep has just adjusted 2 account ledgers.");
    EXPECT_EQ(asked.beeps, 0);
    EXPECT_EQ(titles(), (Titles{"Adjust?", "Done"}));
    EXPECT_EQ(r.Accounts, 2);
    // The reason follows "Adj " and the whole is cut to 16 characters, so 12 remain for it:
    // "Scholarship for all" keeps "Scholarship" and one blank. The amount is stored as a negative
    // charge.
    EXPECT_EQ(file("ST7.DAT"), rec(2, M("-50"), "Adj Scholarship "));
    EXPECT_EQ(file("ST26.DAT"), rec(2, M("-50"), "Adj Scholarship "));
    charged(students[0], 2, M("-50"));
    charged(students[1], 2, M("-50"));
    EXPECT_EQ(students[0].CategoryStatus[2], '-');
    EXPECT_EQ(students[1].CategoryStatus[2], 'Z');
    expectAccounts();
}

// 9000 is still accepted and 9000.01 is not; 0.99 falls below the lower limit. The first two
// choices stop at the amount, so the reason is asked for just once.
TEST_F(GlobalTest, AdjustmentAmountLimits) {
    GlobalAdjustments a(st);
    EXPECT_FALSE(answer(a.chooseKind(AdjustKind::Family), {"0.99"}));
    EXPECT_FALSE(answer(a.chooseKind(AdjustKind::Family), {"9000.01"}));
    EXPECT_TRUE(answer(a.chooseKind(AdjustKind::Family), {"9000", "r"}));
    // Only the input boxes: an amount out of range ends the choice without a word.
    EXPECT_EQ(titles(), (Titles{"Amount of Adjustment?", "Amount of Adjustment?", "Amount of Adjustment?",
                                "Reason for the Adjustment?"}));
}

// Kim and Lee are both in class 4, yet their family is lowered once, from 80 to 70. This differs
// from a global charge by class, which can post once for each member.
TEST_F(GlobalTest, FamilyInClassAdjustedOnce) {
    families[0].CategoryBalances[2] = M("80");
    families[0].CategoryStatus[2] = '+';
    save();
    GlobalAdjustments a(st);
    st.ClassCount = 5;
    ASSERT_TRUE(answer(a.chooseKind(AdjustKind::FamilyClass), {"4", "10", "r"}));
    EXPECT_EQ(titles(), (Titles{"Adjustment for What Class?", "Amount of Adjustment?", "Reason for the Adjustment?"}));
    EXPECT_EQ(answer(a.chooseCategory(2), {Reply::Yes, Reply::OK}).Accounts, 1);
    EXPECT_EQ(asked.beeps, 1);   // a class run beeps before its question
    EXPECT_NE(asked.prompts.at(0).box.text.find("\r\nfor all family accounts with a student in Class 4.\r\n"),
              std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Adjust?", "Done"}));
    EXPECT_EQ(file("FM108.DAT"), rec(2, M("-10"), "Adj r"));
    charged(families[0], 2, M("-10"));
    expectAccounts();
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Accounts are posted one at a time, ledger and balance together. Tim is complete when Ann's
// ledger fails, Ann's balance must stay untouched, and family 108 is not reached. The result is
// marked as abandoned but still counts Tim's posting.
TEST_F(GlobalTest, ALedgerThatCannotBeWrittenStopsTheRunWithEveryPostedAccountInStep) {
    // A directory under the ledger's name makes opening it as a file fail, whatever rights the
    // test runs with.
    std::filesystem::create_directories(st.LocationFolder / "ST26.DAT");   // Ann's ledger cannot be written
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    ASSERT_TRUE(answer(g.chooseCategory(3), {""}));
    EXPECT_EQ(titles(), Titles{"Charge Description?"});
    GlobalChargeResult r =
        answer(g.ok(boxes({BoxStudents, BoxFamilies, BoxNeverPosted})), {Reply::OK, Reply::OK, Reply::OK});
    EXPECT_TRUE(r.Abandoned);
    EXPECT_EQ(r.Postings, 1);
    EXPECT_EQ(file("ST7.DAT"), rec(3, M("45"), ""));
    EXPECT_FALSE(exists("FM108.DAT"));
    charged(students[0], 3, M("45"));
    expectAccounts();
    // The failed step is undone at once, so no pending note may stay behind to be carried out
    // later.
    EXPECT_FALSE(exists(PendingPostingFileName));
    EXPECT_EQ(tp.clipboard.text(), header("Recital") + "Delane, Tim\t45.00\r\n");
    // "Nothing was posted" speaks of Ann's charge alone; Tim's earlier one is reported by the last
    // box.
    EXPECT_EQ(asked.prompts.at(1).box.text,
              JoinLines({"Quillastep could not write the charge to Lane, Ann to the files of",
                         PathText(st.LocationFolder) + ".", "", "Nothing was posted."}));
    EXPECT_EQ(asked.prompts.at(1).box.icon, MsgIcon::Error);
    EXPECT_EQ(asked.prompts.back().box.text,
              JoinLines({"Quillastep stopped the run after posting a charge to 1 account ledgers (1 accounts).", "",
                         "The list of those postings has been sent to Windows ClipBoard."}));
    EXPECT_EQ(asked.prompts.back().box.icon, MsgIcon::Warning);
    EXPECT_FALSE(asked.busy);
    EXPECT_EQ(titles(), (Titles{"Global Posting of Charges", "Posting Not Saved", "Run Stopped"}));
}

// The charges are counted from the family's member slots: two for 108, three for 110 and none for
// 109, five in all. Students 7, 26 and 41 have family number 0 in their own records and still
// count. Charging per student also takes in the temporarily deleted family, which the tuition run
// passes over.
TEST_F(GlobalTest, FamiliesOnlyPerStudentChargesEachMemberAlsoInADeletedFamily) {
    families[2].MemberSlots[1] = 7;     // the deleted family: one member
    families[2].MemberSlots[2] = 26;
    families[2].MemberSlots[3] = 41;
    save();
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    ASSERT_TRUE(answer(g.chooseCategory(2), {"Bags", "5"}));
    GlobalChargeResult r = answer(g.ok(boxes({BoxFamilies, BoxNeverPosted})), {Reply::Yes, Reply::OK});
    // Index 2, since the description and the amount were asked first and the titles have not been
    // read in between.
    EXPECT_EQ(asked.prompts.at(2).box.text,
              JoinLines({"You have selected Families only, and the category to which you wish to post is a Variable "
                         "Category.",
                         "",
                         "Quillastep can post the $5.00 charge ONCE to each family or AS MANY TIMES AS THERE ARE "
                         "STUDENTS in each family.",
                         "",
                         "If you wish to post as many times as there are students in each family, click the YES button.",
                         "",
                         "If you wish to post only once, regardless of the number of students in each family, click "
                         "the NO button.",
                         "", "(Posting will begin immediately after clicking either Yes or No.)"}));
    EXPECT_EQ(asked.prompts.at(2).box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(r.Postings, 5);
    EXPECT_EQ(file("FM108.DAT"), rec(2, M("5"), "Bags") + rec(2, M("5"), "Bags"));
    EXPECT_EQ(file("FM110.DAT"), rec(2, M("5"), "Bags") + rec(2, M("5"), "Bags") + rec(2, M("5"), "Bags"));
    EXPECT_FALSE(exists("FM109.DAT"));
    charged(families[0], 2, M("10"));
    charged(families[2], 2, M("15"));
    expectAccounts();
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A stop after the account record was written but before its ledger: the next deletion first
// finishes the step from its note, and then finds nothing more to change.
TEST_F(GlobalTest, ADeletionStoppedHalfwayIsFinishedBeforeTheNextOne) {
    // The ledger holds charges of 45 and 20, which make the 65 owed before the stopped deletion.
    // The balance was already lowered to 20, but the 45 still stands in the ledger. Finishing must
    // neutralise that record without lowering the balance again.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST7.DAT", rec(3, M("45"), "Show") + rec(3, M("20"), "Other")));
    students[0].CategoryBalances[3] = M("20");   // already lowered from 65
    students[0].CategoryStatus[3] = '+';
    save();
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "DeletePending.jnl",
                                "S 1 7 3 " + std::to_string(M("65").raw()) + " " + std::to_string(M("20").raw()) +
                                    " +\r\n1\r\n"));
    // No to both kinds of account brings a second question, whose Yes limits the deletion to
    // students without a family. The last two replies confirm the deletion and close the final
    // message.
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {"09/14/2026", "3", Reply::No, Reply::Yes, Reply::OK, Reply::OK}),
              1);   // the "Other" charge of the same day is the only one left
    // The first record was neutralised from the note, the second by the new deletion, which takes
    // the remaining 20 down to 0.
    EXPECT_EQ(file("ST7.DAT"), rec(3, Money{}, "Posting Error") + rec(3, Money{}, "Posting Error"));
    students[0].CategoryBalances[3] = Money{};
    students[0].CategoryStatus[3] = 'Z';
    expectAccounts();
    EXPECT_FALSE(exists("DeletePending.jnl"));
    EXPECT_EQ(asked.prompts.at(2).box.text, "Both Non-family students and families?");
    EXPECT_EQ(asked.prompts.at(3).box.text, "Only Non-family student accounts?");
    EXPECT_NE(asked.prompts.at(4).box.text.find("non-family account ledgers"), std::string::npos);
    EXPECT_NE(asked.prompts.at(4).box.text.find("if there is a balance in that category, it will delete it"),
              std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Charge Posted on WHAT Date?", "Delete from WHAT Category?", "What Account Ledgers?",
                                "What Account Ledgers?", "Delete Charges?", "Done"}));
}

// A note of a deletion step that no longer fits its account (the record holds another student)
// is kept aside and said; the deletion asked for then goes on.
TEST_F(GlobalTest, ADeletionNoteThatCannotBeFinishedIsKeptAsideAndSaid) {
    // The note gives account 99 for student record 1, but that record holds account 7. Carrying it
    // out would change the wrong student, so the note is renamed with its details intact and no
    // account is touched.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "DeletePending.jnl",
                                "S 1 99 3 " + std::to_string(M("65").raw()) + " " + std::to_string(M("20").raw()) +
                                    " +\r\n1\r\n"));
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {"09/14/2026", "3", Reply::Yes, Reply::OK, Reply::OK, Reply::OK}), 0);
    EXPECT_FALSE(exists("DeletePending.jnl"));
    EXPECT_TRUE(exists("DeletePending.jnl.failed"));
    // The notice comes after the deletion has been confirmed and before "Done", so an old note is
    // dealt with before the new deletion reports its result.
    const Prompt& told = asked.prompts.at(4);
    EXPECT_EQ(told.box.text, "Quillastep found an interrupted deletion of a global charge that it could not finish.  "
                             "The details are kept in " +
                                 PathText(st.LocationFolder / "DeletePending.jnl.failed") + ".");
    EXPECT_EQ(told.box.icon, MsgIcon::Warning);
    EXPECT_EQ(titles(), (Titles{"Charge Posted on WHAT Date?", "Delete from WHAT Category?", "What Account Ledgers?",
                                "Delete Charges?", "Interrupted Posting", "Done"}));
    expectAccounts();
}

// A ledger that cannot be opened stops the deletion there: the error is said, no "Done", the
// accounts after it are left as they were.
TEST_F(GlobalTest, ALedgerThatCannotBeOpenedStopsTheDeletion) {
    // Both students owe 45, so Ann's charge would qualify if the run got that far. That her ledger
    // and balance stay as they were shows that the run stops at Tim instead of skipping him.
    students[0].CategoryBalances[3] = M("45");
    students[0].CategoryStatus[3] = '+';
    students[1].CategoryBalances[3] = M("45");
    students[1].CategoryStatus[3] = '+';
    save();
    std::filesystem::create_directories(st.LocationFolder / "ST7.DAT");   // Tim's ledger cannot be opened
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST26.DAT", rec(3, M("45"), "Show")));
    // The last reply closes the error box, and the count stays at 0 because no ledger was
    // finished.
    EXPECT_EQ(answer(DeleteGlobalCharge(st), {"09/14/2026", "3", Reply::Yes, Reply::OK, Reply::OK}), 0);
    EXPECT_EQ(asked.prompts.back().box.text,
              JoinLines({"The system has detected Error 75 Path/File access error", "", "Can't continue."}));
    EXPECT_FALSE(asked.busy);
    EXPECT_EQ(titles(), (Titles{"Charge Posted on WHAT Date?", "Delete from WHAT Category?", "What Account Ledgers?",
                                "Delete Charges?", "Quillastep"}));
    EXPECT_EQ(file("ST26.DAT"), rec(3, M("45"), "Show"));
    expectAccounts();
}

}  // namespace
}  // namespace quill

#include "common/Bytes.h"
#include "common/Text1252.h"
#include "posting/GlobalRun.h"

namespace quill {
namespace {

// A run stopped after Tim's ledger got its record but before his account, and while Ann's
// ledger had part of a record (the family not reached): the next look gives Tim his balance and
// cuts Ann's ledger back, says which run it was and how far it got, and offers to finish it.
// Finishing charges Ann and the family, never Tim twice; leaving it keeps what was reached.
TEST_F(GlobalTest, AGlobalRunCutOffIsToldAndFinishedForTheOthersOnlyWhenAsked) {
    // Both answers start from the same interruption. The passes share one set of files, so the
    // state left by the first has to be put back.
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish);
        students[0].CategoryBalances[3] = students[1].CategoryBalances[3] = Money{};
        families[0].CategoryBalances[3] = Money{};
        // The first pass leaves '+' on all three accounts; the letters must match the zero
        // balances before the files are rebuilt.
        students[0].CategoryStatus[3] = students[1].CategoryStatus[3] = families[0].CategoryStatus[3] = 'V';
        save();
        // The finished run of the first pass wrote this ledger, and the second pass must find the
        // family not reached.
        std::filesystem::remove(st.LocationFolder / "FM108.DAT");
        ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST7.DAT", rec(3, M("45"), "Show")));
        // The first 20 bytes of a record stand for a write that broke off in the middle.
        ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "ST26.DAT", rec(3, M("45"), "Show").substr(0, 20)));
        const std::string raw45 = std::to_string(M("45").raw());
        auto line = [&](const char* kind, int recNo, int number, const char* name) {
            // Each account has its own line: kind, record number, account number, category 3, then
            // the balance before (0) and after (45) with its letter. Description and name are
            // written in hex, so the blanks in them cannot be taken for the separators between
            // fields.
            return std::string(kind) + " " + std::to_string(recNo) + " " + std::to_string(number) + " 3 0 " + raw45 +
                   " + 0 1 " + raw45 + " " + HexOf(PadField("Show", 16)) + " " + HexOf(PadField(name, 30)) + "\r\n";
        };
        ASSERT_TRUE(WriteFileAtomic(
            st.LocationFolder / GlobalRunNoteName,
            "QuillastepGlobalRun2 " + HexOf("the global charge of $45.00 to Recital (category 3), dated 09/14/2026") +
                " " + HexOf("09/14/2026") + " 3\r\n" + line("S", 1, 7, "Delane, Tim") + line("S", 2, 26, "Lane, Ann") +
                line("F", 1, 108, "Moss, Kim & Lee")));
        // This look already repairs the files, before the user has answered anything. A complete
        // ledger record is matched with its balance, and a partial one is removed, so each account
        // is either fully posted or not posted at all.
        const auto cut = FindCutOffGlobalRun(st);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->Told.Text,
                  "Quillastep found that the global charge of $45.00 to Recital (category 3), dated 09/14/2026 was cut "
                  "off when the program stopped.\r\n\r\nIt reached 1 of its 3 accounts: each of those has the posting "
                  "in its ledger and in its balance.\r\n\r\nThe other 2 accounts were not posted to.");
        ASSERT_TRUE(cut->Asked.has_value());
        EXPECT_EQ(cut->Asked->Text,
                  "Do you want Quillastep to finish the global charge of $45.00 to Recital (category 3), dated "
                  "09/14/2026 for the other 2 accounts, with the same category, amount and date?  (The accounts it "
                  "reached are not charged again.)\r\n\r\nIf you click NO, the run is left as it is.");
        EXPECT_EQ(file("ST7.DAT"), rec(3, M("45"), "Show"));
        EXPECT_EQ(file("ST26.DAT"), "");
        // Applied before the answer is given, since Tim's balance must be right whether the run is
        // finished or left.
        charged(students[0], 3, M("45"));
        expectAccounts();

        // Either answer settles the matter and removes the note; otherwise the same question would
        // come back at the next look.
        const Notice done = AnswerCutOffGlobalRun(st, finish);
        EXPECT_FALSE(exists(GlobalRunNoteName));
        if (finish) {
            EXPECT_EQ(done.Text, "Quillastep finished the global charge of $45.00 to Recital (category 3), dated "
                                 "09/14/2026 for the other 2 accounts.");
            EXPECT_EQ(file("ST26.DAT"), rec(3, M("45"), "Show"));
            EXPECT_EQ(file("FM108.DAT"), rec(3, M("45"), "Show"));
            charged(students[1], 3, M("45"));
            charged(families[0], 3, M("45"));
        } else {
            EXPECT_EQ(done.Text, "Quillastep left the global charge of $45.00 to Recital (category 3), dated 09/14/2026 "
                                 "as it is.");
            EXPECT_FALSE(exists("FM108.DAT"));
        }
        EXPECT_EQ(file("ST7.DAT"), rec(3, M("45"), "Show"));   // never twice
        expectAccounts();
        // A second look finds nothing, so neither answer can lead to the run being finished twice.
        EXPECT_FALSE(FindCutOffGlobalRun(st).has_value());
    }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Both replies make chooseCategory return false, but they mean different things: "0" ends without
// a beep and without the cancelled mark, while an empty box beeps and sets it. The two calls share
// one object, in this order, so the first check sees it before any cancellation.
TEST_F(GlobalTest, AVariableAmountOfZeroEndsQuietlyAndAnEmptyOneCancels) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    EXPECT_FALSE(answer(g.chooseCategory(2), {"", "0"}));
    EXPECT_FALSE(g.cancelled());
    EXPECT_EQ(asked.beeps, 0);
    EXPECT_FALSE(answer(g.chooseCategory(2), {"", ""}));
    EXPECT_TRUE(g.cancelled());
    EXPECT_EQ(asked.beeps, 1);
    // The titles are not read in this test, so indexes 0 and 1 are the description and amount
    // boxes of the first call.
    EXPECT_EQ(asked.prompts.at(0).inputPrompt, "Enter an OPTIONAL DESCRIPTION for this Costume   charge.");
    EXPECT_EQ(asked.prompts.at(1).inputPrompt, JoinLines({" Costume  is a Variable Category.", "",
                                                          "Enter below the amount to be posted to this category."}));
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The first pass looks at all three families and counts to 3, although 110 is then left out as
// temporarily deleted. The second counts the two that are charged, 108 and 109. The total
// therefore changes from 3 to 2 within one window, which opens and closes once.
TEST_F(GlobalTest, TheBusyWindowShowsTheRunAndCloses) {
    GlobalCharges g(st);
    g.setMode(GlobalMode::All);
    ASSERT_TRUE(answer(g.chooseCategory(3), {""}));
    EXPECT_EQ(answer(g.ok(boxes({BoxFamilies, BoxNeverPosted})), {Reply::OK, Reply::OK}).Postings, 2);
    // The families visited, then the two accounts booked.
    EXPECT_EQ(asked.busyWindow.steps,
              (std::vector<std::string>{"up", "0..3:1", "0..3:2", "0..3:3", "0..2:1", "0..2:2", "down"}));
    EXPECT_FALSE(asked.busyWindow.up);
    EXPECT_FALSE(asked.busy);
}

}  // namespace
}  // namespace quill
