#pragma once
// "BackUp and Restore": backs the active year and location up to a folder of another drive and
// restores such a backup. Opened from the main window (disabled meanwhile); Cancel gives it back,
// or ends the program once a backup or restore has begun.
#include <QDialog>
#include <memory>

#include "backup/BackupRestore.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quill {

struct RunState;

class frmBackUp : public QDialog {
    Q_OBJECT
public:
    explicit frmBackUp(RunState& rs);

    void cmdBackUp_Click();
    void cmdRestore_Click();
    void cmdCancel_Click();
    void Command1_Click();
    void lstFolders_DblClick(int row);

    BackupSession& session() { return *session_; }

    QPushButton* cmdBackUp = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* Command1 = nullptr;
    QListWidget* lstFolders = nullptr;
    QProgressBar* pbr = nullptr;
    QLabel* lblPatient = nullptr;
    QLabel* lblAdvice = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showScreen();
    void after(BackupNext next);

    RunState& rs_;
    std::unique_ptr<BackupSession> session_;
    bool closed_ = false;
};

// The main window's "&BackUp && Restore".
void OpenBackUp(RunState& rs);

}  // namespace quill
