// The automatic payment runs killed at every change point: after the next start every file is
// whole, and each account is paid in all three places (TRANS.DAT, its balance, its processor
// line) or in none, the accounts paid being the first ones of the run; when the run was cut off
// after its journal was written the start-up says how far it got.
#include <gtest/gtest.h>

#include "RunsFixture.h"
#include "common/Bytes.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/TransactionRecord.h"
#include "posting/CardBatch.h"
#include "posting/CardRun.h"
#include "posting/EFTAccounts.h"
#include "posting/EFTFiles.h"
#include "posting/EFTRun.h"
#include "posting/IncomeCategories.h"
#include "posting/PaymentRun.h"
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
        std::string fonts;
        for (int job : {66, 67, 75}) {
            FontChoiceRecord f;
            f.JobId = static_cast<std::int16_t>(-job);
            f.FontName = PadField("Courier New", 15);
            f.FontSize = 8;
            fonts += f.encode();
        }
        ASSERT_TRUE(WriteFileAtomic(dir.path() / FontChoiceFileName, fonts));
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
};

TEST_F(PaymentRunKillTest, ACardRunKilledAnywhereLeavesEachAccountPaidInAllThreePlacesOrInNone) {
    rs.CCFolder = rs.LocationFolder / "CC Transactions";
    const CardDayFiles day = CardDayFilesOf(rs, start);
    const std::vector<std::filesystem::path> files = {day.Batch, day.Copy};
    std::vector<std::string> full, heads = {CardBatchHeader(false), CardBatchHeader(true)};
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
            const CardRunResult r = run.run(1);
            EXPECT_EQ(r.Payments, 3);
        },
        [&](long point) {
            if (point == 0) {
                for (const auto& f : files) full.push_back(ReadWholeFile(f).value_or(""));
                ASSERT_EQ(SplitLines(full[0]).size(), 4u);
                EXPECT_NE(full[0].find("\t4111111111111111\t"), std::string::npos);
            }
            // The journal never holds a card number in clear.
            const std::string journal = loc(PaymentRunJournalName);
            EXPECT_EQ(journal.find("4111111111111111"), std::string::npos);
            EXPECT_EQ(journal.find(HexOf("4111111111111111")), std::string::npos);
            std::string said;
            startAgain("Interrupted Credit Card Run", said);
            const std::size_t paid = expectBooksAgree(files, full, heads);
            if (!said.empty()) {
                ++told;
                EXPECT_EQ(said.rfind("Quillastep found that the Credit Card run of 09/14/2026 at 11:00 (Tuition) was "
                                     "cut off when the program stopped.\r\n\r\n",
                                     0),
                          0u)
                    << said;
                const std::string reached = paid == 0 ? "It had not paid any of its 3 accounts yet."
                                                      : "It reached " + std::to_string(paid) + " of its 3 accounts";
                EXPECT_NE(said.find(reached), std::string::npos) << said;
                EXPECT_EQ(said.find("4111111111111111"), std::string::npos);
            }
        });
    EXPECT_GT(points, 20);
    EXPECT_GT(told, 5u);
}

TEST_F(PaymentRunKillTest, AnEFTRunKilledAnywhereLeavesEachAccountPaidInAllThreePlacesOrInNone) {
    rs.EFTFolder = rs.LocationFolder / "EFT Transactions";
    const EFTDayFiles day = DayFilesOf(rs, EFTProcessor::SPS, start);
    const std::vector<std::filesystem::path> files = {day.Processor, day.Copy, day.Report};
    std::vector<std::string> full, heads = {"", "", ""};
    auto account = [&](const std::string& holder, const std::string& number, const std::string& name,
                       const std::string& key) {
        EFTAccountRecord r;
        r.HolderName = PadField(holder, 40);
        r.RoutingNumber = "123456789";
        r.setClearNumber(rs, number);
        r.AccountType = "C";
        r.AccountName = PadField(name, 30);
        r.AccountKey = PadField(key, 6);
        return r.encode();
    };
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
            ASSERT_TRUE(run.start());
            const EFTRunResult r = run.confirm({1});
            EXPECT_EQ(r.Accounts, 3);
        },
        [&](long point) {
            if (point == 0) {
                for (const auto& f : files) full.push_back(ReadWholeFile(f).value_or(""));
                ASSERT_EQ(SplitLines(full[0]).size(), 3u);
                EXPECT_NE(full[0].find("\"40817263\""), std::string::npos);
            }
            const std::string journal = loc(PaymentRunJournalName);
            EXPECT_EQ(journal.find("40817263"), std::string::npos);
            EXPECT_EQ(journal.find(HexOf("40817263")), std::string::npos);
            std::string said;
            startAgain("Interrupted EFT Run", said);
            const std::size_t paid = expectBooksAgree(files, full, heads);
            if (!said.empty()) {
                ++told;
                EXPECT_EQ(said.rfind("Quillastep found that the EFT run of 09/14/2026 at 11:00 (Tuition) was cut off "
                                     "when the program stopped.\r\n\r\n",
                                     0),
                          0u)
                    << said;
                const std::string reached = paid == 0 ? "It had not paid any of its 3 accounts yet."
                                                      : "It reached " + std::to_string(paid) + " of its 3 accounts";
                EXPECT_NE(said.find(reached), std::string::npos) << said;
            }
        });
    EXPECT_GT(points, 20);
    EXPECT_GT(told, 5u);
}

}  // namespace
}  // namespace quill::test
