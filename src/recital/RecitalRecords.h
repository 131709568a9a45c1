#pragma once
// The recital's record files in the location folder: the performances of PERFORMS.DAT (60
// bytes, record number = performance number) and each performance's dances in a file of its
// own, "<performance>PERFORM.DAT" (344 bytes, record number = dance number, at most 150).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

struct PerformanceRecord {
    static constexpr std::size_t Length = 60;
    static constexpr std::string_view FileName = "PERFORMS.DAT";

    std::string PerformanceLabel;   // 60

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static PerformanceRecord decode(std::string_view raw);
    std::string encode() const;
};

inline constexpr int MaxDances = 150;
inline constexpr int MaxDancers = 80;

struct DanceRecord {
    static constexpr std::size_t Length = 344;
    // The dance file of performance p: "12PERFORM.DAT" for performance 12.
    static std::string FileNameOf(int performance);

    std::string DanceName;                          // 25
    std::int16_t DanceNumber = 0;                   // always the record number
    std::string Costume;                            // 30; may carry a price as "$35.50"
    std::string CostumeSource;                      // 20
    std::array<std::int16_t, 5> DanceClasses{};     // [1..4] class numbers, 0 = none; [0] written 0
    std::string DanceMusic;                         // 25
    std::string DanceComments;                      // 70
    std::array<std::int16_t, MaxDancers + 1> CastSlots{};   // [1..80] student numbers, 0 = empty; [0] written 0

    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static DanceRecord decode(std::string_view raw);
    std::string encode() const;
};

// PERFORMS.DAT of the folder, every record in one read (the file is made empty when missing).
// `ok` false when the file could not be opened or made.
std::vector<PerformanceRecord> ReadPerformances(const std::filesystem::path& folder, bool* ok = nullptr);
// Writes performance k whole (k up to the count + 1). False when it failed.
bool WritePerformance(const std::filesystem::path& folder, long k, const PerformanceRecord& rec);

// The dance file of performance p, every record in one read (made empty when missing).
std::filesystem::path DanceFilePath(const std::filesystem::path& folder, int performance);
std::vector<DanceRecord> ReadDances(const std::filesystem::path& folder, int performance, bool* ok = nullptr);
// Writes dance k whole (k up to the count + 1). False when it failed.
bool WriteDance(const std::filesystem::path& folder, int performance, long k, const DanceRecord& rec);
// Replaces the whole dance file with these dances through a temporary file and a rename, so a
// stop half-way leaves the old file or the new one, never neither.
bool ReplaceDances(const std::filesystem::path& folder, int performance, const std::vector<DanceRecord>& dances);

}  // namespace quill
