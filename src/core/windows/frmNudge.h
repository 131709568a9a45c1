#pragma once
// "Print Adjustment": moves all printing up, down, left or right in steps of 1/16 inch.
// Non-modal: the window named by OpenedFrom disables itself first and is re-enabled on closing.
#include <string>

#include <QDialog>

#include "core/windows/Widgets.h"

namespace quill {

struct RunState;

class frmNudge : public QDialog {
    Q_OBJECT
public:
    explicit frmNudge(RunState& st, QWidget* parent = nullptr);
    static frmNudge* open(RunState& st);   // centred, shown, deleted on close

    // The window OpenedFrom stands for ("" when none).
    static std::string OpenerWindow(const std::string& openedFrom);
    // The explanation shown in Label1 (Windows-1252, CR LF).
    static std::string Explanation(int vertical, int horizontal);

    QLabel* Label1 = nullptr;
    QListWidget* vList = nullptr;
    QListWidget* hList = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void finish();
    RunState& st_;
    bool finished_ = false;
};

}  // namespace quill
