/*
 * Does the disk work of a backup and a restore: log, pattern matching, verified copies and the
 * swap of restored files into place. For a backup, BackupCopier writes each file straight to its
 * destination and compares it, syncFolder then makes the copies durable, and WriteBackupLog comes
 * last. For a restore, RestoreFilesTogether stages verified copies and then renames them, so that
 * a failure can be undone by renaming back. Failures come back mainly as false or an empty result,
 * so callers must check what they get.
 */
#include "backup/BackupFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace fs = std::filesystem;

// The input is cut or zero-padded to 30 bytes first, so the fixed reads stay in range. The fields
// before the note take 8 + 7 + 2 + 2 = 19 bytes, which leaves 11 for the note.
BackupLogRecord BackupLogRecord::decode(std::string_view raw) {
    std::string bytes(raw);
    bytes.resize(Length, '\0');
    ByteReader r(bytes);
    BackupLogRecord rec;
    rec.Date = r.str(8);
    rec.Year = r.str(7);
    rec.Location = r.i16();
    const std::int16_t n = r.i16();
    // A length that is negative, zero or above 11 leaves the note empty, and the other fields are
    // still returned.
    if (n > 0 && static_cast<std::size_t>(n) <= Length - 19) rec.Note = r.str(static_cast<std::size_t>(n));
    return rec;
}

std::string BackupLogRecord::encode() const {
    ByteWriter w(Length);
    w.str(Date, 8);
    w.str(Year, 7);
    w.i16(Location);
    // The note is cut to 11 bytes before its length is written, so decode accepts that length.
    const std::string note = Note.substr(0, Length - 19);
    w.i16(static_cast<std::int16_t>(note.size()));
    w.bytes(note);
    std::string out = w.take();
    // The record must fill exactly 30 bytes, because ReadBackupFileList looks for the file list at
    // that offset.
    out.resize(Length, '\0');
    return out;
}

BackupLogRecord ReadBackupLog(const fs::path& p) {
    std::optional<std::string> bytes = ReadWholeFile(p);
    if (!bytes) return {};
    return BackupLogRecord::decode(std::string_view(*bytes).substr(0, BackupLogRecord::Length));
}

bool WriteBackupLog(const fs::path& p, const BackupLogRecord& rec, const std::vector<BackupFileEntry>& files) {
    std::string text = rec.encode();
    // The list is joined to the record before writing, so both go out in one call and no second
    // write can fail between them.
    for (const BackupFileEntry& f : files) text += f.Path + "\t" + std::to_string(f.Size) + "\r\n";
    return WriteFileAtomic(p, text);
}

std::vector<BackupFileEntry> ReadBackupFileList(const fs::path& p) {
    std::vector<BackupFileEntry> out;
    const std::optional<std::string> bytes = ReadWholeFile(p);
    if (!bytes || bytes->size() <= BackupLogRecord::Length) return out;
    for (const std::string& line : SplitLines(std::string_view(*bytes).substr(BackupLogRecord::Length))) {
        // The last tab separates the fields, as a path may itself contain a tab: "A", tab, "B",
        // tab, "512" gives the path "A", tab, "B" and the size 512. Lines with no tab, or nothing
        // before it, are skipped.
        const auto tab = line.rfind('\t');
        if (tab == std::string::npos || tab == 0) continue;
        BackupFileEntry e;
        e.Path = line.substr(0, tab);
        // strtoull stops at the first character that is not a digit, and gives 0 when there is
        // none.
        e.Size = static_cast<std::uintmax_t>(std::strtoull(line.c_str() + tab + 1, nullptr, 10));
        out.push_back(std::move(e));
    }
    return out;
}

std::string BackupDateText(DateTime d) { return FormatDate(d, "mm-dd-yy"); }

std::string BackupGreeting(DateTime d) {
    static const char* const lines[7] = {
        "Quillastep hopes your weekend has been pleasant.",  "BackingUp - a smart way to start the week.",
        "Don't forget to BackUp on Wednesday!",              "BackingUp doesn't take time; it saves time.",
        "BackingUp - sort of Preventive Maintenance.",       "Quillastep BackUp wishes you a pleasant weekend.",
        "Over 95,000 viruses waiting to attack your data."};
    const int w = d.weekday();
    // Weekdays count from 1, so 6 picks lines[5], the weekend wish. A value outside 1 to 7 falls
    // back to the first line.
    return lines[(w >= 1 && w <= 7) ? w - 1 : 0];
}

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches without recursion by remembering only the latest star. For "abcb" against "*b", the
// first b matches but c is left over, so the star is widened to take "abc" and the last b
// completes the match.
bool Glob(std::string_view name, std::string_view pat) {
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || Lower(pat[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the star takes one more character, and matching resumes just after it
            // in the pattern.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    // Trailing stars may match nothing; any other pattern character left over means the name was
    // too short.
    return p == pat.size();
}

bool EndsWith(std::string_view s, std::string_view tail) {
    // The size test comes first because the subtraction would wrap around for a tail longer than
    // the text.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<fs::path> Entries(const fs::path& dir, bool folders) {
    std::vector<fs::path> out;
    std::error_code ec;
    // Errors end the listing without being reported: a missing folder gives an empty list, and a
    // failure part way gives what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        const bool isDir = it->is_directory(e2);
        // Links are followed, so a link to a folder counts as a folder. Devices and sockets appear
        // in neither list.
        if (folders ? isDir : (!isDir && it->is_regular_file(e2))) out.push_back(it->path());
    }
    // Directory order is unspecified, and callers are promised name order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (Glob(name, pattern)) return true;
    // "README" fails "*.*" for want of a dot, then matches once the pattern is shortened to "*".
    if (EndsWith(pattern, ".*") && name.find('.') == std::string_view::npos)
        return Glob(name, pattern.substr(0, pattern.size() - 2));
    return false;
}

std::vector<fs::path> FilesIn(const fs::path& dir) { return Entries(dir, false); }
std::vector<fs::path> FoldersIn(const fs::path& dir) { return Entries(dir, true); }

std::vector<fs::path> MatchingFiles(const fs::path& dir, std::string_view pattern) {
    return MatchingFiles(FilesIn(dir), pattern);
}

std::vector<fs::path> MatchingFiles(const std::vector<fs::path>& files, std::string_view pattern) {
    std::vector<fs::path> out;
    for (const fs::path& p : files) {
        const std::string name = p.filename().string();
        // Tested before the pattern, since a wide one such as "*" would otherwise take temporary
        // files too.
        if (EndsWith(name, TempFileSuffix)) continue;
        if (MatchesPattern(name, pattern)) out.push_back(p);
    }
    return out;
}

bool SameContents(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    const auto sa = fs::file_size(a, ec1), sb = fs::file_size(b, ec2);
    if (ec1 || ec2 || sa != sb) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    // A last short read ends the loop only after its bytes are compared. With a size that is an
    // exact multiple of the buffer, one more read of zero bytes reaches the end.
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        if (fa.gcount() != fb.gcount()) return false;
        if (!std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
    }
    // A stream stopped by a read error has not reached its end, so it does not count as equal.
    return fa.eof() && fb.eof();
}

namespace {

constexpr std::size_t CopyBuffer = 1 << 20;

// write may take fewer bytes than asked, so the rest is retried. A result of zero counts as
// failure, which keeps the loop from spinning.
bool WriteAllTo(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads up to n bytes (fewer only at the end of the file), stopping once `enough` are in;
// -1 on an error.
ssize_t ReadFull(int fd, char* p, std::size_t n, std::size_t enough = SIZE_MAX) {
    std::size_t got = 0;
    while (got < n && got < enough) {
        const ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Closes the descriptor on every early return. Copying is disabled because two owners would close
// the same number twice.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

}  // namespace

BackupCopier::BackupCopier() : a_(CopyBuffer), b_(CopyBuffer) {}

bool BackupCopier::copy(const fs::path& from, const fs::path& to, std::uintmax_t& size) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // The size and type are read from the open descriptor, so they belong to the very file being
    // copied.
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto expected = static_cast<std::uintmax_t>(st.st_size);
    // A file that fits the buffer is read in one call and its bytes stay there for the compare.
    const bool small = expected < a_.size();
    std::uintmax_t total = 0;
    {
        // The backup's folders are new: the copy is written in its place (a copy cut off is told
        // by the log, written last, which gives every file's size).
        FolderChange change(to);
        // A newly created copy takes the source's permission bits, less the process's umask.
        Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777));
        if (out.fd < 0) return false;
        change.added(to);
        for (;;) {
            // Asking for one byte beyond the expected size reveals a file that has grown. With 100
            // expected, 100 bytes end the read without another call, while 101 make the total
            // differ and the copy fail. The small test is strict, so the extra byte fits the
            // buffer.
            const ssize_t n = small ? ReadFull(in.fd, a_.data(), static_cast<std::size_t>(expected) + 1,
                                               static_cast<std::size_t>(expected))
                                    : ReadFull(in.fd, a_.data(), a_.size());
            if (n < 0) return false;
            if (n == 0) break;
            if (!WriteAllTo(out.fd, a_.data(), static_cast<std::size_t>(n))) return false;
            total += static_cast<std::uintmax_t>(n);
            if (small) break;
        }
        // Closed by hand because a write error may surface only here. The descriptor is then set
        // to -1 so that the destructor does not close it again.
        const int closed = ::close(out.fd);
        out.fd = -1;
        if (closed != 0 || (small && total != expected)) return false;
    }
    // Set before the compare, so it may have changed even when the result is false.
    size = total;
    // The copy read back and compared with the source.
    Fd back(::open(to.c_str(), O_RDONLY | O_CLOEXEC));
    if (back.fd < 0) return false;
    if (small) {
        const ssize_t n = ReadFull(back.fd, b_.data(), static_cast<std::size_t>(total) + 1, static_cast<std::size_t>(total));
        return n >= 0 && static_cast<std::uintmax_t>(n) == total && std::equal(a_.begin(), a_.begin() + n, b_.begin());
    }
    // The buffer now holds only the last part read of a large source, so the source is read again
    // from the start.
    if (::lseek(in.fd, 0, SEEK_SET) != 0) return false;
    for (;;) {
        const ssize_t na = ReadFull(in.fd, a_.data(), a_.size());
        const ssize_t nb = ReadFull(back.fd, b_.data(), b_.size());
        if (na < 0 || nb < 0 || na != nb) return false;
        if (na == 0) return true;
        if (!std::equal(a_.begin(), a_.begin() + na, b_.begin())) return false;
    }
}

bool BackupCopier::syncFolder(const fs::path& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) return false;
    // syncfs flushes the whole file system holding the folder, which covers copies whose
    // descriptors are already closed.
    return ::syncfs(d.fd) == 0 && ::fsync(d.fd) == 0;
}

bool CopyVerified(const fs::path& from, const fs::path& to) {
    return CopyFileAtomic(from, to) && SameContents(from, to);
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path i = fs::weakly_canonical(fs::absolute(inner, ec), ec);
    const fs::path o = fs::weakly_canonical(fs::absolute(outer, ec), ec);
    auto ii = i.begin();
    // Compares whole path components, so "/a/bc" is not inside "/a/b", and equal paths give true.
    for (auto oi = o.begin(); oi != o.end(); ++oi, ++ii) {
        if (oi->empty()) continue;   // a trailing separator
        if (ii == i.end() || *ii != *oi) return false;
    }
    return true;
}

bool RestoreFilesTogether(const std::vector<RestoreCopy>& copies, const fs::path& staging,
                          const std::function<void()>& step) {
    std::error_code ec;
    // Whatever the staging folder held is deleted, so it must be one kept for this use.
    fs::remove_all(staging, ec);
    if (!fs::create_directories(staging, ec) || ec) return false;
    // Staged files are named by index, so files of the same name from different folders cannot
    // collide.
    auto staged = [&](std::size_t i) { return staging / std::to_string(i); };
    auto kept = [&](std::size_t i) { return staging / (std::to_string(i) + ".old"); };
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // No destination has been touched yet, so a failure here needs only the staging folder
        // removed.
        if (!CopyVerified(copies[i].first, staged(i))) {
            fs::remove_all(staging, ec);
            return false;
        }
        if (step) step();
    }
    // Into place. What each move replaced is kept until every file is in.
    struct Placed {
        std::size_t index;
        bool hadOld;
    };
    std::vector<Placed> placed;
    bool ok = true;
    for (std::size_t i = 0; i < copies.size() && ok; ++i) {
        const fs::path& to = copies[i].second;
        std::error_code e;
        const bool hadOld = fs::exists(to, e);
        if (hadOld && fs::is_directory(to, e)) {   // a restore replaces files, never a folder
            ok = false;
            break;
        }
        if (hadOld) {
            // A rename does not cross file systems, so staging must share one with the
            // destinations.
            fs::rename(to, kept(i), e);
            if (e) {
                ok = false;
                break;
            }
        }
        fs::rename(staged(i), to, e);
        if (e) {
            // This file is not yet in placed, so the undo loop would miss it and its old file is
            // put back here.
            if (hadOld) fs::rename(kept(i), to, e);
            ok = false;
            break;
        }
        placed.push_back({i, hadOld});
        if (step) step();
    }
    if (!ok) {
        // Undone last to first. If copies 0 and 1 share a destination, 1.old holds copy 0 and
        // 0.old the original, and only this order ends with the original.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            std::error_code e;
            const fs::path& to = copies[it->index].second;
            fs::remove(to, e);
            if (it->hadOld) fs::rename(kept(it->index), to, e);
        }
    }
    // This also deletes the replaced files kept aside, so after success there is no way back.
    fs::remove_all(staging, ec);
    return ok;
}

void ClearReadOnly(const fs::path& dir, const std::function<void()>& step) {
    for (const fs::path& p : FilesIn(dir)) {
        std::error_code ec;
        // Adds the one bit and keeps the others. An error is ignored, and step still runs for that
        // file.
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
        if (step) step();
    }
}

}  // namespace quill
