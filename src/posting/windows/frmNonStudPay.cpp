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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Enter A Non Student Payment");
    build();
    lblIncDate->setText(IncomeDateIsToday(rs_) ? qs(IncomeDateText(rs_)) : qs("Income Date\n" + IncomeDateText(rs_)));
    showState();
    PlaceCentred(*this);
    if (!ReportOpenOutcome(rs_, p_->openOutcome())) QTimer::singleShot(0, this, [this] { closeNow(); });
}

frmNonStudPay::~frmNonStudPay() = default;

void frmNonStudPay::build() {
    auto label = [&](const char* text, const char* name, int x, int y, int w, int h = 20) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        if (*name) l->setObjectName(name);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto box = [&](const char* name, const char* tip, int x, int y, int w, int max) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        if (*tip) b->setToolTip(QString::fromUtf8(tip));
        b->setGeometry(x, y, w, 24);
        b->setMaxLength(max);
        return b;
    };
    auto* frame = new QGroupBox("Payment by ", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(8, 4, 250, 48);
    optCheck = new QRadioButton("Check", frame);
    optCheck->setObjectName("optCheck");
    optCheck->setGeometry(8, 20, 70, 22);
    optCash = new QRadioButton("Cash", frame);
    optCash->setObjectName("optCash");
    optCash->setGeometry(86, 20, 70, 22);
    optCharge = new QRadioButton("Charge", frame);
    optCharge->setObjectName("optCharge");
    optCharge->setGeometry(164, 20, 80, 22);
    cboCharge = new QComboBox(this);
    cboCharge->setObjectName("cboCharge");
    cboCharge->setGeometry(266, 22, 110, 26);
    for (const char* card : {"Visa", "MasterCard", "Discover", "Amer Exp"}) cboCharge->addItem(card);
    cboCharge->setCurrentIndex(0);
    cboCharge->setEnabled(false);

    Label4 = label("TOTAL", "Label4", 384, 4, 100);
    txtCheckAmnt = box("txtCheckAmnt", " Enter The Total Amount Of The Payment ", 384, 24, 90, 8);
    QLabel* memoHeads = label("Memo                    Amount", "lblMemoHeads", 8, 54, 260, 18);
    txtMemo = box("txtMemo", "", 8, 72, 120, 12);
    txtPayment = box("txtPayment", " Enter Amount Of Payment To A Category ", 136, 72, 90, 8);
    QLabel* referenceHeads = label("Reference                    Transaction   Unallocated", "lblReferenceHeads", 8, 98, 380, 18);
    txtReference = box("txtReference", " Enter Check OR Credit Card Number ", 8, 116, 150, 16);
    lblTransNum = label("", "lblTransNum", 166, 116, 80, 24);
    lblRemaining = label("", "lblRemaining", 254, 116, 110, 24);
    lblRemaining->setToolTip(" Amount Of Total Payment As Yet To Be Allocated To A Category ");
    PlaceUnderHeading(*memoHeads, {{"Memo", txtMemo}, {"Amount", txtPayment}});
    PlaceUnderHeading(*referenceHeads, {{"Reference", txtReference}, {"Transaction", lblTransNum}, {"Unallocated", lblRemaining}});
    lstBalWindow = MakeNonStudentCategoryList(this, p_->categories());
    lstBalWindow->setGeometry(8, 143, 380, Px(1200));
    Label3 = label("", "Label3", 8, 143 + Px(1200) + 2, 380, 18);
    lblIncDate = label("", "lblIncDate", 396, 56, 90, 40);
    lblIncDate->setToolTip(" Payment Will Be Dated ");
    lblIncDate->setStyleSheet("QLabel { color: #FF0000; }");
    lblIncDate->setWordWrap(true);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(396, 104, 40, 28);
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip(" Save Data ");
    cmdSave->setGeometry(396, 140, 90, 28);
    cmdEscape = new QPushButton("Esc", this);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setToolTip("Close Window");
    cmdEscape->setGeometry(396, 176, 90, 28);
    for (QPushButton* b : {cmdHelp, cmdSave, cmdEscape}) b->setAutoDefault(false);
    setFixedSize(496, Px(3660));

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtMemo, txtPayment, txtReference, lstBalWindow})
        habits->watch(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtMemo, txtPayment, txtReference})
        w->installEventFilter(this);
    lstBalWindow->viewport()->installEventFilter(this);
    setTabOrder(txtCheckAmnt, txtMemo);
    setTabOrder(txtMemo, txtPayment);
    setTabOrder(txtPayment, txtReference);
    setTabOrder(txtReference, lstBalWindow);
    setTabOrder(lstBalWindow, cmdSave);

    connect(optCheck, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Check); });
    connect(optCash, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Cash); });
    connect(optCharge, &QRadioButton::clicked, this, [this] { optMethod_Click(PayMethod::Charge); });
    connect(cboCharge, &QComboBox::activated, this, [this] { cboCharge_Click(); });
    connect(txtCheckAmnt, &QLineEdit::textChanged, this, [this] { txtCheckAmnt_Change(); });
    for (QLineEdit* b : {txtMemo, txtPayment})
        connect(b, &QLineEdit::textEdited, this, [this] { closeIfRecorded(); });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmNonStudPay::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNonStudPay::cmdHelp_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmNonStudPay::cmdEscape_Click);
}

void frmNonStudPay::showState() {
    Label4->setText(qs(p_->totalCaption()));
    lblTransNum->setText(QString::number(p_->nextTransNumber()));
    lblRemaining->setText(qs(Cur(p_->unallocated())));
    Label3->setText(qs(p_->taxSplitText()));
    if (!p_->caption().empty()) setWindowTitle(qs(p_->caption()));
}

void frmNonStudPay::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

bool frmNonStudPay::closeIfRecorded() {
    if (closing_ || !p_->recorded()) return closing_;
    closeNow();
    return true;
}

void frmNonStudPay::optMethod_Click(PayMethod m) {
    if (closeIfRecorded()) return;
    p_->chooseMethod(m);
    txtReference->setText(qs(p_->reference()));
    txtReference->setEnabled(m != PayMethod::Cash && !p_->totalLocked());
    cboCharge->setEnabled(m == PayMethod::Charge && !p_->totalLocked());
    showState();
    if (m == PayMethod::Charge) cboCharge->setFocus();
}

void frmNonStudPay::cboCharge_Click() {
    if (closeIfRecorded()) return;
    p_->chooseCard(cp(cboCharge->currentText()));
}

void frmNonStudPay::txtCheckAmnt_Change() {
    if (syncing_ || closing_) return;
    if (closeIfRecorded()) return;
    totalDirty_ = true;
    if (!p_->changeTotal(cp(txtCheckAmnt->text())) && !txtCheckAmnt->text().isEmpty()) {
        syncing_ = true;
        txtCheckAmnt->clear();
        syncing_ = false;
    }
    showState();
}

void frmNonStudPay::txtCheckAmnt_LostFocus() {
    if (closing_ || p_->recorded() || !txtCheckAmnt->isEnabled()) return;
    totalDirty_ = false;
    p_->leaveTotal(cp(txtCheckAmnt->text()));
    showState();
}

void frmNonStudPay::lstBalWindow_DblClick() {
    if (closeIfRecorded()) return;
    switch (p_->chooseCategory(lstBalWindow->currentRow() + 1)) {
    case NonStudentPayment::Choice::CloseWindow: return closeNow();
    case NonStudentPayment::Choice::NotInUse: return resetAmount();
    case NonStudentPayment::Choice::Continue: cmdSave->setFocus(); return;
    }
}

void frmNonStudPay::cmdSave_Click() {
    if (closeIfRecorded()) return;
    if (totalDirty_) txtCheckAmnt_LostFocus();
    const auto r = p_->save(lstBalWindow->currentRow() + 1, cp(txtPayment->text()), cp(txtReference->text()),
                            cp(txtMemo->text()));
    showState();
    switch (r) {
    case NonStudentPayment::Outcome::CloseWindow: return closeNow();
    case NonStudentPayment::Outcome::Saved:
        txtCheckAmnt->setEnabled(false);
        txtReference->setEnabled(false);
        cboCharge->setEnabled(false);
        txtMemo->clear();
        txtPayment->clear();
        txtMemo->setFocus();
        return;
    case NonStudentPayment::Outcome::Recorded:
        cboCharge->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdEscape->setFocus();
        return;
    case NonStudentPayment::Outcome::Stopped:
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
    if (p_->escape()) closeNow();
}

void frmNonStudPay::reject() { cmdEscape_Click(); }

void frmNonStudPay::closeNow() {
    if (closing_) return;
    closing_ = true;
    Posting(rs_).TransFile.close();
    QuillDialog::reject();
}

bool frmNonStudPay::eventFilter(QObject* watched, QEvent* e) {
    if (!closing_) {
        if (e->type() == QEvent::FocusOut && watched == txtCheckAmnt && totalDirty_) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txtCheckAmnt_LostFocus();
        } else if (e->type() == QEvent::FocusIn && p_->recorded() &&
                   (watched == txtCheckAmnt || watched == txtPayment || watched == txtReference)) {
            QTimer::singleShot(0, this, [this] { closeIfRecorded(); });
        } else if (e->type() == QEvent::MouseButtonPress && watched == lstBalWindow->viewport() && p_->recorded()) {
            closeIfRecorded();
            return true;
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

void frmNonStudPay::mousePressEvent(QMouseEvent* e) {
    if (closeIfRecorded()) return;
    QuillDialog::mousePressEvent(e);
}

}  // namespace quill
