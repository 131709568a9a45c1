/*
 * Asks for the password and turns what is typed into a granted start or the end of the program.
 * run builds the window, whose constructor also creates the PasswordGate, then either lets the
 * gate set up the first passwords or shows the window modally. Enter or a loss of focus in
 * txtEntry leads through eventFilter to checkEntry, and apply carries out the gate's verdict.
 * granted_ is the answer run returns, done_ marks the outcome as settled, and checking_ keeps one
 * check from starting inside another.
 */
#include "core/windows/frmPassWord.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"

namespace quill {

frmPassWord::frmPassWord(RunState& rs, QWidget* parent)
    : QuillDialog(parent), rs_(rs) {
    setObjectName("frmPassWord");
    setWindowTitle("Quillastep PassWord");
    // a fixed dialog without a control box
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(3210), Px(1875));
    KeepFixedSize(*this);
    SetBackground(*this, QColor("#8ED35F"));

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label1", 120, 60, 2970, 270, "Enter A Password"},
        {K::Label, "Image1", 120, 420, 450, 450},
        {K::Label, "Image2", 120, 420, 450, 450},   // in Image1's place, shown instead of it
        {K::TextBox, "txtEntry", 660, 390, 1890, 480, "", " Click Here Then Enter A Level 1 Or A Level 2 Password ", 1, 8},
        {K::Label, "lblWhatLevel", 120, 930, 2970, 270},
        {K::TextBox, "Text1", 120, 1425, 360, 270, "", "", 2},
        {K::Button, "Command1", 2040, 1335, 1050, 420, "Esc", " Click Here If You Do Not Wish To Run Quillastep ", 3},
    };
    const BuiltControls c = BuildControls(*this, rows);
    Label1 = c.get<QLabel>("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Image1 = c.get<QLabel>("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(28, 28));
    Image2 = c.get<QLabel>("Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(28, 28));
    Image2->hide();

    txtEntry = c.get<QLineEdit>("txtEntry");
    txtEntry->setEchoMode(QLineEdit::Password);
    MaskWithStars(*txtEntry);
    txtEntry->setAlignment(Qt::AlignCenter);
    QFont f("Arial");
    f.setPointSizeF(14.25);
    f.setBold(true);
    txtEntry->setFont(f);
    txtEntry->installEventFilter(this);

    lblWhatLevel = c.get<QLabel>("lblWhatLevel");
    lblWhatLevel->setAlignment(Qt::AlignCenter);

    Text1 = c.get<QLineEdit>("Text1");
    Text1->setFrame(false);
    SetBackground(*Text1, QColor("#8ED35F"));
    QPalette tp = Text1->palette();
    tp.setColor(QPalette::Base, QColor("#8ED35F"));
    Text1->setPalette(tp);

    Command1 = c.get<QPushButton>("Command1");
    // An auto-default button could be pressed by Enter elsewhere in the dialog, and this one ends
    // the program.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmPassWord::reject);

    // Load: normal pointer, the main window's picture hidden, placed, "RTV.DAT" read.
    rs_.ui().setBusy(false);
    if (rs_.HideMainBackground) rs_.HideMainBackground();
    PlaceCentred(*this, 460);
    gate_ = std::make_unique<PasswordGate>(rs_);
    txtEntry->setFocus();
}

frmPassWord::~frmPassWord() = default;

bool frmPassWord::run(RunState& rs, QWidget* owner) {
    frmPassWord w(rs, owner);
    if (w.gate_->fileDamaged()) w.gate_->reportDamagedFile();
    if (w.gate_->needsFirstSetup()) {
        // the first start: both passwords are set before anything is granted
        PasswordResult r = w.gate_->firstSetup();
        if (r.outcome != PasswordOutcome::Granted) {
            w.endProgram();
            return false;
        }
        // The window is never shown on this path and granted_ stays false, so the success is
        // returned directly.
        rs.ui().beep();
        if (rs.ShowMainBackground) rs.ShowMainBackground();
        return true;
    }
    rs.ui().runModal(w);
    if (!w.granted_ && !w.done_) w.endProgram();   // closed by other means: nothing was granted
    return w.granted_;
}

// Work done inside a check can take the focus from txtEntry and send another FocusOut here.
// checking_ turns that nested call away, and done_ turns away calls that come while the window is
// closing.
void frmPassWord::checkEntry() {
    if (checking_ || done_) return;
    checking_ = true;
    PasswordResult r = gate_->check(cp(txtEntry->text()));
    apply(r);
    checking_ = false;
}

void frmPassWord::apply(const PasswordResult& r) {
    switch (r.outcome) {
    case PasswordOutcome::Nothing:
        break;
    case PasswordOutcome::TryAgain:
        lblWhatLevel->setText("Second Attempt");
        // The emptied entry also tells the Enter branch of eventFilter to leave the focus here for
        // the next attempt.
        txtEntry->clear();
        txtEntry->setFocus();
        break;
    case PasswordOutcome::EnterAgain:
        txtEntry->clear();
        txtEntry->setFocus();
        break;
    case PasswordOutcome::EndProgram:
        endProgram();
        break;
    case PasswordOutcome::MasterGranted:
        // Closes at once: no level text, no pause and no call of ShowMainBackground, unlike
        // grantSteps.
        granted_ = true;
        done_ = true;
        accept();
        break;
    case PasswordOutcome::Granted:
        grantSteps(r);
        break;
    }
}

void frmPassWord::grantSteps(const PasswordResult& r) {
    granted_ = true;
    // Set before the pause, so that a key or a focus change in the meantime cannot start another
    // check.
    done_ = true;
    rs_.ui().beep();
    Command1->hide();
    Label1->setText("");
    lblWhatLevel->setText(r.level == 1 ? "You have LEVEL 1 Access only." : "You have LEVEL 2 Access.");
    Image1->hide();
    Image2->show();
    rs_.pf.clock.pause(1.9);
    // Level 1 with nothing changed leaves the main window's picture hidden; level 2 or a changed
    // result brings it back.
    if ((r.level == 2 || r.changed) && rs_.ShowMainBackground) rs_.ShowMainBackground();
    accept();
}

void frmPassWord::endProgram() {
    // Set before anything closes: a later reject then only closes the window, and run does not end
    // the program a second time.
    done_ = true;
    EndProgram(rs_);
    QDialog::reject();
}

void frmPassWord::reject() {
    if (done_) {
        QDialog::reject();
        return;
    }
    endProgram();
}

bool frmPassWord::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtEntry && !done_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                checkEntry();
                // Moves on only when the check left text in the entry; after a refused attempt the
                // entry is empty and keeps the focus.
                if (!done_ && !txtEntry->text().isEmpty()) focusNextChild();
                return true;
            }
            // These keep their usual work in the line edit and the dialog; Escape travels on to
            // the dialog, which calls reject.
            if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab ||
                k->key() == Qt::Key_Backtab)
                return false;
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                const std::string c = cp(t);
                // An accepted character goes on to the line edit. Any other printable key is
                // swallowed, and the gate's badKey result goes through apply just as a check's
                // does.
                if (c.size() == 1 && IsPasswordEntryChar(c[0])) return false;
                if (!checking_) {
                    checking_ = true;
                    apply(gate_->badKey());
                    checking_ = false;
                }
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another program or opening a popup menu is not leaving the entry, so
            // neither counts as an attempt.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) checkEntry();
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

}  // namespace quill
