// Finding a student, the friends search, names, rounding, sorting, the transaction file and
// the category lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPlatform.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "records/FriendRecord.h"
#include "records/RecordFiles.h"
#include "records/windows/FindAccounts.h"
#include "posting/Transactions.h"
#include "common/Names.h"
#include "common/Sort.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "posting/PostingState.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The tests compare this text in full, blank line included.
const std::string FindPrompt =
    "Enter the Number of the Student or any part of the Name of the Student you want to find.\r\n\r\n"
    "(The search is NOT case sensitive.)";
const std::string FriendsTitle = "Quillastep \"Find\" Problem";

// Builds the expected question with the text repeated in its three places, unchanged in case.
std::string FriendsQuestion(const std::string& t) {
    return "Sorry, can't find a Name " + t +
           ".\r\n\r\nWhen you enter any part of a name, Quillastep\r\nwill Find all records containing that entry.  In "
           "this instance,\r\nQuillastep could not find " + t +
           " in any of your\r\ndata files.  The search is NOT Case Sensitive.\r\n\r\nWould you like Quillastep to look for " +
           t + "\r\nin \"A File of Some Friends\"?";
}

// Members are initialized in the order they are declared, so tp has to stand before st, which is
// built from it. Derived fixtures add their own files and balances after this constructor has run.
struct HelpersTest : ::testing::Test {
    test::TestPlatform tp;
    test::TempDir dir;
    RunState st{tp};
    HelpersTest() {
        // Two places matter here: the students lie in the location folder, while the friends file
        // lies in NonStud directly below the data root. Both have to be set before a file is
        // opened through the state.
        st.DataRoot = dir.path();
        st.LocationFolder = dir.path() / "0000-00" / "STUDIO1";
        fs::create_directories(st.LocationFolder);
        fs::create_directories(dir.path() / "NonStud");
        std::vector<std::string> raws;
        // The order 42, 7, 13 is deliberate: name searches are expected to report hits in this
        // order, not by number.
        for (auto [n, name] : std::vector<std::pair<int, std::string>>{
                 {42, "LANE, ANN"}, {7, "Bright, Sam"}, {13, "Delane, Tim"}}) {
            StudentRecord s;
            s.Number = static_cast<std::int16_t>(n);
            s.Name = name;
            raws.push_back(s.encode());
        }
        RecordFile::rebuild(st.LocationFolder / "STUDENTS.DAT", 600, raws);
        // Comes after the rebuild, so that the file being opened already holds the three students.
        OpenStudentFile(st);
    }
    // Replaces the whole friends file. Numbers are not set, so hits are shown with a 0 before the
    // name.
    void writeFriends(const std::vector<std::string>& names) {
        std::vector<std::string> raws;
        for (const auto& n : names) {
            FriendRecord f;
            f.Name = n;
            raws.push_back(f.encode());
        }
        RecordFile::rebuild(dir.path() / "NonStud" / "NonStuds.Dat", 600, raws);
    }
};

TEST_F(HelpersTest, ANumberFindsThatStudent) {
    // The entry is read as a number from its start: "42abc" gives 42, and "41.6" rounds up to 42.
    for (const char* entry : {"42", "42abc", "41.6"}) {
        tp.ui.clear();
        tp.ui.type(std::string(entry), "Find A Student").answer(AnsOK, "Found . . .");
        FindStudent(st);
        ASSERT_EQ(tp.ui.log().size(), 2u) << entry;
        EXPECT_EQ(tp.ui.log()[0].text, FindPrompt);
        EXPECT_EQ(tp.ui.log()[1].text, "42 LANE, ANN");
        EXPECT_EQ(tp.ui.log()[1].buttons, MsgButtons::OK);
    }
}

TEST_F(HelpersTest, OutOfRangeOrEmptyEntriesEndSilently) {
    // 32001 and -5 fall outside the accepted numbers; the last two are an empty entry and a
    // cancelled prompt. Each must stop after the prompt, with no message.
    for (std::optional<std::string> entry : {std::optional<std::string>("32001"), std::optional<std::string>("-5"),
                                             std::optional<std::string>(""), std::optional<std::string>()}) {
        tp.ui.clear();
        tp.ui.type(entry);
        FindStudent(st);
        EXPECT_EQ(tp.ui.log().size(), 1u);
    }
}

// 99 is an acceptable number without a record, so unlike 32001 it is reported. Only the first 33
// characters are compared, which is that first sentence.
TEST_F(HelpersTest, AnUnknownNumberIsReported) {
    tp.ui.type(std::string("99")).answer(AnsOK, "Quillastep Data Entry Problem");
    FindStudent(st);
    EXPECT_EQ(st.LookupNumber, 99);
    EXPECT_EQ(tp.ui.messages().at(0).text.substr(0, 33), "Quillastep can't find Student 99.");
}

// The queued answers follow the path: Yes at 42, Yes at 13, then No to the friends question, which
// ends the command. "Bright, Sam" lies between the hits and must raise no box.
TEST_F(HelpersTest, ANameSearchShowsEveryHitThenOffersTheFriends) {
    tp.ui.type(std::string("lane"))
        .answer(AnsYes, "Found . . .")
        .answer(AnsYes, "Found . . .")
        .answer(AnsNo, FriendsTitle);
    std::string before = st.EntryProblemText;
    FindStudent(st);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "42 LANE, ANN\r\n\r\nDo you want to continue to search?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].text, "13 Delane, Tim\r\n\r\nDo you want to continue to search?");
    EXPECT_EQ(boxes[2].text, FriendsQuestion("lane"));
    EXPECT_EQ(boxes[2].icon, MsgIcon::Error);
    EXPECT_EQ(boxes[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(tp.ui.beeps(), 2);
    EXPECT_EQ(st.EntryProblemText, "");
    // The answer left in the state is the one to the last box.
    EXPECT_EQ(st.Answer, AnsNo);
}

// "LANE" matches two students. One box in all shows that No leaves out the second hit and the
// friends question too.
TEST_F(HelpersTest, NoToAHitEndsTheWholeSearch) {
    tp.ui.type(std::string("LANE")).answer(AnsNo, "Found . . .");
    FindStudent(st);
    EXPECT_EQ(tp.ui.messages().size(), 1u);
}

// Three boxes in order: the question, the hit, and the statement that nothing more was found,
// which comes because the hit was answered with Yes. The caller's text is emptied at the end.
TEST_F(HelpersTest, TheFriendsSearchShowsItsHitsThenSaysWhenNothingMoreIsFound) {
    writeFriends({"Oldlane, Kim", "Smith, Jo"});
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsYes, "Found in \"A File of Some Friends\"").answer(AnsOK, FriendsTitle);
    std::string text = "lane";
    FindInFileOfFriends(st, text);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "0 Oldlane, Kim\r\n\r\nDo you want to continue to search in A File of Friends?");
    EXPECT_EQ(boxes[2].text, "Sorry, can't find the Name you are looking for, lane, in \"A File of Some Friends\".");
    EXPECT_EQ(boxes[2].buttons, MsgButtons::OK);
    EXPECT_EQ(text, "");
}

// With two matching friends, No at the first must leave the second unseen and give no closing
// statement; the text is still emptied.
TEST_F(HelpersTest, NoInTheFriendsSearchStopsIt) {
    writeFriends({"Oldlane, Kim", "Newlane, Bo"});
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsNo, "Found in \"A File of Some Friends\"");
    std::string text = "lane";
    FindInFileOfFriends(st, text);
    EXPECT_EQ(tp.ui.messages().size(), 2u);
    EXPECT_EQ(text, "");
}

// NonStud exists but holds no file, so the search has to create one before it can find nothing in
// it. The test accepts both spellings of the extension.
TEST_F(HelpersTest, AMissingFriendsFileIsCreatedAndFindsNothing) {
    tp.ui.answer(AnsYes, FriendsTitle).answer(AnsOK, FriendsTitle);
    std::string text = "zz";
    FindInFileOfFriends(st, text);
    EXPECT_TRUE(fs::exists(dir.path() / "NonStud" / "NonStuds.dat") || fs::exists(dir.path() / "NonStud" / "NonStuds.Dat"));
}

// The part before the comma moves to the end. Blanks after the comma are dropped, however many
// there are, and a name without a comma is returned as it is. With nothing after the comma the
// joining blank remains, so "Lane," becomes " Lane".
TEST(FirstNameFirstTest, StoredNamesInReadingOrder) {
    EXPECT_EQ(FirstNameFirst("Lane, Ann"), "Ann Lane");
    EXPECT_EQ(FirstNameFirst("Lane,Ann"), "Ann Lane");
    EXPECT_EQ(FirstNameFirst("Lane,   Ann Marie"), "Ann Marie Lane");
    EXPECT_EQ(FirstNameFirst("Cher"), "Cher");
    EXPECT_EQ(FirstNameFirst("Lane,"), " Lane");
}

TEST(RoundToCentsTest, HalvesRoundUp) {
    EXPECT_EQ(RoundToCents(Money::fromRaw(50)), Money::fromCents(1));       // 0.005
    EXPECT_EQ(RoundToCents(Money::fromRaw(-50)), Money::fromCents(0));      // -0.005
    EXPECT_EQ(RoundToCents(Money::fromRaw(101240)), Money::fromCents(1012));
    EXPECT_EQ(RoundToCents(Money::fromRaw(23450)), Money::fromCents(235));
    EXPECT_EQ(RoundToCents(Money::fromRaw(-23450)), Money::fromCents(-234));
}

// Capitals sort before small letters because their codes are lower: A is 65, a is 97, b is 98. A
// single element is left as it is, and equal numbers are all kept.
TEST(SortArrayTest, AscendingByCharacterCodeAndStable) {
    std::vector<std::string> texts{"b", "A", "a"};
    SortArray(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "a", "b"}));
    std::vector<std::string> one{"z"};
    SortArray(one);
    EXPECT_EQ(one, std::vector<std::string>{"z"});
    std::vector<int> numbers{10, -2, 3, 3, 0};
    SortArray(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{-2, 0, 3, 3, 10}));
}

// Opening creates the file when it is absent and reports no records. The count then follows from
// the size: 660 bytes make 2 records of 330 each, even though they hold nothing but blanks. The
// second opening must not empty the file.
TEST_F(HelpersTest, OpeningAMissingTransactionFileCreatesIt) {
    EXPECT_TRUE(OpenTransFile(st));
    EXPECT_EQ(st.TransCount, 0);
    EXPECT_TRUE(fs::exists(st.LocationFolder / "TRANS.DAT"));
    ASSERT_TRUE(AppendToFile(st.LocationFolder / "TRANS.DAT", std::string(660, ' ')));
    EXPECT_TRUE(OpenTransFile(st));
    EXPECT_EQ(st.TransCount, 2);
}

// Adds a category file and balances to the student fixture. The file has 60 lines: 20 quoted
// labels, 20 zeros and 20 quoted V entries. Slots 1 to 4 each get a different status, so that each
// way of showing an amount occurs once.
struct CategoryLinesTest : HelpersTest {
    CategoryLinesTest() {
        std::string months;
        for (int i = 1; i <= 20; ++i) {
            std::string n = std::to_string(i);
            // A label has 12 characters: the number in two places, a blank, and nine more for the
            // name or the dashes. Slot 1 gives " 1 CAT1     " and slot 5 gives " 5 ---------".
            std::string label = (i < 10 ? " " : "") + n + " " + (i <= 4 ? std::string("CAT") + n + "     " : "---------");
            months += "\"" + label + "\"\r\n";
        }
        for (int i = 1; i <= 20; ++i) months += "0\r\n";
        for (int i = 1; i <= 20; ++i) months += "\"V\"\r\n";
        dir.write("0000-00/STUDIO1/MONTHS.DAT", months);
        // Every slot starts as V, which shows as "- 0 -"; the slots set below override that. Slot
        // 3 has status P along with a balance of 99.99, to prove that the balance is neither shown
        // nor added.
        Records(st).StudentStatus.fill('V');
        Records(st).StudentStatus[1] = '+';
        Records(st).StudentBalances[1] = Money::fromCents(4550);
        Records(st).StudentStatus[2] = '-';
        Records(st).StudentBalances[2] = Money::fromCents(-1000);
        Records(st).StudentStatus[3] = 'P';
        Records(st).StudentBalances[3] = Money::fromCents(9999);
        Records(st).StudentStatus[4] = 'Z';
        Records(st).StudentBalances[4] = Money::fromCents(123456789);
    }
};

TEST_F(CategoryLinesTest, LinesOfTheShownStudent) {
    st.CallerKind = "S";
    BuildCategoryLines(st);
    // After the label come two blanks and then the amount, set to the right in nine places. A
    // negative balance is shown in parentheses without a minus sign.
    EXPECT_EQ(Posting(st).CategoryLines[1], " 1 CAT1     " "  " "   $45.50");
    EXPECT_EQ(Posting(st).CategoryLines[2], " 2 CAT2     " "  " " ($10.00)");
    EXPECT_EQ(Posting(st).CategoryLines[3], " 3 CAT3     " "  " "     Paid");
    EXPECT_EQ(Posting(st).CategoryLines[4], " 4 CAT4     " "  " "$1,234,567.89");   // too wide: shown whole
    EXPECT_EQ(Posting(st).CategoryLines[5], " 5 ---------" "  " "    - 0 -");
    // The total takes in slots 1, 2 and 4: 45.50 - 10.00 + 1,234,567.89 = 1,234,603.39. The 99.99
    // of the paid slot stays out.
    EXPECT_EQ(Posting(st).CategoryTotal, Money::fromCents(4550 - 1000 + 123456789));
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST_F(CategoryLinesTest, LinesOfTheShownFamilyAndOfNoAccount) {
    st.CallerKind = "F";
    Records(st).FamilyStatus.fill('V');
    Records(st).FamilyStatus[20] = '+';
    Records(st).FamilyBalances[20] = Money::fromCents(100);
    BuildCategoryLines(st);
    EXPECT_EQ(Posting(st).CategoryLines[1], " 1 CAT1     " "  " "    - 0 -");
    EXPECT_EQ(Posting(st).CategoryLines[20], "20 ---------" "  " "    $1.00");
    EXPECT_EQ(Posting(st).CategoryTotal, Money::fromCents(100));

    // With kind M there is no account to show. The amount column becomes 11 blanks, two of spacing
    // and nine of amount, and the total has to go back to zero from the 1.00 of the family run.
    st.CallerKind = "M";
    BuildCategoryLines(st);
    EXPECT_EQ(Posting(st).CategoryLines[1], " 1 CAT1     " + std::string(11, ' '));
    EXPECT_EQ(Posting(st).CategoryTotal, Money{});
}

TEST_F(CategoryLinesTest, AMissingCategoryFileIsReportedAndTheLinesAreStillBuilt) {
    fs::remove(st.LocationFolder / "MONTHS.DAT");
    st.CallerKind = "S";
    tp.ui.answer(AnsOK, "Income Category File Problem");
    BuildCategoryLines(st);
    EXPECT_NE(tp.ui.messages().at(0).text.find("(0 found)"), std::string::npos);
    EXPECT_EQ(Posting(st).CategoryLines[1], "  " "   $45.50");
    EXPECT_EQ(Posting(st).CategoryTotal, Money::fromCents(4550 - 1000 + 123456789));
}

// The largest raw value plus 1 no longer fits, so the sum fails at slot 2. Slot 3 is paid and slot
// 4 is set to V, so neither adds to it. Answering Yes and then OK lets the remaining lines be
// built.
TEST_F(CategoryLinesTest, AnOverflowingTotalIsReportedAndTheRunGoesOn) {
    st.CallerKind = "S";
    Records(st).StudentBalances[1] = Money::fromRaw(INT64_MAX);
    Records(st).StudentBalances[2] = Money::fromRaw(1);
    Records(st).StudentStatus[2] = '+';
    Records(st).StudentStatus[4] = 'V';
    tp.ui.answer(AnsYes, "Serious Data Problem Detected").answer(AnsOK, "Quillastep Response");
    BuildCategoryLines(st);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    // The second button is the default, so going on takes a deliberate choice.
    EXPECT_EQ(boxes[0].defaultButton, 2);
    EXPECT_EQ(boxes[0].text.substr(0, 95),
              "Quillastep has detected what appears to be a serious data corruption problem with this account.");
    EXPECT_EQ(Posting(st).CategoryLines[2], " 2 CAT2     " "  " "    $0.00");
    EXPECT_EQ(Posting(st).CategoryLines[20], "20 ---------" "  " "    - 0 -");
}

}  // namespace
}  // namespace quill
