// The lists of the lists window's "&Other Lists" menu: birthdays (shown, printed, labels),
// registration dates, hours, day and time, the deleted-record logs, the record analysis by month and the students
// of an earlier year who are not here, on a small school whose file order is not name order and
// which has a temporarily deleted student.
#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "lists/MasterLists.h"
#include "lists/OtherLists.h"
#include "records/RecordFiles.h"
#include "records/Registration.h"
#include "startup/MainMenu.h"
#include "years/RecordAnalysis.h"

namespace quill::test {
namespace {

// Runs the list functions on five students and two classes and checks what they return, show,
// print or copy. A test queues the answers to the coming boxes, makes the call and then compares,
// so the queue must follow the order in which the boxes appear. A list meant for the screen
// arrives through the show callback and stays in shown until the next one replaces it. Labels take
// two calls, one that picks the students and one that prints them. NotHereTest adds an earlier
// year's student file to the same school.
struct OtherListsTest : ListsFixture {
    OtherListsTest() {
        rs.ActiveLocation = 1;
        rs.DateFormat = "mmm dd yyyy";
        tp.clock.set(DateTime::fromYmdHms(2026, 9, 14, 10, 15, 0));
        ClassRecord tap = MakeClass(1, 45);
        tap.ClassDay = "Mon ";
        // The day and time list takes just the start: " 9:00A-10:15" on "Mon " becomes "Mon AM
        // 9:00", with the half of the day moved in front of the hour.
        tap.ClassTime = " 9:00A-10:15";
        ClassRecord jazz = MakeClass(2, 60);
        jazz.ClassDay = "Tue ";
        jazz.ClassTime = " 4:00P-5:00";
        writeClasses({tap, jazz});
        StudentRecord zeta = Student(15, "Zeta, Zoe", "%   ", {1, 2}, DateTime::fromYmd(2016, 9, 30), 120);
        StudentRecord adams = Student(11, "Adams, Amy", "AB  ", {1}, DateTime::fromYmd(2015, 9, 4), 45);
        // The small t in the codes makes this student temporarily deleted. With a September
        // birthday and 60 minutes he would turn up in the birthday and hours lists if they did not
        // pass him over.
        StudentRecord cole = Student(13, "Cole, Cal", "tA  ", {2}, DateTime::fromYmd(2014, 9, 9), 60);
        // The small b tests the name order: compared byte by byte, "baker" would come after
        // "Unborn" and "Zeta", while the hours list by name expects him right after "Adams".
        StudentRecord baker = Student(12, "baker, Ben", "%   ", {}, DateTime::fromYmd(2017, 5, 20), 0);
        StudentRecord unknown = Student(16, "Unborn, Una", "%   ", {}, DateTime(), 0);
        writeStudents({zeta, adams, cole, baker, unknown});
        openFiles();
        readyPrinter({16, 18, 20, 68, 77});
    }
    // The common record makes the address and phone from the number, which is why the labels
    // expect "11 Main St" for student 11. The minutes are narrowed to 16 bits and must stay below
    // 32768.
    static StudentRecord Student(int number, const char* name, const char* codes, std::vector<int> classes, DateTime born,
                                 int minutes) {
        StudentRecord s = MakeRivertonStudent(number, name, codes, 0, std::move(classes));
        s.BirthDate = born;
        s.WeeklyMinutes = static_cast<std::int16_t>(minutes);
        return s;
    }
    // The printed body: the page header (location, title) and the footer left out.
    std::vector<std::string> body() {
        std::vector<std::string> lines = printedBody();
        // Blanks at the right and empty lines at the end are dropped before comparing; empty lines
        // between rows stay and count.
        for (auto& l : lines) l = RTrim(l);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    ShownList shown;
    ShowList show = [this](const ShownList& l) { shown = l; };
};

// A fraction is rounded, so "8.6" is September. A number outside 1 to 12 beeps and gives 0; an
// empty answer gives 0 without the beep, so the 0 alone does not tell the two apart.
TEST_F(OtherListsTest, BirthdayMonthAnswers) {
    struct Case {
        const char* answer;
        int month;
        int beeps;
    } cases[] = {{"9", 9, 0}, {"8.6", 9, 0}, {"0", 0, 1}, {"13", 0, 1}, {"", 0, 0}};
    for (const Case& c : cases) {
        tp.ui.type(c.answer, "Birthday List");
        const int before = tp.ui.beeps();
        EXPECT_EQ(AskBirthdayMonth(rs), c.month) << c.answer;
        EXPECT_EQ(tp.ui.beeps() - before, c.beeps) << c.answer;
    }
}

TEST_F(OtherListsTest, BirthdaysShownAndCopiedLeaveOutTheDeletedAndTheUnknown) {
    tp.ui.type("9").answer(AnsOK, "September Birthdays");
    BirthdayList(rs, BirthdayMode::Display, show);
    EXPECT_EQ(shown.list, "lst4");
    EXPECT_EQ(shown.label, "** 2 Birthdays in September **");
    EXPECT_EQ(shown.lines, (std::vector<std::string>{P("Adams, Amy", 30) + "  September 04",
                                                     P("Zeta, Zoe", 30) + "  September 30"}));
    EXPECT_EQ(tp.clipboard.text(), "\r\n* Birthday List for September *\r\nAmy Adams  September 04\r\n"
                                   "Zoe Zeta  September 30\r\n");
    // A December list does not take the student whose birth date is not known.
    tp.ui.type("12").answer(AnsOK, "December Birthdays");
    BirthdayList(rs, BirthdayMode::Display, show);
    // The September list left two rows in shown, so finding none here proves that the December
    // list was handed over too, though empty.
    EXPECT_TRUE(shown.lines.empty());
    EXPECT_EQ(shown.label, "** 0 Birthdays in December **");
}

TEST_F(OtherListsTest, BirthdaysPrintedWithTheirTotal) {
    tp.ui.type("9").answer(AnsOK, "Quillastep Ok . . .");
    BirthdayList(rs, BirthdayMode::Print, show);
    const int col = 21 + rs.HorizontalNudge;
    EXPECT_EQ(Trim(tp.printer.allLines().at(1)), "* * * Birthday List for September * * *");
    EXPECT_EQ(body(), (std::vector<std::string>{B(col) + P("Adams, Amy", 30) + "  September 04",
                                                B(col) + P("Zeta, Zoe", 30) + "  September 30",
                                                B(col) + "Total student birthdays on this printout for September = 2 ."}));
}

TEST_F(OtherListsTest, BirthdayLabelsInNameOrder) {
    tp.ui.type("9");
    // This call asks for the month and picks the students. PrintBirthdayLabels is given no month
    // and no list, so it depends on this call having gone first.
    EXPECT_TRUE(BirthdayList(rs, BirthdayMode::Labels, show));
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    PrintBirthdayLabels(rs, LabelStock::Continuous);
    std::vector<std::string> lines = tp.printer.allLines();
    for (auto& l : lines) l = Trim(l);
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Amy Adams", "11 Main St", "Riverton OH  44150", "Zoe Zeta", "15 Main St",
                                               "Riverton OH  44150"}));
}

TEST_F(OtherListsTest, RegistrationDatesRunInDateOrder) {
    std::vector<std::string> raws;
    auto reg = [&](int number, DateTime d) {
        RegistrationRecord r;
        r.Number = static_cast<std::int16_t>(number);
        r.RegistrationDate = d;
        raws.push_back(r.encode());
    };
    reg(15, DateTime::fromYmd(2026, 8, 1));
    reg(11, DateTime::fromYmd(2025, 7, 9));
    reg(12, DateTime{10});   // no date
    reg(99, DateTime::fromYmd(2024, 1, 1));   // nobody on file
    ASSERT_TRUE(RecordFile::rebuild(RegistrationFilePath(rs, AccountKind::Student), RegistrationRecord::Length, raws));
    tp.ui.answer(AnsOK, "List All Students & Their Registration Date").answer(AnsNo, "Print the List?");
    RegistrationDateList(rs, show);
    const std::vector<std::string> lines = {"Jul 09 2025  " + P("Adams, Amy", 25) + "    11 ",
                                            "Aug 01 2026  " + P("Zeta, Zoe", 25) + "    15 "};
    // Four records give two rows: number 12 has no date and number 99 no student. The count
    // reported in the box leaves them out as well.
    EXPECT_EQ(shown.lines, lines);
    EXPECT_EQ(tp.clipboard.text(), "List of Students & Their Registration Dates\r\n \r\n" + lines[0] + "\r\n" + lines[1] +
                                       "\r\n \r\nCompiled: Sep 14 2026\r\n");
    EXPECT_NE(tp.ui.transcript().find("There are 2 on the list."), std::string::npos);
}

TEST_F(OtherListsTest, HoursByMinutesOrByName) {
    // Sorted by minutes, with equal minutes in name order, as the two students with 0 show. The
    // hours are the minutes divided by 60: 45 gives 00.75 and 120 gives 02.00.
    EXPECT_EQ(StudentsAndHoursLines(rs, false),
              (std::vector<std::string>{"    0 Minutes (00.00 hr.) " + P("baker, Ben", 25) + "    12",
                                        "    0 Minutes (00.00 hr.) " + P("Unborn, Una", 25) + "    16",
                                        "   45 Minutes (00.75 hr.) " + P("Adams, Amy", 25) + "    11",
                                        "  120 Minutes (02.00 hr.) " + P("Zeta, Zoe", 25) + "    15"}));
    EXPECT_EQ(StudentsAndHoursLines(rs, true),
              (std::vector<std::string>{P("Adams, Amy", 22) + "    45 Minutes (00.75 hr.) ",
                                        P("baker, Ben", 22) + "     0 Minutes (00.00 hr.) ",
                                        P("Unborn, Una", 22) + "     0 Minutes (00.00 hr.) ",
                                        P("Zeta, Zoe", 22) + "   120 Minutes (02.00 hr.) "}));
}

TEST_F(OtherListsTest, DayAndTimeRowPerClassTemporarilyDeletedIncluded) {
    using Row = std::array<std::string, 3>;
    // Rows keep the order of the student file and, within a student, of the classes. Zeta's two
    // classes give two rows; Baker and Unborn have no class and give none.
    EXPECT_EQ(DayAndTimeRows(rs), (std::vector<Row>{{"00015", "Zeta, Zoe", "Mon AM 9:00"},
                                                    {"00015", "Zeta, Zoe", "Tue PM 4:00"},
                                                    {"00011", "Adams, Amy", "Mon AM 9:00"},
                                                    {"00013", "Cole, Cal", "Tue PM 4:00"}}));
}

TEST_F(OtherListsTest, DeletedLogsShownPrintedAndCreatedWhenMissing) {
    tp.ui.answer(AnsOK, "Display DeletedStudents");
    ShowDeletedRecords(rs, false, show);
    EXPECT_TRUE(exists("0000-00/STUDIO1/XSTUDENT.DAT"));
    EXPECT_TRUE(shown.lines.empty());
    EXPECT_NE(tp.ui.transcript().find("There are no deleted records to display."), std::string::npos);

    // The quotes hold a whole line together, commas included, and are not part of the row. The
    // log's own order is kept, with Smith before Jones.
    dir.write("0000-00/STUDIO1/XFAMILY.DAT", "\"Smith, No. 7, 03-14-2026\"\r\n\"Jones, No. 9, 04-01-2026\"\r\n");
    ShowDeletedRecords(rs, true, show);
    EXPECT_EQ(shown.label, "DeletedFamilies");
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"Smith, No. 7, 03-14-2026", "Jones, No. 9, 04-01-2026"}));
    PrintDeletedRecords(rs, true);
    const std::string col = B(29 + rs.HorizontalNudge);
    EXPECT_EQ(Trim(tp.printer.allLines().at(1)), "* * List of Deleted Families * *");
    EXPECT_EQ(body(), (std::vector<std::string>{col + "Smith, No. 7, 03-14-2026",
                                                col + "Jones, No. 9, 04-01-2026"}));
}

TEST_F(OtherListsTest, ActiveStudentsByMonth) {
    ASSERT_TRUE(WriteMonthlyCount(rs.LocationFolder, 1, 40));
    ASSERT_TRUE(WriteMonthlyCount(rs.LocationFolder, 3, 125));
    const std::vector<std::string> lines = RecordAnalysisByMonthLines(rs);
    // Two heading lines, a third line and twelve months make 15, so month m stands at index m + 2:
    // March is at 3 + 2 = 5. Stopping here on a wrong size keeps the indexing below inside the
    // vector.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "       NUMBER OF ACTIVE STUDENTS AS OF");
    EXPECT_EQ(lines[1], "   LAST DAY OF THE MONTH 2026-27");
    // Name and count fill 15 characters together with the count at the right, so "January" has six
    // blanks before 40 and "March" seven before 125. A month without a stored count shows 0.
    EXPECT_EQ(lines[3], B(15) + "January      40");
    EXPECT_EQ(lines[4], B(15) + "February      0");
    EXPECT_EQ(lines[5], B(15) + "March       125");
    EXPECT_EQ(lines[14], B(15) + "December      0");
}

// Number 11 is in both years and so is not missing; 21, 22 and 23 are in the earlier file alone.
// Number 22 is temporarily deleted there and is still expected in the list.
struct NotHereTest : OtherListsTest {
    NotHereTest() {
        rs.YearList[1] = "2025-26";
        rs.YearList[2] = "2026-27";
        std::filesystem::create_directories(rs.DataRoot / "2025-26" / "STUDIO1");
        StudentRecord gone1 = Student(21, "Young, Yan", "%   ", {}, DateTime(), 0);
        gone1.Street = "1 Old Rd";
        StudentRecord back = Student(11, "Adams, Amy", "AB  ", {}, DateTime(), 0);
        StudentRecord gone2 = Student(22, "Able, Al", "tA  ", {}, DateTime(), 0);
        StudentRecord gone3 = Student(23, "Moss, Mo", "%   ", {}, DateTime(), 0);
        std::vector<std::string> raws;
        for (const auto& s : {gone1, back, gone2, gone3}) raws.push_back(s.encode());
        EXPECT_TRUE(RecordFile::rebuild(rs.DataRoot / "2025-26" / "STUDIO1" / "STUDENTS.DAT", StudentRecord::Length, raws));
    }
};

TEST_F(NotHereTest, ListsTheEarlierYearsStudentsNotOnFileAndLabelsTheirOldAddresses) {
    tp.ui.answer(AnsYes, "Who's Not Here?").type("2025-26").answer(AnsNo, "Who's Not Here?")
        .answer(AnsYes, "Mailing Labels for Who's Not Here??");
    EXPECT_TRUE(WhoIsNotHere(rs, show));
    auto row = [](const char* name, int n) {
        return P(name, 25) + "     " + std::to_string(n) + "  " + P("555-100-00" + std::to_string(n), 12) + "   " +
               B(12) + "   " + B(12);
    };
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"      Here are 3 students from 2025-26 who are not here in 2026-27.",
                                                     row("Able, Al", 22), row("Moss, Mo", 23), row("Young, Yan", 21)}));
    tp.ui.answer(AnsNo, "Label Addressed To Guardian . . . ?").answer(AnsOK, "Quillastep Ok . . .");
    // No year or list is passed, so the labels come from the students that WhoIsNotHere has just
    // found; it must run first.
    PrintWhoIsNotHereLabels(rs, LabelStock::TwoAcross);
    std::vector<std::string> lines = tp.printer.allLines();
    for (auto& l : lines) l = Trim(l);
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    // Three labels of three lines make nine, so the third label, Yan Young's, starts at index 6.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Al Able");
    EXPECT_EQ(lines[6], "Yan Young");
    EXPECT_EQ(lines[7], "1 Old Rd");
}

TEST_F(NotHereTest, RefusalsAndShortLists) {
    tp.ui.answer(AnsYes).type("1999-00").answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(WhoIsNotHere(rs, show));
    EXPECT_NE(tp.ui.transcript().find("Quillastep can not find the year you entered."), std::string::npos);
    // The active year itself: nobody, and nothing more is offered.
    std::filesystem::create_directories(rs.DataRoot / "2026-27");
    // A copy of the current files makes both sides of the comparison equal. The year folder has to
    // exist first, because copy creates only the last folder of its target path.
    std::filesystem::copy(rs.LocationFolder, rs.DataRoot / "2026-27" / "STUDIO1");
    tp.ui.answer(AnsYes).type("2026-27");
    EXPECT_FALSE(WhoIsNotHere(rs, show));
    EXPECT_EQ(shown.lines, (std::vector<std::string>{"      Here are 0 students from 2026-27 who are not here in 2026-27."}));
    // A listed year without a student file is said so, and nothing is created.
    rs.YearList[3] = "2020-21";
    tp.ui.answer(AnsYes).type("2020-21").answer(AnsOK, "Who's Not Here?");
    EXPECT_FALSE(WhoIsNotHere(rs, show));
    EXPECT_FALSE(exists("2020-21"));
}

}  // namespace
}  // namespace quill::test
