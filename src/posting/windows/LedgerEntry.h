#pragma once
// The ways into the account ledger window: the record displays' ledger commands (and the
// main window) open it for the shown account; the posting windows it opens hand it back.
#include <functional>
#include <string>

#include "core/RunState.h"

namespace quill {

// Windows the ledger opens that live elsewhere: the posting windows behind its Charge, Pay and
// Adjust items (opened with OpenedFrom "Ledger" and CallerKind "S" or "F"; an item whose window
// is not connected is disabled) and the calculator of its right button. Connected where the
// program is put together.
struct LedgerWindowHooks {
    std::function<void(RunState&)> OpenCharge;
    std::function<void(RunState&)> OpenPayment;
    std::function<void(RunState&)> OpenAdjust;
    std::function<void(RunState&)> OpenCalculator;
};
inline LedgerWindowHooks& LedgerHooks(RunState& rs) { return rs.part<LedgerWindowHooks>(); }

// Opens the account ledger of the account the record displays show: CallerKind "S" (the
// student, who must be billed alone: a family member is refused with a beep) or "F" (the
// family). The record display is disabled by its caller; the ledger enables it again
// ("frmSRD" / "frmFRD" through rs.Windows) when it closes. With any other CallerKind nothing
// opens.
void OpenLedger(RunState& rs);

// The ledger as a posting window leaves it: enabled again and rebuilt from the ledger file and
// TRANS.DAT (OpenedFrom emptied); or closed, leaving the record display to the caller.
void ReloadLedger(RunState& rs);
void CloseLedger(RunState& rs);

}  // namespace quill
