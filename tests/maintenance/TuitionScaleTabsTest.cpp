// The tuition scale tabs: boxes checked as they are left, the scale files written and deleted,
// the printouts, and scale 1 applied to the records when its tab opens.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "maintenance/TuitionScaleTabs.h"
#include "books/TuitionScales.h"
#include "records/Tuition.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

// Follows the two tuition scales from a typed box to the student and family records. Leaving a box
// returns its new text and whether to move to the help; saving and deleting rewrite the scale's
// file; ReadScale1 and ReadScale2 load a file into rs.TuitionScaleRates. The printout of scale 1
// and ApplyScale1ToAll work from those loaded rates, so a test that writes a file must read it
// before it uses them. Amounts are compared as Money made by M, which dereferences the parse
// result and so needs well-formed text.
Money M(const char* s) { return *Money::parse(s); }

// The last value gets its line end too, so a comparison with a file is exact down to its final
// characters.
std::string Lines(std::initializer_list<const char*> values) {
    std::string out;
    for (const char* v : values) out += std::string(v) + "\r\n";
    return out;
}

struct TuitionScaleTabs : test::ProgramFixture {
    std::string scale(int n) const { return file(std::string("0000-00/STUDIO1/") + (n == 1 ? "TuitionScale.dat" : "TuitionScale2.dat")); }
    void writeScale(int n, const std::string& text) {
        dir.write(std::string("0000-00/STUDIO1/") + (n == 1 ? "TuitionScale.dat" : "TuitionScale2.dat"), text);
    }
    // Boxes are numbered from 1, so that the index is the number of classes; element 0 stays
    // empty, as do the boxes past the end of the list.
    static StudentBoxes Students(std::initializer_list<const char*> v) {
        StudentBoxes b{};
        std::size_t i = 1;
        for (const char* s : v) b[i++] = s;
        return b;
    }
    // Family boxes begin at 2 classes, so seven values fill the indexes 2 to 8. The third family
    // box is therefore index 4.
    static FamilyBoxes Families(std::initializer_list<const char*> v) {
        FamilyBoxes b{};
        std::size_t k = 2;
        for (const char* s : v) b[k++] = s;
        return b;
    }
};

// A good amount is shown with two decimals and without its comma. Text that is no amount becomes
// 0.00 with a beep, while an empty box stays empty and silent. A negative amount passes here; it
// is the save that refuses it.
TEST_F(TuitionScaleTabs, ABoxIsCheckedAndFormattedAsItIsLeft) {
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"45", "45.00", 0},     {"0.50", "0.50", 0},   {"-5", "-5.00", 0}, {"1,250", "1250.00", 0},
        {"12a", "0.00", 1},     {"1/2", "0.00", 1},    {"", "", 0},        {"4.5.6", "0.00", 1},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        EXPECT_EQ(c.shown, LeaveHalfHourBox(rs, 3, c.typed).text) << c.typed;
        EXPECT_EQ(c.shown, LeaveFamilyBox(rs, 2, Families({c.typed})).text) << c.typed;
        // Each text goes through an hourly box and a family box, hence twice the beeps.
        EXPECT_EQ(2 * c.beeps, tp.ui.beeps()) << c.typed;
        EXPECT_TRUE(tp.ui.messages().empty()) << c.typed;
    }
}

TEST_F(TuitionScaleTabs, ARateAboveTheOneBeforeIsQuestionedButKept) {
    tp.ui.answer(AnsOK, "Tuition Scale Problem");
    // Box 4 holds 45 and box 3 holds 40, so the cost per class would rise with the fourth class.
    // The warning asks, but the box keeps its 45.00.
    EXPECT_EQ("45.00", LeaveStudentBox(rs, 4, Students({"50.00", "45.00", "40.00", "45"})).text);
    ASSERT_EQ(1u, tp.ui.messages().size());
    EXPECT_EQ(MsgIcon::Warning, tp.ui.messages()[0].icon);
    EXPECT_EQ("Are you certain that the value you entered in Student Text Box 4 is correct?\r\n\r\n"
              "It is greater than the value in the previous Text Box.  That means that when a student takes 4 classes, "
              "the cost per class is greater than if the student were taking only 3 Classes.  That doesn't seem right.\r\n\r\n"
              "It appears that maybe you have entered the total tuition for taking 4 classes.\r\n\r\n"
              "You are supposed to enter the COST PER CLASS when taking 4 classes, not the total tuition for the "
              "student's 4 classes.",
              tp.ui.messages()[0].text);

    tp.ui.clear();
    tp.ui.answer(AnsOK, "Tuition Scale Problem");
    // The values land at the indexes 2, 3 and 4, so 45 is compared with 40. The message then
    // counts in two ways: it calls this Text Box 3 but speaks of 4 classes.
    EXPECT_EQ("45.00", LeaveFamilyBox(rs, 4, Families({"50.00", "40.00", "45"})).text);
    ASSERT_EQ(1u, tp.ui.messages().size());
    EXPECT_EQ(0u, tp.ui.messages()[0].text.rfind("Are you certain that the value you entered in Family Text Box 3 is correct?", 0));
    EXPECT_NE(std::string::npos, tp.ui.messages()[0].text.find("when a family registers for 4 classes"));

    // The first family box has no box before it.
    tp.ui.clear();
    EXPECT_EQ("99.00", LeaveFamilyBox(rs, 2, Families({"99"})).text);
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(TuitionScaleTabs, OnlyOneScaleMayHoldRates) {
    // A rate in memory is enough to make scale 2 count as in use; no file is written for it.
    rs.TuitionScaleRates.HalfHourRates[1] = M("20");
    tp.ui.answer(AnsOK, "Tuition Scale problem");
    BoxLeft r = LeaveStudentBox(rs, 1, Students({"50"}));
    // Unlike the doubtful rate above, this entry is not kept: the box is emptied and the caller is
    // told to move to the help.
    EXPECT_EQ("", r.text);
    EXPECT_TRUE(r.toHelp);
    EXPECT_EQ("You already have entries in the Tuition Scale 2 Configuration.  You can NOT configure Quillastep for "
              "both scales - only one.\r\n\r\nBefore making any entries in this scale, you must delete all entries in "
              "Tuition Scale 2.",
              tp.ui.messages().at(0).text);
    EXPECT_EQ(MsgIcon::Error, tp.ui.messages().at(0).icon);
    // The family boxes do not ask.
    EXPECT_EQ("50.00", LeaveFamilyBox(rs, 2, Families({"50"})).text);

    tp.ui.clear();
    // Both scales are cleared first, so that the rate set next is the only one and the same rule
    // is tested from the other side.
    rs.TuitionScaleRates = {};
    rs.TuitionScaleRates.StudentClassRates[1] = M("50");
    tp.ui.answer(AnsOK, "Tuition Scale problem");
    r = LeaveHalfHourBox(rs, 5, "12");
    EXPECT_EQ("", r.text);
    EXPECT_TRUE(r.toHelp);
    EXPECT_NE(std::string::npos, tp.ui.messages().at(0).text.find("delete all entries in Tuition Scale 1."));
    EXPECT_EQ("0.00", LeaveHalfHourBox(rs, 5, "0").text);   // a zero is no rate
}

// The file of scale 1 has 14 lines: the seven student rates, then the seven family rates, without
// trailing zeros. 37.50 is written as 37.5, while the box still shows 37.50.
TEST_F(TuitionScaleTabs, SavingWritesTheFileAndEndsTheProgram) {
    StudentBoxes s = Students({"50.00", "45.00", "40.00", "37.50", "30.00", "25.00", "20.00"});
    FamilyBoxes f = Families({"45.00", "40.00", "35.00", "30.00", "25.00", "20.00", "0.75"});
    tp.ui.answer(AnsOK, "Done");
    ASSERT_TRUE(SaveScale1(rs, s, f));
    EXPECT_EQ(Lines({"50", "45", "40", "37.5", "30", "25", "20", "45", "40", "35", "30", "25", "20", "0.75"}), scale(1));
    EXPECT_EQ("The displayed values have been saved.\r\n\r\nQuillastep will now shut down so that it can configure "
              "tuition values.\r\nPlease run Quillastep again and make certain that the new tuition values are displayed.",
              tp.ui.messages().at(0).text);
    // After a save the program has to be started again to work with the new values, so the run
    // state is marked as ended.
    EXPECT_TRUE(rs.ProgramEnded);
    // Index 4 is the rate for four classes, the fourth student value; index 8 below is the last of
    // the family values.
    EXPECT_EQ(M("37.5"), rs.TuitionScaleRates.StudentClassRates[4]);
    EXPECT_EQ(M("0.75"), rs.TuitionScaleRates.FamilyClassRates[8]);
    EXPECT_EQ("37.50", s[4]);

    HalfHourBoxes h{};
    // Whole numbers are typed here, so the 14.00 seen afterwards shows that the save also formats
    // the boxes it was given.
    for (std::size_t j = 1; j <= 14; ++j) h[j] = std::to_string(j);
    tp.ui.answer(AnsOK, "Done");
    ASSERT_TRUE(SaveScale2(rs, h));
    EXPECT_EQ(Lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}), scale(2));
    EXPECT_EQ("14.00", h[14]);
}

TEST_F(TuitionScaleTabs, ABoxNotAboveZeroStopsTheSave) {
    // The file starts with known zeros, so that even a partly written one would be noticed.
    writeScale(1, Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    const char* bad[] = {"", "0.00", "-5.00"};
    for (const char* b : bad) {
        tp.ui.clear();
        StudentBoxes s = Students({"50", "45", "40", "35", "30", "25", "20"});
        // The bad value sits in the very last box. The 13 before it are good, so this shows that
        // all the boxes are checked before anything is written.
        FamilyBoxes f = Families({"45", "40", "35", "30", "25", "20", b});
        tp.ui.answer(AnsOK, "Tuition Configuration Entry Problem");
        EXPECT_FALSE(SaveScale1(rs, s, f)) << b;
        EXPECT_EQ("You must enter a value greater than 0 in each of the text boxes", tp.ui.messages().at(0).text);
        EXPECT_EQ(1, tp.ui.beeps());
        EXPECT_FALSE(rs.ProgramEnded);
        EXPECT_EQ(Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), scale(1));
    }
}

TEST_F(TuitionScaleTabs, DeletingLeavesFourteenZerosAndTheScaleOff) {
    const std::string rates = Lines({"50", "45", "40", "35", "30", "25", "20", "45", "40", "35", "30", "25", "20", "15"});
    for (int n : {1, 2}) {
        writeScale(n, rates);
        // The rates are loaded as well as written, so that the scale is on in memory and turning
        // it off can be seen.
        n == 1 ? ReadScale1(rs) : ReadScale2(rs);
        tp.ui.clear();
        // No comes first and must leave the file untouched; the same question is then asked again
        // and answered Yes.
        tp.ui.answer(AnsNo, n == 1 ? "Delete Tuition Scale 1 Data" : "Delete Tuition Scale 2 Data");
        EXPECT_FALSE(n == 1 ? DeleteScale1(rs) : DeleteScale2(rs));
        EXPECT_EQ(rates, scale(n));
        tp.ui.answer(AnsYes);
        EXPECT_TRUE(n == 1 ? DeleteScale1(rs) : DeleteScale2(rs));
        EXPECT_EQ(Lines({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), scale(n));
        // The messages were cleared before the No, so index 1 is the second question, the one that
        // was accepted.
        EXPECT_EQ("About to delete all values in your Tuition Scale " + std::to_string(n) + " data file.",
                  tp.ui.messages().at(1).text);
        // The two questions differ in their icon: scale 1 shows a warning, scale 2 none.
        EXPECT_EQ(n == 1 ? MsgIcon::Warning : MsgIcon::None, tp.ui.messages().at(1).icon);
        EXPECT_FALSE(n == 1 ? rs.TuitionScaleRates.scale1On() : rs.TuitionScaleRates.scale2On());
        // Deleting lets the program run on, whereas saving ends it.
        EXPECT_FALSE(rs.ProgramEnded);
    }
}

TEST_F(TuitionScaleTabs, Scale1PrintsTheStoredRates) {
    writeScale(1, Lines({"50", "45", "40", "35", "30", "25", "20", "45", "40", "35", "30", "25", "20", "15"}));
    ReadScale1(rs);
    // Cancel at the first prompt must leave the printer without a single page.
    tp.ui.answer(AnsCancel, "Print Tuition Scale 1");
    EXPECT_FALSE(PrintScale1(rs));
    EXPECT_EQ(0, tp.printer.pageCount());
    tp.ui.answer(AnsOK, "Print Tuition Scale 1").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintScale1(rs));
    const auto lines = tp.printer.pageLines(1);
    // The whole line is compared, so the spaces that align the columns are part of what is tested.
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("               Student Is In          Cost per Class          Total Tuition")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("                 1 Class                   $50.00                 $50.00"));
    // The total is the number of classes times the cost per class: 3 times 40 is 120. The
    // open-ended lines use their lowest count, so 7+ gives 7 times 20 and 8+ gives 8 times 15.
    EXPECT_TRUE(has("                 3 Classes                 $40.00                $120.00"));
    EXPECT_TRUE(has("                 7+Classes                 $20.00                $140.00"));
    EXPECT_TRUE(has("               Family Takes           Cost per Class          Total Tuition"));
    EXPECT_TRUE(has("                 8+Classes                 $15.00                $120.00"));
}

TEST_F(TuitionScaleTabs, Scale2PrintsTheBoxesAsTyped) {
    HalfHourBoxes b{};
    for (std::size_t j = 1; j <= 14; ++j) b[j] = "10.00";
    // An empty box prints a blank rate and a total of $0.00, and the printout goes on.
    b[2] = "";
    b[14] = "7.50";
    tp.ui.answer(AnsOK, "Print Tuition Scale 2").answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(PrintScale2(rs, b));
    const auto lines = tp.printer.allLines();
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    // \xBD is the one-byte half sign of Windows-1252, the encoding of the printed text.
    EXPECT_TRUE(has("              Number of Hours          Cost per \xBD Hour          Total Tuition"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("                \xBD    (30 min)              $10.00                   $10.00"));
    EXPECT_TRUE(has("                1    (60 min)                                        $0.00"));
    // Box 14 stands for 7 hours, which is 14 half hours: 14 times 7.50 is 105.
    EXPECT_TRUE(has("               7+   (420 min)               $7.50                  $105.00"));
    // There is no box past 7 hours, so longer times go on with the rate of box 14: 12 hours are 24
    // half hours, and 24 times 7.50 is 180.
    EXPECT_TRUE(has("               12   (720 min)               $7.50                  $180.00"));
}

TEST_F(TuitionScaleTabs, OpeningScale1AppliesItToTheRecords) {
    writeClasses({test::MakeClass(1, 45), test::MakeClass(2, 60), test::MakeClass(3, 30)});
    // This record has "%Z" where the others have "%", and a tuition of its own. Its 99 must
    // survive, although its three classes would come to 120.
    StudentRecord kept = test::MakeStudent(2, {"Kept, Kim", "%Z", {1, 2, 3}});
    kept.Tuition = M("99");
    writeStudents({test::MakeStudent(1, {"Lane, Ann", "%", {1, 2, 3}}), kept, test::MakeStudent(3, {"Moss, Al", "%", {1}})});
    // The family holds students 1 and 3, with three classes and one, which makes the count of 4
    // expected below.
    writeFamilies({test::MakeFamily(7, {1, 3})});
    openFiles();
    // Scale 1 off: no tuition is written, the family's class count is.
    ApplyScale1ToAll(rs);
    EXPECT_EQ(Money{}, student(1).Tuition);
    EXPECT_EQ(4, family(1).FamilyClassCount);

    writeScale(1, Lines({"50", "45", "40", "35", "30", "25", "20", "45", "40", "35", "30", "25", "20", "15"}));
    // Writing the file changes nothing in memory; without this read the scale would still be off
    // in the next call.
    ReadScale1(rs);
    ApplyScale1ToAll(rs);
    // Three classes at 40 each. Student 3 below has a single class and so pays the first rate, 50.
    EXPECT_EQ(M("120"), student(1).Tuition);
    EXPECT_EQ(M("99"), student(2).Tuition);
    EXPECT_EQ(M("50"), student(3).Tuition);
    EXPECT_EQ(M("140"), family(1).FamilyTuition);   // 4 classes at the family line-4 rate of 35
    EXPECT_EQ(0, student(1).WeeklyMinutes);        // minutes are not this tab's business
}

}  // namespace
}  // namespace quill
