#pragma once
// The ten categories of income from outside the student and family accounts: "NSIC.DAT" in the
// location folder, a text file of ten quoted names of nine characters and ten tax rates.
#include <array>
#include <filesystem>
#include <string>

namespace quill {

struct NonStudentCategories {
    static constexpr const char* FileName = "NSIC.DAT";
    // The name a backup makes it under, empty, when the location has none.
    static constexpr const char* CopyName = "NSIC.dat";
    static constexpr const char* UnusedName = "---------";
    // Category k of the non-student income is TRANS.DAT's category 20 + k.
    static constexpr int FirstTransCategory = 21;

    std::array<std::string, 11> Names{};   // 1..10, nine characters each
    std::array<double, 11> Rates{};        // 1..10, fractions (0.0825 for 8.25 %)

    // What a new year writes: ten names "---------", ten rates 0.
    static NonStudentCategories NewYear();
    // The file's path in the folder (its name found without regard to case).
    static std::filesystem::path path(const std::filesystem::path& locationFolder);
    // Reads the file of the folder (name looked up without regard to case): ten names, then
    // ten rates, item by item. What the file does not hold keeps the new-year value (a missing
    // file lists ten categories not in use); `itemsRead` tells how many items were there.
    static NonStudentCategories read(const std::filesystem::path& locationFolder, int* itemsRead = nullptr);
    // The file's text: 20 lines, one item each (names quoted, rates plain), CR LF.
    std::string text() const;
    // Rewrites the file whole (through a temporary file). False when it could not be written.
    bool write(const std::filesystem::path& locationFolder) const;

    // The line of the non-student income window: "3 BOOKS      6.000%".
    std::string line(int category) const;
    // The line of the payment windows: one more blank in front.
    std::string paymentLine(int category) const;
    // A category whose payment line holds "--" from its second character on takes no payment.
    bool notInUse(int category) const;
    double rate(int category) const;
};

}  // namespace quill
