#pragma once
// A student of STUDENTS.DAT (600 bytes) and a family of FAMILY.DAT (460 bytes).
// Text fields hold the stored bytes with their padding; encode() pads with blanks or cuts
// to the field's width, so a field set to "Lane, Ann" is written blank-padded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Money.h"

namespace quill {

struct StudentRecord {
    static constexpr std::size_t Length = 600;
    static constexpr std::string_view FileName = "STUDENTS.DAT";

    std::int16_t Number = 0;
    std::string Name;             // 30: last name, comma, blank, first name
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
    Money Tuition;
    std::int16_t FamilyNo = 0;
    std::string StudentCodes;     // 4: "%" = no code, "t" first = temporarily deleted, "Z" = keep tuition
    std::string YearEnrolled;     // 4
    std::string Miscellaneous;    // 64
    DateTime LastStatementDate;
    Money LastStatementAmount;
    std::array<std::int16_t, 26> ClassSlots{};     // [0] = count, [1..25] class numbers
    std::array<std::string, 9> Measurements{};     // 4 each: Bust .. Misc
    std::array<Money, 21> CategoryBalances{};      // [1..20]
    std::array<char, 21> CategoryStatus{};         // [1..20]: V Z + - P
    std::string CardStatus;       // 4: character 1 "1" = on the ACCPL
    std::int16_t WeeklyMinutes = 0;
    std::string Reserved = std::string(50, '\0');

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static StudentRecord decode(std::string_view raw);
    std::string encode() const;
    // Only the student number of a raw record.
    static std::int16_t numberOf(std::string_view raw);

    bool isTempDeleted() const { return StudentCodes.find('t') != std::string::npos; }
    bool keepsTuition() const { return StudentCodes.find('Z') != std::string::npos; }
    bool onCardList() const { return !CardStatus.empty() && CardStatus[0] == '1'; }
};

struct FamilyRecord {
    static constexpr std::size_t Length = 460;
    static constexpr std::string_view FileName = "FAMILY.DAT";

    std::int16_t Number = 0;
    std::string Name;             // 30
    std::string Street;           // 30
    std::string City;             // 15
    std::string State;            // 4
    std::string PostalCode;       // 10
    std::string MailingName;      // 35
    std::string Phone1;           // 12
    std::string Phone2;           // 12
    std::string Phone3;           // 12
    Money FamilyTuition;
    std::string Miscellaneous;    // 60: first character "Z" = keep the family tuition
    std::int16_t FamilyClassCount = 0;
    DateTime LastStatementDate;
    Money LastStatementAmount;
    std::array<std::int16_t, 7> MemberSlots{};     // [1..5] student numbers; [0] and [6] written 0
    std::array<Money, 21> CategoryBalances{};
    std::array<char, 21> CategoryStatus{};
    std::string FamilyFlags;      // 7: char 1 "1" = ACCPL, char 2 "1" = temporarily deleted
    std::int16_t WeeklyMinutes = 0;

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static FamilyRecord decode(std::string_view raw);
    std::string encode() const;
    static std::int16_t numberOf(std::string_view raw);

    bool isTempDeleted() const { return FamilyFlags.size() > 1 && FamilyFlags[1] == '1'; }
    bool keepsTuition() const { return !Miscellaneous.empty() && Miscellaneous[0] == 'Z'; }
    bool onCardList() const { return !FamilyFlags.empty() && FamilyFlags[0] == '1'; }
};

// The student file of version 7 (530-byte records), read only by the conversion.
struct OldStudentRecord {
    static constexpr std::size_t Length = 530;
    static constexpr std::string_view FileName = "STUDENT.DAT";
};

// The shared loaded copies' fast paths (common/LoadedRecords.h): a record decoded into one
// whose strings keep their room, and a record encoded over its Length bytes in place.
void DecodeInto(std::string_view raw, StudentRecord& out);
void DecodeInto(std::string_view raw, FamilyRecord& out);
bool EncodeTo(const StudentRecord& rec, char* out);
bool EncodeTo(const FamilyRecord& rec, char* out);

// Sets character `pos` (1-based) of a flag field, keeping the others; the field is padded
// with "0" up to that character when shorter.
void SetFlagChar(std::string& flags, std::size_t pos, char c);

}  // namespace quill
