// Backing the active year and location up to a folder of another drive, and restoring it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "backup/BackupFiles.h"
#include "backup/BackupRestore.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Pins the byte layout of the log record: 8 bytes of date, 7 of year, then two-byte integers,
// zero-filled to a fixed length. A reader of existing backups depends on these offsets, so a
// failure here means older logs would no longer decode.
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
    // The fields so far take 8 + 7 + 2 + 2 = 19 bytes; the remaining 11 up to 30 must be zero
    // bytes, not blanks.
    want.resize(30, '\0');
    EXPECT_EQ(r.encode(), want);
    // Decoding the hand-built bytes, not the output of encode, keeps an error made the same way in
    // both directions from passing.
    const BackupLogRecord back = BackupLogRecord::decode(want);
    EXPECT_EQ(back.Date, "09-14-26");
    EXPECT_EQ(back.Year, "2026-27");
    EXPECT_EQ(back.Location, 2);
}

// Case is ignored, a star may match nothing ("*perfor*.*" takes PERFORMS.DAT), and "F*.*" takes
// even "Fees", which has no dot. The pattern must cover the whole name: "*.txt" refuses
// notes.txt.bak because characters are left over after ".txt".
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

// A small data root with one location, and a second temporary folder that plays the backup drive.
// The script helpers queue the answers a backup asks for, so their order has to follow the order
// of the questions in BackupSession::backUp.
struct BackupTest : test::ProgramFixture {
    test::TempDir drive;   // another drive, mounted as a folder
    fs::path loc() const { return rs.LocationFolder; }

    // Later tests repeat these sizes as literal numbers: 600 for STUDENTS.DAT, 330 for TRANS.DAT,
    // 10 for eft1.txt (8 characters and a line end) and 7 for LastNums.DAT ("12" and "4", each
    // with a two-byte line end). Change a content here and those expectations must follow.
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
    // Queues a backup that runs to its end. The two Yes/No questions, music first and then
    // friends, share one title, so only their order tells them apart; the last OK answers the box
    // that ends the program.
    void scriptWholeBackup(const std::string& special, bool music, bool friends) {
        scriptToStart(special);
        tp.ui.answer(music ? AnsYes : AnsNo, "Quillastep BackUp");
        // Agreeing to the music brings one more box to acknowledge; agreeing to the friends does
        // not.
        if (music) tp.ui.answer(AnsOK, "Quillastep BackUp");
        tp.ui.answer(friends ? AnsYes : AnsNo, "Quillastep BackUp");
        tp.ui.answer(AnsOK, "End Quillastep");
    }
};

// The location's files, the data root's files, the music and the friends each go to a dated folder
// of their own under the special folder, with the log beside those folders. The expected names
// rely on the program's day being 09-14-26.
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
    // The copies are compared with the originals byte for byte; the assertion on existence comes
    // first so that a missing copy is reported by name before it is read.
    for (const Copy& c : copies) {
        ASSERT_TRUE(fs::exists(root / c.backup)) << c.backup;
        EXPECT_EQ(drive.read(std::string("Monday Night/") + c.backup), file(c.original)) << c.backup;
    }
    // A missing deposit file is made empty and backed up; what no pattern names stays behind.
    EXPECT_TRUE(exists("0000-00/STUDIO1/Deposits.dat"));
    EXPECT_TRUE(fs::exists(root / "BackUp -09-14-26/Deposits.dat"));
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/Printouts.pdf"));
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/EFT Transactions/skip.dat"));
    // The constructor makes no such folder in the location, and the backup must not create an
    // empty one for it.
    EXPECT_FALSE(fs::exists(root / "BackUp -09-14-26/E-Mails Sent"));
    // The log sits in the special folder, not in a dated folder, and carries the year and location
    // that a restore later shows in its question.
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

// Runs backUp once for each bad answer. A refused drive stops the questions at once, while a
// refused folder name comes two questions later. The names probe the limits: "abc" has 3
// characters and the alphabet one 21, each just outside 4 to 20, while "Mon/Tue" and "My BackUp
// -1" have a good length and fail on their content.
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
    // Serves twice: it is the name already taken in the last case, and the single folder that may
    // be on the drive after each case.
    fs::create_directory(drive.path() / "Existing");
    for (const Case& c : cases) {
        // Drops the previous case's script and messages, so that the last message read below
        // belongs to this case.
        tp.ui.clear();
        // "@data" becomes the year folder, which lies inside the data root: a folder within the
        // data is refused as well as the root itself would need to be known to the check.
        const std::string answer = c.driveAnswer.empty()           ? drive.path().string()
                                   : c.driveAnswer == "@data" ? (dir.path() / "0000-00").string()
                                                               : c.driveAnswer;
        tp.ui.type(answer, "Backup to What Drive?");
        // With a refused drive these questions are not reached, so no answers are queued for them.
        if (!c.special.empty()) {
            tp.ui.answer(AnsYes, "Backup Drive C?");
            tp.ui.type(c.special, "Backup to What Path? | Create A Special Folder");
        }
        tp.ui.answer(AnsOK, c.title);
        BackupSession s(rs);
        // A refusal keeps the user on the backup window with Cancel still offered, and the session
        // does not count as started, so that cancelling would still lead back to the main window.
        EXPECT_EQ(s.backUp(), BackupNext::Stay) << c.line;
        EXPECT_TRUE(s.screen().cancelShown);
        EXPECT_FALSE(s.started());
        const std::string text = tp.ui.messages().back().text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        // Comparing the whole list also catches a special folder that was made before its name was
        // refused.
        std::vector<fs::path> left = FoldersIn(drive.path());
        EXPECT_EQ(left, std::vector<fs::path>{drive.path() / "Existing"}) << c.line;
        // The year folder holds STUDIO1 alone; a second folder would mean that the "@data" case
        // wrote a backup into the data.
        EXPECT_TRUE(FoldersIn(dir.path() / "0000-00").size() == 1) << c.line;
    }
    EXPECT_FALSE(rs.ProgramEnded);
}

// What cancel does depends on whether the session has started: before, it goes back to the main
// window without a question; after, it shows a message and ends the program.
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
    // The finished backup has already set this flag. Clearing it makes the last check prove that
    // cancel sets it again.
    rs.ProgramEnded = false;
    tp.ui.answer(AnsOK, "End Quillastep");
    EXPECT_EQ(s.cancel(), BackupNext::Ended);
    EXPECT_EQ(tp.ui.messages().back().text, "This will end your Quillastep session.");
    EXPECT_TRUE(rs.ProgramEnded);
}

// Starts each test with a good backup in "Night", made without music and friends, so it holds the
// location's folder, the data root's folder and the log. The flag and the messages left by that
// backup are cleared, and the access level is raised to the 2 that a restore requires.
struct RestoreTest : BackupTest {
    RestoreTest() {
        scriptWholeBackup("Night", false, false);
        BackupSession b(rs);
        b.backUp();
        rs.ProgramEnded = false;
        tp.ui.clear();
        rs.AccessLevel = 2;
    }
    // The restore list of the drive, then of the special folder "Night".
    void openList(BackupSession& s) {
        tp.ui.type(drive.path().string(), "Restore from What Drive?");
        tp.ui.answer(AnsOK, "Quillastep Restore");
        EXPECT_EQ(s.restore(), BackupNext::Stay);
        // The drive holds one folder, so the list has four rows ahead of it and "Night" at index
        // 4. Picking it replaces the list with the contents of "Night", and row numbers found
        // before that no longer apply.
        ASSERT_EQ(s.screen().list.size(), 5u);
        EXPECT_EQ(s.screen().list[4], (drive.path() / "Night").string());
        EXPECT_EQ(s.pick(4), BackupNext::Stay);
        ASSERT_TRUE(s.screen().listShown);
    }
    // Finds a row by the last part of its path, so the tests need not know how many heading rows
    // come first or in what order the folders stand. Gives -1 when no row matches.
    int row(const BackupSession& s, const std::string& folder) {
        const auto& l = s.screen().list;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (fs::path(l[i]).filename() == folder) return static_cast<int>(i);
        return -1;
    }
};

// Restores the two dated folders one after the other in a single session, and checks after the
// first that the second one's files are still untouched.
TEST_F(RestoreTest, RestoreBringsBackTheExactBytes) {
    const std::string students = file("0000-00/STUDIO1/STUDENTS.DAT");
    const std::string eft = file("0000-00/STUDIO1/EFT Transactions/eft1.txt");
    const std::string numbers = file("LastNums.DAT");
    // The spoiled student file is twice as long as the saved one (1200 against 600 bytes), so a
    // restore that wrote over it without shortening it would be caught.
    dir.write("0000-00/STUDIO1/STUDENTS.DAT", std::string(1200, 'x'));
    dir.write("0000-00/STUDIO1/EFT Transactions/eft1.txt", "changed");
    dir.write("LastNums.DAT", "99\r\n99\r\n");

    BackupSession s(rs);
    openList(s);
    tp.ui.answer(AnsYes, "Please Confirm Restore");
    // Yes keeps the session open for another folder; the No further down completes the restore and
    // ends the program.
    tp.ui.answer(AnsYes, "Quillastep Restore (More?)");
    EXPECT_EQ(s.pick(row(s, "BackUp -09-14-26")), BackupNext::Stay);
    // Message 0 is the box acknowledged in openList; the typed drive answer does not count as a
    // message, which makes the confirmation number 1.
    EXPECT_EQ(tp.ui.messages().at(1).text,
              "Quillastep is about to restore files that were backed up on 09-14-26.\r\n\r\n"
              "The files are from the year 0000-00, Studo 1.\r\n\r\n"
              "These files will be restored to your current year and studio, which is:\r\n"
              "0000-00, Studio 1.\r\n\r\n"
              "Are you absolutely certain that this is what you want to do?");
    // The second button of this Yes/No box is No, so pressing Enter by habit does not replace the
    // data.
    EXPECT_EQ(tp.ui.messages().at(1).defaultButton, 2);
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), students);
    EXPECT_EQ(file("0000-00/STUDIO1/EFT Transactions/eft1.txt"), eft);
    // Picking the location's folder leaves the data root's files alone: the spoiled numbers stay
    // until BackUpQSW is picked.
    EXPECT_EQ(file("LastNums.DAT"), "99\r\n99\r\n");

    tp.ui.answer(AnsYes, "Please Confirm Restore");
    tp.ui.answer(AnsNo, "Quillastep Restore (More?)");
    tp.ui.answer(AnsOK, "Restore Completed");
    EXPECT_EQ(s.pick(row(s, "BackUpQSW-09-14-26")), BackupNext::Ended);
    EXPECT_EQ(file("LastNums.DAT"), numbers);
    EXPECT_TRUE(rs.ProgramEnded);
    // The restore's working name must be gone from the data root once it has succeeded.
    EXPECT_FALSE(exists("Restore.tmp~"));
}

TEST_F(RestoreTest, HeadingRowsAndNoAnswerChangeNothing) {
    // Differs from the backup's 600 bytes, so even an unwanted restore of this one file would
    // show.
    dir.write("0000-00/STUDIO1/STUDENTS.DAT", "now");
    BackupSession s(rs);
    openList(s);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    // Row 1 of the list of "Night" is a heading; it is refused with a message before the
    // confirmation.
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
    fs::remove(dir.path() / "Memo.txt");
    dir.write("Memo.txt/inside.txt", "a folder in the way");
    // The backup holds 12 and 4, so finding 50 afterwards shows that the numbers file was put
    // back, or not replaced, when the restore failed.
    dir.write("LastNums.DAT", "50\r\n50\r\n");
    BackupSession s(rs);
    openList(s);
    // The backup itself is sound, so it passes the checks and is confirmed; the trouble appears
    // only when the files are put in place.
    tp.ui.answer(AnsYes, "Please Confirm Restore");
    tp.ui.answer(AnsOK, "Restore Problem");
    EXPECT_EQ(s.pick(row(s, "BackUpQSW-09-14-26")), BackupNext::Stay);
    EXPECT_EQ(file("LastNums.DAT"), "50\r\n50\r\n");
    EXPECT_EQ(file("Memo.txt/inside.txt"), "a folder in the way");
    EXPECT_FALSE(exists("Restore.tmp~"));
    EXPECT_TRUE(s.screen().cancelShown);
}

// Backup folders a restore must refuse, each before anything is asked or replaced: the reason
// is said and the school's files and the program's own stay as they were.
TEST_F(RestoreTest, HostileBackupFoldersAreRefusedWithTheirReason) {
    const fs::path night = drive.path() / "Night";
    const fs::path year = night / "BackUp -09-14-26", qsw = night / "BackUpQSW-09-14-26";
    const fs::path log = night / "Backup 09-14-26.log";
    // The log's first BackupLogRecord::Length bytes, without the list of files that follows.
    // Writing this back gives a log with a valid record but no names or sizes to check against.
    const std::string recordOnly = ReadWholeFile(log).value().substr(0, BackupLogRecord::Length);
    struct Case {
        const char* name;
        const char* folder;
        // Damages the fresh backup. It runs once the backup is written, and its paths stay good
        // although the folder is made anew for each case.
        std::function<void()> spoil;
        const char* reason;
    };
    // The cases go from the log itself (missing, cut to 12 bytes, or dated 09-15-26 under a name
    // that says 09-14-26), through files that disagree with it, to entries that are not plain
    // files, and last the program's own settings. The reason is compared in full, so each case
    // must be stopped by its own check and not by an earlier one.
    const Case cases[] = {
        {"no log", "BackUp -09-14-26", [&] { fs::remove(log); },
         "Its backup log, Backup 09-14-26.log, is missing.  A backup writes its log last, once every file is copied: "
         "without it the backup did not finish, and its files may not belong together."},
        {"a log cut short", "BackUp -09-14-26", [&] { ASSERT_TRUE(WriteFileAtomic(log, recordOnly.substr(0, 12))); },
         "Its backup log, Backup 09-14-26.log, is damaged."},
        {"a log of another day", "BackUp -09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(log, "09-15-26" + recordOnly.substr(8))); },
         "Its backup log, Backup 09-14-26.log, is damaged."},
        {"a torn student file", "BackUp -09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(year / "STUDENTS.DAT", std::string(650, 'S'))); },
         "STUDENTS.DAT is not the size the backup log gives it: it is not the file the backup wrote."},
        {"a torn file, the log of the record alone", "BackUp -09-14-26",
         [&] {
             // Without listed sizes the restore has to judge a data file by its record length, and
             // 1000 bytes are not a whole number of TRANS.DAT records.
             ASSERT_TRUE(WriteFileAtomic(log, recordOnly));
             ASSERT_TRUE(WriteFileAtomic(year / "TRANS.DAT", std::string(1000, 'T')));
         },
         "TRANS.DAT does not hold whole records: it is damaged."},
        {"a file the log names is gone", "BackUpQSW-09-14-26", [&] { fs::remove(qsw / "LastNums.DAT"); },
         "The backup log names LastNums.DAT, which is not in it."},
        {"an empty folder", "BackUpQSW-09-14-26",
         [&] {
             // With the full log, the first missing file would be the reason given. Taking the
             // list away lets the check for an empty folder speak.
             ASSERT_TRUE(WriteFileAtomic(log, recordOnly));
             for (const auto& f : FilesIn(qsw)) fs::remove(f);
         },
         "It holds no files to restore."},
        {"a file the backup did not write", "BackUpQSW-09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(qsw / "Extra.dat", "x")); },
         "It holds Extra.dat, which the backup did not write."},
        {"a leftover temporary file", "BackUp -09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(year / ("TRANS.DAT" + std::string(TempFileSuffix)), "half")); },
         "It holds TRANS.DAT.tmp~, the temporary file of a copy that did not finish."},
        {"a pipe in place of a file", "BackUpQSW-09-14-26",
         [&] {
             // The name has to be free, as mkfifo fails on an existing one. Opening a pipe that
             // nobody writes to can wait forever, so the restore must look at the kind of entry
             // before reading it.
             fs::remove(qsw / "Memo.txt");
             ASSERT_EQ(::mkfifo((qsw / "Memo.txt").c_str(), 0600), 0);
         },
         "It holds Memo.txt, which is not a file (a pipe or a device)."},
        {"a link to a device in place of a file", "BackUpQSW-09-14-26",
         [&] {
             // The link itself must be refused, without following it: /dev/zero never comes to an
             // end when read.
             fs::remove(qsw / "Memo.txt");
             fs::create_symlink("/dev/zero", qsw / "Memo.txt");
         },
         "It holds Memo.txt, a link, where a backup holds only files."},
        {"a folder in place of a file", "BackUpQSW-09-14-26",
         [&] {
             fs::remove(qsw / "Memo.txt");
             fs::create_directories(qsw / "Memo.txt");
         },
         "It holds the folder Memo.txt, where a backup holds only files."},
        {"the data-root pointer", "BackUpQSW-09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(qsw / "UserPath.ini", "\"/elsewhere\"\r\n")); },
         "It holds UserPath.ini, one of the program's own settings files.  A restore brings back the school's data "
         "files only; it never replaces the program's settings or the path to its data."},
        {"the main settings", "BackUpQSW-09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(qsw / "qswstud.ini", "[School Name]\r\nTN=Other\r\n")); },
         "It holds qswstud.ini, one of the program's own settings files.  A restore brings back the school's data "
         "files only; it never replaces the program's settings or the path to its data."},
        {"the mail settings", "BackUpQSW-09-14-26",
         [&] { ASSERT_TRUE(WriteFileAtomic(qsw / "QSWMail.INI", "smtp.elsewhere.example")); },
         "It holds QSWMail.INI, one of the program's own settings files.  A restore brings back the school's data "
         "files only; it never replaces the program's settings or the path to its data."},
    };
    dir.write("UserPath.ini", "\"" + dir.path().string() + "\"\r\n");
    // Upper case here and lower case in the backup: the settings file has to be recognised
    // whatever the case of its name.
    dir.write("QSWSTUD.INI", "[School Name]\r\nTN=Ours\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the good backup for each case, then the harm.
        fs::remove_all(night);
        tp.ui.clear();
        // "Night" had to be removed first, because a backup refuses a special folder that is
        // already there.
        scriptWholeBackup("Night", false, false);
        {
            BackupSession b(rs);
            b.backUp();
        }
        rs.ProgramEnded = false;
        tp.ui.clear();
        c.spoil();
        std::map<std::string, std::string> before;
        for (const char* f : {"0000-00/STUDIO1/STUDENTS.DAT", "0000-00/STUDIO1/TRANS.DAT", "LastNums.DAT", "Memo.txt",
                              "UserPath.ini", "QSWSTUD.INI"})
            before[f] = file(f);
        dir.write("0000-00/STUDIO1/STUDENTS.DAT", std::string(1200, 'n'));
        // The student file was changed after the snapshot was taken, so its entry is renewed;
        // otherwise the comparison below would fail for the test's own write.
        before["0000-00/STUDIO1/STUDENTS.DAT"] = file("0000-00/STUDIO1/STUDENTS.DAT");

        BackupSession s(rs);
        openList(s);
        tp.ui.answer(AnsOK, "Restore Problem");
        EXPECT_EQ(s.pick(row(s, c.folder)), BackupNext::Stay);
        const auto boxes = tp.ui.messages();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "Quillastep can't restore " + (night / c.folder).string() + ".\r\n\r\n" + c.reason +
                                         "\r\n\r\nNothing has been changed: your data files are as they were.");
        EXPECT_EQ(boxes.back().icon, MsgIcon::Error);
        // The folder is checked before the user is asked, so a bad backup never gets as far as the
        // confirmation.
        for (const auto& m : boxes) EXPECT_NE(m.title, "Please Confirm Restore");
        for (const auto& [f, bytes] : before) EXPECT_EQ(file(f), bytes) << f;
        EXPECT_FALSE(s.started());
        EXPECT_FALSE(rs.ProgramEnded);
        EXPECT_TRUE(s.screen().cancelShown);
    }
}

// The level is checked before the drive question, for which no answer is queued here; the one
// message is the refusal.
TEST_F(RestoreTest, ARestoreNeedsLevelTwo) {
    rs.AccessLevel = 1;
    BackupSession s(rs);
    tp.ui.answer(AnsOK);
    EXPECT_EQ(s.restore(), BackupNext::Stay);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, "Sorry, Level 2 Access is required for this function.");
    EXPECT_FALSE(s.screen().listShown);
    EXPECT_FALSE(s.started());
}

// The log a backup writes last names each file it wrote with its size, after its record.
TEST_F(RestoreTest, TheLogNamesEveryFileTheBackupWrote) {
    // Paths in the list are relative to the special folder and start with the dated folder, which
    // is how one log can serve several of them.
    const auto named = ReadBackupFileList(drive.path() / "Night" / "Backup 09-14-26.log");
    std::map<std::string, std::uintmax_t> byPath;
    for (const auto& e : named) byPath[e.Path] = e.Size;
    EXPECT_EQ(byPath.at("BackUp -09-14-26/STUDENTS.DAT"), 600u);
    EXPECT_EQ(byPath.at("BackUp -09-14-26/TRANS.DAT"), 330u);
    EXPECT_EQ(byPath.at("BackUp -09-14-26/EFT Transactions/eft1.txt"), 10u);
    EXPECT_EQ(byPath.at("BackUpQSW-09-14-26/LastNums.DAT"), 7u);
    // Only files that were copied are listed, so the printout that no pattern matched must be
    // absent.
    EXPECT_EQ(byPath.count("BackUp -09-14-26/Printouts.pdf"), 0u);
    // The record at the front still decodes with the file list behind it.
    EXPECT_EQ(ReadBackupLog(drive.path() / "Night" / "Backup 09-14-26.log").Date, "09-14-26");
}

}  // namespace
}  // namespace quill
