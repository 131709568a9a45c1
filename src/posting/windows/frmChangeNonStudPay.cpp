#include "posting/windows/frmChangeNonStudPay.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Transactions.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

frmChangeNonStudPay::frmChangeNonStudPay(RunState& rs, QWidget* parent)
    : QuillDialog(parent), rs_(rs), change_(rs, rs.HandOverNumber) {
    setObjectName("frmChangeNonStudPay");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Change A Non Student Payment");

    auto* heading = new QLabel("  Total Payment  Reference                 Memo              Amount", this);
    heading->setGeometry(8, 6, 470, 20);
    auto box = [&](const char* name, const char* tip, int x, int w, int max) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        if (*tip) b->setToolTip(QString::fromUtf8(tip));
        b->setGeometry(x, 28, w, 24);
        b->setMaxLength(max);
        return b;
    };
    txtCheckAmnt = box("txtCheckAmnt", " Enter New Total Payment (To Void This Payment, Do NOT Change This Box ", 8, 90, 7);
    txtReference = box("txtReference", "", 106, 150, 16);
    txtMemo = box("txtMemo", "", 264, 120, 12);
    txtPayment = box("txtPayment", " Enter The New Amount (To Delete The Payment, Enter Zero) ", 392, 90, 7);
    lstBalWindow = MakeNonStudentCategoryList(this, change_.categories());
    lstBalWindow->setGeometry(8, 62, 380, Px(1200));
    lblTrans = new QLabel(this);
    lblTrans->setObjectName("lblTrans");
    lblTrans->setGeometry(396, 62, 90, 40);
    lblTodayDate = new QLabel(this);
    lblTodayDate->setObjectName("lblTodayDate");
    lblTodayDate->setStyleSheet("QLabel { color: #FF0000; }");
    lblTodayDate->setWordWrap(true);
    lblTodayDate->setGeometry(8, 66 + Px(1200), 380, 40);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(396, 110, 40, 28);
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip(" Save The Changes ");
    cmdSave->setGeometry(396, 146, 90, 28);
    cmdEscape = new QPushButton("Esc", this);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setToolTip("Close Window");
    cmdEscape->setGeometry(396, 182, 90, 28);
    for (QPushButton* b : {cmdHelp, cmdSave, cmdEscape}) b->setAutoDefault(false);
    setFixedSize(496, Px(3525));

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCheckAmnt, txtReference, txtMemo, txtPayment, lstBalWindow})
        habits->watch(w);
    txtCheckAmnt->installEventFilter(this);

    connect(txtCheckAmnt, &QLineEdit::textEdited, this, [this] { txtCheckAmnt_Change(); });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmChangeNonStudPay::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangeNonStudPay::cmdHelp_Click);
    connect(cmdEscape, &QPushButton::clicked, this, [this] { reject(); });

    // Opening: the record's values in the boxes, its category selected.
    lblTodayDate->setText(qs(change_.dateLabel()));
    lblTrans->setText(qs(change_.transLabel()));
    txtMemo->setText(qs(change_.memoText()));
    txtReference->setText(qs(change_.referenceText()));
    txtPayment->setText(qs(change_.amountText()));
    if (change_.changeTotal(change_.totalText())) txtCheckAmnt->setText(qs(change_.totalText()));
    if (change_.category() > 0) lstBalWindow->setCurrentRow(change_.category() - 1);
    PlaceCentred(*this);
}

void frmChangeNonStudPay::txtCheckAmnt_Change() {
    if (!change_.changeTotal(cp(txtCheckAmnt->text()))) txtCheckAmnt->clear();
}

void frmChangeNonStudPay::lstBalWindow_DblClick() {
    if (change_.chooseCategory(lstBalWindow->currentRow() + 1)) txtMemo->setFocus();
}

void frmChangeNonStudPay::cmdHelp_Click() { change_.showHelp(); }

void frmChangeNonStudPay::cmdSave_Click() {
    const int row = lstBalWindow->currentRow();
    const auto r = change_.save(row < 0 ? 0 : row + 1, cp(txtPayment->text()), cp(txtReference->text()),
                                cp(txtMemo->text()));
    if (r == NonStudentChangeOutcome::Changed || r == NonStudentChangeOutcome::Voided) accept();
}

void frmChangeNonStudPay::done(int r) {
    if (!finished_) {
        finished_ = true;
        OpenTransFile(rs_);
    }
    QuillDialog::done(r);
}

bool frmChangeNonStudPay::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtCheckAmnt && e->type() == QEvent::FocusOut && !leavingTotal_ && isVisible() && !finished_) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            leavingTotal_ = true;
            if (!change_.leaveTotal(cp(txtCheckAmnt->text()))) {
                txtCheckAmnt->clear();
                txtCheckAmnt->setFocus();
            }
            leavingTotal_ = false;
        }
    }
    return QuillDialog::eventFilter(watched, e);
}

}  // namespace quill
