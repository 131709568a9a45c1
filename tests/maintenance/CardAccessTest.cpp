// EFT and credit-card access: the password made and shown once, kept only as a hash, and the
// comparison that grants or refuses access for the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/Secrets.h"
#include "maintenance/CardAccess.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// Runs the two steps of card access against a settings file in a temporary folder. BeginCardAccess
// checks the access level, makes and shows a password if none has been shown yet, and returns
// whether the user may go on; DecideCardAccess compares the typed text with the stored hash and
// sets the access flag for the run. Because the file keeps only a hash after the showing, tests
// that need the new password read it out of the message box through firstPress, which must
// therefore run before they can try to match it.
struct CardAccessTest : ::testing::Test {
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
    CardAccessTest() {
        // Per-user configuration is sent into the temporary folder so that a run does not touch
        // the real one. The last argument replaces a value already set.
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        rs.ProgramFolder = dir.path();
        rs.AccessLevel = 2;
        // An unrelated setting is there from the start, to show that saving the password leaves it
        // alone.
        dir.write("QSWSecurity.ini", "NumberScrambleShift=17\r\n");
    }
    // The environment belongs to the whole process, so the variable is removed before later tests
    // can pick up a path to this folder.
    ~CardAccessTest() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string security() const { return dir.read("QSWSecurity.ini"); }
    // The first press: the password as the once-only box shows it.
    std::string firstPress() {
        tp.ui.answer(AnsOK, "Credit Card Access PassWord");
        EXPECT_TRUE(BeginCardAccess(rs));
        const std::string text = tp.ui.messages().back().text;
        const std::string lead = "               Your Credit Card/EFT Access PassWord is ";
        EXPECT_EQ(0u, text.find(lead)) << text;
        // The password is cut out by its fixed length, and the full stop required right after it
        // shows that it is not longer.
        const std::string password = text.substr(lead.size(), CardPasswordLength);
        EXPECT_EQ('.', text.at(lead.size() + CardPasswordLength));
        return password;
    }
};

TEST_F(CardAccessTest, Level1IsRefusedAndNothingIsMade) {
    rs.AccessLevel = 1;
    tp.ui.answer(AnsOK, "Not Valid Access");
    EXPECT_FALSE(BeginCardAccess(rs));
    EXPECT_EQ("You do not have the proper Access Level to use this function.", tp.ui.messages().at(0).text);
    // The refusal comes before anything is saved, so the file is unchanged to the byte.
    EXPECT_EQ("NumberScrambleShift=17\r\n", security());
}

TEST_F(CardAccessTest, FirstPressShowsThePasswordOnceAndKeepsOnlyItsHash) {
    const std::string password = firstPress();
    ASSERT_EQ(CardPasswordLength, password.size());
    // npos here means that no character falls outside the permitted alphabet.
    EXPECT_EQ(std::string::npos, password.find_first_not_of(CardPasswordAlphabet)) << password;
    const auto box = tp.ui.messages().at(0);
    EXPECT_EQ(MsgIcon::Warning, box.icon);
    EXPECT_EQ(JoinLines({"               Your Credit Card/EFT Access PassWord is " + password + ".", "",
                         "IMPORTANT WARNING:", "   This is the ONLY time Quillastep will release this PassWord!!",
                         "   Once you click Ok, Quillastep will never again release this PassWord to anyone!",
                         "   Please write it down and keep it in a safe place!!", "",
                         "(See Page 5-23 in your User Manual.)"}),
              box.text);
    EXPECT_EQ(2, tp.ui.beeps());
    // Kept: the scramble shift as it was, the hash, the shown mark; no sealed copy, nothing in clear.
    const auto lines = SplitLines(security());
    // A fatal check, because the next lines index into the three entries.
    ASSERT_EQ(3u, lines.size()) << security();
    EXPECT_EQ("NumberScrambleShift=17", lines[0]);
    // Only the start of the hash is compared, since the password, and so the rest of the hash,
    // differs from run to run.
    EXPECT_EQ(0u, lines[1].find("CardAccessPassword=$argon2")) << lines[1];
    EXPECT_EQ("CardPasswordShown=1", lines[2]);
    EXPECT_EQ(std::string::npos, security().find(password));
    struct stat st{};
    ASSERT_EQ(0, ::stat((dir / "QSWSecurity.ini").c_str(), &st));
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    // The second press goes straight to the box.
    tp.ui.clear();
    EXPECT_TRUE(BeginCardAccess(rs));
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(CardAccessTest, TheTypedPasswordDecidesAccessForTheRun) {
    const std::string password = firstPress();
    struct Case {
        std::string typed;
        bool access;
    };
    const std::string wrongCase = [&] {
        std::string t = password;
        // The cast to unsigned char is needed because isupper is undefined for negative values.
        // Digits come through unchanged.
        for (char& c : t) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
        return t;
    }();
    // The order matters: a correct entry is followed by wrong ones and then repeated, which shows
    // that each decision replaces the one before. A grant does not outlast a later wrong entry,
    // and a refusal does not block a later correct one.
    const Case cases[] = {{password, true}, {"", false}, {password.substr(0, 7), false}, {password, true}, {wrongCase, false}};
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Credit Card Access");
        EXPECT_EQ(c.access, DecideCardAccess(rs, c.typed)) << c.typed;
        // The returned answer and the flag kept for the run must agree.
        EXPECT_EQ(c.access, rs.CardAccess) << c.typed;
        EXPECT_EQ(c.access ? "You have EFT and Credit Card Access this session."
                           : "You do NOT have EFT or Credit Card Access this session.",
                  tp.ui.messages().at(0).text);
    }
}

TEST_F(CardAccessTest, AKnownPasswordIsNeverShownAgain) {
    // The hash is made here from a known password, so the comparison can be tested without the
    // first showing.
    WriteFileAtomic(dir / "QSWSecurity.ini", "CardAccessPassword=" + HashPassword("Kp7wQm3z") + "\r\nCardPasswordShown=1\r\n");
    EXPECT_TRUE(BeginCardAccess(rs));
    EXPECT_TRUE(tp.ui.messages().empty());
    tp.ui.answer(AnsOK, "Credit Card Access");
    EXPECT_TRUE(DecideCardAccess(rs, "Kp7wQm3z"));
}

TEST_F(CardAccessTest, APasswordMadeButNotShownIsShownAtTheNextPress) {
    // The first showing was cut short (the program ended before the mark was saved).
    const std::string sealed = SealText("Hn4tRb8y");
    WriteFileAtomic(dir / "QSWSecurity.ini", "CardAccessPassword=" + HashPassword("Hn4tRb8y") +
                                                 "\r\nCardAccessPasswordSealed=" + sealed + "\r\nCardPasswordShown=0\r\n");
    // The same password is shown, not a new one, so the stored hash still fits it.
    EXPECT_EQ("Hn4tRb8y", firstPress());
    // Once shown, the sealed copy is removed and only the hash remains.
    EXPECT_EQ(std::string::npos, security().find("Sealed"));
}

}  // namespace
}  // namespace quill
