#pragma once
// The class income reports of the Income Apportionment window: what the distributions of
// TRANS.DAT give one class by calendar month or by tuition category, and every class by month
// of the school year (the master report, printed and written to "ApportionMaster.txt").
// Voided transactions count in none of them (a void keeps its distribution, but it is no
// income any more).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/TransactionRecord.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct ClassRecord;
struct IncomeCategories;

inline constexpr const char* ApportionMasterFileName = "ApportionMaster.txt";
inline constexpr const char* MasterColumnHeader =
    "        SEPT       OCT       NOV       DEC       JAN       FEB     MARCH     APRIL       MAY      JUNE      JULY"
    "       AUG     TOTAL";
inline constexpr const char* MasterFileColumnHeader =
    "        SEPT       OCT       NOV       DEC       JAN       FEB       MAR       APR       MAY       JUN       JUL"
    "       AUG     TOTAL";

// "January  " .. "December " (nine characters); month 1..12.
std::string PaddedMonthName(int month);

// The class's description: the number ("###"), a blank, then day, time, description and teacher
// as stored.
std::string ApportionClassLine(int classNo, const ClassRecord& cls);

// Slots of income transactions holding the class: totals by calendar month (1..12; 0 unused).
std::array<Money, 13> ClassMonthTotals(const std::vector<TransactionRecord>& trans, int classNo);
// The list lines of the month report.
std::vector<std::string> ClassByMonthLines(const std::array<Money, 13>& totals, const std::string& classLine);
// The lines the month report prints after its heading (month lines, an empty line, the total).
std::vector<std::string> ClassByMonthPrintLines(const std::array<Money, 13>& totals);

// Slots holding the class of transactions of categories 1..20 received in `month` (13: any
// month): totals by category (1..20).
std::array<Money, 21> ClassCategoryTotals(const std::vector<TransactionRecord>& trans, int classNo, int month);
// The list lines of the tuition-category report (tuition categories only).
std::vector<std::string> ClassByCategoryLines(const std::array<Money, 21>& totals, const IncomeCategories& cats,
                                              const std::string& classLine, int month);

// The master table: row k (0..classCount) column 0 the class total, columns 1..12 September to
// August. Slots naming a class outside 1..classCount are left out.
using MasterRow = std::array<Money, 13>;
std::vector<MasterRow> MasterTotals(const std::vector<TransactionRecord>& trans, long classCount);
// One row of the master grid: class number in three, then the twelve months and the total,
// each "##,##0.00" in nine.
std::vector<std::string> MasterGridRow(int classNo, const MasterRow& row);
// The two lines of a class in "ApportionMaster.txt" (a: class, b: amounts and a tab).
std::string MasterClassLine(int classNo, const ClassRecord& cls);
std::string MasterAmountLine(const MasterRow& row);

// The flows of the Reports menu; each reads TRANS.DAT once. Their questions and messages are
// handed to the caller (core/Dialogue.h).
class ApportionReports {
public:
    explicit ApportionReports(RunState& s);

    // "Report for What Class?": 1..ClassCount, or 0 (an empty answer; a wrong number beeps).
    Dialogue<int> askReportClass();

    // The month report for a class asked for: the list lines; printed too with `print`.
    // nullopt when no class was chosen or a print question was cancelled.
    Dialogue<std::optional<std::vector<std::string>>> classByMonth(bool print);
    // The tuition-category report (shown only): asks the class and the month.
    Dialogue<std::optional<std::vector<std::string>>> classByCategory();
    // The master report's grid rows; with `print` also the printout and the file.
    Dialogue<std::optional<std::vector<std::vector<std::string>>>> master(bool print);

    int reportClass() const { return reportClass_; }

private:
    // TRANS.DAT, its damaged amounts said.
    Dialogue<std::vector<TransactionRecord>> transactions();
    std::string classLine(int classNo);

    RunState& s_;
    int reportClass_ = 0;
};

}  // namespace quill
