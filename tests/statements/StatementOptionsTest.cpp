// The statement options (return address, due and statement dates, the please-return and
// previous-statement lines) and the statement messages, with their files byte for byte.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "common/Text1252.h"
#include "statements/StatementConfiguration.h"
#include "statements/StatementMessages.h"

namespace quill::test {
namespace {

// Changes the statement options and messages through their rules, then compares the returned text,
// the shared state and the bytes on disk. The due date and the please-return switch live in rs,
// while the statement date, the return address switch and the previous-statement switch live in
// Statements(rs). Saving and loading are separate steps for the return address: the switch follows
// what is read from the file, so a save shows there after the next read. A new message is
// shortened, split in two lines and stored, with a Script giving the replies and checking the box
// titles.
class StatementOptions : public StatementFixture {};

TEST_F(StatementOptions, TheReturnAddressFileIsMadeWhenMissingAndHoldsThirtyFourCharactersALine) {
    auto rec = LoadReturnAddress(rs);
    EXPECT_TRUE(exists("Address7.dat"));
    EXPECT_EQ(file("Address7.dat"), "");
    EXPECT_EQ(Trim(rec.Line1), "");
    EXPECT_EQ(Statements(rs).ReturnAddressOn, 0);

    Asked asked;
    ASSERT_TRUE(AnswerWith(SaveReturnAddress(rs, "Main Street Dance Academy of Fine Arts", "", "555-0100"), {Reply::OK},
                           &asked));
    EXPECT_EQ("[Quillastep Ok . . .] Operation has been completed.\n", asked.transcript());
    const std::string bytes = file("Address7.dat");
    // The file is three fields of 34 characters with no separators, 102 bytes in all. The first
    // line typed has 38 characters, so "Arts" is cut off and the blank before it stays as the
    // 34th. The telephone is 8 characters and gets 26 blanks.
    EXPECT_EQ(bytes, "Main Street Dance Academy of Fine " + std::string(34, ' ') + "555-0100" + std::string(26, ' '));
    // Saving leaves the switch alone; reading the file sets it.
    EXPECT_EQ(Statements(rs).ReturnAddressOn, 0);
    ReadReturnAddress(rs);
    // The switch is -1 when on and 0 when off, so a comparison with 1 would miss it.
    EXPECT_EQ(Statements(rs).ReturnAddressOn, -1);

    // A line 1 that begins with three blanks turns it off; a short file is remade empty.
    AnswerWith(SaveReturnAddress(rs, "   Dance", "Line 2", ""), {Reply::OK});
    EXPECT_EQ(LoadReturnAddress(rs).Line2, PadField("Line 2", 34));
    EXPECT_EQ(Statements(rs).ReturnAddressOn, 0);
    dir.write("Address7.dat", std::string(99, 'x'));
    LoadReturnAddress(rs);
    EXPECT_EQ(file("Address7.dat"), "");
}

struct DateCase {
    const char* typed;
    const char* kept;       // DueDate afterwards
    const char* message;    // the box's title
};

TEST_F(StatementOptions, TheDueDateIsTakenInTheDateFormatOrRefused) {
    // The order matters. The first case leaves Oct 15 2026 in DueDate, so the empty value after
    // the second shows that a refused entry clears the old date instead of keeping it.
    const DateCase cases[] = {
        {"10/15/2026", "Oct 15 2026", "Quillastep Ok . . ."},
        {"3/15/2026", "", "Quillastep Data Entry Problem"},
        {"2026-13-45", "", "Quillastep Data Entry Problem"},
    };
    for (const auto& c : cases) {
        Asked asked;
        const std::string box = AnswerWith(AcceptDueDate(rs, c.typed), {Reply::OK}, &asked);
        EXPECT_EQ(rs.DueDate, c.kept) << c.typed;
        // The returned text must equal the stored date, and is empty after a refusal.
        EXPECT_EQ(box, c.kept) << c.typed;
        ASSERT_EQ(asked.prompts.size(), 1u);
        EXPECT_EQ(asked.prompts[0].box.title, c.message) << c.typed;
    }
    AnswerWith(CancelDueDate(rs), {Reply::OK});
    EXPECT_EQ(rs.DueDate, "");
}

TEST_F(StatementOptions, TheStatementDateFallsBackToTodayWithABeepOrAMessage) {
    Asked done;
    EXPECT_EQ(AnswerWith(AcceptStatementDate(rs, "November 3, 2026"), {Reply::OK}, &done), "Nov 03 2026");
    EXPECT_EQ("[Quillastep Ok . . .] Operation has been completed.\n", done.transcript());
    Asked asked;
    // The call before this one returned Nov 03 2026, so Oct 01 2026 must be today's date from the
    // fixture's clock and not the earlier entry. The beep is the whole reaction, hence the empty
    // reply list.
    EXPECT_EQ(AnswerWith(AcceptStatementDate(rs, "not a date at all"), {}, &asked), "Oct 01 2026");
    EXPECT_EQ(asked.beeps, 1);
    EXPECT_TRUE(asked.prompts.empty());
    EXPECT_TRUE(tp.ui.messages().empty());
    asked = {};
    EXPECT_EQ(AnswerWith(AcceptStatementDate(rs, "11/3/26"), {Reply::OK}, &asked), "Oct 01 2026");
    EXPECT_EQ("Quillastep Data Entry Problem", asked.prompts.at(0).box.title);
    EXPECT_EQ(Statements(rs).StatementDate, "Oct 01 2026");
}

TEST_F(StatementOptions, ThePleaseReturnLineIsSavedAndThePreviousLineIsNot) {
    EXPECT_EQ(AnswerWith(SetPleaseReturnLine(rs, false), {Reply::OK}),
              "The current setting is OFF- do NOT include the line.");
    EXPECT_EQ(rs.PleaseReturnLine, 0);
    EXPECT_NE(file("QSWSTUD.INI").find("PleaseReturn=0"), std::string::npos);
    // This wording has two hyphens with blanks around them, while the text returned on setting has
    // one, so the two can't be compared with each other.
    EXPECT_EQ(PleaseReturnState(rs), "The current setting is OFF -- do NOT include the line.");
    // Returns its text at once and asks nothing, so no AnswerWith is needed.
    EXPECT_EQ(SetPreviousStatementLine(rs, true), "Current Setting is YES.");
    EXPECT_EQ(Statements(rs).PreviousStatementLine, -1);
}

struct CutCase {
    std::string text, line1, line2;
};

TEST(StatementMessageCut, LinesOfAtMostSixtyFiveCharacters) {
    const std::string s65(65, 'a');
    // 66 characters, one too many for a line. The cut goes back to the blank after the 59 b's and
    // drops it, leaving 59 and 6 characters.
    const std::string s66 = std::string(59, 'b') + " " + std::string(6, 'c');
    const CutCase cases[] = {
        {s65, s65, ""},
        {s66, std::string(59, 'b'), std::string(6, 'c')},
        {"Short one.", "Short one.", ""},
        // No blank to break at: cut at the line's width.
        {std::string(70, 'x'), std::string(65, 'x'), std::string(5, 'x')},
    };
    for (const auto& c : cases) {
        const auto lines = CutStatementMessage(c.text);
        EXPECT_EQ(lines.Line1, c.line1) << c.text;
        EXPECT_EQ(lines.Line2, c.line2) << c.text;
    }
}

TEST_F(StatementOptions, ANewMessageIsCutToOneHundredThirtyAndSavedQuoted) {
    auto list = GetStatementMessages(rs);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(exists("StatementMessage.txt"));
    const std::string typed = std::string(60, 'm') + " " + std::string(79, 'n');   // 140 characters
    Script sc;
    // The three replies close the warning about the length, agree to save, and close the box that
    // shows the result.
    sc.answer(Reply::OK, "Statement message Problem")
        .answer(Reply::Yes, "Statement Message")
        .answer(Reply::OK, "Statement Message");
    MessageLines lines;
    auto r = sc.run(AcceptStatementMessage(rs, typed, list, lines));
    EXPECT_EQ(r.Outcome, MessageOutcome::Accepted);
    EXPECT_EQ(r.Text.size(), 130u);
    EXPECT_EQ(lines.Line1, std::string(60, 'm'));
    // The first 130 characters are 60 m's, the blank and 69 n's. Breaking at the blank leaves 60
    // and 69.
    EXPECT_EQ(lines.Line2, std::string(69, 'n'));
    EXPECT_EQ(file("StatementMessage.txt"), "\"" + typed.substr(0, 130) + "\"\r\n");
    // A message of the list asks nothing; Cancel at the save question empties the lines.
    sc.answer(Reply::OK, "Statement Message");
    sc.run(AcceptStatementMessage(rs, "Payment is due upon receipt.", DefaultStatementMessages(), lines));
    EXPECT_EQ(lines.Line1, "Payment is due upon receipt.");
    sc.answer(Reply::Cancel, "Statement Message");
    EXPECT_EQ(sc.run(AcceptStatementMessage(rs, "Something new", {}, lines)).Outcome, MessageOutcome::Cancelled);
    EXPECT_EQ(lines.Line1, "");
    // The script keeps its questions from run to run. The first run asked three, at 0 to 2, so
    // index 3 is the box for the message from the list.
    EXPECT_EQ(sc.asked.prompts.at(3).box.text,
              "Here is how your message will appear:\r\n\r\nPayment is due upon receipt.\r\n\r\n\r\n"
              "(If you need to change it, click the Include A Message check box twice.)");
    // Empty text: a beep and nothing else.
    lines.Line1 = "kept?";
    // Drops the questions kept so far, so that the counts below belong to the next run alone.
    sc.clear();
    EXPECT_EQ(sc.run(AcceptStatementMessage(rs, "", {}, lines)).Outcome, MessageOutcome::Emptied);
    EXPECT_EQ(lines.Line1, "");
    EXPECT_EQ(sc.asked.beeps, 1);
    EXPECT_TRUE(sc.asked.prompts.empty());
}

TEST_F(StatementOptions, MaintenanceLeavesTheFiveDefaults) {
    dir.write("StatementMessage.txt", "\"Mine\"\r\n");
    Script sc;
    sc.answer(Reply::No, "Delete Statement Messages");
    EXPECT_FALSE(sc.run(ResetStatementMessages(rs)));
    EXPECT_EQ(file("StatementMessage.txt"), "\"Mine\"\r\n");
    sc.answer(Reply::Yes, "Delete Statement Messages").answer(Reply::OK, "Quillastep Ok . . .");
    // Yes replaces the whole file, so messages the user added are lost along with the rest.
    EXPECT_TRUE(sc.run(ResetStatementMessages(rs)));
    EXPECT_EQ(file("StatementMessage.txt"),
              "\"Payment is due upon receipt.\"\r\n"
              "\"Please call the number listed above if you have any questions.\"\r\n"
              "\"Thank you for trusting us with your child's dance training.\"\r\n"
              "\"Thank you for your prompt payment.\"\r\n"
              "\"Your child's dance experience is our #1 concern.\"\r\n");
    // Reading takes off the quotes and line ends again and keeps the order of the file.
    EXPECT_EQ(GetStatementMessages(rs), DefaultStatementMessages());
}

}  // namespace
}  // namespace quill::test
