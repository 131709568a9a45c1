// The EFT list, the processor files, the global EFT run with its restore point, the single
// payment's and the adjustment's lines, and the daily report.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sys/stat.h>

#include "PostingFixture.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "core/Printing.h"
#include "posting/EFTAccounts.h"
#include "posting/EFTFiles.h"
#include "posting/EFTReports.h"
#include "posting/EFTRun.h"
#include "posting/LedgerPosting.h"
#include "posting/PaymentEntry.h"
#include "books/TransactionRecord.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
// The parsed value is used without a check, so the text has to be a valid amount.
Money M(const char* text) { return *Money::parse(text); }

// Sets up one location with the SPS processor, a printer and an EFT folder, and compares what the
// EFT code stores and prints. Accounts go into EFTRec.dat, and a run or single posting turns them
// into records in TRANS.DAT, new balances and lines in the day's files. Those are the processor
// file with clear numbers, its copy with scrambled ones, and the report source that the daily
// report reads back. File names and dates come from the test clock, Sep 14 2026.
struct EFTTest : test::PostingFixture {
    EFTTest() {
        // Year and location become part of the paths checked later, such as 2026-27/BackUpStudio1
        // for the restore point.
        st.ActiveYear = "2026-27";
        st.ActiveLocation = 1;
        st.EFTFolder = st.LocationFolder / "EFT Transactions";
        fs::create_directories(st.EFTFolder);
        // The processor code is part of the day's file name, as in PdSPSEFT09-14-26St1.txt.
        st.EFTProcessorCode = "SPS";
        // Going back to a restore point is refused without this access.
        st.CardAccess = true;
        st.SchoolName = "Tiny Toes Dance";
        st.LocationNames[1] = "Main Studio";
        st.PrinterCopies = 0;
        std::string fonts;
        for (int job : {74, 75}) {
            FontChoiceRecord f;
            // The job number is stored negated, so job 74 is kept as -74.
            f.JobId = static_cast<std::int16_t>(-job);
            f.FontName = PadField("Courier New", 15);
            f.FontSize = 8;
            fonts += f.encode();
        }
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(st), fonts));
        EXPECT_TRUE(InitPrinter(st));
        // Set again once the printer is ready, so the tests start from 0 whatever InitPrinter left
        // here.
        st.PrinterCopies = 0;
    }

    // Builds a record with its text fields padded to their stored widths. The bank number is
    // scrambled with the shift held in st at that moment, so a test that wants another shift must
    // set it first. The routing number goes in as given, which lets tests store invalid ones.
    EFTAccountRecord account(const std::string& holder, const std::string& routing, const std::string& number,
                             const std::string& type, const std::string& name, const std::string& key) {
        EFTAccountRecord r;
        r.HolderName = PadField(holder, 40);
        r.RoutingNumber = routing;
        r.setClearNumber(st, number);
        r.AccountType = type;
        r.AccountName = PadField(name, 30);
        r.AccountKey = PadField(key, 6);
        return r;
    }
    // Replaces the whole list. Records lie back to back without a header, so the position in the
    // vector plus one is the record number.
    void writeAccounts(const std::vector<EFTAccountRecord>& list) {
        std::string bytes;
        for (const auto& r : list) bytes += r.encode();
        ASSERT_TRUE(WriteFileAtomic(st.DataRoot / "EFTRec.dat", bytes));
    }
    // A missing file reads as empty text, so tests that care about the difference ask fs::exists
    // as well.
    std::string eftFile(const std::string& name) { return ReadWholeFile(st.EFTFolder / name).value_or(""); }
    // Counts from 1: trans(2) reads bytes 330 to 659. Check transCount() first, because substr
    // throws when the start lies beyond the end.
    TransactionRecord trans(long k) {
        return TransactionRecord::decode(file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330));
    }
    long transCount() { return static_cast<long>(file("TRANS.DAT").size() / 330); }
    // Changes one category and writes the rest back as read. The letter is given apart from the
    // amount, so a test can pair a balance with a letter that does not match it.
    void setFamilyBalance(int category, Money b, char letter) {
        auto rec = ReadFamily(st, 1).value();
        rec.CategoryBalances[static_cast<std::size_t>(category)] = b;
        rec.CategoryStatus[static_cast<std::size_t>(category)] = letter;
        ASSERT_TRUE(WriteFamily(st, 1, rec));
    }
    // Every file under the data root, by relative path.
    std::map<std::string, std::string> snapshot(const fs::path& root) {
        // Paths are relative to the root, so a key looks like 2026-27/STUDIO1/STUDENTS.DAT and two
        // snapshots can be compared by name.
        std::map<std::string, std::string> out;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = ReadWholeFile(e.path()).value_or("");
        return out;
    }
    // The run up to its end, answering every question.
    EFTRunResult runAll(std::vector<int> categories) {
        // Carries out start() and then confirm(), in the order the run needs. The five replies fit
        // the plain case only: a processor file already there for the day, or an account that
        // cannot be posted, brings up more boxes and needs its own script.
        GlobalEFTRun run(st);
        EXPECT_TRUE(answer(run.start(), {Reply::OK, Reply::OK}));
        EXPECT_EQ(titles(), (Titles{"IMPORTANT WARNING!", "Post A Payment to EFT Accounts"}));
        EFTRunResult r = answer(run.confirm(std::move(categories)), {Reply::Yes, Reply::Yes, Reply::OK, Reply::OK, Reply::OK});
        EXPECT_EQ(titles(), (Titles{"Electronic Funds Transfer - Posting Operation",
                                    "Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                    "Done", "SECURITY NOTICE"}));
        return r;
    }
};

// ---- the record and its scrambling ----

TEST_F(EFTTest, RecordGoldenBytesAndScrambledNumber) {
    EFTAccountRecord r = account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26");
    const std::string bytes = r.encode();
    // The widths add up to 40 + 9 + 20 + 1 + 30 + 6 + 8 + 6 = 120. Each digit is stored 40
    // character codes higher: 1 is code 49 and becomes 89, the letter Y, and 2 becomes Z.
    const std::string expected = PadField("Ann Lane", 40) + "123456789" + PadField("YZ[\\]^_`", 20) + "C" +
                                 PadField("Lane, Ann", 30) + "S26   " + std::string(8, ' ') + std::string(6, ' ');
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(EFTAccountRecord::decode(bytes).clearNumber(st), "12345678");
    // Only the last four digits stay readable.
    EXPECT_EQ(EFTAccountRecord::decode(bytes).maskedNumber(st), "xxxx5678");
    // Bytes 114..119 are kept as read.
    std::string other = bytes;
    other.replace(114, 6, "abcdef");
    EXPECT_EQ(EFTAccountRecord::decode(other).encode(), other);
}

TEST_F(EFTTest, ScrambleShiftIsASettingWithTheStoredDefault) {
    test::TempDir prog;
    // The folder holds no settings file yet, so the default of 40 applies.
    EXPECT_EQ(ReadNumberScrambleShift(prog.path()), 40);
    ASSERT_TRUE(WriteFileAtomic(prog.path() / "QSWSecurity.ini", "NumberScrambleShift=7\r\n"));
    EXPECT_EQ(ReadNumberScrambleShift(prog.path()), 7);
    // A shift of 0 would store the numbers in clear, so it is treated as not set and the default
    // applies.
    ASSERT_TRUE(WriteFileAtomic(prog.path() / "QSWSecurity.ini", "NumberScrambleShift=0\r\n"));
    EXPECT_EQ(ReadNumberScrambleShift(prog.path()), 40);
    st.NumberScrambleShift = 7;
    EFTAccountRecord r = account("Ann Lane", "123456789", "12", "C", "Lane, Ann", "S26");
    // With a shift of 7 the digit 1, code 49, becomes code 56, which is 8, and 2 becomes 9. The
    // scrambled number can therefore look like a real one.
    EXPECT_EQ(Trim(r.BankAccountNumber), "89");
    EXPECT_EQ(r.clearNumber(st), "12");
    struct stat sb {};
    ASSERT_EQ(::stat((prog.path() / "QSWSecurity.ini").c_str(), &sb), 0);
    // The mask 077 covers the permission bits of group and others, so only the owner may have
    // access to the file.
    EXPECT_EQ(sb.st_mode & 077, 0u);
}

// ---- processor lines ----

TEST_F(EFTTest, ProcessorLinesByteForByte) {
    const DateTime today = DateTime::fromYmd(2026, 9, 14);
    EFTAccountRecord chk = account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26");
    // The scrambled form of 555000111 is ]]]XXXYYY: 5 is code 53 and becomes 93, 0 becomes 88 and
    // 1 becomes 89.
    EFTAccountRecord sav = account("Bo Hart", "987654321", "555000111", "S", "Hart, Bo & Cy", "F108");
    // Each case holds the four forms of one payment: the SPS and the ACH line, each with the clear
    // and with the scrambled number. The wording differs by format and must stay exact: SPS has
    // Debit, CREDIT, CHK and Savings, while ACH has DEBIT, CREDIT, CHK and SAV.
    struct Case {
        const EFTAccountRecord* rec;
        bool credit;
        const char* sps;
        const char* spsCopy;
        const char* ach;
        const char* achCopy;
    } cases[] = {
        {&chk, false, "\"Ann Lane\",\"123456789\",\"12345678\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n",
         "\"Ann Lane\",\"123456789\",\"YZ[\\]^_`\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n",
         "09/14/2026,65.00,Ann Lane,DEBIT,PPD,123456789,12345678,CHK,Tuition,S26\r\n",
         "09/14/2026,65.00,Ann Lane,DEBIT,PPD,123456789,YZ[\\]^_`,CHK,Tuition,S26\r\n"},
        {&sav, false, "\"Bo Hart\",\"987654321\",\"555000111\",\"65.00\",\"\",\"Savings\",\"0\",\"F108\",\"Debit\",\"09/14/2026\"\r\n",
         "\"Bo Hart\",\"987654321\",\"]]]XXXYYY\",\"65.00\",\"\",\"Savings\",\"0\",\"F108\",\"Debit\",\"09/14/2026\"\r\n",
         "09/14/2026,65.00,Bo Hart,DEBIT,PPD,987654321,555000111,SAV,Tuition,F108\r\n",
         "09/14/2026,65.00,Bo Hart,DEBIT,PPD,987654321,]]]XXXYYY,SAV,Tuition,F108\r\n"},
        {&chk, true, "\"Ann Lane\",\"123456789\",\"12345678\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"CREDIT\",\"09/14/2026\"\r\n",
         "\"Ann Lane\",\"123456789\",\"YZ[\\]^_`\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"CREDIT\",\"09/14/2026\"\r\n",
         "09/14/2026,65.00,Ann Lane,CREDIT,PPD,123456789,12345678,CHK,Tuition,S26\r\n",
         "09/14/2026,65.00,Ann Lane,CREDIT,PPD,123456789,YZ[\\]^_`,CHK,Tuition,S26\r\n"},
        {&sav, true, "\"Bo Hart\",\"987654321\",\"555000111\",\"65.00\",\"\",\"Savings\",\"0\",\"F108\",\"CREDIT\",\"09/14/2026\"\r\n",
         "\"Bo Hart\",\"987654321\",\"]]]XXXYYY\",\"65.00\",\"\",\"Savings\",\"0\",\"F108\",\"CREDIT\",\"09/14/2026\"\r\n",
         "09/14/2026,65.00,Bo Hart,CREDIT,PPD,987654321,555000111,SAV,Tuition,F108\r\n",
         "09/14/2026,65.00,Bo Hart,CREDIT,PPD,987654321,]]]XXXYYY,SAV,Tuition,F108\r\n"},
    };
    for (const auto& c : cases) {
        // The record supplies holder, bank data and key. The amount, the direction and the
        // description belong to the posting and are set here.
        EFTLine l = EFTLineFor(st, *c.rec);
        l.Amount = M("65");
        l.Credit = c.credit;
        l.Description = "Tuition";
        // True writes the clear number for the processor file, false the stored scrambled one for
        // the copy.
        EXPECT_EQ(SPSLine(l, true, today), c.sps);
        EXPECT_EQ(SPSLine(l, false, today), c.spsCopy);
        EXPECT_EQ(ACHLine(l, true, today), c.ach);
        EXPECT_EQ(ACHLine(l, false, today), c.achCopy);
    }
    // The report source; a credit is negative.
    EFTLine l = EFTLineFor(st, chk);
    l.Amount = M("10");
    l.Credit = true;
    l.ReportName = "Lane, Ann";
    l.ReportFor = "Adj oops Tuition";
    // The report source has fixed widths inside its quotes: the holder is cut from 40 to 30
    // characters, and the amount is set to the right in 8, so -10.00 gets two leading spaces.
    EXPECT_EQ(ReportSourceLine(l), "\"" + PadField("Lane, Ann", 30) + "\",\"" + PadField("Ann Lane", 30) +
                                       "\",\"S26   \",\"  -10.00\",\"Adj oops Tuition\"\r\n");
}

TEST_F(EFTTest, InvalidBankDataOrTextIsNeverWritten) {
    // Nine characters long but not all digits, so a check of the length alone would let it
    // through.
    EFTAccountRecord r = account("Ann Lane", "12345678X", "12345678", "C", "Lane, Ann", "S26");
    EFTLine l = EFTLineFor(st, r);
    l.Amount = M("5");
    EXPECT_FALSE(EFTLineValid(l));
    // The append checks the line itself, so a caller that skips EFTLineValid still writes nothing,
    // and the file is not even created.
    EXPECT_FALSE(AppendEFTLine(st, l, DateTime::fromYmd(2026, 9, 14)));
    EXPECT_FALSE(fs::exists(st.EFTFolder / "PdSPSEFT09-14-26St1.txt"));
    r = account("Ann Lane", "123456789", "", "C", "Lane, Ann", "S26");
    // An empty account number is as invalid as a wrong routing number.
    EXPECT_FALSE(EFTLineValid(EFTLineFor(st, r)));
    // Commas, quotes and line breaks are taken out of text fields.
    r = account("Ann, \"Lane\"\r\n", "123456789", "1", "C", "Lane, Ann", "S26");
    l = EFTLineFor(st, r);
    l.Amount = M("5");
    l.Description = "a,b";
    // ACH fields stand without quotes, so a comma left in the holder or the description would
    // shift every field after it. The a,b becomes ab.
    EXPECT_EQ(ACHLine(l, true, DateTime::fromYmd(2026, 9, 14)), "09/14/2026,5.00,Ann Lane,DEBIT,PPD,123456789,1,CHK,ab,S26\r\n");
}

// ---- the list ----

TEST_F(EFTTest, ListingMasksNumbersAndFlagsUnknownKeys) {
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26"),
                   account("Old Timer", "111111111", "99998888", "S", "Timer, Old", "S999")});
    // The second OK answers the notice about unknown accounts, which is there because of S999.
    EFTListing l = answer(RunEFTListing(st, EFTListMode::Clipboard), {Reply::OK, Reply::OK});
    ASSERT_EQ(l.Rows.size(), 2u);
    EXPECT_EQ(l.Rows[0].AccountText, "xxxx5678");
    // The star marks a key for which no student or family was found; the row stays in the list.
    EXPECT_EQ(l.Rows[1].KeyText, "S999*");
    EXPECT_EQ(l.Unknown, 1);
    // The account names hold the separator: each is quoted, so a spreadsheet keeps it in one cell.
    EXPECT_EQ(tp.clipboard.text(), "\"Lane, Ann\", Ann Lane, S26, xxxx5678, C, 123456789\n\r"
                                   "\"Timer, Old\", Old Timer, S999*, xxxx8888, S, 111111111\n\r");
    // The routing number 123456789 begins with the same eight digits, so the search includes the
    // comma that would follow an account number.
    EXPECT_EQ(tp.clipboard.text().find("12345678,"), std::string::npos);
    EXPECT_NE(asked.prompts.back().box.text.find(
                  "There appear to be 1 Accounts on this list that can't be found in your Studio 1"),
              std::string::npos);
    EXPECT_EQ(titles(), (Titles{"ClipBoard Confirmation", "Important Information About Your EFT List"}));
}

TEST_F(EFTTest, PrintedListNeverHoldsAFullNumber) {
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26")});
    // No declines the offer to leave the account numbers out, and even then only the masked form
    // is printed.
    answer(RunEFTListing(st, EFTListMode::Print), {Reply::No, Reply::OK});
    EXPECT_EQ(titles(), (Titles{"Eliminate Account Numbers", "Quillastep Ok . . ."}));
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    std::string all;
    for (const auto& line : tp.printer.allLines()) all += line + "\n";
    EXPECT_NE(all.find("Lane, Ann            Ann Lane             S26       123456789    C     xxxx5678"), std::string::npos)
        << all;
    // The space at the end keeps the routing number 123456789 from matching. The next check rules
    // out the scrambled form too, since adding 40 is easy to undo.
    EXPECT_EQ(all.find("12345678 "), std::string::npos);
    EXPECT_EQ(all.find("YZ[\\]^_`"), std::string::npos);
    EXPECT_NE(all.find("There are 1 EFT Accounts on this list."), std::string::npos);
}

// ---- New / Edit / Delete ----

TEST_F(EFTTest, SaveRefusalsInOrder) {
    // Each entry has one wrong field and valid ones before it, so the message shows which check
    // stopped it. The box returned tells the form which entry to clear.
    struct Case {
        EFTEntry e;
        const char* text;
        EFTEntryBox box;
    } cases[] = {
        {{"A", "123456789", "1", "S26", ""}, "Please check the Account Holder Name entry.  It does not appear to be correct.", EFTEntryBox::Holder},
        {{"Lane, Ann", "123456789", "1", "S26", ""}, "Please check the Account Holder Name entry.  You cannot use commas.", EFTEntryBox::Holder},
        {{"Ann Lane", "12345678", "1", "S26", ""}, "Please check the Bank Routing Number entry.  It does not appear to be correct.", EFTEntryBox::Routing},
        {{"Ann Lane", "123456789", "12-34", "S26", ""}, "Please check the Bank Account Number entry.  It must hold digits only.", EFTEntryBox::Account},
        {{"Ann Lane", "123456789", "", "S26", ""}, "Please check the Bank Account Number entry.  It must hold digits only.", EFTEntryBox::Account},
        {{"Ann Lane", "123456789", "1", "X26", ""}, "Please check the Student/Family Number entry.  It does not appear to be correct.", EFTEntryBox::Key},
    };
    for (const auto& c : cases) {
        EFTSaveResult r = answer(SaveEFTEntry(st, c.e, 0, 0), {Reply::OK});
        EXPECT_FALSE(r.Saved);
        EXPECT_EQ(r.Empty, c.box);
        EXPECT_EQ(asked.prompts.back().box.text, c.text);
        // The count starts again for each case because titles() at the end of the loop clears what
        // was gathered.
        EXPECT_EQ(asked.beeps, 1);
        EXPECT_EQ(titles(), Titles{"EFT Entry Problem"});
    }
    // The list file may be absent or empty; what matters is that no record was stored.
    EXPECT_FALSE(fs::exists(st.DataRoot / "EFTRec.dat") && fs::file_size(st.DataRoot / "EFTRec.dat") > 0);
}

TEST_F(EFTTest, NewSavingsRecordThenEditAndDeleteWithLog) {
    // The two zeros stand for a new record. The No answers the checking account question, so the
    // type stored is S.
    ASSERT_TRUE(answer(SaveEFTEntry(st, {"Ann Lane", "123456789", "12345678", "S26", "Lane, Ann"}, 0, 0),
                       {Reply::Yes, Reply::No, Reply::OK})
                    .Saved);
    EXPECT_EQ(asked.prompts[0].box.text,
              "Carefully check all of your entries.  Should Quillastep save this new EFT Account #1.");
    EXPECT_EQ(titles(), (Titles{"New EFT Account", "Assume Checking Account?", "Quillastep Ok . . ."}));
    auto list = ReadEFTAccounts(st);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].AccountType, "S");
    EXPECT_EQ(list[0].clearNumber(st), "12345678");
    struct stat sb {};
    ASSERT_EQ(::stat((st.DataRoot / "EFTRec.dat").c_str(), &sb), 0);
    // The list holds bank data, so neither group nor others may have access to it.
    EXPECT_EQ(sb.st_mode & 077, 0u);
    EXPECT_TRUE(IsEFTAccount(st, "S26"));
    // The account is asked for afresh after the save, and the new entry must already make it an
    // EFT account.
    EXPECT_TRUE(ShownAccount(st).EftAccount);

    // The ones name record 1 as the record to replace, so the list must still have one entry
    // afterwards.
    ASSERT_TRUE(answer(SaveEFTEntry(st, {"Ann B Lane", "123456789", "87654321", "S26", "Lane, Ann"}, 1, 1),
                       {Reply::Yes, Reply::Yes, Reply::OK})
                    .Saved);
    EXPECT_EQ(titles(), (Titles{"Save EFT Account", "Assume Checking Account?", "Quillastep Ok . . ."}));
    list = ReadEFTAccounts(st);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Trim(list[0].HolderName), "Ann B Lane");
    EXPECT_EQ(list[0].AccountType, "C");

    ASSERT_TRUE(answer(DeleteEFTAccount(st, 1), {Reply::Yes, Reply::OK}));
    EXPECT_EQ(asked.prompts[0].box.text, "You want to remove Lane, Ann from the EFT List?");
    // The second button is the default, so a hasty Enter does not remove the account.
    EXPECT_EQ(asked.prompts[0].box.defaultButton, 2);
    EXPECT_EQ(titles(), (Titles{"Delete ETF Record No. 1?", "Quillastep Ok . . ."}));
    // Deleting the last account leaves an empty file rather than none; the fallback x makes a
    // missing file fail here.
    EXPECT_EQ(ReadWholeFile(EFTAccountFilePath(st)).value_or("x"), "");
    // The list as it was before the deletion is kept as a copy, one record of 120 bytes, and the
    // removed name goes into a log with the date.
    EXPECT_EQ(ReadWholeFile(st.DataRoot / "CopyOfEFTRec.dat").value_or("").size(), 120u);
    EXPECT_EQ(ReadWholeFile(st.DataRoot / "XEFTNames.DAT").value_or(""), "\"Lane, Ann, No. S26   , 09-14-2026\"\r\n");
}

TEST_F(EFTTest, KeyBoxChecks) {
    // The check returns the name that belongs to the key, or nothing when the key is refused.
    EXPECT_EQ(answer(CheckEFTKeyBox(st, "S26")), std::optional<std::string>("Lane, Ann"));
    EXPECT_EQ(answer(CheckEFTKeyBox(st, "F108")), std::optional<std::string>("Hart, Bo & Cy"));
    // An empty box is accepted: the result holds an empty name, which is not the same as holding
    // nothing.
    EXPECT_EQ(answer(CheckEFTKeyBox(st, "")), std::optional<std::string>(""));
    EXPECT_EQ(asked.beeps, 0);
    // Out of range: a beep only.
    for (const char* key : {"S0", "S32001", "S"}) {
        // Cleared for each key so that the beep counted below belongs to that key alone.
        asked = {};
        EXPECT_FALSE(answer(CheckEFTKeyBox(st, key))) << key;
        EXPECT_EQ(asked.beeps, 1) << key;
    }
    EXPECT_FALSE(answer(CheckEFTKeyBox(st, "26"), {Reply::OK}));
    EXPECT_EQ(asked.transcript(), "[EFT Entry Problem] You must enter an S or an F + a number\n");
    asked = {};
    // The number is in range but no family has it, so the user gets an explanation and not just a
    // beep.
    EXPECT_FALSE(answer(CheckEFTKeyBox(st, "F999"), {Reply::OK}));
    EXPECT_NE(asked.prompts.at(0).box.text.find("Be sure to enter a valid Number or Name.\r\nQuillastep can't find that family."),
              std::string::npos);
    EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});
}

// ---- the global run ----

TEST_F(EFTTest, GlobalRunPostsWritesFilesAndGoesBackExactly) {
    // With this setting at 1 the run still asks nothing about apportionment; the list of titles
    // below has no such box.
    st.setting(Setting::ApportionPrompt) = "1";
    setStudentBalance(2, 1, M("40"), '+');   // Ann: tuition 40 (3 classes), books 25 with 8.25 % tax
    setStudentBalance(2, 4, M("25"), '+');
    setStudentBalance(1, 1, M("30"), '+');   // Tim: on the list but temporarily deleted
    {
        auto tim = ReadStudent(st, 1).value();
        // The code t marks the student as temporarily deleted, so the 30 due must stay unpaid
        // although S7 is on the EFT list.
        tim.StudentCodes = "t";
        ASSERT_TRUE(WriteStudent(st, 1, tim));
    }
    setFamilyBalance(1, M("108.25"), '+');   // the family: tuition due, costume '-' credit untouched
    // The amount is above zero, so only the letter Z keeps it from being collected.
    setFamilyBalance(2, M("10"), 'Z');
    // Four accounts, of which two are posted. S7 and S400 are passed over without a box, unlike
    // accounts with invalid bank data.
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26"),
                   account("Tim Delane", "123456789", "11112222", "C", "Delane, Tim", "S7"),
                   account("Bo Hart", "987654321", "555000111", "S", "Hart, Bo & Cy", "F108"),
                   account("Gone Away", "123456789", "1", "C", "Away, Gone", "S400")});
    // A single payment earlier in the day stays in the same files.
    ASSERT_TRUE(AppendToFile(st.EFTFolder / "PdSPSEFT09-14-26St1.txt", "morning\r\n"));
    // Taken after the morning's line was written and before the run, so this is the state that
    // going back must bring about again.
    const auto before = snapshot(st.DataRoot);

    GlobalEFTRun run(st);
    ASSERT_TRUE(answer(run.start(), {Reply::OK, Reply::OK}));
    ASSERT_EQ(run.categoryLines().size(), 20u);
    EXPECT_EQ(titles(), (Titles{"IMPORTANT WARNING!", "Post A Payment to EFT Accounts"}));
    // The clock is moved between start() and confirm(), so the 15:04 of the restore point shows
    // that the time is read during confirm().
    tp.clock.setYmdHms(2026, 9, 14, 15, 4);
    // The categories are given out of order and are still posted as 1, then 4. The No answers the
    // box titled EFT Serious Decision, after which the new lines are added to the morning's file.
    EFTRunResult r =
        answer(run.confirm({4, 1, 2}), {Reply::Yes, Reply::Yes, Reply::No, Reply::OK, Reply::OK, Reply::OK, Reply::OK});
    EXPECT_EQ(asked.prompts.at(3).box.text,
              "Quillastep will add the new EFT Transactions to the ones already in the \r\n09/14/2026 EFT Transaction File.");
    EXPECT_EQ(asked.prompts.at(4).box.text,
              "Quillastep is making a \"restore point\" for your Student, Family, and Income Transaction files.\r\n"
              "See Appendix N.\r\n\r\nThe date and time of the Restore Point is Monday, September 14, 2026, 15:04.");
    // This text counts accounts, while r.Transactions counts the records written: Ann has two and
    // the family one.
    EXPECT_EQ(asked.prompts.at(5).box.text, "Quillastep has just posted  2 EFT Transactions.");
    EXPECT_EQ(titles(), (Titles{"Electronic Funds Transfer - Posting Operation",
                                "Important - Quillastep Is Ready To Post - Please Read and Confirm!", "EFT Serious Decision",
                                "EFT Operation", "Restore Point", "Done", "SECURITY NOTICE"}));
    ASSERT_TRUE(r.Ran);
    EXPECT_EQ(r.Accounts, 2);
    EXPECT_EQ(r.Transactions, 3);
    // Ann pays 40 + 25 = 65 and the family 108.25, together 173.25.
    EXPECT_EQ(r.Total, M("173.25"));
    EXPECT_EQ(r.Description, "Tuition");

    // TRANS.DAT: Ann's tuition apportioned over 3 classes, her books with tax, the family's tuition.
    ASSERT_EQ(transCount(), 3);
    TransactionRecord t1 = trans(1), t2 = trans(2), t3 = trans(3);
    EXPECT_EQ(t1.Account, 26);
    EXPECT_EQ(t1.Category, 1);
    EXPECT_EQ(t1.TotalPaid, M("40"));
    EXPECT_EQ(t1.Amount, M("40"));
    EXPECT_EQ(Trim(t1.Reference), "Auto EFT");
    EXPECT_EQ(t1.Method, 7);
    EXPECT_EQ(t1.ApportionClasses[1], 4);
    EXPECT_EQ(t1.ApportionClasses[3], 12);
    // 40 over three classes is 13.3333 each at four decimals. The fourth slot stays at zero
    // because she has only three classes.
    EXPECT_EQ(t1.ApportionAmounts[1], M("13.3333"));
    EXPECT_EQ(t1.ApportionAmounts[4], Money{});
    EXPECT_EQ(t1.PostingDate, DateTime::fromYmd(2026, 9, 14));
    EXPECT_EQ(t2.Category, 4);
    EXPECT_EQ(t2.TotalPaid, M("25"));
    // The tax is contained in the 25 paid: 25 * 0.0825 / 1.0825 = 1.9053.
    EXPECT_EQ(t2.Tax, M("1.9053"));
    // Classes are filled in for the tuition record but not for the books.
    EXPECT_EQ(t2.ApportionClasses[1], 0);
    // Families are stored with a negative number, so F108 becomes -108.
    EXPECT_EQ(t3.Account, -108);
    EXPECT_EQ(t3.Amount, M("108.25"));

    // Balances and letters on file.
    auto ann = ReadStudent(st, 2).value();
    EXPECT_EQ(ann.CategoryBalances[1], Money{});
    // Tuition paid off by the run gets the letter P, while the books at zero get Z.
    EXPECT_EQ(ann.CategoryStatus[1], 'P');
    EXPECT_EQ(ann.CategoryStatus[4], 'Z');
    EXPECT_EQ(ReadStudent(st, 1)->CategoryBalances[1], M("30"));   // temporarily deleted: skipped
    auto fam = ReadFamily(st, 1).value();
    EXPECT_EQ(fam.CategoryBalances[1], Money{});
    EXPECT_EQ(fam.CategoryStatus[1], 'P');
    EXPECT_EQ(fam.CategoryBalances[2], M("10"));                    // letter not "+": not paid

    // The processor file, its copy and the report source.
    EXPECT_EQ(eftFile("PdSPSEFT09-14-26St1.txt"),
              "morning\r\n"
              "\"Ann Lane\",\"123456789\",\"12345678\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n"
              "\"Bo Hart\",\"987654321\",\"555000111\",\"108.25\",\"\",\"Savings\",\"0\",\"F108\",\"Debit\",\"09/14/2026\"\r\n");
    // The copy has no morning line because only the processor file was seeded. Its bank numbers
    // are the scrambled ones.
    EXPECT_EQ(eftFile("CopyPdSPSEFT09-14-26St1.txt"),
              "\"Ann Lane\",\"123456789\",\"YZ[\\]^_`\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n"
              "\"Bo Hart\",\"987654321\",\"]]]XXXYYY\",\"108.25\",\"\",\"Savings\",\"0\",\"F108\",\"Debit\",\"09/14/2026\"\r\n");
    EXPECT_EQ(eftFile("PdEFT09-14-26Studio1.tmp"),
              "\"" + PadField("Lane, Ann", 30) + "\",\"" + PadField("Ann Lane", 30) + "\",\"S26   \",\"   65.00\",\"Tuition\"\r\n" +
                  "\"" + PadField("Hart, Bo & Cy", 30) + "\",\"" + PadField("Bo Hart", 30) +
                  "\",\"F108  \",\"  108.25\",\"Tuition\"\r\n");
    struct stat sb {};
    ASSERT_EQ(::stat((st.EFTFolder / "CopyPdSPSEFT09-14-26St1.txt").c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 077, 0u);
    EXPECT_EQ(ReadWholeFile(st.DataRoot / "ToUpload.txt").value_or(""), "\"09-14-2026\"\r\n");
    EXPECT_EQ(st.UploadDate, "09-14-2026");

    // The report: sorted by name, the total line.
    ASSERT_EQ(r.ReportLines.size(), 2u);
    EXPECT_EQ(r.ReportLines[0], PadField("Hart, Bo & Cy", 30) + "  " + PadField("Bo Hart", 30) + "  F108    " + "  108.25");
    std::string printed;
    for (const auto& line : tp.printer.allLines()) printed += line + "\n";
    // The total line names the categories chosen for the run, so Costume appears although nothing
    // was posted to it.
    EXPECT_NE(printed.find("Total = $173.25; #1 Tuition; #2 Costume; #4 Books; to 2 Accounts"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Tuition Global EFT Posting Monday, September 14, 2026"), std::string::npos);
    // This report leaves out the routing number as well, so the eight digits can be searched for
    // without a separator.
    EXPECT_EQ(printed.find("12345678"), std::string::npos);

    // The restore point holds the files as they were.
    const fs::path rp = st.DataRoot / "2026-27" / "BackUpStudio1";
    // The copy must match the bytes from before the run, so it has to be made before the first
    // balance changes.
    EXPECT_EQ(ReadWholeFile(rp / "Students.dat"), before.at("2026-27/STUDIO1/STUDENTS.DAT"));
    EXPECT_EQ(ReadWholeFile(rp / "When.dat").value_or(""), "\"09-14-26\",\"15:04\"\r\n");

    // Going back restores every file as it was before the run, and deletes the day's files.
    ASSERT_TRUE(answer(GoBackToRestorePoint(st), {Reply::Yes, Reply::Yes, Reply::OK, Reply::OK}));
    EXPECT_EQ(asked.prompts.at(1).box.text.substr(0, 62), "Quillastep found an EFT Restore Point dated 09-14-26 at 15:04.");
    EXPECT_EQ(asked.prompts.at(1).box.defaultButton, 2);
    // The morning's line of the processor file stays: its payment was before the restore point.
    EXPECT_EQ(asked.prompts.at(3).box.text, "The following EFT Transaction Files have been deleted:\r\n\r\n"
                                        "CopyPdSPSEFT09-14-26St1.txt\r\nPdEFT09-14-26Studio1.tmp\r\n\r\n"
                                        "The EFT Transactions written since the Restore Point have been taken out of "
                                        "these files:\r\n\r\nPdSPSEFT09-14-26St1.txt");
    EXPECT_EQ(titles(), (Titles{"Return to A Restore Point", "Restore Point Found", "Restore Point", "Restore Point DONE"}));
    auto after = snapshot(st.DataRoot);
    // Goes through the files that existed before. Files the run added, such as the restore point
    // itself, are not compared.
    for (const auto& [name, bytes] : before) {
        if (name.find("EFT Transactions") != std::string::npos) continue;   // the day's files are gone
        EXPECT_EQ(after[name], bytes) << name;
    }
    EXPECT_EQ(eftFile("PdSPSEFT09-14-26St1.txt"), "morning\r\n");
    EXPECT_FALSE(fs::exists(st.EFTFolder / "CopyPdSPSEFT09-14-26St1.txt"));
    // The count held in st must follow the restored TRANS.DAT, or the next payment would be
    // written at the wrong place.
    EXPECT_EQ(st.TransCount, 0);
    EXPECT_EQ(ReadStudent(st, 2)->CategoryBalances[1], M("40"));   // the open files were reopened
}

TEST_F(EFTTest, NoCategorySelectedStillMakesTheRestorePointAndAZeroReport) {
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26")});
    // With no category chosen the run goes through the same boxes and finishes normally, so Ran is
    // true with no accounts.
    EFTRunResult r = runAll({});
    EXPECT_TRUE(r.Ran);
    EXPECT_EQ(r.Accounts, 0);
    EXPECT_TRUE(fs::exists(st.DataRoot / "2026-27" / "BackUpStudio1" / "When.dat"));
    EXPECT_EQ(ReadWholeFile(st.DataRoot / "ToUpload.txt").value_or(""), "\"09-14-2026\"\r\n");
    std::string printed;
    for (const auto& line : tp.printer.allLines()) printed += line + "\n";
    EXPECT_NE(printed.find("Total = $0.00; to 0 Accounts"), std::string::npos) << printed;
}

TEST_F(EFTTest, AnAccountWithInvalidBankDataIsNotPosted) {
    setStudentBalance(2, 1, M("40"), '+');
    // The routing number has eight digits instead of nine, while a balance of 40 is due, so only
    // the bank data can stop this account.
    writeAccounts({account("Ann Lane", "12345678", "12345678", "C", "Lane, Ann", "S26")});
    GlobalEFTRun run(st);
    ASSERT_TRUE(answer(run.start(), {Reply::OK, Reply::OK}));
    EFTRunResult r = answer(run.confirm({1}), {Reply::Yes, Reply::Yes, Reply::OK, Reply::OK, Reply::OK, Reply::OK});
    // Index 6 counts from start(): its two boxes are still in the list because titles() was not
    // called in between.
    EXPECT_EQ(asked.prompts.at(6).box.text,
              "These EFT Accounts were not posted, because their Bank Routing Number or Bank Account Number is not "
              "valid:\r\n\r\nLane, Ann (S26)\r\n\r\nPlease correct them in the EFT List.");
    EXPECT_EQ(asked.prompts.at(6).box.icon, MsgIcon::Warning);
    EXPECT_EQ(titles(), (Titles{"IMPORTANT WARNING!", "Post A Payment to EFT Accounts",
                                "Electronic Funds Transfer - Posting Operation",
                                "Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                "Done", "EFT Accounts Not Posted", "SECURITY NOTICE"}));
    EXPECT_EQ(r.Accounts, 0);
    // The bank data is checked before posting. Otherwise the 40 would be recorded as paid while no
    // debit reached the processor.
    EXPECT_EQ(transCount(), 0);
    EXPECT_EQ(ReadStudent(st, 2)->CategoryBalances[1], M("40"));
    ASSERT_EQ(r.NotPosted.size(), 1u);
    EXPECT_EQ(r.NotPosted[0], "Lane, Ann (S26)");
}

TEST_F(EFTTest, PracticeYearAndGivingUpWriteNothing) {
    // This year is the practice year, which start() turns away before it shows its warning.
    st.ActiveYear = "0000-00";
    GlobalEFTRun practice(st);
    EXPECT_FALSE(answer(practice.start(), {Reply::OK}));
    EXPECT_EQ(asked.transcript(), "[Practice Year Problem] The practice year does not have the EFT Payment operation.\n");
    asked = {};
    st.ActiveYear = "2026-27";
    setStudentBalance(2, 1, M("40"), '+');
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26")});
    GlobalEFTRun run(st);
    ASSERT_TRUE(answer(run.start(), {Reply::OK, Reply::OK}));
    asked = {};
    // Cancel at the restore point box ends the run before anything is posted, and the last OK
    // closes the message that says so.
    EFTRunResult r = answer(run.confirm({1}), {Reply::Yes, Reply::Yes, Reply::Cancel, Reply::OK});
    EXPECT_EQ(titles(), (Titles{"Electronic Funds Transfer - Posting Operation",
                                "Important - Quillastep Is Ready To Post - Please Read and Confirm!", "Restore Point",
                                "EFT Operation Aborted"}));
    EXPECT_TRUE(r.GivenUp);
    EXPECT_EQ(st.HandOverCode, 0);
    EXPECT_EQ(transCount(), 0);
    // Not even the folder of the restore point may exist, or a later return would find one that
    // belongs to no run.
    EXPECT_FALSE(fs::exists(st.DataRoot / "2026-27" / "BackUpStudio1"));
}

TEST_F(EFTTest, GoBackWithoutRestorePointOrCardAccess) {
    st.CardAccess = false;
    // Access is checked before the first question, so there is only one box here.
    EXPECT_FALSE(answer(GoBackToRestorePoint(st), {Reply::OK}));
    EXPECT_EQ(titles(), Titles{"Credit Card / EFT Access"});
    st.CardAccess = true;
    // The user confirms first, and only then is the restore point looked for and found missing.
    EXPECT_FALSE(answer(GoBackToRestorePoint(st), {Reply::Yes, Reply::OK}));
    EXPECT_EQ(asked.prompts.back().box.text, "Sorry, Quillastep can find no Restore Point for 2026-27, Location 1.");
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(titles(), (Titles{"Return to A Restore Point", "Restore Point Problem"}));
}

// ---- the single payment and the adjustment ----

TEST_F(EFTTest, PaymentAndAdjustmentWriteTheirLinesAndTheDailyReportAddsUp) {
    writeAccounts({account("Ann Lane", "123456789", "12345678", "C", "Lane, Ann", "S26")});
    setStudentBalance(2, 1, M("50"), '+');
    setStudentBalance(2, 2, M("30"), '+');
    st.MemoText = "Lane, Ann";
    {
        PaymentEntry p(st, ShownAccount(st));
        // The account counts as an EFT account because S26 was put on the list before it was read.
        ASSERT_TRUE(p.account().EftAccount);
        p.chooseMethod(PayMethod::Check);
        ASSERT_TRUE(answer(p.changeTotal("50")));
        ASSERT_TRUE(answer(p.leaveTotal()));
        // Typing eft as the reference of a check payment brings up the question about several
        // transactions. No leaves mode 1, the single payment.
        answer(p.leaveReference("eft", ""), {Reply::No});
        EXPECT_EQ(titles(), Titles{"Multiple EFT Transactions?"});
        EXPECT_EQ(p.eftMode(), 1);
        // The Yes answers the category status question, as 50 paid on 50 due leaves nothing. The
        // other two replies close the boxes about the EFT file.
        EXPECT_EQ(answer(p.save(1, M("50"), ""), {Reply::Yes, Reply::OK, Reply::OK}), AllocationOutcome::Recorded);
        EXPECT_EQ(asked.prompts.at(1).box.text,
                  "Quillastep will append this new EFT Transaction to the appropriate \r\n09/14/2026 EFT Transaction File.");
        EXPECT_EQ(titles(), (Titles{"Category Status?", "EFT Operation", "EFT Operation Done"}));
    }
    // A run debit of 65 the same day (written directly), then an EFT credit of 10.
    {
        EFTLine l = EFTLineFor(st, *FindEFTAccount(st, "S26"));
        l.Amount = M("65");
        l.ReportName = "Lane, Ann";
        l.ReportFor = "Tuition";
        // Written straight to the day's files, so this debit has no record in TRANS.DAT and
        // changes no balance. The daily report must count it all the same, because it reads the
        // files.
        ASSERT_TRUE(AppendEFTLine(st, l, tp.clock.today()));
    }
    {
        // The student is shown again so that the adjustment starts from the balances the payment
        // left.
        showStudent(2);
        PostingAccount a = ShownAccount(st);
        // Hides the fixture's member of the same name, so the three prompts counted below come
        // from this posting alone.
        test::Asked asked;
        const IncomeCategories cats = test::SampleCategories();
        PostResult r = test::AnswerWith(ask::PostAdjustment(st, a, cats, AdjustmentEntry{2, M("10"), "refund"}, DateTime::fromYmd(2026, 9, 14)),
                                        {Reply::Yes, Reply::OK, Reply::OK}, &asked);
        ASSERT_EQ(r.Outcome, PostOutcome::Posted);
        EXPECT_TRUE(r.EftCredit);
        // The ledger text gets the prefix AdjEFT, while the report source has the words Adj refund
        // Costume.
        EXPECT_EQ(Trim(r.Record.Description), "AdjEFTrefund");
        ASSERT_EQ(asked.prompts.size(), 3u);
        EXPECT_EQ(asked.prompts[0].box.title, "EFT Account");
        EXPECT_EQ(asked.prompts[1].box.title, "EFT Operation");
        EXPECT_EQ(asked.prompts[2].box.title, "EFT Operation Done");
        EXPECT_NE(asked.prompts[0].box.text.find("with the $10.00?"), std::string::npos);
    }
    const std::string proc = eftFile("PdSPSEFT09-14-26St1.txt");
    // The three postings end up in one file in the order they were made. The credit is a positive
    // 10.00 marked CREDIT, while the report source shows it as -10.00.
    EXPECT_EQ(proc,
              "\"Ann Lane\",\"123456789\",\"12345678\",\"50.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n"
              "\"Ann Lane\",\"123456789\",\"12345678\",\"65.00\",\"\",\"CHK\",\"0\",\"S26\",\"Debit\",\"09/14/2026\"\r\n"
              "\"Ann Lane\",\"123456789\",\"12345678\",\"10.00\",\"\",\"CHK\",\"0\",\"S26\",\"CREDIT\",\"09/14/2026\"\r\n");
    EXPECT_NE(eftFile("PdEFT09-14-26Studio1.tmp").find("\"  -10.00\",\"Adj refund Costume\""), std::string::npos);

    // The daily report, twice with the same totals.
    for (int i = 0; i < 2; ++i) {
        DailyEFTReport d = ReadDailyEFTReport(st, "09/14/2026");
        ASSERT_TRUE(d.Found);
        EXPECT_EQ(d.FileDate, "09-14-26");
        // Debits and credits are kept apart: 50 + 65 = 115 on one side, -10 on the other, three
        // lines in all.
        EXPECT_EQ(d.Debits, M("115"));
        EXPECT_EQ(d.Credits, M("-10"));
        EXPECT_EQ(d.Count, 3);
    }
    answer(PrintDailyEFTReport(st), {"09/14/2026", Reply::OK});
    // The date is offered with dashes, yet the answer with slashes is accepted and finds the same
    // file.
    EXPECT_EQ(asked.prompts.at(0).inputDefault, "09-14-2026");
    EXPECT_EQ(titles(), (Titles{"EFT Transactions Date", "Quillastep Ok . . ."}));
    std::string printed;
    for (const auto& line : tp.printer.allLines()) printed += line + "\n";
    EXPECT_NE(printed.find("Total EFT Debit Transactions Posted  09-14-26 = $115.00"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Total Transactions = 3"), std::string::npos);
    EXPECT_NE(printed.find("EFT Transactions Posted 09/14/2026"), std::string::npos);
}

TEST_F(EFTTest, DailyReportForADayWithoutTransactions) {
    answer(PrintDailyEFTReport(st), {"01/03/2006", Reply::OK});
    EXPECT_EQ(asked.prompts.at(0).inputPrompt,
              "Enter the date of the day for which you want the report.\r\n\r\nEXAMPLE:\r\n   January 3, 2006\r\n"
              "   enter 01/03/2006\r\n\r\nThe default is today.");
    // A day without a file beeps and then says so, naming the date as it was typed.
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_EQ(asked.transcript(), "[EFT Transactions Date] " + asked.prompts.at(0).inputPrompt +
                                      "\n[EFT Report] Quillastep can find no EFT Transactions for 01/03/2006 to print.\n");
    // Cancelled: nothing is printed or said.
    asked = {};
    // A cancelled question is not the same as a wrong date: no second box follows it.
    answer(PrintDailyEFTReport(st), {test::Given::Cancelled()});
    EXPECT_EQ(asked.prompts.size(), 1u);
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(EFTTest, CopiesAnswers) {
    // Fractions are rounded, so 2.6 gives 3. Everything outside 1 to 50, and text that is no
    // number, comes back as 0, which callers treat as nothing to print.
    EXPECT_EQ(EFTCopiesAnswer("2.6"), 3);
    EXPECT_EQ(EFTCopiesAnswer("51"), 0);
    EXPECT_EQ(EFTCopiesAnswer("0"), 0);
    EXPECT_EQ(EFTCopiesAnswer("abc"), 0);
    EXPECT_EQ(EFTCopiesAnswer("50"), 50);
    // A count out of range beeps and prints nothing.
    answer(PrintPrivacyPolicy(st), {"51"});
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_TRUE(tp.printer.documents().empty());
    asked = {};
    answer(PrintPrivacyPolicy(st), {"2", Reply::OK});
    // Each copy is a document of its own.
    EXPECT_EQ(tp.printer.documents().size(), 2u);
    EXPECT_EQ(asked.transcript(), "[Print Privacy Policy] How many copies of the Privacy Policy do you want Quillastep to "
                                  "print?\r\n(Maximum of 50 at a time.)\n"
                                  "[Privacy Policy] Finished printing 2 Privacy Policy document.\n");
    asked = {};
    answer(PrintEFTRegistrationForm(st), {"1", Reply::OK});
    EXPECT_EQ(titles(), (Titles{"Print EFT Registration Form", "EFT Operations"}));
    // The count includes the two policies printed before, so the form is the third document, which
    // allLines() reaches with index 2.
    EXPECT_EQ(tp.printer.documents().size(), 3u);
    std::string printed;
    for (const auto& line : tp.printer.allLines(2)) printed += line + "\n";
    EXPECT_NE(printed.find("Electronic Payment (EFT) Registration Form"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Tiny Toes Dance"), std::string::npos);
}

// ---- a location at its largest ----

TEST_F(EFTTest, RunOverFiveThousandAccounts) {
    std::vector<std::string> students;
    std::vector<EFTAccountRecord> list;
    for (int n = 1; n <= 5000; ++n) {
        // Every student also gets a first balance of 50, but only the 20 in category 2 belongs to
        // the run below.
        auto s = test::PostingStudent(n, "Student " + std::to_string(n), Money::fromWhole(50));
        s.CategoryBalances[2] = Money::fromWhole(20);
        s.CategoryStatus[2] = '+';
        students.push_back(s.encode());
        // Adding 10000000 keeps every account number at eight digits, from 10000001 to 10005000.
        list.push_back(account("Holder " + std::to_string(n), "123456789", std::to_string(10000000 + n), "C",
                               "Student " + std::to_string(n), "S" + std::to_string(n)));
    }
    ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, students));
    // The file was replaced on disk, so it has to be opened again before the run reads students
    // through st.
    ASSERT_TRUE(OpenStudentFile(st));
    writeAccounts(list);
    // A steady clock is used because changes of the system time do not disturb it.
    const auto t0 = std::chrono::steady_clock::now();
    EFTRunResult r = runAll({2});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.Accounts, 5000);
    EXPECT_EQ(transCount(), 5000);
    // 5000 accounts at 20 each make 100000. The 50 in the category not chosen must not be in it.
    EXPECT_EQ(r.Total, Money::fromWhole(100000));
    // A wide limit, meant to catch work that grows with the square of the list rather than to
    // measure speed.
    EXPECT_LT(seconds, 120.0);
    // The time goes into the test report as a property, so it can be read even when the test
    // passes.
    RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace quill
