/*
 * Keeps the file of friends: maps a record to its fixed-length bytes, finds the file under the
 * data root, reads it whole and appends to it. One field list serves both decode and encode, so
 * reading and writing cannot drift apart. A deleted student passes through FriendFromStudent,
 * which only builds the record; nothing is stored until AppendFriend writes it.
 */
#include "books/FriendRecord.h"

#include <system_error>

#include "books/RecordLayout.h"
#include "books/StudentRecord.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

// The order and widths here are the file format. Moving or resizing one field shifts all that
// follow it and makes existing records unreadable, and the sum must stay equal to Length.
template <class Self, class IO>
void FriendRecord::layout(Self& f, IO& io) {
    PersonLayout(f, io);
    io.date(f.MovedDate);
    io.i16(f.FamilyNo);
    io.str(f.StudentCodes, 4);
    io.str(f.YearEnrolled, 4);
    io.str(f.Miscellaneous, 64);
    for (auto& x : f.Spare) io.i16(x);
    io.str(f.EMailAddress, 52);
    CategoryLayout(f, io);
    io.str(f.Reserved, 76);
}

FriendRecord FriendRecord::decode(std::string_view raw) { return DecodeRecord<FriendRecord>(raw); }
std::string FriendRecord::encode() const { return EncodeRecord(*this); }

std::filesystem::path FriendFilePath(const RunState& rs) {
    return FindNoCasePath(FindNoCasePath(rs.DataRoot, FriendRecord::FolderName), FriendRecord::FileName);
}

std::filesystem::path FriendFolderPath(const RunState& rs) { return FindNoCasePath(rs.DataRoot, FriendRecord::FolderName); }

std::filesystem::path OldFriendFilePath(const RunState& rs) {
    return FindNoCasePath(FriendFolderPath(rs), FriendRecord::OldFileName);
}

std::vector<FriendRecord> ReadFriends(const RunState& rs, bool makeFile) {
    if (!makeFile) return ReadAllRecords<FriendRecord>(FriendFilePath(rs));
    // Opening is what creates a missing file. If the open fails the result is empty, just as for a
    // file without records.
    RecordFile file(FriendFilePath(rs), FriendRecord::Length);
    std::vector<std::string> raws;
    if (file.open()) raws = file.readAll();
    std::vector<FriendRecord> out;
    out.reserve(raws.size());
    for (const std::string& raw : raws) out.push_back(FriendRecord::decode(raw));
    return out;
}

bool AppendFriend(const RunState& rs, const FriendRecord& f) {
    RecordFile friends(FriendFilePath(rs), FriendRecord::Length);
    std::error_code ec;
    // An error here is not tested, because a folder that could not be made shows up as a failed
    // open below. append returns a record number, so 0 means failure.
    std::filesystem::create_directories(friends.path().parent_path(), ec);
    return friends.open() && friends.append(f.encode()) != 0;
}

FriendRecord FriendFromStudent(const StudentRecord& s, DateTime today, const std::string& dateFormat,
                               const std::string& firstEMail, const std::string& secondEMail) {
    // Fields not set below, such as YearEnrolled and Reserved, keep their defaults of zero bytes,
    // and the category balances stay 0.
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
    f.Miscellaneous = "Deleted " + FormatDate(today, dateFormat) + " | " + secondEMail;
    f.EMailAddress = Trim(firstEMail);
    return f;
}

}  // namespace quill
