// The ledger record and its file, and the income-category file.
#include <gtest/gtest.h>

#include <cstring>

#include "PostingFixture.h"
#include "common/Files.h"
#include "books/ChargeRecord.h"
#include "books/LedgerFiles.h"
#include "posting/IncomeCategories.h"
#include "support/GoldenBytes.h"

namespace quill {
namespace {

using test::F64At;
using test::I16At;
using test::I64At;
using test::TextAt;

// Checks the stored form of ledger records, ledger files and income categories by comparing real
// bytes and text with values built by hand. LittleEndian lays out an integer byte by byte, lowest
// first, so the expected record does not depend on the encoder under test. The file tests work in
// a temporary folder, write through the class and then read the folder directly, so a fault shared
// by writing and reading back would still show.
std::string LittleEndian(std::uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

TEST(ChargeRecordCodec, GoldenBytes) {
    ChargeRecord r;
    r.ChargeDate = DateTime::fromYmd(2026, 9, 14);
    r.Category = 3;
    r.Amount = Money::fromWhole(-45);
    r.Description = "Adjrefund";
    const std::string b = r.encode();

    // Dates are stored as a double counting days from 30 December 1899, which puts 14 September
    // 2026 at 46279.
    double serial = 46279.0;
    std::uint64_t bits;
    // The raw bits are copied because a cast to an integer would convert the value and lose the
    // floating-point layout.
    std::memcpy(&bits, &serial, 8);
    // Money is held in ten-thousandths, so -45 becomes -450000. The cast to unsigned keeps its
    // two's complement bits for the shifts. The nine letters of the memo are padded with seven
    // blanks to 16.
    const std::string expected = LittleEndian(bits, 8) + LittleEndian(3, 2) +
                                 LittleEndian(static_cast<std::uint64_t>(-450000LL), 8) + "Adjrefund       ";
    // 8 + 2 + 8 + 16 bytes. The reads at fixed offsets below rely on this length, so a wrong one
    // stops the test.
    ASSERT_EQ(b.size(), 34u);
    EXPECT_EQ(b, expected);
    EXPECT_EQ(F64At(b, 0), 46279.0);
    EXPECT_EQ(I16At(b, 8), 3);
    EXPECT_EQ(I64At(b, 10), -450000);
    EXPECT_EQ(TextAt(b, 18, 16), "Adjrefund       ");

    ChargeRecord back = ChargeRecord::decode(b);
    EXPECT_EQ(back.ChargeDate, r.ChargeDate);
    EXPECT_EQ(back.Category, 3);
    EXPECT_EQ(back.Amount, r.Amount);
    // Encoding the decoded record again also covers the description, which is not compared
    // directly.
    EXPECT_EQ(back.encode(), b);
}

TEST(ChargeRecordCodec, ALongMemoIsCutToSixteen) {
    ChargeRecord r;
    r.Description = "Costume for the spring show";
    // The cut counts characters, not words: the sixteenth here is the blank after "the".
    EXPECT_EQ(TextAt(r.encode(), 18, 16), "Costume for the ");
}

TEST(LedgerFile, NamesCarryTheNumberPlainly) {
    struct Case { AccountKind kind; int number; const char* name; };
    for (const Case& c : {Case{AccountKind::Student, 26, "ST26.DAT"}, Case{AccountKind::Family, 108, "FM108.DAT"},
                          Case{AccountKind::Student, 32000, "ST32000.DAT"}, Case{AccountKind::Family, 1, "FM1.DAT"}})
        EXPECT_EQ(LedgerFileName(c.kind, c.number), c.name);
}

TEST(LedgerFile, CreatedByTheFirstAppendAndAppendedInOrder) {
    test::TempDir dir;
    LedgerFile ledger(dir.path(), AccountKind::Student, 26);
    // Asking for the count or the records of an absent ledger gives nothing and must not create
    // the file.
    EXPECT_EQ(ledger.count(), 0);
    EXPECT_TRUE(ledger.readAll().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ST26.DAT"));

    ChargeRecord a;
    a.Category = 1;
    a.Amount = Money::fromWhole(85);
    a.Description = "Sept";
    ChargeRecord b = a;
    b.Category = 2;
    // The result is the position of the new record, counted from 1.
    EXPECT_EQ(ledger.append(a), 1);
    EXPECT_EQ(ledger.append(b), 2);
    EXPECT_EQ(dir.read("ST26.DAT"), a.encode() + b.encode());
    auto all = ledger.readAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Category, 2);
}

TEST(LedgerFile, FoundWhateverTheCaseOfItsName) {
    test::TempDir dir;
    // 34 blanks are exactly one record long, enough for a count of 1 without meaningful contents.
    dir.write("st26.dat", std::string(34, ' '));
    EXPECT_EQ(LedgerFile(dir.path(), AccountKind::Student, 26).count(), 1);
}

TEST(LedgerFile, OnlyLedgerNamesAreTakenForLedgers) {
    struct Case { const char* name; bool ledger; };
    // Digits alone may stand between ST or FM and .DAT, in either case. That keeps out
    // STUDENT.DAT, and also a ledger set aside under the added ".deleted".
    for (const Case& c : {Case{"ST26.DAT", true}, Case{"fm108.dat", true}, Case{"St1.Dat", true},
                          Case{"ST.DAT", false}, Case{"ST2A.DAT", false}, Case{"STUDENT.DAT", false},
                          Case{"FM12.BAK", false}, Case{"XX12.DAT", false}, Case{"ST26.DAT.deleted", false}})
        EXPECT_EQ(IsLedgerFileName(c.name), c.ledger) << c.name;
}

TEST(LedgerFile, CutBackRenamedAndRemovedAsAWhole) {
    test::TempDir dir;
    const LedgerFile st(dir.path(), AccountKind::Student, 26);
    const LedgerFile fm(dir.path(), AccountKind::Family, 108);
    ChargeRecord a;
    a.Category = 1;
    a.Amount = Money::fromWhole(85);
    a.Description = "Sept";
    ChargeRecord b = a;
    b.Description = "Oct";
    ASSERT_EQ(fm.append(a), 1);
    ASSERT_EQ(fm.append(b), 2);
    EXPECT_EQ(fm.bytes(), 68u);
    // cutTo takes a length in bytes, not a record count: 68 cut to 34 leaves the first record.
    ASSERT_TRUE(fm.cutTo(ChargeRecord::Length));
    EXPECT_EQ(dir.read("FM108.DAT"), a.encode());

    EXPECT_FALSE(st.exists());
    // A rename may cross from a family name to a student name; the bytes move unchanged.
    ASSERT_TRUE(fm.renameTo(st));
    EXPECT_FALSE(fm.exists());
    EXPECT_EQ(dir.read("ST26.DAT"), a.encode());
    EXPECT_EQ(st.asidePath(), dir / "ST26.DAT.deleted");

    ASSERT_TRUE(st.remove());
    EXPECT_FALSE(std::filesystem::exists(dir / "ST26.DAT"));
    EXPECT_TRUE(st.remove());   // gone already
}

TEST(IncomeCategoryFile, ANewYearFileIsSixtyItems) {
    test::TempDir dir;
    ASSERT_TRUE(IncomeCategories::NewYear().write(dir.path()));
    std::string expected;
    // Twenty labels come first, then twenty rates, then twenty kinds. A label is a number two
    // wide, a blank and nine characters.
    for (int i = 1; i <= 20; ++i) expected += "\"" + std::string(i < 10 ? " " : "") + std::to_string(i) + " ---------\"\r\n";
    for (int i = 1; i <= 20; ++i) expected += "0\r\n";
    for (int i = 1; i <= 20; ++i) expected += "\"V\"\r\n";
    EXPECT_EQ(dir.read("MONTHS.DAT"), expected);
}

TEST(IncomeCategoryFile, WrittenAndReadBackAlike) {
    test::TempDir dir;
    IncomeCategories c = test::SampleCategories();
    ASSERT_TRUE(c.write(dir.path()));
    const std::string text = dir.read("MONTHS.DAT");
    auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 60u);
    // Lines count from 0, so category n has its label at n - 1, its rate at n + 19 and its kind at
    // n + 39. Category 4 is therefore found at 3 and 23.
    EXPECT_EQ(lines[3], "\" 4 Books    \"");
    EXPECT_EQ(lines[23], "0.0825");
    EXPECT_EQ(lines[40], "\"T\"");
    EXPECT_EQ(lines[42], "\"45\"");

    int items = 0;
    IncomeCategories back = IncomeCategories::read(dir.path(), &items);
    EXPECT_EQ(items, 60);
    EXPECT_EQ(back.Labels, c.Labels);
    EXPECT_EQ(back.Rates, c.Rates);
    EXPECT_EQ(back.Kinds, c.Kinds);
    EXPECT_EQ(back.text(), text);
}

TEST(IncomeCategoryFile, AMissingOrShortFileLeavesTheRestNotInUse) {
    test::TempDir dir;
    // Starting from -1 shows that read sets the count to 0 itself when there is no file.
    int items = -1;
    IncomeCategories none = IncomeCategories::read(dir.path(), &items);
    EXPECT_EQ(items, 0);
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(none.notInUse(i)) << i;

    dir.write("Months.dat", "\" 1 Tuition  \"\r\n\" 2 Costume  \"\r\n");
    IncomeCategories part = IncomeCategories::read(dir.path(), &items);
    EXPECT_EQ(items, 2);
    EXPECT_FALSE(part.notInUse(2));
    EXPECT_TRUE(part.notInUse(3));
    // The two lines hold no kinds, so this "V" is the new-year default.
    EXPECT_EQ(part.kind(2), "V");
}

TEST(IncomeCategoryRules, NamesKindsAndUse) {
    IncomeCategories c = test::SampleCategories();
    EXPECT_EQ(c.name(1), "Tuition");
    EXPECT_EQ(c.name(6), "---------");
    EXPECT_TRUE(c.isTuition(1));
    EXPECT_FALSE(c.isTuition(2));
    EXPECT_EQ(c.fixedAmount(3), Money::fromWhole(45));
    EXPECT_EQ(c.fixedAmount(2), Money{});
    EXPECT_EQ(c.fixedAmount(5), Money{});   // the late fee is not a fixed charge
    EXPECT_FALSE(c.notInUse(1));
    EXPECT_TRUE(c.notInUse(6));
    // Numbers outside 1 to 20 count as not in use instead of reaching past the arrays.
    EXPECT_TRUE(c.notInUse(0));
    EXPECT_TRUE(c.notInUse(21));
    EXPECT_EQ(CategoryLabel(12, "Competition fees"), "12 Competiti");
}

TEST(IncomeCategoryRules, NotInUseLinesHoldTwoDashesAfterTheFirstCharacter) {
    struct Case { const char* line; bool notInUse; };
    // The pair of dashes may stand anywhere after the first character. "--" fails because one dash
    // is left once the first is skipped.
    for (const Case& c : {Case{" 6 ---------      - 0 -", true}, Case{" 2 Costume     $12.00", false},
                          Case{" 7 Pre--paid", true}, Case{"--", false}, Case{" 8 Mid-year", false}})
        EXPECT_EQ(IsNotInUseLine(c.line), c.notInUse) << c.line;
}

TEST(IncomeCategoryRules, TheHighestLateFeeCategoryCounts) {
    IncomeCategories c = IncomeCategories::NewYear();
    EXPECT_EQ(c.lateFeeCategory(), 0);
    c.Labels[5] = CategoryLabel(5, "LATE FEE");
    // The percent form of the label counts as a late fee too, and 17 wins over 5.
    c.Labels[17] = CategoryLabel(17, "LATE FEE%");
    EXPECT_EQ(c.lateFeeCategory(), 17);
}

TEST(IncomeCategoryRules, ListLines) {
    IncomeCategories c = test::SampleCategories();
    c.Labels[7] = CategoryLabel(7, "LATE FEE%");
    c.Kinds[7] = "5";
    EXPECT_EQ(c.listLine(1), "  1 Tuition    0.000%  Tuition");
    EXPECT_EQ(c.listLine(2), "  2 Costume    0.000%  Variable");
    EXPECT_EQ(c.listLine(3), "  3 Recital    0.000%  $45.00 - Fixed");
    EXPECT_EQ(c.listLine(4), "  4 Books      8.250%  Variable");
    // A late fee given in percent shows its kind as a percentage, and its line starts with one
    // blank fewer than the others.
    EXPECT_EQ(c.listLine(7), " 7 LATE FEE%  0.000%  5%");
}

}  // namespace
}  // namespace quill
