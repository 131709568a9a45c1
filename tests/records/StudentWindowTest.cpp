// The Student Record Display window over the scripted machine: its controls, menus, button
// bar and status bar, the commands not built yet, the account openers, and the field rules as
// the keys drive them.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "records/windows/frmSRD.h"

namespace quill::test {
namespace {

// Drives the student record window from stored records to what the user sees. The fixture starts
// Qt, sets the year and registers a main window whose callback raises a counter. Each test writes
// students first, then builds frmSRD over the shared run state and calls Form_Load, which fills
// the controls from those records. WindowDriver then types, clicks and reads by control name.
// Results are read back from the widgets, the stored student record, the shared record state and
// the scripted beeps.
struct StudentWindow : ProgramFixture {
    StudentWindow() {
        ensureQtApp();
        rs.ActiveYear = "2026-27";
        rs.Windows.add("frmMainMenu", {[this] { ++mainEnabled; }, {}});
    }
    int mainEnabled = 0;
};

TEST_F(StudentWindow, ControlsMenusButtonsAndTheTenPanels) {
    // Lane is written as record 1 and Delane as record 2, the reverse of name order. The list
    // therefore starts with Delane, and the window opens on student 8.
    writeStudents({MakeStudent(7, {"Lane, Ann"}), MakeStudent(8, {"Delane, Ann"})});
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "SRD - Student Record Display - 2026-27");
    // Integer division drops the remainder, so the expected width is 643.
    EXPECT_EQ(win.width(), 9650 / 15);
    EXPECT_EQ(w.items("cboName"), (std::vector<std::string>{"Delane, Ann", "Lane, Ann"}));
    EXPECT_EQ(w.text("lblStudNum"), " Student No. 00008");
    EXPECT_EQ(w.text("Label1(1)"), "Phone 1");
    // The direct-children option leaves out labels nested inside other widgets, so the count and
    // the indexes below refer to the panels themselves.
    const auto panels = win.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 10);
    // The position is that of the stored record, not of the name: Delane is first in the list but
    // second in the file, hence 2/2.
    EXPECT_EQ(panels[3]->text().toStdString(), "Record 2/2");
    EXPECT_EQ(panels[4]->text().toStdString(), "Total Cost");
    EXPECT_EQ(panels[6]->text().toStdString(), "Esc");
    EXPECT_EQ(w.text("cmdMenu(8)"), ">");
    EXPECT_EQ(w.text("cmdMenu(6)"), "&Ledgers");
    EXPECT_FALSE(w.has("cmdMenu(13)"));
    struct Item { const char* name; const char* caption; const char* keys; };
    const Item items[] = {{"mnuFamilyOfStudent", "FRD of Current Family Student", "Ctrl+F6"},
                          {"mnuMainWindow", "Main &Window", "Ctrl+W"},
                          {"mnuNext", "&Next Student", "Ctrl+X"},
                          {"mnuPrevious", "&Previous Student", "Ctrl+Z"},
                          {"mnuCopy", "Cop&y", "Ctrl+C"},
                          {"mnuUndo", "&Undo", "Alt+Backspace"},
                          {"mnuPicture", "&Picture (Show/Hide)", "Ctrl+P"},
                          {"mnuPreviousStatement", "Previo&us Statement", "Ctrl+U"},
                          {"mnuFind", "Find / &Select A Student", "Ctrl+F"},
                          {"mnuTransfer", "&Transfer A Student", "Ctrl+T"},
                          {"mnuCodeDefinition", "C&ode Definition", "Ctrl+O"},
                          {"mnuMemo", "&Memo (Show / Edit)", "Ctrl+M"},
                          {"mnuNewStudent", "Register A &New Student", "Ctrl+N"},
                          {"mnuRegistrationDate", "Re&gistration Date (Show)", "Ctrl+G"},
                          {"mnuUnTempDeleteAll", "&UnTemporarily Delete All Students", ""}};
    // The whole table is checked for caption, shortcut and enabled state. An empty keys entry
    // means the command must have no shortcut, as an empty key sequence turns into an empty
    // string.
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        QAction* a = w.action(i.name);
        // A missing action has to end the test here, because the next lines dereference the
        // pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), i.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.keys);
        EXPECT_TRUE(a->isEnabled());
    }
    // Commands of windows not built yet (nothing connected here): disabled, saying so.
    for (const char* name : {"mnuCharge", "mnuPayment", "mnuLedger", "mnuEMail"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(w.action(name)->isEnabled());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the tip differs by command and is not compared.
        EXPECT_EQ(w.action(name)->toolTip().toStdString().rfind(" Not built yet: ", 0), 0u);
    }
    EXPECT_FALSE(w.find<QPushButton>("cmdMenu(16)")->isEnabled());
    EXPECT_EQ(w.find<QPushButton>("cmdMenu(16)")->toolTip().toStdString(),
              " Not built yet: Posting a charge comes in a later version. ");
}

TEST_F(StudentWindow, AConnectedCommandOpensForTheShownStudentAndAFamilyMemberIsRefused) {
    StudentRecord member = MakeStudent(8, {"Delane, Ann"});
    // A family number other than 0 makes Delane a family member, while Lane keeps the number
    // MakeStudent gave. The two students thus take the two different paths for the same charge
    // command.
    member.FamilyNo = 3;
    writeStudents({MakeStudent(7, {"Lane, Ann"}), member});
    int opened = 0;
    std::string caller;
    // The handler is connected before the window is built. It captures the local counters by
    // reference, which is sound because they are declared before the window and outlive it.
    AccountCommands(rs).connect(AccountCommand::Charge, [&](RunState& s, QWidget* opener) {
        ++opened;
        caller = s.CallerKind;
        // The window that opens the command must already be disabled when the handler runs, not
        // afterwards.
        EXPECT_FALSE(opener->isEnabled());
    });
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    EXPECT_FALSE(w.find<QPushButton>("cmdMenu(16)")->isEnabled());   // Delane is in a family
    // The menu command is tried as well as the button. A refusal shows as one beep with the
    // handler not called.
    win.findChild<QAction*>("mnuCharge")->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(tp.ui.beeps(), 1);
    // This button moves on in name order, so from Delane (record 2) it goes to Lane (record 1).
    // The charge button must be enabled again for the new student.
    w.click("cmdMenu(8)");   // Lane
    ASSERT_TRUE(w.find<QPushButton>("cmdMenu(16)")->isEnabled());
    w.click("cmdMenu(16)");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(caller, "S");
    // The handler ran for the student now shown, number 7, and not for the refused number 8.
    EXPECT_EQ(Records(rs).CurrentStudent.Number, 7);
}

TEST_F(StudentWindow, EnterMovesOnAndLeavingAFieldSavesIt) {
    writeStudents({MakeStudent(7, {"Lane, Ann"})});
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    w.typeText("txtSRD(0)", "12 Oak St");
    w.key("txtSRD(0)", Qt::Key_Return);
    // Return moves the focus on, and leaving the field writes it to record 1. Only the first nine
    // characters, the length of the typed text, are compared, so whatever follows in the stored
    // field does not matter.
    EXPECT_EQ(student(1).Street.substr(0, 9), "12 Oak St");
    EXPECT_EQ(Records(rs).FocusedField, 1);   // the city field was entered
    // Codes: a character outside the code table is refused.
    w.typeText("txtSRD(12)", "!");
    // The typed character does not stay: the field reads % afterwards. The beep is checked as at
    // least one, since the count covers the whole test so far.
    EXPECT_EQ(w.text("txtSRD(12)"), "%");
    EXPECT_GE(tp.ui.beeps(), 1);
    win.Escape();
    // Leaving hands control back through the callback registered by the fixture, exactly once, and
    // this window ends up disabled.
    EXPECT_EQ(mainEnabled, 1);
    EXPECT_FALSE(win.isEnabled());
}

// Entering and leaving the name list colours it by its focus alone: neither the list nor its
// names are styled (and so laid out) again.
TEST_F(StudentWindow, FocusOnTheNameListRestylesNothing) {
    writeStudents({MakeStudent(7, {"Lane, Ann"}), MakeStudent(8, {"Delane, Ann"})});
    frmSRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    auto* names = win.findChild<QComboBox*>("cboName");
    ASSERT_NE(names, nullptr);
    // The sheet is kept from before any focus event, to be compared after them.
    const QString styled = names->styleSheet();
    EXPECT_TRUE(styled.contains("QComboBox:focus { background: #FFFFE3; color: #FF0000; }"));
    // Counts style changes on the objects it is installed on. Returning false lets each event go
    // on to its widget, so the watched behaviour is not altered.
    struct StyleChanges : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::StyleChange) ++n;
            return false;
        }
    } changes;
    names->installEventFilter(&changes);
    // The drop-down view is a widget of its own and receives its own style events, so it needs the
    // filter too.
    names->view()->installEventFilter(&changes);
    // Two full rounds of entering and leaving are sent, so a change made on a later entry is
    // caught too. sendEvent delivers at once, which lets the events live on the stack and makes
    // the count final after the loop.
    for (QEvent::Type t : {QEvent::FocusIn, QEvent::FocusOut, QEvent::FocusIn, QEvent::FocusOut}) {
        QFocusEvent e(t, Qt::TabFocusReason);
        QCoreApplication::sendEvent(names, &e);
    }
    EXPECT_EQ(changes.n, 0);
    EXPECT_EQ(names->styleSheet().toStdString(), styled.toStdString());
    EXPECT_EQ(Records(rs).FocusedField, -1);
}

}  // namespace
}  // namespace quill::test
