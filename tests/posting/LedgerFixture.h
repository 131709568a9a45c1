/*
 * Builds fixed-length records in memory and writes them out as whole data files, so a test starts
 * from known contents. Charge and Payment only return records; writeLedger and writeTrans encode a
 * list and rebuild the file in the location folder from it. ledgerRecord and trans then decode one
 * record by position, so the file has to exist first.
 */
#pragma once
// The posting fixture with ledger and transaction records laid down directly, for the tests of
// the account ledger, its changes and voids, and its printing and e-mail.
#include "PostingFixture.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "posting/PaymentEntry.h"
#include "posting/PostingRules.h"
#include "books/TransactionRecord.h"

namespace quill::test {

// The parse result is dereferenced unchecked, so text must be a valid amount.
inline Money Mo(const char* text) { return *Money::parse(text); }

struct LedgerFixture : PostingFixture {
    LedgerFixture() {
        // Pins the date that ends up in output such as AcctLedgerST26-09-14-2026.txt.
        tp.clock.setYmdHms(2026, 9, 14);
        st.AccessLevel = 2;
    }

    static ChargeRecord Charge(DateTime d, int category, const char* amount, const std::string& memo) {
        ChargeRecord c;
        c.ChargeDate = d;
        c.Category = static_cast<std::int16_t>(category);
        c.Amount = Mo(amount);
        c.Description = PadField(memo, 16);
        return c;
    }
    // A payment allocation as the payment window writes it (tax split and the Reserved note).
    TransactionRecord Payment(DateTime d, int account, int category, const char* paid, const char* total,
                              const std::string& reference, const std::string& memo, std::int16_t method = 3) {
        TransactionRecord t;
        t.PostingDate = d;
        t.Account = static_cast<std::int16_t>(account);
        t.Reference = PadField(reference, 16);
        t.TotalPaid = Mo(total);
        t.Category = static_cast<std::int16_t>(category);
        // Only paid is split, at the category's sample rate; total goes into TotalPaid whole.
        const TaxSplit split = SplitTax(Mo(paid), SampleCategories().rate(category));
        t.Amount = split.Amount;
        t.Tax = split.Tax;
        t.Memo = PadField(memo, 12);
        t.Method = method;
        t.Reserved = PadField(PaidCorrectionText(Mo(paid), split.Amount), 4);
        return t;
    }
    void writeLedger(const std::string& name, const std::vector<ChargeRecord>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / name, ChargeRecord::Length, raws));
    }
    void writeTrans(const std::vector<TransactionRecord>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "TRANS.DAT", TransactionRecord::Length, raws));
    }
    ChargeRecord ledgerRecord(const std::string& name, int k) {
        // k counts from 1: record 2 starts at byte 34. A start beyond the end of the file makes
        // substr throw.
        return ChargeRecord::decode(file(name).substr(static_cast<std::size_t>(k - 1) * 34, 34));
    }
    TransactionRecord trans(int k) {
        // Also counted from 1, so record 3 starts at byte 660.
        return TransactionRecord::decode(file("TRANS.DAT").substr(static_cast<std::size_t>(k - 1) * 330, 330));
    }
};

}  // namespace quill::test
