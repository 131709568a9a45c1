#include "common/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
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

// The entry of dir whose name equals want without regard to case (exact spelling first).
std::optional<fs::path> MatchIn(const fs::path& dir, const std::string& want1252) {
    std::error_code ec;
    fs::path exact = dir / fs::path(Cp1252ToUtf8(want1252));
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsNoCase(Utf8ToCp1252(entry), want1252) && (!best || entry < *best)) best = entry;
    }
    if (best) return dir / fs::path(*best);
    return std::nullopt;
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
    ::unlink(tmp.c_str());   // a leftover of an interrupted rewrite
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
        if (fs::remove(t, ec)) removed.push_back(t.filename().string());
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

bool AppendToFile(const fs::path& p, std::string_view bytes) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, static_cast<mode_t>(NewFileMode(p)));
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool TouchFile(const fs::path& p) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, static_cast<mode_t>(NewFileMode(p)));
    if (fd < 0) return false;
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
