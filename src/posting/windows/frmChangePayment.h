#pragma once
// "Change A Payment": the amount, category, reference, memo and (on request) date of one
// payment of the account, or its void. Opened from the account ledger.
#include "posting/ChangeVoid.h"
#include "posting/windows/ChangeWindow.h"

namespace quill {

class frmChangePayment : public ChangeWindow {
    Q_OBJECT
public:
    frmChangePayment(RunState& rs, PaymentChange change, QWidget* parent = nullptr);

    void cmdSave_Click() { save(); }
    void lstBalWindow_DblClick(int row) { categoryChosen(row); }
    void lblTodayDate_Click() { dateClicked(); }
    void lblTodayDate_RightRelease() { dateAskedAgain(); }
    void cmdHelp_Click() { help(); }

    QLineEdit* txtCheckAmnt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtMemo = nullptr;
    QLineEdit* txtPayment = nullptr;
    QLabel* lblTrans = nullptr;
    QPushButton* cmdEscape = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    void save() override;
    void help() override;
    void categoryChosen(int row) override;
    void dateClicked() override;
    void dateAskedAgain() override;
    bool totalLeft(const std::string& text) override;
    void totalRefused() override { resetAmount(); }

private:
    void resetAmount();

    PaymentChange change_;
};

}  // namespace quill
