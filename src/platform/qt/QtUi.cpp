#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <vector>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonChoice> buttonsOf(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return {{QMessageBox::Ok, AnsOK}};
        case MsgButtons::OKCancel: return {{QMessageBox::Ok, AnsOK}, {QMessageBox::Cancel, AnsCancel}};
        case MsgButtons::YesNo: return {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}};
        case MsgButtons::YesNoCancel:
            return {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}, {QMessageBox::Cancel, AnsCancel}};
        case MsgButtons::RetryCancel: return {{QMessageBox::Retry, AnsRetry}, {QMessageBox::Cancel, AnsCancel}};
        case MsgButtons::AbortRetryIgnore:
            return {{QMessageBox::Abort, AnsAbort}, {QMessageBox::Retry, AnsRetry}, {QMessageBox::Ignore, AnsIgnore}};
    }
    return {{QMessageBox::Ok, AnsOK}};
}

// The button Esc (and the close box) answers with: Cancel where there is one, No for Yes/No,
// OK when OK is the only button, Abort for Abort/Retry/Ignore.
QMessageBox::StandardButton escapeOf(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return QMessageBox::Ok;
        case MsgButtons::OKCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel: return QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::No;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString plainLines(const std::string& cp1252) {
    QString t = qs(cp1252);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

// Waits for a plain widget shown application-modal to hide, close or go away.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_.quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

QWidget* QtUi::dialogParent() const {
    if (parent_) return parent_;
    return QApplication::activeWindow();
}

int QtUi::messageBox(const MessageBoxRequest& request) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(qs(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(plainLines(request.text));
    box.setIcon(iconOf(request.icon));
    auto choices = buttonsOf(request.buttons);
    QMessageBox::StandardButtons all;
    for (const auto& c : choices) all |= c.button;
    box.setStandardButtons(all);
    int def = request.defaultButton;
    if (def < 1 || def > static_cast<int>(choices.size())) def = 1;
    box.setDefaultButton(choices[def - 1].button);
    box.setEscapeButton(escapeOf(request.buttons));

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    QMessageBox::StandardButton pressed = clicked ? box.standardButton(clicked) : escapeOf(request.buttons);
    for (const auto& c : choices)
        if (c.button == pressed) return c.answer;
    for (const auto& c : choices)
        if (c.button == escapeOf(request.buttons)) return c.answer;
    return choices.front().answer;
}

std::optional<std::string> QtUi::inputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText, bool masked) {
    QInputDialog dlg(dialogParent());
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(qs(title));
    dlg.setLabelText(plainLines(prompt));
    dlg.setTextValue(qs(defaultText));
    dlg.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    if (masked)
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) MaskWithStars(*e);
    // The prompt wraps within the box's width, as the system's input box wraps it: a long line
    // does not stretch the box across the screen.
    for (QLabel* l : dlg.findChildren<QLabel*>()) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFixedWidth(InputBoxWidth - 24);   // the box's margins beside it
    }
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return cp(dlg.textValue());
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::setBusy(bool busy) {
    // The pointer is a state, not a count: on twice and off once is off.
    if (busy && busyDepth_ == 0) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        busyDepth_ = 1;
    } else if (!busy && busyDepth_ != 0) {
        QApplication::restoreOverrideCursor();
        busyDepth_ = 0;
    }
}

void QtUi::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

namespace {

// The window that was active when a modal window opened is made active again when it has
// closed, so that its focused control has the focus once more (typing and leaving a box then
// work as before), whether or not the window manager hands the activation back by itself.
class GiveActivationBack {
public:
    GiveActivationBack() : opener_(QApplication::activeWindow()) {}
    ~GiveActivationBack() {
        if (opener_ && opener_->isVisible() && QApplication::activeWindow() != opener_) opener_->activateWindow();
    }
    GiveActivationBack(const GiveActivationBack&) = delete;
    GiveActivationBack& operator=(const GiveActivationBack&) = delete;

private:
    QPointer<QWidget> opener_;
};

}  // namespace

void QtUi::runModal(ModalWindow& window) {
    GiveActivationBack back;
    if (auto* d = dynamic_cast<QDialog*>(&window)) {
        // A busy pointer left on by the caller would hide the dialog's own pointer.
        bool wasBusy = busyDepth_ != 0;
        if (wasBusy) setBusy(false);
        d->exec();
        if (wasBusy) setBusy(true);
        return;
    }
    auto* w = dynamic_cast<QWidget*>(&window);
    if (!w) return;
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    HideWatcher watcher(loop);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    if (w->isVisible()) loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

}  // namespace quill
