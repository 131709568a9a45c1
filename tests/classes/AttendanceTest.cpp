// The attendance grid: marks typed and saved, class dates and students added, changed, sorted
// and removed, classes initialized; the attendance reports and the roster on paper.
#include <gtest/gtest.h>

#include "classes/AttendanceGrid.h"
#include "classes/AttendanceReports.h"
#include "classes/ClassState.h"
#include "common/Text1252.h"
#include "startup/StartupFixture.h"

namespace quill::test {
namespace {

// Runs the attendance grid and its reports against scripted answers and a fixed clock, then
// compares the outcome with file bytes, messages and printed lines. A typical case writes classes
// and an attendance record, loads the record with showClass, edits through the grid and decodes
// ATTEND.DAT again, so a change held only in memory would not pass. The record's rows carry bare
// student numbers; names come from the roll, and both must agree on the numbers. Answers and typed
// input are queued ahead of the call that asks for them.
AttendanceStudent Student(int number, const std::string& name, std::vector<int> classes = {}) {
    AttendanceStudent s;
    s.Number = number;
    s.Name = PadField(name, 30);
    s.Codes = "%   ";
    s.Phone1 = PadField("555-0100", 12);
    s.Phone2 = PadField("555-0200", 12);
    // Classes go in from slot 1 and slot 0 keeps its default, so {1, 0, 3} sets slot 1 to 1, slot
    // 2 to 0 and slot 3 to 3. The 0 makes a gap between two held classes.
    for (std::size_t i = 0; i < classes.size(); ++i) s.ClassSlots[i + 1] = static_cast<std::int16_t>(classes[i]);
    return s;
}

class Attendance : public StartupFixture {
protected:
    Attendance() {
        // The date is pinned because the perfect attendance caption prints it, as "Sep 14 2026".
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
        rs.setting(Setting::CopiesOrientationOff) = "1";
    }
    // Records are numbered from 1 and are 6435 bytes long: 55 dates of 5 bytes (275), 55 student
    // numbers of 2 bytes (110) and 55 x 55 marks of 2 bytes (6050). Record 2 therefore starts at
    // byte 6435. The file must reach at least to the start of record k, or substr throws.
    std::string attendBytes(long k) { return file("0000-00/Studio1/ATTEND.DAT").substr((k - 1) * 6435, 6435); }
    AttendanceRecord attend(long k) { return AttendanceRecord::decode(attendBytes(k)); }
    // Class 1 (Mon 4:00P-5:00 Ballet, 3 enrolled) holding students 7, 3 and 5 with two dates.
    void oneClass() {
        ClassRecord c = MakeClass(1, 60);
        c.ClassTime = " 4:00P-5:00";
        c.Description = "Ballet";
        c.Teacher = "Kim";
        c.Room = "Studio A";
        c.Enrolled = 3;
        writeClasses({c});
        AttendanceRecord a;
        a.ClassDates[0] = "09/07";
        a.ClassDates[1] = "09/14";
        // The row order 7, 3, 5 is the name order Adams, Baker, Cole in the roll, not the order of
        // the numbers. Tests that address a row rely on it: row 1 is student 3.
        a.StudentRows[0] = 7;
        a.StudentRows[1] = 3;
        a.StudentRows[2] = 5;
        // A failed ASSERT here returns from oneClass only; the calling test still runs on, without
        // its record.
        ASSERT_TRUE(WriteAttendance(rs, 1, a));
    }
    // The numbers match the three rows written by oneClass. A row whose number is absent from the
    // roll is looked up among the deleted students instead, so tests that need such a case pass
    // their own roll.
    AttendanceRoll roll{{Student(3, "Baker, Ann", {1}), Student(5, "Cole, Dee", {1}), Student(7, "Adams, Zoe", {1})}};
};

TEST_F(Attendance, MarksTypedIntoTheGridAreSavedIntoTheRecordBytes) {
    oneClass();
    AttendanceGrid g(rs, roll);
    ASSERT_TRUE(g.showClass(1));
    ASSERT_EQ(3u, g.Rows.size());
    EXPECT_EQ("Adams, Zoe              7", g.Rows[0].label);
    EXPECT_EQ("Class 1, Mon  4:00P-5:00   Ballet", g.BottomLabel);
    // the grid itself: p, a, t leave PA
    for (char k : {'p', 'a', 't'}) g.typeLetter(0, 0, k);
    tp.ui.answer(AnsOK, "Mark Attendance Problem").answer(AnsOK, "Attendance Entry Error");
    EXPECT_EQ("PA", g.Cells[0][0]);
    EXPECT_EQ(1, g.RecordChanged);
    // the editor: its text, capitals; a column without a date refuses it
    EXPECT_EQ(MarkOutcome::Stored, g.storeText(1, 1, "a"));
    // Slot 2 still has the date "00/00", so the mark is refused before it reaches the cell. The
    // next refusal uses column 1, which has a date, so that only the character "1" can be the
    // cause.
    EXPECT_EQ(MarkOutcome::NoDate, g.storeText(2, 2, "P"));
    EXPECT_EQ("", g.Cells[2][2]);
    EXPECT_EQ(MarkOutcome::NotALetter, g.storeText(2, 1, "1"));
    EXPECT_EQ("[Mark Attendance Problem] You must have a Class Date in the column before marking attendance.\n"
              "[Attendance Entry Error] Please re-enter this attendance mark.  You can only type letters (A-Z or a-z).\n",
              tp.ui.transcript());
    g.save();
    EXPECT_EQ(0, g.RecordChanged);
    const std::string raw = attendBytes(1);
    // Offsets into the record follow 385 + 2 * (55 * row + date). Row 1, date 1 gives 385 + 2 * 56
    // = 497, and the single letter is padded with a blank to fill its two bytes.
    ASSERT_EQ(6435u, file("0000-00/Studio1/ATTEND.DAT").size());
    EXPECT_EQ("PA", raw.substr(385, 2));                     // slot 0, date 0
    EXPECT_EQ("A ", raw.substr(385 + 2 * (55 + 1), 2));      // slot 1, date 1: byte 497
    EXPECT_EQ("  ", raw.substr(385 + 2 * (110 + 2), 2));
    // Student numbers are stored low byte first. The explicit length 2 keeps the zero byte, which
    // would otherwise end the string.
    EXPECT_EQ(std::string("\x07\x00", 2), raw.substr(275, 2));
}

TEST_F(Attendance, UnsavedMarksAreSavedOnTheWarningsYes) {
    oneClass();
    AttendanceGrid g(rs, roll);
    ASSERT_TRUE(g.showClass(1));
    g.typeLetter(2, 1, 'P');
    tp.ui.answer(AnsYes, "Attendance WARNING!");
    // No save is called here: the Yes answer alone has to write the record and clear
    // RecordChanged. The mark is then read from the file rather than from the grid's cells.
    g.warnUnsaved();
    EXPECT_EQ("P ", attend(1).mark(2, 1));
    EXPECT_EQ(AttendanceTexts::UnsavedWarning(), tp.ui.messages().back().text);
    EXPECT_EQ(0, g.RecordChanged);
}

TEST_F(Attendance, ClassDatesAddedAndChanged) {
    oneClass();
    AttendanceGrid g(rs, roll);
    ASSERT_TRUE(g.showClass(1));
    struct Case { const char* typed; const char* slot2; bool problem; };
    // Two digits are needed on both sides of the slash and the month may not exceed 12, but the
    // day is not held against the month's length, so "02/31" is accepted. It takes slot 2, the
    // first one free after 09/07 and 09/14.
    const Case adds[] = {{"02/31", "02/31", false}, {"2/5", "02/31", true}, {"13/01", "02/31", true}};
    for (const auto& c : adds) {
        // Clearing the script drops the earlier messages, so the search for the format text below
        // can only match a message from the current case.
        tp.ui.clear();
        tp.ui.type(c.typed, "Add A Class Date");
        if (c.problem) tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        g.addClassDate();
        EXPECT_EQ(c.slot2, attend(1).ClassDates[2]) << c.typed;
        if (c.problem) EXPECT_NE(std::string::npos, tp.ui.transcript().find("Incorrect Attendance Date Format.")) << c.typed;
    }
    EXPECT_EQ("02/31", g.Record.ClassDates[2]);
    // column 12 (still "00/00") takes a new date; "12:9/1" is refused like a badly typed new date
    tp.ui.type("12:09/01", "Change A Class Date");
    g.changeClassDate();
    EXPECT_EQ("09/01", attend(1).ClassDates[11]);
    tp.ui.type("12:9/1").answer(AnsOK, "Quillastep Data Entry Problem");
    g.changeClassDate();
    EXPECT_EQ("09/01", attend(1).ClassDates[11]);
    EXPECT_NE(std::string::npos, tp.ui.transcript().find("Incorrect Attendance Date Format\r\n"));
    tp.ui.type("56:01/01");
    g.changeClassDate();
    EXPECT_EQ(1, g.RecordChanged);
}

TEST_F(Attendance, StudentsAddedSortedAndDeletedWithTheirMarks) {
    oneClass();
    AttendanceRoll more{{Student(3, "Baker, Ann", {1}), Student(5, "Cole, Dee", {1}), Student(7, "Adams, Zoe", {1}),
                         Student(9, "Aaron, Al")}};
    AttendanceRecord a = *ReadAttendance(rs, 1);
    // The mark goes into the file before the grid loads it. It serves as a marker: as rows shift
    // on adding and deleting, it must travel with student 3 from row 1 to row 2 and back.
    a.mark(1, 0) = "P ";   // student 3
    ASSERT_TRUE(WriteAttendance(rs, 1, a));
    AttendanceGrid g(rs, more);
    ASSERT_TRUE(g.showClass(1));
    tp.ui.type("9", "Add What Student?").answer(AnsYes, "Add A Student");
    g.addStudent();
    EXPECT_EQ("Add Al Aaron to this file?", tp.ui.messages().back().text);
    AttendanceRecord after = attend(1);
    // Aaron sorts before Adams, so number 9 enters at row 0 and pushes 7, 3 and 5 down by one. The
    // 0 in row 4 shows that no row was doubled at the end.
    EXPECT_EQ((std::vector<int>{9, 7, 3, 5, 0}),
              (std::vector<int>{after.StudentRows[0], after.StudentRows[1], after.StudentRows[2], after.StudentRows[3],
                                after.StudentRows[4]}));
    EXPECT_EQ("P ", after.mark(2, 0));   // student 3's mark moved with it
    // already there; out of range beeps
    tp.ui.type("7").answer(AnsOK, "Quillastep Data Entry Problem");
    g.addStudent();
    // Student 0 causes a beep and no message, hence no answer is queued. The count is taken just
    // before the call because only the increase matters.
    tp.ui.type("0");
    const int beeps = tp.ui.beeps();
    g.addStudent();
    EXPECT_EQ(beeps + 1, tp.ui.beeps());

    tp.ui.type("7", "Delete What Student?").answer(AnsYes, "Delete A Student");
    g.deleteStudent();
    EXPECT_EQ("Remove Adams, Zoe from this file?", tp.ui.messages().back().text);
    // Removing row 1 pulls the later rows up together with their marks. The last row, 54, must
    // come out empty, with number 0 and blank marks, since nothing lies below it to move in.
    after = attend(1);
    EXPECT_EQ(3, after.StudentRows[1]);
    EXPECT_EQ("P ", after.mark(1, 0));
    EXPECT_EQ(0, after.StudentRows[54]);
    EXPECT_EQ("  ", after.mark(54, 0));
}

TEST_F(Attendance, AFullFileRefusesTheFiftySixthAndKeepsFiftyFourAfterADelete) {
    oneClass();
    std::vector<AttendanceStudent> list;
    AttendanceRecord a = *ReadAttendance(rs, 1);
    // Fills the 55 rows with numbers 100 to 154, whose names sort in the same order. The last row
    // gets "L " instead of "P " so that its mark can be told apart after the shift.
    for (int s = 0; s < 55; ++s) {
        list.push_back(Student(100 + s, "Name" + std::to_string(100 + s)));
        a.StudentRows[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(100 + s);
        a.mark(s, 1) = "P ";
    }
    a.mark(54, 1) = "L ";
    ASSERT_TRUE(WriteAttendance(rs, 1, a));
    AttendanceRoll full(list);
    AttendanceGrid g(rs, full);
    ASSERT_TRUE(g.showClass(1));
    // No student number is queued: with 55 rows taken, the refusal comes before the question.
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    g.addStudent();
    EXPECT_NE(std::string::npos, tp.ui.transcript().find("The 55 maximum has been reached."));
    tp.ui.type("100").answer(AnsYes, "Delete A Student");
    g.deleteStudent();
    // With row 0 deleted, number 101 moves to row 0 and 154 from row 54 to row 53, bringing its "L
    // " along. Row 54 is cleared, otherwise 154 would stand in the record twice.
    const AttendanceRecord after = attend(1);
    EXPECT_EQ(101, after.StudentRows[0]);
    EXPECT_EQ(154, after.StudentRows[53]);
    EXPECT_EQ("L ", after.mark(53, 1));
    EXPECT_EQ(0, after.StudentRows[54]);
    EXPECT_EQ("  ", after.mark(54, 1));
}

TEST_F(Attendance, InitializingKeepsTheFirstFiftyFiveInNameOrder) {
    ClassRecord c = MakeClass(1, 60);
    c.Enrolled = 60;
    writeClasses({c, MakeClass(2, 45)});
    std::vector<AttendanceStudent> list;
    // The two-digit names "Pupil 10" to "Pupil 69" sort like the numbers 200 to 259. The first 55
    // end at 254, and the last five are left out of the record. Holding class 1 in two slots tests
    // that a pupil gets one row.
    for (int i = 0; i < 60; ++i) list.push_back(Student(200 + i, "Pupil " + std::to_string(10 + i), {1, 1}));
    AttendanceRoll sixty(list);
    AttendanceGrid g(rs, sixty);
    // The chooser shows one line more than the two classes.
    EXPECT_EQ(3u, g.initializeChooserLines().size());
    tp.ui.answer(AnsYes, "Attendance WARNING!").answer(AnsOK, "Done . . .");
    ASSERT_TRUE(g.initialize(1));
    // The warning's second button is the default, so pressing Enter without reading does not pick
    // the first one.
    EXPECT_EQ(2, tp.ui.messages()[0].defaultButton);
    EXPECT_EQ(" initialized.", tp.ui.messages()[1].text);
    const AttendanceRecord a = attend(1);
    EXPECT_EQ(200, a.StudentRows[0]);
    EXPECT_EQ(201, a.StudentRows[1]);   // a class held in two slots enters the student once
    EXPECT_EQ(254, a.StudentRows[54]);
    EXPECT_EQ("00/00", a.ClassDates[0]);
    EXPECT_EQ(1, g.ClassNo);
}

TEST_F(Attendance, InitializingAllClassesRewritesTheFileAndExtendsIt) {
    // The file holds class 1 with a date and a mark; classes 2 and 3 have no record yet.
    ClassRecord c = MakeClass(1, 60);
    c.Enrolled = 2;
    writeClasses({c, MakeClass(2, 45), MakeClass(3, 30)});
    std::string old = std::string(6435, ' ');
    old.replace(0, 5, "09/07");
    old.replace(275, 2, std::string("\x09\x00", 2));
    old.replace(385, 2, "P ");
    dir.write("0000-00/Studio1/ATTEND.DAT", old);
    // Student 300 names class 3 before class 1, and student 9 has an empty slot between his two.
    // Both must still be found for classes 1 and 3, while class 2 gets nobody.
    AttendanceRoll r{{Student(300, "Ames, Bo", {3, 1}), Student(9, "Zed, Al", {1, 0, 3})}};
    AttendanceGrid g(rs, r);
    tp.ui.answer(AnsYes, "Attendance WARNING!").answer(AnsOK, "Done . . .");
    // Class number 0 stands for the whole list. The old date, mark and student row of record 1
    // must vanish, and the file must grow from one record to three.
    ASSERT_TRUE(g.initialize(0));
    EXPECT_EQ("All classes have been initialized.", tp.ui.messages()[1].text);
    // Each record blank ("00/00" dates, blank marks) with its students in name order.
    auto blankWith = [](std::vector<std::string> numbers) {
        std::string r;
        for (int k = 0; k < 55; ++k) r += "00/00";
        r += std::string(110, '\0');
        r += std::string(6050, ' ');
        for (std::size_t s = 0; s < numbers.size(); ++s) r.replace(275 + 2 * s, 2, numbers[s]);
        return r;
    };
    // Numbers are stored low byte first: 300 is 0x012C, written as 2C 01.
    const std::string n300("\x2C\x01", 2), n9("\x09\x00", 2);
    EXPECT_EQ(blankWith({n300, n9}) + blankWith({}) + blankWith({n300, n9}), file("0000-00/Studio1/ATTEND.DAT"));
    EXPECT_EQ(3, g.ClassNo);
}

TEST_F(Attendance, DeletedStudentsAreNamedFromTheLogByTheWholeNumber) {
    // The entry for 123 comes first on purpose. A search for "No. 12" that ignored the digit after
    // it would stop there and return the wrong person; asking for 1 must likewise match neither
    // line.
    dir.write("0000-00/Studio1/XSTUDENT.DAT", "\"GONE, LONG, No. 123, 03-14-2009\"\r\n\"OLD, ONE, No. 12, 01-02-2010\"\r\n");
    EXPECT_EQ("OLD, ONE, No. 12", DeletedStudentEntry(rs.LocationFolder, 12));
    EXPECT_EQ("GONE, LONG, No. 123", DeletedStudentEntry(rs.LocationFolder, 123));
    EXPECT_EQ("", DeletedStudentEntry(rs.LocationFolder, 1));
    tp.ui.answer(AnsOK).answer(AnsOK);
    // Number 44 is in neither the roll nor the log, so a placeholder name is returned after the
    // messages.
    const RowStudent nobody = GetStudentName(rs, roll, 44);
    EXPECT_EQ("No Such Student 44", nobody.name);
    EXPECT_NE(std::string::npos, tp.ui.transcript().find("Can't find Student 44"));
}

TEST_F(Attendance, PerfectAttendanceClassByClassAndOverAllClasses) {
    ClassRecord c1 = MakeClass(1, 60), c2 = MakeClass(2, 60), c3 = MakeClass(3, 60);
    c1.ClassTime = " 4:00P-5:00";
    c1.Description = "Ballet";
    c2.Description = "Jazz";
    writeClasses({c1, c2, c3});
    AttendanceRecord a1, a2, a3;
    for (auto* a : {&a1, &a2}) {
        a->ClassDates[0] = "09/07";
        a->ClassDates[1] = "09/14";
        a->StudentRows[0] = 3;
        a->StudentRows[1] = 5;
    }
    a1.mark(0, 0) = "P ";
    a1.mark(0, 1) = "L ";   // a late mark: still perfect class by class
    a1.mark(1, 0) = "P ";
    a1.mark(1, 1) = "A ";
    // The second date of class 2 has no mark for either student. An empty mark does not spoil a
    // perfect record, so both are listed for this class.
    a2.mark(0, 0) = "P ";
    a2.mark(1, 0) = "P ";
    a3.StudentRows[0] = 3;
    a3.mark(0, 0) = "P ";   // all dates "00/00": examined, nobody listed
    AttendanceRoll r{{Student(3, "Baker, Ann", {1, 2}), Student(5, "Cole, Dee", {2})}};
    const std::vector<AttendanceRecord> all{a1, a2, a3};
    // Cole drops out of class 1 through the "A ", while Baker's "L " is tolerated. A " " line
    // closes each class that listed somebody; class 3 lists nobody and adds no such line.
    const auto lines = PerfectAttendanceByClass(rs, ReadAllClasses(rs), all, r);
    EXPECT_EQ((std::vector<std::string>{"Baker, Ann                 Mon  4:00P-5:00   Ballet        ", " ",
                                        "Baker, Ann                 Mon               Jazz          ",
                                        "Cole, Dee                  Mon               Jazz          ", " "}),
              lines);
    // Over all classes the rule is stricter and Baker's "L " in class 1 rules her out. Cole stays
    // although class 1 holds an "A " for him, because his roll entry names class 2 only.
    EXPECT_EQ((std::vector<std::string>{"Cole, Dee"}), PerfectAttendanceAllClasses(all, r));
    EXPECT_EQ("Perfect Attendance as of Sep 14 2026", PerfectAttendanceCaption(rs));
    // The heading is followed by "\n\r" and each name by a single "\r", an unusual mix that is
    // compared exactly.
    EXPECT_EQ("T\n\ra\rb\r", PerfectClipboardText("T", {"a", "b"}));
    // a record beyond the end of the file reads as zero bytes: never listed
    EXPECT_TRUE(PerfectAttendanceByClass(rs, ReadAllClasses(rs), ReadAllAttendance(rs, 3), r).empty());

    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintPerfectByClass(rs, lines));
    const auto page = tp.printer.pageLines(1);
    EXPECT_NE(std::find(page.begin(), page.end(), "                           * * Perfect Attendance Report * *"), page.end())
        << ::testing::PrintToString(page);
    EXPECT_NE(std::find_if(page.begin(), page.end(),
                           [](const std::string& l) { return l.find("Cole, Dee                  Mon") != std::string::npos; }),
              page.end());
}

TEST_F(Attendance, PerfectAttendanceReadsTheLastDateColumnAndListsLongNamesWhole) {
    writeClasses({MakeClass(1, 60)});
    AttendanceRecord a;
    a.ClassDates[54] = "12/01";   // the record's last column only
    const std::string longName = "Featherstonehaugh-Worthington, Anastasia";   // 40 characters
    AttendanceStudent longOne = Student(5, "", {1});
    longOne.Name = longName + "  ";   // kept as stored, not cut to 30
    AttendanceRoll r{{Student(3, "Baker, Ann", {1}), longOne, Student(54, "Lane, Lo", {1})}};
    a.StudentRows[0] = 3;
    a.StudentRows[1] = 5;
    a.StudentRows[54] = 54;
    // Row 54, date 54 starts at 385 + 2 * (54 * 55 + 54) = 6433, so a loop stopping one row or one
    // column short would miss it. Lane's "A " must keep him off both lists.
    a.mark(0, 54) = "P ";
    a.mark(1, 54) = "P ";
    a.mark(54, 54) = "A ";   // the last two bytes of the record
    const std::vector<AttendanceRecord> all{a};
    // The list over all classes trims trailing blanks but keeps the 40 characters. The list by
    // class has fixed columns, so there the name is cut to 25 characters followed by two blanks.
    EXPECT_EQ((std::vector<std::string>{"Baker, Ann", longName}), PerfectAttendanceAllClasses(all, r));
    EXPECT_EQ((std::vector<std::string>{"Baker, Ann                 Mon               Tap           ",
                                        "Featherstonehaugh-Worthin  Mon               Tap           "}),
              PerfectAttendanceByClass(rs, ReadAllClasses(rs), all, r));
}

TEST_F(Attendance, ThePrintedClassRecordWithItsPercentage) {
    oneClass();
    dir.write("0000-00/Studio1/XSTUDENT.DAT", "\"GONE, LONG, No. 5, 03-14-2009\"\r\n");
    AttendanceRecord a = *ReadAttendance(rs, 1);
    a.ClassDates[3] = "09/28";   // slot 2 is "00/00": left out everywhere
    a.mark(0, 0) = "P ";
    a.mark(0, 1) = "P ";
    a.mark(1, 0) = "P ";
    a.mark(1, 1) = "A ";
    // Student 5 is left out of this roll although row 2 still holds the number. The name must come
    // from the deleted students' log, marked with an asterisk.
    AttendanceRoll r{{Student(3, "Baker, Ann"), Student(7, "Adams, Zoe")}};
    // The share is present marks over present plus absent ones: 3 / (3 + 1) = 75.0, the same three
    // "P " and one "A " as in the record. With no marks at all the answer is "0", which avoids a
    // division by zero.
    EXPECT_EQ("75.0", AttendancePercentage(3, 1));
    EXPECT_EQ("0", AttendancePercentage(0, 0));
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsOK, "Print Problem").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintClassAttendanceRecord(rs, 1, ReadAllClasses(rs)[0], a, r));
    const auto lines = tp.printer.pageLines(1);
    auto has = [&](const std::string& want) { return std::find(lines.begin(), lines.end(), want) != lines.end(); };
    EXPECT_TRUE(has("                          * * Attendance Record - Class 1 * *")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("                            09/07 09/14 09/28")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("   Adams, Zoe               P     P"));
    EXPECT_TRUE(has("   Baker, Ann               P     A"));
    EXPECT_TRUE(has("   *GONE, LONG       No. 5"));
    EXPECT_TRUE(has("   Mon  4:00P-5:00 Ballet Kim  75.0% Attendance  (* = Deleted Student)"));
}

TEST_F(Attendance, AStudentsRecordShownAndPrinted) {
    oneClass();
    AttendanceRecord a = *ReadAttendance(rs, 1);
    a.mark(1, 0) = "P ";
    a.mark(1, 1) = "A ";
    // Student 3 is in row 1 of the record, and the lines pair that row's marks with the class
    // dates. Slots still at "00/00" do not appear.
    const auto lines = StudentAttendanceLines(3, "Baker, Ann", ReadAllClasses(rs), {a}, 10);
    EXPECT_EQ((std::vector<std::string>{"3 Baker, Ann                    ", "", "  Class 1Mon ,  4:00P-5:00   Ballet        ",
                                        "    09/07:P   09/14:A"}),
              lines);
    tp.ui.answer(AnsYes, "Font Selection");
    ASSERT_TRUE(PrintStudentAttendance(rs, 3, "Baker, Ann", ReadAllClasses(rs), {a}));
    const auto page = tp.printer.pageLines(1);
    EXPECT_NE(std::find(page.begin(), page.end(), "                        * * Attendance Record - 3 Baker, Ann * *"), page.end())
        << ::testing::PrintToString(page);
    EXPECT_NE(std::find(page.begin(), page.end(), "   09/07:P   09/14:A"), page.end());
}

TEST_F(Attendance, TheRosterPrintout) {
    oneClass();
    ClassRecord empty = MakeClass(2, 45);
    empty.Enrolled = 0;
    std::vector<ClassRecord> cs{ReadAllClasses(rs)[0], empty};
    writeClasses(cs);
    // Resets the class state held for rs after the class file has been rewritten, so the roster
    // items are built from the two classes now on disk.
    ClassData(rs) = ClassState{};
    const auto items = RosterClassItems(rs);
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("  1 Mon  4:00P-5:00   Ballet         Kim                3", items[0].second);
    RosterOptions o;
    o.phones = true;
    o.dates = true;
    o.month = 9;
    o.year = 2026;
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintRosters(rs, {1, 2}, o, roll));
    // Two classes give two documents, and the class without students still gets one, with a count
    // of 0. Documents are indexed from 0, unlike the pages asked for as pageLines(1).
    ASSERT_EQ(2u, tp.printer.documents().size());
    const auto first = tp.printer.allLines(0);
    auto has = [](const std::vector<std::string>& lines, const std::string& want) {
        return std::find(lines.begin(), lines.end(), want) != lines.end();
    };
    EXPECT_TRUE(has(first, "                * * Attendance-1 Mon  4:00P-5:00 Ballet Kim Studio A * *")) << ::testing::PrintToString(first);
    EXPECT_TRUE(has(first, "    Adams, Zoe                   7"));
    EXPECT_TRUE(has(first, "    555-0100      555-0200"));
    EXPECT_TRUE(has(first, "     3 students this printout."));
    const auto second = tp.printer.allLines(1);
    EXPECT_TRUE(has(second, "     0 students this printout."));
    // dates wanted but no month: nothing printed
    o.month = 0;
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(PrintRosters(rs, {1}, o, roll));
    // The count stays at 2, which shows that the refusal came before a document was started.
    EXPECT_EQ(2u, tp.printer.documents().size());
}

}  // namespace
}  // namespace quill::test
