/*
 * Works out tuition for students and families from two scales, one by number of classes and one by
 * weekly half hours. The scale functions only calculate; the ByRule functions choose a scale and
 * respect the keep marks, and the Apply functions store a figure that differs. The passes over all
 * records change the loaded copies, mark the changed ones and write them back. They finish the
 * students before the families, whose totals are sums over those same student copies.
 */
#include "records/Tuition.h"

#include <algorithm>

#include "books/ClassRecord.h"
#include "books/TuitionScales.h"
#include "core/RunState.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// A product beyond what an amount can hold is a bad figure: 0, never a wrapped one.
Money Times(Money rate, int n) { return rate.checkedTimes(n).value_or(Money{}); }

// Keeps a family's total within its 16-bit field; comparing the clamped value also stops an
// oversized sum from looking changed on each pass.
std::int16_t Clamp16(long v) {
    return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767));
}

// The classes and weekly minutes of a family's members (of its five slots); a member number
// with no student goes to `missing`.
struct MemberTotals {
    long classes = 0;
    long minutes = 0;
};
// Adds up from the loaded students, not from the file, so changes made earlier in the same pass
// are counted.
MemberTotals SumMembers(RunState& rs, const std::vector<StudentRecord>& students, const FamilyRecord& f,
                        std::vector<int>& missing) {
    MemberTotals sum;
    for (int k = 1; k <= 5; ++k) {
        const int member = f.MemberSlots[static_cast<std::size_t>(k)];
        if (member <= 0) continue;
        const long rec = StRecordNum(rs, member);
        if (rec < 1 || rec > static_cast<long>(students.size())) {
            // Only a result of 0 is reported as missing. A negative one, or one past the loaded
            // students, is skipped without a report. Record numbers start at 1, hence rec - 1
            // below.
            if (rec == 0) missing.push_back(member);
            continue;
        }
        sum.classes += students[static_cast<std::size_t>(rec - 1)].ClassSlots[0];
        sum.minutes += students[static_cast<std::size_t>(rec - 1)].WeeklyMinutes;
    }
    return sum;
}

}  // namespace

// The rate is chosen by the class count and applies to all classes, not just to those above a
// step. From 7 classes on the last rate holds: 9 classes cost 9 times rate 7.
Money Scale1StudentTuition(const TuitionRates& rates, int n) {
    if (n <= 0) return {};
    return Times(rates.StudentClassRates[static_cast<std::size_t>(std::min(n, 7))], n);
}

// A family with fewer than 2 classes gets a zero amount. The last rate is number 8, so 10 classes
// cost 10 times rate 8.
Money Scale1FamilyTuition(const TuitionRates& rates, int n) {
    if (n < 2) return {};
    return Times(rates.FamilyClassRates[static_cast<std::size_t>(std::min(n, 8))], n);
}

// Counts whole half hours and drops the rest: 135 minutes are 4 half hours at rate 4. Beyond 14
// the rate stays but the count goes on, so 480 minutes cost 16 times rate 14. For 20 minutes the
// count is 0, and so is the tuition.
Money Scale2Tuition(const TuitionRates& rates, int m) {
    if (m <= 0) return {};
    const int h = m / 30;
    const int band = std::clamp(h, 1, 14);
    return Times(rates.HalfHourRates[static_cast<std::size_t>(band)], h);
}

// Shifted by one so that a class number is the index; entry 0 stays 0.
std::vector<int> ReadClassLengths(RunState& rs) {
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    std::vector<int> lengths(classes.size() + 1, 0);
    for (std::size_t i = 0; i < classes.size(); ++i) lengths[i + 1] = classes[i].length();
    return lengths;
}

std::int16_t SumClassMinutes(const StudentRecord& s, const std::vector<int>& classLengths) {
    // A count of 0 decides alone: numbers left in the slots are then ignored.
    if (s.ClassSlots[0] == 0) return 0;
    long sum = 0;
    for (int k = 1; k <= 25; ++k) {
        int c = s.ClassSlots[static_cast<std::size_t>(k)];
        if (c > 0 && static_cast<std::size_t>(c) < classLengths.size()) sum += classLengths[static_cast<std::size_t>(c)];
    }
    return Clamp16(sum);
}

// On false `out` is left as it was, so a caller must not take it for a computed zero.
bool StudentTuitionByRule(const TuitionRates& rates, const StudentRecord& s, Money& out) {
    if (s.keepsTuition() || (!rates.scale1On() && !rates.scale2On())) return false;
    // Scale 2 is applied after scale 1, so with both on its figure stands.
    out = rates.scale2On() ? Scale2Tuition(rates, s.WeeklyMinutes) : Scale1StudentTuition(rates, s.ClassSlots[0]);
    return true;
}

bool FamilyTuitionByRule(const TuitionRates& rates, const FamilyRecord& f, Money& out) {
    if (f.keepsTuition() || (!rates.scale1On() && !rates.scale2On())) return false;
    out = rates.scale2On() ? Scale2Tuition(rates, f.WeeklyMinutes) : Scale1FamilyTuition(rates, f.FamilyClassCount);
    return true;
}

// Returns true only when the stored tuition changed, which lets a pass mark just the records that
// need writing.
bool ApplyStudentTuition(const TuitionRates& rates, StudentRecord& s) {
    Money t;
    if (!StudentTuitionByRule(rates, s, t) || t == s.Tuition) return false;
    s.Tuition = t;
    return true;
}

bool ApplyFamilyTuition(const TuitionRates& rates, FamilyRecord& f) {
    Money t;
    if (!FamilyTuitionByRule(rates, f, t) || t == f.FamilyTuition) return false;
    f.FamilyTuition = t;
    return true;
}

// The minutes are summed afresh from the class lengths before the tuition, because scale 2 charges
// by them. `studentsDone` is called between the two halves, and both it and `failures` may be left
// out.
TuitionPassResult RecomputeAllTuition(RunState& rs, const std::function<void()>& studentsDone,
                                      WriteFailures* failures) {
    TuitionPassResult result;
    const TuitionRates& rates = ReadTuitionScales(rs, failures);
    const std::vector<int> lengths = ReadClassLengths(rs);

    std::vector<StudentRecord>& students = LoadedStudents(rs);
    long markedStudents = 0, markedFamilies = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        bool changed = false;
        const std::int16_t minutes = SumClassMinutes(s, lengths);
        if (minutes != s.WeeklyMinutes) s.WeeklyMinutes = minutes, changed = true;
        if (ApplyStudentTuition(rates, s)) changed = true;
        if (changed) MarkStudentChanged(rs, static_cast<long>(i + 1)), ++markedStudents;
    }
    result.studentsWritten = WriteBackStudents(rs);
    // Fewer records written than marked means that some did not reach the file, so its path is
    // reported; the family half still runs.
    if (result.studentsWritten < markedStudents && failures) failures->add(StudentFilePath(rs));
    if (studentsDone) studentsDone();

    std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    for (std::size_t i = 0; i < families.size(); ++i) {
        FamilyRecord& f = families[i];
        // Depends on the loop above having updated each student's minutes already.
        const MemberTotals sum = SumMembers(rs, students, f, result.missingMembers);
        bool changed = false;
        if (Clamp16(sum.classes) != f.FamilyClassCount) f.FamilyClassCount = Clamp16(sum.classes), changed = true;
        if (Clamp16(sum.minutes) != f.WeeklyMinutes) f.WeeklyMinutes = Clamp16(sum.minutes), changed = true;
        if (ApplyFamilyTuition(rates, f)) changed = true;
        if (changed) MarkFamilyChanged(rs, static_cast<long>(i + 1)), ++markedFamilies;
    }
    result.familiesWritten = WriteBackFamilies(rs);
    if (result.familiesWritten < markedFamilies && failures) failures->add(FamilyFilePath(rs));
    return result;
}

// Applies scale 1 alone, even when scale 2 is on, and leaves the weekly minutes untouched. The
// rates are those already held in the run state.
TuitionPassResult ApplyScale1ToAll(RunState& rs) {
    TuitionPassResult result;
    const TuitionRates& rates = rs.TuitionScaleRates;
    std::vector<StudentRecord>& students = LoadedStudents(rs);
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        if (!rates.scale1On() || s.keepsTuition()) continue;
        const Money t = Scale1StudentTuition(rates, s.ClassSlots[0]);
        if (t != s.Tuition) s.Tuition = t, MarkStudentChanged(rs, static_cast<long>(i + 1));
    }
    result.studentsWritten = WriteBackStudents(rs);
    std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    for (std::size_t i = 0; i < families.size(); ++i) {
        FamilyRecord& f = families[i];
        const long classes = SumMembers(rs, students, f, result.missingMembers).classes;
        bool changed = false;
        // The class count is corrected even for a family that keeps its tuition or with scale 1
        // off. It comes first because the tuition below is charged by it.
        if (Clamp16(classes) != f.FamilyClassCount) f.FamilyClassCount = Clamp16(classes), changed = true;
        if (rates.scale1On() && !f.keepsTuition()) {
            const Money t = Scale1FamilyTuition(rates, f.FamilyClassCount);
            if (t != f.FamilyTuition) f.FamilyTuition = t, changed = true;
        }
        if (changed) MarkFamilyChanged(rs, static_cast<long>(i + 1));
    }
    result.familiesWritten = WriteBackFamilies(rs);
    return result;
}

}  // namespace quill
