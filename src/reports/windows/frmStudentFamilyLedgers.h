#pragma once
// "Print Student/Family Ledgers": the account ledgers of every student of one class printed.
// Opened from the income ledger window, which is disabled until this window closes.
#include <QWidget>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmStudentFamilyLedgers : public QWidget {
    Q_OBJECT
public:
    explicit frmStudentFamilyLedgers(RunState& rs, QWidget* parent = nullptr);
    ~frmStudentFamilyLedgers() override;

    void cmdFontSelection_Click();
    void cmdPrint_Click();
    void CancelButton_Click();

    QLabel* lblLabel1 = nullptr;
    QLineEdit* txtClass = nullptr;
    QPushButton* cmdFontSelection = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* CancelButton = nullptr;
    QListWidget* lstPrint = nullptr;
    QLabel* lblHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    RunState& rs_;
    bool closing_ = false;
};

// Opens the window over the income ledger window (which the caller has disabled).
void OpenStudentFamilyLedgers(RunState& rs);

}  // namespace quill
