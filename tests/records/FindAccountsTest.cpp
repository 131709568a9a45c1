// Finding a student by number or name, and the search of "A File of Some Friends".
#include <gtest/gtest.h>

#include <filesystem>

#include "common/RecordFile.h"
#include "support/Fixtures.h"
#include "books/FriendRecord.h"
#include "records/RecordFiles.h"
#include "records/windows/FindAccounts.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Compared whole against the prompt in the log, so the line breaks and the double space count as
// much as the words.
const std::string FindPrompt =
    "Enter the Number of the Student or any part of the Name of the Student you want to find.\r\n\r\n"
    "(The search is NOT case sensitive.)";
const std::string FriendsTitle = "Quillastep \"Find\" Problem";

// The search text goes in three times exactly as it was typed: a search for "lane" must read
// "lane" here even though the search itself ignores case.
std::string FriendsQuestion(const std::string& t) {
    return "Sorry, can't find a Name " + t +
           ".\r\n\r\nWhen you enter any part of a name, Quillastep\r\nwill Find all records containing that entry.  In "
           "this instance,\r\nQuillastep could not find " + t +
           " in any of your\r\ndata files.  The search is NOT Case Sensitive.\r\n\r\nWould you like Quillastep to look for " +
           t + "\r\nin \"A File of Some Friends\"?";
}

// The numbers are stored as 42, 7, 13, so a test can tell file order from number order. "LANE,
// ANN" and "Delane, Tim" both contain "lane" and "Bright, Sam" does not, which gives a name search
// two hits with a miss between them. The NonStud folder is made without a file in it.
struct FindAccountsTest : test::ProgramFixture {
    FindAccountsTest() {
        std::filesystem::create_directories(dir.path() / "NonStud");
        writeStudents({test::MakeStudent(42, {"LANE, ANN"}), test::MakeStudent(7, {"Bright, Sam"}),
                       test::MakeStudent(13, {"Delane, Tim"})});
        OpenStudentFile(rs);
    }
    void writeFriends(const std::vector<std::string>& names) {
        std::vector<std::string> raws;
        for (const auto& n : names) {
            FriendRecord f;
            f.Name = n;
            raws.push_back(f.encode());
        }
        // Sets only the names, so a friend's number stays at its default and is shown as 0. The
        // records are written with a length of 600.
        RecordFile::rebuild(dir.path() / "NonStud" / "NonStuds.Dat", 600, raws);
    }
};

TEST_F(FindAccountsTest, ANumberFindsThatStudent) {
    // All three entries must lead to student 42: letters after the digits are dropped, and 41.6 is
    // rounded to 42, not cut to 41.
    for (const char* entry : {"42", "42abc", "41.6"}) {
        tp.ui.clear();
        tp.ui.type(std::string(entry), "Find A Student").answer(AnsOK, "Found . . .");
        FindStudent(rs);
        // Two entries are the prompt and one box. A hit by number offers OK alone, because there
        // is nothing further to search for.
        ASSERT_EQ(tp.ui.log().size(), 2u) << entry;
        EXPECT_EQ(tp.ui.log()[0].text, FindPrompt);
        EXPECT_EQ(tp.ui.log()[1].text, "42 LANE, ANN");
        EXPECT_EQ(tp.ui.log()[1].buttons, MsgButtons::OK);
    }
}

TEST_F(FindAccountsTest, OutOfRangeOrEmptyEntriesEndSilently) {
    // One entry above the accepted range, one below it, an empty one, and no value at all, which
    // stands for a cancelled prompt. The prompt itself is the single log entry, so no message may
    // follow.
    for (std::optional<std::string> entry : {std::optional<std::string>("32001"), std::optional<std::string>("-5"),
                                             std::optional<std::string>(""), std::optional<std::string>()}) {
        tp.ui.clear();
        tp.ui.type(entry);
        FindStudent(rs);
        EXPECT_EQ(tp.ui.log().size(), 1u);
    }
}

TEST_F(FindAccountsTest, AnUnknownNumberIsReported) {
    tp.ui.type(std::string("99")).answer(AnsOK, "Quillastep Data Entry Problem");
    FindStudent(rs);
    // The number stays in the state after the failed lookup.
    EXPECT_EQ(rs.LookupNumber, 99);
    EXPECT_EQ(tp.ui.messages().at(0).text.substr(0, 33), "Quillastep can't find Student 99.");
}

// Yes at a hit means go on. The hits come in file order, 42 before 13, and the friends question
// follows once the last record has been passed, even though hits were shown.
TEST_F(FindAccountsTest, ANameSearchShowsEveryHitThenOffersTheFriends) {
    tp.ui.type(std::string("lane"))
        .answer(AnsYes, "Found . . .")
        .answer(AnsYes, "Found . . .")
        .answer(AnsNo, FriendsTitle);
    std::string before = rs.EntryProblemText;
    FindStudent(rs);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "42 LANE, ANN\r\n\r\nDo you want to continue to search?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].text, "13 Delane, Tim\r\n\r\nDo you want to continue to search?");
    EXPECT_EQ(boxes[2].text, FriendsQuestion("lane"));
    EXPECT_EQ(boxes[2].icon, MsgIcon::Error);
    EXPECT_EQ(boxes[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(tp.ui.beeps(), 2);
    EXPECT_EQ(rs.EntryProblemText, "");
    // The state keeps the last answer given, here the No to the friends question.
    EXPECT_EQ(rs.Answer, AnsNo);
}

// Student 13 would match as well, so a single box proves that No skips both the remaining records
// and the friends question.
TEST_F(FindAccountsTest, NoToAHitEndsTheWholeSearch) {
    tp.ui.type(std::string("LANE")).answer(AnsNo, "Found . . .");
    FindStudent(rs);
    EXPECT_EQ(tp.ui.messages().size(), 1u);
}

// The closing message appears although "Oldlane, Kim" was found and shown, since Yes at a hit asks
// for more and "Smith, Jo" does not match. The search text is passed by reference and comes back
// empty.
TEST_F(FindAccountsTest, TheFriendsSearchShowsItsHitsThenSaysWhenNothingMoreIsFound) {
    writeFriends({"Oldlane, Kim", "Smith, Jo"});
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsYes, "Found in \"A File of Some Friends\"").answer(AnsOK, FriendsTitle);
    std::string text = "lane";
    FindInFileOfFriends(rs, text);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "0 Oldlane, Kim\r\n\r\nDo you want to continue to search in A File of Friends?");
    EXPECT_EQ(boxes[2].text, "Sorry, can't find the Name you are looking for, lane, in \"A File of Some Friends\".");
    EXPECT_EQ(boxes[2].buttons, MsgButtons::OK);
    EXPECT_EQ(text, "");
}

// Both names match, so the second one going unshown is the effect of the No. There is no closing
// message in this case, but the text is emptied all the same.
TEST_F(FindAccountsTest, NoInTheFriendsSearchStopsIt) {
    writeFriends({"Oldlane, Kim", "Newlane, Bo"});
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsNo, "Found in \"A File of Some Friends\"");
    std::string text = "lane";
    FindInFileOfFriends(rs, text);
    EXPECT_EQ(tp.ui.messages().size(), 2u);
    EXPECT_EQ(text, "");
}

// The fixture made the folder and no file. Either spelling of the extension passes, which matters
// where file names are case sensitive.
TEST_F(FindAccountsTest, AMissingFriendsFileIsCreatedAndFindsNothing) {
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsOK, FriendsTitle);
    std::string text = "zz";
    FindInFileOfFriends(rs, text);
    EXPECT_TRUE(fs::exists(dir.path() / "NonStud" / "NonStuds.dat") || fs::exists(dir.path() / "NonStud" / "NonStuds.Dat"));
}

}  // namespace
}  // namespace quill
