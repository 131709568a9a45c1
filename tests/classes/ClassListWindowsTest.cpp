// The class-list and class-note windows, opened from the class window over the scripted platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "classes/ClassComments.h"
#include "classes/windows/frmClassList.h"
#include "classes/windows/frmClassMemo.h"
#include "classes/windows/frmClasses.h"
#include "core/Printing.h"
#include "records/ClassEnrolment.h"
#include "records/ClassStudentsOfRecords.h"
#include "startup/StartupFixture.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill::test {
namespace {

// Counting and removing go to the student records, so the windows see real class lists. The
// rebuild does nothing, as no test here checks it.
struct Students : ClassStudents {
    RunState& rs;
    explicit Students(RunState& r) : rs(r) {}
    int countInClass(int c) override { return CountStudentsInClass(rs, c); }
    void removeFromClass(int c) override { RemoveClassFromStudents(rs, c); }
    void rebuildDerivedFigures() override {}
};

// Finds a window that the code under test opened itself, so the test has no variable for it.
// Hidden windows are passed over, which makes a closed one count as gone even if Qt has not
// deleted it yet. The result is also null when the window found is not a W.
template <class W>
W* TopWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return qobject_cast<W*>(w);
    return nullptr;
}

class ListWindows : public StartupFixture {
protected:
    ListWindows() {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // anything that could open a window.
        ensureQtApp();
        rs.ActiveYear = "2026-27";
        rs.LocationSuffix = " - Main";
        rs.SchoolName = "Tiny Toes Dance";
        EnsureClassComments(rs.DataRoot);
        ClassRecord a = MakeClass(1, 45, 1);
        a.ClassTime = " 9:00A-9:45";
        a.Description = "Tap I";
        a.Teacher = "Ann";
        a.Room = "Studio 1 ";
        // A copy keeps day, time and comment equal, so the two classes differ only in the fields
        // set below. The number must be among them, or both would be class 1.
        ClassRecord b = a;
        b.ClassNumber = ClassNumberText(2);
        b.Description = "Ballet";
        b.Teacher = "Bo";
        b.Room = "Studio 2 ";
        // Agrees with the single student written below, who is in class 2.
        b.Enrolled = 1;
        writeClasses({a, b});
        writeStudents({MakeStudent(1, {.name = "Lane, Bo", .classes = {2}})});
        openFiles();
        // The note's addressees come from the student file, as the program connects them.
        ConnectClassStudents(rs);
        rs.setting(Setting::CopiesOrientationOff) = "1";
        // ASSERT returns from the function and so cannot be used in a constructor. With EXPECT a
        // failure is reported, but the test body still runs.
        EXPECT_TRUE(InitPrinter(rs));
    }
    Students students{rs};
};

TEST_F(ListWindows, ListsOfClassesOpensFromTheClassWindowListsExportsAndGivesItBack) {
    frmClasses classes(rs, students);
    classes.show();
    WindowDriver c(classes);
    ASSERT_TRUE(c.isEnabled("cmdListClasses"));
    ASSERT_TRUE(c.action("mnuListClasses")->isEnabled());
    c.click("cmdListClasses");
    // The class window is disabled while the list window is open and must be enabled again when
    // that closes, as the end of this test checks.
    EXPECT_FALSE(classes.isEnabled());
    auto* list = TopWindow<frmClassList>("frmClassList");
    ASSERT_NE(nullptr, list);
    WindowDriver w(*list);
    EXPECT_EQ("Lists of Classes for 2026-27 - Main", list->windowTitle().toStdString());
    // The width is given in twips, 15 to the pixel here: 9360 / 15 = 624.
    EXPECT_EQ(9360 / 15, list->width());
    EXPECT_FALSE(w.action("mnuExport")->isEnabled());

    // Called directly because triggering a menu action does not open the menu above it. It is
    // called again before the second list, when the export has switched things off.
    list->mnuOptions_Open();
    w.trigger("mnuDisplayOnly");
    EXPECT_TRUE(w.isVisible("ListViewClasses"));
    EXPECT_TRUE(w.action("mnuExport")->isEnabled());
    auto* grid = w.find<QTreeWidget>("ListViewClasses");
    ASSERT_EQ(2, grid->topLevelItemCount());
    // Column 4 is the description, shown at its stored width of 14 characters; column 8 is the
    // comment.
    EXPECT_EQ("Tap I         ", grid->topLevelItem(0)->text(4).toStdString());
    EXPECT_EQ("Level 1", grid->topLevelItem(0)->text(8).toStdString());
    // Emits the header's signal in place of a mouse click. Ballet then comes before Tap, which
    // turns the file order round.
    grid->header()->sectionClicked(4);   // by description
    EXPECT_EQ("Ballet        ", grid->topLevelItem(0)->text(4).toStdString());

    tp.ui.answer(AnsOK, "Send Displayed List to Clipboard").answer(AnsOK, "Quillastep Ok . . .");
    w.trigger("mnuToClipboard");
    EXPECT_NE(std::string::npos, tp.clipboard.text().find("  2\tMon \t 9:00A-9:45   \tBallet"));
    // An export switches the export menu off. It needs a newly built list before it can be used
    // again, hence the list by studio below.
    EXPECT_FALSE(w.action("mnuExport")->isEnabled());

    // By studio: the pick list, then a double click builds the list.
    list->mnuOptions_Open();
    w.trigger("mnuByStudio");
    EXPECT_TRUE(w.isVisible("lstDsply2"));
    EXPECT_EQ(std::vector<std::string>({"Studio 1", "Studio 2"}), w.items("lstDsply2"));
    // Rows count from 0, so this picks Studio 2, which has one class. Its name also ends up in the
    // name of the exported file.
    w.doubleClick("lstDsply2", 1);
    EXPECT_FALSE(w.isVisible("lstDsply2"));
    ASSERT_EQ(1, grid->topLevelItemCount());
    tp.ui.answer(AnsOK, "Print Class List to ASCII File").answer(AnsOK, "Quillastep Ok . . .");
    w.trigger("mnuToFile");
    EXPECT_TRUE(exists("0000-00/Studio1/List of Classes in Studio 2.txt"));

    // Esc hides the grid first, then closes and gives the class window back.
    w.click("cmdEscape");
    EXPECT_FALSE(w.isVisible("ListViewClasses"));
    w.click("cmdEscape");
    // Lets Qt handle whatever closing the window has posted before the test looks for it.
    QApplication::processEvents();
    EXPECT_EQ(nullptr, TopWindow<frmClassList>("frmClassList"));
    EXPECT_TRUE(classes.isEnabled());
}

TEST_F(ListWindows, WeeklyScheduleWithoutTheCalendarFileIsReported) {
    frmClassList list(rs);
    WindowDriver w(list);
    tp.ui.answer(AnsOK, "Weekly Schedule");
    w.trigger("mnuWeeklySchedule");
    // A find result of 0 means that the text begins this way. Only the beginning is compared,
    // because the message goes on to say where the file was looked for.
    EXPECT_EQ(0u, tp.ui.messages().back().text.find(
                      "Quillastep can not print the Weekly Schedule: the file CALENDAR.DAT is missing from"));
    EXPECT_FALSE(w.isVisible("lstDsply2"));
}

TEST_F(ListWindows, ANoteToTheShownClassIsSavedAndPrinted) {
    // Set before the windows open, since the date goes into the note's title and its file name.
    tp.clock.setYmdHms(2026, 9, 14);
    frmClasses classes(rs, students);
    classes.show();
    WindowDriver c(classes);
    // Class 1 has no students, so the note goes to class 2, where the print run has one addressee.
    c.click("cmdNext");   // class 2, one student
    ASSERT_EQ("  2 ", c.text("lblClassNum"));
    ASSERT_TRUE(c.action("mnuNote")->isEnabled());
    c.trigger("mnuNote");
    EXPECT_FALSE(classes.isEnabled());
    // The class number reaches the note window through the run state, so it must be set by the
    // time that window opens.
    EXPECT_EQ(2, rs.HandOverNumber);
    EXPECT_EQ(1, rs.HandOverCode);
    auto* memo = TopWindow<frmClassMemo>("frmClassMemo");
    ASSERT_NE(nullptr, memo);
    WindowDriver m(*memo);
    EXPECT_EQ("Create A Note to A Class - 2026-27 - Main", memo->windowTitle().toStdString());
    EXPECT_EQ("Note to Class 2 - Ballet - Sep 14 2026", m.text("lblTitle"));
    EXPECT_TRUE(m.isChecked("optAllStudents"));
    EXPECT_TRUE(m.isChecked("chkAddressStudent"));
    // Typed without a line end; the saved file has one added, as carriage return and line feed.
    m.find<QPlainTextEdit>("txt1")->setPlainText("Recital on Friday.");
    tp.ui.answer(AnsOK, "Save Note").answer(AnsOK, "Quillastep Ok . . .");
    m.click("cmdSave");
    EXPECT_EQ("Recital on Friday.\r\n", file("0000-00/Studio1/Note to Class 2-Sep 14 2026.txt"));
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    m.click("cmdPrint");
    EXPECT_EQ("Finished printing 1 notes.", tp.ui.messages().back().text);
    // The student is stored as "Lane, Bo" and printed with the first name in front, after ten
    // blanks. Index 6 is the seventh line of page 1.
    EXPECT_EQ("          Bo Lane", tp.printer.pageLines(1).at(6));
    m.click("cmdEscape");
    QApplication::processEvents();
    EXPECT_TRUE(classes.isEnabled());
}

}  // namespace
}  // namespace quill::test
