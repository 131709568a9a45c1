/*
 * Shows one income transaction at a time with its split over classes, lets a slot of that split be
 * edited, and shows class and master reports over the same window. ApportionBrowser holds the
 * current transaction and the slot being edited, ApportionReports makes the report lines, and the
 * window redraws from them after each step. An edit starts with a click on a slot and ends in
 * endEdit(), which also runs before a move to another transaction. Reports cover the grid and
 * block stepping until they are dismissed. Whichever way the window closes, closing_ makes sure
 * that the window to return to is enabled once.
 */
#include "posting/windows/frmApportion1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "books/TransactionFile.h"
#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/Apportion.h"
#include "posting/ApportionReports.h"
#include "posting/PostingRules.h"
#include "posting/Transactions.h"

namespace quill {

namespace {

// "3:05p".
std::string ShortTime(DateTime now) {
    // The part of the serial after the point is the time of day as a share of 24 hours. For
    // 0.62847 it gives 905 minutes after rounding, hence hour 15 and minute 5, shown as "3:05p".
    const double frac = now.serial - static_cast<double>(static_cast<long long>(now.serial));
    const int minutes = static_cast<int>(frac * 24 * 60 + 0.5);
    // The remainder matters in the last half minute of the day: rounding gives 1440 minutes, hour
    // 24, which must become hour 0 and show as "12:00a".
    const int h24 = (minutes / 60) % 24;
    const int m = minutes % 60;
    // Hours 0 and 12 both leave the remainder 0 and are written as 12: 0:07 is "12:07a" and 12:07
    // is "12:07p".
    const int h = h24 % 12 == 0 ? 12 : h24 % 12;
    return std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + (h24 < 12 ? "a" : "p");
}

void BoxColours(QLineEdit* box, bool focused) {
    box->setStyleSheet(focused ? "QLineEdit { background: rgb(255,255,227); color: #800000; }"
                               : "QLineEdit { background: #FFFFFF; color: #006400; }");
}

}  // namespace

// browser_ and reports_ exist before build() connects the handlers that use them.
// mnuDisplay_Click() comes last because it fills the labels and the grid that build() creates.
frmApportion1::frmApportion1(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), browser_(std::make_unique<ApportionBrowser>(rs)),
      reports_(std::make_unique<ApportionReports>(rs)) {
    setObjectName("frmApportion1");
    setWindowTitle(qs("Income Apportionment for " + rs.ActiveYear + rs.LocationSuffix));
    build();
    std::string help;
    for (const auto& l : ApportionHelpLines()) help += l + "\n";
    lblHelp->setText(qs(help));
    const DateTime now = rs_.pf.clock.now();
    Label4->setText(qs("Today is " + FormatDate(now, rs_.DateFormat) + " | " + ShortTime(now)));
    RegisterWindow(rs_.Windows, "frmApportion1", *this);
    mnuDisplay_Click();
}

// Takes the name out of the window list, so that rs_.Windows is not left with an entry for a
// window that is gone.
frmApportion1::~frmApportion1() { rs_.Windows.remove("frmApportion1"); }

void frmApportion1::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmApportion1Client");
    setCentralWidget(client);

    // GoTo menu.
    QMenu* goTo = menuBar()->addMenu("&GoTo");
    goTo->setObjectName("mnuGoTo");
    auto item = [this](QMenu* m, const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, m, caption, name, keys);
        return a;
    };
    // Opening this menu already dismisses a report and brings the grid and the entry boxes back,
    // before an item is chosen.
    connect(goTo, &QMenu::aboutToShow, this, [this] { hideReports(true); });
    mnuFind = item(goTo, "Find / Select A &Transaction", "mnuFind", QKeySequence("Ctrl+F"));
    connect(mnuFind, &QAction::triggered, this, &frmApportion1::cmdSelect_Click);
    mnuNext = item(goTo, "&Next Transaction", "mnuNext", QKeySequence("Ctrl+X"));
    connect(mnuNext, &QAction::triggered, this, &frmApportion1::cmdNext_Click);
    mnuPrevious = item(goTo, "&Previous Transaction", "mnuPrevious", QKeySequence("Ctrl+Z"));
    connect(mnuPrevious, &QAction::triggered, this, &frmApportion1::cmdPrevious_Click);
    goTo->addSeparator();
    connect(item(goTo, "&Student Record Display (SRD)", "mnuGoToSRD", QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            [this] { leaveTo("S"); });
    connect(item(goTo, "&Family Record Display (FRD)", "mnuGoToFRD", QKeySequence(Qt::Key_F6)), &QAction::triggered, this,
            [this] { leaveTo("F"); });
    connect(item(goTo, "Main &Window", "mnuGoToMain", QKeySequence("Ctrl+W")), &QAction::triggered, this,
            [this] { leaveTo(""); });
    goTo->addSeparator();
    connect(item(goTo, "Printer &Adjustment", "mnuPrinterAdjustment"), &QAction::triggered, this, [this] {
        // OpenedFrom is set and this window disabled before the other one opens, so both are in
        // place by the time open() runs.
        rs_.OpenedFrom = "Portion";
        setEnabled(false);
        frmNudge::open(rs_);
    });

    // Reports menu.
    QMenu* reports = menuBar()->addMenu("&Reports");
    reports->setObjectName("mnuOptions");
    // Unlike the GoTo menu, this one takes a report away without bringing the entry boxes and the
    // grid back; "Display Transaction Distributions" does that through mnuDisplay_Click().
    connect(reports, &QMenu::aboutToShow, this, [this] { hideReports(false); });
    connect(item(reports, "&Display Transaction Distributions", "mnuDisplay", QKeySequence("Ctrl+D")),
            &QAction::triggered, this, &frmApportion1::mnuDisplay_Click);
    QMenu* cls = reports->addMenu("&Class Income Report");
    cls->setObjectName("mnuClassReport");
    cls->menuAction()->setObjectName("mnuClassReport");
    // Stepping through transactions from the menu is off while a class report is being chosen.
    // classByMonth() and classByCategory() turn it on again if they end without lines and with
    // reportClass() at 0.
    connect(cls, &QMenu::aboutToShow, this, [this] {
        mnuNext->setEnabled(false);
        mnuPrevious->setEnabled(false);
        ListView1->hide();
    });
    connect(item(cls, "&1 Display by Month", "mnuDisplayClassByMonth"), &QAction::triggered, this,
            [this] { classByMonth(false); });
    connect(item(cls, "&2 Display by Tuition Category", "mnuDisplayClassByCategory"), &QAction::triggered, this,
            &frmApportion1::classByCategory);
    connect(item(cls, "&3 Print by Month", "mnuPrintClass"), &QAction::triggered, this, [this] { classByMonth(true); });
    QAction* printByCategory = item(cls, "&4 Print by Tuition Category", "mnuPrintClassByCategory");
    printByCategory->setEnabled(false);   // shown on screen only ("&2")
    QMenu* master = reports->addMenu("&Master Apportionment Report");
    master->setObjectName("mnuMasterReport");
    master->menuAction()->setObjectName("mnuMasterReport");
    connect(master, &QMenu::aboutToShow, this, [this] {
        reportMode_.clear();
        navigation(false);
    });
    connect(item(master, "&1 Display Only", "mnuDisplayMaster"), &QAction::triggered, this,
            [this] { masterReport(false); });
    connect(item(master, "&2 Print && Make ASCII File", "mnuPrintMaster"), &QAction::triggered, this,
            [this] { masterReport(true); });

    // Controls: two columns of header labels above the distribution grid, the entry boxes and
    // buttons beside it; the report list and the class grid show over the window when used.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblLabel(0)", 240, 120, 4500, 300},
        {K::Label, "lblLabel(1)", 4950, 120, 4500, 300},
        {K::Label, "lblLabel(2)", 240, 450, 4500, 300},
        {K::Label, "lblLabel(3)", 4950, 450, 4500, 300},
        {K::Label, "lblLabel(4)", 240, 780, 4500, 300},
        {K::Label, "lblLabel(5)", 4950, 780, 4500, 300},
        {K::Label, "lblLabel(6)", 240, 1110, 4500, 300},
        {K::Tree, "ListView1", 3750, 1655, 2130, 3890, "", "", 1},
        {K::TextBox, "txtClass", 6100, 1800, 1650, 360, "",
         " Enter The Class To Which You Wish To Apportionment Some Of This Transaction ", 2},
        {K::TextBox, "txtAmount", 6100, 2340, 1650, 360, "", " Enter The Amount You Wish To Apportion To The Above Class ", 3},
        {K::Button, "cmdSave", 6100, 2940, 780, 420, "&Save", "", 4},
        {K::Button, "cmdCancel", 6960, 2940, 780, 420, "&Cancel", "", 5},
        {K::Button, "cmdPrevious", 6100, 3750, 780, 420, "<", "", 6},
        {K::Button, "cmdNext", 6960, 3750, 780, 420, ">", "", 7},
        {K::Button, "cmdSelect", 6100, 4290, 3000, 420, "&Select Another Transaction", "", 8},
        {K::Button, "cmdEsc", 6100, 5700, 1650, 420, "Esc", "", 9},
        {K::Label, "lblHelp", 120, 1650, 3510, 4800},
        {K::Label, "Label4", 6100, 6300, 3000, 300},
        {K::List, "lstList1", 1500, 420, 6655, 5420},
        {K::Tree, "ListView2", 0, 0, 9450, 6255},
    };
    const BuiltControls c = BuildControls(*client, rows);
    // The seven labels are found by the names in the table and filled by position in
    // showTransaction(), so the table, this loop and the browser's header() must keep the same
    // count and order.
    for (int i = 0; i < 7; ++i) lblLabel[static_cast<std::size_t>(i)] = c.get<QLabel>(QString("lblLabel(%1)").arg(i));
    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setHeaderLabels({"Slot", "Class", "Amount"});
    ListView1->setRootIsDecorated(false);
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(8);
    ListView1->setFont(mono);
    // The three columns share the list's width, its vertical scroll bar beside them.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->resizeSection(0, 32);
    ListView1->header()->resizeSection(1, 39);
    ListView1->header()->resizeSection(2, 55);
    txtClass = c.get<QLineEdit>("txtClass");
    txtAmount = c.get<QLineEdit>("txtAmount");
    for (QLineEdit* b : {txtClass, txtAmount}) {
        // The boxes stay disabled until a slot is clicked. The event filter on them changes the
        // colours with the focus, checks the class and makes Enter move on.
        b->setEnabled(false);
        b->installEventFilter(this);
        BoxColours(b, false);
    }
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdPrevious = c.get<QPushButton>("cmdPrevious");
    cmdNext = c.get<QPushButton>("cmdNext");
    cmdSelect = c.get<QPushButton>("cmdSelect");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    lblHelp = c.get<QLabel>("lblHelp");
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4 = c.get<QLabel>("Label4");

    lstList1 = c.get<QListWidget>("lstList1");
    lstList1->setFont(mono);
    lstList1->hide();
    // Mouse presses on a list's items go to its viewport, not to the list widget, so the filter
    // has to sit there to see them.
    lstList1->viewport()->installEventFilter(this);
    ListView2 = c.get<QTreeWidget>("ListView2");
    ListView2->setRootIsDecorated(false);
    ListView2->setFont(mono);
    ListView2->setHeaderLabels({"Class", "SEPT", "OCT", "NOV", "DEC", "JAN", "FEB", "MARCH", "APRIL", "MAY", "JUNE",
                                "JULY", "AUG", "TOTAL"});
    ListView2->hide();

    setFixedSize(Px(9605), Px(7100));
    KeepFixedSize(*this);

    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { ListView1_Click(i); });
    // textEdited is sent for the user's typing only, not for clear(), so emptying a refused amount
    // does not run this handler again.
    connect(txtAmount, &QLineEdit::textEdited, this, [this] {
        if (!RunDialogue(browser_->changeAmount(cp(txtAmount->text())), rs_)) {
            txtAmount->clear();
            txtAmount->setFocus();
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmApportion1::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmApportion1::cmdCancel_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmApportion1::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmApportion1::cmdPrevious_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmApportion1::cmdSelect_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmApportion1::cmdEsc_Click);
}

// Redraws everything from the browser's current transaction. Column 0 must hold the plain slot
// number, because ListView1_Click() reads it back from there to start an edit. The old items are
// deleted by clear(), so no pointer to one may be kept across this call.
void frmApportion1::showTransaction() {
    const auto h = browser_->header();
    for (std::size_t i = 0; i < 7; ++i) lblLabel[i]->setText(qs(h[i]));
    ListView1->clear();
    for (const auto& r : browser_->rows())
        new QTreeWidgetItem(ListView1, {QString::number(r.Slot), qs(r.ClassText), qs(r.AmountText)});
    ListView1->show();
}

void frmApportion1::mnuDisplay_Click() {
    hideReports(true);
    mnuFind->setEnabled(true);
    mnuNext->setEnabled(true);
    mnuPrevious->setEnabled(true);
    // Goes to the first transaction; if that cannot be shown, the one the browser already has is
    // shown again.
    if (!browser_->show(1)) browser_->show(browser_->shown());
    showTransaction();
}

// Ends an edit without saving it. The browser drops its edit first, because disabling a box that
// has the focus makes it lose the focus, and the class check in eventFilter() must not start a
// dialogue then; it also tests that the box is enabled and a slot is being edited.
void frmApportion1::endEdit() {
    browser_->cancelEdit();
    for (QLineEdit* b : {txtClass, txtAmount}) {
        b->clear();
        b->setEnabled(false);
    }
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
}

void frmApportion1::ListView1_Click(QTreeWidgetItem* item) {
    if (!item) return;
    // If the browser refuses the slot, the boxes and buttons keep the state they had.
    if (!RunDialogue(browser_->startEdit(item->text(0).toInt()), rs_)) return;
    for (QWidget* w : std::initializer_list<QWidget*>{txtClass, txtAmount, cmdSave, cmdCancel}) w->setEnabled(true);
    txtClass->setFocus();
}

// Saves the typed class and amount to the slot being edited. Only a successful save ends the edit;
// after the other outcomes the boxes stay open for another try.
void frmApportion1::cmdSave_Click() {
    switch (RunDialogue(browser_->save(cp(txtClass->text()), cp(txtAmount->text())), rs_)) {
    case SlotSaveOutcome::Saved:
        showTransaction();
        endEdit();
        break;
    case SlotSaveOutcome::Refused:
        // Of the refused entries, only a negative amount is cleared, -5 for example. Otherwise the
        // text is left in place to be corrected.
        if (TypedAmount(cp(txtAmount->text())) < Money{}) {
            txtAmount->clear();
            txtAmount->setFocus();
        }
        break;
    case SlotSaveOutcome::NotSaved:
        break;
    }
}

void frmApportion1::cmdCancel_Click() { endEdit(); }

void frmApportion1::cmdNext_Click() {
    // The open edit is given up before the browser moves, so that a half-typed entry cannot be
    // saved into a slot of the next transaction.
    endEdit();
    browser_->next();
    showTransaction();
}

void frmApportion1::cmdPrevious_Click() {
    endEdit();
    browser_->previous();
    showTransaction();
}

void frmApportion1::cmdSelect_Click() {
    endEdit();
    RunDialogue(browser_->find(), rs_);
    // Redrawn whatever the search returned, so the screen matches the transaction the browser now
    // holds.
    showTransaction();
}

// Changes visibility only. A box that was disabled when a report hid it is still disabled when it
// comes back.
void frmApportion1::editControlsVisible(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtClass, txtAmount, cmdSave, cmdCancel}) w->setVisible(on);
}

// Switches stepping on or off in both places, the menu items and the buttons. hideReports()
// enables the buttons alone, which is why the code that dismisses a report follows it with
// navigation(true).
void frmApportion1::navigation(bool on) {
    mnuNext->setEnabled(on);
    mnuPrevious->setEnabled(on);
    for (QPushButton* b : {cmdNext, cmdPrevious, cmdSelect}) b->setEnabled(on);
    if (on) cmdNext->show();
}

void frmApportion1::hideReports(bool showEdit) {
    lstList1->hide();
    lstList1->clear();
    ListView2->hide();
    for (QPushButton* b : {cmdNext, cmdPrevious, cmdSelect}) b->setEnabled(true);
    if (showEdit) {
        editControlsVisible(true);
        ListView1->show();
    }
}

// Puts a text report over the window. The list shares its parent with the other controls and
// overlaps them, so it must be raised as well as shown. The three buttons go off so that the
// transaction cannot change behind the report.
void frmApportion1::showList(const std::vector<std::string>& lines) {
    editControlsVisible(false);
    ListView1->hide();
    lstList1->clear();
    for (const auto& l : lines) lstList1->addItem(qs(l));
    lstList1->show();
    lstList1->raise();
    for (QPushButton* b : {cmdNext, cmdPrevious, cmdSelect}) b->setEnabled(false);
}

void frmApportion1::classByMonth(bool print) {
    reportMode_ = print ? "P" : "D";
    // An empty result means there is nothing to show, and the list is left alone.
    if (auto lines = RunDialogue(reports_->classByMonth(print), rs_)) return showList(*lines);
    if (reports_->reportClass() == 0) {
        mnuNext->setEnabled(true);
        mnuPrevious->setEnabled(true);
        navigation(true);
    }
}

void frmApportion1::classByCategory() {
    if (auto lines = RunDialogue(reports_->classByCategory(), rs_)) return showList(*lines);
    if (reports_->reportClass() == 0) navigation(true);
}

void frmApportion1::masterReport(bool print) {
    reportMode_ = print ? "P" : "D";
    // The report is fetched before the screen is touched, so a dialogue that gives no rows leaves
    // the grid as it was.
    auto rows = RunDialogue(reports_->master(print), rs_);
    if (!rows) return;
    ListView1->hide();
    ListView2->clear();
    for (const auto& r : *rows) {
        // The cells go into the columns by position: the class, then the months from September to
        // August, then the total, 14 in all.
        QStringList cells;
        for (const auto& c : r) cells << qs(c);
        new QTreeWidgetItem(ListView2, cells);
    }
    ListView2->show();
    // The entry boxes are not hidden here as they are in showList(); the raised grid starts at the
    // top left corner and covers them.
    ListView2->raise();
    for (QPushButton* b : {cmdNext, cmdPrevious, cmdSelect}) b->setEnabled(false);
}

void frmApportion1::cmdEsc_Click() {
    // Esc works in two stages: with a report up it goes back to the transaction, and only without
    // one does it leave the window.
    if (lstList1->isVisible() || ListView2->isVisible()) {
        hideReports(true);
        navigation(true);
        showTransaction();
        return;
    }
    leaveTo(rs_.CallerKind);
}

// Closes this window and enables the one that callerKind names: "S" the student record, "F" the
// family record, anything else the main window. If that record window is not open, the main window
// is enabled instead, so the user is never left with disabled windows only.
void frmApportion1::leaveTo(const std::string& callerKind) {
    if (closing_) return;
    // Set before close(), because closeEvent() would otherwise choose and enable a window a second
    // time.
    closing_ = true;
    // cmdEsc_Click() passes rs_.CallerKind itself, so this may assign the string to itself; that
    // changes nothing, and callerKind can still be read below.
    rs_.CallerKind = callerKind;
    const std::string where = callerKind == "S" ? "frmSRD" : callerKind == "F" ? "frmFRD" : "frmMainMenu";
    if (rs_.Windows.has(where)) rs_.Windows.reEnable(where);
    else rs_.Windows.reEnable("frmMainMenu");
    close();
}

bool frmApportion1::eventFilter(QObject* watched, QEvent* e) {
    // The list is tested first because build() puts this filter on the entry boxes before it
    // fetches the list, and events can arrive in between. A press anywhere on the report list
    // dismisses it.
    if (lstList1 && watched == lstList1->viewport() && e->type() == QEvent::MouseButtonPress) {
        hideReports(true);
        navigation(true);
        return false;
    }
    if (watched == txtClass || watched == txtAmount) {
        auto* box = static_cast<QLineEdit*>(watched);
        switch (e->type()) {
        case QEvent::FocusIn: BoxColours(box, true); break;
        case QEvent::FocusOut: {
            BoxColours(box, false);
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // The class is checked when the user moves on within the window during an edit.
            // Switching to another window or opening a menu does not count as leaving the box, and
            // moving to Cancel is let through so that an edit with a wrong class can still be
            // given up.
            if (box == txtClass && !checking_ && !closing_ && txtClass->isEnabled() && browser_->editedSlot() > 0 &&
                reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                focusWidget() != cmdCancel) {
                // The dialogue and the setFocus() below move the focus themselves; the flag keeps
                // those changes from starting a second check inside the first.
                checking_ = true;
                if (!RunDialogue(browser_->leaveClass(cp(txtClass->text())), rs_)) {
                    txtClass->clear();
                    txtClass->setFocus();
                }
                checking_ = false;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter acts like Tab. The key is swallowed here, and when it moves the focus out of
            // txtClass, the class check above runs.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            // Keys without text, such as the arrows, and Tab are not characters of a class and go
            // through unchecked.
            if (box == txtClass && !k->text().isEmpty() && k->key() != Qt::Key_Tab) {
                // Backspace is passed as '\b', so the browser can tell it from a typed character.
                // A character outside Latin-1 becomes 0.
                const char c = k->key() == Qt::Key_Backspace ? '\b' : k->text().at(0).toLatin1();
                if (!RunDialogue(browser_->classKeyAllowed(c), rs_)) {
                    // A refused key empties the whole box, not just the last character, and the
                    // key itself is dropped.
                    txtClass->clear();
                    return true;
                }
            }
            break;
        }
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmApportion1::mousePressEvent(QMouseEvent* e) {
    if (lstList1->isVisible()) {
        lstList1->hide();
        lstList1->clear();
        editControlsVisible(true);
    }
    QMainWindow::mousePressEvent(e);
}

void frmApportion1::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Serves a close that did not come through leaveTo(), such as the title bar's. It makes the same
// choice of window from CallerKind, which it leaves unchanged.
void frmApportion1::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        const std::string& k = rs_.CallerKind;
        const std::string where = k == "S" ? "frmSRD" : k == "F" ? "frmFRD" : "frmMainMenu";
        if (rs_.Windows.has(where)) rs_.Windows.reEnable(where);
        else rs_.Windows.reEnable("frmMainMenu");
    }
    QMainWindow::closeEvent(e);
}

void OpenApportion(RunState& rs, QWidget* opener) {
    // A file that cannot be opened counts as having no transactions, so a count left from earlier
    // cannot let the window open.
    if (!OpenTransFile(rs)) rs.TransCount = 0;
    // The test applies only when an opener is given: with a count of 1 it gets the message, with 2
    // the window opens. Without an opener the window opens whatever the count.
    if (opener && rs.TransCount < 2) {
        rs.ui().beep();
        rs.ui().message("You do not have enough Income Transactions to open this Window.", MsgButtons::OK,
                        MsgIcon::None, "Income Apportion Window");
        // The opener is enabled again here because no window was created whose closing would do
        // it.
        opener->setEnabled(true);
        return;
    }
    auto* w = new frmApportion1(rs);
    // Qt deletes the window once it has closed, which also runs the destructor that takes it off
    // the window list; w must not be kept beyond this function.
    w->setAttribute(Qt::WA_DeleteOnClose);
    PlaceCentred(*w, -90, 10);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace quill
