/*
 * Translates transactions between file bytes and records, for the current format and the older one
 * it replaces. Both record types run the same two field helpers, so a change to either helper
 * alters both formats. TransactionFields reads just the leading part when the apportioning is not
 * needed. ConvertTransactionFile joins the two formats: it decodes old records, copies them field
 * by field and writes them out in the current form.
 */
#include "books/TransactionRecord.h"

#include <algorithm>
#include <system_error>

#include "common/Bytes.h"
#include "common/Files.h"

namespace quill {

namespace {

// Date .. Method: the leading fields both records share.
template <class Rec, class IO>
void LeadingLayout(Rec& r, IO& io) {
    io.date(r.PostingDate);
    io.i16(r.Account);
    io.str(r.Reference, 16);
    io.money(r.TotalPaid);
    io.i16(r.Category);
    io.money(r.Amount);
    io.money(r.Tax);
    io.str(r.Memo, 12);
    io.i16(r.Method);
}

// All classes come first and then all amounts, not in pairs. The loops cover the whole arrays,
// slot 0 included, so the array lengths in the record type decide how many bytes are used.
template <class Rec, class IO>
void ApportionLayout(Rec& r, IO& io) {
    for (auto& c : r.ApportionClasses) io.i16(c);
    for (auto& a : r.ApportionAmounts) io.money(a);
    io.str(r.Reserved, 4);
}

}  // namespace

template <class Self, class IO>
void TransactionRecord::layout(Self& r, IO& io) {
    LeadingLayout(r, io);
    ApportionLayout(r, io);
}

TransactionRecord TransactionRecord::decode(std::string_view raw) { return DecodeRecord<TransactionRecord>(raw); }
TransactionRecord TransactionRecord::decode(std::string_view raw, int& damagedAmounts) {
    return DecodeRecord<TransactionRecord>(raw, '\0', damagedAmounts);
}
int TransactionRecord::decodeInto(std::string_view raw, TransactionRecord& into) {
    return DecodeRecordInto(raw, into, '\0');
}
std::string TransactionRecord::encode() const { return EncodeRecord(*this); }

// Runs the leading fields alone, so the damaged count covers TotalPaid, Amount and Tax but no
// apportioned amount. Bytes beyond one record are ignored.
TransactionFields TransactionFields::of(std::string_view raw) {
    TransactionFields f;
    FieldReader r(raw.substr(0, std::min(raw.size(), TransactionRecord::Length)), TransactionRecord::Length, '\0');
    LeadingLayout(f, r);
    // Reserved is the last field of the layout, so it can be taken from the final 4 bytes without
    // reading the apportioning before it. A shorter record leaves it at its default.
    if (raw.size() >= TransactionRecord::Length) f.Reserved = raw.substr(TransactionRecord::Length - 4, 4);
    f.DamagedAmounts = r.damagedAmounts();
    return f;
}

template <class Self, class IO>
void OldTransactionRecord::layout(Self& r, IO& io) {
    LeadingLayout(r, io);
    ApportionLayout(r, io);
}

OldTransactionRecord OldTransactionRecord::decode(std::string_view raw) {
    return DecodeRecord<OldTransactionRecord>(raw, ' ');
}

TransactionRecord TransactionFromOld(const OldTransactionRecord& old) {
    TransactionRecord t;
    t.PostingDate = old.PostingDate;
    t.Account = old.Account;
    t.Reference = old.Reference;
    t.TotalPaid = old.TotalPaid;
    t.Category = old.Category;
    t.Amount = old.Amount;
    t.Tax = old.Tax;
    t.Memo = old.Memo;
    t.Method = old.Method;
    // Entries 1 to 15 are carried over; slot 0 of both arrays keeps the new record's default.
    for (std::size_t i = 1; i <= 15; ++i) {
        t.ApportionClasses[i] = old.ApportionClasses[i];
        t.ApportionAmounts[i] = old.ApportionAmounts[i];
    }
    t.Reserved = old.Reserved;
    return t;
}

RecordFile OpenTransactionFile(const std::filesystem::path& locationFolder, FileOutcome& outcome) {
    return OpenRecordFileOf<TransactionRecord>(locationFolder, outcome);
}

std::optional<long> ConvertTransactionFile(const std::filesystem::path& folder) {
    const auto trans = RecordFilePath<TransactionRecord>(folder);
    const auto kept = FindNoCasePath(folder, OldTransactionRecord::KeptCopyName);
    std::error_code ec;
    // The old bytes are set aside before the file is replaced, and an existing copy is never
    // overwritten. A run repeated after the replacement thus decodes the old bytes again, not
    // records already converted.
    if (!std::filesystem::exists(kept, ec) && !WriteFileAtomic(kept, ReadWholeFile(trans).value_or(std::string())))
        return std::nullopt;
    const std::string old = ReadWholeFile(kept).value_or(std::string());
    // Whole division leaves out a partial record at the end, so it is neither converted nor
    // counted.
    const std::size_t n = old.size() / OldTransactionRecord::Length;
    std::string out;
    out.reserve(n * TransactionRecord::Length);
    for (std::size_t k = 0; k < n; ++k)
        out += TransactionFromOld(OldTransactionRecord::decode(
                                      std::string_view(old).substr(k * OldTransactionRecord::Length,
                                                                   OldTransactionRecord::Length)))
                   .encode();
    if (!WriteFileAtomic(trans, out)) return std::nullopt;
    return static_cast<long>(n);
}

}  // namespace quill
