// Two months of a weekday's dates, entered into the free date slots of attendance records.
#include <gtest/gtest.h>

#include "books/AttendanceRecord.h"
#include "classes/ClassDates.h"
#include "startup/StartupFixture.h"

namespace quill::test {
namespace {

TEST(WeekdayDatesTest, AcrossAMonthAndAYearEnd) {
    struct Case { int month; const char* day; WeekdayDates want; };
    // Nine entries are enough, since two months have at most 62 days. December 2026 and January
    // 2027 have four Mondays each, so the ninth stays empty. The day name must match in case:
    // "mon" gives nine empty entries.
    const Case cases[] = {
        {2, "Sun", {"02/01", "02/08", "02/15", "02/22", "03/01", "03/08", "03/15", "03/22", "03/29"}},
        {12, "Mon", {"12/07", "12/14", "12/21", "12/28", "01/04", "01/11", "01/18", "01/25", ""}},
        {9, "Tue", {"09/01", "09/08", "09/15", "09/22", "09/29", "10/06", "10/13", "10/20", "10/27"}},
        {2, "mon", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GetWeekdayDates(c.month, c.day, 2026), c.want) << c.month << c.day;
    // the 29th of February only in a leap year
    EXPECT_EQ(GetWeekdayDates(2, "Thu", 2024)[4], "02/29");
    // February 2025 has Sundays on the 2nd, 9th, 16th and 23rd, so the fifth entry, index 4,
    // already falls in March.
    EXPECT_EQ(GetWeekdayDates(2, "Sun", 2025)[4], "03/02");
}

class GlobalDates : public StartupFixture {
protected:
    GlobalDates() { tp.clock.setYmdHms(2026, 1, 10, 9, 0, 0); }
    AttendanceRecord attend(long k) {
        return AttendanceRecord::decode(file("0000-00/Studio1/ATTEND.DAT").substr((k - 1) * 6435, 6435));
    }
};

TEST_F(GlobalDates, DatesFollowTheExistingOnesAndFillNineSlotsAtMost) {
    AttendanceRecord full;
    // Slots 0 to 49 are taken and 50 to 54 keep "00/00". With slot 2 blanked as well, six slots
    // are free and one of them lies before existing dates.
    for (int i = 0; i < 50; ++i) full.ClassDates[static_cast<std::size_t>(i)] = "01/05";
    full.ClassDates[2] = "     ";   // five blanks count as free
    ASSERT_TRUE(WriteAttendance(rs, 1, full));
    // Eight Mondays meet six free slots: 12/07 goes to slot 2, 12/14 to 01/11 fill slots 50 to 54,
    // and 01/18 and 01/25 find no room.
    ASSERT_TRUE(AppendClassDates(rs, 1, GetWeekdayDates(12, "Mon", 2026)));
    const AttendanceRecord a = attend(1);
    EXPECT_EQ(a.ClassDates[2], "12/07");
    EXPECT_EQ(a.ClassDates[50], "12/14");
    EXPECT_EQ(a.ClassDates[53], "01/04");
    EXPECT_EQ(a.ClassDates[54], "01/11");   // six free slots: six dates, the rest dropped
    EXPECT_EQ(a.ClassDates[49], "01/05");

    // an empty ninth entry leaves its slot five blanks (still free)
    ASSERT_TRUE(WriteAttendance(rs, 2, AttendanceRecord()));
    ASSERT_TRUE(AppendClassDates(rs, 2, GetWeekdayDates(12, "Mon", 2026)));
    EXPECT_EQ(attend(2).ClassDates[8], "     ");
    EXPECT_EQ(attend(2).ClassDates[9], "00/00");
}

TEST_F(GlobalDates, TheRangeOfClassesWithStudents) {
    ClassRecord sun = MakeClass(1, 45), empty = MakeClass(2, 45), tue = MakeClass(3, 45);
    // The day field is padded to four characters; the dates found below show that the blank does
    // not stop "Sun " from matching.
    sun.ClassDay = "Sun ";
    sun.Enrolled = 3;
    tue.ClassDay = "Tue ";
    tue.Enrolled = 1;
    writeClasses({sun, empty, tue});
    for (long k = 1; k <= 3; ++k) ASSERT_TRUE(WriteAttendance(rs, k, AttendanceRecord()));

    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    // Both numbers exist as classes, but 3 to 2 runs backwards and is reported against the FROM
    // field. In the next call 4 exceeds the three classes and is reported against TO.
    EXPECT_FALSE(AddClassDatesGlobally(rs, "3", "2", 2));
    EXPECT_NE(tp.ui.messages().back().text.find("The FROM WHAT CLASS is not a valid number."), std::string::npos);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(AddClassDatesGlobally(rs, "1", "4", 2));
    EXPECT_NE(tp.ui.messages().back().text.find("The TO WHAT CLASS is not a valid number."), std::string::npos);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(AddClassDatesGlobally(rs, "1", "3", 0));
    EXPECT_NE(tp.ui.messages().back().text.find("You must select a month by scrolling\r\nthen clicking your choice\r\n"
                                                 "so that it is highlighted."),
              std::string::npos);
    // After three refusals the file must still be three blank records: the checks come before the
    // first write.
    const std::string before = file("0000-00/Studio1/ATTEND.DAT");
    EXPECT_EQ(before, AttendanceRecord().encode() + AttendanceRecord().encode() + AttendanceRecord().encode());

    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_TRUE(AddClassDatesGlobally(rs, "1", "3", 2));
    EXPECT_EQ(attend(1).ClassDates[0], "02/01");
    EXPECT_EQ(attend(1).ClassDates[8], "03/29");
    EXPECT_EQ(attend(2).encode(), AttendanceRecord().encode());   // no students: passed over
    EXPECT_EQ(attend(3).ClassDates[0], "02/03");
    // a second run appends the same dates again
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // The first run filled slots 0 to 8 with nine Sundays, so the repeated 02/01 lands in slot 9.
    // Dates already present are not looked for.
    EXPECT_TRUE(AddClassDatesGlobally(rs, "1", "1", 2));
    EXPECT_EQ(attend(1).ClassDates[9], "02/01");
}

TEST_F(GlobalDates, ClassesWithoutARecordYetGetABlankOneFirst) {
    ClassRecord sun = MakeClass(1, 45), none = MakeClass(2, 45), tue = MakeClass(3, 45), last = MakeClass(4, 45);
    sun.ClassDay = "Sun ";
    sun.Enrolled = 1;
    tue.ClassDay = "Tue ";
    tue.Enrolled = 2;
    writeClasses({sun, none, tue, last});
    // Only class 1 has a record: one student, a date and a mark, all kept.
    std::string one = AttendanceRecord().encode();
    one.replace(0, 5, "01/04");
    one.replace(275, 2, std::string("\x07\x00", 2));
    one.replace(385, 2, "P ");
    dir.write("0000-00/Studio1/ATTEND.DAT", one);
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(AddClassDatesGlobally(rs, "1", "4", 2));
    std::string want1 = one, want3 = AttendanceRecord().encode();
    const char* sundays[] = {"02/01", "02/08", "02/15", "02/22", "03/01", "03/08", "03/15", "03/22", "03/29"};
    const char* tuesdays[] = {"02/03", "02/10", "02/17", "02/24", "03/03", "03/10", "03/17", "03/24", "03/31"};
    for (int i = 0; i < 9; ++i) {
        // Class 1 has 01/04 in slot 0, so its Sundays start at slot 1, byte 5. Class 3 begins with
        // a blank record, so its Tuesdays start at byte 0.
        want1.replace(5 * (i + 1), 5, sundays[i]);
        want3.replace(5 * i, 5, tuesdays[i]);
    }
    // Class 2 (no students) gets the blank record before class 3; class 4 none at all.
    EXPECT_EQ(want1 + AttendanceRecord().encode() + want3, file("0000-00/Studio1/ATTEND.DAT"));
}

TEST_F(GlobalDates, TheExplanationNamesTheYear) {
    // Cancel must come back as false. The year in the text follows the fixture's clock, and 2027
    // is that year plus one.
    tp.ui.answer(AnsCancel, "HELP!  Globally Enter Class Dates");
    EXPECT_FALSE(ConfirmGlobalClassDates(rs));
    const std::string text = tp.ui.messages().back().text;
    EXPECT_NE(text.find("Calendar Year 2026 (January thru December).  If you wish the year to be other than 2026 "
                        "(2027, for example), change the system date through Windows."),
              std::string::npos);
    EXPECT_EQ(tp.ui.beeps(), 1);
}

}  // namespace
}  // namespace quill::test
