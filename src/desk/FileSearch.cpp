/*
 * Finds files by wildcard pattern through a folder tree, and checks the file picked for the
 * student import. A search resets its flags and walks depth first: each folder gives way to the
 * window's events once, goes down into its sub-folders, then reports its own matching files. The
 * cancel flag may be set while events run, and the full flag stops the whole walk. The import pick
 * stands apart from the search and leaves its result in the shared FileSearchState, empty after a
 * refusal.
 */
#include "desk/FileSearch.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// Names that differ in letter case alone compare equal in capitals, so the original spelling
// breaks the tie and the order stays the same from run to run.
bool LessNoCase(const std::string& a, const std::string& b) {
    const std::string ua = ToUpper1252(a), ub = ToUpper1252(b);
    return ua != ub ? ua < ub : a < b;
}

// Wildcard match of upper-cased texts.
bool Wild(std::string_view name, std::string_view pat) {
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || pat[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == '*') {
            // Remembers the latest star and where its match began. On a later mismatch the star
            // takes one more character and matching resumes behind it: "ABAC" against "*AC" fails
            // at "B", moves the star's end on twice, then matches "AC" at the end.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    const std::string upper = ToUpper1252(name);
    std::size_t pos = 0;
    while (pos <= pattern.size()) {
        std::size_t semi = pattern.find(';', pos);
        if (semi == std::string::npos) semi = pattern.size();
        const std::string one = ToUpper1252(Trim(pattern.substr(pos, semi - pos)));
        if (!one.empty()) {
            if (one == "*.*" || one == "*") return true;
            if (Wild(upper, one)) return true;
            // Lets "README.*" match "README": the dot finds no partner in Wild, so the pattern is
            // tried again without its last two characters, but just for names that have no dot.
            if (one.size() >= 2 && one.compare(one.size() - 2, 2, ".*") == 0 && upper.find('.') == std::string::npos &&
                Wild(upper, one.substr(0, one.size() - 2)))
                return true;
        }
        // After the last pattern semi equals the size, so pos goes one past it and the loop ends.
        // Empty parts, as in "*.txt;;*.log", match nothing.
        pos = semi + 1;
    }
    return false;
}

std::vector<std::string> MatchingFiles(const fs::path& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error midway ends the listing
    // with the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) continue;
        const std::string name = it->path().filename().string();
        if (MatchesPattern(name, pattern)) out.push_back(name);
    }
    std::sort(out.begin(), out.end(), LessNoCase);
    return out;
}

std::vector<std::string> SubFolders(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        // Leaving links out keeps the walk from going round in circles through a link to a folder
        // above.
        if (it->is_directory(e2) && !it->is_symlink(e2)) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end(), LessNoCase);
    return out;
}

FileSearch::Outcome FileSearch::run(const fs::path& start, const std::string& pattern,
                                    const std::function<void(const std::string&)>& found) {
    // The reset lets one object run several searches; a cancel made before run has no effect.
    cancelled_ = false;
    full_ = false;
    count_ = 0;
    searching_ = true;
    walk(start, pattern, 0, found);
    searching_ = false;
    // A full list is reported ahead of a cancel when both happened.
    if (full_) {
        rs_.ui().message("You've filled the list box. Abandoning search...", MsgButtons::OK, MsgIcon::None,
                         "Quillastep Explorer");
        return Outcome::ListFull;
    }
    return cancelled_ ? Outcome::Cancelled : Outcome::Finished;
}

void FileSearch::walk(const fs::path& folder, const std::string& pattern, int depth,
                      const std::function<void(const std::string&)>& found) {
    if (full_) return;
    rs_.ui().yield();
    // The start folder has depth 0. A folder at depth 256 still has its own files listed, but its
    // sub-folders are not entered.
    if (!cancelled_ && depth < 256) {
        const auto subs = SubFolders(folder);
        for (auto it = subs.rbegin(); it != subs.rend() && !cancelled_ && !full_; ++it)
            walk(folder / *it, pattern, depth + 1, found);
    }
    // Files of a folder already entered are added even after a Cancel, on the way back up.
    for (const auto& name : MatchingFiles(folder, pattern)) {
        // Checked before adding, so exactly 32767 matches still count as finished; the next match
        // is what marks the list full.
        if (count_ >= MaxFoundFiles) {
            full_ = true;
            return;
        }
        ++count_;
        found((folder / name).string());
    }
}

bool PickImportFile(RunState& rs, const fs::path& folder, const std::string& name) {
    auto& picked = FileSearchData(rs).ImportFileName;
    picked.clear();
    const std::string upper = ToUpper1252(name);
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".CSV") != 0) {
        rs.ui().message("That is not a .CSV file", MsgButtons::OK, MsgIcon::None, "Wrong Selection");
        return false;
    }
    // The importer reads the file of that name from "Import Data": a file picked in any other
    // folder would be another file, or none.
    std::error_code ec;
    const fs::path importFolder = FindNoCasePath(rs.DataRoot, ImportDataFolder);
    // Compares the real folders, not their spelling. An error, such as a missing folder, counts as
    // a different folder.
    const bool sameFolder = fs::equivalent(folder, importFolder, ec) && !ec;
    const auto st = fs::symlink_status(folder / name, ec);
    // symlink_status does not follow links, so a link with a ".csv" name is refused because it is
    // not a regular file itself.
    if (!sameFolder || ec || !fs::is_regular_file(st) || name.find('/') != std::string::npos) {
        rs.ui().message(JoinLines({"That file is not in the Import Data folder.",
                                   "Please select a .CSV file in the Import Data folder."}),
                        MsgButtons::OK, MsgIcon::None, "Wrong Selection");
        return false;
    }
    picked = name;
    return true;
}

void ShowImportPickIntro(RunState& rs) {
    rs.ui().message(JoinLines({"Quillastep will display the Quillastep Explorer Window.",
                               "Select (double-click) the File in the Import Data Folder you want to import."}),
                    MsgButtons::OK, MsgIcon::None, "Import Data");
}

}  // namespace quill
