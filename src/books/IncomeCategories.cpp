/*
 * Holds the twenty income categories in memory and converts them to and from their text file.
 * Reading starts from the new-year defaults and overlays the items found, so a short or missing
 * file still gives a complete set. The file is three runs of twenty items, and read and text must
 * agree on that order. The query methods share one range check and give a neutral answer for a
 * category outside 1 to 20.
 */
#include "books/IncomeCategories.h"

#include <vector>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"

namespace quill {

namespace {

bool InRange(int category) { return category >= 1 && category <= 20; }
std::size_t Slot(int category) { return static_cast<std::size_t>(category); }

// kind returns a reference, so an out-of-range category needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

// The name starts at offset 3, where name() looks for it: category 7 gives a blank, "7", a blank,
// then nine characters.
std::string CategoryLabel(int category, std::string_view name) {
    return RightAlign(std::to_string(category), 2) + " " + PadField(name, 9);
}

// Only the first "--" counts. A label like " 1 ---------" has it at offset 3 and matches, while a
// bare "---------" has it at 0 and does not.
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

std::filesystem::path IncomeCategories::path(const std::filesystem::path& locationFolder) {
    return FindNoCasePath(locationFolder, FileName);
}

IncomeCategories IncomeCategories::read(const std::filesystem::path& locationFolder, int* itemsRead) {
    IncomeCategories c = NewYear();
    std::vector<std::string> items;
    if (auto bytes = ReadWholeFile(path(locationFolder))) {
        QuotedReader r(*bytes);
        while (items.size() < 60 && !r.atEnd()) items.push_back(r.next());
    }
    const int n = static_cast<int>(items.size());
    for (int k = 0; k < n; ++k) {
        const std::string& item = items[static_cast<std::size_t>(k)];
        // The position alone decides the target: item k = 25 is in the second run and 25 % 20 + 1
        // = 6, so it is the rate of category 6. With 45 items, kinds 6 to 20 keep "V".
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
    // Each run is written out in full before the next, since read tells labels, rates and kinds
    // apart by position only.
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Labels[Slot(i)])});
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Rates[Slot(i)])});
    for (int i = 1; i <= 20; ++i) out += WriteQuotedLine({QItem(Kinds[Slot(i)])});
    return out;
}

bool IncomeCategories::write(const std::filesystem::path& locationFolder) const {
    return WriteFileAtomic(path(locationFolder), text());
}

std::string IncomeCategories::name(int category) const {
    if (!InRange(category)) return "";
    const std::string& l = Labels[Slot(category)];
    // The length test keeps substr from throwing on a label shorter than its number part.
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
    // The late fee's kind is not treated as a fixed amount; where its label holds "%", listLine
    // shows that kind as a percentage. With no late fee the lookup gives 0, which no valid
    // category equals.
    if (!InRange(category) || category == lateFeeCategory()) return Money{};
    const std::string k = Trim(kind(category));
    if (k == "T" || k == "V") return Money{};
    Money m = Money::fromDouble(Val(k));
    return m > Money{} ? m : Money{};
}

int IncomeCategories::lateFeeCategory() const {
    int found = 0;
    // There is no early exit, so the last match wins: labels 4 and 19 both holding "LATE FEE" give
    // 19. The search is case-sensitive.
    for (int i = 1; i <= 20; ++i)
        if (Labels[Slot(i)].find("LATE FEE") != std::string::npos) found = i;
    return found;
}

std::string IncomeCategories::listLine(int category) const {
    if (!InRange(category)) return "";
    const std::string& label = Labels[Slot(category)];
    const std::string rateText = FormatNumber(Rates[Slot(category)], "0.000%");
    const std::string& k = Kinds[Slot(category)];
    // A "%" in the label decides first, before the kind is looked at, and this form has no leading
    // blank. A rate of 0.0825 shows as 8.250%.
    if (label.find('%') != std::string::npos) return label + "  " + rateText + "  " + k + "%";
    std::string kindText;
    if (k == "V") kindText = "Variable";
    else if (k == "T") kindText = "Tuition";
    else kindText = FormatMoney(Money::fromDouble(Val(k)), "Currency") + " - Fixed";
    return " " + label + "  " + rateText + "  " + kindText;
}

}  // namespace quill
