// The Family Record Display window over the scripted machine: its controls, menus with their
// shortcuts, button bar and status bar, the commands of other parts (disabled until connected,
// then opened for the shown family with CallerKind "F"), the fields as the keys drive them,
// Copy from its key, the panels, and the way back to the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"
#include "common/Money.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "records/windows/frmFRD.h"

namespace quill::test {
namespace {

struct FamilyWindow : ProgramFixture {
    FamilyWindow() {
        ensureQtApp();
        rs.ActiveYear = "2026-27";
        rs.Windows.add("frmMainMenu", {[this] { ++mainEnabled; }, {}});
        StudentRecord ann = MakeStudent(11, {"Lane, Ann", "%", {4, 9}});
        ann.FamilyNo = 7;
        StudentRecord tim = MakeStudent(12, {"Lane, Tim", "%", {20}});
        tim.FamilyNo = 7;
        writeStudents({ann, tim});
        FamilyRecord lane = MakeFamily(7, {11, 12});
        lane.Name = "Lane, Tom & Ann";
        lane.Street = "12 Oak St";
        lane.City = "Springfield";
        lane.State = "OH";
        lane.PostalCode = "44101";
        lane.FamilyClassCount = 3;
        lane.WeeklyMinutes = 150;
        FamilyRecord adams = MakeFamily(2, {});
        adams.Name = "Adams, Al";
        writeFamilies({lane, adams});
        openFiles();
    }
    int mainEnabled = 0;
};

TEST_F(FamilyWindow, ControlsMenusShortcutsButtonsAndTheTenPanels) {
    frmFRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "FRD - Family Record Display - 2026-27");
    EXPECT_EQ(win.width(), 9650 / 15);
    EXPECT_EQ(win.height(), 7400 / 15);
    EXPECT_EQ(w.items("cboName"), (std::vector<std::string>{"Adams, Al", "Lane, Tom & Ann"}));
    w.pick("cboName", "Lane, Tom & Ann");
    EXPECT_EQ(w.text("lblFamNum"), " Family No. 00007");
    EXPECT_EQ(w.items("lstMembers"), (std::vector<std::string>{"00011 Ann Lane: 4 9 ", "00012 Tim Lane: 20 "}));
    EXPECT_EQ(w.text("Label4"), "3 Classes - 2.5 hrs");
    EXPECT_EQ(w.text("lblTotalFamilyMinutes"), "150");
    EXPECT_EQ(w.text("lblGoToSRD"), "To go to the SRD of a student in this family,\r\nclick the student.");
    const auto panels = win.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 10);
    EXPECT_EQ(panels[3]->text().toStdString(), "Record 1/2");
    EXPECT_EQ(panels[6]->text().toStdString(), "Esc");
    EXPECT_EQ(panels[4]->toolTip().toStdString(), " Important Information About This Family ");
    EXPECT_EQ(w.text("cmdMenu(13)"), ">");
    EXPECT_EQ(w.text("cmdMenu(11)"), "<");
    EXPECT_EQ(w.find<QPushButton>("cmdMenu(12)")->text().toStdString(), "Charge");
    EXPECT_FALSE(w.has("cmdMenu(16)"));
    struct Item { const char* name; const char* caption; const char* keys; bool enabled; };
    const Item items[] = {{"mnuSRD", "Student Record Display (SRD)", "F5", true},
                          {"mnuMainWindow", "Main &Window", "Ctrl+W", true},
                          {"mnuCharge", "Post a Charge", "F2", false},
                          {"mnuLedger", "Family's Account Ledger", "Ctrl+L", false},
                          {"mnuFind", "&Find / Select A Family Record", "Ctrl+F", true},
                          {"mnuNext", "&Next Family", "Ctrl+X", true},
                          {"mnuPrevious", "&Previous Family", "Ctrl+Z", true},
                          {"mnuApportion", "Apport&ion", "Ctrl+I", false},
                          {"mnuIncomeDate", "Income / Ledger Posting &Date", "Ctrl+D", true},
                          {"mnuHelp", "&Help", "F1", true},
                          {"mnuNewFamily", "&Register A New Family", "Ctrl+N", true},
                          {"mnuCreditCardStatus", "&Credit Card Status - Edit", "Ctrl+F3", false},
                          {"mnuEFTStatus", "EFT Status - Edit", "Ctrl+Shift+F3", false},
                          {"mnuEMail", "&E-Mail (Addresses / Send)", "Ctrl+E", false},
                          {"mnuRefresh", "&Refresh", "Shift+F6", true},
                          {"mnuUndo", "&Undo", "Alt+Backspace", true},
                          {"mnuCopy", "Copy", "Ctrl+C", true},
                          {"mnuMemo", "&Memo (Show / Edit)", "Ctrl+M", true},
                          {"mnuPreviousStatement", "Pre&vious Statement", "Ctrl+V", true},
                          {"mnuRegistrationDate", "Re&gristration Date", "Ctrl+G", true}};
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        QAction* a = w.action(i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), i.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.keys);
        EXPECT_EQ(a->isEnabled(), i.enabled);
        if (!i.enabled) EXPECT_EQ(a->toolTip().toStdString().rfind(" Not built yet: ", 0), 0u);
    }
    // The permanent deletion is built; it is disabled for the shown family, which has members.
    ASSERT_NE(w.action("mnuDelete"), nullptr);
    EXPECT_EQ(w.action("mnuDelete")->text().toStdString(), "Permamently &Delete This Family");
    EXPECT_EQ(w.action("mnuDelete")->shortcut().toString().toStdString(), "Shift+Del");
    EXPECT_FALSE(w.action("mnuDelete")->isEnabled());
    EXPECT_FALSE(w.isEnabled("cmdMenu(12)"));
    EXPECT_EQ(w.find<QPushButton>("cmdMenu(12)")->toolTip().toStdString(),
              " Not built yet: Posting a charge comes in a later version. ");
}

TEST_F(FamilyWindow, AConnectedCommandOpensForTheShownFamilyWithCallerKindF) {
    int opened = 0;
    std::string caller, memo;
    int familyShown = 0;
    AccountCommands(rs).connect(AccountCommand::Payment, [&](RunState& s, QWidget* opener) {
        ++opened;
        caller = s.CallerKind;
        memo = s.MemoText;
        familyShown = Records(s).CurrentFamily.Number;
        EXPECT_FALSE(opener->isEnabled());
    });
    frmFRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    w.pick("cboName", "Lane, Tom & Ann");
    ASSERT_TRUE(w.isEnabled("cmdMenu(2)"));
    w.click("cmdMenu(2)");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(caller, "F");
    EXPECT_EQ(memo, PadField("Lane, Tom & Ann", 30));
    EXPECT_EQ(familyShown, 7);
    EXPECT_FALSE(win.isEnabled());
    // The posting window gives the family window back through the registry.
    rs.Windows.reEnable("frmFRD");
    EXPECT_TRUE(win.isEnabled());
    EXPECT_EQ(Records(rs).FamilyNumber, 7);
}

TEST_F(FamilyWindow, KeysDriveTheFieldsCopyUndoAndTheWayBack) {
    frmFRD win(rs);
    ASSERT_TRUE(win.Form_Load());
    win.show();
    WindowDriver w(win);
    w.pick("cboName", "Lane, Tom & Ann");
    // Enter moves on and the field left is stored.
    w.typeText("txtFRD(4)", "Mr. and Mrs. Lane");
    w.key("txtFRD(4)", Qt::Key_Return);
    EXPECT_EQ(family(1).MailingName, PadField("Mr. and Mrs. Lane", 35));
    EXPECT_EQ(Records(rs).FocusedField, 5);
    // The tuition by the keys: 12.5 shows 12.50 and is stored exactly.
    w.typeText("txtFRD(8)", "12.5");
    w.key("txtFRD(8)", Qt::Key_Return);
    EXPECT_EQ(w.text("txtFRD(8)"), "12.50");
    EXPECT_EQ(family(1).FamilyTuition, Money::fromCents(1250));
    // Undo by its key gives the text shown at the last display.
    w.typeText("txtFRD(0)", "Wrong Street");
    w.shortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    EXPECT_EQ(w.text("txtFRD(0)"), "12 Oak St");
    // Copy by its key, even from inside a field.
    w.shortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(tp.clipboard.text(),
              "Lane, Tom & Ann\r\n12 Oak St\r\nSpringfield OH  44101\r\n\r\n00011 Ann Lane: 4 9 \r\n00012 Tim Lane: 20 ");
    // Next wraps to the first family; Ctrl+Z back to the last.
    w.shortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(w.text("cboName"), "Adams, Al");
    EXPECT_EQ(w.text("StatusBar1Panel(5)"), "0 Members");
    w.click("cmdMenu(11)");
    EXPECT_EQ(w.text("cboName"), "Lane, Tom & Ann");
    // Typing into the name list is refused with a beep.
    const int beeps = tp.ui.beeps();
    w.key("cboName", Qt::Key_Q, Qt::NoModifier, "q");
    EXPECT_EQ(tp.ui.beeps(), beeps + 1);
    EXPECT_EQ(w.text("cboName"), "Lane, Tom & Ann");
    // The close box runs Esc: hidden, disabled, the main window back.
    win.close();
    EXPECT_EQ(mainEnabled, 1);
    EXPECT_FALSE(win.isEnabled());
    EXPECT_FALSE(win.isVisible());
}

}  // namespace
}  // namespace quill::test
