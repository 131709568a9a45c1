#include "books/ChargeRecord.h"

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"

namespace quill {

template <class Self, class IO>
void ChargeRecord::layout(Self& r, IO& io) {
    io.date(r.ChargeDate);
    io.i16(r.Category);
    io.money(r.Amount);
    io.str(r.Description, 16);
}

ChargeRecord ChargeRecord::decode(std::string_view raw) { return DecodeRecord<ChargeRecord>(raw, ' '); }
ChargeRecord ChargeRecord::decode(std::string_view raw, int& damagedAmounts) {
    return DecodeRecord<ChargeRecord>(raw, ' ', damagedAmounts);
}
std::string ChargeRecord::encode() const { return EncodeRecord(*this); }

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

}  // namespace quill
