// The card file of a location, the card data of one account and its place on the automatic
// card payment list, and the payment window's card line in the day's batch file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "posting/CardBatch.h"
#include "posting/CardRecords.h"
#include "posting/PaymentEntry.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
// The parse result is dereferenced unchecked, so pass only literals that Money::parse accepts.
Money M(const char* text) { return *Money::parse(text); }

// The stored form of a card record, written out by hand: shift 40 lifts "0".."9" to "X".."a"
// and the blank to "H".
std::string Scr(const std::string& clear16) {
    // The shift is added to each character without a range check. Digits and the blank end up
    // between 72 and 97, so the cast cannot wrap for them.
    std::string o;
    for (char c : clear16) o += static_cast<char>(c + 40);
    return o;
}
// Builds one 60-byte record: 1 for the kind, 2 for the account number, 16 for the card number, 5
// for the expiry, 30 for the holder, then 4 and 2 closing bytes. Only the holder is padded here,
// so clear16 must already have sixteen characters and exp five; a 15-digit number is passed with a
// blank in front.
std::string CardBytes(char kind, int number, const std::string& clear16, const std::string& exp,
                      const std::string& holder) {
    std::string r(1, kind);
    // The low byte goes first: 26 becomes 1A 00 and 108 becomes 6C 00.
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>((number >> 8) & 0xFF);
    return r + Scr(clear16) + exp + PadField(holder, 30) + "XxxX" + "  ";
}

// Student record 2 and family record 1 are the accounts under test. In the card file they appear
// as kind 'S' with number 26 and kind 'F' with number 108, so the record position and the stored
// account number must not be confused.
struct CardTest : test::PostingFixture {
    CardTest() {
        st.ActiveYear = "2026-27";
        st.ActiveLocation = 1;
        st.CardAccess = true;
        st.CCFolder = st.LocationFolder / "CC Transactions";
        auto ann = ReadStudent(st, 2).value();
        ann.Street = "12 Elm St";
        ann.City = "Springfield";
        ann.State = "IL";
        ann.PostalCode = "62701";
        // The first character is the list flag, 0 for off and 1 for on. The letters behind it let
        // a test see that a change of the flag leaves the rest alone.
        ann.CardStatus = "0abc";
        EXPECT_TRUE(WriteStudent(st, 2, ann));
        auto fam = ReadFamily(st, 1).value();
        fam.FamilyFlags = "01xxxxx";
        EXPECT_TRUE(WriteFamily(st, 1, fam));
        showStudent(2);
        // Records(st) keeps its own copy of the flags beside the stored record. Both must start
        // equal, because the tests expect a change to reach the file and the copy alike.
        Records(st).StudentFlags = "0abc";
        Records(st).CurrentStudent = ReadStudent(st, 2).value();
    }
    // Shows the family instead of the student and loads its flags from the file, so that the shown
    // copy agrees with what the constructor wrote.
    void showFam() {
        showFamily(1);
        Records(st).ShownFamilyFlags = ReadFamily(st, 1)->FamilyFlags;
    }
    std::string cards() { return file("2811.DAT"); }
    // Transactions are 330 bytes each and k counts from 1, so trans(1) reads from offset 0 and
    // trans(2) from 330.
    TransactionRecord trans(long k) {
        return TransactionRecord::decode(file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330));
    }
    // A file that cannot be read comes back as an empty string, so a search for text that must be
    // absent proves something only beside one for text that must be present.
    std::string cc(const std::string& name) { return ReadWholeFile(st.CCFolder / name).value_or(""); }
};

TEST_F(CardTest, RecordRoundTripsByteForByte) {
    const std::string raw = CardBytes('S', 26, " 378282246310005", "05/29", "Ann Lane");
    // The size is settled first, since a wrong length would make the decoded fields below
    // meaningless.
    ASSERT_EQ(raw.size(), 60u);
    const auto r = CreditCardRecord::decode(raw);
    EXPECT_EQ(r.CardKind, "S");
    EXPECT_EQ(r.AccountNumber, 26);
    // clearNumber keeps the blank that fills the field to sixteen, clearDigits drops it, and the
    // mask leaves only the last four digits.
    EXPECT_EQ(r.clearNumber(st), " 378282246310005");
    EXPECT_EQ(r.clearDigits(st), "378282246310005");
    EXPECT_EQ(r.maskedNumber(st), "xxxx0005");
    EXPECT_EQ(r.encode(), raw);
    // An American Express number kept with its leading blank is still recognised.
    EXPECT_EQ(CardMethodOf(r.clearNumber(st)), MethodCode::AmericanExpress);
}

TEST_F(CardTest, NewCardOfAStudentIsStoredScrambledAndPutsHimOnTheList) {
    // The replies run in the order of the questions: enter data, number, expiry, holder, then
    // whether to go on the payment list. The five titles below match them one for one.
    EXPECT_TRUE(answer(CreditCardStatusOfShownAccount(st, false),
                       {Reply::Yes, "378282246310005", "05/29", "Ann Lane", Reply::Yes}));
    // No message shows the number in clear.
    EXPECT_EQ(asked.transcript().find("378282246310005"), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Credit Card Status", "Credit Card Data", "Credit Card Data", "Credit Card Data",
                                "Credit Card Status"}));
    // The 15 digits typed are stored with a blank in front, which fills the 16-character field
    // from the left.
    EXPECT_EQ(cards(), CardBytes('S', 26, " 378282246310005", "05/29", "Ann Lane"));
    EXPECT_EQ(storedStudent(2).CardStatus, "1abc");
    EXPECT_EQ(Records(st).StudentFlags, "1abc");
    struct stat sb{};
    ASSERT_EQ(::stat((st.LocationFolder / "2811.DAT").c_str(), &sb), 0);
    // 077 selects the permission bits of group and others. All must be off, as the file belongs to
    // its owner alone.
    EXPECT_EQ(sb.st_mode & 077, 0u);
}

TEST_F(CardTest, StatusShowsTheNumberMaskedAndTheEditBoxProposesItInClear) {
    // The family's card comes first, so an update that went by position instead of by kind and
    // number would hit the wrong record.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                CardBytes('F', 108, "5555555555554444", "11/27", "Bo Hart") +
                                    CardBytes('S', 26, "4111111111111111", "01/28", "Ann Lane")));
    // OK closes the status box, the first No declines the list, Yes asks to change the data, and
    // the last No declines the list again, which is why the flag is still 0 at the end. The expiry
    // 02/30 means month 2 of year 30, not a day.
    EXPECT_TRUE(answer(CreditCardStatusOfShownAccount(st, false),
                       {Reply::OK, Reply::No, Reply::Yes, "4012888888881881", "02/30", "Ann B Lane", Reply::No}));
    const auto& log = asked.prompts;
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0].box.title, "Credit Card Status - Ann Lane");
    EXPECT_EQ(log[1].box.title, "ACCPL");
    EXPECT_EQ(log[0].box.text, JoinLines({"Credit Card Number:         xxxx1111", "", "Expiration Date: 01/28", "",
                                      "Card Holder: " + PadField("Ann Lane", 30), "", "Automatic Monthly Payment = No"}));
    EXPECT_EQ(log[3].inputDefault, "4111111111111111");
    // The second entry overwrites the account's record; the family's card stays first.
    EXPECT_EQ(cards(), CardBytes('F', 108, "5555555555554444", "11/27", "Bo Hart") +
                           CardBytes('S', 26, "4012888888881881", "02/30", "Ann B Lane"));
    EXPECT_EQ(storedStudent(2).CardStatus, "0abc");
}

TEST_F(CardTest, EntryRefusesBadNumbersAndMonths) {
    struct Case {
        std::string number, expiry, message;
    };
    // An empty expiry marks a case refused at the number, before the date is asked for. The third
    // number has 17 digits, one too many; the last date lacks its slash.
    const std::vector<Case> cases{
        {"4111-1111", "", "Only numbers are valid for a Credit Card Number."},
        {"", "", "A Credit Card Number has from 1 to 16 digits."},
        {"41111111111111112", "", "A Credit Card Number has from 1 to 16 digits."},
        {"4111111111111111", "13/28", "You did not enter a correct Expiration Date."},
        {"4111111111111111", "00/28", "You did not enter a correct Expiration Date."},
        {"4111111111111111", "0528", "You did not enter a correct Expiration Date."},
    };
    for (const auto& c : cases) {
        // Starts a fresh recording, so that the last prompt belongs to this case.
        asked = {};
        std::vector<test::Given> given{Reply::Yes, c.number};
        // The list must hold just the replies this case will use: the date is added only if the
        // number gets through, and OK closes the problem box.
        if (!c.expiry.empty()) given.push_back(c.expiry);
        given.push_back(Reply::OK);
        EXPECT_FALSE(answer(CreditCardStatusOfShownAccount(st, false), given)) << c.number << " " << c.expiry;
        EXPECT_EQ(asked.prompts.back().box.title, "Quillastep Data Entry Problem");
        EXPECT_NE(asked.prompts.back().box.text.find("\r\n\r\n" + c.message + "\r\n"), std::string::npos);
        EXPECT_EQ(cards(), "");
    }
}

TEST_F(CardTest, FamilyOnAndOffTheListKeepsItsOtherFlags) {
    showFam();
    EXPECT_TRUE(answer(CreditCardStatusOfShownAccount(st, true),
                       {Reply::Yes, "6011000990139424", "07/28", "Bo Hart", Reply::Yes}));
    EXPECT_EQ(storedFamily(1).FamilyFlags, "11xxxxx");
    const std::string& first = asked.prompts.at(0).box.text;
    // The sentence is 45 characters long, so finding it at size minus 45 means that the box text
    // ends with it.
    EXPECT_EQ(first.find("There is NO Credit Card Data for this Family."), first.size() - 45);
    // Called only to empty the recorded prompts, so that the next titles() covers the removal
    // alone.
    titles();

    // The second question decides about the card data. With No the account leaves the list but its
    // record stays in the file.
    EXPECT_TRUE(answer(RemoveShownAccountFromCardList(st, true), {Reply::Yes, Reply::No, Reply::OK}));
    EXPECT_EQ(titles(), (Titles{"Remove from ACCPL", "Automatic Credit Card Payment List", "Quillastep Ok . . ."}));
    EXPECT_EQ(storedFamily(1).FamilyFlags, "01xxxxx");
    EXPECT_EQ(cards(), CardBytes('F', 108, "6011000990139424", "07/28", "Bo Hart"));

    // The account is already off the list here, yet the removal still runs and Yes to the second
    // question now deletes the record, leaving the file empty.
    EXPECT_TRUE(answer(RemoveShownAccountFromCardList(st, true), {Reply::Yes, Reply::Yes, Reply::OK}));
    EXPECT_EQ(cards(), "");
}

TEST_F(CardTest, RemovalDropsOnlyTheAccountsCards) {
    // One neighbour shares the kind and the other shares the number 26, so a match on either field
    // alone would delete too much.
    const std::string other1 = CardBytes('S', 7, "4111111111111111", "01/28", "Tim Delane");
    const std::string other2 = CardBytes('F', 26, "5555555555554444", "11/27", "Not Ann");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                other1 + CardBytes('S', 26, "4012888888881881", "02/30", "Ann Lane") + other2));
    // Cancel in the third box is the reply that removes the card; Yes there would change it.
    EXPECT_TRUE(answer(CreditCardStatusOfShownAccount(st, false), {Reply::OK, Reply::No, Reply::Cancel, Reply::OK}));
    EXPECT_EQ(titles(), (Titles{"Credit Card Status - Ann Lane", "ACCPL", "Credit Card Status", "Quillastep Ok . . ."}));
    EXPECT_EQ(cards(), other1 + other2);
}

TEST_F(CardTest, PracticeYearAndNoAccessAreRefused) {
    st.CardAccess = false;
    EXPECT_FALSE(answer(CreditCardStatusOfShownAccount(st, false), {Reply::OK}));
    // Access is given back first, so that the second refusal can come only from the year 0000-00.
    st.CardAccess = true;
    st.ActiveYear = "0000-00";
    EXPECT_FALSE(answer(CreditCardStatusOfShownAccount(st, false), {Reply::OK}));
    EXPECT_EQ(titles(), (Titles{"Credit Card / EFT Access", "Practice Year Problem"}));
}

TEST_F(CardTest, CardPaymentWritesTheBatchLineOnceWithTheHeaderAndAMaskedCopy) {
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                CardBytes('S', 26, " 378282246310005", "05/29", "Ann Lane")));
    // The two balances add up to 1,274.50, the total entered below, so the two saves use it up
    // exactly.
    setStudentBalance(2, 1, M("1234.5"), '+');
    setStudentBalance(2, 2, M("40"), '+');
    st.MemoText = "Lane, Ann";
    PaymentEntry p(st, ShownAccount(st));
    // No to multiple transactions makes each save write its own batch line at once.
    ASSERT_TRUE(answer(p.offerCardOnFile(), {Reply::Yes, Reply::No}));
    EXPECT_EQ(titles(), (Titles{"Credit Card Account", "Multiple CC Transactions?"}));
    EXPECT_EQ(p.reference(), "CC Pay");
    EXPECT_EQ(p.methodCode(), MethodCode::AmericanExpress);
    EXPECT_EQ(p.cardName(), "Amer Exp");
    EXPECT_EQ(p.totalCaption(), "TOTAL Charge");
    ASSERT_TRUE(answer(p.changeTotal("1274.50")));
    ASSERT_TRUE(answer(p.leaveTotal(), {Reply::Yes}));
    EXPECT_EQ(titles(), Titles{"Check Amount?"});
    // The outcome is Saved while 40.00 of the total is still to be allocated; the second save
    // brings the rest to zero and returns Recorded.
    EXPECT_EQ(answer(p.save(1, M("1234.5"), ""), {Reply::Yes, Reply::OK}), AllocationOutcome::Saved);
    EXPECT_EQ(asked.prompts.at(1).box.text,
              "This CC Payment for 1,234.50 has been appended to the\r\n09/14/2026 SPS CC Transaction File.");
    EXPECT_EQ(asked.transcript().find("378282246310005"), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Category Status?", "CC Operation Done"}));
    EXPECT_EQ(answer(p.save(2, M("40"), ""), {Reply::Yes, Reply::OK}), AllocationOutcome::Recorded);
    EXPECT_EQ(titles(), (Titles{"Category Status?", "CC Operation Done"}));
    EXPECT_TRUE(tp.ui.log().empty());

    // The header is expected once although two saves append to the file. It names a card-cvv
    // column, but the lines end after the expiry and carry no value for it.
    const std::string header = "!BATCH\tauthtype\tcard-amount\tcard-name\tcard-address1\tcard-city\tcard-state\tcard-zip\t";
    const std::string tail = "\tcard-exp\tcard-cvv\r\n";
    const std::string addr = "\tAnn Lane\t12 Elm St\tSpringfield\tIL\t62701\t";
    EXPECT_EQ(cc("PdSPScc091426.txt"), header + "card-number" + tail + "auth\tauthpostauth\t1,234.50" + addr +
                                           "378282246310005\t05/29\r\n" + "auth\tauthpostauth\t40.00" + addr +
                                           "378282246310005\t05/29\r\n");
    // The copy differs from the batch file only in the card number column, where both the heading
    // and the numbers are replaced by x's.
    EXPECT_EQ(cc("CopyPdSPScc091426.txt"), header + "xxxxxxxxxxxxxxxx" + tail + "auth\tauthpostauth\t1,234.50" + addr +
                                               "xxxxxxxxxxxxxxxx\t05/29\r\n" + "auth\tauthpostauth\t40.00" + addr +
                                               "xxxxxxxxxxxxxxxx\t05/29\r\n");
    EXPECT_EQ(trans(1).Method, MethodCode::AmericanExpress);
    EXPECT_EQ(trans(1).Reference, PadField("CC Pay", 16));
    struct stat sb{};
    // The batch file holds the number in clear, so it gets the same owner-only check as the card
    // file.
    ASSERT_EQ(::stat((st.CCFolder / "PdSPScc091426.txt").c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 077, 0u);
}

TEST_F(CardTest, MultipleCardAllocationsMakeOneLineForTheirSum) {
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                CardBytes('S', 26, "4111111111111111", "05/29", "Ann Lane")));
    setStudentBalance(2, 1, M("60"), '+');
    setStudentBalance(2, 2, M("40"), '+');
    PaymentEntry p(st, ShownAccount(st));
    // The second Yes announces several transactions, so the batch line has to wait until one of
    // them is confirmed as the last.
    ASSERT_TRUE(answer(p.offerCardOnFile(), {Reply::Yes, Reply::Yes}));
    EXPECT_EQ(asked.prompts.at(1).box.text, "Will there be MULTIPLE Transactions for Ann Lane?");
    EXPECT_EQ(p.methodCode(), MethodCode::Visa);
    ASSERT_TRUE(answer(p.changeTotal("100")));
    ASSERT_TRUE(answer(p.leaveTotal()));
    titles();
    // No to the last-transaction question keeps the 60.00 back; no box reports an appended line.
    answer(p.save(1, M("60"), ""), {Reply::Yes, Reply::No});
    EXPECT_EQ(titles(), (Titles{"Category Status?", "Last CC Payment Transaction?"}));
    answer(p.save(2, M("40"), ""), {Reply::Yes, Reply::Yes, Reply::OK});
    EXPECT_EQ(asked.prompts.at(1).box.text, "Is this the FINAL Transaction for Ann Lane?");
    EXPECT_EQ(titles(), (Titles{"Category Status?", "Last CC Payment Transaction?", "CC Operation Done"}));
    EXPECT_TRUE(tp.ui.log().empty());
    const std::string batch = cc("PdSPScc091426.txt");
    // The one line carries 60.00 + 40.00 = 100.00. This check also proves that the file exists,
    // without which the next one would pass on an empty string.
    EXPECT_NE(batch.find("auth\tauthpostauth\t100.00\tAnn Lane\t"), std::string::npos);
    EXPECT_EQ(batch.find("\t60.00\t"), std::string::npos);
}

// With no card record for the account the offer returns false before any box opens.
TEST_F(CardTest, NoCardNoQuestion) {
    PaymentEntry p(st, ShownAccount(st));
    EXPECT_FALSE(answer(p.offerCardOnFile()));
    EXPECT_TRUE(asked.prompts.empty());
}

}  // namespace
}  // namespace quill
