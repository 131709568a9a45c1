#pragma once
// "QSW Reminder . . ." (or "Quillastep Reminds You . . ." when a reminder falls on today):
// pages through the reminders of "Reminder.DAT" and adds, changes and deletes them.
// Not modal: the main window disables itself first; Esc enables and shows it again.
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/windows/Widgets.h"
#include "desk/Reminders.h"

namespace quill {

struct RunState;

class frmReminder : public QWidget {
    Q_OBJECT
public:
    explicit frmReminder(RunState& rs, QWidget* parent = nullptr);

    // Creates the window, loads it and shows it (deleted when it closes).
    static frmReminder* open(RunState& rs);

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    // Leaving the boxes (also run by their focus events).
    void txtDate_LostFocus();
    void txtReminder_LostFocus();

    QLabel* lblNumber = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtReminder = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;
    std::array<QLabel*, 2> lblReminder{};
    QLabel* Image1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void load();
    void showPage();        // the pager's reminder in the boxes
    void enableButtons();   // as the pager allows
    void setColours(QLineEdit* box, const char* back, const char* fore);
    void showDateProblem();

    RunState& rs_;
    ReminderPager pager_;
    bool busy_ = false;
    bool closed_ = false;
};

}  // namespace quill
