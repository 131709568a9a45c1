#pragma once
// The twenty income categories of the location: "MONTHS.DAT", a text file of 60 quoted or
// plain items (20 labels, 20 tax rates as fractions, 20 kinds), and what a category's label
// and kind say of it.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/Money.h"

namespace quill {

struct IncomeCategories {
    static constexpr const char* FileName = "MONTHS.DAT";
    // The name a backup makes it under, empty, when the location has none.
    static constexpr const char* CopyName = "Months.dat";
    static constexpr const char* UnusedName = "---------";

    // Slots 1 to 20. A label is the number right-aligned in two characters, a blank and the
    // name in nine; the rate a fraction (0.0825 for 8.25 %); the kind "T", "V" or an amount.
    std::array<std::string, 21> Labels{};
    std::array<double, 21> Rates{};
    std::array<std::string, 21> Kinds{};

    // What a new year writes: " 1 ---------" .. "20 ---------", rates 0, kinds "V".
    static IncomeCategories NewYear();

    // The file's path in the folder (its name found without regard to case).
    static std::filesystem::path path(const std::filesystem::path& locationFolder);
    // Reads the file of the folder (name looked up without regard to case). Items the file
    // does not hold keep the new-year values (a category not in use), and `itemsRead` tells
    // how many were there (60 for a whole file, 0 when it is missing).
    static IncomeCategories read(const std::filesystem::path& locationFolder, int* itemsRead = nullptr);
    // The file's text: 60 lines, one item each, CR LF.
    std::string text() const;
    // Rewrites the file whole (through a temporary file). False when it could not be written.
    bool write(const std::filesystem::path& locationFolder) const;

    // Characters 4 to 12 of the label, trimmed.
    std::string name(int category) const;
    // A category whose label holds "--" from its second character on takes no posting.
    bool notInUse(int category) const;
    bool isTuition(int category) const { return kind(category) == "T"; }
    // The fixed amount of an ordinary category whose kind is a number above 0; 0 otherwise.
    Money fixedAmount(int category) const;
    // The highest-numbered category whose label contains "LATE FEE"; 0 when none.
    int lateFeeCategory() const;
    double rate(int category) const;
    const std::string& kind(int category) const;

    // One line of the income-categories list: " " + label + "  " + rate "0.000%" + "  " +
    // "Variable", "Tuition" or the amount in the currency format + " - Fixed"; for a
    // percentage LATE FEE (a label holding "%"): label + "  " + rate + "  " + kind + "%".
    std::string listLine(int category) const;
};

// The label of a category: number right-aligned in two, a blank, the name padded or cut to nine.
std::string CategoryLabel(int category, std::string_view name);
// True for a category line (or label) in which "--" begins at its second character or later.
bool IsNotInUseLine(std::string_view line);

}  // namespace quill
