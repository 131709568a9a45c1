#pragma once
// The windows of other parts of the program that the record displays open for the shown
// account (posting, ledgers, statements, lists, the family display...). The record displays
// may not reach those parts, so the part of the program that puts the windows together
// connects each opener here (app/ProgramWindows.cpp); a command whose opener is not connected
// is disabled, its tool tip saying that it is not built yet.
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace quill {

struct RunState;

enum class AccountCommand {
    FamilyDisplay,      // frmFRD
    Charge,             // frmCharge
    Payment,            // frmPayment
    Adjustment,         // frmAdjust
    Ledger,             // frmAcctLedger
    Posting,            // frmIncomeCat
    AccountsReceivable, // frmAR
    IncomeLedgers,      // frmAuditLedgers
    Apportion,          // frmApportion1
    Lists,              // frmLists
    Query,              // frmQuery
    Recital,            // frmRecital
    Attendance,         // the attendance grid
    EFTStatus,          // frmEFT
    CreditCardStatus,   // the automatic card data
    RemoveFromCardList, // RemoveStudentFromACCPL
    EMailAddresses,     // frmEMailAddresses
    Dialer,             // frmDialer
};

// What each command opens, for the tool tip of a command not built yet.
const char* AccountCommandWhat(AccountCommand c);
// " Not built yet: <what> comes in a later version. "
std::string NotBuiltYetTip(const std::string& what);

// Opens the window for the record display `opener` (which has set CallerKind and is disabled
// when the window opens; the window enables it again when it closes).
using AccountOpener = std::function<void(RunState&, QWidget* opener)>;

class AccountCommandOpeners {
public:
    void connect(AccountCommand c, AccountOpener open) { openers_[c] = std::move(open); }
    const AccountOpener* find(AccountCommand c) const {
        auto it = openers_.find(c);
        return it == openers_.end() ? nullptr : &it->second;
    }

private:
    std::map<AccountCommand, AccountOpener> openers_;
};

// The openers of this run.
AccountCommandOpeners& AccountCommands(RunState& rs);

}  // namespace quill
