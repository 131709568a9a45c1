/*
 * Lists the e-mailed statement runs from the history file and deletes a chosen run. The list
 * starts with two heading rows, and a click on any row arrives at DeleteHistoryEntry as plain
 * text, so the entry is checked against the run name patterns before anything is asked or removed.
 * After two confirmations the history is rewritten without the entry, then the folder's files and
 * the folder itself go. The history file is the only state the functions share, and it is read
 * afresh on each call.
 */
#include "statements/EMailStatementHistory.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "statements/EMailStatementRuns.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "E-Mail Statement Maintainence";
constexpr std::size_t kMaxNames = 300;

// The cast matters: isdigit is undefined for negative char values, which characters above 127 can
// be.
bool FourDigits(const std::string& s) {
    if (s.size() != 4) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::vector<std::string> EMailHistoryList(RunState& rs) {
    const fs::path history = FindNoCasePath(rs.LocationFolder, EMailHistoryFileName);
    if (!fs::exists(history)) TouchFile(history);
    std::vector<std::string> out{"E-Mail Statement Dates", " "};
    std::string before;
    std::size_t names = 0;
    for (const auto& line : SplitLines(ReadWholeFile(history).value_or(""))) {
        // Only neighbouring repeats are dropped: A, A, B, A lists as A, B, A. Blank lines are
        // skipped without touching `before`, so A, blank, A still lists A once.
        if (line.empty() || line == before) continue;
        before = line;
        // The count is tested before it is raised, so 300 names pass and the 301st ends the loop.
        // The two heading rows are not counted.
        if (names++ >= kMaxNames) break;
        out.push_back(line);
    }
    return out;
}

std::string RunFolderDateText(const std::string& name) {
    // Without this check the subtraction below would wrap around and substr would throw.
    if (name.size() < 4) return {};
    const std::string md = name.substr(name.size() - 4);
    return md.substr(0, 2) + "/" + md.substr(2);
}

bool IsRunFolderName(const std::string& name) {
    const std::string general = "Statements";
    // The exact length is part of the test: "Statements1216" has 14 characters and passes, while a
    // one-account folder such as "Statements12-16" has 15 and does not.
    if (name.size() == general.size() + 4 && name.compare(0, general.size(), general) == 0)
        return FourDigits(name.substr(general.size()));
    const std::string classStart = "Class ", classMid = " Statements-";
    if (name.compare(0, classStart.size(), classStart) != 0) return false;
    const std::size_t mid = name.find(classMid, classStart.size());
    // In "Class 12 Statements-1216" the middle part starts at 8. A start at 6 would mean that no
    // class number stands between the two texts.
    if (mid == std::string::npos || mid == classStart.size()) return false;
    for (std::size_t i = classStart.size(); i < mid; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return FourDigits(name.substr(mid + classMid.size()));
}

Dialogue<bool> DeleteHistoryEntry(RunState& rs, std::string entry) {
    const std::string start = entry.substr(0, 5);
    // The heading rows of the list end here with a beep, as they begin with neither word.
    if (start != "State" && start != "Class") {
        co_await Beep();
        co_return false;
    }
    // Only a name of a run's own pattern is taken as a folder to delete: a damaged history line
    // ("..", a path, another folder's name) never removes anything.
    if (!IsRunFolderName(entry) || entry.find_first_of("/\\") != std::string::npos) {
        co_await Beep();
        co_return false;
    }
    const std::string date = RunFolderDateText(entry);
    co_await Beep();
    const Reply remove =
        co_await Ask("The folder \"" + entry + "\" contains statements sent on " + date + ",\r\nfor the year " +
                         rs.ActiveYear + ", Studio " + std::to_string(rs.ActiveLocation) + ".\r\n\r\n" +
                         "Do you want to delete the folder " + entry + "?",
                     MsgButtons::YesNo, MsgIcon::Question, kTitle, 2);
    if (remove != Reply::Yes) co_return false;
    co_await Beep();
    const Reply sure = co_await Ask("About to remove copies of statements from " + date + ".", MsgButtons::OKCancel,
                                    MsgIcon::None, kTitle, 2);
    if (sure == Reply::Cancel) co_return false;

    co_await BusyWindowUp();
    const fs::path history = FindNoCasePath(rs.LocationFolder, EMailHistoryFileName);
    std::string kept;
    // Drops every line equal to the entry, including repeats that the list did not show.
    for (const auto& line : SplitLines(ReadWholeFile(history).value_or("")))
        if (line != entry) kept += line + "\r\n";
    // EmTemp takes the history's place whole.
    const fs::path temp = rs.LocationFolder / "EmTemp";
    std::error_code ec;
    // The old history is removed only once the new text is on disk. The found path may be spelled
    // in another case than the constant, so the rename alone might not replace it.
    if (WriteFileAtomic(temp, kept)) {
        fs::remove(history, ec);
        fs::rename(temp, rs.LocationFolder / EMailHistoryFileName, ec);
    }
    // A folder already gone (or empty) is simply passed over.
    const fs::path folder = FindNoCasePath(rs.LocationFolder, entry);
    // is_directory follows links, so the second test keeps a link standing in the folder's place
    // from being emptied through to its target.
    if (fs::is_directory(folder, ec) && !fs::is_symlink(folder, ec)) {
        // Subfolders are left alone, and a link is removed itself, not what it points to.
        for (const auto& f : fs::directory_iterator(folder, ec))
            if (f.is_regular_file(ec) || f.is_symlink(ec)) fs::remove(f.path(), ec);
        // Removes only an empty folder; if something remains, the error lands in `ec` and nothing
        // is thrown.
        fs::remove(folder, ec);
    }
    co_await BusyWindowDown();
    co_await Ask("Quillastep has deleted " + entry + ".", MsgButtons::OK, MsgIcon::None,
                 "E-Mail Statements Maintenance");
    co_return true;
}

}  // namespace quill
