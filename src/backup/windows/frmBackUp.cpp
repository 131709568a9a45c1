#include "backup/windows/frmBackUp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

frmBackUp::frmBackUp(RunState& rs)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs),
      session_(std::make_unique<BackupSession>(rs)) {
    setObjectName("frmBackUp");
    setModal(false);
    const int W = 520, H = 330;
    setFixedSize(W, H);
    setWindowTitle(qs(session_->caption()));

    auto label = [&](const char* name, const std::string& text, int y, int h) {
        auto* l = new QLabel(qs(text), this);
        l->setObjectName(name);
        l->setGeometry(12, y, W - 24, h);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    Label1 = label("Label1", " Quillastep BackUp ", 10, 28);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    lblAdvice = label("lblAdvice", session_->screen().advice, 44, 24);
    Label5 = label("Label5", session_->dataPathText(), 72, 36);
    lblPatient = label("lblPatient", session_->screen().patient, 112, 24);

    lstFolders = new QListWidget(this);
    lstFolders->setObjectName("lstFolders");
    lstFolders->setGeometry(12, 112, W - 24, 150);
    lstFolders->installEventFilter(this);
    pbr = new QProgressBar(this);
    pbr->setObjectName("pbr");
    pbr->setGeometry(12, 240, W - 24, 18);

    auto button = [&](const char* name, const char* text, const char* tip, int x, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setGeometry(x, H - 50, w, 34);
        return b;
    };
    cmdBackUp = button("cmdBackUp", "Start &BackUp", " BackUp Files ", 12, 140);
    cmdRestore = button("cmdRestore", "Start &Restore", " Restore Files ", 162, 140);
    cmdCancel = button("cmdCancel", "&Cancel (Esc)", " Close Window ", 312, 140);
    Command1 = button("Command1", "?", "Help", W - 60, 48);

    connect(cmdBackUp, &QPushButton::clicked, this, &frmBackUp::cmdBackUp_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmBackUp::cmdRestore_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackUp::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmBackUp::Command1_Click);
    connect(lstFolders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstFolders_DblClick(lstFolders->row(item)); });

    session_->onChange = [this] { showScreen(); };
    showScreen();
    const QRect area = ScreenArea();
    move(area.center() - QPoint(W / 2, H / 2));
}

void frmBackUp::showScreen() {
    const BackupScreen& s = session_->screen();
    cmdBackUp->setVisible(s.backupShown);
    cmdRestore->setVisible(s.restoreShown);
    cmdCancel->setVisible(s.cancelShown);
    QStringList rows;
    for (const std::string& line : s.list) rows << qs(line);
    QStringList now;
    for (int i = 0; i < lstFolders->count(); ++i) now << lstFolders->item(i)->text();
    if (now != rows) {
        lstFolders->clear();
        lstFolders->addItems(rows);
    }
    lstFolders->setVisible(s.listShown);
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

void frmBackUp::after(BackupNext next) {
    if (next == BackupNext::Stay) {
        showScreen();
        return;
    }
    if (closed_) return;
    closed_ = true;
    if (next == BackupNext::BackToMain) rs_.Windows.reEnable("frmMainMenu");
    // The program has ended: the main window, waiting disabled behind this one, goes too.
    if (next == BackupNext::Ended) {
        QPointer<QWidget> main;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmMainMenu") main = w;
        delete main.data();
    }
    close();
}

void frmBackUp::cmdBackUp_Click() { after(session_->backUp()); }
void frmBackUp::cmdRestore_Click() { after(session_->restore()); }
void frmBackUp::cmdCancel_Click() { after(session_->cancel()); }
void frmBackUp::lstFolders_DblClick(int row) { after(session_->pick(row)); }

void frmBackUp::Command1_Click() {
    rs_.HelpFirstLine = 1902;
    rs_.HelpLastLine = 1980;
    rs_.HelpTitle = "BackUp and Restore";
    if (rs_.SharedWindows.showHelp) rs_.SharedWindows.showHelp(rs_, -1, -1);
}

void frmBackUp::reject() {
    if (cmdCancel->isVisible()) cmdCancel_Click();
}

// The close box does what Cancel does. Cancel's own close() cannot close the window from inside
// this event, so the event itself is accepted once Cancel has let the window go.
void frmBackUp::closeEvent(QCloseEvent* e) {
    if (!closed_) cmdCancel_Click();
    if (closed_) e->accept();
    else e->ignore();
}

bool frmBackUp::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstFolders && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace) {
        session_->backspace();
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
