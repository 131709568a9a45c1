// Golden bytes of the transaction record, the older record it replaced, and the file's opening.
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/Files.h"
#include "books/TransactionRecord.h"
#include "support/GoldenBytes.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::F64At;
using test::I16At;
using test::I64At;
using test::TextAt;

// Fixes the byte layout of the transaction record by encoding known values and reading them back
// at literal offsets, so a moved or resized field fails at once. Money is stored as a 64-bit count
// of ten-thousandths, which turns 125.50 into 1255000. The sample record serves both the layout
// test and the file opening test. The conversion test instead writes an older record field by
// field, decodes and converts it, and compares the result with the 330 byte layout.
TransactionRecord SampleTransaction() {
    TransactionRecord t;
    t.PostingDate = DateTime::fromYmd(2026, 9, 14);
    t.Account = -310;
    t.Reference = "Check 1001 and more";   // 19 characters: cut to 16
    t.TotalPaid = Money::fromCents(12550);
    t.Category = 3;
    t.Amount = Money::fromCents(10000);
    t.Tax = Money::fromCents(725);
    t.Memo = "Fall";
    t.Method = 3;
    t.ApportionClasses[1] = 12;
    t.ApportionClasses[25] = 520;
    t.ApportionAmounts[1] = Money::fromCents(5000);
    t.ApportionAmounts[25] = Money::fromCents(-1);
    return t;
}

TEST(TransactionRecordTest, EveryFieldAtItsOffset) {
    const std::string b = SampleTransaction().encode();
    ASSERT_EQ(b.size(), 330u);
    EXPECT_EQ(F64At(b, 0), DateTime::fromYmd(2026, 9, 14).serial);
    EXPECT_EQ(I16At(b, 8), -310);
    EXPECT_EQ(TextAt(b, 10, 16), "Check 1001 and m");
    EXPECT_EQ(I64At(b, 26), 1255000);
    EXPECT_EQ(I16At(b, 34), 3);
    EXPECT_EQ(I64At(b, 36), 1000000);
    EXPECT_EQ(I64At(b, 44), 72500);
    EXPECT_EQ(TextAt(b, 52, 12), "Fall        ");
    EXPECT_EQ(I16At(b, 64), 3);
    // Slots 0 to 25 take 26 * 2 = 52 bytes, so the amounts start at 66 + 52 = 118. Those take 26 *
    // 8 = 208 bytes and end at 326, leaving four bytes up to 330.
    EXPECT_EQ(I16At(b, 66), 0);            // slot 0
    EXPECT_EQ(I16At(b, 68), 12);
    EXPECT_EQ(I16At(b, 66 + 50), 520);     // slot 25
    EXPECT_EQ(I64At(b, 118), 0);
    EXPECT_EQ(I64At(b, 126), 500000);
    // Minus one cent is -100 ten-thousandths, which shows that the sign survives in the last slot.
    EXPECT_EQ(I64At(b, 118 + 200), -100);
    EXPECT_EQ(TextAt(b, 326, 4), "    ");
    EXPECT_EQ(TransactionRecord::decode(b).encode(), b);
}

TEST(TransactionRecordTest, AnOldRecordKeepsItsFieldsAndFifteenApportionSlots) {
    ByteWriter w;
    w.date(DateTime::fromYmd(2024, 10, 1));
    w.i16(-501);
    w.str("Check 1001", 16);
    w.money(Money::fromWhole(80));
    w.i16(1);
    w.money(Money::fromWhole(80));
    w.money(Money{});
    w.str("memo", 12);
    w.i16(2);
    // Slot 0 gets 100, not zero, so the zero expected after conversion proves that the slot is
    // cleared and not copied.
    for (int i = 0; i <= 15; ++i) w.i16(static_cast<std::int16_t>(100 + i));
    for (int i = 0; i <= 15; ++i) w.money(Money::fromWhole(i));
    w.str("rsv!", 4);
    const std::string old = w.take();
    // 66 bytes of leading fields, 16 * 2 for the classes, 16 * 8 for the amounts and 4 at the end
    // make 230.
    ASSERT_EQ(old.size(), OldTransactionRecord::Length);

    const std::string b = TransactionFromOld(OldTransactionRecord::decode(old)).encode();
    ASSERT_EQ(b.size(), 330u);
    // Both layouts agree up to the apportion slots, so the leading bytes must come through
    // unchanged.
    EXPECT_EQ(b.substr(0, 66), old.substr(0, 66));
    EXPECT_EQ(I16At(b, 66), 0);                  // slot 0 zero
    EXPECT_EQ(I16At(b, 66 + 2 * 15), 115);
    EXPECT_EQ(I16At(b, 66 + 2 * 16), 0);         // slots 16..25 zero
    EXPECT_EQ(I64At(b, 118), 0);
    EXPECT_EQ(I64At(b, 118 + 8 * 15), 150000);
    EXPECT_EQ(I64At(b, 118 + 8 * 16), 0);
    EXPECT_EQ(TextAt(b, 326, 4), "rsv!");
}

TEST(TransactionRecordTest, OpeningCountsWholeRecordsAndReportsAPartialTail) {
    test::TempDir dir;
    // 330 + 7 bytes hold one whole record and a tail of 7. The tail is reported in the outcome and
    // does not make the opening fail.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "trans.dat", SampleTransaction().encode() + std::string(7, 'x')));
    FileOutcome out;
    RecordFile f = OpenTransactionFile(dir.path(), out);
    ASSERT_TRUE(out);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.partialBytes, 7u);
    EXPECT_EQ(TransactionRecord::decode(*f.read(1)).Account, -310);

    RecordFile none = OpenTransactionFile(dir.path() / "gone", out);
    EXPECT_EQ(out.problem, FileProblem::FolderMissing);
    EXPECT_FALSE(none.isOpen());
}

}  // namespace
}  // namespace quill
