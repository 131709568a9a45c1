#pragma once
// The income of the year added up by calendar month and by income category, from the income
// ledger already read: the analysis list the window shows (and prints on request), the printed
// spreadsheet of the same sums, and the tuition potential of the registration records.
#include <array>
#include <string>
#include <vector>

#include "common/Money.h"
#include "reports/IncomeLedger.h"

namespace quill {

struct RunState;

struct IncomeSums {
    // [category 0..30][month 1..12]
    std::array<std::array<Money, 13>, 31> net{}, tax{};

    // Over the categories 1 to 30.
    Money monthNet(int m) const;
    Money monthTax(int m) const;
    // Over the twelve months.
    Money categoryNet(int c) const;
    Money categoryTax(int c) const;
    Money grandNet() const;
    Money grandTax() const;
};
// Every transaction of the ledger, in one pass.
IncomeSums AnalyseIncome(const IncomeLedger& ledger);

// The months in the order of a school year: September to August.
const std::array<int, 12>& SchoolYearMonths();

// The lines of the analysis list.
std::vector<std::string> AnalysisLines(const IncomeLedger& ledger, const IncomeSums& sums);

// Prints the analysis list (job 48). False when the user stopped it before anything printed.
bool PrintAnalysis(RunState& rs, const std::vector<std::string>& lines);

// Prints the spreadsheet (job 31): a row per category in use, a column per month from
// September to August, the sub-totals, the sales tax and the totals. False when the user
// stopped it before anything printed.
bool PrintSpreadsheet(RunState& rs, const IncomeLedger& ledger, const IncomeSums& sums);

// The tuition of the registration records: students billed on their own and families, the
// temporarily deleted left out.
struct TuitionPotential {
    Money students, families;
};
TuitionPotential ComputeTuitionPotential(RunState& rs);
std::string TuitionPotentialText(const TuitionPotential& t);

}  // namespace quill
