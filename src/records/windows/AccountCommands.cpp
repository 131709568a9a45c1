/*
 * Supplies what the record displays need for commands that open other windows: the wording of each
 * command, the tool tip built from it, and the run's table of openers. RecordDisplayWindow looks a
 * command up in that table and falls back on the wording when no opener is found.
 */
#include "records/windows/AccountCommands.h"

#include "core/RunState.h"

namespace quill {

const char* AccountCommandWhat(AccountCommand c) {
    switch (c) {
    case AccountCommand::FamilyDisplay: return "The Family Record Display";
    case AccountCommand::Charge: return "Posting a charge";
    case AccountCommand::Payment: return "Posting a payment";
    case AccountCommand::Adjustment: return "Posting an adjustment";
    case AccountCommand::Ledger: return "The account ledger";
    case AccountCommand::Posting: return "Income categories and posting";
    case AccountCommand::AccountsReceivable: return "Accounts receivable";
    case AccountCommand::IncomeLedgers: return "Audits and income ledgers";
    case AccountCommand::Apportion: return "Apportioning income";
    case AccountCommand::Lists: return "Lists, rosters and reports";
    case AccountCommand::Query: return "Queries";
    case AccountCommand::Recital: return "The recital";
    case AccountCommand::Attendance: return "Attendance";
    case AccountCommand::EFTStatus: return "EFT operations";
    case AccountCommand::CreditCardStatus: return "Automatic credit card payments";
    case AccountCommand::RemoveFromCardList: return "Automatic credit card payments";
    case AccountCommand::EMailAddresses: return "E-mail addresses";
    case AccountCommand::Dialer: return "The phone dialler";
    }
    // The switch has no default, so a value without a case of its own ends here and the result is
    // never null.
    return "This command";
}

// The blanks at both ends are part of the tip.
std::string NotBuiltYetTip(const std::string& what) { return " Not built yet: " + what + " comes in a later version. "; }

AccountCommandOpeners& AccountCommands(RunState& rs) { return rs.part<AccountCommandOpeners>(); }

}  // namespace quill
