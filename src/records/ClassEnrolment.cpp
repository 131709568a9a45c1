/*
 * Decides who takes a class by one slot search, which the count and the removal share, so the two
 * agree on a student's membership.
 */
#include "records/ClassEnrolment.h"

#include <vector>

#include "core/RunState.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {
// Slot 0 is the class count, so 0 is free to mean that the class was not found.
int FirstSlotOf(const StudentRecord& s, int classNo) {
    if (s.ClassSlots[0] <= 0) return 0;
    for (int k = 1; k <= 25; ++k)
        if (s.ClassSlots[static_cast<std::size_t>(k)] == classNo) return k;
    return 0;
}
}  // namespace

int CountStudentsInClass(RunState& rs, int classNo) {
    int n = 0;
    for (const StudentRecord& s : ReadAllStudents(rs))
        if (FirstSlotOf(s, classNo) > 0) ++n;
    return n;
}

long RemoveClassFromStudents(RunState& rs, int classNo) {
    std::vector<StudentRecord> students = ReadAllStudents(rs);
    long written = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRecord& s = students[i];
        const int k = FirstSlotOf(s, classNo);
        if (k == 0) continue;
        s.ClassSlots[static_cast<std::size_t>(k)] = 0;
        --s.ClassSlots[0];
        // Record numbers start at 1, hence i + 1; a write that fails is left out of the count.
        if (WriteStudent(rs, static_cast<long>(i + 1), s)) ++written;
    }
    return written;
}

}  // namespace quill
