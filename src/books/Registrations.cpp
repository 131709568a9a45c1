/*
 * Handles two kinds of file in the data root: a short text file with the last issued student and
 * family numbers, and files of fixed-length registration records. The active year picks the number
 * file and the account kind picks the registration file. The number file is parsed strictly, and
 * one bad line rejects it as a whole, so a caller gets either both numbers or none.
 */
#include "books/Registrations.h"

#include <algorithm>
#include <cctype>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

namespace {

// One line of the number file: digits only (blanks around them allowed); "" counts as 0.
std::optional<int> NumberLine(std::string_view line) {
    const std::string t = Trim(line);
    if (t.empty()) return 0;
    // The length is checked before std::stoi, so a long run of digits can't make it throw. Five
    // digits are enough for 32000; "00012" is read as 12, but "000012" is refused.
    if (t.size() > 5) return std::nullopt;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int n = std::stoi(t);
    if (n > HighestAccountNumber) return std::nullopt;
    return n;
}

}  // namespace

std::filesystem::path NumberFilePath(const RunState& rs) {
    return FindNoCasePath(rs.DataRoot, rs.ActiveYear == "0000-00" ? "0000-00.DAT" : "LastNums.DAT");
}

std::filesystem::path LastNumsFilePath(const std::filesystem::path& dataRoot) {
    return FindNoCasePath(dataRoot, "LastNums.DAT");
}

std::optional<LastNumbers> ReadLastNumbers(const RunState& rs) { return ReadLastNumbersFile(NumberFilePath(rs)); }

std::optional<LastNumbers> ReadLastNumbersFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return LastNumbers{};
    std::optional<std::string> text = ReadWholeFile(p);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string cur;
    // Carriage returns are dropped, so lines ending in CR LF and in LF alone read the same.
    for (char c : *text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    // Missing lines become empty ones, which count as 0: a file holding just "41" gives student 41
    // and family 0.
    lines.resize(std::max<std::size_t>(lines.size(), 2));
    // Blank lines after the second are accepted; other text there rejects the file.
    for (std::size_t k = 2; k < lines.size(); ++k)
        if (!Trim(lines[k]).empty()) return std::nullopt;
    std::optional<int> st = NumberLine(lines[0]);
    std::optional<int> fm = NumberLine(lines[1]);
    if (!st || !fm) return std::nullopt;
    return LastNumbers{*st, *fm};
}

bool WriteLastNumbers(const RunState& rs, const LastNumbers& n) { return WriteLastNumbersFile(NumberFilePath(rs), n); }

bool WriteLastNumbersFile(const std::filesystem::path& p, const LastNumbers& n) {
    return WriteFileAtomic(p, std::to_string(n.student) + "\r\n" + std::to_string(n.family) + "\r\n");
}

RegistrationRecord RegistrationRecord::decode(std::string_view raw) {
    ByteReader r(raw);
    RegistrationRecord rec;
    // The fields must be read in the order encode writes them: 2 bytes of number, 8 of date, 40 of
    // e-mail and 10 reserved make up the 60 of Length.
    rec.Number = r.i16();
    rec.RegistrationDate = DateTime{r.f64()};
    rec.OldEMailAddress = r.str(40);
    rec.Reserved = r.str(10);
    return rec;
}

std::string RegistrationRecord::encode() const {
    ByteWriter w(Length);
    w.i16(Number);
    w.date(RegistrationDate);
    w.str(OldEMailAddress, 40);
    std::string reserved = Reserved;
    // Pads with zero bytes or cuts to ten, so the record keeps its length whatever Reserved holds.
    reserved.resize(10, '\0');
    w.bytes(reserved);
    return w.take();
}

std::filesystem::path RegistrationFilePath(const RunState& rs, AccountKind kind) {
    return FindNoCasePath(rs.DataRoot, kind == AccountKind::Student ? StudentRegistrationFileName : FamilyRegistrationFileName);
}

bool AppendRegistration(const RunState& rs, AccountKind kind, int number, DateTime date) {
    RegistrationRecord reg;
    // Numbers up to HighestAccountNumber fit the 16-bit field, whose limit is 32767, so the cast
    // doesn't change them.
    reg.Number = static_cast<std::int16_t>(number);
    reg.RegistrationDate = date;
    RecordFile f(RegistrationFilePath(rs, kind), RegistrationRecord::Length);
    return f.open() && f.append(reg.encode()) != 0;
}

std::vector<RegistrationRecord> ReadRegistrations(const RunState& rs, AccountKind kind) {
    RecordFile file(RegistrationFilePath(rs, kind), RegistrationRecord::Length);
    std::vector<RegistrationRecord> out;
    // Existence is tested first because opening a record file creates it when missing.
    if (std::filesystem::exists(file.path()) && file.open()) {
        const std::vector<std::string> all = file.readAll();
        out.reserve(all.size());
        for (const std::string& raw : all) out.push_back(RegistrationRecord::decode(raw));
    }
    return out;
}

bool WriteRegistration(const RunState& rs, AccountKind kind, long recNo, const RegistrationRecord& rec) {
    RecordFile file(RegistrationFilePath(rs, kind), RegistrationRecord::Length);
    if (!file.open()) return false;
    // Zero or a negative record number falls through to the append.
    if (recNo > 0) return file.write(recNo, rec.encode());
    return file.append(rec.encode()) != 0;
}

}  // namespace quill
