/*
 * Reads, changes and moves the per-account ledger files, each a plain run of fixed-length charge
 * records numbered from 1. A LedgerFile holds just a path; its record operations open the file
 * anew, and since opening creates a missing file, methods that must not create one test for it or
 * ask the file system for its size. The free functions work on a whole folder by file name:
 * LedgerFilesOf takes each ledger's length and fingerprint, LedgerBeginsWith later checks that the
 * old content is still the start of the file, and CutLedgerFile drops what was added since.
 */
#include "books/LedgerFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace fs = std::filesystem;

std::string LedgerFileName(AccountKind kind, int number) {
    return std::string(kind == AccountKind::Family ? "FM" : "ST") + std::to_string(number) + ".DAT";
}

// The path is looked up once, here, and all later operations use it.
LedgerFile::LedgerFile(const std::filesystem::path& locationFolder, AccountKind kind, int number)
    : path_(FindNoCasePath(locationFolder, LedgerFileName(kind, number))) {}

std::int64_t LedgerFile::count() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (ec) return 0;
    // Integer division leaves a partial record at the end out of the count.
    return static_cast<std::int64_t>(size / ChargeRecord::Length);
}

std::vector<ChargeRecord> LedgerFile::readAll() const { return ReadAllRecords<ChargeRecord>(path_); }

std::int64_t LedgerFile::append(const ChargeRecord& rec) const {
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return 0;
    return f.append(rec.encode());
}

bool LedgerFile::write(std::int64_t k, const ChargeRecord& rec) const {
    RecordFile f(path_, ChargeRecord::Length);
    return f.open() && f.write(k, rec.encode());
}

bool LedgerFile::create() const {
    RecordFile f(path_, ChargeRecord::Length);
    return f.open();
}

std::optional<std::string> LedgerFile::readRaw(std::int64_t k) const {
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return std::nullopt;
    return f.read(k);
}

bool LedgerFile::readRaws(std::vector<std::string>& raws) const {
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return false;
    raws = f.readAll();
    return f.partialBytes() == 0;
}

bool LedgerFile::appendCopies(std::string_view record, int times) const {
    RecordFile f(path_, ChargeRecord::Length);
    // Appending after a partial record would put the copies off the record boundaries, so such a
    // file is refused before the first write. The loop stops at the first failed append, and
    // copies already written stay.
    bool ok = f.open() && f.partialBytes() == 0;
    const std::string bytes(record);
    for (int t = 0; ok && t < times; ++t) ok = f.append(bytes) != 0;
    return ok;
}

std::uintmax_t LedgerFile::bytes() const {
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    return ec ? 0 : size;
}

bool LedgerFile::exists() const {
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool LedgerFile::remove() const {
    std::error_code ec;
    // Removing a file that is not there sets no error, so that counts as success.
    fs::remove(path_, ec);
    return !ec;
}

bool LedgerFile::cutTo(std::uintmax_t bytes) const {
    std::error_code ec;
    // resize_file can also lengthen a file, filling it with zero bytes, so the size passed must
    // not exceed the present length.
    fs::resize_file(path_, bytes, ec);
    return !ec;
}

std::filesystem::path LedgerFile::asidePath() const {
    std::filesystem::path aside = path_;
    aside += ".deleted";
    return aside;
}

bool LedgerFile::putAside() const {
    std::error_code ec;
    // Unlike a removal, a rename fails when its source is missing, so putting aside a ledger that
    // does not exist gives false.
    fs::rename(path_, asidePath(), ec);
    return !ec;
}

bool LedgerFile::bringBack() const {
    std::error_code ec;
    fs::rename(asidePath(), path_, ec);
    return !ec;
}

bool LedgerFile::dropAside() const {
    std::error_code ec;
    fs::remove(asidePath(), ec);
    return !ec;
}

bool LedgerFile::renameTo(const LedgerFile& other) const {
    std::error_code ec;
    fs::rename(path_, other.path_, ec);
    return !ec;
}

std::optional<LedgerFile::DatedCharges> LedgerFile::chargesOn(int category, DateTime day) const {
    DatedCharges out;
    // Tested before the open, which would create the file. It also keeps "no ledger", an empty
    // result, apart from "cannot open", which is nullopt.
    if (!exists()) return out;
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return std::nullopt;
    const std::string raw = f.readAllBytes();
    for (std::size_t i = 0; i + ChargeRecord::Length <= raw.size(); i += ChargeRecord::Length) {
        const ChargeRecord rec = ChargeRecord::decode(std::string_view(raw).substr(i, ChargeRecord::Length));
        if (rec.Category != category || rec.ChargeDate.dateOnly() != day.dateOnly() || rec.Amount.isZero()) continue;
        out.Total += rec.Amount;
        // Offsets count from 0 and records from 1: the third record starts at 2 * Length and gets
        // number 3. zeroCharges takes these same numbers.
        out.Records.push_back(static_cast<std::int64_t>(i / ChargeRecord::Length) + 1);
    }
    return out;
}

bool LedgerFile::zeroCharges(const std::vector<std::int64_t>& records, std::string_view description) const {
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return false;
    for (const std::int64_t r : records) {
        const auto raw = f.read(r);
        if (!raw) return false;
        ChargeRecord c = ChargeRecord::decode(*raw);
        // Skipping zero amounts preserves the description of a charge zeroed earlier. It also lets
        // a call that failed midway be repeated: records already done are passed over and the rest
        // are handled.
        if (c.Amount.isZero()) continue;
        c.Amount = Money{};
        c.Description = PadField(description, 16);
        if (!f.write(r, c.encode())) return false;
    }
    return true;
}

bool IsLedgerFileName(std::string_view name) {
    // Seven is two letters, one digit and ".DAT". The test also keeps the subtractions below from
    // wrapping around on a short name.
    if (name.size() < 7) return false;
    if (!EqualsNoCase(name.substr(0, 2), "ST") && !EqualsNoCase(name.substr(0, 2), "FM")) return false;
    if (!EqualsNoCase(name.substr(name.size() - 4), ".DAT")) return false;
    // Six characters are the prefix and extension, so FM108.DAT, nine long, leaves the three
    // digits "108".
    const std::string_view digits = name.substr(2, name.size() - 6);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Mixes in one byte at a time, wrapping at 64 bits, so the order of the bytes matters as well as
// their values. Changing either constant would make fingerprints taken earlier stop matching.
std::uint64_t LedgerFingerprint(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::vector<LedgerFileState> LedgerFilesOf(const fs::path& locationFolder) {
    std::vector<LedgerFileState> out;
    std::error_code ec;
    for (fs::directory_iterator it(locationFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const std::string name = it->path().filename().string();
        if (!IsLedgerFileName(name)) continue;
        const std::string bytes = ReadWholeFile(it->path()).value_or("");
        out.push_back({name, bytes.size(), LedgerFingerprint(bytes)});
    }
    // Directory order is unspecified, so the sort is what makes two listings of the same folder
    // comparable.
    std::sort(out.begin(), out.end(), [](const LedgerFileState& a, const LedgerFileState& b) { return a.Name < b.Name; });
    return out;
}

bool LedgerBeginsWith(const fs::path& locationFolder, std::string_view name, std::uintmax_t size, std::uint64_t print) {
    if (!IsLedgerFileName(name)) return false;
    const std::string bytes = ReadWholeFile(locationFolder / std::string(name)).value_or("");
    // Only the first `size` bytes are hashed, so a ledger recorded at two records and since grown
    // to three still matches. substr stops at the end of a shorter file, whose fingerprint then
    // covers fewer bytes and should differ.
    return LedgerFingerprint(std::string_view(bytes).substr(0, size)) == print;
}

bool CutLedgerFile(const fs::path& locationFolder, std::string_view name, std::uintmax_t size) {
    // The name check comes first so that no file other than a ledger can be cut through this call.
    if (!IsLedgerFileName(name)) return false;
    std::error_code ec;
    fs::resize_file(locationFolder / std::string(name), size, ec);
    return !ec;
}

bool RemoveLedgerFile(const fs::path& locationFolder, std::string_view name) {
    return IsLedgerFileName(name) && RemoveFile(locationFolder / std::string(name));
}

LedgerAccount LedgerAccountOf(std::string_view name) {
    LedgerAccount a;
    if (name.empty()) return a;
    a.Kind = std::toupper(static_cast<unsigned char>(name[0])) == 'F' ? AccountKind::Family : AccountKind::Student;
    // atoi stops at the first character that is not a digit, so "108.DAT" gives 108. The name is
    // not checked here: any first letter but F gives a student.
    a.Number = name.size() > 2 ? std::atoi(std::string(name.substr(2)).c_str()) : 0;
    return a;
}

bool MoveLedgerRecords(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;
    std::string bytes;
    {
        RecordFile src(from, ChargeRecord::Length);
        if (!src.open()) return false;
        bytes = src.readAllBytes();
    }
    // Rounds down to whole records, so a partial one at the end is not copied.
    const std::size_t whole = bytes.size() / ChargeRecord::Length * ChargeRecord::Length;
    if (whole > 0) {
        RecordFile dst(to, ChargeRecord::Length);
        if (!dst.open() || dst.readOnly()) return false;
        // Taken before the first write, as the base for both the new record numbers and the final
        // check: with 5 records there and 3 to add, the writes go to 6, 7 and 8 and the count must
        // end at 8.
        const std::int64_t before = dst.count();
        for (std::size_t at = 0; at < whole; at += ChargeRecord::Length)
            if (!dst.write(before + 1 + static_cast<std::int64_t>(at / ChargeRecord::Length),
                           bytes.substr(at, ChargeRecord::Length)))
                return false;
        // The new records must be on disk before the source is deleted; otherwise a crash between
        // the two could lose them from both files.
        if (::fsync(dst.fd()) != 0) return false;
        if (dst.count() != before + static_cast<std::int64_t>(whole / ChargeRecord::Length)) return false;
    }
    // Every whole record is in the other ledger now.
    fs::remove(from, ec);
    return !ec;
}

}  // namespace quill
