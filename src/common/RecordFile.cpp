/*
 * Reads and writes files of fixed-length records numbered from 1, record k starting at byte (k -
 * 1) * len_. Each object owns one descriptor, which open obtains and a move hands on. The number
 * of records is worked out from the file's size at each call, so a file that grows meanwhile is
 * seen at its new length. Around the class stand functions that open a file in a folder, stamp it
 * to notice changes, write changed records back and prepare large memory blocks.
 */
#include "common/RecordFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "common/LoadedRecords.h"
#include <algorithm>

namespace quill {

namespace {

// Gives exactly len bytes, since any other length would shift the records after it: for len 5,
// "abc" gets two blanks and "abcdefg" is cut to "abcde".
std::string Fit(const std::string& bytes, std::size_t len) {
    std::string s = bytes.substr(0, len);
    s.append(len - s.size(), ' ');
    return s;
}

// All `n` bytes at `at` through `io` (pread or pwrite): a short transfer goes on where it
// stopped, an interrupted one is tried again; false on an error or the end of the file.
template <class Byte, class Io>
bool WholeAt(int fd, Byte* buf, std::size_t n, off_t at, Io io) {
    while (n > 0) {
        ssize_t r = io(fd, buf, n, at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        buf += r;
        n -= static_cast<std::size_t>(r);
        at += r;
    }
    return true;
}

bool ReadAt(int fd, char* buf, std::size_t n, off_t at) { return WholeAt(fd, buf, n, at, ::pread); }

bool WriteAt(int fd, const char* buf, std::size_t n, off_t at) { return WholeAt(fd, buf, n, at, ::pwrite); }

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordLength)
    : path_(std::move(path)), len_(recordLength) {}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : path_(std::move(o.path_)), len_(o.len_), fd_(o.fd_), readOnly_(o.readOnly_) {
    // One owner per descriptor: left in o, the number would be closed a second time by o's
    // destructor.
    o.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
    if (this != &o) {
        close();
        path_ = std::move(o.path_);
        len_ = o.len_;
        fd_ = o.fd_;
        readOnly_ = o.readOnly_;
        o.fd_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

// Creates the file when absent and falls back to reading only where writing is not permitted;
// write and writeRun then refuse. An earlier descriptor is closed first, so calling it again
// reopens by path.
bool RecordFile::open() {
    close();
    if (len_ == 0) return false;
    FolderChange change(path_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(NewFileMode(path_)));
    if (fd_ >= 0) change.added(path_);
    readOnly_ = false;
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        readOnly_ = true;
    }
    if (fd_ < 0) return false;
    struct stat st {};
    // Record numbers are worked out from the size, which means nothing for a pipe or a device, so
    // only a regular file is accepted.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        return false;
    }
    return true;
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RecordFile::isOpen() const { return fd_ >= 0; }

namespace {
// Falls back to the path when no descriptor is open, so count and partialBytes also work on a
// closed file. A failure counts as size 0.
std::uintmax_t SizeOf(int fd, const std::filesystem::path& p) {
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) return static_cast<std::uintmax_t>(st.st_size);
        return 0;
    }
    std::error_code ec;
    auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
}
}  // namespace

// A cut record at the end is left out: 1050 bytes with len_ 100 give 10 here and 50 in
// partialBytes.
std::int64_t RecordFile::count() const {
    if (len_ == 0) return 0;
    return static_cast<std::int64_t>(SizeOf(fd_, path_) / len_);
}

std::size_t RecordFile::partialBytes() const {
    if (len_ == 0) return 0;
    return static_cast<std::size_t>(SizeOf(fd_, path_) % len_);
}

std::optional<std::string> RecordFile::read(std::int64_t k) {
    if (fd_ < 0 || k < 1 || k > count()) return std::nullopt;
    std::string buf(len_, '\0');
    if (!ReadAt(fd_, buf.data(), len_, static_cast<off_t>((k - 1) * static_cast<std::int64_t>(len_))))
        return std::nullopt;
    return buf;
}

bool RecordFile::write(std::int64_t k, const std::string& bytes) {
    if (fd_ < 0 || readOnly_ || k < 1) return false;
    // With len_ 100 and 1050 bytes, n is 10: records 1 to 10 can be replaced, but record 11 would
    // start at byte 1000, on the 50 bytes left over. The division relies on open having refused a
    // zero len_.
    std::uintmax_t size = SizeOf(fd_, path_);
    std::int64_t n = static_cast<std::int64_t>(size / len_);
    if (k > n + 1) return false;                    // never leave a gap
    if (k == n + 1 && size % len_ != 0) return false;   // never write over a partial tail
    std::string rec = Fit(bytes, len_);
    return WriteAt(fd_, rec.data(), len_, static_cast<off_t>((k - 1) * static_cast<std::int64_t>(len_)));
}

// Returns the new record's number; 0 can stand for failure because numbers start at 1.
std::int64_t RecordFile::append(const std::string& bytes) {
    if (fd_ < 0) return 0;
    std::int64_t k = count() + 1;
    return write(k, bytes) ? k : 0;
}

std::vector<std::string> RecordFile::readAll() {
    std::vector<std::string> out;
    if (fd_ < 0) return out;
    std::int64_t n = count();
    if (n <= 0) return out;
    // One read for all whole records, cut up afterwards. If it fails, the result is empty, just as
    // for a file without records.
    std::string all(static_cast<std::size_t>(n) * len_, '\0');
    if (!ReadAt(fd_, all.data(), all.size(), 0)) return out;
    out.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        out.emplace_back(all, static_cast<std::size_t>(i) * len_, len_);
    return out;
}

FileOutcome OpenRecordFileAt(RecordFile& file, const std::filesystem::path& folder, std::string_view name,
                             std::size_t length) {
    FileOutcome out;
    // Closed before any check, so a failed call never leaves the caller with the earlier file
    // open.
    file.close();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        out.problem = FileProblem::FolderMissing;
        out.path = folder;
        return out;
    }
    file = RecordFile(FindNoCasePath(folder, name), length);
    out.path = file.path();
    if (!file.open()) {
        out.problem = FileProblem::CannotOpen;
        out.error = errno;
        return out;
    }
    out.count = file.count();
    out.partialBytes = file.partialBytes();
    return out;
}

std::string RecordFile::readAllBytes() {
    std::string all;
    readAllBytes(all);
    return all;
}

// Takes every byte, including a partial record at the end that readAll leaves out. An empty file
// gives true with an empty text; the form without a parameter can't tell that from a failure.
bool RecordFile::readAllBytes(std::string& into) {
    if (fd_ < 0) {
        into.clear();
        return false;
    }
    into.resize(static_cast<std::size_t>(SizeOf(fd_, path_)));
    if (!ReadAt(fd_, into.data(), into.size(), 0)) {
        into.clear();
        return false;
    }
    return true;
}

// Unlike SizeOf, tells a failure (-1) from an empty file (0).
std::int64_t RecordFile::byteSize() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

// Returns what could be read instead of failing on a short read: 10 bytes asked for 4 before the
// end give 4.
std::size_t RecordFile::readBytesAt(std::int64_t at, char* into, std::size_t n) const {
    if (fd_ < 0 || at < 0) return 0;
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, into + got, n - got, static_cast<off_t>(at) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

bool RecordFile::writeRun(std::int64_t k, std::string_view bytes) {
    if (fd_ < 0 || readOnly_ || k < 1 || len_ == 0 || bytes.size() % len_ != 0) return false;
    const std::int64_t n = static_cast<std::int64_t>(SizeOf(fd_, path_) / len_);
    // A run may only replace records already there: with n 10, two records from k 9 fit (8 + 2),
    // three are refused.
    if (k - 1 + static_cast<std::int64_t>(bytes.size() / len_) > n) return false;
    return WriteAt(fd_, bytes.data(), bytes.size(), static_cast<off_t>((k - 1) * static_cast<std::int64_t>(len_)));
}

std::size_t RecordFile::readRun(std::int64_t k, char* into, std::size_t count) {
    if (fd_ < 0 || k < 1 || len_ == 0 || count == 0) return 0;
    const std::int64_t n = static_cast<std::int64_t>(SizeOf(fd_, path_) / len_);
    if (k > n) return 0;
    // Cut to the records that exist: with n 10, k 9 and count 5, two are read.
    const std::size_t want = std::min(count, static_cast<std::size_t>(n - (k - 1))) * len_;
    const off_t at = static_cast<off_t>((k - 1) * static_cast<std::int64_t>(len_));
    std::size_t got = 0;
    while (got < want) {
        const ssize_t r = ::pread(fd_, into + got, want - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    // A record only partly read is not counted, though its first bytes are already in the buffer.
    return got / len_;
}

// Describes the file held open, while at describes whatever the path names now. After a file is
// renamed over the path the two differ, in the inode even if size and time agree.
FileStamp FileStamp::of(const RecordFile& f) {
    FileStamp s;
    struct stat st {};
    if (f.fd() < 0 || ::fstat(f.fd(), &st) != 0) return s;
    s.size = st.st_size;
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<std::int64_t>(st.st_ino);
    return s;
}

FileStamp FileStamp::at(const std::filesystem::path& p) {
    FileStamp s;
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return s;
    s.size = st.st_size;
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<std::int64_t>(st.st_ino);
    return s;
}

// changed holds indexes from 0 into raw, which holds the whole file's records. Returns how many
// were written.
long WriteBackRecords(RecordFile& file, std::string_view raw, const std::vector<std::uint32_t>& changed,
                      std::size_t len, bool rawIsCurrent) {
    if (changed.empty() || !file.isOpen() || file.readOnly()) return 0;
    // Replacing the whole file also writes the unchanged records from raw, so it is done only
    // while raw is current; otherwise newer records on disk would be lost.
    if (changed.size() > WriteBackInPlaceMost && rawIsCurrent) {
        // The whole file through a temporary file, flushed to disk, then renamed over the old
        // one: a stop at any moment leaves the old file or the new one, never a record cut.
        if (!WriteFileAtomic(file.path(), raw)) return 0;
        // The old file's last reference is let go on a thread of its own: freeing its blocks
        // and cached pages takes about as long as writing the new one.
        const int old = ::dup(file.fd());
        // The descriptor still refers to the replaced file, so it is opened again by path. The
        // duplicate keeps the close inside open from being the last one, which would do the slow
        // freeing here.
        file.open();
        if (old >= 0) std::thread([old] { ::close(old); }).detach();
        return static_cast<long>(changed.size());
    }
    // A few records (or a file changed since): each written in place with one write of its
    // own, as a record save does.
    std::vector<std::uint32_t> order = changed;
    // In file order, index 4 going to record 5. A write that fails is left out of the count and
    // the others still go on.
    std::sort(order.begin(), order.end());
    long written = 0;
    for (std::uint32_t i : order)
        if (file.writeRun(static_cast<std::int64_t>(i) + 1, raw.substr(std::size_t{i} * len, len)))
            ++written;
    return written;
}

void AdviseLargePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
    if (bytes < 2 * Large) return;
    // Only whole large pages inside the block are advised: one from 3 to 9 MiB gives 4 to 8 MiB.
    // The result is ignored, as the memory works with ordinary pages too.
    const auto from = (reinterpret_cast<std::uintptr_t>(p) + Large - 1) & ~(Large - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(Large - 1);
    if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void PrefaultInSlices(void* p, std::size_t bytes) { PrefaultInSlices({{p, bytes}}); }

// Has the system supply the pages of large blocks ahead of use, on several threads, without
// changing their contents. If the call is refused, pages come at first touch as usual.
void PrefaultInSlices(std::initializer_list<MemoryBlock> blocks) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20, Page = 4096;
    struct Range {
        std::uintptr_t from, to;
    };
    std::vector<Range> ranges;
    std::uintptr_t total = 0;
    for (const MemoryBlock& b : blocks) {
        if (!b.at || b.bytes < 4 * Large) continue;
        // Rounded inwards to whole pages, as madvise needs an aligned start and memory outside the
        // block must not be touched.
        const auto from = (reinterpret_cast<std::uintptr_t>(b.at) + Page - 1) & ~(Page - 1);
        const auto to = (reinterpret_cast<std::uintptr_t>(b.at) + b.bytes) & ~(Page - 1);
        ranges.push_back({from, to});
        total += to - from;
    }
    if (ranges.empty()) return;
    // At most 8 threads, one per processor and one per 2 MiB: 16 MiB on 4 processors gives 4.
    // hardware_concurrency may return 0, hence the 1.
    const std::size_t threads = std::min<std::size_t>({8, std::max(1u, std::thread::hardware_concurrency()), total / Large});
    // Pieces of about an even share each, ending on large-page boundaries, so that no two
    // threads fill the same page; each thread takes the next piece left.
    const std::uintptr_t share = ((total / std::max<std::size_t>(threads, 1)) + Large - 1) & ~(Large - 1);
    std::vector<Range> pieces;
    for (const Range& r : ranges)
        for (std::uintptr_t start = r.from; start < r.to;) {
            // For 20 MiB starting at 1 MiB and 4 threads, share is 5 rounded up to 6 MiB, and the
            // pieces are 1-6, 6-12, 12-18 and 18-21 MiB.
            const std::uintptr_t end = std::min(((start + share) & ~(Large - 1)) > start ? (start + share) & ~(Large - 1) : r.to, r.to);
            pieces.push_back({start, end});
            start = end;
        }
    std::atomic<std::size_t> next{0};
    auto work = [&pieces, &next] {
        for (std::size_t k; (k = next.fetch_add(1)) < pieces.size();)
            (void)::madvise(reinterpret_cast<void*>(pieces[k].from), pieces[k].to - pieces[k].from, MADV_POPULATE_WRITE);
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works as well.
    for (std::size_t t = 1; t < std::min(threads, pieces.size()); ++t) helpers.emplace_back(work);
    work();
    // The helpers use pieces and next by reference, so they must end before this function returns.
    for (auto& h : helpers) h.join();
#else
    (void)blocks;
#endif
}

// Writes a complete new file with the records in the order given. A RecordFile already open on
// this path keeps the old file until it is opened again.
bool RecordFile::rebuild(const std::filesystem::path& path, std::size_t recordLength,
                         const std::vector<std::string>& records) {
    if (recordLength == 0) return false;
    std::string all;
    all.reserve(records.size() * recordLength);
    for (const auto& r : records) all += Fit(r, recordLength);
    return WriteFileAtomic(path, all);
}

}  // namespace quill
