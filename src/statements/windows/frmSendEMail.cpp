/*
 * Builds a modal window over a ComposedMail that belongs to the caller. Recipient, copy address
 * and attachment appear as fixed labels; only subject and message can be edited. Send writes both
 * back into that same struct, and leaving in another way changes nothing in it. InstallMailWindows
 * hooks run() into the mail state, which is how the window gets opened for a mail.
 */
#include "statements/windows/frmSendEMail.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

frmSendEMail::frmSendEMail(RunState& rs, ComposedMail& mail, QWidget* parent)
    : QuillDialog(parent), rs_(rs), mail_(mail) {
    setObjectName("frmSendEMail");
    setWindowTitle(qs(mail.windowTitle));
    resize(Px(8400), Px(6000));

    auto* form = new QFormLayout;
    auto to = mail.toName.empty() ? mail.toAddress : mail.toName + " <" + mail.toAddress + ">";
    lblTo = new QLabel(qs(to), this);
    lblTo->setObjectName("lblTo");
    // QLabel guesses the format by default and could take the "<address>" part for a tag, so plain
    // text is forced.
    lblTo->setTextFormat(Qt::PlainText);
    form->addRow("To:", lblTo);
    lblCc = new QLabel(qs(mail.ccAddress), this);
    lblCc->setObjectName("lblCc");
    lblCc->setTextFormat(Qt::PlainText);
    // Without a copy address the label gets no row. It is still a child of the window, so it must
    // be hidden or it would show outside the layout.
    if (!mail.ccAddress.empty()) form->addRow("CC:", lblCc);
    else lblCc->hide();
    lblAttachment = new QLabel(qs(mail.attachment), this);
    lblAttachment->setObjectName("lblAttachment");
    lblAttachment->setTextFormat(Qt::PlainText);
    if (!mail.attachment.empty()) form->addRow("Attachment:", lblAttachment);
    else lblAttachment->hide();
    txtSubject = new QLineEdit(qs(mail.subject), this);
    txtSubject->setObjectName("txtSubject");
    form->addRow("Subject:", txtSubject);

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName("txtMessage");

    cmdSend = new QPushButton("&Send", this);
    cmdSend->setObjectName("cmdSend");
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(new QLabel("Message:", this));
    lay->addWidget(txtMessage, 1);
    lay->addLayout(buttons);

    connect(cmdSend, &QPushButton::clicked, this, [this] {
        mail_.subject = cp(txtSubject->text());
        mail_.body = cp(txtMessage->toPlainText());
        sent_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    PlaceCentred(*this);
}

bool frmSendEMail::run(RunState& rs, ComposedMail& mail) {
    frmSendEMail w(rs, mail);
    rs.ui().runModal(w);
    // Only Send sets sent_, so Cancel and the close box both give false.
    return w.sent_;
}

void InstallMailWindows(RunState& rs) {
    MailState& m = Mailing(rs);
    // A hook that is already set is kept.
    if (!m.ComposeWindow) m.ComposeWindow = [](RunState& r, ComposedMail& c) { return frmSendEMail::run(r, c); };
}

}  // namespace quill
