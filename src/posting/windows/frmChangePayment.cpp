#include "posting/windows/frmChangePayment.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/StockMessages.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/windows/ChangeWindowParts.h"

namespace quill {

frmChangePayment::frmChangePayment(RunState& rs, PaymentChange change, QWidget* parent)
    : QuillDialog(parent), rs_(rs), change_(std::move(change)) {
    setObjectName("frmChangePayment");
    setWindowTitle("Change A Payment");
    setFixedSize(Px(8400), Px(5600));

    auto* heading = new QLabel("  Total Payment  Reference                 Memo              Amount", this);
    heading->setGeometry(12, 8, width() - 24, 20);
    txtCheckAmnt = new QLineEdit(this);
    txtCheckAmnt->setObjectName("txtCheckAmnt");
    txtCheckAmnt->setMaxLength(7);
    txtCheckAmnt->setToolTip(" Enter New Total Payment (To Void This Payment, Do NOT Change This Box ");
    txtCheckAmnt->setGeometry(12, 30, 90, 24);
    txtReference = new QLineEdit(this);
    txtReference->setObjectName("txtReference");
    txtReference->setMaxLength(16);
    txtReference->setGeometry(110, 30, 170, 24);
    txtMemo = new QLineEdit(this);
    txtMemo->setObjectName("txtMemo");
    txtMemo->setMaxLength(12);
    txtMemo->setGeometry(288, 30, 130, 24);
    txtPayment = new QLineEdit(this);
    txtPayment->setObjectName("txtPayment");
    txtPayment->setMaxLength(7);
    txtPayment->setToolTip(" Enter The New Amount (To Delete The Payment, Enter Zero) ");
    txtPayment->setGeometry(426, 30, 90, 24);
    for (QLineEdit* b : {txtCheckAmnt, txtReference, txtMemo, txtPayment}) {
        b->installEventFilter(this);
        ChangeBoxColours(b, false);
        connect(b, &QLineEdit::textEdited, this, [this] { change_.edited(); });
    }

    lstBalWindow = new QListWidget(this);
    lstBalWindow->setObjectName("lstBalWindow");
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lstBalWindow->setFont(mono);
    lstBalWindow->setGeometry(12, 64, 300, height() - 116);

    lblTrans = new QLabel(this);
    lblTrans->setObjectName("lblTrans");
    lblTrans->setGeometry(324, 64, 120, 40);
    lblTodayDate = new QLabel(this);
    lblTodayDate->setObjectName("lblTodayDate");
    lblTodayDate->setToolTip(" Right Click To Enter A Specific New Payment Date ");
    lblTodayDate->setWordWrap(true);
    lblTodayDate->setGeometry(324, 110, width() - 336, 60);
    lblTodayDate->installEventFilter(this);

    const int by = height() - 42;
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip(" Save The Changes ");
    cmdSave->setGeometry(width() - 240, by, 90, 30);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(width() - 146, by, 40, 30);
    cmdEscape = new QPushButton("Esc", this);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setGeometry(width() - 102, by, 90, 30);
    for (QPushButton* b : {cmdSave, cmdHelp, cmdEscape}) b->setAutoDefault(false);

    connect(cmdSave, &QPushButton::clicked, this, &frmChangePayment::cmdSave_Click);
    connect(cmdEscape, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangePayment::cmdHelp_Click);
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstBalWindow_DblClick(lstBalWindow->row(item)); });
    connect(txtCheckAmnt, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!change_.changeTotal(cp(t))) txtCheckAmnt->clear();
    });

    // Opening.
    FillCategoryList(rs_, lstBalWindow);
    const TransactionRecord& rec = change_.record();
    lblTodayDate->setText(qs(change_.dateLabel()));
    lblTrans->setText(qs(change_.transLabel()));
    txtMemo->setText(qs(RTrim(rec.Memo)));
    txtCheckAmnt->setText(qs(FormatMoney(rec.TotalPaid, "0.00")));
    txtReference->setText(qs(RTrim(rec.Reference)));
    txtPayment->setText(qs(FormatMoney(change_.paid(), "0.00")));
    const int old = change_.oldCategory();
    if (old >= 1 && old <= 20) lstBalWindow->setCurrentRow(old - 1);
    PlaceCentred(*this);
    rs_.ui().beep();
}

void frmChangePayment::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

void frmChangePayment::cmdHelp_Click() {
    change_.showHelp();
    resetAmount();
}

void frmChangePayment::lstBalWindow_DblClick(int row) {
    if (row < 0) return;
    if (!change_.chooseCategory(row + 1)) resetAmount();
    txtMemo->setFocus();
}

void frmChangePayment::lblTodayDate_Click() {
    change_.clickDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangePayment::lblTodayDate_RightRelease() {
    AskPostingDate(rs_);
    ShowRecordDisplayIncomeDate(rs_);
    change_.resetDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangePayment::cmdSave_Click() {
    const int row = lstBalWindow->currentRow();
    const ChangeOutcome r = change_.save(row < 0 ? 0 : row + 1, cp(txtPayment->text()), cp(txtReference->text()),
                                         cp(txtMemo->text()));
    switch (r) {
    case ChangeOutcome::Refused:
        if (!change_.changed()) txtCheckAmnt->setFocus();
        break;
    case ChangeOutcome::Changed:
    case ChangeOutcome::Voided:
        FillCategoryList(rs_, lstBalWindow);
        ShowOperationCompleted(rs_);
        accept();
        break;
    default:
        break;
    }
}

bool frmChangePayment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTodayDate) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) lblTodayDate_RightRelease();
            else if (m->button() == Qt::LeftButton) lblTodayDate_Click();
            return true;
        }
        return QuillDialog::eventFilter(watched, event);
    }
    if (watched == txtCheckAmnt && event->type() == QEvent::FocusOut && !leavingTotal_ && isVisible() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        leavingTotal_ = true;
        if (!change_.leaveTotal(cp(txtCheckAmnt->text()))) {
            txtCheckAmnt->clear();
            resetAmount();
            txtCheckAmnt->setFocus();
        }
        leavingTotal_ = false;
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        if (ChangeBoxEvent(box, event)) {
            focusNextChild();
            return true;
        }
    return QuillDialog::eventFilter(watched, event);
}

}  // namespace quill
