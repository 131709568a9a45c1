// The transfer options: the two years asked and refused, the options kept apart, each option's
// records in the new year, and the old year left as it was.
#include <gtest/gtest.h>

#include <map>

#include "books/ClassRecord.h"
#include "common/Files.h"
#include "core/MainConfig.h"
#include "newyear/NewYear.h"
#include "newyear/TransferOptions.h"
#include "books/StudentRecord.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Carries classes, students, families and list files from one year folder to another and checks
// that the old folder never changes. TransferFixture writes a small old year whose records refer
// to each other, makes the new year with MakeYearFolders and takes a snapshot of the source. Some
// tests call the transfer routines directly with the years in y. Others drive TransferOptions as a
// user would: start asks for the two years, tick chooses options and run carries them out. In
// those tests the answers must be queued in tp.ui before the call that asks for them.
Money Dollars(int n) { return Money::fromWhole(n); }

// The records agree with one another: class 1 holds students 11 and 12, class 2 holds 12, and
// family 5 has 12 and 13 as members. Changes to one record have to keep the others in step, or the
// tests start from a year that contradicts itself.
struct TransferFixture : test::ProgramFixture {
    TransferFixture() : test::ProgramFixture(test::FolderLayout{"", "2024-25/STUDIO1"}) {
        writeConfig(DefaultMainConfigText());
        fs::create_directories(dir.path() / "0000-00" / "STUDIO1");
        EXPECT_EQ(ConfigResult::Ready, ReadMainConfig(rs));
        rs.LocationFolder = rs.DataRoot / "2024-25" / "STUDIO1";
        rs.YearList[2] = "2024-25";
        rs.YearList[3] = "2025-26";
        // An empty result means success. This also puts the default list files into the new year,
        // which later tests tell apart from transferred ones.
        EXPECT_FALSE(MakeYearFolders(rs.DataRoot, "2025-26"));
        // For the routines called directly; TransferOptions does not get y and works from rs and
        // the typed answers.
        y.OldYear = "2024-25";
        y.NewYear = "2025-26";
        y.SourceFolder = rs.LocationFolder;
        y.TargetFolder = rs.DataRoot / "2025-26" / "STUDIO1";

        ClassRecord c1 = test::MakeClass(1, 45);
        c1.Enrolled = 2;
        ClassRecord c2 = test::MakeClass(2, 60);
        c2.Enrolled = 1;
        writeClasses({c1, c2});
        StudentRecord zeta = test::MakeStudent(11, {"Zeta, Ann", "%", {1}});
        zeta.Tuition = Dollars(40);
        // Balances, statuses, a measurement and a comment are all filled in, so that clearing or
        // keeping each of them can be seen afterwards.
        zeta.CategoryBalances[1] = Dollars(30);
        zeta.CategoryStatus[1] = '+';
        zeta.CategoryBalances[3] = -Dollars(10);
        zeta.CategoryStatus[3] = '-';
        zeta.Measurements[0] = "30";
        zeta.Miscellaneous = "Allergic to dust";
        // "t" marks a temporarily deleted student: the option that leaves such students out drops
        // number 12, and the box offering her says so.
        StudentRecord alpha = test::MakeStudent(12, {"Alpha, Bea", "t", {1, 2}});
        alpha.FamilyNo = 5;
        alpha.CategoryBalances[2] = -Dollars(15);
        StudentRecord mid = test::MakeStudent(13, {"Mid, Cal", "%", {}});
        mid.FamilyNo = 5;
        writeStudents({zeta, alpha, mid});
        FamilyRecord f5 = test::MakeFamily(5, {12, 13});
        f5.FamilyTuition = Dollars(90);
        f5.CategoryBalances[1] = Dollars(50);
        f5.CategoryStatus[1] = '+';
        // Family 6 has no members, so a family must be carried even when nobody belongs to it.
        writeFamilies({f5, test::MakeFamily(6, {})});
        // Plain text stands in for the contents, since these files are only expected to arrive
        // byte for byte.
        dir.write("2024-25/STUDIO1/2811.DAT", "card data of the old year");
        dir.write("2024-25/STUDIO1/EXP4.DAT", "employees");
        dir.write("2024-25/STUDIO1/MONTHS.DAT", "\"01 TUITION  \"\r\n");
        dir.write("2024-25/STUDIO1/NSIC.DAT", "\"SHOP\"\r\n");
        dir.write("2024-25/STUDIO1/EXPCAT.DAT", "\"RENT\"\r\n");
        dir.write("2024-25/STUDIO1/TuitionScale.dat", "scale one");
        // Must come after the last write to the old folder, or the fixture's own files would show
        // up as changes.
        source = snapshot(y.SourceFolder);
        tp.ui.clear();
    }
    // Maps each file name to its contents, so comparing two snapshots shows a file added, removed
    // or changed. Subfolders are not looked into.
    static std::map<std::string, std::string> snapshot(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) files[e.path().filename().string()] = *ReadWholeFile(e.path());
        return files;
    }
    std::vector<StudentRecord> newStudents() const { return ReadAllRecords<StudentRecord>(y.TargetFolder / "STUDENTS.DAT"); }
    std::vector<FamilyRecord> newFamilies() const { return ReadAllRecords<FamilyRecord>(y.TargetFolder / "FAMILY.DAT"); }
    std::vector<ClassRecord> newClasses() const { return ReadAllRecords<ClassRecord>(y.TargetFolder / "CLASS.DAT"); }
    // Takes students and families alike, as both have the same two arrays. All 21 entries are
    // checked, index 0 included.
    static void expectCleared(const auto& r) {
        for (int c = 0; c <= 20; ++c) {
            EXPECT_TRUE(r.CategoryBalances[static_cast<std::size_t>(c)].isZero());
            EXPECT_EQ('V', r.CategoryStatus[static_cast<std::size_t>(c)]);
        }
    }
    // "Transfer Data from the Old Year" answered with the two years.
    void startTransfer(TransferOptions& t) {
        // Leaves the option frame open with no box ticked by the helper. Tests clear tp.ui
        // afterwards, so that box 0 is the first one shown by run.
        tp.ui.answer(AnsOK, "New Year Options - IMPORTANT WARNING!").type("2024-25", "From What Year?").type("2025-26", "To What Year?");
        t.start();
        ASSERT_TRUE(t.frameVisible());
    }

    // Gives the check functions in EachOptionWritesItsRecords, which are handed only a fixture
    // reference, a way to read a file.
    std::string read(const std::string& rel) const { return file(rel); }

    TransferYears y;
    std::map<std::string, std::string> source;
};

// The full transfer keeps record order, class places and family ties, and empties only the money
// owed and the fields not asked for.
TEST_F(TransferFixture, ClassesStudentsAndFamiliesKeepTheirPlacesWithoutBalances) {
    TransferAnswers a;
    a.TransferComments = true;
    // The routines return a failure or nothing, so false is the good result.
    ASSERT_FALSE(TransferEverything(y, a));
    // Every student goes along, the temporarily deleted one too, so the enrolled counts still hold
    // and the class file can be the same bytes.
    EXPECT_EQ(file("2024-25/STUDIO1/CLASS.DAT"), file("2025-26/STUDIO1/CLASS.DAT"));
    const auto st = newStudents();
    ASSERT_EQ(3u, st.size());
    EXPECT_EQ(11, st[0].Number);
    expectCleared(st[0]);
    // Measurements were not asked for, so the old "30" becomes four spaces, while the comment,
    // which was asked for, stays.
    EXPECT_EQ(std::string(4, ' '), std::string(st[0].Measurements[0]));
    EXPECT_EQ(0u, std::string(st[0].Miscellaneous).find("Allergic to dust"));
    // Slots are filled from index 1: the student's only class is found there, as is the first
    // family member further down.
    EXPECT_EQ(1, st[0].ClassSlots[1]);
    // Tuition is kept here although TransferTuition was not set; the routine for students and
    // families clears it in that case.
    EXPECT_EQ(Dollars(40), st[0].Tuition);
    EXPECT_EQ(12, st[1].Number);
    EXPECT_EQ(5, st[1].FamilyNo);
    const auto fam = newFamilies();
    ASSERT_EQ(2u, fam.size());
    expectCleared(fam[0]);
    EXPECT_EQ(12, fam[0].MemberSlots[1]);
    EXPECT_EQ(Dollars(90), fam[0].FamilyTuition);
    EXPECT_EQ("card data of the old year", file("2025-26/STUDIO1/2811.DAT"));
    EXPECT_EQ(source, snapshot(y.SourceFolder));
    // Only the record fields named change: the rest of each record is the old bytes.
    StudentRecord expected = test::MakeStudent(13, {"Mid, Cal", "%", {}});
    expected.FamilyNo = 5;
    // Student 13 is the third record, so the text is cut at twice the record length. This student
    // had no balances, measurements or comments, so a freshly made record must match byte for
    // byte.
    EXPECT_EQ(expected.encode(), file("2025-26/STUDIO1/STUDENTS.DAT").substr(2 * StudentRecord::Length, StudentRecord::Length));
}

// Runs each routine against the same old year. A row pairs the routine with a check of its own;
// the loop adds the check that the source is unchanged.
TEST_F(TransferFixture, EachOptionWritesItsRecords) {
    struct Case {
        const char* what;
        std::function<std::optional<YearFailure>(const TransferYears&)> routine;
        std::function<void(TransferFixture&)> check;
    };
    // The lambdas below hold these answers by reference, so both must live as long as the table.
    TransferAnswers keepTuition;
    keepTuition.TransferTuition = true;
    TransferAnswers leaveDeleted;
    leaveDeleted.ExcludeTempDeleted = true;
    const Case cases[] = {
        {"classes without students", TransferClassesOnly,
         [](TransferFixture& f) {
             const auto c = f.newClasses();
             ASSERT_EQ(2u, c.size());
             // The counts go back to 0 because no students come along, while the class itself,
             // such as its length of 60, is kept.
             EXPECT_EQ(0, c[0].Enrolled);
             EXPECT_EQ(0, c[1].Enrolled);
             EXPECT_EQ(60, c[1].length());
             EXPECT_FALSE(fs::exists(f.y.TargetFolder / "STUDENTS.DAT"));
         }},
        {"families without members", [&](const TransferYears& y) { return TransferFamiliesOnly(y, keepTuition); },
         [](TransferFixture& f) {
             const auto fam = f.newFamilies();
             ASSERT_EQ(2u, fam.size());
             expectCleared(fam[0]);
             // Members are dropped since no students are transferred; a number left here would
             // point to nobody.
             for (auto m : fam[0].MemberSlots) EXPECT_EQ(0, m);
             EXPECT_EQ(Dollars(90), fam[0].FamilyTuition);
             EXPECT_TRUE(fs::exists(f.y.TargetFolder / "2811.DAT"));
         }},
        {"students and families, deleted left out", [&](const TransferYears& y) { return TransferStudentsAndFamilies(y, leaveDeleted); },
         [](TransferFixture& f) {
             // Student 12 is left out and the others close up, so 13 moves from the third record
             // to the second.
             const auto st = f.newStudents();
             ASSERT_EQ(2u, st.size());
             EXPECT_EQ(11, st[0].Number);
             EXPECT_EQ(13, st[1].Number);
             // Classes are not part of this option, so no student may keep a place in one.
             for (auto c : st[0].ClassSlots) EXPECT_EQ(0, c);
             EXPECT_TRUE(st[0].Tuition.isZero());
             EXPECT_EQ(5, st[1].FamilyNo);
             const auto fam = f.newFamilies();
             ASSERT_EQ(2u, fam.size());
             // A member left out stays a member number.
             EXPECT_EQ(12, fam[0].MemberSlots[1]);
             EXPECT_TRUE(fam[0].FamilyTuition.isZero());
         }},
        {"chosen students", [&](const TransferYears& y) { return TransferChosenStudents(y, keepTuition, {3, 1}); },
         [](TransferFixture& f) {
             // The choice {3, 1} gives record positions counted from 1, not student numbers: the
             // third record is student 13 and the first is 11. They are written in the order
             // chosen.
             const auto st = f.newStudents();
             ASSERT_EQ(2u, st.size());
             EXPECT_EQ(13, st[0].Number);
             // Families do not come along with chosen students, so the family number is cleared.
             EXPECT_EQ(0, st[0].FamilyNo);
             EXPECT_EQ(11, st[1].Number);
             EXPECT_EQ(Dollars(40), st[1].Tuition);
             EXPECT_EQ(0, st[1].ClassSlots[0]);
             EXPECT_FALSE(fs::exists(f.y.TargetFolder / "2811.DAT"));
         }},
        {"category and list files", TransferCategoryFiles,
         [](TransferFixture& f) {
             EXPECT_EQ("\"01 TUITION  \"\r\n", f.read("2025-26/STUDIO1/MONTHS.DAT"));
             EXPECT_EQ("\"SHOP\"\r\n", f.read("2025-26/STUDIO1/NSIC.DAT"));
             EXPECT_EQ("\"RENT\"\r\n", f.read("2025-26/STUDIO1/EXPCAT.DAT"));
             EXPECT_EQ("scale one", f.read("2025-26/STUDIO1/TuitionScale.dat"));
             // The fixture writes neither this file nor APNames.DAT in the old year. That is no
             // failure, unlike a missing MONTHS.DAT, and both read as empty here.
             EXPECT_EQ("", f.read("2025-26/STUDIO1/TuitionScale2.dat"));
             EXPECT_EQ("", f.read("2025-26/STUDIO1/APNames.DAT"));
         }},
        {"employees", TransferEmployees, [](TransferFixture& f) { EXPECT_EQ("employees", f.read("2025-26/STUDIO1/EXP4.DAT")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each routine starts without the records of the one before; the first check, for one,
        // wants no STUDENTS.DAT at all. Removing a file that is not there is not an error.
        for (const char* name : {"STUDENTS.DAT", "FAMILY.DAT", "CLASS.DAT", "2811.DAT"}) fs::remove(y.TargetFolder / name);
        ASSERT_FALSE(c.routine(y));
        c.check(*this);
        EXPECT_EQ(source, snapshot(y.SourceFolder));
    }
}

// Every refusal must close the transfer before any option can run: the frame stays hidden, the
// label is empty and the ticks are gone.
TEST_F(TransferFixture, YearAnswersAreRefused) {
    struct Case {
        const char* active;
        const char* oldYear;
        const char* newYear;   // nullptr: not asked
        const char* title;
        const char* line;
    };
    // The old year is checked first, so its three refusals come without a second question. In the
    // last row both years are good, but the active year is the new one, and that alone stops it
    // under another title.
    const Case cases[] = {
        {"0000-00", "0000-00", nullptr, "Quillastep Data Entry Problem", "That is not a valid year."},
        {"0000-00", "2024-2", nullptr, "Quillastep Data Entry Problem", "That is not a valid year."},
        {"0000-00", "2019-20", nullptr, "Quillastep Data Entry Problem", "Can't find that previous year."},
        {"0000-00", "2024-25", "2024-25", "Quillastep Data Entry Problem", "That is an incorrect year."},
        {"0000-00", "2024-25", "0000-00", "Quillastep Data Entry Problem", "That is an incorrect year."},
        {"0000-00", "2024-25", "2030-31", "Quillastep Data Entry Problem", "There is no such year."},
        {"2025-26", "2024-25", "2025-26", "New Year Problem", "2024-25, to use transfer options."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldYear) + " " + (c.newYear ? c.newYear : ""));
        tp.ui.clear();
        rs.ActiveYear = c.active;
        TransferOptions t(rs);
        // Ticked before start, so that the check below shows the refusal clearing it.
        t.tick(1, true);
        tp.ui.answer(AnsOK).type(c.oldYear, "From What Year?");
        if (c.newYear) tp.ui.type(c.newYear, "To What Year?");
        tp.ui.answer(AnsOK, c.title);
        t.start();
        EXPECT_FALSE(t.frameVisible());
        EXPECT_EQ("", t.label1());
        EXPECT_FALSE(t.ticked(1));
        const auto boxes = tp.ui.messages();
        // The warning at the start and the refusal; nothing may be shown after them.
        ASSERT_EQ(2u, boxes.size());
        // Line ends are put around the whole text so that the wanted line is also found when it is
        // the first or last in the box.
        EXPECT_NE(std::string::npos, ("\r\n" + boxes[1].text + "\r\n").find("\r\n" + std::string(c.line) + "\r\n"));
    }
    EXPECT_EQ(source, snapshot(y.SourceFolder));
    EXPECT_FALSE(fs::exists(y.TargetFolder / "STUDENTS.DAT"));
}

// Ticking a box unticks those that cannot go with it, so the last one ticked wins.
TEST_F(TransferFixture, OptionsAreKeptApart) {
    struct Case {
        std::vector<int> ticks;          // boxes ticked in order
        std::vector<int> ticked;         // boxes ticked afterwards
    };
    // Third row: 6 clears 4 and 5, then 1 clears 6, then 2 clears 1, while 0 and 7 stay
    // throughout, leaving 0, 2 and 7. Boxes 4 and 5 can be ticked together.
    const Case cases[] = {
        {{4, 5, 6}, {6}},
        {{4, 5, 6, 1}, {1}},
        {{0, 7, 4, 5, 6, 1, 2}, {0, 2, 7}},
        {{4, 5}, {4, 5}},
        {{1, 2}, {2}},
    };
    for (const Case& c : cases) {
        TransferOptions t(rs);
        for (int box : c.ticks) t.tick(box, true);
        std::vector<int> on;
        // Collected from low to high, so the expected lists are in number order and not in the
        // order of ticking.
        for (int box = 0; box < 8; ++box)
            if (t.ticked(box)) on.push_back(box);
        EXPECT_EQ(c.ticked, on);
    }
}

// The order of running is fixed and does not follow the ticking. Box 0, the employees, runs first
// as Option 3, then box 1, and box 7 would be last. A No ends the run but does not undo what is
// already done.
TEST_F(TransferFixture, OptionsRunInOrderAndANoStopsTheRest) {
    TransferOptions t(rs);
    startTransfer(t);
    EXPECT_EQ("From: 2024-25", t.label1());
    EXPECT_EQ("To: 2025-26", t.label2());
    for (int box : {7, 1, 0}) t.tick(box, true);
    tp.ui.clear();
    tp.ui.answer(AnsYes, "Transfer Option 3").answer(AnsOK, "Option 3");
    // The two questions about students belong to option 1 and come before its confirmation, whose
    // text repeats the answers.
    tp.ui.answer(AnsNo, "Transfer Measurements? - Transfer Students/Families")
        .answer(AnsNo, "Transfer Miscellaneous Comments? - Transfer Students/Families")
        .answer(AnsNo, "Transfer Option 1");
    EXPECT_EQ(TransferRun::Stopped, t.run());
    const auto boxes = tp.ui.messages();
    // Two boxes for the employees and three for option 1; none for option 7, which is never
    // reached.
    ASSERT_EQ(5u, boxes.size());
    EXPECT_EQ("ABOUT TO TRANSFER in Studio 1:\r\n\r\nAll of your employees from 2024-25 to 2025-26.\r\nIs this what you want?",
              boxes[0].text);
    EXPECT_EQ(2, boxes[0].defaultButton);
    EXPECT_EQ("Option 3 transfer completed.", boxes[1].text);
    EXPECT_EQ("ABOUT TO TRANSFER in Studio 1:\r\n\r\n"
              "All of your classes from 2024-25 to 2025-26.\r\nThey will contain the same students.\r\n\r\n"
              "All of your active students from 2024-25 to 2025-26.\r\nThey will be in the same classes, but will have\r\n"
              "no charges, payments nor balances.\r\n\r\n"
              "All of your families from 2024-25 to 2025-26.\r\nThey will have no charges, payments nor balances.\r\n\r\n"
              "Students' measurements will not be transferred.\r\n\r\n"
              "Students' miscellaneous comments will not be transferred.\r\n\r\nIs this what you want?",
              boxes[4].text);
    // The employees were copied before the No and stay copied.
    EXPECT_EQ("employees", file("2025-26/STUDIO1/EXP4.DAT"));
    EXPECT_FALSE(fs::exists(y.TargetFolder / "STUDENTS.DAT"));
    // Still the default line made with the year, which shows that option 7 did not run.
    EXPECT_EQ("\" 1 ---------\"", SplitLines(file("2025-26/STUDIO1/MONTHS.DAT"))[0]);
    EXPECT_FALSE(t.frameVisible());
    EXPECT_TRUE(t.ticked(0));
    EXPECT_TRUE(t.ticked(7));
    // Only the declined option loses its tick; the finished one and the one not reached keep
    // theirs.
    EXPECT_FALSE(t.ticked(1));
}

// Students are offered by name, Alpha, Mid, Zeta, although the file holds them as 11, 12, 13. Yes,
// No, Yes therefore picks 12 and 11, and they are written in that order.
TEST_F(TransferFixture, ChosenStudentsAreOfferedByName) {
    TransferOptions t(rs);
    startTransfer(t);
    t.tick(5, true);
    tp.ui.clear();
    tp.ui.answer(AnsOK, "IMPORTANT - User Selected Students Option 5")
        .answer(AnsYes, "New Year Tuition Field - Transfer Students/Families")
        .answer(AnsNo).answer(AnsNo)
        .answer(AnsYes, "Transfer Option 5")
        .answer(AnsYes, "Transfer 1/3")
        .answer(AnsNo, "Transfer 2/3")
        .answer(AnsYes, "Transfer 3/3")
        .answer(AnsOK, "Option 5");
    EXPECT_EQ(TransferRun::Finished, t.run());
    const auto boxes = tp.ui.messages();
    // Five boxes come before the first student, so the offers are at 5, 6 and 7. The name is shown
    // at its full padded width.
    EXPECT_EQ("No. 12\r\nAlpha, Bea                    \r\nFamily Member\r\nTemporarily Deleted\r\nTransfer?", boxes[5].text);
    // The line for the deleted mark is left blank, not dropped, when the student is not deleted.
    EXPECT_EQ("No. 11\r\nZeta, Ann                     \r\nNonFamily\r\n\r\nTransfer?", boxes[7].text);
    const auto st = newStudents();
    ASSERT_EQ(2u, st.size());
    EXPECT_EQ(12, st[0].Number);
    EXPECT_EQ(0, st[0].FamilyNo);
    EXPECT_EQ(11, st[1].Number);
    EXPECT_EQ(Dollars(40), st[1].Tuition);
}

// Data already entered in the new year stops the option before its confirmation is asked, so the
// only box is the refusal.
TEST_F(TransferFixture, NewYearWithDataIsNotWrittenOver) {
    StudentRecord entered = test::MakeStudent(40, {"New, Nina"});
    ASSERT_TRUE(RecordFile::rebuild(y.TargetFolder / "STUDENTS.DAT", StudentRecord::Length, {entered.encode()}));
    // Taken after the student is entered, so the comparison covers that record too.
    const auto target = snapshot(y.TargetFolder);
    TransferOptions t(rs);
    startTransfer(t);
    t.tick(6, true);
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Transfer Option 6");
    EXPECT_EQ(TransferRun::Stopped, t.run());
    // Only STUDENTS.DAT is named, although the folder also holds the default files made with the
    // year.
    EXPECT_EQ("The year 2025-26 already holds data in Studio 1:\r\n    STUDENTS.DAT\r\n\r\n"
              "This option only fills files that are still empty in the new year,\r\nso nothing was transferred.",
              tp.ui.messages()[0].text);
    EXPECT_EQ(target, snapshot(y.TargetFolder));
}

// One missing file must stop the whole option: the other list files are there in the old year, yet
// none of them may reach the new one.
TEST_F(TransferFixture, MissingOldFileIsReportedAndNothingCopied) {
    fs::remove(y.SourceFolder / "MONTHS.DAT");
    TransferOptions t(rs);
    startTransfer(t);
    t.tick(7, true);
    // The default list files are part of this snapshot, so overwriting even one of them would
    // show.
    const auto target = snapshot(y.TargetFolder);
    tp.ui.clear();
    tp.ui.answer(AnsYes, "Transfer Option 7").answer(AnsOK, "Quillastep");
    // Failed is for an error during the work; a No or a refusal gives Stopped.
    EXPECT_EQ(TransferRun::Failed, t.run());
    EXPECT_EQ("The system has detected Error 53 File not found\r\n\r\nCan't continue.", tp.ui.messages()[1].text);
    EXPECT_EQ(target, snapshot(y.TargetFolder));
}

}  // namespace
}  // namespace quill
