/*
 * Puts real Qt message and input boxes on screen and answers them from inside their own modal
 * loops. A Presser has to be armed before the blocking call: its queued timer fires in the box's
 * event loop, notes the title, width and text, and sends one key. The call then returns, and its
 * answer is compared along with what the Presser noted.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qt/QtUi.h"
#include "support/QtTestApp.h"

using namespace quill;

namespace {

// Presses a key in the box or dialog that is up, once it is up; keeps what it showed.
struct Presser {
    int key;
    QString typed;
    QString shownText, shownTitle;
    int shownWidth = 0;
    // Queues itself again until a modal widget is up. The lambda captures this, so the Presser
    // must stay alive and in place until the box has closed.
    void arm() {
        QTimer::singleShot(0, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return arm();
            shownTitle = w->windowTitle();
            shownWidth = w->width();
            if (auto* box = qobject_cast<QMessageBox*>(w)) shownText = box->text();
            if (auto* edit = w->findChild<QLineEdit*>(); edit && !typed.isEmpty()) edit->setText(typed);
            QWidget* target = w->focusWidget() ? w->focusWidget() : w;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        });
    }
};

}  // namespace

TEST(QtUi, EnterTakesTheDefaultButtonAndEscTheWindowsAnswer) {
    quill::test::ensureQtApp();
    QtUi ui;
    struct Case {
        MsgButtons buttons;
        int defaultButton, key, answer;
    };
    // Esc means Cancel where there is one, No in a Yes/No box and OK when that is the sole button.
    // Default buttons count from 1, so 2 in YesNoCancel is No.
    for (const Case& c : {Case{MsgButtons::OKCancel, 1, Qt::Key_Escape, AnsCancel},
                          Case{MsgButtons::YesNo, 1, Qt::Key_Escape, AnsNo},
                          Case{MsgButtons::OK, 1, Qt::Key_Escape, AnsOK},
                          Case{MsgButtons::YesNoCancel, 2, Qt::Key_Return, AnsNo},
                          Case{MsgButtons::RetryCancel, 1, Qt::Key_Return, AnsRetry}}) {
        Presser p{c.key, {}, {}, {}};
        p.arm();
        // The text goes in as Windows-1252 with CRLF: byte E9 must show as é and the pair as one
        // newline.
        EXPECT_EQ(c.answer, ui.message("Line one\r\nCaf\xE9 <b>", c.buttons, MsgIcon::Question, "Title \xE9", c.defaultButton));
        EXPECT_EQ(QString::fromUtf8("Line one\nCafé <b>"), p.shownText);
        EXPECT_EQ(QString::fromUtf8("Title é"), p.shownTitle);
    }

    Presser typed{Qt::Key_Return, QString::fromUtf8("Zoë"), {}, {}};
    typed.arm();
    EXPECT_EQ(std::optional<std::string>("Zo\xEB"), ui.inputBox("Name?", "Find", "", false));
    // A long prompt wraps inside the box rather than widening it past its window.
    Presser wide{Qt::Key_Escape, {}, {}, {}};
    wide.arm();
    EXPECT_EQ(std::nullopt, ui.inputBox("Enter the Number of the Student or any part of the Name of the Student you want to "
                                        "find.\r\n\r\n(The search is NOT case sensitive.)",
                                        "Find A Student", "", false));
    EXPECT_LE(wide.shownWidth, QtUi::InputBoxWidth);
    // The lower bound catches a box that shrinks to fit its contents.
    EXPECT_GE(wide.shownWidth, QtUi::InputBoxWidth - 24);
    Presser cancelled{Qt::Key_Escape, {}, {}, {}};
    cancelled.arm();
    EXPECT_EQ(std::nullopt, ui.inputBox("Password", "Sign In", "", true));
}
