// Reading the mailbox over the recording mail layer: the login and its server, the pages, the
// message view's answers (close, delete, reply), the failures and the closing rules.
#include <gtest/gtest.h>

#include "common/DateTime.h"
#include "core/RunState.h"
#include "statements/MailState.h"
#include "statements/ReceiveMail.h"
#include "statements/SendMail.h"
#include "support/TestPlatform.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// Exercises MailboxReader without a window, over a recording mail layer whose inbox, results and
// sent list live in TestPlatform. A test fills the inbox, builds a reader whose View callback
// notes the message and returns the next queued answer, and runs the reader's calls through
// AnswerWith, which supplies the replies to boxes and can keep a transcript. The order counts:
// logIn loads the first page, next and prev change it, select picks a line on it, and openSelected
// fetches the whole message, shows it and acts on the answer. The ReceiveMailSettings tests check
// the settings and text helpers with no login.
ReceivedMail Message(int n) {
    ReceivedMail m;
    m.fromName = "Parent " + std::to_string(n);
    m.fromAddress = "parent" + std::to_string(n) + "@example.com";
    // The name is quoted here but not in fromName; the list is expected to show the plain form,
    // such as Parent 11.
    m.from = "\"" + m.fromName + "\" <" + m.fromAddress + ">";
    // The outer blanks are deliberate: the list and the view keep them, while a reply's subject is
    // trimmed to "Re: Question 2".
    m.subject = "  Question " + std::to_string(n) + " ";
    m.date = "Mon, 14 Sep 2026 09:00:00 -0400";
    m.body = "Body " + std::to_string(n);
    return m;
}

// Member order matters: rs is built from tp.platform(), so tp has to be declared before it.
struct Mailbox : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    std::vector<std::string> viewed;   // the subjects of the messages shown
    std::vector<int> viewAnswers;      // what the view answers, in order (then "closed")
    Mailbox() {
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "smtp.tiptoe.com";
        rs.Mail.SmtpPort = 25;
        rs.Mail.SmtpAccount = " office ";
        rs.Mail.SmtpPassword = " Tango#42 ";
        rs.Mail.PopServer = " pop.tiptoe.com ";
        rs.Mail.PopPort = 110;
        rs.Mail.UseApop = "0";
        rs.Mail.ReplyToAddress = "-";
        // The clock is fixed so that a test can work out the same file code with DrawFileCode as
        // the program did.
        tp.clock.set(DateTime::fromYmdHms(2026, 4, 16, 15, 4, 0));
    }
    // Numbering starts at 1, so message n sits at inbox index n - 1.
    void fill(int count) {
        for (int n = 1; n <= count; ++n) tp.mail.inbox.push_back(Message(n));
    }
    std::unique_ptr<MailboxReader> reader() {
        auto r = std::make_unique<MailboxReader>(rs);
        // The callback captures the fixture, which outlives the reader because each reader is a
        // local of the test body.
        r->View = [this](RunState&, const ReceivedMail& m) {
            viewed.push_back(m.subject + "|" + m.body);
            // With no answer queued the view counts as closed, so a test lists just the answers it
            // cares about. The cast gives both returns the type int, which a deduced return type
            // requires.
            if (viewAnswers.empty()) return int(ViewClosed);
            int a = viewAnswers.front();
            viewAnswers.erase(viewAnswers.begin());
            return a;
        };
        return r;
    }
    std::vector<std::string> froms(const MailboxReader& r) const {
        std::vector<std::string> out;
        for (const auto& l : r.lines) out.push_back(l.from);
        return out;
    }
};

TEST(ReceiveMailSettings, TheServerLoginAndTlsComeFromTheSettings) {
    TestPlatform tp;
    RunState rs{tp.platform()};
    rs.LocationFolder = "/school/2026-27/STUDIO1";
    rs.Mail.PopServer = " pop.tiptoe.com ";
    rs.Mail.PopPort = 995;
    rs.Mail.SmtpAccount = " office ";
    rs.Mail.SmtpPassword = " Tango#42 ";
    rs.Mail.SmtpAuth = "0";   // the mailbox logs in whatever the SMTP server asks
    struct Case {
        int smtpPort;
        const char* apop;
        bool tls;
        bool useApop;
    };
    // TLS follows the SMTP port and not the POP port: 465 turns it on, while 25 and 587 leave it
    // off even though PopPort is 995. APOP is on for "1" and off for "0" and for an empty setting.
    for (const Case& c : {Case{465, "0", true, false}, Case{25, "1", false, true}, Case{587, "", false, false}}) {
        rs.Mail.SmtpPort = c.smtpPort;
        rs.Mail.UseApop = c.apop;
        const MailServer s = PopServerFromSettings(rs);
        EXPECT_EQ("pop.tiptoe.com", s.host);
        EXPECT_EQ(995, s.port);
        EXPECT_EQ(c.tls, s.useTls) << c.smtpPort;
        EXPECT_EQ(c.useApop, s.apop) << c.apop;
        EXPECT_EQ("office", s.user);
        EXPECT_EQ("Tango#42", s.password);
        // The test creates no such folder; just the text of the log path is checked.
        EXPECT_EQ("/school/2026-27/STUDIO1/imap.log", s.logFile);
    }
}

TEST(ReceiveMailSettings, TheListShowsWeekdayDayAndMonth) {
    struct Case {
        const char* date;
        const char* shown;
    };
    // The comma, year and time are dropped, and a date without a weekday starts at its day. Text
    // that is no date still gives a result instead of an error: "garbled" loses its fourth
    // character, the place where the comma of "Mon," stands.
    for (const Case& c : {Case{"Mon, 14 Sep 2026 09:00:00 -0400", "Mon 14 Sep"},
                          Case{"Tue, 1 Sep 2026 09:00:00 +0000", "Tue 1 Sep"},
                          Case{"14 Sep 2026 09:00:00 -0400", "14 Sep"}, Case{"", ""}, Case{"garbled", "garled"}})
        EXPECT_EQ(c.shown, ListDateText(c.date)) << c.date;
    EXPECT_EQ("Downloading message 12 (2048 bytes of 8192)...", DownloadingText(12, 2048, 8192));
}

TEST_F(Mailbox, PagesOfTenWithTheirCaptionStatusAndButtons) {
    struct Case {
        int count;
        const char* caption;
        const char* status;
        std::size_t lines;
        bool next;
    };
    // One message gives the singular caption and a page that is also the last. Twenty leave ten
    // more, so Next is enabled and the end note is absent. An empty mailbox still counts as a
    // successful login, with a page shown but no status text.
    for (const Case& c : {Case{1, "Quillastep Has Found 1 Message on the Server", "Page 1 - Messages 1 to 1 - End of Messages", 1, false},
                          Case{20, "Quillastep Has Found 20 Messages on the Server", "Page 1 - Messages 1 to 10", 10, true},
                          Case{0, "Quillastep Has Found 0 Messages on the Server", "", 0, false}}) {
        // The fixture lives through all the cases, so the inbox is emptied and a new reader built
        // for each.
        tp.mail.inbox.clear();
        fill(c.count);
        auto r = reader();
        ASSERT_TRUE(test::AnswerWith(r->logIn(), {})) << tp.ui.transcript();
        EXPECT_EQ(c.caption, r->caption);
        EXPECT_EQ(c.status, r->status);
        EXPECT_EQ(c.lines, r->lines.size());
        EXPECT_EQ(c.next, r->nextEnabled);
        EXPECT_FALSE(r->prevEnabled);
        EXPECT_FALSE(r->loginEnabled);
        EXPECT_TRUE(r->escEnabled);
        EXPECT_TRUE(r->pageShown);
        EXPECT_TRUE(r->LoggedIn);
    }
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(Mailbox, NextAndPrevWalkThePages) {
    // 23 messages make three pages: 1 to 10, 11 to 20 and 21 to 23.
    fill(23);
    auto r = reader();
    ASSERT_TRUE(test::AnswerWith(r->logIn(), {}));
    EXPECT_EQ(3, r->PageCount);
    ASSERT_TRUE(test::AnswerWith(r->next(), {}));
    EXPECT_EQ("Page 2 - Messages 11 to 20", r->status);
    EXPECT_EQ("Parent 11", r->lines.front().from);
    EXPECT_TRUE(r->prevEnabled);
    ASSERT_TRUE(test::AnswerWith(r->next(), {}));
    EXPECT_EQ("Page 3 - Messages 21 to 23 - End of Messages", r->status);
    EXPECT_EQ((std::vector<std::string>{"Parent 21", "Parent 22", "Parent 23"}), froms(*r));
    EXPECT_FALSE(r->nextEnabled);
    EXPECT_EQ("Mon 14 Sep", r->lines[0].date);
    EXPECT_EQ("  Question 21 ", r->lines[0].subject);
    ASSERT_TRUE(test::AnswerWith(r->prev(), {}));
    EXPECT_EQ("Page 2 - Messages 11 to 20", r->status);
    // Headers only for the list; the whole message when it is opened.
    r->select(3);
    ASSERT_TRUE(test::AnswerWith(r->openSelected(), {}));
    EXPECT_EQ((std::vector<std::string>{"  Question 13 |Body 13"}), viewed);
    EXPECT_FALSE(r->ViewOpen);
}

TEST_F(Mailbox, AReplyGoesToTheSenderOnlyWithReAndTheSubject) {
    fill(2);
    // A Cc left from an earlier mail; the reply must not pick it up, which the empty m.cc below
    // confirms.
    Mailing(rs).MailCcAddress = "left@over.com";
    std::vector<ComposedMail> shown;
    Mailing(rs).ComposeWindow = [&](RunState&, ComposedMail& c) {
        shown.push_back(c);
        c.body = "Yes, Saturday.";
        return true;
    };
    auto r = reader();
    ASSERT_TRUE(test::AnswerWith(r->logIn(), {}));
    r->select(2);
    viewAnswers = {ViewReply};
    test::Asked asked;
    ASSERT_TRUE(test::AnswerWith(r->openSelected(), {Reply::OK}, &asked));
    EXPECT_EQ("Quillastep E-Mail Sent - Ok", asked.prompts.at(0).box.title);
    ASSERT_EQ(1u, tp.mail.sent.size());
    const MailMessage& m = tp.mail.sent[0].message;
    EXPECT_EQ(std::vector<std::string>{"parent2@example.com"}, m.to);
    EXPECT_TRUE(m.cc.empty());
    EXPECT_EQ("Re: Question 2", m.subject);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Send an E-Mail to Parent 2", shown[0].windowTitle);
    const int code = DrawFileCode(tp.clock.now().serial);
    EXPECT_TRUE(std::filesystem::exists(rs.LocationFolder / "E-Mails Sent" /
                                        ("ReplyTo_Parent 2-" + std::to_string(code) + ".txt")));
    // The subject is cleared after the send, so that the next mail does not start out with this
    // reply's "Re:" subject.
    EXPECT_EQ("", Mailing(rs).MailSubject);
    EXPECT_FALSE(r->ViewOpen);
    EXPECT_EQ(2u, tp.mail.inbox.size());
}

TEST_F(Mailbox, ADeleteTakesItOffTheServerAndLogsInAgainWithTheMonthsWording) {
    struct Case {
        int month;
        const char* title;
        const char* text;
    };
    // The wording depends on the month: April, an even one, names the message number in the text,
    // while March, an odd one, puts it in the title.
    for (const Case& c :
         {Case{4, "Quillastep Delete Message",
               "Quillastep has taken Message Number 12, from\r\nParent 12, off your server."},
          Case{3, "Delete Message #12", "Quillastep has removed Parent 12 's\r\nmessage from your server."}}) {
        tp.mail.inbox.clear();
        fill(15);
        tp.clock.set(DateTime::fromYmdHms(2026, c.month, 16, 15, 4, 0));
        auto r = reader();
        ASSERT_TRUE(test::AnswerWith(r->logIn(), {}));
        ASSERT_TRUE(test::AnswerWith(r->next(), {}));
        r->select(2);
        viewAnswers = {ViewDelete};
        test::Asked asked;
        ASSERT_TRUE(test::AnswerWith(r->openSelected(), {Reply::OK}, &asked));
        EXPECT_EQ("[" + std::string(c.title) + "] " + c.text + "\n", asked.transcript());
        // Gone from the server; a fresh login shows the first page of what is left.
        ASSERT_EQ(14u, tp.mail.inbox.size());
        // Index 11 held message 12 before the delete; finding Parent 13 there proves that the
        // right one went and the rest moved up.
        EXPECT_EQ("Parent 13", tp.mail.inbox[11].fromName);
        EXPECT_EQ("Quillastep Has Found 14 Messages on the Server", r->caption);
        // PageIndex counts from zero while the status text counts from 1. The reader was on page 2
        // and the fresh login put it back on the first.
        EXPECT_EQ(0, r->PageIndex);
        EXPECT_EQ("Page 1 - Messages 1 to 10", r->status);
        EXPECT_TRUE(r->LoggedIn);
    }
}

TEST_F(Mailbox, AViewLeftOpenKeepsTheWindowOpenUntilItReturns) {
    fill(1);
    auto r = reader();
    ASSERT_TRUE(test::AnswerWith(r->logIn(), {}));
    r->select(1);
    // An answer other than closed, delete or reply leaves ViewOpen set, and that flag is what
    // makes close refuse.
    viewAnswers = {3};   // minimized, still open
    ASSERT_TRUE(test::AnswerWith(r->openSelected(), {}));
    EXPECT_TRUE(r->ViewOpen);
    test::Asked asked;
    EXPECT_FALSE(test::AnswerWith(r->close(), {Reply::OK}, &asked));
    EXPECT_EQ(
        "[Displayed Message Open?] Quillastep believes that you have a displayed Message open and minimized.\r\n"
        "Please find it on the Windows Task bar and close it.\n",
        asked.transcript());
    // The refusal comes before anything is torn down: the login stands and no disconnect has been
    // made.
    EXPECT_TRUE(r->LoggedIn);
    EXPECT_EQ(0, tp.mail.disconnects);
    // The selection is still in place, and the answer queue is now empty, so the view reports
    // closed and ViewOpen is reset.
    ASSERT_TRUE(test::AnswerWith(r->openSelected(), {}));   // the view closed this time
    EXPECT_FALSE(r->ViewOpen);
    EXPECT_TRUE(test::AnswerWith(r->close(), {}));
    EXPECT_FALSE(r->LoggedIn);
    EXPECT_FALSE(r->pageShown);
    EXPECT_TRUE(r->lines.empty());
    EXPECT_EQ(1, tp.mail.disconnects);
    EXPECT_EQ((std::vector<double>{0.2, 0.4}), tp.clock.pauses);
}

TEST_F(Mailbox, ALoginOrDownloadFailureShowsItsCodeAndEnds) {
    fill(3);
    tp.mail.receiveResult = MailResult{false, 24, "login denied"};
    auto r = reader();
    test::Asked asked;
    EXPECT_FALSE(test::AnswerWith(r->logIn(), {Reply::OK}, &asked));
    EXPECT_EQ("[Quillastep E-Mail] Connection failure.  Code: 24.\n", asked.transcript());
    EXPECT_FALSE(r->LoggedIn);
    // A refused login still disconnects once, so no half-open session is left behind.
    EXPECT_EQ(1, tp.mail.disconnects);

    // A message that cannot be fetched when opened: nothing is shown, nothing changes.
    tp.mail.receiveResult = MailResult{true, 0, {}};
    auto again = reader();
    ASSERT_TRUE(test::AnswerWith(again->logIn(), {}));
    // Changed after the login, so that the login succeeds and the fetch of the whole message is
    // what fails.
    tp.mail.receiveResult = MailResult{false, 18, "bad"};
    again->select(1);
    // True although nothing was shown: a failed fetch of one message does not end the reader, and
    // no box appears.
    EXPECT_TRUE(test::AnswerWith(again->openSelected(), {}));
    EXPECT_TRUE(viewed.empty());
    EXPECT_EQ(3u, again->lines.size());
    EXPECT_TRUE(tp.ui.messages().empty());
    // A header download that fails on the next page ends the login.
    again->PageCount = 2;
    // The counts are raised by hand so that next has a second page to go to: 13 messages would
    // need two pages, though the inbox holds three.
    again->MessageCount = 13;
    // Emptied so that the transcript compared below holds the box of this call alone.
    asked = {};
    EXPECT_FALSE(test::AnswerWith(again->next(), {Reply::OK}, &asked));
    EXPECT_EQ("[Quillastep E-Mail] Download failure.  Code: 18.\n", asked.transcript());
    EXPECT_FALSE(again->LoggedIn);
}

}  // namespace
}  // namespace quill
