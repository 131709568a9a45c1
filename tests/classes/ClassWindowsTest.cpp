// The class window and the class-dates window over the scripted platform.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "classes/windows/frmClasses.h"
#include "classes/windows/frmGlobalDates.h"
#include "records/ClassEnrolment.h"
#include "startup/StartupFixture.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill::test {
namespace {

// Counting and removal work on the student records through rs, while the rebuild is merely
// counted, so a test can tell how often the window asked for it.
struct Students : ClassStudents {
    RunState& rs;
    int rebuilds = 0;
    explicit Students(RunState& r) : rs(r) {}
    int countInClass(int c) override { return CountStudentsInClass(rs, c); }
    void removeFromClass(int c) override { RemoveClassFromStudents(rs, c); }
    void rebuildDerivedFigures() override { ++rebuilds; }
};

class ClassWindow : public StartupFixture {
protected:
    ClassWindow() {
        // Qt needs its application object before the first widget is built, so this must come
        // before a test creates its window.
        ensureQtApp();
        rs.ActiveYear = "2026-27";
        rs.LocationSuffix = " - Main";
        EnsureClassComments(rs.DataRoot);
        // A closing class window enables the main menu through this entry, and the counter lets a
        // test see that it happened.
        rs.Windows.add("frmMainMenu", {[this] { ++mainEnabled; }, {}});
    }
    static ClassRecord Full(int n) {
        ClassRecord c = MakeClass(n, 45, 1);
        c.ClassTime = " 9:00A-9:45";
        c.Teacher = "Ann";
        c.Room = "Studio 1 ";
        c.Description = "Tap " + std::to_string(n);
        return c;
    }
    Students students{rs};
    int mainEnabled = 0;
};

TEST_F(ClassWindow, ControlsCaptionsAndMenus) {
    writeClasses({Full(1), Full(2)});
    frmClasses win(rs, students);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Classes - Add/Change/Delete for 2026-27 - Main");
    EXPECT_EQ(win.width(), 9640 / 15);
    EXPECT_EQ(w.text("lblClassNum"), "  1 ");
    EXPECT_EQ(w.text("lblNumInClass"), " 0");
    EXPECT_EQ(w.text("Label2"), "2 Classes");
    EXPECT_EQ(w.text("txtTime"), "9:00A-9:45");
    EXPECT_EQ(w.text("txtComments"), "Level 1");
    EXPECT_EQ(w.text("txtLength"), "045");
    EXPECT_EQ(w.text("txtAmount"), "0.00");
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdAdd", "&New"},     {"cmdSave", "&Save"},   {"cmdDelete", "&Delete"}, {"cmdEmpty", "&Empty"},
        {"cmdClose", "&Close"}, {"cmdGoTo", "&GoTo"},   {"cmdPrevious", "<"},     {"cmdNext", ">"},
        {"cmdListClasses", "&Lists of Classes"},        {"cmdEscape", "Esc"}};
    for (auto [name, caption] : buttons) EXPECT_EQ(w.text(name), caption) << name;
    EXPECT_FALSE(w.isEnabled("cmdEmpty"));
    EXPECT_EQ(w.find<QLineEdit>("txtTeacher")->maxLength(), 18);
    EXPECT_EQ(w.find<QLineEdit>("txtDay")->toolTip().toStdString(), " Enter 1 for Mon, 2 for Tue, 3 for Wed, etc. ");
    EXPECT_FALSE(w.isVisible("Combo1"));
    EXPECT_FALSE(w.isVisible("lblHelp(6)"));
    EXPECT_EQ(w.text("lblHelp(6)"),
              "After making these changes to your class database,\nyou MUST use &Options, then Refresh in the SRD!");
    EXPECT_EQ(w.action("mnuRefresh")->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(w.action("mnuNextClass")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(w.action("mnuPreviousClass")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(w.action("mnuListClasses")->text().toStdString(), "&Lists of Classes");
    EXPECT_EQ(w.action("mnuNote")->text().toStdString(), "&Write && Print A Note to This Class");

    w.shortcut(QKeySequence("Ctrl+X"));
    EXPECT_EQ(w.text("txtDesc"), "Tap 2");
}

TEST_F(ClassWindow, NewClassThroughTheBoxesThenEscRebuildsAndReturns) {
    writeClasses({Full(1)});
    // WA_DeleteOnClose makes Qt delete the window after closing, so it must be on the heap; one on
    // the stack would be destroyed twice. The deletion waits for the event loop, so isVisible can
    // still be asked right after Esc.
    auto* win = new frmClasses(rs, students);
    win->setAttribute(Qt::WA_DeleteOnClose);
    win->show();
    WindowDriver w(*win);
    w.click("cmdAdd");
    EXPECT_EQ(w.text("lblClassNum"), "2");
    // Between New and Save the next button and the Options menu are off, so the unfinished class
    // cannot be left that way.
    EXPECT_FALSE(w.isEnabled("cmdNext"));
    EXPECT_FALSE(win->mnuOptions->menuAction()->isEnabled());
    // The day box turns the digit into the day name as it is typed, which is why this box gets
    // typeText and the others setText.
    w.typeText("txtDay", "5");
    EXPECT_EQ(w.text("txtDay"), "Fri");
    w.setText("txtTime", "4:00P-5:00");
    w.setText("txtDesc", "Jazz");
    w.setText("txtTeacher", "Kim");
    w.setText("txtStudio", "B");
    w.setText("txtLength", "60");
    w.setText("txtAmount", "80");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w.click("cmdSave");
    const ClassRecord saved = klass(2);
    EXPECT_EQ(saved.ClassNumber, "  2 ");
    EXPECT_EQ(saved.SortKey, "5*160");
    // The closed byte is 0, length 60 is stored as 060, amount 80 as 80.00, and the comment index
    // is 0 because no comment was entered.
    EXPECT_EQ(saved.ClassFlags, std::string("\0" "06080.00\0", 10));
    // The file holds a record for class 1 as well, although the test wrote none: missing earlier
    // records are filled with blanks, as each is found by its position.
    EXPECT_EQ(file("0000-00/Studio1/ATTEND.DAT").size(), 2u * 6435u);
    EXPECT_TRUE(w.isVisible("lblHelp(6)"));
    EXPECT_TRUE(w.isEnabled("cmdNext"));

    // Leaving after a saved change shows the reminder and rebuilds the derived figures once,
    // before the main menu takes over again.
    tp.ui.answer(AnsOK, "Important: REFRESH!");
    w.click("cmdEscape");
    EXPECT_EQ(students.rebuilds, 1);
    EXPECT_EQ(mainEnabled, 1);
    EXPECT_FALSE(win->isVisible());
}

TEST_F(ClassWindow, TheTimeBoxRefusesAWrongForm) {
    writeClasses({Full(1)});
    frmClasses win(rs, students);
    WindowDriver w(win);
    w.setText("txtTime", "9:00A-9:48");
    tp.ui.answer(AnsOK, "Entering Class Time . . .");
    // Setting the text does not move the focus, so the handler is called by hand. Just the end
    // minute differs from the valid 9:00A-9:45, and the whole entry is cleared.
    win.txtTime_LostFocus();
    EXPECT_EQ(w.text("txtTime"), "");
}

TEST_F(ClassWindow, ThePickerOpensOnADoubleClickAndAddsATypedComment) {
    writeClasses({Full(1)});
    frmClasses win(rs, students);
    WindowDriver w(win);
    win.txtComments_DblClick();
    // isVisibleTo asks whether the control would show if its window were shown. isVisible would be
    // false for both controls, as win is not shown in this test.
    EXPECT_TRUE(win.Combo1->isVisibleTo(&win));
    EXPECT_FALSE(win.txtComments->isVisibleTo(&win));
    EXPECT_EQ(w.text("Combo1"), "Level 1");
    win.Combo1->setEditText("Boys only");
    // Leaving the picker is what stores the comment: a text that is not in the list is appended to
    // the file and the picker, giving 4 + 1 = 5 entries.
    win.Combo1_LostFocus();
    EXPECT_EQ(w.text("txtComments"), "Boys only");
    EXPECT_EQ(w.items("Combo1").size(), 5u);
    EXPECT_EQ(ReadClassCommentsFile(rs.DataRoot).back(), "Boys only");
    // leaving with the changes unsaved asks; Cancel closes
    tp.ui.answer(AnsCancel, "Class Data Has Changed");
    w.click("cmdNext");
    EXPECT_EQ(mainEnabled, 1);
}

TEST_F(ClassWindow, GlobalDatesWindow) {
    ClassRecord c = Full(1);
    c.ClassDay = "Sun ";
    c.Enrolled = 2;
    writeClasses({c});
    ASSERT_TRUE(WriteAttendance(rs, 1, AttendanceRecord()));
    tp.clock.setYmdHms(2026, 1, 5);
    // The opener starts disabled, so the check at the end proves that the window turned it on
    // again.
    QWidget opener;
    opener.setEnabled(false);
    frmGlobalDates win(rs, &opener);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Add Class Dates Globally");
    EXPECT_EQ(win.width(), 3240 / 15);
    EXPECT_EQ(w.text("Label4"), "(Max: 1)");
    EXPECT_EQ(w.items("lstMonths").front(), "01");
    EXPECT_EQ(w.items("lstMonths").size(), 12u);
    EXPECT_EQ(w.text("cmdPrint"), "O&k");
    EXPECT_FALSE(w.isVisible("chkClassDates"));
    w.setText("txtFrom", "1");
    w.setText("txtTo", "1");
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    w.click("cmdPrint");   // no month chosen
    // The hidden box is ticked even though the entry was refused.
    EXPECT_TRUE(w.isChecked("chkClassDates"));
    w.pick("lstMonths", "02");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w.click("cmdPrint");
    EXPECT_TRUE(opener.isEnabled());
    // The clock's year decides the weekday: 1 February 2026 is a Sunday, the day of this class,
    // and goes into the first free slot. In 2027 the first Sunday would be 7 February.
    EXPECT_EQ(ReadAttendance(rs, 1)->ClassDates[0], "02/01");
}

}  // namespace
}  // namespace quill::test
