/*
 * Checks one edited income category and writes it into the location's category file. The entry is
 * tidied first, then judged by one of two rule sets chosen by its name, and no write is tried
 * until it has passed. The categories are read again after the last question, so the write starts
 * from what is on disk then. PanelMode is cleared at the start and set to 4 on the two refusal
 * paths.
 */
#include "posting/IncomeCategories.h"

#include <vector>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// Slot 0 stands for no category chosen, so it fails here along with anything above 20.
bool InRange(int category) { return category >= 1 && category <= 20; }
std::size_t Slot(int category) { return static_cast<std::size_t>(category); }

bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

}  // namespace

// Names are compared exactly, so eight dashes do not count as unused. Running it twice gives the
// same entry, which lets the save repeat it.
void NormaliseCategoryEntry(CategoryEntry& e) {
    if (e.KindText == "t") e.KindText = "T";
    if (e.KindText == "v") e.KindText = "V";
    if (e.Name == IncomeCategories::UnusedName) {
        e.RateText = "0";
        e.KindText = "V";
    }
}

Dialogue<CategorySaveOutcome> SaveCategoryEntry(RunState& s, CategoryEntry e) {
    NormaliseCategoryEntry(e);
    Records(s).PanelMode = 0;
    const double rate = Val(e.RateText);
    const double kindValue = Val(e.KindText);
    // The kind box holds either a letter or a number, so both readings are taken before the rules
    // are applied.
    const bool kindWord = e.KindText == "T" || e.KindText == "V";

    // A refusal: the entry problem, then the help window.
    bool refused = false;
    if (StartsWith(e.Name, "LATE FEE")) {
        const char* problem = nullptr;
        // The first rule broken is the one reported. A rate of 0 with a kind of 25 passes, while a
        // kind of 100 is unreasonable.
        if (rate != 0) problem = "LATE FEE can't be taxable.";
        else if (kindValue == 0) problem = "LATE FEE must have an amount.";
        else if (kindValue > 99) problem = "LATE FEE amount is unreasonable.";
        if (problem) {
            co_await ask::ShowEntryProblem(problem);
            Records(s).PanelMode = 4;
            co_return CategorySaveOutcome::Refused;
        }
        // The LATE FEE rules replace the ordinary ones, but a category must still be chosen.
        refused = !InRange(e.Category);
        if (!refused && !e.Name.empty() && e.Name.back() == '%') {
            const Reply create = co_await Ask("Quillastep will create a LATE FEE Category for " + e.KindText + " percent.",
                                              MsgButtons::OKCancel, MsgIcon::Question, "LATE FEE Category");
            if (create != Reply::OK) co_return CategorySaveOutcome::Cancelled;
        }
    } else {
        // A kind other than T or V must be a number from 1 to 9000, so 0.5 is refused and 9000 is
        // accepted.
        refused = e.Name.empty() || rate < 0 || rate > 99 || !InRange(e.Category) ||
                  (!kindWord && (kindValue < 1 || kindValue > 9000));
    }
    if (refused) {
        co_await Beep();
        co_await ask::ShowEntryProblem("Category creation error.  Press <Enter> for a Help Window.");
        co_await HelpTopic(482, 501, "Creating and Naming Income Categories");
        Records(s).PanelMode = 4;
        co_return CategorySaveOutcome::Refused;
    }

    // A fresh read, so that only the chosen category changes.
    IncomeCategories c = IncomeCategories::read(s.LocationFolder);
    const std::size_t k = Slot(e.Category);
    // The first three characters of the old label stay and the new name starts at the fourth. A
    // label of "AB" is filled out to "AB " first, so the name cannot slide left.
    c.Labels[k] = c.Labels[k].substr(0, 3);
    c.Labels[k].resize(3, ' ');
    c.Labels[k] += PadField(e.Name, 9);
    c.Rates[k] = rate;
    c.Kinds[k] = e.KindText;
    if (!c.write(s.LocationFolder)) {
        const std::string text =
            JoinLines({"Quillastep could not save the income categories to",
                       PathText(IncomeCategories::path(s.LocationFolder)) + ".", "",
                       "The categories are as they were."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Income Category File Problem");
        co_return CategorySaveOutcome::WriteFailed;
    }
    co_return CategorySaveOutcome::Saved;
}

}  // namespace quill
