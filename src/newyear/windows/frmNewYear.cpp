/*
 * Builds the window from a table of control rows and turns menu choices, box clicks and buttons
 * into calls on one TransferOptions object. The transfer handlers let that object change first and
 * then call showOptions(), which copies its state back to the widgets, so the screen follows the
 * options and not the other way round. Making a new year goes straight to MakeNewYear() and
 * touches none of that state. Closing by key, button or title bar passes through leave(), which
 * enables the main menu again.
 */
#include "newyear/windows/frmNewYear.h"

#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "newyear/BalanceTransfer.h"
#include "newyear/NewYear.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

// build() has to come first, because showOptions() uses the frame, line and labels without testing
// them for null.
frmNewYear::frmNewYear(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs), opts_(rs) {
    setObjectName("frmNewYear");
    setWindowTitle("Create A New Year");
    build();
    showOptions();
}

frmNewYear::~frmNewYear() = default;

void frmNewYear::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmNewYearClient");
    setCentralWidget(client);

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    auto item = [this](const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, mnuOptions, caption, name, keys);
        return a;
    };
    mnuNewYear = item("&Make the New Year", "mnuNewYear");
    mnuTransfer = item("Transfer Data from the &Old Year", "mnuTransfer");
    mnuOptions->addSeparator();
    mnuTransferBalances = item("Transfer &Balances from the Old Year", "mnuTransferBalances");
    mnuHelpTransferBalances = item(" ^Help", "mnuHelpTransferBalances");
    mnuOptions->addSeparator();
    mnuHelp = item("&Help", "mnuHelp", QKeySequence(Qt::Key_F1));
    connect(mnuNewYear, &QAction::triggered, this, &frmNewYear::mnuNewYear_Click);
    connect(mnuTransfer, &QAction::triggered, this, &frmNewYear::mnuTransfer_Click);
    connect(mnuTransferBalances, &QAction::triggered, this, &frmNewYear::mnuTransferBalances_Click);
    connect(mnuHelpTransferBalances, &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 2719, 2746, "Transfering Previous Year Balances"); });
    connect(mnuHelp, &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 747, 777, "Transfering Data from Year to Year"); });

    // The seven options in their order on screen (each its check box's number).
    using K = ControlKind;
    const auto& captions = OptionCaptions();
    const auto& tips = OptionTooltips();
    static const char* const boxNames[8] = {"chkBox(0)", "chkBox(1)", "chkBox(2)", "chkBox(3)",
                                            "chkBox(4)", "chkBox(5)", "chkBox(6)", "chkBox(7)"};
    // The names in these rows are the keys by which c.get finds the widgets further down, so a
    // name changed here must change there too. Rows that name "Frame1" come after the frame's own
    // row.
    std::vector<ControlRow> rows = {
        {K::Label, "Label1", 300, 150, 2400, 300, "", " The Year FROM WHICH You Are Transferring Data "},
        {K::Label, "Label2", 3000, 150, 2400, 300, "", " The Year TO WHICH You Are Transferring Data "},
        {K::Line, "Line1", 300, 500, 5100, 30},
        {K::Frame, "Frame1", 300, 600, 5100, 2900, "       <<  Transfer Options >>       "},
    };
    for (int option = 1; option <= 7; ++option) {
        const auto box = static_cast<std::size_t>(BoxOfOption(option));
        // The place on screen follows the option and the name, caption and tooltip follow the box.
        // Option 3 is the third row, at 350 + 2 * 330 = 1010, yet it is chkBox(0).
        rows.push_back({K::CheckBox, boxNames[box], 200, 350 + (option - 1) * 330, 3300, 300, captions[box], tips[box],
                        option, 0, "Frame1"});
    }
    rows.push_back({K::Button, "cmdOk", 3700, 700, 1200, 400, "O&k", " Start The Transfer ", 8, 0, "Frame1"});
    rows.push_back({K::Button, "cmdCancel", 3700, 1300, 1200, 400, "&Cancel", " Cancel This Transfer ", 9, 0, "Frame1"});
    rows.push_back({K::Button, "cmdEsc", 2250, 3700, 1200, 400, "Esc", "Close Window", 10});
    const BuiltControls c = BuildControls(*client, rows);
    Label1 = c.get<QLabel>("Label1");
    Label2 = c.get<QLabel>("Label2");
    Line1 = c.get<QFrame>("Line1");
    Frame1 = c.get<QGroupBox>("Frame1");
    for (int option = 1; option <= 7; ++option) {
        const int box = BoxOfOption(option);
        auto* chk = c.get<QCheckBox>(boxNames[box]);
        // clicked comes from the user's click and not from setChecked(), so ticks set by the
        // program don't come back here as choices. The box number is captured by value because it
        // ends with each turn of the loop.
        connect(chk, &QCheckBox::clicked, this, [this, box](bool) { chkBox_Click(box); });
        chkBox[static_cast<std::size_t>(box)] = chk;
    }
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmNewYear::cmdOk_Click);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewYear::cmdCancel_Click);
    cmdEsc = c.get<QPushButton>("cmdEsc");
    connect(cmdEsc, &QPushButton::clicked, this, &frmNewYear::cmdEsc_Click);

    resize(Px(5700), Px(4900));
}

void frmNewYear::showOptions() {
    const bool shown = opts_.frameVisible();
    Frame1->setVisible(shown);
    Line1->setVisible(shown);
    Label1->setText(qs(opts_.label1()));
    Label2->setText(qs(opts_.label2()));
    // This label depends on its text and not on the frame, so it can already show a year while the
    // frame is still hidden.
    Label1->setVisible(!opts_.label1().empty());
    Label2->setVisible(shown);
    for (int box = 0; box < 8; ++box) {
        QCheckBox* c = chkBox[static_cast<std::size_t>(box)];
        // Entry 3 stays null, since no option maps to it.
        if (!c) continue;
        // Holds back the box's signals while its tick is set, until the end of this turn of the
        // loop.
        QSignalBlocker hold(c);
        c->setChecked(opts_.ticked(box));
    }
}

void frmNewYear::mnuNewYear_Click() {
    const MakeYearOutcome made = MakeNewYear(rs_);
    // With any other outcome the window stays open for another choice.
    if (made == MakeYearOutcome::Made || made == MakeYearOutcome::Failed) cmdEsc_Click();
}

void frmNewYear::mnuTransfer_Click() {
    opts_.start();
    showOptions();
}

void frmNewYear::mnuTransferBalances_Click() {
    // The options are reset only if and when TransferBalances calls back. The redraw below runs in
    // either case, so the frame and labels match whatever state is left.
    TransferBalances(rs_, [this] { opts_.reset(); });
    showOptions();
}

void frmNewYear::chkBox_Click(int box) {
    QCheckBox* c = chkBox[static_cast<std::size_t>(box)];
    // Qt has already changed the tick by now, so isChecked() gives the new value. tick() may
    // change other boxes as well, which is why the whole set is redrawn afterwards.
    opts_.tick(box, c && c->isChecked());
    showOptions();
}

void frmNewYear::cmdOk_Click() {
    const TransferRun r = opts_.run();
    showOptions();
    // A run that finished or was stopped leaves the window open; only a failure closes it.
    if (r == TransferRun::Failed) cmdEsc_Click();
}

void frmNewYear::cmdCancel_Click() {
    opts_.reset();
    showOptions();
}

void frmNewYear::leave() {
    // cmdEsc_Click() calls leave() and then close(), whose closeEvent() calls it again. The flag
    // makes the second call do nothing, so the main menu is enabled once.
    if (closing_) return;
    closing_ = true;
    rs_.Windows.reEnable("frmMainMenu");
}

void frmNewYear::cmdEsc_Click() {
    // The main menu is enabled before this window goes, so that it is able to take over as the
    // active window.
    leave();
    close();
}

void frmNewYear::keyPressEvent(QKeyEvent* e) {
    // A QMainWindow doesn't close on Escape by itself as a dialog does, so the key is handled here
    // and not passed on.
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmNewYear::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenNewYear(RunState& rs) {
    auto* w = new frmNewYear(rs);
    ShowModeless(w, 200);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
