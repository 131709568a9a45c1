/*
 * Carries out file operations on the real disk through the error_code forms of std::filesystem, so
 * that a failed call comes back as a plain result and not as an exception. Copying a folder goes
 * through the single-file copy for each file, so both keep the same rules for existing and
 * read-only targets.
 */
#include "platform/qt/QtFileSystem.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/Files.h"

namespace quill {

namespace fs = std::filesystem;

bool QtFileSystem::copyFile(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    fs::path target = to;
    // A folder as target takes the file under its own name: a/x.txt copied to the folder b becomes
    // b/x.txt.
    if (fs::is_directory(to, ec)) target = to / from.filename();
    if (fs::exists(target, ec)) {
        if (!overwrite || isReadOnly(target)) return false;   // a read-only file is not replaced
        // Source and target are the same file, perhaps by a link: there is nothing to copy, and it
        // counts as done.
        if (fs::equivalent(from, target, ec)) return true;
    }
    // Through a temporary name, so a copy that stops half way never leaves half a file.
    return CopyFileAtomic(from, target);
}

// One entry that fails makes the result false but does not stop the others; an error in reading
// the folder ends the loop.
bool QtFileSystem::copyFolder(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return false;
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    // Each file through a temporary name (copyFile), sub-folders in turn.
    bool ok = true;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        if (it->is_directory(ec)) {
            if (!copyFolder(it->path(), target, overwrite)) ok = false;
        } else if (it->is_regular_file(ec)) {
            // Without overwrite an existing file is kept and is no failure; copyFile would return
            // false for it.
            if (fs::exists(target, ec) && !overwrite) continue;
            if (!copyFile(it->path(), target, overwrite)) ok = false;
        }
    }
    return ok && !ec;
}

bool QtFileSystem::deleteFile(const fs::path& p) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // deleted.
    if (!fs::is_regular_file(fs::symlink_status(p, ec)) && !fs::is_symlink(fs::symlink_status(p, ec))) return false;
    if (isReadOnly(p)) return false;   // as on Windows: clear the attribute first
    return fs::remove(p, ec) && !ec;
}

bool QtFileSystem::deleteFolder(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_directory(p, ec)) return false;
    fs::remove_all(p, ec);
    return !ec;
}

bool QtFileSystem::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec))) return false;   // never replaces silently
#ifdef RENAME_NOREPLACE
    // One step that refuses an existing target, so nothing made meanwhile is replaced either.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;   // a file system without it: the plain rename
#endif
    fs::rename(from, to, ec);
    return !ec;
}

// Missing parent folders are made too; a folder already there gives false.
bool QtFileSystem::createFolder(const fs::path& p) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return false;
    return fs::create_directories(p, ec) && !ec;
}

bool QtFileSystem::exists(const fs::path& p) const {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool QtFileSystem::isFolder(const fs::path& p) const {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A folder that cannot be read gives an empty list. The disk's order is unspecified, hence the
// sort, which goes by bytes: "B" comes before "a".
std::vector<DirEntry> QtFileSystem::list(const fs::path& dir) const {
    std::vector<DirEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        DirEntry e;
        e.name = it->path().filename().string();
        e.isDir = it->is_directory(ec);
        if (!e.isDir) e.size = it->file_size(ec);
        e.readOnly = isReadOnly(it->path());
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

// A missing file is not read-only.
bool QtFileSystem::isReadOnly(const fs::path& p) const {
    std::error_code ec;
    auto st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return false;
    return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Setting and clearing are not exact opposites: permissions 664 become 444 when set, and 644 when
// cleared.
bool QtFileSystem::setReadOnly(const fs::path& p, bool on) {
    std::error_code ec;
    if (!fs::exists(p, ec)) return false;
    if (on)
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    else
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

}  // namespace quill
