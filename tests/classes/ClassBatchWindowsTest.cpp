// The windows of bulk enrolment and class measurements over the scripted platform: the lists
// carry record numbers, a double-click enrols, the grid's Enter moves to the next measurement,
// the heading clicks and the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "classes/windows/frmAddStudents2Class.h"
#include "classes/windows/frmClassMeasure.h"
#include "records/ClassStudentsOfRecords.h"
#include "records/RecordFiles.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"

namespace quill::test {
namespace {

// Opens the enrolment and measurement windows on real record files and calls their handlers
// directly, as a user's clicks and keys would. The fixture starts Qt, writes two classes and three
// students, opens the files and then connects the students to the program state, in that order.
// Student numbers 5, 6 and 7 sit in records 1, 2 and 3, so mixing up number and record shows at
// once. Results are checked both in the widgets and in the stored records, and a window disables
// its opener until it closes.
struct ClassBatchWindows : ProgramFixture {
    ClassBatchWindows() {
        ensureQtApp();
        std::vector<ClassRecord> c = {MakeClass(1, 45), MakeClass(2, 60)};
        c[0].Enrolled = 2;
        writeClasses(c);
        writeStudents({MakeStudent(5, {"Zane, Al", "%", {1}}), MakeStudent(6, {"Abel, Bo", "%", {1}}),
                       MakeStudent(7, {"Moss, Cy", "%", {}})});
        openFiles();
        // The students the windows work on, as the program connects them.
        ConnectClassStudents(rs);
    }
    static QListWidgetItem* itemWithText(QListWidget* l, const std::string& text) {
        // The whole text must match, padding included. With no match the result is nullptr, so the
        // caller has to check it before use.
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().toStdString() == text) return l->item(i);
        return nullptr;
    }
    static void enter(QWidget* w) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the current cell can be checked on the
        // next line without running the event loop.
        QApplication::sendEvent(w, &k);
    }
};

TEST_F(ClassBatchWindows, DoubleClickEnrolsTheStudentOfTheItemsRecordNumber) {
    QWidget opener;
    frmAddStudents2Class* w = frmAddStudents2Class::open(rs, &opener);
    EXPECT_FALSE(opener.isEnabled());
    ASSERT_EQ(w->lstClasses->count(), 2);
    w->lstClasses_DblClick(w->lstClasses->item(1));   // class 2
    ASSERT_EQ(w->lstStudents->count(), 3);
    QListWidgetItem* moss = itemWithText(w->lstStudents, "Moss, Cy               7");
    ASSERT_NE(moss, nullptr);
    // Record 3 belongs to student number 7; the item carries the record, not the number shown in
    // its text.
    EXPECT_EQ(moss->data(Qt::UserRole).toLongLong(), 3);
    // The item's text is not read: a changed text still enrols record 3.
    moss->setText("something else");
    w->lstStudents_DblClick(moss);
    EXPECT_EQ(w->lstStudents->count(), 2);
    EXPECT_EQ(w->lstInTheClass->item(0)->text().toStdString(), " Moss, Cy");
    // Moss had no classes, so class 2 goes into slot 1, the first one used. The class count rises
    // from 0 to 1 in step with it.
    EXPECT_EQ(student(3).ClassSlots[1], 2);
    EXPECT_EQ(klass(2).Enrolled, 1);
    w->mnuExit_Click();
    EXPECT_TRUE(opener.isEnabled());
    // The 60 weekly minutes are the length of class 2, checked once the window has been left.
    EXPECT_EQ(student(3).WeeklyMinutes, 60);
    EXPECT_TRUE(tp.ui.allUsed());
}

TEST_F(ClassBatchWindows, MeasurementGridEnterMovesOnAndHeadingClicksHelpThenRefuse) {
    QWidget opener;
    frmClassMeasure* w = frmClassMeasure::open(rs, &opener);
    ASSERT_EQ(w->lstClasses->count(), 3);   // the blank item, then classes 1 and 2
    w->lstClasses_DblClick(w->lstClasses->item(1));
    // Row 0 holds the headings and column 0 the names, so two students make three rows and
    // measurements start at cell (1, 1).
    ASSERT_EQ(w->Grid1->rowCount(), 3);
    EXPECT_EQ(w->Grid1->item(0, 0)->text().toStdString(), "    Student ");
    EXPECT_EQ(w->Grid1->item(1, 0)->text().toStdString(), "Abel, Bo                    6");
    // From the last student's column 9, Enter wraps round to the first measurement of the first
    // student. From column 4 it simply moves on to column 5 in the same row.
    w->Grid1->setCurrentCell(2, 9);
    enter(w->Grid1);
    EXPECT_EQ(w->Grid1->currentRow(), 1);
    EXPECT_EQ(w->Grid1->currentColumn(), 1);
    w->Grid1->setCurrentCell(1, 4);
    enter(w->Grid1);
    EXPECT_EQ(w->Grid1->currentColumn(), 5);

    tp.ui.answer(AnsOK, "Measurement Entry Help").answer(AnsOK, "Grid Error!");
    emit w->Grid1->cellClicked(0, 3);
    emit w->Grid1->cellClicked(2, 0);
    EXPECT_EQ(w->Grid1->item(0, 3)->text().toStdString(), "Hips");

    // Rows are in name order: row 1 is Abel (record 2) and row 2 is Zane (record 1). The "26" must
    // therefore land in student(1), and column 2 maps to Measurements[1] because column 0 is the
    // name.
    w->Grid1->item(2, 2)->setText("26");
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w->cmdSave_Click();
    EXPECT_EQ(student(1).Measurements[1], "26  ");
    EXPECT_EQ(student(2).Measurements[1], "    ");

    // Leaving takes two steps: the first Esc puts the grid away, the second closes the window and
    // enables the opener again.
    tp.ui.answer(AnsNo, "Class Measurement WARNING!");
    w->cmdEsc_Click();
    EXPECT_FALSE(w->Grid1->isVisible());
    w->cmdEsc_Click();
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(tp.ui.allUsed());
}

TEST_F(ClassBatchWindows, MeasurementsRefuseAClassWithoutStudents) {
    frmClassMeasure* w = frmClassMeasure::open(rs, nullptr);
    // One answer is for the empty class 2 and one for the blank first item. The list is shown
    // again in between, since the first attempt has already left it.
    tp.ui.answer(AnsOK).answer(AnsOK);
    w->lstClasses_DblClick(w->lstClasses->item(2));
    EXPECT_NE(tp.ui.transcript().find("There are no students in Class 2."), std::string::npos);
    w->showClassList();
    w->lstClasses_DblClick(w->lstClasses->item(0));
    EXPECT_NE(tp.ui.transcript().find("That is not a valid class."), std::string::npos);
    EXPECT_FALSE(w->lstClasses->isVisible());
    w->cmdEsc_Click();
    w->cmdEsc_Click();
}

}  // namespace
}  // namespace quill::test
