#pragma once
// Settings from the main configuration file and the files beside it.
#include <array>
#include <string>

namespace quill {

struct ConfigState {
    std::string SchoolName;
    std::string DefaultCity;
    std::string DefaultState;
    // Option cells 0..30, kept as the text read (1..9 and 11..20 are used). See configNumber().
    std::array<std::string, 31> ConfigValues{};
    int LocationCount = 1;
    std::array<std::string, 6> LocationNames{};   // 1..5
    std::string LocationSuffix;                    // "" for location 1, else " - " + name
    std::array<std::string, 21> YearList{};        // 1..20, "" = empty slot
    std::string DateFormat = "mmm dd yyyy";
    std::string ThemeCode;
    std::string UploadDate;                        // "mm-dd-yyyy" of today's processor file, or ""
    int FileAttributeError = 0;
    int PleaseReturnLine = 0;
    bool ExcludeCreditBalances = false;

    // Numeric value of an option cell (Val of its text).
    double configNumber(int i) const;
};

}  // namespace quill
