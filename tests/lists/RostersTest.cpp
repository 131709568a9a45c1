// The class rosters: the pick list, the printed rosters, the roster files, the clipboard copies,
// the shown roster with its file, and the birthday list by class, on a school whose student
// file is not in name order, with a temporarily deleted student, a deleted class and a class
// nobody is enrolled in.
#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "classes/ClassComments.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "lists/MasterLists.h"
#include "lists/Rosters.h"
#include "records/RecordFiles.h"

namespace quill::test {
namespace {

// Builds a small school of four classes and four students on disk, opens it through the shared
// fixture, and compares what the roster functions produce with exact text. Every test starts from
// a newly built fixture, so a change one test makes to a student or a setting does not reach the
// next. Answers to message boxes are queued before the call that shows them, and the printed
// lines, clipboard text, boxes and files are read back afterwards. The student records are chosen
// as edge cases: out of name order, enrolled twice, without a birth date, or with unusual codes.
struct RostersTest : ListsFixture {
    RostersTest() {
        rs.ActiveLocation = 1;
        // A fixed clock keeps the as-of date in the roster file's heading repeatable.
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 15, 0));
        ClassRecord tap = Class(1, "Mon ", " 9:00A-10:15", "Tap", "Jo Lee", "Studio A", "1*090", 3);
        // Index 2 counts from zero in the comments list written below, so it picks the third
        // entry, the one with trailing blanks.
        tap.setCommentIndex(2);
        ClassRecord jazz = Class(2, "Tue ", " 4:00P-5:00", "Jazz", "Ann Roe", "Studio B", "2*160", 2);
        jazz.setClosed(true);
        ClassRecord gone = Class(3, "Wed ", " 4:00P-5:00", "Old", "Ann Roe", "Studio B", "3*160", 4);
        // The deleted class stores a count of 4, so a zero enrollment cannot be what keeps it off
        // the pick list.
        gone.markDeleted();
        ClassRecord empty = Class(4, "Mon ", " 8:00A-9:00", "Ballet", "Jo Lee", "Studio A", "1*080", 0);
        writeClasses({tap, jazz, gone, empty});
        // Student 12 is written before student 11, so a roster in file order would fail the tests
        // that expect name order.
        StudentRecord baker = Student(12, "Baker, Ben", "%   ", 7, {1, 2}, "9", DateTime::fromYmd(2017, 5, 20));
        // Two traps in one record: the lower-case name would sort after the capitalized ones in a
        // plain byte comparison, and class 1 is listed twice although the rosters must show one
        // row.
        StudentRecord adams = Student(11, "adams, Amy", "AB  ", 0, {1, 1}, "11", DateTime::fromYmd(2015, 3, 4));
        adams.Measurements = {"24", "22", "26", "20", "30", "50", "52", "S", "x"};
        // The leading lower-case t marks the temporary deletion. Rosters still list and count this
        // student; the birthday list does not. The blank age and empty birth date exercise the
        // missing-value paths.
        StudentRecord cole = Student(13, "Cole, Cal", "tA  ", 0, {1}, "", DateTime());
        // The capital T in second place is no deletion mark: this student still appears on the
        // birthday list for class 2.
        StudentRecord dean = Student(14, "Dean, Dot", "BT  ", 7, {2}, "6", DateTime::fromYmd(2020, 5, 1));
        writeStudents({baker, adams, cole, dean});
        // Both record files are written before they are opened.
        openFiles();
        EXPECT_TRUE(WriteClassCommentsFile(rs.DataRoot, {" ", "Level 1", "Bring tap shoes  "}));
        readyPrinter({12, 16, 49, 50, 51, 52, 53, 65});
    }
    static ClassRecord Class(int n, const char* day, const char* time, const char* desc, const char* teacher,
                             const char* room, const char* key, int enrolled) {
        ClassRecord c = MakeClass(n, 45);
        c.ClassDay = day;
        c.ClassTime = time;
        c.Description = desc;
        c.Teacher = teacher;
        c.Room = room;
        c.SortKey = key;
        // The count is stored as given, not worked out from the students, so the two must be kept
        // in step by hand: class 1 stores 3 for students 11, 12 and 13, and class 2 stores 2 for
        // students 12 and 14.
        c.Enrolled = static_cast<std::int16_t>(enrolled);
        return c;
    }
    static StudentRecord Student(int number, const char* name, const char* codes, int family, std::vector<int> classes,
                                 const char* age, DateTime born) {
        StudentRecord s = MakeRivertonStudent(number, name, codes, family, std::move(classes));
        // The age is text set apart from the birth date, and this helper does not derive one from
        // the other. Change both together.
        s.Age = age;
        s.BirthDate = born;
        return s;
    }
    std::vector<std::string> body(int doc) { return printedBody(doc); }
};

TEST_F(RostersTest, PickListLeavesOutDeletedClassesAndMarksClosedOnes) {
    // Description and following blanks fill 14 columns on each line (3+11, 4+10, 6+8) and the
    // teacher 18 (6+12, 7+11), which lines up the counts. The star after the 2 marks the closed
    // class.
    const std::string tap = "  1 Mon  9:00A-10:15  Tap" + B(11) + " Jo Lee" + B(12) + " 3";
    const std::string jazz = "  2 Tue  4:00P-5:00   Jazz" + B(10) + " Ann Roe" + B(11) + " 2*";
    const std::string ballet = "  4 Mon  8:00A-9:00   Ballet" + B(8) + " Jo Lee" + B(12) + " 0";
    EXPECT_EQ(ClassPickLines(rs), (std::vector<std::string>{tap, jazz, ballet}));
    rs.setting(Setting::ClassListOrder) = "1";
    // With the order setting at 1 the lines follow the sort keys: 1*080, then 1*090, then 2*160.
    // Before that they stood in class number order.
    EXPECT_EQ(ClassPickLines(rs), (std::vector<std::string>{ballet, tap, jazz}));
    // The class number is recovered from the text of the line, so a change to the line's layout
    // must keep the number readable there.
    EXPECT_EQ(ClassOfPickLine(jazz), 2);
    EXPECT_EQ(PickListLabel("DR", 0), "Double-Click to Select A Class Roster");
    EXPECT_EQ(PickListLabel("CB3", 987), "Double-Click to Select A Class Roster");
    EXPECT_EQ(PickListLabel("PR2", 0), "Highlight the class or classes to print, then click HERE.");
    // For PR2 the second argument picks the wording: 0 gave the printing text, 123 gives the file
    // text.
    EXPECT_EQ(PickListLabel("PR2", 123), "Highlight the class or classes, then click HERE to make the file(s).");
}

TEST_F(RostersTest, RowsOfEveryLayout) {
    // Loaded students keep their file order, so index 1 is student 11, the second record written.
    const StudentRecord adams = LoadedStudents(rs)[1];
    struct Case { int type; std::string row; };
    // The name column narrows from 30 to as few as 24 characters to make room for the other
    // fields, while the student number stays five wide. Blank fields keep their width, so later
    // columns do not shift.
    const std::vector<Case> cases = {
        {1, P("adams, Amy", 30) + B(2) + "   11" + B(6) + "    0" + B(4) + "AB  "},
        {2, P("adams, Amy", 24) + B(1) + "   11" + B(2) + "    0" + B(2) + P("Guardian of adams, Amy", 30) + " " +
                P("11 Main St", 30) + " " + P("Riverton", 14) + " OH   44150     "},
        {3, P("adams, Amy", 27) + B(1) + "   11" + B(2) + "    0" + B(2) + P("Guardian of adams, Amy", 30) + " " +
                "555-100-0011" + B(26)},
        {4, P("adams, Amy", 25) + B(1) + "   11" + B(1) + "24    22    26    20    30    50    52    S     x   "},
        {5, P("adams, Amy", 30) + B(1) + "   11" + B(5) + "Mar 04 2015" + B(3) + "11"},
        {6, P("adams, Amy", 30) + B(1) + "   11" + B(3) + "555-100-0011" + B(2) + B(12) + B(2) + "11"},
        {7, P("adams, Amy", 27) + B(1) + "   11" + B(2) + "    0" + B(2) + P("11 Main St", 30) + " 555-100-0011" + B(26)},
        {8, P("adams, Amy", 27) + B(1) + "   11" + B(3) + "555-100-0011" + B(2) + B(12) + B(2) + B(12) + "  amy@x.org"},
    };
    // Layout 8 is the one given an e-mail address, since it is passed in separately from the
    // student record. The streamed type tells which layout failed.
    for (const Case& c : cases)
        EXPECT_EQ(RosterRow(c.type, adams, rs.DateFormat, c.type == 8 ? "amy@x.org" : ""), c.row) << c.type;
    // The measurement sheet has its own row: the same fields as layout 4, but three blanks after
    // the number instead of one.
    EXPECT_EQ(MeasurementRow(adams), P("adams, Amy", 25) + " " + "   11" + B(3) + "24    22    26    20    30    50    52    S     x   ");
    EXPECT_EQ(DisplayedRosterRow(adams), P("adams, Amy", 21) + " (AB  ) " + "   11" + " " + "    0" + " 555-100-0011" + B(26) + "  Age 11");
    // Clipboard fields are parted by tabs. Student 12's code, %, is left out here, so the row ends
    // on a tab with an empty last field, although the printed roster shows it.
    EXPECT_EQ(RosterClipboardRow(1, LoadedStudents(rs)[0], rs.DateFormat), P("Baker, Ben", 30) + "\t   12\t    7\t");
}

TEST_F(RostersTest, PrintedRosterInNameOrderOneDocumentPerClassWithRoster) {
    // Answering No to the blank line question is why the expected body has no empty lines between
    // students.
    tp.ui.answer(AnsNo, "Print Blank Line?").answer(AnsOK, "Quillastep Ok . . .");
    PrintRosters(rs, 1, {1, 3, 4, 2});   // the deleted class and the empty one print nothing
    // A fatal check, because the lines below index into the documents.
    ASSERT_EQ(tp.printer.documents().size(), 2u);
    EXPECT_EQ(Trim(tp.printer.pageLines(1, 0)[1]), "* *     1 Mon  9:00A-10:15  Tap Jo Lee Studio A  * *");
    // Name order gives 11, 12, 13 from a file holding 12, 11, 13. Student 11 counts once despite
    // the double enrollment and the temporarily deleted student counts too, which makes 3.
    // Trailing blanks of the codes are gone from the printed lines.
    EXPECT_EQ(body(0), (std::vector<std::string>{
                           B(11) + "Name" + B(24) + "No.     Family    Code",
                           B(5) + P("adams, Amy", 30) + B(2) + "   11" + B(6) + "    0" + B(4) + "AB",
                           B(5) + P("Baker, Ben", 30) + B(2) + "   12" + B(6) + "    7" + B(4) + "%",
                           B(5) + P("Cole, Cal", 30) + B(2) + "   13" + B(6) + "    0" + B(4) + "tA",
                           B(5) + "(There are 3 students on this roster printout.)"}));
    EXPECT_EQ(body(1).back(), B(5) + "(There are 2 students on this roster printout.)");
}

TEST_F(RostersTest, RosterFileWithAverageAgeReplacesAnEarlierOne) {
    tp.ui.answer(AnsOK, "Class Roster Text File Creation").answer(AnsOK, "Quillastep Ok . . .");
    // The file already exists under the same name. Appending to it, or refusing to overwrite it,
    // would fail the exact comparison below.
    dir.write("0000-00/STUDIO1/Roster 5 - Class 1.txt", "old text that is longer than nothing at all");
    WriteRosterFiles(rs, 5, {1, 4});
    // The box names the directory by school year and studio, while the test reaches the same file
    // under 0000-00/STUDIO1.
    EXPECT_EQ(tp.ui.messages().front().text,
              JoinLines({"About to create an ASCII Text File for Class 1, Roster 5.",
                         "The Filename will be [Roster 5 - Class 1.txt].", "",
                         "The file will be located in the 2026-27, Studio 1 directory. You can find it and view its",
                         "contents with the Quillastep Browse Operation (Lists, Other Lists, Browse).", "",
                         "You can import the file into almost any of your word processing programs,",
                         "or you can E-Mail it as an attachment."}));
    const std::string row = B(9);
    // A blank age counts as 0 and stays in the divisor: (11 + 9 + 0) / 3 = 6.67, shown as 6.7.
    // Ages take two digits, so 9 becomes 09 and blank becomes 00. The missing birth date is eleven
    // blanks, as wide as a printed one, and the 003 in the heading is the stored enrollment.
    EXPECT_EQ(file("0000-00/STUDIO1/Roster 5 - Class 1.txt"),
              B(8) + "Roster 5 for Class 1 as of - 9/14/2026\r\n\r\n" +
                  B(5) + "    1 Mon  9:00A-10:15  Tap           Jo Lee             Studio A 003\r\n\r\n" +
                  B(12) + B(4) + "Name" + B(23) + "No.     Birthday     Age\r\n" +
                  B(9) + "(Average Age of this class = 6.7 years.)\r\n\r\n" +
                  row + P("adams, Amy", 30) + "    11     Mar 04 2015   11\r\n" +
                  row + P("Baker, Ben", 30) + "    12     May 20 2017   09\r\n" +
                  row + P("Cole, Cal", 30) + "    13     " + B(11) + "   00\r\n\r\n" +
                  row + "(There are 3 students in this Roster File.)\r\n");
    // Class 4 was requested too, but with nobody enrolled it gets no file.
    EXPECT_FALSE(exists("0000-00/STUDIO1/Roster 5 - Class 4.txt"));
}

TEST_F(RostersTest, ClipboardRosterWithUnroundedAverage) {
    // No title is given with this answer because the box is titled with the class line itself,
    // checked further down.
    tp.ui.answer(AnsOK);
    const std::string line = ClassPickLines(rs)[0];
    ClipboardRoster(rs, 5, line, "5 Name / B'Date / Age / Average Age");
    // The same 20 / 3 as in the roster file, here with fifteen significant digits instead of one
    // decimal. Ages are copied as stored, so 9 has no leading zero and a blank age leaves nothing
    // after the last tab.
    EXPECT_EQ(tp.clipboard.text(),
              "1 Mon  9:00A-10:15  Tap            Jo Lee\r\nName\tNum.\tBirthDate\t  Age\r\n" +
                  P("adams, Amy", 30) + "\t   11\tMar 04 2015\t11\r\n" + P("Baker, Ben", 30) +
                  "\t   12\tMay 20 2017\t9\r\n" + P("Cole, Cal", 30) + "\t   13\t" + B(11) +
                  "\t\r\n\r\nAverage Age: 6.66666666666667\r\n");
    const auto box = tp.ui.messages().back();
    EXPECT_EQ(box.title, "1 Mon  9:00A-10:15  Tap            Jo Lee");
    // The four fields are name, number, birth date and age; the average stands on its own line and
    // is not counted.
    EXPECT_NE(box.text.find("into a Database, there will be 4 fields; into a Spreadsheet, 4 columns."), std::string::npos);
}

TEST_F(RostersTest, ShownRosterWithCommentItsFileAndItsClipboardCopy) {
    const std::string line = ClassPickLines(rs)[0];
    const ShownRoster r = MakeShownRoster(rs, line);
    // The stored comment's trailing blanks are trimmed.
    EXPECT_EQ(r.comment, "Bring tap shoes");
    EXPECT_EQ(r.label, line + " Students");
    ASSERT_EQ(r.rows.size(), 3u);
    // The eight columns that hold the code in parentheses on student 11's row are blank for
    // student 12, whose code is %. The age is padded to two characters.
    EXPECT_EQ(r.rows[1], P("Baker, Ben", 21) + B(8) + "   12     7 555-100-0012" + B(26) + "  Age 9 ");
    tp.ui.answer(AnsYes, "Create A Class Roster ASCII File")
        .answer(AnsOK, "Create A Class Roster ASCII File")
        .answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(FinishShownRoster(rs, r, false));
    // The second line holds a single blank rather than being empty, and the class comment is not
    // written to the file.
    EXPECT_EQ(file("0000-00/STUDIO1/CLASS1.TXT"), line + " Students\r\n \r\n" + r.rows[0] + "\r\n" + r.rows[1] +
                                                      "\r\n" + r.rows[2] + "\r\n");
    tp.ui.answer(AnsOK, "Class Roster");
    // The clipboard flag works once: the call clears it, so it has to be set again before another
    // copy.
    ListsData(rs).RosterToClipboard = true;
    EXPECT_TRUE(FinishShownRoster(rs, r, true));
    EXPECT_FALSE(ListsData(rs).RosterToClipboard);
    // These rows are not the shown ones with tabs added: the name is 30 wide instead of 21 and the
    // family number four instead of five. Missing phones keep their twelve blanks.
    EXPECT_EQ(tp.clipboard.text(), P("adams, Amy", 30) + "\t   11\t   0\t555-100-0011\t" + B(12) + "\t" + B(12) +
                                       "\t Age 11\r\n" + P("Baker, Ben", 30) + "\t   12\t   7\t555-100-0012\t" + B(12) +
                                       "\t" + B(12) + "\t Age 9 \r\n" + P("Cole, Cal", 30) + "\t   13\t   0\t555-100-0013\t" +
                                       B(12) + "\t" + B(12) + "\t Age   \r\n");
    tp.ui.answer(AnsNo, "Create A Class Roster ASCII File");
    // Declining the file makes the call return false, where both completed outputs returned true.
    EXPECT_FALSE(FinishShownRoster(rs, r, false));
}

TEST_F(RostersTest, EMailRosterAndMeasurementSheet) {
    // Each record is 82 bytes: the student number in two bytes, low byte first (11 + 0 * 256),
    // then addresses starting at offsets 2 and 42.
    std::string rec(82, ' ');
    rec[0] = 11;
    rec[1] = 0;
    rec.replace(2, 9, "amy@x.org");
    std::string noAt(82, ' ');
    noAt[0] = 12;
    noAt[1] = 0;
    noAt.replace(2, 8, "ben.x.org");
    // The second address has an at sign and the first does not. The expected line shows no address
    // at all, so the second is not used in place of the first.
    noAt.replace(42, 9, "ben@x.org");
    dir.write("StRD2.dat", rec + noAt);
    tp.ui.answer(AnsOK, "Printer ON?").answer(AnsOK, "Quillastep Ok . . .");
    // This runs before the printing call and must return P; otherwise the test stops here.
    ASSERT_EQ(BeginPrintedRoster(rs, 8), 'P');
    PrintEMailRosters(rs, {1});
    const auto lines = body(0);
    // The 30 blanks are two empty phone fields with their gaps: 2 + 12 + 2 + 12 + 2.
    EXPECT_EQ(lines[1], B(6) + P("adams, Amy", 27) + " " + "   11" + B(3) + "555-100-0011" + B(30) + "amy@x.org");
    EXPECT_EQ(lines[2], B(6) + P("Baker, Ben", 27) + " " + "   12" + B(3) + "555-100-0012");

    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    PrintMeasurementSheets(rs, {1});
    const auto sheet = tp.printer.allLines();
    EXPECT_EQ(Trim(sheet[1]), "* *   1 Mon 9:00A-10:15  Tap  Jo Lee  Studio A * *");
    EXPECT_EQ(sheet[2], B(10) + "Name" + B(24) + "Bust  Wast  Hips  Insm  Otsm  Grth  Hght  Size  Misc");
    EXPECT_EQ(sheet[3], B(4) + P("adams, Amy", 25) + "    11   24    22    26    20    30    50    52    S     x");
    // A rule under the heading and under each row, one to close, and ten column rules.
    EXPECT_EQ(tp.printer.document().pages[0].strokes.size(), 2u + 3u + 1u + 10u);
}

TEST_F(RostersTest, BirthdaysByClassLeaveOutTheTemporarilyDeletedAndCountUnknownDatesAsDecember) {
    // The month is typed as a number, so 5 selects May. It is kept after this step and used by
    // later printing calls.
    tp.ui.type("5", "Birthday List");
    ASSERT_TRUE(BeginBirthdaysByClass(rs));
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    PrintBirthdaysByClass(rs, {1, 2});
    ASSERT_EQ(tp.printer.documents().size(), 2u);
    EXPECT_EQ(Trim(tp.printer.pageLines(1, 0)[1]), "* * May Birthday List    1 Mon  9:00A-10:15  Tap            * *");
    EXPECT_EQ(body(0), (std::vector<std::string>{B(21) + P("Baker, Ben", 30) + "  May 20"}));
    // Rows are not sorted by day: the 20th stands before the 1st.
    EXPECT_EQ(body(1), (std::vector<std::string>{B(21) + P("Baker, Ben", 30) + "  May 20",
                                                 B(21) + P("Dean, Dot", 30) + "  May 01"}));

    // December: the temporarily deleted student with no birth date is left out; back among the
    // students, an unknown birth date counts as December.
    tp.ui.type("12", "Birthday List").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(BeginBirthdaysByClass(rs));
    PrintBirthdaysByClass(rs, {1});
    // Still two documents: a class with no birthdays in the month prints nothing.
    EXPECT_EQ(tp.printer.documents().size(), 2u);
    StudentRecord cole = LoadedStudents(rs)[2];
    cole.StudentCodes = "A   ";
    // Record numbers count from 1, so index 2 in the loaded list is record 3 in the file.
    ASSERT_TRUE(WriteStudent(rs, 3, cole));
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // The month is not asked for again; December is still in force from the earlier question.
    PrintBirthdaysByClass(rs, {1});
    ASSERT_EQ(tp.printer.documents().size(), 3u);
    // An empty birth date prints as day 30.
    EXPECT_EQ(body(2), (std::vector<std::string>{B(21) + P("Cole, Cal", 30) + "  December 30"}));
    tp.ui.type("13", "Birthday List");
    // Months run from 1 to 12, so 13 is refused.
    EXPECT_FALSE(BeginBirthdaysByClass(rs));
}

}  // namespace
}  // namespace quill::test
