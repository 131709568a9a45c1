// The reminder window: today's reminder, paging, adding, saving and deleting.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/Text1252.h"

#include "desk/Reminders.h"
#include "core/RunState.h"
#include "desk/windows/frmReminder.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

// Every test runs with the clock fixed at Sep 14 2026, so "today" is a constant in the
// expectations. Reminders are written to the reminder file under rs.DataRoot before the window is
// built, and read back from that file after the clicks.
struct ReminderWindow : test::ProgramFixture {
    // Counts calls of the first callback registered for frmMainMenu; the delete test reads it to
    // see that closing the window gives control back.
    int mainEnabled = 0;
    ReminderWindow() {
        // Qt needs its application object before any widget is built, so this comes ahead of every
        // window.
        test::ensureQtApp();
        tp.clock.setYmdHms(2026, 9, 14, 9, 0, 0);
        rs.Windows.add("frmMainMenu", {[this] { ++mainEnabled; }, {}});
    }
    void add(int y, int m, int d, const std::string& text) {
        // Record numbers start at 1 and a new record goes one past the count: with two reminders
        // stored, the next is number 3.
        auto n = static_cast<std::int64_t>(ReadReminders(rs.DataRoot).size());
        // A failing ASSERT_TRUE only leaves this helper, and the test that called it runs on.
        ASSERT_TRUE(WriteReminder(rs.DataRoot, n + 1, ReminderRecord{DateTime::fromYmd(y, m, d), text}));
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        // The stored text is padded with blanks to a fixed width; trimming lets tests compare
        // plain words.
        for (const auto& r : ReadReminders(rs.DataRoot)) out.push_back(RTrim(r.ReminderText));
        return out;
    }
};

TEST_F(ReminderWindow, TodaysReminderFromAnEarlierYearComesUp) {
    // Records 2 and 3 both fall on Sep 14. The window opens at the first match in file order and
    // ignores the year, so 2019 wins over 2026.
    add(2026, 1, 2, "Order costumes");
    add(2019, 9, 14, "Studio anniversary");
    add(2026, 9, 14, "Second for today");
    frmReminder win(rs);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Quillastep Reminds You . . .");
    EXPECT_EQ(w.text("lblNumber"), "2");
    EXPECT_EQ(w.text("txtDate"), "Sep 14 2019");
    EXPECT_EQ(w.text("txtReminder"), "Studio anniversary");
    EXPECT_TRUE(win.lblReminder[0]->isVisibleTo(&win));
    EXPECT_TRUE(win.Image1->isVisibleTo(&win));
    EXPECT_EQ(tp.ui.beeps(), 1);
    w.click("cmdNext");
    EXPECT_EQ(w.text("txtReminder"), "Second for today");
    w.click("cmdNext");   // from the last to the first
    EXPECT_EQ(w.text("lblNumber"), "1");
    w.click("cmdPrevious");   // from the first to the last
    EXPECT_EQ(w.text("lblNumber"), "3");
}

TEST_F(ReminderWindow, NoRemindersLeavesOnlyAddAndEsc) {
    frmReminder win(rs);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "QSW Reminder . . .");
    EXPECT_EQ(w.text("lblNumber"), "0");
    for (const char* b : {"cmdChange", "cmdDelete", "cmdNext", "cmdPrevious", "cmdSave"}) EXPECT_FALSE(w.isEnabled(b)) << b;
    EXPECT_TRUE(w.isEnabled("cmdAdd"));
    EXPECT_FALSE(win.lblReminder[0]->isVisibleTo(&win));
}

TEST_F(ReminderWindow, AddingAReminder) {
    add(2026, 1, 2, "Order costumes");
    frmReminder win(rs);
    WindowDriver w(win);
    w.click("cmdAdd");
    EXPECT_EQ(w.text("lblNumber"), "2");
    EXPECT_EQ(w.text("txtDate"), "");
    for (const char* b : {"cmdAdd", "cmdChange", "cmdDelete", "cmdNext", "cmdPrevious"}) EXPECT_FALSE(w.isEnabled(b)) << b;
    EXPECT_TRUE(w.isEnabled("cmdSave"));

    // Setting the text does not format the date; the focus handler does, and the test calls it
    // directly.
    w.setText("txtDate", "12/25/2026");
    win.txtDate_LostFocus();
    EXPECT_EQ(w.text("txtDate"), "Dec 25 2026");
    w.click("cmdSave");   // no text yet: refused with a beep
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_EQ(texts().size(), 1u);

    w.setText("txtReminder", "  Recital tickets  ");
    // The answer is queued before the click, because the message box is met while the click is
    // still being handled.
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w.click("cmdSave");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Order costumes", "Recital tickets"}));
    auto r = ReadReminders(rs.DataRoot).at(1);
    EXPECT_EQ(r.ReminderDate, DateTime::fromYmd(2026, 12, 25));
    // The typed outer blanks are dropped before padding: 15 characters and 47 blanks fill a field
    // of 62.
    EXPECT_EQ(r.ReminderText, "Recital tickets" + std::string(47, ' '));
    for (const char* b : {"cmdAdd", "cmdDelete", "cmdNext", "cmdPrevious"}) EXPECT_TRUE(w.isEnabled(b)) << b;
    EXPECT_FALSE(w.isEnabled("cmdSave"));
    EXPECT_FALSE(w.isEnabled("cmdChange"));   // keeps the state it had
}

TEST_F(ReminderWindow, ShortDateIsReportedAndReplacedByToday) {
    add(2026, 1, 2, "Order costumes");
    frmReminder win(rs);
    WindowDriver w(win);
    w.click("cmdChange");
    // A year of two digits is refused. The replacement is the clock's date, not the stored Jan 2
    // 2026.
    w.setText("txtDate", "1/2/26");
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    win.txtDate_LostFocus();
    EXPECT_NE(tp.ui.messages().at(0).text.find("\r\nThe form of the date which you entered\r\nis Not Correct.\r\n"),
              std::string::npos);
    EXPECT_EQ(w.text("txtDate"), "Sep 14 2026");
}

TEST_F(ReminderWindow, DeletingTheSecondOfThree) {
    add(2026, 1, 1, "One");
    add(2026, 1, 2, "Two");
    add(2026, 1, 3, "Three");
    // The window is still read after it has closed, so closing must hide it without destroying it
    // at once.
    auto* win = frmReminder::open(rs);
    WindowDriver w(*win);
    w.click("cmdNext");
    tp.ui.answer(AnsNo, "Delete this Reminder");
    w.click("cmdDelete");
    EXPECT_EQ(texts().size(), 3u);
    tp.ui.answer(AnsYes, "Delete this Reminder").answer(AnsOK, "Quillastep Ok . . .");
    w.click("cmdDelete");
    EXPECT_EQ(texts(), (std::vector<std::string>{"One", "Three"}));
    // Message 0 is the question answered No, so index 1 is the question of the second click.
    EXPECT_EQ(tp.ui.messages().at(1).text, "Do you want to remove this Reminder?");
    EXPECT_EQ(mainEnabled, 1);   // closed as with Esc
    EXPECT_FALSE(win->isVisible());
}

}  // namespace
}  // namespace quill
