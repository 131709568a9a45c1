#pragma once
// "Post A Charge for <name>": posts charges, one at a time, to the ledger of the shown student
// or family (CallerKind "S" or "F"). Widgets and wiring only; the posting is PostCharge's. Not
// modal: the opener disables itself first and is enabled again when this window closes.
#include <QMainWindow>

#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

struct RunState;

class frmCharge : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCharge(RunState& rs, QWidget* parent = nullptr);
    ~frmCharge() override;

    // The handlers (buttons, list and keys call them; tests may too).
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdEscape_Click();
    void cmdHelp_Click();

    const PostingAccount& account() const { return account_; }

    QLineEdit* txtCharge = nullptr;
    QLineEdit* txtDescription = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;
    QPushButton* cmdMenu1 = nullptr;   // "cmdMenu(1)", the help button
    QLabel* lblLabelDate = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void leave();   // back to the opener, once
    int chosen_ = 0;
    RunState& rs_;
    PostingAccount account_;
    IncomeCategories cats_;
    bool closing_ = false;
};

// Opens the charge window for the account the record display shows (CallerKind "S" or "F";
// OpenedFrom "" or "Ledger"). The opener has disabled itself.
void OpenCharge(RunState& rs);

}  // namespace quill
