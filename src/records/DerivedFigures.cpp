#include "records/DerivedFigures.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "books/ClassRecord.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// The records a pass wrote back; a file that took fewer than the pass changed goes on the list
// of files that could not be written.
long Noted(long marked, long written, const std::filesystem::path& file, WriteFailures* failures) {
    if (written < marked && failures) failures->add(file);
    return written;
}

}  // namespace

HeldWriteBacks::HeldWriteBacks(RunState& rs) : rs_(&rs) {
    HoldStudentAndFamilyWriteBacks(rs);
    HoldClassWriteBacks(rs);
}

void HeldWriteBacks::finish(WriteFailures* failures) {
    if (!rs_) return;
    RunState& rs = *rs_;
    rs_ = nullptr;
    // The student file goes back here while the family and class files go back beside it, so
    // that their flushes to disk overlap. Each touches only its own file and copy (the parts
    // of the run state they use were made by the hold).
    WriteFailures others;
    std::thread side([&rs, &others] {
        ReleaseFamilyWriteBacks(rs, &others);
        ReleaseClassWriteBacks(rs, &others);
    });
    ReleaseStudentWriteBacks(rs, failures);
    side.join();
    if (failures)
        for (const auto& f : others.files) failures->add(f);
}

long UpdateStudentAges(RunState& rs, WriteFailures* failures) {
    if (rs.StudentCount < 1) return 0;
    const Ymd today = rs.pf.clock.today().ymd();
    std::vector<StudentRecord>& students = LoadedStudents(rs);
    long marked = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        // The age's digits (CalculateAge's text: none for an unknown birth date), cut or
        // padded with blanks to the field's 2, beside the field as stored, padded the same way.
        char age[2] = {' ', ' '}, stored[2] = {' ', ' '};
        if (!s.BirthDate.isZero()) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, WholeYearsBetween(s.BirthDate.ymd(), today)).ptr;
            std::memcpy(age, digits, std::min<std::size_t>(2, static_cast<std::size_t>(end - digits)));
        }
        std::memcpy(stored, s.Age.data(), std::min<std::size_t>(2, s.Age.size()));
        if (std::memcmp(age, stored, 2) == 0) continue;
        s.Age.assign(age, 2);
        MarkStudentChanged(rs, static_cast<long>(i + 1));
        ++marked;
    }
    return Noted(marked, WriteBackStudents(rs), StudentFilePath(rs), failures);
}

long RecountClassEnrolment(RunState& rs, WriteFailures* failures) {
    std::vector<ClassRecord>& classes = LoadedClasses(rs);
    long marked = 0;
    const std::size_t classCount = classes.size();
    std::vector<int> counts(classCount + 1, 0);
    std::vector<long> seenBy(classCount + 1, -1);   // last student counted in each class
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const StudentRecord& s = students[i];
        if (s.ClassSlots[0] <= 0) continue;
        for (int k = 1; k <= 25; ++k) {
            const int c = s.ClassSlots[static_cast<std::size_t>(k)];
            if (c < 1 || static_cast<std::size_t>(c) > classCount) continue;
            if (seenBy[static_cast<std::size_t>(c)] == static_cast<long>(i)) continue;
            seenBy[static_cast<std::size_t>(c)] = static_cast<long>(i);
            ++counts[static_cast<std::size_t>(c)];
        }
    }
    for (std::size_t n = 1; n <= classCount; ++n) {
        ClassRecord& c = classes[n - 1];
        if (c.Enrolled == counts[n]) continue;
        c.Enrolled = static_cast<std::int16_t>(counts[n]);
        MarkClassChanged(rs, static_cast<long>(n));
        ++marked;
    }
    return Noted(marked, WriteBackClasses(rs), ClassFileIn(rs.LocationFolder), failures);
}

RecalculationResult RecalculateAgesAndTuition(RunState& rs, bool showBusy, WriteFailures* failures) {
    RecalculationResult r;
    const SharedWindowHooks& w = rs.SharedWindows;
    showBusy = showBusy && w.showBusy;
    if (showBusy) w.showBusy(rs);
    if (rs.StudentCount > 0) {
        const int total = static_cast<int>(rs.StudentCount) + 100;
        auto bar = [&](int value) {
            if (showBusy && w.busyProgress) w.busyProgress(rs, 0, total, value);
        };
        rs.ui().setBusy(true);
        bar(0);
        HeldWriteBacks held(rs);
        r.agesWritten = UpdateStudentAges(rs, failures);
        bar(total - 90);
        r.classesWritten = RecountClassEnrolment(rs, failures);
        bar(total - 75);
        r.tuition = RecomputeAllTuition(rs, [&] { bar(total - 35); }, failures);
        held.finish(failures);
        bar(total - 5);
        CountClasses(rs);
        rs.ui().setBusy(false);
    }
    if (showBusy && w.closeBusy) w.closeBusy(rs);
    return r;
}

}  // namespace quill
