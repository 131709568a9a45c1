#include "common/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <system_error>

#include "common/Text1252.h"

namespace quill {

namespace {

// Components of a relative name written with "/" or "\" separators; empty ones and "." dropped.
std::vector<std::string> Components(std::string_view name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!cur.empty() && cur != ".") parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    return parts;
}

// What tells whether a folder changed since it was listed: its identity and modification time.
struct FolderStamp {
    bool ok = false;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {};
    bool operator==(const FolderStamp& o) const {
        return ok == o.ok && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FolderStamp StampOf(const fs::path& dir) {
    FolderStamp s;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return s;
    s.ok = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime = st.st_mtim;
    return s;
}

// A folder listed once: its entries by their names in capitals (Windows-1252), each with the
// spellings on disk. It stands while the folder's stamp is the one it was listed at, and the
// program's own changes are made in it as they happen (NoteFolderChange), so that a folder of
// many files is read again only after a change from outside.
struct Listing {
    FolderStamp stamp;
    // A listing made within a moment of the folder's last change is not trusted: a change from
    // outside in the same tick of the file system's clock would leave the stamp as it was.
    bool trusted = false;
    std::unordered_map<std::string, std::vector<std::string>> byKey;

    void add(const std::string& onDisk) {
        auto& names = byKey[ToUpper1252(Utf8ToCp1252(onDisk))];
        if (std::find(names.begin(), names.end(), onDisk) == names.end()) names.push_back(onDisk);
    }
    void remove(const std::string& onDisk) {
        auto it = byKey.find(ToUpper1252(Utf8ToCp1252(onDisk)));
        if (it == byKey.end()) return;
        std::erase(it->second, onDisk);
        if (it->second.empty()) byKey.erase(it);
    }
};

std::mutex gListingsMutex;
std::unordered_map<std::string, Listing> gListings;   // by ListingKey

std::string ListingKey(const fs::path& dir) {
    std::string k = dir.lexically_normal().native();
    while (k.size() > 1 && k.back() == '/') k.pop_back();
    return k;
}

// Changed within a few ticks of the file system's clock.
bool RecentlyChanged(const FolderStamp& s) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const double age = static_cast<double>(now.tv_sec - s.mtime.tv_sec) + (now.tv_nsec - s.mtime.tv_nsec) / 1e9;
    return age < 0.1;
}

// The entry of dir whose name equals want without regard to case (exact spelling first; among
// other spellings the first in byte order).
std::optional<fs::path> MatchIn(const fs::path& dir, const std::string& want1252) {
    std::error_code ec;
    fs::path exact = dir / fs::path(Cp1252ToUtf8(want1252));
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    const FolderStamp stamp = StampOf(dir);
    if (!stamp.ok) return std::nullopt;
    const std::string key = ListingKey(dir);
    std::lock_guard<std::mutex> hold(gListingsMutex);
    Listing& l = gListings[key];
    if (!l.trusted || !(l.stamp == stamp)) {
        l = Listing{};
        l.stamp = stamp;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) l.add(it->path().filename().string());
        l.trusted = !ec && !RecentlyChanged(stamp);
        if (ec) {
            gListings.erase(key);
            return std::nullopt;
        }
    }
    auto it = l.byKey.find(ToUpper1252(want1252));
    if (it == l.byKey.end() || it->second.empty()) return std::nullopt;
    return dir / fs::path(*std::min_element(it->second.begin(), it->second.end()));
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FolderChange::FolderChange(const fs::path& file) : dir_(file.parent_path().empty() ? fs::path(".") : file.parent_path()) {
    const std::string key = ListingKey(dir_);
    {
        std::lock_guard<std::mutex> hold(gListingsMutex);
        held_ = gListings.count(key) != 0;
    }
    if (!held_) return;
    const FolderStamp before = StampOf(dir_);
    before_ = {before.ok, static_cast<long long>(before.dev), static_cast<long long>(before.ino),
               static_cast<long long>(before.mtime.tv_sec), static_cast<long long>(before.mtime.tv_nsec)};
}

void FolderChange::added(const fs::path& file) {
    if (held_) changes_.emplace_back(file.filename().string(), true);
}

void FolderChange::removed(const fs::path& file) {
    if (held_) changes_.emplace_back(file.filename().string(), false);
}

FolderChange::~FolderChange() {
    if (!held_) return;
    const std::string key = ListingKey(dir_);
    const FolderStamp after = StampOf(dir_);
    std::lock_guard<std::mutex> hold(gListingsMutex);
    auto it = gListings.find(key);
    if (it == gListings.end()) return;
    Listing& l = it->second;
    const bool sameAsListed = l.stamp.ok && before_.ok && static_cast<long long>(l.stamp.dev) == before_.dev &&
                              static_cast<long long>(l.stamp.ino) == before_.ino && l.stamp.mtime.tv_sec == before_.sec &&
                              l.stamp.mtime.tv_nsec == before_.nsec;
    if (!sameAsListed || !after.ok) {
        // The folder changed from outside since it was listed: it is listed again when next asked.
        gListings.erase(it);
        return;
    }
    for (const auto& [name, present] : changes_) {
        if (present) l.add(name);
        else l.remove(name);
    }
    l.stamp = after;
    l.trusted = true;
}

bool RemoveFile(const fs::path& p) {
    FolderChange change(p);
    if (::unlink(p.c_str()) != 0) return false;
    change.removed(p);
    return true;
}

bool RenameFile(const fs::path& from, const fs::path& to) {
    FolderChange left(from), arrived(to);
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    left.removed(from);
    arrived.added(to);
    return true;
}

fs::path FindNoCasePath(const fs::path& dir, std::string_view name) {
    fs::path cur = dir;
    std::vector<std::string> parts = Components(name);
    if (!name.empty() && name.front() == '/') cur = "/";
    bool found = true;
    for (const std::string& part : parts) {
        if (part == "..") {
            cur /= "..";
            continue;
        }
        if (found) {
            if (auto m = MatchIn(cur, part)) {
                cur = *m;
                continue;
            }
            found = false;
        }
        cur /= fs::path(Cp1252ToUtf8(part));
    }
    return cur;
}

bool ExistsNoCase(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    return fs::exists(FindNoCasePath(dir, name), ec);
}

std::optional<std::string> ReadWholeFile(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

mode_t CurrentUmask() {
    // umask can only be read by setting it; set it straight back.
    mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// Writes `bytes` into a fresh temporary file beside p and renames it over p. The temporary
// file is made owner-only, so nothing is readable by others while it is written; it gets its
// final permissions (the old file's, or a new file's) just before the rename.
bool ReplaceThroughTemp(const fs::path& p, const std::function<bool(int)>& fill, std::optional<mode_t> wantMode) {
    fs::path tmp = p;
    tmp += TempFileSuffix;
    FolderChange change(p);
    ::unlink(tmp.c_str());   // a leftover of an interrupted rewrite
    change.removed(tmp);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat old {};
    const bool hadOld = ::stat(p.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    mode_t mode;
    if (hadOld) {
        mode = old.st_mode & 07777;
        // Owner and group as before where the system lets us (a failure keeps ours).
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    } else if (wantMode) {
        mode = *wantMode;
    } else {
        mode = static_cast<mode_t>(NewFileMode(p)) & ~CurrentUmask();
    }
    if (HoldsSecrets(p)) mode &= ~static_cast<mode_t>(077);
    bool ok = fill(fd) && ::fsync(fd) == 0;
    ok = ::fchmod(fd, mode) == 0 && ok;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), p.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    if (ok) change.added(p);
    return ok;
}

const char* const kSecretFiles[] = {"RTV.DAT", "QSWMail.INI", "QSWMaster.ini", "EFTRec.dat",
                                    "EFTNames.dat", "EFTRec.TMP", "CopyOfEFTRec.dat", "2811.DAT", "2811.TMP", "New2811.DAT", "2811.BAK",
                                    "mail.key", "QSWSecurity.ini"};
const char* const kSecretFolders[] = {"EFT Transactions", "CC Transactions"};

}  // namespace

bool HoldsSecrets(const fs::path& p) {
    std::string name = Utf8ToCp1252(p.filename().string());
    const std::string suffix = TempFileSuffix;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    for (const char* s : kSecretFiles)
        if (EqualsNoCase(name, s)) return true;
    const std::string folder = Utf8ToCp1252(p.parent_path().filename().string());
    for (const char* s : kSecretFolders)
        if (EqualsNoCase(folder, s)) return true;
    return false;
}

unsigned NewFileMode(const fs::path& p) { return HoldsSecrets(p) ? 0600u : 0666u; }

bool WriteFileAtomic(const fs::path& p, std::string_view bytes) {
    return ReplaceThroughTemp(p, [&](int fd) { return WriteAll(fd, bytes); }, std::nullopt);
}

bool CopyFileAtomic(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // A new copy takes the source's permissions; a file it replaces keeps its own.
    bool ok = ReplaceThroughTemp(
        to,
        [&](int out) {
            char buf[65536];
            for (;;) {
                ssize_t n = ::read(in, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return false;
                if (n == 0) return true;
                if (!WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n)))) return false;
            }
        },
        st.st_mode & 07777);
    ::close(in);
    return ok;
}

std::vector<std::string> RemoveStaleTempFiles(const fs::path& dir) {
    std::vector<std::string> removed;
    const std::string suffix = TempFileSuffix;
    std::error_code ec;
    std::vector<fs::path> temps;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (!fs::is_regular_file(it->symlink_status(ec))) continue;
        temps.push_back(it->path());
    }
    for (const fs::path& t : temps) {
        std::string realName = t.filename().string();
        realName.resize(realName.size() - suffix.size());
        const fs::path real = t.parent_path() / realName;
        // The rename is the last step of every rewrite, so the real file beside a leftover is
        // the whole old one.
        if (!fs::is_regular_file(real, ec)) continue;
        if (RemoveFile(t)) removed.push_back(t.filename().string());
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

bool AppendToFile(const fs::path& p, std::string_view bytes) {
    FolderChange change(p);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, static_cast<mode_t>(NewFileMode(p)));
    if (fd < 0) return false;
    change.added(p);
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool TouchFile(const fs::path& p) {
    FolderChange change(p);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, static_cast<mode_t>(NewFileMode(p)));
    if (fd < 0) return false;
    change.added(p);
    return ::close(fd) == 0;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace quill
