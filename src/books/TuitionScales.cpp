/*
 * Reads and writes the two rate files of a location and spreads their numbers over the student,
 * family and half-hour tables. ReadTuitionScales reads both files through ReadScaleFile, and the
 * RunState form also keeps the result in the run state. Reading can write: a file that is too
 * short is first replaced by zeros.
 */
#include "books/TuitionScales.h"

#include <system_error>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

std::filesystem::path TuitionScaleFile(const std::filesystem::path& locationFolder, int scale) {
    return FindNoCasePath(locationFolder, scale == 2 ? TuitionScale2FileName : TuitionScale1FileName);
}

std::array<Money, 14> ReadScaleFile(const std::filesystem::path& file, WriteFailures* failures) {
    std::array<Money, 14> out{};
    TouchFile(file);
    std::error_code ec;
    // On an error file_size returns the largest possible value, which passes the length test, so
    // ec has to be looked at as well, after the call.
    if (std::filesystem::file_size(file, ec) < 2 || ec) {
        std::array<Money, 14> zeros{};
        if (!WriteScaleFile(file, zeros) && failures) failures->add(file);
        return out;
    }
    QuotedReader r = QuotedReader::fromFile(file);
    for (auto& v : out) {
        if (r.atEnd()) break;
        std::string item = Trim(r.next());
        // A rate beyond what an amount can hold is a bad value and reads as 0.
        if (auto m = Money::parse(item)) v = *m;
        else v = Money::fromDoubleChecked(Val(item)).value_or(Money{});
    }
    return out;
}

TuitionRates ReadTuitionScales(const std::filesystem::path& locationFolder, WriteFailures* failures) {
    TuitionRates t;
    auto s1 = ReadScaleFile(TuitionScaleFile(locationFolder, 1), failures);
    for (int i = 1; i <= 7; ++i) t.StudentClassRates[static_cast<std::size_t>(i)] = s1[static_cast<std::size_t>(i - 1)];
    // Scale 1 holds students first, then families: places 0 to 6 are student classes 1 to 7,
    // places 7 to 13 family classes 2 to 8, so i = 2 reads s1[7].
    for (int i = 2; i <= 8; ++i) t.FamilyClassRates[static_cast<std::size_t>(i)] = s1[static_cast<std::size_t>(i + 5)];
    auto s2 = ReadScaleFile(TuitionScaleFile(locationFolder, 2), failures);
    for (int i = 1; i <= 14; ++i) t.HalfHourRates[static_cast<std::size_t>(i)] = s2[static_cast<std::size_t>(i - 1)];
    return t;
}

const TuitionRates& ReadTuitionScales(RunState& rs, WriteFailures* failures) {
    rs.TuitionScaleRates = ReadTuitionScales(rs.LocationFolder, failures);
    return rs.TuitionScaleRates;
}

std::string ScaleNumberText(Money m) {
    std::int64_t raw = m.raw();
    std::string sign = raw < 0 ? "-" : "";
    if (raw < 0) raw = -raw;
    std::string s = sign + std::to_string(raw / Money::Scale);
    std::int64_t frac = raw % Money::Scale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        // The leading zeros carry the value: a fraction of 500 becomes "0500" and then "05", where
        // unpadded it would end as "5".
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return s;
}

bool WriteScaleFile(const std::filesystem::path& file, const std::array<Money, 14>& values) {
    std::string out;
    for (const auto& v : values) out += ScaleNumberText(v) + "\r\n";
    return WriteFileAtomic(file, out);
}

}  // namespace quill
