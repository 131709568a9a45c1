#pragma once
// The cards of the location's accounts (the records: books/CardRecord.h). An account is on the
// automatic card payment list (ACCPL) when character 1 of its CardStatus or FamilyFlags is "1".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/CardRecord.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// The card kind of a payment by the first digit of the trimmed number: "4" Visa (method 0),
// "5" MasterCard (1), "6" Discover (2), "3" Amer Exp (6); -1 for any other digit.
int CardMethodOf(std::string_view clearNumber);

// Sets character 1 of the stored account's list flag and of the shown copy, keeping the
// other characters. False when the record could not be read or written.
bool SetCardListFlag(RunState& s, bool family, long recNo, bool onList);

// "&Credit Card Status - Edit" of the shown student (CallerKind "S") or family ("F"): the
// status message, the ACCPL question, change / keep / remove with the entry questions. True
// when the account or its card changed (the display is to be shown again).
Dialogue<bool> CreditCardStatusOfShownAccount(RunState& s, bool family);
// The status panel's "ACCPL" (or the family's label): takes the shown account off the list,
// with or without its card. True when something changed.
Dialogue<bool> RemoveShownAccountFromCardList(RunState& s, bool family);

}  // namespace quill
