#pragma once
// A student of STUDENTS.DAT (600 bytes) and a family of FAMILY.DAT (460 bytes).
// Text fields hold the stored bytes with their padding, in the record itself (FixedText of
// the field's width: a longer text is cut to it); encode() pads with blanks, so a field set
// to "Lane, Ann" is written blank-padded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/FixedText.h"
#include "common/Money.h"

namespace quill {

struct StudentRecord {
    static constexpr std::size_t Length = 600;
    static constexpr std::string_view FileName = "STUDENTS.DAT";

    std::int16_t Number = 0;
    FixedText<30> Name;           // 30: last name, comma, blank, first name
    FixedText<30> Street;         // 30
    FixedText<15> City;           // 15
    FixedText<4> State;           // 4
    FixedText<10> PostalCode;     // 10
    FixedText<30> Guardian;       // 30
    FixedText<12> Phone1;         // 12
    FixedText<12> Phone2;         // 12
    FixedText<12> Phone3;         // 12
    DateTime BirthDate;
    FixedText<2> Age;             // 2
    FixedText<2> Grade;           // 2
    Money Tuition;
    std::int16_t FamilyNo = 0;
    FixedText<4> StudentCodes;    // 4: "%" = no code, "t" first = temporarily deleted, "Z" = keep tuition
    FixedText<4> YearEnrolled;    // 4
    FixedText<64> Miscellaneous;  // 64
    DateTime LastStatementDate;
    Money LastStatementAmount;
    std::array<std::int16_t, 26> ClassSlots{};     // [0] = count, [1..25] class numbers
    std::array<FixedText<4>, 9> Measurements{};     // 4 each: Bust .. Misc
    std::array<Money, 21> CategoryBalances{};      // [1..20]
    std::array<char, 21> CategoryStatus{};         // [1..20]: V Z + - P
    FixedText<4> CardStatus;      // 4: character 1 "1" = on the ACCPL
    std::int16_t WeeklyMinutes = 0;
    FixedText<50> Reserved{50, '\0'};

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
    FixedText<30> Name;           // 30
    FixedText<30> Street;         // 30
    FixedText<15> City;           // 15
    FixedText<4> State;           // 4
    FixedText<10> PostalCode;     // 10
    FixedText<35> MailingName;    // 35
    FixedText<12> Phone1;         // 12
    FixedText<12> Phone2;         // 12
    FixedText<12> Phone3;         // 12
    Money FamilyTuition;
    FixedText<60> Miscellaneous;  // 60: first character "Z" = keep the family tuition
    std::int16_t FamilyClassCount = 0;
    DateTime LastStatementDate;
    Money LastStatementAmount;
    std::array<std::int16_t, 7> MemberSlots{};     // [1..5] student numbers; [0] and [6] written 0
    std::array<Money, 21> CategoryBalances{};
    std::array<char, 21> CategoryStatus{};
    FixedText<7> FamilyFlags;     // 7: char 1 "1" = ACCPL, char 2 "1" = temporarily deleted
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
// Each returns how many amounts of the record lay beyond any school's (read as 0).
int DecodeInto(std::string_view raw, StudentRecord& out);
int DecodeInto(std::string_view raw, FamilyRecord& out);
bool EncodeTo(const StudentRecord& rec, char* out);
bool EncodeTo(const FamilyRecord& rec, char* out);

// Sets character `pos` (1-based) of a flag field, keeping the others; the field is padded
// with "0" up to that character when shorter.
void SetFlagChar(std::string& flags, std::size_t pos, char c);
template <std::size_t N>
void SetFlagChar(FixedText<N>& flags, std::size_t pos, char c) {
    if (pos == 0 || pos > N) return;
    if (flags.size() < pos) flags.resize(pos, '0');
    flags[pos - 1] = c;
}

}  // namespace quill
