/*
 * Fixes the byte order of student and family records in one layout template each, which the
 * generic codec runs for both reading and writing, so the two directions follow the same list. The
 * decode and encode members make new values, while DecodeInto and EncodeTo fill storage the caller
 * already holds. Reading just a record's number bypasses the layout, and SetFlagChar edits a flag
 * text in memory only.
 */
#include "books/StudentRecord.h"

#include "books/RecordLayout.h"
#include "common/Bytes.h"

namespace quill {

template <class Self, class IO>
void StudentRecord::layout(Self& s, IO& io) {
    PersonLayout(s, io);
    io.money(s.Tuition);
    io.i16(s.FamilyNo);
    io.str(s.StudentCodes, 4);
    io.str(s.YearEnrolled, 4);
    io.str(s.Miscellaneous, 64);
    io.date(s.LastStatementDate);
    io.money(s.LastStatementAmount);
    // All 26 slots are stored, the count in slot 0 included, so this takes 52 bytes whatever the
    // count says.
    for (auto& c : s.ClassSlots) io.i16(c);
    for (auto& m : s.Measurements) io.str(m, 4);
    CategoryLayout(s, io);
    io.str(s.CardStatus, 4);
    io.i16(s.WeeklyMinutes);
    io.str(s.Reserved, 50);
}

template <class Self, class IO>
void FamilyRecord::layout(Self& f, IO& io) {
    io.i16(f.Number);
    AddressLayout(f, io);
    io.str(f.MailingName, 35);
    PhoneLayout(f, io);
    io.money(f.FamilyTuition);
    io.str(f.Miscellaneous, 60);
    io.i16(f.FamilyClassCount);
    io.date(f.LastStatementDate);
    io.money(f.LastStatementAmount);
    for (auto& m : f.MemberSlots) io.i16(m);
    CategoryLayout(f, io);
    io.str(f.FamilyFlags, 7);
    io.i16(f.WeeklyMinutes);
}

namespace {
// Both files begin with the record's number.
std::int16_t LeadingNumber(std::string_view raw) { return ByteReader(raw).i16(); }
}  // namespace

StudentRecord StudentRecord::decode(std::string_view raw) { return DecodeRecord<StudentRecord>(raw); }
std::string StudentRecord::encode() const { return EncodeRecord(*this); }

FamilyRecord FamilyRecord::decode(std::string_view raw) { return DecodeRecord<FamilyRecord>(raw); }
std::string FamilyRecord::encode() const { return EncodeRecord(*this); }

int DecodeInto(std::string_view raw, StudentRecord& out) { return DecodeRecordInto(raw, out); }
int DecodeInto(std::string_view raw, FamilyRecord& out) { return DecodeRecordInto(raw, out); }
bool EncodeTo(const StudentRecord& rec, char* out) { return EncodeRecordTo(rec, out); }
bool EncodeTo(const FamilyRecord& rec, char* out) { return EncodeRecordTo(rec, out); }

std::int16_t StudentRecord::numberOf(std::string_view raw) { return LeadingNumber(raw); }

std::int16_t FamilyRecord::numberOf(std::string_view raw) { return LeadingNumber(raw); }

void SetFlagChar(std::string& flags, std::size_t pos, char c) {
    // Positions start at 1, so for 0 the index pos - 1 would wrap round. With flags "1", pos 3 and
    // c '1', the text grows to "100" and then becomes "101".
    if (pos == 0) return;
    if (flags.size() < pos) flags.resize(pos, '0');
    flags[pos - 1] = c;
}

}  // namespace quill
