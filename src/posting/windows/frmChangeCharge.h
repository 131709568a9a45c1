#pragma once
// "Change A Posted Charge": the amount, category, memo and (on request) date of one charge or
// adjustment of the account's ledger file, or its removal. Opened from the account ledger.
#include "platform/qt/QuillDialog.h"
#include "posting/ChangeVoid.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

class frmChangeCharge : public QuillDialog {
    Q_OBJECT
public:
    frmChangeCharge(RunState& rs, ChargeChange change, QWidget* parent = nullptr);

    void cmdSave_Click();
    void lstBalWindow_DblClick(int row);
    void lblTodayDate_Click();
    void lblTodayDate_RightRelease();
    int newCategory() const { return newCategory_; }

    QLineEdit* txtCharge = nullptr;
    QLineEdit* txtDescription = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QLabel* lblTodayDate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* btnEsc = nullptr;
    QPushButton* cmdHelp = nullptr;   // cmdMenu(1)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RunState& rs_;
    ChargeChange change_;
    int newCategory_ = 0;
};

}  // namespace quill
