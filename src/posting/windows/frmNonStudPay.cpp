/*
 * Takes in a payment that comes from no student and spreads its total over income categories. The
 * widgets only pass input on: p_ holds the payment and its rules, RunDialogue runs its questions,
 * and showState copies the result back to the labels. The user gives a method and total, then
 * saves one category part at a time. Once p_ reports the payment recorded, the window stays up to
 * be read, and the next attempt to use it closes it through closeIfRecorded.
 */
#include "posting/windows/frmNonStudPay.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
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
#include "posting/PostingState.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

namespace {
std::string Cur(Money m) { return FormatMoney(m, "Currency"); }
}  // namespace

frmNonStudPay::frmNonStudPay(RunState& rs, QWidget* parent)
    : QuillDialog(parent), rs_(rs), p_(std::make_unique<NonStudentPayment>(rs)) {
    setObjectName("frmNonStudPay");
    // These flags give a title bar without a close button, which leaves Esc as the plain way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Enter A Non Student Payment");
    build();
    lblIncDate->setText(IncomeDateIsToday(rs_) ? qs(IncomeDateText(rs_)) : qs("Income Date\n" + IncomeDateText(rs_)));
    showState();
    PlaceCentred(*this);
    // When the file cannot be opened the window must close again, but a dialog cannot usefully be
    // rejected inside its own constructor. The zero timer puts the close off until the event loop
    // runs.
    if (!ReportOpenOutcome(rs_, p_->openOutcome())) QTimer::singleShot(0, this, [this] { closeNow(); });
}

frmNonStudPay::~frmNonStudPay() = default;

void frmNonStudPay::build() {
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Frame, "Frame1", 120, 60, 3750, 720, "Payment by "},
        {K::Option, "optCheck", 120, 300, 1050, 330, "Check", "", 1, 0, "Frame1"},
        {K::Option, "optCash", 1290, 300, 1050, 330, "Cash", "", 2, 0, "Frame1"},
        {K::Option, "optCharge", 2460, 300, 1200, 330, "Charge", "", 3, 0, "Frame1"},
        {K::Combo, "cboCharge", 3990, 330, 1650, 390, "", "", 4},
        {K::Label, "Label4", 5760, 60, 1500, 300, "TOTAL"},
        {K::TextBox, "txtCheckAmnt", 5760, 360, 1350, 360, "", " Enter The Total Amount Of The Payment ", 5, 8},
        {K::Label, "lblMemoHeads", 120, 810, 3900, 270, "Memo                    Amount"},
        {K::TextBox, "txtMemo", 120, 1080, 1800, 360, "", "", 6, 12},
        {K::TextBox, "txtPayment", 2040, 1080, 1350, 360, "", " Enter Amount Of Payment To A Category ", 7, 8},
        {K::Label, "lblReferenceHeads", 120, 1470, 5700, 270, "Reference                    Transaction   Unallocated"},
        {K::TextBox, "txtReference", 120, 1740, 2250, 360, "", " Enter Check OR Credit Card Number ", 8, 16},
        {K::Label, "lblTransNum", 2490, 1740, 1200, 360},
        {K::Label, "lblRemaining", 3810, 1740, 1650, 360, "", " Amount Of Total Payment As Yet To Be Allocated To A Category "},
        {K::List, "lstBalWindow", 120, 2145, 5700, 1200, "", " Double-Click The Category ", 9},
        {K::Label, "Label3", 120, 3375, 5700, 270},
        {K::Label, "lblIncDate", 5940, 840, 1350, 600, "", " Payment Will Be Dated "},
        {K::Button, "cmdHelp", 5940, 1560, 600, 420, "?", "Help", 10},
        {K::Button, "cmdSave", 5940, 2100, 1350, 420, "&Save", " Save Data ", 11},
        {K::Button, "cmdEscape", 5940, 2640, 1350, 420, "Esc", "Close Window", 12},
    };
    const BuiltControls c = BuildControls(*this, rows);
    optCheck = c.get<QRadioButton>("optCheck");
    optCash = c.get<QRadioButton>("optCash");
    optCharge = c.get<QRadioButton>("optCharge");
    cboCharge = c.get<QComboBox>("cboCharge");
    // These captions are also data: cboCharge_Click passes the chosen text to chooseCard.
    for (const char* card : {"Visa", "MasterCard", "Discover", "Amer Exp"}) cboCharge->addItem(card);
    cboCharge->setCurrentIndex(0);
    cboCharge->setEnabled(false);
    Label4 = c.get<QLabel>("Label4");
    txtCheckAmnt = c.get<QLineEdit>("txtCheckAmnt");
    txtMemo = c.get<QLineEdit>("txtMemo");
    txtPayment = c.get<QLineEdit>("txtPayment");
    txtReference = c.get<QLineEdit>("txtReference");
    lblTransNum = c.get<QLabel>("lblTransNum");
    lblRemaining = c.get<QLabel>("lblRemaining");
    PlaceUnderHeading(*c.get<QLabel>("lblMemoHeads"), {{"Memo", txtMemo}, {"Amount", txtPayment}});
    PlaceUnderHeading(*c.get<QLabel>("lblReferenceHeads"),
                      {{"Reference", txtReference}, {"Transaction", lblTransNum}, {"Unallocated", lblRemaining}});
    lstBalWindow = c.get<QListWidget>("lstBalWindow");
    StyleNonStudentCategoryList(*lstBalWindow, p_->categories());
    Label3 = c.get<QLabel>("Label3");
    lblIncDate = c.get<QLabel>("lblIncDate");
    lblIncDate->setStyleSheet("QLabel { color: #FF0000; }");
    lblIncDate->setWordWrap(true);
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdEscape = c.get<QPushButton>("cmdEscape");
    // In a dialog Enter presses an auto-default button, so without this, Enter in an entry box
    // could set off Help or Save.
    for (QPushButton* b : {cmdHelp, cmdSave, cmdEscape}) b->setAutoDefault(false);
    setFixedSize(Px(7440), Px(3660));

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtMemo, txtPayment, txtReference, lstBalWindow})
        habits->watch(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtMemo, txtPayment, txtReference})
        w->installEventFilter(this);
    // Mouse presses in a list arrive at its viewport, not at the list itself, so the filter has to
    // sit there.
    lstBalWindow->viewport()->installEventFilter(this);
    setTabOrder(txtCheckAmnt, txtMemo);
    setTabOrder(txtMemo, txtPayment);
    setTabOrder(txtPayment, txtReference);
    setTabOrder(txtReference, lstBalWindow);
    setTabOrder(lstBalWindow, cmdSave);

    connect(optCheck, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Check); });
    connect(optCash, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Cash); });
    connect(optCharge, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Charge); });
    // activated comes only from the user's choice, so setting the index in code does not reach the
    // handler.
    connect(cboCharge, &QComboBox::activated, this, [this] { cboCharge_Click(); });
    // textChanged fires for changes made in code too, which is why the handler needs syncing_.
    connect(txtCheckAmnt, &QLineEdit::textChanged, this, [this] { txtCheckAmnt_Change(); });
    // textEdited fires only for typing, so the clear() calls after a save do not count as the user
    // starting again on a recorded payment.
    for (QLineEdit* b : {txtMemo, txtPayment})
        connect(b, &QLineEdit::textEdited, this, [this] { closeIfRecorded(); });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmNonStudPay::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNonStudPay::cmdHelp_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmNonStudPay::cmdEscape_Click);
}

// Run after each step that may change p_. An empty caption leaves the window title as it was.
void frmNonStudPay::showState() {
    Label4->setText(qs(p_->totalCaption()));
    lblTransNum->setText(QString::number(p_->nextTransNumber()));
    lblRemaining->setText(qs(Cur(p_->unallocated())));
    Label3->setText(qs(p_->taxSplitText()));
    if (!p_->caption().empty()) setWindowTitle(qs(p_->caption()));
}

// Makes the first line current again, so the earlier choice of category is dropped along with the
// amount.
void frmNonStudPay::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

// Handlers call this first and stop on true, which means that the window is closing or has just
// been closed. False means that the payment is still open and the handler may go on.
bool frmNonStudPay::closeIfRecorded() {
    if (closing_ || !p_->recorded()) return closing_;
    closeNow();
    return true;
}

void frmNonStudPay::optMethod_Click(PayMethod m) {
    if (closeIfRecorded()) return;
    p_->chooseMethod(m);
    // Read back from p_, since the method chosen may change the reference.
    txtReference->setText(qs(p_->reference()));
    // Cash has no reference, and only a charge has a card. Before the total is locked, Check
    // enables the reference alone, Charge both and Cash neither; afterwards both stay off.
    txtReference->setEnabled(m != PayMethod::Cash && !p_->totalLocked());
    cboCharge->setEnabled(m == PayMethod::Charge && !p_->totalLocked());
    showState();
    if (m == PayMethod::Charge) cboCharge->setFocus();
}

void frmNonStudPay::cboCharge_Click() {
    if (closeIfRecorded()) return;
    p_->chooseCard(cp(cboCharge->currentText()));
}

// Runs at each keystroke, so p_ can refuse a total while it is being typed.
void frmNonStudPay::txtCheckAmnt_Change() {
    if (syncing_ || closing_) return;
    if (closeIfRecorded()) return;
    // Marks the total as not yet handed over by leaveTotal; leaving the box or pressing Save does
    // that.
    totalDirty_ = true;
    if (!RunDialogue(p_->changeTotal(cp(txtCheckAmnt->text())), rs_) && !txtCheckAmnt->text().isEmpty()) {
        // Clearing the box fires textChanged again; syncing_ makes that inner call return at once.
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
    }
    showState();
}

// Gives p_ the finished total. The mark is cleared first, so the focus filter does not hand over
// the same total twice.
void frmNonStudPay::txtCheckAmnt_LostFocus() {
    if (closing_ || p_->recorded() || !txtCheckAmnt->isEnabled()) return;
    totalDirty_ = false;
    p_->leaveTotal(cp(txtCheckAmnt->text()));
    showState();
}

void frmNonStudPay::lstBalWindow_DblClick() {
    if (closeIfRecorded()) return;
    // Rows count from 0 and categories from 1, so the third line, row 2, is category 3; with no
    // current row the number is 0.
    switch (RunDialogue(p_->chooseCategory(lstBalWindow->currentRow() + 1), rs_)) {
    case NonStudentPayment::Choice::CloseWindow: return closeNow();
    case NonStudentPayment::Choice::NotInUse: return resetAmount();
    case NonStudentPayment::Choice::Continue: cmdSave->setFocus(); return;
    }
}

void frmNonStudPay::cmdSave_Click() {
    if (closeIfRecorded()) return;
    // Save can be reached while the total box still has unfinished input, so the total is settled
    // before p_ works out the part.
    if (totalDirty_) txtCheckAmnt_LostFocus();
    const auto r = RunDialogue(p_->save(lstBalWindow->currentRow() + 1, cp(txtPayment->text()),
                                        cp(txtReference->text()), cp(txtMemo->text())),
                               rs_);
    // Comes before the switch, so the labels show the new state whichever outcome follows.
    showState();
    switch (r) {
    case NonStudentPayment::Outcome::CloseWindow: return closeNow();
    case NonStudentPayment::Outcome::Saved:
        // A part is saved and more may follow. Total, reference and card belong to the whole
        // payment and are now fixed; only memo and amount are emptied for the next part.
        txtCheckAmnt->setEnabled(false);
        txtReference->setEnabled(false);
        cboCharge->setEnabled(false);
        txtMemo->clear();
        txtPayment->clear();
        txtMemo->setFocus();
        return;
    case NonStudentPayment::Outcome::Recorded:
        // The payment is complete. The window stays open so that the result can be read, with Save
        // off and focus on Esc.
        cboCharge->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdEscape->setFocus();
        return;
    case NonStudentPayment::Outcome::Stopped:
        // Nothing was saved. Focus goes to the reference if that was the cause, help starts the
        // amount afresh, and other causes leave the input as it is.
        switch (p_->lastStop()) {
        case NonStudentPayment::StopReason::Reference: txtReference->setFocus(); break;
        case NonStudentPayment::StopReason::Help: resetAmount(); break;
        default: break;
        }
        return;
    }
}

void frmNonStudPay::cmdHelp_Click() {
    HelpEnteringPayment(rs_);
    resetAmount();
}

void frmNonStudPay::cmdEscape_Click() {
    if (closing_) return;
    // p_ has the last word: a false answer keeps the window open.
    if (RunDialogue(p_->escape(), rs_)) closeNow();
}

// The dialog's own Escape key and close requests arrive here, so they get the same question as the
// Esc button.
void frmNonStudPay::reject() { cmdEscape_Click(); }

void frmNonStudPay::closeNow() {
    if (closing_) return;
    // Set first and never cleared, so a timer or focus event that arrives later finds the window
    // closing and does nothing.
    closing_ = true;
    CloseTransFile(rs_);
    // Calls the base class on purpose: this class's reject() would stop at the closing_ test in
    // cmdEscape_Click and the window would stay up.
    QuillDialog::reject();
}

bool frmNonStudPay::eventFilter(QObject* watched, QEvent* e) {
    if (!closing_) {
        if (e->type() == QEvent::FocusOut && watched == txtCheckAmnt && totalDirty_) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Going to another window or a popup is not leaving the box, so the total stays marked
            // until focus really moves on.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtCheckAmnt_LostFocus();
        } else if (e->type() == QEvent::FocusIn && p_->recorded() &&
                   (watched == txtCheckAmnt || watched == txtPayment || watched == txtReference)) {
            // Put off by a zero timer so that the focus change can finish before the window
            // closes.
            QTimer::singleShot(0, this, [this] { closeIfRecorded(); });
        } else if (e->type() == QEvent::MouseButtonPress && watched == lstBalWindow->viewport() && p_->recorded()) {
            closeIfRecorded();
            // The press is swallowed, so the list does not act on a click that has just closed its
            // window.
            return true;
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

// Sees presses that no child widget took, so a click on the bare window also closes a recorded
// payment.
void frmNonStudPay::mousePressEvent(QMouseEvent* e) {
    if (closeIfRecorded()) return;
    QuillDialog::mousePressEvent(e);
}

}  // namespace quill
