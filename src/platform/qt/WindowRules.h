#pragma once
// Habits every window of the program keeps, whatever the desktop does by default.
#include <QKeySequence>

class QAction;
class QEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace quill {

// A window of a fixed size (set it with setFixedSize): no maximise or full-screen button, and a
// maximise the desktop asks for anyway (a double-click on the title bar, a key) is undone, so the
// window never fills the screen with its controls in one corner.
void KeepFixedSize(QWidget& window);

// As on Windows: Enter on a focused push button of the window presses it (as the space bar does),
// and Esc presses `cancelButton` when one is given (a dialog's Esc already runs its reject()).
// Covers the buttons the window holds when it is called.
void EnterPressesFocusedButton(QWidget& window, QPushButton* cancelButton = nullptr);

// True for a key press of Enter (the main keyboard's or the keypad's).
bool IsEnterKey(const QEvent* e);

// A text box's Enter moves the focus on to the next control of `window`, as Tab does. For a
// window's event filter: true when the event was Enter and has been handled.
bool EnterMovesOn(QWidget& window, const QEvent* e);

// A menu item of `window`: the action in `menu` with its caption and object name; its keys, if
// any, work while the window is active, also with the menu closed.
QAction* AddMenuItem(QWidget& window, QMenu* menu, const char* caption, const char* name,
                     const QKeySequence& keys = {});

// A window closing gives back the window that opened it (when there was one): usable and shown
// again.
void ReturnToOpener(QWidget* opener);

// A password box: each character shows as "*" (not the desktop's own dot).
void MaskWithStars(QLineEdit& box);

}  // namespace quill
