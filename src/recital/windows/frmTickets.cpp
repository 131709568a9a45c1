#include "recital/windows/frmTickets.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

const char* const kCopyStyle = "QLineEdit { background: #800000; color: white; }";
const char* const kFocusStyle = "QLineEdit { background: #800000; color: white; }";
const char* const kBlurStyle = "QLineEdit { background: white; color: #006400; }";

}  // namespace

frmTickets::frmTickets(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs) {
    setObjectName("frmTickets");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Print Recital Tickets");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    build();
    buildMenus();
    setFixedSize(Px(9600), Px(5200));
    KeepFixedSize(*this);
    showLines(DefaultTicketLines(rs_.SchoolName));
    EnterPressesFocusedButton(*this, cmdEsc);
}

frmTickets::~frmTickets() = default;

void frmTickets::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmTicketsClient");
    setCentralWidget(client);

    Label4 = new QLabel("Ticket measures 3\" x 5\"", client);
    Label4->setObjectName("Label4");
    Label4->setGeometry(Px(360), Px(240), Px(5775), Px(260));
    Label4->setAlignment(Qt::AlignCenter);

    struct Line {
        int index, top;
        bool italic, left;
    };
    static const Line places[] = {{1, 600, false, false}, {2, 1560, true, false}, {3, 2160, false, false},
                                  {4, 2640, false, false}, {6, 3120, false, false}, {5, 3480, false, true}};
    for (const Line& l : places) {
        auto* lbl = new QLabel(client);
        lbl->setObjectName(QString("lblTicket(%1)").arg(l.index));
        QFont f = lbl->font();
        f.setBold(true);
        f.setItalic(l.italic);
        lbl->setFont(f);
        if (l.left) {
            lbl->setGeometry(Px(480), Px(l.top), Px(5655), Px(300));
            lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            lbl->setGeometry(Px(360), Px(l.top), Px(5775), Px(300));
            lbl->setAlignment(Qt::AlignCenter);
        }
        lbl->setCursor(Qt::PointingHandCursor);
        lbl->installEventFilter(this);
        lblTicket[static_cast<std::size_t>(l.index)] = lbl;
    }
    lblPresents = new QLabel("presents", client);
    lblPresents->setObjectName("lblPresents");
    lblPresents->setGeometry(Px(360), Px(1080), Px(5775), Px(300));
    lblPresents->setAlignment(Qt::AlignCenter);

    txtCopy = new QLineEdit(client);
    txtCopy->setObjectName("txtCopy");
    txtCopy->setGeometry(Px(360), Px(3960), Px(5775), Px(315));
    txtCopy->setStyleSheet(kCopyStyle);
    txtCopy->installEventFilter(this);
    txtCopy->hide();

    frmFrame = new QGroupBox("       < < Tickets > >     ", client);
    frmFrame->setObjectName("frmFrame");
    frmFrame->setGeometry(Px(6360), Px(240), Px(3000), Px(4440));
    optType[1] = new QRadioButton("3\" x 5\" &Continuous Form", frmFrame);
    optType[2] = new QRadioButton("3\" x 5\" &Laser Cards", frmFrame);
    for (int i : {1, 2}) {
        auto* o = optType[static_cast<std::size_t>(i)];
        o->setObjectName(QString("optType(%1)").arg(i));
        o->setGeometry(Px(150), Px(300 + (i - 1) * 360), Px(2700), Px(300));
        connect(o, &QRadioButton::clicked, this, [this] {
            for (auto* b : cmdCommand) b->setEnabled(true);
        });
    }
    optType[2]->setChecked(true);

    auto* Label2 = new QLabel("No. of Tickets: ", frmFrame);
    Label2->setObjectName("Label2");
    Label2->setGeometry(Px(150), Px(1140), Px(1600), Px(300));
    txtNumberOfTickets = new QLineEdit("4", frmFrame);
    txtNumberOfTickets->setObjectName("txtNumberOfTickets");
    txtNumberOfTickets->setMaxLength(5);
    txtNumberOfTickets->setGeometry(Px(1800), Px(1110), Px(900), Px(315));
    auto* Label3 = new QLabel("Starting Number: ", frmFrame);
    Label3->setObjectName("Label3");
    Label3->setGeometry(Px(150), Px(1560), Px(1600), Px(300));
    txtStartingNumber = new QLineEdit("1", frmFrame);
    txtStartingNumber->setObjectName("txtStartingNumber");
    txtStartingNumber->setMaxLength(4);
    txtStartingNumber->setGeometry(Px(1800), Px(1530), Px(900), Px(315));
    for (QLineEdit* t : {txtNumberOfTickets, txtStartingNumber}) {
        t->setStyleSheet(kBlurStyle);
        t->installEventFilter(this);
    }

    cmdCommand[0] = new QPushButton("&Test", frmFrame);
    cmdCommand[0]->setToolTip(" Print A Test ");
    cmdCommand[1] = new QPushButton("Print", frmFrame);
    cmdCommand[1]->setToolTip(" Start The Printing ");
    for (int i : {0, 1}) {
        auto* b = cmdCommand[static_cast<std::size_t>(i)];
        b->setObjectName(QString("cmdCommand(%1)").arg(i));
        b->setGeometry(Px(150 + i * 1380), Px(2160), Px(1260), Px(480));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdCommand_Click(i); });
    }
    cmdEsc = new QPushButton("Esc", frmFrame);
    cmdEsc->setObjectName("cmdEsc");
    cmdEsc->setToolTip("Close Window");
    cmdEsc->setGeometry(Px(150), Px(2880), Px(2640), Px(480));
    cmdEsc->setAutoDefault(false);
    connect(cmdEsc, &QPushButton::clicked, this, &frmTickets::cmdEsc_Click);
}

void frmTickets::buildMenus() {
    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("mnuOptions");
    options->menuAction()->setObjectName("mnuOptions");
    auto item = [this, options](const char* caption, const char* name, const QKeySequence& keys) {
        QAction* a = AddMenuItem(*this, options, caption, name, keys);
        return a;
    };
    connect(item("&Font Selection", "mnuFontSelection", QKeySequence("Ctrl+F")), &QAction::triggered, this,
            [this] { ConfirmTicketFont(rs_); });
    connect(item("&Load Copy", "mnuLoadCopy", {}), &QAction::triggered, this, &frmTickets::mnuLoadCopy_Click);
    connect(item("&Save Copy", "mnuSaveCopy", QKeySequence("Ctrl+S")), &QAction::triggered, this, &frmTickets::mnuSaveCopy_Click);
    options->addSeparator();
    connect(item("&Help", "mnuHelp", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 991, 1012, "Printing Your Recital Tickets"); });
}

TicketLines frmTickets::lines() const {
    TicketLines out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = cp(lblTicket[i + 1]->text());
    return out;
}

void frmTickets::showLines(const TicketLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) lblTicket[i + 1]->setText(qs(lines[i]));
}

void frmTickets::lblTicket_Click(int index) {
    if (editing_) copyDone();
    editing_ = index;
    txtCopy->setText(lblTicket[static_cast<std::size_t>(index)]->text());
    txtCopy->show();
    txtCopy->setFocus();
}

// The edit box put away: its trimmed text becomes the line.
void frmTickets::copyDone() {
    if (!editing_) return;
    const int index = editing_;
    editing_ = 0;
    lblTicket[static_cast<std::size_t>(index)]->setText(qs(Trim(cp(txtCopy->text()))));
    txtCopy->hide();
}

void frmTickets::cmdCommand_Click(int index) {
    copyDone();
    const bool laser = optType[2]->isChecked();
    if (index == 0) TestTickets(rs_, lines(), laser, cp(txtStartingNumber->text()));
    else PrintTicketRun(rs_, lines(), laser, cp(txtNumberOfTickets->text()), cp(txtStartingNumber->text()));
}

void frmTickets::mnuSaveCopy_Click() {
    copyDone();
    if (!SaveTicketCopy(rs_.LocationFolder, lines()))
        rs_.ui().message("The copy could not be saved in TICKET.DAT.", MsgButtons::OK, MsgIcon::Warning, "Save Copy");
}

void frmTickets::mnuLoadCopy_Click() {
    copyDone();
    if (auto loaded = LoadTicketCopyAsked(rs_)) showLines(*loaded);
}

bool frmTickets::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 1; i <= 6; ++i)
        if (watched == lblTicket[static_cast<std::size_t>(i)] && e->type() == QEvent::MouseButtonRelease) {
            lblTicket_Click(i);
            return true;
        }
    if (watched == txtCopy) {
        if (e->type() == QEvent::FocusOut) copyDone();
        else if (EnterMovesOn(*this, e)) return true;
    }
    for (QLineEdit* t : {txtNumberOfTickets, txtStartingNumber}) {
        if (watched != t) continue;
        if (e->type() == QEvent::FocusIn) t->setStyleSheet(kFocusStyle);
        else if (e->type() == QEvent::FocusOut) t->setStyleSheet(kBlurStyle);
        else if (EnterMovesOn(*this, e)) return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmTickets::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmTickets::cmdEsc_Click() { close(); }

void frmTickets::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        rs_.Windows.reEnable("frmRecital");
    }
    QMainWindow::closeEvent(e);
}

void OpenTicketWindow(RunState& rs) {
    auto* w = new frmTickets(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
