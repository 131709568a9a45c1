/*
 * Keeps the list of debited bank accounts, one file in the data root that is read and rewritten
 * whole. Records pass through decode and encode, and a search reads the full list afresh each
 * time, with no copy kept between calls. A single record is replaced or appended by rewriting the
 * file's bytes, while RewriteEFTAccounts swaps in a new list and keeps the former one beside it.
 * Account numbers stay scrambled in the record and are converted only on request, using the shift
 * held in the run state.
 */
#include "books/EFTAccountRecord.h"

#include "books/RecordLayout.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "core/RunState.h"

namespace quill {

// The offsets follow from the widths that encode pads to: 40+9+20+1+30+6+8+6 = 120. A width
// changed in one must be changed in the other, with all later offsets.
EFTAccountRecord EFTAccountRecord::decode(std::string_view raw) {
    EFTAccountRecord r;
    r.HolderName = FieldAt(raw, 0, 40);
    r.RoutingNumber = FieldAt(raw, 40, 9);
    r.BankAccountNumber = FieldAt(raw, 49, 20);
    r.AccountType = FieldAt(raw, 69, 1);
    r.AccountName = FieldAt(raw, 70, 30);
    r.AccountKey = FieldAt(raw, 100, 6);
    r.Reserved = FieldAt(raw, 106, 8);
    r.Tail = FieldAt(raw, 114, 6);
    return r;
}

std::string EFTAccountRecord::encode() const {
    std::string out;
    out.reserve(Length);
    out += PadField(HolderName, 40);
    out += PadField(RoutingNumber, 9);
    out += PadField(BankAccountNumber, 20);
    out += PadField(AccountType, 1);
    out += PadField(AccountName, 30);
    out += PadField(AccountKey, 6);
    out += PadField(Reserved, 8);
    out += PadField(Tail, 6);
    return out;
}

std::string EFTAccountRecord::key() const { return Trim(AccountKey); }

std::string EFTAccountRecord::clearNumber(const RunState& s) const {
    // The shift must be the one setClearNumber used when the number was stored, or other digits
    // come out.
    return UnscrambleBankAccountNumber(BankAccountNumber, s.NumberScrambleShift);
}

void EFTAccountRecord::setClearNumber(const RunState& s, std::string_view clear) {
    BankAccountNumber = ScrambleBankAccountNumber(clear, 20, s.NumberScrambleShift);
}

std::string EFTAccountRecord::maskedNumber(const RunState& s) const { return MaskedAccountNumber(clearNumber(s)); }

std::filesystem::path EFTAccountFilePath(const RunState& s) {
    return FindNoCasePath(s.DataRoot, EFTAccountRecord::FileName);
}

std::filesystem::path OldEFTAccountFilePath(const RunState& s) {
    return FindNoCasePath(s.DataRoot, EFTAccountRecord::OldFileName);
}
std::filesystem::path EFTAccountTempPath(const RunState& s) { return FindNoCasePath(s.DataRoot, "EFTRec.TMP"); }
// The new list is written completely before the present file is touched; two renames then move the
// old file aside and the new one in.
bool RewriteEFTAccounts(const RunState& s, const std::vector<EFTAccountRecord>& records) {
    std::string bytes;
    for (const EFTAccountRecord& r : records) bytes += r.encode();
    const auto file = EFTAccountFilePath(s);
    const auto tmp = EFTAccountTempPath(s);
    const auto copy = EFTAccountCopyPath(s);
    bool ok = WriteFileAtomic(tmp, bytes);
    std::error_code ec;
    if (ok) {
        // Its error is not looked at, since there may be no earlier copy; the rename that follows
        // sets ec anew.
        std::filesystem::remove(copy, ec);
        std::filesystem::rename(file, copy, ec);
        ok = !ec;
        if (ok) {
            std::filesystem::rename(tmp, file, ec);
            ok = !ec;
            if (!ok) std::filesystem::rename(copy, file, ec);   // the list stays as it was
        }
    }
    // Only the scratch file is dropped, and ok is already settled, so this removal cannot change
    // the result.
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

void NoteRemovedEFTAccount(const RunState& s, const EFTAccountRecord& rec, const std::string& date) {
    AppendToFile(FindNoCasePath(s.DataRoot, "XEFTNames.DAT"),
                 WriteQuotedLine({QItem(Trim(rec.AccountName) + ", No. " + PadField(rec.AccountKey, 6) + ", " + date)}));
}

std::filesystem::path EFTAccountCopyPath(const RunState& s) { return FindNoCasePath(s.DataRoot, "CopyOfEFTRec.dat"); }

std::vector<EFTAccountRecord> ReadEFTAccounts(RunState& s) {
    const auto p = EFTAccountFilePath(s);
    TouchFile(p);
    std::vector<EFTAccountRecord> out;
    const std::string bytes = ReadWholeFile(p).value_or("");
    const std::size_t n = bytes.size() / EFTAccountRecord::Length;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(EFTAccountRecord::decode(std::string_view(bytes).substr(k * EFTAccountRecord::Length,
                                                                              EFTAccountRecord::Length)));
    return out;
}

bool WriteEFTAccount(RunState& s, long recNo, const EFTAccountRecord& rec) {
    if (recNo < 1) return false;
    const auto p = EFTAccountFilePath(s);
    TouchFile(p);
    std::string bytes = ReadWholeFile(p).value_or("");
    // Cuts off a partial record so that an append starts on a record boundary: 250 bytes shrink to
    // 240, and record 3 begins at byte 240.
    bytes.resize(bytes.size() / EFTAccountRecord::Length * EFTAccountRecord::Length);
    const std::size_t count = bytes.size() / EFTAccountRecord::Length;
    // One past the end is the furthest allowed, so no gap of undefined records can arise.
    if (static_cast<std::size_t>(recNo) > count + 1) return false;
    const std::string r = rec.encode();
    if (static_cast<std::size_t>(recNo) == count + 1) bytes += r;
    else bytes.replace(static_cast<std::size_t>(recNo - 1) * EFTAccountRecord::Length, EFTAccountRecord::Length, r);
    return WriteFileAtomic(p, bytes);
}

std::optional<EFTAccountRecord> FindEFTAccount(RunState& s, const std::string& key) {
    std::optional<EFTAccountRecord> found;
    // There is no early exit: a later record with the same key replaces the one found before.
    for (auto& r : ReadEFTAccounts(s))
        if (r.key() == key) found = r;
    return found;
}

bool IsEFTAccount(RunState& s, const std::string& key) {
    if (s.DataRoot.empty()) return false;
    std::error_code ec;
    // Checked first because the search creates a missing file, and a mere question should not
    // leave one behind.
    if (!std::filesystem::exists(EFTAccountFilePath(s), ec)) return false;
    return FindEFTAccount(s, key).has_value();
}

}  // namespace quill
