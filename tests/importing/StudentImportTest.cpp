// Students imported from a comma-separated file into another year and location.
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "importing/StudentImport.h"
#include "records/Registration.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The parser counts items, not lines: eight complete a student, and whatever follows the last full
// student is reported as leftover. Eleven items, A to K, therefore give one student and a leftover
// of 3.
TEST(ImportText, EightItemsPerStudentQuotedOrNotAcrossLines) {
    struct Case {
        const char* text;
        std::size_t students;
        std::size_t leftover;
        const char* lastItem;   // item 8 of the last student
    } cases[] = {
        {"Lane,Ann,1 Elm St,Eugene,OR,97401,Mary Lane,555-1234\r\n", 1, 0, "555-1234"},
        {"\"Lane, Jr\",\"Ann\",\"1 Elm St\",\"Eugene\",\"OR\",\"97401\",\"Mary Lane\",\"555-1234\"\n", 1, 0, "555-1234"},
        // line ends separate items as commas do
        {"Lane,Ann\r\n1 Elm St,Eugene\r\nOR,97401,Mary Lane,555-1234", 1, 0, "555-1234"},
        {"A,B,C,D,E,F,G,H\r\nI,J,K,L,M,N,O,P\r\n", 2, 0, "P"},
        {"A,B,C,D,E,F,G,H\r\nI,J,K\r\n", 1, 3, "H"},
        {"", 0, 0, ""},
        // what a spreadsheet writes: doubled quotes, LF line ends, empty trailing items, no last line end
        {"\"Lane, \"\"Bo\"\"\",Ann,1 Elm St,Eugene,OR,97401,,\nPark,Mia,,,,,,", 2, 0, ""},
        {"A,B,C,D,E,F,G,\r\n", 1, 0, ""},
        {"A,B,C,D,E,F,,\"\"\"Hi\"\"\"", 1, 0, "\"Hi\""},
    };
    // The text of the row is printed with each failure, since a row has no other name.
    for (const Case& c : cases) {
        const ImportFileContents got = ParseImportText(c.text);
        EXPECT_EQ(got.students.size(), c.students) << c.text;
        EXPECT_EQ(got.leftover, c.leftover) << c.text;
        // back() on an empty vector is undefined, and the row with empty text yields no students.
        if (!got.students.empty()) EXPECT_EQ(got.students.back()[7], c.lastItem) << c.text;
    }
    // These checks pick rows by position, 1 and 6; a row inserted above them shifts what they look
    // at.
    EXPECT_EQ(ParseImportText(cases[1].text).students[0][0], "Lane, Jr");
    const ImportFileContents sheet = ParseImportText(cases[6].text);
    // Inside quotes the comma belongs to the item and a doubled quote becomes a single one. The
    // two commas before the line end give two empty items, which bring the count to eight.
    EXPECT_EQ(sheet.students[0], (ImportedItems{"Lane, \"Bo\"", "Ann", "1 Elm St", "Eugene", "OR", "97401", "", ""}));
    // Seven commas make eight items, so the end of the text has to close the last, empty one.
    EXPECT_EQ(sheet.students[1], (ImportedItems{"Park", "Mia", "", "", "", "", "", ""}));
}

TEST(ImportRecord, FieldsOfTheStoredRecord) {
    // Several items are longer than their fields and others shorter, so both cutting and padding
    // show up below.
    const ImportedItems items{"Abcdefghijklmnopqrst", "Fifteenletters1", "1 Elm Street", "Eugene-Springfield",
                              "Oregon", "97401-12345", "Mary Lane", "541-555-1234-9"};
    const std::string raw = ImportedStudentRecord(items, 301, DateTime::fromYmd(2026, 9, 14)).encode();
    ASSERT_EQ(raw.size(), 600u);
    // The reader moves through the record in order, so the sequence of these reads is itself the
    // layout being checked. A field added or resized shifts all that follow.
    ByteReader r(raw);
    EXPECT_EQ(r.i16(), 301);
    // Last and first name are joined before the cut: 20 letters and ", " leave 8 of the 30 places,
    // enough for "Fifteenl".
    EXPECT_EQ(r.str(30), "Abcdefghijklmnopqrst, Fifteenl");
    EXPECT_EQ(r.str(30), "1 Elm Street                  ");
    EXPECT_EQ(r.str(15), "Eugene-Springfi");
    EXPECT_EQ(r.str(4), "Oreg");
    EXPECT_EQ(r.str(10), "97401-1234");
    EXPECT_EQ(r.str(30), "Mary Lane                     ");
    EXPECT_EQ(r.str(12), "541-555-1234");
    EXPECT_EQ(r.str(24), std::string(24, ' '));   // Phone2, Phone3
    EXPECT_EQ(r.f64(), 0.0);                       // birth date unknown
    // The fields read so far take 2+30+30+15+4+10+30+12+24+8 = 165 bytes, so fixed offsets carry
    // on from there.
    EXPECT_EQ(raw.substr(165, 4), "    ");         // age, grade
    EXPECT_EQ(raw.substr(169, 8), std::string(8, '\0'));   // tuition
    EXPECT_EQ(raw.substr(177, 2), std::string(2, '\0'));   // no family
    EXPECT_EQ(raw.substr(179, 4), "%   ");
    // The year enrolled comes from the date passed in, not from the imported items.
    EXPECT_EQ(raw.substr(183, 4), "2026");
    EXPECT_EQ(raw.substr(267, 52), std::string(52, '\0'));  // no classes
    EXPECT_EQ(raw.substr(523, 21), std::string(21, 'V'));
}

// The active year is 0000-00 and the usual target is location 2 of 2026-27, which starts without a
// student file. The last number used is 300, so imported students start at 301. Each test scripts
// the prompts first, calls run() and then reads the files back.
struct ImportTest : test::ProgramFixture {
    ImportTest() {
        rs.ActiveYear = "0000-00";
        rs.AccessLevel = 2;
        rs.LocationCount = 2;
        // The year list is filled from index 1, so tests that add years go on at index 3.
        rs.YearList[1] = "0000-00";
        rs.YearList[2] = "2026-27";
        // Only STUDIO2 is made. The refusal for location 1 depends on its folder being absent.
        fs::create_directories(dir.path() / "2026-27/STUDIO2");
        // The first line is the last student number given out. The second must come through an
        // import unchanged.
        dir.write("LastNums.DAT", "300\r\n40\r\n");
        // One registration of 60 bytes is already there, so a test can tell appending from
        // overwriting.
        dir.write("StRD.dat", std::string(60, 'r'));
        // The file is created in small letters but asked for as STUDENTS.CSV, so the capitals in
        // the name must not matter.
        dir.write("Import Data/students.csv",
                  "Lane,Ann,1 Elm St,Eugene,OR,97401,Mary Lane,555-1234\r\n"
                  "\"Ortiz, Jr\",Leo,\"2 Oak Ave\",Eugene,OR,97402,Rosa Ortiz,555-9876\r\n"
                  "Park,Mia,3 Pine Rd,Salem,OR,97301,Jin Park,555-5555\r\n");
    }
    std::vector<StudentRecord> target() const {
        return ReadAllRecords<StudentRecord>(dir.path() / "2026-27/STUDIO2/STUDENTS.DAT");
    }
    // The year is asked before the location, and the replies are queued in that order. Refusals
    // that come earlier must not use this helper, as their prompts never appear.
    void scriptTarget(const std::string& year = "2026-27", const std::string& location = "2") {
        tp.ui.type(year, "Transfer To What Year?");
        tp.ui.type(location, "Transfer To What Location (Studio)?");
    }
    void run(ImportKind kind, const std::string& name = "STUDENTS.CSV") {
        // The file name is supplied by a callback, which takes the place of a choice made by the
        // user.
        ImportStudents(rs, kind, [name] { return name; });
    }
};

TEST_F(ImportTest, ImportIntoAnEmptyYearTakesNumbersAndRegistrations) {
    scriptTarget("2026-27", "2");
    tp.ui.answer(AnsYes, "Import Data");
    tp.ui.answer(AnsOK, "Transfer Complete");
    run(ImportKind::IntoEmpty);
    const auto list = target();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Number, 301);
    EXPECT_EQ(list[1].Number, 302);
    EXPECT_EQ(list[2].Number, 303);
    // The last name keeps its own comma, so the stored name holds two: "Ortiz, Jr" and then ",
    // Leo".
    EXPECT_EQ(list[1].Name.substr(0, 15), "Ortiz, Jr, Leo ");
    EXPECT_EQ(list[2].City.substr(0, 5), "Salem");
    EXPECT_EQ(file("LastNums.DAT"), "303\r\n40\r\n");
    const std::string reg = file("StRD.dat");
    // The 60 bytes that were there and three new registrations of 60 make 240.
    ASSERT_EQ(reg.size(), 240u);
    for (int k = 0; k < 3; ++k) {
        // Reading starts at byte 60, past the registration that was there before: the new ones lie
        // at 60, 120 and 180.
        const RegistrationRecord r = RegistrationRecord::decode(reg.substr(60 + 60 * k, 60));
        EXPECT_EQ(r.Number, 301 + k);
        EXPECT_EQ(r.RegistrationDate, DateTime::fromYmd(2026, 9, 14));
    }
    const auto msgs = tp.ui.messages();
    EXPECT_EQ(msgs.at(0).text, "Quillastep will convert the file STUDENTS.CSV\r\nand place the resulting SRDs in " +
                                   ToUpper1252(PathText(dir.path() / "2026-27/STUDIO2")) + ".\r\n\r\nIs this what you want to do?");
    EXPECT_EQ(msgs.back().text, "Quillastep has imported 3 records into Location 2 of 2026-27.");
}

TEST_F(ImportTest, AddingFromThePracticeYearGoesAfterTheStudentsThere) {
    // The path is relative to the active year's data folder, so it climbs two levels to reach the
    // other year.
    writeRecords("../../2026-27/STUDIO2/STUDENTS.DAT", std::vector<StudentRecord>{test::MakeStudent(7)});
    scriptTarget("2026-27", "2");
    tp.ui.answer(AnsYes, "Import Data");
    tp.ui.answer(AnsOK, "Transfer Complete");
    run(ImportKind::AddTo);
    const auto list = target();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Number, 7);
    // New numbers follow LastNums.DAT, not the highest number in the target file: the last is 303,
    // not 10.
    EXPECT_EQ(list[3].Number, 303);
}

// Each row stops the import at a different check, roughly in the order the checks are met.
// Whatever the reason, the student file, the last number and the registrations must stay as they
// were.
TEST_F(ImportTest, RefusalsWriteNothing) {
    struct Case {
        ImportKind kind;
        std::string activeYear;
        std::string fileName;
        std::string year, location;   // "" = not asked
        bool confirm;                 // the question comes and is answered Yes
        std::string title;
        std::string line;
    } cases[] = {
        {ImportKind::AddTo, "2026-27", "STUDENTS.CSV", "", "", false, "Quillastep Data Entry Problem",
         "to use this Import 2 operation."},
        {ImportKind::IntoEmpty, "0000-00", "XAAQSW.CSV", "", "", false, "Quillastep Data Entry Problem",
         "That is a Quillastep Verification File."},
        {ImportKind::IntoEmpty, "0000-00", "STUDENTS.CSV", "0000-00", "", false, "Quillastep Data Entry Problem",
         "That is not a valid year for a transfer."},
        {ImportKind::IntoEmpty, "0000-00", "STUDENTS.CSV", "2030-31", "", false, "Quillastep Data Entry Problem",
         "Sorry, QSW can't find such a year."},
        {ImportKind::IntoEmpty, "0000-00", "STUDENTS.CSV", "2026-27", "3", false, "Quillastep Data Entry Problem",
         "That does not seem to be a valid Location Number."},
        {ImportKind::IntoEmpty, "0000-00", "STUDENTS.CSV", "2026-27", "1", false, "Quillastep Data Entry Problem",
         "Quillastep cannot find the folder of that year and location:"},
        {ImportKind::IntoEmpty, "0000-00", "BAD.CSV", "2026-27", "2", true, "Quillastep Data Entry Problem",
         "its last student has only 3."},
        {ImportKind::IntoEmpty, "0000-00", "STUDENTS.CSV", "2026-27", "2", false, "Transfer Problem",
         "You cannot transfer to that Year/Location.  Students are already there."},
    };
    // Eleven items: one full student and three left over. The import counts them only after the
    // question is answered Yes, which is why this row sets confirm.
    dir.write("Import Data/bad.csv", "A,B,C,D,E,F,G,H\r\nI,J,K\r\n");
    for (const Case& c : cases) {
        // This row has to stay last. The student it writes remains in the folder, so later rows
        // aimed at the same empty target would be refused for that reason instead.
        const bool full = c.title == "Transfer Problem";
        if (full) writeRecords("../../2026-27/STUDIO2/STUDENTS.DAT", std::vector<StudentRecord>{test::MakeStudent(7)});
        // Taken after the student is written, so that he counts as part of the state to be kept.
        const std::string before = file("2026-27/STUDIO2/STUDENTS.DAT");
        // Clearing drops the previous row's messages and replies, so back() below is this row's
        // refusal.
        tp.ui.clear();
        rs.ActiveYear = c.activeYear;
        if (!c.year.empty()) tp.ui.type(c.year, "Transfer To What Year?");
        if (!c.location.empty()) tp.ui.type(c.location, "Transfer To What Location (Studio)?");
        if (c.confirm) tp.ui.answer(AnsYes, "Import Data");
        tp.ui.answer(AnsOK, c.title);
        run(c.kind, c.fileName);
        const std::string text = tp.ui.messages().back().text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(file("2026-27/STUDIO2/STUDENTS.DAT"), before) << c.line;
        EXPECT_EQ(file("LastNums.DAT"), "300\r\n40\r\n") << c.line;
        EXPECT_EQ(file("StRD.dat").size(), 60u) << c.line;
    }
}

// A file saved by a spreadsheet as UTF-8, with or without the byte-order mark, gives the same
// records as the same file in the program's own single-byte text.
TEST_F(ImportTest, UnicodeFilesAreStoredInTheRecordsText) {
    const std::string utf8 = "\"Garc\u00EDa\",\"Jos\u00E9\",\"1 Rue de l\u2019\u00C9cole\",Montr\u00E9al,QC,H2X 1Y4,"
                             "\"Ren\u00E9e \"\"Nan\"\" Garc\u00EDa\",\u20AC555-1234\r\n";
    // The literals are split after some hex escapes because an escape takes in every hex digit
    // that follows: "\xED" directly before "a" would be read as one longer number.
    const std::string expected[] = {PadField("Garc\xED" "a, Jos\xE9", 30), PadField("1 Rue de l\x92\xC9" "cole", 30),
                                    PadField("Montr\xE9" "al", 15), "QC  ", PadField("H2X 1Y4", 10),
                                    PadField("Ren\xE9" "e \"Nan\" Garc\xED" "a", 30), PadField("\x80" "555-1234", 12)};
    // The same sheet in three forms: UTF-8 with the mark, UTF-8 without it, and the single-byte
    // text. All three must give identical fields.
    const std::string files[] = {"\xEF\xBB\xBF" + utf8, utf8, Utf8ToCp1252(utf8)};
    int year = 0;
    for (const std::string& bytes : files) {
        const std::string name = "SUMM-2" + std::to_string(++year);
        // Every form gets a year of its own, SUMM-21 to SUMM-23 at list indexes 3 to 5, because an
        // import into an empty year refuses a folder that already has students.
        rs.YearList[2 + year] = name;
        fs::create_directories(dir.path() / name / "STUDIO1");
        dir.write("Import Data/sheet.csv", bytes);
        tp.ui.clear();
        scriptTarget(name, "1");
        tp.ui.answer(AnsYes, "Import Data");
        tp.ui.answer(AnsOK, "Transfer Complete");
        run(ImportKind::IntoEmpty, "SHEET.CSV");
        const auto list = ReadAllRecords<StudentRecord>(dir.path() / name / "STUDIO1/STUDENTS.DAT");
        ASSERT_EQ(list.size(), 1u) << year;
        const StudentRecord& st = list[0];
        // The fields stand in the same order as in expected and are compared with their padding,
        // so a wrong width fails too.
        const std::string got[] = {st.Name, st.Street, st.City, st.State, st.PostalCode, st.Guardian, st.Phone1};
        for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(got[k], expected[k]) << year << " " << k;
    }
}

// A character the records' single-byte text cannot hold refuses the whole file, naming its line;
// nothing is written and no number is taken.
TEST_F(ImportTest, UnstorableCharactersRefuseTheFileNamingTheLine) {
    struct Case {
        std::string bytes;
        std::string line;
    } cases[] = {
        {"Lane,Ann,1 Elm St,Eugene,OR,97401,Mary Lane,555-1234\r\n\"Nowak\",\"\u0141ukasz\",,,,,,\r\n",
         "Line 2 of the file SHEET.CSV holds a character (U+0141) that a student record cannot hold."},
        {"\xEF\xBB\xBFLane,Ann,\"1 Elm\nSt\",Eugene,OR,97401,Mary,555\nKim,\u5B87,,,,,,\n",
         "Line 3 of the file SHEET.CSV holds a character (U+5B87) that a student record cannot hold."},
        {"\xEF\xBB\xBFLane,Ann,1 Elm St,Eugene,OR,97401,Mary,\xE9\r\n",
         "Line 1 of the file SHEET.CSV holds bytes that are not UTF-8 text."},
    };
    for (const Case& c : cases) {
        dir.write("Import Data/sheet.csv", c.bytes);
        tp.ui.clear();
        scriptTarget("2026-27", "2");
        // The characters are judged only after the user has confirmed, so the question comes up
        // for these files too.
        tp.ui.answer(AnsYes, "Import Data");
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        run(ImportKind::IntoEmpty, "SHEET.CSV");
        const std::string text = tp.ui.messages().back().text;
        EXPECT_NE(text.find(c.line + "\r\nNothing has been imported."), std::string::npos) << text;
        // The student file must not even be created, which also leaves the target empty for the
        // next row.
        EXPECT_FALSE(fs::exists(dir.path() / "2026-27/STUDIO2/STUDENTS.DAT"));
        EXPECT_EQ(file("LastNums.DAT"), "300\r\n40\r\n");
        EXPECT_EQ(file("StRD.dat").size(), 60u);
    }
}

TEST_F(ImportTest, YearsAreComparedInCapitals) {
    rs.YearList[3] = "SUMM-26";
    fs::create_directories(dir.path() / "SUMM-26/STUDIO1");
    // The year is typed in small letters, yet it is found in the list and reported in capitals.
    scriptTarget("summ-26", "1");
    tp.ui.answer(AnsYes, "Import Data");
    tp.ui.answer(AnsOK, "Transfer Complete");
    run(ImportKind::AddTo);
    EXPECT_EQ(tp.ui.messages().back().text, "Quillastep has imported 3 records into Location 1 of SUMM-26.");
    EXPECT_EQ(ReadAllRecords<StudentRecord>(dir.path() / "SUMM-26/STUDIO1/STUDENTS.DAT").size(), 3u);

    tp.ui.clear();
    // Now the typed year is the active one. It must be recognised in spite of the small letters
    // and refused before a location is asked for.
    rs.ActiveYear = "SUMM-26";
    tp.ui.type("summ-26", "Transfer To What Year?");
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    run(ImportKind::IntoEmpty);
    EXPECT_NE(tp.ui.messages().back().text.find("That is not a valid year for a transfer."), std::string::npos);
}

}  // namespace
}  // namespace quill
