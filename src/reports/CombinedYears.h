#pragma once
// Income over several school years at once: every transaction of up to four years' TRANS.DAT,
// of the active location or of every location, added up by income category and calendar
// month, optionally only those dated in one calendar (tax) year, and printed as a spreadsheet
// from January to December. The two request windows' entries and checks are here too, without
// widgets. Other years' files are only read: nothing is created or changed, and the program's
// own transaction file is left as it is.
#include <array>
#include <string>
#include <vector>

#include "reports/IncomeAnalysis.h"

namespace quill {

struct RunState;

// The location folders whose TRANS.DAT the report reads: the active location, or 1 to
// LocationCount.
std::vector<int> ReportLocations(const RunState& rs, bool allLocations);

// The sums of every TRANS.DAT of `years` at `locations`, each file read once; a missing folder
// or file adds nothing. `calendarYear` above 0 takes only the transactions dated in that year.
IncomeSums SumIncomeOverYears(RunState& rs, const std::vector<std::string>& years,
                              const std::vector<int>& locations, int calendarYear = 0);

// The category names of the active location: 1..20 from MONTHS.DAT, 21..30 the number, a blank
// and the label of NSIC.DAT.
std::array<std::string, 31> ReportCategoryNames(RunState& rs);

// What a report covers.
struct YearsReport {
    std::vector<std::string> years;
    bool allLocations = false;
    int calendarYear = 0;   // 0: the combined-years report; else the tax-year report of that year
};

// Prints the report (job 58) and ends with "Operation has been completed.". False when the user
// stopped it at the copies or font question.
bool PrintYearsReport(RunState& rs, const YearsReport& report);

// The request window's entries and their checks; the window shows `view` after each handler.
struct YearsFormView {
    std::array<std::string, 4> yearTexts{};   // txtYear 1..4
    std::array<bool, 4> yearEnabled{};        // lblYear / txtYear 1..4
    bool yearsVisible = true;                 // the tax-year window hides them until counted
    bool labelsGreen = false;                 // lblYear 1..n and the count label drawn dark green
    std::string countText;                    // txtHowManyYears
    std::string whatYearText;                 // txtWhatYear (tax-year window)
    enum Focus { NoChange, CountBox, WhatYearBox } focus = NoChange;
    bool close = false;                       // the window closes (after a combined report)
};

class YearsReportForm {
public:
    // `taxYear` chooses the tax-year window's rules.
    YearsReportForm(RunState& rs, bool taxYear);

    const YearsFormView& view() const { return view_; }
    void shown() { view_.focus = YearsFormView::NoChange; }
    int howManyYears() const { return howMany_; }
    const std::array<std::string, 4>& reportYears() const { return years_; }

    void setCountText(const std::string& t) { view_.countText = t; }
    void setYearText(int k, const std::string& t) { view_.yearTexts[static_cast<std::size_t>(k - 1)] = t; }
    void setWhatYearText(const std::string& t) { view_.whatYearText = t; }
    void setAllStudios(bool all) { allStudios_ = all; }
    bool allStudios() const { return allStudios_; }

    void countFocusIn();
    void countFocusOut();
    // Year box k (1..4) lost the focus.
    void yearFocusOut(int k);
    // "O&k": checks, then prints. True when a report was printed.
    bool ok();

private:
    void refillYears();
    bool checkYears();

    RunState& rs_;
    bool tax_;
    bool allStudios_ = false;
    int howMany_ = 0;
    std::array<std::string, 4> years_{"1", "2", "3", "4"};
    YearsFormView view_;
};

}  // namespace quill
