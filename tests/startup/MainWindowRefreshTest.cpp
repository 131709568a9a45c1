// The main window's load and "&Refresh": the classes of temporarily deleted students cleared
// after sign-in and before the counts, so counts and tuition are right in the same run; nothing
// written to the student file before the user has signed in.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "records/RecordFiles.h"
#include "startup/MainState.h"
#include "core/Passwords.h"
#include "startup/windows/frmMainMenu.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeStudent;
using test::WindowDriver;

// For literals in this file only: the result is taken without a check, so the text must be a valid
// amount.
Money M(const char* s) { return *Money::parse(s); }

// Leaves files as they are before a load, with a deleted student still counted, so the tests can
// see what the load puts right. MainWindowOpened is left unset here, which lets the first test
// watch the load set it.
struct MainWindowRefreshTest : test::ProgramFixture {
    MainWindowRefreshTest() {
        test::ensureQtApp();
        tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0);
        rs.EndProgramHook = [] {};
        LevelPasswords pw;
        StoreLevelPassword(rs.DataRoot, pw, 1, "abcd");
        StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz");
        // 50 a class; as start-up left them: Tess (temporarily deleted) still counted in
        // classes 1 and 2 and charged for two classes
        dir.write("0000-00/STUDIO1/TuitionScale.dat",
                  "50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n50\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        ClassRecord c1 = MakeClass(1, 45), c2 = MakeClass(2, 60);
        // Amy and Tess are in class 1, Tess alone in class 2. Once Tess is cleared the right
        // counts are 1 and 0.
        c1.Enrolled = 2;
        c2.Enrolled = 1;
        writeClasses({c1, c2});
        StudentRecord amy = MakeStudent(1, {.classes = {1}});
        amy.Tuition = M("50");
        StudentRecord tess = MakeStudent(2, {.codes = "t%", .classes = {1, 2}});
        // Two classes at 50 each; her 105 minutes are the 45 of class 1 plus the 60 of class 2.
        tess.Tuition = M("100");
        tess.WeeklyMinutes = 105;
        writeStudents({amy, tess});
        writeFamilies({});
        openFiles();
    }
    void signIn(const std::string& password) {
        tp.ui.onModal("frmPassWord", [password](ModalWindow& m) {
            WindowDriver w(dynamic_cast<QWidget&>(m));
            w.typeText("txtEntry", password);
            w.key("txtEntry", Qt::Key_Return, Qt::NoModifier, "\r");
        });
    }
};

TEST_F(MainWindowRefreshTest, CountsAndTuitionAreRightInTheRunThatClearsDeletedStudents) {
    frmMainMenu win(rs);
    signIn("abcd");
    ASSERT_TRUE(win.Form_Load());
    EXPECT_TRUE(MainData(rs).MainWindowOpened);
    // Slot 0 is the number of classes and slot 1 the first class number, so both must fall to
    // zero.
    EXPECT_EQ(student(2).ClassSlots[0], 0);
    EXPECT_EQ(student(2).ClassSlots[1], 0);
    EXPECT_EQ(student(2).Tuition, M("0"));
    EXPECT_EQ(student(2).WeeklyMinutes, 0);
    EXPECT_EQ(student(1).Tuition, M("50"));
    // Were the counts made before the clearing, this would still be 2 until the next run. Amy's
    // unchanged 50 shows that only the deleted student lost tuition.
    EXPECT_EQ(klass(1).Enrolled, 1);
    EXPECT_EQ(klass(2).Enrolled, 0);
}

TEST_F(MainWindowRefreshTest, NothingIsWrittenBeforeSignIn) {
    // Whole-file copies taken before the window exists, so a single changed byte during the
    // refused sign-in is noticed.
    const std::string students = file("0000-00/STUDIO1/STUDENTS.DAT");
    const std::string classes = file("0000-00/STUDIO1/CLASS.DAT");
    frmMainMenu win(rs);
    tp.ui.onModal("frmPassWord", [](ModalWindow& m) { WindowDriver(dynamic_cast<QWidget&>(m)).click("Command1"); });
    EXPECT_FALSE(win.Form_Load());
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), students);
    EXPECT_EQ(file("0000-00/STUDIO1/CLASS.DAT"), classes);
    EXPECT_FALSE(exists("0000-00/STUDIO1/MonthlyRecord.dat"));
}

TEST_F(MainWindowRefreshTest, RefreshRecomputesAgesCountsAndTuitionWithTheBusyWindow) {
    MainData(rs).MainWindowOpened = true;   // no animation
    int busyShown = 0, busyClosed = 0, lastValue = -1, lastMax = -1;
    rs.SharedWindows.showBusy = [&](RunState&) { ++busyShown; };
    rs.SharedWindows.closeBusy = [&](RunState&) { ++busyClosed; };
    rs.SharedWindows.busyProgress = [&](RunState&, int, int max, int value) { lastMax = max, lastValue = value; };
    frmMainMenu win(rs);
    signIn("abcd");
    ASSERT_TRUE(win.Form_Load(MainLoad::AtStart));
    // Amy's birth date and a new class were typed in elsewhere
    StudentRecord amy = student(1);
    // Ten years old on 15 September 2026, one day after the test clock, so the age must still be
    // 9. It is stored padded to two characters, "9 ".
    amy.BirthDate = DateTime::fromYmd(2016, 9, 15);
    // The count goes to 2 and class 2 is added in slot 2, with class 1 still in slot 1. Tuition
    // becomes 2 x 50 = 100 and the minutes 45 + 60 = 105.
    amy.ClassSlots[0] = 2;
    amy.ClassSlots[2] = 2;
    ASSERT_TRUE(WriteStudent(rs, 1, amy));
    // Hidden so that the refresh has to bring it back. isVisibleTo is used below because it does
    // not need the main window itself to be on screen.
    win.Image1->hide();
    // The load may have used the busy window as well; starting from zero counts the refresh alone.
    busyShown = busyClosed = 0;
    win.action("mnuRefresh")->trigger();
    EXPECT_TRUE(win.Image1->isVisibleTo(&win));
    EXPECT_EQ(busyShown, 1);
    EXPECT_EQ(busyClosed, 1);
    EXPECT_EQ(lastMax, 102);
    EXPECT_EQ(student(1).Age, "9 ");
    EXPECT_EQ(student(1).Tuition, M("100"));
    EXPECT_EQ(student(1).WeeklyMinutes, 105);
    EXPECT_EQ(klass(2).Enrolled, 1);
    EXPECT_TRUE(tp.ui.messages().empty());
}

}  // namespace
}  // namespace quill
