/*
 * Empties the folders and the log that sending fills, and backs the file picker used for bulk
 * mail. Both folder commands only supply their wording and names to EmptyAfterQuestion, which
 * checks the access level, asks, and leaves the deleting to EmptySentFolder. The log command
 * measures the file first and lets its size decide what is asked. The picker half walks the folder
 * tree, lists the files of one folder, and stores an accepted choice in the bulk mail state. File
 * types are tested on the entry itself, so links are neither followed nor listed.
 */
#include "statements/SentMailHousekeeping.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "statements/BulkMail.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

bool EndsTxt(const std::string& name) {
    // The length test must come first: for a shorter name, size() - 4 would wrap around and substr
    // would throw.
    return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".txt");
}

constexpr const char* kPlaceholderLine = "This folder holds copies of the e-mails Quillastep has sent.";

// The lines are taken by value because this coroutine pauses at its boxes, when the callers'
// temporaries are already gone. The three char pointers are only copied as pointers, so they must
// name text that lives on, such as literals. Level 1 is turned away before any question; nothing
// on disk is touched until the answer is Yes.
Dialogue<> EmptyAfterQuestion(RunState& rs, const char* folderName, const char* placeholder, const char* title,
                              std::vector<std::string> lines) {
    if (rs.AccessLevel == 1) {
        co_await ask::ShowLevel2Required();
        co_return;
    }
    const std::string question = Lines(lines);
    const Reply empty = co_await Ask(question, MsgButtons::YesNo, MsgIcon::Question, title, 2);
    if (empty != Reply::Yes) co_return;
    if (!EmptySentFolder(FindNoCasePath(rs.LocationFolder, folderName), placeholder)) {
        co_await Ask(std::string("Quillastep could not delete every file of the \"") + folderName +
                         "\" folder.  A file may be in use or protected.",
                     MsgButtons::OK, MsgIcon::Warning, title);
        co_return;
    }
    co_await ask::ShowOperationCompleted(rs);
}

}  // namespace

// The placeholder ends in ".txt" itself, so the loop deletes it with the rest and it has to be
// written afterwards. A file that cannot be deleted does not stop the run: the others still go,
// and the result is false at the end.
bool EmptySentFolder(const fs::path& folder, const std::string& placeholder) {
    std::error_code ec;
    bool ok = true;
    // symlink_status looks at the entry itself, so a link to a folder does not pass as one and
    // ends in the other branch, which refuses it.
    if (fs::is_directory(fs::symlink_status(folder, ec))) {
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            std::error_code fe;
            // Only the folder's own files of that kind: no sub-folder, nothing through a link.
            if (!fs::is_regular_file(e.symlink_status(fe))) continue;
            if (!EndsTxt(e.path().filename().string())) continue;
            // A file that vanished in the meantime makes remove return false without an error, and
            // that counts as a failure too.
            if (!fs::remove(e.path(), fe) || fe) ok = false;
        }
        // Set when the folder could not be opened for listing; the loop then had nothing to go
        // through.
        if (ec) ok = false;
    } else {
        if (fs::exists(fs::symlink_status(folder, ec))) return false;   // a file or link in its place
        fs::create_directories(folder, ec);
        if (ec) return false;
    }
    if (!WriteFileAtomic(folder / placeholder, std::string(kPlaceholderLine) + "\r\n")) ok = false;
    return ok;
}

// Not a coroutine itself: the text with year and location is put together at the call, and the
// dialogue returned is the one from EmptyAfterQuestion.
Dialogue<> DeleteBulkSentEMails(RunState& rs) {
    return EmptyAfterQuestion(rs, BulkFolderName, BulkPlaceholderFileName, "Delete Bulk E-Mails?",
                              {"Quillastep keeps a copy of Bulk E-Mails that you send in a folder named",
                               "Bulk E-Mail Sent.  These are E-Mails that you send to All Students, or to",
                               "All Students in A Class, or All Students with a Common Code.  It does not",
                               "include E-Mailed Statements.", "",
                               "Do you want to delete all of those " + rs.ActiveYear + ", Location " +
                                   std::to_string(rs.ActiveLocation) + ", Bulk E-Mails?"});
}

Dialogue<> DeleteIndividualSentEMails(RunState& rs) {
    return EmptyAfterQuestion(
        rs, "E-Mails Sent", SentPlaceholderFileName, "Delete Sent E-Mails?",
        {"Quillastep keeps a copy of the individual E-Mails that you send in a folder named",
         "E-Mails Sent.  These are E-Mails that you send through the SRD, FRD, or Reply from",
         "the Quillastep Receive E-Mails Operation.  It does not include Bulk E-Mails, or E-Mailed "
         "Statements.",
         "",
         "Do you want to delete all of those " + rs.ActiveYear + ", Location " + std::to_string(rs.ActiveLocation) +
             ", individual E-Mails?"});
}

// Integer division drops the rest: 103020 bytes give 101, the first value over the limit of 100
// that EmptyImapLogFile tests, while 103019 still give 100.
std::uintmax_t LogSizeKb(std::uintmax_t bytes) { return bytes / 1020; }

Dialogue<> EmptyImapLogFile(RunState& rs) {
    const fs::path log = FindNoCasePath(rs.LocationFolder, "imap.log");
    std::error_code ec;
    if (!fs::exists(log, ec)) TouchFile(log);
    const std::uintmax_t bytes = fs::is_regular_file(log, ec) ? fs::file_size(log, ec) : 0;
    // On an error file_size returns the largest value its type holds, so ec must be checked before
    // dividing, or the box would show a huge size.
    const std::uintmax_t kb = ec ? 0 : LogSizeKb(bytes);
    std::string verdict = kb > 100 ? "That's probably big enough.  If you want to empty it, click Yes."
                                   : "That's Ok.  There's no reason to empty it, unless you want to.";
    if (kb == 0) verdict = "The file is empty.";
    const std::string text =
        Lines({"Quillastep keeps a Log File of all transactions with your E-Mail server.  If you do a high volume of "
               "E-Mailing, after awhile that file may get very large.  It's a good idea to empty it every now and then, "
               "but it's not a necessity.  You don't have to.",
               "", "At the present time the size of that file is " + std::to_string(kb) + "KB.", "", verdict});
    // With nothing to empty, the box only informs and the question is left out.
    if (kb == 0) {
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Empty imap.log File?");
        co_return;
    }
    const Reply empty = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, "Empty imap.log File?");
    if (empty != Reply::Yes) co_return;
    // Only the log itself: a regular file (never what a link points to) emptied in place.
    if (!fs::is_regular_file(fs::symlink_status(log, ec)) || !WriteFileAtomic(log, "")) {
        co_await Ask("Quillastep could not empty the imap.log file.", MsgButtons::OK, MsgIcon::Warning,
                     "Empty imap.log File?");
        co_return;
    }
    co_await ask::ShowOperationCompleted(rs);
}

// ---- the file picker ------------------------------------------------------------------------

fs::path PickerRoot(const RunState& rs) { return rs.LocationFolder; }

namespace {

// Each folder is added before its own sub-folders, one level deeper than dir: a root holding "b"
// and "A", with "x" inside "A", gives A 1, x 2, b 1. An unreadable folder leaves the loop empty
// and simply adds nothing. As links are not taken for folders, a link back to a parent cannot make
// the recursion endless.
void Scan(const fs::path& dir, int depth, std::vector<PickerFolder>& out) {
    std::error_code ec;
    std::vector<fs::path> subs;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::error_code fe;
        if (fs::is_directory(e.symlink_status(fe))) subs.push_back(e.path());
    }
    std::sort(subs.begin(), subs.end(), [](const fs::path& a, const fs::path& b) {
        // Compared in upper case, so "archive" sorts before "Bulk".
        return ToUpper1252(a.filename().string()) < ToUpper1252(b.filename().string());
    });
    for (const auto& s : subs) {
        out.push_back(PickerFolder{s, depth + 1});
        Scan(s, depth + 1, out);
    }
}

std::string ShortDateOf(fs::file_time_type t) {
    // File times run on a clock of their own, and its ticks may differ from the system clock's;
    // hence the conversion and then the cast that to_time_t needs.
    const auto sys = std::chrono::file_clock::to_sys(t);
    const std::time_t tt = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
    std::tm local{};
    localtime_r(&tt, &local);
    // tm counts years from 1900 and months from 0: 126, 8 and 14 mean September 14, 2026. The day
    // is the local one.
    return FormatDate(DateTime::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), "Short Date");
}

}  // namespace

// The root is entered before anything is read, so the result has at least that one entry, even
// when the folder is unreadable.
std::vector<PickerFolder> ScanFolders(const fs::path& root) {
    std::vector<PickerFolder> out{PickerFolder{root, 0}};
    Scan(root, 0, out);
    return out;
}

std::vector<PickerFile> ListPickerFiles(const fs::path& folder) {
    std::vector<PickerFile> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::error_code fe;
        if (!fs::is_regular_file(e.symlink_status(fe))) continue;
        const auto when = fs::last_write_time(e.path(), fe);
        if (fe) continue;
        out.push_back(PickerFile{e.path().filename().string(), ShortDateOf(when)});
    }
    // A plain byte comparison, unlike the one for folders: "Zoo" comes before "apple".
    std::sort(out.begin(), out.end(), [](const PickerFile& a, const PickerFile& b) { return a.name < b.name; });
    return out;
}

// The path is taken by value, as the coroutine pauses at its boxes. The last three letters decide,
// without a dot, so "Address7.dat" is refused and so is a file named "mydat"; this holds in every
// mode. Modes other than 1 and 2 take the file without asking.
Dialogue<bool> PickFile(RunState& rs, fs::path file, int mode) {
    const std::string name = file.filename().string();
    if (name.size() >= 3 && EqualsNoCase(std::string_view(name).substr(name.size() - 3), "DAT")) {
        co_await ask::ShowEntryProblem("Sorry, you can't E-Mail Quillastep Data Files.");
        co_return false;
    }
    if (mode == 1 || mode == 2) {
        const std::string text = Lines(
            {mode == 1 ? "The selected HTML file is:" : "The selected file to attach to your E-Mail is:", file.string(),
             "", "Are you absolutely certain this is the correct file?"});
        const Reply sure = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, "Selected File");
        if (sure != Reply::Yes) {
            co_await Beep();
            co_return false;
        }
    }
    // Reached only by an accepted file; after a refusal or a No the previous choice is still
    // there.
    BulkMailing(rs).PickedFile = file.string();
    co_return true;
}

}  // namespace quill
