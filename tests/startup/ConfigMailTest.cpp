// The e-mail settings file: default file, current layout, repairs and the protected password.
#include "StartupFixture.h"

#include <cstdlib>

#include "maintenance/MailConfig.h"
#include "support/Answers.h"

namespace quill::test {
namespace {

class ConfigMailTest : public StartupFixture {
protected:
    // Points the user's configuration folder into the test directory before a password is sealed,
    // so the tests work on a throwaway key. The last argument overwrites a value already set.
    ConfigMailTest() { setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1); }
    ~ConfigMailTest() override { unsetenv("XDG_CONFIG_HOME"); }
    static std::string Pairs(const std::vector<std::string>& lines) { return JoinLinesCrLf(lines); }
};

// Header and value alternate: pair n, counted from 0, has its header at index 2n and its value at
// 2n + 1. The tests edit by index, so the password value is at 9 and the reply address at 25. A
// bare {QP1} reads as an empty password.
const std::vector<std::string> kCurrent = {
    "[E-Mail Address]", "Your E-Mail Address?", "[SMTP Server]", "Your SMTP Server?", "[Requires Authentication]", "0",
    "[Account Name]", "Your E-Mail Account?", "[*****]", "{QP1}", "[Use APOP]", "", "[Port]", "25",
    "[Max Continuous E-Mails]", "21", "[E-Mail Pause Time]", "2.5", "[Option Flags]", "0", "[POP3 Mail Server]", "0",
    "[POP3 Port]", "0", "[Reply To Address]", "-"};

TEST_F(ConfigMailTest, FirstStartWritesDefaultsInTheCurrentLayout) {
    AnswerWith(ReadMailConfig(rs), {});
    EXPECT_EQ(file("QSWMail.INI"), Pairs(kCurrent));
    EXPECT_EQ(rs.Mail.SmtpServer, "Your SMTP Server?");
    EXPECT_EQ(rs.Mail.MaxContinuousEMails, 21);
    EXPECT_FLOAT_EQ(rs.Mail.EMailPauseTime, 2.5f);
    EXPECT_EQ(rs.Mail.ReplyToAddress, "-");
    EXPECT_EQ(rs.Mail.SmtpPassword, "");
}

TEST_F(ConfigMailTest, ZeroBatchSizeAndWrongSixthHeaderAreRepaired) {
    auto lines = kCurrent;
    lines[15] = "0";          // max continuous
    lines[17] = "5";          // pause
    lines[10] = "[APOP]";     // sixth header
    lines[8] = "[Password]";
    lines[11] = "1";
    dir.write("QSWMail.INI", Pairs(lines));
    AnswerWith(ReadMailConfig(rs), {});
    // A batch size of 0 resets the pause along with it, so the 5 goes back to 2.5. Both odd
    // headers are put right by position, while the APOP value under one of them is kept.
    auto expected = kCurrent;
    expected[11] = "1";
    EXPECT_EQ(file("QSWMail.INI"), Pairs(expected));
    EXPECT_EQ(rs.Mail.UseApop, "1");
}

TEST_F(ConfigMailTest, TwelvePairFileIsCompleted) {
    auto lines = kCurrent;
    lines.resize(24);
    dir.write("QSWMail.INI", Pairs(lines));
    AnswerWith(ReadMailConfig(rs), {});
    EXPECT_EQ(rs.Mail.ReplyToAddress, "");
    auto expected = kCurrent;
    // Completion adds the thirteenth pair with an empty value, not the "-" that a new file gets.
    expected[25] = "";
    EXPECT_EQ(file("QSWMail.INI"), Pairs(expected));
}

TEST_F(ConfigMailTest, PasswordStoredAsTypedIsSealedAtTheNextStart) {
    auto lines = kCurrent;
    lines[9] = "Tango#42";
    dir.write("QSWMail.INI", Pairs(lines));
    AnswerWith(ReadMailConfig(rs), {});
    EXPECT_EQ(rs.Mail.SmtpPassword, "Tango#42");
    const std::string saved = file("QSWMail.INI");
    EXPECT_EQ(saved.find("Tango"), std::string::npos);
    const std::string sealed = SplitLines(saved).at(9);
    EXPECT_EQ(sealed.rfind("{QP1}", 0), 0u);

    // A second RunState holds nothing from the first, so the password can only come from opening
    // the sealed line.
    RunState again(tp.platform());
    again.ProgramFolder = dir.path();
    AnswerWith(ReadMailConfig(again), {});
    EXPECT_EQ(again.Mail.SmtpPassword, "Tango#42");
    // A sealed value that can't be opened (another user's key) reads as no password.
    fs::remove(MailKeyPath());
    EXPECT_EQ(UnprotectPassword(sealed), "");
}

}  // namespace
}  // namespace quill::test
