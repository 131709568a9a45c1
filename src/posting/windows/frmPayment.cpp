/*
 * Takes a payment for a family or student and spreads its total over income categories, while the
 * PaymentEntry object holds the state and makes the decisions. Each handler passes the typed text
 * to it, runs the resulting dialogue and redraws from its state. Dirty flags mark a total or
 * reference typed but not yet taken; leaving the box settles it, and saving or choosing a category
 * settles what is still open. Once the payment is recorded, the next action closes the window.
 * Closing releases the transaction file and returns to the opener exactly once.
 */
#include "posting/windows/frmPayment.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "books/TransactionFile.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingState.h"
#include "records/RecordState.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

namespace {
std::string Cur(Money m) { return FormatMoney(m, "Currency"); }
}  // namespace

// The entry object is made in the initializer list because the title and the first display read
// from it.
frmPayment::frmPayment(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), p_(std::make_unique<PaymentEntry>(rs, ShownAccount(rs))) {
    setObjectName("frmPayment");
    build();
    setWindowTitle(qs("Enter A Payment for " + p_->account().payerName()));
    FillCategoryList(*lstBalWindow, rs_);
    lblIncDate->setText(IncomeDateIsToday(rs_) ? qs(IncomeDateText(rs_))
                                               : qs("Income Date\n" + IncomeDateText(rs_)));
    showEntry();
    if (!ReportOpenOutcome(rs_, p_->openOutcome())) {
        // TRANS.DAT cannot take the payment: said so; the window goes.
        QTimer::singleShot(0, this, [this] { closeNow(); });
    }
}

frmPayment::~frmPayment() = default;

void frmPayment::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmPaymentClient");
    setCentralWidget(client);
    using K = ControlKind;
    // The three options name Frame1 as their parent, so their positions count from its corner:
    // optCheck at 150 lies inside a frame that starts at 180.
    const ControlRow rows[] = {
        {K::Frame, "Frame1", 180, 90, 4500, 810, "Payment by "},
        {K::Option, "optCheck", 150, 330, 1200, 360, "Check", "", 1, 0, "Frame1"},
        {K::Option, "optCash", 1500, 330, 1200, 360, "Cash", "", 0, 0, "Frame1"},
        {K::Option, "optCharge", 2850, 330, 1350, 360, "Charge", "", 0, 0, "Frame1"},
        {K::Combo, "cboCharge", 4860, 450, 1950, 390, "", "", 2},
        {K::Label, "Label6", 180, 1050, 1800, 330, "TOTAL"},
        {K::TextBox, "txtCheckAmnt", 180, 1380, 1650, 360, "", " Enter The Total Amount Of The Payment ", 3},
        {K::Label, "lblReferenceHeads", 2040, 1050, 5100, 330, "Reference                   Transaction   Unallocated"},
        {K::TextBox, "txtReference", 2040, 1380, 2250, 360, "", " Enter Check Or Credit Card Number or EFT ", 4,
         Limits::ReferenceLength},
        {K::TextBox, "txtTransNum", 4410, 1380, 1200, 360, "", " Income Transaction Number "},
        {K::Label, "lblRemaining", 5730, 1380, 1500, 360},
        {K::Label, "lblMemoHeads", 180, 1890, 4500, 330, "Memo                    Amount"},
        {K::TextBox, "txtMemo", 180, 2220, 1950, 360, "", " Enter Optional Memo ", 5, Limits::PaymentMemoLength},
        {K::TextBox, "txtPayment", 2250, 2220, 1500, 360, "", " Enter Amount Of Payment To A Category ", 6, 8},
        {K::List, "lstBalWindow", 180, 2760, 5100, 4950, "", " Double-Click The Category ", 7},
        {K::Label, "lblBalance", 180, 7800, 3900, 330},
        {K::Label, "Label3", 180, 8160, 6000, 330},
        {K::Label, "lblIncDate", 5460, 2760, 1800, 600, "", " Payment Will Be Dated "},
        {K::Button, "cmdSave", 5640, 3600, 1500, 450, "&Save", "", 8},
        {K::Button, "cmdHelp", 5640, 4200, 1500, 450, "&Help"},
        {K::Button, "cmdEscape", 5640, 7260, 1500, 450, "Esc"},
    };
    const BuiltControls c = BuildControls(*client, rows);
    Frame1 = c.get<QGroupBox>("Frame1");
    optCheck = c.get<QRadioButton>("optCheck");
    optCash = c.get<QRadioButton>("optCash");
    optCharge = c.get<QRadioButton>("optCharge");
    cboCharge = c.get<QComboBox>("cboCharge");
    for (const char* card : {"Visa", "MasterCard", "Discover", "Amer Exp"}) cboCharge->addItem(card);
    // Adding the first item makes a combo box select it, so the selection is removed; otherwise
    // Visa would seem chosen before anyone picked a card. The box opens only for the Charge
    // method.
    cboCharge->setCurrentIndex(-1);
    cboCharge->setEnabled(false);
    Label6 = c.get<QLabel>("Label6");
    txtCheckAmnt = c.get<QLineEdit>("txtCheckAmnt");
    txtReference = c.get<QLineEdit>("txtReference");
    txtTransNum = c.get<QLineEdit>("txtTransNum");
    txtTransNum->setReadOnly(true);
    txtTransNum->setFocusPolicy(Qt::NoFocus);
    txtTransNum->setStyleSheet("QLineEdit { background: #C0C0C0; color: #000000; }");
    lblRemaining = c.get<QLabel>("lblRemaining");
    txtMemo = c.get<QLineEdit>("txtMemo");
    txtPayment = c.get<QLineEdit>("txtPayment");
    // Each heading is a single label with several words in it, so every box is paired with the
    // word it belongs under.
    PlaceUnderHeading(*c.get<QLabel>("lblReferenceHeads"),
                      {{"Reference", txtReference}, {"Transaction", txtTransNum}, {"Unallocated", lblRemaining}});
    PlaceUnderHeading(*c.get<QLabel>("lblMemoHeads"), {{"Memo", txtMemo}, {"Amount", txtPayment}});
    lstBalWindow = c.get<QListWidget>("lstBalWindow");
    StyleCategoryList(*lstBalWindow);
    lblBalance = c.get<QLabel>("lblBalance");
    Label3 = c.get<QLabel>("Label3");
    lblIncDate = c.get<QLabel>("lblIncDate");
    lblIncDate->setWordWrap(true);
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdEscape = c.get<QPushButton>("cmdEscape");
    setFixedSize(Px(7440), Px(8640));
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtReference, txtMemo, txtPayment, lstBalWindow,
                                                      cboCharge})
        habits->watch(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtReference, txtMemo, cboCharge})
        w->installEventFilter(this);
    lstBalWindow->viewport()->installEventFilter(this);

    // The clicked signal fires for the user's click but not for setChecked, so offerCardOnFile can
    // mark Charge without running this handler.
    connect(optCheck, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Check); });
    connect(optCash, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Cash); });
    connect(optCharge, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Charge); });
    // The activated signal likewise reports only a user's choice, not an index set by code.
    connect(cboCharge, &QComboBox::activated, this, [this] { cboCharge_Click(); });
    connect(txtCheckAmnt, &QLineEdit::textChanged, this, [this] { txtCheckAmnt_Change(); });
    // Text written by showEntry is not typing and must not mark the reference as waiting to be
    // taken.
    connect(txtReference, &QLineEdit::textChanged, this, [this] {
        if (!syncing_) referenceDirty_ = true;
    });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(lstBalWindow, &QListWidget::itemClicked, this, [this] { lstBalWindow_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmPayment::cmdSave_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmPayment::cmdEscape_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPayment::cmdHelp_Click);
    EnterPressesFocusedButton(*this, cmdEscape);
}

// Copies the entry's state to the widgets, with syncing_ set so that the change handlers ignore
// these writes. The total, memo and amount boxes are left alone, as they hold what the user typed.
// An empty caption keeps the present title. The card box is open only for Charge and only until
// the total is locked.
void frmPayment::showEntry() {
    syncing_ = true;
    Label6->setText(qs(p_->totalCaption()));
    // A reference typed and not yet taken (its box not left) stays as typed.
    if (!referenceDirty_ && cp(txtReference->text()) != p_->reference()) txtReference->setText(qs(p_->reference()));
    txtTransNum->setText(QString::number(p_->nextTransNumber()));
    lblRemaining->setText(qs(Cur(p_->unallocated())));
    Label3->setText(qs(p_->taxSplitText()));
    lblBalance->setText(qs(p_->balanceText()));
    if (!p_->caption().empty()) setWindowTitle(qs(p_->caption()));
    cboCharge->setEnabled(p_->method() == PayMethod::Charge && !p_->totalLocked());
    syncing_ = false;
}

// Goes back to the first category with an empty amount.
void frmPayment::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

// The dirty flag is dropped before the redraw so that the reference belonging to the new method
// replaces typed text. For cash it is then set again, although the box is disabled: that makes
// leaveReference run when the memo box gets the focus or a save settles the boxes.
void frmPayment::optMethod_Click(PayMethod m) {
    if (p_->recorded()) return closeNow();
    p_->chooseMethod(m);
    referenceDirty_ = false;
    showEntry();
    txtReference->setEnabled(m != PayMethod::Cash && !p_->totalLocked());
    referenceDirty_ = m == PayMethod::Cash;   // the reference is set: pay-assist comes next
    if (m == PayMethod::Charge) cboCharge->setFocus();
}

// A refused offer leaves the window as it was. On acceptance the entry is already set up, so this
// only brings the widgets into line. A card name not in the list gives index -1, and the card box
// then shows no selection.
void frmPayment::offerCardOnFile() {
    if (!RunDialogue(p_->offerCardOnFile(), rs_)) return;
    optCharge->setChecked(true);
    referenceDirty_ = false;
    showEntry();
    txtReference->setEnabled(true);
    cboCharge->setCurrentIndex(cboCharge->findText(qs(p_->cardName())));
    txtCheckAmnt->setFocus();
}

void frmPayment::cboCharge_Click() {
    if (p_->recorded()) return closeNow();
    p_->chooseCard(cp(cboCharge->currentText()));
    txtCheckAmnt->setFocus();
}

// Runs at every keystroke, so a total is checked while it is typed. If the entry refuses it, the
// box is emptied under syncing_, or the clearing would call this handler again. An already empty
// box needs no clearing. The total stays dirty until the box is left.
void frmPayment::txtCheckAmnt_Change() {
    if (syncing_ || closing_) return;
    if (p_->recorded()) return closeNow();
    totalDirty_ = true;
    if (!RunDialogue(p_->changeTotal(cp(txtCheckAmnt->text())), rs_) && !txtCheckAmnt->text().isEmpty()) {
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
    }
    showEntry();
}

void frmPayment::txtCheckAmnt_LostFocus() {
    if (closing_ || p_->recorded() || !txtCheckAmnt->isEnabled()) return;
    // Cleared before the dialogue, so a focus change during it cannot settle the same total twice.
    totalDirty_ = false;
    // A refused total leaves the box empty with the focus back in it; settleBoxes reads that
    // emptiness as the refusal.
    if (!RunDialogue(p_->leaveTotal(), rs_)) {
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
        showEntry();
        txtCheckAmnt->setFocus();
        return;
    }
    showEntry();
    // These two references are already complete, so the focus passes over the reference box to the
    // memo.
    if (p_->reference() == "CC Pay" || p_->reference() == "EFT") txtMemo->setFocus();
}

// Taking the reference can itself save or record something through the pay-assist step. Such a
// result is handled like that of a save; Stopped here means nothing was saved and the entry goes
// on at the memo.
void frmPayment::txtReference_LostFocus() {
    if (closing_ || p_->recorded()) return;
    referenceDirty_ = false;
    const AllocationOutcome r = RunDialogue(p_->leaveReference(cp(txtReference->text()), cp(txtMemo->text())), rs_);
    showEntry();
    if (r != AllocationOutcome::Stopped) return afterOutcome(r);
    txtMemo->setFocus();
}

// Takes a total or reference whose box has not been settled yet, total first, before the caller
// acts. False tells the caller to drop its action: the total was refused, the window is closing,
// or the reference step has just saved the payment itself.
bool frmPayment::settleBoxes() {
    if (totalDirty_) {
        txtCheckAmnt_LostFocus();
        if (txtCheckAmnt->text().isEmpty()) return false;
    }
    if (referenceDirty_) {
        // Only a change counts. If the total was unlocked before and is locked after, the
        // reference step made an allocation, and going on would add a second one from the same
        // click. A total locked earlier by a previous part does not stop the caller.
        const bool before = p_->totalLocked() || p_->recorded();
        txtReference_LostFocus();
        if (closing_ || (!before && (p_->totalLocked() || p_->recorded()))) return false;
    }
    return true;
}

void frmPayment::lstBalWindow_Click() {
    if (p_->recorded()) closeNow();
}

void frmPayment::lstBalWindow_DblClick() {
    if (p_->recorded()) return closeNow();
    if (!settleBoxes()) return;
    // The row is read before the list is refilled, which may move the selection. With no row
    // selected, -1 + 1 gives 0, meaning no category; the test for at least 1 below keeps that
    // value away from notInUse.
    const int category = lstBalWindow->currentRow() + 1;
    const auto c = RunDialogue(p_->chooseCategory(category, TypedAmount(cp(txtPayment->text())), cp(txtMemo->text())), rs_);
    FillCategoryList(*lstBalWindow, rs_);   // a charge may have been posted first
    showEntry();
    if (c == PaymentEntry::Choice::CloseWindow) return closeNow();
    if (c == PaymentEntry::Choice::Stopped) {
        if (category >= 1 && p_->categories().notInUse(category)) resetAmount();
        return;
    }
    // The category was accepted but not saved yet; with the focus here, Enter saves it.
    cmdSave->setFocus();
}

// Uses the same numbering as the double click, so row 2 is category 3. Validation and the choice
// between another part and a finished payment are left to the entry; afterOutcome only shows the
// result.
void frmPayment::cmdSave_Click() {
    if (p_->recorded()) return closeNow();
    if (!settleBoxes()) return;
    const int category = lstBalWindow->currentRow() + 1;
    afterOutcome(RunDialogue(p_->save(category, TypedAmount(cp(txtPayment->text())), cp(txtMemo->text())), rs_));
}

// Closing is dealt with first, so the list and labels are not refilled for a window that is going
// away.
void frmPayment::afterOutcome(AllocationOutcome r) {
    if (r == AllocationOutcome::CloseWindow) return closeNow();
    FillCategoryList(*lstBalWindow, rs_);
    showEntry();
    switch (r) {
    // A part is saved and more may follow. The total and reference now apply to the remaining
    // parts and are locked, while memo and amount are emptied: after 60.00 of 100.00, the user
    // goes on with the other 40.00.
    case AllocationOutcome::Saved:
        txtCheckAmnt->setEnabled(false);
        txtReference->setEnabled(false);
        txtMemo->clear();
        txtPayment->clear();
        txtPayment->setFocus();
        break;
    // Nothing more can be entered, so the boxes and Save are disabled and Enter on the focused Esc
    // button closes the window.
    case AllocationOutcome::Recorded:
        cmdSave->setEnabled(false);
        for (QLineEdit* b : {txtCheckAmnt, txtReference, txtMemo, txtPayment}) b->setEnabled(false);
        cmdEscape->setFocus();
        break;
    case AllocationOutcome::Stopped:
        // Puts the focus on whatever has to be corrected; with no reason given it stays where it
        // is.
        switch (p_->lastStop()) {
        case PaymentEntry::StopReason::Reference: txtReference->setFocus(); break;
        case PaymentEntry::StopReason::Amount: txtPayment->setFocus(); break;
        case PaymentEntry::StopReason::Help: resetAmount(); break;
        case PaymentEntry::StopReason::None: break;
        }
        break;
    case AllocationOutcome::CloseWindow:
        break;
    }
}

void frmPayment::cmdHelp_Click() {
    HelpEnteringPayment(rs_);
    resetAmount();
}

// A recorded payment leaves without questions. Otherwise the entry's escape dialogue must agree
// first.
void frmPayment::cmdEscape_Click() {
    if (p_->recorded() || RunDialogue(p_->escape(), rs_)) closeNow();
}

// The flag is set before close, so closeEvent neither asks the escape questions again nor repeats
// the clean-up. Handlers that fire while the widgets lose focus also see it and do nothing.
void frmPayment::closeNow() {
    if (closing_) return;
    closing_ = true;
    CloseTransFile(rs_);
    ReturnToOpener(rs_);
    close();
}

// Watches focus changes and passes each event on. Losing focus to another window or to a popup
// does not count as leaving a box, otherwise a message or the open card list would settle a
// half-typed entry. Leaving the card box leads to the total.
bool frmPayment::eventFilter(QObject* watched, QEvent* e) {
    if (!closing_) {
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            const bool away = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
            if (away && watched == txtCheckAmnt && totalDirty_) txtCheckAmnt_LostFocus();
            else if (away && watched == txtReference && referenceDirty_) txtReference_LostFocus();
            else if (away && watched == cboCharge && !p_->recorded()) txtCheckAmnt->setFocus();
        } else if (e->type() == QEvent::FocusIn && watched == txtMemo && referenceDirty_ &&
                   !txtReference->isEnabled()) {
            // A cash payment: the pay-assist step runs as the memo box gets the focus.
            QTimer::singleShot(0, this, [this] {
                // Checked again because the window may have closed, or the reference been settled,
                // before the timer fired.
                if (!closing_ && referenceDirty_) txtReference_LostFocus();
            });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmPayment::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs Esc: with part of the total unallocated the warnings may keep it open.
void frmPayment::closeEvent(QCloseEvent* e) {
    // With the flag already set, closeNow has done the clean-up. Otherwise the same steps are done
    // here directly, since closeNow would call close again from inside the close event. Ignoring
    // the event keeps the window open.
    if (!closing_) {
        if (!p_->recorded() && !RunDialogue(p_->escape(), rs_)) {
            e->ignore();
            return;
        }
        closing_ = true;
        CloseTransFile(rs_);
        ReturnToOpener(rs_);
    }
    QMainWindow::closeEvent(e);
}

// The memo text starts as the trimmed name of the family when the caller kind is "F", else of the
// student. The card on file is offered last, so its question appears over a window already
// visible.
void OpenPayment(RunState& rs) {
    RecordState& r = Records(rs);
    rs.MemoText = Trim(rs.CallerKind == "F" ? r.CurrentFamily.Name : r.CurrentStudent.Name);
    auto* w = new frmPayment(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
    w->offerCardOnFile();
}

}  // namespace quill
