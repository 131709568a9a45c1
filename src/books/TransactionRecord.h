#pragma once
// A transaction of "TRANS.DAT" in the location folder (330 bytes, record number = transaction
// number), the 230-byte record of the older file it replaced, and the opening of the file.
// Text fields hold the stored bytes with their padding.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/RecordFile.h"

namespace quill {

struct TransactionRecord {
    static constexpr std::size_t Length = 330;
    static constexpr std::string_view FileName = "TRANS.DAT";
    // The name a backup makes it under, empty, when the location has none, and the name of its
    // copy at a restore point.
    static constexpr const char* CopyName = "Trans.dat";

    DateTime PostingDate;                            // date part of IncomeDate when saved
    std::int16_t Account = 0;                        // student number, family number negated, 0
    std::string Reference;                           // 16
    Money TotalPaid;
    std::int16_t Category = 0;                       // 1..20; 21..30 non-student; 0 when voided
    Money Amount;                                    // tax included
    Money Tax;
    std::string Memo;                                // 12
    std::int16_t Method = 0;                         // 0 Visa .. 7 EFT
    std::array<std::int16_t, 26> ApportionClasses{};  // [0] written 0; [1..25] class numbers
    std::array<Money, 26> ApportionAmounts{};         // [0] written 0
    std::string Reserved = std::string(4, ' ');

    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static TransactionRecord decode(std::string_view raw);
    // The same, and how many amounts lay beyond any school's (read as 0): damaged when above 0.
    static TransactionRecord decode(std::string_view raw, int& damagedAmounts);
    // The same decoded into `into`, whose strings keep their room; returns the damaged amounts.
    static int decodeInto(std::string_view raw, TransactionRecord& into);
    std::string encode() const;
};

// The leading fields of a transaction (date .. method), read where its bytes lie: the text
// fields point into them. What the income reports read of a transaction they hold as bytes.
struct TransactionFields {
    DateTime PostingDate;
    std::int16_t Account = 0;
    std::string_view Reference;                      // 16
    Money TotalPaid;
    std::int16_t Category = 0;
    Money Amount;
    Money Tax;
    std::string_view Memo;                           // 12
    std::int16_t Method = 0;
    std::string_view Reserved;                       // 4, the record's last bytes
    int DamagedAmounts = 0;                          // amounts beyond any school's, read as 0

    // `raw` is a whole record (TransactionRecord::Length bytes) that outlives the fields.
    static TransactionFields of(std::string_view raw);
};

// A record of the older transaction file (230 bytes): the same fields with 16 apportion slots.
struct OldTransactionRecord {
    static constexpr std::size_t Length = 230;
    static constexpr std::string_view FileName = "TRANS.DAT";
    // The old file kept whole when it is converted.
    static constexpr std::string_view KeptCopyName = "TRANSOld.DAT";

    DateTime PostingDate;
    std::int16_t Account = 0;
    std::string Reference;                           // 16
    Money TotalPaid;
    std::int16_t Category = 0;
    Money Amount;
    Money Tax;
    std::string Memo;                                // 12
    std::int16_t Method = 0;
    std::array<std::int16_t, 16> ApportionClasses{};
    std::array<Money, 16> ApportionAmounts{};
    std::string Reserved = std::string(4, ' ');

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    // A short record is filled with blanks.
    static OldTransactionRecord decode(std::string_view raw);
};

// The record an old one becomes: every field kept; apportion slots 1 to 15 copied, slot 0 and
// slots 16 to 25 zero.
TransactionRecord TransactionFromOld(const OldTransactionRecord& old);

// Opens TRANS.DAT of the folder for reading and writing (created when missing).
RecordFile OpenTransactionFile(const std::filesystem::path& locationFolder, FileOutcome& outcome);

// Converts the older transaction file of the folder: it is first kept whole as "TRANSOld.DAT"
// (once; when that copy exists it is the source, so a conversion stopped half-way starts again
// from the old records), then TRANS.DAT is replaced by the converted records. The number of
// records written, or nullopt when a file could not be written.
std::optional<long> ConvertTransactionFile(const std::filesystem::path& locationFolder);

}  // namespace quill
