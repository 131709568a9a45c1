#pragma once
// "Change A Payment": the amount, category, reference, memo, payment total and (on request)
// date of one payment allocation in TRANS.DAT, or its void. Opened from the account ledger.
#include "platform/qt/QuillDialog.h"
#include "posting/ChangeVoid.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

class frmChangePayment : public QuillDialog {
    Q_OBJECT
public:
    frmChangePayment(RunState& rs, PaymentChange change, QWidget* parent = nullptr);

    void cmdSave_Click();
    void lstBalWindow_DblClick(int row);
    void lblTodayDate_Click();
    void lblTodayDate_RightRelease();
    void cmdHelp_Click();

    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QLabel* lblTrans = nullptr;
    QLabel* lblTodayDate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetAmount();

    RunState& rs_;
    PaymentChange change_;
    bool leavingTotal_ = false;
};

}  // namespace quill
