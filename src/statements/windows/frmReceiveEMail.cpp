/*
 * Shows a list of mailbox messages and lets the user page through it, read a message and answer or
 * delete it. The MailboxReader holds all the state; the window runs the reader's dialogues on
 * clicks and copies the reader's fields to the controls in showState(), which the reader triggers
 * through its Changed hook. A message is shown by frmMessageView, which only reports the user's
 * choice back through the View hook. Every close enables the main menu again, and closing_ makes
 * sure the reader is asked just once.
 */
#include "statements/windows/frmReceiveEMail.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

frmReceiveEMail::frmReceiveEMail(RunState& rs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs),
      reader_(std::make_unique<MailboxReader>(rs)) {
    setObjectName("frmReceiveEMail");
    setWindowTitle(qs(reader_->caption));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({"Date", "From", "Subject"});
    ListView1->setColumnWidth(0, Px(1200));
    ListView1->setColumnWidth(1, Px(2200));
    ListView1->setColumnWidth(2, Px(4000));
    ListView1->setRootIsDecorated(false);
    // Every row is one line of text, so the view can measure one row and use its height for the
    // rest.
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setToolTip(" Double-Click A Message To Read ");

    cmdLogIn = new QPushButton("&Login", this);
    cmdLogIn->setObjectName("cmdLogIn");
    cmdLogIn->setToolTip(" Click To LogIn To Your Mail Server ");
    // The & marks the next character as the shortcut and is not shown: this reads "<< Prev" with
    // Alt+<, and the next button reads "Next >>" with Alt+>.
    cmdPrev = new QPushButton("<&< Prev", this);
    cmdPrev->setObjectName("cmdPrev");
    cmdNext = new QPushButton("Next &>>", this);
    cmdNext->setObjectName("cmdNext");
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setToolTip("Close Window");
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Command1->setToolTip("Help");

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    Image2->setToolTip(" Click To Close Window ");
    Image2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the picture's clicks are picked up in eventFilter.
    Image2->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    lblStatus = new QLabel(StatusBar1);
    lblStatus->setObjectName("lblStatus");
    StatusBar1->addWidget(lblStatus, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdLogIn);
    buttons->addWidget(cmdPrev);
    buttons->addWidget(cmdNext);
    buttons->addStretch();
    buttons->addWidget(Image1);
    buttons->addWidget(Image2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdEsc);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(Px(120), Px(120), Px(120), 0);
    lay->addWidget(ListView1, 1);
    lay->addLayout(buttons);
    lay->addWidget(StatusBar1);
    setFixedSize(Px(7900), Px(5400));
    KeepFixedSize(*this);
    // This window is a plain QWidget, which has none of a QDialog's handling of Enter, so it is
    // added here.
    EnterPressesFocusedButton(*this, cmdEsc);

    // Both hooks must be in place before the first click can start a dialogue. Changed captures
    // this window, which is sound because the window owns the reader.
    reader_->View = [](RunState& r, const ReceivedMail& m) { return frmMessageView::run(r, m); };
    reader_->Changed = [this] { showState(); };

    connect(cmdLogIn, &QPushButton::clicked, this, [this] {
        // For logIn, next, prev and openSelected, false means that the window has to close. For
        // the reader's close() it is the other way round: true lets the window go.
        if (!RunDialogue(reader_->logIn(), rs_)) finish();
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        if (!RunDialogue(reader_->next(), rs_)) finish();
    });
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        if (!RunDialogue(reader_->prev(), rs_)) finish();
    });
    connect(cmdEsc, &QPushButton::clicked, this, [this] { tryClose(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        ShowHelpTopic(rs_, 2808, 2889, "Receive, Display, Delete & Reply to E-Mail");
    });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // The reader counts messages from 1 and the list counts from 0, so the third row, index 2,
        // is selected as 3.
        reader_->select(ListView1->indexOfTopLevelItem(item) + 1);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // openSelected takes no argument and works on the reader's selection, so the row is
        // selected first.
        reader_->select(ListView1->indexOfTopLevelItem(item) + 1);
        if (!RunDialogue(reader_->openSelected(), rs_)) finish();
    });
    showState();
}

frmReceiveEMail::~frmReceiveEMail() = default;

// The rows are rebuilt only when their number has changed or there are none. Otherwise the texts
// are overwritten in place, which keeps the user's selection and scroll position. With 20 rows
// shown, 20 new lines replace the texts, while 7 lines clear the list and add 7 rows.
void frmReceiveEMail::showState() {
    const MailboxReader& r = *reader_;
    setWindowTitle(qs(r.caption));
    if (ListView1->topLevelItemCount() != static_cast<int>(r.lines.size()) || r.lines.empty()) {
        // clear() deletes the row items. A dialogue started from a click can lead here, so the
        // click handlers turn their item into a number first and don't touch it afterwards.
        ListView1->clear();
        for (const MailboxLine& line : r.lines)
            ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{qs(line.date), qs(line.from), qs(line.subject)}));
    } else {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const MailboxLine& line = r.lines[static_cast<std::size_t>(i)];
            QTreeWidgetItem* item = ListView1->topLevelItem(i);
            item->setText(0, qs(line.date));
            item->setText(1, qs(line.from));
            item->setText(2, qs(line.subject));
        }
    }
    // Exactly one of the two pictures is visible at a time, so the click-to-close picture can be
    // used only while a page is shown.
    Image1->setVisible(!r.pageShown);
    Image2->setVisible(r.pageShown);
    cmdPrev->setEnabled(r.prevEnabled);
    cmdNext->setEnabled(r.nextEnabled);
    cmdEsc->setEnabled(r.escEnabled);
    cmdLogIn->setEnabled(r.loginEnabled);
    lblStatus->setText(qs(r.status));
}

void frmReceiveEMail::finish() {
    // Set before close(), because close() calls closeEvent, which would otherwise run the reader's
    // closing dialogue, for a second time when coming from tryClose, and could still turn the
    // close down.
    closing_ = true;
    // The main menu is enabled while this window still exists, so there is a window ready to take
    // the focus when it goes.
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

void frmReceiveEMail::tryClose() {
    // A false answer leaves the window open and the main menu disabled.
    if (RunDialogue(reader_->close(), rs_)) finish();
}

void frmReceiveEMail::closeEvent(QCloseEvent* e) {
    // closing_ is still false when the close comes from outside finish(), as with Alt+F4. The
    // reader is then asked here, and finish()'s other steps are done here as well.
    if (!closing_) {
        // Any other close goes the way of Esc.
        if (!RunDialogue(reader_->close(), rs_)) {
            // Without ignore() the window would close although the reader has refused.
            e->ignore();
            return;
        }
        closing_ = true;
        rs_.Windows.reEnable("frmMainMenu");
    }
    QWidget::closeEvent(e);
}

bool frmReceiveEMail::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Image2 && e->type() == QEvent::MouseButtonRelease) {
        tryClose();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// The message is copied into the controls and no reference to it is kept. The buttons only note
// the choice in answer_ and end the dialog; replying and deleting are left to the caller of run().
frmMessageView::frmMessageView(const ReceivedMail& mail, QWidget* parent) : QuillDialog(parent) {
    setObjectName("frmMessageView");
    setWindowTitle("Message");
    resize(Px(8400), Px(6000));
    auto label = [this](const std::string& name, const std::string& text) {
        auto* l = new QLabel(qs(text), this);
        l->setObjectName(qs(name));
        // Header text comes from whoever sent the mail. A label left to detect the format could
        // render markup in a subject, or lose the part in angle brackets from the sender line
        // below.
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    // With a sender name the line reads as the name followed by the address in angle brackets;
    // without one, the From text is shown unchanged.
    lblFrom = label("lblFrom", mail.fromName.empty() ? mail.from : mail.fromName + " <" + mail.fromAddress + ">");
    lblTo = label("lblTo", mail.to);
    lblDate = label("lblDate", mail.date);
    lblSubject = label("lblSubject", mail.subject);
    auto* form = new QFormLayout;
    form->addRow("From:", lblFrom);
    form->addRow("To:", lblTo);
    form->addRow("Date:", lblDate);
    form->addRow("Subject:", lblSubject);

    // A plain-text editor shows an HTML body as its source, tags included.
    txtBody = new QPlainTextEdit(qs(mail.body), this);
    txtBody->setObjectName("txtBody");
    txtBody->setReadOnly(true);

    cmdReply = new QPushButton("&Reply", this);
    cmdReply->setObjectName("cmdReply");
    cmdDelete = new QPushButton("&Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReply);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(txtBody, 1);
    lay->addLayout(buttons);

    connect(cmdReply, &QPushButton::clicked, this, [this] {
        // The answer is stored before accept(), since run() reads it as soon as the modal run
        // ends.
        answer_ = ViewReply;
        accept();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        answer_ = ViewDelete;
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        answer_ = ViewClosed;
        reject();
    });
    PlaceCentred(*this);
}

// The dialog lives on the stack, and its answer is copied out before it is destroyed. The call
// returns only when the user has closed the message.
int frmMessageView::run(RunState& rs, const ReceivedMail& mail) {
    frmMessageView w(mail);
    rs.ui().runModal(w);
    return w.answer_;
}

void OpenReceiveEMail(RunState& rs) {
    InstallMailWindows(rs);   // the reply's send window
    // Made on the heap because ShowModeless doesn't wait: this function returns while the window
    // is still open.
    auto* w = new frmReceiveEMail(rs);
    ShowModeless(w, -190);
    // raise() puts the window on top of the others and activateWindow() asks for the keyboard
    // focus; neither does the other's job.
    w->raise();
    w->activateWindow();
}

}  // namespace quill
