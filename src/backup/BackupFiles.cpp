#include "backup/BackupFiles.h"

#include <algorithm>
#include <fstream>

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace fs = std::filesystem;

BackupLogRecord BackupLogRecord::decode(std::string_view raw) {
    std::string bytes(raw);
    bytes.resize(Length, '\0');
    ByteReader r(bytes);
    BackupLogRecord rec;
    rec.Date = r.str(8);
    rec.Year = r.str(7);
    rec.Location = r.i16();
    const std::int16_t n = r.i16();
    if (n > 0 && static_cast<std::size_t>(n) <= Length - 19) rec.Note = r.str(static_cast<std::size_t>(n));
    return rec;
}

std::string BackupLogRecord::encode() const {
    ByteWriter w(Length);
    w.str(Date, 8);
    w.str(Year, 7);
    w.i16(Location);
    const std::string note = Note.substr(0, Length - 19);
    w.i16(static_cast<std::int16_t>(note.size()));
    w.bytes(note);
    std::string out = w.take();
    out.resize(Length, '\0');
    return out;
}

BackupLogRecord ReadBackupLog(const fs::path& p) {
    std::optional<std::string> bytes = ReadWholeFile(p);
    if (!bytes) return {};
    return BackupLogRecord::decode(std::string_view(*bytes).substr(0, BackupLogRecord::Length));
}

bool WriteBackupLog(const fs::path& p, const BackupLogRecord& rec) { return WriteFileAtomic(p, rec.encode()); }

std::string BackupDateText(DateTime d) { return FormatDate(d, "mm-dd-yy"); }

std::string BackupGreeting(DateTime d) {
    static const char* const lines[7] = {
        "Quillastep hopes your weekend has been pleasant.",  "BackingUp - a smart way to start the week.",
        "Don't forget to BackUp on Wednesday!",              "BackingUp doesn't take time; it saves time.",
        "BackingUp - sort of Preventive Maintenance.",       "Quillastep BackUp wishes you a pleasant weekend.",
        "Over 95,000 viruses waiting to attack your data."};
    const int w = d.weekday();
    return lines[(w >= 1 && w <= 7) ? w - 1 : 0];
}

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<fs::path> Entries(const fs::path& dir, bool folders) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        const bool isDir = it->is_directory(e2);
        if (folders ? isDir : (!isDir && it->is_regular_file(e2))) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (Glob(name, pattern)) return true;
    if (EndsWith(pattern, ".*") && name.find('.') == std::string_view::npos)
        return Glob(name, pattern.substr(0, pattern.size() - 2));
    return false;
}

std::vector<fs::path> FilesIn(const fs::path& dir) { return Entries(dir, false); }
std::vector<fs::path> FoldersIn(const fs::path& dir) { return Entries(dir, true); }

std::vector<fs::path> MatchingFiles(const fs::path& dir, std::string_view pattern) {
    std::vector<fs::path> out;
    for (const fs::path& p : FilesIn(dir)) {
        const std::string name = p.filename().string();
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
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        if (fa.gcount() != fb.gcount()) return false;
        if (!std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
    }
    return fa.eof() && fb.eof();
}

bool CopyVerified(const fs::path& from, const fs::path& to) {
    return CopyFileAtomic(from, to) && SameContents(from, to);
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path i = fs::weakly_canonical(fs::absolute(inner, ec), ec);
    const fs::path o = fs::weakly_canonical(fs::absolute(outer, ec), ec);
    auto ii = i.begin();
    for (auto oi = o.begin(); oi != o.end(); ++oi, ++ii) {
        if (oi->empty()) continue;   // a trailing separator
        if (ii == i.end() || *ii != *oi) return false;
    }
    return true;
}

bool RestoreFilesTogether(const std::vector<RestoreCopy>& copies, const fs::path& staging,
                          const std::function<void()>& step) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (!fs::create_directories(staging, ec) || ec) return false;
    auto staged = [&](std::size_t i) { return staging / std::to_string(i); };
    auto kept = [&](std::size_t i) { return staging / (std::to_string(i) + ".old"); };
    for (std::size_t i = 0; i < copies.size(); ++i) {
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
            fs::rename(to, kept(i), e);
            if (e) {
                ok = false;
                break;
            }
        }
        fs::rename(staged(i), to, e);
        if (e) {
            if (hadOld) fs::rename(kept(i), to, e);
            ok = false;
            break;
        }
        placed.push_back({i, hadOld});
        if (step) step();
    }
    if (!ok) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            std::error_code e;
            const fs::path& to = copies[it->index].second;
            fs::remove(to, e);
            if (it->hadOld) fs::rename(kept(it->index), to, e);
        }
    }
    fs::remove_all(staging, ec);
    return ok;
}

void ClearReadOnly(const fs::path& dir, const std::function<void()>& step) {
    for (const fs::path& p : FilesIn(dir)) {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
        if (step) step();
    }
}

}  // namespace quill
