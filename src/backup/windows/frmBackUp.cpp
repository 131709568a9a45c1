/*
 * Shows the backup window and hands its buttons, keys and close box to a BackupSession, which does
 * the work. Each button handler passes the session's answer to after(), which either repaints from
 * screen() or closes the window. During a long run the session calls onChange, so the same repaint
 * also happens before the handler returns. The flag closed_ joins these paths: it is set before
 * close(), so closeEvent accepts the event instead of cancelling a second time.
 */
#include "backup/windows/frmBackUp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

// With no parent this is a top-level window of its own, so Qt does not delete it along with
// another widget; OpenBackUp arranges its deletion on close.
frmBackUp::frmBackUp(RunState& rs)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs),
      session_(std::make_unique<BackupSession>(rs)) {
    setObjectName("frmBackUp");
    setModal(false);
    setFixedSize(Px(7800), Px(4950));
    setWindowTitle(qs(session_->caption()));

    // The folder list and progress bar show in the place of the patience note while in use.
    using K = ControlKind;
    // The list runs from 1680 to 1680 + 2250 = 3930, so it overlaps both the patience note at 1680
    // and the bar at 3600. showScreen therefore has to hide the note while the list is up.
    static const ControlRow rows[] = {
        {K::Label, "Label1", 180, 150, 7440, 420, " Quillastep BackUp "},
        {K::Label, "lblAdvice", 180, 660, 7440, 360},
        {K::Label, "Label5", 180, 1080, 7440, 540},
        {K::Label, "lblPatient", 180, 1680, 7440, 360},
        {K::List, "lstFolders", 180, 1680, 7440, 2250, "", "", 1},
        {K::Progress, "pbr", 180, 3600, 7440, 270},
        {K::Button, "cmdBackUp", 180, 4200, 2100, 510, "Start &BackUp", " BackUp Files ", 2},
        {K::Button, "cmdRestore", 2430, 4200, 2100, 510, "Start &Restore", " Restore Files ", 3},
        {K::Button, "cmdCancel", 4680, 4200, 2100, 510, "&Cancel (Esc)", " Close Window ", 4},
        {K::Button, "Command1", 6900, 4200, 720, 510, "?", "Help", 5},
    };
    const BuiltControls c = BuildControls(*this, rows);
    for (const char* name : {"Label1", "lblAdvice", "Label5", "lblPatient"}) {
        auto* l = c.get<QLabel>(name);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    Label1 = c.get<QLabel>("Label1");
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    lblAdvice = c.get<QLabel>("lblAdvice");
    lblAdvice->setText(qs(session_->screen().advice));
    Label5 = c.get<QLabel>("Label5");
    Label5->setText(qs(session_->dataPathText()));
    lblPatient = c.get<QLabel>("lblPatient");
    lblPatient->setText(qs(session_->screen().patient));
    lstFolders = c.get<QListWidget>("lstFolders");
    // The list has the keyboard focus while folders are picked, so Backspace reaches it and not
    // the dialog; the filter catches the key there.
    lstFolders->installEventFilter(this);
    pbr = c.get<QProgressBar>("pbr");
    cmdBackUp = c.get<QPushButton>("cmdBackUp");
    cmdRestore = c.get<QPushButton>("cmdRestore");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    Command1 = c.get<QPushButton>("Command1");
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in the folder list
    // would also click one of them.
    for (QPushButton* b : {cmdBackUp, cmdRestore, cmdCancel, Command1}) b->setAutoDefault(false);

    connect(cmdBackUp, &QPushButton::clicked, this, &frmBackUp::cmdBackUp_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmBackUp::cmdRestore_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackUp::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmBackUp::Command1_Click);
    // The session knows folders by row number, not by list item, so the rows here must stay in the
    // order of screen().list.
    connect(lstFolders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstFolders_DblClick(lstFolders->row(item)); });

    // Capturing this is sound because the window owns the session, so the callback goes when the
    // window does.
    session_->onChange = [this] { showScreen(); };
    showScreen();
    const QRect area = ScreenArea();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// Copies the whole screen state to the controls on every call, so it can run at any moment and
// needs no record of what changed.
void frmBackUp::showScreen() {
    const BackupScreen& s = session_->screen();
    cmdBackUp->setVisible(s.backupShown);
    cmdRestore->setVisible(s.restoreShown);
    cmdCancel->setVisible(s.cancelShown);
    QStringList rows;
    for (const std::string& line : s.list) rows << qs(line);
    QStringList now;
    for (int i = 0; i < lstFolders->count(); ++i) now << lstFolders->item(i)->text();
    // Refilled only when the text differs: clear() would lose the selection and scroll position at
    // each progress step.
    if (now != rows) {
        lstFolders->clear();
        lstFolders->addItems(rows);
    }
    lstFolders->setVisible(s.listShown);
    // The range goes first because QProgressBar ignores a value outside its current range: 150 of
    // 200 would be dropped while the bar still ended at 100.
    pbr->setRange(0, s.barMax);
    pbr->setValue(s.barValue);
    pbr->setVisible(s.barShown);
    lblPatient->setText(qs(s.patient));
    QFont f = lblPatient->font();
    f.setBold(s.patientBold);
    lblPatient->setFont(f);
    lblPatient->setVisible(s.patientShown && !s.listShown);
    lblAdvice->setText(qs(s.advice));
}

// The one place where a session answer changes the window's life: Stay repaints, and the other two
// answers close it for good.
void frmBackUp::after(BackupNext next) {
    if (next == BackupNext::Stay) {
        showScreen();
        return;
    }
    // The window yields during a run, so a second handler may already have let it go; the main
    // window is then not given back twice.
    if (closed_) return;
    closed_ = true;
    if (next == BackupNext::BackToMain) rs_.Windows.reEnable("frmMainMenu");
    // The program has ended: the main window, waiting disabled behind this one, goes too.
    if (next == BackupNext::Ended) {
        QPointer<QWidget> main;
        // The main window is only noted here and deleted after the loop. If none is found the
        // pointer stays null and the delete does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmMainMenu") main = w;
        delete main.data();
    }
    // Sends a closeEvent, which finds closed_ set and accepts.
    close();
}

void frmBackUp::cmdBackUp_Click() { after(session_->backUp()); }
void frmBackUp::cmdRestore_Click() { after(session_->restore()); }
void frmBackUp::cmdCancel_Click() { after(session_->cancel()); }
void frmBackUp::lstFolders_DblClick(int row) { after(session_->pick(row)); }

// The line range and title travel in the shared state, so they must be set before showHelp is
// called. With no help callback installed the button does nothing.
void frmBackUp::Command1_Click() {
    rs_.HelpFirstLine = 1902;
    rs_.HelpLastLine = 1980;
    rs_.HelpTitle = "BackUp and Restore";
    if (rs_.SharedWindows.showHelp) rs_.SharedWindows.showHelp(rs_, -1, -1);
}

// QDialog calls this for Esc. The base version is not called, as it would hide the dialog without
// asking the session; while Cancel is hidden, Esc has no effect.
void frmBackUp::reject() {
    if (cmdCancel->isVisible()) cmdCancel_Click();
}

// The close box does what Cancel does. Cancel's own close() cannot close the window from inside
// this event, so the event itself is accepted once Cancel has let the window go.
void frmBackUp::closeEvent(QCloseEvent* e) {
    // Cancel may answer Stay, which leaves closed_ false, and the event is then ignored so the
    // window remains open.
    if (!closed_) cmdCancel_Click();
    if (closed_) e->accept();
    else e->ignore();
}

bool frmBackUp::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstFolders && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace) {
        session_->backspace();
        // Returning true consumes the key, so the list does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void OpenBackUp(RunState& rs) {
    auto* w = new frmBackUp(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

}  // namespace quill
