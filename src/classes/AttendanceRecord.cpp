#include "classes/AttendanceRecord.h"

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

AttendanceRecord::AttendanceRecord() {
    ClassDates.fill("00/00");
    Marks.fill("  ");
}

template <class Self, class IO>
void AttendanceRecord::layout(Self& a, IO& io) {
    for (auto& d : a.ClassDates) io.str(d, 5);
    for (auto& n : a.StudentRows) io.i16(n);
    for (auto& m : a.Marks) io.str(m, 2);
}

// A short record reads as filled with blanks.
AttendanceRecord AttendanceRecord::decode(std::string_view raw) { return DecodeRecord<AttendanceRecord>(raw, ' '); }
std::string AttendanceRecord::encode() const { return EncodeRecord(*this); }

bool AttendanceRecord::isFreeDate(std::string_view slot) {
    return slot == "00/00" || slot.find('/') == std::string_view::npos;
}

namespace {
fs::path attendPath(RunState& s) { return RecordFilePath<AttendanceRecord>(s.LocationFolder); }
}  // namespace

std::optional<AttendanceRecord> ReadAttendance(RunState& s, long classNo) {
    if (classNo < 1) return std::nullopt;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open()) return std::nullopt;
    auto raw = f.read(classNo);
    if (!raw) return std::nullopt;
    return AttendanceRecord::decode(*raw);
}

bool WriteAttendance(RunState& s, long classNo, const AttendanceRecord& rec) {
    if (classNo < 1) return false;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open()) return false;
    if (f.partialBytes() > 0) return false;
    if (f.count() < classNo - 1) {
        const std::string blank = AttendanceRecord().encode();
        while (f.count() < classNo - 1)
            if (f.append(blank) == 0) return false;
    }
    return f.write(classNo, rec.encode());
}

bool WriteBlankAttendance(RunState& s, long classNo) { return WriteAttendance(s, classNo, AttendanceRecord()); }

}  // namespace quill
