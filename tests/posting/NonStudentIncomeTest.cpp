// Non-student income: "NSIC.DAT", the payments booked to its categories in TRANS.DAT (byte for
// byte), the change and the void, and the transaction-number lookup with its refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "posting/NonStudentIncome.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

// Drives non-student income payments through their windows with scripted replies and compares what
// lands on disk with records put together by hand. The fixture seeds a location with categories 1,
// 2 and 4 in use, so a test can pay into an untaxed or a taxed category and can also reach for an
// unused one. A payment goes through method, total and one or more saves; it is Saved while money
// remains and Recorded once the total is used up. Change, void and lookup then start from a
// transaction that an earlier payment wrote. Expected builds the 330 bytes without the production
// codec, so an error in the codec cannot cancel itself out.
Money M(const char* text) { return *Money::parse(text); }

// Little-endian pieces of an expected record, written without the codec.
std::string LE(std::uint64_t v, int n) {
    // The lowest byte goes out first, so 21 over two bytes becomes 15 00 in hex. Because n sets
    // the width, higher bytes of v are dropped without notice.
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}
// Passing through the signed and then the unsigned 16-bit type keeps the two's complement pattern,
// so -1 is written as FF FF.
std::string I16(int v) { return LE(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2); }
std::string I64(std::int64_t v) { return LE(static_cast<std::uint64_t>(v), 8); }
// The bit pattern is copied because a plain cast would convert 46279.0 to the integer 46279 and
// lose the floating-point layout stored in the record.
std::string F64(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return LE(u, 8);
}

// The tests fill this by position, so the order of the members matters as much as their defaults.
// Text members must arrive already padded to the width noted beside them, since bytes() neither
// pads nor cuts. Categories are given as stored, 20 above the number in the window: category 1 is
// 21 here.
struct Expected {
    double date = 0;
    int account = 0;
    std::string reference;   // 16
    std::int64_t total = 0;  // ten-thousandths
    int category = 0;
    std::int64_t amount = 0;
    std::int64_t tax = 0;
    std::string memo;        // 12
    int method = 0;
    std::string reserved = "    ";
    std::string bytes() const {
        // These fields take 8+2+16+8+2+8+8+12+2 = 66 bytes; the 52, 208 and 4 that follow bring
        // the record to 330, the stride used by record() and count().
        std::string b = F64(date) + I16(account) + reference + I64(total) + I16(category) + I64(amount) + I64(tax) +
                        memo + I16(method);
        b += std::string(52, '\0');    // apportion classes
        b += std::string(208, '\0');   // apportion amounts
        b += reserved;
        return b;
    }
};

// 14 September 2026 as a day count from 30 December 1899.
const double Sep14 = 46279;

// Each test starts with these categories already written to disk. Names are padded to nine
// characters and rates are fractions, so 0.0825 means 8.25 %. Category 1 keeps a rate of zero,
// which gives the tests an untaxed case.
struct NonStudentIncomeTest : test::PostingFixture {
    NonStudentIncomeTest() {
        NonStudentCategories c = NonStudentCategories::NewYear();
        c.Names[1] = "T-SHIRTS ";
        c.Names[2] = "SHOES    ";
        c.Rates[2] = 0.08;
        c.Names[4] = "BOOKS    ";
        c.Rates[4] = 0.0825;
        EXPECT_TRUE(c.write(st.LocationFolder));
    }
    // Record numbers start at 1, so record 2 begins at byte 330. Asking for one well past the end
    // makes substr throw.
    std::string record(long k) { return file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330); }
    // Integer division ignores an incomplete record at the end, so a test that needs an exact
    // length has to check it separately.
    long count() { return static_cast<long>(file("TRANS.DAT").size() / 330); }
    // The text between the fixed lines of the data-entry problem box.
    std::string entryProblem(std::size_t box) {
        const auto& m = asked.prompts;
        EXPECT_LT(box, m.size());
        // EXPECT_LT reports the failure but lets the function go on, so this return keeps the
        // index below within range.
        if (box >= m.size()) return "";
        EXPECT_EQ(m[box].box.title, "Quillastep Data Entry Problem");
        const std::string& t = m[box].box.text;
        const std::string lead = "references valid data.\r\n\r\n";
        const auto a = t.find(lead);
        const auto b = t.find("\r\n\r\nPlease, enter again");
        // With either marker missing the whole text comes back, so the failed comparison shows
        // what the box really said.
        if (a == std::string::npos || b == std::string::npos) return t;
        return t.substr(a + lead.size(), b - a - lead.size());
    }
    // Books a payment whose single allocation uses the whole total; a smaller amount would end as
    // Saved and fail here. An ASSERT that fails leaves only this helper, and the calling test
    // carries on. Reading titles() at the end also clears the prompts gathered so far, so the
    // caller's next titles() holds just its own boxes.
    void post(const char* total, int category, const char* amount, PayMethod m = PayMethod::Cash) {
        NonStudentPayment p(st);
        p.chooseMethod(m);
        ASSERT_TRUE(answer(p.changeTotal(total)));
        p.leaveTotal(total);
        ASSERT_EQ(answer(p.save(category, amount, "", ""), {Reply::OK}), NonStudentPayment::Outcome::Recorded);
        EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    }
    // Questions are expected to reach the test through answer(). Anything in the Ui log means a
    // rule went round that path, and the check runs after every test of this fixture.
    ~NonStudentIncomeTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a rule used the Ui itself"; }
};

// The fixture has already written NSIC.DAT, so it is removed first to reach the missing-file case.
// Items starts at -1 to show that read() really sets it to 0.
TEST_F(NonStudentIncomeTest, AFreshLocationListsTenCategoriesNotInUse) {
    std::filesystem::remove(st.LocationFolder / "NSIC.DAT");
    int items = -1;
    NonStudentCategories c = NonStudentCategories::read(st.LocationFolder, &items);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(c.line(1), "1 ---------  0.000%");
    EXPECT_EQ(c.line(10), "10 ---------  0.000%");
    // The payment window's form pads the number to two places, so 1 lines up under 10; line() does
    // not pad.
    EXPECT_EQ(c.paymentLine(1), " 1 ---------  0.000%");
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(c.notInUse(k)) << k;
    std::string expected;
    for (int k = 0; k < 10; ++k) expected += "\"---------\"\r\n";
    for (int k = 0; k < 10; ++k) expected += "0\r\n";
    EXPECT_EQ(c.text(), expected);
}

// Category 3 takes the name category 4 already has, which shows that duplicate names are accepted.
// The file holds ten quoted names and then ten rates, so changing one category touches two
// separate places in it.
TEST_F(NonStudentIncomeTest, NamingACategoryRewritesTheFileWhole) {
    ASSERT_EQ(answer(SaveNonStudentCategory(st, 3, "BOOKS", "0.06")), NonStudentCategorySave::Saved);
    const std::string expected =
        "\"T-SHIRTS \"\r\n\"SHOES    \"\r\n\"BOOKS    \"\r\n\"BOOKS    \"\r\n"
        "\"---------\"\r\n\"---------\"\r\n\"---------\"\r\n\"---------\"\r\n\"---------\"\r\n\"---------\"\r\n"
        "0\r\n0.08\r\n0.06\r\n0.0825\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    EXPECT_EQ(file("NSIC.DAT"), expected);
    NonStudentCategories c = NonStudentCategories::read(st.LocationFolder);
    EXPECT_EQ(c.Names[3], "BOOKS    ");
    EXPECT_DOUBLE_EQ(c.Rates[3], 0.06);
    EXPECT_EQ(c.line(3), "3 BOOKS      6.000%");
    EXPECT_FALSE(c.notInUse(3));

    // 8.25 is not above 99: taken as typed.
    ASSERT_EQ(answer(SaveNonStudentCategory(st, 3, "BOOKS", "8.25")), NonStudentCategorySave::Saved);
    // The typed figure is kept as a fraction, and the display multiplies it by 100: 8.25 shows as
    // 825.000%, while 0.06 shows as 6.000%.
    EXPECT_EQ(NonStudentCategories::read(st.LocationFolder).line(3), "3 BOOKS      825.000%");
    // Nine dashes: not in use again.
    ASSERT_EQ(answer(SaveNonStudentCategory(st, 3, "---------", "0")), NonStudentCategorySave::Saved);
    EXPECT_TRUE(NonStudentCategories::read(st.LocationFolder).notInUse(3));
    // A longer name is cut to nine characters.
    ASSERT_EQ(answer(SaveNonStudentCategory(st, 5, "SOUVENIRS2", "")), NonStudentCategorySave::Saved);
    EXPECT_EQ(NonStudentCategories::read(st.LocationFolder).Names[5], "SOUVENIRS");
}

TEST_F(NonStudentIncomeTest, InvalidNamesAndRatesAreRefusedAndNothingIsWritten) {
    const std::string before = file("NSIC.DAT");
    struct Case {
        int category;
        const char* name;
        const char* rate;
    };
    // The cases cover a rate above 99, a negative rate, an empty name and a category below 1. One
    // message serves for all of them.
    for (const Case& c : {Case{3, "BOOKS", "100"}, Case{3, "BOOKS", "-1"}, Case{3, "", "0"}, Case{0, "BOOKS", "0"}}) {
        // Clearing the prompts makes index 0 below the box of this case and not that of an earlier
        // one.
        asked = {};
        EXPECT_EQ(answer(SaveNonStudentCategory(st, c.category, c.name, c.rate), {Reply::OK}), NonStudentCategorySave::Refused)
            << c.rate;
        EXPECT_EQ(entryProblem(0), "Those are not valid numbers.");
        EXPECT_EQ(file("NSIC.DAT"), before);
    }
}

// The total of 100 is split 60 and 40, so the first save leaves the payment open and the second
// completes it. Both records carry the full 1000000 as total beside their own amount. Category 1
// has no rate and gives an empty tax text; category 2 shows the split rounded to cents, 37.04 and
// 2.96.
TEST_F(NonStudentIncomeTest, APaymentSplitOverTwoCategoriesWritesTwoRecordsByteForByte) {
    NonStudentPayment p(st);
    EXPECT_EQ(p.nextTransNumber(), 1);
    p.chooseMethod(PayMethod::Check);
    EXPECT_EQ(p.totalCaption(), "TOTAL Check");
    ASSERT_TRUE(answer(p.changeTotal("100.00")));
    p.leaveTotal("100.00");
    EXPECT_EQ(answer(p.save(1, "60", "1234", "Spring sale")), NonStudentPayment::Outcome::Saved);
    EXPECT_EQ(p.caption(), "$40.00 Unallocated Balance - Enter an Additional Payment");
    EXPECT_EQ(p.nextTransNumber(), 2);
    EXPECT_EQ(p.taxSplitText(), "");
    EXPECT_EQ(answer(p.save(2, "40", "1234", ""), {Reply::OK}), NonStudentPayment::Outcome::Recorded);
    EXPECT_EQ(asked.prompts.at(0).box.text, "Operation has been completed.");
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    EXPECT_EQ(p.caption(), "This Payment Has Been Recorded");
    EXPECT_EQ(p.taxSplitText(), " Amount: $37.04 + Tax: $2.96");
    EXPECT_EQ(st.TransCount, 2);

    ASSERT_EQ(count(), 2);
    Expected a{Sep14, 0, PadField("1234", 16), 1000000, 21, 600000, 0, PadField("Spring sale", 12), 3};
    EXPECT_EQ(record(1), a.bytes());
    // 40 at 8 %: net 37.0370 and tax 2.9630.
    Expected b{Sep14, 0, PadField("1234", 16), 1000000, 22, 400000, 29630, std::string(12, ' '), 3};
    EXPECT_EQ(record(2), b.bytes());
    // Recorded: the next touch closes the window.
    EXPECT_EQ(answer(p.save(1, "1", "", "")), NonStudentPayment::Outcome::CloseWindow);
    // A recorded payment accepts no further input: choosing a category also asks for the window to
    // close, and Esc leaves without the unallocated warning.
    EXPECT_EQ(answer(p.chooseCategory(1)), NonStudentPayment::Choice::CloseWindow);
    EXPECT_TRUE(answer(p.escape()));
}

// At 8.25 %, 100 / 1.0825 rounds to 92.3788 and the tax on that to 7.6213. Together they make
// 100.0001, one ten-thousandth more than was paid, and "-1  " in the reserved field records that
// difference. In the 8 % tests the parts add up exactly and the field stays blank.
TEST_F(NonStudentIncomeTest, MethodsAndTheTaxCorrectionAreStored) {
    struct Case {
        PayMethod method;
        const char* card;
        int code;
        const char* reference;
    };
    for (const Case& c : {Case{PayMethod::Cash, "", 4, "Cash"}, Case{PayMethod::Charge, "", 0, "4111"},
                          Case{PayMethod::Charge, "MasterCard", 1, "4111"}, Case{PayMethod::Charge, "Discover", 2, "4111"},
                          Case{PayMethod::Charge, "Amer Exp", 6, "4111"}, Case{PayMethod::None, "", 0, "77"}}) {
        NonStudentPayment p(st);
        p.chooseMethod(c.method);
        // With no card chosen a charge is stored as code 0, the same code as a payment with no
        // method, so the code alone does not tell those two apart.
        if (*c.card) p.chooseCard(c.card);
        ASSERT_TRUE(answer(p.changeTotal("100")));
        ASSERT_EQ(answer(p.save(4, "100", c.reference, ""), {Reply::OK}), NonStudentPayment::Outcome::Recorded);
        // 100 at 8.25 %: Amount 100.0001, Tax 7.6213; what was allocated is kept beside it.
        Expected e{Sep14, 0, PadField(c.reference, 16), 1000000, 24, 1000001, 76213, std::string(12, ' '), c.code, "-1  "};
        EXPECT_EQ(record(count()), e.bytes()) << c.code;
    }
    EXPECT_EQ(titles(), Titles(6, "Quillastep Ok . . ."));
}

// One payment object goes through every refusal in turn, so each stop must leave it usable for the
// next attempt. The closing count of 0 covers them all together.
TEST_F(NonStudentIncomeTest, TheQuestionsAndRefusalsOfASave) {
    NonStudentPayment p(st);
    p.chooseMethod(PayMethod::Check);
    ASSERT_TRUE(answer(p.changeTotal("50")));
    // No category.
    EXPECT_EQ(answer(p.save(0, "50", "1", "")), NonStudentPayment::Outcome::Stopped);
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(p.lastStop(), NonStudentPayment::StopReason::NoCategory);
    // A category not in use: the help, nothing written.
    EXPECT_EQ(answer(p.chooseCategory(3)), NonStudentPayment::Choice::NotInUse);
    // Saving under an unused category shows the help a second time, although choosing it has
    // already done so.
    EXPECT_EQ(answer(p.save(3, "50", "1", "")), NonStudentPayment::Outcome::Stopped);
    EXPECT_EQ(helpShown, (std::vector<std::string>{"Entering A Payment", "Entering A Payment"}));
    // No reference for a check: No keeps it unsaved.
    EXPECT_EQ(answer(p.save(1, "50", "", ""), {Reply::No}), NonStudentPayment::Outcome::Stopped);
    EXPECT_EQ(p.lastStop(), NonStudentPayment::StopReason::Reference);
    EXPECT_EQ(asked.prompts.back().box.text, "You have not entered a Check/Charge Reference.  Save anyway?");
    EXPECT_EQ(titles(), Titles{"Have You Forgotten Something?"});
    // More than the total: No.
    EXPECT_EQ(answer(p.save(1, "60", "1", ""), {Reply::No}), NonStudentPayment::Outcome::Stopped);
    EXPECT_EQ(asked.prompts.back().box.text,
              "You entered an amount greater than the TOTAL PAID!\r\n\r\nHow can that be?  Are you sure?");
    EXPECT_EQ(asked.prompts.back().box.icon, MsgIcon::Warning);
    EXPECT_EQ(titles(), Titles{"Amount Exceeds TOTAL PAID!"});
    // Nothing allocated: the help.
    EXPECT_EQ(answer(p.save(1, "", "1", "")), NonStudentPayment::Outcome::Stopped);
    EXPECT_EQ(p.lastStop(), NonStudentPayment::StopReason::Help);
    EXPECT_EQ(count(), 0);
    // Esc with the total unallocated: Cancel stays.
    EXPECT_FALSE(answer(p.escape(), {Reply::Cancel}));
    EXPECT_EQ(asked.prompts.back().box.text, "You have an\r\nUnallocated Balance!!");
    EXPECT_EQ(asked.prompts.back().box.defaultButton, 2);
    EXPECT_TRUE(answer(p.escape(), {Reply::OK}));
    EXPECT_EQ(titles(), (Titles{"Warning!", "Warning!"}));
}

// Each changeTotal call stands for the box's text after one keystroke. Going from 60 to 600 passes
// 500 and asks; going on to 6000 does not ask again, because the amount was already above. The
// limit is met at 60000, which clears the total instead of keeping 6000.
TEST_F(NonStudentIncomeTest, TheTotalBoxAsItIsTyped) {
    NonStudentPayment p(st);
    // A total beginning with 0 or a point is emptied at its first keystroke.
    EXPECT_FALSE(answer(p.changeTotal("0")));
    EXPECT_FALSE(answer(p.changeTotal(".")));
    EXPECT_EQ(asked.beeps, 2);
    // Passing 500 shows the amount once, at the keystroke that passes it.
    EXPECT_TRUE(answer(p.changeTotal("6")));
    EXPECT_TRUE(answer(p.changeTotal("60")));
    EXPECT_TRUE(answer(p.changeTotal("600"), {Reply::OK}));
    EXPECT_EQ(asked.prompts.back().box.text, "Check Amount is $600.00.\r\nAre you sure?");
    EXPECT_TRUE(answer(p.changeTotal("6000")));
    EXPECT_EQ(titles(), Titles{"Check Amount?"});
    EXPECT_FALSE(answer(p.changeTotal("60000")));   // above 8000
    EXPECT_EQ(p.total(), Money{});
    EXPECT_EQ(p.unallocated(), Money{});
}

TEST_F(NonStudentIncomeTest, TheTransactionLookupAndItsRefusals) {
    post("25", 1, "25");
    // A student's payment and a void beside it.
    TransactionRecord student;
    student.Account = 26;
    student.Category = 1;
    // The void is built from record 1 but appended as record 3, so record 1 stays a live payment
    // for the lookup to find.
    TransactionRecord voided = VoidedNonStudentPayment(TransactionRecord::decode(record(1)), tp.clock.today());
    RecordFile f(st.LocationFolder / "TRANS.DAT", 330);
    ASSERT_TRUE(f.open());
    ASSERT_EQ(f.append(student.encode()), 2);
    ASSERT_EQ(f.append(voided.encode()), 3);
    f.close();

    struct Case {
        const char* typed;
        long found;
        const char* problem;
    };
    // The number is read from the start of the text, so "1 please" finds record 1 and "abc" counts
    // as no number. With three records on file, 4 lies just past the end. Records 2 and 3 exist
    // but are refused with a different message.
    for (const Case& c : {Case{"1", 1, ""}, Case{"1 please", 1, ""}, Case{"0", 0, "Can not find that income transaction."},
                          Case{"4", 0, "Can not find that income transaction."},
                          Case{"abc", 0, "Can not find that income transaction."},
                          Case{"2", 0, "That is not a non-student income transaction."},
                          Case{"3", 0, "That is not a non-student income transaction."}}) {
        asked = {};
        std::vector<test::Given> given{std::string(c.typed)};
        // The second reply is scripted only when a problem box is due, because a successful lookup
        // asks for the number and nothing else.
        if (*c.problem) given.push_back(Reply::OK);
        EXPECT_EQ(answer(AskNonStudentTransaction(st), given), c.found) << c.typed;
        EXPECT_EQ(asked.prompts.at(0).inputTitle, "Change / Void What Transaction");
        EXPECT_EQ(asked.prompts.at(0).inputPrompt,
                  "Enter the Number of the Non-Student income transaction which you want to change or void.");
        // Prompt 0 is the number box itself, so the problem box is at index 1.
        if (*c.problem) EXPECT_EQ(entryProblem(1), c.problem) << c.typed;
        else EXPECT_EQ(asked.prompts.size(), 1u);
    }
    // An empty answer or Cancel ends quietly.
    asked = {};
    // The result is 0, as for a refusal; only the missing problem box in the titles tells the two
    // apart.
    EXPECT_EQ(answer(AskNonStudentTransaction(st), {std::string()}), 0);
    EXPECT_EQ(answer(AskNonStudentTransaction(st), {test::Given::Cancelled()}), 0);
    EXPECT_EQ(titles(), (Titles{"Change / Void What Transaction", "Change / Void What Transaction"}));
}

TEST_F(NonStudentIncomeTest, ChangingARecordRedatesItAndMovesItToTheNewCategory) {
    post("100", 1, "100");
    // The new date has to be set before the window is built. It shows up in the label and, as six
    // days after the original, in the stored record.
    st.IncomeDate = "9/20/2026";
    NonStudentPaymentChange c(st, 1);
    ASSERT_TRUE(c.loaded());
    // The window gives back 1 for the stored 21, so the 20 is taken off on loading and added again
    // on saving, where category 2 becomes 22.
    EXPECT_EQ(c.category(), 1);
    EXPECT_EQ(c.transLabel(), "Trans No \r\n1");
    EXPECT_EQ(c.dateLabel(), "This changed payment will be dated Sep 20 2026.");
    EXPECT_EQ(c.totalText(), "100");
    EXPECT_EQ(c.amountText(), "100");
    EXPECT_EQ(c.referenceText(), PadField("Cash", 16));
    EXPECT_TRUE(answer(c.changeTotal("120")));
    EXPECT_EQ(answer(c.save(2, "120", "Cash", "Shoe sale"), {Reply::OK}), NonStudentChangeOutcome::Changed);
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    // 120 at 8 %: net 111.1111, tax 8.8889.
    Expected e{Sep14 + 6, 0, PadField("Cash", 16), 1200000, 22, 1200000, 88889, PadField("Shoe sale", 12), 4};
    EXPECT_EQ(record(1), e.bytes());
    // The change overwrites the record in place, so the transaction number stays valid and no
    // second record appears.
    EXPECT_EQ(count(), 1);
}

// Seven bad inputs go to one window, and the record must come through all of them unchanged. They
// give seven beeps but only six help screens, so the two counts are checked separately.
TEST_F(NonStudentIncomeTest, TheChangeWindowRefusesACategoryNotInUseAndABadTotal) {
    post("100", 1, "100");
    const std::string before = record(1);
    NonStudentPaymentChange c(st, 1);
    EXPECT_FALSE(answer(c.chooseCategory(5)));
    EXPECT_EQ(answer(c.save(5, "100", "Cash", "")), NonStudentChangeOutcome::Refused);
    EXPECT_EQ(answer(c.save(0, "100", "Cash", "")), NonStudentChangeOutcome::Refused);
    EXPECT_EQ(answer(c.save(1, "-5", "Cash", "")), NonStudentChangeOutcome::Refused);
    EXPECT_FALSE(answer(c.changeTotal("9000")));
    EXPECT_FALSE(answer(c.leaveTotal("")));
    EXPECT_EQ(answer(c.save(1, "50", "Cash", "")), NonStudentChangeOutcome::Refused);
    EXPECT_EQ(asked.beeps, 7);
    EXPECT_EQ(helpShown, std::vector<std::string>(6, "Changing A Non-Student Payment"));
    EXPECT_EQ(record(1), before);
}

TEST_F(NonStudentIncomeTest, VoidingKeepsTheRecordInTheVoidForm) {
    post("30", 2, "30");
    // The clock moves on after the payment so that the two dates differ: the void text carries 2
    // October while the posting date stays 14 September.
    tp.clock.setYmdHms(2026, 10, 2);
    NonStudentPaymentChange c(st, 1);
    // An amount of 0 asks for a void, and so does the empty amount further down. Cancel leaves the
    // record in category 22 and the window ready for another save.
    EXPECT_EQ(answer(c.save(2, "0", "Cash", ""), {Reply::Cancel}), NonStudentChangeOutcome::Stopped);
    EXPECT_EQ(asked.prompts.back().box.text, "About to Void this Payment Transaction!");
    EXPECT_EQ(asked.prompts.back().box.defaultButton, 2);
    EXPECT_EQ(titles(), Titles{"Void A Payment"});
    EXPECT_EQ(TransactionRecord::decode(record(1)).Category, 22);

    EXPECT_EQ(answer(c.save(2, "", "Cash", ""), {Reply::OK, Reply::OK}), NonStudentChangeOutcome::Voided);
    EXPECT_EQ(titles(), (Titles{"Void A Payment", "Quillastep Ok . . ."}));
    // Total, category, amount and tax drop to zero, while posting date, account and method code 4
    // survive. Reference and memo are overwritten with the void text.
    Expected v{Sep14, 0, PadField("Void 10/02/2026", 16), 0, 0, 0, 0, PadField("Void", 12), 4};
    EXPECT_EQ(record(1), v.bytes());
    // A voided record cannot be opened again.
    EXPECT_FALSE(NonStudentPaymentChange(st, 1).loaded());
}

}  // namespace
}  // namespace quill
