#pragma once
// "Enter A Payment for <name>": one payment of the shown student or family (CallerKind "S" or
// "F"): the method, the total and reference, then allocations to categories until the total is
// allocated, and the receipt. Widgets and wiring only; the payment is PaymentEntry's. Not
// modal: the opener disables itself first and is enabled again when this window closes.
#include <QMainWindow>
#include <memory>

#include "posting/PaymentEntry.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quill {

struct RunState;

class frmPayment : public QMainWindow {
    Q_OBJECT
public:
    // The card-on-file question after the window is shown.
    void offerCardOnFile();
    explicit frmPayment(RunState& rs, QWidget* parent = nullptr);
    ~frmPayment() override;

    PaymentEntry& entry() { return *p_; }

    // The handlers (controls and keys call them; tests may too).
    void optMethod_Click(PayMethod m);
    void cboCharge_Click();
    void txtCheckAmnt_Change();
    void txtCheckAmnt_LostFocus();
    void txtReference_LostFocus();
    void lstBalWindow_Click();
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdEscape_Click();
    void cmdHelp_Click();

    QGroupBox* Frame1 = nullptr;   // "Payment by "
    QRadioButton* optCheck = nullptr;
    QRadioButton* optCash = nullptr;
    QRadioButton* optCharge = nullptr;
    QComboBox* cboCharge = nullptr;
    QLabel* Label6 = nullptr;      // over the total box
    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtTransNum = nullptr;
    QLabel* lblRemaining = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel* Label3 = nullptr;      // the tax split of the last allocation
    QLabel* lblIncDate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    // Runs the leaving of the total and reference boxes when their text changed since they were
    // last left (a button or the list may be used without the focus leaving a box first).
    // False when that leaving ended the action (an allocation was made, or the window closes).
    bool settleBoxes();
    void afterOutcome(AllocationOutcome r);
    void showEntry();     // what PaymentEntry holds, onto the controls
    void resetAmount();   // first line selected, amount box emptied
    void closeNow();      // the window closes (no warning)

    RunState& rs_;
    std::unique_ptr<PaymentEntry> p_;
    bool syncing_ = false;
    bool totalDirty_ = false;
    bool referenceDirty_ = false;
    bool closing_ = false;
};

// Opens the payment window for the account the record display shows (CallerKind "S" or "F";
// OpenedFrom "" or "Ledger"); MemoText becomes the account's name as stored, trimmed (the
// payer on the receipt). The opener has disabled itself.
void OpenPayment(RunState& rs);

}  // namespace quill
