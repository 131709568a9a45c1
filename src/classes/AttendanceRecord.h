#pragma once
// A class's attendance in ATTEND.DAT (6435 bytes; record number = class number):
// 55 dates "MM/DD", 55 student numbers and 55 x 55 two-letter marks stored date by date.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct RunState;

struct AttendanceRecord {
    static constexpr std::size_t Length = 6435;
    static constexpr std::string_view FileName = "ATTEND.DAT";
    static constexpr int Slots = 55;

    // A default record is the blank one: "00/00" dates, no students, every mark two blanks.
    AttendanceRecord();

    std::array<std::string, 55> ClassDates;        // 5 each
    std::array<std::int16_t, 55> StudentRows{};
    std::array<std::string, 55 * 55> Marks;        // 2 each, index 55 * dateSlot + studentSlot

    std::string& mark(int studentSlot, int dateSlot) { return Marks[static_cast<std::size_t>(55 * dateSlot + studentSlot)]; }
    const std::string& mark(int studentSlot, int dateSlot) const {
        return Marks[static_cast<std::size_t>(55 * dateSlot + studentSlot)];
    }

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static AttendanceRecord decode(std::string_view raw);
    std::string encode() const;

    // A date slot is free when it holds "00/00" or has no "/" (five blanks count as free).
    static bool isFreeDate(std::string_view slot);
};

// ATTEND.DAT of the location folder, opened for the one operation.
std::optional<AttendanceRecord> ReadAttendance(RunState& s, long classNo);
// Writes the record of class k whole. A file shorter than k - 1 records is first filled
// with blank records, so no class is left with a record of stray bytes.
bool WriteAttendance(RunState& s, long classNo, const AttendanceRecord& rec);
// The blank record a new class gets.
bool WriteBlankAttendance(RunState& s, long classNo);

}  // namespace quill
