#pragma once
// The EFT window's printed outputs besides the run's own report: the daily EFT report (read
// back from a day's report source), the EFT registration form and the privacy policy.
#include <string>
#include <vector>

#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// The report source of a day, read back: the daily EFT report of the EFT window, for the
// date answered (its file named by the answer's first six and last two characters).
struct DailyEFTReport {
    bool Found = false;
    std::vector<std::string> Lines;   // sorted
    Money Debits, Credits;
    long Count = 0;
    std::string FileDate;             // "mm-dd-yy"
};
DailyEFTReport ReadDailyEFTReport(RunState& s, const std::string& answer);
// Options "&4 Print A Daily EFT Transaction Report": the date question, the report printed.
// These three hand their questions and messages to the caller (core/Dialogue.h).
Dialogue<> PrintDailyEFTReport(RunState& s);
// Options "&5 Print EFT Registration Form" and "&6 Print Privacy Policy": the copies asked for,
// each printed as a printout of its own.
Dialogue<> PrintEFTRegistrationForm(RunState& s);
Dialogue<> PrintPrivacyPolicy(RunState& s);
// The copies answer: 1 to 50 (the value rounded to a whole number), 0 for anything else.
int EFTCopiesAnswer(const std::string& answer);

}  // namespace quill
