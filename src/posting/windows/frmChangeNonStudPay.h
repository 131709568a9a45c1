#pragma once
// "Change A Non Student Payment": the total, reference, memo, amount and category of one
// non-student income record, or its void (amount 0). Widgets and wiring only; the change is
// NonStudentPaymentChange's. Shown modally over the non-student income window.
#include "posting/NonStudentIncome.h"
#include "posting/windows/ChangeWindow.h"

namespace quill {

class frmChangeNonStudPay : public ChangeWindow {
    Q_OBJECT
public:
    // The record HandOverNumber names.
    explicit frmChangeNonStudPay(RunState& rs, QWidget* parent = nullptr);

    void txtCheckAmnt_Change();
    void lstBalWindow_DblClick();
    void cmdSave_Click() { save(); }
    void cmdHelp_Click() { help(); }

    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QLabel* lblTrans = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEscape = nullptr;

    void done(int r) override;

protected:
    void save() override;
    void help() override;
    void categoryChosen(int row) override;
    bool totalLeft(const std::string& text) override;
    bool closing() const override { return finished_; }

private:
    NonStudentPaymentChange change_;
    bool finished_ = false;
};

}  // namespace quill
