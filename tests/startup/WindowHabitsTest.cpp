// Habits of the windows on any desktop: fixed-size windows cannot be maximised, Enter presses
// the focused button and Esc the cancel button, and the About box comes up on top after its
// support-hours box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/RunState.h"
#include "core/windows/frmBusy.h"
#include "core/windows/frmFonts.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmNudge.h"
#include "core/windows/frmSelectDate.h"
#include "platform/qt/WindowRules.h"
#include "startup/windows/frmAbout.h"
#include "startup/windows/frmBusyStart.h"
#include "desk/windows/frmCalc.h"
#include "core/windows/frmPassWord.h"
#include "startup/windows/frmMainMenu.h"
#include "desk/windows/frmReminder.h"
#include "core/windows/frmInput.h"
#include "startup/MainState.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// Window habits are tested by delivering key events straight to a widget and looking at what is
// visible, focused or changed afterwards. sendEvent returns after the event has been handled,
// event filters included, so results can be checked on the next line. The target is the widget
// named, whichever one has the focus. The WindowHabits fixture enters three window names in the
// run state, and enabling one of them adds its name to a list; that shows which window a closing
// dialog hands back to. The last part tests Enter in text boxes with a small window of its own.
void SendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

struct WindowHabits : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    // Built from the test platform, so it has to be declared after it.
    RunState rs{tp.platform()};
    std::vector<std::string> reEnabled;
    // The application object must exist before a test makes its first widget. The clock is fixed
    // at December 16, 2026, which the date tests below take as today.
    WindowHabits() {
        test::ensureQtApp();
        tp.clock.setYmdHms(2026, 12, 16, 10, 0, 0);
        rs.ProgramFolder = dir.path();
        rs.DataRoot = dir.path();
        rs.LocationFolder = dir.path() / "0000-00" / "STUDIO1";
        rs.IncomeDate = "12/16/2026";
        rs.DateFormat = "mm/dd/yyyy";
        for (const char* w : {"frmMainMenu", "frmSRD", "frmFRD"}) {
            std::string name = w;
            // The name is captured by value because the loop's string is gone by the time a window
            // is enabled again.
            rs.Windows.add(name, {[this, name] { reEnabled.push_back(name); }, {}});
        }
    }
};

TEST_F(WindowHabits, FixedSizeWindowsCannotBeMaximised) {
    // With this file in place the case for the About box queues no answer; the later test, which
    // has no such file, has to answer a box first.
    dir.write("SupportHours.txt", "Mon-Fri 9-5\r\n");
    dir.write("QS81Help.txt", "one\r\ntwo\r\nthree\r\n");
    // The range covers the three lines written to the help file just above.
    rs.HelpFirstLine = 1;
    rs.HelpLastLine = 3;
    rs.HelpTitle = "Help";
    struct Case {
        const char* name;
        // A function rather than a finished window, so that each one is made in its turn in the
        // loop and destroyed before the next.
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const std::vector<Case> cases = {
        {"frmBusy", [&] { return std::make_unique<frmBusy>(rs); }},
        {"frmFonts", [&] { return std::make_unique<frmFonts>(rs); }},
        {"frmHelp", [&] {
             auto h = std::make_unique<frmHelp>(rs);
             // The help window is filled by load(), so it is measured with its text in it.
             EXPECT_TRUE(h->load());
             return h;
         }},
        {"frmNudge", [&] { return std::make_unique<frmNudge>(rs); }},
        {"frmSelectDate", [&] { return std::make_unique<frmSelectDate>(rs); }},
        {"frmAbout", [&] { return std::make_unique<frmAbout>(rs); }},
        {"frmBusyStart", [&] { return std::make_unique<frmBusyStart>(rs); }},
        {"frmCalc", [&] { return std::make_unique<frmCalc>(rs); }},
        {"frmPassWord", [&] { return std::make_unique<frmPassWord>(rs); }},
        {"frmInput", [&] { return std::make_unique<frmInput>(rs); }},
        {"frmReminder", [&] { return std::make_unique<frmReminder>(rs); }},
        {"frmMainMenu", [&] { return std::make_unique<frmMainMenu>(rs); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> w = c.make();
        // Taken before the window is shown, so the size after the attempt to maximise can be held
        // against it.
        const QSize designed = w->size();
        // Equal smallest and largest sizes are what fix the size; leaving out the button alone
        // would not stop a window from being resized.
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << c.name;
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << c.name;
        // Asks for the maximised state outright, since a desktop can do so without the title-bar
        // button. The events are then processed, so that any late change of state has arrived
        // before the checks.
        w->showMaximized();
        QApplication::processEvents();
        EXPECT_FALSE(w->isMaximized()) << c.name;
        EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen) << c.name;
        EXPECT_EQ(w->size(), designed) << c.name;
        w->hide();
    }
}

TEST_F(WindowHabits, EnterPressesTheFocusedButtonOfTheIncomeDateWindow) {
    rs.DateCaller = "M";
    {   // Enter on "&Save" keeps the date picked
        frmSelectDate w(rs);
        w.show();
        // Calls the calendar's handler directly, so the pick does not depend on where the day is
        // drawn.
        w.dateClicked(QDate(2026, 12, 1));
        w.OKButton->setFocus();
        // Return is the main key and Enter, used in the next block, the one on the number pad;
        // both have to press the button.
        SendKey(w.OKButton, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        // The day is padded to two digits, as the mm/dd/yyyy format set in the fixture asks.
        EXPECT_EQ(rs.IncomeDate, "12/01/2026");
        // Comparing the whole list shows that the main menu was enabled once and no other window
        // was.
        EXPECT_EQ(reEnabled, std::vector<std::string>{"frmMainMenu"});
    }
    {   // Enter on "Esc" goes back to today
        // The blocks share one fixture, so the names noted by the one before must be cleared.
        reEnabled.clear();
        rs.DateCaller = "M";
        frmSelectDate w(rs);
        w.show();
        w.dateClicked(QDate(2026, 12, 2));
        w.CancelButton->setFocus();
        SendKey(w.CancelButton, Qt::Key_Enter);
        EXPECT_FALSE(w.isVisible());
        // The block before left 12/01/2026 here. Finding the 16th therefore shows that today was
        // put in, not that the earlier value was kept.
        EXPECT_EQ(rs.IncomeDate, "12/16/2026");
        EXPECT_EQ(reEnabled, std::vector<std::string>{"frmMainMenu"});
    }
    {   // the Esc key, wherever the focus is, is the "Esc" button
        reEnabled.clear();
        frmSelectDate w(rs);
        w.show();
        w.dateClicked(QDate(2026, 12, 3));
        w.OKButton->setFocus();
        // The key goes to the Save button on purpose: were it taken as a press of that button, the
        // date would become 12/03/2026.
        SendKey(w.OKButton, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(rs.IncomeDate, "12/16/2026");
    }
}

TEST_F(WindowHabits, EnterAndEscInTheReminderWindow) {
    dir.write("Reminder.DAT", "");
    {   // Enter on the focused "&Help" opens the help; Enter on "Esc" leaves
        frmReminder w(rs);
        w.show();
        int helps = 0;
        // The hook is set after the window is built, so the count of 1 also shows that the window
        // looks it up when the button is pressed.
        rs.SharedWindows.showHelp = [&](RunState&, int, int) { ++helps; };
        w.cmdHelp->setFocus();
        SendKey(w.cmdHelp, Qt::Key_Return);
        EXPECT_EQ(helps, 1);
        EXPECT_TRUE(w.isVisible());
        // No setFocus is needed first, because the key is sent to the button itself.
        SendKey(w.cmdExit, Qt::Key_Enter);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(reEnabled, std::vector<std::string>{"frmMainMenu"});
    }
    {   // Esc on any button is the "Esc" button
        reEnabled.clear();
        frmReminder w(rs);
        w.show();
        // Sent to a button other than Esc, to show that the key does not depend on the focus.
        SendKey(w.cmdNext, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(reEnabled, std::vector<std::string>{"frmMainMenu"});
    }
}

TEST_F(WindowHabits, EnterAndEscInAPlainWindow) {
    QWidget window;
    auto* ok = new QPushButton("O&k", &window);
    auto* esc = new QPushButton("Esc", &window);
    auto* other = new QPushButton("Other", &window);
    int oks = 0, escs = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(esc, &QPushButton::clicked, [&] { ++escs; });
    // The second argument is the button the Esc key stands for; Enter goes to whichever button
    // receives it.
    EnterPressesFocusedButton(window, esc);
    window.show();
    SendKey(ok, Qt::Key_Return);
    EXPECT_EQ(oks, 1);
    SendKey(esc, Qt::Key_Enter);
    EXPECT_EQ(escs, 1);
    SendKey(other, Qt::Key_Escape);
    // Esc on the third button raised this count from 1 to 2 and left the other at 1.
    EXPECT_EQ(escs, 2);
    EXPECT_EQ(oks, 1);
}

// The About box on a fresh install: its support-hours box is answered before the window is on
// screen, and the window then comes up visible, on top and active over the disabled main window.
TEST_F(WindowHabits, AboutBoxComesUpOnTopAfterItsSupportHoursBox) {
    // Runs a callback at the moment a box is raised, before the scripted answer is given, so a
    // test can see what is on screen just then.
    struct WatchingUi : test::ScriptedUi {
        std::function<void()> onMessage;
        int messageBox(const MessageBoxRequest& box) override {
            if (onMessage) onMessage();
            return ScriptedUi::messageBox(box);
        }
    } ui;
    // The fixture's run state is tied to its own user interface, so this test builds a platform
    // around the watching one, borrows the other services and makes a second run state from it.
    Platform pf{ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState st(pf);
    st.ProgramFolder = dir.path();
    st.DataRoot = dir.path();
    st.Windows.add("frmMainMenu", {[] {}, {}});

    QMainWindow main;
    main.setObjectName("frmMainMenu");
    main.resize(640, 480);
    main.show();
    main.activateWindow();
    // Puts the main window in the state it has while a dialog is open, so the About box has to
    // become active over a disabled window.
    main.setEnabled(false);

    // Starts as true and is set to false only when a box comes up, so the test also fails if no
    // box was raised at all.
    bool aboutShownDuringBox = true;
    ui.onMessage = [&] {
        aboutShownDuringBox = false;
        // Looks through the application's top-level windows by name, because open() has not yet
        // returned a pointer at this point.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAbout" && w->isVisible()) aboutShownDuringBox = true;
    };
    ui.answer(AnsOK, "Problem");
    frmAbout* about = frmAbout::open(st);
    QApplication::processEvents();
    EXPECT_FALSE(aboutShownDuringBox);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), about);
    // Closes the box through its own handler, and the pointer is not used after it.
    about->cmdOK_Click();
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A window's filter that lets Enter in a text box move on to the next control it can reach.
class EnterMovesWindow : public QWidget {
public:
    // Creation order is also the tab order: a, hidden, b. The middle box is hidden explicitly so
    // that showing the window leaves it hidden, and the filter sits on the first box alone.
    EnterMovesWindow() {
        a = new QLineEdit(this);
        hidden = new QLineEdit(this);
        b = new QLineEdit(this);
        hidden->hide();
        a->installEventFilter(this);
    }
    // The returned value decides whether the key stops here or still reaches the box.
    bool eventFilter(QObject*, QEvent* e) override { return EnterMovesOn(*this, e); }
    QLineEdit* a;
    QLineEdit* hidden;
    QLineEdit* b;
};

TEST(EnterKey, EnterInATextBoxMovesToTheNextControlItCanReach) {
    test::ensureQtApp();
    EnterMovesWindow w;
    w.show();
    w.activateWindow();
    w.a->setFocus();
    // The move can be judged only if the focus really starts in the first box.
    ASSERT_EQ(w.focusWidget(), w.a);
    SendKey(w.a, Qt::Key_A);            // other keys are the box's own
    EXPECT_EQ(w.focusWidget(), w.a);
    SendKey(w.a, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.b);    // the hidden box is passed over
}

}  // namespace
}  // namespace quill
