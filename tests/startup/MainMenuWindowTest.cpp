// The main window: its load, labels, menu items and their guards, the timer and the exits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <stdexcept>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/ProgramWindows.h"
#include "core/HelpText.h"
#include "core/Printing.h"
#include "common/RecordFile.h"
#include "books/StudentRecord.h"
#include "startup/MainMenu.h"
#include "core/Passwords.h"
#include "core/RunState.h"
#include "desk/windows/DeskWindows.h"
#include "startup/windows/MainWindowEntry.h"
#include "startup/windows/frmMainMenu.h"
#include "startup/MainMenuItems.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"
#include "startup/MainState.h"

namespace quill {
namespace {

using test::WindowDriver;

// Every test starts from the same state: a Qt application, a clock fixed at one moment and both
// level passwords on disk, so a load meets the sign-in window and not the first setup. Windows
// take their state from rs, and dialogs are answered from the script kept in tp.ui, which has to
// be filled before the call that opens them. Ending the program only raises ended, so a test can
// count the exits and go on.
struct MainWindowTest : test::ProgramFixture {
    int ended = 0;
    MainWindowTest() {
        // Qt needs its application object before the first widget is built, so this comes before
        // anything else in the fixture.
        test::ensureQtApp();
        // A Monday. The expected values below follow from this moment: the date label, the
        // "09-14-26" load date, the count for month 9 and the alarm one minute later.
        tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0);
        rs.SchoolName = "Practice School of Dance   0000-00";
        rs.EndProgramHook = [this] { ++ended; };
        MainData(rs).MainWindowOpened = true;   // no animation in window tests
        LevelPasswords pw;
        StoreLevelPassword(rs.DataRoot, pw, 1, "abcd");
        StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz");
    }
    // Only queues the answer; the window is driven later, from inside the call that opens it. Call
    // this before Form_Load or ShowMainWindow. The password is captured by value because the
    // handler runs after this function has returned.
    void signIn(const std::string& password) {
        tp.ui.onModal("frmPassWord", [password](ModalWindow& m) {
            WindowDriver w(dynamic_cast<QWidget&>(m));
            w.typeText("txtEntry", password);
            w.key("txtEntry", Qt::Key_Return, Qt::NoModifier, "\r");
        });
    }
    static std::string tip(QWidget* w) { return w->toolTip().toStdString(); }
};

// Follows one window through two loads: the first signs in and does the start-up work, the second
// runs after a change of year and must keep the access already granted.
TEST_F(MainWindowTest, LoadAtStartAsksForThePasswordAndShowsTheAccess) {
    StudentRecord a, t;
    a.Number = 1;
    a.StudentCodes = "%";
    t.Number = 2;
    t.StudentCodes = "t";
    // Slot 0 holds the number of classes and the slots after it hold the class numbers, so this
    // student is in one class, number 7.
    t.ClassSlots[0] = 1;
    t.ClassSlots[1] = 7;
    ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, {a.encode(), t.encode()}));
    rs.StudentCount = 2;
    // Set to true on purpose: a level 1 sign-in takes card access away, and the "No EFT/Credit
    // Card Access" label below can show that only if it was there before.
    rs.CardAccess = true;

    frmMainMenu win(rs);
    signIn("abcd");
    ASSERT_TRUE(win.Form_Load());
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Quillastep Student Operations for 0000-00");
    EXPECT_EQ(w.text("lblTN"), "Practice School of Dance   0000-00");
    EXPECT_EQ(w.text("lblAccessLevel"), " You Have Level 1 Access ");
    EXPECT_EQ(w.text("lblCreditCardAccess"), " No EFT/Credit Card Access ");
    EXPECT_EQ(w.text("lblAlarmSet"), "Quillastep Alarm Clock is Off");
    EXPECT_EQ(w.text("lblDateTime"), "Monday, September 14, 2026" + std::string(15, ' ') + "10:30:00 AM");
    EXPECT_TRUE(win.action("mnu0000Help")->isEnabled());
    EXPECT_EQ(rs.HandOverNumber, 999);
    EXPECT_EQ(MainData(rs).LoadDateText, "09-14-26");
    // The load counts itself once under the clock's month, so the first load in September gives 1.
    EXPECT_EQ(ReadMonthlyCount(rs.LocationFolder, 9), 1);
    auto after = ReadAllRecords<StudentRecord>(rs.LocationFolder / "STUDENTS.DAT");
    // The list counts from zero, so at(1) is student 2, the one with code "t". Class 7 must be
    // gone from the file itself, which is why the records are read again from disk.
    EXPECT_EQ(after.at(1).ClassSlots[1], 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "LastNums.DAT"));

    // a reload after a change of year: no password, the new year in the caption
    rs.ActiveYear = "2026-27";
    rs.LocationSuffix = " - Westside";
    // No password answer is queued this time. The level must still be 1 afterwards, left from the
    // first load, and the practice-year Help goes grey because the year is no longer 0000-00.
    ASSERT_TRUE(win.Form_Load(MainLoad::AfterChange));
    EXPECT_EQ(win.windowTitle().toStdString(), "Quillastep Student Operations for 2026-27 - Westside");
    EXPECT_FALSE(win.action("mnu0000Help")->isEnabled());
    EXPECT_EQ(rs.AccessLevel, 1);
}

// Command1 leaves the password window without an entry. The load then has to report false, end the
// program exactly once and leave the main window unshown; a caller can rely on the false result to
// stop.
TEST_F(MainWindowTest, FailedPasswordEndsTheProgram) {
    frmMainMenu win(rs);
    tp.ui.onModal("frmPassWord", [](ModalWindow& m) { WindowDriver(dynamic_cast<QWidget&>(m)).click("Command1"); });
    EXPECT_FALSE(win.Form_Load());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(win.isVisible());
}

TEST_F(MainWindowTest, MenusButtonsAndEntriesNotBuiltYet) {
    frmMainMenu win(rs);
    struct Item { const char* name; const char* caption; const char* keys; };
    // Captions are compared with their Qt marks: one "&" underlines the next letter, while "&&"
    // shows a real ampersand. An empty keys text means that the item must have no shortcut.
    for (const Item& i : {Item{"mnuLedgers", "   &Ledgers", "Ctrl+L"}, Item{"mnuRefresh", "&Refresh", "Shift+F5"},
                          Item{"mnuAlarmClock", "Alarm Cloc&k", "Ctrl+K"}, Item{"mnuEFToperations", "&2 EFT Operations", "Ctrl+F3"},
                          Item{"mnuRemoveAllFromACCPL", "&5 Remove All Students && Families from ACCPL", ""},
                          Item{"mnuExit1", "E&xit", ""}, Item{"mnu0000Help", "   &0000-00 Help", ""},
                          Item{"mnuReceiveEMail", "&Receive E-Mail", "Ctrl+E"}}) {
        QAction* a = win.action(i.name);
        ASSERT_TRUE(a) << i.name;
        EXPECT_EQ(a->text().toStdString(), i.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.keys) << i.name;
    }
    // every entry of another part is there; unbuilt ones are disabled and say so
    const MainMenuOpeners& openers = MainData(rs).MenuOpeners;
    // Walks the table the menu is built from, so a new row is covered without a change here. The
    // enabled state is compared with the presence of an opener instead of a fixed list, so the
    // test holds both before and after an entry gets its window.
    for (const auto& e : MainMenuRows()) {
        if (e.row != MenuRowKind::Item || e.kind != MenuItemKind::Entry) continue;
        QAction* a = win.action(e.name);
        ASSERT_TRUE(a) << e.name;
        EXPECT_EQ(a->isEnabled(), openers.find(e.name) != nullptr) << e.name;
        if (!openers.find(e.name)) {
            EXPECT_EQ(a->toolTip().toStdString(), NotBuiltToolTip(e));
        }
    }
    // Same order as Command1 and MainButtonItems: index 6 is Attendance and 7 is Lists, which the
    // next test relies on.
    const char* captions[9] = {"Classes", "SRD", "FRD", "AR", "Ledgers", "Posting", "Attendance", "Lists", "Recital"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(win.Command1[i]->text().toStdString(), captions[i]);
        EXPECT_EQ(win.Command1[i]->isEnabled(), openers.find(MainButtonItems[i]) != nullptr);
    }
    // The main window handles these itself, so they are enabled without an opener.
    for (const char* own : {"mnuCalculator", "mnuReminder", "mnuIncomeDate", "mnuPrinterSetup", "mnuHelpAbout"})
        EXPECT_TRUE(win.action(own)->isEnabled()) << own;
}

TEST_F(MainWindowTest, AConnectedEntryOpensAfterItsGuardWithItsHandOver) {
    int opened = 0;
    // Connected before the window is built, because the enabled states are checked straight after
    // construction, with no load between. The opener checks what it is handed at the moment it
    // runs: number 0 and caller "M".
    MainData(rs).MenuOpeners.connect("mnuAttendance", [&](RunState& s) {
        ++opened;
        EXPECT_EQ(s.HandOverNumber, 0);
        EXPECT_EQ(s.CallerKind, "M");
    });
    frmMainMenu win(rs);
    EXPECT_TRUE(win.action("mnuAttendance")->isEnabled());
    EXPECT_EQ(win.action("mnuAttendance")->toolTip().toStdString(), "Attendance");   // its own caption
    EXPECT_TRUE(win.Command1[6]->isEnabled());
    EXPECT_FALSE(win.Command1[7]->isEnabled());

    rs.StudentCount = 0;   // the guard refuses first
    // A marker value. A refused entry must leave the 5 alone; an accepted one replaces it with 0
    // before the opener runs, as the checks inside the opener show.
    rs.HandOverNumber = 5;
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    win.action("mnuAttendance")->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(rs.HandOverNumber, 5);
    rs.StudentCount = 3;
    // The button must take the same guarded path as the menu item. With three students the guard
    // passes, and opened goes from 0 to 1.
    win.Command1[6]->click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(win.isEnabled());   // the attendance window enables it again when it closes
}

// The name is checked when an opener is connected, so a misspelt entry throws at once instead of
// leaving a menu item dead. Rows that take no opener are refused in the same way. A valid entry
// that has not been connected is no error: find just gives nothing.
TEST_F(MainWindowTest, OnlyEntriesOfTheTableTakeAnOpener) {
    MainMenuOpeners openers;
    EXPECT_THROW(openers.connect("mnuAttendence", [](RunState&) {}), std::invalid_argument);
    EXPECT_THROW(openers.connect("mnuCalculator", [](RunState&) {}), std::invalid_argument);   // the window's own
    EXPECT_THROW(openers.connect("mnuEFTHelp", [](RunState&) {}), std::invalid_argument);      // a help topic
    EXPECT_NO_THROW(openers.connect("mnuEFToperations", [](RunState&) {}));
    EXPECT_TRUE(openers.find("mnuEFToperations"));
    EXPECT_FALSE(openers.find("mnuAR"));
}

TEST_F(MainWindowTest, HelpItemsShowTheirTopicAndSubmenusHoldTheirItems) {
    struct Shown { int first, last; std::string title; };
    std::vector<Shown> shown;
    // Stands in for the Help window and copies the topic out of the run state at the time of the
    // call. The copy is needed because the next topic overwrites the same fields.
    rs.SharedWindows.showHelp = [&](RunState& s, int, int) {
        shown.push_back({s.HelpFirstLine, s.HelpLastLine, s.HelpTitle});
    };
    frmMainMenu win(rs);
    win.action("mnuHelpReceiveEMail")->trigger();
    win.action("mnuHelpMainWindow")->trigger();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, 2808);
    EXPECT_EQ(shown[0].last, 2889);
    EXPECT_EQ(shown[0].title, "Receive, Display, Delete & Reply to E-Mail");
    EXPECT_EQ(shown[1].first, 30);
    EXPECT_EQ(shown[1].title, "About the Quillastep Main Window");
    EXPECT_EQ(win.action("mnuHelpReceiveEMail")->text().toStdString(), " ^ Help");

    // where items sit: a submenu in a menu, items of the bar itself
    auto parentMenu = [](QAction* a) { return a->associatedObjects().value(0)->objectName().toStdString(); };
    EXPECT_EQ(parentMenu(win.action("mnuDeleteBulkSentEMails")), "mnuDeleteEMails");
    EXPECT_EQ(parentMenu(win.action("mnuDeleteEMails")), "mnuEMailOperations");
    EXPECT_EQ(parentMenu(win.action("mnuMostRecentRestorePoint")), "mnuGlobalCreditCardPayments");
    EXPECT_EQ(parentMenu(win.action("mnuHelpGeneralPostCreditCardPayments")), "mnuIncome");
    // Compared as one joined text, so a missing, extra or misplaced entry fails too. mnuExit1 is a
    // plain item sitting directly on the bar between the menus.
    QStringList bar;
    for (QAction* a : win.menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar.join(' ').toStdString(),
              "mnuFile mnuConfig mnuEMailOperations mnuGoTo mnuIncome mnuExit1 mnuHelp mnu0000Help");
}

// Uses a bare run state instead of the fixture, so what is found in SharedWindows afterwards was
// not put there by another part of the test setup. Each hook is only tested for being set; none is
// called.
TEST(ProgramWindowsTest, TheProgramConnectsTheSharedWindows) {
    test::ensureQtApp();
    test::TestPlatform tp;
    RunState rs{tp.platform()};
    QuillastepWindows().connectSharedWindows(rs);
    EXPECT_TRUE(rs.SharedWindows.showHelp);
    EXPECT_TRUE(rs.SharedWindows.showBusy);
    EXPECT_TRUE(rs.SharedWindows.showFonts);
    EXPECT_TRUE(rs.SharedWindows.preparePrinter);
}

TEST_F(MainWindowTest, GuardsOnAnEmptyStudentFile) {
    frmMainMenu win(rs);
    rs.StudentCount = 0;
    // A real year and card access keep the other refusals out of the way. With the practice year
    // or without card access, an item such as mnuEFToperations could be stopped for a different
    // reason, and the student check would not be what is seen.
    rs.ActiveYear = "2026-27";
    rs.CardAccess = true;
    for (const char* item : {"mnuAR", "mnuAttendance", "mnuLists", "mnuRecital", "mnuLabels", "mnuQuery",
                             "mnuGlobalTuitionChange", "mnuGlobalAdjustment", "mnuEFToperations"}) {
        // Cleared for each item, so that messages()[0] belongs to the item under test and not to
        // an earlier one.
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        win.openEntry(item);
        ASSERT_EQ(tp.ui.messages().size(), 1u) << item;
        EXPECT_NE(tp.ui.messages()[0].text.find("Not available - you have NO STUDENTS"), std::string::npos) << item;
        EXPECT_TRUE(win.isEnabled()) << item;
    }
    tp.ui.clear();
    // These four work without students, as the first ones have to be entered somewhere. The empty
    // log shows that no box of any kind came up.
    for (const char* item : {"mnuClasses", "mnuPosting", "mnuSRD", "mnuFRD"}) win.openEntry(item);
    EXPECT_TRUE(tp.ui.log().empty());
}

// Each item's guard as its own part of the program gives it, run even while the item waits for
// its window: the refusal seen, in the order the checks are made.
TEST_F(MainWindowTest, GuardsOfTheCardEMailAndLocationItems) {
    frmMainMenu win(rs);
    // The full state a guard may look at, with the expected box. Each case sets the whole state,
    // so cases can be added or moved without depending on their neighbours.
    struct Case {
        const char* item;
        const char* year;
        bool card;
        int level;
        const char* smtp;
        const char* pop;
        int students;
        const char* title;   // "" = no box
        const char* text;
    };
    const char* practice = "Practice Year Problem";
    const char* noCard = "Credit Card / EFT Access";
    const char* mailProblem = "Quillastep E-Mail Problem";
    // Where two conditions fail at once, the box shown tells which is checked first.
    // mnuCheckExpirationDates with year 0000-00 and no card gives the practice-year box, so the
    // year comes first; the same state gives the card box for mnuRemoveAllFromACCPL, and with card
    // access that item passes even in the practice year. For the SMTP server, "", "0" and " " all
    // count as not configured. mnuReceiveEMail asks for level 2, then the mail server, then
    // students.
    for (const Case& c : {
             Case{"mnuCheckExpirationDates", "0000-00", false, 2, "", "", 3, practice,
                  "The practice year does not have the Automatic Credit Card Payment operation."},
             Case{"mnuCheckExpirationDates", "2026-27", false, 2, "", "", 3, noCard,
                  "Sorry, you do not have Credit Card / EFT Access."},
             Case{"mnuPostCreditCardPayments", "0000-00", true, 2, "", "", 3, practice,
                  "The practice year does not have the Automatic Credit Card Payment operation."},
             Case{"mnuListAllCCclients", "2026-27", false, 2, "", "", 3, noCard,
                  "Sorry, you do not have Credit Card / EFT Access."},
             // card access is asked first here
             Case{"mnuDisplayAutomaticCreditCardPaymentList", "0000-00", false, 2, "", "", 3, noCard,
                  "Sorry, you do not have Credit Card / EFT Access."},
             Case{"mnuPrintListOfCreditCards", "0000-00", true, 2, "", "", 3, practice,
                  "The practice year does not have the Automatic Credit Card Payment operation."},
             Case{"mnuRemoveAllFromACCPL", "0000-00", false, 2, "", "", 3, noCard,
                  "Sorry, you do not have Credit Card / EFT Access."},
             Case{"mnuRemoveAllFromACCPL", "0000-00", true, 2, "", "", 3, "", ""},
             Case{"mnuMostRecentRestorePoint", "0000-00", false, 1, "", "", 0, "", ""},
             Case{"mnuEMailAllStudents", "0000-00", false, 1, "smtp.example", "", 3, practice,
                  "The practice year does not have E-Mail operations."},
             Case{"mnuEMailStudentsInAClass", "2026-27", false, 1, "", "", 3, mailProblem,
                  "You have not configured Quillastep to send E-Mails."},
             Case{"mnuEMailMultipleClasses", "2026-27", false, 1, "0", "", 3, mailProblem,
                  "You have not configured Quillastep to send E-Mails."},
             Case{"mnuEMailStudentsByCode", "2026-27", false, 1, " ", "", 3, mailProblem,
                  "You have not configured Quillastep to send E-Mail."},
             Case{"mnuEMailStudentsByCode", "2026-27", false, 1, "smtp.example", "", 0, "", ""},
             Case{"mnuReceiveEMail", "2026-27", false, 1, "", "pop.example", 3, "Function Not Available",
                  "Sorry, Level 2 Access is required for this function."},
             Case{"mnuReceiveEMail", "2026-27", false, 2, "", "", 3, mailProblem,
                  "You have not configured Quillastep to receive E-Mail."},
             Case{"mnuReceiveEMail", "2026-27", false, 2, "", "pop.example", 0, "Quillastep Data Entry Problem",
                  "Not available - you have NO STUDENTS"},
             Case{"mnuAdANewStudio", "0000-00", false, 2, "", "", 3, "Quillastep Data Entry Problem",
                  "to Add A New Location."},
         }) {
        tp.ui.clear();
        rs.ActiveYear = c.year;
        rs.CardAccess = c.card;
        rs.AccessLevel = c.level;
        rs.Mail.SmtpServer = c.smtp;
        rs.Mail.PopServer = c.pop;
        rs.StudentCount = c.students;
        // An answer is queued only when a box is expected, so a box in a passing case has no
        // scripted reply.
        if (*c.title) tp.ui.answer(AnsOK, c.title);
        win.openEntry(c.item);
        // The item got past its guard. There is no message to look at, so the text checks below
        // must be skipped.
        if (!*c.title) {
            EXPECT_TRUE(tp.ui.messages().empty()) << c.item;
            continue;
        }
        ASSERT_EQ(tp.ui.messages().size(), 1u) << c.item << " " << c.year;
        EXPECT_NE(tp.ui.messages()[0].text.find(c.text), std::string::npos) << c.item << ": " << tp.ui.messages()[0].text;
    }
    // the fifth location is the last
    rs.ActiveYear = "2026-27";
    rs.LocationCount = 5;
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    win.openEntry("mnuAdANewStudio");
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_NE(tp.ui.messages()[0].text.find("You already have the maximum five Locations."), std::string::npos);
    // Set Registration Numbers: only a beep in the practice year
    rs.ActiveYear = "0000-00";
    tp.ui.clear();
    // Taken just before the call and compared as a difference, so the check does not depend on
    // whether clear() resets the beeps.
    const int beeps = tp.ui.beeps();
    win.openEntry("mnuSetRegistrationNumbers");
    EXPECT_TRUE(tp.ui.messages().empty());
    EXPECT_EQ(tp.ui.beeps(), beeps + 1);
}

// Ticks are made by calling Timer1_Timer directly after moving the test clock, so nothing waits
// for real time. The three stages are set, not yet due, and fired once.
TEST_F(MainWindowTest, AlarmSetFromTheMenuFiresAtTheTick) {
    frmMainMenu win(rs);
    WindowDriver w(win);
    tp.ui.type("10:31", "Quillastep Alarm Clock");
    w.trigger("mnuAlarmClock");
    EXPECT_EQ(w.text("lblAlarmSet"), " Alarm Time Set for 10:31:00 AM ");
    EXPECT_TRUE(win.lblAlarmSet->font().underline());
    // The clock still stands at 10:30:00, one minute early, so this tick must stay silent.
    win.Timer1_Timer();
    EXPECT_TRUE(tp.ui.messages().empty());
    // Four seconds past the alarm time. With ticks ten seconds apart one seldom lands on the exact
    // second, so a tick later in the minute has to fire as well; an exact comparison with 10:31:00
    // would miss it.
    tp.clock.setYmdHms(2026, 9, 14, 10, 31, 4);
    tp.ui.answer(AnsOK, "Quillastep Alarm Time");
    win.Timer1_Timer();
    EXPECT_EQ(tp.ui.messages().at(0).text, "* * *  Greetings!  It is now 10:31a.  * * *");
    EXPECT_EQ(w.text("lblAlarmSet"), "Quillastep Alarm Clock Off");
    // The underline goes with the alarm: on while it is set, off again after it has fired.
    EXPECT_FALSE(win.lblAlarmSet->font().underline());
    EXPECT_EQ(w.text("lblDateTime"), "Monday, September 14, 2026" + std::string(15, ' ') + "10:31:04 AM");
    EXPECT_EQ(win.Timer1->interval(), 10000);
}

TEST_F(MainWindowTest, ExitAndCloseBox) {
    frmMainMenu win(rs);
    win.show();
    WindowDriver w(win);
    // A February date, since the close box is expected to show its reminder for that month further
    // down.
    tp.clock.setYmdHms(2026, 2, 10);
    tp.ui.answer(AnsCancel, "Exit Quillastep Student Operations");
    w.trigger("mnuExit1");
    EXPECT_EQ(tp.ui.messages().at(0).icon, MsgIcon::Error);
    EXPECT_TRUE(win.isVisible());
    tp.ui.answer(AnsCancel, "Exit Quillastep Student Operations");
    // close() goes through Qt's close event. After Cancel the event must be refused, or the window
    // would vanish while the program is still running; hence the checks that it is visible and
    // that ended is still 0.
    win.close();   // the close box: its own February reminder
    EXPECT_NE(tp.ui.messages().at(1).text.find("PLEASE, don't forget about BackingUp!  It takes about 5 minutes."),
              std::string::npos);
    EXPECT_EQ(tp.ui.messages().at(1).icon, MsgIcon::Warning);
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(ended, 0);
    tp.ui.answer(AnsOK, "Exit Quillastep Student Operations");
    // The second exit item leads to the same question. OK is the one answer here that hides the
    // window and calls the end hook, once.
    w.trigger("mnuExit2");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(win.isVisible());
}

TEST_F(MainWindowTest, LabelsExplainTheAccess) {
    frmMainMenu win(rs);
    rs.CardAccess = true;
    // The labels follow the run state when this is called and not when rs changes, so it has to
    // run again after any change of access.
    win.ShowAccessLabels();
    EXPECT_EQ(WindowDriver(win).text("lblCreditCardAccess"), " EFT & Credit Card Access ");
    // One event on the stack serves all three labels: sendEvent delivers it at once and does not
    // take ownership, unlike postEvent.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Queued in the order of the clicks below; each title ties a box to the label that opened it.
    tp.ui.answer(AnsOK, "PassWord Level").answer(AnsOK, "Credit Card Access").answer(AnsOK, "Help - Active Year is 0000-00");
    QApplication::sendEvent(win.lblAccessLevel, &click);
    QApplication::sendEvent(win.lblCreditCardAccess, &click);
    QApplication::sendEvent(win.lblTN, &click);
    EXPECT_EQ(tp.ui.messages().size(), 3u);
}

TEST_F(MainWindowTest, ReminderDueTodayOpensOverTheDisabledWindow) {
    // The desk windows must be connected before the main window is shown, because the reminder is
    // opened during that call.
    ConnectDeskWindows(rs);
    rs.ReminderDueToday = true;
    signIn("wxyz");
    ShowMainWindow(rs);
    auto* main = MainWindowWidget();
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isEnabled());
    // The test has no pointer to the reminder, so it is looked for by object name among the
    // top-level windows. The visible check passes over one that exists but is hidden.
    QWidget* reminder = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmReminder" && t->isVisible()) reminder = t;
    ASSERT_TRUE(reminder);
    WindowDriver(*reminder).click("cmdExit");
    // The main window was disabled under the reminder; closing the reminder has to give it back,
    // or the user could not go on.
    EXPECT_TRUE(main->isEnabled());
    tp.ui.answer(AnsOK, "Exit Quillastep Student Operations");
    static_cast<frmMainMenu*>(main)->ExitProgram();
    // Qt keeps a deferred deletion until its event is handled, and no event loop runs here.
    // Sending those events now destroys the window, and main must not be used after this line.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(MainWindowWidget());
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The font choice as the running program has it: the program's own shared windows, a report
// by its job id, "No" to the suggestion, the font window and its Help.
TEST(ProgramWindowsTest, TheFontChoicesNoOpensTheFontWindowAndItsHelp) {
    test::ensureQtApp();
    test::TempDir dir;
    test::TestPlatform tp;
    RunState rs{tp.platform()};
    rs.DataRoot = dir.path();
    rs.setting(Setting::CopiesOrientationOff) = "1";
    // Without the variable the root is found from this source file: three steps up from
    // tests/startup/MainMenuWindowTest.cpp go through tests/startup and tests to the folder that
    // holds data/help.
    const char* src = std::getenv("QUILL_SOURCE_DIR");
    const std::filesystem::path root = src ? std::filesystem::path(src)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    // The Help window opened further down needs this file in the data root, so it is put together
    // before any window is used.
    ASSERT_TRUE(AssembleHelpFile(root / "data" / "help", dir.path() / "QS81Help.txt", nullptr));
    QuillastepWindows().connectSharedWindows(rs);
    ASSERT_TRUE(InitPrinter(rs));
    std::string helpTitle;
    // The windows nest: the "No" leads to the font window, whose handler opens Help and then makes
    // the choice. All of it runs inside BeginReport below. The Help answer is queued just before
    // the click that needs it.
    tp.ui.answer(AnsNo, "Font Selection").onModal("frmFonts", [&](ModalWindow& m) {
        WindowDriver d(dynamic_cast<QWidget&>(m));
        EXPECT_EQ(d.text("lblRecommended"), "Recommend: Courier New; 12 point");   // job 73, class notes
        tp.ui.onModal("frmHelp", [&](ModalWindow& h) {
            WindowDriver hd(dynamic_cast<QWidget&>(h));
            helpTitle = hd.text("Label2");
            hd.click("Image1");
        });
        d.click("cmdHelp");
        d.pick("cboFonts", "Times New Roman");
        d.setText("cboFontSize", "9");
        d.click("cmdOk");
    });
    ASSERT_TRUE(BeginReport(rs, 73));
    // Also proves that the Help handler ran: had the window never opened, helpTitle would still be
    // empty.
    EXPECT_EQ(helpTitle, "Selecting Printer Fonts and Font Sizes");
    EXPECT_EQ(rs.PrintFont, "Times New Roman");
    EXPECT_EQ(rs.PrintFontSize, 9);
}

}  // namespace
}  // namespace quill
