// The mailbox through the real mail layer against a real POP3 server on the loopback address
// (STLS required, USER/PASS or APOP), and a reply through SendOneEMail to a real SMTP server:
// what is listed and shown, what is left on the server after a delete, what the SMTP server
// receives, the message of a refused login, and a log without the login.
#include <gtest/gtest.h>

#include "statements/RealMailboxFixture.h"
#include "support/SmtpTestServer.h"

namespace quill {
namespace {

using test::Pop3TestServer;
using test::SmtpTestServer;

struct RealMailbox : test::RealMailboxFixture {
    explicit RealMailbox(bool apop = false) : pop{"office@tiptoe.com", "Tango#42", apop} {
        // Both servers' certificates are trusted.
        useServers({pop.certificate(), smtp.certificate()}, pop.port(), smtp.port(), apop);
        test::AddThreeMessages(pop);
    }

    SmtpTestServer smtp{"office@tiptoe.com", "Tango#42"};
    Pop3TestServer pop;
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
    ASSERT_NO_FATAL_FAILURE(expectThreeListed(r));
    ASSERT_NO_FATAL_FAILURE(showFirstAndDeleteSecond(r, shown, pop));

    // The reply goes through SendOneEMail to the SMTP server.
    r.select(1);
    test::Asked asked;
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
    expectWrongPasswordRefused(pop);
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
