// The transaction file and the category lines of the shown account.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "books/TransactionFile.h"
#include "common/Files.h"
#include "core/MainConfig.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"
#include "records/RecordState.h"
#include "support/Answers.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Covers two layers over one location folder: the functions that create, cut, read, complete and
// append 330 byte transaction records, and the builder that turns an account's balances and status
// letters into category lines and a total. The file tests fill each record with a single letter
// and compare the whole file afterwards, so a change to a neighbouring record shows. The category
// tests share a label file and a set of student balances; they set the caller kind, run the
// builder with prepared answers, and read the lines and total from the posting state.
struct TransactionsTest : test::ProgramFixture {};

TEST_F(TransactionsTest, OpeningAMissingTransactionFileCreatesIt) {
    EXPECT_TRUE(OpenTransFile(rs));
    EXPECT_EQ(rs.TransCount, 0);
    EXPECT_TRUE(fs::exists(rs.LocationFolder / "TRANS.DAT"));
    // 660 blanks are two records of 330. The second opening must count them and leave the existing
    // file in place instead of creating it afresh.
    ASSERT_TRUE(AppendToFile(rs.LocationFolder / "TRANS.DAT", std::string(660, ' ')));
    EXPECT_TRUE(OpenTransFile(rs));
    EXPECT_EQ(rs.TransCount, 2);
}

TEST_F(TransactionsTest, TheFileIsCutBackToWholeRecordsAndNeverGrown) {
    const std::string one(330, 'a'), two(330, 'b'), three(330, 'c');
    dir.write("0000-00/STUDIO1/trans.dat", one + two + three);
    ASSERT_TRUE(CutTransactionFile(rs.LocationFolder, 2));
    EXPECT_EQ(dir.read("0000-00/STUDIO1/trans.dat"), one + two);
    // Asking for more records than the file holds succeeds and changes nothing.
    ASSERT_TRUE(CutTransactionFile(rs.LocationFolder, 5));
    EXPECT_EQ(dir.read("0000-00/STUDIO1/trans.dat"), one + two);
    EXPECT_EQ(TransactionCountAt(rs.LocationFolder), 2);
    EXPECT_TRUE(IsTransactionFile(TransactionFilePath(rs.LocationFolder)));
}

TEST_F(TransactionsTest, ARunOfRecordsIsReadAsTheFileHoldsItAndCompletedWhole) {
    const std::string a(330, 'a'), b(330, 'b'), c(330, 'c'), x(330, 'x');
    const char* file = "0000-00/STUDIO1/trans.dat";
    // Record 2 whole, record 3 cut off after 100 bytes.
    dir.write(file, a + b + c.substr(0, 100));
    // The file has 330 + 330 + 100 bytes. Count covers the whole records of the entire file, while
    // Records holds just those from the first number asked for, so the two differ here: 2 and 1.
    const TransactionsFrom seen = ReadTransactionsFrom(rs.LocationFolder, 2, 3);
    ASSERT_TRUE(seen.Opened);
    EXPECT_EQ(seen.Count, 2);
    EXPECT_TRUE(seen.PartialTail);
    ASSERT_EQ(seen.Records.size(), 1u);
    EXPECT_EQ(seen.Records[0], b);
    // A partial tail leaves this count without a value, whereas the next one ignores the tail and
    // gives the whole records.
    EXPECT_EQ(WholeTransactionCount(rs.LocationFolder), std::nullopt);
    EXPECT_EQ(OpenedTransactionCount(rs.LocationFolder), 2);

    // A record already there that differs is not written over: nothing changes.
    EXPECT_FALSE(CompleteTransactionsAt(rs.LocationFolder, 2, {x, c}));
    EXPECT_EQ(dir.read(file), a + b + c.substr(0, 100));
    // The part of a record goes and the rest are appended after the whole ones.
    ASSERT_TRUE(CompleteTransactionsAt(rs.LocationFolder, 2, {b, c, x}));
    EXPECT_EQ(dir.read(file), a + b + c + x);
    EXPECT_EQ(WholeTransactionCount(rs.LocationFolder), 4);

    // Appending at the numbers the records must get; a wrong first number stops at once.
    EXPECT_FALSE(AppendTransactionsAt(rs.LocationFolder, {a, b}, 7));
    EXPECT_EQ(dir.read(file), a + b + c + x + a);
    // The a left by the failed call is record 5, so the next number is 6. After c and x the file
    // ends at record 7, which is why reading record 8 gives no value.
    ASSERT_TRUE(AppendTransactionsAt(rs.LocationFolder, {c, x}, 6));
    EXPECT_EQ(dir.read(file), a + b + c + x + a + c + x);
    EXPECT_EQ(ReadTransactionAt(rs.LocationFolder, 6), c);
    EXPECT_EQ(ReadTransactionAt(rs.LocationFolder, 8), std::nullopt);
}

struct CategoryLinesTest : TransactionsTest {
    CategoryLinesTest() {
        std::string months;
        for (int i = 1; i <= 20; ++i) {
            std::string n = std::to_string(i);
            // "CAT1" with five blanks is nine wide, like the nine dashes, so each label comes to
            // 12 characters with its two-digit number and a blank.
            std::string label = (i < 10 ? " " : "") + n + " " + (i <= 4 ? std::string("CAT") + n + "     " : "---------");
            months += "\"" + label + "\"\r\n";
        }
        for (int i = 1; i <= 20; ++i) months += "0\r\n";
        for (int i = 1; i <= 20; ++i) months += "\"V\"\r\n";
        dir.write("0000-00/STUDIO1/MONTHS.DAT", months);
        // Each category starts as V, which prints as "- 0 -". Four of them then get other letters
        // so that the line formats can be told apart.
        Records(rs).StudentStatus.fill('V');
        Records(rs).StudentStatus[1] = '+';
        Records(rs).StudentBalances[1] = Money::fromCents(4550);
        Records(rs).StudentStatus[2] = '-';
        Records(rs).StudentBalances[2] = Money::fromCents(-1000);
        Records(rs).StudentStatus[3] = 'P';
        Records(rs).StudentBalances[3] = Money::fromCents(9999);
        Records(rs).StudentStatus[4] = 'Z';
        Records(rs).StudentBalances[4] = Money::fromCents(123456789);
    }
};

TEST_F(CategoryLinesTest, LinesOfTheShownStudent) {
    rs.CallerKind = "S";
    test::AnswerWith(ask::BuildCategoryLines(rs), {});
    // A line is the 12 character label, two blanks and the amount right-aligned in nine columns.
    // Status - puts the amount in parentheses.
    EXPECT_EQ(Posting(rs).CategoryLines[1], " 1 CAT1     " "  " "   $45.50");
    EXPECT_EQ(Posting(rs).CategoryLines[2], " 2 CAT2     " "  " " ($10.00)");
    EXPECT_EQ(Posting(rs).CategoryLines[3], " 3 CAT3     " "  " "     Paid");
    EXPECT_EQ(Posting(rs).CategoryLines[4], " 4 CAT4     " "  " "$1,234,567.89");   // too wide: shown whole
    EXPECT_EQ(Posting(rs).CategoryLines[5], " 5 ---------" "  " "    - 0 -");
    // 45.50 - 10.00 + 1,234,567.89 = 1,234,603.39. The 99.99 of category 3 is left out because its
    // status is P.
    EXPECT_EQ(Posting(rs).CategoryTotal, Money::fromCents(4550 - 1000 + 123456789));
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(CategoryLinesTest, ALabelFileCutShortIsSaidAndItsMissingLabelsShownEmpty) {
    dir.write("0000-00/STUDIO1/MONTHS.DAT", "\" 1 CAT1     \"\r\n\" 2 CAT2     \"\r\n");
    rs.CallerKind = "S";
    test::Asked asked;
    test::AnswerWith(ask::BuildCategoryLines(rs), {Reply::OK}, &asked);
    EXPECT_EQ(asked.transcript(), "[Income Category File Problem] Quillastep could not read all 20 income category "
                                  "labels from\r\n" +
                                      PathText(rs.LocationFolder / "MONTHS.DAT") +
                                      " (2 found).\r\n\r\nThe missing labels are shown empty.\n");
    EXPECT_EQ(Posting(rs).CategoryLines[2], " 2 CAT2     " "  " " ($10.00)");
    // A missing label is an empty string and not 12 blanks, so this line starts directly with the
    // two separating blanks.
    EXPECT_EQ(Posting(rs).CategoryLines[3], "  " "     Paid");
}

TEST_F(CategoryLinesTest, LinesOfTheShownFamilyAndOfNoAccount) {
    rs.CallerKind = "F";
    Records(rs).FamilyStatus.fill('V');
    Records(rs).FamilyStatus[20] = '+';
    Records(rs).FamilyBalances[20] = Money::fromCents(100);
    test::AnswerWith(ask::BuildCategoryLines(rs), {});
    EXPECT_EQ(Posting(rs).CategoryLines[1], " 1 CAT1     " "  " "    - 0 -");
    EXPECT_EQ(Posting(rs).CategoryLines[20], "20 ---------" "  " "    $1.00");
    EXPECT_EQ(Posting(rs).CategoryTotal, Money::fromCents(100));

    // The same state is built a second time with a kind that is neither student nor family. The
    // lines keep their labels with 2 + 9 blanks after them, and the total must fall from the
    // family's $1.00 back to zero.
    rs.CallerKind = "M";
    test::AnswerWith(ask::BuildCategoryLines(rs), {});
    EXPECT_EQ(Posting(rs).CategoryLines[1], " 1 CAT1     " + std::string(11, ' '));
    EXPECT_EQ(Posting(rs).CategoryTotal, Money{});
}

TEST_F(CategoryLinesTest, AMissingCategoryFileIsReportedAndTheLinesAreStillBuilt) {
    fs::remove(rs.LocationFolder / "MONTHS.DAT");
    rs.CallerKind = "S";
    test::Asked asked;
    test::AnswerWith(ask::BuildCategoryLines(rs), {Reply::OK}, &asked);
    EXPECT_EQ(asked.prompts.at(0).box.title, "Income Category File Problem");
    EXPECT_NE(asked.prompts.at(0).box.text.find("(0 found)"), std::string::npos);
    EXPECT_EQ(Posting(rs).CategoryLines[1], "  " "   $45.50");
    // The total comes from the balances alone, so it matches the run with a full label file.
    EXPECT_EQ(Posting(rs).CategoryTotal, Money::fromCents(4550 - 1000 + 123456789));
}

TEST_F(CategoryLinesTest, AnOverflowingTotalIsReportedAndTheRunGoesOn) {
    rs.CallerKind = "S";
    // The largest 64-bit value plus one ten-thousandth no longer fits, so adding category 2
    // overflows the total.
    Records(rs).StudentBalances[1] = Money::fromRaw(INT64_MAX);
    Records(rs).StudentBalances[2] = Money::fromRaw(1);
    Records(rs).StudentStatus[2] = '+';
    // Category 4 is set to V so that its large balance plays no part in the overflow.
    Records(rs).StudentStatus[4] = 'V';
    test::Asked asked;
    test::AnswerWith(ask::BuildCategoryLines(rs), {Reply::Yes, Reply::OK}, &asked);
    std::vector<MessageBoxRequest> boxes;
    for (const Prompt& p : asked.prompts) boxes.push_back(p.box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Serious Data Problem Detected");
    EXPECT_EQ(boxes[1].title, "Quillastep Response");
    EXPECT_EQ(boxes[0].defaultButton, 2);
    EXPECT_EQ(boxes[0].text.substr(0, 95),
              "Quillastep has detected what appears to be a serious data corruption problem with this account.");
    EXPECT_EQ(Posting(rs).CategoryLines[2], " 2 CAT2     " "  " "    $0.00");
    EXPECT_EQ(Posting(rs).CategoryLines[20], "20 ---------" "  " "    - 0 -");
}

}  // namespace
}  // namespace quill
