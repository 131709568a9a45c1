#pragma once
// "Create A New Year": makes a new year's folders, carries one location's data from an old
// year into a new one by the transfer options, and carries the balances. Widgets and wiring
// only; the files and the rules are newyear's. Not modal: the main window disables itself
// first and is enabled again when this closes.
#include <QMainWindow>
#include <array>

#include "newyear/TransferOptions.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace quill {

struct RunState;

class frmNewYear : public QMainWindow {
    Q_OBJECT
public:
    explicit frmNewYear(RunState& rs, QWidget* parent = nullptr);
    ~frmNewYear() override;

    void mnuNewYear_Click();
    void mnuTransfer_Click();
    void mnuTransferBalances_Click();
    void chkBox_Click(int box);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdEsc_Click();

    const TransferOptions& options() const { return opts_; }

    QMenu* mnuOptions = nullptr;
    QAction *mnuNewYear = nullptr, *mnuTransfer = nullptr, *mnuTransferBalances = nullptr,
            *mnuHelpTransferBalances = nullptr, *mnuHelp = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 8> chkBox{};   // box 3 is not there
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr, *cmdEsc = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QFrame* Line1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    // The frame, the line, the labels and the ticks as the options hold them.
    void showOptions();
    void leave();

    RunState& rs_;
    TransferOptions opts_;
    bool closing_ = false;
};

// Opens the window (from the main window, which has disabled itself).
void OpenNewYear(RunState& rs);

}  // namespace quill
