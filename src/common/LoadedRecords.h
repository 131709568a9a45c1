#pragma once
// One decoded copy of a record file, read once and shared by everyone who works through the
// whole file: passes change records in memory, mark what they changed, and write the changed
// records back in one pass (a few in place, more through a temporary file: WriteBackRecords).
// The copy knows the file's size and time, so a file changed behind its back is read again.
#include <sys/stat.h>

#include <cstdint>
#include <algorithm>
#include <string>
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
long WriteBackRecords(RecordFile& file, const std::string& raw, const std::vector<std::uint32_t>& changed,
                      std::size_t len, bool rawIsCurrent = true);

// Asks the system to back a large block of fresh memory with large pages: the decoded copy of
// a big file is then set up with a few hundred page faults instead of thousands.
void AdviseLargePages(void* p, std::size_t bytes);
// Has the system set up the pages of a large block of fresh memory on several threads at once
// (clearing them is most of the cost of first touching them); the block's contents are not
// touched. A small block is left to be set up as it is first used.
void PrefaultInSlices(void* p, std::size_t bytes);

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
        // Read again into the room of the last read: the bytes over the old bytes, the records
        // decoded over the records already here (only those beyond them are set up new).
        loaded_ = false;
        isChanged_.clear();
        changed_.clear();
        markedSinceWriteBack_ = 0;
        file.readAllBytes(raw_);
        const std::size_t n = raw_.size() / Rec::Length;
        if (recs_.capacity() < n) {
            recs_ = std::vector<Rec>();
            recs_.reserve(n);
            AdviseLargePages(recs_.data(), n * sizeof(Rec));
            PrefaultInSlices(recs_.data(), n * sizeof(Rec));
        }
        recs_.resize(n);
        damagedFlags_.assign(n, 0);
        InSlices(n, [this](std::size_t from, std::size_t to) { DecodeRange(from, to); });
        for (std::size_t i = 0; i < n; ++i)
            if (damagedFlags_[i]) damaged_.push_back(static_cast<std::uint32_t>(i));
        damagedFlags_.clear();
        isChanged_.assign(recs_.size(), 0);
        stamp_ = FileStamp::of(file);
        loaded_ = true;
        return recs_;
    }
    bool loaded() const { return loaded_; }
    // The records (from 0) whose amounts the last reads found beyond any school's (read as 0),
    // taken once.
    std::vector<std::uint32_t> takeDamaged() { return std::exchange(damaged_, {}); }
    // The next load reads the file again (changes not written back are dropped); the room of
    // the records stays for it.
    void readAgain() {
        loaded_ = false;
        isChanged_.clear();
        changed_.clear();
        markedSinceWriteBack_ = 0;
    }
    std::vector<Rec>& records() { return recs_; }

    // Record i (0-based) was changed in memory.
    void markChanged(std::size_t i) {
        if (i >= recs_.size()) return;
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
        InSlices(changed_.size(), [this](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) EncodeAt(changed_[k]);
        });
        const bool current = FileStamp::of(file) == stamp_;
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
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (i > recs_.size() || raw_.size() % Rec::Length != 0) {
            clear();
            return;
        }
        std::string bytes = rec.encode();
        if (i == recs_.size()) {
            recs_.push_back(Rec::decode(bytes));
            raw_ += bytes;
            isChanged_.push_back(0);
        } else {
            recs_[i] = Rec::decode(bytes);
            raw_.replace(i * Rec::Length, Rec::Length, bytes);
        }
        stamp_ = FileStamp::of(file);
    }

    void clear() {
        loaded_ = false;
        recs_.clear();
        raw_.clear();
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
    // Records [from, to) decoded from the bytes into their places.
    void DecodeRange(std::size_t from, std::size_t to) {
        const std::string_view all(raw_);
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view one = all.substr(i * Rec::Length, Rec::Length);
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
        raw_.replace(i * Rec::Length, Rec::Length, recs_[i].encode().substr(0, Rec::Length));
    }

    bool loaded_ = false;
    FileStamp stamp_;
    std::string raw_;                       // the file's bytes, a partial tail included
    std::vector<Rec> recs_;
    std::vector<char> isChanged_;
    std::vector<std::uint32_t> changed_;    // in marking order
    std::vector<char> damagedFlags_;        // per record while decoding (each set by one slice)
    std::vector<std::uint32_t> damaged_;
    bool held_ = false;
    long markedSinceWriteBack_ = 0;         // marks (a record marked twice counts twice)
};

}  // namespace quill
