#pragma once
// "Quillastep Phone Dialer": dials one of the shown account's telephone numbers, or another
// one, through the modem of the DialerCommPort setting. Not modal: the record display that
// opens it disables itself; Esc enables it again.
#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "core/windows/Widgets.h"
#include "desk/Dialer.h"

namespace quill {

struct RunState;

class frmDialer : public QDialog {
    Q_OBJECT
public:
    frmDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones);
    ~frmDialer() override;

    void DialButton_Click();
    void CancelButton_Click();
    void QuitButton_Click();

    Dialer& dialer() { return *dialer_; }

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optPhone1 = nullptr;
    QRadioButton* optPhone2 = nullptr;
    QRadioButton* optPhone3 = nullptr;
    QRadioButton* optAnotherNumber = nullptr;
    QLabel* Status = nullptr;
    QPushButton* DialButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* QuitButton = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void setDialling(bool on);

    RunState& rs_;
    QPointer<QWidget> opener_;
    std::unique_ptr<Dialer> dialer_;
    bool closed_ = false;
};

// Opens the dialler for the three telephone fields given (as stored, 12 characters each);
// the opener is disabled until it closes.
void OpenDialer(RunState& rs, QWidget* opener, const std::array<std::string, 3>& phones);
// The same for the account the record displays show: the shown student's numbers when
// CallerKind is "S", the shown family's otherwise.
void OpenDialerForShownAccount(RunState& rs, QWidget* opener);

}  // namespace quill
