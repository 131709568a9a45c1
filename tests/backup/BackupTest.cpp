// Backing the active year and location up to a folder of another drive, and restoring it.
#include <gtest/gtest.h>

#include "backup/BackupFiles.h"
#include "backup/BackupRestore.h"
#include "common/Bytes.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

TEST(BackupLog, RecordBytes) {
    BackupLogRecord r;
    r.Date = "09-14-26";
    r.Year = "2026-27";
    r.Location = 2;
    ByteWriter w;
    w.str("09-14-26", 8);
    w.str("2026-27", 7);
    w.i16(2);
    w.i16(0);
    std::string want = w.take();
    want.resize(30, '\0');
    EXPECT_EQ(r.encode(), want);
    const BackupLogRecord back = BackupLogRecord::decode(want);
    EXPECT_EQ(back.Date, "09-14-26");
    EXPECT_EQ(back.Year, "2026-27");
    EXPECT_EQ(back.Location, 2);
}

TEST(BackupPatterns, NamesMatchedAsTheOfficeExpects) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"FAMILY.DAT", "F*.*", true},          {"family.dat", "F*.*", true},     {"Fees", "F*.*", true},
        {"STUDENTS.DAT", "F*.*", false},       {"EMailX.txt", "EMail*.txt", true}, {"EMailX.dat", "EMail*.txt", false},
        {"Xperform.dat", "*perfor*.*", true},  {"PERFORMS.DAT", "*perfor*.*", true}, {"Codes.dat", "Clas*.*", false},
        {"notes.TXT", "*.txt", true},          {"notes.txt.bak", "*.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

struct BackupTest : test::ProgramFixture {
    test::TempDir drive;   // another drive, mounted as a folder
    fs::path loc() const { return rs.LocationFolder; }

    BackupTest() {
        rs.ActiveYear = "0000-00";
        rs.ActiveLocation = 1;
        dir.write("0000-00/STUDIO1/STUDENTS.DAT", std::string(600, 'S'));
        dir.write("0000-00/STUDIO1/FAMILY.DAT", std::string(460, 'F'));
        dir.write("0000-00/STUDIO1/CLASS.DAT", std::string(80, 'C'));
        dir.write("0000-00/STUDIO1/TRANS.DAT", std::string(330, 'T'));
        dir.write("0000-00/STUDIO1/Printouts.pdf", "not a pattern of the backup");
        dir.write("0000-00/STUDIO1/EFT Transactions/eft1.txt", "eft line\r\n");
        dir.write("0000-00/STUDIO1/EFT Transactions/skip.dat", "not text");
        dir.write("LastNums.DAT", "12\r\n4\r\n");
        dir.write("Memo.txt", "memo\r\n");
        dir.write("Music/song.mid", "la la");
        dir.write("NonStud/NonStuds.Dat", std::string(100, 'N'));
    }

    // Answers up to the last question before the copying starts.
    void scriptToStart(const std::string& special) {
        tp.ui.type(drive.path().string(), "Backup to What Drive?");
        tp.ui.answer(AnsYes, "Backup Drive C?");   // the temporary folders share the data's disk
        tp.ui.type(special, "Backup to What Path? | Create A Special Folder");
        tp.ui.answer(AnsOK, "Quillastep Backup - Please Read Carefully!");
    }
    void scriptWholeBackup(const std::string& special, bool music, bool friends) {
        scriptToStart(special);
        tp.ui.answer(music ? AnsYes : AnsNo, "Quillastep BackUp");
        if (music) tp.ui.answer(AnsOK, "Quillastep BackUp");
        tp.ui.answer(friends ? AnsYes : AnsNo, "Quillastep BackUp");
        tp.ui.answer(AnsOK, "End Quillastep");
    }
};

TEST_F(BackupTest, BackupHoldsCopiesOfTheNamedFilesAndEndsTheProgram) {
    scriptWholeBackup("Monday Night", true, true);
    BackupSession s(rs);
    EXPECT_EQ(s.backUp(), BackupNext::Ended);
    EXPECT_TRUE(rs.ProgramEnded);
    const fs::path root = drive.path() / "Monday Night";
    struct Copy {
        const char* backup;
        const char* original;
    } copies[] = {
        {"BackUp -09-14-26/STUDENTS.DAT", "0000-00/STUDIO1/STUDENTS.DAT"},
        {"BackUp -09-14-26/FAMILY.DAT", "0000-00/STUDIO1/FAMILY.DAT"},
        {"BackUp -09-14-26/CLASS.DAT", "0000-00/STUDIO1/CLASS.DAT"},
        {"BackUp -09-14-26/TRANS.DAT", "0000-00/STUDIO1/TRANS.DAT"},
        {"BackUp -09-14-26/EFT Transactions/eft1.txt", "0000-00/STUDIO1/EFT Transactions/eft1.txt"},
        {"BackUpQSW-09-14-26/LastNums.DAT", "LastNums.DAT"},
        {"BackUpQSW-09-14-26/Memo.txt", "Memo.txt"},
        {"BackUpMusic-09-14-26/song.mid", "Music/song.mid"},
        {"BackUpFriends-09-14-26/NonStuds.Dat", "NonStud/NonStuds.Dat"},
    };
    for (const Copy& c : copies) {
        ASSERT_TRUE(fs::exists(root / c.backup)) << c.backup;
        EXPECT_EQ(drive.read(std::string("Monday Night/") + c.backup), file(c.original)) << c.backup;
    }
    // A missing deposit file is made empty and backed up; what no pattern names stays behind.
    EXPECT_TRUE(exists("0000-00/STUDIO1/Deposits.dat"));
    EXPECT_TRUE(fs::exists(root / "BackUp -09-14-26/Deposits.dat"));
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/Printouts.pdf"));
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/EFT Transactions/skip.dat"));
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/E-Mails Sent"));
    const BackupLogRecord log = ReadBackupLog(root / "Backup 09-14-26.log");
    EXPECT_EQ(log.Date, "09-14-26");
    EXPECT_EQ(log.Year, "0000-00");
    EXPECT_EQ(log.Location, 1);
    EXPECT_EQ(tp.ui.messages().back().text,
              "Quillastep has just backed up all data files as requested in Location 1, 0000-00.\r\n\r\n"
              "The complete backup took less than 1 minute.\r\n\r\n"
              "Thank you for Backing Up!  This will end your Quillastep session.");
    EXPECT_EQ(s.screen().advice, "BackingUp - a smart way to start the week.");
}

TEST_F(BackupTest, RefusedAnswersLeaveTheDriveUntouched) {
    struct Case {
        std::string driveAnswer;   // "" = the drive
        std::string special;       // "" = not asked
        std::string line;          // a line of the refusal
        std::string title;
    } cases[] = {
        {"no such folder", "", "That appears to be an incorrect drive designation.", "Quillastep Data Entry Problem"},
        {"@data", "", "Your data files are kept in that folder.", "Quillastep Data Entry Problem"},
        {"", "abc", "You must enter a Folder Name between 4 and 20 characters.", "Quillastep Data Entry Problem"},
        {"", "abcdefghijklmnopqrstu", "You must enter a Folder Name between 4 and 20 characters.",
         "Quillastep Data Entry Problem"},
        {"", "Mon/Tue", "Sorry, a slash (/) is not allowed.  Try a dash (-) instead.", "Quillastep Data Entry Problem"},
        {"", "My BackUp -1", "Sorry, [BackUp -] is part of a reserved path name.", "Quillastep Data Entry Problem"},
        {"", "Existing", "You must create a unique path name, not one that is already present on your " +
                             drive.path().string() + " drive.",
         "Backup Problem"},
    };
    fs::create_directory(drive.path() / "Existing");
    for (const Case& c : cases) {
        tp.ui.clear();
        const std::string answer = c.driveAnswer.empty()           ? drive.path().string()
                                   : c.driveAnswer == "@data" ? (dir.path() / "0000-00").string()
                                                               : c.driveAnswer;
        tp.ui.type(answer, "Backup to What Drive?");
        if (!c.special.empty()) {
            tp.ui.answer(AnsYes, "Backup Drive C?");
            tp.ui.type(c.special, "Backup to What Path? | Create A Special Folder");
        }
        tp.ui.answer(AnsOK, c.title);
        BackupSession s(rs);
        EXPECT_EQ(s.backUp(), BackupNext::Stay) << c.line;
        EXPECT_TRUE(s.screen().cancelShown);
        EXPECT_FALSE(s.started());
        const std::string text = tp.ui.messages().back().text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        std::vector<fs::path> left = FoldersIn(drive.path());
        EXPECT_EQ(left, std::vector<fs::path>{drive.path() / "Existing"}) << c.line;
        EXPECT_TRUE(FoldersIn(dir.path() / "0000-00").size() == 1) << c.line;
    }
    EXPECT_FALSE(rs.ProgramEnded);
}

TEST_F(BackupTest, CancelBeforeAndAfterTheStart) {
    BackupSession before(rs);
    EXPECT_EQ(before.cancel(), BackupNext::BackToMain);
    EXPECT_FALSE(rs.ProgramEnded);

    scriptToStart("Cancel Test");
    tp.ui.answer(AnsNo, "Quillastep BackUp");
    tp.ui.answer(AnsNo, "Quillastep BackUp");
    tp.ui.answer(AnsOK, "End Quillastep");
    BackupSession s(rs);
    s.backUp();
    ASSERT_TRUE(s.started());
    rs.ProgramEnded = false;
    tp.ui.answer(AnsOK, "End Quillastep");
    EXPECT_EQ(s.cancel(), BackupNext::Ended);
    EXPECT_EQ(tp.ui.messages().back().text, "This will end your Quillastep session.");
    EXPECT_TRUE(rs.ProgramEnded);
}

struct RestoreTest : BackupTest {
    RestoreTest() {
        scriptWholeBackup("Night", false, false);
        BackupSession b(rs);
        b.backUp();
        rs.ProgramEnded = false;
        tp.ui.clear();
    }
    // The restore list of the drive, then of the special folder "Night".
    void openList(BackupSession& s) {
        tp.ui.type(drive.path().string(), "Restore from What Drive?");
        tp.ui.answer(AnsOK, "Quillastep Restore");
        EXPECT_EQ(s.restore(), BackupNext::Stay);
        ASSERT_EQ(s.screen().list.size(), 5u);
        EXPECT_EQ(s.screen().list[4], (drive.path() / "Night").string());
        EXPECT_EQ(s.pick(4), BackupNext::Stay);
        ASSERT_TRUE(s.screen().listShown);
    }
    int row(const BackupSession& s, const std::string& folder) {
        const auto& l = s.screen().list;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (fs::path(l[i]).filename() == folder) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(RestoreTest, RestoreBringsBackTheExactBytes) {
    const std::string students = file("0000-00/STUDIO1/STUDENTS.DAT");
    const std::string eft = file("0000-00/STUDIO1/EFT Transactions/eft1.txt");
    const std::string numbers = file("LastNums.DAT");
    dir.write("0000-00/STUDIO1/STUDENTS.DAT", std::string(1200, 'x'));
    dir.write("0000-00/STUDIO1/EFT Transactions/eft1.txt", "changed");
    dir.write("LastNums.DAT", "99\r\n99\r\n");

    BackupSession s(rs);
    openList(s);
    tp.ui.answer(AnsYes, "Please Confirm Restore");
    tp.ui.answer(AnsYes, "Quillastep Restore (More?)");
    EXPECT_EQ(s.pick(row(s, "BackUp -09-14-26")), BackupNext::Stay);
    EXPECT_EQ(tp.ui.messages().at(1).text,
              "Quillastep is about to restore files that were backed up on 09-14-26.\r\n\r\n"
              "The files are from the year 0000-00, Studo 1.\r\n\r\n"
              "These files will be restored to your current year and studio, which is:\r\n"
              "0000-00, Studio 1.\r\n\r\n"
              "Are you absolutely certain that this is what you want to do?");
    EXPECT_EQ(tp.ui.messages().at(1).defaultButton, 2);
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), students);
    EXPECT_EQ(file("0000-00/STUDIO1/EFT Transactions/eft1.txt"), eft);
    EXPECT_EQ(file("LastNums.DAT"), "99\r\n99\r\n");

    tp.ui.answer(AnsYes, "Please Confirm Restore");
    tp.ui.answer(AnsNo, "Quillastep Restore (More?)");
    tp.ui.answer(AnsOK, "Restore Completed");
    EXPECT_EQ(s.pick(row(s, "BackUpQSW-09-14-26")), BackupNext::Ended);
    EXPECT_EQ(file("LastNums.DAT"), numbers);
    EXPECT_TRUE(rs.ProgramEnded);
    EXPECT_FALSE(exists("Restore.tmp~"));
}

TEST_F(RestoreTest, HeadingRowsAndNoAnswerChangeNothing) {
    dir.write("0000-00/STUDIO1/STUDENTS.DAT", "now");
    BackupSession s(rs);
    openList(s);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_EQ(s.pick(1), BackupNext::Stay);
    EXPECT_NE(tp.ui.messages().back().text.find("You must select a folder from the list."), std::string::npos);
    tp.ui.answer(AnsNo, "Please Confirm Restore");
    EXPECT_EQ(s.pick(row(s, "BackUp -09-14-26")), BackupNext::Stay);
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), "now");
    EXPECT_FALSE(s.started());
}

TEST_F(RestoreTest, AFailurePartWayLeavesTheDataAsItWas) {
    // The backup holds a file whose place in the data root is taken by a folder: it cannot be
    // put there, so the files already moved in go back.
    const fs::path qsw = drive.path() / "Night" / "BackUpQSW-09-14-26";
    drive.write("Night/BackUpQSW-09-14-26/ZZblocked.dat", "z");
    dir.write("ZZblocked.dat/inside.txt", "a folder in the way");
    dir.write("LastNums.DAT", "50\r\n50\r\n");
    dir.write("Memo.txt", "newer memo");
    BackupSession s(rs);
    openList(s);
    tp.ui.answer(AnsYes, "Please Confirm Restore");
    tp.ui.answer(AnsOK, "Restore Problem");
    EXPECT_EQ(s.pick(row(s, "BackUpQSW-09-14-26")), BackupNext::Stay);
    EXPECT_EQ(file("LastNums.DAT"), "50\r\n50\r\n");
    EXPECT_EQ(file("Memo.txt"), "newer memo");
    EXPECT_EQ(file("ZZblocked.dat/inside.txt"), "a folder in the way");
    EXPECT_FALSE(exists("Restore.tmp~"));
    EXPECT_TRUE(s.screen().cancelShown);
}

}  // namespace
}  // namespace quill
