// The global card run with its batch file, copy, restore point and reports, and the operations
// on the automatic card payment list.
#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "posting/CardBatch.h"
#include "posting/CardList.h"
#include "posting/CardRecords.h"
#include "posting/CardRun.h"
#include "posting/PaymentEntry.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
// The text must be a valid amount, because the parse result is used without a check.
Money M(const char* text) { return *Money::parse(text); }

// Builds one 60-byte card record: the kind letter, the account number in two bytes, 16 for the
// card number, 5 for the expiry date, 30 for the holder and 6 at the end. The card number must be
// given as 16 characters, so a 15-digit one is passed with a leading blank; a shorter text would
// shift the fields after it.
std::string CardBytes(char kind, int number, const std::string& clear16, const std::string& exp,
                      const std::string& holder) {
    std::string r(1, kind);
    // The low byte goes first: 999 is stored as E7 03.
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>((number >> 8) & 0xFF);
    for (char c : clear16) r += static_cast<char>(c + 40);
    return r + exp + PadField(holder, 30) + "XxxX" + "  ";
}

// Sets up three accounts with a card on file. Tim (S-7, student record 1) owes 1,234.50 and the
// family (F-108, family record 1) owes 150, and both are on the payment list. Ann (S-26, student
// record 2) owes 85 but is not on the list, so a run has to pass her by. Printer fonts are stored
// as well, so that the reports print without asking.
struct CardRunTest : test::PostingFixture {
    CardRunTest() {
        st.ActiveYear = "2026-27";
        st.ActiveLocation = 1;
        st.CardAccess = true;
        st.CCFolder = st.LocationFolder / "CC Transactions";
        st.PrinterCopies = 0;
        std::string fonts;
        // The choices for both report jobs go into one file, each under its negated job number.
        for (int job : {66, 67}) {
            FontChoiceRecord f;
            f.JobId = static_cast<std::int16_t>(-job);
            // The posting report's layout is made for the condensed font of its suggestion.
            f.FontName = PadField(job == 67 ? "Condensed" : "Courier New", 15);
            f.FontSize = 8;
            fonts += f.encode();
        }
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(st), fonts));
        EXPECT_TRUE(InitPrinter(st));
        st.PrinterCopies = 0;
        // The 1 is the position in the student file, not the account number: record 1 is account
        // 7.
        auto tim = ReadStudent(st, 1).value();
        // A leading 1 in this field puts the student on the payment list, as it does in the
        // family's flags below. Taking an account off the list turns it back to 0.
        tim.CardStatus = "1000";
        tim.Street = "1 Oak Ave";
        tim.City = "Dayton";
        tim.State = "OH";
        tim.PostalCode = "45402";
        tim.CategoryBalances[1] = M("1234.5");
        tim.CategoryStatus[1] = '+';
        EXPECT_TRUE(WriteStudent(st, 1, tim));
        auto ann = ReadStudent(st, 2).value();
        ann.CardStatus = "0000";   // card on file, not on the list
        ann.CategoryBalances[1] = M("85");
        EXPECT_TRUE(WriteStudent(st, 2, ann));
        auto fam = ReadFamily(st, 1).value();
        fam.FamilyFlags = "1000000";
        fam.Street = "9 Hill Rd";
        fam.CategoryBalances[1] = M("150");
        fam.CategoryStatus[1] = '+';
        EXPECT_TRUE(WriteFamily(st, 1, fam));
        EXPECT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                    CardBytes('S', 7, "4111111111111111", "05/29", "Tim Delane") +
                                        CardBytes('S', 26, "5555555555554444", "05/29", "Ann Lane") +
                                        CardBytes('F', 108, " 378282246310005", "01/28", "Bo Hart")));
        OpenStudentFile(st);
        OpenFamilyFile(st);
    }
    std::string cc(const std::string& name) { return ReadWholeFile(st.CCFolder / name).value_or(""); }
    // The run answered Yes to post, then OK to each message.
    CardRunResult confirmRun(GlobalCardRun& run) {
        const CardRunResult r = answer(run.run(1), {Reply::Yes, Reply::OK, Reply::OK, Reply::OK});
        EXPECT_EQ(titles(), (Titles{"Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                    "Done", "Quillastep Ok . . ."}));
        return r;
    }
};

// The column names that the batch file and its copy share. They differ from the next column on:
// the file names the card number there and the copy has 16 x's.
const std::string kHeader = "!BATCH\tauthtype\tcard-amount\tcard-name\tcard-address1\tcard-city\tcard-state\tcard-zip\t";

TEST_F(CardRunTest, RunPaysTheListedAccountsAndWritesTheBatchFileAndAMaskedCopy) {
    GlobalCardRun run(st);
    const CardRunResult r = answer(run.run(1), {Reply::Yes, Reply::OK, Reply::OK, Reply::OK});
    EXPECT_EQ(asked.beeps, 1);
    // The second button is the default, so Enter alone does not answer Yes to posting.
    EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
    EXPECT_NE(asked.prompts.at(0).box.text.find("in the Tuition Category who are active in Studio 1 of 2026-27."),
              std::string::npos);
    // The fixture's clock stands at this date, which also gives the 091426 in the file names.
    EXPECT_NE(asked.prompts.at(0).box.text.find("The date of the CC Transactions will be today, Monday, September 14, 2026."),
              std::string::npos);
    EXPECT_EQ(asked.prompts.at(2).box.text, "Quillastep has just posted 2 Credit Card Payemnts.");
    EXPECT_EQ(asked.transcript().find("4111111111111111"), std::string::npos);
    EXPECT_EQ(titles(), (Titles{"Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                "Done", "Quillastep Ok . . ."}));
    EXPECT_TRUE(r.Confirmed);
    EXPECT_EQ(r.Payments, 2);
    EXPECT_EQ(r.Visa, M("1234.5"));
    EXPECT_EQ(r.AmEx, M("150"));
    // 1,234.50 on Visa and 150 on AmEx make 1,384.50; Ann's 85 is not in it.
    EXPECT_EQ(r.All, M("1384.5"));
    // The family has no city, state or postal code, yet the tabs stay so that the card number
    // keeps its column. The blank in front of the 15-digit number is dropped, and amounts of a
    // thousand or more get a comma.
    EXPECT_EQ(cc("PdSPScc091426.txt"),
              kHeader + "card-number\tcard-exp\tcard-cvv\r\n" +
                  "auth\tauthpostauth\t1,234.50\tTim Delane\t1 Oak Ave\tDayton\tOH\t45402\t4111111111111111\t05/29\r\n" +
                  "auth\tauthpostauth\t150.00\tBo Hart\t9 Hill Rd\t\t\t\t378282246310005\t01/28\r\n");
    // The copy puts 16 x's for each number, the 15-digit one included, so not even its length
    // shows.
    EXPECT_EQ(cc("CopyPdSPScc091426.txt"),
              kHeader + "xxxxxxxxxxxxxxxx\tcard-exp\tcard-cvv\r\n" +
                  "auth\tauthpostauth\t1,234.50\tTim Delane\t1 Oak Ave\tDayton\tOH\t45402\txxxxxxxxxxxxxxxx\t05/29\r\n" +
                  "auth\tauthpostauth\t150.00\tBo Hart\t9 Hill Rd\t\t\t\txxxxxxxxxxxxxxxx\t01/28\r\n");
    // Two TransactionRecords; Ann (not on the list) is not paid.
    const std::string trans = file("TRANS.DAT");
    ASSERT_EQ(trans.size(), 2u * 330);
    const auto t1 = TransactionRecord::decode(trans.substr(0, 330));
    const auto t2 = TransactionRecord::decode(trans.substr(330, 330));
    EXPECT_EQ(t1.Account, 7);
    EXPECT_EQ(t1.Method, MethodCode::AutoCard);
    EXPECT_EQ(t1.Reference, PadField("Auto Credit Card", 16));
    // A family's account is stored as a negative number.
    EXPECT_EQ(t2.Account, -108);
    EXPECT_EQ(storedStudent(1).CategoryBalances[1], Money{});
    // The full balance has been paid, which also turns the category's status from + to P.
    EXPECT_EQ(storedStudent(1).CategoryStatus[1], 'P');
    EXPECT_EQ(storedStudent(2).CategoryBalances[1], M("85"));
    // The restore point holds the files as they were before.
    const fs::path rp = st.DataRoot / "2026-27" / "BackUpStudio1";
    // The fallback is "x" and not empty, so a Trans.dat missing from the restore point can't pass
    // for the empty file expected here.
    EXPECT_EQ(ReadWholeFile(rp / "Trans.dat").value_or("x"), "");
    // Nine characters cover the quoted date and the comma after it.
    EXPECT_EQ(ReadWholeFile(rp / "WhenCC.dat").value_or("").substr(0, 9), "\"091426\",");
    // Reports show only the first four digits.
    ASSERT_EQ(r.ByCard.size(), 2u);
    // The card list runs by number, so the family's 3782 comes before Tim's 4111 and Tim is at
    // index 1. In the list by name, Delane comes before Hart and Tim is at index 0.
    EXPECT_EQ(r.ByCard[1], "4111xxxxxxxxxxxx 05/29  " + PadField("Tim Delane", 27) + "S-00007  " +
                               PadField("Delane, Tim", 27) + " $1,234.50");
    EXPECT_EQ(r.ByName[0], PadField("Delane, Tim", 27) + " S-00007  4111xxxxxxxxxxxx 05/29 " + PadField("Tim Delane", 27) +
                               " $1,234.50");
    std::string printed;
    // Gathers the lines of each printed document, so the search for the full number covers all the
    // reports of the run.
    for (int d = 0; d < static_cast<int>(tp.printer.documents().size()); ++d)
        for (const auto& l : tp.printer.allLines(d)) printed += l + "\n";
    EXPECT_EQ(printed.find("4111111111111111"), std::string::npos);
    EXPECT_NE(printed.find(" Total Tuition Amounts Posted = $1,384.50 - 2 Transactions"), std::string::npos);
}

TEST_F(CardRunTest, SecondRunOfTheDayAddsWithoutASecondHeader) {
    // Writes a line into today's batch file first, as an earlier run on the same day would have
    // done.
    ASSERT_TRUE(AppendCardBatchLines(st, {CardBatchLine{M("5"), "X", "", "", "", "", "4000000000000002", "01/30"}},
                                     tp.clock.today()));
    GlobalCardRun run(st);
    // The No answers the warning that today's file already exists and means adding to it; Cancel
    // at the same place gives up the run.
    answer(run.run(1), {Reply::Yes, Reply::No, Reply::OK, Reply::OK, Reply::OK, Reply::OK});
    EXPECT_EQ(asked.prompts.at(2).box.text,
              "Quillastep will add the new CC Transactions to the ones already in the \r\n09-14-26 CC Transaction File.");
    EXPECT_EQ(titles(), (Titles{"Important - Quillastep Is Ready To Post - Please Read and Confirm!",
                                "Credit Card Serious Warning", "Credit Card Operation", "Restore Point", "Done",
                                "Quillastep Ok . . ."}));
    const std::string batch = cc("PdSPScc091426.txt");
    EXPECT_EQ(batch.find("!BATCH"), 0u);
    // The search starts at 1 to skip the header at the very beginning, so any hit would be a
    // second one.
    EXPECT_EQ(batch.find("!BATCH", 1), std::string::npos);
    // The new payments must follow the earlier line directly, with no blank line or header between
    // them.
    EXPECT_NE(batch.find("\t4000000000000002\t01/30\r\nauth\tauthpostauth\t1,234.50"), std::string::npos);
}

TEST_F(CardRunTest, CancelAtTodaysFileWritesNothingAndPracticeYearIsRefused) {
    // Appending no lines still creates today's file, and that is enough to bring up the warning.
    ASSERT_TRUE(AppendCardBatchLines(st, {}, tp.clock.today()));
    const std::string before = cc("PdSPScc091426.txt");
    GlobalCardRun run(st);
    EXPECT_TRUE(answer(run.run(1), {Reply::Yes, Reply::Cancel, Reply::OK}).Aborted);
    EXPECT_EQ(titles(), (Titles{"Important - Quillastep Is Ready To Post - Please Read and Confirm!",
                                "Credit Card Serious Warning", "CC Operation Aborted"}));
    EXPECT_EQ(cc("PdSPScc091426.txt"), before);
    // The run was given up before posting, so no transaction was stored either.
    EXPECT_EQ(file("TRANS.DAT"), "");

    st.ActiveYear = "0000-00";
    // The practice year is turned away at once: the single OK answers its message, and the
    // question about posting does not come up.
    EXPECT_FALSE(answer(run.run(1), {Reply::OK}).Confirmed);
    EXPECT_EQ(asked.prompts.at(0).box.text, "The practice year does not have the Automatic Credit Card Payment operation.");
    EXPECT_EQ(titles(), Titles{"Practice Year Problem"});
}

TEST_F(CardRunTest, ARestorePointThatCannotBeMadeIsTheStockErrorAndPostsNothing) {
    // A file stands where the restore point's folder goes.
    const fs::path rp = st.DataRoot / "2026-27" / "BackUpStudio1";
    // The path must be free before a plain file can take it. With that file in the way the folder
    // can't be created, which makes the restore point fail.
    fs::remove_all(rp);
    ASSERT_TRUE(WriteFileAtomic(rp, "not a folder"));
    GlobalCardRun run(st);
    answer(run.run(1), {Reply::Yes, Reply::OK, Reply::OK});
    ASSERT_EQ(asked.prompts.size(), 3u);
    EXPECT_EQ(asked.prompts.at(2).box.text,
              "The system has detected Error 75 The restore point could not be made.\r\n\r\nCan't continue.");
    EXPECT_EQ(titles(), (Titles{"Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                "Quillastep"}));
    // The restore point comes before the first payment is posted, so its failure leaves the
    // transactions and balances as they were. Posting first would leave payments that could not be
    // taken back.
    EXPECT_EQ(file("TRANS.DAT"), "");
    EXPECT_EQ(storedStudent(1).CategoryBalances[1], M("1234.5"));
}

TEST_F(CardRunTest, GoBackRestoresTheFilesAndDeletesTheDaysBatchFiles) {
    GlobalCardRun run(st);
    confirmRun(run);
    // Two questions have to be answered Yes before anything is restored; the two OKs close the
    // messages that follow.
    EXPECT_TRUE(answer(GoBackToCardRestorePoint(st), {Reply::Yes, Reply::Yes, Reply::OK, Reply::OK}));
    // The masked copy is deleted together with the batch file, and both are named in the message.
    EXPECT_EQ(asked.prompts.at(3).box.text, "The following Credit Card Transaction Files have been deleted:\r\n\r\n"
                                            "CopyPdSPScc091426.txt\r\nPdSPScc091426.txt");
    EXPECT_EQ(titles(), (Titles{"Return to A Restore Point", "CC Restore Point Found", "CC Restore Point",
                                "Credit Card Restore Point DONE"}));
    EXPECT_EQ(file("TRANS.DAT"), "");
    // Tim owes the full amount again, so the student file has come back along with the
    // transactions.
    EXPECT_EQ(storedStudent(1).CategoryBalances[1], M("1234.5"));
    EXPECT_FALSE(fs::exists(st.CCFolder / "PdSPScc091426.txt"));
    EXPECT_FALSE(fs::exists(st.CCFolder / "CopyPdSPScc091426.txt"));
    // Card access is checked before the practice year.
    struct Case {
        const char* year;
        bool access;
        const char* title;
    };
    // The last case fails both checks, and its title shows which one is made first.
    for (const Case& c : {Case{"0000-00", true, "Practice Year Problem"}, Case{"2026-27", false, "Credit Card / EFT Access"},
                          Case{"0000-00", false, "Credit Card / EFT Access"}}) {
        st.ActiveYear = c.year;
        st.CardAccess = c.access;
        EXPECT_FALSE(answer(GoBackToCardRestorePoint(st), {Reply::OK}));
        EXPECT_EQ(titles(), Titles{c.title}) << c.year;
    }
    EXPECT_TRUE(tp.ui.allUsed());
}

TEST_F(CardRunTest, ExpiredCardsLeaveTheList) {
    // A card is good to the end of its month, so on June 1, 2029 the 05/29 card has been expired
    // for one day.
    tp.clock.setYmdHms(2029, 6, 1);
    const auto r = answer(CheckExpirationDates(st, tp.clock.today()), {Reply::Yes, Reply::No});
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(asked.prompts.at(1).box.text,
              "Number of expired credit cards found\r\nand deleted from your ACCPL = 2\r\n\r\nDo you want the list printed?");
    EXPECT_EQ(titles(), (Titles{"Check Expiration Dates", "Expired Cards - Report"}));
    // Tim's 05/29 expired last month; the family's 01/28 long ago; Ann is not on the list.
    EXPECT_EQ(r.Lines, (std::vector<std::string>{" ", "       List of Expired Cards", PadField("Delane, Tim", 30),
                                                 PadField("Hart, Bo & Cy", 30)}));
    EXPECT_EQ(storedStudent(1).CardStatus, "0000");
    EXPECT_EQ(storedFamily(1).FamilyFlags, "0000000");
    // Expired accounts lose their place on the list, but all three 60-byte card records stay in
    // the file.
    EXPECT_EQ(file("2811.DAT").size(), 180u);
}

TEST_F(CardRunTest, ListShowsMaskedNumbersAndRepairKeepsReadableCards) {
    const std::string good = file("2811.DAT");
    // The record itself is well formed, but there is no student 999 for it to belong to. That is
    // what makes it count as damaged.
    const std::string orphan = CardBytes('S', 999, "4111111111111111", "05/29", "Gone");
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT", good + orphan));
    const auto r = answer(ShowOrPrintCardList(st, true), {Reply::OK, Reply::OK, Reply::Yes, Reply::OK});
    EXPECT_EQ(r.Damaged, 1);
    ASSERT_EQ(r.Lines.size(), 3u);
    // The number is cut to its last four digits behind four x's, set to the right in a field of
    // 16. The batch reports show the first four digits instead.
    EXPECT_EQ(r.Lines[1], PadField("Delane, Tim", 26) + " S-00007          xxxx1111 05/29 " + PadField("Tim Delane", 30) +
                              "     60.00");
    // The potential is 60 for Tim and 150 for the family, 210 in all. Tim's 60 is not his open
    // balance of 1,234.50.
    EXPECT_EQ(asked.prompts.at(1).box.text.substr(0, 89),
              "The Total Credit Card Tuition Payment Potential\r\nfor these 2 accounts is $210.00.\r\n\r\nThis");
    EXPECT_EQ(asked.prompts.at(3).box.text.substr(0, 42), "Quillastep has re-built the data file.  Yo");
    EXPECT_EQ(titles(), (Titles{"ACCPL Problem", "Credit Card Tuition Potential", "ACCPL Problem", "ACCPL Problem"}));
    // Ann's card (not on the list) stays; the orphan goes; the old file is kept.
    EXPECT_EQ(file("2811.DAT"), good);
    EXPECT_EQ(file("2811.BAK"), good + orphan);
}

TEST_F(CardRunTest, PrintedListNeverHoldsAFullNumber) {
    struct Case {
        Reply answer;
        std::string shown;
    };
    // Whatever the answer to the security question, the real number stays off the paper: Yes
    // prints 16 zeros in its place and No the last four digits.
    for (const Case& c : {Case{Reply::Yes, "0000000000000000"}, Case{Reply::No, "xxxx1111"}}) {
        const auto r = answer(ShowOrPrintCardList(st, false), {c.answer, Reply::OK});
        EXPECT_TRUE(r.Ran);
        EXPECT_EQ(titles(), (Titles{"Important Security Question", "Quillastep Ok . . ."}));
        std::string printed;
        for (const auto& l : tp.printer.allLines()) printed += l + "\n";
        // The number is set to the right in 16 columns, so xxxx1111 gets 8 blanks in front and the
        // 16 zeros get none.
        EXPECT_NE(printed.find("Delane, Tim                S-00007  " + std::string(16 - c.shown.size(), ' ') + c.shown +
                               " 05/29 Tim Delane"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(printed.find("4111111111111111"), std::string::npos);
        EXPECT_NE(printed.find("This document contains sensitive Credit Card data."), std::string::npos);
    }
}

TEST_F(CardRunTest, EmptyTheListAndListTheClients) {
    EXPECT_TRUE(answer(EmptyCardList(st), {Reply::Yes, Reply::OK}));
    EXPECT_EQ(asked.prompts.at(0).box.defaultButton, 2);
    EXPECT_EQ(titles(), (Titles{"Empty Automatic Credit Card Payment List", "Quillastep Ok . . ."}));
    EXPECT_EQ(storedStudent(1).CardStatus, "0000");
    EXPECT_EQ(storedFamily(1).FamilyFlags, "0000000");
    // Emptying the list clears the marks on the accounts; the three card records are kept.
    EXPECT_EQ(file("2811.DAT").size(), 180u);

    // The clients are those with a card on file, on the list or not. All three therefore still
    // appear after the list was emptied, Ann among them, in order of name.
    const auto r = answer(ListCardClients(st), {Reply::Yes});
    EXPECT_EQ(titles(), Titles{"List of Credit Card Accounts"});
    EXPECT_EQ(r.Clipboard, "\r\n \r\n     List of Credit Card Clients\r\n" + PadField("Delane, Tim", 30) + "S-7\r\n" +
                               PadField("Hart, Bo & Cy", 30) + "F-108\r\n" + PadField("Lane, Ann", 30) + "S-26");
}

}  // namespace
}  // namespace quill
