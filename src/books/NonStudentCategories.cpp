/*
 * Holds ten names and ten rates in arrays used from slot 1 to 10, and moves them to and from a
 * flat list of twenty text items. Reading starts from the new-year values and overwrites them item
 * by item, so a short file leaves the rest at those values. Writing builds the full text first and
 * then replaces the file. The display lines and the in-use test share one formatter, so the text
 * shown also decides whether a category takes payments.
 */
#include "books/NonStudentCategories.h"

#include <vector>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"

namespace quill {

namespace {

bool InRange(int category) { return category >= 1 && category <= 10; }
std::size_t Slot(int category) { return static_cast<std::size_t>(category); }

}  // namespace

NonStudentCategories NonStudentCategories::NewYear() {
    NonStudentCategories c;
    for (int k = 1; k <= 10; ++k) {
        c.Names[Slot(k)] = UnusedName;
        c.Rates[Slot(k)] = 0;
    }
    return c;
}

std::filesystem::path NonStudentCategories::path(const std::filesystem::path& locationFolder) {
    return FindNoCasePath(locationFolder, FileName);
}

NonStudentCategories NonStudentCategories::read(const std::filesystem::path& locationFolder, int* itemsRead) {
    NonStudentCategories c = NewYear();
    std::vector<std::string> items;
    if (auto bytes = ReadWholeFile(path(locationFolder))) {
        QuotedReader r(*bytes);
        while (items.size() < 20 && !r.atEnd()) items.push_back(r.next());
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The slot starts over after ten items: item 2 is the name of category 3, and item 12 is
        // its rate.
        const std::size_t i = k % 10 + 1;
        if (k < 10) c.Names[i] = items[k];
        else c.Rates[i] = Val(items[k]);
    }
    if (itemsRead) *itemsRead = static_cast<int>(items.size());
    return c;
}

std::string NonStudentCategories::text() const {
    std::string out;
    for (int k = 1; k <= 10; ++k) out += WriteQuotedLine({QItem(Names[Slot(k)])});
    for (int k = 1; k <= 10; ++k) out += WriteQuotedLine({QItem(Rates[Slot(k)])});
    return out;
}

bool NonStudentCategories::write(const std::filesystem::path& locationFolder) const {
    return WriteFileAtomic(path(locationFolder), text());
}

std::string NonStudentCategories::line(int category) const {
    if (!InRange(category)) return "";
    return std::to_string(category) + " " + Names[Slot(category)] + "  " +
           FormatNumber(Rates[Slot(category)], "0.000%");
}

std::string NonStudentCategories::paymentLine(int category) const { return " " + line(category); }

bool NonStudentCategories::notInUse(int category) const {
    if (!InRange(category)) return true;
    // The search covers the whole line, so a name like "A--B" counts as not in use too. An unused
    // category 4 gives " 4 ---------" and the dashes are found at position 3.
    const std::string l = paymentLine(category);
    const auto p = l.find("--");
    return p != std::string::npos && p >= 1;
}

double NonStudentCategories::rate(int category) const { return InRange(category) ? Rates[Slot(category)] : 0; }

}  // namespace quill
