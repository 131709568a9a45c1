/*
 * Takes a restore point and brings a location back to it. MakeRestorePoint copies the three data
 * files and writes a mark that lists the processor and ledger files with their sizes.
 * GoBackToLatestRestorePoint reads that mark, checks with PlanLedgers that the ledgers can follow,
 * writes a journal, lets Apply do the work and removes the journal. FinishCutOffGoBack starts from
 * a journal left behind and runs the same Apply. The mark is the last thing written and the first
 * removed, so its presence is what makes a point count.
 */
#include "posting/RestorePoint.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "books/LedgerFiles.h"
#include "books/StudentFiles.h"
#include "books/StudentRecord.h"
#include "books/TransactionFile.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// First word of the mark file; ReadMark refuses a file that starts with any other. It must contain
// no blank, because the mark is read word by word.
constexpr const char* MarkText = "QuillastepRestorePoint1";

// Each file of the location and the name of its copy.
struct DataFile {
    // A function and not a fixed path, since the file's place depends on the location folder at
    // the time of the call.
    fs::path (*Path)(const fs::path& locationFolder);
    std::string_view Copy;
};
// Taking a point, checking that its copies exist and copying them back all walk this table. A file
// added here joins all three steps, and points taken earlier are then refused for want of its
// copy.
const DataFile DataFiles[3] = {{StudentFileIn, "Students.dat"},
                               {FamilyFileIn, "Family.dat"},
                               {TransactionFilePath, TransactionRecord::CopyName}};

// Runs after the copying in both directions, even when a copy failed. In Apply it comes before
// PlanLedgers, which looks up account names in the student and family files.
void ReopenDataFiles(RunState& s) {
    OpenStudentFile(s);
    OpenFamilyFile(s);
    OpenTransFile(s);
}

// A folder set in the run state wins; otherwise the usual one below the location folder is looked
// up without regard to case.
fs::path EftFolderOf(const RunState& s) {
    return s.EFTFolder.empty() ? FindNoCasePath(s.LocationFolder, "EFT Transactions") : s.EFTFolder;
}
fs::path CardFolderOf(const RunState& s) {
    return s.CCFolder.empty() ? FindNoCasePath(s.LocationFolder, "CC Transactions") : s.CCFolder;
}

struct FileSize {
    std::string Name;        // below the location folder ("EFT Transactions/PdEFT...tmp", "ST26.DAT")
    std::uintmax_t Size = 0;
    // Stays 0 for processor files, which are compared by size alone.
    std::uint64_t Print = 0; // ledgers: the fingerprint of their bytes
};

// The mark file in memory. MarkFileText writes it and ReadMark reads it back, so a field added
// here needs both changed together.
struct Mark {
    RestoreKind Kind = RestoreKind::EFT;
    std::string Date, Time;   // as the run's "When" file shows them ("mm-dd-yy", short time)
    std::vector<FileSize> Processor;
    std::vector<FileSize> Ledgers;
};

// These words go into the mark and the journal. ReadMark accepts just these two, so changing one
// makes existing marks unreadable.
const char* KindWord(RestoreKind k) { return k == RestoreKind::EFT ? "EFT" : "CC"; }

// The processor files of a folder below the location folder, sorted by name.
std::vector<FileSize> FilesOf(const fs::path& folder, const fs::path& loc) {
    std::vector<FileSize> out;
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that doesn't exist ends the loop at once
    // and gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const std::string name = it->path().filename().string();
        // Leftovers of an unfinished write are neither recorded in a mark nor touched when going
        // back. The length test comes first because size() - 5 would wrap round for a shorter
        // name.
        if (name.size() > 5 && name.substr(name.size() - 5) == TempFileSuffix) continue;
        FileSize f;
        // Kept relative and with forward slashes, so that the same file gives the same text in the
        // mark and in a later listing; Find compares these texts exactly.
        f.Name = it->path().lexically_relative(loc).generic_string();
        f.Size = it->file_size(e);
        out.push_back(std::move(f));
    }
    // A directory is listed in no fixed order; sorting keeps the mark and the lists shown to the
    // user steady.
    std::sort(out.begin(), out.end(), [](const FileSize& a, const FileSize& b) { return a.Name < b.Name; });
    return out;
}

// The location's ledger files as the mark keeps them.
std::vector<FileSize> LedgersOf(const fs::path& loc) {
    std::vector<FileSize> out;
    for (LedgerFileState& l : LedgerFilesOf(loc)) out.push_back({std::move(l.Name), l.Size, l.Print});
    return out;
}

// Names, date and time are written in hex because a blank inside them would otherwise split the
// word when ReadMark reads it. A ledger named "A B" with 1200 bytes and fingerprint 77 becomes "L
// 412042 1200 77".
std::string MarkFileText(const Mark& m) {
    std::ostringstream o;
    o << MarkText << ' ' << KindWord(m.Kind) << ' ' << HexOf(m.Date) << ' ' << HexOf(m.Time) << "\r\n";
    for (const auto& f : m.Processor) o << "P " << HexOf(f.Name) << ' ' << f.Size << "\r\n";
    for (const auto& f : m.Ledgers) o << "L " << HexOf(f.Name) << ' ' << f.Size << ' ' << f.Print << "\r\n";
    o << "END\r\n";
    return o.str();
}

// Takes the mark whole or not at all: a wrong first word, an unknown kind or line tag, bad hex or
// a missing number gives nullopt, which callers treat as having no restore point.
std::optional<Mark> ReadMark(const fs::path& folder) {
    const auto text = ReadWholeFile(folder / RestorePointMarkName);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string tag, kind, date, time;
    Mark m;
    if (!(in >> tag >> kind >> date >> time) || tag != MarkText) return std::nullopt;
    if (kind != "EFT" && kind != "CC") return std::nullopt;
    m.Kind = kind == "EFT" ? RestoreKind::EFT : RestoreKind::Card;
    if (!BytesOfHex(date, m.Date) || !BytesOfHex(time, m.Time)) return std::nullopt;
    while (in >> tag) {
        // Only this line makes the mark valid; whatever follows it is not read.
        if (tag == "END") return m;
        FileSize f;
        std::string name;
        if (!(in >> name >> f.Size) || !BytesOfHex(name, f.Name)) return std::nullopt;
        if (tag == "L") {
            if (!(in >> f.Print)) return std::nullopt;
            m.Ledgers.push_back(std::move(f));
        } else if (tag == "P") {
            m.Processor.push_back(std::move(f));
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;   // no end: the mark was cut off
}

// Returns nullptr for a name not in the list, which callers take to mean that the file was made,
// or has gone, since the mark. The pointer is good only as long as the list is left unchanged.
const FileSize* Find(const std::vector<FileSize>& list, const std::string& name) {
    for (const auto& f : list)
        if (f.Name == name) return &f;
    return nullptr;
}

// What going back does to the ledgers: cut back, deleted, or (when it can't) the accounts named.
struct LedgerPlan {
    // A plan only: PlanLedgers fills it without touching a ledger. Apply carries out Cut and
    // Delete, while GoBackToLatestRestorePoint reads Changed to decide whether to refuse.
    std::vector<std::pair<std::string, std::uintmax_t>> Cut;   // ledger files by name
    std::vector<std::string> Delete;
    std::vector<std::string> Changed;   // the accounts whose ledgers can't be brought back
};

// Turns a ledger's file name into text for the user, such as "Student 12" and the name. If the
// number has no record or the record can't be read, the name is left out and the number still
// tells which account is meant.
std::string AccountOfLedger(RunState& s, const std::string& fileName) {
    const LedgerAccount account = LedgerAccountOf(fileName);
    const bool family = account.Kind == AccountKind::Family;
    const int number = account.Number;
    std::string name;
    if (family) {
        const long rec = FamilyNumbers(s).find(number);
        if (auto f = rec > 0 ? ReadFamily(s, rec) : std::nullopt) name = Trim(f->Name);
    } else {
        const long rec = StudentNumbers(s).find(number);
        if (auto st = rec > 0 ? ReadStudent(s, rec) : std::nullopt) name = Trim(st->Name);
    }
    return std::string(family ? "Family " : "Student ") + std::to_string(number) + (name.empty() ? "" : " " + name);
}

// Sorts each ledger by comparing it with the mark. Say the mark has 500 bytes: the same size and
// fingerprint means leave it; 620 bytes whose first 500 still give the old fingerprint means cut
// to 500; 620 bytes with another beginning, or 450 bytes, means it can't be brought back. A ledger
// unknown to the mark is to be deleted.
LedgerPlan PlanLedgers(RunState& s, const Mark& m) {
    LedgerPlan p;
    const std::vector<FileSize> now = LedgersOf(s.LocationFolder);
    for (const FileSize& f : now) {
        const FileSize* then = Find(m.Ledgers, f.Name);
        if (!then) {
            p.Delete.push_back(f.Name);
        } else if (f.Size == then->Size && f.Print == then->Print) {
            continue;
        } else if (f.Size > then->Size && LedgerBeginsWith(s.LocationFolder, f.Name, then->Size, then->Print)) {
            p.Cut.emplace_back(f.Name, then->Size);
        } else {
            p.Changed.push_back(AccountOfLedger(s, f.Name));
        }
    }
    // A ledger in the mark but no longer on disk can't be rebuilt, since the mark keeps its size
    // and fingerprint but not its bytes.
    for (const FileSize& f : m.Ledgers)
        if (!Find(now, f.Name)) p.Changed.push_back(AccountOfLedger(s, f.Name));
    return p;
}

// Every processor file back to what it held at the restore point; returns the files deleted
// and the files cut back.
void ProcessorBack(RunState& s, const Mark& m, std::vector<std::string>& deleted, std::vector<std::string>& cut) {
    // Both folders are listed before anything is removed, so no directory is walked while it
    // changes. Either kind of point covers the EFT and the card files.
    std::vector<FileSize> now = FilesOf(EftFolderOf(s), s.LocationFolder);
    for (auto& f : FilesOf(CardFolderOf(s), s.LocationFolder)) now.push_back(std::move(f));
    for (const FileSize& f : now) {
        const FileSize* then = Find(m.Processor, f.Name);
        const fs::path path = s.LocationFolder / f.Name;
        // A file that was empty at the restore point is deleted too, not cut to nothing. A file
        // that had 200 bytes and now has 300 is cut to 200; one that hasn't grown stays as it is.
        if (!then || then->Size == 0) {
            // Names are added only after the step has worked, because the closing message is made
            // from these two lists.
            if (RemoveFile(path)) deleted.push_back(path.filename().string());
        } else if (f.Size > then->Size) {
            std::error_code ec;
            fs::resize_file(path, then->Size, ec);
            if (!ec) cut.push_back(path.filename().string());
        }
    }
}

// The way back itself, from the mark: the three files, the ledgers, the processor files.
bool Apply(RunState& s, const Mark& m, std::vector<std::string>& deleted, std::vector<std::string>& cut) {
    // Works from the mark and the copies alone, so FinishCutOffGoBack can run it again after a
    // stop: a ledger already cut matches the mark the second time and is passed over, and one
    // already deleted is no longer listed.
    const fs::path folder = RestorePointFolder(s);
    bool ok = true;
    for (const auto& f : DataFiles)
        ok = CopyFileAtomic(FindNoCasePath(folder, f.Copy), f.Path(s.LocationFolder)) && ok;
    ReopenDataFiles(s);
    // If a copy failed, the ledgers and processor files are left alone.
    if (!ok) return false;
    const LedgerPlan p = PlanLedgers(s, m);
    // The call stands before "&& ok" so that the remaining files are still tried after one fails;
    // the other way round, the first failure would skip them.
    for (const auto& [name, size] : p.Cut) ok = CutLedgerFile(s.LocationFolder, name, size) && ok;
    for (const auto& name : p.Delete) ok = RemoveLedgerFile(s.LocationFolder, name) && ok;
    ProcessorBack(s, m, deleted, cut);
    return ok;
}

// Both kinds are shown alike: a date of six characters gets its dashes, one of any other length is
// returned as stored.
std::string DayShown(const Mark& m) {
    // "When.dat" holds "mm-dd-yy"; "WhenCC.dat" "mmddyy".
    if (m.Date.size() == 6) return m.Date.substr(0, 2) + "-" + m.Date.substr(2, 2) + "-" + m.Date.substr(4, 2);
    return m.Date;
}

std::string RunName(const Mark& m) {
    return std::string(m.Kind == RestoreKind::EFT ? "the EFT run" : "the Credit Card run") + " of " + DayShown(m) +
           " at " + m.Time;
}

// Each name brings its own line break in front, so the result can follow a heading directly.
std::string FilesText(const std::vector<std::string>& names) {
    std::string t;
    for (const auto& n : names) t += "\r\n" + n;
    return t;
}

}  // namespace

// The kind is not part of the name: an EFT run and a card run of the same year and location share
// the folder, and the later point replaces the earlier.
fs::path RestorePointFolder(const RunState& s) {
    return FindNoCasePath(s.DataRoot, s.ActiveYear + "/BackUpStudio" + std::to_string(s.ActiveLocation));
}

bool MakeRestorePoint(RunState& s, RestoreKind kind, DateTime now) {
    const fs::path folder = RestorePointFolder(s);
    std::error_code ec;
    // The error code isn't looked at here: without the folder the copies below fail, and ok
    // becomes false.
    fs::create_directories(folder, ec);
    // The old mark goes first: a point cut off while it is taken is no point.
    RemoveFile(folder / RestorePointMarkName);
    bool ok = true;
    for (const auto& f : DataFiles) {
        const auto from = f.Path(s.LocationFolder);
        TouchFile(from);
        ok = CopyFileAtomic(from, FindNoCasePath(folder, f.Copy)) && ok;
    }
    Mark m;
    m.Kind = kind;
    // The two formats differ in length, and DayShown tells them apart by that.
    m.Date = FormatDate(now, kind == RestoreKind::EFT ? "mm-dd-yy" : "mmddyy");
    m.Time = FormatDate(now, "Short Time");
    const auto when = FindNoCasePath(folder, kind == RestoreKind::EFT ? "When.dat" : "WhenCC.dat");
    ok = WriteFileAtomic(when, WriteQuotedLine({QItem(m.Date), QItem(m.Time)})) && ok;
    m.Processor = FilesOf(EftFolderOf(s), s.LocationFolder);
    for (auto& f : FilesOf(CardFolderOf(s), s.LocationFolder)) m.Processor.push_back(std::move(f));
    m.Ledgers = LedgersOf(s.LocationFolder);
    // Written only when the copies and the "When" file succeeded. As the old mark is already gone,
    // a failure leaves no mark, and going back then reports that there is no restore point.
    if (ok) ok = WriteFileAtomic(folder / RestorePointMarkName, MarkFileText(m));
    ReopenDataFiles(s);
    return ok;
}

// Runs in a fixed order: first question, mark and copies, kind, ledgers, second question, and only
// then the first change to the location's files. Each earlier exit returns false with those files
// untouched. The run state is held by reference across the questions, so it must outlive the
// dialogue.
Dialogue<bool> GoBackToLatestRestorePoint(RunState& s, RestoreKind kind) {
    const bool eft = kind == RestoreKind::EFT;
    const std::string lastRun = eft ? "EFT Payment." : "Credit Card Payment.";
    const std::string filesGone =
        eft ? "You also need to be aware that Quillastep will delete the three EFT Transaction Files that were "
              "created on the day of the Restore Point."
            : "You also need to be aware that Quillastep will delete all of the Credit Card Transaction Files "
              "that were created on the day of the Restore Point.";
    const std::string startText = JoinLines(
        {"This operation will allow you to go back to the most recent Restore Point you created just "
         "prior to entering your latest Global " + lastRun,
         "",
         "You should be aware that if you do this, all income transactions and the resulting student and "
         "family account balances will revert to the moment in time when the Restore Point was created.  In "
         "addition, any student and family data entered or changed since that Restore Point will be lost.",
         "", filesGone, "",
         "Would you like to start this process?  (You will have one additional opportunity to abort this "
         "operation as we proceed.)"});
    const MsgIcon startIcon = eft ? MsgIcon::Question : MsgIcon::None;
    const Reply start = co_await Ask(startText, MsgButtons::YesNo, startIcon, "Return to A Restore Point");
    if (start != Reply::Yes) {
        co_await Beep();
        co_return false;
    }
    const fs::path folder = RestorePointFolder(s);
    const std::string where = s.ActiveYear + ", Location " + std::to_string(s.ActiveLocation) + ".";
    const std::optional<Mark> mark = ReadMark(folder);
    bool copiesThere = true;
    // The mark alone isn't enough: a copy may have been removed since, and Apply would then fail
    // halfway through.
    for (const auto& f : DataFiles) {
        std::error_code ec;
        copiesThere = copiesThere && fs::is_regular_file(FindNoCasePath(folder, f.Copy), ec);
    }
    if (!mark || !copiesThere) {
        co_await Beep();
        const std::string text = "Sorry, Quillastep can find no Restore Point for " + where;
        co_await Ask(text, MsgButtons::OK, MsgIcon::Information, "Restore Point Problem");
        co_return false;
    }
    // There is just one point, so the other run's point is not used here; the user is told which
    // menu leads to it.
    if (mark->Kind != kind) {
        co_await Beep();
        const std::string menu = mark->Kind == RestoreKind::EFT
                                     ? "Income, 2 EFT Operations, then Options, 8 Go Back to Most Recent Restore Point."
                                     : "Income, 1 Automatic Credit Card Payment, 7 Go Back to Most Recent Restore Point.";
        const std::string text = JoinLines({"The most recent Restore Point was made by " + RunName(*mark) +
                                                ".  Going back restores your files to that moment, and only to that one.",
                                            "", "To go back to it, use " + menu});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Information, "Restore Point Problem");
        co_return false;
    }
    // Planned before the second question, so the user isn't asked to confirm a return that must be
    // refused. Apply makes its own plan again later.
    const LedgerPlan ledgers = PlanLedgers(s, *mark);
    if (!ledgers.Changed.empty()) {
        co_await Beep();
        std::string names;
        for (const auto& n : ledgers.Changed) names += "\r\n" + n;
        const std::string text = "Since the Restore Point of " + DayShown(*mark) + " at " + mark->Time +
                                 ", charges of these accounts were changed, voided or moved, and Quillastep can't bring their "
                                 "ledgers back to that moment:\r\n" + names +
                                 "\r\n\r\nGoing back would put their balances back but leave their ledgers as they are now, so "
                                 "Quillastep has not gone back.  Nothing has been changed.";
        co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "Restore Point Problem");
        co_return false;
    }
    const std::string shown = DayShown(*mark);
    co_await Beep();
    const std::string found = eft ? "Quillastep found an EFT Restore Point dated " : "Quillastep found a Credit Card Restore Point dated ";
    const std::string foundText = JoinLines({found + shown + " at " + mark->Time + ".", "",
                                             "If you want to go back to that DATE and TIME, click YES.",
                                             "If not - you want to abort - click NO."});
    const std::string foundTitle = eft ? "Restore Point Found" : "CC Restore Point Found";
    const Reply go = co_await Ask(foundText, MsgButtons::YesNo, MsgIcon::Question, foundTitle, 2);
    if (go != Reply::Yes) {
        co_await Beep();
        co_return false;
    }
    // The way back is journalled: cut off, the next start finishes it.
    const fs::path journal = s.LocationFolder / GoBackJournalName;
    // The word in the journal is for information: FinishCutOffGoBack only tests whether the file
    // can be read, and takes the kind from the mark.
    WriteFileAtomic(journal, std::string(KindWord(kind)) + "\r\n");
    std::vector<std::string> deleted, cut;
    // On failure the journal stays, so the next start tries again even if the user doesn't.
    if (!Apply(s, *mark, deleted, cut)) {
        const std::string text = JoinLines({"Quillastep could not copy every file of the Restore Point back to",
                                            PathText(s.LocationFolder) + ".", "",
                                            "Make sure the folder can be written to, then go back to the Restore Point again."});
        co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Restore Point Problem");
        co_return false;
    }
    // Must come after Apply has succeeded; removed sooner, a stop in between would leave the files
    // half restored with nothing to show it.
    RemoveFile(journal);
    const std::string restored =
        JoinLines({"Your student, family and income data files have been restored to:", shown + " at " + mark->Time + "."});
    const std::string restoredTitle = eft ? "Restore Point" : "CC Restore Point";
    co_await Ask(restored, MsgButtons::OK, MsgIcon::None, restoredTitle);
    const std::string word = eft ? "EFT" : "Credit Card";
    std::string text;
    if (!deleted.empty()) text = "The following " + word + " Transaction Files have been deleted:\r\n" + FilesText(deleted);
    // The blank line between the two parts is added only if files were also deleted. When both
    // lists are empty, text stays empty and the other message is shown.
    if (!cut.empty())
        text += std::string(text.empty() ? "" : "\r\n\r\n") + "The " + word +
                " Transactions written since the Restore Point have been taken out of these files:\r\n" + FilesText(cut);
    if (text.empty()) {
        const std::string none =
            "Quillastep found no " + word + " Transaction files written since the Restore Point of " + shown + ".";
        co_await Ask(none, MsgButtons::OK, MsgIcon::None, "Restore Point DONE");
    } else {
        const std::string doneTitle = eft ? "Restore Point DONE" : "Credit Card Restore Point DONE";
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, doneTitle);
    }
    co_return true;
}

// Asks nothing, since the user agreed before the journal was written; the outcome comes back as a
// Notice for the caller to show.
std::optional<Notice> FinishCutOffGoBack(RunState& s) {
    if (s.LocationFolder.empty()) return std::nullopt;
    const fs::path journal = s.LocationFolder / GoBackJournalName;
    RemoveFile(fs::path(journal) += TempFileSuffix);   // a journal never written: nothing was changed
    if (!ReadWholeFile(journal)) return std::nullopt;
    const std::optional<Mark> mark = ReadMark(RestorePointFolder(s));
    // Without a mark there is nothing to finish from, so the journal goes too; left in place, it
    // would bring this same notice at every start.
    if (!mark) {
        RemoveFile(journal);
        return Notice{"Restore Point Problem",
                      "Quillastep found that going back to a Restore Point was cut off when the program stopped, but "
                      "the Restore Point can no longer be read.  Please check your student, family and income files.",
                      MsgIcon::Warning};
    }
    // Apply needs both lists, but the notice doesn't name the files.
    std::vector<std::string> deleted, cut;
    if (!Apply(s, *mark, deleted, cut))
        return Notice{"Restore Point Problem",
                      "Quillastep found that going back to the Restore Point of " + DayShown(*mark) + " at " + mark->Time +
                          " was cut off when the program stopped, and could not finish it.  Make sure the location "
                          "folder can be written to; Quillastep will try again at the next start.",
                      MsgIcon::Warning};
    RemoveFile(journal);
    return Notice{"Restore Point",
                  "Quillastep found that going back to the Restore Point of " + DayShown(*mark) + " at " + mark->Time +
                      " was cut off when the program stopped, and has finished it: your student, family and income "
                      "data files, the account ledgers and the Transaction Files are as they were at that moment.",
                  MsgIcon::Information};
}

}  // namespace quill
