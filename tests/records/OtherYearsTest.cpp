// Find / Select, the searches of other years and the transfers from another year.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/RecordFile.h"
#include "core/RunState.h"
#include "records/OtherYears.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
// The title shared by the boxes that refuse an entry, used where a test checks which box it is
// answering.
const char* EntryTitle = "Quillastep Data Entry Problem";

// Two students are called Lane in other years and one in the practice year, so a search shows by
// its hits which folders it visited. YearList[3] is given no value, so the searches also have to
// get past a gap between the years.
struct OtherYearsTest : test::ProgramFixture {
    OtherYearsTest() {
        writeStudents({test::MakeStudent(42, {"LANE, ANN"}), test::MakeStudent(7, {"Bright, Sam"}),
                       test::MakeStudent(13, {"Delane, Tim"})});
        writeFamilies({test::MakeFamily(3, {42})});
        openFiles();
        rs.LocationCount = 2;
        rs.YearList[1] = "0000-00";
        rs.YearList[2] = "2024-25";
        rs.YearList[4] = "2025-26";
        // 2024-25 has both locations; 2025-26 only its first.
        StudentRecord old = test::MakeStudent(99, {"Lane, Old", "tA"});
        // Student 99 gets a value in each field a transfer is expected to clear, besides codes and
        // a card status that it has to keep. Fields left at zero would prove nothing.
        old.Tuition = Money::fromCents(5000);
        old.WeeklyMinutes = 90;
        old.ClassSlots[0] = 2;
        old.ClassSlots[1] = 5;
        old.ClassSlots[2] = 6;
        old.FamilyNo = 3;
        old.CategoryBalances[1] = Money::fromCents(1234);
        old.CategoryStatus[1] = '+';
        old.CardStatus = "1   ";
        put("2024-25/STUDIO1", {test::MakeStudent(1, {"Young, Lia"})}, {});
        // The family is filled on the same plan: members, tuition and class count are to be
        // emptied, and the flags are to be carried over.
        FamilyRecord fam = test::MakeFamily(8, {99, 5}, "misc");
        fam.FamilyFlags = "01     ";
        fam.FamilyTuition = Money::fromCents(777);
        fam.FamilyClassCount = 3;
        put("2024-25/STUDIO2", {old}, {fam});
        put("2025-26/STUDIO1", {test::MakeStudent(2, {"Lanes, Kim"})}, {test::MakeFamily(9, {}, "")});
        // This name matches "lane" too. A search that did not leave out the practice year would
        // show it as an extra hit.
        put("0000-00/STUDIO2", {test::MakeStudent(5, {"Lane, Practice"})}, {});
    }
    void put(const std::string& rel, const std::vector<StudentRecord>& sts, const std::vector<FamilyRecord>& fams) {
        fs::create_directories(dir.path() / rel);
        std::vector<std::string> a, b;
        for (const auto& s : sts) a.push_back(s.encode());
        for (const auto& f : fams) b.push_back(f.encode());
        // A failed ASSERT returns from this method alone, so the constructor would still carry on
        // with the next folder.
        ASSERT_TRUE(RecordFile::rebuild(dir.path() / rel / "STUDENTS.DAT", StudentRecord::Length, a));
        // No families means no FAMILY.DAT at all, not an empty one; the family tests meet such a
        // location.
        if (!fams.empty()) ASSERT_TRUE(RecordFile::rebuild(dir.path() / rel / "FAMILY.DAT", FamilyRecord::Length, b));
    }
    // Every file below the data root with its bytes, to show what a command left alone.
    std::map<std::string, std::string> tree() const {
        // Keyed by the path below the root, so comparing two results shows files that were added,
        // removed or changed. Folders are not recorded, which is why some tests check separately
        // that a missing location was not created.
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) out[fs::relative(e.path(), dir.path()).string()] = dir.read(fs::relative(e.path(), dir.path()).string());
        return out;
    }
};

// Each entry pairs a name with its record number, and the list is in name order. FindAccount
// reports a hit by its index in this list: "LANE, ANN" is record 1 but index 2.
std::vector<NameEntry> Names() {
    return {{"Bright, Sam", 2}, {"DELANE, ANN", 3}, {"LANE, ANN", 1}};
}

TEST_F(OtherYearsTest, FindByNumberShowsThatStudentAndANumberNotOnFileSaysSo) {
    std::vector<int> shown;
    // Student 13 is record 3 (DELANE, ANN), student 12 record 1 (LANE, ANN).
    auto recordOf = [&](int n) -> long { return n == 13 ? 3 : n == 12 ? 1 : 0; };
    // The leading 13 is taken as the number. recordOf turns it into record 3, and the entry with
    // that record is at index 1, which is what the callback receives.
    tp.ui.type("13abc", "Find/Display Another Student - Current Year/Location");
    EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), [&](int i) { shown.push_back(i); }, recordOf));
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(tp.ui.log()[0].text,
              "This operation will look for a student in the current year/studio.  Enter the Student Number or any part "
              "of the Name of the Student whose record you wish to find.  The search is NOT case sensitive.\r\n\r\n"
              "Enter one or two letters to jump to that section of the list.\r\n\r\n(To search other years and other "
              "studios, use the Search function in the GoTo Menu option above.)");

    tp.ui.clear();
    // recordOf returns 0 for a number that is not on file. A message follows and the callback is
    // not called.
    tp.ui.type("77").answer(AnsOK);
    EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), [&](int i) { shown.push_back(i); }, recordOf));
    EXPECT_NE(tp.ui.messages().at(0).text.find("Quillastep can't find Student 77."), std::string::npos);

    tp.ui.clear();
    // The same lookup for a family has its own wording.
    tp.ui.type("77").answer(AnsOK, EntryTitle);
    FindAccount(rs, FindKind::Family, Names(), [&](int i) { shown.push_back(i); }, recordOf);
    EXPECT_NE(tp.ui.messages().at(0).text.find("Can't find that Family Number."), std::string::npos);

    // The account of the number itself, not the first name containing its name.
    for (const char* twelve : {"12", "12abc"}) {
        // 12 leads to record 1 and so to index 2, with or without letters after it. Both kinds of
        // account are tried on one list, hence the two equal results.
        shown.clear();
        tp.ui.clear();
        tp.ui.type(std::string(twelve));
        EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), [&](int i) { shown.push_back(i); }, recordOf));
        tp.ui.type(std::string(twelve));
        EXPECT_FALSE(FindAccount(rs, FindKind::Family, Names(), [&](int i) { shown.push_back(i); }, recordOf));
        EXPECT_EQ(shown, (std::vector<int>{2, 2})) << twelve;
    }
    // Put back to a known value, so that the check after the loop shows that neither outside
    // number reached the callback.
    shown = {1};

    // A number out of range ends after the prompt, with no message, unlike 77 above.
    for (const char* outside : {"40000", "-3"}) {
        tp.ui.clear();
        tp.ui.type(std::string(outside));
        EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), [&](int i) { shown.push_back(i); }, recordOf));
        EXPECT_EQ(tp.ui.log().size(), 1u);
    }
    EXPECT_EQ(shown, std::vector<int>{1});
}

TEST_F(OtherYearsTest, FindByNameJumpsOnShortTextAndAsksAtEveryHitOfLongerText) {
    std::vector<int> shown;
    auto show = [&](int i) { shown.push_back(i); };
    auto none = [](int) -> long { return 0; };
    // Two letters jump to the first name that starts with them, without a question: the prompt is
    // the only log entry.
    tp.ui.type("de");
    EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), show, none));
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(tp.ui.log().size(), 1u);

    shown.clear();
    tp.ui.clear();
    // Four letters search inside the names. Each hit is shown before its question, so No at DELANE
    // and Yes at LANE leave indexes 1 and 2 in the list. The question repeats the search text in
    // capitals.
    tp.ui.type("lane").answer(AnsNo, "Found this Student - Ok?").answer(AnsYes, "Found this Student - Ok?");
    EXPECT_FALSE(FindAccount(rs, FindKind::Student, Names(), show, none));
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(tp.ui.messages()[0].text,
              "IS THIS THE CORRECT STUDENT?\r\n\r\n(If No, Quillastep will continue the search for LANE).");

    // Turned down everywhere: handed on to the file of friends.
    tp.ui.clear();
    // The digits do not come first, so this is searched as a name. With no hit the result is the
    // text as typed, which the caller can pass on; in the cases above the result is empty.
    tp.ui.type("abc12");
    EXPECT_EQ(FindAccount(rs, FindKind::Family, Names(), show, none), std::optional<std::string>("abc12"));
}

TEST_F(OtherYearsTest, SearchInAllYearsSkipsThePracticeYearAndReportsAMissingLocation) {
    const auto before = tree();
    // The path is 2024-25 location 1 without a hit, location 2 with student 99, then 2025-26
    // location 1 with student 2. Location 2 of that year has no folder and is named in the closing
    // message.
    tp.ui.type("lane", "Find A Student in Another Year/Location")
        .answer(AnsNo, "Found This Student - Ok?")
        .answer(AnsNo, "Found This Student - Ok?")
        .answer(AnsOK, "Search Complete!");
    // True means that the search ran to its end without an accepted hit.
    EXPECT_TRUE(SearchStudentsInAllYears(rs));
    auto m = tp.ui.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "Found: 99, Lane, Old in 2024-25, Location 2.\r\n\r\nIs this the one you were looking for?\r\n\r\n"
                         "If No, Quillastep will continue the search.");
    EXPECT_EQ(m[1].text.substr(0, 37), "Found: 2, Lanes, Kim in 2025-26, Loca");
    EXPECT_EQ(m[2].text, "All Version 8 compatible years and locations were searched.\r\n\r\nThese locations are not on "
                         "your computer and were not searched:\r\n2025-26, Location 2: " +
                             (dir.path() / "2025-26/STUDIO2").string());
    // Searching other years must write nothing, must leave the active year as it was, and must not
    // create the folder it could not find.
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(rs.ActiveYear, "0000-00");
    EXPECT_FALSE(rs.ProgramEnded);
    EXPECT_FALSE(fs::exists(dir.path() / "2025-26/STUDIO2"));
}

TEST_F(OtherYearsTest, SearchInOneYearStopsAtAnAcceptedHitAndChecksTheYear) {
    // Yes at the first hit ends the search with false and without the "Search Complete!" box.
    tp.ui.type("lane").type("2024-25", "Look in What What Year").answer(AnsYes, "Found This Student - Ok?");
    EXPECT_FALSE(SearchStudentsInOneYear(rs));
    EXPECT_EQ(tp.ui.messages().size(), 1u);

    struct Case { const char* year; const char* problem; };
    // "2024" does not have the form of a year. "2024-26" has the form but is not in the year list,
    // which gives the other message. "2024-25x" is refused for its extra character although it
    // starts with a listed year.
    for (Case c : {Case{"2024", "THAT IS NOT A VALID YEAR."}, Case{"2024-26", "THAT IS NOT ON YOUR COMPUTER."},
                   Case{"2024-25x", "THAT IS NOT A VALID YEAR."}}) {
        tp.ui.clear();
        tp.ui.type("lane").type(std::string(c.year)).answer(AnsOK, EntryTitle);
        EXPECT_FALSE(SearchStudentsInOneYear(rs));
        EXPECT_NE(tp.ui.messages().at(0).text.find(c.problem), std::string::npos) << c.year;
    }
}

TEST_F(OtherYearsTest, FamilySearchFindsFamiliesOfOtherYears) {
    // Location 1 of 2024-25 has no family file and "Family 8" in location 2 does not match, so the
    // search has to pass both to reach family 9.
    tp.ui.type("family 9", "Find Another Family in Another Year/Location")
        .answer(AnsNo, "Found This Family - Ok?")
        .answer(AnsOK, "Search Complete!");
    EXPECT_TRUE(SearchFamiliesInAllYears(rs));
    ASSERT_EQ(tp.ui.messages().size(), 2u);
    EXPECT_EQ(tp.ui.messages()[0].text.substr(0, 46), "Found: 9, Family 9 in 2025-26, Location 1.\r\n\r\n");
    EXPECT_EQ(tp.ui.messages()[1].text.substr(0, 45), "All your years and locations were searched.\r\n");
}

TEST_F(OtherYearsTest, TransferOfAStudentCopiesItWithoutClassesFamilyOrBalancesAndLeavesTheOtherYearAlone) {
    // Kept as raw bytes, to prove later that the source file was read and not written.
    const std::string otherBefore = dir.read("2024-25/STUDIO2/STUDENTS.DAT");
    // Read back from the file, so the expected record has its text fields at their stored width,
    // such as "tA" padded to four characters.
    const StudentRecord old = ReadAllRecords<StudentRecord>(dir.path() / "2024-25/STUDIO2/STUDENTS.DAT").at(0);
    tp.ui.type("99", "Transfer Who?")
        .type("2024-25", "Transfer From What Year?")
        .type("2", "Transfer From What Location (Studio)?")
        .answer(AnsYes, "Transfer A Student")
        .answer(AnsYes, "Transfer A Student")
        .answer(AnsOK, "Transfer A Student");
    int n = 0;
    ASSERT_TRUE(TransferStudent(rs, n));
    EXPECT_EQ(n, 99);
    auto m = tp.ui.messages();
    EXPECT_EQ(m[0].text, "About to look for Student 99\r\nin 2024-25, Location 2.");
    EXPECT_EQ(m[1].text, "Transfer " + old.Name + "\r\nfrom 2024-25, Location 2?");
    // The second button is the default, so the transfer needs a deliberate Yes.
    EXPECT_EQ(m[1].defaultButton, 2);
    EXPECT_EQ(m[2].text, "Lane, Old has\r\nbeen transferred as a non-family student,\r\nin no classes, with a blank ledger.");

    // The copy is added at the end: three students become four, and the newcomer is record 4.
    EXPECT_EQ(rs.StudentCount, 4);
    // Starts from the old record and clears just the fields a transfer may drop. Comparing the
    // encoded forms then shows that everything else, the card status included, came across
    // unchanged.
    StudentRecord expect = old;
    expect.Tuition = Money();
    expect.WeeklyMinutes = 0;
    expect.ClassSlots.fill(0);
    expect.FamilyNo = 0;
    expect.CategoryBalances.fill(Money());
    expect.CategoryStatus.fill('V');
    EXPECT_EQ(student(4).encode(), expect.encode());
    EXPECT_EQ(student(4).StudentCodes, "tA  ");
    EXPECT_EQ(dir.read("2024-25/STUDIO2/STUDENTS.DAT"), otherBefore);
    EXPECT_EQ(rs.ActiveYear, "0000-00");

    // Already here now: refused before any year is asked.
    tp.ui.clear();
    // One typed answer is enough now, because the number is checked against the current students
    // first.
    tp.ui.type("99").answer(AnsOK, EntryTitle);
    EXPECT_FALSE(TransferStudent(rs, n));
    EXPECT_NE(tp.ui.messages()[0].text.find("Student 99 is already registered.\r\nPlease check your data file."),
              std::string::npos);
}

TEST_F(OtherYearsTest, TransferRefusalsWriteNothing) {
    const auto before = tree();
    struct Case { std::vector<const char*> typed; const char* problem; };
    // Each case gets one prompt further than the kind before it: a number of 0, then the current
    // year or an unknown one, then location 3 where LocationCount is 2. Nothing is confirmed
    // before the entry is refused.
    for (const Case& c : {Case{{"0"}, "No such student number."},
                          Case{{"50", "0000-00"}, "That is not a valid year for a transfer."},
                          Case{{"50", "2030-31"}, "Can't find such a year."},
                          Case{{"50", "2024-25", "3"}, "That is not a valid Studio Location Number."}}) {
        tp.ui.clear();
        for (auto t : c.typed) tp.ui.type(std::string(t));
        tp.ui.answer(AnsOK, EntryTitle);
        int n = 0;
        EXPECT_FALSE(TransferStudent(rs, n));
        EXPECT_NE(tp.ui.messages().at(0).text.find(c.problem), std::string::npos) << c.problem;
    }
    // A missing location: said so, nothing created there or here.
    tp.ui.clear();
    // The location number is valid and the lookup is confirmed, so the missing folder is noticed
    // only after the first box. That is why the message is the second one.
    tp.ui.type("50").type("2025-26").type("2").answer(AnsYes).answer(AnsOK, "Transfer A Student");
    int n = 0;
    EXPECT_FALSE(TransferStudent(rs, n));
    EXPECT_NE(tp.ui.messages().at(1).text.find("is not on your computer"), std::string::npos);
    // A number not there: the not-found message.
    tp.ui.clear();
    // Location 1 of 2024-25 exists but holds only student 1.
    tp.ui.type("50").type("2024-25").type("1").answer(AnsYes).answer(AnsOK);
    EXPECT_FALSE(TransferStudent(rs, n));
    EXPECT_NE(tp.ui.messages().at(1).text.find("can't find Student 50."), std::string::npos);
    // One comparison covers all the refusals above, since each of them had to leave every file
    // alone.
    EXPECT_EQ(tree(), before);
    EXPECT_FALSE(fs::exists(dir.path() / "2025-26/STUDIO2"));
}

TEST_F(OtherYearsTest, TransferOfAFamilyKeepsItsFlagsAndEmptiesMembersAndLedger) {
    const std::string otherBefore = dir.read("2024-25/STUDIO2/FAMILY.DAT");
    // The prompts come in the same order as for a student: number, year, location. The two Yes
    // answers confirm the lookup and the copy.
    tp.ui.type("8").type("2024-25").type("2").answer(AnsYes, "Transfer A Family").answer(AnsYes).answer(AnsOK);
    ASSERT_TRUE(TransferFamily(rs));
    EXPECT_EQ(tp.ui.messages()[0].text, "About to look for Family 8\r\nin 2024-25, Location (Studio)2.");
    // The current year had one family, number 3, so the copy is record 2.
    FamilyRecord f = family(2);
    EXPECT_EQ(f.Number, 8);
    EXPECT_EQ(f.FamilyFlags, "01     ");
    // The members 99 and 5 belong to the other year's file, so the family arrives without them,
    // and its tuition of 7.77 and class count of 3 go back to zero.
    EXPECT_EQ(f.MemberSlots[1], 0);
    EXPECT_EQ(f.MemberSlots[2], 0);
    EXPECT_EQ(f.FamilyTuition, Money());
    EXPECT_EQ(f.FamilyClassCount, 0);
    EXPECT_EQ(dir.read("2024-25/STUDIO2/FAMILY.DAT"), otherBefore);

    tp.ui.clear();
    tp.ui.type("8").answer(AnsOK, EntryTitle);
    EXPECT_FALSE(TransferFamily(rs));
    EXPECT_NE(tp.ui.messages()[0].text.find("Family 8 is already registered."), std::string::npos);

    tp.ui.clear();
    // This location has no family file. After the confirmed lookup the family is reported as not
    // found.
    tp.ui.type("20").type("2024-25").type("1").answer(AnsYes).answer(AnsOK, EntryTitle);
    EXPECT_FALSE(TransferFamily(rs));
    EXPECT_NE(tp.ui.messages()[1].text.find("Couldn't find Family 20"), std::string::npos);
}

}  // namespace
}  // namespace quill
