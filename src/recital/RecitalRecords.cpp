/*
 * Turns the recital's fixed-length records into structs and back, and reads and writes the files
 * that hold them. Each layout lists its fields in file order and serves both decoding and
 * encoding, so a change there moves the bytes read and the bytes written together. Reading takes a
 * file in one go and cuts it up by record length. Writing encodes first, then puts one record at
 * its number or rebuilds the dance file as a whole.
 */
#include "recital/RecitalRecords.h"

#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"

namespace quill {

template <class Self, class IO>
void PerformanceRecord::layout(Self& r, IO& io) {
    io.str(r.PerformanceLabel, 60);
}

PerformanceRecord PerformanceRecord::decode(std::string_view raw) { return DecodeRecord<PerformanceRecord>(raw, ' '); }
std::string PerformanceRecord::encode() const { return EncodeRecord(*this); }

std::string DanceRecord::FileNameOf(int performance) { return std::to_string(performance) + "PERFORM.DAT"; }

template <class Self, class IO>
void DanceRecord::layout(Self& r, IO& io) {
    // The widths must add up to Length: 25 + 2 + 30 + 20 + 5 * 2 + 25 + 70 + 81 * 2 = 344. Moving
    // or resizing one field shifts the fields after it in the file.
    io.str(r.DanceName, 25);
    io.i16(r.DanceNumber);
    io.str(r.Costume, 30);
    io.str(r.CostumeSource, 20);
    for (auto& c : r.DanceClasses) io.i16(c);
    io.str(r.DanceMusic, 25);
    io.str(r.DanceComments, 70);
    for (auto& s : r.CastSlots) io.i16(s);
}

DanceRecord DanceRecord::decode(std::string_view raw) { return DecodeRecord<DanceRecord>(raw); }

std::string DanceRecord::encode() const {
    // The unused first entries are always written as 0.
    DanceRecord r = *this;
    r.DanceClasses[0] = 0;
    r.CastSlots[0] = 0;
    return EncodeRecord(r);
}

namespace {

template <class Rec>
std::vector<Rec> ReadAllAt(const std::filesystem::path& path, bool* ok) {
    RecordFile f(path, Rec::Length);
    const bool opened = f.open();   // made empty when missing
    // Set before the early return, so a caller can tell a file that failed to open from an empty
    // one.
    if (ok) *ok = opened;
    std::vector<Rec> out;
    if (!opened) return out;
    const std::string all = f.readAllBytes();
    // Whole division leaves out an incomplete record at the end: 700 bytes give 2 dances, and the
    // last 12 bytes are ignored.
    const std::size_t n = all.size() / Rec::Length;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(Rec::decode(std::string_view(all).substr(i * Rec::Length, Rec::Length)));
    return out;
}

bool WriteAt(const std::filesystem::path& path, std::size_t length, long k, const std::string& bytes) {
    RecordFile f(path, length);
    return f.open() && f.write(k, bytes);
}

}  // namespace

std::vector<PerformanceRecord> ReadPerformances(const std::filesystem::path& folder, bool* ok) {
    return ReadAllAt<PerformanceRecord>(RecordFilePath<PerformanceRecord>(folder), ok);
}

bool WritePerformance(const std::filesystem::path& folder, long k, const PerformanceRecord& rec) {
    return WriteAt(RecordFilePath<PerformanceRecord>(folder), PerformanceRecord::Length, k, rec.encode());
}

std::filesystem::path DanceFilePath(const std::filesystem::path& folder, int performance) {
    return FindNoCasePath(folder, DanceRecord::FileNameOf(performance));
}

std::vector<DanceRecord> ReadDances(const std::filesystem::path& folder, int performance, bool* ok) {
    return ReadAllAt<DanceRecord>(DanceFilePath(folder, performance), ok);
}

bool WriteDance(const std::filesystem::path& folder, int performance, long k, const DanceRecord& rec) {
    return WriteAt(DanceFilePath(folder, performance), DanceRecord::Length, k, rec.encode());
}

bool ReplaceDances(const std::filesystem::path& folder, int performance, const std::vector<DanceRecord>& dances) {
    std::vector<std::string> raws;
    raws.reserve(dances.size());
    for (const auto& d : dances) raws.push_back(d.encode());
    return RecordFile::rebuild(DanceFilePath(folder, performance), DanceRecord::Length, raws);
}

}  // namespace quill
