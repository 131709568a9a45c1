#pragma once
// "Change A Posted Charge": the amount, category, memo and (on request) date of one charge or
// adjustment of the account's ledger file, or its removal. Opened from the account ledger.
#include "posting/ChangeVoid.h"
#include "posting/windows/ChangeWindow.h"

namespace quill {

class frmChangeCharge : public ChangeWindow {
    Q_OBJECT
public:
    frmChangeCharge(RunState& rs, ChargeChange change, QWidget* parent = nullptr);

    void cmdSave_Click() { save(); }
    void lstBalWindow_DblClick(int row) { categoryChosen(row); }
    void lblTodayDate_Click() { dateClicked(); }
    void lblTodayDate_RightRelease() { dateAskedAgain(); }
    int newCategory() const { return newCategory_; }

    QLineEdit* txtCharge = nullptr;
    QLineEdit* txtDescription = nullptr;
    QPushButton* btnEsc = nullptr;
    QPushButton* cmdHelp = nullptr;   // cmdMenu(1)

protected:
    void save() override;
    void help() override;
    void categoryChosen(int row) override;
    void dateClicked() override;
    void dateAskedAgain() override;

private:
    ChargeChange change_;
    int newCategory_ = 0;
};

}  // namespace quill
