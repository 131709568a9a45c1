#pragma once
// "Print Recital Tickets": a preview of the ticket whose six lines are edited by clicking
// them, the ticket kind, the number of tickets and the first running number, a test run and
// the real run, and the saved copy of the lines. Widgets and wiring; the work is in
// recital/Tickets. Opened from the recital window, which disables itself and is enabled again
// when this window closes.
#include <QMainWindow>
#include <array>

#include "core/windows/Widgets.h"
#include "recital/Tickets.h"

namespace quill {

struct RunState;

class frmTickets : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTickets(RunState& rs, QWidget* parent = nullptr);
    ~frmTickets() override;

    // The six lines as the preview shows them.
    TicketLines lines() const;

    void lblTicket_Click(int index);
    void cmdCommand_Click(int index);
    void cmdEsc_Click();
    void mnuSaveCopy_Click();
    void mnuLoadCopy_Click();

    std::array<QLabel*, 7> lblTicket{};   // 1 to 6
    QLabel* lblPresents = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtCopy = nullptr;
    QGroupBox* frmFrame = nullptr;
    std::array<QRadioButton*, 3> optType{};   // 1 and 2
    QLineEdit* txtNumberOfTickets = nullptr;
    QLineEdit* txtStartingNumber = nullptr;
    std::array<QPushButton*, 2> cmdCommand{};
    QPushButton* cmdEsc = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildMenus();
    void showLines(const TicketLines& lines);
    void copyDone();

    RunState& rs_;
    int editing_ = 0;   // the line in the edit box, 0 = none
    bool closing_ = false;
};

// Opens the ticket window (the recital window has disabled itself).
void OpenTicketWindow(RunState& rs);

}  // namespace quill
