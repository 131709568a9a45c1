/*
 * Reads and writes class attendance records whose memory layout is the file layout, so bytes are
 * copied with no field-by-field conversion. Each operation opens the file for itself and addresses
 * records by class number, counted from 1. Writers first fill any gap before their first record
 * with blank ones, and give up if the file ends in a partial record. Two empty forms exist: the
 * blank record, which is written for new classes, and the all-zero record, which stands for a
 * class beyond the end of the file.
 */
#include "books/AttendanceRecord.h"

#include <algorithm>
#include <stdexcept>

#include "common/Files.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

namespace {
// The bytes of a blank record, laid out once.
const std::array<char, AttendanceRecord::Length>& BlankBytes() {
    static const std::array<char, AttendanceRecord::Length> blank = [] {
        std::array<char, AttendanceRecord::Length> b{};
        // The last date starts at 5 * 54 = 270 and ends at 274, just before the student numbers at
        // 275.
        for (std::size_t k = 0; k < 55; ++k) std::memcpy(b.data() + AttendanceRecord::DatesAt + 5 * k, "00/00", 5);
        std::memset(b.data() + AttendanceRecord::RowsAt, 0, 110);
        // The marks take the rest of the record: 6435 - 385 = 6050 bytes, which is 55 x 55 x 2.
        std::memset(b.data() + AttendanceRecord::MarksAt, ' ', AttendanceRecord::Length - AttendanceRecord::MarksAt);
        return b;
    }();
    return blank;
}
}  // namespace

AttendanceRecord::AttendanceRecord() { std::memcpy(bytes(), BlankBytes().data(), Length); }

// Only at() comes through here; operator[] does no check. Slot 54 is the last valid one and 55
// throws.
std::size_t AttendanceRecord::DateSlots::checked(std::size_t k) {
    if (k >= size()) throw std::out_of_range("date slot");
    return k;
}

// Marks are stored by date, so one student's marks lie 110 bytes apart and need a copy per date:
// slot 3 is at byte 6 for date 0 and at 116 for date 1. Both slots must be 0 to 54, since nothing
// here checks them.
void AttendanceRecord::copySlot(int from, int to) {
    StudentRows[static_cast<std::size_t>(to)] = StudentRows[static_cast<std::size_t>(from)];
    for (int d = 0; d < Slots; ++d) std::memcpy(Marks.b + markAt(to, d), Marks.b + markAt(from, d), 2);
}

void AttendanceRecord::clearSlot(int studentSlot) {
    StudentRows[static_cast<std::size_t>(studentSlot)] = 0;
    for (int d = 0; d < Slots; ++d) std::memset(Marks.b + markAt(studentSlot, d), ' ', 2);
}

// Every byte of the default record is overwritten, by the input or by blanks; input beyond 6435
// bytes is cut off.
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
    // The count is asked again after each append, so the loop ends as soon as the file is long
    // enough.
    while (f.count() < count)
        if (f.append(blank) == 0) return false;
    return true;
}
}  // namespace

// Gives nullopt for a class number below 1, a file that does not open or a record that cannot be
// read.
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
    // Filling up to classNo - 1 puts the new record right at the end at the latest: with 3 records
    // in the file, class 6 first gets blanks for 4 and 5.
    if (!f.open() || !FillWithBlanks(f, classNo - 1)) return false;
    return f.write(classNo, rec.encode());
}

bool WriteAttendanceRecords(RunState& s, long first, long count,
                            const std::function<void(long, AttendanceRecord&)>& make) {
    // A count of 0 is allowed: the gap is still filled, no record is made and the result is true.
    if (first < 1 || count < 0) return false;
    RecordFile f(attendPath(s), AttendanceRecord::Length);
    if (!f.open() || !FillWithBlanks(f, first - 1)) return false;
    // Made and written a few records at a time through one small buffer that stays in the cache.
    constexpr long Batch = 64;
    std::vector<AttendanceRecord> batch(static_cast<std::size_t>(std::min(count, Batch)));
    for (long from = first; from < first + count; from += Batch) {
        // The last batch may be short: 150 records go out as 64, 64 and 22.
        const long n = std::min(Batch, first + count - from);
        for (long i = 0; i < n; ++i) {
            AttendanceRecord& r = batch[static_cast<std::size_t>(i)];
            // The buffer is reused, so without this reset class 65 would start with what make()
            // left for class 1.
            std::memcpy(r.bytes(), BlankBytes().data(), AttendanceRecord::Length);
            make(from + i, r);
        }
        // The records the file already holds in one write; any beyond its end appended.
        const long inside = std::clamp<long>(static_cast<long>(f.count()) - (from - 1), 0, n);
        // The records lie back to back in the vector, so a run of them is one block of bytes. If
        // the file holds 70 records and the batch is 65 to 128, 70 - 64 = 6 go out here and the
        // other 58 below.
        if (inside > 0 &&
            !f.writeRun(from, std::string_view(batch.front().bytes(), static_cast<std::size_t>(inside) * AttendanceRecord::Length)))
            return false;
        for (long i = inside; i < n; ++i)
            if (!f.write(from + i, batch[static_cast<std::size_t>(i)].encode())) return false;
    }
    return true;
}

AttendanceRecord ZeroAttendance() {
    AttendanceRecord a;
    std::memset(a.bytes(), 0, AttendanceRecord::Length);
    return a;
}

std::vector<AttendanceRecord> ReadAllAttendance(RunState& rs, long count) {
    const std::size_t n = static_cast<std::size_t>(std::max(0L, count));
    std::vector<AttendanceRecord> out(n);
    // front() may not be called on an empty vector, so a count of 0 or less leaves the pointer
    // null and skips the read.
    char* at = n > 0 ? out.front().bytes() : nullptr;
    std::size_t have = 0;
    RecordFile f(RecordFilePath<AttendanceRecord>(rs.LocationFolder), AttendanceRecord::Length);
    if (n > 0 && f.open()) {
        // The whole records the file holds, read in one pass into the records' own bytes.
        have = f.readRun(1, at, n);
    }
    // The vector was built from blank records, so those not read must be zeroed here. For a count
    // of 10 and a file of 7 that is 8 to 10; if the file did not open, it is all of them.
    if (n > have) std::memset(at + have * AttendanceRecord::Length, 0, (n - have) * AttendanceRecord::Length);
    return out;
}

long AttendanceCount(RunState& rs) { return static_cast<long>(RecordCountOf<AttendanceRecord>(rs.LocationFolder)); }

bool WriteBlankAttendance(RunState& s, long classNo) { return WriteAttendance(s, classNo, AttendanceRecord()); }

}  // namespace quill
