// Transfer options 1 and 7 to a new year killed at every change point: after the next start
// each option's files are all in the new year or none of them (never a partial year), and when
// an option was cut off the start-up says so and offers to run it again.
#include <gtest/gtest.h>

#include <map>

#include "RunsFixture.h"
#include "books/ClassRecord.h"
#include "newyear/NewYear.h"
#include "newyear/TransferOptions.h"
#include "posting/IncomeCategories.h"

namespace quill::test {
namespace {

// Runs one transfer scenario many times over, each time in a forked child that is killed one
// change later than the last, and judges what the next start makes of the remains. The parent lays
// out the source year and queues the answers before each fork, so the child inherits both. The run
// to its end comes first and its files become the reference held() compares with, so point 0 has
// to be checked before the others. The journal file links the two halves: whether it exists after
// the kill, and whether it says MOVE, decides which boxes the next start is expected to show.
class TransferKillTest : public RunsFixture {
protected:
    const std::vector<std::string> option1 = {"CLASS.DAT", "STUDENTS.DAT", "FAMILY.DAT", "2811.DAT"};
    const std::vector<std::string> option7 = {"MONTHS.DAT", "NSIC.DAT", "EXPCAT.DAT", "APNames.DAT", "Cities.txt",
                                              "TuitionScale.dat", "TuitionScale2.dat"};
    std::filesystem::path target() const { return dir.path() / "2027-28" / "STUDIO1"; }

    TransferKillTest() {
        // The base constructor has already written this settings file, so the year is added to
        // that text. The 8 is the length of "Year3=NA"; if that text were absent, replace would
        // throw and the test would fail here rather than run without a target year.
        std::string config = file("QSWSTUD.INI");
        config.replace(config.find("Year3=NA"), 8, "Year3=2027-28");
        writeConfig(config);
    }
    void layOut() {
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 11, 0, 0));
        std::error_code ec;
        // Whatever the child before managed to put in the new year has to go, or held() would
        // count its files as this child's.
        std::filesystem::remove_all(dir.path() / "2027-28", ec);
        std::filesystem::create_directories(target());
        writeClasses({MakeClass(1, 45), MakeClass(2, 60)});
        auto ann = MakeStudent(26, {"Lane, Ann", "%", {1}});
        ann.CategoryBalances[1] = Money::fromWhole(30);
        ann.CategoryStatus[1] = '+';
        writeStudents({ann, MakeStudent(27, {"Moss, Kim", "%", {2}})});
        writeFamilies({MakeFamily(108, {27})});
        // The record is built byte by byte: a letter, then 26 and 0, which read low byte first as
        // 26, the number of Ann's record. Each digit is stored 40 higher, so '4' (52) becomes 92.
        // With the 5, 30 and 6 characters that follow, it comes to 60 bytes.
        std::string card = "S";
        card += static_cast<char>(26);
        card += '\0';
        for (char c : std::string("4111111111111111")) card += static_cast<char>(c + 40);
        dir.write("2026-27/STUDIO1/2811.DAT", card + "05/29" + std::string(30, ' ') + "XxxX  ");
        IncomeCategories c = IncomeCategories::NewYear();
        c.Labels[1] = CategoryLabel(1, "Tuition");
        ASSERT_TRUE(c.write(rs.LocationFolder));
        dir.write("2026-27/STUDIO1/NSIC.DAT", "\"---------\"\r\n");
        dir.write("2026-27/STUDIO1/EXPCAT.DAT", "\"PAYROLL          \"\r\n");
        dir.write("2026-27/STUDIO1/Cities.txt", "\"Dayton\"\r\n");
    }
    // Which of the option's files the new year holds: all, none, or some (-1).
    int held(const std::vector<std::string>& names, const std::map<std::string, std::string>& full) {
        // A file that is there with the wrong contents still counts, but fails the comparison with
        // the reference. Of option 1's four names, four found give 1, none gives 0 and three give
        // -1.
        int n = 0;
        for (const auto& name : names) {
            const auto p = FindNoCasePath(target(), name);
            if (!std::filesystem::exists(p)) continue;
            EXPECT_EQ(ReadWholeFile(p).value_or("?"), full.at(name)) << name;
            ++n;
        }
        return n == 0 ? 0 : n == static_cast<int>(names.size()) ? 1 : -1;
    }
};

TEST_F(TransferKillTest, OptionsKilledAnywhereLeaveEachOptionWholeOrAbsentAndAreOfferedAgain) {
    std::map<std::string, std::string> full;
    // Both count cases the parent really met, so the test can't pass merely because no kill ever
    // left a journal.
    std::size_t told = 0, again = 0;
    const long points = killAtEveryPoint(
        77,
        [&] {
            layOut();
            tp.ui.clear();
            tp.ui.answer(AnsOK, "New Year Options - IMPORTANT WARNING!")
                .type("2026-27", "From What Year?")
                .type("2027-28", "To What Year?")
                .answer(AnsNo, "Transfer Measurements? - Transfer Students/Families")
                .answer(AnsNo, "Transfer Miscellaneous Comments? - Transfer Students/Families")
                .answer(AnsYes, "Transfer Option 1")
                .answer(AnsOK, "Option 1")
                .answer(AnsYes, "Transfer Option 7")
                .answer(AnsOK, "Option 7");
        },
        [&](RunState& kid) {
            // This part runs in the child, so a failed expectation reaches the parent as exit
            // status 1 of the run to its end.
            TransferOptions t(kid);
            t.start();
            t.tick(1, true);
            t.tick(7, true);
            EXPECT_EQ(t.run(), TransferRun::Finished);
        },
        [&](long point) {
            // The reference is read before the next start touches the folder. A missing file would
            // be stored as "?", but held() then finds it absent too and the sum of 2 expected at
            // point 0 fails.
            if (point == 0)
                for (const auto* names : {&option1, &option7})
                    for (const auto& n : *names) full[n] = ReadWholeFile(FindNoCasePath(target(), n)).value_or("?");
            // The journal has to be looked at now, because the start below is expected to remove
            // it.
            const bool journal = std::filesystem::exists(dir.path() / TransferJournalName);
            const bool moving = journal && ReadWholeFile(dir.path() / TransferJournalName)->find("MOVE") != std::string::npos;
            // Odd points answer Yes and even ones No, so both answers get tried along the run.
            const bool runAgain = point % 2 == 1;
            if (journal) {
                tp.ui.answer(AnsOK, "New Year");
                // Once the journal says MOVE, one box is expected and no question; before that,
                // the offer to run the option again is expected as well.
                if (!moving) {
                    tp.ui.answer(runAgain ? AnsYes : AnsNo, "New Year");
                    if (runAgain) tp.ui.answer(AnsOK);
                    else tp.ui.answer(AnsOK, "New Year");
                }
            }
            RunState next(tp.platform());
            ASSERT_TRUE(nextStart(next));
            EXPECT_TRUE(tp.ui.allUsed());
            const int one = held(option1, full), seven = held(option7, full);
            EXPECT_NE(one, -1) << "option 1 half there";
            EXPECT_NE(seven, -1) << "option 7 half there";
            // Option 1 runs before option 7, so a whole option 7 without option 1 would mean the
            // order was broken.
            if (seven == 1) EXPECT_EQ(one, 1);
            EXPECT_FALSE(std::filesystem::exists(target() / "Transfer.new~"));
            EXPECT_FALSE(std::filesystem::exists(dir.path() / TransferJournalName));
            if (point == 0) EXPECT_EQ(one + seven, 2);
            if (!journal) return;
            ++told;
            const auto boxes = tp.ui.messages();
            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(boxes[0].text.find(" from 2026-27 to 2027-28 was cut off when the program stopped"),
                      std::string::npos)
                << boxes[0].text;
            if (!moving && runAgain) {
                ++again;
                EXPECT_EQ(boxes.back().text.substr(0, 7), "Option ");
                EXPECT_NE(boxes.back().text.find("transfer completed."), std::string::npos);
            }
        });
    // Lower bounds, not exact counts, let the number of changes in a transfer vary while still
    // demanding that kills, notices and repeated runs took place.
    EXPECT_GT(points, 10);
    EXPECT_GT(told, 4u);
    EXPECT_GT(again, 1u);
}

}  // namespace
}  // namespace quill::test
