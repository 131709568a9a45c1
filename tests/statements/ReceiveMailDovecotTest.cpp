// The mailbox through the real mail layer against Debian's dovecot POP3 server on the loopback
// address (TLS required, a throw-away configuration and Maildir): what is listed and shown,
// what is left on the server after a delete, with the plain login and with APOP, and the message
// of a refused login. Dovecot offers SASL PLAIN, so the plain login goes as AUTH PLAIN rather than
// USER/PASS (the Python server of ReceiveMailRealServerTest covers USER/PASS).
#include <gtest/gtest.h>

#include <fstream>

#include "common/DateTime.h"
#include "common/Files.h"
#include "core/RunState.h"
#include "platform/qt/CurlMail.h"
#include "statements/MailState.h"
#include "statements/ReceiveMail.h"
#include "support/DovecotTestServer.h"
#include "support/Pop3TestServer.h"
#include "support/TestPlatform.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::DovecotTestServer;
using test::TempDir;
using test::TestMessage;
using test::TestPlatform;

struct DovecotMailbox : ::testing::Test {
    DovecotMailbox() {
        pop.add(TestMessage("\"Ann Smith\" <ann@example.com>", "Recital tickets", "Mon, 14 Sep 2026 09:00:00 -0400",
                            "How many tickets\r\ncan we have?\r\n.dot line\r\n"));
        pop.add(TestMessage("bob@example.com", "=?UTF-8?Q?Caf=C3=A9_night?=", "Tue, 15 Sep 2026 18:30:00 +0000",
                            "See you.\r\n"));
        pop.add(TestMessage("\"Cy Lee\" <cy@example.com>", "Shoes", "Wed, 16 Sep 2026 07:05:00 -0400", "Size 4?\r\n"));
        if (!pop.start()) return;
        std::ofstream(dir.path() / "ca.pem") << ReadWholeFile(pop.certificate()).value_or("");
        setenv("QUILL_MAIL_CA_FILE", (dir.path() / "ca.pem").c_str(), 1);
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = 587;
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.PopServer = "127.0.0.1";
        rs.Mail.PopPort = pop.port();
        rs.Mail.UseApop = "0";
        rs.Mail.ReplyToAddress = "-";
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));
    }
    ~DovecotMailbox() override { unsetenv("QUILL_MAIL_CA_FILE"); }
    std::string log() const { return ReadWholeFile(rs.LocationFolder / "imap.log").value_or(""); }

    TempDir dir;
    DovecotTestServer pop{"office@tiptoe.com", "Tango#42"};
    TestPlatform tp;
    CurlMail curl;
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
};

struct Login {
    const char* name;
    bool apop;
    const char* method;   // as dovecot logs the login
    const char* sent;     // the login command in the program's log, its secret hidden
};

struct DovecotLogins : DovecotMailbox, ::testing::WithParamInterface<Login> {};

TEST_P(DovecotLogins, ListsShowsAndDeletesOnTheServer) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    const Login& l = GetParam();
    rs.Mail.UseApop = l.apop ? "1" : "0";
    std::vector<ReceivedMail> shown;
    MailboxReader r(rs);
    r.View = [&](RunState&, const ReceivedMail& m) {
        shown.push_back(m);
        return shown.size() == 1 ? ViewClosed : ViewDelete;
    };

    ASSERT_TRUE(test::AnswerWith(r.logIn(), {})) << tp.ui.transcript() << log() << pop.log();
    EXPECT_EQ("Quillastep Has Found 3 Messages on the Server", r.caption);
    EXPECT_EQ("Page 1 - Messages 1 to 3 - End of Messages", r.status);
    ASSERT_EQ(3u, r.lines.size());
    EXPECT_EQ("Mon 14 Sep", r.lines[0].date);
    EXPECT_EQ("Ann Smith", r.lines[0].from);
    EXPECT_EQ("Recital tickets", r.lines[0].subject);
    EXPECT_EQ("Tue 15 Sep", r.lines[1].date);
    EXPECT_EQ("bob@example.com", r.lines[1].from);
    EXPECT_EQ("Caf\xE9 night", r.lines[1].subject);
    EXPECT_EQ("Wed 16 Sep", r.lines[2].date);
    EXPECT_EQ("Cy Lee", r.lines[2].from);

    // Shown whole, the line starting with a dot too.
    r.select(1);
    ASSERT_TRUE(test::AnswerWith(r.openSelected(), {}));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("How many tickets\r\ncan we have?\r\n.dot line\r\n", shown[0].body);
    EXPECT_EQ("Recital tickets", shown[0].subject);

    // Deleted on the server; the new login lists what is left.
    r.select(2);
    test::Asked asked;
    ASSERT_TRUE(test::AnswerWith(r.openSelected(), {Reply::OK}, &asked));
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("[Delete Message #2] Quillastep has removed bob@example.com 's\r\nmessage from your server.\n",
              asked.transcript());
    const auto left = pop.mailbox();
    ASSERT_EQ(2u, left.size()) << pop.log();
    EXPECT_NE(std::string::npos, left[0].find("Subject: Recital tickets"));
    EXPECT_NE(std::string::npos, left[1].find("Subject: Shoes"));
    EXPECT_EQ("Quillastep Has Found 2 Messages on the Server", r.caption);
    ASSERT_EQ(2u, r.lines.size());
    EXPECT_EQ("Ann Smith", r.lines[0].from);
    EXPECT_EQ("Cy Lee", r.lines[1].from);

    EXPECT_TRUE(test::AnswerWith(r.close(), {}));
    EXPECT_FALSE(r.LoggedIn);
    EXPECT_EQ((std::vector<std::string>{l.method, l.method}), pop.logins()) << pop.log();
    const std::string programLog = log();
    EXPECT_NE(std::string::npos, programLog.find("C: STLS")) << programLog;
    EXPECT_NE(std::string::npos, programLog.find(l.sent)) << programLog;
    EXPECT_EQ(std::string::npos, programLog.find("Tango")) << programLog;
    EXPECT_EQ(std::string::npos, programLog.find("VGFuZ28jNDI")) << programLog;   // nor in base64
    EXPECT_EQ(std::string::npos, programLog.find("office@tiptoe.com")) << programLog;
}

INSTANTIATE_TEST_SUITE_P(Logins, DovecotLogins,
                         ::testing::Values(Login{"Plain", false, "PLAIN", "C: AUTH PLAIN (hidden)"},
                                           Login{"Apop", true, "APOP", "C: APOP (hidden)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DovecotMailbox, AWrongPasswordGivesTheConnectionFailureAndEnds) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    rs.Mail.SmtpPassword = "tango#42";
    MailboxReader r(rs);
    test::Asked asked;
    EXPECT_FALSE(test::AnswerWith(r.logIn(), {Reply::OK}, &asked));
    EXPECT_EQ("[Quillastep E-Mail] Connection failure.  Code: 24.\n", asked.transcript());
    EXPECT_FALSE(r.LoggedIn);
    EXPECT_TRUE(pop.logins().empty()) << pop.log();
    EXPECT_EQ(1, pop.refusals()) << pop.log();
    EXPECT_EQ(3u, pop.mailbox().size());
    EXPECT_EQ(std::string::npos, log().find("tango")) << log();
}

}  // namespace
}  // namespace quill
