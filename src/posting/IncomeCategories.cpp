#include "posting/IncomeCategories.h"

#include <vector>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"

namespace quill {

namespace {

bool InRange(int category) { return category >= 1 && category <= 20; }
std::size_t Slot(int category) { return static_cast<std::size_t>(category); }

bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::string CategoryLabel(int category, std::string_view name) {
    return RightAlign(std::to_string(category), 2) + " " + PadField(name, 9);
}

bool IsNotInUseLine(std::string_view line) {
    auto p = line.find("--");
    return p != std::string_view::npos && p >= 1;
}

IncomeCategories IncomeCategories::NewYear() {
    IncomeCategories c;
    for (int i = 1; i <= 20; ++i) {
        c.Labels[Slot(i)] = CategoryLabel(i, UnusedName);
        c.Rates[Slot(i)] = 0;
        c.Kinds[Slot(i)] = "V";
    }
    return c;
}

IncomeCategories IncomeCategories::read(const std::filesystem::path& locationFolder, int* itemsRead) {
    IncomeCategories c = NewYear();
    std::vector<std::string> items;
    if (auto bytes = ReadWholeFile(FindNoCasePath(locationFolder, FileName))) {
        QuotedReader r(*bytes);
        while (items.size() < 60 && !r.atEnd()) items.push_back(r.next());
    }
    const int n = static_cast<int>(items.size());
    for (int k = 0; k < n; ++k) {
        const std::string& item = items[static_cast<std::size_t>(k)];
        const std::size_t i = Slot(k % 20 + 1);
        if (k < 20) c.Labels[i] = item;
        else if (k < 40) c.Rates[i] = Val(item);
        else c.Kinds[i] = item;
    }
    if (itemsRead) *itemsRead = n;
    return c;
}

std::string IncomeCategories::text() const {
    std::string out;
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Labels[Slot(i)])});
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Rates[Slot(i)])});
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Kinds[Slot(i)])});
    return out;
}

bool IncomeCategories::write(const std::filesystem::path& locationFolder) const {
    return WriteFileAtomic(FindNoCasePath(locationFolder, FileName), text());
}

std::string IncomeCategories::name(int category) const {
    if (!InRange(category)) return "";
    const std::string& l = Labels[Slot(category)];
    return l.size() > 3 ? Trim(std::string_view(l).substr(3, 9)) : std::string();
}

bool IncomeCategories::notInUse(int category) const {
    return !InRange(category) || IsNotInUseLine(Labels[Slot(category)]);
}

double IncomeCategories::rate(int category) const { return InRange(category) ? Rates[Slot(category)] : 0; }

const std::string& IncomeCategories::kind(int category) const {
    return InRange(category) ? Kinds[Slot(category)] : Empty();
}

Money IncomeCategories::fixedAmount(int category) const {
    if (!InRange(category) || category == lateFeeCategory()) return Money{};
    const std::string k = Trim(kind(category));
    if (k == "T" || k == "V") return Money{};
    Money m = Money::fromDouble(Val(k));
    return m > Money{} ? m : Money{};
}

int IncomeCategories::lateFeeCategory() const {
    int found = 0;
    for (int i = 1; i <= 20; ++i)
        if (Labels[Slot(i)].find("LATE FEE") != std::string::npos) found = i;
    return found;
}

std::string IncomeCategories::listLine(int category) const {
    if (!InRange(category)) return "";
    const std::string& label = Labels[Slot(category)];
    const std::string rateText = FormatNumber(Rates[Slot(category)], "0.000%");
    const std::string& k = Kinds[Slot(category)];
    if (label.find('%') != std::string::npos) return label + "  " + rateText + "  " + k + "%";
    std::string kindText;
    if (k == "V") kindText = "Variable";
    else if (k == "T") kindText = "Tuition";
    else kindText = FormatMoney(Money::fromDouble(Val(k)), "Currency") + " - Fixed";
    return " " + label + "  " + rateText + "  " + kindText;
}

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
    const bool kindWord = e.KindText == "T" || e.KindText == "V";

    // A refusal: the entry problem, then the help window.
    bool refused = false;
    if (StartsWith(e.Name, "LATE FEE")) {
        const char* problem = nullptr;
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
        refused = e.Name.empty() || rate < 0 || rate > 99 || !InRange(e.Category) ||
                  (!kindWord && (kindValue < 1 || kindValue > 9000));
    }
    if (refused) {
        co_await Beep();
        co_await ask::ShowEntryProblem("Category creation error.  Press <Enter> for a Help Window.");
        ShowHelpTopic(s, 482, 501, "Creating and Naming Income Categories");
        Records(s).PanelMode = 4;
        co_return CategorySaveOutcome::Refused;
    }

    // A fresh read, so that only the chosen category changes.
    IncomeCategories c = IncomeCategories::read(s.LocationFolder);
    const std::size_t k = Slot(e.Category);
    c.Labels[k] = c.Labels[k].substr(0, 3);
    c.Labels[k].resize(3, ' ');
    c.Labels[k] += PadField(e.Name, 9);
    c.Rates[k] = rate;
    c.Kinds[k] = e.KindText;
    if (!c.write(s.LocationFolder)) {
        const std::string text =
            JoinLines({"Quillastep could not save the income categories to",
                       PathText(FindNoCasePath(s.LocationFolder, IncomeCategories::FileName)) + ".", "",
                       "The categories are as they were."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Income Category File Problem");
        co_return CategorySaveOutcome::WriteFailed;
    }
    co_return CategorySaveOutcome::Saved;
}

}  // namespace quill
