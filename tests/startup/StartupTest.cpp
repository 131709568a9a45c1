// The start-up sequence: one running copy, the first run's questions and copy, the update
// reminder, the error-75 repair and the timed steps.
#include "StartupFixture.h"

#include <cstdlib>

#include "common/Text1252.h"
#include "books/ChargeRecord.h"

#include "startup/Startup.h"
#include "startup/StartupWindow.h"

namespace quill::test {
namespace {

// Each start-up test runs Main over a temporary program folder and checks its outcome, the files
// it leaves and the messages it raised. Answers are queued on the scripted user interface before
// Main is called, one for each box the test expects. Main reaches the start window through the
// hooks, and this recorder notes the captions, bar values and range it is given instead of drawing
// them. The test clock likewise keeps a list of the pauses asked for. The fixture, the run state
// and the folder are shared within one test, so files must be laid out before Main runs.
struct RecordingStartWindow : StartupWindow {
    void showStart() override { shown = true; }
    void setStep(const std::string& c) override { steps.push_back(c); }
    void setBarRange(int lo, int hi) override { range = {lo, hi}; }
    void setBarValue(int v) override { values.push_back(v); }
    void unload() override {}
    bool shown = false;
    std::vector<std::string> steps;
    std::vector<int> values;
    std::pair<int, int> range{0, 0};
};

class StartupTest : public StartupFixture {
protected:
    // The body runs after every member is built, so the hooks can take the address of the window
    // here. A test that wants another configuration, or none, changes the folder after this has
    // written the default one.
    StartupTest() {
        // The last argument 1 replaces a value already set in the environment. setenv copies the
        // text, so the temporary path string may end with this statement.
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        writeConfig(DefaultMainConfigText());
        hooks.busyStart = &window;
    }
    // Runs before the base class is destroyed, so the variable is gone before the folder it points
    // into can be. Tests that follow in the same process do not inherit the path.
    ~StartupTest() override { unsetenv("XDG_CONFIG_HOME"); }
    // Records the program folder as the data path in advance, so Main has no path question to ask.
    // Tests that call this queue no answer for that question, and the first message they see is
    // the one they are about.
    void knownRoot() { WriteUserPath(dir.path(), dir.path().string()); }

    RecordingStartWindow window;
    StartupHooks hooks;
};

TEST_F(StartupTest, FirstRunKeepsTheProgramFolderAndRunsTheTimedSteps) {
    tp.ui.answer(AnsNo, "Date File Path - Set Configuration");
    // ASSERT rather than EXPECT, because the lines below index into the recorded messages and
    // describe a start that went all the way through.
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    const auto q = tp.ui.messages().at(0);
    EXPECT_EQ(q.text, "Quillastep believes that your data files are in the following Directory Path:\r\n" +
                          dir.path().string() +
                          ".\r\n\r\nDo you want to change that path?  Ninty eight percent (98%) of Quillastep Users "
                          "should leave the path as it is.  Unless you are certain that you have a valid reason to "
                          "change it, you MUST click the NO button!");
    // The second button of a Yes/No box is No, so pressing Enter without reading gives the answer
    // the text urges.
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_EQ(file("UserPath.ini"), "\"" + dir.path().string() + "\"\r\n");
    EXPECT_TRUE(window.shown);
    // Nine captions go with sixteen bar values: the bar also moves within a step, and a value set
    // twice in a row, such as 475, 475, is recorded twice.
    EXPECT_EQ(window.steps, (std::vector<std::string>{"Loading Configuration", "Checking E-Mail Configuration",
                                                      "Loading Printer Fonts", "Checking Student Files",
                                                      "Checking Family Files", "Updating Student Ages",
                                                      "Checking Class Files", "Loading Class Data",
                                                      "Checking Tuition Values"}));
    EXPECT_EQ(window.values, (std::vector<int>{100, 100, 200, 300, 350, 475, 475, 750, 750, 900, 1000, 1000, 1050,
                                               1120, 1150, 1200}));
    EXPECT_EQ(window.range, (std::pair<int, int>{0, 1200}));
    // The doubles are compared exactly and in order, so moving, splitting or rounding a pause
    // fails here even when the total stays 10.4.
    EXPECT_EQ(tp.clock.pauses, (std::vector<double>{1.2, 1.2, 0.8, 1.0, 1.3, 1.0, 1.2, 0.9, 1.4, 0.4}));
    EXPECT_EQ(rs.EFTProcessorCode, "SPS");
    // The test clock's day, with no leading zero on the month.
    EXPECT_EQ(rs.IncomeDate, "9/14/2026");
    EXPECT_EQ(file("ClassComments.txt"), "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");
    EXPECT_TRUE(exists("QSWMail.INI"));
}

TEST_F(StartupTest, EmptyProgramFolderStartsWithStandardSettingsAndAnEmptyPracticeYear) {
    // The constructor has already written the configuration, so it has to be taken away again to
    // get the missing-file box.
    fs::remove(dir.path() / "QSWSTUD.INI");
    fs::remove_all(dir.path() / "0000-00");
    tp.ui.answer(AnsNo, "Date File Path - Set Configuration")
        .answer(AnsOK, "Configuration File Missing")
        .answer(AnsNo, "Path/File Access Error - Help");   // No: an empty practice year here
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    // The folder made for the empty practice year is spelled STUDIO1, while other tests write to
    // Studio1. On a case-sensitive disk the spelling matters to this check.
    EXPECT_TRUE(fs::is_directory(dir.path() / "0000-00" / "STUDIO1"));
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), "");
    EXPECT_EQ(rs.StudentCount, 0);
    // The bar still reaches the top of its 0 to 1200 range when there are no records to pass over.
    EXPECT_EQ(window.values.back(), 1200);
}

TEST_F(StartupTest, CancelledNewPathEndsAndAsksAgainNextTime) {
    // The nullopt is the input box being cancelled, which is different from an empty text being
    // typed.
    tp.ui.answer(AnsYes, "Date File Path - Set Configuration").answer(AnsYes, "Enter A New Path").type(std::nullopt);
    EXPECT_EQ(Main(rs, hooks), StartOutcome::EndProgram);
    // Nothing is kept as the path, and that is why the next start puts the question again.
    EXPECT_EQ(file("UserPath.ini"), "");
    // The path is settled before the start window comes up, so a cancelled path ends without
    // showing it.
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(tp.ui.beeps(), 2);
}

TEST_F(StartupTest, NewPathIsCheckedThenPopulated) {
    dir.write("LastNums.DAT", "12");
    dir.write("QS81Help.txt", "help");
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    dir.write("0000-00/Studio1/Printouts/keep.txt", "x");
    const fs::path newRoot = dir.path() / "Office" / "QSW";
    std::vector<int> progress;
    // Collects what the copy reports, so the order and the values can be compared once Main has
    // returned.
    hooks.copyProgress = [&](int v) { progress.push_back(v); };
    tp.ui.answer(AnsYes, "Date File Path - Set Configuration")
        .answer(AnsYes, "Enter A New Path")
        .type(newRoot.string() + "/")
        .answer(AnsYes, "Enter A New Path")        // the folder does not exist: create it
        .answer(AnsYes, "Populate New Path?")
        .answer(AnsOK, "Problem");                 // no NonStud folder to copy
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    // The path was typed with a slash at its end and is stored without it.
    EXPECT_EQ(file("UserPath.ini"), "\"" + newRoot.string() + "\"\r\n");
    EXPECT_EQ(rs.DataRoot, newRoot);
    EXPECT_EQ(file("Office/QSW/LastNums.DAT"), "12");
    EXPECT_EQ(file("Office/QSW/QS81Help.txt"), "help");
    // The configuration is in the program folder, since the constructor wrote it, yet populating
    // the new path leaves it behind.
    EXPECT_FALSE(exists("Office/QSW/QSWSTUD.INI"));
    EXPECT_EQ(file("Office/QSW/0000-00/Studio1/Printouts/keep.txt"), "x");
    // The folder is made in the new path even though there was nothing to copy into it.
    EXPECT_TRUE(fs::is_directory(newRoot / "NonStud"));
    EXPECT_EQ(progress, (std::vector<int>{0, 20, 35, 45, 50, 95}));
    // Index 4 is the fifth box: the path question, two boxes titled Enter A New Path, the populate
    // question, then this one. The typed path is not counted among the messages.
    EXPECT_EQ(tp.ui.messages().at(4).text,
              "Quillastep was not able to copy the NonStud Directory (A File of Some Friends)");
}

TEST_F(StartupTest, AnotherCopyRunningEndsBeforeTouchingAnyFile) {
    hooks.anotherCopyRunning = [] { return true; };
    tp.ui.answer(AnsOK, "Termination");
    EXPECT_EQ(Main(rs, hooks), StartOutcome::EndProgram);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Sorry, Quillastep is already running!");
    // With the running-copy test answered true, Main ends before the step that writes the path
    // file.
    EXPECT_FALSE(exists("UserPath.ini"));
}

TEST_F(StartupTest, UpdateReminderAfterThirtyDays) {
    knownRoot();
    // From August 15 to September 14 is 16 + 14 = 30 days, the last day without a reminder. August
    // 14, used below, makes 31.
    writeConfig(ConfigWith("[Check_Web_Date]\r\n0", "[Check_Web_Date]\r\nAug 15 2026"));
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);   // 30 days: no reminder
    EXPECT_TRUE(tp.ui.messages().empty());

    writeConfig(ConfigWith("[Check_Web_Date]\r\n0", "[Check_Web_Date]\r\nAug 14 2026"));
    // A fresh run state keeps the second start from seeing anything the first left in memory. Its
    // program folder has to be set by hand, and the platform with its message list is shared,
    // which is why the reminder is still message 0.
    RunState again(tp.platform());
    again.ProgramFolder = dir.path();
    tp.ui.answer(AnsOK, "Quillastep Web Site Updates - Monday, September 14, 2026");
    ASSERT_EQ(Main(again, hooks), StartOutcome::ShowMainWindow);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "It's important to keep your version of Quillastep current!\r\n\r\nIt's time to check the Quillastep "
              "Web Site for the latest Updates and news.\r\n\r\nVisit the Updates page and the \"Keeping In Touch\" "
              "page.\r\n\r\nBe sure to 1) download the latest Support Hours and 2) upgrade to the latest "
              "Version.\r\n\r\nTo connect to the web site, click File, then About Quillastep.  Click the Quillastep "
              "web link.\r\n\r\nThank you for keeping your version of Quillastep current.\r\n\r\nTake care . . .");
    // Showing the reminder stores today's date, so the thirty days are counted afresh from here.
    EXPECT_NE(file("QSWSTUD.INI").find("[Check_Web_Date]\r\nSep 14 2026\r\n"), std::string::npos);
}

TEST_F(StartupTest, LoggedAttributeErrorIsRepairedAndEnds) {
    knownRoot();
    dir.write("0000-00/Studio1/Err75.tmp", "1\r\n");
    dir.write("0000-00/Studio1/STUDENTS.DAT", "");
    // Replaces all the permissions with read by the owner alone, which is the state the repair has
    // to undo.
    fs::permissions(dir.path() / "0000-00/Studio1/STUDENTS.DAT", fs::perms::owner_read);
    tp.ui.answer(AnsOK, "Data File problem").answer(AnsOK, "Status of Problem");
    EXPECT_EQ(Main(rs, hooks), StartOutcome::EndProgram);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep has found some of your data files with incorrect attributes.\r\n\r\nIt will attempt to fix "
              "the problem.");
    EXPECT_NE(tp.ui.messages().at(1).text.find("Quillastep has fixed the attributes for "), std::string::npos);
    // The error log goes with the repair; left in place it would start the same repair at the next
    // run.
    EXPECT_FALSE(exists("0000-00/Studio1/Err75.tmp"));
    // Masks out the owner's write bit, so the other permission bits may be anything.
    EXPECT_NE(fs::status(dir.path() / "0000-00/Studio1/STUDENTS.DAT").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST(StartupLook, MonthColoursGreetingAndPathExists) {
    // Half past midnight falls in hour 0, which gets plain "Greetings."; hour 1 is already "Good
    // morning.", 17 is afternoon and 18 evening.
    BusyStartLook oct = BusyStartLookFor(DateTime::fromYmdHms(2026, 10, 5, 0, 30, 0));
    EXPECT_EQ(oct.backColor, "#FFC080");
    EXPECT_EQ(oct.stepColor, "#004000");
    EXPECT_EQ(oct.todayText, "Monday, Oct 5, 2026 - Greetings.");
    EXPECT_EQ(oct.busyLine1, "Busy! ");
    BusyStartLook may = BusyStartLookFor(DateTime::fromYmdHms(2026, 5, 5, 17, 0, 0));
    EXPECT_EQ(may.todayColor, "#FE4EDF");
    EXPECT_EQ(may.welcomeColor, "#FF8080");
    EXPECT_EQ(may.busyLeft, 4500);
    EXPECT_EQ(may.todayText, "Tuesday, May 5, 2026 - Good afternoon.");
    EXPECT_EQ(StartGreeting(1), "Good morning.");
    EXPECT_EQ(StartGreeting(18), "Good evening.");

    TempDir d;
    EXPECT_TRUE(PathExists(d.path().string() + "/"));
    EXPECT_FALSE(PathExists((d.path() / "nothing").string()));
}


// A posting the program was stopped in, between its ledger record and its account, is finished
// when the program starts next, after the student and family files are open and before the
// passes read the accounts; the user is told.
TEST_F(StartupTest, AnInterruptedPostingIsFinishedAtStart) {
    knownRoot();
    // 26 is the student's number and names the ledger ST26.DAT. The record is the first in the
    // file, so it is read back below as student(1).
    StudentRecord ann = MakeStudent(26, {.name = "Lane, Ann"});
    writeStudents({ann});
    ChargeRecord charge;
    charge.ChargeDate = DateTime::fromYmd(2026, 9, 14);
    charge.Category = 2;
    charge.Amount = Money::fromWhole(30);
    charge.Description = PadField("Tights", 16);
    const std::string bytes = charge.encode();
    std::string hex;
    // The unsigned type matters: a byte above 127 held as a negative char would give a negative
    // index into the digits. The byte A3 becomes "A" from the upper four bits and "3" from the
    // lower.
    for (unsigned char c : bytes) {
        static const char* digits = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // The note a posting leaves before it writes anything: the record (not yet in ST26.DAT)
    // and the account's category 2 from 0 to 30.00.
    dir.write("0000-00/Studio1/PostPending.jnl",
              "\"Quillastep posting\",\"ST26.DAT\",34,1,\"" + hex + "\"\r\n\"S\",26,1,2,0,300000,\"+\"\r\n");
    tp.ui.answer(AnsOK, "Interrupted Posting");
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep finished a posting to student 26 (ST26.DAT, category 2) that was interrupted when the "
              "program last stopped.");
    // Equality with the encoded bytes shows the record was added exactly once.
    EXPECT_EQ(file("0000-00/Studio1/ST26.DAT"), bytes);
    // The note holds amounts in ten-thousandths, so its 300000 is 30.00.
    EXPECT_EQ(student(1).CategoryBalances[2], Money::fromWhole(30));
    EXPECT_EQ(student(1).CategoryStatus[2], '+');
    // The note must go once the posting is complete, or the next start would find it again.
    EXPECT_FALSE(exists("0000-00/Studio1/PostPending.jnl"));
}

}  // namespace
}  // namespace quill::test
