/*
 * Shows the recital ticket as labels on a form and lets the user edit its text, choose the stock
 * and start a test or a full print run. The six editable lines share one text box, and editing_
 * holds the index of the line it is open on, 0 when it is put away. The labels are the only store
 * of the copy: lines() reads them and showLines() writes them. Printing, saving and loading
 * therefore call copyDone() first, so that an open edit reaches its label before the work is
 * handed to the ticket functions.
 */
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
#include "core/windows/ControlTable.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

const char* const kCopyStyle = "QLineEdit { background: #800000; color: white; }";
const char* const kFocusStyle = "QLineEdit { background: #800000; color: white; }";
const char* const kBlurStyle = "QLineEdit { background: white; color: #006400; }";

}  // namespace

// The order matters: build() creates the labels showLines() fills and the cmdEsc passed to
// EnterPressesFocusedButton(), so both calls have to follow it. WA_DeleteOnClose makes the window
// free itself when it closes, so a pointer to it must not be used after that.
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

    // The ticket's lines as they print: each a label the user clicks to change it (the fifth to
    // the left, the others centred); the copy box shows at the foot of the ticket while one is
    // changed.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "Label4", 360, 240, 5775, 260, "Ticket measures 3\" x 5\""},
        {K::Label, "lblTicket(1)", 360, 600, 5775, 300},
        {K::Label, "lblTicket(2)", 360, 1560, 5775, 300},
        {K::Label, "lblTicket(3)", 360, 2160, 5775, 300},
        {K::Label, "lblTicket(4)", 360, 2640, 5775, 300},
        {K::Label, "lblTicket(6)", 360, 3120, 5775, 300},
        {K::Label, "lblTicket(5)", 480, 3480, 5655, 300},
        {K::Label, "lblPresents", 360, 1080, 5775, 300, "presents"},
        {K::TextBox, "txtCopy", 360, 3960, 5775, 315},
        {K::Frame, "frmFrame", 6360, 240, 3000, 4440, "       < < Tickets > >     "},
        {K::Option, "optType(1)", 150, 300, 2700, 300, "3\" x 5\" &Continuous Form", "", 0, 0, "frmFrame"},
        {K::Option, "optType(2)", 150, 660, 2700, 300, "3\" x 5\" &Laser Cards", "", 0, 0, "frmFrame"},
        {K::Label, "Label2", 150, 1140, 1600, 300, "No. of Tickets: ", "", 0, 0, "frmFrame"},
        {K::TextBox, "txtNumberOfTickets", 1800, 1110, 900, 315, "4", "", 0, 5, "frmFrame"},
        {K::Label, "Label3", 150, 1560, 1600, 300, "Starting Number: ", "", 0, 0, "frmFrame"},
        {K::TextBox, "txtStartingNumber", 1800, 1530, 900, 315, "1", "", 0, 4, "frmFrame"},
        {K::Button, "cmdCommand(0)", 150, 2160, 1260, 480, "&Test", " Print A Test ", 0, 0, "frmFrame"},
        {K::Button, "cmdCommand(1)", 1530, 2160, 1260, 480, "Print", " Start The Printing ", 0, 0, "frmFrame"},
        {K::Button, "cmdEsc", 150, 2880, 2640, 480, "Esc", "Close Window", 0, 0, "frmFrame"},
    };
    // Controls are fetched by the names in the rows above, so renaming a row means changing its
    // lookup too; IndexedName("lblTicket", 3) has to match "lblTicket(3)".
    const BuiltControls c = BuildControls(*client, rows);

    Label4 = c.get<QLabel>("Label4");
    Label4->setAlignment(Qt::AlignCenter);
    for (int i = 1; i <= 6; ++i) {
        auto* lbl = c.get<QLabel>(IndexedName("lblTicket", i));
        QFont f = lbl->font();
        f.setBold(true);
        f.setItalic(i == 2);
        lbl->setFont(f);
        lbl->setAlignment(i == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        lbl->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse release is caught in eventFilter().
        lbl->installEventFilter(this);
        lblTicket[static_cast<std::size_t>(i)] = lbl;
    }
    lblPresents = c.get<QLabel>("lblPresents");
    lblPresents->setAlignment(Qt::AlignCenter);

    txtCopy = c.get<QLineEdit>("txtCopy");
    txtCopy->setStyleSheet(kCopyStyle);
    txtCopy->installEventFilter(this);
    txtCopy->hide();

    frmFrame = c.get<QGroupBox>("frmFrame");
    for (int i : {1, 2}) {
        auto* o = c.get<QRadioButton>(IndexedName("optType", i));
        optType[static_cast<std::size_t>(i)] = o;
        // The handler goes through cmdCommand, which is filled further down. That is fine because
        // clicked comes from the user, and the setChecked() below does not emit it.
        connect(o, &QRadioButton::clicked, this, [this] {
            for (auto* b : cmdCommand) b->setEnabled(true);
        });
    }
    optType[2]->setChecked(true);

    txtNumberOfTickets = c.get<QLineEdit>("txtNumberOfTickets");
    txtStartingNumber = c.get<QLineEdit>("txtStartingNumber");
    for (QLineEdit* t : {txtNumberOfTickets, txtStartingNumber}) {
        t->setStyleSheet(kBlurStyle);
        t->installEventFilter(this);
    }

    for (int i : {0, 1}) {
        auto* b = c.get<QPushButton>(IndexedName("cmdCommand", i));
        cmdCommand[static_cast<std::size_t>(i)] = b;
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdCommand_Click(i); });
    }
    cmdEsc = c.get<QPushButton>("cmdEsc");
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

// Labels count from 1 and the result from 0, so out[0] is lblTicket[1] and out[4] is lblTicket[5].
// Text still in txtCopy is not seen here.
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
    // Hiding the focused box sends it a FocusOut, which calls this method again through
    // eventFilter(). Since editing_ is already 0 by then, the inner call returns here and the line
    // is written once.
    if (!editing_) return;
    const int index = editing_;
    editing_ = 0;
    lblTicket[static_cast<std::size_t>(index)]->setText(qs(Trim(cp(txtCopy->text()))));
    txtCopy->hide();
}

// Index 0 prints a test and ignores the number of tickets; index 1 starts the run with both
// numbers. They are passed on as typed, with no check here. The second option stands for laser
// cards, so anything else means continuous form.
void frmTickets::cmdCommand_Click(int index) {
    copyDone();
    const bool laser = optType[2]->isChecked();
    if (index == 0) TestTickets(rs_, lines(), laser, cp(txtStartingNumber->text()));
    else PrintTicketRun(rs_, lines(), laser, cp(txtNumberOfTickets->text()), cp(txtStartingNumber->text()));
}

void frmTickets::mnuSaveCopy_Click() {
    // Ctrl+S fires with the cursor still in txtCopy, so no FocusOut has stored the edit yet.
    copyDone();
    if (!SaveTicketCopy(rs_.LocationFolder, lines()))
        rs_.ui().message("The copy could not be saved in TICKET.DAT.", MsgButtons::OK, MsgIcon::Warning, "Save Copy");
}

void frmTickets::mnuLoadCopy_Click() {
    // Closing the edit first keeps its old text from being written over a freshly loaded line
    // later. If nothing comes back from the load, the lines shown stay as they are.
    copyDone();
    if (auto loaded = LoadTicketCopyAsked(rs_)) showLines(*loaded);
}

// Label releases and the Enter handling are swallowed by returning true. Focus changes are only
// observed and still go on to the line edit, which needs them for its own cursor and selection.
// Leaving txtCopy in any way stores the edit, so there is no cancel.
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
    if (!TakeEscape(*e, [this] { cmdEsc_Click(); })) QMainWindow::keyPressEvent(e);
}

void frmTickets::cmdEsc_Click() { close(); }

// The Esc key, the Esc button and the title bar's close button all end here. closing_ lets
// frmRecital be enabled just once, even if a second close event arrives.
void frmTickets::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        rs_.Windows.reEnable("frmRecital");
    }
    QMainWindow::closeEvent(e);
}

// The window is created without a parent and the pointer is not kept; WA_DeleteOnClose takes care
// of its lifetime.
void OpenTicketWindow(RunState& rs) {
    auto* w = new frmTickets(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
