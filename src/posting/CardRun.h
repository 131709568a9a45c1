#pragma once
// The global card run: every student and family on the automatic card payment list who owes
// money in the chosen income category is paid that balance ("Auto Credit Card", method 5),
// and its card is charged through a line of the day's batch file (core of the upload to the
// card processor) and a masked line of its copy. A restore point is taken first; two reports
// (by card and by name) are printed at the end. Card numbers appear only in the batch file;
// the reports show the first four digits and "xxxxxxxxxxxx".
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"
#include "posting/IncomeCategories.h"

namespace quill {

struct RunState;

struct CardRunResult {
    bool Confirmed = false;   // the user said Yes to the ready-to-post question
    bool Aborted = false;     // stopped at one of today's-file questions (nothing written)
    long Payments = 0;
    Money Visa, MasterCard, AmEx, Discover, All;
    std::vector<std::string> ByCard, ByName;   // sorted report lines
};

// The card kind totals by the first digits of the number: "4", "5", "37", "6011".
enum class CardBrand { Visa, MasterCard, AmEx, Discover, Other };
CardBrand CardBrandOf(const std::string& clearDigits);

struct PaymentRunPlan;

class GlobalCardRun {
public:
    explicit GlobalCardRun(RunState& s);
    // Reads the 20 category lines of the window's list; a damaged label file is said to the
    // caller, who runs this before showing the list.
    Dialogue<> open();
    // The 20 category lines of the window's list (after open()).
    const std::vector<std::string>& categoryLines() const { return lines_; }
    // A double-click on category (1 to 20), its questions and messages handed to the caller
    // (core/Dialogue.h). The window closes afterwards unless keepWindow() is set (the font
    // question was cancelled).
    Dialogue<CardRunResult> run(int category);
    bool keepWindow() const { return keepWindow_; }

private:
    // One payment's report lines and totals.
    struct CardRunLine {
        std::string ByCard, ByName;
        CardBrand Brand = CardBrand::Other;
        Money Amount;
    };
    Dialogue<bool> todaysFile();
    Dialogue<bool> restorePoint();
    // Every payment is planned first, then booked with its batch line (posting/PaymentRun.h).
    void planKind(PaymentRunPlan& plan, std::vector<CardRunLine>& lines, bool family);
    Dialogue<> post(CardRunResult& r);
    Dialogue<> report(const CardRunResult& r, bool byName);

    RunState& s_;
    std::vector<std::string> lines_;
    IncomeCategories cats_;
    int category_ = 0;
    std::string name_;
    DateTime now_;
    bool keepWindow_ = false;
    bool apportion_ = false;
    std::vector<StudentRecord> students_;   // read once for the run
    std::vector<FamilyRecord> families_;
};

// Restore point of the card run: WhenCC.dat ("mmddyy", time) beside the copies of the data files.
bool MakeCardRestorePoint(RunState& s, DateTime now);

}  // namespace quill
