#pragma once
// The operations on the automatic card payment list (ACCPL) of the main window's card menu:
// the expiry check, showing or printing the list with its tuition potential (and repairing
// the card file), emptying the list, the list of every account with a card on file, and going
// back to the restore point the last card run took. Card numbers are shown, printed and
// copied masked; lines for the main window's list boxes come back sorted.
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;

// Each operation hands its questions and messages to its caller (core/Dialogue.h).

// The check of the card menu items: the practice year and card access, in the given order.
Dialogue<bool> CardMenuAllowed(RunState& s, bool practiceFirst);

struct CardListLines {
    bool Ran = false;                 // the operation went ahead
    std::vector<std::string> Lines;   // sorted, as the list box shows them
    std::string Clipboard;            // the client list only
    Money Total;                      // the tuition potential
    long Damaged = 0;
};

// "&1 Check Expiration Dates": expired cards take their accounts off the list.
Dialogue<CardListLines> CheckExpirationDates(RunState& s, DateTime today);
// "&3 Display ..." (display) and "&4 Print ..." (print): the lines of the accounts on the
// list, the potential, and the repair of a damaged card file.
Dialogue<CardListLines> ShowOrPrintCardList(RunState& s, bool display);
// "&5 Remove All Students && Families from ACCPL".
Dialogue<bool> EmptyCardList(RunState& s);
// "&6 List All Credit Card Clients": the lines and the clipboard text.
Dialogue<CardListLines> ListCardClients(RunState& s);
// "&7 Go Back to Most Recent Restore Point" of the card run. True when the files were restored.
Dialogue<bool> GoBackToCardRestorePoint(RunState& s);

}  // namespace quill
