// The mailbox through the real mail layer against Debian's dovecot POP3 server on the loopback
// address (TLS required, a throw-away configuration and Maildir): what is listed and shown,
// what is left on the server after a delete, with the plain login and with APOP, and the message
// of a refused login. Dovecot offers SASL PLAIN, so the plain login goes as AUTH PLAIN rather than
// USER/PASS (the Python server of ReceiveMailRealServerTest covers USER/PASS).
#include <gtest/gtest.h>

#include "statements/RealMailboxFixture.h"
#include "support/DovecotTestServer.h"

namespace quill {
namespace {

using test::DovecotTestServer;

struct DovecotMailbox : test::RealMailboxFixture {
    DovecotMailbox() {
        test::AddThreeMessages(pop);
        if (pop.start()) useServers({pop.certificate()}, pop.port(), 587, false);
    }

    DovecotTestServer pop{"office@tiptoe.com", "Tango#42"};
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
    ASSERT_NO_FATAL_FAILURE(expectThreeListed(r));
    ASSERT_NO_FATAL_FAILURE(showFirstAndDeleteSecond(r, shown, pop)) << pop.log();

    EXPECT_TRUE(test::AnswerWith(r.close(), {}));
    EXPECT_FALSE(r.LoggedIn);
    EXPECT_EQ((std::vector<std::string>{l.method, l.method}), pop.logins()) << pop.log();
    EXPECT_NE(std::string::npos, log().find(l.sent)) << log();
    expectNoLoginInTheLog();
}

INSTANTIATE_TEST_SUITE_P(Logins, DovecotLogins,
                         ::testing::Values(Login{"Plain", false, "PLAIN", "C: AUTH PLAIN (hidden)"},
                                           Login{"Apop", true, "APOP", "C: APOP (hidden)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DovecotMailbox, AWrongPasswordGivesTheConnectionFailureAndEnds) {
    ASSERT_TRUE(pop.ready()) << pop.error();
    expectWrongPasswordRefused(pop);
    EXPECT_EQ(1, pop.refusals()) << pop.log();
}

}  // namespace
}  // namespace quill
