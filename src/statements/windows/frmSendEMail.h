#pragma once
// The send window: shows the recipient (and carbon copy and attachment), lets the user type
// or change the subject and type the message, then Send or Cancel. Installed as the
// ComposeWindow of the mail state by InstallMailWindows.
#include "platform/qt/QuillDialog.h"
#include "statements/MailState.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quill {

class frmSendEMail : public QuillDialog {
    Q_OBJECT
public:
    frmSendEMail(RunState& rs, ComposedMail& mail, QWidget* parent = nullptr);
    // Shows the window modally; false when the user cancelled it.
    static bool run(RunState& rs, ComposedMail& mail);

    QLabel* lblTo = nullptr;
    QLabel* lblCc = nullptr;
    QLabel* lblAttachment = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    RunState& rs_;
    ComposedMail& mail_;
    bool sent_ = false;
};

// Connects SendOneEMail to the send window (once per state).
void InstallMailWindows(RunState& rs);

}  // namespace quill
