/*
 * Lays out two year folders side by side and fills rs so that the receipts can draw on one of them
 * or both. The active year is written through the usual helpers and opened; the earlier one is
 * written record by record straight into its own folder, since those helpers serve the active
 * location. The payments are chosen around the edges of calendar year 2026, and the sums in the
 * receipt tests follow from them.
 */
#pragma once
// Two school years of one location for the calendar-year receipts: 2026-27 (active) and
// 2025-26, both holding payments dated in 2026. Categories: 1 Tuition and 3 Recital are
// tuition, 2 Costumes and 5 Books are not, 4 is not in use.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "books/TransactionRecord.h"
#include "posting/IncomeCategories.h"
#include "records/RecordFiles.h"

namespace quill::test {

// A cash payment of a single category, so the total paid equals the amount. A negative account is
// a family's, as in the other transaction files, and a negative amount is a refund.
inline TransactionRecord Paid(int y, int m, int d, int account, int category, const char* amount) {
    TransactionRecord r;
    r.PostingDate = DateTime::fromYmd(y, m, d);
    r.Account = static_cast<std::int16_t>(account);
    r.Category = static_cast<std::int16_t>(category);
    r.Amount = *Money::parse(amount);
    r.TotalPaid = r.Amount;
    r.Reference = PadField("Cash", 16);
    r.Memo = PadField("", 12);
    r.Method = 4;
    return r;
}

struct TaxReceiptsFixture : ProgramFixture {
    TaxReceiptsFixture() : ProgramFixture(FolderLayout{"", "2026-27/STUDIO1"}) {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[1] = "Main Studio";
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 1;
        rs.YearList[1] = "2025-26";
        rs.YearList[2] = "2026-27";
        rs.AccessLevel = 2;
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "Tuition");
        // The kind "T" makes a category tuition: it is ticked when the window loads, and its
        // payments go into the one TUITION line of the receipt.
        cats.Kinds[1] = "T";
        cats.Labels[2] = CategoryLabel(2, "Costumes");
        cats.Labels[3] = CategoryLabel(3, "Recital");
        cats.Kinds[3] = "T";
        cats.Labels[5] = CategoryLabel(5, "Books");
        EXPECT_TRUE(cats.write(rs.LocationFolder));

        StudentRecord hazel = MakeStudent(38, {.name = "Ashdown, Hazel"});
        hazel.Guardian = "Ruth Ashdown";
        hazel.BirthDate = DateTime::fromYmd(2015, 4, 9);
        StudentRecord ivy = MakeStudent(40, {.name = "Baker, Ivy"});
        ivy.FamilyNo = 12;
        ivy.BirthDate = DateTime::fromYmd(2016, 1, 2);
        StudentRecord jon = MakeStudent(41, {.name = "Baker, Jon"});
        jon.FamilyNo = 12;
        jon.BirthDate = DateTime::fromYmd(2018, 11, 30);
        StudentRecord kim = MakeStudent(39, {.name = "Cole, Kim"});
        FamilyRecord baker = MakeFamily(12, {40, 41});
        baker.Name = "Baker, Tom";
        baker.MailingName = "Mr. & Mrs. Tom Baker";
        writeStudents({hazel, ivy, kim, jon});
        writeFamilies({baker});
        // For 2026 this gives Hazel 100 + 20 = 120 of tuition, 40 - 55 = -15 of costumes and 12.50
        // of books, and family 12 has 150 of tuition.
        writeRecords("TRANS.DAT", std::vector<TransactionRecord>{
            Paid(2026, 9, 1, 38, 1, "100"),
            Paid(2026, 9, 1, 38, 2, "40"),
            Paid(2026, 10, 1, 38, 2, "-55"),      // a refund larger than the costume paid this year
            Paid(2026, 12, 31, 38, 3, "20"),      // the last day counts
            Paid(2027, 1, 1, 38, 1, "100"),       // the next calendar year does not
            Paid(2026, 11, 2, 38, 5, "12.50"),
            Paid(2026, 9, 5, -12, 1, "150"),
            Paid(2026, 9, 5, -12, 2, "30"),
            Paid(2026, 9, 6, 0, 1, "500"),        // no account: never on a receipt
            Paid(2026, 9, 7, 40, 1, "9"),         // paid in the member's own number this year
        });

        // The year before: the spring of 2026.
        const auto before = rs.DataRoot / "2025-26" / "STUDIO1";
        std::filesystem::create_directories(before);
        // In the earlier year Ivy has no family yet, so her payments of that time stand under her
        // own number 40.
        StudentRecord ivyBefore = MakeStudent(40, {.name = "Baker, Ivy"});
        // The assertion is wrapped in a lambda because a fatal one cannot be used directly in a
        // constructor.
        auto write = [&](const char* name, std::size_t len, const std::vector<std::string>& raws) {
            ASSERT_TRUE(RecordFile::rebuild(before / name, len, raws));
        };
        write("STUDENTS.DAT", StudentRecord::Length, {hazel.encode(), ivyBefore.encode()});
        write("FAMILY.DAT", FamilyRecord::Length, {baker.encode()});
        // Adds 80 of tuition and 25 of costumes for Hazel, 60 for the family and 45 for Ivy. The
        // 70 of December 2025 must never be counted for 2026.
        write("TRANS.DAT", TransactionRecord::Length,
              {Paid(2026, 3, 1, 38, 1, "80").encode(), Paid(2026, 4, 1, 38, 2, "25").encode(),
               Paid(2025, 12, 1, 38, 1, "70").encode(), Paid(2026, 2, 1, -12, 3, "60").encode(),
               Paid(2026, 2, 2, 40, 1, "45").encode()});

        openFiles();
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrinterCopies = 0;
    }
};

}  // namespace quill::test
