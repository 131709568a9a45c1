/*
 * Shows the charges and payments of one account with their totals and leads from there to posting,
 * changing, printing and mailing them. The constructor lays out the window and registers it in
 * rs_.Windows but lists nothing; rebuild reads the account and fills the list, and runs again
 * after whatever may have changed the ledger. Posting windows open with this one disabled and
 * OpenedFrom set to "Ledger", and reEnable undoes both. Reports are put together from the rows as
 * they stand on screen. Closing goes through close_, which decides whether the opener is enabled
 * again.
 */
#include "posting/windows/frmAcctLedger.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "common/Files.h"
#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/frmSelectDate.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/windows/LedgerEntry.h"
#include "posting/windows/frmChangeCharge.h"
#include "posting/windows/frmChangePayment.h"

namespace quill {

namespace {

// Twips. Narrowed, the list ends at 15 + 6790 = 6805, just short of the balance panel at 6840; at
// full width it ends at 9525, inside the window's 9545.
constexpr int ListFull = 9510;
constexpr int ListBeside = 6790;
constexpr int ListHeight = 3735;
// Both arrays are indexed by column, so they must keep the order of the Col constants. The widths
// add up to 16209 twips, more than the list's 9510, so the list scrolls sideways.
const int ColumnWidths[LedgerColumnCount] = {529, 1764, 2469, 1411, 1411, 1746, 1587, 2646, 2646};
const char* ColumnHeadings[LedgerColumnCount] = {"", "Date", "Category", "Charge", "Paid", "Total Paid", "Method",
                                                 "Reference", "Memo"};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Names and amounts are shown as typed; with automatic detection Qt could take text that looks
    // like markup for rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QAction* MakeAction(QObject* parent, const char* name, const char* caption) {
    auto* a = new QAction(QString::fromUtf8(caption), parent);
    a->setObjectName(name);
    return a;
}

}  // namespace

// The window is empty until its caller runs rebuild, which may put up a message and so is kept out
// of the constructor.
frmAcctLedger::frmAcctLedger(RunState& rs, std::string openerWindow, QWidget* parent)
    : QMainWindow(parent), rs_(rs), opener_(std::move(openerWindow)), account_(ShownAccount(rs)) {
    setObjectName("frmAcctLedger");
    setWindowTitle(qs(LedgerCaption(account_)));

    // The menu bar.
    QMenuBar* bar = menuBar();
    mnuCharge = MakeAction(this, "mnuCharge", "&Charge");
    mnuPayment = MakeAction(this, "mnuPayment", "&Pay");
    mnuAdjustment = MakeAction(this, "mnuAdjustment", "&Adjust          ");
    mnuBalances = MakeAction(this, "mnuBalances", "&Balances");
    mnuDeleteAllCharges = MakeAction(this, "mnuDeleteAllCharges", "&Delete All Charges");
    mnuChangeStatus = MakeAction(this, "mnuChangeStatus", "Change &Status");
    for (QAction* a : {mnuCharge, mnuPayment, mnuAdjustment, mnuBalances, mnuDeleteAllCharges, mnuChangeStatus})
        bar->addAction(a);
    mnuPrintEMailAll = bar->addMenu("P&rint/E-Mail");
    mnuPrintEMailAll->setObjectName("mnuPrintEMailAll");
    mnuPrintEMailAll->menuAction()->setObjectName("mnuPrintEMailAll");
    mnuEMailEntireLedger = MakeAction(this, "mnuEMailEntireLedger", "&1 E-Mail Entire Ledger");
    mnuPrintEntireLedger = MakeAction(this, "mnuPrintEntireLedger", "&2 Print Entire Ledger");
    mnuHelpPrintEMailAll = MakeAction(this, "mnuHelpPrintEMailAll", "Help");
    mnuEMailSelected = MakeAction(this, "mnuEMailSelected", "&3 E-Mail Selected Items");
    mnuPrintSelected = MakeAction(this, "mnuPrintSelected", "&4 Print Selected Items");
    mnuHelpPrintEMailSelected = MakeAction(this, "mnuHelpPrintEMailSelected", "Help");
    mnuPrintEMailAll->addAction(mnuEMailEntireLedger);
    mnuPrintEMailAll->addAction(mnuPrintEntireLedger);
    mnuPrintEMailAll->addAction(mnuHelpPrintEMailAll);
    mnuPrintEMailAll->addSeparator()->setObjectName("mnuzxxz");
    mnuPrintEMailAll->addAction(mnuEMailSelected);
    mnuPrintEMailAll->addAction(mnuPrintSelected);
    mnuPrintEMailAll->addAction(mnuHelpPrintEMailSelected);
    mnuHelp = MakeAction(this, "mnuHelp", "&Help");
    bar->addAction(mnuHelp);

    // The posting items need their windows.
    const LedgerWindowHooks& hooks = LedgerHooks(rs_);
    const std::pair<QAction*, bool> posting[] = {
        {mnuCharge, bool(hooks.OpenCharge)}, {mnuPayment, bool(hooks.OpenPayment)}, {mnuAdjustment, bool(hooks.OpenAdjust)}};
    for (auto [a, connected] : posting) {
        a->setEnabled(connected);
        if (!connected) a->setToolTip("Not available yet: its window is not built.");
    }

    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The menu bar takes its height from the same window, so it is added to the 5730 twips that
    // the controls are laid out for.
    setFixedSize(Px(9545), Px(5730) + bar->sizeHint().height());

    using K = ControlKind;
    // Rows ending in "Label2" are children of that panel, so their positions count from its corner
    // and not from the window's.
    static const ControlRow rows[] = {
        {K::Tree, "ListView1", 15, 60, ListFull, ListHeight},
        // The note shown in the list's place when the account has nothing to list.
        {K::Label, "lblInsteadOfListView", 30, 420, 9360, 3735, " Quillastep can find no charges or payments for this ledger.",
         " There Are No Charges Or Payments For This Account "},
        // The balance panel beside the narrowed list, reaching below it to hold its 20 lines.
        {K::Label, "Label1", 6840, 60, 2655, 4095, "",
         " These Are The Balances In Each Category - Note: An Amount In Parentheses Is A Credit "},
        {K::Panel, "Label2", 60, 4185, 4950, 840, "", " Right-Click For Calculator "},
        {K::Label, "Label3", 60, 60, 4830, 270, "  Total Charges  - Total Payments  =   Balance", "", 0, 0, "Label2"},
        {K::Label, "lblTotalCharges", 60, 390, 1500, 330, "", "", 0, 0, "Label2"},
        {K::Label, "lblTotalPayments", 1680, 390, 1500, 330, "", "", 0, 0, "Label2"},
        {K::Label, "lblBalance", 3300, 390, 1500, 330, "", " Check Category Balances ", 0, 0, "Label2"},
        {K::Label, "lblCurrentTuition", 5160, 4185, 4290, 300},
        {K::Label, "lblInfo", 5160, 4545, 2250, 960},
        {K::Label, "lblIncDate", 7500, 4545, 1800, 510, "", " Double-Click To Change The Income Posting Date "},
        {K::Button, "btnEsc", 8280, 5115, 1170, 390, "Esc", "Close Window"},
    };
    const BuiltControls c = BuildControls(*central, rows);
    auto label = [&c](const char* name) {
        auto* l = c.get<QLabel>(name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };

    ListView1 = c.get<QTreeWidget>("ListView1");
    ListView1->setColumnCount(LedgerColumnCount);
    QStringList headings;
    for (const char* h : ColumnHeadings) headings << h;
    ListView1->setHeaderLabels(headings);
    for (int col = 0; col < LedgerColumnCount; ++col) ListView1->setColumnWidth(col, Px(ColumnWidths[col]));
    for (int col : {ColCharge, ColPaid, ColTotalPaid})
        ListView1->headerItem()->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    // Every heading click sorts by that column, ascending (a second click does not reverse it).
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Kept so that rebuild sorts the new rows by the column the user picked last.
        sortColumn_ = column;
        ListView1->sortItems(sortColumn_, Qt::AscendingOrder);
    });
    QFont mono("Courier New");
    mono.setPointSizeF(8.25);
    ListView1->setFont(mono);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);

    lstPrint = new QListWidget(central);
    lstPrint->setObjectName("lstPrint");
    lstPrint->setSortingEnabled(true);
    lstPrint->hide();

    lblInsteadOfListView = label("lblInsteadOfListView");
    // The right margin set below is the label's right edge, 30 + 9360 = 9390, less the panel's
    // left edge, 6840: 2550 twips stay free of words.
    lblInsteadOfListView->setAlignment(Qt::AlignCenter);
    // Its words centred left of the balance panel, which may show beside them.
    lblInsteadOfListView->setContentsMargins(0, 0, Px(9390 - 6840), 0);
    lblInsteadOfListView->hide();

    Label1 = label("Label1");
    QFont panel("Courier New");
    panel.setPointSizeF(8.25);
    panel.setBold(true);
    Label1->setFont(panel);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBackground(*Label1, QColor(255, 255, 225));
    Label1->hide();

    Label2 = c.get<QFrame>("Label2");
    Label3 = label("Label3");
    lblTotalCharges = label("lblTotalCharges");
    lblTotalPayments = label("lblTotalPayments");
    lblBalance = label("lblBalance");
    for (QLabel* l : {lblTotalCharges, lblTotalPayments, lblBalance}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Each figure under its heading's words.
    PlaceUnderHeading(*Label3, {{"Total Charges", lblTotalCharges}, {"- Total Payments", lblTotalPayments}, {"Balance", lblBalance}});

    lblCurrentTuition = label("lblCurrentTuition");
    lblInfo = label("lblInfo");
    lblIncDate = label("lblIncDate");
    btnEsc = c.get<QPushButton>("btnEsc");
    btnEsc->setAutoDefault(false);

    connect(mnuCharge, &QAction::triggered, this, &frmAcctLedger::mnuCharge_Click);
    connect(mnuPayment, &QAction::triggered, this, &frmAcctLedger::mnuPayment_Click);
    connect(mnuAdjustment, &QAction::triggered, this, &frmAcctLedger::mnuAdjustment_Click);
    connect(mnuBalances, &QAction::triggered, this, &frmAcctLedger::mnuBalances_Click);
    connect(mnuDeleteAllCharges, &QAction::triggered, this, &frmAcctLedger::mnuDeleteAllCharges_Click);
    connect(mnuChangeStatus, &QAction::triggered, this, &frmAcctLedger::mnuChangeStatus_Click);
    // aboutToShow comes before the menu is visible, so the handler has dealt with the ledger
    // folder before a print or mail item can be picked.
    connect(mnuPrintEMailAll, &QMenu::aboutToShow, this, &frmAcctLedger::mnuPrintEMailAll_Click);
    connect(mnuEMailEntireLedger, &QAction::triggered, this, &frmAcctLedger::mnuEMailEntireLedger_Click);
    connect(mnuPrintEntireLedger, &QAction::triggered, this, &frmAcctLedger::mnuPrintEntireLedger_Click);
    connect(mnuEMailSelected, &QAction::triggered, this, &frmAcctLedger::mnuEMailSelected_Click);
    connect(mnuPrintSelected, &QAction::triggered, this, &frmAcctLedger::mnuPrintSelected_Click);
    connect(mnuHelpPrintEMailAll, &QAction::triggered, this,
            [this] { help(2509, 2533, "Print / E-Mail This Complete Account Ledger"); });
    connect(mnuHelpPrintEMailSelected, &QAction::triggered, this,
            [this] { help(2477, 2508, "Print / E-Mail Part Of This Account Ledger"); });
    connect(mnuHelp, &QAction::triggered, this, [this] { help(1769, 1784, "The Student / Family Account Ledger"); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { ListView1_DblClick(item); });
    connect(ListView1, &QTreeWidget::customContextMenuRequested, this, [this] { mnuCalc_click(); });
    connect(btnEsc, &QPushButton::clicked, this, &frmAcctLedger::btnEsc_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, lblBalance, lblTotalCharges,
                                                      lblTotalPayments, lblInfo, lblIncDate, central})
        w->installEventFilter(this);

    lblCurrentTuition->setText(qs(CurrentTuitionText(account_)));
    FitText(*lblCurrentTuition);
    lblIncDate->setText(qs(IncomeDateLabelText(rs_)));

    // Both hooks capture this, so the registration must not outlive the window; the destructor
    // removes it. Through them other windows can enable the ledger again or change its income-date
    // label by name.
    rs_.Windows.add("frmAcctLedger",
                    OpenWindowHooks{[this] { reEnable(); },
                                    [this](const std::string& control, const std::string& caption, bool) {
                                        if (control == "lblIncDate") lblIncDate->setText(qs(caption));
                                    }});
}

frmAcctLedger::~frmAcctLedger() { rs_.Windows.remove("frmAcctLedger"); }

void frmAcctLedger::rebuild() {
    rs_.ui().setBusy(true);
    // Read again because a posting or a status change may have altered the account since the
    // window opened.
    account_ = ShownAccount(rs_);
    lblInsteadOfListView->hide();
    lblInfo->setText(qs(LedgerInfoText()));
    // Replaces the rows that references and item indexes point into, so nothing taken from the
    // former listing_ may be used after this.
    listing_ = RunDialogue(ListLedger(rs_, account_), rs_);

    ListView1->clear();
    lstPrint->clear();
    for (std::size_t i = 0; i < listing_.Rows.size(); ++i) {
        const LedgerRow& row = listing_.Rows[i];
        auto* item = new QTreeWidgetItem(ListView1);
        for (int c = 0; c < LedgerColumnCount; ++c) item->setText(c, qs(row.Columns[static_cast<std::size_t>(c)]));
        for (int c : {ColCharge, ColPaid, ColTotalPaid}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Each rebuild starts with no row checked, so a selection made for printing or mailing
        // does not survive one.
        item->setCheckState(0, Qt::Unchecked);
        // The row's index in listing_.Rows travels with the item. After a sort the item at
        // position 0 may carry index 5, and report and ListView1_DblClick still find the right
        // row.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        lstPrint->addItem(qs(row.PrintLine));
    }
    ListView1->sortItems(sortColumn_, Qt::AscendingOrder);

    lblTotalCharges->setText(qs(listing_.totalChargesText()));
    lblTotalPayments->setText(qs(listing_.totalPaymentsText()));
    lblBalance->setText(qs(listing_.balanceText()));
    Label3->setText(listing_.Incomplete ? "  Total Charges  - Total Payments  =   Balance   (incomplete)"
                                        : "  Total Charges  - Total Payments  =   Balance");
    // Renewed even while the panel is hidden, so mnuBalances_Click has only to show it.
    Label1->setText(qs(RunDialogue(BalancePanelText(rs_), rs_)));
    rs_.ui().setBusy(false);

    // Comes after setBusy(false), so the message does not appear while the program is marked busy.
    if (listing_.Rows.empty()) {
        if (rs_.SharedWindows.closeBusy) rs_.SharedWindows.closeBusy(rs_);
        ListView1->hide();
        lblInsteadOfListView->show();
        rs_.ui().message("There are no transactions to display.", MsgButtons::OK, MsgIcon::None, "Income Information");
    } else {
        // Needed after an earlier empty listing hid the list, for instance once the first charge
        // has been posted.
        ListView1->show();
    }
}

void frmAcctLedger::reEnable() {
    setEnabled(true);
    // Must be emptied on return: while it reads "Ledger", close_ would not enable the record
    // display.
    rs_.OpenedFrom.clear();
    rebuild();
    raise();
    activateWindow();
}

LedgerReport frmAcctLedger::report() const {
    // Only the account's heading parts come from here, as the listing passed is empty. Totals are
    // then copied from the labels and rows from the list, so the report follows the order and
    // check marks on screen.
    LedgerReport r = MakeLedgerReport(account_, LedgerListing{});
    r.TotalCharges = cp(lblTotalCharges->text());
    r.TotalPayments = cp(lblTotalPayments->text());
    r.Balance = cp(lblBalance->text());
    r.Incomplete = listing_.Incomplete;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const auto k = static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt());
        // Skips an item whose index does not fit the present listing instead of reading past its
        // end.
        if (k >= listing_.Rows.size()) continue;
        const LedgerRow& row = listing_.Rows[k];
        r.Rows.push_back(LedgerReportRow{row.Columns, row.PrintLine, item->checkState(0) == Qt::Checked});
    }
    return r;
}

// The balance panel and lblInfo are shown in turn, never together. Only the width of the list
// changes.
void frmAcctLedger::showPanel(bool show) {
    Label1->setVisible(show);
    lblInfo->setVisible(!show);
    // The list narrows to make room for the balance panel beside it, and widens again when it goes.
    ListView1->resize(Px(show ? ListBeside : ListFull), ListView1->height());
}

void frmAcctLedger::help(int first, int last, const char* title) {
    ShowHelpTopic(rs_, first, last, title);
    rebuild();
}

void frmAcctLedger::openPosting(const std::function<void(RunState&)>& open) {
    // Checked before anything is changed: an unconnected hook or another CallerKind leaves the
    // ledger enabled and OpenedFrom as it was.
    if (!open || (rs_.CallerKind != "S" && rs_.CallerKind != "F")) return;
    showPanel(false);
    // OpenedFrom is set and the window disabled before the hook runs, because ReturnToOpener reads
    // "Ledger" when the posting window closes and the ledger must take no input until then.
    rs_.OpenedFrom = "Ledger";
    setEnabled(false);
    open(rs_);
}

void frmAcctLedger::mnuCharge_Click() { openPosting(LedgerHooks(rs_).OpenCharge); }

void frmAcctLedger::mnuPayment_Click() {
    // Set first, since the payment window is opened inside openPosting.
    rs_.MemoText = account_.Name;
    openPosting(LedgerHooks(rs_).OpenPayment);
}

void frmAcctLedger::mnuAdjustment_Click() { openPosting(LedgerHooks(rs_).OpenAdjust); }

void frmAcctLedger::mnuBalances_Click() { showPanel(!Label1->isVisible()); }

void frmAcctLedger::mnuChangeStatus_Click() {
    // The panel is opened first, so the balances are in view while the dialogue runs. If no
    // category was picked it is hidden again; its text is renewed in either case.
    showPanel(true);
    if (RunDialogue(ChangeCategoryStatus(rs_, account_), rs_) == StatusChangeOutcome::NoCategory) showPanel(false);
    Label1->setText(qs(RunDialogue(BalancePanelText(rs_), rs_)));
}

void frmAcctLedger::mnuDeleteAllCharges_Click() {
    showPanel(false);
    // Any outcome but Deleted leaves the window open and the list untouched. After a deletion the
    // list is renewed before the completion message, and then the ledger closes.
    if (RunDialogue(DeleteAllCharges(rs_, account_), rs_) != DeleteChargesOutcome::Deleted) return;
    rebuild();
    ShowOperationCompleted(rs_);
    close_();
}

void frmAcctLedger::mnuPrintEMailAll_Click() {
    std::error_code ec;
    const auto folder = FindNoCasePath(rs_.LocationFolder, "Account Ledgers");
    // The forms taking ec report a failure there instead of throwing, so the menu opens either
    // way.
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
}

void frmAcctLedger::mnuPrintEntireLedger_Click() {
    showPanel(false);
    RunDialogue(PrintEntireLedger(rs_, report()), rs_);
}

void frmAcctLedger::mnuPrintSelected_Click() {
    // Closes only after a finished print; otherwise the ledger stays open with its check marks,
    // and the user can alter the selection and try again.
    if (RunDialogue(PrintSelectedLedger(rs_, report()), rs_) == SelectedLedgerOutcome::Done) close_();
}

LedgerMailer frmAcctLedger::mailer() {
    const auto& mailerFor = LedgerMail(rs_).MailerFor;
    // With no MailerFor connected an empty LedgerMailer is passed on.
    return mailerFor ? mailerFor(rs_, account_) : LedgerMailer{};
}

void frmAcctLedger::mnuEMailEntireLedger_Click() {
    showPanel(false);
    RunDialogue(EMailLedger(rs_, account_, report(), false, mailer()), rs_);
}

void frmAcctLedger::mnuEMailSelected_Click() {
    showPanel(false);
    RunDialogue(EMailLedger(rs_, account_, report(), true, mailer()), rs_);
}

void frmAcctLedger::ListView1_DblClick(QTreeWidgetItem* item) {
    // A call without an item falls back to the current one; with neither there is nothing to open.
    if (!item) item = ListView1->currentItem();
    if (!item) return;
    const auto k = static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt());
    if (k >= listing_.Rows.size()) return;
    // Refers into listing_, which reEnable replaces at the end of this method, so row must not be
    // used after that call.
    const LedgerRow& row = listing_.Rows[k];
    rs_.HandOverNumber = static_cast<int>(row.RecordNumber);
    if (row.Payment) {
        PaymentChange change(rs_, account_, row.RecordNumber);
        // Tested before OpenedFrom is set and the window disabled, so a refused payment leaves the
        // ledger ready for use.
        if (!change.loaded()) {
            rs_.ui().beep();
            ShowEntryProblem(rs_, "NOT A PAYMENT FOR THIS ACCOUNT");
            return;
        }
        rs_.OpenedFrom = "Ledger";
        setEnabled(false);
        frmChangePayment w(rs_, std::move(change), this);
        // Returns when the dialog is closed, so w can live on the stack and reEnable below lists
        // the changed record.
        rs_.ui().runModal(w);
    } else {
        rs_.OpenedFrom = "Ledger";
        setEnabled(false);
        frmChangeCharge w(rs_, ChargeChange(rs_, account_, row.RecordNumber), this);
        rs_.ui().runModal(w);
    }
    reEnable();
}

void frmAcctLedger::lblIncDate_DblClick() {
    rs_.DateCaller = "L";
    // The window is still disabled when this method returns; reEnable is what undoes it.
    setEnabled(false);
    frmSelectDate::open(rs_);
}

void frmAcctLedger::mnuCalc_click() {
    const auto& open = LedgerHooks(rs_).OpenCalculator;
    if (!open) return;
    open(rs_);
    rebuild();
}

void frmAcctLedger::btnEsc_Click() { close_(); }

void frmAcctLedger::close_() {
    // btnEsc_Click, closeEvent and CloseLedger all lead here, and QMainWindow::close() below sends
    // a closeEvent of its own. closing_ is set before that, so the opener is enabled once.
    if (closing_) return;
    closing_ = true;
    showPanel(false);
    // While OpenedFrom is not empty, the return to the record display is left to the window or
    // caller that set it.
    if (rs_.OpenedFrom.empty() && !opener_.empty()) rs_.Windows.reEnable(opener_);
    QMainWindow::close();
}

void frmAcctLedger::closeEvent(QCloseEvent* e) {
    // The close box arrives here first and gets the same steps as Esc. The event is accepted by
    // default, so returning without ignoring it still lets the window close.
    if (!closing_) {
        close_();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool frmAcctLedger::eventFilter(QObject* watched, QEvent* event) {
    // Tested first, so a right click opens the calculator on whichever watched control it lands,
    // the balance panel and the date label included.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        mnuCalc_click();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == lblIncDate) {
        lblIncDate_DblClick();
        return true;
    }
    // A left click on the balance panel puts it away and widens the list again.
    if (event->type() == QEvent::MouseButtonPress && watched == Label1 &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showPanel(false);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quill
