#pragma once
// LibreOffice Calc, headless, as the spreadsheet the program's exports and imports are proved
// against. Each run has its own profile in a temporary folder, runs in a process group of its
// own and is ended whole (by its group id) when it has not finished within `timeoutSeconds`. A
// run that fails otherwise is tried again with a new profile, up to three times in all.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace quill::test {

// One cell as Calc read it: its type ("string", "float", "currency", "percentage", "date",
// "time", "boolean"; "" for an empty cell), its text as shown (UTF-8; paragraphs joined by
// "\n"), its value for numbers, and whether it holds a formula.
struct CalcCell {
    std::string type;
    std::string text;
    double value = 0;
    bool formula = false;
};
// The rows of the first sheet, each without its trailing empty cells.
using CalcRows = std::vector<std::vector<CalcCell>>;

class LibreOffice {
public:
    explicit LibreOffice(int timeoutSeconds = 180);

    // Where soffice is ("" when LibreOffice is not installed); why a run failed.
    const std::string& program() const { return program_; }
    const std::string& error() const { return error_; }

    // Each file opened as text whose fields are separated by `separator` (double quotes
    // enclosing a field), in the given character set ("UTF-8" or "Windows-1252"), with formulas
    // evaluated and numbers, amounts and dates recognised as a user's Calc does, in English (US);
    // then saved as flat OpenDocument and read back. One run for all files; empty on failure.
    std::vector<CalcRows> open(const std::vector<std::filesystem::path>& files, char separator,
                               const std::string& charset);

    // A sheet of text cells made here and saved by Calc as a comma-separated UTF-8 file: its bytes.
    std::string saveAsCsv(const std::vector<std::vector<std::string>>& utf8Cells);

private:
    bool run(const std::vector<std::string>& args);
    bool runOnce(const std::vector<std::string>& args);

    int timeoutSeconds_;
    std::string program_;
    std::string error_;
    bool timedOut_ = false;
    TempDir temp_;
};

// The cells of a flat OpenDocument spreadsheet's first sheet.
CalcRows ReadFlatOds(const std::string& xml);

}  // namespace quill::test
