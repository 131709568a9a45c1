// The memo and message editor: modes, limits, and the last e-mail message file.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "core/MemoInput.h"
#include "core/RunState.h"
#include "core/windows/frmInput.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

struct InputWindow : test::ProgramFixture {
    InputWindow() {
        test::ensureQtApp();
        rs.LocationFolder = dir.path();
    }
    // Opens the editor in a mode, lets `act` work it, and returns what the box held.
    std::string run(const std::string& mode, const std::function<void(WindowDriver&)>& act) {
        rs.CallerKind = mode;
        std::string shown;
        tp.ui.onModal("frmInput", [&](ModalWindow& w) {
            WindowDriver d(w);
            act(d);
            shown = d.text("txt1");
            if (dynamic_cast<QWidget&>(w).isVisible()) d.click("cmdCommand(0)");
        });
        frmInput::run(rs);
        return shown;
    }
};

TEST_F(InputWindow, ModesStartTextAndLengthLimits) {
    struct Case { const char* mode; std::size_t limit; bool startsEmpty; };
    for (const Case& c : {Case{"C", 140, true}, Case{"S", 298, false}, Case{"F", 298, false}}) {
        rs.MemoText = "Prefers Tuesday classes";
        std::string start, after;
        run(c.mode, [&](WindowDriver& d) {
            start = d.text("txt1");
            d.setText("txt1", std::string(400, 'x'));
            after = d.text("txt1");
        });
        EXPECT_EQ(c.startsEmpty ? "" : "Prefers Tuesday classes", start) << c.mode;
        EXPECT_EQ(c.limit, after.size()) << c.mode;
        EXPECT_EQ(std::string(c.limit, 'x'), rs.MemoText) << c.mode;
    }
    // Typing at the limit adds nothing more.
    rs.MemoText = std::string(139, 'a');
    auto text = run("S", [](WindowDriver& d) { d.setText("txt1", std::string(297, 'a')); d.typeText("txt1", "bcd"); });
    EXPECT_EQ("b" + std::string(297, 'a'), text);   // typed at the cursor, the rest refused
}

TEST_F(InputWindow, EnterMovesOnCtrlEnterBreaksTheLineAndEscSavesNothing) {
    rs.MemoText = "";
    run("X", [](WindowDriver& d) {
        d.typeText("txt1", "Line one");
        d.key("txt1", Qt::Key_Return, Qt::ControlModifier, "\r");
        d.typeText("txt1", "two");
        d.key("txt1", Qt::Key_Return, Qt::NoModifier, "\r");
    });
    EXPECT_EQ("Line one\r\ntwo", rs.MemoText);

    run("S", [](WindowDriver& d) { d.setText("txt1", "changed"); d.click("cmdCommand(1)"); });
    EXPECT_EQ(".", rs.MemoText);
    EXPECT_FALSE(std::filesystem::exists(dir / "LastE-MailMessage.txt"));   // a memo is not an e-mail
}

TEST_F(InputWindow, OnlyAnEmailMessageIsKeptAndOfferedNextTime) {
    rs.MemoText = "Dear parents,";
    tp.ui.answer(AnsNo, "Bulk E-Mail Message.");
    run("E", [](WindowDriver& d) { d.setText("txt1", "Recital on Friday.\nBring shoes."); });
    EXPECT_EQ("", rs.CallerKind);
    EXPECT_EQ("Recital on Friday.\r\nBring shoes.", dir.read("LastE-MailMessage.txt"));

    rs.MemoText = "Hello";
    tp.ui.answer(AnsYes, "Bulk E-Mail Message.");
    auto shown = run("E", [](WindowDriver&) {});
    EXPECT_EQ("HelloRecital on Friday.\nBring shoes.\n", shown);

    const std::string kept = dir.read("LastE-MailMessage.txt");
    EXPECT_EQ("HelloRecital on Friday.\r\nBring shoes.\r\n", kept);
    rs.MemoText = "Owes for costume";
    run("S", [](WindowDriver&) {});
    EXPECT_EQ("Owes for costume", rs.MemoText);
    EXPECT_EQ(kept, dir.read("LastE-MailMessage.txt"));
}

// The editor's rules without the window.
TEST(MemoInputTest, ModesAndLimits) {
    struct Case { const char* caller; int limit; bool email; const char* start; };
    for (const Case& c : {Case{"S", 298, false, "Likes tap"}, Case{"F", 298, false, "Likes tap"},
                          Case{"C", 140, false, ""}, Case{"E", 0, true, "Likes tap"}, Case{"M", 0, false, "Likes tap"}}) {
        MemoInput m(c.caller);
        EXPECT_EQ(m.maxLength(), c.limit) << c.caller;
        EXPECT_EQ(m.isEmailMessage(), c.email) << c.caller;
        EXPECT_EQ(m.startText("Likes tap"), c.start) << c.caller;
    }
}

TEST(MemoInputTest, WhatIsEnteredBeyondTheLimitIsTakenOffBeforeTheCursor) {
    MemoInput card("C");   // 140
    // 139 kept characters, then "xyz" typed after the fifth: only "x" fits
    std::string text = std::string(5, 'a') + "xyz" + std::string(134, 'a');
    auto e = card.limit(text, 8);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.text, std::string(5, 'a') + "x" + std::string(134, 'a'));
    EXPECT_EQ(e.cursor, 6u);
    // a line break counts two: 138 letters and one break fill the 140
    e = card.limit(std::string(69, 'b') + "\n" + std::string(69, 'b') + "c", 140);
    EXPECT_EQ(e.text, std::string(69, 'b') + "\n" + std::string(69, 'b'));
    EXPECT_EQ(MemoInput::KeptLength(e.text), 140u);
    // nothing before the cursor to take: the end goes
    e = card.limit(std::string(150, 'd'), 0);
    EXPECT_EQ(e.text, std::string(140, 'd'));
    EXPECT_EQ(e.cursor, 140u);
    // within the limit, or no limit: unchanged
    EXPECT_FALSE(card.limit(std::string(140, 'd'), 3).changed);
    EXPECT_FALSE(MemoInput("E").limit(std::string(5000, 'd'), 3).changed);
}

TEST(MemoInputTest, KeptTextAndTheLastEmailMessage) {
    test::TempDir dir;
    EXPECT_EQ(MemoInput::Kept("one\ntwo"), "one\r\ntwo");
    EXPECT_EQ(MemoInput::EditorText("one\r\ntwo\rthree"), "one\ntwo\nthree");
    EXPECT_EQ(MemoInput::LastMessage(dir.path()), "");
    EXPECT_TRUE(std::filesystem::exists(dir / "LastE-MailMessage.txt"));   // created when missing
    EXPECT_TRUE(MemoInput("S").keepAsLastMessage(dir.path(), "a memo"));
    EXPECT_EQ(dir.read("LastE-MailMessage.txt"), "");   // a memo is not an e-mail
    EXPECT_TRUE(MemoInput("E").keepAsLastMessage(dir.path(), "Dear all,\r\nsee you"));
    EXPECT_EQ(MemoInput::LastMessage(dir.path()), "Dear all,\r\nsee you\r\n");
}

}  // namespace
}  // namespace quill
