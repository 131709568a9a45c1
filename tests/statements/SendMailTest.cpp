// Sending one e-mail: what goes to the mail layer, the boxes of every outcome, the sent copy
// and what lasts for one call only.
#include <gtest/gtest.h>

#include "common/DateTime.h"
#include "common/Files.h"
#include "core/RunState.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"
#include "support/TestPlatform.h"
#include "support/Answers.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// Runs SendOneEMail from its shared state to its results over a recording mail layer. The fixture
// puts the server settings in RunState and the recipient in Mailing(rs), and its ComposeWindow
// notes what it was handed, then fills in the mail or cancels. A call goes from the attachment
// through that window and the mail layer to a box and, on success, a copy in E-Mails Sent; the
// tests read each of these places. Because Mailing(rs) outlives a call, they also check which
// fields are cleared. The SentCopyNames tests cover the file name and code helpers alone.
struct SendOne : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    std::vector<ComposedMail> shown;        // what the send window showed
    bool cancelWindow = false;
    SendOne() {
        rs.LocationFolder = dir.path() / "2026-27" / "STUDIO1";
        std::filesystem::create_directories(rs.LocationFolder);
        rs.SchoolName = "Tip Toe Dance";
        rs.Mail.FromAddress = "office@tiptoe.com";
        rs.Mail.SmtpServer = "smtp.tiptoe.com";
        rs.Mail.SmtpPort = 25;
        rs.Mail.SmtpAuth = "1";
        rs.Mail.SmtpAccount = "office";
        rs.Mail.SmtpPassword = "Tango#42";
        rs.Mail.ReplyToAddress = "front@tiptoe.com";
        tp.clock.set(DateTime::fromYmdHms(2026, 12, 16, 15, 4, 0));
        MailState& m = Mailing(rs);
        m.MailToName = "Ann Smith";
        // Padded on purpose: the mail layer must get the address trimmed, while the sent copy
        // keeps the blanks on its ADDRESS line.
        m.MailToAddress = " ann@example.com ";
        m.ComposeWindow = [this](RunState&, ComposedMail& c) {
            // Noted before anything is filled in, so shown holds what the program passed to the
            // window and not what was typed there.
            shown.push_back(c);
            if (cancelWindow) return false;
            // A subject already given is kept, which lets a reply's "Re:" subject reach the mail.
            if (c.subject.empty()) c.subject = "Recital";
            // The bare line feed is there to show that the body is turned into CR LF, both in the
            // mail and in the copy.
            c.body = "See you there.\nBring shoes.";
            return true;
        };
    }
    // The clock stands still, so this gives the same code that the program put in the file name.
    int code() const { return DrawFileCode(tp.clock.now().serial); }
    std::filesystem::path sent(const std::string& name) const { return rs.LocationFolder / "E-Mails Sent" / name; }
};

TEST_F(SendOne, SendsReportsAndKeepsACopy) {
    Mailing(rs).MailCcAddress = "dad@example.com";
    Mailing(rs).MailCcDisplay = "dad@example.com";
    test::Asked asked;
    test::AnswerWith(SendOneEMail(rs), {Reply::OK}, &asked);

    ASSERT_EQ(1u, tp.mail.sent.size());
    const MailServer& s = tp.mail.sent[0].server;
    const MailMessage& m = tp.mail.sent[0].message;
    EXPECT_EQ("smtp.tiptoe.com", s.host);
    EXPECT_EQ(25, s.port);
    EXPECT_FALSE(s.useTls);
    EXPECT_EQ("office", s.user);
    EXPECT_EQ("Tango#42", s.password);
    EXPECT_EQ((rs.LocationFolder / "imap.log").string(), s.logFile);
    EXPECT_EQ("office@tiptoe.com", m.from);
    EXPECT_EQ("Tip Toe Dance", m.fromName);
    EXPECT_EQ("Tip Toe Dance", m.replyToName);
    EXPECT_EQ("front@tiptoe.com", m.replyToAddress);
    EXPECT_EQ(std::vector<std::string>{"ann@example.com"}, m.to);
    EXPECT_EQ(std::vector<std::string>{"dad@example.com"}, m.cc);
    EXPECT_EQ("Recital", m.subject);
    EXPECT_EQ("See you there.\r\nBring shoes.", m.body);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Send an E-Mail to Ann Smith", shown[0].windowTitle);

    EXPECT_EQ(
        "[Quillastep E-Mail Sent - Ok]  Your message to Ann Smith at\r\n ann@example.com was successfull. \r\n\r\n"
        "CC TO: dad@example.com\n",
        asked.transcript());
    // A file that is absent reads as "missing", so the comparison fails with a clear difference.
    const std::string copy = ReadWholeFile(sent("Ann Smith-" + std::to_string(code()) + ".txt")).value_or("missing");
    EXPECT_EQ("Quillastep E-Mail\r\n \r\nTO: Ann Smith\r\nADDRESS:  ann@example.com \r\nCC TO: dad@example.com\r\n"
              "FILE NAME CODE: " + std::to_string(code()) + "\r\nDATE: Dec 16 2026, 3:04pm\r\nSUBJECT: Recital\r\n \r\n"
              "MESSAGE: See you there.\r\nBring shoes.\r\n",
              copy);
}

TEST_F(SendOne, AReplyIsNamedAndHeadedAsSuchAndTwoCopiesWithOneCodeShareAFile) {
    // A lone "-" means no reply address, so replyToAddress is expected to be empty below.
    rs.Mail.ReplyToAddress = "-";
    // With authentication off the user stays empty, even though the fixture has set an account.
    rs.Mail.SmtpAuth = "0";
    rs.Mail.SmtpPort = 465;
    for (int i = 0; i < 2; ++i) {
        // Set on each pass because a send clears it; without it the second mail would not be a
        // reply and would go to another file.
        Mailing(rs).MailSubject = "Re: Costumes";
        test::Asked asked;
        test::AnswerWith(SendOneEMail(rs), {Reply::OK}, &asked);
        EXPECT_EQ("Quillastep E-Mail Sent - Ok", asked.prompts.at(0).box.title);
        EXPECT_EQ("", Mailing(rs).MailSubject);
    }
    ASSERT_EQ(2u, tp.mail.sent.size());
    EXPECT_TRUE(tp.mail.sent[0].server.useTls);
    EXPECT_EQ("", tp.mail.sent[0].server.user);
    EXPECT_EQ("", tp.mail.sent[0].message.replyToAddress);
    EXPECT_EQ("Re: Costumes", shown[0].subject);
    // A reply's copy has its own heading and no ADDRESS line. The clock has not moved, so both
    // sends draw the same code and the second copy is added after the first: the file must hold
    // this text twice.
    const std::string one = "Quillastep Return E-Mail\r\n \r\nTO: Ann Smith\r\nFILE NAME CODE: " + std::to_string(code()) +
                            "\r\nDATE: Dec 16 2026, 3:04pm\r\nSUBJECT: Re: Costumes\r\n \r\nMESSAGE: See you there.\r\n"
                            "Bring shoes.\r\n";
    EXPECT_EQ(one + one, ReadWholeFile(sent("ReplyTo_Ann Smith-" + std::to_string(code()) + ".txt")).value_or("missing"));
}

TEST_F(SendOne, CancelledWindowSaysNothingKeepsNothingAndForgetsAttachmentAndSubject) {
    // The file has to exist, since the attachment is looked up before the window opens and a
    // missing one would end the call there.
    dir.write("2026-27/STUDIO1/Account Ledgers/AcctLedgerST12-12-16-2026.txt", "ledger");
    Mailing(rs).MailAttachment = "Account Ledgers\\AcctLedgerST12-12-16-2026.txt";
    Mailing(rs).MailSubject = "Re: x";
    cancelWindow = true;
    // No replies are supplied, as cancelling in the window must not raise a box.
    test::AnswerWith(SendOneEMail(rs), {});
    EXPECT_TRUE(tp.ui.log().empty());
    EXPECT_TRUE(tp.mail.sent.empty());
    // The window is given the bare file name, without its folder.
    EXPECT_EQ("AcctLedgerST12-12-16-2026.txt", shown.at(0).attachment);
    EXPECT_EQ("", Mailing(rs).MailAttachment);
    EXPECT_EQ("", Mailing(rs).MailSubject);
    EXPECT_TRUE(std::filesystem::is_empty(rs.LocationFolder / "E-Mails Sent"));
}

TEST_F(SendOne, AnAttachmentThatCannotBeHadEndsTheCallBeforeTheWindow) {
    // One path names a file that is not there, the other climbs out of the location folder; both
    // end in the same box before the window opens.
    for (const char* path : {"Account Ledgers\\missing.txt", "..\\..\\secret.txt"}) {
        Mailing(rs).MailAttachment = path;
        test::Asked asked;
        test::AnswerWith(SendOneEMail(rs), {Reply::OK}, &asked);
        EXPECT_EQ("[Quillastep E-Mail] Attachment Error 10\n", asked.transcript()) << path;
        EXPECT_EQ(MsgIcon::Error, asked.prompts.at(0).box.icon);
        // Cleared on failure as well, so that the next mail does not trip over the same
        // attachment.
        EXPECT_EQ("", Mailing(rs).MailAttachment);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(tp.mail.sent.empty());
}

TEST_F(SendOne, FailuresShowTheirBoxAndKeepNoCopy) {
    struct Case {
        int code;
        Reply answer;
        const char* first;
        MsgButtons buttons;
    };
    // Codes 24 and 9 have texts of their own, with OK and Cancel and the error icon. The others, a
    // negative one included, share a general text that ends in the code and offers OK alone, with
    // no icon.
    for (const Case& c :
         {Case{24, Reply::OK, "ESMTP Authentication failed.", MsgButtons::OKCancel},
          Case{9, Reply::Cancel, "There was an error connecting to the SMTP mail server.", MsgButtons::OKCancel},
          Case{23, Reply::OK, "Quillastep detected an error sending your message. Error: 23", MsgButtons::OK},
          Case{-5, Reply::OK, "Quillastep detected an error sending your message. Error: -5", MsgButtons::OK}}) {
        // Queued one per pass, so each send meets the failure of its own case.
        tp.mail.sendResults.push_back(MailResult{false, c.code, "refused"});
        std::vector<test::Given> answers{c.answer};
        // Cancel leads to a second box announcing the cancellation, which needs an OK of its own.
        if (c.answer == Reply::Cancel) answers.emplace_back(Reply::OK);
        test::Asked asked;
        test::AnswerWith(SendOneEMail(rs), answers, &asked);
        ASSERT_FALSE(asked.prompts.empty());
        const auto& box = asked.prompts[0].box;
        EXPECT_EQ("Quillastep E-Mail", box.title) << c.code;
        EXPECT_EQ(c.first, box.text) << c.code;
        EXPECT_EQ(c.buttons, box.buttons) << c.code;
        EXPECT_EQ(c.buttons == MsgButtons::OK ? MsgIcon::None : MsgIcon::Error, box.icon) << c.code;
        if (c.answer == Reply::Cancel) {
            ASSERT_EQ(2u, asked.prompts.size());
            // Wraps the second prompt alone, so its title and text can be compared without the
            // first box.
            EXPECT_EQ("[Quillastep E-Mail] Quillastep is cancelling your E-Mail operation.\n",
                      test::Asked{{asked.prompts[1]}}.transcript());
            EXPECT_EQ(1, asked.beeps);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(rs.LocationFolder / "E-Mails Sent"));
}

TEST(SentCopyNames, NamesFromOutsideCannotLeaveTheFolder) {
    EXPECT_EQ("Ann Smith-7.txt", SentCopyFileName("Ann Smith", 7, false));
    EXPECT_EQ("ReplyTo_Ann Smith-7.txt", SentCopyFileName("Ann Smith", 7, true));
    // Slashes become underscores, and so does a dot at the very start; later dots stay.
    // "../../etc/passwd" therefore turns into one flat name, "_._.._etc_passwd".
    EXPECT_EQ("_._.._etc_passwd-1.txt", SentCopyFileName("../../etc/passwd", 1, false));
    // Nine characters are replaced one for one, the line break among them, so the length of the
    // name does not change.
    EXPECT_EQ("a_b_c_d_e_f_g_h_i_j-2.txt", SentCopyFileName("a\\b:c*d?e\"f<g>h|i\nj", 2, false));
    EXPECT_EQ("_hidden-3.txt", SentCopyFileName(".hidden", 3, false));
}

TEST(SentCopyNames, FileCodesRunFrom1To1001AndFollowTheClock) {
    for (int s = 0; s < 2000; ++s) {
        // The argument is a day number with the time as its fraction, so s / 86400.0 moves on by
        // one second per pass, for 2000 seconds.
        const int c = DrawFileCode(46000.0 + s / 86400.0);
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 1001);
    }
    // The code depends on the time alone, which is what lets the tests above work out file names
    // for themselves.
    EXPECT_EQ(DrawFileCode(46000.5), DrawFileCode(46000.5));
    // Holds for this pair of neighbouring seconds, not for every two times: 2000 seconds share at
    // most 1001 codes, so some must repeat.
    EXPECT_NE(DrawFileCode(46000.5), DrawFileCode(46000.5 + 1 / 86400.0));
}

}  // namespace
}  // namespace quill
