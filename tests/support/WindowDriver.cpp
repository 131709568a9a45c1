/*
 * Drives a window's controls by object name and reads their state back, adding a gtest failure
 * when a step can't be done. Lookups go through find or action, which search the tree under the
 * shared root_, and callers stop when they get null. Input then takes one of three ways: the
 * widget's own setters, click or trigger, or key events sent straight to the widget. Where Qt
 * emits a signal only for real user input, the code emits it by hand after changing the state.
 * Signals and events go out directly, so directly connected handlers have finished when a method
 * returns.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "platform/qt/WindowGeometry.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "platform/qt/QtText.h"

namespace quill::test {

// ModalWindow need not be a QWidget, so the cast is checked at run time and gives null for a
// window that isn't one.
WindowDriver::WindowDriver(ModalWindow& window) : root_(dynamic_cast<QWidget*>(&window)) {
    if (!root_) {
        ADD_FAILURE() << "Window " << window.modalName() << " is not a Qt widget";
        // An empty widget keeps root_ non-null, so later calls report missing controls and don't
        // dereference null.
        static QWidget nothing;
        root_ = &nothing;
    }
}

QWidget* WindowDriver::find(const std::string& name) const {
    QString n = qs(name);
    // findChild looks only at descendants, so the root's own name is compared first.
    if (root_->objectName() == n) return root_;
    if (auto* w = root_->findChild<QWidget*>(n)) return w;
    ADD_FAILURE() << "No control \"" << name << "\" in window " << root_->objectName().toStdString();
    return nullptr;
}

// Same lookup as find but silent, for tests that expect a control to be absent.
bool WindowDriver::has(const std::string& name) const {
    QString n = qs(name);
    return root_->objectName() == n || root_->findChild<QWidget*>(n) != nullptr;
}

// Actions aren't widgets, so find can't return them. Only actions owned somewhere below the root
// are seen.
QAction* WindowDriver::action(const std::string& name) const {
    if (auto* a = root_->findChild<QAction*>(qs(name))) return a;
    ADD_FAILURE() << "No action \"" << name << "\" in window " << root_->objectName().toStdString();
    return nullptr;
}

void WindowDriver::failWrongKind(const std::string& name, const char* want) const {
    ADD_FAILURE() << "Control \"" << name << "\" is not a " << want;
}

QWidget* WindowDriver::target(const std::string& name) const {
    if (!name.empty()) return find(name);
    // The focus widget is application-wide and may be null or in another window; it counts only
    // when it is the root or lies inside it.
    if (QWidget* f = QApplication::focusWidget(); f && (f == root_ || root_->isAncestorOf(f))) return f;
    return root_;
}

void WindowDriver::setText(const std::string& name, const std::string& text) {
    QWidget* w = find(name);
    if (!w) return;
    if (!w->isEnabled()) {
        ADD_FAILURE() << "Control \"" << name << "\" is disabled";
        return;
    }
    QString t = qs(text);
    // The first matching type wins. A combo box that isn't editable falls through to the failure,
    // and a spin box turns unreadable text into 0, which setValue then clamps to its range.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* e = qobject_cast<QTextEdit*>(w)) e->setPlainText(t);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) c->setEditText(t);
    else if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(t.toInt());
    else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) s->setValue(t.toDouble());
    else failWrongKind(name, "text box");
}

// The text already in the control isn't cleared first, unlike in setText.
void WindowDriver::typeText(const std::string& name, const std::string& text) {
    QWidget* w = find(name);
    if (!w) return;
    if (!w->isEnabled()) {
        ADD_FAILURE() << "Control \"" << name << "\" is disabled";
        return;
    }
    w->setFocus();
    for (QChar ch : qs(text)) {
        QString s(ch);
        // For Latin letters the upper-case code equals Qt's key code: 'a' gives 65, which is
        // Qt::Key_A, while the event text stays "a".
        int k = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, s);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, s);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

std::string WindowDriver::text(const std::string& name) const {
    QWidget* w = find(name);
    if (!w) return {};
    if (auto* e = qobject_cast<QLabel*>(w)) return cp(CaptionOf(*e));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return cp(e->text());
    if (auto* e = qobject_cast<QTextEdit*>(w)) return cp(e->toPlainText());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return cp(e->toPlainText());
    if (auto* e = qobject_cast<QComboBox*>(w)) return cp(e->currentText());
    if (auto* e = qobject_cast<QAbstractButton*>(w)) return cp(e->text());
    if (auto* e = qobject_cast<QGroupBox*>(w)) return cp(e->title());
    // The text of a spin box includes its prefix and suffix.
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return cp(e->text());
    if (auto* e = qobject_cast<QListWidget*>(w)) return e->currentItem() ? cp(e->currentItem()->text()) : std::string();
    // Other widgets give their window title, which is how a test reads the title of the root.
    return cp(w->windowTitle());
}

void WindowDriver::click(const std::string& name) {
    auto* b = find<QAbstractButton>(name);
    if (!b) return;
    if (!b->isEnabled()) {
        ADD_FAILURE() << "Button \"" << name << "\" is disabled";
        return;
    }
    b->click();
}

void WindowDriver::check(const std::string& name, bool on) {
    auto* b = find<QAbstractButton>(name);
    if (!b) return;
    if (!b->isEnabled()) {
        ADD_FAILURE() << "Button \"" << name << "\" is disabled";
        return;
    }
    // Uses click and not setChecked, so that clicked fires as it does for a user.
    if (b->isChecked() != on) b->click();
}

bool WindowDriver::isChecked(const std::string& name) const {
    auto* b = find<QAbstractButton>(name);
    return b && b->isChecked();
}

void WindowDriver::trigger(const std::string& name) {
    QAction* a = action(name);
    if (!a) return;
    if (!a->isEnabled()) {
        ADD_FAILURE() << "Action \"" << name << "\" is disabled";
        return;
    }
    a->trigger();
}

// The first action that has the keys decides: when it is disabled the call fails and looks no
// further.
void WindowDriver::shortcut(const QKeySequence& keys) {
    for (QAction* a : root_->findChildren<QAction*>()) {
        if (!a->shortcuts().contains(keys)) continue;
        if (!a->isEnabled()) {
            ADD_FAILURE() << "Action for " << keys.toString().toStdString() << " is disabled";
            return;
        }
        a->trigger();
        return;
    }
    ADD_FAILURE() << "No action has the shortcut " << keys.toString().toStdString();
}

void WindowDriver::pick(const std::string& name, int index) {
    QWidget* w = find(name);
    if (!w) return;
    if (!w->isEnabled()) {
        ADD_FAILURE() << "Control \"" << name << "\" is disabled";
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= c->count()) {
            ADD_FAILURE() << "Combo \"" << name << "\" has no item " << index;
            return;
        }
        c->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, and it emits nothing when the index is already
        // current. Emitting here means that picking the same entry again still reaches the
        // handler, as it does for a user.
        emit c->activated(index);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (index < 0 || index >= l->count()) {
            ADD_FAILURE() << "List \"" << name << "\" has no item " << index;
            return;
        }
        l->setCurrentRow(index);
        emit l->itemClicked(l->item(index));
    } else {
        failWrongKind(name, "list or combo box");
    }
}

// Needs an exact match and takes the first of equal texts. The cast to int selects the overload by
// index, which also checks that the control is enabled.
void WindowDriver::pick(const std::string& name, const std::string& itemText) {
    auto all = items(name);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == itemText) return pick(name, static_cast<int>(i));
    ADD_FAILURE() << "\"" << name << "\" has no item \"" << itemText << "\"";
}

void WindowDriver::doubleClick(const std::string& name, int index) {
    auto* l = find<QListWidget>(name);
    if (!l) return;
    if (index < 0 || index >= l->count()) {
        ADD_FAILURE() << "List \"" << name << "\" has no item " << index;
        return;
    }
    if (!l->isEnabled()) {
        ADD_FAILURE() << "List \"" << name << "\" is disabled";
        return;
    }
    l->setCurrentRow(index);
    // A real double click delivers a click first, so itemClicked goes out before
    // itemDoubleClicked.
    emit l->itemClicked(l->item(index));
    emit l->itemDoubleClicked(l->item(index));
}

void WindowDriver::pickCell(const std::string& name, int row, int column) {
    auto* t = find<QTableWidget>(name);
    if (!t) return;
    if (row < 0 || row >= t->rowCount() || column < 0 || column >= t->columnCount()) {
        ADD_FAILURE() << "Table \"" << name << "\" has no cell " << row << "," << column;
        return;
    }
    t->setCurrentCell(row, column);
    // setCurrentCell alone doesn't count as a click, so cellClicked is emitted even when the cell
    // was already current.
    emit t->cellClicked(row, column);
}

std::vector<std::string> WindowDriver::items(const std::string& name) const {
    std::vector<std::string> out;
    QWidget* w = find(name);
    // qobject_cast of null is null, so a missing control falls through both casts. The last branch
    // tests w because find has already reported that case.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i) out.push_back(cp(c->itemText(i)));
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < l->count(); ++i) out.push_back(cp(l->item(i)->text()));
    } else if (w) {
        failWrongKind(name, "list or combo box");
    }
    return out;
}

// Also gives -1, with a failure, for a missing control or one of another kind.
int WindowDriver::currentIndex(const std::string& name) const {
    QWidget* w = find(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentRow();
    if (w) failWrongKind(name, "list or combo box");
    return -1;
}

// An empty name means the root here, whatever has the focus; escape and enter use target instead.
void WindowDriver::key(const std::string& name, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    QWidget* w = name.empty() ? root_ : find(name);
    if (!w) return;
    // sendEvent delivers at once and doesn't take ownership, so the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void WindowDriver::escape(const std::string& name) {
    QWidget* w = target(name);
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A press the widget doesn't accept travels up through its parents to the window, so Esc in a
    // text box can still reach the dialog. Dialogs act on the press, so no release is sent.
    QApplication::sendEvent(w, &press);
}

void WindowDriver::enter(const std::string& name) {
    QWidget* w = target(name);
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
}

bool WindowDriver::isEnabled(const std::string& name) const {
    QWidget* w = find(name);
    return w && w->isEnabled();
}

bool WindowDriver::isVisible(const std::string& name) const {
    QWidget* w = find(name);
    // isVisibleTo tells whether the control would show if the root were shown, so tests needn't
    // show the window. The root itself is asked for its real state.
    return w && (w == root_ ? w->isVisible() : w->isVisibleTo(root_));
}

}  // namespace quill::test
