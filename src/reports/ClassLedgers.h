#pragma once
// The account ledgers of a class printed: for every student enrolled in the class, in name
// order, the current account ledger (the family's for a family student) as the ledger window
// prints it: charges and payments merged in date order, the totals, and the class under them.
// Each ledger is a print document of its own. TRANS.DAT is read once for the whole run.
#include <string>

#include "books/ClassRecord.h"

namespace quill {

struct RunState;

// "Class " + number right-aligned in 3 + " " + description + " " + day + " " + time.
std::string LedgerClassLine(int number, const ClassRecord& c);

// The instructions the window shows.
std::string ClassLedgersHelpText();

// Print: the class number as typed. An invalid number is said so and nothing is printed; at the
// end "Operation has been completed.". Returns the number of ledgers printed.
int PrintClassLedgers(RunState& rs, const std::string& classText);

// Font Selection: Courier New 10 suggested.
void ChooseClassLedgersFont(RunState& rs);

}  // namespace quill
