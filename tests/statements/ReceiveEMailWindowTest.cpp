// The mailbox window through its controls over the recording mail layer: before and after the
// login, the pages, the message view's Delete and Close, and the ways the window closes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/DateTime.h"
#include "core/RunState.h"
#include "statements/windows/frmReceiveEMail.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;
using test::WindowDriver;

// Drives frmReceiveEMail through its controls against an inbox held in memory, so a click runs the
// login, paging, delete or close and the test then reads both the widgets and the inbox. The
// fixture holds twelve messages, one full page of ten and a short one of two, and registers a
// main-window hook that counts how often control is given back. Box answers and the view's handler
// are queued before the click or signal that needs them, because the box or view opens and ends
// while that call is still running.
struct ReceiveWindow : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    int mainEnabled = 0;
    ReceiveWindow() {
        // Must run before a test body builds the form: Qt ends the process when a widget is
        // created without an application object.
        test::ensureQtApp();
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.Mail.PopServer = "pop.tiptoe.com";
        rs.Mail.PopPort = 110;
        rs.Mail.SmtpPort = 25;
        rs.Windows.add("frmMainMenu", OpenWindowHooks{[this] { ++mainEnabled; }, {}});
        tp.clock.set(DateTime::fromYmdHms(2026, 10, 5, 9, 0, 0));
        for (int n = 1; n <= 12; ++n) {
            ReceivedMail m;
            m.fromName = "Parent " + std::to_string(n);
            m.fromAddress = "p" + std::to_string(n) + "@example.com";
            m.from = m.fromName + " <" + m.fromAddress + ">";
            m.subject = "Question " + std::to_string(n);
            // The weekday is the same for all twelve, whatever the calendar says, so the expected
            // "Mon 1 Oct" shows that the list takes it from the header text rather than working it
            // out.
            m.date = "Mon, " + std::to_string(n) + " Oct 2026 09:00:00 -0400";
            m.to = "office@tiptoe.com";
            m.body = "<b>Text " + std::to_string(n) + "</b>";
            tp.mail.inbox.push_back(m);
        }
    }
    // topLevelItem gives null for an index past the end, so callers assert the row count first.
    static std::vector<std::string> row(QTreeWidget* l, int i) {
        QTreeWidgetItem* it = l->topLevelItem(i);
        return {it->text(0).toStdString(), it->text(1).toStdString(), it->text(2).toStdString()};
    }
};

TEST_F(ReceiveWindow, LogsInPagesShowsAndDeletes) {
    frmReceiveEMail w(rs);
    w.show();
    WindowDriver d(w);
    EXPECT_EQ("Quillastep Receive E-Mail", w.windowTitle().toStdString());
    EXPECT_FALSE(d.isEnabled("cmdPrev"));
    EXPECT_FALSE(d.isEnabled("cmdNext"));
    EXPECT_TRUE(d.isVisible("Image1"));
    EXPECT_FALSE(d.isVisible("Image2"));
    EXPECT_EQ((QStringList{"Date", "From", "Subject"}),
              (QStringList{w.ListView1->headerItem()->text(0), w.ListView1->headerItem()->text(1),
                           w.ListView1->headerItem()->text(2)}));

    d.click("cmdLogIn");
    EXPECT_EQ("Quillastep Has Found 12 Messages on the Server", w.windowTitle().toStdString());
    ASSERT_EQ(10, w.ListView1->topLevelItemCount());
    EXPECT_EQ((std::vector<std::string>{"Mon 1 Oct", "Parent 1", "Question 1"}), row(w.ListView1, 0));
    EXPECT_EQ("Page 1 - Messages 1 to 10", d.text("lblStatus"));
    EXPECT_TRUE(d.isEnabled("cmdNext"));
    EXPECT_FALSE(d.isEnabled("cmdPrev"));
    EXPECT_FALSE(d.isEnabled("cmdLogIn"));
    EXPECT_FALSE(d.isVisible("Image1"));
    EXPECT_TRUE(d.isVisible("Image2"));

    d.click("cmdNext");
    ASSERT_EQ(2, w.ListView1->topLevelItemCount());
    EXPECT_EQ("Page 2 - Messages 11 to 12 - End of Messages", d.text("lblStatus"));
    EXPECT_TRUE(d.isEnabled("cmdPrev"));
    EXPECT_FALSE(d.isEnabled("cmdNext"));

    // The view shows the text as it stands (no markup is read), then Delete.
    tp.ui.onModal("frmMessageView", [](ModalWindow& mw) {
        WindowDriver v(mw);
        EXPECT_EQ("Question 12", v.text("lblSubject"));
        EXPECT_EQ("<b>Text 12</b>", v.text("txtBody"));
        EXPECT_EQ("Parent 12 <p12@example.com>", v.text("lblFrom"));
        v.click("cmdDelete");
    });
    tp.ui.answer(AnsOK, "Quillastep Delete Message");   // October: an even month
    // Index 1 on page 2 is message 10 + 2 = 12, the last one in the inbox.
    QTreeWidgetItem* second = w.ListView1->topLevelItem(1);
    // The click selects the row and the double click opens it, in the order Qt sends them for a
    // real double click.
    emit w.ListView1->itemClicked(second, 0);
    emit w.ListView1->itemDoubleClicked(second, 0);
    EXPECT_EQ("Quillastep has taken Message Number 12, from\r\nParent 12, off your server.",
              tp.ui.messages().at(0).text);
    EXPECT_EQ(11u, tp.mail.inbox.size());
    EXPECT_EQ("Quillastep Has Found 11 Messages on the Server", w.windowTitle().toStdString());
    EXPECT_EQ("Page 1 - Messages 1 to 10", d.text("lblStatus"));

    // Close leaves the list as it was.
    tp.ui.onModal("frmMessageView", [](ModalWindow& mw) { WindowDriver(mw).click("cmdClose"); });
    // Fetched anew: the login after the delete filled the list again, so the earlier item pointer
    // must not be reused.
    QTreeWidgetItem* first = w.ListView1->topLevelItem(0);
    emit w.ListView1->itemClicked(first, 0);
    emit w.ListView1->itemDoubleClicked(first, 0);
    EXPECT_EQ(10, w.ListView1->topLevelItemCount());
    EXPECT_EQ(11u, tp.mail.inbox.size());

    // The delete has already logged in a second time, so Esc is measured against the count just
    // before it rather than against zero.
    const int before = tp.mail.disconnects;
    d.click("cmdEsc");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(1, mainEnabled);
    EXPECT_EQ(before + 1, tp.mail.disconnects);
    // The clock records pauses for the whole test. Two logins and one close leave just this one
    // pair, so the pauses belong to closing.
    EXPECT_EQ((std::vector<double>{0.2, 0.4}), tp.clock.pauses);
}

// No Esc is clicked here: the failed login itself hides the window and runs the main-window hook.
TEST_F(ReceiveWindow, AFailedLoginSaysSoAndGivesTheMainWindowBack) {
    tp.mail.receiveResult = MailResult{false, 24, "denied"};
    frmReceiveEMail w(rs);
    w.show();
    tp.ui.answer(AnsOK, "Quillastep E-Mail");
    WindowDriver(w).click("cmdLogIn");
    EXPECT_EQ("Connection failure.  Code: 24.", tp.ui.messages().at(0).text);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(1, mainEnabled);
}

TEST_F(ReceiveWindow, AnyOtherCloseGoesTheWayOfEsc) {
    frmReceiveEMail w(rs);
    w.show();
    WindowDriver(w).click("cmdLogIn");
    w.reader().ViewOpen = true;   // a view taken to be open refuses
    tp.ui.answer(AnsOK, "Displayed Message Open?");
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // While the close is refused the main window must stay disabled, so the hook has not run yet.
    EXPECT_EQ(0, mainEnabled);
    w.reader().ViewOpen = false;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(1, mainEnabled);
    EXPECT_FALSE(w.reader().LoggedIn);
}

}  // namespace
}  // namespace quill
