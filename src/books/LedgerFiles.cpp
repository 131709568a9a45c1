#include "books/LedgerFiles.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace fs = std::filesystem;

std::string LedgerFileName(AccountKind kind, int number) {
    return std::string(kind == AccountKind::Family ? "FM" : "ST") + std::to_string(number) + ".DAT";
}

LedgerFile::LedgerFile(const std::filesystem::path& locationFolder, AccountKind kind, int number)
    : path_(FindNoCasePath(locationFolder, LedgerFileName(kind, number))) {}

std::int64_t LedgerFile::count() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (ec) return 0;
    return static_cast<std::int64_t>(size / ChargeRecord::Length);
}

std::vector<ChargeRecord> LedgerFile::readAll() const { return ReadAllRecords<ChargeRecord>(path_); }

std::int64_t LedgerFile::append(const ChargeRecord& rec) const {
    RecordFile f(path_, ChargeRecord::Length);
    if (!f.open()) return 0;
    return f.append(rec.encode());
}

RecordFile LedgerFile::file() const { return RecordFile(path_, ChargeRecord::Length); }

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
    fs::remove(path_, ec);
    return !ec;
}

bool LedgerFile::cutTo(std::uintmax_t bytes) const {
    std::error_code ec;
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

bool IsLedgerFileName(std::string_view name) {
    if (name.size() < 7) return false;
    if (!EqualsNoCase(name.substr(0, 2), "ST") && !EqualsNoCase(name.substr(0, 2), "FM")) return false;
    if (!EqualsNoCase(name.substr(name.size() - 4), ".DAT")) return false;
    const std::string_view digits = name.substr(2, name.size() - 6);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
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
    const std::size_t whole = bytes.size() / ChargeRecord::Length * ChargeRecord::Length;
    if (whole > 0) {
        RecordFile dst(to, ChargeRecord::Length);
        if (!dst.open() || dst.readOnly()) return false;
        const std::int64_t before = dst.count();
        for (std::size_t at = 0; at < whole; at += ChargeRecord::Length)
            if (!dst.write(before + 1 + static_cast<std::int64_t>(at / ChargeRecord::Length),
                           bytes.substr(at, ChargeRecord::Length)))
                return false;
        if (::fsync(dst.fd()) != 0) return false;
        if (dst.count() != before + static_cast<std::int64_t>(whole / ChargeRecord::Length)) return false;
    }
    // Every whole record is in the other ledger now.
    fs::remove(from, ec);
    return !ec;
}

}  // namespace quill
