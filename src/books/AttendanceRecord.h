#pragma once
// A class's attendance in ATTEND.DAT (6435 bytes; record number = class number):
// 55 dates "MM/DD", 55 student numbers and 55 x 55 two-letter marks stored date by date.
//
// The record is its bytes, in file order: reading one is a copy of the file's bytes (or a read
// straight into it), writing one is the same bytes back. The fields are read and written in
// place: a date or a mark as text (assigned text is padded with blanks or cut to the field's
// width), a student number as a number.
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/Bytes.h"

namespace quill {

struct RunState;

// A text field of W bytes inside a record: assigning copies the text in (padded with blanks /
// cut), never makes it refer elsewhere.
template <std::size_t W>
class AttendanceText {
public:
    explicit AttendanceText(char* at) : p_(at) {}
    AttendanceText(const AttendanceText&) = default;
    AttendanceText& operator=(std::string_view s) {
        const std::size_t n = s.size() < W ? s.size() : W;
        std::memmove(p_, s.data(), n);
        std::memset(p_ + n, ' ', W - n);
        return *this;
    }
    AttendanceText& operator=(const AttendanceText& other) { return *this = other.view(); }
    std::string_view view() const { return {p_, W}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(p_, W); }
    friend bool operator==(const AttendanceText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& o, const AttendanceText& t) { return o << t.view(); }

private:
    char* p_;
};

// A student number inside a record: signed 16-bit little-endian.
class AttendanceNumber {
public:
    explicit AttendanceNumber(char* at) : p_(at) {}
    AttendanceNumber(const AttendanceNumber&) = default;
    AttendanceNumber& operator=(std::int16_t v) {
        bytes_detail::Put(p_, v);
        return *this;
    }
    AttendanceNumber& operator=(const AttendanceNumber& other) { return *this = std::int16_t(other); }
    operator std::int16_t() const { return bytes_detail::Get<std::int16_t>(p_); }
    friend std::ostream& operator<<(std::ostream& o, const AttendanceNumber& n) { return o << std::int16_t(n); }

private:
    char* p_;
};

struct AttendanceRecord {
    static constexpr std::size_t Length = 6435;
    static constexpr std::string_view FileName = "ATTEND.DAT";
    static constexpr int Slots = 55;
    static constexpr std::size_t DatesAt = 0, RowsAt = 275, MarksAt = 385;

    // A default record is the blank one: "00/00" dates, no students, every mark two blanks.
    AttendanceRecord();

    // The 55 date slots "MM/DD", 5 bytes each.
    class DateSlots {
    public:
        AttendanceText<5> operator[](std::size_t k) { return AttendanceText<5>(b_ + 5 * k); }
        std::string_view operator[](std::size_t k) const { return {b_ + 5 * k, 5}; }
        AttendanceText<5> at(std::size_t k) { return (*this)[checked(k)]; }
        std::string_view at(std::size_t k) const { return (*this)[checked(k)]; }
        static constexpr std::size_t size() { return 55; }

    private:
        static std::size_t checked(std::size_t k);
        char b_[275];
    };
    // The 55 student slots: the student number, 0 (or less) for an empty slot.
    class StudentSlots {
    public:
        AttendanceNumber operator[](std::size_t s) { return AttendanceNumber(b_ + 2 * s); }
        std::int16_t operator[](std::size_t s) const { return bytes_detail::Get<std::int16_t>(b_ + 2 * s); }
        static constexpr std::size_t size() { return 55; }

    private:
        char b_[110];
    };
    // Two characters for every student slot on every date slot, date by date.
    struct MarkBytes {
        char b[6050];
    };

    DateSlots ClassDates;
    StudentSlots StudentRows;
    MarkBytes Marks;

    AttendanceText<2> mark(int studentSlot, int dateSlot) { return AttendanceText<2>(Marks.b + markAt(studentSlot, dateSlot)); }
    std::string_view mark(int studentSlot, int dateSlot) const { return {Marks.b + markAt(studentSlot, dateSlot), 2}; }
    // The first character of a mark, which is all the reports read of it.
    char markLetter(int studentSlot, int dateSlot) const { return Marks.b[markAt(studentSlot, dateSlot)]; }
    // The marks of one date slot: 55 students x 2 bytes.
    const char* marksOfDate(int dateSlot) const { return Marks.b + markAt(0, dateSlot); }
    // Copies student slot `from`'s number and all its marks over slot `to`; `from` keeps them.
    void copySlot(int from, int to);
    // Empties a student slot: number 0, every mark two blanks.
    void clearSlot(int studentSlot);

    const char* bytes() const { return reinterpret_cast<const char*>(this); }
    char* bytes() { return reinterpret_cast<char*>(this); }

    // A short record reads as filled with blanks.
    static AttendanceRecord decode(std::string_view raw);
    std::string encode() const { return std::string(bytes(), Length); }

    // A date slot is free when it holds "00/00" or has no "/" (five blanks count as free).
    static bool isFreeDate(std::string_view slot);

private:
    static constexpr std::size_t markAt(int s, int d) { return 2 * static_cast<std::size_t>(55 * d + s); }
};
static_assert(sizeof(AttendanceRecord) == AttendanceRecord::Length, "the record is exactly its bytes");
static_assert(std::is_trivially_copyable_v<AttendanceRecord>);
static_assert(offsetof(AttendanceRecord, ClassDates) == AttendanceRecord::DatesAt &&
              offsetof(AttendanceRecord, StudentRows) == AttendanceRecord::RowsAt &&
              offsetof(AttendanceRecord, Marks) == AttendanceRecord::MarksAt);

// ATTEND.DAT of the location folder, opened for the one operation.
std::optional<AttendanceRecord> ReadAttendance(RunState& s, long classNo);
// Writes the record of class k whole. A file shorter than k - 1 records is first filled
// with blank records, so no class is left with a record of stray bytes.
bool WriteAttendance(RunState& s, long classNo, const AttendanceRecord& rec);
// Writes the records of classes first .. first + count - 1 in one pass from first to last: each
// starts blank and `make(classNo, record)` fills it in. A shorter file is first filled with
// blank records up to first - 1 as above.
bool WriteAttendanceRecords(RunState& s, long first, long count,
                            const std::function<void(long, AttendanceRecord&)>& make);
// The record of each class number 1 to count, read in one pass straight into the records (a
// record beyond the end of the file reads as zero bytes: no students, no dates).
std::vector<AttendanceRecord> ReadAllAttendance(RunState& rs, long count);
// Whole records ATTEND.DAT of the location folder holds (0 when it is missing; it is not created).
long AttendanceCount(RunState& rs);
// A record read from zero bytes: every date and mark of NUL characters, no students.
AttendanceRecord ZeroAttendance();
// The blank record a new class gets.
bool WriteBlankAttendance(RunState& s, long classNo);

}  // namespace quill
