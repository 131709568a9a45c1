/*
 * Turns the loaded student records into entries for the attendance grid, with the text fields
 * brought to fixed widths on the way.
 */
#include "records/AttendanceRoll.h"

#include <algorithm>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"

namespace quill {

AttendanceRoll ReadAttendanceRoll(RunState& rs) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    std::vector<AttendanceStudent> out;
    out.reserve(all.size());
    // NameOrder gives indexes into the loaded list, so the shared list itself keeps its record
    // order.
    for (std::size_t i : NameOrder(all)) {
        const StudentRecord& s = all[i];
        AttendanceStudent a;
        a.Number = s.Number;
        a.Name = PadField(s.Name, 30);
        a.Codes = PadField(s.StudentCodes, 4);
        a.Phone1 = PadField(s.Phone1, 12);
        a.Phone2 = PadField(s.Phone2, 12);
        a.ClassSlots = s.ClassSlots;
        out.push_back(std::move(a));
    }
    return AttendanceRoll(std::move(out));
}

}  // namespace quill
