#pragma once
// "Enter A Non Student Payment": a total (cash, check or card) allocated in one or more parts to
// the non-student income categories, each part one record of TRANS.DAT. Widgets and wiring
// only; the payment is NonStudentPayment's. Shown modally over the non-student income window.
#include <memory>

#include "platform/qt/QuillDialog.h"
#include "posting/NonStudentIncome.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quill {

class frmNonStudPay : public QuillDialog {
    Q_OBJECT
public:
    explicit frmNonStudPay(RunState& rs, QWidget* parent = nullptr);
    ~frmNonStudPay() override;
    NonStudentPayment& payment() { return *p_; }

    void optMethod_Click(PayMethod m);
    void cboCharge_Click();
    void txtCheckAmnt_Change();
    void txtCheckAmnt_LostFocus();
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdHelp_Click();
    void cmdEscape_Click();

    QRadioButton* optCheck = nullptr;
    QRadioButton* optCash = nullptr;
    QRadioButton* optCharge = nullptr;
    QComboBox* cboCharge = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QLineEdit* txtReference = nullptr;
    QLabel* lblTransNum = nullptr;
    QLabel* lblRemaining = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblIncDate = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;

    void reject() override;   // Esc

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void build();
    void showState();
    void resetAmount();
    // Once the payment is recorded, any further action closes the window: true when it did.
    bool closeIfRecorded();
    void closeNow();

    RunState& rs_;
    std::unique_ptr<NonStudentPayment> p_;
    bool syncing_ = false;
    bool totalDirty_ = false;
    bool closing_ = false;
};

}  // namespace quill
