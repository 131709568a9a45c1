/*
 * Shows the twenty income categories and drives two jobs on them: changing a category and posting
 * a global charge. mode_ decides what a double-click in the list does: "C" picks the category to
 * change, "G" picks the one to post to, and an empty mode does nothing. Opening the Options menu
 * runs restingState, and its items then set a mode; Save, Cancel or Ok end the job by going back
 * through restingState. The posting work itself is in global_, whose dialogues are run through
 * RunDialogue. Each way out sets closing_, so focus and close events that follow do not act twice.
 */
#include "posting/windows/frmIncomeCat.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/windows/ControlTable.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmSelectDate.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/GlobalCharges.h"
#include "posting/IncomeCategories.h"
#include "posting/PostingRules.h"
#include "posting/windows/PostingWindowKit.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {
// Shared by the control table and restingState, so the heading returns to the same words after a
// job has changed it.
constexpr const char* Heading = "Current Income Categories";
// True only for a match at the very start: "LATE FEE 2" starts with "LATE FEE", "MY LATE FEE" does
// not.
bool StartsWith(const std::string& t, const char* lead) { return t.rfind(lead, 0) == 0; }
}  // namespace

// global_ is made in the initializer list because build() ends in restingState, which already
// calls it.
frmIncomeCat::frmIncomeCat(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs), global_(std::make_unique<GlobalCharges>(rs)) {
    setObjectName("frmIncomeCat");
    setWindowTitle(qs("Income Categories / Posting for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    fillList();
    ReportOpenOutcome(rs_, OpenStudentFile(rs_));
    lst1->setEnabled(false);
    showIncomeDate();
    // Registered only after build(), since the second hook writes into labels that must exist by
    // then. Other windows reach this one by the name given here, so the destructor has to remove
    // the same name.
    rs_.Windows.add("frmIncomeCat",
                    OpenWindowHooks{BringBackHook(*this),
                                    [this](const std::string& control, const std::string& caption, bool) {
                                        setLabel(control, caption);
                                    }});
}

// The label hook captures this, so the entry must go when the window does; a later call through it
// would reach a deleted object.
frmIncomeCat::~frmIncomeCat() { rs_.Windows.remove("frmIncomeCat"); }

void frmIncomeCat::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmIncomeCatClient");
    setCentralWidget(client);

    // Menus.
    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    // Tied to aboutToShow, so merely opening Options drops any global charge in progress before an
    // item can be picked.
    connect(mnuOptions, &QMenu::aboutToShow, this, &frmIncomeCat::mnuOptions_Click);
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        return AddMenuItem(*this, m, caption, name, keys);
    };
    connect(item(mnuOptions, "&Create / Change A Category", "mnuCreateCategory"), &QAction::triggered, this,
            &frmIncomeCat::mnuCreateCategory_Click);
    QMenu* help = mnuOptions->addMenu(" ^ Help");
    help->setObjectName("mnuCategoryHelp");
    connect(item(help, "Help - &Create / Change Category", "mnuHelpCreateCategory"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 482, 501, "Creating and Naming Income Categories"); });
    connect(item(help, "Help - &LATE FEE Category", "mnuHelpLateFee"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1398, 1429, "Creating A LATE FEE Category"); });
    mnuOptions->addSeparator();
    QMenu* global = mnuOptions->addMenu("&Post A Global Charge");
    global->setObjectName("mnuPost");
    // Opening the submenu sets mode "G" before any of its items can fire. The parent menu has
    // opened first and cleared the mode, so the order is always reset, then "G", then the item's
    // own handler.
    connect(global, &QMenu::aboutToShow, this, &frmIncomeCat::mnuPost_Click);
    connect(item(global, "&1 All Students / Families", "mnuAll"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(1); });
    connect(item(global, " ^ Help", "mnuGlobalHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1551, 1572, "Global Posting"); });
    connect(item(global, "&2 All Students / Families in a Class", "mnuClass"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(2); });
    connect(item(global, " ^ Help", "mnuInAClassHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 562, 578, "Posting To Students / Families In A Class"); });
    connect(item(global, "&3 Students with A Common Code", "mnuCode"), &QAction::triggered, this,
            [this] { mnuGlobalMode_Click(3); });
    connect(item(global, " ^ Help", "mnuCommonCodeHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 552, 561, "Posting to Students with a Common Code"); });
    connect(item(global, "&4 Late Fee", "mnuLateFee"), &QAction::triggered, this, &frmIncomeCat::mnuLateFee_Click);
    connect(item(global, " ^ Help", "mnuLateFeeHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1495, 1515, "Posting to the LATE FEE Category"); });
    connect(item(mnuOptions, "&Delete A Global Charge", "mnuDeleteGlobalCharge"), &QAction::triggered, this,
            &frmIncomeCat::mnuDeleteGlobalCharge_Click);
    connect(item(mnuOptions, " ^ Help", "mnuHelpDeleteGlobalCharge"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 1454, 1494, "Deleting A Global Posting"); });

    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    connect(item(goTo, "&Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered,
            this, &frmIncomeCat::mnuGoToSRD_Click);
    connect(item(goTo, "&Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered,
            this, &frmIncomeCat::mnuGoToFRD_Click);
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            &frmIncomeCat::mnuGoToMain_Click);
    QAction* incDate = menuBar()->addAction("Inc &Date");
    incDate->setObjectName("mnuIncDate");
    connect(incDate, &QAction::triggered, this, &frmIncomeCat::mnuIncDate_Click);

    // Controls.
    using K = ControlKind;
    // The names in this table are the keys of the c.get calls below, so a renamed row needs its
    // lookup renamed too. Rows that end in "Frame1" belong to that group box and are placed from
    // its corner, which is why chkBox(5) can stand at 60, 300.
    static const ControlRow rows[] = {
        {K::Label, "Label1(0)", 180, 120, 6300, 360, Heading},
        {K::List, "lst1", 180, 540, 6300, 5250, "", "", 1},
        {K::Label, "Label2(1)", 6690, 540, 1950, 300, "Category Name"},
        {K::TextBox, "Text1(1)", 6690, 840, 1950, 360, "", "", 2, Limits::CategoryNameLength},
        {K::Label, "Label2(2)", 6690, 1320, 1950, 300, "Tax Rate"},
        {K::TextBox, "Text1(2)", 6690, 1620, 1950, 360, "", "", 3},
        {K::Label, "Label2(3)", 6690, 2100, 1950, 300, "Type"},
        {K::TextBox, "Text1(3)", 6690, 2400, 1950, 360, "", "", 4},
        {K::Button, "cmdSave", 6690, 3000, 1950, 450, "&Save", "", 5},
        {K::Button, "cmdCancel", 6690, 3570, 1950, 450, "&Cancel"},
        {K::Button, "btnEsc", 6690, 5340, 1950, 450, "Esc"},
        {K::Label, "lblIncDate", 6690, 4200, 1950, 600},
        {K::Label, "lblLabel3", 180, 5880, 6300, 330},
        {K::CheckBox, "chkBox(0)", 8850, 540, 3450, 330, "NonFamily &Student Accounts"},
        {K::CheckBox, "chkBox(1)", 8850, 930, 3450, 330, "&Family Accounts"},
        {K::CheckBox, "chkBox(2)", 8850, 1320, 3450, 330, "Accounts &Never Before Posted"},
        {K::CheckBox, "chkBox(3)", 8850, 1710, 3450, 330, "Accounts Marked as &Paid"},
        {K::CheckBox, "chkBox(4)", 8850, 2100, 3450, 330, "Accounts with A &Balance Due"},
        {K::Frame, "Frame1", 8790, 2520, 3540, 1350, "< Post To >"},
        {K::CheckBox, "chkBox(5)", 60, 300, 3000, 330, "Accounts with A &Zero Balance", "", 0, 0, "Frame1"},
        {K::CheckBox, "chkBox(6)", 60, 690, 3000, 330, "Accounts with a &Credit Balance", "", 0, 0, "Frame1"},
        {K::Button, "Command1", 3090, 300, 360, 360, "?", "", 0, 0, "Frame1"},
        {K::Button, "cmdOk", 8850, 4050, 1950, 450, "O&k"},
    };
    const BuiltControls c = BuildControls(*client, rows);
    Label1_0 = c.get<QLabel>("Label1(0)");
    lst1 = c.get<QListWidget>("lst1");
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(10);
    lst1->setFont(fixed);
    // The boxes count from 1 to match their names, so slot 0 of Text1 and Label2 stays null. Loops
    // over these arrays must start at 1.
    for (int k = 1; k <= 3; ++k) {
        Label2[k] = c.get<QLabel>(QString("Label2(%1)").arg(k));
        Text1[k] = c.get<QLineEdit>(QString("Text1(%1)").arg(k));
        Text1[k]->installEventFilter(this);
    }
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    btnEsc = c.get<QPushButton>("btnEsc");
    lblIncDate = c.get<QLabel>("lblIncDate");
    lblIncDate->setWordWrap(true);
    lblLabel3 = c.get<QLabel>("lblLabel3");
    for (int k = 0; k < 7; ++k) chkBox[k] = c.get<QCheckBox>(QString("chkBox(%1)").arg(k));
    Frame1 = c.get<QGroupBox>("Frame1");
    Command1 = c.get<QPushButton>("Command1");
    connect(Command1, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 527, 550, "About to Post to . . . Check Boxes", -1, 0); });
    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmIncomeCat::cmdOk_Click);
    // The menu bar takes its height out of the window, so that height is added to keep the full
    // area for the controls.
    setFixedSize(830, 420 + menuBar()->sizeHint().height());
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this, true);
    for (int k = 1; k <= 3; ++k) habits->watch(Text1[k]);
    habits->watch(lst1);

    // The clicked item is not passed on; the handler reads the list's current row instead.
    connect(lst1, &QListWidget::itemDoubleClicked, this, [this] { lst1_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmIncomeCat::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmIncomeCat::cmdCancel_Click);
    connect(btnEsc, &QPushButton::clicked, this, &frmIncomeCat::btnEsc_Click);
    EnterPressesFocusedButton(*this, btnEsc);
    // Must stay last: it hides, clears and disables the controls fetched above.
    restingState();
}

// Reads the categories afresh each time, so a change just saved shows as soon as restingState
// runs. Rows are added in category order with none left out, which lets the handlers use row + 1
// as the category number: row 0 is category 1, row 19 is category 20. Clearing the list also drops
// the current row.
void frmIncomeCat::fillList() {
    const IncomeCategories c = IncomeCategories::read(rs_.LocationFolder);
    lst1->clear();
    for (int i = 1; i <= 20; ++i) lst1->addItem(qs(c.listLine(i)));
}

void frmIncomeCat::showBoxes(bool on) {
    for (QCheckBox* b : chkBox) {
        b->setVisible(on);
        // Hidden boxes are unticked as well, so one charge's choices do not carry over into the
        // next.
        if (!on) b->setChecked(false);
    }
    Frame1->setVisible(on);
    cmdOk->setVisible(on);
}

// Brings the window back to no job at all. It does not touch PanelMode, so callers that need it at
// 0 set it themselves.
void frmIncomeCat::restingState() {
    mode_.clear();
    showBoxes(false);
    // Ends late-fee mode, or the next double-click under "G" would still take the late-fee branch
    // in lst1_DblClick.
    if (global_) global_->endLateFee();
    chosen_ = 0;
    for (int k = 1; k <= 3; ++k) {
        Text1[k]->clear();
        Text1[k]->hide();
        Label2[k]->hide();
    }
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    Label1_0->setText(Heading);
    Label1_0->setStyleSheet("");
    // The window's own font undoes the smaller sizes that the two jobs give the heading.
    QFont f = font();
    Label1_0->setFont(f);
    fillList();
    // The list is usable only within a job; the handlers that start one enable it again.
    lst1->setEnabled(false);
    mnuOptions->setEnabled(true);
}

void frmIncomeCat::mnuOptions_Click() {
    restingState();
    Records(rs_).PanelMode = 0;
}

// Starts the change of a category: a double-click picks it, then the three boxes are typed and
// saved. The boxes start empty and are not filled from the chosen line.
void frmIncomeCat::mnuCreateCategory_Click() {
    mode_ = "C";
    lst1->setEnabled(true);
    Records(rs_).PanelMode = 1;
    for (int k = 1; k <= 3; ++k) {
        Text1[k]->clear();
        Text1[k]->show();
        Label2[k]->show();
    }
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    Label1_0->setText("Double Click the Category to change.");
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() - 1);
    Label1_0->setFont(f);
    Label1_0->setStyleSheet("QLabel { color: #800000; }");
    // Opening Options would run restingState and wipe what has been typed, so the menu stays off
    // until Save or Cancel ends the job.
    mnuOptions->setEnabled(false);
    lst1->setFocus();
}

// Under "G" a double-click goes one of two ways: a late fee runs at once, while an ordinary charge
// only notes the category and then shows the check boxes, leaving the posting to cmdOk_Click.
// Under "C" it just remembers the category for cmdSave_Click.
void frmIncomeCat::lst1_DblClick() {
    if (mode_ == "G") {
        const int row = lst1->currentRow();
        if (row < 0) return;
        // Decided from the text shown in the list, so the test depends on how listLine writes an
        // unused category.
        if (IsNotInUseLine(cp(lst1->item(row)->text()))) {
            ShowInvalidIncomeCategory(rs_);
            return;
        }
        if (global_->lateFeeMode()) {
            // The result is not looked at: whatever comes of the late fee, the window returns to
            // rest, with the beep that cmdCancel_Click gives under "G".
            RunDialogue(global_->runLateFee(row + 1), rs_);
            cmdCancel_Click();
            return;
        }
        if (!RunDialogue(global_->chooseCategory(row + 1), rs_)) {
            // A refusal that is not a cancel leaves the list enabled and the mode at "G", so
            // another category can be picked straight away.
            if (global_->cancelled()) cmdCancel_Click();
            return;
        }
        Records(rs_).PanelMode = 1;
        showBoxes(true);
        return;
    }
    if (mode_ != "C") return;
    const int row = lst1->currentRow();
    // Rows count from 0 and categories from 1, so row 4 gives category 5; 0 means that none is
    // chosen.
    chosen_ = row >= 0 ? row + 1 : 0;
    Text1[1]->setFocus();
}

// Leaving a box: the kind in capitals, a category freed by nine dashes, the LATE FEE help.
void frmIncomeCat::Text1_LostFocus(int index) {
    // Does nothing outside a category change, nor while the window closes, when focus moves for
    // reasons of its own.
    if (closing_ || mode_ != "C") return;
    CategoryEntry e{chosen_, cp(Text1[1]->text()), cp(Text1[2]->text()), cp(Text1[3]->text())};
    // Works on the entry in place. The rate and kind go back into their boxes in normal form; the
    // name box is left as typed.
    NormaliseCategoryEntry(e);
    Text1[2]->setText(qs(e.RateText));
    Text1[3]->setText(qs(e.KindText));
    // A category being freed needs no rate or kind, so focus skips those boxes and goes to Save.
    if (index == 1 && e.Name == IncomeCategories::UnusedName) {
        cmdSave->setFocus();
    } else if (index == 1 && StartsWith(e.Name, "LATE FEE")) {
        ShowHelpTopic(rs_, 1398, 1429, "Creating A LATE FEE Category", -1, 1200);
    }
}

// The entry is built from the boxes as they stand. Any outcome but Saved keeps the mode, the
// chosen category and the typed text, so the user can correct them and save again.
void frmIncomeCat::cmdSave_Click() {
    const CategoryEntry e{chosen_, cp(Text1[1]->text()), cp(Text1[2]->text()), cp(Text1[3]->text())};
    if (RunDialogue(SaveCategoryEntry(rs_, e), rs_) == CategorySaveOutcome::Saved) restingState();
}

void frmIncomeCat::cmdCancel_Click() {
    // Must come before restingState, which clears the mode tested here.
    if (mode_ == "G") rs_.ui().beep();
    restingState();
    Records(rs_).PanelMode = 0;
}

void frmIncomeCat::mnuPost_Click() {
    // With no students the mode stays empty, and that is what makes the submenu's posting items
    // return at once.
    if (rs_.StudentCount == 0) {
        ShowNoStudents(rs_);
        return;
    }
    mode_ = "G";
    // All accounts is the starting choice; mnuGlobalMode_Click replaces it when an item is picked.
    global_->setMode(GlobalMode::All);
    QFont f = font();
    f.setPointSizeF(8.25);
    Label1_0->setFont(f);
    Label1_0->setStyleSheet("QLabel { color: #800000; }");
    Label1_0->setText("Double Click the Category to which you wish to post.");
    cmdCancel->setEnabled(true);
}

void frmIncomeCat::mnuGlobalMode_Click(int mode) {
    if (mode_ != "G") return;
    // 2 is a class and 3 a common code; any other number, 1 included, means all accounts.
    global_->setMode(mode == 2 ? GlobalMode::Class : mode == 3 ? GlobalMode::Code : GlobalMode::All);
    lst1->setEnabled(true);
    lst1->setFocus();
}

void frmIncomeCat::mnuLateFee_Click() {
    if (mode_ != "G") return;
    // If the start is refused the list stays disabled, so no category can be picked for the fee.
    if (!RunDialogue(global_->startLateFee(), rs_)) return;
    lst1->setEnabled(true);
    Label1_0->setText("Double Click the Category which is Late.");
    lst1->setFocus();
}

// Last step of an ordinary global charge, after lst1_DblClick has passed the category to global_.
void frmIncomeCat::cmdOk_Click() {
    GlobalBoxes b{};
    // Copied by position, so chkBox and GlobalBoxes must keep the same order, and GlobalBoxes can
    // have no more entries than the seven boxes.
    for (std::size_t k = 0; k < b.size(); ++k) b[k] = chkBox[k]->isChecked();
    // A charge must go to student accounts, family accounts or both; with neither ticked there is
    // nobody to post to, so it beeps and waits.
    if (!b[BoxStudents] && !b[BoxFamilies]) {
        rs_.ui().beep();
        return;
    }
    // Stay keeps the category and the ticks on screen for another try; otherwise the job is over.
    if (RunDialogue(global_->ok(b), rs_).Stay) return;
    restingState();
    Records(rs_).PanelMode = 0;
}

void frmIncomeCat::mnuDeleteGlobalCharge_Click() { RunDialogue(DeleteGlobalCharge(rs_), rs_); }

// Sets both date labels when the window opens. Later changes come through setLabel.
void frmIncomeCat::showIncomeDate() {
    if (IncomeDateIsToday(rs_)) {
        lblIncDate->clear();
        lblLabel3->setText(qs(FormatDate(rs_.pf.clock.today(), "Long Date")));
    } else {
        lblIncDate->setText(qs("Income Date\n" + IncomeDateText(rs_)));
        lblLabel3->setText("<< See Income Posting Date!");
    }
}

// What the date picker writes into this window's labels.
void frmIncomeCat::setLabel(const std::string& control, const std::string& caption) {
    std::string text = caption;
    // Each pass turns one "\r\n" into "\n", so the search from the start ends once none is left.
    for (auto p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n")) text.replace(p, 2, "\n");
    if (control == "lblIncDate") lblIncDate->setText(qs(text));
    else if (control == "lblLabel3")
        lblLabel3->setText(text.empty() ? qs(FormatDate(rs_.pf.clock.today(), "Long Date")) : qs(text));
}

void frmIncomeCat::mnuIncDate_Click() {
    rs_.DateCaller = "I";
    // Disabled before the picker opens, so no posting can start while the date is being changed.
    // Nothing in this handler enables it again.
    setEnabled(false);
    frmSelectDate::open(rs_);
}

// Hands control to the window named in where, or to the main window when that one is not open: F5
// with no "frmSRD" registered ends at "frmMainMenu".
void frmIncomeCat::leaveTo(const std::string& where) {
    if (closing_) return;
    // Set before anything else because close() runs closeEvent, which would otherwise choose a
    // window to return to a second time.
    closing_ = true;
    mode_.clear();
    chosen_ = 0;
    Records(rs_).PanelMode = 0;
    if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
    else rs_.Windows.reEnable(where);
    close();
}

void frmIncomeCat::mnuGoToSRD_Click() { leaveTo("frmSRD"); }
void frmIncomeCat::mnuGoToFRD_Click() { leaveTo("frmFRD"); }

void frmIncomeCat::mnuGoToMain_Click() {
    rs_.CallerKind = "M";
    leaveTo("frmMainMenu");
}

void frmIncomeCat::btnEsc_Click() {
    // With no students there is no record display to go back to, so the caller is forgotten and
    // the main window is chosen below.
    if (rs_.StudentCount == 0) rs_.CallerKind.clear();
    leaveTo(rs_.CallerKind == "S" ? "frmSRD" : rs_.CallerKind == "F" ? "frmFRD" : "frmMainMenu");
}

bool frmIncomeCat::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !closing_) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup menu does not count as leaving the box.
        // Without this test, switching away from a name such as "LATE FEE" would bring up its
        // help.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int k = 1; k <= 3; ++k)
                if (watched == Text1[k]) Text1_LostFocus(k);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmIncomeCat::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs Esc.
void frmIncomeCat::closeEvent(QCloseEvent* e) {
    // Reached with closing_ unset only when the close did not come from leaveTo. It makes the same
    // choice as Esc but does not call leaveTo, which would call close() again inside this close.
    if (!closing_) {
        if (rs_.StudentCount == 0) rs_.CallerKind.clear();
        const std::string where = rs_.CallerKind == "S" ? "frmSRD" : rs_.CallerKind == "F" ? "frmFRD" : "frmMainMenu";
        closing_ = true;
        Records(rs_).PanelMode = 0;
        if (where == "frmMainMenu" || !rs_.Windows.has(where)) rs_.Windows.reEnable("frmMainMenu");
        else rs_.Windows.reEnable(where);
    }
    QMainWindow::closeEvent(e);
}

void OpenIncomeCat(RunState& rs) {
    // Made without a parent, so closing or deleting the opener does not take this window with it.
    auto* w = new frmIncomeCat(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
