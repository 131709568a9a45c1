#pragma once
// What the mailbox tests against real POP3 servers share (the Python server with the SMTP
// server beside it, and dovecot): the three messages put on the server, the settings and the
// trusted certificates that reach it, and the checks of what the program lists, shows and
// deletes there and of a refused login.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Files.h"
#include "core/RunState.h"
#include "platform/qt/CurlMail.h"
#include "statements/MailState.h"
#include "statements/ReceiveMail.h"
#include "support/Answers.h"
#include "support/Pop3TestServer.h"
#include "support/TestPlatform.h"

namespace quill::test {

// Ann's (a line starting with a dot), Bob's (an encoded subject) and Cy's message, in that order.
template <class Pop3Server>
void AddThreeMessages(Pop3Server& pop) {
    pop.add(TestMessage("\"Ann Smith\" <ann@example.com>", "Recital tickets", "Mon, 14 Sep 2026 09:00:00 -0400",
                        "How many tickets\r\ncan we have?\r\n.dot line\r\n"));
    pop.add(TestMessage("bob@example.com", "=?UTF-8?Q?Caf=C3=A9_night?=", "Tue, 15 Sep 2026 18:30:00 +0000",
                        "See you.\r\n"));
    pop.add(TestMessage("\"Cy Lee\" <cy@example.com>", "Shoes", "Wed, 16 Sep 2026 07:05:00 -0400", "Size 4?\r\n"));
}

struct RealMailboxFixture : ::testing::Test {
    ~RealMailboxFixture() override { unsetenv("QUILL_MAIL_CA_FILE"); }

    // The school's mail settings for the servers on the loopback address (the account
    // office@tiptoe.com, "Tango#42"), their certificates trusted; on 14 Sep 2026.
    void useServers(const std::vector<std::string>& certificates, int popPort, int smtpPort, bool apop) {
        std::ofstream ca(dir.path() / "ca.pem");
        for (const std::string& c : certificates) ca << ReadWholeFile(c).value_or("");
        setenv("QUILL_MAIL_CA_FILE", (dir.path() / "ca.pem").c_str(), 1);
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = smtpPort;
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.PopServer = "127.0.0.1";
        rs.Mail.PopPort = popPort;
        rs.Mail.UseApop = apop ? "1" : "0";
        rs.Mail.ReplyToAddress = "-";
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));
    }
    // The program's mail log.
    std::string log() const { return ReadWholeFile(rs.LocationFolder / "imap.log").value_or(""); }

    // The program's log went over TLS (STLS) and holds no login: neither the password (nor in
    // base64) nor the account.
    void expectNoLoginInTheLog() const {
        const std::string l = log();
        EXPECT_NE(std::string::npos, l.find("C: STLS")) << l;
        EXPECT_EQ(std::string::npos, l.find("Tango")) << l;
        EXPECT_EQ(std::string::npos, l.find("VGFuZ28jNDI")) << l;   // "Tango#42" in base64
        EXPECT_EQ(std::string::npos, l.find("office@tiptoe.com")) << l;
    }

    // The three messages listed on logging in.
    static void expectThreeListed(const MailboxReader& r) {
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
    }

    // Ann's message shown whole, the line starting with a dot too; then Bob's deleted on the
    // server (its window answering so), the new login listing what is left. `shown` collects
    // what the message window was given.
    template <class Pop3Server>
    static void showFirstAndDeleteSecond(MailboxReader& r, const std::vector<ReceivedMail>& shown, const Pop3Server& pop) {
        r.select(1);
        ASSERT_TRUE(AnswerWith(r.openSelected(), {}));
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ("How many tickets\r\ncan we have?\r\n.dot line\r\n", shown[0].body);
        EXPECT_EQ("Recital tickets", shown[0].subject);

        r.select(2);
        Asked asked;   // September: an odd month's wording
        ASSERT_TRUE(AnswerWith(r.openSelected(), {Reply::OK}, &asked));
        ASSERT_EQ(2u, shown.size());
        EXPECT_EQ("[Delete Message #2] Quillastep has removed bob@example.com 's\r\nmessage from your server.\n",
                  asked.transcript());
        const auto left = pop.mailbox();
        ASSERT_EQ(2u, left.size());
        EXPECT_NE(std::string::npos, left[0].find("Subject: Recital tickets"));
        EXPECT_NE(std::string::npos, left[1].find("Subject: Shoes"));
        EXPECT_EQ("Quillastep Has Found 2 Messages on the Server", r.caption);
        ASSERT_EQ(2u, r.lines.size());
        EXPECT_EQ("Ann Smith", r.lines[0].from);
        EXPECT_EQ("Cy Lee", r.lines[1].from);
    }

    // A wrong password: the connection failure is told, nobody is logged in, nothing is taken
    // from the server and the log holds no password.
    template <class Pop3Server>
    void expectWrongPasswordRefused(const Pop3Server& pop) {
        rs.Mail.SmtpPassword = "tango#42";
        MailboxReader r(rs);
        Asked asked;
        EXPECT_FALSE(AnswerWith(r.logIn(), {Reply::OK}, &asked));
        EXPECT_EQ("[Quillastep E-Mail] Connection failure.  Code: 24.\n", asked.transcript());
        EXPECT_FALSE(r.LoggedIn);
        EXPECT_TRUE(pop.logins().empty());
        EXPECT_EQ(3u, pop.mailbox().size());
        EXPECT_EQ(std::string::npos, log().find("tango")) << log();
    }

    TempDir dir;
    TestPlatform tp;
    CurlMail curl;
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
};

}  // namespace quill::test
