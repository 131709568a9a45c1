#pragma once
// "Post an Adjustment for <name>": moves a category balance of the shown student or family
// (CallerKind "S" or "F") by a signed amount with a required explanation, recorded in the
// account's ledger. Widgets and wiring only; the posting is PostAdjustment's. Not modal: the
// opener disables itself first and is enabled again when this window closes.
#include <QMainWindow>

#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

struct RunState;

class frmAdjust : public QMainWindow {
    Q_OBJECT
public:
    explicit frmAdjust(RunState& rs, QWidget* parent = nullptr);
    ~frmAdjust() override;

    // The handlers (buttons, list and keys call them; tests may too).
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdEscape_Click();
    void cmdHelp_Click();

    const PostingAccount& account() const { return account_; }

    QLineEdit* txtCharge = nullptr;        // the amount, positive or negative
    QLineEdit* txtDescription = nullptr;   // the mandatory explanation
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

// Opens the adjustment window for the account the record display shows (CallerKind "S" or "F";
// OpenedFrom "" or "Ledger"). The opener has disabled itself.
void OpenAdjust(RunState& rs);

}  // namespace quill
