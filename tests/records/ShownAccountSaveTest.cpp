// A record display that still shows an account while a run over the whole school rewrites
// that account: the next save of an edit keeps what the run wrote (tuition, age, minutes,
// class counts, balances) and changes only what was typed.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Money.h"
#include "core/RunState.h"
#include "records/DerivedFigures.h"
#include "records/FamilyDisplay.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/StudentDisplay.h"
#include "records/Tuition.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeFamily;
using test::MakeStudent;

struct ShownAccountSaveTest : test::ProgramFixture {
    // Student 5 "Lane, Ann" (born 2016-03-01, age "8", tuition 7.00, no minutes) in family 9,
    // taking classes 1 and 2 (45 and 60 minutes); family tuition 3.00, no class count; student
    // 6 "Young, Zed" after her in name order.
    void writeSchool() {
        tp.clock.setYmdHms(2026, 9, 14);
        StudentRecord ann = MakeStudent(5, {"Lane, Ann", "%", {1, 2}});
        ann.FamilyNo = 9;
        ann.BirthDate = DateTime::fromYmd(2016, 3, 1);
        ann.Age = "8 ";
        ann.Tuition = Money::fromWhole(7);
        ann.WeeklyMinutes = 0;
        writeStudents({ann, MakeStudent(6, {"Young, Zed"})});
        FamilyRecord fam = MakeFamily(9, {5});
        fam.Name = "Lane, Tom";
        fam.FamilyTuition = Money::fromWhole(3);
        fam.FamilyClassCount = 0;
        fam.CategoryBalances[2] = Money::fromCents(1000);
        fam.CategoryStatus[2] = '+';
        writeFamilies({fam});
        writeClasses({MakeClass(1, 45), MakeClass(2, 60)});
        openFiles();
    }
    // Scale 1: 40.00 a class at two classes; a family of two classes 30.00 a class.
    static constexpr const char* Scale1 = "45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n15\r\n30\r\n30\r\n30\r\n30\r\n30\r\n30\r\n30\r\n";
    void scale1InMemory() {
        rs.TuitionScaleRates = {};
        rs.TuitionScaleRates.StudentClassRates[1] = Money::fromWhole(45);
        rs.TuitionScaleRates.StudentClassRates[2] = Money::fromWhole(40);
        for (std::size_t n = 2; n <= 8; ++n) rs.TuitionScaleRates.FamilyClassRates[n] = Money::fromWhole(30);
    }
    void editStreet(StudentDisplay& d) {
        d.enterField(FieldStreet);
        d.setFieldText(FieldStreet, "1 Elm St");
        d.leaveField(FieldStreet);
    }
    void editFamilyStreet(FamilyDisplay& d) {
        d.enterField(0);
        d.setFieldText(0, "2 Oak St");
        d.leaveField(0);
    }
};

TEST_F(ShownAccountSaveTest, RefreshWhileTheStudentIsShownThenAnEditKeepsTheRecomputedFigures) {
    writeSchool();
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.view().shown.Fields[FieldTuition], "7.00");
    dir.write("0000-00/STUDIO1/TuitionScale.dat", Scale1);
    RecalculateAgesAndTuition(rs, false);
    ASSERT_EQ(student(1).Tuition, Money::fromWhole(80));
    editStreet(d);
    const StudentRecord after = student(1);
    EXPECT_EQ(ShownText(after.Street), "1 Elm St");
    EXPECT_EQ(after.Tuition, Money::fromWhole(80));
    EXPECT_EQ(ShownText(after.Age), "10");
    EXPECT_EQ(after.WeeklyMinutes, 105);
    EXPECT_EQ(family(1).FamilyClassCount, 2);
    EXPECT_EQ(family(1).FamilyTuition, Money::fromWhole(60));
    // The display shows what is on file now.
    EXPECT_EQ(d.view().shown.Fields[FieldTuition], "80.00");
    EXPECT_EQ(d.view().shown.AgeCaption, "10");
}

TEST_F(ShownAccountSaveTest, ScaleOneAppliedWhileBothDisplaysShowTheAccountsThenEditsKeepIt) {
    writeSchool();
    StudentDisplay sd(rs);
    ASSERT_TRUE(sd.load());
    FamilyDisplay fd(rs);
    ASSERT_TRUE(fd.load());
    scale1InMemory();
    ApplyScale1ToAll(rs);
    ASSERT_EQ(student(1).Tuition, Money::fromWhole(80));
    ASSERT_EQ(family(1).FamilyTuition, Money::fromWhole(60));
    editStreet(sd);
    editFamilyStreet(fd);
    EXPECT_EQ(ShownText(student(1).Street), "1 Elm St");
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(80));
    const FamilyRecord fam = family(1);
    EXPECT_EQ(ShownText(fam.Street), "2 Oak St");
    EXPECT_EQ(fam.FamilyTuition, Money::fromWhole(60));
    EXPECT_EQ(fam.FamilyClassCount, 2);
}

TEST_F(ShownAccountSaveTest, ABalanceWrittenThroughTheSharedCopyWhileTheFamilyIsShownSurvivesAnEdit) {
    writeSchool();
    FamilyDisplay fd(rs);
    ASSERT_TRUE(fd.load());
    // A run over every account charges the family 25.00 in category 2.
    FamilyRecord& f = LoadedFamilies(rs).at(0);
    f.CategoryBalances[2] = Money::fromCents(3500);
    MarkFamilyChanged(rs, 1);
    ASSERT_EQ(WriteBackFamilies(rs), 1);
    editFamilyStreet(fd);
    EXPECT_EQ(ShownText(family(1).Street), "2 Oak St");
    EXPECT_EQ(family(1).CategoryBalances[2], Money::fromCents(3500));
}

TEST_F(ShownAccountSaveTest, WhatTheUserTypesStillWinsOverTheFile) {
    writeSchool();
    StudentDisplay d(rs);
    ASSERT_TRUE(d.load());
    scale1InMemory();
    ApplyScale1ToAll(rs);
    d.enterField(FieldTuition);
    d.setFieldText(FieldTuition, "55");
    d.leaveField(FieldTuition);
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(55));
    editStreet(d);
    EXPECT_EQ(student(1).Tuition, Money::fromWhole(55));
}

}  // namespace
}  // namespace quill
