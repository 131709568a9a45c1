/*
 * Keeps one class's attendance as a fixed-size block of bytes and moves such blocks between memory
 * and the attendance file, where the class number is the record number, counted from 1. Each read
 * or write opens the file anew and reports failure through an empty optional or false. The writers
 * first fill any gap below their target with blank records, then write their own.
 */
#include "classes/AttendanceRecord.h"

#include <algorithm>
#include <stdexcept>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

AttendanceRecord::AttendanceRecord() {
    for (std::size_t k = 0; k < ClassDates.size(); ++k) ClassDates[k] = "00/00";
    for (std::size_t s = 0; s < StudentRows.size(); ++s) StudentRows[s] = 0;
    std::memset(Marks.b, ' ', sizeof Marks.b);
}

std::size_t AttendanceRecord::DateSlots::checked(std::size_t k) {
    // A negative index arrives here as a huge unsigned number, so this one comparison turns it
    // away too.
    if (k >= size()) throw std::out_of_range("date slot");
    return k;
}

// A student's marks are scattered, two bytes in each date's group, so they are copied date by
// date; the source slot keeps its contents.
void AttendanceRecord::copySlot(int from, int to) {
    StudentRows[static_cast<std::size_t>(to)] = StudentRows[static_cast<std::size_t>(from)];
    for (int d = 0; d < Slots; ++d) std::memcpy(Marks.b + markAt(to, d), Marks.b + markAt(from, d), 2);
}

void AttendanceRecord::clearSlot(int studentSlot) {
    StudentRows[static_cast<std::size_t>(studentSlot)] = 0;
    for (int d = 0; d < Slots; ++d) std::memset(Marks.b + markAt(studentSlot, d), ' ', 2);
}

// Bytes past the record length are ignored, and a short input is filled up with blanks.
AttendanceRecord AttendanceRecord::decode(std::string_view raw) {
    AttendanceRecord a;
    const std::size_t n = raw.size() < Length ? raw.size() : Length;
    std::memcpy(a.bytes(), raw.data(), n);
    std::memset(a.bytes() + n, ' ', Length - n);
    return a;
}

bool AttendanceRecord::isFreeDate(std::string_view slot) {
    return slot == "00/00" || slot.find('/') == std::string_view::npos;
}

namespace {
fs::path attendPath(RunState& s) { return RecordFilePath<AttendanceRecord>(s.LocationFolder); }

// The open file made at least `count` records long with blank records; false on a file with a
// partial record at its end (never written over) or a failed write.
bool FillWithBlanks(RecordFile& f, long count) {
    if (f.partialBytes() > 0) return false;
    if (f.count() >= count) return true;
    const std::string blank = AttendanceRecord().encode();
    while (f.count() < count)
        if (f.append(blank) == 0) return false;
    return true;
}
}  // namespace

std::optional<AttendanceRecord> ReadAttendance(RunState& s, long classNo) {
    if (classNo < 1) return std::nullopt;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open()) return std::nullopt;
    auto raw = f.read(classNo);
    if (!raw) return std::nullopt;
    return AttendanceRecord::decode(*raw);
}

// Writing class 8 to a file of 5 records first appends blank records for classes 6 and 7.
bool WriteAttendance(RunState& s, long classNo, const AttendanceRecord& rec) {
    if (classNo < 1) return false;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open() || !FillWithBlanks(f, classNo - 1)) return false;
    return f.write(classNo, rec.encode());
}

bool WriteAttendanceRun(RunState& s, long first, const std::vector<AttendanceRecord>& recs) {
    if (first < 1) return false;
    if (recs.empty()) return true;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open() || !FillWithBlanks(f, first - 1)) return false;
    // The records the file already holds in one write; any beyond its end appended.
    const std::size_t inside = static_cast<std::size_t>(std::clamp<std::int64_t>(f.count() - (first - 1), 0,
                                                                                 static_cast<std::int64_t>(recs.size())));
    // With 10 records in the file, first = 8 and 5 records given, inside is 3: records 8 to 10 go
    // out in one write straight from the vector's memory, where the records lie end to end, and 11
    // and 12 follow singly.
    const char* bytes = recs.front().bytes();
    if (inside > 0 && !f.writeRun(first, std::string_view(bytes, inside * AttendanceRecord::Length))) return false;
    for (std::size_t i = inside; i < recs.size(); ++i)
        if (!f.write(first + static_cast<long>(i), recs[i].encode())) return false;
    return true;
}

bool WriteBlankAttendance(RunState& s, long classNo) { return WriteAttendance(s, classNo, AttendanceRecord()); }

}  // namespace quill
