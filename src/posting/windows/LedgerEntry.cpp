#include "posting/windows/LedgerEntry.h"

#include <QPointer>

#include "common/Text1252.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/LedgerReport.h"
#include "posting/PostingAccount.h"
#include "posting/windows/frmAcctLedger.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "statements/EMailAddresses.h"
#include "statements/MailState.h"
#include "statements/SendMail.h"

namespace quill {

namespace {

// The open ledger window of this run, if any.
struct OpenLedgerWindow {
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
        w->setEnabled(true);
        w->btnEsc_Click();
    }
}

LedgerMailer LedgerMailerFor(RunState& rs, const PostingAccount& account) {
    const bool family = account.isFamily();
    const int number = account.Number;
    auto records = [&rs, family] { return ReadEMailAddresses(EMailAddressFile(rs, family)); };
    LedgerMailer m;
    m.hasAddress = [records, number] { return !MainEMailAddress(records(), number).empty(); };
    m.address = [records, number](bool needAt) {
        const auto all = records();
        if (needAt) return MainEMailAddress(all, number);
        for (const auto& r : all)
            if (r.AccountNumber == number && !Trim(r.Address1).empty()) return Trim(r.Address1);
        return std::string();
    };
    m.send = [&rs](const std::string& name, const std::string& address, const std::string& attachment) {
        MailState& mail = Mailing(rs);
        mail.MailToName = name;
        mail.MailToAddress = address;
        mail.MailCcAddress.clear();
        mail.MailCcDisplay.clear();
        mail.MailAttachment = attachment;
        RunDialogue(SendOneEMail(rs), rs.ui());
    };
    return m;
}

}  // namespace quill
