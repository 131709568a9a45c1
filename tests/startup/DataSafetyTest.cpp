// Data safety at start: one copy per data root, the first-run copy, failed writes said once,
// leftovers of cut-off rewrites, a year name that leads outside the data root, oversized record
// files, out-of-range rates and the mail password that can't be read.
#include "StartupFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "common/RunLock.h"
#include "common/Text1252.h"
#include "books/TuitionScales.h"
#include "records/Tuition.h"
#include "startup/Conversions.h"
#include "startup/Startup.h"
#include "core/FileProblems.h"
#include "maintenance/MailConfig.h"
#include "support/Answers.h"

namespace quill::test {
namespace {

// Gives each test its own settings folder and a default main settings file inside the fixture's
// test folder. The tests then damage or block one thing, run a start or a single pass, and compare
// both the boxes shown and the bytes left on disk.
class DataSafetyTest : public StartupFixture {
protected:
    DataSafetyTest() {
        // The environment belongs to the whole process, so the variable is pointed into the test
        // folder before the test runs and removed again in the destructor. Without that, per-user
        // files found through it would land in the real user's configuration.
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        writeConfig(DefaultMainConfigText());
    }
    ~DataSafetyTest() override { unsetenv("XDG_CONFIG_HOME"); }
    // Program folder and data root are the same folder here. With the path already written, Main
    // does not ask the first-run questions that the first-run test below has to answer.
    void knownRoot() { WriteUserPath(dir.path(), dir.path().string()); }
    // A folder at the temporary name of a file: its next whole-file write can't be made.
    void blockRewrite(const std::string& rel) { fs::create_directories(dir.path() / (rel + ".tmp~") / "x"); }

    // Passed to Main by the tests that run a whole start. gtest builds a new fixture for each
    // test, so a hook set in one test does not reach the next.
    StartupHooks hooks;
};

// A forked child holds the lock, so the refusal is tested against a separate process. The first
// Main must end without writing; after the child is killed, a second Main with the same hooks must
// start.
TEST_F(DataSafetyTest, SecondCopyOnTheSameDataRootFromAnotherProgramFolderEnds) {
    knownRoot();
    // Another copy (another process, another program folder) holds the data root.
    int p[2];
    // The pipe is made before the fork so that both processes share it: the child writes to p[1],
    // the parent reads from p[0].
    ASSERT_EQ(::pipe(p), 0);
    pid_t other = ::fork();
    if (other == 0) {
        // The lock lives in this block, which the child never leaves, so it is held until the
        // process dies.
        RunLock lock;
        char ok = lock.acquire(dir.path()) == RunLock::Result::Acquired ? 'y' : 'n';
        (void)!::write(p[1], &ok, 1);
        // The child must not return into the test runner, or the remaining tests would run twice.
        // pause() comes back after a handled signal, hence the loop.
        for (;;) ::pause();
    }
    char ok = 0;
    // This read blocks until the child has tried the lock. Without the wait, Main could reach the
    // data root first and find it free.
    ASSERT_EQ(::read(p[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    RunLock dataLock;
    hooks.anotherCopyRunning = [] { return false; };   // this program folder is free
    // Asking also takes the lock: if the root is free, dataLock keeps it and the hook answers
    // false. That is why dataLock is declared outside the hook and outlives both calls of Main.
    hooks.dataRootInUse = [&](const fs::path& root) {
        return dataLock.acquire(root) == RunLock::Result::HeldByAnother;
    };
    // Kept to show that a refused start leaves the settings byte for byte as they were.
    const std::string before = file("QSWSTUD.INI");
    tp.ui.answer(AnsOK, "Termination");
    EXPECT_EQ(Main(rs, hooks), StartOutcome::EndProgram);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Sorry, Quillastep is already running!");
    EXPECT_EQ(file("QSWSTUD.INI"), before);
    EXPECT_FALSE(exists("0000-00/Studio1/STUDENTS.DAT"));

    ::kill(other, SIGKILL);   // the other copy dies: the system lets its lock go
    ::waitpid(other, nullptr, 0);
    // waitpid has returned, so the child is gone and its lock with it. A fresh state stands for a
    // new start of the program.
    RunState again(tp.platform());
    again.ProgramFolder = dir.path();
    EXPECT_EQ(Main(again, hooks), StartOutcome::ShowMainWindow);
    EXPECT_TRUE(dataLock.held());
}

// The order matters: if the path were written first, a copy cut off halfway would leave the next
// start on an incomplete data root with no question asked.
TEST_F(DataSafetyTest, FirstRunCopiesBeforeWritingThePathAndAFailedCopyKeepsTheOldPath) {
    dir.write("LastNums.DAT", "12");
    dir.write("Notes.txt", "n");
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    dir.write("NonStud/NonStuds.Dat", "");
    const fs::path newRoot = dir.path() / "QSW";
    fs::create_directories(newRoot);
    // The folder at the temporary name holds another folder, because an empty one could be cleared
    // by a plain remove and would no longer block the copy.
    fs::create_directories(newRoot / "LastNums.DAT.tmp~" / "x");   // that file can't be copied
    std::vector<std::string> userPathDuringCopy;
    // Reads the path file at each progress call, which shows what a start cut off at that moment
    // would leave behind.
    hooks.copyProgress = [&](int) { userPathDuringCopy.push_back(file("UserPath.ini")); };
    // The answers stand in the order of the questions. They are used up by a start, so the script
    // is queued again for the second one.
    auto script = [&] {
        tp.ui.answer(AnsYes, "Date File Path - Set Configuration")
            .answer(AnsYes, "Enter A New Path")
            .type(newRoot.string())
            .answer(AnsYes, "Populate New Path?");
    };
    script();
    tp.ui.answer(AnsOK, "Problem");
    EXPECT_EQ(Main(rs, hooks), StartOutcome::EndProgram);
    // The questions come first in the list, so the failure box is the last entry. It counts 1
    // file: LastNums.DAT, the one that was blocked.
    EXPECT_EQ(tp.ui.messages().back().text,
              "Quillastep could not copy 1 file to your New Path (" + newRoot.string() +
                  ").\r\n\r\nYour data file path has not been changed.  Make sure the New Path can be written to "
                  "and that the disk is not full, then run Quillastep again: it will offer the copy again.");
    EXPECT_EQ(file("UserPath.ini"), "");   // the next start asks again
    // One failed file does not take back the others: Notes.txt stays at the new path although the
    // path itself is not adopted.
    EXPECT_EQ(file("QSW/Notes.txt"), "n");
    EXPECT_FALSE(exists("QSW/LastNums.DAT"));

    // Once the copy can complete, the path is written after it.
    fs::remove_all(newRoot / "LastNums.DAT.tmp~");
    userPathDuringCopy.clear();
    RunState again(tp.platform());
    again.ProgramFolder = dir.path();
    script();
    ASSERT_EQ(Main(again, hooks), StartOutcome::ShowMainWindow);
    // With no progress calls the loop below would check nothing and still pass.
    ASSERT_FALSE(userPathDuringCopy.empty());
    for (const auto& u : userPathDuringCopy) EXPECT_EQ(u, "");
    EXPECT_EQ(file("UserPath.ini"), "\"" + newRoot.string() + "\"\r\n");
    EXPECT_EQ(file("QSW/LastNums.DAT"), "12");
    for (const auto& e : fs::recursive_directory_iterator(newRoot))
        EXPECT_EQ(e.path().string().find(".tmp~"), std::string::npos) << e.path();
}

// Three blocked files in two folders must give one box at the end of the start, not one box for
// each failed write, and the main window still opens.
TEST_F(DataSafetyTest, FailedWritesOfTheStartupPassesAreSaidOnce) {
    knownRoot();
    blockRewrite("0000-00/Studio1/TuitionScale.dat");
    blockRewrite("0000-00/Studio1/TuitionScale2.dat");
    blockRewrite("ClassComments.txt");
    tp.ui.answer(AnsOK, "Data File Problem");
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    const std::string root = dir.path().string();
    // The text is compared whole, so the order of the files counts too: ClassComments.txt is named
    // first although it was blocked last.
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep could not save its changes to the following files:\r\n\r\n" + root +
                  "/ClassComments.txt\r\n" + root + "/0000-00/Studio1/TuitionScale.dat\r\n" + root +
                  "/0000-00/Studio1/TuitionScale2.dat\r\n\r\nMake sure the folder can be written to and that the "
                  "disk is not full.  Quillastep goes on with the data as it was last saved.");
    EXPECT_EQ(tp.ui.messages().at(0).icon, MsgIcon::Warning);
}

// Here the failure is added by hand and no start is run. A read-only CLASS.DAT leads to the fixed
// text and to Err75.tmp beside it, not to the list of file names that the test above expects.
TEST_F(DataSafetyTest, ARecordFileMarkedReadOnlyTakesTheErrorSeventyFivePath) {
    WriteFailures failures;
    dir.write("0000-00/Studio1/CLASS.DAT", "");
    const fs::path cls = dir.path() / "0000-00/Studio1/CLASS.DAT";
    fs::permissions(cls, fs::perms::owner_read);
    failures.add(cls);
    tp.ui.answer(AnsOK, "Data File Problem");
    EXPECT_TRUE(ReportWriteFailures(rs, failures));
    EXPECT_EQ(tp.ui.messages().at(0).text, DataFileProblemText);
    EXPECT_EQ(file("0000-00/Studio1/Err75.tmp"), "1\r\n");
}

// Reading the mail settings also writes them back. When that write fails, the user is told, but
// the values read stay in use.
TEST_F(DataSafetyTest, MailSettingsThatCanNotBeSavedAreSaidOnce) {
    blockRewrite("QSWMail.INI");
    Asked asked;
    AnswerWith(ReadMailConfig(rs), {Reply::OK}, &asked);
    // The transcript is compared whole, so a second box would fail the test as well.
    EXPECT_EQ(asked.transcript(),
              "[E-Mail Configuration] " + MailConfigNotSavedText(dir.path().string() + "/QSWMail.INI") + "\n");
    EXPECT_EQ(rs.Mail.MaxContinuousEMails, 21);   // the settings are still used as read and repaired
}

TEST_F(DataSafetyTest, MailPasswordThatCanNotBeUnsealedIsKeptAndAskedForAgain) {
    rs.ProgramFolder = dir.path();
    AnswerWith(ReadMailConfig(rs), {});
    rs.Mail.SmtpPassword = "Tango#42";
    ASSERT_TRUE(WriteMailConfig(rs));
    // The password is the tenth line of the file, index 9 counted from 0.
    const std::string sealed = SplitLines(file("QSWMail.INI")).at(9);
    // rfind with position 0 tests for a prefix. The marker is 5 characters long, so the size check
    // below shows that something follows it.
    ASSERT_EQ(sealed.rfind("{QP1}", 0), 0u);
    ASSERT_GT(sealed.size(), 5u);

    fs::remove(MailKeyPath());   // another account, a restored backup, a lost key
    // Two starts, because the first one could replace the sealed text with an empty password. The
    // second would then have nothing to report, and the password would be lost even if its key
    // came back.
    for (int start = 1; start <= 2; ++start) {
        RunState next(tp.platform());
        next.ProgramFolder = dir.path();
        Asked asked;
        AnswerWith(ReadMailConfig(next), {Reply::OK}, &asked);
        EXPECT_EQ(asked.transcript(), "[E-Mail Configuration] " + MailPasswordUnreadableText() + "\n") << start;
        // In memory the password is empty while the file keeps the sealed text, so a read must not
        // write the empty value back.
        EXPECT_EQ(next.Mail.SmtpPassword, "");
        EXPECT_EQ(SplitLines(file("QSWMail.INI")).at(9), sealed) << start;   // untouched
    }
    // A password entered again replaces it.
    RunState fixed(tp.platform());
    fixed.ProgramFolder = dir.path();
    // This read still meets the unreadable password, so it needs one OK before the new one can be
    // set.
    AnswerWith(ReadMailConfig(fixed), {Reply::OK});
    fixed.Mail.SmtpPassword = "Waltz#7";
    ASSERT_TRUE(WriteMailConfig(fixed));
    EXPECT_NE(SplitLines(file("QSWMail.INI")).at(9), sealed);
    // A changed line alone could also be an empty or damaged one; unsealing it shows that the new
    // password really comes back.
    EXPECT_EQ(UnprotectPassword(SplitLines(file("QSWMail.INI")).at(9)), "Waltz#7");
}

TEST_F(DataSafetyTest, EFTConversionThatCanNotWriteIsNeverAnnouncedAsDone) {
    std::string rec(120, ' ');
    // Eight digits at offset 49 fill bytes 49 to 56 of a record that is otherwise blank.
    rec.replace(49, 8, "12345678");
    dir.write("EFTNames.dat", rec);
    blockRewrite("EFTRec.dat");
    // Both boxes carry the same title: the first opens the conversion, the second tells of the
    // failure.
    tp.ui.answer(AnsOK, "EFT Security Version 8 Conversion").answer(AnsOK, "EFT Security Version 8 Conversion");
    ConvertEFTAccountFile(rs);
    ASSERT_EQ(tp.ui.messages().size(), 2u);
    EXPECT_EQ(tp.ui.messages().at(1).text,
              "Quillastep could not write the converted file:\r\n\r\n" + dir.path().string() +
                  "/EFTRec.dat\r\n\r\nYour data files are unchanged; make sure the folder can be written to and "
                  "that the disk is not full.  The conversion will be made at the next start.");
    // Neither box may contain the announcement. The spelling has to match the program's text, or
    // this check would pass whatever the boxes say.
    for (const auto& m : tp.ui.messages()) EXPECT_EQ(m.text.find("has been encripted"), std::string::npos);
    EXPECT_FALSE(exists("EFTRec.dat"));

    // Written: announced, and readable by the owner only (it holds bank account numbers).
    fs::remove_all(dir.path() / "EFTRec.dat.tmp~");
    tp.ui.clear();
    tp.ui.answer(AnsOK).answer(AnsOK, "Done");
    ConvertEFTAccountFile(rs);
    // The mask leaves the nine read, write and execute bits, which must come to 0600.
    EXPECT_EQ(fs::status(dir.path() / "EFTRec.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataSafetyTest, LeftoversOfCutOffRewritesGoAtTheNextStart) {
    knownRoot();
    dir.write("QSWSTUD.INI.tmp~", "half a settings file");
    dir.write("RTV.DAT", "");
    dir.write("RTV.DAT.tmp~", "half");
    // An empty original counts as well: the file has to exist, its size does not matter.
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    dir.write("0000-00/Studio1/STUDENTS.DAT.tmp~", "half");
    dir.write("0000-00/Studio1/EFT Transactions/AAqswEFTVerification.txt", "x");
    dir.write("0000-00/Studio1/EFT Transactions/AAqswEFTVerification.txt.tmp~", "half");
    dir.write("0000-00/Studio1/Orphan.DAT.tmp~", "the only copy");
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    for (const char* gone : {"QSWSTUD.INI.tmp~", "RTV.DAT.tmp~", "0000-00/Studio1/STUDENTS.DAT.tmp~",
                             "0000-00/Studio1/EFT Transactions/AAqswEFTVerification.txt.tmp~"})
        EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(file("0000-00/Studio1/Orphan.DAT.tmp~"), "the only copy");
}

// The folder outside the root really exists with a STUDIO1 in it, so a plain test for existence
// would let the start go on there.
TEST_F(DataSafetyTest, AYearNameLeadingOutsideTheDataRootIsAMissingFolder) {
    knownRoot();
    fs::create_directories(dir.path() / "x" / "STUDIO1");   // exists, but outside the root
    const fs::path root = dir.path() / "root";
    fs::create_directories(root / "0000-00" / "Studio1");
    WriteUserPath(dir.path(), root.string());
    // A step up with a slash, the same with a backslash, and an absolute path. Joining an absolute
    // path to the root with std::filesystem drops the root altogether.
    for (const char* year : {"../x", "..\\x", "/tmp"}) {
        RunState run(tp.platform());
        run.ProgramFolder = dir.path();
        writeConfig(ConfigWith("FY=0000-00", std::string("FY=") + year));
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Path/File Access Error - Help");
        EXPECT_EQ(Main(run, hooks), StartOutcome::EndProgram) << year;
        ASSERT_EQ(tp.ui.messages().size(), 1u) << year;
        EXPECT_NE(tp.ui.messages().at(0).text.find("This means that Quillastep is trying to get into Studio "
                                                    "(Location) 1 of " + std::string(year) + "."),
                  std::string::npos);
        // Each pass writes the outside name into the settings first, so finding FY=0000-00 here
        // means that Main put the practice year back for the next start.
        EXPECT_NE(file("QSWSTUD.INI").find("FY=0000-00\r\n"), std::string::npos) << year;
    }
    EXPECT_FALSE(YearNameStaysInRoot(".."));
    // An empty name joined to the root gives the root itself, not a year folder in it.
    EXPECT_FALSE(YearNameStaysInRoot(""));
    EXPECT_TRUE(YearNameStaysInRoot("2026-27"));
}

TEST_F(DataSafetyTest, AStudentFileBeyondItsNumberSpaceIsRefusedByName) {
    const fs::path p = rs.LocationFolder / "STUDENTS.DAT";
    writeStudents({MakeStudent(1)});
    // A student record is 600 bytes, so this length makes 32,001 records, one more than allowed.
    fs::resize_file(p, 32001 * 600);   // sparse: no memory or disk is spent on it
    tp.ui.answer(AnsOK, "Record File Problem");
    EXPECT_FALSE(ReportOpenOutcome(rs, OpenStudentFile(rs)));
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "The file " + p.string() +
                  " holds 32001 records, more than the 32,000 that Quillastep can number.\r\n\r\nQuillastep will not "
                  "open it.  Copy the file from your backup into its folder, then run Quillastep again.");
    // A refused file counts as no students at all; it is not cut down to its first 32,000 records.
    EXPECT_EQ(rs.StudentCount, 0);
    EXPECT_TRUE(ReadAllStudents(rs).empty());
    // 32,000 records are fine
    tp.ui.clear();
    fs::resize_file(p, 32000 * 600);
    EXPECT_TRUE(OpenStudentFile(rs));
    // The limit itself is still allowed: 32,000 records open and are counted in full.
    EXPECT_EQ(rs.StudentCount, 32000);
}

TEST_F(DataSafetyTest, ScaleRatesBeyondAnAmountReadAsZeroAndNeverWrap) {
    dir.write("0000-00/Studio1/TuitionScale.dat",
              "1000000000000000\r\n-1000000000000000\r\n45\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    dir.write("0000-00/Studio1/TuitionScale2.dat",
              "900000000000000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // The lines fill the rates from index 1 on: 45 on the third line of the first file becomes
    // StudentClassRates[3], and the first line of the second file becomes HalfHourRates[1].
    TuitionRates r = ReadTuitionScales(rs.LocationFolder);
    EXPECT_EQ(r.StudentClassRates[1], Money{});   // beyond an amount: 0 (scale 1 stays off)
    EXPECT_EQ(r.StudentClassRates[2], Money{});
    // Rate 3 holds 45, yet the scale stays off, so a rate further down does not switch it on.
    EXPECT_FALSE(r.scale1On());
    EXPECT_EQ(r.StudentClassRates[3], Money::fromWhole(45));
    // Marks the range from inside: 900,000,000,000,000 is kept, while 1,000,000,000,000,000 above
    // was read as 0.
    EXPECT_EQ(r.HalfHourRates[1], Money::fromWhole(900000000000000));
    // a product beyond an amount is 0, never a wrapped (negative) tuition
    EXPECT_EQ(Scale2Tuition(r, 59), Money::fromWhole(900000000000000));
    r.HalfHourRates[14] = Money::fromWhole(900000000000000);
    // The rate itself still fits an amount; only the multiplied result does not, so the check has
    // to cover the product and not just the rate that was read.
    EXPECT_EQ(Scale2Tuition(r, 500), Money{});
    r.StudentClassRates[7] = Money::fromWhole(900000000000000);
    EXPECT_EQ(Scale1StudentTuition(r, 20), Money{});
}

}  // namespace
}  // namespace quill::test
