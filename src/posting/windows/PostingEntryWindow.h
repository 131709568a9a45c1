#pragma once
// The charge and adjustment windows, one window of two kinds over the shown student or family
// (CallerKind "S" or "F"):
// - "Post A Charge for <name>" (frmCharge): posts charges, one at a time (PostCharge);
// - "Post an Adjustment for <name>" (frmAdjust): moves a category balance by a signed amount
//   with a required explanation (PostAdjustment).
// Widgets and wiring only. Not modal: the opener disables itself first and is enabled again
// when this window closes.
#include <QMainWindow>

#include "posting/IncomeCategories.h"
#include "posting/PostingAccount.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quill {

struct RunState;

enum class EntryKind { Charge, Adjustment };

class PostingEntryWindow : public QMainWindow {
    Q_OBJECT
public:
    PostingEntryWindow(RunState& rs, EntryKind kind, QWidget* parent = nullptr);
    ~PostingEntryWindow() override;

    // The handlers (buttons, list and keys call them; tests may too).
    void lstBalWindow_DblClick();
    void cmdSave_Click();
    void cmdEscape_Click();
    void cmdHelp_Click();

    EntryKind kind() const { return kind_; }
    const PostingAccount& account() const { return account_; }

    QLineEdit* txtCharge = nullptr;        // the amount (an adjustment's positive or negative)
    QLineEdit* txtDescription = nullptr;   // the memo (an adjustment's mandatory explanation)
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
    void leave();        // back to the opener, once
    void startAgain();   // an adjustment's entry from the first line again
    EntryKind kind_;
    int chosen_ = 0;
    RunState& rs_;
    PostingAccount account_;
    IncomeCategories cats_;
    bool closing_ = false;
};

}  // namespace quill
