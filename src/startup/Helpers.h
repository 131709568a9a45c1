#pragma once
// Small shared routines: finding a student (and the search in "A File of Some Friends"),
// names in reading order, rounding to cents, the in-place sort, reopening the transaction
// file and the twenty income-category lines of the shown account.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/Money.h"   // RoundToCents

namespace quill {

struct RunState;

// "Find A Student": asks for a number or any part of a name and shows each hit; a name
// search that runs to the end goes on to FindInFileOfFriends.
void FindStudent(RunState& s);
// Offers the name search in "A File of Some Friends" (NonStud\NonStuds.Dat of the data root)
// and runs it. Empties `text` when it ends.
void FindInFileOfFriends(RunState& s, std::string& text);

// "Lane, Ann" -> "Ann Lane"; the blanks after the comma are skipped ("Lane,Ann" -> "Ann Lane");
// a name without a comma is returned unchanged.
std::string FirstNameFirst(std::string_view name);

// Sorts ascending in place; equal elements keep their order. Texts compare by character code
// (upper case before lower case).
template <class T>
void SortArray(std::vector<T>& a) {
    std::stable_sort(a.begin(), a.end(), [](const T& x, const T& y) { return x < y; });
}

// Reopens TRANS.DAT of the location folder (creating it when missing) and sets TransCount.
bool OpenTransFile(RunState& s);

// Fills CategoryLines 1..20 and CategoryTotal for the shown student (CallerKind "S") or
// family ("F"): label, two blanks and a 9-character amount field ("    - 0 -", "     Paid" or
// the balance in the currency form; a wider amount is shown whole, never cut).
void BuildCategoryLines(RunState& s);

}  // namespace quill
