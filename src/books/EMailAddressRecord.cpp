/*
 * Reads, searches and rewrites the address files of students and families, which share one record
 * format and differ only in file name. Searches work on a list already read, so the caller reads
 * once and can look up many accounts. Record numbers start at 1 and are positions in the file:
 * after a removal the later ones move down, and numbers found earlier must be looked up again. One
 * removal goes by position and keeps a backup; the other goes by account number and keeps none.
 */
#include "books/EMailAddressRecord.h"

#include <system_error>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

template <class Self, class IO>
void EMailAddressRecord::layout(Self& r, IO& io) {
    io.i16(r.AccountNumber);
    io.str(r.Address1, 40);
    io.str(r.Address2, 40);
}

EMailAddressRecord EMailAddressRecord::decode(std::string_view raw) { return DecodeRecord<EMailAddressRecord>(raw, ' '); }
std::string EMailAddressRecord::encode() const { return EncodeRecord(*this); }

std::filesystem::path EMailAddressFile(const RunState& rs, bool family) {
    return FindNoCasePath(rs.DataRoot, family ? FamilyEMailFileName : StudentEMailFileName);
}

std::vector<EMailAddressRecord> ReadEMailAddresses(const std::filesystem::path& file) {
    return ReadAllRecords<EMailAddressRecord>(file);
}

std::vector<EMailAddressRecord> ReadEMailAddresses(const RunState& rs, bool family) {
    return ReadEMailAddresses(EMailAddressFile(rs, family));
}

// Stops at the account's first record even if its address is blank, whereas MainEMailAddress goes
// on to one with "@"; the two can therefore settle on different records.
long FindEMailAddress(const std::vector<EMailAddressRecord>& records, int account) {
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k].AccountNumber == account) return static_cast<long>(k + 1);
    return 0;
}

std::string MainEMailAddress(const std::vector<EMailAddressRecord>& records, int account) {
    for (const auto& r : records)
        if (r.AccountNumber == account && r.hasMainAddress()) return Trim(r.Address1);
    return {};
}

bool WriteEMailAddress(const std::filesystem::path& file, long recordNo, const EMailAddressRecord& record) {
    RecordFile f(file, EMailAddressRecord::Length);
    if (!f.open()) return false;
    return f.write(recordNo, record.encode());
}

bool RemoveEMailAddress(const RunState& rs, bool family, long recordNo) {
    const auto file = EMailAddressFile(rs, family);
    const auto records = ReadEMailAddresses(file);
    std::string kept;
    // Record numbers are k + 1, so 0 matches nothing and every record is kept.
    for (std::size_t k = 0; k < records.size(); ++k)
        if (static_cast<long>(k + 1) != recordNo) kept += records[k].encode();
    const auto scratch = FindNoCasePath(rs.DataRoot, family ? "FmRd2.tmp" : "StRd2.tmp");
    const auto backup = FindNoCasePath(rs.DataRoot, family ? "CopyOfFmRd2.DAT" : "CopyOfStRd2.DAT");
    if (!WriteFileAtomic(scratch, kept)) return false;
    std::error_code ec;
    // With no file yet there is nothing to back up, and the rename below simply puts the scratch
    // file there.
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return false;   // no backup: the file stays as it was
    }
    // The scratch copy takes the file's place in one step (the file is never missing).
    std::filesystem::rename(scratch, file, ec);
    return !ec;
}

namespace {

std::int16_t NumberAt(std::string_view raw) {
    if (raw.size() < 2) return 0;
    // Low byte first, each taken as unsigned so that a high bit does not spread: bytes 44 and 1
    // give 44 + 256 = 300.
    return static_cast<std::int16_t>(static_cast<unsigned char>(raw[0]) | (static_cast<unsigned char>(raw[1]) << 8));
}

}  // namespace

bool RemoveEMailAddressesOf(const RunState& rs, bool family, int number) {
    const std::filesystem::path path = EMailAddressFile(rs, family);
    const std::size_t length = EMailAddressRecord::Length;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return true;
    // Records are copied as raw bytes, with only the number read, so those kept stay exactly as
    // they were stored. A partial record at the end is not carried over.
    std::string kept;
    for (std::size_t at = 0; at + length <= bytes->size(); at += length)
        if (NumberAt(std::string_view(*bytes).substr(at, length)) != number) kept += bytes->substr(at, length);
    // Equal size means nothing was left out, so the file is not rewritten.
    if (kept.size() == bytes->size()) return true;
    return WriteFileAtomic(path, kept);
}

long NextEMailAddressRecord(const std::filesystem::path& file) {
    RecordFile f(file, EMailAddressRecord::Length);
    // Three records give 4, and an empty file gives 1, so 0 is free to report a failed open.
    return f.open() ? static_cast<long>(f.count()) + 1 : 0;
}

std::vector<EMailAddressRecord> ReadEMailAddressesMakingFile(const RunState& rs, bool family) {
    RecordFile file(EMailAddressFile(rs, family), EMailAddressRecord::Length);
    std::vector<std::string> raws;
    // Opening through RecordFile is what makes a missing file; if it fails, the list is simply
    // empty.
    if (file.open()) raws = file.readAll();
    file.close();
    std::vector<EMailAddressRecord> out;
    out.reserve(raws.size());
    for (const std::string& raw : raws) out.push_back(EMailAddressRecord::decode(raw));
    return out;
}

}  // namespace quill
