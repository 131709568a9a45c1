/*
 * Opens, reloads and closes the account ledger window, keeping one of them per run. OpenLedger
 * checks the account first, then raises the window already open or makes a new one; the other two
 * touch a window only when one is open.
 */
#include "posting/windows/LedgerEntry.h"

#include <QPointer>

#include "platform/qt/WindowGeometry.h"
#include "posting/LedgerReport.h"
#include "posting/PostingAccount.h"
#include "posting/windows/frmAcctLedger.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// The open ledger window of this run, if any.
struct OpenLedgerWindow {
    // Turns null by itself when the window is deleted, so Current needs no notice of the closing.
    QPointer<frmAcctLedger> window;
};
frmAcctLedger* Current(RunState& rs) { return rs.part<OpenLedgerWindow>().window.data(); }

}  // namespace

namespace {

void ShowLedgerWindow(RunState& rs, const std::string& opener) {
    rs.OpenedFrom.clear();
    auto* w = new frmAcctLedger(rs, opener);
    rs.part<OpenLedgerWindow>().window = w;
    // Centred across, (screen height - height) / 2 + 730 twips from the top.
    ShowModeless(w, -730);
    w->raise();
    w->activateWindow();
    w->rebuild();
}

}  // namespace

void OpenLedger(RunState& rs) {
    if (rs.CallerKind != "S" && rs.CallerKind != "F") return;
    if (rs.CallerKind == "S" && (Records(rs).StudentNumber <= 0 || Records(rs).CurrentStudent.FamilyNo > 0)) {
        rs.ui().beep();
        return;
    }
    if (rs.CallerKind == "F" && Records(rs).FamilyNumber <= 0) {
        rs.ui().beep();
        return;
    }
    if (frmAcctLedger* old = Current(rs)) {
        old->raise();
        return;
    }
    ShowLedgerWindow(rs, rs.CallerKind == "F" ? "frmFRD" : "frmSRD");
}

void ReloadLedger(RunState& rs) {
    if (frmAcctLedger* w = Current(rs)) w->reEnable();
    rs.OpenedFrom.clear();
}

void CloseLedger(RunState& rs) {
    if (frmAcctLedger* w = Current(rs)) {
        // OpenedFrom is left as it stands: close_ gives the record display back only when it is
        // empty.
        w->setEnabled(true);
        w->btnEsc_Click();
    }
}

}  // namespace quill
