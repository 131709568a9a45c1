// The batch edits over real record files: many students enrolled in one class (slots, class
// count, Enrolled, tuition by the rule with its keep marks), the measurements of a class's
// students, the global tuition change in each mode with its limits, and the grade rules.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Money.h"
#include "core/RunState.h"
#include "books/TuitionScales.h"
#include "records/ClassBatches.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeFamily;
using test::MakeStudent;

// Runs the batch edits on small sets of students, families and classes and reads the records back
// to check them. The tests that use this fixture write their files first, then call openFiles and
// only then start the batch. Bulk enrolment works in two stages that share the chosen class: each
// add writes the student's slot and the class's Enrolled at once, while leave recomputes tuition
// and minutes for the students and families affected. The other batches either collect rows, which
// are edited and saved, or run once over the records and return how many they changed. The plain
// TEST cases check the arithmetic without files.
struct ClassBatchesTest : test::ProgramFixture {
    // Classes 1..3 of 45, 60 and 30 minutes; class 2 closed, class 3 deleted.
    void classes(int enrolled1 = 1) {
        std::vector<ClassRecord> c = {MakeClass(1, 45), MakeClass(2, 60), MakeClass(3, 30)};
        c[0].Enrolled = static_cast<std::int16_t>(enrolled1);
        c[1].setClosed(true);
        c[2].markDeleted();
        writeClasses(c);
    }
    // Scale 1: 40 a class for a student, 30 a class for a family of 2 classes or more.
    void scale1() {
        // The 14 amounts are two runs of seven: indexes 0 to 6 apply to a student and 7 to 13 to a
        // family. Different values in the halves show which one was used.
        std::array<Money, 14> v{};
        for (int i = 0; i < 7; ++i) v[static_cast<std::size_t>(i)] = Money::fromWhole(40);
        for (int i = 7; i < 14; ++i) v[static_cast<std::size_t>(i)] = Money::fromWhole(30);
        ASSERT_TRUE(WriteScaleFile(rs.LocationFolder / TuitionScale1FileName, v));
    }
    // Looks up a record number by student number, but only among those who can still be added.
    // Record numbers start at 1, so 0 means that the student is not in that list.
    long recOf(const BulkStudentLists& l, int number) {
        for (const auto& i : l.canAdd)
            if (student(i.recNo).Number == number) return i.recNo;
        return 0;
    }
};

TEST_F(ClassBatchesTest, BulkAddFillsFirstFreeSlotRaisesEnrolledAndRecomputesTuitionKeepingMarks) {
    // 5: a gap in slot 1; 6: keeps its tuition (Z); 7 and 8 in family 9; 10 already in class 1.
    StudentRecord a = MakeStudent(5, {"Avery, Al", "%", {}});
    a.ClassSlots = {};
    // Slot 0 holds the number of classes and the class numbers begin at slot 1. Here slot 1 is
    // empty and class 2 sits in slot 2, so the first free slot comes before a used one.
    a.ClassSlots[0] = 1, a.ClassSlots[2] = 2;
    StudentRecord b = MakeStudent(6, {"Baker, Bo", "Z", {}});
    // An amount that the scale cannot produce, so a recalculation would be noticed.
    b.Tuition = Money::fromWhole(11);
    StudentRecord c = MakeStudent(7, {"Cole, Cy", "%", {}});
    c.FamilyNo = 9;
    StudentRecord d = MakeStudent(8, {"Cole, Di", "%", {2}});
    d.FamilyNo = 9;
    StudentRecord in = MakeStudent(10, {"Dunn, Ed", "%", {1}});
    StudentRecord gone = MakeStudent(11, {"Eyre, Flo", "t", {}});
    StudentRecord full = MakeStudent(12, {"Fox, Gil", "%", {}});
    full.ClassSlots[0] = 25;
    // All 25 slots are filled, with class 1 and then 102 to 125, so there is no room for another
    // class.
    for (std::size_t k = 1; k <= 25; ++k) full.ClassSlots[k] = static_cast<std::int16_t>(k == 1 ? 1 : 100 + k);
    writeStudents({a, b, c, d, in, gone, full});
    writeFamilies({MakeFamily(9, {7, 8})});
    classes();
    scale1();
    openFiles();

    BulkEnrolment e(rs);
    ASSERT_TRUE(e.chooseClass(1));
    BulkStudentLists l = e.lists();
    // The four are students 5 to 8. Student 10 is already in the class, 11 has the code "t" and 12
    // has no free slot.
    ASSERT_EQ(l.canAdd.size(), 4u);
    EXPECT_EQ(l.canAdd[0].text, "Avery, Al              5");
    ASSERT_EQ(l.inClass.size(), 1u);
    EXPECT_EQ(l.inClass[0].text, " Dunn, Ed");
    // The lists are fetched again for each add, because a student who has been added moves from
    // one list to the other.
    for (int n : {5, 6, 7}) ASSERT_TRUE(e.add(recOf(e.lists(), n)));
    EXPECT_EQ(e.lists().inClass.size(), 4u);

    // Each add is written at once.
    EXPECT_EQ(klass(1).Enrolled, 4);
    EXPECT_EQ(student(1).ClassSlots[1], 1);
    EXPECT_EQ(student(1).ClassSlots[0], 2);
    EXPECT_EQ(student(2).ClassSlots[1], 1);

    // Tuition and weekly minutes are checked only after this call, which brings them up to date
    // for the students who were added.
    e.leave();
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(80));    // 2 classes at 40
    // Class 1 has 45 minutes and class 2 has 60, together 105.
    EXPECT_EQ(student(1).WeeklyMinutes, 105);
    EXPECT_EQ(student(2).Tuition, Money::fromWhole(11));    // kept by its mark
    // The mark protects only the tuition. The minutes are still recalculated.
    EXPECT_EQ(student(2).WeeklyMinutes, 45);
    EXPECT_EQ(student(3).Tuition, Money::fromWhole(40));
    EXPECT_EQ(family(1).FamilyClassCount, 2);
    EXPECT_EQ(family(1).WeeklyMinutes, 105);
    // Cy's class 1 and Di's class 2 count together, so the family rate applies: 2 * 30 = 60. Cy's
    // own record still gets the student rate of 40.
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(60));
    EXPECT_TRUE(tp.ui.allUsed());
}

TEST_F(ClassBatchesTest, BulkRefusesClosedAndDeletedClassesAndLeavingWithoutAddsChangesNothing) {
    StudentRecord a = MakeStudent(5, {"Avery, Al", "%", {}});
    // Leaving without an add must not recalculate. An amount of 3 fits neither rate of the scale,
    // so it would not survive a recalculation.
    a.Tuition = Money::fromWhole(3);
    writeStudents({a});
    classes();
    scale1();
    openFiles();
    const std::string before = file("0000-00/STUDIO1/STUDENTS.DAT");
    BulkEnrolment e(rs);
    std::vector<int> listed;
    for (const auto& i : BulkClassList(rs)) listed.push_back(i.classNo);
    // A closed class is still listed and is refused only when chosen. A deleted class is left out
    // of the list, yet choosing it by number is refused as well.
    EXPECT_EQ(listed, (std::vector<int>{1, 2}));
    tp.ui.answer(AnsOK, "Class Selection Problem").answer(AnsOK, "Class Selection Error");
    EXPECT_FALSE(e.chooseClass(2));
    EXPECT_FALSE(e.chooseClass(3));
    // A refused choice leaves no class selected, so the leave that follows has nothing to work on.
    EXPECT_EQ(e.classNo(), 0);
    e.leave();
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), before);
    EXPECT_NE(tp.ui.transcript().find("Sorry, this Class is CLOSED."), std::string::npos);
}

TEST_F(ClassBatchesTest, MeasurementsGoToTheRightStudentsBytes) {
    // The students are written in the reverse of name order, so a save that went by row position
    // would put the values into the wrong record.
    StudentRecord z = MakeStudent(5, {"Zane, Al", "%", {1}});
    StudentRecord o = MakeStudent(6, {"Other, Bo", "%", {2}});
    o.Measurements[0] = "30  ";
    StudentRecord a = MakeStudent(7, {"Abel, Cy", "%", {1}});
    writeStudents({z, o, a});
    classes();
    openFiles();
    std::vector<MeasurementRow> rows = ClassMeasurementRows(rs, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].student, "Abel, Cy                    7");
    // Row 1 is Zane, who is record 1 in the file, while Abel in row 0 is record 3.
    EXPECT_EQ(rows[1].recNo, 1);
    rows[0].values = {"28", "24.5", "30", "27", "38", "55", "52", "M", "long"};
    rows[1].values[8] = "x";
    tp.ui.answer(AnsOK);
    EXPECT_EQ(SaveClassMeasurements(rs, rows), 2);
    EXPECT_NE(tp.ui.transcript().find("Operation has been completed."), std::string::npos);

    StudentRecord want = a;
    // Each value is padded with blanks to four characters. Comparing the whole record shows that
    // nothing outside the measurements changed.
    want.Measurements = {"28  ", "24.5", "30  ", "27  ", "38  ", "55  ", "52  ", "M   ", "long"};
    EXPECT_EQ(student(3).encode(), want.encode());
    want = z;
    want.Measurements[8] = "x   ";
    EXPECT_EQ(student(1).encode(), want.encode());
    // Bo takes class 2, so his record and his earlier "30" have to stay as they were.
    EXPECT_EQ(student(2).encode(), o.encode());
}

TEST_F(ClassBatchesTest, MeasurementSaveStopsAtAStudentNoLongerOnFile) {
    writeStudents({MakeStudent(5, {"Abel, Al", "%", {1}}), MakeStudent(6, {"Bell, Bo", "%", {1}})});
    classes();
    openFiles();
    std::vector<MeasurementRow> rows = ClassMeasurementRows(rs, 1);
    rows[0].values[0] = "11";
    rows[1].values[0] = "22";
    // Changing the number in the row stands in for a student who has gone from the file since the
    // rows were read.
    rows[1].number = 99;
    tp.ui.answer(AnsOK);
    // Rows are saved one at a time. The first is already written when the second fails, so the
    // result is 1, that value stays, and the completion message is not shown.
    EXPECT_EQ(SaveClassMeasurements(rs, rows), 1);
    EXPECT_NE(tp.ui.transcript().find("Quillastep can't find Student 99."), std::string::npos);
    EXPECT_EQ(student(1).Measurements[0], "11  ");
    EXPECT_EQ(student(2).Measurements[0], "    ");
    EXPECT_EQ(tp.ui.transcript().find("Operation has been completed."), std::string::npos);
}

TEST(ChangedTuition, ModesAndLimits) {
    // The change is an amount, or a percentage if percent is set, and minus turns it into a
    // reduction. 45.55 raised by 3% is 45.55 * 1.03 = 46.9165, which is 469165 in ten-thousandths.
    struct Case {
        double t, change;
        bool percent, minus;
        std::int64_t want;   // ten-thousandths
    } cases[] = {
        {45, 50, false, true, 450000},          // would go below 0: kept
        {45, 45, false, true, 450000},          // would be 0: kept
        {45, 5, false, true, 400000},
        {9995, 10, false, false, 99950000},     // above 9999: kept
        {9989, 10, false, false, 99990000},     // 9999 is allowed
        {45.55, 3, true, false, 469165},        // four decimal places
        {45.55, 3, true, true, 441835},
        {100, 100, true, true, 1000000},        // 0 or less: kept
    };
    // A result outside the limits leaves the old amount as it was instead of cutting it to the
    // limit: 9995 + 10 stays 9995 and does not become 9999.
    for (const Case& c : cases)
        EXPECT_EQ(ChangedTuition(Money::fromDouble(c.t), c.change, c.percent, c.minus).raw(), c.want)
            << c.t << " " << c.change << " " << c.percent << c.minus;
}

TEST_F(ClassBatchesTest, GlobalTuitionChangeTouchesOnlyThePopulationChosen) {
    StudentRecord alone = MakeStudent(5, {"Abel, Al"});
    alone.Tuition = Money::fromWhole(50);
    StudentRecord inFamily = MakeStudent(6, {"Bell, Bo"});
    inFamily.Tuition = Money::fromWhole(50);
    // A student with a family number is passed over by the student part of the change, because the
    // tuition is taken from the family record.
    inFamily.FamilyNo = 9;
    StudentRecord none = MakeStudent(7, {"Cole, Cy"});
    FamilyRecord f = MakeFamily(9, {6});
    f.FamilyTuition = Money::fromWhole(80);
    writeStudents({alone, inFamily, none});
    writeFamilies({f});
    openFiles();
    tp.ui.answer(AnsYes, "Global Tuition Change").answer(AnsOK);
    // The values are the typed change, percent, reduction, students and families. The result 2
    // counts Abel and the family. Bell belongs to a family and Cole's tuition is 0, so neither is
    // counted.
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"10", true, false, true, true}), 2);
    EXPECT_NE(tp.ui.transcript().find("About to increase by 10% all\r\nstudent and family tuition amounts\r\n"
                                      "currently in their registration records."),
              std::string::npos);
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(55));
    EXPECT_EQ(student(2).Tuition, Money::fromWhole(50));
    EXPECT_EQ(student(3).Tuition, Money::fromWhole(0));
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(88));

    tp.ui.clear();
    tp.ui.answer(AnsYes).answer(AnsOK);
    // Now an amount of 5 is taken off families only: 88 - 5 = 83, and Abel keeps the 55 from the
    // first run.
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"5", false, true, false, true}), 1);
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(55));
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(83));
}

TEST_F(ClassBatchesTest, GlobalTuitionChangeRefusals) {
    StudentRecord alone = MakeStudent(5, {"Abel, Al"});
    alone.Tuition = Money::fromWhole(50);
    writeStudents({alone});
    openFiles();
    const std::string before = file("0000-00/STUDIO1/STUDENTS.DAT");
    tp.ui.answer(AnsOK).answer(AnsOK).answer(AnsOK).answer(AnsNo, "Global Tuition Change");
    // A result of -1 means that the change did not run, as distinct from a count of changed
    // records. The last of these four calls has valid input and stops because the confirmation is
    // answered No.
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"0.5", false, false, true, false}), -1);
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"abc", false, false, true, false}), -1);
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"5", false, false, false, false}), -1);
    EXPECT_EQ(RunGlobalTuitionChange(rs, {"5", false, false, true, false}), -1);
    const std::string t = tp.ui.transcript();
    EXPECT_NE(t.find("You must enter a number\r\nin the Change Text Box."), std::string::npos);
    EXPECT_NE(t.find("You must select a population."), std::string::npos);
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), before);
}

TEST(AdjustedGrade, EachRule) {
    // Grades and ages are two characters wide with a blank after a single digit, so the expected
    // values carry that blank too.
    struct Case {
        GradeRule rule;
        const char* grade;
        const char* age;
        const char* want;
    } cases[] = {
        {GradeRule::Up, "12", "", "12"}, {GradeRule::Up, "K ", "", "1 "},  {GradeRule::Up, "0 ", "", "0 "},
        {GradeRule::Up, "  ", "", "  "}, {GradeRule::Up, "3 ", "", "4 "},  {GradeRule::Up, "11", "", "12"},
        {GradeRule::Down, "1 ", "", "1 "}, {GradeRule::Down, "K ", "", "K "}, {GradeRule::Down, "12", "", "11"},
        {GradeRule::Down, "2 ", "", "1 "}, {GradeRule::Estimate, "3 ", "17", "12"},
        {GradeRule::Estimate, "3 ", "18", "12"}, {GradeRule::Estimate, "3 ", "5 ", "3 "},
        {GradeRule::Estimate, "3 ", "19", "3 "}, {GradeRule::Estimate, "  ", "6 ", "1 "},
        {GradeRule::Estimate, "K ", "10", "5 "},
    };
    // Up stops at 12 and Down at 1, and K goes up to 1 but not down. Estimate takes the age less
    // 5: 10 gives 5 and 17 gives 12, while 18 is held at 12. Ages 5 and 19 are out of range and
    // keep the grade.
    for (const Case& c : cases) {
        StudentRecord s;
        s.Grade = c.grade;
        s.Age = c.age;
        EXPECT_EQ(AdjustedGrade(s, c.rule), c.want) << c.grade << " age " << c.age;
    }
}

TEST_F(ClassBatchesTest, GradeAdjustmentWritesOnlyChangedStudents) {
    StudentRecord a = MakeStudent(5, {"Abel, Al"});
    a.Grade = "K ";
    StudentRecord b = MakeStudent(6, {"Bell, Bo"});
    b.Grade = "12";
    writeStudents({a, b});
    openFiles();
    tp.ui.answer(AnsOK);
    // Only the student in K is counted, because a grade of 12 cannot go higher and that record
    // stays as it was.
    EXPECT_EQ(AdjustGrades(rs, GradeRule::Up), 1);
    a.Grade = "1 ";
    EXPECT_EQ(student(1).encode(), a.encode());
    EXPECT_EQ(student(2).encode(), b.encode());

    rs.AccessLevel = 1;
    tp.ui.answer(AnsOK);
    EXPECT_FALSE(AskToAdjustGrades(rs));
    EXPECT_NE(tp.ui.transcript().find("Level 2"), std::string::npos) << tp.ui.transcript();
    rs.AccessLevel = 2;
    // The two answers serve the two calls below in order: Cancel gives false and OK gives true.
    tp.ui.answer(AnsCancel, "Adjust Grade").answer(AnsOK, "Adjust Grade");
    EXPECT_FALSE(AskToAdjustGrades(rs));
    EXPECT_TRUE(AskToAdjustGrades(rs));

    // With no students: a beep and nothing more.
    rs.StudentCount = 0;
    tp.ui.clear();
    EXPECT_FALSE(AskToAdjustGrades(rs));
    EXPECT_EQ(tp.ui.beeps(), 1);
    EXPECT_TRUE(tp.ui.messages().empty());
}

}  // namespace
}  // namespace quill
