#pragma once
// Calendar-year receipts: what a student or a family paid in one calendar year in the ticked
// income categories, taken from one or two school years' transaction files (a school year
// spans two calendar years), shown as lines on screen or printed as one official receipt page
// per account. Each school year's TRANS.DAT is read once per run and summed per account and
// category for the calendar year; every receipt of the run is made from those sums.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "books/StudentRecord.h"
#include "books/TransactionRecord.h"
#include "common/Money.h"

namespace quill {

struct RunState;

// The twenty categories as the receipts see them, from MONTHS.DAT of the current school year
// (also for a second school year's transactions).
struct ReceiptCategories {
    std::array<std::string, 21> Lines{};   // 1..20: the 12-character label lines
    std::array<std::string, 21> Names{};   // 1..20: characters 4 to 12 of the line (9)
    std::array<std::string, 21> Kinds{};   // 1..20: "T" tuition

    static ReceiptCategories read(const std::filesystem::path& locationFolder);
    bool unused(int c) const;    // the name begins with "--"
    bool tuition(int c) const;   // kind "T"
};

// The sums of one school year's transactions dated in one calendar year, per account (student
// number, family number negated) and category 1..20. Voids and non-student income (account 0)
// are never summed.
class CalendarYearSums {
public:
    using Sums = std::array<Money, 21>;
    static CalendarYearSums of(const std::vector<TransactionRecord>& records, std::string_view calendarYear);
    // TRANS.DAT of the folder, read once; a missing file sums nothing.
    static CalendarYearSums read(RunState& rs, const std::filesystem::path& locationFolder,
                                 std::string_view calendarYear);
    // nullptr when the account paid nothing in the year.
    const Sums* account(int account) const;

private:
    // A transaction summed when it is dated in the year (`year`: its number, -1 when the text is
    // not four digits).
    void add(const TransactionRecord& r, int year, std::string_view calendarYear);
    std::unordered_map<int, Sums> sums_;
};

// What one receipt shows.
struct ReceiptTotals {
    Money Tuition;                          // every ticked tuition category together
    std::array<Money, 21> Categories{};     // each ticked other category
    Money Total;                            // tuition plus the category lines shown

    // Adds one school year's sums of the account (ticked categories only).
    void add(const CalendarYearSums::Sums* sums, const ReceiptCategories& cats, const std::array<bool, 21>& ticked);
    // Works out Total: tuition plus every category line shown (a total above 0).
    void finish();
    // A category line is shown when its total is above 0 (tuition is always shown apart).
    bool shown(int c) const { return Categories[static_cast<std::size_t>(c)] > Money(); }
};

// The currency form right-aligned in 9 characters (a longer text kept whole).
std::string Amount9(Money m);

// The lines of the receipt on screen.
std::vector<std::string> ReceiptScreenLines(const std::string& calendarYear, const std::string& name,
                                            const ReceiptTotals& t, const ReceiptCategories& cats,
                                            const std::string& yearsNote);

// A second school year of the same location, read once for a run: its student and family
// numbers, and its sums for the calendar year. nullopt when the year has no folder for the
// location.
struct SecondYear {
    std::string Year;
    std::unordered_set<int> Students;
    std::unordered_set<int> Families;
    CalendarYearSums Sums;

    static std::optional<SecondYear> read(RunState& rs, const std::string& year, std::string_view calendarYear);
};

// Everything a run works from.
struct ReceiptRun {
    std::string CalendarYear;
    ReceiptCategories Categories;
    std::array<bool, 21> Ticked{};
    CalendarYearSums Current;
    const SecondYear* Second = nullptr;     // two-year items
    std::string AddressLine1, AddressLine2;

    // The totals of a student (by the current year's record) or a family. A student who belongs
    // to a family in the current year adds nothing from it; the second year adds what the
    // account paid there when its number is on that year's file.
    ReceiptTotals student(const StudentRecord& s) const;
    ReceiptTotals family(const FamilyRecord& f) const;
};

// How a page ends: two-year pages may carry the line naming the years they were compiled from.
struct ReceiptPageStyle {
    bool twoYears = false;
    bool compiledLine = false;
};

// The receipt pages, each a document of its own.
// Each returns false when the user dropped the page (it does not fit the printer's page).
bool PrintStudentReceipt(RunState& rs, const ReceiptRun& run, const StudentRecord& s, const ReceiptTotals& t,
                         ReceiptPageStyle style);
// `members`: the records of the filled member slots in slot order.
bool PrintFamilyReceipt(RunState& rs, const ReceiptRun& run, const FamilyRecord& f,
                        const std::vector<const StudentRecord*>& members, const ReceiptTotals& t, ReceiptPageStyle style);

// The heading's column: (80 - length) / 2 + 1, a half going to the even column.
int CentredColumn(std::size_t length);

}  // namespace quill
