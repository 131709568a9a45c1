/*
 * Adjusts how a window treats its size, its keys and its menu items, partly through two event
 * filters that the window owns. KeepFixedSize may call setWindowFlags, which hides a window
 * already on screen, so call it before the first show. EnterPressesFocusedButton lets one
 * ButtonKeys watch the buttons and, for Esc, the window itself.
 */
#include "platform/qt/WindowRules.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace quill {

namespace {

class FixedSizeKeeper : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_ && e->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates s = window_.windowState();
            // Only these two bits go, so a minimised window stays minimised. Setting the state
            // raises another WindowStateChange, which finds both bits clear and ends there.
            if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
                window_.setWindowState(s & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        }
        return false;
    }

private:
    QWidget& window_;
};

class ButtonKeys : public QObject {
public:
    ButtonKeys(QWidget& window, QPushButton* cancel) : QObject(&window), cancel_(cancel) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Keypad Enter carries KeypadModifier, so that one is let through; with Shift, Ctrl or Alt
        // held the key keeps its default meaning.
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        if (IsEnterKey(e)) {
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b->isEnabled() && b->isVisible()) {
                b->click();
                return true;
            }
        } else if (k->key() == Qt::Key_Escape && cancel_ && cancel_->isEnabled()) {
            cancel_->click();
            return true;
        }
        return false;
    }

private:
    // Becomes null if the button is deleted before the window, and Esc then passes on unhandled.
    QPointer<QPushButton> cancel_;
};

}  // namespace

void KeepFixedSize(QWidget& window) {
    Qt::WindowFlags f = window.windowFlags();
    // Once CustomizeWindowHint is set, Qt shows just the title bar parts named, so title, system
    // menu and close are asked for here.
    if (!(f & Qt::CustomizeWindowHint))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
    if (f != window.windowFlags()) window.setWindowFlags(f);
    window.installEventFilter(new FixedSizeKeeper(window));
}

void EnterPressesFocusedButton(QWidget& window, QPushButton* cancelButton) {
    auto* keys = new ButtonKeys(window, cancelButton);
    for (QPushButton* b : window.findChildren<QPushButton*>()) b->installEventFilter(keys);
    if (cancelButton) window.installEventFilter(keys);
}

void MaskWithStars(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    box.setStyleSheet(box.styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 42; }"));
}

bool IsEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool EnterMovesOn(QWidget& window, const QEvent* e) {
    if (!IsEnterKey(e)) return false;
    // The next control in the window's tab order, from the one that has the focus.
    QWidget* from = window.focusWidget();
    // The focus chain is a ring, so the search ends when it comes back to its start. If nothing
    // has the focus or no other control can take it, the focus stays put and Enter still counts as
    // handled.
    QWidget* next = from ? from->nextInFocusChain() : nullptr;
    while (next && next != from && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()))
        next = next->nextInFocusChain();
    if (next && next != from) next->setFocus(Qt::TabFocusReason);
    return true;
}

QAction* AddMenuItem(QWidget& window, QMenu* menu, const char* caption, const char* name, const QKeySequence& keys) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    window.addAction(a);
    return a;
}

void ReturnToOpener(QWidget* opener) {
    if (!opener) return;
    opener->setEnabled(true);
    opener->show();
}

}  // namespace quill
