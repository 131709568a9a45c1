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
    auto label = [&](const char* text, const char* name, int x, int y, int w, int h = 22) {
        auto* l = new QLabel(QString::fromUtf8(text), client);
        if (*name) l->setObjectName(name);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto box = [&](const char* name, const char* tip, int x, int y, int w) {
        auto* b = new QLineEdit(client);
        b->setObjectName(name);
        if (*tip) b->setToolTip(QString::fromUtf8(tip));
        b->setGeometry(x, y, w, 24);
        return b;
    };

    Frame1 = new QGroupBox("Payment by ", client);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(12, 6, 300, 54);
    optCheck = new QRadioButton("Check", Frame1);
    optCheck->setObjectName("optCheck");
    optCheck->setGeometry(10, 22, 80, 24);
    optCash = new QRadioButton("Cash", Frame1);
    optCash->setObjectName("optCash");
    optCash->setGeometry(100, 22, 80, 24);
    optCharge = new QRadioButton("Charge", Frame1);
    optCharge->setObjectName("optCharge");
    optCharge->setGeometry(190, 22, 90, 24);
    cboCharge = new QComboBox(client);
    cboCharge->setObjectName("cboCharge");
    cboCharge->setGeometry(324, 30, 130, 26);
    for (const char* card : {"Visa", "MasterCard", "Discover", "Amer Exp"}) cboCharge->addItem(card);
    cboCharge->setCurrentIndex(-1);
    cboCharge->setEnabled(false);

    Label6 = label("TOTAL", "Label6", 12, 70, 120);
    txtCheckAmnt = box("txtCheckAmnt", " Enter The Total Amount Of The Payment ", 12, 92, 110);
    QLabel* referenceHeads = label("Reference                   Transaction   Unallocated", "lblReferenceHeads", 136, 70, 340);
    txtReference = box("txtReference", " Enter Check Or Credit Card Number or EFT ", 136, 92, 150);
    txtReference->setMaxLength(Limits::ReferenceLength);
    txtTransNum = box("txtTransNum", " Income Transaction Number ", 294, 92, 80);
    txtTransNum->setReadOnly(true);
    txtTransNum->setFocusPolicy(Qt::NoFocus);
    txtTransNum->setStyleSheet("QLineEdit { background: #C0C0C0; color: #000000; }");
    lblRemaining = label("", "lblRemaining", 382, 92, 100, 24);
    QLabel* memoHeads = label("Memo                    Amount", "lblMemoHeads", 12, 126, 300);
    txtMemo = box("txtMemo", " Enter Optional Memo ", 12, 148, 130);
    txtMemo->setMaxLength(Limits::PaymentMemoLength);
    txtPayment = box("txtPayment", " Enter Amount Of Payment To A Category ", 150, 148, 100);
    txtPayment->setMaxLength(8);
    PlaceUnderHeading(*referenceHeads, {{"Reference", txtReference}, {"Transaction", txtTransNum}, {"Unallocated", lblRemaining}});
    PlaceUnderHeading(*memoHeads, {{"Memo", txtMemo}, {"Amount", txtPayment}});
    lstBalWindow = MakeCategoryList(client);
    lstBalWindow->setGeometry(12, 184, 340, 330);
    lblBalance = label("", "lblBalance", 12, 520, 260);
    Label3 = label("", "Label3", 12, 544, 400);
    lblIncDate = label("", "lblIncDate", 364, 184, 120, 40);
    lblIncDate->setToolTip(" Payment Will Be Dated ");
    lblIncDate->setWordWrap(true);
    cmdSave = new QPushButton("&Save", client);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setGeometry(376, 240, 100, 30);
    cmdHelp = new QPushButton("&Help", client);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setGeometry(376, 280, 100, 30);
    cmdEscape = new QPushButton("Esc", client);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setGeometry(376, 484, 100, 30);
    setFixedSize(496, 576);
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtReference, txtMemo, txtPayment, lstBalWindow,
                                                      cboCharge})
        habits->watch(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtReference, txtMemo, cboCharge})
        w->installEventFilter(this);
    lstBalWindow->viewport()->installEventFilter(this);
    setTabOrder(optCheck, cboCharge);
    setTabOrder(cboCharge, txtCheckAmnt);
    setTabOrder(txtCheckAmnt, txtReference);
    setTabOrder(txtReference, txtMemo);
    setTabOrder(txtMemo, txtPayment);
    setTabOrder(txtPayment, lstBalWindow);
    setTabOrder(lstBalWindow, cmdSave);

    connect(optCheck, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Check); });
    connect(optCash, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Cash); });
    connect(optCharge, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Charge); });
    connect(cboCharge, &QComboBox::activated, this, [this] { cboCharge_Click(); });
    connect(txtCheckAmnt, &QLineEdit::textChanged, this, [this] { txtCheckAmnt_Change(); });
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

void frmPayment::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

void frmPayment::optMethod_Click(PayMethod m) {
    if (p_->recorded()) return closeNow();
    p_->chooseMethod(m);
    referenceDirty_ = false;
    showEntry();
    txtReference->setEnabled(m != PayMethod::Cash && !p_->totalLocked());
    referenceDirty_ = m == PayMethod::Cash;   // the reference is set: pay-assist comes next
    if (m == PayMethod::Charge) cboCharge->setFocus();
}

void frmPayment::offerCardOnFile() {
    if (!p_->offerCardOnFile()) return;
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

void frmPayment::txtCheckAmnt_Change() {
    if (syncing_ || closing_) return;
    if (p_->recorded()) return closeNow();
    totalDirty_ = true;
    if (!p_->changeTotal(cp(txtCheckAmnt->text())) && !txtCheckAmnt->text().isEmpty()) {
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
    }
    showEntry();
}

void frmPayment::txtCheckAmnt_LostFocus() {
    if (closing_ || p_->recorded() || !txtCheckAmnt->isEnabled()) return;
    totalDirty_ = false;
    if (!p_->leaveTotal()) {
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
        showEntry();
        txtCheckAmnt->setFocus();
        return;
    }
    showEntry();
    if (p_->reference() == "CC Pay" || p_->reference() == "EFT") txtMemo->setFocus();
}

void frmPayment::txtReference_LostFocus() {
    if (closing_ || p_->recorded()) return;
    referenceDirty_ = false;
    const AllocationOutcome r = p_->leaveReference(cp(txtReference->text()), cp(txtMemo->text()));
    showEntry();
    if (r != AllocationOutcome::Stopped) return afterOutcome(r);
    txtMemo->setFocus();
}

bool frmPayment::settleBoxes() {
    if (totalDirty_) {
        txtCheckAmnt_LostFocus();
        if (txtCheckAmnt->text().isEmpty()) return false;
    }
    if (referenceDirty_) {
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
    const int category = lstBalWindow->currentRow() + 1;
    const auto c = p_->chooseCategory(category, TypedAmount(cp(txtPayment->text())), cp(txtMemo->text()));
    FillCategoryList(*lstBalWindow, rs_);   // a charge may have been posted first
    showEntry();
    if (c == PaymentEntry::Choice::CloseWindow) return closeNow();
    if (c == PaymentEntry::Choice::Stopped) {
        if (category >= 1 && p_->categories().notInUse(category)) resetAmount();
        return;
    }
    cmdSave->setFocus();
}

void frmPayment::cmdSave_Click() {
    if (p_->recorded()) return closeNow();
    if (!settleBoxes()) return;
    const int category = lstBalWindow->currentRow() + 1;
    afterOutcome(p_->save(category, TypedAmount(cp(txtPayment->text())), cp(txtMemo->text())));
}

void frmPayment::afterOutcome(AllocationOutcome r) {
    if (r == AllocationOutcome::CloseWindow) return closeNow();
    FillCategoryList(*lstBalWindow, rs_);
    showEntry();
    switch (r) {
    case AllocationOutcome::Saved:
        txtCheckAmnt->setEnabled(false);
        txtReference->setEnabled(false);
        txtMemo->clear();
        txtPayment->clear();
        txtPayment->setFocus();
        break;
    case AllocationOutcome::Recorded:
        cmdSave->setEnabled(false);
        for (QLineEdit* b : {txtCheckAmnt, txtReference, txtMemo, txtPayment}) b->setEnabled(false);
        cmdEscape->setFocus();
        break;
    case AllocationOutcome::Stopped:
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

void frmPayment::cmdEscape_Click() {
    if (p_->recorded() || p_->escape()) closeNow();
}

void frmPayment::closeNow() {
    if (closing_) return;
    closing_ = true;
    Posting(rs_).TransFile.close();
    ReturnToOpener(rs_);
    close();
}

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
    if (!closing_) {
        if (!p_->recorded() && !p_->escape()) {
            e->ignore();
            return;
        }
        closing_ = true;
        Posting(rs_).TransFile.close();
        ReturnToOpener(rs_);
    }
    QMainWindow::closeEvent(e);
}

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
