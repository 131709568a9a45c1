// The start-up passes: ages, enrolment counts, reminders due today, class comments.
#include "StartupFixture.h"

#include "desk/Reminders.h"
#include "startup/StartupPasses.h"

namespace quill::test {
namespace {

// Runs the start-up passes on a few hand-made records and reads the records back to see what was
// stored. The age, enrolment and comment passes return how many records they changed, and the
// tests check that number along with the fields; the reminder check returns whether one is due. In
// the age and enrolment tests openFiles() follows the writing of the files and comes before the
// pass.
class StartupPassesTest : public StartupFixture {};

TEST_F(StartupPassesTest, AgesFromBirthDatesWithOneStudentAndWithMore) {
    StudentRecord a = MakeStudent(1), b = MakeStudent(2);
    a.BirthDate = DateTime::fromYmd(2016, 9, 15);
    a.Age = "4";
    b.Age = "33";   // no birth date known
    writeStudents({a});
    openFiles();
    EXPECT_EQ(UpdateStudentAges(rs), 1);
    EXPECT_EQ(student(1).Age, "9 ");

    a.Age = "4";

    writeStudents({a, b});
    openFiles();
    // The second student counts as changed too: with no birth date, the stored 33 gives way to two
    // blanks.
    EXPECT_EQ(UpdateStudentAges(rs), 2);
    EXPECT_EQ(student(1).Age, "9 ");
    EXPECT_EQ(student(2).Age, "  ");
}

// The stored age is the age's text cut or padded with blanks to the field's 2 characters,
// whatever the field held before.
TEST_F(StartupPassesTest, AgeFieldIsTheAgesTextInTwoCharacters) {
    // Birth dates are worked out from the clock's own date, so the expected ages do not hang on a
    // fixed year.
    const DateTime today = rs.pf.clock.today();
    const Ymd t = today.ymd();
    struct Case {
        DateTime birth;
        const char* before;
        const char* stored;
    };
    const Case cases[] = {
        {DateTime::fromYmd(t.year - 9, t.month, t.day), "4", "9 "},     // the birthday itself
        {today.addDays(1), "", "-1"},                                    // born tomorrow
        {DateTime::fromYmd(t.year - 104, 1, 1), "  ", "10"},             // 104: cut to 2
        {DateTime{}, "12", "  "},                                        // no birth date known
        {DateTime::fromYmd(t.year - 42, 1, 1), "42", "42"},              // as stored already
    };
    std::vector<StudentRecord> students;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        StudentRecord s = MakeStudent(static_cast<int>(i + 1));
        s.BirthDate = cases[i].birth;
        s.Age = cases[i].before;
        students.push_back(s);
    }
    writeStudents(students);
    openFiles();
    // Four of the five records change; the last already holds 42 and is not counted.
    EXPECT_EQ(UpdateStudentAges(rs), 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(student(static_cast<long>(i + 1)).Age, cases[i].stored) << i;
}

TEST_F(StartupPassesTest, EnrolmentIsRecountedFromOnePassOverTheStudents) {
    ClassRecord wrong = MakeClass(2, 45);
    wrong.Enrolled = 9;
    writeClasses({MakeClass(1, 45), wrong, MakeClass(3, 30)});
    StudentRecord twice = MakeStudent(11, {.classes = {1, 1, 2}});
    StudentRecord none = MakeStudent(12);
    none.ClassSlots[1] = 3;   // old class number left behind: counts nowhere
    writeStudents({twice, none, MakeStudent(13, {.classes = {2, 7}})});
    openFiles();
    // Class 1 goes from 0 to 1, as its double entry counts once, and class 2 from 9 to 2, through
    // students 11 and 13. Class 3 is right already, and number 7 names no class on file.
    EXPECT_EQ(RecountClassEnrolment(rs), 2);
    EXPECT_EQ(klass(1).Enrolled, 1);
    EXPECT_EQ(klass(2).Enrolled, 2);
    EXPECT_EQ(klass(3).Enrolled, 0);
}

TEST_F(StartupPassesTest, ReminderOfAnEarlierYearOnTodayIsDue) {
    ReminderRecord r;
    r.ReminderDate = DateTime::fromYmd(2019, 9, 14);
    r.ReminderText = "Order recital costumes";
    ASSERT_TRUE(WriteReminder(rs.DataRoot, 1, r));
    EXPECT_TRUE(CheckReminderDueToday(rs));
    EXPECT_EQ(tp.ui.beeps(), 1);
}

TEST_F(StartupPassesTest, BadCommentIndexIsOfferedTheRepair) {
    // With the four comments listed below, indexes 0 to 3 are valid, so class 1 passes and the
    // other three do not.
    writeClasses({MakeClass(1, 45, 2), MakeClass(2, 45, 7), MakeClass(3, 45, 4), MakeClass(4, 45, 9)});
    // Yes repairs class 2; No at class 3 brings the closing box and ends the pass, so no answer is
    // queued for class 4.
    tp.ui.answer(AnsYes, "Class Data Problem").answer(AnsNo, "Class Data Problem").answer(AnsOK, "Problem Ignored");
    EXPECT_EQ(CheckClassComments(rs), 1);
    EXPECT_EQ(file("ClassComments.txt"), "\" \"\r\n\"Level 1\"\r\n\"Level 2\"\r\n\"by Audition\"\r\n");
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep has discovered a problem with some data in Class 2.  There may be a similar problem with "
              "data in additional classes.\r\n\r\nDo you want Quillastep to fix the problems?");
    // The first 62 characters end with the full stop after the class number, enough to show which
    // class was asked about.
    EXPECT_EQ(tp.ui.messages().at(1).text.substr(0, 62),
              "Quillastep has discovered a problem with some data in Class 3.");
    // The comment index sits in the last byte of ClassFlags, so a repaired class ends in a zero
    // byte.
    EXPECT_EQ(klass(2).ClassFlags.back(), '\0');
    EXPECT_EQ(klass(3).commentIndex(), 4);   // No: left, and class 4 not checked
    EXPECT_EQ(klass(4).commentIndex(), 9);
}

}  // namespace
}  // namespace quill::test
