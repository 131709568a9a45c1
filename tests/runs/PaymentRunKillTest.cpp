// The automatic payment runs killed at every change point: after the next start every file is
// whole, and each account is paid in all three places (TRANS.DAT, its balance, its processor
// line) or in none, the accounts paid being the first ones of the run; when the run was cut off
// after its journal was written the start-up says how far it got.
#include <gtest/gtest.h>

#include <map>

#include "RunsFixture.h"
#include "common/Bytes.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "books/TransactionRecord.h"
#include "posting/CardBatch.h"
#include "posting/CardRun.h"
#include "posting/EFTAccounts.h"
#include "posting/EFTFiles.h"
#include "posting/EFTRun.h"
#include "posting/IncomeCategories.h"
#include "posting/PaymentRun.h"
#include "posting/RestorePoint.h"
#include "posting/CardList.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill::test {
namespace {

Money M(const char* t) { return *Money::parse(t); }

std::string CardBytes(char kind, int number, const std::string& clear16, const std::string& exp,
                      const std::string& holder) {
    std::string r(1, kind);
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>((number >> 8) & 0xFF);
    for (char c : clear16) r += static_cast<char>(c + 40);
    return r + exp + PadField(holder, 30) + "XxxX" + "  ";
}

struct Payer {
    AccountKind kind;
    long recNo;
    int number;
    Money owed;
};

class PaymentRunKillTest : public RunsFixture {
protected:
    const DateTime start = DateTime::fromYmdHms(2026, 9, 14, 11, 0, 0);
    // The order the runs pay them in: students in list order, then families.
    const std::vector<Payer> payers = {{AccountKind::Student, 1, 7, M("1234.5")},
                                       {AccountKind::Student, 2, 26, M("85")},
                                       {AccountKind::Family, 1, 108, M("150")}};

    PaymentRunKillTest() {
        std::string config = file("QSWSTUD.INI");
        config.replace(config.find("[Print Copies/orientation\r\n0"), 28, "[Print Copies/orientation\r\n1");
        writeConfig(config);
    }

    void layOut() {
        tp.clock.set(start);
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(rs.LocationFolder, ec))
            std::filesystem::remove_all(e.path(), ec);
        std::filesystem::remove_all(dir.path() / "2026-27" / "BackUpStudio1", ec);
        auto tim = MakeStudent(7, {"Delane, Tim"});
        tim.CardStatus = "1000";
        tim.Street = "1 Oak Ave";
        auto ann = MakeStudent(26, {"Lane, Ann"});
        ann.CardStatus = "1000";
        auto kim = MakeStudent(30, {"Moss, Kim"});   // on the list, owes nothing
        kim.CardStatus = "1000";
        kim.FamilyNo = 0;
        for (auto* s : {&tim, &ann}) {
            s->CategoryBalances[1] = s == &tim ? M("1234.5") : M("85");
            s->CategoryStatus[1] = '+';
        }
        auto fam = MakeFamily(108, {});
        fam.FamilyFlags = "1000000";
        fam.CategoryBalances[1] = M("150");
        fam.CategoryStatus[1] = '+';
        writeStudents({tim, ann, kim});
        writeFamilies({fam});
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "Tuition");
        cats.Kinds[1] = "T";
        ASSERT_TRUE(cats.write(rs.LocationFolder));
        ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "2811.DAT",
                                    CardBytes('S', 7, "4111111111111111", "05/29", "Tim Delane") +
                                        CardBytes('S', 26, "5555555555554444", "05/29", "Ann Lane") +
                                        CardBytes('S', 30, "4000000000000002", "05/29", "Kim Moss") +
                                        CardBytes('F', 108, " 378282246310005", "01/28", "Bo Hart")));
        ASSERT_TRUE(WriteFileAtomic(dir.path() / FontChoiceFileName, test::CourierFontChoices({-66, -67, -75}, 8)));
    }

    // What the next start must find: a whole prefix of the payers paid in all three places.
    // Returns how many were paid.
    std::size_t expectBooksAgree(const std::vector<std::filesystem::path>& files,
                                 const std::vector<std::string>& fullFiles, const std::vector<std::string>& heads) {
        const std::string trans = loc("TRANS.DAT");
        EXPECT_EQ(trans.size() % TransactionRecord::Length, 0u) << "TRANS.DAT holds part of a record";
        const std::size_t paid = trans.size() / TransactionRecord::Length;
        EXPECT_LE(paid, payers.size());
        EXPECT_EQ(loc("STUDENTS.DAT").size(), 3 * StudentRecord::Length);
        EXPECT_EQ(loc("FAMILY.DAT").size(), FamilyRecord::Length);
        for (std::size_t i = 0; i < payers.size(); ++i) {
            const Payer& p = payers[i];
            const bool isPaid = i < paid;
            if (isPaid) {
                const auto t = TransactionRecord::decode(trans.substr(i * TransactionRecord::Length, TransactionRecord::Length));
                EXPECT_EQ(t.Account, p.kind == AccountKind::Family ? -p.number : p.number) << "record " << i + 1;
                EXPECT_EQ(t.TotalPaid, p.owed);
            }
            const Money balance = p.kind == AccountKind::Family ? family(p.recNo).CategoryBalances[1]
                                                                : student(p.recNo).CategoryBalances[1];
            const char letter = p.kind == AccountKind::Family ? family(p.recNo).CategoryStatus[1]
                                                              : student(p.recNo).CategoryStatus[1];
            EXPECT_EQ(balance, isPaid ? Money{} : p.owed) << "account " << p.number;
            EXPECT_EQ(letter, isPaid ? 'P' : '+') << "account " << p.number;
        }
        EXPECT_EQ(student(3).CategoryBalances[1], Money{});
        // Each processor file: what it held before the run (its head) and the lines of the
        // accounts paid, each whole, in order.
        for (std::size_t f = 0; f < files.size(); ++f) {
            const std::string now = ReadWholeFile(files[f]).value_or("");
            std::vector<std::string> lines = SplitLines(fullFiles[f].substr(heads[f].size()));
            std::string expected = heads[f];
            for (std::size_t i = 0; i < paid; ++i) expected += lines[i] + "\r\n";
            if (paid == 0 && now.empty()) continue;   // the run had not made the file yet
            EXPECT_EQ(now, expected) << files[f].filename();
        }
        EXPECT_FALSE(locExists(PaymentRunJournalName));
        EXPECT_FALSE(locExists(std::string(PaymentRunJournalName) + ".failed"));
        return paid;
    }

    // The next start, answering the box about the cut-off run when its journal is there, and
    // what it said.
    void startAgain(const std::string& title, std::string& said) {
        said.clear();
        const bool journal = locExists(PaymentRunJournalName);
        if (journal) tp.ui.answer(AnsOK, title);
        RunState next(tp.platform());
        ASSERT_TRUE(nextStart(next));
        if (journal) {
            const auto boxes = tp.ui.messages();
            ASSERT_FALSE(boxes.empty());
            said = boxes.back().text;
        }
        EXPECT_TRUE(tp.ui.allUsed());
    }

    // An EFT account record of the EFT list, its number stored as the program stores it.
    std::string account(const std::string& holder, const std::string& number, const std::string& name,
                        const std::string& key) {
        EFTAccountRecord r;
        r.HolderName = PadField(holder, 40);
        r.RoutingNumber = "123456789";
        r.setClearNumber(rs, number);
        r.AccountType = "C";
        r.AccountName = PadField(name, 30);
        r.AccountKey = PadField(key, 6);
        return r.encode();
    }

    // What a payment run writes and how the next start tells of it when it was cut off.
    struct RunFiles {
        std::vector<std::filesystem::path> files;   // the day's files, the first the processor's
        std::vector<std::string> heads;             // what each holds before the run
        std::size_t lines;                          // the first file's lines after the whole run
        std::string number;                         // an account number in clear
        std::string numberInFile;                   // how the first file holds it
        std::string title;                          // the next start's message about the run
        std::string cutOff;                         // that message's opening
    };

    // After the run killed at `point` (0: not killed, which keeps the whole files in `full`):
    // the journal holds no account number, and the next start finds each account paid in all
    // three places or in none; when it tells of the cut-off run (counted in `told`), it says
    // how far the run got and gives no account number.
    void expectRecovered(long point, const RunFiles& run, std::vector<std::string>& full, std::size_t& told) {
        if (point == 0) {
            for (const auto& f : run.files) full.push_back(ReadWholeFile(f).value_or(""));
            ASSERT_EQ(SplitLines(full[0]).size(), run.lines);
            EXPECT_NE(full[0].find(run.numberInFile), std::string::npos);
        }
        // The journal never holds an account number in clear.
        const std::string journal = loc(PaymentRunJournalName);
        EXPECT_EQ(journal.find(run.number), std::string::npos);
        EXPECT_EQ(journal.find(HexOf(run.number)), std::string::npos);
        std::string said;
        startAgain(run.title, said);
        const std::size_t paid = expectBooksAgree(run.files, full, run.heads);
        if (said.empty()) return;
        ++told;
        EXPECT_EQ(said.rfind(run.cutOff, 0), 0u) << said;
        const std::string reached = paid == 0 ? "It had not paid any of its 3 accounts yet."
                                              : "It reached " + std::to_string(paid) + " of its 3 accounts";
        EXPECT_NE(said.find(reached), std::string::npos) << said;
        EXPECT_EQ(said.find(run.number), std::string::npos);
    }
};

TEST_F(PaymentRunKillTest, ACardRunKilledAnywhereLeavesEachAccountPaidInAllThreePlacesOrInNone) {
    rs.CCFolder = rs.LocationFolder / "CC Transactions";
    const CardDayFiles day = CardDayFilesOf(rs, start);
    const RunFiles files{{day.Batch, day.Copy},
                         {CardBatchHeader(false), CardBatchHeader(true)},
                         4,
                         "4111111111111111",
                         "\t4111111111111111\t",
                         "Interrupted Credit Card Run",
                         "Quillastep found that the Credit Card run of 09/14/2026 at 11:00 (Tuition) was cut off when the "
                         "program stopped.\r\n\r\n"};
    std::vector<std::string> full;
    std::size_t told = 0;
    const long points = killAtEveryPoint(
        38,
        [&] {
            layOut();
            tp.ui.clear();
            tp.ui.answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
                .answer(AnsOK, "Restore Point")
                .answer(AnsOK, "Done")
                .answer(AnsOK);
        },
        [&](RunState& kid) {
            GlobalCardRun run(kid);
            const CardRunResult r = RunDialogue(run.run(1), kid.ui());
            EXPECT_EQ(r.Payments, 3);
        },
        [&](long point) { expectRecovered(point, files, full, told); });
    EXPECT_GT(points, 20);
    EXPECT_GT(told, 5u);
}

TEST_F(PaymentRunKillTest, AnEFTRunKilledAnywhereLeavesEachAccountPaidInAllThreePlacesOrInNone) {
    rs.EFTFolder = rs.LocationFolder / "EFT Transactions";
    const EFTDayFiles day = DayFilesOf(rs, EFTProcessor::SPS, start);
    const RunFiles files{{day.Processor, day.Copy, day.Report},
                         {"", "", ""},
                         3,
                         "40817263",
                         "\"40817263\"",
                         "Interrupted EFT Run",
                         "Quillastep found that the EFT run of 09/14/2026 at 11:00 (Tuition) was cut off when the program "
                         "stopped.\r\n\r\n"};
    std::vector<std::string> full;
    std::size_t told = 0;
    const long points = killAtEveryPoint(
        45,
        [&] {
            layOut();
            ASSERT_TRUE(WriteFileAtomic(dir.path() / "EFTRec.dat",
                                        account("Tim Delane", "40817263", "Delane, Tim", "S7") +
                                            account("Ann Lane", "87654321", "Lane, Ann", "S26") +
                                            account("Bo Hart", "555000111", "Family 108", "F108")));
            tp.ui.clear();
            tp.ui.answer(AnsOK, "IMPORTANT WARNING!")
                .answer(AnsOK, "Post A Payment to EFT Accounts")
                .answer(AnsYes, "Electronic Funds Transfer - Posting Operation")
                .answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
                .answer(AnsOK, "Restore Point")
                .answer(AnsOK, "Done")
                .answer(AnsOK, "SECURITY NOTICE");
        },
        [&](RunState& kid) {
            GlobalEFTRun run(kid);
            ASSERT_TRUE(RunDialogue(run.start(), kid.ui()));
            const EFTRunResult r = RunDialogue(run.confirm({1}), kid.ui());
            EXPECT_EQ(r.Accounts, 3);
        },
        [&](long point) { expectRecovered(point, files, full, told); });
    EXPECT_GT(points, 20);
    EXPECT_GT(told, 5u);
}

}  // namespace
}  // namespace quill::test

// ---- going back to the restore point ----------------------------------------------------------

namespace quill::test {
namespace {

class RestorePointTest : public PaymentRunKillTest {
protected:
    // The school of the runs, plus a costume balance that the card run pays, the EFT list, and
    // a ledger for Ann; started as the program starts.
    void school(RunState& r) {
        layOut();
        auto tim = student(1);
        tim.CategoryBalances[2] = M("50");
        tim.CategoryStatus[2] = '+';
        auto all = std::vector<StudentRecord>{tim, student(2), student(3)};
        writeStudents(all);
        IncomeCategories cats = IncomeCategories::read(rs.LocationFolder);
        cats.Labels[2] = CategoryLabel(2, "Costume");
        ASSERT_TRUE(cats.write(rs.LocationFolder));
        ASSERT_TRUE(WriteFileAtomic(dir.path() / "EFTRec.dat", account("Tim Delane", "40817263", "Delane, Tim", "S7") +
                                                                   account("Ann Lane", "87654321", "Lane, Ann", "S26")));
        ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "ST26.DAT", std::string(34, 'a')));
        ASSERT_TRUE(TouchFile(rs.LocationFolder / "TRANS.DAT"));
        tp.ui.clear();
        ASSERT_TRUE(nextStart(r));
        r.CardAccess = true;
        r.AccessLevel = 2;
    }
    void eftRun(RunState& r, int hour) {
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, hour, 0, 0));
        tp.ui.answer(AnsOK, "IMPORTANT WARNING!")
            .answer(AnsOK, "Post A Payment to EFT Accounts")
            .answer(AnsYes, "Electronic Funds Transfer - Posting Operation")
            .answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
            .answer(AnsOK, "Restore Point")
            .answer(AnsOK, "Done")
            .answer(AnsOK, "SECURITY NOTICE");
        GlobalEFTRun run(r);
        ASSERT_TRUE(RunDialogue(run.start(), r.ui()));
        EXPECT_EQ(RunDialogue(run.confirm({1}), r.ui()).Accounts, 2);
    }
    void cardRun(RunState& r, int hour, int category) {
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, hour, 0, 0));
        tp.ui.answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
            .answer(AnsOK, "Restore Point")
            .answer(AnsOK, "Done")
            .answer(AnsOK);
        GlobalCardRun run(r);
        EXPECT_EQ(RunDialogue(run.run(category), r.ui()).Payments, 1);
    }
    std::map<std::string, std::string> books() {
        std::map<std::string, std::string> m;
        for (const auto& e : std::filesystem::recursive_directory_iterator(rs.LocationFolder))
            if (e.is_regular_file()) m[e.path().lexically_relative(rs.LocationFolder).string()] = ReadWholeFile(e.path()).value();
        return m;
    }
};

// EFT run at 09:00, card run at 11:00, the EFT way back at 15:00: refused, saying which run took
// the latest point and through which menu to go back; the card way back keeps the EFT payments
// and their processor lines.
TEST_F(RestorePointTest, TheWayBackOfTheOtherKindIsRefusedAndTheLatestKeepsWhatCameBefore) {
    RunState r(tp.platform());
    school(r);
    eftRun(r, 9);
    const auto afterEft = books();
    cardRun(r, 11, 2);
    const auto afterCard = books();
    tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 15, 0, 0));
    tp.ui.clear();
    tp.ui.answer(AnsYes, "Return to A Restore Point").answer(AnsOK, "Restore Point Problem");
    EXPECT_FALSE(RunDialogue(GoBackToRestorePoint(r), r.ui()));
    EXPECT_EQ(tp.ui.messages().back().text,
              "The most recent Restore Point was made by the Credit Card run of 09-14-26 at 11:00.  Going back restores "
              "your files to that moment, and only to that one.\r\n\r\nTo go back to it, use Income, 1 Automatic Credit "
              "Card Payment, 7 Go Back to Most Recent Restore Point.");
    EXPECT_EQ(books(), afterCard);

    tp.ui.clear();
    tp.ui.answer(AnsYes, "Return to A Restore Point")
        .answer(AnsYes, "CC Restore Point Found")
        .answer(AnsOK, "CC Restore Point")
        .answer(AnsOK, "Credit Card Restore Point DONE");
    EXPECT_TRUE(RunDialogue(GoBackToCardRestorePoint(r), r.ui()));
    auto now = books();
    // Everything as after the EFT run: the card run's batch files (made after the point) gone.
    EXPECT_EQ(now, afterEft);
    EXPECT_EQ(tp.ui.messages().back().text,
              "The following Credit Card Transaction Files have been deleted:\r\n\r\nCopyPdSPScc091426.txt\r\n"
              "PdSPScc091426.txt");
}

// A charge posted by hand after the run is lost whole by the way back: the ledger is cut back
// with the balance. A charge changed in place since can't be taken back: the way back is refused
// naming the account, and nothing changes.
TEST_F(RestorePointTest, TheWayBackBringsTheLedgersBackOrRefusesNamingTheAccounts) {
    RunState r(tp.platform());
    school(r);
    const std::string annLedger = loc("ST26.DAT");
    eftRun(r, 9);
    const auto afterEft = books();
    // 10:00: a charge to Ann, and Tim's first charge (a new ledger file).
    ASSERT_TRUE(AppendToFile(rs.LocationFolder / "ST26.DAT", std::string(34, 'b')));
    ASSERT_TRUE(AppendToFile(rs.LocationFolder / "ST7.DAT", std::string(34, 't')));
    auto ann = student(2);
    ann.CategoryBalances[3] = M("45");
    ASSERT_TRUE(WriteStudent(r, 2, ann));

    // A charge of Ann's changed in place as well: refused.
    std::string changed = loc("ST26.DAT");
    changed[3] = 'z';
    ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "ST26.DAT", changed));
    const auto before = books();
    tp.ui.clear();
    tp.ui.answer(AnsYes, "Return to A Restore Point").answer(AnsOK, "Restore Point Problem");
    EXPECT_FALSE(RunDialogue(GoBackToRestorePoint(r), r.ui()));
    EXPECT_EQ(tp.ui.messages().back().text,
              "Since the Restore Point of 09-14-26 at 09:00, charges of these accounts were changed, voided or moved, "
              "and Quillastep can't bring their ledgers back to that moment:\r\n\r\nStudent 26 Lane, Ann\r\n\r\nGoing "
              "back would put their balances back but leave their ledgers as they are now, so Quillastep has not gone "
              "back.  Nothing has been changed.");
    EXPECT_EQ(books(), before);

    // The change undone by hand: the way back goes through.
    changed[3] = annLedger[3];
    ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / "ST26.DAT", changed));
    tp.ui.clear();
    tp.ui.answer(AnsYes, "Return to A Restore Point")
        .answer(AnsYes, "Restore Point Found")
        .answer(AnsOK, "Restore Point")
        .answer(AnsOK, "Restore Point DONE");
    EXPECT_TRUE(RunDialogue(GoBackToRestorePoint(r), r.ui()));
    auto now = books();
    EXPECT_EQ(now.count("ST7.DAT"), 0u);
    EXPECT_EQ(now.at("ST26.DAT"), annLedger);
    // The run's own payments gone with the point; the processor files of the run too.
    EXPECT_EQ(now.at("TRANS.DAT"), "");
    EXPECT_EQ(student(2).CategoryBalances[3], Money{});
    (void)afterEft;
}

// The way back killed at every change point: after the next start the books are all as they
// were at the restore point, or all as they were before the way back, and the user is told when
// it was finished.
TEST_F(RestorePointTest, AWayBackKilledAnywhereIsFinishedAtTheNextStart) {
    std::map<std::string, std::string> atPoint, beforeBack;
    std::size_t told = 0;
    killAtEveryPoint(
        61,
        [&] {
            RunState r(tp.platform());
            school(r);
            atPoint = books();
            eftRun(r, 9);
            ASSERT_TRUE(AppendToFile(rs.LocationFolder / "ST26.DAT", std::string(34, 'b')));
            beforeBack = books();
            tp.ui.clear();
            tp.ui.answer(AnsYes, "Return to A Restore Point")
                .answer(AnsYes, "Restore Point Found")
                .answer(AnsOK, "Restore Point")
                .answer(AnsOK, "Restore Point DONE");
        },
        [&](RunState& kid) {
            kid.CardAccess = true;
            EXPECT_TRUE(RunDialogue(GoBackToRestorePoint(kid), kid.ui()));
        },
        [&](long) {
            const bool journal = locExists(GoBackJournalName);
            if (journal) tp.ui.answer(AnsOK, "Restore Point");
            RunState next(tp.platform());
            ASSERT_TRUE(nextStart(next));
            EXPECT_TRUE(tp.ui.allUsed());
            auto now = books();
            // The EFT day files made by the run are not at the point: compare the rest.
            for (auto* m : {&now}) m->erase(GoBackJournalName);
            auto same = [&](std::map<std::string, std::string> want) {
                for (auto it = want.begin(); it != want.end();)
                    it = it->first.find("EFT Transactions") == std::string::npos ? std::next(it) : want.erase(it);
                auto have = now;
                for (auto it = have.begin(); it != have.end();)
                    it = it->first.find("EFT Transactions") == std::string::npos ? std::next(it) : have.erase(it);
                return have == want;
            };
            const bool back = same(atPoint), untouched = now == beforeBack;
            EXPECT_TRUE(back || untouched);
            if (!back && !untouched)
                for (const auto& [k, v] : now)
                    if (k.find("EFT Transactions") == std::string::npos && (!atPoint.count(k) || atPoint.at(k) != v))
                        ADD_FAILURE() << "differs from the point: " << k << " " << v.size() << " vs "
                                      << (atPoint.count(k) ? atPoint.at(k).size() : 0);
            if (journal) {
                ++told;
                EXPECT_TRUE(back);
                EXPECT_NE(tp.ui.messages().back().text.find("was cut off when the program stopped, and has finished it"),
                          std::string::npos);
            }
        });
    EXPECT_GT(told, 3u);
}

}  // namespace
}  // namespace quill::test
