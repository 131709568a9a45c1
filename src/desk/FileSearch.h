#pragma once
// The file search: files whose names match a pattern, in a folder and every folder below it;
// and the file picker of the student import, which takes a ".csv" file of "Import Data".
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/RunState.h"

namespace quill {

// The import file picked in the search window, handed to the student import.
struct FileSearchState {
    // The name of the file picked in "Import Data", as it is spelled on disk, without folder;
    // "" when nothing valid was picked.
    std::string ImportFileName;
};
inline FileSearchState& FileSearchData(RunState& rs) { return rs.part<FileSearchState>(); }

// HandOverNumber while the search window is the import's file picker.
inline constexpr int ImportPickMode = 65;
// The folder of the data root that holds the files to import.
inline constexpr const char* ImportDataFolder = "Import Data";

// Does `name` match the pattern? Wildcards "*" and "?", letter case ignored; several patterns
// may be given separated by ";". "*.*" matches every name, and a pattern ending ".*" also
// matches a name without an extension.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The files of a folder that match a pattern, in name order (letter case ignored).
std::vector<std::string> MatchingFiles(const std::filesystem::path& folder, const std::string& pattern);
// The sub-folders of a folder, in name order; folders reached through a link are left out.
std::vector<std::string> SubFolders(const std::filesystem::path& folder);

// The most paths a search lists.
inline constexpr std::size_t MaxFoundFiles = 32767;

class FileSearch {
public:
    explicit FileSearch(RunState& rs) : rs_(rs) {}

    enum class Outcome { Finished, Cancelled, ListFull };

    // Walks the folder tree from `start`, depth first: at each folder the window's events run
    // once (a Cancel then stops the walk from entering more folders), its sub-folders are
    // searched from the last in name order to the first, and then its matching files are
    // handed to `found` as full paths. Unreadable folders are skipped.
    Outcome run(const std::filesystem::path& start, const std::string& pattern,
                const std::function<void(const std::string& path)>& found);
    void cancel() { cancelled_ = true; }
    bool searching() const { return searching_; }

private:
    void walk(const std::filesystem::path& folder, const std::string& pattern, int depth,
              const std::function<void(const std::string&)>& found);

    RunState& rs_;
    bool cancelled_ = false;
    bool searching_ = false;
    bool full_ = false;
    std::size_t count_ = 0;
};

// The import pick: a double click on `name` in `folder`. Only a ".csv" file of the data
// root's "Import Data" folder is taken; ImportFileName gets its name (or "" after the message
// that says why not). True when the window may close.
bool PickImportFile(RunState& rs, const std::filesystem::path& folder, const std::string& name);

// The message the search window shows when it opens as the import's picker.
void ShowImportPickIntro(RunState& rs);

}  // namespace quill
