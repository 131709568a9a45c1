#pragma once
// One decoded copy of a record file, read once and shared by everyone who works through the
// whole file: passes change records in memory, mark what they changed, and write the changed
// records back in one pass (a few in place, more through a temporary file: WriteBackRecords).
// The copy knows the file's size and time, so a file changed behind its back is read again.
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <concepts>
#include <vector>

#include "common/RecordFile.h"

namespace quill {

// The file's identity at one moment: a file written by anyone else no longer matches.
struct FileStamp {
    std::int64_t size = -1, mtimeNs = 0, inode = 0;
    static FileStamp of(const RecordFile& f);
    static FileStamp at(const std::filesystem::path& p);
    bool operator==(const FileStamp&) const = default;
};

// Writes the changed records (each `len` bytes at index i of `raw`) back to the open file. A
// few (up to WriteBackInPlaceMost) are written in place, one write each, as a record save
// writes; more go back as `raw` whole through a temporary file, flushed to disk and renamed
// over the file (which is then opened again), so that a stop at any moment leaves each record
// whole: a large write in place can be cut anywhere by a kill. When the file was written by
// someone else since `raw` was read (`rawIsCurrent` false), only the changed records are
// written, in place, so that the other changes stay. A read-only file is left alone.
// Returns the number of records written.
inline constexpr std::size_t WriteBackInPlaceMost = 64;
long WriteBackRecords(RecordFile& file, std::string_view raw, const std::vector<std::uint32_t>& changed,
                      std::size_t len, bool rawIsCurrent = true);

// Asks the system to back a large block of fresh memory with large pages: the decoded copy of
// a big file is then set up with a few hundred page faults instead of thousands.
void AdviseLargePages(void* p, std::size_t bytes);
// Has the system set up the pages of a large block of fresh memory on several threads at once
// (clearing them is most of the cost of first touching them); the block's contents are not
// touched. A small block is left to be set up as it is first used.
void PrefaultInSlices(void* p, std::size_t bytes);
// The same for several blocks at once, on one set of threads.
struct MemoryBlock {
    void* at;
    std::size_t bytes;
};
void PrefaultInSlices(std::initializer_list<MemoryBlock> blocks);

// The bytes of a whole file in memory: room that is read into without being cleared first,
// kept for the next read of the same file.
class FileBytes {
public:
    char* data() { return mem_.get(); }
    const char* data() const { return mem_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {mem_.get(), size_}; }
    operator std::string_view() const { return view(); }
    // Room for n bytes: a larger room is fresh memory (its old bytes are not kept), on large
    // pages when big; true when it is fresh. The size is not changed.
    bool reserveFresh(std::size_t n) {
        if (n <= room_) return false;
        mem_ = std::make_unique_for_overwrite<char[]>(n);
        room_ = n;
        size_ = 0;
        AdviseLargePages(mem_.get(), n);
        return true;
    }
    // n bytes, the first ones kept; those beyond the old size are not set.
    void resize(std::size_t n) {
        if (n > room_) {
            auto more = std::make_unique_for_overwrite<char[]>(std::max(n, room_ + room_ / 2));
            if (size_) std::memcpy(more.get(), mem_.get(), size_);
            mem_ = std::move(more);
            room_ = std::max(n, room_ + room_ / 2);
        }
        size_ = n;
    }
    void append(std::string_view bytes) {
        const std::size_t at = size_;
        resize(size_ + bytes.size());
        if (!bytes.empty()) std::memcpy(mem_.get() + at, bytes.data(), bytes.size());
    }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> mem_;
    std::size_t size_ = 0, room_ = 0;
};

template <class Rec>
class LoadedRecords {
public:
    // The records of the open file, read and decoded when not loaded yet or the file changed.
    std::vector<Rec>& load(RecordFile& file) {
        // A file replaced under its name (through a rename) is opened again.
        if (file.isOpen() && FileStamp::at(file.path()).inode != FileStamp::of(file).inode) file.open();
        if (loaded_ && FileStamp::of(file) == stamp_) return recs_;
        // Changes held for one write at the end stay: writeBack then writes only the changed
        // records in place, so that the other writer's changes stay too.
        if (loaded_ && held_ && !changed_.empty()) return recs_;
        ++version_;
        // Read again into the room of the last read: the bytes over the old bytes, the records
        // decoded over the records already here (only those beyond them are set up new).
        loaded_ = false;
        isChanged_.clear();
        changed_.clear();
        markedSinceWriteBack_ = 0;
        // The file is read a few records at a time into a small buffer that stays in the
        // cache and decoded from there, slice by slice, each slice on its own thread. The fresh
        // room of the records (a first read, or a larger file) is on large pages and set up on
        // this thread as the records are made: setting its pages up on several threads at once
        // took longer on a busy machine (each waits for a core, and they contend for the same
        // page tables). The file's bytes are kept only when a write-back needs them (rawBytes).
        raw_.clear();
        rawHeld_ = false;
        const std::int64_t size = file.byteSize();
        const std::size_t bytes = size > 0 ? static_cast<std::size_t>(size) : 0;
        std::size_t n = bytes / Rec::Length;
        if (recs_.capacity() < n) {
            recs_ = std::vector<Rec>();
            recs_.reserve(n);
            AdviseLargePages(recs_.data(), n * sizeof(Rec));
        }
        recs_.resize(n);
        damagedFlags_.assign(n, 0);
        std::atomic<bool> unread{false};
        InSlices(n, [&](std::size_t from, std::size_t to) {
            const std::size_t chunk = std::max<std::size_t>(1, ChunkBytes / Rec::Length);
            const auto buffer = std::make_unique_for_overwrite<char[]>(chunk * Rec::Length);
            for (std::size_t k = from; k < to; k += chunk) {
                const std::size_t m = std::min(chunk, to - k), want = m * Rec::Length;
                if (unread || file.readBytesAt(static_cast<std::int64_t>(k * Rec::Length), buffer.get(), want) != want) {
                    unread = true;
                    return;
                }
                DecodeRange(std::string_view(buffer.get(), want), k, k + m);
            }
        });
        fileBytes_ = bytes;
        if (unread) {
            // A file cut short while it was read: as unread, no records.
            recs_.clear();
            damagedFlags_.clear();
            n = 0;
            fileBytes_ = 0;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (damagedFlags_[i]) damaged_.push_back(static_cast<std::uint32_t>(i));
        damagedFlags_.clear();
        isChanged_.assign(recs_.size(), 0);
        stamp_ = FileStamp::of(file);
        loaded_ = true;
        return recs_;
    }
    bool loaded() const { return loaded_; }
    // Changes with every read of the file and every record changed or written through here:
    // while it stays the same, the records are those seen when it was taken.
    std::uint64_t version() const { return version_; }
    // The records (from 0) whose amounts the last reads found beyond any school's (read as 0),
    // taken once.
    std::vector<std::uint32_t> takeDamaged() { return std::exchange(damaged_, {}); }
    // The next load reads the file again (changes not written back are dropped); the room of
    // the records stays for it.
    void readAgain() {
        ++version_;
        loaded_ = false;
        isChanged_.clear();
        changed_.clear();
        markedSinceWriteBack_ = 0;
    }
    std::vector<Rec>& records() { return recs_; }

    // Record i (0-based) was changed in memory.
    void markChanged(std::size_t i) {
        if (i >= recs_.size()) return;
        ++version_;
        ++markedSinceWriteBack_;
        if (isChanged_[i]) return;
        isChanged_[i] = 1;
        changed_.push_back(static_cast<std::uint32_t>(i));
    }

    // While held, writeBack writes nothing: the marked records stay marked (and count as
    // written) until release() writes them all back in one pass. A run of passes that each
    // change the same records then writes each file once.
    void hold() { held_ = true; }
    bool held() const { return held_; }
    // The held records back to the file; the number still to write and the number written.
    std::pair<long, long> release(RecordFile& file) {
        held_ = false;
        const long pending = static_cast<long>(changed_.size());
        return {pending, writeBack(file)};
    }
    // Records changed and not yet written back.
    long pending() const { return static_cast<long>(changed_.size()); }

    // The marked records back to the file in one pass; the number written.
    long writeBack(RecordFile& file) {
        if (held_) {
            const long n = markedSinceWriteBack_;
            markedSinceWriteBack_ = 0;
            return n;
        }
        markedSinceWriteBack_ = 0;
        if (changed_.empty()) return 0;
        const bool current = FileStamp::of(file) == stamp_;
        if (!rawBytes(file)) {
            // The file could not be read again: nothing goes back, and the next load reads it.
            for (std::uint32_t i : changed_) isChanged_[i] = 0;
            changed_.clear();
            loaded_ = false;
            return 0;
        }
        InSlices(changed_.size(), [this](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) EncodeAt(changed_[k]);
        });
        long n = WriteBackRecords(file, raw_, changed_, Rec::Length, current);
        for (std::uint32_t i : changed_) isChanged_[i] = 0;
        changed_.clear();
        // Nothing went back, or the file holds someone else's changes too: read it again next time.
        if (n == 0 || !current) loaded_ = false;
        else stamp_ = FileStamp::of(file);
        return n;
    }

    // A record written on its own (record k, 1-based, up to one past the end) kept in step.
    void wrote(RecordFile& file, std::int64_t k, const Rec& rec) {
        if (!loaded_) return;
        ++version_;
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (i > recs_.size() || fileBytes_ % Rec::Length != 0) {
            clear();
            return;
        }
        std::string bytes = rec.encode();
        if (i == recs_.size()) {
            recs_.push_back(Rec::decode(bytes));
            if (rawHeld_) raw_.append(bytes);
            fileBytes_ += Rec::Length;
            isChanged_.push_back(0);
        } else {
            recs_[i] = Rec::decode(bytes);
            if (rawHeld_) std::memcpy(raw_.data() + i * Rec::Length, bytes.data(), std::min(bytes.size(), Rec::Length));
        }
        stamp_ = FileStamp::of(file);
    }

    void clear() {
        ++version_;
        loaded_ = false;
        recs_.clear();
        raw_.clear();
        rawHeld_ = false;
        fileBytes_ = 0;
        isChanged_.clear();
        changed_.clear();
        markedSinceWriteBack_ = 0;
    }

private:
    // work(from, to) over [0, n): a big range in slices on several threads at once (each
    // record is its own, so the slices share nothing), a small one here.
    template <class Work>
    static void InSlices(std::size_t n, const Work& work) {
        constexpr std::size_t SliceMin = 4096;
        const std::size_t threads =
            std::min<std::size_t>({n / SliceMin, std::max(1u, std::thread::hardware_concurrency()), 8});
        if (threads <= 1) {
            work(0, n);
            return;
        }
        std::vector<std::thread> helpers;
        const std::size_t slice = (n + threads - 1) / threads;
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back([&work, t, slice, n] { work(t * slice, std::min(n, (t + 1) * slice)); });
        work(0, slice);
        for (auto& h : helpers) h.join();
    }
    // The bytes of a few records read at a time while loading.
    static constexpr std::size_t ChunkBytes = 64 * 1024;
    // The file's bytes, for encoding changed records over theirs and writing them back: read
    // once, when a write-back first needs them (a run that changes nothing never holds them).
    // Records the file no longer reaches (cut short by someone else) stand on blanks.
    bool rawBytes(RecordFile& file) {
        if (rawHeld_) return true;
        const std::int64_t size = file.byteSize();
        if (size < 0) return false;
        const std::size_t bytes = static_cast<std::size_t>(size);
        const std::size_t need = std::max(bytes, recs_.size() * Rec::Length);
        if (raw_.reserveFresh(need)) PrefaultInSlices(raw_.data(), need);
        raw_.resize(need);
        if (file.readBytesAt(0, raw_.data(), bytes) != bytes) {
            raw_.clear();
            return false;
        }
        if (need > bytes) std::memset(raw_.data() + bytes, ' ', need - bytes);
        rawHeld_ = true;
        return true;
    }
    // Records [from, to) decoded into their places from `bytes`, which hold them.
    void DecodeRange(std::string_view bytes, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view one = bytes.substr((i - from) * Rec::Length, Rec::Length);
            if constexpr (requires { { DecodeInto(one, recs_[i]) } -> std::same_as<int>; }) {
                if (DecodeInto(one, recs_[i]) > 0) damagedFlags_[i] = 1;
            } else if constexpr (requires { DecodeInto(one, recs_[i]); }) {
                DecodeInto(one, recs_[i]);
            } else {
                recs_[i] = Rec::decode(one);
            }
        }
    }
    // Record i encoded over its bytes in the copy.
    void EncodeAt(std::size_t i) {
        char* at = raw_.data() + i * Rec::Length;
        if constexpr (requires { EncodeTo(recs_[i], at); }) {
            if (EncodeTo(recs_[i], at)) return;
        }
        const std::string bytes = recs_[i].encode();
        std::memcpy(at, bytes.data(), std::min(bytes.size(), Rec::Length));
    }

    bool loaded_ = false;
    FileStamp stamp_;
    FileBytes raw_;                         // the file's bytes, a partial tail included, when held
    bool rawHeld_ = false;
    std::size_t fileBytes_ = 0;             // the file's length as read and written through here
    std::vector<Rec> recs_;
    std::vector<char> isChanged_;
    std::vector<std::uint32_t> changed_;    // in marking order
    std::vector<char> damagedFlags_;        // per record while decoding (each set by one slice)
    std::vector<std::uint32_t> damaged_;
    bool held_ = false;
    long markedSinceWriteBack_ = 0;         // marks (a record marked twice counts twice)
    std::uint64_t version_ = 0;
};

}  // namespace quill
