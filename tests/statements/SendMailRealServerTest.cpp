// One e-mail from the address window's call through the real mail layer to a real SMTP
// server on the loopback address (STARTTLS and a login): what the server receives, and that
// a wrong password, an unreachable server or a certificate not trusted gives its message and
// marks nothing as sent.
#include <gtest/gtest.h>

#include "common/DateTime.h"
#include "common/Files.h"
#include "core/RunState.h"
#include "platform/qt/CurlMail.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"
#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::SmtpTestServer;
using test::TempDir;
using test::TestPlatform;

// The test platform with the real mail layer in place of the recording one.
struct RealMail : ::testing::Test {
    // Declared first, so it is running before the constructor body asks for its certificate and
    // port, and is destroyed last, after the mail layer that talks to it.
    SmtpTestServer server{"office@tiptoe.com", "Tango#42"};
    TempDir dir;
    TestPlatform tp;
    CurlMail curl;
    // Every part is the test platform's own except the last, the real mail layer. It has to follow
    // tp and curl and come before rs, since members are built in order of declaration.
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
    RealMail() {
        // Adds the test server's certificate to those trusted, without which the TLS step fails as
        // in the untrusted case below. The final 1 replaces a value already set.
        setenv("QUILL_MAIL_CA_FILE", server.certificate().c_str(), 1);
        rs.DataRoot = dir.path();
        rs.ActiveYear = "2026-27";
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = server.port();
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.ReplyToAddress = "front@tiptoe.com";
        tp.clock.set(DateTime::fromYmdHms(2026, 12, 16, 9, 30, 0));
        // Stands in for the send window: it fills in the mail and returns true, which means send.
        Mailing(rs).ComposeWindow = [](RunState&, ComposedMail& c) {
            c.subject = "Ledger for Ann";
            c.body = "Here is your ledger.\nThank you!";
            return true;
        };
    }
    // The environment belongs to the whole process, so the variable would otherwise carry over
    // into later tests.
    ~RealMail() override { unsetenv("QUILL_MAIL_CA_FILE"); }
    // is_empty throws when the folder does not exist, and the fixture creates just its parent, so
    // call this after a send has been tried.
    bool nothingSent() const { return std::filesystem::is_empty(rs.LocationFolder / "E-Mails Sent"); }
};

TEST_F(RealMail, TheAddressWindowsSendArrivesWithEveryPart) {
    ASSERT_TRUE(server.ready()) << server.error();
    dir.write("2026-27/STUDIO1/Account Ledgers/AcctLedgerST12-12-16-2026.txt", "12 Smith, Ann - Account Ledger\r\n");
    // The path is relative to the location folder and written with a backslash, yet it must find
    // the file stored just above with forward slashes.
    Mailing(rs).MailAttachment = "Account Ledgers\\AcctLedgerST12-12-16-2026.txt";
    // The account name comes as last name first; the headers and the copy's file name below expect
    // it turned round to Ann Smith.
    EMailAddressEditor ed(rs, false, 12, "Smith, Ann");
    test::Asked asked;
    test::AnswerWith(ed.send("ann@example.com", "dad@example.com"), {Reply::OK}, &asked);
    EXPECT_EQ("Quillastep E-Mail Sent - Ok", asked.prompts.at(0).box.title);

    const auto got = server.received();
    ASSERT_EQ(1u, got.size()) << asked.transcript();
    EXPECT_EQ("office@tiptoe.com", got[0].mailFrom);
    // The envelope lists the Cc address as a recipient too; a Cc header alone would not get the
    // mail delivered there.
    EXPECT_EQ((std::vector<std::string>{"ann@example.com", "dad@example.com"}), got[0].rcptTo);
    EXPECT_EQ("Tip Toe Dance <office@tiptoe.com>", got[0].header("From"));
    EXPECT_EQ("Tip Toe Dance <front@tiptoe.com>", got[0].header("Reply-To"));
    EXPECT_EQ("Ann Smith <ann@example.com>", got[0].header("To"));
    EXPECT_EQ("Ann Smith <dad@example.com>", got[0].header("Cc"));
    EXPECT_EQ("Ledger for Ann", got[0].header("Subject"));
    // The window gave a bare line feed; the mail arrives with CR LF.
    EXPECT_EQ("Here is your ledger.\r\nThank you!", got[0].text());
    EXPECT_EQ("12 Smith, Ann - Account Ledger\r\n", got[0].attachment("AcctLedgerST12-12-16-2026.txt"));
    const int code = DrawFileCode(tp.clock.now().serial);
    EXPECT_TRUE(std::filesystem::exists(rs.LocationFolder / "E-Mails Sent" / ("Ann Smith-" + std::to_string(code) + ".txt")));
    // A log that cannot be read becomes empty text, which fails the STARTTLS check, so the
    // password checks cannot pass merely because there was no log.
    const std::string log = ReadWholeFile(rs.LocationFolder / "imap.log").value_or("");
    EXPECT_NE(std::string::npos, log.find("STARTTLS"));
    EXPECT_EQ(std::string::npos, log.find("Tango"));
    EXPECT_EQ(std::string::npos, log.find("VGFuZ28jNDI"));   // nor in base64
}

TEST_F(RealMail, AWrongPasswordOrAnUnreachableServerSaysSoAndMarksNothingAsSent) {
    ASSERT_TRUE(server.ready()) << server.error();
    struct Case {
        const char* what;
        std::string password;
        int port;
        const char* text;
        bool trusted = true;   // the test server's certificate among those trusted
    };
    // Each case breaks one thing: the case of the password's first letter, a port with no
    // listener, or the trust in the certificate. Each has its own text.
    for (const Case& c : {Case{"wrong password", "tango#42", server.port(), "ESMTP Authentication failed."},
                          Case{"unreachable", "Tango#42", SmtpTestServer::closedPort(),
                               "There was an error connecting to the SMTP mail server."},
                          Case{"certificate not trusted", "Tango#42", server.port(),
                               "There was a problem initiating the conversation with the mail server.\r\n\r\nMake "
                               "sure that the setting of the Domain property is correct.",
                               false}}) {
        // Set or cleared on every pass, because the setting of the previous case would otherwise
        // still hold.
        if (c.trusted) setenv("QUILL_MAIL_CA_FILE", server.certificate().c_str(), 1);
        else unsetenv("QUILL_MAIL_CA_FILE");
        rs.Mail.SmtpPassword = c.password;
        rs.Mail.SmtpPort = c.port;
        // SendOneEMail is called directly here, without the address editor, so the test names the
        // recipient itself.
        Mailing(rs).MailToName = "Ann Smith";
        Mailing(rs).MailToAddress = "ann@example.com";
        test::Asked asked;
        test::AnswerWith(SendOneEMail(rs), {Reply::OK}, &asked);
        EXPECT_EQ("[Quillastep E-Mail] " + std::string(c.text) + "\n", asked.transcript()) << c.what;
        EXPECT_TRUE(nothingSent()) << c.what;
    }
    EXPECT_TRUE(server.received().empty());
    // The search leaves out the first letter so that it matches both the right password and the
    // wrong one, which differ just there.
    EXPECT_EQ(std::string::npos, ReadWholeFile(rs.LocationFolder / "imap.log").value_or("").find("ango#42"));
}

}  // namespace
}  // namespace quill
