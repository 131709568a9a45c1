// The tuition rule, the scale files and the pass over every student and family.
#include "StartupFixture.h"

#include "books/TuitionScales.h"
#include "records/Tuition.h"
#include "startup/StartupPasses.h"

namespace quill::test {
namespace {

// Tuition is checked at three levels: the rules on rates held in memory, the reading and writing
// of the two scale files, and the pass that recomputes the records on disk. Scale 1 prices by the
// number of classes and scale 2 by whole half hours a week; where both are on, scale 2 stands. The
// file tests put scale files into the location folder, and the reader turns them into one
// TuitionRates. The pass tests write classes, students and families first, call openFiles, run the
// pass and then read the records back.
class TuitionTest : public StartupFixture {
protected:
    void scale1(const std::string& lines) { dir.write("0000-00/Studio1/TuitionScale.dat", lines); }
    void scale2(const std::string& lines) { dir.write("0000-00/Studio1/TuitionScale2.dat", lines); }
};

// The parsed result is dereferenced at once, so the text must be an amount Money::parse accepts.
Money M(const char* text) { return *Money::parse(text); }

// Puts CR LF after every value, the last one included, as the scale files have it.
std::string Lines(std::initializer_list<const char*> values) {
    std::string out;
    for (const char* v : values) out += std::string(v) + "\r\n";
    return out;
}

// Gives every band a rate of its own, so a wrong index shows up as a wrong amount. Students run
// from 50 for one class to 20 for seven, families from 98 for two classes to 92 for eight, half
// hours from 19 to 6. The indexes start at 1, or at 2 for families, hence the i - 1 into the plain
// array.
TuitionRates Rates() {
    TuitionRates r;
    const char* s[] = {"50", "45", "40", "35", "30", "25", "20"};
    for (int i = 1; i <= 7; ++i) r.StudentClassRates[i] = M(s[i - 1]);
    for (int i = 2; i <= 8; ++i) r.FamilyClassRates[i] = Money::fromWhole(100 - i);
    for (int i = 1; i <= 14; ++i) r.HalfHourRates[i] = Money::fromWhole(20 - i);
    return r;
}

TEST(TuitionRule, ScalesByClassesAndByWeeklyMinutes) {
    const TuitionRates r = Rates();
    struct Case { int n; const char* tuition; };
    for (Case c : {Case{0, "0"}, Case{1, "50"}, Case{3, "120"}, Case{6, "150"}, Case{7, "140"}, Case{9, "180"}})
        EXPECT_EQ(Scale1StudentTuition(r, c.n), M(c.tuition)) << c.n;
    for (Case c : {Case{1, "0"}, Case{2, "196"}, Case{8, "736"}, Case{10, "920"}})
        EXPECT_EQ(Scale1FamilyTuition(r, c.n), M(c.tuition)) << c.n;
    // m: whole half hours times the rate of the band (rate k = 20 - k).
    for (Case c : {Case{0, "0"}, Case{29, "0"}, Case{30, "19"}, Case{45, "19"}, Case{59, "19"}, Case{60, "36"},
                   Case{419, "91"}, Case{420, "84"}, Case{480, "96"}, Case{500, "96"}})
        EXPECT_EQ(Scale2Tuition(r, c.n), M(c.tuition)) << c.n;
}

TEST(TuitionRule, KeepMarksAndNoScale) {
    TuitionRates r = Rates();
    StudentRecord s;
    s.ClassSlots[0] = 2;
    s.WeeklyMinutes = 60;
    s.Tuition = M("77.70");
    // For a student a capital Z counts even when it comes after another code.
    s.StudentCodes = "aZ";
    EXPECT_FALSE(ApplyStudentTuition(r, s));
    s.StudentCodes = "az";   // a lower-case z keeps nothing
    EXPECT_TRUE(ApplyStudentTuition(r, s));
    EXPECT_EQ(s.Tuition, M("36"));   // both scales on: scale 2 stands

    FamilyRecord f;
    f.FamilyClassCount = 3;
    f.WeeklyMinutes = 0;
    f.FamilyTuition = M("12");
    // For a family the Z has to open the text. Here it comes last, so the tuition is worked out as
    // 3 x 97 = 291; "Z as agreed" below keeps the amount.
    f.Miscellaneous = "Paid by grandmother, Z";
    // A zero first rate switches the whole scale off, although bands 2 to 14 still hold rates.
    r.HalfHourRates[1] = Money{};   // scale 2 off
    EXPECT_TRUE(ApplyFamilyTuition(r, f));
    EXPECT_EQ(f.FamilyTuition, M("291"));
    f.Miscellaneous = "Z as agreed";
    // A changed class count would give 4 x 96 = 384, so the false below comes from the mark and
    // not from an amount that was already right.
    f.FamilyClassCount = 4;
    EXPECT_FALSE(ApplyFamilyTuition(r, f));

    r.StudentClassRates[1] = Money{};   // neither scale on
    s.Tuition = M("5");
    EXPECT_FALSE(ApplyStudentTuition(r, s));
    EXPECT_EQ(s.Tuition, M("5"));
}

TEST_F(TuitionTest, MissingAndOneByteScaleFilesBecomeFourteenZeros) {
    scale2("7");
    // Reading also repairs the folder: the file that is missing and the one holding a single byte
    // are both written out as zeros.
    TuitionRates r = ReadTuitionScales(rs.LocationFolder);
    const std::string zeros = Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(file("0000-00/Studio1/TuitionScale.dat"), zeros);
    EXPECT_EQ(file("0000-00/Studio1/TuitionScale2.dat"), zeros);
    EXPECT_FALSE(r.scale1On());
    EXPECT_FALSE(r.scale2On());
}

TEST_F(TuitionTest, ScaleFilesReadAsRates) {
    scale1(Lines({"50", "45", "40", "35", "30", "25", "20", "90", "85", "80", "75", "70", "65", "37.5"}));
    scale2("12\r\n");   // a short file: the missing lines count as 0
    TuitionRates r = ReadTuitionScales(rs.LocationFolder);
    EXPECT_EQ(r.StudentClassRates[7], M("20"));
    EXPECT_EQ(r.FamilyClassRates[2], M("90"));
    EXPECT_EQ(r.FamilyClassRates[8], M("37.5"));
    EXPECT_EQ(r.HalfHourRates[1], M("12"));
    EXPECT_EQ(r.HalfHourRates[14], Money{});
    std::array<Money, 14> v{};
    v[0] = M("37.5");
    v[1] = M("40");
    ASSERT_TRUE(WriteScaleFile(rs.LocationFolder / "x.dat", v));
    // The three lines take 6 + 4 + 3 = 13 characters. Whole amounts are written without decimals.
    EXPECT_EQ(file("0000-00/Studio1/x.dat").substr(0, 13), "37.5\r\n40\r\n0\r\n");
}

TEST_F(TuitionTest, RecomputeAllSetsMinutesCountsAndTuitionHonouringKeepMarks) {
    scale1(Lines({"50", "45", "40", "35", "30", "25", "20", "90", "85", "80", "75", "70", "65", "60"}));
    writeClasses({MakeClass(1, 45), MakeClass(2, 60), MakeClass(3, 30)});
    StudentRecord kept = MakeStudent(12, {.codes = "aZ", .classes = {1, 2}});
    kept.Tuition = M("99");
    StudentRecord none = MakeStudent(13, {.codes = "%", .classes = {}});
    none.ClassSlots[1] = 3;   // an old class left in a slot of a student with no classes
    writeStudents({MakeStudent(11, {.classes = {1, 2, 3}}), kept, none});
    writeFamilies({MakeFamily(501, {11, 12, 444}), MakeFamily(502, {13}, "Z typed")});
    openFiles();
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");   // member 444 is not on file

    bool studentsDone = false;
    // The callback belongs to the end of the student part, and the flag shows that it was called.
    UpdateTuition(rs, [&] { studentsDone = true; });
    EXPECT_TRUE(studentsDone);
    EXPECT_NE(tp.ui.messages().at(0).text.find("Quillastep can't find Student 444."), std::string::npos);

    // 45 + 60 + 30 minutes, and three classes at 40 each.
    EXPECT_EQ(student(1).WeeklyMinutes, 135);
    EXPECT_EQ(student(1).Tuition, M("120"));
    // The mark protects the tuition alone. The minutes are still brought up to date, 45 + 60,
    // while the 99 stands where the scale would give 2 x 45 = 90.
    EXPECT_EQ(student(2).WeeklyMinutes, 105);
    EXPECT_EQ(student(2).Tuition, M("99"));     // kept
    EXPECT_EQ(student(3).WeeklyMinutes, 0);
    EXPECT_EQ(student(3).Tuition, M("0"));
    // Three classes of student 11 and two of student 12; member 444 adds nothing. The minutes add
    // up the same way, 135 + 105 = 240.
    EXPECT_EQ(family(1).FamilyClassCount, 5);
    EXPECT_EQ(family(1).WeeklyMinutes, 240);
    EXPECT_EQ(family(1).FamilyTuition, M("375"));  // 5 x line 11
    EXPECT_EQ(family(2).FamilyClassCount, 0);
    EXPECT_EQ(family(2).FamilyTuition, M("0"));    // kept as typed (0)
}

TEST_F(TuitionTest, ScaleTwoAfterScaleOneAndNothingWithoutAScale) {
    scale1(Lines({"50", "45", "40", "35", "30", "25", "20", "90", "85", "80", "75", "70", "65", "60"}));
    scale2(Lines({"10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "9"}));
    writeClasses({MakeClass(1, 420)});
    StudentRecord s = MakeStudent(11, {.classes = {1}});
    writeStudents({s});
    writeFamilies({MakeFamily(501, {11})});
    openFiles();
    RecomputeAllTuition(rs);
    // Scale 1 would give 50 for the student's one class and nothing for the family, so 126 in both
    // shows scale 2 has the last word.
    EXPECT_EQ(student(1).Tuition, M("126"));         // 14 half hours x 9
    EXPECT_EQ(family(1).FamilyTuition, M("126"));    // 420 minutes in band 14 for a family too

    const std::string zeros = Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    scale1(zeros);
    scale2(zeros);
    s.Tuition = M("61.25");
    // The first pass stored 126 in the file, so the student is written again with 61.25 and the
    // files are reopened before the second pass.
    writeStudents({s});
    openFiles();
    RecomputeAllTuition(rs);
    EXPECT_EQ(student(1).Tuition, M("61.25"));
    // Without a scale the amount is left alone, but the minutes are still worked out and stored.
    EXPECT_EQ(student(1).WeeklyMinutes, 420);
}

}  // namespace
}  // namespace quill::test
