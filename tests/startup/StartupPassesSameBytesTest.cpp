// The start-up passes over the shared decoded copies leave the record files byte for byte as
// the passes that read and wrote record by record did, on the practice year and on a larger
// generated location. The record-by-record passes are kept here, in this test only.
#include "StartupFixture.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <random>

#include "classes/ClassComments.h"
#include "common/Text1252.h"
#include "classes/ClassState.h"
#include "books/TuitionScales.h"
#include "records/Tuition.h"
#include "startup/StartupPasses.h"

namespace quill::test {
namespace {

// The passes as they were: every record read whole, each change written on its own.
template <class Rec>
std::vector<Rec> ReadEach(const fs::path& loc) {
    RecordFile f(RecordFilePath<Rec>(loc), Rec::Length);
    std::vector<Rec> out;
    // A file that does not open gives an empty vector, so the passes then find no records to
    // change.
    if (!f.open()) return out;
    for (const auto& raw : f.readAll()) out.push_back(Rec::decode(raw));
    return out;
}
template <class Rec>
void WriteEach(const fs::path& loc, std::size_t i, const Rec& r) {
    RecordFile f(RecordFilePath<Rec>(loc), Rec::Length);
    ASSERT_TRUE(f.open());
    // Record numbers count from 1 and the vectors from 0, so index 0 is written as record 1.
    ASSERT_TRUE(f.write(static_cast<std::int64_t>(i + 1), r.encode()));
}

// Each pass changes the decoded vector and writes the changed record at once, so vector and file
// stay in step. That matters because whole records are written: the tuition pass reuses the
// students and classes left by the earlier passes, and with stale copies it would put old ages or
// counts back.
void OldPasses(RunState& rs) {
    const fs::path& loc = rs.LocationFolder;
    // Ages.
    auto students = ReadEach<StudentRecord>(loc);
    if (students.size() > 1)
        for (std::size_t i = 0; i < students.size(); ++i) {
            StudentRecord& s = students[i];
            std::string age;
            for (char c : CalculateAge(s.BirthDate, rs.pf.clock.today()))
                if (c != ' ') age += c;
            age = PadField(age, 2);
            // Both sides are brought to two characters before they are compared, so an empty Age
            // equals two blanks and causes no write.
            if (PadField(s.Age, 2) == age) continue;
            s.Age = age;
            WriteEach(loc, i, s);
        }
    // Enrolment.
    auto classes = ReadEach<ClassRecord>(loc);
    std::vector<int> counts(classes.size() + 1, 0);
    for (const auto& s : students) {
        // ClassSlots[0] is the student's class count. At zero or below the student counts nowhere,
        // even if old class numbers remain in later slots; above zero all 25 slots are looked at,
        // not just that many.
        if (s.ClassSlots[0] <= 0) continue;
        std::vector<bool> seen(classes.size() + 1, false);
        for (int k = 1; k <= 25; ++k) {
            const int c = s.ClassSlots[static_cast<std::size_t>(k)];
            // The range is tested before seen is indexed, which keeps the index inside the vector.
            // A class listed twice counts once: slots 1, 1, 2 add one to class 1 and one to class
            // 2.
            if (c < 1 || static_cast<std::size_t>(c) > classes.size() || seen[static_cast<std::size_t>(c)]) continue;
            seen[static_cast<std::size_t>(c)] = true;
            ++counts[static_cast<std::size_t>(c)];
        }
    }
    for (std::size_t n = 1; n <= classes.size(); ++n) {
        if (classes[n - 1].Enrolled == counts[n]) continue;
        classes[n - 1].Enrolled = static_cast<std::int16_t>(counts[n]);
        WriteEach(loc, n - 1, classes[n - 1]);
    }
    // Comment indexes (every repair answered Yes).
    EnsureClassComments(rs.DataRoot);
    const int k = static_cast<int>(ReadClassCommentsFile(rs.DataRoot).size());
    for (std::size_t n = 1; n <= classes.size(); ++n) {
        // Valid indexes run from 0 to k - 1, so with four comments an index of 3 stays and 4 is
        // reset to 0.
        if (classes[n - 1].commentIndex() <= k - 1) continue;
        classes[n - 1].setCommentIndex(0);
        WriteEach(loc, n - 1, classes[n - 1]);
    }
    // Tuition.
    const TuitionRates& rates = ReadTuitionScales(rs);
    std::vector<int> lengths(classes.size() + 1, 0);
    // Shifted by one, so that a class number taken from a slot finds its length directly.
    for (std::size_t i = 0; i < classes.size(); ++i) lengths[i + 1] = classes[i].length();
    std::map<int, std::size_t> first;
    // Walking from the end lets an earlier record replace a later one, so a number held by two
    // records leads to the first of them. The value is the record's position counted from 1, hence
    // the - 1 where it is used.
    for (std::size_t i = students.size(); i-- > 0;) first[students[i].Number] = i + 1;
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        bool changed = false;
        const std::int16_t minutes = SumClassMinutes(s, lengths);
        if (minutes != s.WeeklyMinutes) s.WeeklyMinutes = minutes, changed = true;
        if (ApplyStudentTuition(rates, s)) changed = true;
        // Minutes and tuition are both settled before this, so a student is written at most once
        // in this pass.
        if (changed) WriteEach(loc, i, s);
    }
    auto families = ReadEach<FamilyRecord>(loc);
    // The sums are kept in long and limited to what the 16-bit fields hold: 40000 is stored as
    // 32767 and does not wrap round to a negative number.
    auto clamp = [](long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); };
    for (std::size_t i = 0; i < families.size(); ++i) {
        FamilyRecord& f = families[i];
        long n = 0, minutes = 0;
        for (int m = 1; m <= 5; ++m) {
            const int member = f.MemberSlots[static_cast<std::size_t>(m)];
            // Empty slots and numbers found on no student record add nothing to the family. The
            // count() test also keeps first[member] from inserting a 0 entry, which would index
            // before the first student.
            if (member <= 0 || !first.count(member)) continue;
            n += students[first[member] - 1].ClassSlots[0];
            minutes += students[first[member] - 1].WeeklyMinutes;
        }
        bool changed = false;
        if (clamp(n) != f.FamilyClassCount) f.FamilyClassCount = clamp(n), changed = true;
        if (clamp(minutes) != f.WeeklyMinutes) f.WeeklyMinutes = clamp(minutes), changed = true;
        if (ApplyFamilyTuition(rates, f)) changed = true;
        if (changed) WriteEach(loc, i, f);
    }
}

class StartupPassesSameBytesTest : public StartupFixture {
protected:
    // Runs the old passes on a copy of the location and today's on the location; compares.
    // `held`: as the start-up runs them, each file written back once after the last pass.
    void expectSameBytes(int badCommentIndexes, bool held = true) {
        const fs::path copy = dir.path() / "old";
        fs::create_directories(copy);
        fs::copy(rs.LocationFolder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // ClassComments.txt lies in the data root, outside the location folder, so it needs its
        // own copy; the old run uses one folder for both.
        fs::copy_file(dir.path() / "ClassComments.txt", copy / "ClassComments.txt", fs::copy_options::overwrite_existing);
        RunState old{tp.platform()};
        old.LocationFolder = old.DataRoot = old.ProgramFolder = copy;
        OldPasses(old);

        // One Yes is queued for each bad index, because the passes under test ask before a repair
        // while OldPasses repairs without asking.
        for (int i = 0; i < badCommentIndexes; ++i) tp.ui.answer(AnsYes, "Class Data Problem");
        rs.HandOverCode = 64;   // members not on file add nothing, silently, in both
        openFiles();
        {
            // The block ends the hold before the files are read for the comparison. With held
            // false the optional stays empty and each pass writes its own changes.
            std::optional<HeldWriteBacks> hold;
            if (held) hold.emplace(rs);
            UpdateStudentAges(rs);
            RecountClassEnrolment(rs);
            CheckClassComments(rs);
            UpdateTuition(rs);
        }
        for (const char* name : {"STUDENTS.DAT", "FAMILY.DAT", "CLASS.DAT"}) {
            auto now = ReadWholeFile(FindNoCasePath(rs.LocationFolder, name));
            auto before = ReadWholeFile(FindNoCasePath(copy, name));
            ASSERT_TRUE(now && before) << name;
            EXPECT_EQ(now->size(), before->size()) << name;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files,
            // as EXPECT_EQ would.
            EXPECT_TRUE(*now == *before) << name << " differs";
        }
    }
};

TEST_F(StartupPassesSameBytesTest, ThePracticeYear) {
    const char* bin = std::getenv("QUILL_BINARY_DIR");
    // The shipped program folder is itself the data root.
    const fs::path practice = fs::path(bin ? bin : "") / "program" / "0000-00" / "STUDIO1";
    if (!fs::exists(practice / "STUDENTS.DAT")) GTEST_SKIP() << "program folder not built";
    fs::copy(practice, rs.LocationFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(practice.parent_path().parent_path() / "ClassComments.txt", dir.path() / "ClassComments.txt",
                  fs::copy_options::overwrite_existing);
    expectSameBytes(0);
}

// The bool parameter becomes held in expectSameBytes, so the generated location is checked in both
// ways of writing.
class StartupPassesSameBytesGenerated : public StartupPassesSameBytesTest,
                                        public ::testing::WithParamInterface<bool> {};

TEST_P(StartupPassesSameBytesGenerated, AGeneratedLocationWithEveryKindOfChange) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(11);
    const int classes = 520, students = 6000, families = 1200;
    std::vector<ClassRecord> cl;
    int bad = 0;
    for (int c = 1; c <= classes; ++c) {
        ClassRecord r = MakeClass(c, 30 + 15 * static_cast<int>(rng() % 5), static_cast<int>(rng() % 4));
        r.Enrolled = static_cast<std::int16_t>(rng() % 3 == 0 ? rng() % 40 : 0);
        // Classes 97, 194, 291, 388 and 485 get an index far past the last comment. bad counts
        // them, so that the right number of answers is queued later.
        if (c % 97 == 0) r.setCommentIndex(200), ++bad;
        cl.push_back(r);
    }
    std::vector<StudentRecord> st;
    for (int s = 1; s <= students; ++s) {
        std::vector<int> slots;
        const int n = static_cast<int>(rng() % 5);
        for (int k = 0; k < n; ++k) slots.push_back(1 + static_cast<int>(rng() % (classes + 5)));   // some off the end
        // Every 1500th record repeats the number before it: records 1499 and 1500 are both student
        // 1499, which tests that the first record with a number is the one families use.
        StudentRecord r = MakeStudent(s % 1500 == 0 ? s - 1 : s, {.codes = s % 50 == 0 ? "Z" : (s % 77 == 0 ? "t" : "%"), .classes = slots});
        if (rng() % 3) r.BirthDate = DateTime::fromYmd(2005 + static_cast<int>(rng() % 15), 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28));
        r.Age = rng() % 2 ? "0" : "";
        r.WeeklyMinutes = static_cast<std::int16_t>(rng() % 2 ? 0 : 90);
        st.push_back(r);
    }
    std::vector<FamilyRecord> fm;
    for (int f = 1; f <= families; ++f) {
        std::vector<int> members;
        // Members run from 0 to 6299 against 6000 students, so some slots are empty and some name
        // nobody on file. The limit is drawn again at each turn, but it stays between 1 and 5, so
        // a family has one to five members.
        for (int k = 1; k <= 1 + static_cast<int>(rng() % 5); ++k) members.push_back(static_cast<int>(rng() % (students + 300)));
        fm.push_back(MakeFamily(f, members, f % 40 == 0 ? "Z typed" : ""));
    }
    writeClasses(cl);
    writeStudents(st);
    writeFamilies(fm);
    dir.write("0000-00/Studio1/TuitionScale.dat", "50\r\n45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n90\r\n85\r\n80\r\n75\r\n70\r\n65\r\n60\r\n");
    // The comments file must exist before expectSameBytes, which copies it first of all.
    EnsureClassComments(rs.DataRoot);
    expectSameBytes(bad, GetParam());
}

// Each file written once after the last pass (the start-up), and each pass writing its own.
INSTANTIATE_TEST_SUITE_P(HeldAndNot, StartupPassesSameBytesGenerated, ::testing::Bool());

}  // namespace
}  // namespace quill::test
