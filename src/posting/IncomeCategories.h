#pragma once
// Creating and changing the income categories of the location (the file and what a category's
// label and kind say: books/IncomeCategories.h).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "books/IncomeCategories.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// Creating or changing a category from the three edit boxes of the income-categories window.
struct CategoryEntry {
    int Category = 0;          // the chosen category, 0 none
    std::string Name;          // Text1(1)
    std::string RateText;      // Text1(2): a fraction
    std::string KindText;      // Text1(3)
};

// The edit boxes' rules on leaving: a kind "t" or "v" becomes upper case; the name of nine
// dashes (a category not in use) sets the rate "0" and the kind "V".
void NormaliseCategoryEntry(CategoryEntry& e);

enum class CategorySaveOutcome {
    Saved,
    Refused,        // the entry problem (and help) was shown; the entry stays for correction
    Cancelled,      // the percentage LATE FEE question was answered Cancel
    WriteFailed,    // MONTHS.DAT could not be rewritten (said so); the file is as it was
};

// Save of the income-categories window: checks the entry (the LATE FEE rules, or the ordinary
// ones), asks the percentage question, then reads MONTHS.DAT afresh, changes only the chosen
// category and rewrites the file whole. Sets PanelMode (RecordState) 0, or 4 after a refusal.
Dialogue<CategorySaveOutcome> SaveCategoryEntry(RunState& s, CategoryEntry entry);

}  // namespace quill
