// The program folder made from data/: a working data root of its own, whose practice year holds
// the made-up school, and which serves both answers of the first run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/GoldenBytes.h"
#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "books/ClassRecord.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "books/FriendRecord.h"
#include "make_program/PracticeYear.h"
#include "books/StudentRecord.h"
#include "support/TestPlatform.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "startup/Startup.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The data sources of the checkout: from QUILL_SOURCE_DIR, else beside this file.
fs::path SourceData() {
    // A variable that is set but empty counts as not set.
    if (const char* src = std::getenv("QUILL_SOURCE_DIR"); src && *src) return fs::path(src) / "data";
    // The three steps up go from the file to tests/tools, then to tests, then to the source root.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}

// Builds a new program folder for each test, inside a temporary folder that goes with the fixture.
// The counts from MakeProgramFolder are what the tests compare the files and the started program
// with.
struct PracticeYearTest : ::testing::Test {
    test::TempDir dir;
    PracticeSchoolCounts counts;
    fs::path root() const { return dir.path() / "program"; }
    fs::path location() const { return root() / "0000-00" / "STUDIO1"; }
    void SetUp() override {
        std::string error;
        // The date is fixed so that results don't change with the day of the run. A failed
        // assertion here makes GoogleTest skip the test body.
        ASSERT_TRUE(MakeProgramFolder(SourceData(), dir.path() / "program", DateTime::fromYmd(2026, 9, 14), counts, error))
            << error;
    }
};

TEST_F(PracticeYearTest, TheProgramFolderIsItsOwnDataRootAndAsksOnTheFirstRun) {
    EXPECT_EQ(dir.read("program/UserPath.ini"), "");
    // Two lines, students first and then families, each ended by CR LF: 30 students and 5 families
    // would read "30\r\n5\r\n".
    EXPECT_EQ(dir.read("program/0000-00.DAT"),
              std::to_string(counts.students) + "\r\n" + std::to_string(counts.families) + "\r\n");
    for (const char* f : {"QS81Help.txt", "ClassComments.txt", "Theme.ini", "QSWSTUD.INI", "QSWMail.INI",
                          "NonStud/NonStuds.Dat", "0000-00/STUDIO1/STUDENTS.DAT"})
        EXPECT_TRUE(fs::is_regular_file(root() / f)) << f;
    // The program folder is the data root itself, with no Data folder below it.
    EXPECT_FALSE(fs::exists(root() / "Data"));
}

// Both answers of the first run on the shipped folder start the practice school, help text and all.
struct FirstRunOnTheShippedFolder : PracticeYearTest {
    test::TestPlatform tp;
    // Built from tp, so it must be declared after it. The fixture is constructed before SetUp
    // makes the folder, which is why the paths are set there.
    RunState rs{tp.platform()};
    StartupHooks hooks;
    void SetUp() override {
        // The base step comes first because it makes the folder that the paths below point to.
        PracticeYearTest::SetUp();
        // Sends anything that follows XDG_CONFIG_HOME to the temporary folder, away from the
        // settings of the user who runs the tests.
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        // The same day as the one given to MakeProgramFolder.
        tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0);
        rs.ProgramFolder = root();
        rs.DataRoot = root();
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    // Call it after Main: it checks the state that the start left in rs, then opens a help topic.
    // An ASSERT here leaves only this helper, not the calling test.
    void expectWorkingSchool(const fs::path& dataRoot) {
        EXPECT_EQ(rs.DataRoot, dataRoot);
        EXPECT_EQ(rs.ActiveYear, "0000-00");
        EXPECT_EQ(rs.StudentCount, counts.students);
        EXPECT_TRUE(fs::is_regular_file(dataRoot / "NonStud" / "NonStuds.Dat"));
        ShowHelpTopic(rs, 1013, 1040, "Income Posting Date");
        auto lines = LoadHelpLines(rs);
        ASSERT_TRUE(lines.has_value());
        EXPECT_GT(lines->size(), 10u);
        // Runs last, so it covers messages from the start as well as from the help calls.
        for (const auto& m : tp.ui.messages()) EXPECT_NE(m.title, "Problem") << m.text;
    }
};

TEST_F(FirstRunOnTheShippedFolder, NoKeepsTheProgramFolderAsTheDataRoot) {
    // The answer is scripted before Main, which asks while it runs.
    tp.ui.answer(AnsNo, "Date File Path - Set Configuration");
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    // The choice must also be written down, so the path is read back from the program folder and
    // not from rs.
    EXPECT_EQ(ReadUserPath(root()), root().string());
    expectWorkingSchool(root());
}

TEST_F(FirstRunOnTheShippedFolder, ANewPathIsPopulatedWithTheStarterDataAndThePracticeYear) {
    const fs::path newRoot = dir.path() / "Office" / "QSW";
    // Neither Office nor QSW exists yet, so the path must be made during the dialogue. It lies in
    // the temporary folder and is removed with it.
    tp.ui.answer(AnsYes, "Date File Path - Set Configuration")
        .answer(AnsYes, "Enter A New Path")
        .type(newRoot.string())
        .answer(AnsYes, "Enter A New Path")   // make the folder
        .answer(AnsYes, "Populate New Path?");
    ASSERT_EQ(Main(rs, hooks), StartOutcome::ShowMainWindow);
    EXPECT_EQ(dir.read("Office/QSW/QS81Help.txt"), dir.read("program/QS81Help.txt"));
    EXPECT_EQ(dir.read("Office/QSW/0000-00.DAT"), dir.read("program/0000-00.DAT"));
    // The copy is looked for under Studio1 while the source folder is STUDIO1; on a case-sensitive
    // file system these are two different names.
    EXPECT_EQ(dir.read("Office/QSW/0000-00/Studio1/STUDENTS.DAT"), dir.read("program/0000-00/STUDIO1/STUDENTS.DAT"));
    expectWorkingSchool(newRoot);
}

TEST_F(PracticeYearTest, StudentsFamiliesAndClassesAgree) {
    auto students = ReadAllRecords<StudentRecord>(location() / "STUDENTS.DAT");
    auto families = ReadAllRecords<FamilyRecord>(location() / "FAMILY.DAT");
    auto classes = ReadAllRecords<ClassRecord>(location() / "CLASS.DAT");
    // These stop the test early, so that the indexing below doesn't run on empty lists.
    ASSERT_GE(students.size(), 30u);
    ASSERT_GE(families.size(), 5u);
    ASSERT_GE(classes.size(), 20u);
    // Records are a fixed 600 bytes for students and 460 for families, with nothing before or
    // after them: 30 students take 18000 bytes.
    EXPECT_EQ(fs::file_size(location() / "STUDENTS.DAT"), students.size() * 600);
    EXPECT_EQ(fs::file_size(location() / "FAMILY.DAT"), families.size() * 460);

    const StudentRecord& first = students[0];
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(RTrim(first.Name), "Abernathy, Beatrix");
    EXPECT_EQ(first.BirthDate, DateTime::fromYmd(2016, 4, 2));
    // Born on 2 April 2016, the first student is 10 on 14 September 2026, the date given to
    // MakeProgramFolder.
    EXPECT_EQ(first.Age, "10");
    EXPECT_EQ(first.CategoryStatus[1], 'V');
    EXPECT_EQ(first.CategoryStatus[0], '\0');

    // Every family's members name it, and its counts add up from them.
    int members = 0;
    for (const auto& f : families) {
        int classCount = 0, minutes = 0;
        // Member slots count from 1 to 5, and 0 marks an empty one, which may stand between used
        // ones.
        for (int i = 1; i <= 5; ++i) {
            int n = f.MemberSlots[static_cast<std::size_t>(i)];
            if (n == 0) continue;
            ++members;
            bool found = false;
            for (const auto& s : students)
                if (s.Number == n) {
                    found = true;
                    EXPECT_EQ(s.FamilyNo, f.Number);
                    // ClassSlots[0] holds how many classes the student takes; the class numbers
                    // follow from index 1.
                    classCount += s.ClassSlots[0];
                    minutes += s.WeeklyMinutes;
                }
            EXPECT_TRUE(found) << n;
        }
        EXPECT_EQ(f.FamilyClassCount, classCount);
        EXPECT_EQ(f.WeeklyMinutes, minutes);
    }
    EXPECT_GE(members, 10);

    // Enrolment counts match the students' class slots.
    std::vector<int> enrolled(classes.size() + 1, 0);
    // Class numbers start at 1, hence the extra element. A student whose slots begin 2, 3, 7 takes
    // two classes and adds one each to enrolled[3] and enrolled[7].
    for (const auto& s : students)
        for (int i = 1; i <= s.ClassSlots[0]; ++i) ++enrolled[static_cast<std::size_t>(s.ClassSlots[static_cast<std::size_t>(i)])];
    for (std::size_t k = 0; k < classes.size(); ++k) {
        // Records lie in the order of their numbers, so classes[k] is class k + 1.
        EXPECT_EQ(classes[k].Enrolled, enrolled[k + 1]) << "class " << k + 1;
        EXPECT_EQ(classes[k].number(), static_cast<int>(k + 1));
    }
    // The first 22 bytes of the record: the number right-aligned in three places, then day and
    // times, padded with spaces.
    EXPECT_EQ(test::TextAt(classes[0].encode(), 0, 22), "  1 Mon  3:45P-4:30   ");
    EXPECT_EQ(classes[0].SortKey, "1*154");
}

TEST_F(PracticeYearTest, ClassesHaveCommentsAndBlankAttendance) {
    auto comments = ReadClassCommentsFile(root());
    ASSERT_GT(comments.size(), 4u);
    EXPECT_EQ(comments[0], " ");
    EXPECT_EQ(comments[3], "by Audition");
    auto classes = ReadAllRecords<ClassRecord>(location() / "CLASS.DAT");
    int withComment = 0;
    for (const auto& c : classes) {
        // Each index must fall inside the comment list. Index 0, the blank entry, isn't counted as
        // a comment below.
        ASSERT_LT(c.commentIndex(), static_cast<int>(comments.size()));
        withComment += c.commentIndex() > 0;
    }
    EXPECT_GE(withComment, 10);

    auto attendance = ReadAllRecords<AttendanceRecord>(location() / "ATTEND.DAT");
    // Attendance has one record for each class, and the last one must encode to the same bytes as
    // a newly constructed record.
    ASSERT_EQ(attendance.size(), classes.size());
    EXPECT_EQ(attendance.back().encode(), AttendanceRecord().encode());
}

TEST_F(PracticeYearTest, TheFileOfFriendsHasAHandfulOfEntries) {
    // This file lies under the data root, outside the year's folder.
    auto friends = ReadAllRecords<FriendRecord>(root() / "NonStud" / "NonStuds.Dat");
    ASSERT_GE(friends.size(), 3u);
    EXPECT_EQ(RTrim(friends[0].Name), "Harrow, Celia");
    EXPECT_EQ(friends[0].StudentCodes, "ZZZZ");
    EXPECT_EQ(friends[0].MovedDate, DateTime::fromYmd(2024, 6, 2));
}

}  // namespace
}  // namespace quill
