// The weekly schedule: the calendar file, end keys, the grid of one room and its printout, on
// the recording printer and as a PDF through the real printer layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "classes/WeeklySchedule.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/windows/SharedWindows.h"
#include "platform/qt/QtPrinter.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"

namespace quill::test {
namespace {

// MakeClass supplies the starting record. The sort key is made from the same day and time texts as
// the two fields above it, so all three must change together. The room is passed bare and stored
// with its prefix: "1" becomes "Studio 1", while the schedule is asked for by the bare "1".
ClassRecord Class(int n, const char* day, const char* time, const char* desc, const char* teacher, const char* room) {
    ClassRecord c = MakeClass(n, 60, 0);
    c.ClassDay = day;
    c.ClassTime = StoredClassTime(time);
    c.SortKey = MakeSortKey(day, time);
    c.Description = desc;
    c.Teacher = teacher;
    c.Room = std::string("Studio ") + room;
    return c;
}

// The shipped calendar file.
std::string ShippedCalendar() {
    // A file that can't be read becomes empty text, so a wrong source path shows up as failed key
    // and label checks, not as an exception here.
    return ReadWholeFile(std::filesystem::path(QUILL_SOURCE_DIR_DEFAULT) / "data/program/CALENDAR.DAT").value_or("");
}

// The file holds 96 keys and then 96 labels, so the two loops must run in this order. Entry i of
// both lists belongs to the same grid row: ten minutes each from 8:00 AM, which makes row 95 11:50
// PM.
CalendarSlots Slots() {
    CalendarSlots s;
    QuotedReader in(ShippedCalendar());
    for (int i = 0; i < 96; ++i) s.keys.push_back(in.next());
    for (int i = 0; i < 96; ++i) s.labels.push_back(in.next());
    return s;
}

// A key is the end time on the 24-hour clock: two digits of hour, then the tens digit of the
// minutes, so 10:15 gives "101". The end has no A or P of its own and follows from the start:
// 6:15P-7:45 gives "194", and 11:00A-1:00 passes noon to "130". An end of 12:00 gives "120" even
// when the class starts at 11:00 at night. Text that is no time gives an empty key.
TEST(WeeklySchedule, EndKeysOfClassTimes) {
    const std::pair<const char*, const char*> cases[] = {
        {" 9:00A-10:15", "101"}, {"9:00A-9:15", "091"},  {"6:15P-7:45", "194"}, {"11:00A-1:00", "130"},
        {"11:00P-12:00", "120"}, {"12:15P-1:00", "130"}, {"10:30A-11:30", "113"}, {"nonsense", ""},
    };
    for (auto [time, key] : cases) EXPECT_EQ(key, TimeToSlotKey(time)) << time;
}

// Row 54 lies 54 x 10 = 540 minutes after 8:00 AM, which is 5:00 PM; the printout starts its
// second page there. Labels are seven characters wide, with a blank before a one-digit hour.
TEST(WeeklySchedule, ShippedCalendarHoldsTheKeysAndLabelsOfEveryRow) {
    const CalendarSlots s = Slots();
    EXPECT_EQ("080", s.keys[0]);
    EXPECT_EQ("165", s.keys[53]);
    EXPECT_EQ("170", s.keys[54]);
    EXPECT_EQ("235", s.keys[95]);
    EXPECT_EQ(" 8:00AM", s.labels[0]);
    EXPECT_EQ(" 5:00PM", s.labels[54]);
    EXPECT_EQ("11:50PM", s.labels[95]);
}

struct ScheduleFixture : ProgramFixture {
    ScheduleFixture() {
        atMainStreet("2026-27");
        dir.write("CALENDAR.DAT", ShippedCalendar());
        rs.setting(Setting::CopiesOrientationOff) = "1";
        // ASSERT_TRUE can't stand here: it returns from the function, which a constructor doesn't
        // allow.
        EXPECT_TRUE(InitPrinter(rs));
        // The week's layout is made for the condensed font of "Courier New  or  Condensed".
        rs.PrintFont = "Condensed";
        rs.PrintFontSize = 8;
    }
};

TEST_F(ScheduleFixture, AMissingOrShortCalendarFileIsReported) {
    CalendarSlots s;
    // No count can be -1, so a read that left the number alone would show.
    int found = -1;
    EXPECT_EQ(CalendarOutcome::Read, ReadCalendarSlots(rs.DataRoot, s, &found));
    EXPECT_EQ(192, found);
    dir.write("CALENDAR.DAT", "\"080\",\"081\"\r\n");
    EXPECT_EQ(CalendarOutcome::Short, ReadCalendarSlots(rs.DataRoot, s, &found));
    EXPECT_EQ(2, found);
    EXPECT_EQ(std::string("Quillastep can not print the Weekly Schedule: the file CALENDAR.DAT in\r\n") +
                  rs.DataRoot.string() + " is damaged.\r\n\r\nIt holds 2 of the 192 time slots it needs.  Copy "
                  "CALENDAR.DAT from the Quillastep program folder into that folder, then try again.",
              CalendarProblemText(CalendarOutcome::Short, rs.DataRoot, found));
    std::filesystem::remove(rs.DataRoot / "CALENDAR.DAT");
    EXPECT_EQ(CalendarOutcome::Missing, ReadCalendarSlots(rs.DataRoot, s, &found));
    EXPECT_EQ(std::string("Quillastep can not print the Weekly Schedule: the file CALENDAR.DAT is missing from\r\n") +
                  rs.DataRoot.string() + ".\r\n\r\nCopy CALENDAR.DAT from the Quillastep program folder into that "
                  "folder, then try again.",
              CalendarProblemText(CalendarOutcome::Missing, rs.DataRoot, 0));
}

// The grid is indexed by day and then row, with Monday as day 0. A class puts its description in
// its start row and its teacher in the next one; filler then runs up to, but not into, the row
// whose key is the end key. Class 5 shares day and time with class 1 but is in room 12, so it
// would overwrite class 1 if rooms were matched by their first characters.
TEST(WeeklySchedule, ClassesFillTheirDayColumnFromTheStartRowToTheEndKey) {
    const CalendarSlots s = Slots();
    const std::string blank(12, ' ');
    const std::string& fill = ScheduleFiller();
    ASSERT_EQ(std::string("   \xA8    \xA8   "), fill);
    const auto g = BuildWeeklySchedule(
        {Class(1, "Mon", "9:00A-10:15", "Tap Beginners Long", "Ann Lee Roberts", "1"),
         Class(2, "Tue", "9:00A-9:15", "Stretch", "Bo", "1"),
         Class(3, "Fri", "11:00P-12:00", "Late", "Cy", "1"),
         Class(4, "Wed", "7:30A-8:30", "Early", "Di", "1"),
         Class(5, "Mon", "9:00A-10:15", "Other Room", "Ed", "12"),
         Class(6, "Thu", "4:00P-5:00", "First", "Fa", "1"),
         Class(7, "Thu", "4:20P-5:00", "Second", "Gi", "1")},
        s, "1");
    // Texts are cut at the 12 characters of a cell. The end 10:15 has the key "101", which is row
    // 13, so the filler stops at row 12.
    const auto& mon = g[0];
    EXPECT_EQ("Tap Beginner", mon[6]);    // 9:00
    EXPECT_EQ("Ann Lee Robe", mon[7]);
    for (int r = 8; r <= 12; ++r) EXPECT_EQ(fill, mon[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(blank, mon[13]);            // 10:10 stays empty
    // The end key "091" is row 7, yet the teacher still stands there: the two text rows are
    // written whatever the end is.
    EXPECT_EQ("Stretch     ", g[1][6]);   // ends within its first two rows: no filler
    EXPECT_EQ("Bo          ", g[1][7]);
    EXPECT_EQ(blank, g[1][8]);
    // The end key is "120", which belongs to the noon row 24. No row after 90 carries it, so the
    // filler meets no end.
    EXPECT_EQ("Late        ", g[4][90]);  // 11:00 PM to the last row
    EXPECT_EQ("Cy          ", g[4][91]);
    for (int r = 92; r <= 95; ++r) EXPECT_EQ(fill, g[4][static_cast<std::size_t>(r)]) << r;
    for (const auto& cell : g[2]) EXPECT_EQ(blank, cell);   // 7:30 in the morning is not on the grid
    // Class 6 covers rows 48 to 53 and class 7, from 4:20, rows 50 to 53. The result depends on
    // the order in which the classes are given.
    EXPECT_EQ("First       ", g[3][48]);  // 4:00 PM; the later class overwrites where they meet
    EXPECT_EQ("Fa          ", g[3][49]);
    EXPECT_EQ("Second      ", g[3][50]);
    EXPECT_EQ("Gi          ", g[3][51]);
    EXPECT_EQ(fill, g[3][52]);
    EXPECT_EQ(blank, g[3][54]);           // 5:00 PM: the end row stays
}

TEST_F(ScheduleFixture, ScheduleIsPrintedOnTwoPagesOfRowsBetweenLabels) {
    writeClasses({Class(1, "Mon", "9:00A-10:15", "Tap I", "Ann Lee", "1"),
                  Class(2, "Sun", "5:00P-5:30", "Jazz", "Bo", "1 ")});
    CalendarSlots s;
    ASSERT_EQ(CalendarOutcome::Read, ReadCalendarSlots(rs.DataRoot, s));
    // The answer has to be waiting before the call, because the question comes up inside
    // PrintWeeklySchedule.
    tp.ui.answer(AnsYes, "Font Selection");
    ASSERT_TRUE(PrintWeeklySchedule(rs, s, "1"));
    ASSERT_EQ(2, tp.printer.pageCount());
    const auto p1 = tp.printer.pageLines(1);
    ASSERT_EQ(56u, p1.size());
    EXPECT_EQ("                     Main Street, Studio 1                                              2026-27 Weekly Schedule - Page 1",
              p1[0]);
    EXPECT_TRUE(tp.printer.document().pages[0].texts[0].underline);
    EXPECT_EQ("      8AM - 5PM       MONDAY       TUESDAY        WEDNESDAY      THURSDAY        FRIDAY        "
              "SATURDAY        SUNDAY",
              p1[1]);
    const std::string e(12, ' ');
    // Builds an expected line with Tuesday to Saturday blank. Its width is 20 + 7 x 15 + 10 = 135
    // characters.
    auto row = [&](const char* label, const std::string& mon, const std::string& sun) {
        std::string l = std::string(13, ' ') + label + " | " + mon;
        for (int d = 0; d < 5; ++d) l += " | " + e;
        return l + " | " + sun + " | " + label;
    };
    EXPECT_EQ(row(" 8:00AM", e, e), p1[2]);
    EXPECT_EQ(row(" 9:00AM", "Tap I       ", e), p1[8]);
    EXPECT_EQ(row(" 9:10AM", "Ann Lee     ", e), p1[9]);
    EXPECT_EQ(row(" 9:20AM", ScheduleFiller(), e), p1[10]);
    EXPECT_EQ(row(" 4:50PM", e, e), p1[55]);
    const auto p2 = tp.printer.pageLines(2);
    EXPECT_EQ("                     Main Street, Studio 1                                              2026-27 Weekly Schedule - Page 2",
              p2[0]);
    EXPECT_EQ(0u, p2[1].find("      5PM - 12AM      MONDAY       TUESDAY"));
    EXPECT_EQ(row(" 5:00PM", e, "Jazz        "), p2[2]);
    EXPECT_EQ(row(" 5:10PM", e, "Bo          "), p2[3]);
    EXPECT_EQ(row(" 5:20PM", e, ScheduleFiller()), p2[4]);
    EXPECT_EQ(row(" 5:30PM", e, e), p2[5]);
    EXPECT_EQ(row("11:50PM", e, e), p2[43]);
    EXPECT_EQ("Tiny Toes Dance - Main Street, Monday, September 14, 2026, 10:15:00 AM", Trim(p2.back()));
}

TEST_F(ScheduleFixture, CancelAtTheFontQuestionPrintsNothingAndLeavesAnswerTwo) {
    CalendarSlots s;
    ASSERT_EQ(CalendarOutcome::Read, ReadCalendarSlots(rs.DataRoot, s));
    // Cancelling the font question brings up a second window, so two answers are needed, in this
    // order.
    tp.ui.answer(AnsCancel, "Font Selection").answer(AnsCancel, "Print Problem");
    EXPECT_FALSE(PrintWeeklySchedule(rs, s, "1"));
    EXPECT_EQ(AnsCancel, rs.Answer);
    EXPECT_TRUE(tp.printer.documents().empty());
}

// pdftotext with a grid of one 8-point Courier character per column.
std::vector<std::string> PdfLines(const std::string& path) {
    // Courier characters are 0.6 of the font size wide, and 0.6 x 8 = 4.8 points. Error output is
    // dropped, so a missing tool gives no lines and the caller's checks fail.
    std::string cmd = "pdftotext -layout -fixed 4.8 '" + path + "' - 2>/dev/null";
    // A pipe that failed to open is null: unique_ptr then doesn't call pclose, and the reading
    // loop is skipped.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        std::erase(l, '\f');   // a page's first line starts with the form feed
        if (!Trim(l).empty()) lines.push_back(Trim(l));
    }
    return lines;
}

// Cuts each run of blanks to one, so checks don't depend on exact column positions in the PDF. An
// empty 12-character cell between two bars becomes "| |".
std::string Squeezed(const std::string& l) {
    std::string out;
    for (char ch : Trim(l))
        if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    return out;
}

// Only the printer is real here; the other platform parts come from TestPlatform. The Qt
// application must exist before the QtPrinter is made.
TEST(WeeklySchedulePdf, TheGridReadsBackFromThePrintedPdf) {
    ensureQtApp();
    TempDir dir;
    TestPlatform tp;
    QtPrinter printer;
    printer.setPdfOnly(true);
    Platform pf{tp.ui, printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState rs{pf};
    rs.DataRoot = dir.path();
    rs.LocationFolder = dir / "2026-27" / "STUDIO1";
    std::filesystem::create_directories(rs.LocationFolder);
    InstallSharedWindows(rs);
    rs.SchoolName = "Tiny Toes Dance";
    rs.LocationNames[1] = "Main Street";
    rs.LocationSuffix = " - Main Street";
    rs.ActiveYear = "2026-27";
    rs.setting(Setting::CopiesOrientationOff) = "1";
    tp.clock.setYmdHms(2026, 9, 14, 15, 4, 5);
    ASSERT_TRUE(InitPrinter(rs));
    rs.PrintFontSize = 8;
    rs.PrinterOrientation = 2;
    // A line of 135 characters at 4.8 points takes 648 points, while an upright Letter page is 612
    // wide.
    printer.setOrientation(2);   // the week is wider than a portrait page
    dir.write("CALENDAR.DAT", ShippedCalendar());
    ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / "CLASS.DAT", ClassRecord::Length,
                                    {Class(1, "Mon", "9:00A-10:15", "Tap I", "Ann Lee", "A").encode(),
                                     Class(2, "Sat", "6:00P-7:00", "Jazz II", "Bo Park", "A").encode()}));
    CalendarSlots s;
    ASSERT_EQ(CalendarOutcome::Read, ReadCalendarSlots(rs.DataRoot, s));
    tp.ui.answer(AnsYes, "Font Selection");
    ASSERT_TRUE(PrintWeeklySchedule(rs, s, "A"));
    // Both pages go into one PDF, whose path is picked up from the recording shell.
    ASSERT_EQ(1u, tp.shell.opened.size());
    const auto lines = PdfLines(tp.shell.opened[0]);
    std::vector<std::string> squeezed;
    for (const auto& l : lines) squeezed.push_back(Squeezed(l));
    // Compares whole lines, not parts of them, so a class in the wrong day column is not found.
    auto has = [&](const std::string& text) {
        return std::find(squeezed.begin(), squeezed.end(), text) != squeezed.end();
    };
    EXPECT_TRUE(has("Main Street, Studio A 2026-27 Weekly Schedule - Page 1"));
    EXPECT_TRUE(has("8AM - 5PM MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY SATURDAY SUNDAY"));
    EXPECT_TRUE(has("9:00AM | Tap I | | | | | | | 9:00AM"));
    EXPECT_TRUE(has("9:10AM | Ann Lee | | | | | | | 9:10AM"));
    // The filler mark is byte A8 in Windows-1252; in the UTF-8 text from pdftotext the same
    // character is C2 A8.
    EXPECT_TRUE(has("9:20AM | \xC2\xA8 \xC2\xA8 | | | | | | | 9:20AM"));
    EXPECT_TRUE(has("Main Street, Studio A 2026-27 Weekly Schedule - Page 2"));
    EXPECT_TRUE(has("6:00PM | | | | | | Jazz II | | 6:00PM"));
    EXPECT_TRUE(has("6:10PM | | | | | | Bo Park | | 6:10PM"));
    EXPECT_TRUE(has("11:50PM | | | | | | | | 11:50PM"));
}

}  // namespace
}  // namespace quill::test
