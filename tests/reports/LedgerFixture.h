/*
 * Puts a small set of income data on disk and fills the program state rs to match, so that queries
 * and reports can run against real files. The constructor writes the categories, then the student
 * and the family, opens the files, readies the printer and writes the transactions last. A derived
 * fixture's constructor runs after all this and can use the same write helpers to put its own
 * records in place of these.
 */
#pragma once
// A location with income categories, a student, a family and a few transactions: a check
// split over two categories, a family's cash, a voided payment, non-student income and a
// payment of a student no longer on file.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "books/TransactionRecord.h"
#include "posting/IncomeCategories.h"
#include "posting/NonStudentIncome.h"
#include "records/RecordFiles.h"

namespace quill::test {

// Builds one transaction from plain values. The amounts must be text that Money::parse accepts, as
// its result is used unchecked, and account and category must fit 16 bits. The account is positive
// for a student, negative for a family and 0 for neither.
inline TransactionRecord Trans(DateTime date, int account, int category, const char* amount, const char* tax,
                               const char* total, const char* reference, const char* memo, int method) {
    TransactionRecord r;
    r.PostingDate = date;
    r.Account = static_cast<std::int16_t>(account);
    r.Category = static_cast<std::int16_t>(category);
    r.Amount = *Money::parse(amount);
    r.Tax = *Money::parse(tax);
    r.TotalPaid = *Money::parse(total);
    r.Reference = PadField(reference, 16);
    r.Memo = PadField(memo, 12);
    r.Method = static_cast<std::int16_t>(method);
    return r;
}

struct IncomeLedgerFixture : ProgramFixture {
    IncomeLedgerFixture() {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[1] = "Main Studio";
        rs.ActiveYear = "2026-27";
        rs.AccessLevel = 2;
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "Tuition");
        cats.Labels[2] = CategoryLabel(2, "Costumes");
        EXPECT_TRUE(cats.write(rs.LocationFolder));
        NonStudentCategories other = NonStudentCategories::NewYear();
        other.Names[1] = PadField("Books", 9);
        EXPECT_TRUE(other.write(rs.LocationFolder));
        writeStudents({MakeStudent(38, {.name = "Ashdown, Hazel"})});
        writeFamilies({MakeFamily(12, {})});
        openFiles();
        // The printouts take the stored font without a question.
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(rs), CourierFontChoices({-32}, 8)));
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrinterCopies = 0;
        rs.PrintFontSize = 8;
        writeTrans(Sample());
    }

    // The first two rows are one check of 60, split 50 + 10; both carry the full total, and the
    // 0.75 tax is not added to it.
    static std::vector<TransactionRecord> Sample() {
        const DateTime d10 = DateTime::fromYmd(2026, 9, 10), d11 = DateTime::fromYmd(2026, 9, 11),
                       d12 = DateTime::fromYmd(2026, 9, 12), d13 = DateTime::fromYmd(2026, 9, 13);
        return {Trans(d10, 38, 1, "50", "0", "60", "1234", "Thanks", 3),
                Trans(d10, 38, 2, "10", "0.75", "60", "1234", "", 3),
                Trans(d11, -12, 1, "25", "0", "25", "Cash", "", 4),
                Trans(d12, 0, 0, "0", "0", "0", "Void 09/12/2026", "Void S-38", 0),
                Trans(d12, 0, 21, "5", "0.40", "5", "Cash", "", 4),
                Trans(d13, 99, 1, "30", "0", "30", "EFT", "", 7)};
    }

    // The place in the list is the transaction's number in the reports, so inserting a row
    // renumbers those after it.
    void writeTrans(const std::vector<TransactionRecord>& list) { writeRecords("TRANS.DAT", list); }
};

}  // namespace quill::test
