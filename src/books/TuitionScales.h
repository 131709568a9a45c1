#pragma once
// The two tuition scales of a location: "TuitionScale.dat" (scale 1, per-class rates of
// students and families) and "TuitionScale2.dat" (scale 2, rates per half hour of weekly
// class time). Each is 14 lines of one plain number.
#include <array>
#include <filesystem>
#include <string>

#include "common/Files.h"
#include "common/Money.h"
#include "core/ConfigState.h"

namespace quill {

struct RunState;

inline constexpr const char* TuitionScale1FileName = "TuitionScale.dat";
inline constexpr const char* TuitionScale2FileName = "TuitionScale2.dat";

// The scale file of a location folder: scale 1 "TuitionScale.dat", scale 2 "TuitionScale2.dat".
std::filesystem::path TuitionScaleFile(const std::filesystem::path& locationFolder, int scale);

// Makes sure of one scale file: creates a missing file, rewrites one shorter than 2 bytes
// with 14 lines of "0", then reads 14 numbers (missing or unreadable items count as 0).
// A file that can't be written is added to `failures` (when given) and read as zeros.
std::array<Money, 14> ReadScaleFile(const std::filesystem::path& file, WriteFailures* failures = nullptr);

// Both files of the location folder into the three rate tables.
TuitionRates ReadTuitionScales(const std::filesystem::path& locationFolder, WriteFailures* failures = nullptr);
// The same into rs.TuitionScaleRates (and returned).
const TuitionRates& ReadTuitionScales(RunState& rs, WriteFailures* failures = nullptr);

// Writes 14 values as plain numbers, one a line ("0", "45", "37.5"), through a temporary file.
bool WriteScaleFile(const std::filesystem::path& file, const std::array<Money, 14>& values);
// A rate as the scale files write it: no thousands separator, no trailing zeros.
std::string ScaleNumberText(Money m);

}  // namespace quill
