/*
 * Defines functions with the names of the C library's file calls, so that calls bound to them at
 * link or load time come here first. Each wrapper checks that watching is on and that the path or
 * descriptor lies below the root, counts the call, and then either dies or hands over to the real
 * function found through dlsym. The root, the counter and the kill number are shared by the whole
 * process. Watch has to come before KillAt, because it resets both the counter and the kill
 * number.
 */
#include "KillPoints.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace quill::test::kill_points {
namespace {

// Off from the very start, so wrapped calls made before Watch go straight through.
std::atomic<bool> watching{false};
char rootText[PATH_MAX];
std::size_t rootLength = 0;
std::atomic<long> seen{0};
// 0 means no kill; points are numbered from 1, so it can't match one.
std::atomic<long> killAt{0};
std::atomic<bool> tearWrite{false};

// Compares paths as text. With the root /t/a, both /t/a and /t/a/b match, but /t/ab does not,
// because the character after the root must be a slash or the end.
bool Below(const char* path) {
    if (!path || rootLength == 0) return false;
    char full[PATH_MAX];
    // A relative path is put behind the current folder first, since the root is absolute.
    if (path[0] != '/') {
        if (!::getcwd(full, sizeof full)) return false;
        std::size_t n = std::strlen(full);
        std::snprintf(full + n, sizeof full - n, "/%s", path);
        path = full;
    }
    return std::strncmp(path, rootText, rootLength) == 0 && (path[rootLength] == '/' || path[rootLength] == 0);
}

bool FdBelow(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink adds no terminating zero, so one byte is kept back for it.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    return Below(target);
}

// A change point: true when this one is the point to die at (the caller tears or dies).
bool Point() {
    // The increment is atomic, so two threads can't get the same number. Calling this is what
    // counts, so the wrappers test it last, after every condition that could rule the call out.
    const long n = ++seen;
    return killAt.load() > 0 && n == killAt.load();
}

// SIGKILL can't be caught: no destructors run and no stdio buffers are flushed, just as when a
// program is killed from outside. The loop makes sure that control never returns to the caller.
[[noreturn]] void Die() {
    ::raise(SIGKILL);
    for (;;) ::pause();
}

// RTLD_NEXT finds the next definition after this program's own; calling the function by name would
// end up in the wrapper again.
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void Watch(const std::filesystem::path& root) {
    const std::string r = std::filesystem::absolute(root).lexically_normal().string();
    std::snprintf(rootText, sizeof rootText, "%s", r.c_str());
    // Below expects the slash right after the root, so a root given as /t/a/ must be stored as
    // /t/a.
    rootLength = std::strlen(rootText);
    while (rootLength > 1 && rootText[rootLength - 1] == '/') rootText[--rootLength] = 0;
    seen = 0;
    killAt = 0;
    // Switched on last, when the root and the counters are ready for the wrappers to use.
    watching = true;
}

long Changes() { return seen.load(); }

// Counting goes on from Watch, not from this call: if 5 points have already passed, n = 5 no
// longer fires. The tear choice is stored first so that it is in place once the kill number is.
void KillAt(long n, bool tear) {
    tearWrite = tear;
    killAt = n;
}

// The count is left alone, so Changes still gives it afterwards.
void Stop() {
    watching = false;
    killAt = 0;
}

}  // namespace quill::test::kill_points

using namespace quill::test::kill_points;

namespace {
bool On() { return watching.load(); }

// Exactly one of the two function pointers is set, and positioned says which. Of 5 bytes 2 are
// written; a single byte can't be halved, so nothing is. Using the real function keeps the half
// write from being counted as another point.
ssize_t TornWrite(ssize_t (*real)(int, const void*, size_t, off_t), int fd, const void* buf, size_t n, off_t at,
                  bool positioned, ssize_t (*plain)(int, const void*, size_t)) {
    if (tearWrite && n > 1) {
        if (positioned) real(fd, buf, n / 2, at);
        else plain(fd, buf, n / 2);
    }
    Die();
}
}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    // An empty write changes nothing and is not counted. TornWrite does not return, so the real
    // write below is reached only when the process lives on.
    if (On() && n > 0 && FdBelow(fd) && Point()) TornWrite(nullptr, fd, buf, n, 0, false, real);
    return real(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (On() && n > 0 && FdBelow(fd) && Point()) TornWrite(real, fd, buf, n, at, true, nullptr);
    return real(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    if (On() && n > 0 && FdBelow(fd) && Point()) TornWrite(real, fd, buf, n, at, true, nullptr);
    return real(fd, buf, n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static auto real = Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    // Dies before anything is written, even when tearing was asked for.
    if (On() && FdBelow(fd) && Point()) Die();
    return real(fd, iov, count);
}

int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    // Either end is enough, since a file moved into or out of the folder changes it; the call is
    // still one point.
    if (On() && (Below(from) || Below(to)) && Point()) Die();
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    if (On() && (Below(from) || Below(to)) && Point()) Die();
    return real(fromDir, from, toDir, to);
}

int unlink(const char* path) {
    static auto real = Real<int (*)(const char*)>("unlink");
    // lstat looks at the link itself, so removing a symbolic link whose target is gone still
    // counts.
    struct stat st {};
    if (On() && Below(path) && ::lstat(path, &st) == 0 && Point()) Die();   // a removal that removes something
    return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    if (On() && Below(path) && Point()) Die();
    return real(dir, path, flags);
}

int remove(const char* path) {
    static auto real = Real<int (*)(const char*)>("remove");
    struct stat st {};
    if (On() && Below(path) && ::lstat(path, &st) == 0 && Point()) Die();
    return real(path);
}

int truncate(const char* path, off_t size) {
    static auto real = Real<int (*)(const char*, off_t)>("truncate");
    if (On() && Below(path) && Point()) Die();
    return real(path, size);
}

int ftruncate(int fd, off_t size) {
    static auto real = Real<int (*)(int, off_t)>("ftruncate");
    if (On() && FdBelow(fd) && Point()) Die();
    return real(fd, size);
}

int mkdir(const char* path, mode_t mode) {
    static auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    struct stat st {};
    if (On() && Below(path) && ::stat(path, &st) != 0 && Point()) Die();   // a folder that is made
    return real(path, mode);
}

// Counts opening a missing file with O_CREAT, or one of 120 bytes with O_TRUNC. An existing file
// opened without O_TRUNC, or one that is already empty, is not a point.
static int OpenPoint(const char* path, int flags) {
    if (!On() || !(flags & (O_CREAT | O_TRUNC)) || !Below(path)) return 0;
    struct stat st {};
    const bool there = ::stat(path, &st) == 0;
    if ((there && !(flags & O_TRUNC)) || (there && st.st_size == 0)) return 0;   // nothing changes
    if (Point()) Die();
    return 0;
}

int open(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    // The mode is an optional argument, so it is fetched only under these flags; otherwise 0 is
    // passed, which has no effect when no file is created.
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    OpenPoint(path, flags);
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto real = Real<int (*)(const char*, int, ...)>("open64");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    OpenPoint(path, flags);
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    // Below resolves relative names against the current folder, so a name relative to another
    // directory descriptor is passed on uncounted.
    if (dir == AT_FDCWD || (path && path[0] == '/')) OpenPoint(path, flags);
    return real(dir, path, flags, mode);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) {
    static auto real = Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    // Only the receiving side counts; reading from a watched file changes nothing.
    if (On() && count > 0 && FdBelow(out) && Point()) Die();
    return real(out, in, offset, count);
}

ssize_t copy_file_range(int in, off_t* inAt, int out, off_t* outAt, size_t n, unsigned flags) {
    static auto real = Real<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned)>("copy_file_range");
    if (On() && n > 0 && FdBelow(out) && Point()) Die();
    return real(in, inAt, out, outAt, n, flags);
}

}  // extern "C"
