#pragma once
// "Statement Configuration": the due date, the please-return line, the previous-statement line,
// the return address and the statement date, one tab each. Not modal: the AR window disables
// itself while it is open and is enabled again by its Esc.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace quill {

struct RunState;

class frmConfiguration : public QDialog {
    Q_OBJECT
public:
    explicit frmConfiguration(RunState& rs, QWidget* parent = nullptr);
    // Opened from the AR window: centred, shown, deleted on close.
    static frmConfiguration* open(RunState& rs);

    void TabStrip1_Click(int tab);   // 1..5
    void cmdOkDueDate_Click();
    void Command2_Click();
    void cmdYesPleaseReturn_Click();
    void cmdNoPleaseReturn_Click();
    void cmdYesPreviousDate_Click();
    void cmdNoPreviousDate_Click();
    void Command3_Click();
    void cmdStatementDateOK_Click();
    void cmdEsc_Click();

    QTabBar* TabStrip1 = nullptr;
    QWidget* FrameAR[6]{};
    QLineEdit* txtDueDate = nullptr;
    QLabel* lblPleaseReturn1 = nullptr;
    QLabel* lblPleaseReturn2 = nullptr;
    QLabel* lblPreviousDate = nullptr;
    QLabel* lblPreviousDate3 = nullptr;
    QLineEdit* txtReturnAddress1 = nullptr;
    QLineEdit* txtReturnAddress2 = nullptr;
    QLineEdit* txtReturnAddress3 = nullptr;
    QLineEdit* txtStatementDate = nullptr;
    QLabel* lblStayInEffect = nullptr;

protected:
    void reject() override { cmdEsc_Click(); }

private:
    RunState& rs_;
    int current_ = 1;
    bool closing_ = false;
};

}  // namespace quill
