#pragma once
// "Account Ledger of ...": the charges and adjustments of the account's ledger file and its
// payments in TRANS.DAT, their totals and balance, the balance of each category on request;
// the way to post, change or void, change a status, delete all charges, and print or e-mail.
#include <QMainWindow>
#include <memory>
#include <string>

#include "posting/Ledger.h"
#include "posting/LedgerReport.h"
#include "posting/PostingAccount.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quill {

struct RunState;

class frmAcctLedger : public QMainWindow {
    Q_OBJECT
public:
    // `openerWindow`: the window to enable again when the ledger closes ("frmSRD", "frmFRD",
    // "frmMainMenu").
    frmAcctLedger(RunState& rs, std::string openerWindow, QWidget* parent = nullptr);
    ~frmAcctLedger() override;

    // Rebuild: the list, the totals and the balance panel read afresh (check marks cleared).
    void rebuild();
    // Enabled again after a window it opened (date picker, posting window) closed; rebuilt.
    void reEnable();

    // The handlers (menu items, clicks; tests and the scenario driver reach them too).
    void mnuCharge_Click();
    void mnuPayment_Click();
    void mnuAdjustment_Click();
    void mnuBalances_Click();
    void mnuDeleteAllCharges_Click();
    void mnuChangeStatus_Click();
    void mnuPrintEMailAll_Click();
    void mnuPrintEntireLedger_Click();   // PrintEntireListView
    void mnuPrintSelected_Click();
    void mnuEMailEntireLedger_Click();
    void mnuEMailSelected_Click();
    void ListView1_DblClick(QTreeWidgetItem* item);
    void lblIncDate_DblClick();
    void mnuCalc_click();
    void btnEsc_Click();

    // What the list shows, in its current order, with the check marks.
    LedgerReport report() const;
    // How this account's ledger is mailed (LedgerMailing::MailerFor).
    LedgerMailer mailer();
    const LedgerListing& listing() const { return listing_; }
    const PostingAccount& account() const { return account_; }

    QTreeWidget* ListView1 = nullptr;
    QListWidget* lstPrint = nullptr;
    QFrame* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblTotalCharges = nullptr;
    QLabel* lblTotalPayments = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblCurrentTuition = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblIncDate = nullptr;
    QLabel* lblInsteadOfListView = nullptr;
    QPushButton* btnEsc = nullptr;

    QAction* mnuCharge = nullptr;
    QAction* mnuPayment = nullptr;
    QAction* mnuAdjustment = nullptr;
    QAction* mnuBalances = nullptr;
    QAction* mnuDeleteAllCharges = nullptr;
    QAction* mnuChangeStatus = nullptr;
    QMenu* mnuPrintEMailAll = nullptr;
    QAction* mnuEMailEntireLedger = nullptr;
    QAction* mnuPrintEntireLedger = nullptr;
    QAction* mnuHelpPrintEMailAll = nullptr;
    QAction* mnuEMailSelected = nullptr;
    QAction* mnuPrintSelected = nullptr;
    QAction* mnuHelpPrintEMailSelected = nullptr;
    QAction* mnuHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPanel(bool show);
    void openPosting(const std::function<void(RunState&)>& open);
    void help(int first, int last, const char* title);
    void close_();

    RunState& rs_;
    std::string opener_;
    PostingAccount account_;
    LedgerListing listing_;
    int sortColumn_ = ColDate;   // the list is sorted by this column, ascending
    bool closing_ = false;
};

}  // namespace quill
