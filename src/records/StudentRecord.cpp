/*
 * Converts student and family records between their fixed-length byte form and structs with named
 * fields. The bytes carry no field names or offsets, so position follows solely from the order of
 * the reader and writer calls: decode() and encode() of a type must list the same fields with the
 * same widths in the same order. A change to one field's width moves everything after it. The
 * status arrays go through a shared pair of helpers, and the numberOf() functions read just the
 * leading number.
 */
#include "records/StudentRecord.h"

#include "common/Bytes.h"

namespace quill {

namespace {

// Writes all 21 characters including the one at index 0, because the array is stored whole.
// Passing the size explicitly keeps zero characters, which would end a C string early.
void putStatus(ByteWriter& w, const std::array<char, 21>& status) {
    w.bytes(std::string_view(status.data(), status.size()));
}

void getStatus(ByteReader& r, std::array<char, 21>& status) {
    std::string s = r.str(21);
    // Stops at the text's end and fills the rest with zeros, so a shorter text from the reader
    // never leaves old characters behind.
    for (std::size_t i = 0; i < status.size(); ++i) status[i] = i < s.size() ? s[i] : '\0';
}

}  // namespace

StudentRecord StudentRecord::decode(std::string_view raw) {
    // Surplus bytes are cut and a short record is filled with zero bytes, so the reads below
    // always have Length bytes to work on. A 530-byte input, for example, gets 70 zeros at its
    // end.
    std::string padded(raw.substr(0, Length));
    padded.resize(Length, '\0');
    ByteReader r(padded);
    StudentRecord s;
    s.Number = r.i16();
    s.Name = r.str(30);
    s.Street = r.str(30);
    s.City = r.str(15);
    s.State = r.str(4);
    s.PostalCode = r.str(10);
    s.Guardian = r.str(30);
    s.Phone1 = r.str(12);
    s.Phone2 = r.str(12);
    s.Phone3 = r.str(12);
    s.BirthDate = r.date();
    s.Age = r.str(2);
    s.Grade = r.str(2);
    s.Tuition = r.money();
    s.FamilyNo = r.i16();
    s.StudentCodes = r.str(4);
    s.YearEnrolled = r.str(4);
    s.Miscellaneous = r.str(64);
    s.LastStatementDate = r.date();
    s.LastStatementAmount = r.money();
    for (auto& c : s.ClassSlots) c = r.i16();
    for (auto& m : s.Measurements) m = r.str(4);
    for (auto& b : s.CategoryBalances) b = r.money();
    getStatus(r, s.CategoryStatus);
    s.CardStatus = r.str(4);
    s.WeeklyMinutes = r.i16();
    s.Reserved = r.str(50);
    return s;
}

std::string StudentRecord::encode() const {
    ByteWriter w(Length);
    w.i16(Number);
    w.str(Name, 30);
    w.str(Street, 30);
    w.str(City, 15);
    w.str(State, 4);
    w.str(PostalCode, 10);
    w.str(Guardian, 30);
    w.str(Phone1, 12);
    w.str(Phone2, 12);
    w.str(Phone3, 12);
    w.date(BirthDate);
    w.str(Age, 2);
    w.str(Grade, 2);
    w.money(Tuition);
    w.i16(FamilyNo);
    w.str(StudentCodes, 4);
    w.str(YearEnrolled, 4);
    w.str(Miscellaneous, 64);
    w.date(LastStatementDate);
    w.money(LastStatementAmount);
    for (auto c : ClassSlots) w.i16(c);
    for (const auto& m : Measurements) w.str(m, 4);
    for (auto b : CategoryBalances) w.money(b);
    putStatus(w, CategoryStatus);
    w.str(CardStatus, 4);
    w.i16(WeeklyMinutes);
    w.str(Reserved, 50);
    return w.take();
}

FamilyRecord FamilyRecord::decode(std::string_view raw) {
    std::string padded(raw.substr(0, Length));
    padded.resize(Length, '\0');
    ByteReader r(padded);
    FamilyRecord f;
    f.Number = r.i16();
    f.Name = r.str(30);
    f.Street = r.str(30);
    f.City = r.str(15);
    f.State = r.str(4);
    f.PostalCode = r.str(10);
    f.MailingName = r.str(35);
    f.Phone1 = r.str(12);
    f.Phone2 = r.str(12);
    f.Phone3 = r.str(12);
    f.FamilyTuition = r.money();
    f.Miscellaneous = r.str(60);
    f.FamilyClassCount = r.i16();
    f.LastStatementDate = r.date();
    f.LastStatementAmount = r.money();
    for (auto& m : f.MemberSlots) m = r.i16();
    for (auto& b : f.CategoryBalances) b = r.money();
    getStatus(r, f.CategoryStatus);
    f.FamilyFlags = r.str(7);
    f.WeeklyMinutes = r.i16();
    return f;
}

std::string FamilyRecord::encode() const {
    ByteWriter w(Length);
    w.i16(Number);
    w.str(Name, 30);
    w.str(Street, 30);
    w.str(City, 15);
    w.str(State, 4);
    w.str(PostalCode, 10);
    w.str(MailingName, 35);
    w.str(Phone1, 12);
    w.str(Phone2, 12);
    w.str(Phone3, 12);
    w.money(FamilyTuition);
    w.str(Miscellaneous, 60);
    w.i16(FamilyClassCount);
    w.date(LastStatementDate);
    w.money(LastStatementAmount);
    for (auto m : MemberSlots) w.i16(m);
    for (auto b : CategoryBalances) w.money(b);
    putStatus(w, CategoryStatus);
    w.str(FamilyFlags, 7);
    w.i16(WeeklyMinutes);
    return w.take();
}

// Works without decoding the rest because the number is the first field; it must stay first for
// this to hold.
std::int16_t StudentRecord::numberOf(std::string_view raw) {
    ByteReader r(raw);
    return r.i16();
}

std::int16_t FamilyRecord::numberOf(std::string_view raw) {
    ByteReader r(raw);
    return r.i16();
}

// Position 0 means no character and changes nothing. With flags "1", position 3 and character '1',
// the text grows to "100" and then becomes "101".
void SetFlagChar(std::string& flags, std::size_t pos, char c) {
    if (pos == 0) return;
    if (flags.size() < pos) flags.resize(pos, '0');
    flags[pos - 1] = c;
}

}  // namespace quill
