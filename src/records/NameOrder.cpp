/*
 * Sorts students and families by name and returns either indexes from 0 or record numbers from 1.
 * The public functions are thin overloads over the templates here, and SortByName does the sorting
 * for all of them. The RunState versions first try the order already kept in the record state and
 * sort only when it doesn't fit the loaded records.
 */
#include "records/NameOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

#include "common/Text1252.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// The sort key of a name: its first 30 characters, padded with blanks and in capitals, in one
// block of 30 bytes per record (no string per record).
constexpr std::size_t NameKeyLength = 30;

template <class Rec>
void SortByName(const std::vector<Rec>& recs, std::vector<std::size_t>& order) {
    const auto& upper = Upper1252Table();
    // The block starts out as blanks, so a short name needs no further padding: "Ann" becomes
    // "ANN" and 27 blanks.
    std::vector<unsigned char> keys(order.size() * NameKeyLength, ' ');
    std::vector<std::size_t> at(order.size());
    for (std::size_t j = 0; j < order.size(); ++j) {
        const std::string_view name = recs[order[j]].Name;
        unsigned char* k = keys.data() + j * NameKeyLength;
        const std::size_t n = std::min(name.size(), NameKeyLength);
        for (std::size_t c = 0; c < n; ++c) k[c] = upper[static_cast<unsigned char>(name[c])];
        at[j] = j;
    }
    // Positions are sorted rather than record indexes, because the keys are stored by position.
    // Equal keys keep the order in which they came in.
    std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
        return std::memcmp(keys.data() + a * NameKeyLength, keys.data() + b * NameKeyLength, NameKeyLength) < 0;
    });
    std::vector<std::size_t> sorted(order.size());
    // Translates positions back to record indexes: with order 4, 1, 7 and names C, A, B, `at`
    // becomes 1, 2, 0 and the result is 1, 7, 4.
    for (std::size_t j = 0; j < at.size(); ++j) sorted[j] = order[at[j]];
    order = std::move(sorted);
}

template <class Rec>
std::vector<std::size_t> ByName(const std::vector<Rec>& recs) {
    std::vector<std::size_t> order(recs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    SortByName(recs, order);
    return order;
}

template <class Rec>
std::vector<long> RecordNumbersByName(const std::vector<Rec>& recs) {
    std::vector<long> out;
    out.reserve(recs.size());
    for (std::size_t i : ByName(recs)) out.push_back(static_cast<long>(i + 1));
    return out;
}

// The kept order (element 0 unused) when it names every record once in range, else sorted.
template <class Rec>
std::vector<long> KeptOrSorted(const std::vector<Rec>& all, const std::vector<int>& kept) {
    // Element 0 is skipped, so three records need a kept list of four. Another length, or a number
    // outside 1 to 3, leads to a fresh sort.
    if (kept.size() == all.size() + 1) {
        std::vector<long> order(kept.begin() + 1, kept.end());
        if (std::all_of(order.begin(), order.end(), [&](long k) { return k >= 1 && k <= static_cast<long>(all.size()); }))
            return order;
    }
    return RecordNumbersByName(all);
}

}  // namespace

std::vector<std::size_t> NameOrder(const std::vector<StudentRecord>& recs) { return ByName(recs); }
std::vector<std::size_t> NameOrder(const std::vector<FamilyRecord>& recs) { return ByName(recs); }
// Records of equal names stay in the order `among` had, which is file order only if it came in
// ascending.
void NameOrder(const std::vector<StudentRecord>& recs, std::vector<std::size_t>& among) { SortByName(recs, among); }
void NameOrder(const std::vector<FamilyRecord>& recs, std::vector<std::size_t>& among) { SortByName(recs, among); }

std::vector<long> StudentNameOrder(const std::vector<StudentRecord>& students) { return RecordNumbersByName(students); }
std::vector<long> FamilyNameOrder(const std::vector<FamilyRecord>& families) { return RecordNumbersByName(families); }

std::vector<long> StudentNameOrder(RunState& rs) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    return KeptOrSorted(all, Records(rs).StudentsByName);
}
std::vector<long> FamilyNameOrder(RunState& rs) {
    const std::vector<FamilyRecord>& all = LoadedFamilies(rs);
    return KeptOrSorted(all, Records(rs).FamiliesByName);
}

}  // namespace quill
