// The account ledger by e-mail from end to end: the ledger window's mailer (the student's
// address from StRD2.dat) hands the day's ledger file to the single-message sender, which sends
// it through the real mail layer to a real SMTP server on the loopback address (STARTTLS and a
// login). The server's copy is checked part by part.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "platform/qt/CurlMail.h"
#include "posting/LedgerReport.h"
#include "statements/EMailAddresses.h"
#include "statements/LedgerMail.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"
#include "support/SmtpTestServer.h"

namespace quill {
namespace {

using test::SmtpTestServer;

struct LedgerMailRealServer : test::LedgerFixture {
    SmtpTestServer server{"office@tiptoe.com", "Tango#42"};
    CurlMail curl;
    // The same location as `st`, but with the real mail layer in place of the recording one.
    Platform pf{tp.ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, curl};
    RunState rs{pf};
    std::vector<ComposedMail> composed;   // what the compose window was opened with

    LedgerMailRealServer() {
        setenv("QUILL_MAIL_CA_FILE", server.certificate().c_str(), 1);
        st.ActiveYear = "2026-27";
        writeLedger("ST26.DAT", {Charge(DateTime::fromYmd(2026, 9, 1), 1, "85", "Sept tuition")});
        writeTrans({Payment(DateTime::fromYmd(2026, 9, 10), 26, 1, "50", "50", "1234", "Thanks", 3)});

        rs.DataRoot = st.DataRoot;
        rs.LocationFolder = st.LocationFolder;
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 1;
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "127.0.0.1";
        rs.Mail.SmtpPort = server.port();
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office@tiptoe.com";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.ReplyToAddress = "front@tiptoe.com";
        Mailing(rs).ComposeWindow = [this](RunState&, ComposedMail& c) {
            composed.push_back(c);
            c.subject = "Your ledger, Ann";
            c.body = "Here is your account ledger.\nThank you!";
            return true;
        };
        // Ann (student 26) has her address and a copy address on file.
        EMailAddressRecord a;
        a.AccountNumber = 26;
        a.Address1 = PadField("ann.lane@example.com", 40);
        a.Address2 = PadField("mom.lane@example.com", 40);
        EXPECT_TRUE(WriteEMailAddress(EMailAddressFile(rs, false), 1, a));
    }
    ~LedgerMailRealServer() override { unsetenv("QUILL_MAIL_CA_FILE"); }
};

TEST_F(LedgerMailRealServer, TheLedgerArrivesAsAnAttachmentWithEveryHeader) {
    ASSERT_TRUE(server.ready()) << server.error();
    const PostingAccount ann = ShownAccount(st);
    const LedgerReport r = MakeLedgerReport(ann, test::AnswerWith(ListLedger(st, ann), {}));

    // The ledger's notice, then the mail window's own word, both handed back to the caller.
    test::Asked asked;
    EXPECT_EQ(LedgerMailOutcome::Sent,
              test::AnswerWith(EMailLedger(rs, ann, r, false, LedgerMailerFor(rs, ann)), {Reply::OK, Reply::OK}, &asked));
    ASSERT_EQ(asked.prompts.size(), 2u);
    EXPECT_EQ(asked.prompts[0].box.title, "E-Mail Account Ledger to ann.lane@example.com");
    EXPECT_EQ(asked.prompts[1].box.title, "Quillastep E-Mail Sent - Ok");
    EXPECT_EQ(asked.prompts[1].box.text, " Your message to Ann Lane at\r\n ann.lane@example.com was successfull. \r\n");

    ASSERT_EQ(1u, composed.size()) << tp.ui.transcript();
    EXPECT_EQ("Send an E-Mail to Ann Lane", composed[0].windowTitle);
    EXPECT_EQ("AcctLedgerST26-09-14-2026.txt", composed[0].attachment);
    const auto got = server.received();
    ASSERT_EQ(1u, got.size()) << tp.ui.transcript();
    EXPECT_EQ("office@tiptoe.com", got[0].mailFrom);
    // The ledger goes to the main address only.
    EXPECT_EQ(std::vector<std::string>{"ann.lane@example.com"}, got[0].rcptTo);
    EXPECT_EQ("Tip Toe Dance <office@tiptoe.com>", got[0].header("From"));
    EXPECT_EQ("Tip Toe Dance <front@tiptoe.com>", got[0].header("Reply-To"));
    EXPECT_EQ("Ann Lane <ann.lane@example.com>", got[0].header("To"));
    EXPECT_EQ(0, got[0].headerCount("Cc"));
    EXPECT_EQ("Your ledger, Ann", got[0].header("Subject"));
    EXPECT_EQ("Here is your account ledger.\r\nThank you!", got[0].text());
    const std::string ledger = JoinLinesCrLf(EntireLedgerLines(r, DateTime::fromYmd(2026, 9, 14)));
    EXPECT_EQ(ledger, file("Account Ledgers/AcctLedgerST26-09-14-2026.txt"));
    EXPECT_EQ(ledger, got[0].attachment("AcctLedgerST26-09-14-2026.txt"));
    EXPECT_NE(std::string::npos, ledger.find("26 Lane, Ann - Account Ledger - 09-14-2026"));

    // The sent copy is kept under Ann's name; the mail log holds no credentials.
    const int code = DrawFileCode(tp.clock.now().serial);
    EXPECT_TRUE(exists("E-Mails Sent/Ann Lane-" + std::to_string(code) + ".txt"));
    const std::string log = file("imap.log");
    EXPECT_NE(std::string::npos, log.find("STARTTLS"));
    EXPECT_EQ(std::string::npos, log.find("Tango"));
    EXPECT_EQ(std::string::npos, log.find("VGFuZ28jNDI"));   // the password in base64
    EXPECT_EQ(std::string::npos, log.find("AG9mZmljZUB0aXB0b2UuY29tAFRhbmdvIzQy"));   // the PLAIN login
}

}  // namespace
}  // namespace quill
