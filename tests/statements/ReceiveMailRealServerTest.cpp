// The mailbox through the real mail layer against a real POP3 server on the loopback address
// (STLS required, USER/PASS or APOP), and a reply through SendOneEMail to a real SMTP server:
// what is listed and shown, what is left on the server after a delete, what the SMTP server
// receives, the message of a refused login, and a log without the login.
#include <gtest/gtest.h>

#include <fstream>

#include "common/DateTime.h"
#include "common/Files.h"
#include "core/RunState.h"
#include "platform/qt/CurlMail.h"
#include "statements/MailState.h"
#include "statements/ReceiveMail.h"
#include "support/Pop3TestServer.h"
#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::Pop3TestServer;
using test::SmtpTestServer;
using test::TempDir;
using test::TestMessage;
using test::TestPlatform;

struct RealMailbox : ::testing::Test {
    explicit RealMailbox(bool apop = false) : pop{"office@tiptoe.com", "Tango#42", apop} {
        // Both servers' certificates are trusted.
        std::ofstream(dir.path() / "ca.pem") << ReadWholeFile(pop.certificate()).value_or("")
                                              << ReadWholeFile(smtp.certificate()).value_or("");
        setenv("QUILL_MAIL_CA_FILE", (dir.path() / "ca.pem").c_str(), 1);
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = smtp.port();
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.PopServer = "127.0.0.1";
        rs.Mail.PopPort = pop.port();
        rs.Mail.UseApop = apop ? "1" : "0";
        rs.Mail.ReplyToAddress = "-";
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));
        pop.add(TestMessage("\"Ann Smith\" <ann@example.com>", "Recital tickets", "Mon, 14 Sep 2026 09:00:00 -0400",
                            "How many tickets\r\ncan we have?\r\n.dot line\r\n"));
        pop.add(TestMessage("bob@example.com", "=?UTF-8?Q?Caf=C3=A9_night?=", "Tue, 15 Sep 2026 18:30:00 +0000",
                            "See you.\r\n"));
        pop.add(TestMessage("\"Cy Lee\" <cy@example.com>", "Shoes", "Wed, 16 Sep 2026 07:05:00 -0400", "Size 4?\r\n"));
    }
    ~RealMailbox() override { unsetenv("QUILL_MAIL_CA_FILE"); }
    std::string log() const { return ReadWholeFile(rs.LocationFolder / "imap.log").value_or(""); }
    void expectNoLoginInTheLog() const {
        const std::string l = log();
        EXPECT_NE(std::string::npos, l.find("STLS")) << l;
        EXPECT_EQ(std::string::npos, l.find("Tango")) << l;
        EXPECT_EQ(std::string::npos, l.find("VGFuZ28jNDI")) << l;   // nor in base64
        EXPECT_EQ(std::string::npos, l.find("office@tiptoe.com")) << l;
    }

    TempDir dir;
    SmtpTestServer smtp{"office@tiptoe.com", "Tango#42"};
    Pop3TestServer pop;
    TestPlatform tp;
    CurlMail curl;
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
};

TEST_F(RealMailbox, ListsShowsDeletesAndRepliesOnTheRealServers) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    ASSERT_TRUE(smtp.ready()) << smtp.error();
    std::vector<ReceivedMail> shown;
    std::vector<int> answers = {ViewClosed, ViewDelete, ViewReply};
    MailboxReader r(rs);
    r.View = [&](RunState&, const ReceivedMail& m) {
        shown.push_back(m);
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    Mailing(rs).ComposeWindow = [](RunState&, ComposedMail& c) {
        c.body = "Four tickets.";
        return true;
    };

    ASSERT_TRUE(test::AnswerWith(r.logIn(), {})) << tp.ui.transcript() << log();
    EXPECT_EQ("Quillastep Has Found 3 Messages on the Server", r.caption);
    EXPECT_EQ("Page 1 - Messages 1 to 3 - End of Messages", r.status);
    ASSERT_EQ(3u, r.lines.size());
    EXPECT_EQ("Mon 14 Sep", r.lines[0].date);
    EXPECT_EQ("Ann Smith", r.lines[0].from);
    EXPECT_EQ("Recital tickets", r.lines[0].subject);
    EXPECT_EQ("Tue 15 Sep", r.lines[1].date);
    EXPECT_EQ("bob@example.com", r.lines[1].from);
    EXPECT_EQ("Caf\xE9 night", r.lines[1].subject);
    EXPECT_EQ("Cy Lee", r.lines[2].from);

    // Shown whole, dots and all.
    r.select(1);
    ASSERT_TRUE(test::AnswerWith(r.openSelected(), {}));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("How many tickets\r\ncan we have?\r\n.dot line\r\n", shown[0].body);
    EXPECT_EQ("Recital tickets", shown[0].subject);

    // Deleted on the server; the new login lists what is left.
    r.select(2);
    test::Asked asked;   // September: an odd month's wording
    ASSERT_TRUE(test::AnswerWith(r.openSelected(), {Reply::OK}, &asked));
    EXPECT_EQ("[Delete Message #2] Quillastep has removed bob@example.com 's\r\nmessage from your server.\n",
              asked.transcript());
    const auto left = pop.mailbox();
    ASSERT_EQ(2u, left.size());
    EXPECT_NE(std::string::npos, left[0].find("Subject: Recital tickets"));
    EXPECT_NE(std::string::npos, left[1].find("Subject: Shoes"));
    EXPECT_EQ("Quillastep Has Found 2 Messages on the Server", r.caption);
    ASSERT_EQ(2u, r.lines.size());
    EXPECT_EQ("Cy Lee", r.lines[1].from);

    // The reply goes through SendOneEMail to the SMTP server.
    r.select(1);
    asked = {};
    ASSERT_TRUE(test::AnswerWith(r.openSelected(), {Reply::OK}, &asked));
    const auto got = smtp.received();
    ASSERT_EQ(1u, got.size()) << asked.transcript();
    EXPECT_EQ("Quillastep E-Mail Sent - Ok", asked.prompts.at(0).box.title);
    EXPECT_EQ(std::vector<std::string>{"ann@example.com"}, got[0].rcptTo);
    EXPECT_EQ("Ann Smith <ann@example.com>", got[0].header("To"));
    EXPECT_EQ("Re: Recital tickets", got[0].header("Subject"));
    EXPECT_EQ("Four tickets.\r\n", got[0].text());
    EXPECT_EQ(2u, pop.mailbox().size());

    EXPECT_TRUE(test::AnswerWith(r.close(), {}));
    EXPECT_FALSE(r.LoggedIn);
    EXPECT_EQ((std::vector<std::string>{"USER", "USER"}), pop.logins());
    expectNoLoginInTheLog();
}

TEST_F(RealMailbox, AWrongPasswordGivesTheConnectionFailureAndEnds) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    rs.Mail.SmtpPassword = "tango#42";
    MailboxReader r(rs);
    test::Asked asked;
    EXPECT_FALSE(test::AnswerWith(r.logIn(), {Reply::OK}, &asked));
    EXPECT_EQ("[Quillastep E-Mail] Connection failure.  Code: 24.\n", asked.transcript());
    EXPECT_FALSE(r.LoggedIn);
    EXPECT_TRUE(pop.logins().empty());
    EXPECT_EQ(3u, pop.mailbox().size());
    EXPECT_EQ(std::string::npos, log().find("tango")) << log();
}

struct RealApopMailbox : RealMailbox {
    RealApopMailbox() : RealMailbox(true) {}
};

TEST_F(RealApopMailbox, LogsInWithApopOverTlsWhenTheSmtpPortIs465) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    rs.Mail.SmtpPort = 465;   // TLS for reading too: STLS is then required
    MailboxReader r(rs);
    ASSERT_TRUE(test::AnswerWith(r.logIn(), {})) << tp.ui.transcript() << log();
    EXPECT_EQ("Quillastep Has Found 3 Messages on the Server", r.caption);
    EXPECT_EQ(3u, r.lines.size());
    EXPECT_TRUE(test::AnswerWith(r.close(), {}));
    EXPECT_EQ(std::vector<std::string>{"APOP"}, pop.logins());
    EXPECT_NE(std::string::npos, log().find("APOP (hidden)")) << log();
    expectNoLoginInTheLog();
}

}  // namespace
}  // namespace quill
