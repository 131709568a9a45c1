// Opening the student and family files, finding numbers, ages, codes, cities and saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GoldenBytes.h"
#include "support/Fixtures.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "records/RecordFiles.h"
#include "records/windows/RecordProblems.h"
#include "core/FileProblems.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "records/RecordState.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::I16At;
using test::TextAt;
using test::MakeStudent;

// Runs the open, lookup, report and save calls against files in a test data folder, with message
// boxes answered from a script. The state they share is in st and Records(st): opening a file sets
// its record count and index, which the later lookups, reads and saves depend on. A save joins
// that state with the texts of the window's fields, and the tests then read the bytes on disk. An
// answer has to be queued before the call that shows its box. The tests for ages and code
// definitions need no files.
struct RecordFilesTest : test::ProgramFixture {
    RunState& st = rs;
    RecordFilesTest() : ProgramFixture({.dataRoot = "Data"}) {}
    // Records count from 1, so record 2 starts at byte (2 - 1) * 600 = 600. The file is read again
    // on every call, which shows what reached the disk and not what is held in memory. With k = 0
    // the offset would wrap to a huge value and substr would throw.
    std::string studentBytes(long k) {
        return dir.read("Data/0000-00/STUDIO1/STUDENTS.DAT").substr(static_cast<std::size_t>(k - 1) * 600, 600);
    }
};

// Records 1 and 3 both hold 42, and the lookup answers 1, so the later duplicate can't be reached
// by its number. StudentNumbers is indexed by record number, which is why the 7 of record 2 is at
// [2].
TEST_F(RecordFilesTest, OpeningCountsRecordsAndIndexesTheirNumbers) {
    writeStudents(
        {MakeStudent(42, {"Lane, Ann"}), MakeStudent(7, {"Delane, Tim"}), MakeStudent(42, {"Lane, Ann (copy)"})});
    ASSERT_TRUE(OpenStudentFile(st));
    EXPECT_EQ(st.StudentCount, 3);
    EXPECT_EQ(StudentNumbers(st)[2], 7);
    EXPECT_EQ(StRecordNum(st, 42), 1);   // the first record holding it
    EXPECT_EQ(StRecordNum(st, 7), 2);
    EXPECT_EQ(tp.ui.log().size(), 0u);
}

TEST_F(RecordFilesTest, AMissingFileIsCreatedEmpty) {
    ASSERT_TRUE(OpenStudentFile(st));
    ASSERT_TRUE(OpenFamilyFile(st));
    EXPECT_EQ(st.StudentCount, 0);
    EXPECT_EQ(st.FamilyCount, 0);
    EXPECT_TRUE(fs::exists(st.LocationFolder / "STUDENTS.DAT"));
    EXPECT_TRUE(fs::exists(st.LocationFolder / "FAMILY.DAT"));
}

// Two records of 600 bytes and 10 loose ones make 1210. The open still counts the two whole
// records, but record 3 would begin at byte 1200, on top of the loose bytes, so the write is
// refused and the size stays as it was.
TEST_F(RecordFilesTest, APartialRecordIsReportedAndNothingIsAppendedAfterIt) {
    writeStudents({MakeStudent(1, {"One, A"}), MakeStudent(2, {"Two, B"})});
    ASSERT_TRUE(AppendToFile(st.LocationFolder / "STUDENTS.DAT", std::string(10, 'x')));
    tp.ui.answer(AnsOK, "Record File Problem");
    const FileOutcome opened = OpenStudentFile(st);
    EXPECT_EQ(opened.partialBytes, 10u);
    ASSERT_TRUE(ReportOpenOutcome(st, opened));   // start-up reports what the open found
    EXPECT_EQ(st.StudentCount, 2);
    auto box = tp.ui.messages().at(0);
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_NE(box.text.find("ends with 10 bytes that do not make a whole record."), std::string::npos) << box.text;
    EXPECT_FALSE(WriteStudent(st, 3, MakeStudent(3, {"Three, C"})));
    EXPECT_EQ(fs::file_size(st.LocationFolder / "STUDENTS.DAT"), 1210u);
}

// The open only names the problem. ReportOpenOutcome then shows the box, sets the year and studio
// back to 0000-00 and 1 and marks the program as ended. It returns false here, but true for a
// partial record, after which work can go on.
TEST_F(RecordFilesTest, AMissingLocationFolderSwitchesToThePracticeYearAndEnds) {
    st.ActiveYear = "2025-26";
    st.ActiveLocation = 3;
    st.LocationFolder = st.DataRoot / "2025-26" / "STUDIO3";
    // Taken before the report, which changes the active year and studio in st.
    const std::string folder = PathText(st.LocationFolder);
    tp.ui.answer(AnsOK, "Path/File Access Error - Help");
    const FileOutcome opened = OpenStudentFile(st);
    EXPECT_EQ(opened.problem, FileProblem::FolderMissing);
    EXPECT_FALSE(ReportOpenOutcome(st, opened));
    auto box = tp.ui.messages().at(0);
    EXPECT_EQ(box.icon, MsgIcon::Error);
    const std::string start = "Quillastep can not find the following path to your data files:\r\n\r\n" + folder + "\r\n\r\n";
    EXPECT_EQ(box.text.substr(0, start.size()), start);
    EXPECT_NE(box.text.find("This means that Quillastep is trying to get into Studio 3 of 2025-26.  Someone may have "
                            "deleted that year and/or studio from your computer, moved it to another location, or "
                            "renamed the year.\r\n\r\nQuillastep will set a new path to the Practice Year (0000-00), then "
                            "terminate the program."),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("then look for Studio 3 in the 2025-26 folder."), std::string::npos);
    EXPECT_EQ(st.ActiveYear, "0000-00");
    EXPECT_EQ(st.ActiveLocation, 1);
    EXPECT_TRUE(st.ProgramEnded);
}

TEST_F(RecordFilesTest, LookupsThatFindNothing) {
    writeStudents({MakeStudent(42, {"Lane, Ann"})});
    writeFamilies({});
    ASSERT_TRUE(OpenStudentFile(st));
    ASSERT_TRUE(OpenFamilyFile(st));

    EXPECT_EQ(StRecordNum(st, 99), 0);   // the lookup itself only answers
    EXPECT_EQ(FmRecordNum(st, 5), 0);
    EXPECT_TRUE(tp.ui.log().empty());

    // With 64 in HandOverCode both OrSay lookups stay silent and NotFound keeps its 0. Once the
    // code is 0 again, the same calls still return 0 but show a box, and the student lookup sets
    // NotFound to 1.
    st.HandOverCode = 64;
    EXPECT_EQ(FindStudentOrSay(st, 99), 0);
    EXPECT_EQ(Records(st).NotFound, 0);
    EXPECT_EQ(FindFamilyOrSay(st, 5), 0);
    EXPECT_TRUE(tp.ui.log().empty());

    st.HandOverCode = 0;
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem").answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_EQ(FindStudentOrSay(st, 99), 0);
    EXPECT_EQ(Records(st).NotFound, 1);
    EXPECT_EQ(FindFamilyOrSay(st, 5), 0);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.substr(0, 33), "Quillastep can't find Student 99.");
    EXPECT_NE(boxes[1].text.find("Function FmRecordNum in SRD error"), std::string::npos);
    // One record is on file, so 0 and 2 lie just outside the valid record numbers on either side.
    EXPECT_FALSE(ReadStudent(st, 0).has_value());
    EXPECT_FALSE(ReadStudent(st, 2).has_value());
}

// The month decides before the day. 30 August has a higher day than the 14th but is already past,
// so 2026 - 2016 = 10 stands; 1 October has a lower day but is still to come, so one year comes
// off.
TEST(CalculateAgeTest, WholeYearsCountingTheBirthdayItself) {
    const DateTime today = DateTime::fromYmd(2026, 9, 14);
    struct Case { DateTime birth; const char* age; };
    const Case cases[] = {
        {DateTime::fromYmd(2016, 9, 14), "10"},   // birthday today
        {DateTime::fromYmd(2016, 9, 15), "9"},    // tomorrow
        {DateTime::fromYmd(2016, 10, 1), "9"},    // later month
        {DateTime::fromYmd(2016, 8, 30), "10"},
        {DateTime{}, ""},                         // unknown birth date
    };
    for (const auto& c : cases) EXPECT_EQ(CalculateAge(c.birth, today), c.age) << c.birth.serial;
}

TEST(GetCodeDefinitionsTest, DefinitionsOfTheStudentsCodesInTableOrder) {
    std::array<std::string, 55> table{};
    // A table line: the code character, then its definition in 20 characters.
    table[1] = "&" + std::string(20, ' ');
    table[28] = "A    Advanced          ";
    table[53] = "Z  Keep Tuition        ";
    table[54] = "[Something else      ";
    EXPECT_EQ(GetCodeDefinitions("ZA", table), "Advanced Keep Tuition ");
    EXPECT_EQ(GetCodeDefinitions("%", table), "");
    EXPECT_EQ(GetCodeDefinitions("a", table), "");   // case counts
}

// Trailing spaces and letter case don't make a new pair, so students 2 and 3 add nothing and the
// first spelling stays. Student 4 has no city and is left out, a city without a postal code is
// kept, and a second postal code makes a second line. Lines come in the order of the records.
TEST_F(RecordFilesTest, CitiesListHoldsEachPairOnce) {
    writeStudents({MakeStudent(1, {.name = "A, A", .city = "Springfield", .postalCode = "62704"}),
                   MakeStudent(2, {.name = "B, B", .city = "Springfield", .postalCode = "62704 "}),
                   MakeStudent(3, {.name = "C, C", .city = "SPRINGFIELD", .postalCode = "62704"}),
                   MakeStudent(4, {.name = "D, D"}),
                   MakeStudent(5, {.name = "E, E", .city = "Shelbyville"}),
                   MakeStudent(6, {.name = "F, F", .city = "Springfield", .postalCode = "62705"})});
    ASSERT_TRUE(OpenStudentFile(st));
    ASSERT_TRUE(RebuildCitiesList(st));
    EXPECT_EQ(dir.read("Data/0000-00/STUDIO1/Cities.txt"),
              "\"Springfield\",\"62704\"\r\n\"Shelbyville\",\"\"\r\n\"Springfield\",\"62705\"\r\n");
}

// Puts student 42 on file as record 2 and then fills both sources of a save: the shown record's
// state in Records(st) and the window's texts in fields. Tests change one of these before saving.
// Record 1 is there to show that a neighbour stays untouched.
struct SaveStudentTest : RecordFilesTest {
    StudentFields fields;
    SaveStudentTest() {
        StudentRecord onFile = MakeStudent(42, {"Lane, Ann"});
        onFile.Reserved = std::string(50, 'r');   // bytes no field covers stay
        writeStudents({MakeStudent(7, {"Other, One"}), onFile});
        OpenStudentFile(st);
        Records(st).StudentNumber = 42;
        Records(st).StudentRecNo = 2;
        // Marks the shown record as changed; at 0 a save would write nothing.
        Records(st).RecordChanged = -1;
        Records(st).StudentMinutes = 90;
        Records(st).StudentFlags = "1";
        Records(st).StudentClasses[0] = 1;
        Records(st).StudentClasses[1] = 12;
        Records(st).StudentStatus.fill('V');
        Records(st).StudentStatus[2] = '+';
        Records(st).StudentBalances[2] = Money::fromCents(4000);
        fields.Name = "Lane, Ann";
        fields.Fields[0] = "12 Elm Street";
        fields.Fields[1] = "Springfield Heights";
        fields.Fields[8] = "125.50xyz";
        fields.Fields[9] = "2024";
        fields.Fields[10] = "Mar 09 2015";
        fields.Fields[11] = "5";
        fields.Fields[12] = "";
        fields.Fields[13] = std::string(70, 'm');
        fields.Fields[14] = "--";
        fields.Fields[15] = "24";
        fields.AgeCaption = "11";
        fields.FamilyNumberCaption = "17";
    }
};

TEST_F(SaveStudentTest, TheShownStudentIsWrittenFromTheWindowsFields) {
    ASSERT_TRUE(SaveCurrentStudent(st, fields));
    const std::string b = studentBytes(2);
    EXPECT_EQ(I16At(b, 0), 42);
    EXPECT_EQ(TextAt(b, 32, 13), "12 Elm Street");
    EXPECT_EQ(TextAt(b, 62, 15), "Springfield Hei");
    EXPECT_EQ(test::F64At(b, 157), 42072.0);
    EXPECT_EQ(TextAt(b, 165, 4), "115 ");
    // The number at the front of "125.50xyz" counts and the letters are dropped: 125.50 * 10000 =
    // 1255000.
    EXPECT_EQ(test::I64At(b, 169), 1255000);
    EXPECT_EQ(I16At(b, 177), 17);
    // No codes were entered, and a single '%' is stored in their place; it has no definition in
    // the code table tested above.
    EXPECT_EQ(TextAt(b, 179, 4), "%   ");
    EXPECT_EQ(TextAt(b, 187, 64), std::string(64, 'm'));
    EXPECT_EQ(TextAt(b, 319, 8), "    24  ");   // "--" saved as blanks
    EXPECT_EQ(fields.Fields[14], "");             // and shown empty
    EXPECT_EQ(I16At(b, 267), 1);
    EXPECT_EQ(I16At(b, 269), 12);
    // Balance 2 starts 2 * 8 = 16 bytes into the balances, and 4000 cents are stored as 400000.
    EXPECT_EQ(test::I64At(b, 355 + 16), 400000);
    EXPECT_EQ(TextAt(b, 523 + 2, 1), "+");
    EXPECT_EQ(TextAt(b, 544, 4), "1   ");
    EXPECT_EQ(I16At(b, 548), 90);
    EXPECT_EQ(TextAt(b, 550, 50), std::string(50, 'r'));
    // A good save clears the change mark and brings CurrentStudent up to date, so memory and file
    // agree.
    EXPECT_EQ(Records(st).RecordChanged, 0);
    EXPECT_EQ(Records(st).CurrentStudent.Number, 42);
    EXPECT_EQ(studentBytes(1), MakeStudent(7, {"Other, One"}).encode());
}

// Compared with the test clock's day, not the real one, so the result doesn't depend on when the
// test runs.
TEST_F(SaveStudentTest, ABirthDateThatIsNoDateBecomesToday) {
    fields.Fields[10] = "sometime";
    ASSERT_TRUE(SaveCurrentStudent(st, fields));
    EXPECT_EQ(test::F64At(studentBytes(2), 157), tp.clock.today().serial);
}

// Each refusal is tried with the other conditions put right again, so it can be laid to one cause.
// Record 0 has no place in the file: it would begin 600 bytes before the start.
TEST_F(SaveStudentTest, NothingIsWrittenWithoutAChangeOrWithoutStudents) {
    const std::string before = dir.read("Data/0000-00/STUDIO1/STUDENTS.DAT");
    Records(st).RecordChanged = 0;
    EXPECT_FALSE(SaveCurrentStudent(st, fields));
    Records(st).RecordChanged = -1;
    st.StudentCount = 0;
    EXPECT_FALSE(SaveCurrentStudent(st, fields));
    st.StudentCount = 2;
    Records(st).StudentRecNo = 0;   // never record 0
    EXPECT_FALSE(SaveCurrentStudent(st, fields));
    EXPECT_EQ(dir.read("Data/0000-00/STUDIO1/STUDENTS.DAT"), before);
}

// The work is split in two: SaveCurrentStudent returns CannotWrite without showing anything, while
// SaveShownStudent shows the box, leaves a 1 in Err75.tmp and ends the program. The student file
// must come through both attempts unchanged.
TEST_F(SaveStudentTest, AReadOnlyFileIsLoggedAndTheProgramEnds) {
    const std::string before = dir.read("Data/0000-00/STUDIO1/STUDENTS.DAT");
    ASSERT_TRUE(tp.files.setReadOnly(st.LocationFolder / "STUDENTS.DAT", true));
    EXPECT_EQ(SaveCurrentStudent(st, fields).outcome.problem, FileProblem::CannotWrite);
    EXPECT_TRUE(tp.ui.log().empty());   // the save only reports; its caller says so
    tp.ui.answer(AnsOK, "Data File Problem");
    EXPECT_FALSE(SaveShownStudent(st, fields));
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep has discovered and logged a data file problem.  The program will now shut down.  You should "
              "immediately run it again so that Quillastep can fix the problem.");
    EXPECT_EQ(tp.ui.messages().at(0).icon, MsgIcon::Error);
    EXPECT_EQ(dir.read("Data/0000-00/STUDIO1/Err75.tmp"), "1\r\n");
    EXPECT_TRUE(st.ProgramEnded);
    EXPECT_EQ(dir.read("Data/0000-00/STUDIO1/STUDENTS.DAT"), before);
}

// The record on file holds 99 and 77 in its outer member slots, and both must be gone after the
// save. That shows the slots are built anew instead of being laid over the old ones, unlike the
// student's reserved bytes, which are carried over.
TEST_F(RecordFilesTest, TheShownFamilyIsSavedFromAFreshRecord) {
    FamilyRecord onFile;
    onFile.Number = 310;
    onFile.Name = "Lane, Mary";
    onFile.MemberSlots = {99, 42, 0, 0, 0, 0, 77};
    writeFamilies({onFile});
    ASSERT_TRUE(OpenFamilyFile(st));
    Records(st).FamilyNumber = 310;
    Records(st).FamilyRecNo = 1;
    Records(st).RecordChanged = -1;
    Records(st).FamilyMembers = {0, 42, 43, 0, 0, 0};
    Records(st).FamilyStatus.fill('V');
    Records(st).ShownFamilyFlags = "0100000";
    FamilyFields f;
    f.Name = "Lane, Mary";
    f.Fields[4] = "Mr. and Mrs. Lane";
    f.Fields[8] = "199";
    f.Fields[9] = "Z keep as typed";
    // Class count and minutes are taken from the window's captions, so these texts must be turned
    // into the 16-bit numbers checked at 230 and 458.
    f.ClassCountCaption = "3";
    f.TotalMinutesCaption = "135";
    ASSERT_TRUE(SaveCurrentFamily(st, f));
    const std::string b = dir.read("Data/0000-00/STUDIO1/FAMILY.DAT");
    ASSERT_EQ(b.size(), 460u);
    EXPECT_EQ(I16At(b, 0), 310);
    EXPECT_EQ(TextAt(b, 91, 17), "Mr. and Mrs. Lane");
    EXPECT_EQ(test::I64At(b, 162), 1990000);
    EXPECT_EQ(I16At(b, 230), 3);
    EXPECT_EQ(I16At(b, 248), 0);   // element 0 written as 0
    EXPECT_EQ(I16At(b, 250), 42);
    EXPECT_EQ(I16At(b, 252), 43);
    EXPECT_EQ(I16At(b, 260), 0);   // element 6 written as 0
    EXPECT_EQ(TextAt(b, 451, 7), "0100000");
    EXPECT_EQ(I16At(b, 458), 135);
    EXPECT_EQ(Records(st).RecordChanged, 0);
}

}  // namespace
}  // namespace quill
