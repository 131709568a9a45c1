/*
 * Lists the folders and files of the active year, shows text files and deletes certain ones after
 * asking. scanFolders builds the tree, listFiles fills in one folder, and the chosen folder and
 * file name come back to display or deleteFile. Both of these turn the pair into a path through
 * insideYear, which refuses what lies outside the year folder. The access level, card access, year
 * and location are read from RunState at each call, so a change counts for the next action.
 */
#include "desk/FileBrowser.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

bool BeginsNoCase(const std::string& text, std::string_view head) {
    return text.size() >= head.size() && EqualsNoCase(std::string_view(text).substr(0, head.size()), head);
}

bool EndsNoCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && EqualsNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

// Names equal but for their case are ordered by their bytes, so the sorted order does not depend
// on how the folder was read: "A.TXT" comes before "a.txt".
bool LessNoCase(const std::string& a, const std::string& b) {
    const std::string ua = ToUpper1252(a), ub = ToUpper1252(b);
    return ua != ub ? ua < ub : a < b;
}

// `inner` is `outer` or lies below it (both made canonical by the caller).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Compares whole path parts, not characters: /data/2024x is not within /data/2024, although
    // its text begins the same way.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// The folder or one above it, up to the year folder, has the name `name`.
bool InFolderNamed(const fs::path& folder, const fs::path& year, std::string_view name) {
    std::error_code ec;
    const fs::path rel = fs::relative(folder, year, ec);
    if (ec) return false;
    // Only the parts below the year folder are compared, so the names of the folders above it play
    // no role.
    for (const auto& part : rel)
        if (EqualsNoCase(part.string(), name)) return true;
    return false;
}

// Subfolders of the two card folders count as well, while mayDelete and deleteFile go by the
// folder's own name.
bool IsCardFolder(const fs::path& folder, const fs::path& year) {
    return InFolderNamed(folder, year, EFTTransactionsFolder) || InFolderNamed(folder, year, CCTransactionsFolder);
}

std::string FileDate(const fs::path& p) {
    struct stat st {};
    // The empty result is the sign of failure; listFiles leaves such a file out.
    if (::stat(p.c_str(), &st) != 0) return {};
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// Appends the subfolders of nodes[parent] depth first, each directly followed by its own
// subfolders. A root holding A and C, with B inside A, gives root 0, A 1 (parent 0), B 2 (parent
// 1) and C 3 (parent 0), so a parent always stands before its children.
void ScanFolder(std::vector<BrowserFolder>& nodes, int parent, int depth) {
    // The root is scanned at depth 0, so folders down to 65 levels below it are listed and deeper
    // ones are left out.
    if (depth > 64) return;
    std::vector<fs::path> subs;
    std::error_code ec;
    // The parent is reached by its index, because push_back may move the nodes and leave a
    // reference to one dangling. A read error ends the loop and keeps what was found so far.
    for (fs::directory_iterator it(nodes[static_cast<std::size_t>(parent)].path, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code e2;
        // Linked folders are not followed; a link to a folder above would otherwise repeat the
        // same tree down to the depth limit.
        if (it->is_directory(e2) && !it->is_symlink(e2)) subs.push_back(it->path());
    }
    std::sort(subs.begin(), subs.end(),
              [](const fs::path& a, const fs::path& b) { return LessNoCase(a.filename().string(), b.filename().string()); });
    for (const auto& p : subs) {
        BrowserFolder node;
        node.text = p.filename().string();
        node.key = ToUpper1252(p.string());
        node.path = p;
        node.parent = parent;
        nodes.push_back(std::move(node));
        ScanFolder(nodes, static_cast<int>(nodes.size()) - 1, depth + 1);
    }
}

}  // namespace

std::string BrowserViewingNote() {
    return JoinLines({"The formatting of the file's contents may not look correct as displayed in this small Text Box, "
                      "especially if the data is designed to fill the width of an entire sheet of paper.  You should "
                      "open this file in Notepad, and use a smaller Courier New font size to see the actual format of "
                      "the data.",
                      "",
                      "Or, you can paste the contents into WordPad or some other Word Processing program to view a "
                      "more ideal format.",
                      "",
                      "You can copy all or part of the contents of this file into Windows' Clipboard.  Simply "
                      "highlight the portion of the file you want to copy, then press <Ctrl> + [C].  You should now "
                      "be able to paste the copied portion of this file into most word processing programs.  To do "
                      "that, when you are in the word processing program, press <Ctrl> + [V], or click Paste.",
                      "",
                      "Remember, for data in a tabular format, Courier New is the recommended font because it is a "
                      "fixed font.  You don't want to use proportional fonts."});
}

FileBrowser::FileBrowser(RunState& rs) : rs_(rs) {}

// Worked out afresh at each call, so it follows ActiveYear. A folder scanned under another year is
// then refused by insideYear.
fs::path FileBrowser::yearFolder() const { return rs_.DataRoot / rs_.ActiveYear; }

std::string FileBrowser::caption() const { return "Browse Quillastep Files in the Year " + rs_.ActiveYear; }

// The root is always node 0, even when its folder cannot be read. Its text is the full path, while
// the other nodes carry only their folder name.
std::vector<BrowserFolder> FileBrowser::scanFolders() const {
    std::vector<BrowserFolder> nodes;
    BrowserFolder root;
    root.path = yearFolder();
    root.text = root.path.string();
    root.key = ToUpper1252(root.text);
    nodes.push_back(root);
    ScanFolder(nodes, 0, 0);
    return nodes;
}

// Lists one folder without its subfolders. Names stay as they are on disk, since display and
// deleteFile need them unchanged to find the file.
std::vector<BrowserFile> FileBrowser::listFiles(const BrowserFolder& folder) const {
    std::vector<BrowserFile> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder.path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;   // links are not listed
        BrowserFile f;
        f.name = it->path().filename().string();
        f.date = FileDate(it->path());
        if (f.date.empty()) continue;   // unreadable: skipped
        out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(), [](const BrowserFile& a, const BrowserFile& b) { return LessNoCase(a.name, b.name); });
    return out;
}

// Gives the real path of a file directly in the folder, or nothing when the name, the folder or
// the file does not qualify. The folder may come from an earlier scan, so everything is looked up
// on disk again.
std::optional<fs::path> FileBrowser::insideYear(const BrowserFolder& folder, const std::string& file) const {
    // The file must be a plain name: "../x" is refused for its slash, before any path is built.
    if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos) return std::nullopt;
    std::error_code ec;
    const fs::path year = fs::canonical(yearFolder(), ec);
    if (ec) return std::nullopt;
    // canonical resolves links and "..", so IsWithin compares where the two folders really are.
    const fs::path dir = fs::canonical(folder.path, ec);
    if (ec || !IsWithin(dir, year)) return std::nullopt;
    const fs::path p = dir / file;
    // symlink_status looks at the entry itself, so a link is refused even when it points to a
    // regular file.
    const auto st = fs::symlink_status(p, ec);
    if (ec || !fs::is_regular_file(st)) return std::nullopt;
    return p;
}

// Has three answers: true or false for whether the folder's files may be deleted, and nothing when
// card access is lacking and the user has already been told.
std::optional<bool> FileBrowser::mayDelete(const BrowserFolder& folder, const std::string& file) {
    const std::string& name = folder.text;
    const bool card = EqualsNoCase(name, EFTTransactionsFolder) || EqualsNoCase(name, CCTransactionsFolder);
    if (card && !rs_.CardAccess) {
        ShowNoCardAccess(rs_);
        return std::nullopt;
    }
    return card || EqualsNoCase(name, EmailsSentFolder) || EqualsNoCase(name, BulkEmailSentFolder) ||
           EqualsNoCase(name, RecitalDocumentsFolder);
}

// Returns the text to show, or nothing once the user has had a message or a beep. The studio and
// file type tests come first because they need only the names; the file is read after every test
// has passed.
std::optional<std::string> FileBrowser::display(const BrowserFolder& folder, const std::string& file) {
    const std::string fileUpper = ToUpper1252(file);
    const std::string folderUpper = ToUpper1252(Utf8ToCp1252(folder.text));
    const std::string ownStudio = "STUDIO" + std::to_string(rs_.ActiveLocation);
    // With ActiveLocation 2 the folder STUDIO2 passes and STUDIO3 is refused; folders not
    // beginning with STUDIO skip this test.
    if (BeginsNoCase(folderUpper, "STUDIO") && folderUpper != ownStudio) {
        ShowEntryProblem(rs_, JoinLines({"You can open and display only " + ownStudio + " Files.",
                                         "You selected a " + folderUpper + " file."}));
        return std::nullopt;
    }
    if (!EndsNoCase(fileUpper, "TXT") && !EndsNoCase(fileUpper, "CSV") && !EndsNoCase(fileUpper, "LOG")) {
        ShowEntryProblem(rs_, JoinLines({"You can open and display only Text Files, .CSV Files", ".LOG files.",
                                         "The file you selected is not a .TXT or .CSV file."}));
        return std::nullopt;
    }
    const auto path = insideYear(folder, file);
    if (!path) {
        rs_.ui().beep();
        return std::nullopt;
    }
    if (IsCardFolder(folder.path, yearFolder()) && !rs_.CardAccess) {
        ShowNoCardAccess(rs_);
        return std::nullopt;
    }
    const auto bytes = ReadWholeFile(*path);
    if (!bytes) {
        rs_.ui().beep();
        return std::nullopt;
    }
    std::string text;
    // Gives every line a CR LF ending, whichever ending it had: "a\nb\r\nc" becomes
    // "a\r\nb\r\nc\r\n". An empty file gives an empty text.
    std::size_t pos = 0;
    while (pos < bytes->size()) {
        std::size_t eol = bytes->find('\n', pos);
        std::size_t next = eol == std::string::npos ? bytes->size() : eol + 1;
        std::size_t end = eol == std::string::npos ? bytes->size() : eol;
        // The end > pos test keeps an empty line from looking at the byte before it, which at the
        // start of the file does not exist.
        if (end > pos && (*bytes)[end - 1] == '\r') --end;
        text.append(*bytes, pos, end - pos);
        text += "\r\n";
        pos = next;
    }
    return text;
}

// The refusals come before the question, so the user is never asked about a file these rules keep.
// Refused, Declined and Failed all leave the file in place.
FileBrowser::DeleteOutcome FileBrowser::deleteFile(const BrowserFolder& folder, const std::string& file) {
    Ui& ui = rs_.ui();
    const std::string shownName = Utf8ToCp1252(file);
    const std::string folderName = Utf8ToCp1252(folder.text);
    // Level 2 and card access are looked at again now: they may have changed since the click.
    if (rs_.AccessLevel < 2) {
        ShowLevel2Required(rs_);
        return DeleteOutcome::Refused;
    }
    // Tested before the folder is looked at, so it holds in every folder and in any letter case.
    if (BeginsNoCase(file, "AAqsw")) {
        ui.beep();
        ui.message("Sorry, this is a Quillastep Verification File that can not be user-deleted.", MsgButtons::OK,
                   MsgIcon::None, "Delete File Message");
        return DeleteOutcome::Refused;
    }
    const bool eft = EqualsNoCase(folder.text, EFTTransactionsFolder);
    const bool cc = EqualsNoCase(folder.text, CCTransactionsFolder);
    // The processor's temporary files, whatever the letter case of their names.
    if (eft && EndsNoCase(file, "tmp")) {
        ui.beep();
        ui.message("Sorry, an EFT .tmp file cannot be deleted.", MsgButtons::OK, MsgIcon::None, "Delete File Message");
        return DeleteOutcome::Refused;
    }
    const bool mail = EqualsNoCase(folder.text, EmailsSentFolder) || EqualsNoCase(folder.text, BulkEmailSentFolder) ||
                      EqualsNoCase(folder.text, RecitalDocumentsFolder);
    // Refused without a message; mayDelete answers false for these same folders.
    if (!eft && !cc && !mail) return DeleteOutcome::Refused;
    if ((eft || cc) && !rs_.CardAccess) {
        ShowNoCardAccess(rs_);
        return DeleteOutcome::Refused;
    }
    const std::string title = eft ? "Delete An EFT Transaction File?" : cc ? "Delete A CC Transaction File?" : "Delete An E-Mail File?";
    const std::string warning = eft  ? "This is a very important file that contains EFT Transactions!"
                                : cc ? "This is a very important file that contains Credit Card Transactions!"
                                     : "Click YES to delete this E-Mail file.";
    ui.beep();
    // The answer is also left in the shared RunState; anything but AnsYes declines.
    rs_.Answer = ui.message(JoinLines({"Are you ABSOLUTELY CERTAIN (100%) that you want Quillastep",
                                       "to delete the " + shownName + " file?", "", warning, "",
                                       "Should Quillastep delete it?"}),
                            MsgButtons::YesNo, MsgIcon::Error, title, 2);
    if (rs_.Answer != AnsYes) return DeleteOutcome::Declined;
    // Looked up only after the question, since the file may have gone or been replaced while the
    // box was open.
    const auto path = insideYear(folder, file);
    FileSystem& files = rs_.pf.files;
    // Each step runs only if the one before succeeded: a missing path, a read-only mark that
    // cannot be removed and a failed delete all end in the same message.
    bool ok = path.has_value();
    if (ok && files.isReadOnly(*path)) ok = files.setReadOnly(*path, false);
    if (ok) ok = files.deleteFile(*path);
    if (!ok) {
        ui.beep();
        ui.message("Quillastep can not process that file.  Click Help for information about opening and deleting files..",
                   MsgButtons::OK, MsgIcon::Error, "File Processing problem");
        return DeleteOutcome::Failed;
    }
    // The file list is not refreshed here, so the message tells the user how to do it.
    ui.message(JoinLines({"The file has been deleted.", "",
                          "Click the " + folderName + " folder on the left to re-display the contents."}),
               MsgButtons::OK, MsgIcon::None, "Deleted");
    return DeleteOutcome::Deleted;
}

}  // namespace quill
