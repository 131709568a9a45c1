// The password window: typed entries, the granting steps, Esc and the first start.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/Passwords.h"
#include "core/RunState.h"
#include "core/windows/frmPassWord.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

// Runs the password window through frmPassWord::run and checks what it shows, which hooks it calls
// and whether it lets the user in. The window is modal, so tests that reach it register a handler
// first, and the handler types, clicks and reads while run is still waiting. What the handler saw
// is kept in shownLevel and escVisible for checks after run has returned. The hooks only count
// their calls, so ending the program here doesn't stop the test process.
struct PasswordWindow : test::ProgramFixture {
    int backgroundShown = 0, backgroundHidden = 0, ended = 0;
    PasswordWindow() {
        test::ensureQtApp();
        rs.ShowMainBackground = [this] { ++backgroundShown; };
        rs.HideMainBackground = [this] { ++backgroundHidden; };
        rs.EndProgramHook = [this] { ++ended; };
    }
    void storeBoth() {
        LevelPasswords pw;
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 1, "abcd"));
        ASSERT_TRUE(StoreLevelPassword(rs.DataRoot, pw, 2, "wxyz"));
    }
    // Types into the entry and presses Enter; records what the window showed afterwards.
    std::string shownLevel;
    // Starts as true, so a false afterwards shows that the handler ran and found the button
    // hidden.
    bool escVisible = true;
    void typeAndEnter(const std::string& text) {
        // The text is captured by value: the handler runs later, inside run, when the string
        // passed to this function may already be gone.
        tp.ui.onModal("frmPassWord", [this, text](ModalWindow& m) {
            WindowDriver w(dynamic_cast<QWidget&>(m));
            EXPECT_EQ(w.text("Label1"), "Enter A Password");
            EXPECT_EQ(w.find<QLineEdit>("txtEntry")->echoMode(), QLineEdit::Password);
            w.typeText("txtEntry", text);
            w.key("txtEntry", Qt::Key_Return, Qt::NoModifier, "\r");
            shownLevel = w.text("lblWhatLevel");
            // Asks whether the button is shown relative to its window, so the answer doesn't
            // depend on the window itself being on the screen.
            escVisible = w.find("Command1")->isVisibleTo(&w.root());
        });
    }
};

TEST_F(PasswordWindow, Level1SignInKeepsThePictureHiddenAndTakesCardAccessAway) {
    storeBoth();
    rs.CardAccess = true;
    typeAndEnter("abcd");
    EXPECT_TRUE(frmPassWord::run(rs));
    EXPECT_EQ(rs.AccessLevel, 1);
    EXPECT_FALSE(rs.CardAccess);
    EXPECT_EQ(shownLevel, "You have LEVEL 1 Access only.");
    EXPECT_FALSE(escVisible);
    // The message stays up for a single pause of 1.9, which the test clock records.
    EXPECT_EQ(tp.clock.pauses, std::vector<double>{1.9});
    EXPECT_EQ(backgroundHidden, 1);
    EXPECT_EQ(backgroundShown, 0);
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(PasswordWindow, Level2SignInShowsThePictureAgain) {
    storeBoth();
    typeAndEnter("wxyz");
    EXPECT_TRUE(frmPassWord::run(rs));
    EXPECT_EQ(rs.AccessLevel, 2);
    EXPECT_EQ(shownLevel, "You have LEVEL 2 Access.");
    EXPECT_EQ(backgroundShown, 1);
}

TEST_F(PasswordWindow, ACapitalLetterIsAFailedAttemptAndASecondEndsTheProgram) {
    storeBoth();
    tp.ui.onModal("frmPassWord", [this](ModalWindow& m) {
        WindowDriver w(dynamic_cast<QWidget&>(m));
        tp.ui.answer(AnsOK, "PassWord - Second Attempt");
        // No Enter follows: the capital is refused as it is typed, so the reply to the box has to
        // be queued beforehand.
        w.typeText("txtEntry", "A");
        EXPECT_EQ(w.text("lblWhatLevel"), "Second Attempt");
        EXPECT_EQ(w.text("txtEntry"), "");
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        // The letters are accepted and the digit is the second refused key.
        w.typeText("txtEntry", "ab7");
    });
    EXPECT_FALSE(frmPassWord::run(rs));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(rs.ProgramEnded);
    EXPECT_EQ(rs.AccessLevel, 0);
}

TEST_F(PasswordWindow, EscEndsTheProgram) {
    storeBoth();
    tp.ui.onModal("frmPassWord", [](ModalWindow& m) {
        WindowDriver w(dynamic_cast<QWidget&>(m));
        EXPECT_EQ(w.find("Command1")->toolTip().toStdString(), " Click Here If You Do Not Wish To Run Quillastep ");
        w.click("Command1");
    });
    EXPECT_FALSE(frmPassWord::run(rs));
    EXPECT_EQ(ended, 1);
}

TEST_F(PasswordWindow, FirstStartSetsBothPasswordsWithoutTheWindow) {
    // No window handler is registered, since the setup prompts grant access by themselves.
    tp.ui.answer(AnsOK, "Quillastep PassWord Setup").type("abcd").type("abcd").type("wxyz").type("wxyz");
    EXPECT_TRUE(frmPassWord::run(rs));
    EXPECT_EQ(rs.AccessLevel, 2);
    EXPECT_EQ(backgroundShown, 1);
    EXPECT_TRUE(VerifyPassword(ReadLevelPasswords(rs.DataRoot).level1Hash, "abcd"));
}

}  // namespace
}  // namespace quill
