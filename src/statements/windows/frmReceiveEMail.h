#pragma once
// The mailbox window: logs in to the school's POP3 server, lists the waiting messages ten to a
// page, and shows one in the message view, from where it is deleted or answered. What it shows
// and does is kept by MailboxReader; the window holds the controls and their wiring.
#include <QWidget>
#include <memory>

#include "platform/qt/QuillDialog.h"
#include "statements/ReceiveMail.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace quill {

class frmReceiveEMail : public QWidget {
    Q_OBJECT
public:
    explicit frmReceiveEMail(RunState& rs, QWidget* parent = nullptr);
    ~frmReceiveEMail() override;

    MailboxReader& reader() { return *reader_; }

    QTreeWidget* ListView1 = nullptr;
    QPushButton* cmdLogIn = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdEsc = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblStatus = nullptr;   // the status bar's one text

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showState();
    void finish();     // gives the main window back and closes
    void tryClose();

    RunState& rs_;
    std::unique_ptr<MailboxReader> reader_;
    bool closing_ = false;
};

// The view of one message: who sent it, to whom, when, the subject and the text, shown as
// plain text (nothing in it is run or fetched). Reply and Delete answer ViewReply and
// ViewDelete; Close, Esc or the close box answer ViewClosed.
class frmMessageView : public QuillDialog {
    Q_OBJECT
public:
    frmMessageView(const ReceivedMail& mail, QWidget* parent = nullptr);
    static int run(RunState& rs, const ReceivedMail& mail);
    int answer() const { return answer_; }

    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblSubject = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QPushButton* cmdReply = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    int answer_ = ViewClosed;
};

// The Click of mnuReceiveEMail once its guard has passed: the window, not modal.
void OpenReceiveEMail(RunState& rs);

}  // namespace quill
