/*
 * Converts a FriendRecord to and from its fixed-length block of bytes, and builds one from a
 * student who is being deleted. decode and encode walk the same fields in the same order and
 * widths, with no markers between them, so a change to one must be made in the other or the later
 * fields shift.
 */
#include "records/FriendRecord.h"

#include "common/Bytes.h"
#include "common/Text1252.h"
#include "records/StudentRecord.h"

namespace quill {

FriendRecord FriendRecord::decode(std::string_view raw) {
    std::string padded(raw.substr(0, Length));
    // A short block is filled up with zero bytes, so the fields beyond its end are still read from
    // valid memory; a longer one was cut to Length above.
    padded.resize(Length, '\0');
    ByteReader r(padded);
    FriendRecord f;
    f.Number = r.i16();
    f.Name = r.str(30);
    f.Street = r.str(30);
    f.City = r.str(15);
    f.State = r.str(4);
    f.PostalCode = r.str(10);
    f.Guardian = r.str(30);
    f.Phone1 = r.str(12);
    f.Phone2 = r.str(12);
    f.Phone3 = r.str(12);
    f.BirthDate = r.date();
    f.Age = r.str(2);
    f.Grade = r.str(2);
    f.MovedDate = r.date();
    f.FamilyNo = r.i16();
    f.StudentCodes = r.str(4);
    f.YearEnrolled = r.str(4);
    f.Miscellaneous = r.str(64);
    for (auto& x : f.Spare) x = r.i16();
    f.EMailAddress = r.str(52);
    for (auto& b : f.CategoryBalances) b = r.money();
    std::string st = r.str(21);
    for (std::size_t i = 0; i < f.CategoryStatus.size(); ++i) f.CategoryStatus[i] = st[i];
    f.Reserved = r.str(76);
    return f;
}

std::string FriendRecord::encode() const {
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
    w.date(MovedDate);
    w.i16(FamilyNo);
    w.str(StudentCodes, 4);
    w.str(YearEnrolled, 4);
    w.str(Miscellaneous, 64);
    for (auto x : Spare) w.i16(x);
    w.str(EMailAddress, 52);
    for (auto b : CategoryBalances) w.money(b);
    // Written as raw bytes without a width, so CategoryStatus must keep the 21 elements that
    // decode reads, or Reserved would move.
    w.bytes(std::string_view(CategoryStatus.data(), CategoryStatus.size()));
    w.str(Reserved, 76);
    return w.take();
}

FriendRecord FriendFromStudent(const StudentRecord& s, DateTime today, const std::string& dateFormat,
                               const std::string& firstEMail, const std::string& secondEMail) {
    FriendRecord f;
    f.Number = 0;
    f.Name = s.Name;
    f.Street = s.Street;
    f.City = s.City;
    f.State = s.State;
    f.PostalCode = s.PostalCode;
    f.Guardian = s.Guardian;
    f.Phone1 = s.Phone1;
    f.Phone2 = s.Phone2;
    f.Phone3 = s.Phone3;
    f.BirthDate = s.BirthDate;
    f.Age = s.Age;
    f.Grade = s.Grade;
    f.MovedDate = today;
    f.FamilyNo = 0;
    f.StudentCodes = "ZZZZ";
    // With a ten-character date the text before the second address takes 21 of the field's 64
    // bytes, which leaves 43.
    f.Miscellaneous = "Deleted " + FormatDate(today, dateFormat) + " | " + secondEMail;
    f.EMailAddress = Trim(firstEMail);
    return f;
}

}  // namespace quill
