// Golden bytes of the class and attendance records; class comments file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GoldenBytes.h"
#include "support/Fixtures.h"
#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "books/ClassRecord.h"
#include "core/RunState.h"
#include "classes/ClassState.h"

namespace quill {
namespace {

using test::I16At;
using test::TextAt;

ClassRecord SampleClass() {
    ClassRecord c;
    c.ClassNumber = ClassNumberText(7);
    c.ClassDay = "Wed";
    c.ClassTime = StoredClassTime("5:30P-6:15");
    c.Description = "Ballet I";
    c.Teacher = "Dana Whitfield";
    c.Room = "Studio A";
    c.SortKey = MakeSortKey("Wed", c.ClassTime);
    c.Enrolled = 12;
    c.setClosed(false);
    c.setLength(45);
    c.setAmount(Money::fromCents(7550));
    c.setCommentIndex(5);
    return c;
}

TEST(ClassRecordCodec, FieldsSitAtTheirOffsets) {
    const std::string b = SampleClass().encode();
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(TextAt(b, 0, 4), "  7 ");
    EXPECT_EQ(TextAt(b, 4, 4), "Wed ");
    EXPECT_EQ(TextAt(b, 8, 14), " 5:30P-6:15   ");
    EXPECT_EQ(TextAt(b, 22, 14), "Ballet I      ");
    EXPECT_EQ(TextAt(b, 36, 18), "Dana Whitfield    ");
    EXPECT_EQ(TextAt(b, 54, 9), "Studio A ");
    // The key is 3 for Wednesday, then the first three digits of the start in 24-hour form: 5:30P
    // is 17:30, hence 173.
    EXPECT_EQ(TextAt(b, 63, 5), "3*173");
    EXPECT_EQ(I16At(b, 68), 12);
    // The ten flag bytes are the closed mark, three digits of length, five characters of amount
    // and one byte of comment index. The literal is split after \0 because the digits that follow
    // would be read as part of the octal escape, and the length 10 keeps the zero byte from ending
    // the text.
    EXPECT_EQ(TextAt(b, 70, 10), std::string("\0" "04575.50\x05", 10));

    ClassRecord d = ClassRecord::decode(b);
    EXPECT_EQ(d.number(), 7);
    EXPECT_EQ(d.length(), 45);
    EXPECT_EQ(d.amount(), Money::fromCents(7550));
    EXPECT_EQ(d.commentIndex(), 5);
    EXPECT_EQ(d.roomCode(), "A ");
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.encode(), b);
}

TEST(ClassRecordCodec, AmountTakesFiveCharacters) {
    struct Case { long long cents; const char* stored; long long readBack; };
    // The amount text is cut at five characters or filled with a space. 150.25 is stored as 150.2
    // and reads back as 150.20, while 1250.00 becomes "1250." and loses nothing.
    const Case cases[] = {{7550, "75.50", 7550}, {750, "7.50 ", 750}, {15025, "150.2", 15020}, {125000, "1250.", 125000}};
    for (const auto& c : cases) {
        ClassRecord r;
        r.setAmount(Money::fromCents(c.cents));
        EXPECT_EQ(r.ClassFlags.substr(4, 5), c.stored) << c.cents;
        EXPECT_EQ(r.amount(), Money::fromCents(c.readBack)) << c.cents;
    }
}

TEST(ClassRecordCodec, SortKeysAndNumberTexts) {
    EXPECT_EQ(MakeSortKey("Mon", "12:15P-1:00"), "1*121");
    EXPECT_EQ(MakeSortKey("Sat", "1:30P-2:30"), "6*133");
    EXPECT_EQ(MakeSortKey("Sun", "12:00A-1:00"), "7*120");
    // The blank before a one-digit hour counts as 0, so 9:00 gives 090 and sorts before 103.
    EXPECT_EQ(MakeSortKey("Mon", " 9:00A-10:15"), "1*090");
    // A day that is not recognised takes the digit passed as the third argument.
    EXPECT_EQ(MakeSortKey("Xyz", "10:30A-11:30", '4'), "4*103");
    EXPECT_EQ(ClassNumberText(12), " 12 ");
    EXPECT_EQ(ClassNumberText(123), "123 ");
    // A one-digit hour gets a leading blank, so the colon stands in the same column as in 11:30.
    EXPECT_EQ(StoredClassTime("9:00A-10:15"), " 9:00A-10:15");
    EXPECT_EQ(StoredClassTime("11:30A-1:00"), "11:30A-1:00");
}

TEST(ClassRecordCodec, CloseAndDeleteMarks) {
    ClassRecord c = SampleClass();
    c.setClosed(true);
    EXPECT_EQ(c.encode()[70], 'X');
    EXPECT_TRUE(c.isClosed());
    c.setClosed(false);
    EXPECT_EQ(c.encode()[70], '\0');

    // The deleted record is still a full record that can keep its place in the file: the number
    // becomes 0, and the flags become '0' digits with a zero comment byte.
    c.markDeleted();
    const std::string b = c.encode();
    EXPECT_EQ(TextAt(b, 0, 4), "0   ");
    EXPECT_EQ(TextAt(b, 22, 14), "Deleted       ");
    EXPECT_EQ(TextAt(b, 63, 5), "3*173");   // sort key and count kept
    EXPECT_EQ(I16At(b, 68), 12);
    EXPECT_EQ(TextAt(b, 70, 10), std::string("000000000\0", 10));
    EXPECT_TRUE(ClassRecord::decode(b).isDeleted());
}

TEST(AttendanceRecordCodec, BlankRecordAndMarkOffsets) {
    AttendanceRecord a;
    std::string blank = a.encode();
    // 55 dates of 5 bytes make 275, 55 student numbers of 2 bytes bring it to 385, and 55 by 55
    // marks of 2 bytes add 6050.
    ASSERT_EQ(blank.size(), 6435u);
    EXPECT_EQ(TextAt(blank, 0, 10), "00/0000/00");
    EXPECT_EQ(TextAt(blank, 270, 5), "00/00");
    EXPECT_EQ(TextAt(blank, 275, 110), std::string(110, '\0'));
    EXPECT_EQ(TextAt(blank, 385, 6050), std::string(6050, ' '));

    a.ClassDates[1] = "02/16";
    a.StudentRows[0] = 4242;
    a.StudentRows[54] = -3;
    a.mark(0, 1) = "P";
    a.mark(54, 54) = "A";
    const std::string b = a.encode();
    EXPECT_EQ(TextAt(b, 5, 5), "02/16");
    EXPECT_EQ(I16At(b, 275), 4242);
    EXPECT_EQ(I16At(b, 383), -3);
    // mark(student, date) lies at 385 + 2 * (student + 55 * date): (0, 1) gives 495 and (54, 54)
    // gives 6433. The student index runs fastest, so the marks of one date lie together.
    EXPECT_EQ(TextAt(b, 495, 2), "P ");
    EXPECT_EQ(TextAt(b, 6433, 2), "A ");

    AttendanceRecord d = AttendanceRecord::decode(b);
    EXPECT_EQ(d.mark(0, 1), "P ");
    EXPECT_EQ(d.StudentRows[0], 4242);
    EXPECT_EQ(d.encode(), b);
}

TEST(AttendanceRecordCodec, FreeDateSlots) {
    EXPECT_TRUE(AttendanceRecord::isFreeDate("00/00"));
    EXPECT_TRUE(AttendanceRecord::isFreeDate("     "));
    EXPECT_FALSE(AttendanceRecord::isFreeDate("02/16"));
}

struct ClassFiles : test::ProgramFixture {
    RunState& st = rs;
};

TEST_F(ClassFiles, ClassesAreWrittenByNumberWithoutGaps) {
    // Number 1 extends the empty file and raises ClassCount to 1; the refused writes below leave
    // both the count and the file as they are.
    EXPECT_TRUE(WriteClass(st, 1, SampleClass()));
    EXPECT_FALSE(WriteClass(st, 3, SampleClass()));   // would leave a gap
    EXPECT_FALSE(WriteClass(st, 0, SampleClass()));
    EXPECT_EQ(st.ClassCount, 1);
    EXPECT_EQ(dir.read("0000-00/STUDIO1/CLASS.DAT"), SampleClass().encode());
    auto all = ReadAllClasses(st);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Teacher, "Dana Whitfield    ");
    EXPECT_FALSE(ReadClass(st, 2).has_value());
}

TEST_F(ClassFiles, BlankAttendanceForANewClassFillsEarlierMissingRecords) {
    EXPECT_TRUE(WriteBlankAttendance(st, 3));
    const std::string bytes = dir.read("0000-00/STUDIO1/ATTEND.DAT");
    ASSERT_EQ(bytes.size(), 3u * 6435u);
    const std::string blank = AttendanceRecord().encode();
    EXPECT_EQ(bytes.substr(0, 6435), blank);
    EXPECT_EQ(bytes.substr(2 * 6435), blank);
    ASSERT_TRUE(ReadAttendance(st, 3).has_value());
    EXPECT_FALSE(ReadAttendance(st, 4).has_value());
}

TEST_F(ClassFiles, CommentsAreCreatedAppendedAndReset) {
    EXPECT_TRUE(EnsureClassComments(dir.path()));
    EXPECT_EQ(dir.read("ClassComments.txt"), "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");
    // The result tells whether the file was created, so false is not a failure here.
    EXPECT_FALSE(EnsureClassComments(dir.path()));   // already there

    // The list counts from 0 and starts with four default entries, so the new comment gets index 4
    // and the count becomes 5.
    auto idx = AppendClassComment(st, "Ages 3-5, with parent");
    ASSERT_TRUE(idx.has_value());
    EXPECT_EQ(*idx, 4);
    EXPECT_EQ(ClassData(st).ClassCommentCount, 5);
    EXPECT_EQ(ClassData(st).ClassComments[0], " ");
    EXPECT_EQ(ClassData(st).ClassComments[4], "Ages 3-5, with parent");
    EXPECT_EQ(ClassData(st).ClassComments[5], "");

    // ResetClassComments gets just the folder and has no access to the loaded list;
    // LoadClassComments brings the count back to 4 and clears slot 4.
    EXPECT_TRUE(ResetClassComments(dir.path()));
    LoadClassComments(st);
    EXPECT_EQ(ClassData(st).ClassCommentCount, 4);
    EXPECT_EQ(ClassData(st).ClassComments[4], "");
}

TEST_F(ClassFiles, TheCommentListStopsAt251) {
    // 251 entries take indexes 0 to 250, which fit the single byte a class record has for its
    // comment.
    std::vector<std::string> many(251, "x");
    ASSERT_TRUE(WriteClassCommentsFile(dir.path(), many));
    EXPECT_FALSE(AppendClassComment(st, "one too many").has_value());
    EXPECT_EQ(ReadClassCommentsFile(dir.path()).size(), 251u);
}

}  // namespace
}  // namespace quill
