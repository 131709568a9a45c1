// The class schedule of the Student Record Display over real record files: adds by the class
// list, the Enter key and typed numbers, drops, "&All", the limit of 25, and the enrolment
// counts, minutes and tuition of the student and its family as the files hold them.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Money.h"
#include "core/RunState.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"
#include "records/StudentSchedule.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeFamily;
using test::MakeStudent;

// Sets up a family of two students and the display with its schedule, and keeps the records as
// first written. A test copies those, changes the figures it expects to move and compares whole
// files, so a stray change elsewhere in a record also fails.
struct StudentScheduleTest : test::ProgramFixture {
    std::string bytes(const char* name) { return file(std::string("0000-00/STUDIO1/") + name); }
    template <class Rec>
    static std::string encoded(const std::vector<Rec>& list) {
        std::string out;
        // The files hold the records one after another with nothing between them, so joined
        // encodings can be compared with a file directly.
        for (const auto& r : list) out += r.encode();
        return out;
    }
    // Classes 1..4 of 45, 60, 30 and 90 minutes; class 3 closed, class 4 deleted.
    std::vector<ClassRecord> classes() {
        std::vector<ClassRecord> c = {MakeClass(1, 45), MakeClass(2, 60), MakeClass(3, 30), MakeClass(4, 90)};
        c[2].setClosed(true);
        c[3].markDeleted();
        // A count other than 0 makes a step up to 4 and back to 3 visible.
        c[0].Enrolled = 3;
        return c;
    }
    void scale1() {
        rs.TuitionScaleRates = {};
        // The rate is looked up by the number of classes: one class costs 49.00, two cost 48.00
        // each. Family rates start at two classes, with 38.00 each, so a family with one class has
        // no family rate.
        for (int n = 1; n <= 7; ++n) rs.TuitionScaleRates.StudentClassRates[static_cast<std::size_t>(n)] = Money::fromWhole(50 - n);
        for (int n = 2; n <= 8; ++n) rs.TuitionScaleRates.FamilyClassRates[static_cast<std::size_t>(n)] = Money::fromWhole(40 - n);
    }
    void scale2() {
        rs.TuitionScaleRates = {};
        // Each rate has digits below a cent, such as 10.1234 for one half hour, so rounding too
        // early would show up in the file.
        for (int b = 1; b <= 14; ++b)
            rs.TuitionScaleRates.HalfHourRates[static_cast<std::size_t>(b)] = Money::fromRaw(100000 + 1234 * b);
    }
    // One student (5, "Lane, Ann") in family 9 with student 6, who takes class 2.
    void fileOfAFamily(const std::string& codes = "%", const std::string& familyMisc = "") {
        StudentRecord ann = MakeStudent(5, {"Lane, Ann", codes, {}, "", ""});
        ann.FamilyNo = 9;
        // The scales used here do not yield 7.00, nor the 3.00 set for the family below, so these
        // figures remain only where the tuition was not worked out again.
        ann.Tuition = Money::fromWhole(7);
        StudentRecord bo = MakeStudent(6, {"Lane, Bo", "%", {2}, "", ""});
        bo.FamilyNo = 9;
        bo.WeeklyMinutes = 60;
        students = {ann, bo};
        FamilyRecord fam = MakeFamily(9, {5, 6}, familyMisc);
        // Only Bo takes a class so far, so the family starts with his one class and 60 minutes.
        fam.FamilyClassCount = 1;
        fam.WeeklyMinutes = 60;
        fam.FamilyTuition = Money::fromWhole(3);
        families = {fam};
        writeStudents(students);
        writeFamilies(families);
        writeClasses(classes());
        openFiles();
    }
    StudentDisplay& display() {
        d = std::make_unique<StudentDisplay>(rs);
        EXPECT_TRUE(d->load());
        // The schedule works on the display it is given, so it is made anew whenever the display
        // is. The class list is loaded last, since rowOf and picking a class depend on it.
        s = std::make_unique<StudentSchedule>(rs, *d);
        s->loadClasses();
        return *d;
    }
    int rowOf(int classNo) {
        // Each line of the class list begins with the class number in three places, and leading
        // blanks do not disturb the conversion. The result is -1 for a class that is not listed.
        for (std::size_t i = 0; i < s->view().classList.size(); ++i)
            if (std::stoi(s->view().classList[i].substr(0, 3)) == classNo) return static_cast<int>(i);
        return -1;
    }

    std::vector<StudentRecord> students;
    std::vector<FamilyRecord> families;
    std::unique_ptr<StudentDisplay> d;
    // Declared after the display so that it is destroyed before it.
    std::unique_ptr<StudentSchedule> s;
};

TEST_F(StudentScheduleTest, ClassPickedInTheListIsAddedWithEveryFigureOnBothScales) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        fileOfAFamily();
        display();
        scale == 1 ? scale1() : scale2();
        // This only opens the class list and switches the buttons off. Nothing is added until a
        // class is picked.
        s->add();
        ASSERT_TRUE(s->view().selectionMode);
        EXPECT_TRUE(s->view().classListVisible);
        EXPECT_FALSE(s->view().buttonsEnabled);
        // No to another class is what ends the selection mode after the pick.
        tp.ui.answer(AnsNo, "Add Another Class?");
        s->pickClass(rowOf(1));
        EXPECT_FALSE(s->view().selectionMode);
        EXPECT_NE(tp.ui.transcript().find("Mon"), std::string::npos);
        EXPECT_NE(tp.ui.transcript().find("has been added to Ann Lane's schedule.\r\n\r\n()\r\n\r\nDo you want to add another class?"),
                  std::string::npos) << tp.ui.transcript();

        std::vector<ClassRecord> c = classes();
        c[0].Enrolled = 4;
        EXPECT_EQ(bytes("CLASS.DAT"), encoded(c));
        StudentRecord ann = students[0];
        // Slot 0 holds how many classes the student takes and the class numbers follow from slot
        // 1, so the two ones mean one class, and that class is number 1.
        ann.ClassSlots[0] = 1;
        ann.ClassSlots[1] = 1;
        ann.WeeklyMinutes = 45;
        // Scale 1: 1 class at 49.00; scale 2: 45 minutes are one half hour at rate 1.
        ann.Tuition = scale == 1 ? Money::fromWhole(49) : Money::fromRaw(101234);
        EXPECT_EQ(bytes("STUDENTS.DAT"), encoded(std::vector<StudentRecord>{ann, students[1]}));
        FamilyRecord fam = families[0];
        // The family's figures are sums over both students: Ann's new class and Bo's give 2
        // classes, and 45 and 60 minutes give 105.
        fam.FamilyClassCount = 2;
        fam.WeeklyMinutes = 105;
        // Scale 1: 2 classes at the family rate 38.00; scale 2: 105 minutes are 3 half hours at rate 3.
        fam.FamilyTuition = scale == 1 ? Money::fromWhole(76) : Money::fromRaw(3 * 103702);
        // On the second scale the rate for three half hours is 10.3702, so the family's total on
        // file is 31.1106.
        EXPECT_EQ(bytes("FAMILY.DAT"), encoded(std::vector<FamilyRecord>{fam}));
        // Shown to the cent; kept on file to the ten-thousandth (above).
        EXPECT_EQ(d->view().shown.Fields[FieldTuition], scale == 1 ? "49.00" : "10.12");
        ASSERT_EQ(d->view().schedule.size(), 1u);
        EXPECT_EQ(d->view().schedule[0].substr(0, 3), "  1");
        tp.ui.clear();
    }
}

// Counts, minutes and slots return to what they were, but tuition does not: it is worked out again
// for the classes that are left, so the earlier 7.00 and 3.00 become 0.
TEST_F(StudentScheduleTest, DroppingTheClassPutsEveryFileBackAsItWas) {
    fileOfAFamily();
    display();
    scale1();
    const std::string classesBefore = bytes("CLASS.DAT");
    s->add();
    tp.ui.answer(AnsNo, "Add Another Class?");
    s->pickClass(rowOf(1));
    // Dropping takes two steps like adding: this turns on the drop mode, and the schedule line
    // picked next is the class that goes.
    s->drop();
    EXPECT_EQ(s->view().ClassDropMode, 1);
    EXPECT_TRUE(s->view().allVisible);
    s->pickScheduleLine(0);
    EXPECT_EQ(s->view().ClassDropMode, 0);
    EXPECT_FALSE(s->view().selectionMode);
    EXPECT_EQ(bytes("CLASS.DAT"), classesBefore);
    StudentRecord ann = students[0];
    ann.Tuition = Money{};   // no class: 0 by scale 1
    EXPECT_EQ(bytes("STUDENTS.DAT"), encoded(std::vector<StudentRecord>{ann, students[1]}));
    FamilyRecord fam = families[0];
    fam.FamilyTuition = Money{};   // 1 class in all: 0
    EXPECT_EQ(bytes("FAMILY.DAT"), encoded(std::vector<FamilyRecord>{fam}));
}

TEST_F(StudentScheduleTest, KeepMarksHoldInEveryAddDropAndAll) {
    // With these codes and this family text the tuition figures must stay at 7.00 and 3.00 through
    // every change, while class counts and minutes still follow.
    fileOfAFamily("AZ", "Z kept");
    display();
    scale1();
    // Typed numbers (the alternate method).
    rs.setting(Setting::AddStudentToClassMethod) = "1";
    tp.ui.type("1:2", "Add What Class(es)?");
    s->add();
    EXPECT_EQ(student(1).ClassSlots[0], 2);
    // Classes 1 and 2 bring 45 and 60 minutes. With Bo's class the family has 3 classes and 165
    // minutes.
    EXPECT_EQ(student(1).WeeklyMinutes, 105);
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(7));
    EXPECT_EQ(family(1).FamilyClassCount, 3);
    EXPECT_EQ(family(1).WeeklyMinutes, 165);
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(3));
    // Enter on a schedule line, then "&All".
    s->drop();
    tp.ui.answer(AnsYes, "Drop A Class");
    // Enter asks before it drops the class. The drop mode ends with it, so it is turned on again
    // before all classes are dropped.
    s->enterOnScheduleLine(0);
    EXPECT_EQ(student(1).ClassSlots[0], 1);
    s->drop();
    tp.ui.answer(AnsYes, "Drop All Classes?");
    s->dropAll();
    const StudentRecord ann = student(1);
    // All 26 slots are zero, the count in slot 0 included, so no old class number stays behind.
    EXPECT_EQ(ann.ClassSlots, (std::array<std::int16_t, 26>{}));
    EXPECT_EQ(ann.WeeklyMinutes, 0);
    EXPECT_EQ(ann.Tuition, Money::fromWhole(7));
    EXPECT_EQ(family(1).FamilyClassCount, 1);
    EXPECT_EQ(family(1).WeeklyMinutes, 60);
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(3));
    // Class 2 is back at 0 although Bo takes it. The count is stepped up and down with each add
    // and drop and is not counted again from the students.
    EXPECT_EQ(klass(1).Enrolled, 3);
    EXPECT_EQ(klass(2).Enrolled, 0);
}

TEST_F(StudentScheduleTest, TypedClassNumbersAreReadLikeThis) {
    struct Case { const char* typed; std::vector<int> numbers; };
    // Colons separate the numbers and blanks round them are ignored. Text that is no number gives
    // 0, and so does the empty place after a closing colon. A number is cut to three digits, so
    // 2345 is read as 234.
    const Case cases[] = {{"16:4:26", {16, 4, 26}}, {"7", {7}},       {" 3 : 12", {3, 12}},
                          {"16:999:4", {16, 999, 4}}, {"x", {0}},     {"5:", {5, 0}},
                          {"1:2345", {1, 234}}};
    for (const Case& c : cases) EXPECT_EQ(TypedClassNumbers(c.typed), c.numbers) << c.typed;
}

TEST_F(StudentScheduleTest, TypedEntriesStopAtTheFirstRefusalAndKeepWhatCameBefore) {
    struct Case { const char* typed; const char* says; const char* title; int added; };
    // The entries are taken from left to right. In "1:9:2" class 1 is added, class 9 does not
    // exist, and class 2 is never reached. In "1:1" the first entry succeeds and makes the second
    // one a duplicate.
    const Case cases[] = {
        {"1:9:2", "You entered a class that does not exist.", "", 1},
        {"2:3", "Sorry, Class  3 is CLOSED.", "Class Selection Problem", 1},
        {"4", "Sorry, Class  4 has been deleted.", "Class Selection Problem", 0},
        {"1:1", "Ann Lane\r\nis already in Class 1.", "Class Selection Problem", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fileOfAFamily();
        display();
        scale1();
        rs.setting(Setting::AddStudentToClassMethod) = "1";
        tp.ui.type(c.typed, "Add What Class(es)?");
        // A case with an empty title accepts a box under any title.
        if (*c.title) tp.ui.answer(AnsOK, c.title);
        else tp.ui.answer(AnsOK);
        s->add();
        EXPECT_NE(tp.ui.transcript().find(c.says), std::string::npos) << tp.ui.transcript();
        EXPECT_EQ(student(1).ClassSlots[0], c.added);
        // Bo's one class is always part of the family's count.
        EXPECT_EQ(family(1).FamilyClassCount, 1 + c.added);
        tp.ui.clear();
    }
}

TEST_F(StudentScheduleTest, TwentyFiveClassesAreTheMostByEveryPath) {
    std::vector<ClassRecord> list;
    // There are more classes than a student may take, so it is the limit of 25 that refuses and
    // not a lack of classes.
    for (int k = 1; k <= 28; ++k) list.push_back(MakeClass(k, 30));
    writeClasses(list);
    std::vector<int> taken;
    for (int k = 1; k <= 23; ++k) taken.push_back(k);
    writeStudents({MakeStudent(1, {"Full, Flo", "%", taken, "", ""})});
    writeFamilies({});
    openFiles();
    display();
    // Three typed classes for a student with 23: too many, nothing added.
    rs.setting(Setting::AddStudentToClassMethod) = "1";
    // 23 and 3 make 26, and the whole entry is refused before the first class is added. A class
    // that cannot be taken, by contrast, leaves the ones before it in place.
    tp.ui.type("24:25:26").answer(AnsOK);
    s->add();
    EXPECT_NE(tp.ui.transcript().find("You are adding this student to too many classes."), std::string::npos);
    EXPECT_EQ(student(1).ClassSlots[0], 23);
    // 23 and 2 make exactly 25, which is still allowed.
    tp.ui.type("24:25");
    s->add();
    EXPECT_EQ(student(1).ClassSlots[0], 25);
    // Slot 25 is the last of the 26, so one more class would have no place to go.
    EXPECT_EQ(student(1).ClassSlots[25], 25);
    tp.ui.clear();
    const std::string before = bytes("STUDENTS.DAT") + bytes("CLASS.DAT");
    // Typed, then the class list.
    tp.ui.answer(AnsOK, "Adding A Class Problem");
    // No typed entry is queued: a full schedule is refused before the user is asked for numbers.
    // The class list is likewise refused before it opens.
    s->add();
    rs.setting(Setting::AddStudentToClassMethod) = "0";
    tp.ui.answer(AnsOK, "Adding A Class Problem");
    s->add();
    EXPECT_FALSE(s->view().selectionMode);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Flo Full\r\nis in the maximum 25 classes.");
    EXPECT_EQ(tp.ui.messages().at(0).icon, MsgIcon::Error);
    EXPECT_EQ(bytes("STUDENTS.DAT") + bytes("CLASS.DAT"), before);
}

TEST_F(StudentScheduleTest, PickedClassesThatCannotBeTakenAreRefusedAndTheModeStays) {
    fileOfAFamily();
    display();
    s->add();
    // Class 3 is closed ("*" ends its line); class 4 is deleted and not listed.
    EXPECT_EQ(rowOf(4), -1);
    // A refused pick leaves the selection mode on, so the user can go on to another class at once.
    tp.ui.answer(AnsOK, "Class Selection Problem");
    s->pickClass(rowOf(3));
    EXPECT_EQ(tp.ui.messages().back().text, "Sorry, this Class is CLOSED.");
    EXPECT_TRUE(s->view().selectionMode);
    // Yes keeps the mode open, which the second pick of the same class needs.
    tp.ui.answer(AnsYes, "Add Another Class?");
    s->pickClass(rowOf(1));
    tp.ui.answer(AnsOK, "Class Selection Problem");
    s->pickClass(rowOf(1));
    EXPECT_EQ(tp.ui.messages().back().text, "Ann Lane\r\nis already in Class 1.");
    EXPECT_TRUE(s->view().selectionMode);
    // Enter asks first; No leaves the mode with nothing added.
    tp.ui.answer(AnsNo, "Add A Class");
    // Enter asks before adding, whereas a pick adds straight away. The class total of 1 and the
    // enrolment of 4 at the end come from the one pick that succeeded.
    s->enterOnClass(rowOf(2));
    EXPECT_EQ(tp.ui.messages().back().text, "Add Tap, Mon, to Ann Lane's schedule?");
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);
    EXPECT_FALSE(s->view().selectionMode);
    EXPECT_EQ(student(1).ClassSlots[0], 1);
    EXPECT_EQ(klass(1).Enrolled, 4);
}

TEST_F(StudentScheduleTest, SwitchingTheMethodRewritesTheSettingsFile) {
    writeStudents({MakeStudent(1)});
    openFiles();
    display();
    // The question names the method now in use and offers the other. Yes moves the setting to 1,
    // and No to the second question must leave it there.
    tp.ui.answer(AnsYes, "Add A Class Method");
    s->switchMethod();
    EXPECT_EQ(tp.ui.messages().back().text,
              "The current method is the default method.\r\n\r\nDo you wish to change to the alternate method?");
    EXPECT_EQ(rs.settingNumber(Setting::AddStudentToClassMethod), 1);
    tp.ui.answer(AnsNo, "Add A Class Method");
    s->switchMethod();
    EXPECT_EQ(tp.ui.messages().back().text,
              "The current method is the alternate method.\r\n\r\nDo you wish to change to the default method?");
    EXPECT_EQ(rs.settingNumber(Setting::AddStudentToClassMethod), 1);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST_F(StudentScheduleTest, RefreshRecomputesEveryAccountFromTheScaleFilesAndShowsTheStudentAgain) {
    fileOfAFamily();
    // Scale 1 from the file: 45.00 a class for one class, 40.00 for two...; families 30.00.
    dir.write("0000-00/STUDIO1/TuitionScale.dat", "45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n15\r\n30\r\n30\r\n30\r\n30\r\n30\r\n30\r\n30\r\n");
    StudentRecord ann = students[0];
    // Two classes are put straight into the record without touching its minutes or tuition, so the
    // stored figures are out of date until a refresh.
    ann.ClassSlots[0] = 2;
    ann.ClassSlots[1] = 1;
    ann.ClassSlots[2] = 2;
    writeStudents({ann, students[1]});
    display();
    // Loading shows what is on file and does not work it out again.
    EXPECT_EQ(d->view().shown.Fields[FieldTuition], "7.00");
    const int beeps = tp.ui.beeps();
    s->refresh();
    EXPECT_EQ(tp.ui.beeps() - beeps, 2);
    EXPECT_EQ(student(1).WeeklyMinutes, 105);
    // Two classes at 40.00 make 80.00. The family has three classes with Bo's, and at 30.00 each
    // that makes 90.00.
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(80));
    EXPECT_EQ(family(1).FamilyClassCount, 3);
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(90));
    EXPECT_EQ(d->view().shown.Fields[FieldTuition], "80.00");
    EXPECT_EQ(d->view().panels[1].text, "0000-00  |  Location 1");
}

TEST_F(StudentScheduleTest, EnterAddsThePickedClassAfterYesAndAnOrderChangeRebuildsTheListFirst) {
    fileOfAFamily();
    display();
    rs.ClassListOrderChanged = true;
    s->add();   // the refresh runs first, once
    // The flag is cleared by the refresh, so the next add does not run it again.
    EXPECT_FALSE(rs.ClassListOrderChanged);
    EXPECT_EQ(d->view().panels[1].text, "0000-00  |  Location 1");
    // Enter brings two questions: whether to add this class, and then whether to add another.
    tp.ui.answer(AnsYes, "Add A Class").answer(AnsNo, "Add Another Class?");
    s->enterOnClass(rowOf(2));
    EXPECT_EQ(student(1).ClassSlots[1], 2);
    EXPECT_EQ(klass(2).Enrolled, 1);
    EXPECT_EQ(family(1).FamilyClassCount, 2);
    // Bo's 60 minutes and the 60 of the class just added.
    EXPECT_EQ(family(1).WeeklyMinutes, 120);
}

TEST_F(StudentScheduleTest, RefreshWithNoStudentsSaysSo) {
    writeStudents({});
    writeFamilies({});
    writeClasses(classes());
    openFiles();
    StudentDisplay dd(rs);
    dd.load();
    StudentSchedule ss(rs, dd);
    // Drops whatever the load reported, so the text found below can only come from the refresh.
    tp.ui.clear();
    tp.ui.answer(AnsOK);
    ss.refresh();
    EXPECT_NE(tp.ui.transcript().find("NO STUDENTS"), std::string::npos) << tp.ui.transcript();
}

}  // namespace
}  // namespace quill
