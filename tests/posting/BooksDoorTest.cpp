// The books tell what a write changed: a posting's booking announces its account and category
// to whoever listens, and a listener that stopped hears nothing more.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PostingFixture.h"
#include "books/Books.h"
#include "books/CardRecord.h"
#include "books/EFTAccountRecord.h"
#include "common/Files.h"
#include "posting/LedgerPosting.h"
#include "support/Answers.h"

namespace quill {
namespace {

struct BooksDoorTest : test::PostingFixture {
    IncomeCategories cats = test::SampleCategories();
};

TEST_F(BooksDoorTest, AChargeAnnouncesItsAccountAndCategory) {
    std::vector<AccountChange> heard;
    const int key = BooksOf(st).listen([&](const AccountChange& c) { heard.push_back(c); });

    PostingAccount a = ShownAccount(st);
    ASSERT_EQ(test::AnswerWith(ask::PostCharge(st, a, cats, ChargeEntry{2, *Money::parse("35.50"), "Tutu"}, PostingDate(st)), {}).Outcome,
              PostOutcome::Posted);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Kind, AccountKind::Student);
    EXPECT_EQ(heard[0].Number, a.Number);
    ASSERT_EQ(heard[0].Categories.size(), 1u);
    EXPECT_EQ(heard[0].Categories[0].Category, 2);
    EXPECT_EQ(heard[0].Categories[0].Balance, *Money::parse("35.50"));
    EXPECT_EQ(heard[0].Categories[0].Letter, '+');

    BooksOf(st).stopListening(key);
    ASSERT_EQ(test::AnswerWith(ask::PostCharge(st, a, cats, ChargeEntry{2, *Money::parse("1"), "Tutu"}, PostingDate(st)), {}).Outcome,
              PostOutcome::Posted);
    EXPECT_EQ(heard.size(), 1u);
    // The shown student still follows: the record display's state listens for itself.
    EXPECT_EQ(Records(st).StudentBalances[2], *Money::parse("36.50"));
}

TEST_F(BooksDoorTest, TheShownAccountOfAnotherNumberStaysAsItWas) {
    const Money before = Records(st).StudentBalances[2];
    BooksOf(st).announce(AccountChange{AccountKind::Student, Records(st).StudentNumber + 1,
                                       {{2, *Money::parse("99"), '+'}}});
    EXPECT_EQ(Records(st).StudentBalances[2], before);
    BooksOf(st).announce(AccountChange{AccountKind::Family, Records(st).StudentNumber, {{2, *Money::parse("99"), '+'}}});
    EXPECT_EQ(Records(st).StudentBalances[2], before);
}

// The card and bank-account files and every file beside them, wherever the books place them, are
// made readable by their owner only.
TEST_F(BooksDoorTest, TheCardAndBankAccountFilesAreForTheirOwnerOnly) {
    const mode_t old = ::umask(022);
    const std::filesystem::path files[] = {CardFilePath(st),       CardFileTempPath(st),     CardFileBackupPath(st),
                                           EFTAccountFilePath(st), OldEFTAccountFilePath(st), EFTAccountTempPath(st),
                                           EFTAccountCopyPath(st)};
    for (const auto& p : files) {
        std::filesystem::remove(p);
        ASSERT_TRUE(WriteFileAtomic(p, std::string(60, ' '))) << p;
        struct stat sb {};
        ASSERT_EQ(::stat(p.c_str(), &sb), 0) << p;
        EXPECT_EQ(sb.st_mode & 0777u, 0600u) << p;
    }
    std::filesystem::remove(CardFilePath(st));
    ASSERT_TRUE(WriteCards(st, {CreditCardRecord{}}));
    struct stat sb {};
    ASSERT_EQ(::stat(CardFilePath(st).c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777u, 0600u);
    ::umask(old);
}

}  // namespace
}  // namespace quill
