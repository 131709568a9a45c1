// Mail through a real SMTP server on the loopback address (aiosmtpd with STARTTLS and a
// login): what it receives, the log, certificate checks and the result numbers of failures.
#include <gtest/gtest.h>

#include "platform/qt/CurlMail.h"
#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"

using namespace quill;
using namespace quill::test;

namespace {

// The defaults are settings that work, so a test can change one field and know that this field
// caused the result. The server's own certificate is the caFile, since no system list vouches for
// it.
MailServer Login(const SmtpTestServer& s, const TempDir& dir, std::string password = "Pirouette#9") {
    MailServer m;
    m.host = "127.0.0.1";
    m.port = s.port();
    m.user = "office@school.com";
    m.password = std::move(password);
    m.caFile = s.certificate();
    m.logFile = (dir / "imap.log").string();
    return m;
}

// Fills both recipient lists, the reply address, a non-ASCII subject and an attachment. The
// attachment is passed as a path, so the file in dir must still exist when the letter is sent.
MailMessage Letter(const TempDir& dir) {
    MailMessage m;
    m.from = "office@school.com";
    m.fromName = "Tip Toe Dance";
    m.toName = "Ann Smith";
    m.to = {"ann@example.com"};
    m.cc = {"dad@example.com"};
    m.replyToName = "Tip Toe Dance";
    m.replyToAddress = "front@school.com";
    m.subject = "Recital \xE9t\xE9";   // Windows-1252
    m.body = "See you there.\r\nBring shoes.";
    m.attachments = {{dir.write("Ledger.txt", "Line 1\r\nLine 2\r\n").string()}};
    return m;
}

}  // namespace

TEST(CurlMailRealServer, SendsOverStartTlsWithLoginAndTheServerGetsEveryPart) {
    SmtpTestServer server("office@school.com", "Pirouette#9");
    ASSERT_TRUE(server.ready()) << server.error();
    TempDir dir;
    CurlMail mail;
    MailResult r = mail.send(Login(server, dir), Letter(dir));
    ASSERT_TRUE(r.ok) << r.code << " " << r.error;

    auto got = server.received();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("office@school.com", got[0].mailFrom);
    // The envelope holds the To address first and then the Cc address; the comparison depends on
    // that order.
    EXPECT_EQ((std::vector<std::string>{"ann@example.com", "dad@example.com"}), got[0].rcptTo);
    EXPECT_EQ("Tip Toe Dance <office@school.com>", got[0].header("From"));
    EXPECT_EQ("Tip Toe Dance <front@school.com>", got[0].header("Reply-To"));
    EXPECT_EQ("Ann Smith <ann@example.com>", got[0].header("To"));
    // A letter has one toName for all its addresses, so the Cc address is expected under Ann
    // Smith's name too.
    EXPECT_EQ("Ann Smith <dad@example.com>", got[0].header("Cc"));
    // Parsing undoes the header's encoding and gives Windows-1252 again, so the bytes can be
    // compared with those that went in.
    EXPECT_EQ("Recital \xE9t\xE9", ParseReceivedMail(got[0].raw).subject);
    EXPECT_EQ("See you there.\r\nBring shoes.", got[0].text());
    EXPECT_EQ("Line 1\r\nLine 2\r\n", got[0].attachment("Ledger.txt"));

    // The conversation is kept, without the account or its password in any form.
    const std::string log = dir.read("imap.log");
    // This also shows that a log was written; without it the searches below would pass on an empty
    // file.
    EXPECT_NE(std::string::npos, log.find("STARTTLS")) << log;
    EXPECT_EQ(std::string::npos, log.find("Pirouette")) << log;
    EXPECT_EQ(std::string::npos, log.find("UGlyb3VldHRlIzk")) << log;   // base64 of the password
    // The joined login needs a search of its own. Base64 works in groups of three bytes, and 19
    // bytes (a zero, the 17 of the user name, a zero) stand before the password, so it does not
    // encode as it does alone.
    EXPECT_EQ(std::string::npos, log.find("AG9mZmljZUBzY2hvb2wuY29tAFBpcm91ZXR0ZSM5")) << log;
}

TEST(CurlMailRealServer, FailuresGiveTheOldResultNumbersAndNothingArrives) {
    SmtpTestServer server("office@school.com", "Pirouette#9");
    ASSERT_TRUE(server.ready()) << server.error();
    TempDir dir;
    struct Case {
        const char* what;
        MailServer settings;
        int code;
    };
    // Only the case of the first letter differs, so the login must be compared exactly.
    MailServer wrongPassword = Login(server, dir, "pirouette#9");
    MailServer unreachable = Login(server, dir);
    unreachable.port = SmtpTestServer::closedPort();
    MailServer untrusted = Login(server, dir);   // the test certificate is not the system's
    untrusted.caFile = "/etc/ssl/certs/ca-certificates.crt";
    MailServer noServer = Login(server, dir);
    // The host is blanks, not an empty string: it must count as no server and give 15, not a
    // failed connection.
    noServer.host = "  ";
    for (const Case& c : {Case{"wrong password", wrongPassword, 24}, Case{"nothing listens", unreachable, 9},
                          Case{"certificate not trusted", untrusted, 5}, Case{"no server", noServer, 15}}) {
        // A new client for each case, so that no connection or login of an earlier case can carry
        // over into the next.
        CurlMail mail;
        MailResult r = mail.send(c.settings, Letter(dir));
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(c.code, r.code) << c.what << ": " << r.error;
    }
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(std::string::npos, dir.read("imap.log").find("Pirouette"));
}

TEST(CurlMailRealServer, HeaderTextsCannotStartHeadersOfTheirOwn) {
    SmtpTestServer server("office@school.com", "Pirouette#9");
    ASSERT_TRUE(server.ready()) << server.error();
    TempDir dir;
    MailMessage m = Letter(dir);
    // With no Cc left, the envelope should hold one address; a second one could only come out of
    // the header texts below.
    m.cc.clear();
    m.attachments.clear();
    m.subject = "Hello\r\nBcc: thief@example.com";
    m.toName = "Ann\r\nX-Evil: 1";
    m.replyToName = "Tip \"Toe\"\nDance";
    m.fromName = "Tip Toe\r\nX-From: 1";
    CurlMail mail;
    MailResult r = mail.send(Login(server, dir), m);
    ASSERT_TRUE(r.ok) << r.error;
    auto got = server.received();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ((std::vector<std::string>{"ann@example.com"}), got[0].rcptTo);
    EXPECT_EQ(0, got[0].headerCount("Bcc"));
    EXPECT_EQ(0, got[0].headerCount("X-Evil"));
    EXPECT_EQ(0, got[0].headerCount("X-From"));
    EXPECT_EQ(1, got[0].headerCount("From"));
    // CR and LF each become a blank, so the pair leaves two blanks and the rest stays as plain
    // subject text.
    EXPECT_EQ("Hello  Bcc: thief@example.com", got[0].header("Subject"));
    // The lone LF gives one blank. The quotes inside the name are escaped with backslashes, and
    // the whole name is then put in quotes.
    EXPECT_EQ("\"Tip \\\"Toe\\\" Dance\" <front@school.com>", got[0].header("Reply-To"));
}

TEST(CurlMailRealServer, TlsIsRequiredWhenALoginWouldCrossTheNetwork) {
    struct Case {
        const char* host;
        std::string user;
        bool useTls;
        bool needs;
    };
    for (const Case& c : {Case{"smtp.school.com", "office", false, true}, Case{"smtp.school.com", "", false, false},
                          Case{"smtp.school.com", "", true, true}, Case{"127.0.0.1", "office", false, false},
                          Case{"localhost", "office", false, false}, Case{"127.0.0.1", "", true, true}}) {
        MailServer s;
        s.host = c.host;
        s.user = c.user;
        s.useTls = c.useTls;
        EXPECT_EQ(c.needs, SmtpNeedsTls(s)) << c.host << " " << c.user << " " << c.useTls;
        // Reading mail follows the same rule as sending, so one table serves both.
        EXPECT_EQ(c.needs, PopNeedsTls(s)) << c.host << " " << c.user << " " << c.useTls;
    }
}
