// A backup killed at every change point never changes the school's files, and what it left on
// the backup drive is refused by a restore (its log, written last, is missing) until the backup
// finished; a finished backup restores the bytes it took.
#include <gtest/gtest.h>

#include <map>

#include "RunsFixture.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRestore.h"

namespace quill::test {
namespace {

// Repeats one scripted backup onto a temporary drive through killAtEveryPoint, whose callbacks lay
// out the school, run backUp on the child's state and judge what is left. The judging callback
// first compares the school's files with a snapshot from set-up, then empties the student file and
// tries a restore through a second BackupSession on rs. Whether the log exists decides which
// outcome it scripts and expects, a full restore or a refusal. The drive, rs and the scripted
// answers outlive a round, so they are reset between rounds.
class BackupKillTest : public RunsFixture {
protected:
    TempDir drive;
    // Only the paths listed here are compared, so a file added to layOut goes unchecked until it
    // is added here too.
    const std::vector<std::string> schoolFiles = {
        "2026-27/STUDIO1/STUDENTS.DAT", "2026-27/STUDIO1/FAMILY.DAT", "2026-27/STUDIO1/TRANS.DAT",
        "2026-27/STUDIO1/ST7.DAT",      "2026-27/STUDIO1/FM108.DAT",  "2026-27/STUDIO1/EFT Transactions/eft1.txt",
        "LastNums.DAT",                 "Memo.txt"};

    void layOut() {
        std::error_code ec;
        // A log left by an earlier round would make a killed backup look whole, so the special
        // folder goes first.
        std::filesystem::remove_all(drive.path() / "Night", ec);
        writeStudents({MakeStudent(7, {"Delane, Tim"}), MakeStudent(26, {"Lane, Ann"})});
        writeFamilies({MakeFamily(108, {})});
        // The contents need not decode, since they are only compared as bytes. A different letter
        // in each file shows up bytes restored to the wrong one.
        dir.write("2026-27/STUDIO1/TRANS.DAT", std::string(330 * 3, 'T'));
        dir.write("2026-27/STUDIO1/ST7.DAT", std::string(34 * 2, 'c'));
        dir.write("2026-27/STUDIO1/FM108.DAT", std::string(34, 'f'));
        dir.write("2026-27/STUDIO1/EFT Transactions/eft1.txt", "eft line\r\n");
        dir.write("LastNums.DAT", "26\r\n108\r\n");
        dir.write("Memo.txt", "memo\r\n");
        // This date gives the names the check looks for, BackUp -09-14-26 and Backup 09-14-26.log,
        // so the three must change together.
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));
    }
    std::map<std::string, std::string> school() {
        std::map<std::string, std::string> m;
        for (const auto& f : schoolFiles) m[f] = file(f);
        return m;
    }
    // The replies are queued in the order the backup asks, each tied to the title or prompt it
    // belongs to.
    void scriptBackup() {
        tp.ui.type(drive.path().string(), "Backup to What Drive?")
            .answer(AnsYes, "Backup Drive C?")
            .type("Night", "Backup to What Path? | Create A Special Folder")
            .answer(AnsOK, "Quillastep Backup - Please Read Carefully!")
            .answer(AnsNo, "Quillastep BackUp")
            .answer(AnsNo, "Quillastep BackUp")
            .answer(AnsOK, "End Quillastep");
    }
};

TEST_F(BackupKillTest, ABackupKilledAnywhereChangesNothingAndIsRestoredOnlyWhenWhole) {
    std::map<std::string, std::string> before;
    int refused = 0, restored = 0;
    const long points = killAtEveryPoint(
        45,
        [&] {
            layOut();
            // The files a backup makes empty when missing are there already.
            for (const char* f : {"Deposits.dat", "APNames.dat", "TuitionScale.txt", "EMailX.txt", "Class.dat",
                                  "Codes.dat", "Performs.dat", "Attend.dat", "Casts.dat", "Months.dat", "NSIC.dat",
                                  "Xperform.dat", "2811.dat"})
                if (!ExistsNoCase(rs.LocationFolder, f)) TouchFile(rs.LocationFolder / f);
            // Taken after the missing files were touched and before the backup runs, so any later
            // difference comes from the backup.
            before = school();
            tp.ui.clear();
            scriptBackup();
        },
        [&](RunState& kid) {
            BackupSession b(kid);
            EXPECT_EQ(b.backUp(), BackupNext::Ended);
        },
        [&](long) {
            EXPECT_EQ(school(), before) << "the backup changed the school's files";
            const std::filesystem::path night = drive.path() / "Night";
            const std::filesystem::path year = night / "BackUp -09-14-26";
            // Such a round counts as neither refused nor restored, so the two totals can add up to
            // less than points.
            if (!std::filesystem::exists(year)) return;   // killed before it made the folder
            const bool whole = std::filesystem::exists(night / "Backup 09-14-26.log");
            // The school's student file lost meanwhile; a restore of what the backup left.
            dir.write("2026-27/STUDIO1/STUDENTS.DAT", "");
            rs.AccessLevel = 2;
            // Answers left from the backup script are dropped, so that allUsed below judges the
            // restore's answers alone.
            tp.ui.clear();
            tp.ui.type(drive.path().string(), "Restore from What Drive?").answer(AnsOK, "Quillastep Restore");
            BackupSession s(rs);
            EXPECT_EQ(s.restore(), BackupNext::Stay);
            ASSERT_EQ(s.pick(4), BackupNext::Stay);   // the special folder "Night"
            int row = -1;
            // The entries are compared by their last path component; row stays -1 when none
            // matches.
            for (std::size_t i = 0; i < s.screen().list.size(); ++i)
                if (std::filesystem::path(s.screen().list[i]).filename() == "BackUp -09-14-26") row = static_cast<int>(i);
            ASSERT_GE(row, 0);
            if (whole) {
                tp.ui.answer(AnsYes, "Please Confirm Restore")
                    .answer(AnsNo, "Quillastep Restore (More?)")
                    .answer(AnsOK, "Restore Completed");
                EXPECT_EQ(s.pick(row), BackupNext::Ended);
                // Equality here also shows that the emptied student file got its bytes back.
                EXPECT_EQ(school(), before);
                ++restored;
            } else {
                tp.ui.answer(AnsOK, "Restore Problem");
                EXPECT_EQ(s.pick(row), BackupNext::Stay);
                EXPECT_NE(tp.ui.messages().back().text.find("Its backup log, Backup 09-14-26.log, is missing."),
                          std::string::npos);
                // Still empty, as this check left it: the refusal came before the restore wrote to
                // the file.
                EXPECT_EQ(file("2026-27/STUDIO1/STUDENTS.DAT"), "");
                ++refused;
            }
            // Looks at the top level of the location folder only, as directory_iterator does not
            // descend into subfolders.
            for (const auto& e : std::filesystem::directory_iterator(rs.LocationFolder))
                EXPECT_EQ(e.path().filename().string().find(TempFileSuffix), std::string::npos) << e.path();
            EXPECT_TRUE(tp.ui.allUsed());
            // The next round uses the same rs, so the flag must not carry over.
            rs.ProgramEnded = false;
        },
        drive.path());
    // These floors keep the test from passing without exercising both branches, for instance if
    // the folder were never found.
    EXPECT_GT(points, 40);
    EXPECT_GT(refused, 20);
    EXPECT_GT(restored, 0);
}

}  // namespace
}  // namespace quill::test
