#pragma once
// A record of "A File of Some Friends" (NonStud\NonStuds.Dat in the data root), 600 bytes:
// former students and friends of the school, kept across years and locations.
// Fields that the move of a deleted student does not fill are zero bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"

namespace quill {

struct RunState;
struct StudentRecord;

struct FriendRecord {
    static constexpr std::size_t Length = 600;
    static constexpr std::string_view FolderName = "NonStud";
    static constexpr std::string_view FileName = "NonStuds.Dat";
    // The file of version 7 (530-byte records) that the conversion reads.
    static constexpr std::size_t OldLength = 530;
    static constexpr std::string_view OldFileName = "NonStud.Dat";

    std::int16_t Number = 0;
    std::string Name;             // 30
    std::string Street;           // 30
    std::string City;             // 15
    std::string State;            // 4
    std::string PostalCode;       // 10
    std::string Guardian;         // 30
    std::string Phone1;           // 12
    std::string Phone2;           // 12
    std::string Phone3;           // 12
    DateTime BirthDate;
    std::string Age;              // 2
    std::string Grade;            // 2
    DateTime MovedDate;
    std::int16_t FamilyNo = 0;
    std::string StudentCodes;     // 4
    std::string YearEnrolled = std::string(4, '\0');
    std::string Miscellaneous;    // 64
    std::array<std::int16_t, 16> Spare{};            // unnamed, unused
    std::string EMailAddress;     // 52
    std::array<Money, 21> CategoryBalances{};
    std::array<char, 21> CategoryStatus{};
    std::string Reserved = std::string(76, '\0');

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static FriendRecord decode(std::string_view raw);
    std::string encode() const;
};

// The file of friends of the data root (found without regard to case).
std::filesystem::path FriendFilePath(const RunState& rs);
// The folder of that file, and the file of version 7 that the conversion reads.
std::filesystem::path FriendFolderPath(const RunState& rs);
std::filesystem::path OldFriendFilePath(const RunState& rs);
// Every friend in one read (none when the file is missing; `makeFile` makes it, empty, as
// opening it does).
std::vector<FriendRecord> ReadFriends(const RunState& rs, bool makeFile = false);
// Appends a friend, the folder and file made when missing; false when it was not written.
bool AppendFriend(const RunState& rs, const FriendRecord& f);

// The friend record made from a student who is deleted for good: number 0, the student's
// name, address, phones, birth date, age and grade, MovedDate = today, codes "ZZZZ",
// Miscellaneous "Deleted <today as dateFormat> | <second e-mail>", the first e-mail trimmed.
FriendRecord FriendFromStudent(const StudentRecord& s, DateTime today, const std::string& dateFormat,
                               const std::string& firstEMail, const std::string& secondEMail);

}  // namespace quill
