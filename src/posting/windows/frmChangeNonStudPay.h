#pragma once
// "Change A Non Student Payment": the total, reference, memo, amount and category of one
// non-student income record, or its void (amount 0). Widgets and wiring only; the change is
// NonStudentPaymentChange's. Shown modally over the non-student income window.
#include "platform/qt/QuillDialog.h"
#include "posting/NonStudentIncome.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

class frmChangeNonStudPay : public QuillDialog {
    Q_OBJECT
public:
    // The record HandOverNumber names.
    explicit frmChangeNonStudPay(RunState& rs, QWidget* parent = nullptr);

    void txtCheckAmnt_Change();
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdHelp_Click();

    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QLabel* lblTrans = nullptr;
    QLabel* lblTodayDate = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    RunState& rs_;
    NonStudentPaymentChange change_;
    bool leavingTotal_ = false;
    bool finished_ = false;
};

}  // namespace quill
