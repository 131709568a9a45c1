#pragma once
// Amounts beyond any school's found in the files the program reads (common/Money.h:
// BeyondAnySchool): each is counted as 0 where it is read, and the file with its record (or
// line) is noted here, to be said once in the program's run, at the end of the operation that
// found it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"
#include "common/RecordFile.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// Notes a damaged amount: record `number` (1-based) of a record file, or line `number` of a
// text file. A spot already noted or said in this run of the program is not noted again.
void NoteDamagedAmount(RunState& s, const std::filesystem::path& file, std::int64_t number, bool line = false);
// The text that names the spots noted and not yet said, marking them said; empty when none.
std::string TakeDamagedAmountsText(RunState& s);
// Says the spots noted and not yet said ("Damaged Record", warning); nothing when none.
void SayDamagedAmounts(RunState& s);
namespace ask {
// The same for rules (core/Dialogue.h): the beep and message handed to whoever runs the rule.
Dialogue<> SayDamagedAmounts(RunState& s);
}  // namespace ask

// Every record of a record file, each decoded once through its checked decoding
// (Rec::decode(raw, damaged)): a record with an amount beyond any school's is noted.
template <class Rec>
std::vector<Rec> ReadRecordsChecked(RunState& s, const std::filesystem::path& path) {
    std::vector<Rec> out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return out;
    RecordFile f(path, Rec::Length);
    if (!f.open()) return out;
    const std::string bytes = f.readAllBytes();
    const std::size_t n = bytes.size() / Rec::Length;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        int damaged = 0;
        out.push_back(Rec::decode(std::string_view(bytes).substr(i * Rec::Length, Rec::Length), damaged));
        if (damaged > 0) NoteDamagedAmount(s, path, static_cast<std::int64_t>(i + 1));
    }
    return out;
}

// Adds an amount to a running total with the checked addition; a total that would run past
// what an amount holds stays at its end and the file is noted as damaged (a sum no school's
// books reach).
void AddAmount(RunState& s, Money& total, Money amount, const std::filesystem::path& file, std::int64_t number,
               bool line = false);

}  // namespace quill
