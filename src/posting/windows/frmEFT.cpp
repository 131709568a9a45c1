/*
 * Runs the electronic funds transfer window and the smaller window that adds or edits one account
 * record. Menu items start the listing, reports, restore and global posting, and mostly hand the
 * work to the EFT functions through RunDialogue. The account tree and the category list share one
 * client area: the tree opens records for editing or deletion, and the category list collects the
 * choices for a global run that stays pending between two user actions. While a record window is
 * open the main window is disabled, and the record window enables it again as it closes. Closing
 * the main window enables either its opener or the display chosen from the menu.
 */
#include "posting/windows/frmEFT.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/EFTAccounts.h"
#include "posting/EFTFiles.h"
#include "posting/EFTReports.h"
#include "posting/EFTRun.h"
#include "posting/windows/PostingWindowKit.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// Reads the accounts afresh on each call, so the count follows additions and deletions without a
// counter to maintain.
long CountRecords(RunState& rs) { return static_cast<long>(ReadEFTAccounts(rs).size()); }

// Adds an item whose object name identifies it independently of its caption. Without keys the item
// gets no shortcut.
QAction* Item(QMenu* menu, const char* text, const char* name, const char* keys = nullptr) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    if (keys) a->setShortcut(QKeySequence(QString::fromUtf8(keys)));
    return a;
}

}  // namespace

frmEFT::frmEFT(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs) {
    setObjectName("frmEFT");
    build();
    recount();
}

frmEFT::~frmEFT() = default;

void frmEFT::recount() { setWindowTitle(qs(EFTWindowCaption(CountRecords(rs_)))); }

void frmEFT::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmEFTClient");
    setCentralWidget(client);

    QMenu* go = menuBar()->addMenu("&GoTo");
    go->setObjectName("mnuGoTo");
    connect(Item(go, "&Family Record Display (FRD)", "mnuGoToFRD", "F6"), &QAction::triggered, this, [this] {
        // Set before close(), because closeEvent would otherwise also enable the window named by
        // CallerKind, leaving two windows enabled. The student item below follows the same order.
        leaving_ = true;
        rs_.Windows.reEnable("frmFRD");
        close();
    });
    connect(Item(go, "&Student Record Display (SRD)", "mnuGoToSRD", "F5"), &QAction::triggered, this, [this] {
        leaving_ = true;
        rs_.Windows.reEnable("frmSRD");
        close();
    });
    connect(Item(go, "&Find Student / Student Number", "mnuFindStudent", "Ctrl+F"), &QAction::triggered, this, [this] {
        // The hook is tested first because calling an empty std::function throws.
        if (EFTHooks(rs_).FindStudent) EFTHooks(rs_).FindStudent(rs_);
    });
    connect(Item(go, "EFT &Help", "mnuEFTHelp", "F1"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 2610, 2717, "EFT Operations"); });
    connect(Item(go, "E&xit", "mnuExit"), &QAction::triggered, this, &frmEFT::Exit);

    QMenu* opt = menuBar()->addMenu("&Options");
    opt->setObjectName("mnuOptions");
    QMenu* list = opt->addMenu("&1 List All EFT Accounts");
    list->setObjectName("mnuListAll");
    connect(Item(list, "&1 Display the List Only", "mnuListOnly", "Ctrl+L"), &QAction::triggered, this,
            [this] { ListAllAccounts(0); });
    connect(Item(list, "&2 Display && Send to ClipBoard", "mnuListClipboard"), &QAction::triggered, this,
            [this] { ListAllAccounts(1); });
    connect(Item(list, "&3 Display && Print", "mnuListPrint"), &QAction::triggered, this, [this] { ListAllAccounts(2); });
    connect(Item(opt, "&2 New EFT Record", "mnuNewEFTRecord", "Ctrl+N"), &QAction::triggered, this, &frmEFT::NewRecord);
    connect(Item(opt, "&3 Post Global EFT Payments", "mnuPostGlobalEFT"), &QAction::triggered, this,
            &frmEFT::PostGlobalEFTPayments);
    connect(Item(opt, "&4 Print A Daily EFT Transaction Report", "mnuDailyReport"), &QAction::triggered, this,
            [this] { RunDialogue(PrintDailyEFTReport(rs_), rs_); });
    connect(Item(opt, " ^ Help", "mnuDailyReportHelp"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 2709, 2718, "Daily EFT Transactions Report"); });
    connect(Item(opt, "&5 Print EFT Registration Form", "mnuRegistrationForm"), &QAction::triggered, this,
            [this] { RunDialogue(PrintEFTRegistrationForm(rs_), rs_); });
    connect(Item(opt, "&6 Print Privacy Policy", "mnuPrivacyPolicy"), &QAction::triggered, this,
            [this] { RunDialogue(PrintPrivacyPolicy(rs_), rs_); });
    connect(Item(opt, "&7 EFT File Maintenance", "mnuFileMaintenance"), &QAction::triggered, this,
            [this] { ShowHelpTopic(rs_, 2930, 2944, "Deleting EFT Transaction Files"); });
    connect(Item(opt, "&8 Go Back to Most Recent Restore Point", "mnuGoBack"), &QAction::triggered, this,
            &frmEFT::GoBack);
    // Opening a menu puts the account tree away. The category list is left alone, so a global run
    // waiting for its categories survives a look at the menus.
    for (QMenu* m : {go, opt, list}) connect(m, &QMenu::aboutToShow, this, &frmEFT::hideList);

    using K = ControlKind;
    // Positions and sizes are in the same units that Px converts for the column widths and the
    // window size below. The tree and the category list overlap, which is why both start hidden
    // and each is shown for its own task.
    static const ControlRow rows[] = {
        // Below the list: the banner, and under it the hint line shown with the list.
        {K::Label, "lblEFTProcessor", 150, 4380, 8775, 360},
        {K::Label, "lblListAllAccounts", 150, 4770, 7275, 600},
        {K::Tree, "lvwEFT", 0, 0, 8925, 4300},
        {K::List, "lstBalWindow", 2250, 150, 4500, 4050, "",
         " Click The Category(ies) - When Done RIGHT Click ANY Highlighted Category "},
        {K::Button, "cmdEsc", 7575, 5100, 1350, 420, "Esc"},
    };
    const BuiltControls c = BuildControls(*client, rows);

    lblEFTProcessor = c.get<QLabel>("lblEFTProcessor");
    lblEFTProcessor->setAlignment(Qt::AlignCenter);
    lblEFTProcessor->setText(rs_.settingNumber(Setting::EFTProcessor) == 1
                                 ? "* *  Your EFT Processor is Smart Payment Solutions  * *"
                                 : "* *  Your EFT Processor is NationalEFT/AllianceACH  * *");
    lblListAllAccounts = c.get<QLabel>("lblListAllAccounts");
    lblListAllAccounts->setText(qs(JoinLines({"To Edit A Record: click a Record Number then right-click the highlighted number",
                                              "To Delete A Record: double-click the Record Number"})));
    lblListAllAccounts->hide();

    lvwEFT = c.get<QTreeWidget>("lvwEFT");
    lvwEFT->setRootIsDecorated(false);
    lvwEFT->setSortingEnabled(true);
    lvwEFT->setHeaderLabels({"No.", "Stud/Fam Name", "Account Name", "No.", "Bank Account No.", "Type", "Bank Tracking No"});
    // The seven columns within the list's width, the last taking what is left.
    static const int widths[] = {510, 2220, 1920, 600, 1500, 570};
    // The six fixed widths add up to 7320 of the tree's 8925, which leaves about 1605 for the last
    // column, less the frame and any scroll bar. Widening one column takes that room from the
    // tracking number.
    for (int col = 0; col < 6; ++col) lvwEFT->setColumnWidth(col, Px(widths[col]));
    lvwEFT->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both gestures act on the current row. Without one, selectedRecord gives 0 and nothing
    // happens.
    connect(lvwEFT, &QTreeWidget::customContextMenuRequested, this, [this] {
        if (long n = selectedRecord()) EditRecord(n);
    });
    connect(lvwEFT, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (long n = selectedRecord()) DeleteRecord(n);
    });
    lvwEFT->hide();

    lstBalWindow = c.get<QListWidget>("lstBalWindow");
    // In this mode a plain click switches one row on or off, so several categories can be gathered
    // without holding Ctrl or Shift.
    lstBalWindow->setSelectionMode(QAbstractItemView::MultiSelection);
    lstBalWindow->setFont(QFont("Courier New", 9));
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss the right click that confirms the run.
    lstBalWindow->viewport()->installEventFilter(this);
    lstBalWindow->hide();

    cmdEsc = c.get<QPushButton>("cmdEsc");
    connect(cmdEsc, &QPushButton::clicked, this, [this] {
        // Esc works in two steps: the first press puts away a visible account tree, and the next
        // one leaves the window. keyPressEvent follows the same rule for the key.
        if (lvwEFT->isVisible()) hideList();
        else Exit();
    });
    setFixedSize(Px(9070), Px(5875));
    KeepFixedSize(*this);
}

void frmEFT::hideList() {
    lvwEFT->hide();
    lblListAllAccounts->hide();
}

// The record number comes from the item's data and not from its row, since sorting moves rows
// around. Record numbers start at 1, which leaves 0 free to mean that no row is current.
long frmEFT::selectedRecord() const {
    QTreeWidgetItem* it = lvwEFT->currentItem();
    return it ? it->data(0, Qt::UserRole).toLongLong() : 0;
}

// Shows the tree and refills it from a fresh listing. A mode other than 1 or 2 is treated as list
// only. The category list is hidden because it lies over the same area.
void frmEFT::ListAllAccounts(int mode) {
    lstBalWindow->hide();
    lvwEFT->clear();
    lvwEFT->setEnabled(true);
    lvwEFT->show();
    const EFTListMode listMode = mode == 1 ? EFTListMode::Clipboard : mode == 2 ? EFTListMode::Print : EFTListMode::ListOnly;
    const EFTListing l = RunDialogue(RunEFTListing(rs_, listMode), rs_);
    recount();
    // Sorting is off while rows are added, because a sorted tree may move an item as soon as its
    // text is set and would sort again and again. Switching it back on sorts the finished rows
    // once.
    lvwEFT->setSortingEnabled(false);
    for (const auto& r : l.Rows) {
        auto* it = new QTreeWidgetItem(lvwEFT);
        it->setText(0, QString::number(r.RecNo));
        // Kept as a number for selectedRecord, so that editing and deleting do not have to parse
        // the visible text.
        it->setData(0, Qt::UserRole, static_cast<qlonglong>(r.RecNo));
        it->setText(1, qs(r.AccountName));
        it->setText(2, qs(r.HolderName));
        it->setText(3, qs(r.KeyText));
        it->setText(4, qs(r.AccountText));
        it->setText(5, qs(r.AccountType));
        it->setText(6, qs(r.RoutingNumber));
    }
    lvwEFT->setSortingEnabled(true);
    lblListAllAccounts->show();
}

void frmEFT::NewRecord() {
    hideList();
    // Blocks this window while the record is being entered. frmEFTRecord::closeEvent lifts the
    // block, so a new way out of that window must still pass through closeEvent.
    setEnabled(false);
    // Record number 0 asks for a new record, while EditRecord passes a number from 1 upwards.
    auto* w = new frmEFTRecord(rs_, *this, 0);
    ShowModeless(w, 520);
}

void frmEFT::EditRecord(long recNo) {
    hideList();
    setEnabled(false);
    auto* w = new frmEFTRecord(rs_, *this, recNo);
    ShowModeless(w, 520);
}

void frmEFT::DeleteRecord(long recNo) {
    // The tree is rebuilt only when a record was really deleted. Record numbers are positions in
    // the account list, so the rows on screen must be read again before another one is picked.
    if (RunDialogue(DeleteEFTAccount(rs_, recNo), rs_)) {
        setWindowTitle(qs("Electronic Funds Transfer Operations - " + std::to_string(CountRecords(rs_)) + " Records"));
        ListAllAccounts(0);
    }
}

// First half of a global run: it starts the run and offers the categories. The run object is a
// member because it must outlive this call, until the right click brings ConfirmGlobalRun.
// Starting again replaces a run that was still waiting.
void frmEFT::PostGlobalEFTPayments() {
    hideList();
    run_ = std::make_unique<GlobalEFTRun>(rs_);
    if (!RunDialogue(run_->start(), rs_)) {
        // A run that did not start is dropped, so a later right click finds nothing to confirm.
        run_.reset();
        return;
    }
    lstBalWindow->clear();
    for (const auto& line : run_->categoryLines()) lstBalWindow->addItem(qs(line));
    lstBalWindow->show();
}

// Second half of the global run. It does nothing when no run is waiting, and dropping the run at
// the end means each one is confirmed at most once.
void frmEFT::ConfirmGlobalRun() {
    if (!run_) return;
    std::vector<int> selected;
    // Rows count from 0 and the run's categories from 1, so selecting the first and fourth rows
    // passes 1 and 4. With nothing selected an empty list is passed, and confirm has to deal with
    // it.
    for (int i = 0; i < lstBalWindow->count(); ++i)
        if (lstBalWindow->item(i)->isSelected()) selected.push_back(i + 1);
    lstBalWindow->hide();
    RunDialogue(run_->confirm(selected), rs_);
    run_.reset();
}

void frmEFT::GoBack() {
    hideList();
    RunDialogue(GoBackToRestorePoint(rs_), rs_);
}

void frmEFT::Exit() {
    // Makes closeEvent take the route back to the opener and not the one used by the two record
    // display items.
    leaving_ = false;
    close();
}

bool frmEFT::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstBalWindow->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The press is consumed here. If it went on to the list, it could change the selection
        // that is being confirmed.
        ConfirmGlobalRun();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmEFT::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (lvwEFT->isVisible()) hideList();
        else Exit();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmEFT::closeEvent(QCloseEvent* e) {
    // A close from the title bar also lands here with leaving_ false, so it returns to the opener
    // just as Exit does. CallerKind is read now and not when the window opened, so it must keep
    // its value while the window is up.
    if (!leaving_) {
        // Back to the window that opened this one.
        if (rs_.CallerKind == "S1") rs_.Windows.reEnable("frmSRD");
        else if (rs_.CallerKind == "F1") rs_.Windows.reEnable("frmFRD");
        else rs_.Windows.reEnable("frmMainMenu");
    }
    QMainWindow::closeEvent(e);
}

// ---- New / Edit EFT Record ----

frmEFTRecord::frmEFTRecord(RunState& rs, frmEFT& owner, long recNo)
    : QMainWindow(&owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs), owner_(owner),
      recNo_(recNo) {
    // A record number above 0 means editing, and 0 means a new record. That one test decides the
    // object name, caption, help text, loaded values and box colours.
    setObjectName(recNo > 0 ? "frmEditEFTRecord" : "frmNewEFTRecord");
    const auto all = ReadEFTAccounts(rs_);
    // Counted once at opening and later handed to SaveEFTEntry. With 12 accounts on file, a new
    // record is captioned #13.
    count_ = static_cast<long>(all.size());
    setWindowTitle(qs(recNo > 0 ? "Edit EFT Record #" + std::to_string(recNo)
                                : "New EFT Record #" + std::to_string(count_ + 1)));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The last-name-first order is asked for only when an existing record is edited under
    // processor setting 1. A new record asks for the first name first under either setting.
    const bool lastFirst = recNo > 0 && rs_.settingNumber(Setting::EFTProcessor) == 1;
    const std::string dashes = "   " + std::string(119, '-');
    const std::string holderLine = lastFirst
                                       ? "   Enter the Account Holder's Name as: [LastName FirstName].  Example: [Doe Jane]"
                                       : "   Enter the Account Holder's Name as: [FirstName LastName].  Example: [Jane Doe]";
    const std::string keyLine1 = recNo > 0 ? "   Enter Student or Family Number as in the following examples:"
                                           : "   Enter Student or Family Number as in the following examples: (not starting with zero)";
    const std::string keyLine2 = "   Student 26 as [S26]          Family 108 as [F108]          Student 1896 as [S1896]";
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblHelp", 120, 60, 9900, 1800},
        {K::Label, "", 120, 1950, 2820, 300, "Stud/Fam Number:"},
        {K::TextBox, "txtStFmNum", 3000, 1950, 3900, 300, "", "", 0, 6},
        {K::Label, "lblStudFamName", 7050, 1950, 3000, 300},
        {K::Label, "lblAccountHolderName", 120, 2310, 2820, 300, "Account Holder Name:"},
        {K::TextBox, "txtAccountHolderName", 3000, 2310, 3900, 300, "", "", 0, 40},
        {K::Label, "", 120, 2670, 2820, 300, "Bank Routing Number:"},
        {K::TextBox, "txtBankRoutingNumber", 3000, 2670, 3900, 300, "", "", 0, 9},
        {K::Label, "", 120, 3030, 2820, 300, "Bank Account Number:"},
        {K::TextBox, "txtBankAccountNumber", 3000, 3030, 3900, 300, "", "", 0, 20},
        {K::Button, "OKButton", 5700, 3480, 1200, 420, "Save"},
        {K::Button, "CancelButton", 7050, 3480, 1200, 420, "Esc"},
    };
    const BuiltControls c = BuildControls(*client, rows);
    auto* lblHelp = c.get<QLabel>("lblHelp");
    if (recNo > 0)
        lblHelp->setText(qs(JoinLines({"", holderLine, dashes, "   Enter the Bank Routing Number as nine numbers.", dashes,
                                       keyLine1, keyLine2, dashes,
                                       "   When finished, double-check for accuracy, and then click Save."})));
    else
        lblHelp->setText(qs(JoinLines({"", keyLine1, keyLine2, dashes, holderLine, dashes,
                                       "   Enter the Bank Routing Number as nine numbers.", dashes,
                                       "   When finished, double-check for accuracy, and then click Save."})));
    txtStFmNum = c.get<QLineEdit>("txtStFmNum");
    lblStudFamName = c.get<QLabel>("lblStudFamName");
    txtAccountHolderName = c.get<QLineEdit>("txtAccountHolderName");
    txtAccountHolderName->setToolTip(lastFirst ? " Enter LastName then FirstName " : " Enter FirstName then LastName ");
    c.get<QLabel>("lblAccountHolderName")->setToolTip(lastFirst ? " LastName then FirstName " : " FirstName then LastName ");
    txtBankRoutingNumber = c.get<QLineEdit>("txtBankRoutingNumber");
    txtBankAccountNumber = c.get<QLineEdit>("txtBankAccountNumber");
    for (QLineEdit* b : {txtStFmNum, txtAccountHolderName, txtBankRoutingNumber, txtBankAccountNumber}) b->installEventFilter(this);
    auto* ok = c.get<QPushButton>("OKButton");
    auto* cancel = c.get<QPushButton>("CancelButton");
    connect(ok, &QPushButton::clicked, this, &frmEFTRecord::Save);
    connect(cancel, &QPushButton::clicked, this, &frmEFTRecord::Cancel);
    connect(txtStFmNum, &QLineEdit::editingFinished, this, &frmEFTRecord::keyLeft);
    // textEdited fires for the user's typing and pasting but not for setText or clear, so loading
    // a record does not run this check and clearing the box does not call it again. One refused
    // character empties the whole box.
    connect(txtBankRoutingNumber, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Characters beyond ASCII are tested as 'x', because narrowing them to char could turn
        // them into some other character.
        for (QChar c : t)
            if (!RoutingKeyAllowed(static_cast<char>(c.unicode() < 128 ? c.unicode() : 'x'))) {
                rs_.ui().beep();
                txtBankRoutingNumber->clear();
                return;
            }
    });
    // Record numbers start at 1 and the vector at 0, so record 5 is all[4]. A number past the end
    // loads nothing and leaves the boxes empty.
    if (recNo > 0 && static_cast<std::size_t>(recNo) <= all.size()) {
        const EFTAccountRecord& r = all[static_cast<std::size_t>(recNo - 1)];
        txtAccountHolderName->setText(qs(Trim(r.HolderName)));
        txtBankRoutingNumber->setText(qs(Trim(r.RoutingNumber)));
        // The edit box is the one place the number is shown in clear.
        txtBankAccountNumber->setText(qs(r.clearNumber(rs_)));
        // Setting the text does not fire editingFinished, so the name beside the box comes from
        // the record and the key is not checked at this point.
        txtStFmNum->setText(qs(r.key()));
        lblStudFamName->setText(qs(Trim(r.AccountName)));
    }
    setFixedSize(Px(10200), Px(4185));
    KeepFixedSize(*this);
}

void frmEFTRecord::keyLeft() {
    // Closing the window can take the focus from the box and fire editingFinished. Once done_ is
    // set, that must not start a check with its messages.
    if (done_) return;
    auto name = RunDialogue(CheckEFTKeyBox(rs_, cp(txtStFmNum->text())), rs_);
    // The check has three outcomes: no value empties the box, an empty name leaves the label as it
    // is, and any other name is shown.
    if (!name) {
        txtStFmNum->clear();
        return;
    }
    if (!name->empty()) lblStudFamName->setText(qs(*name));
}

void frmEFTRecord::Save() {
    EFTEntry e{cp(txtAccountHolderName->text()), cp(txtBankRoutingNumber->text()), cp(txtBankAccountNumber->text()),
               cp(txtStFmNum->text()), cp(lblStudFamName->text())};
    EFTSaveResult r = RunDialogue(SaveEFTEntry(rs_, e, recNo_, count_), rs_);
    // Empty names the single box to be entered again. It is cleared and given the focus while the
    // other boxes keep their text, so the user corrects one item at a time.
    switch (r.Empty) {
    case EFTEntryBox::Holder: txtAccountHolderName->clear(); txtAccountHolderName->setFocus(); break;
    case EFTEntryBox::Routing: txtBankRoutingNumber->clear(); txtBankRoutingNumber->setFocus(); break;
    case EFTEntryBox::Account: txtBankAccountNumber->clear(); txtBankAccountNumber->setFocus(); break;
    case EFTEntryBox::Key: txtStFmNum->clear(); txtStFmNum->setFocus(); break;
    case EFTEntryBox::None: break;
    }
    // A successful save leaves by the same route as Esc, so done_ is set before the window closes.
    if (r.Saved) Cancel();
}

void frmEFTRecord::Cancel() {
    done_ = true;
    close();
}

bool frmEFTRecord::eventFilter(QObject* watched, QEvent* e) {
    // Enter is offered to EnterMovesOn first, and an event it takes goes no further.
    if (EnterMovesOn(*this, e)) return true;
    if (auto* b = qobject_cast<QLineEdit*>(watched)) {
        // The colours mark the box being typed in. The event still goes on to the base class,
        // because the box needs it for its own focus handling.
        if (e->type() == QEvent::FocusIn) b->setStyleSheet("background-color: #FFFFC0; color: red;");
        else if (e->type() == QEvent::FocusOut)
            b->setStyleSheet(recNo_ > 0 ? "background-color: white; color: #004000;" : "background-color: white; color: blue;");
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmEFTRecord::closeEvent(QCloseEvent* e) {
    // Set here as well as in Cancel, for a close that did not come through the buttons. The owner
    // is enabled before this window goes away, so that it can become active again.
    done_ = true;
    owner_.setEnabled(true);
    owner_.recount();
    QMainWindow::closeEvent(e);
}

// ---- opening ----

void OpenEFT(RunState& rs) {
    // CallerKind must be set before this call, because the window uses it on closing to find its
    // way back.
    auto* w = new frmEFT(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

bool OpenEFTFromRecordDisplay(RunState& rs, bool family) {
    // The checks run before anything is changed, so a refusal leaves CallerKind as it was and the
    // caller's own window still in charge.
    if (rs.ActiveYear == "0000-00") {
        rs.ui().message(family ? "The practice year does not have the EFT operation."
                               : "The practice year does not have EFT operation.",
                        MsgButtons::OK, MsgIcon::None, "Practice Year Problem");
        return false;
    }
    if (!rs.CardAccess) {
        ShowNoCardAccess(rs);
        return false;
    }
    if (rs.StudentCount <= 0) {
        ShowNoStudents(rs);
        return false;
    }
    rs.CallerKind = family ? "F1" : "S1";
    OpenEFT(rs);
    return true;
}

}  // namespace quill
