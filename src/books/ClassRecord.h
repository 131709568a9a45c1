#pragma once
// A class of CLASS.DAT (80 bytes; record number = class number) and the reading and
// writing of the class file. Text fields hold the stored bytes with their padding.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Money.h"

namespace quill {

struct WriteFailures;

struct RunState;

struct ClassRecord {
    static constexpr std::size_t Length = 80;
    static constexpr std::string_view FileName = "CLASS.DAT";

    std::string ClassNumber;      // 4: "  7 ", " 12 ", "123 "; "0" = deleted, free for New
    std::string ClassDay;         // 4: "Mon " .. "Sun "
    std::string ClassTime;        // 14: " 9:00A-10:15" (a leading blank below 10 o'clock)
    std::string Description;      // 14: holds "Deleted" for a free record
    std::string Teacher;          // 18
    std::string Room;             // 9: "Studio " + room code
    std::string SortKey;          // 5: weekday digit, "*", hour (24h, two digits), first minute digit
    std::int16_t Enrolled = 0;
    // 10: [0] "X" closed; [1..3] minutes "045"; [4..8] amount; [9] comment index as a character code
    std::string ClassFlags = std::string("\0" "000" "0.00 " "\0", 10);

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static ClassRecord decode(std::string_view raw);
    std::string encode() const;

    int number() const;                 // leading number of ClassNumber
    bool isDeleted() const;             // Description contains "Deleted"
    bool isClosed() const;
    void setClosed(bool closed);        // "X", or the character of code 0 when reopened
    int length() const;                 // minutes, characters 2 to 4 of ClassFlags
    void setLength(int minutes);        // "000"
    Money amount() const;               // leading number of characters 5 to 9
    void setAmount(Money amount);       // "#0.00" in five characters: padded, or cut
    int commentIndex() const;           // code of character 10
    void setCommentIndex(int index);
    std::string roomCode() const;       // last two characters of Room

    // The record a Delete leaves: number "0", description "Deleted", flags "000000000" + code 0;
    // sort key and count kept.
    void markDeleted();
};

// The shared loaded copy's fast paths (common/LoadedRecords.h): a record decoded into one
// whose strings keep their room, and a record encoded over its Length bytes in place.
void DecodeInto(std::string_view raw, ClassRecord& out);
bool EncodeTo(const ClassRecord& rec, char* out);

// "  7 ", " 12 ", "123 " (cut to four characters from 1000 on).
std::string ClassNumberText(int number);
// "Mon" 1 .. "Sun" 7 (first three characters, exact case); 0 for anything else.
int WeekdayDigit(std::string_view day);
// The sort key of a class; `keepDigit` is used when the day is none of the seven.
std::string MakeSortKey(std::string_view day, std::string_view time, char keepDigit = '0');
// The time as stored: one leading blank when its leading hour is below 10.
std::string StoredClassTime(std::string_view typed);

// CLASS.DAT of a location folder, found without regard to case.
std::filesystem::path ClassFileIn(const std::filesystem::path& locationFolder);
// Whole records in it (0 when missing or unreadable).
long ClassesOnFileIn(const std::filesystem::path& locationFolder);
// Every class of it in one read (none when missing; ClassCount left alone).
std::vector<ClassRecord> ReadClassesIn(const std::filesystem::path& locationFolder);

// CLASS.DAT of the location folder (opened for the one operation; ClassCount recounted).
std::vector<ClassRecord> ReadAllClasses(RunState& s);
std::optional<ClassRecord> ReadClass(RunState& s, long classNo);
// Writes class k whole; k up to ClassCount + 1. False when refused or failed.
bool WriteClass(RunState& s, long classNo, const ClassRecord& rec);
long CountClasses(RunState& s);

// The shared decoded copy of CLASS.DAT (read when not loaded yet or changed since; ClassCount
// set). Change records in it, mark them, and write them back in one pass.
std::vector<ClassRecord>& LoadedClasses(RunState& s);
void MarkClassChanged(RunState& s, long classNo);
// The marked classes back to the file; the number written.
long WriteBackClasses(RunState& s);
// The class copy's write-backs held and released in one pass, as for the student and family
// copies (HoldStudentAndFamilyWriteBacks). A file that took fewer classes than were held is
// added to `failures` (when given).
void HoldClassWriteBacks(RunState& s);
void ReleaseClassWriteBacks(RunState& s, WriteFailures* failures = nullptr);

}  // namespace quill
