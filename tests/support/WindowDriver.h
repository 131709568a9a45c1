#pragma once
// Works a window's controls the way a user would, for tests. Controls are found by objectName
// (an element of a control array is named like "cmdMenu(3)"); texts are Windows-1252.
// A control that is missing, of the wrong kind, or disabled when it is used adds a test
// failure (the action is then skipped), so a test never crashes on a renamed control.
//
//   WindowDriver w(dialog);            // any QWidget, or a ModalWindow that is one
//   w.setText("txtName", "Ann");
//   w.click("cmdOK");
//   w.trigger("mnuGoToMain");
//   w.pick("cboFonts", "Courier New");
#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Ui.h"

class QAction;

namespace quill::test {

class WindowDriver {
public:
    explicit WindowDriver(QWidget& root) : root_(&root) {}
    explicit WindowDriver(ModalWindow& window);
    // A window that is both (a QuillDialog): taken as the widget it is.
    template <class W, std::enable_if_t<std::is_base_of_v<QWidget, W> && std::is_base_of_v<ModalWindow, W>, int> = 0>
    explicit WindowDriver(W& window) : root_(static_cast<QWidget*>(&window)) {}

    QWidget& root() const { return *root_; }

    // The control named `name` (the root itself when its name matches); nullptr and a test
    // failure when there is none of that kind.
    QWidget* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        QWidget* w = find(name);
        T* t = qobject_cast<T*>(w);
        if (w && !t) failWrongKind(name, T::staticMetaObject.className());
        return t;
    }
    bool has(const std::string& name) const;        // no failure when absent
    QAction* action(const std::string& name) const;

    // Text boxes (QLineEdit, QTextEdit, QPlainTextEdit, editable QComboBox, QSpinBox):
    // setText replaces the text at once (textChanged fires); typeText sends key presses one
    // character at a time (textEdited and key handlers fire as they would for typing).
    void setText(const std::string& name, const std::string& text);
    void typeText(const std::string& name, const std::string& text);
    // The shown text of a label, text box, button, combo box (current text) or group box.
    std::string text(const std::string& name) const;

    // Buttons: click() as a mouse click (clicked/toggled fire); check() clicks a check box or
    // option button only when its state must change.
    void click(const std::string& name);
    void check(const std::string& name, bool on = true);
    bool isChecked(const std::string& name) const;

    // Menu items and other actions, by objectName; fails when the action is disabled.
    void trigger(const std::string& name);
    // The action whose shortcut is `keys` (e.g. QKeySequence(Qt::Key_F5)), as the key would.
    void shortcut(const QKeySequence& keys);

    // Lists, combo boxes and tables. pick() makes the item current (the current-item signals
    // fire) and then emits the mouse signal (QComboBox::activated, QListWidget::itemClicked);
    // doubleClick() emits itemDoubleClicked. By index (0-based) or by the item's text.
    void pick(const std::string& name, int index);
    void pick(const std::string& name, const std::string& itemText);
    void doubleClick(const std::string& name, int index);
    void pickCell(const std::string& name, int row, int column);   // QTableWidget
    std::vector<std::string> items(const std::string& name) const;   // list / combo entries
    int currentIndex(const std::string& name) const;                   // -1 when none

    // A key press and release sent to a control (or the root when name is empty).
    void key(const std::string& name, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
             const QString& text = {});
    // Esc and Enter, to the control with focus when name is empty (else the root).
    void escape(const std::string& name = {});
    void enter(const std::string& name = {});

    bool isEnabled(const std::string& name) const;
    bool isVisible(const std::string& name) const;   // shown, were its window shown

private:
    void failWrongKind(const std::string& name, const char* want) const;
    QWidget* target(const std::string& name) const;
    QWidget* root_;
};

}  // namespace quill::test
