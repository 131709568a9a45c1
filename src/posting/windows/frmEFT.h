#pragma once
// The EFT window: the list of EFT accounts (masked numbers), its clipboard copy and printout,
// the New and Edit EFT Record windows, deleting an entry, the global EFT run with its category
// list, the daily report, the two printed documents and the way back to the restore point.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "core/RunState.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace quill {

struct RunState;
class GlobalEFTRun;

// What the EFT window's GoTo menu runs that lives elsewhere: the student finder (connected where
// the program is put together; the item does nothing while it is not).
struct EFTWindowHooks {
    std::function<void(RunState&)> FindStudent;
};
inline EFTWindowHooks& EFTHooks(RunState& rs) { return rs.part<EFTWindowHooks>(); }

class frmEFT : public QMainWindow {
public:
    explicit frmEFT(RunState& rs, QWidget* parent = nullptr);
    ~frmEFT() override;

    void ListAllAccounts(int mode);   // 0 list only, 1 clipboard, 2 print
    void NewRecord();
    void EditRecord(long recNo);
    void DeleteRecord(long recNo);
    void PostGlobalEFTPayments();
    void ConfirmGlobalRun();          // the right button on the category list
    void GoBack();
    void Exit();
    void recount();

protected:
    void keyPressEvent(class QKeyEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void hideList();
    long selectedRecord() const;

    RunState& rs_;
    QLabel* lblEFTProcessor = nullptr;
    QLabel* lblListAllAccounts = nullptr;
    QTreeWidget* lvwEFT = nullptr;
    QListWidget* lstBalWindow = nullptr;
    QPushButton* cmdEsc = nullptr;
    std::unique_ptr<GlobalEFTRun> run_;
    bool leaving_ = false;
};

// The New EFT Record (recNo 0) and Edit EFT Record windows.
class frmEFTRecord : public QMainWindow {
public:
    frmEFTRecord(RunState& rs, frmEFT& owner, long recNo);
    void Save();
    void Cancel();

protected:
    void closeEvent(class QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void keyLeft();
    RunState& rs_;
    frmEFT& owner_;
    long recNo_;
    long count_ = 0;
    QLineEdit* txtAccountHolderName = nullptr;
    QLineEdit* txtBankRoutingNumber = nullptr;
    QLineEdit* txtBankAccountNumber = nullptr;
    QLineEdit* txtStFmNum = nullptr;
    QLabel* lblStudFamName = nullptr;
    bool done_ = false;
};

// Opens the EFT window for CallerKind "M", "S1" or "F1".
void OpenEFT(RunState& rs);
// The record displays' "EFT Status - Edit": the practice year, card access and students checks;
// true when the window opened.
bool OpenEFTFromRecordDisplay(RunState& rs, bool family);

}  // namespace quill
