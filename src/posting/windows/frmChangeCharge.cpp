#include "posting/windows/frmChangeCharge.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/HelpTopics.h"
#include "core/StockMessages.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"
#include "posting/windows/ChangeWindowParts.h"

namespace quill {

frmChangeCharge::frmChangeCharge(RunState& rs, ChargeChange change, QWidget* parent)
    : QuillDialog(parent), rs_(rs), change_(std::move(change)) {
    setObjectName("frmChangeCharge");
    setWindowTitle("Change A Posted Charge");
    setFixedSize(Px(7200), Px(5400));

    auto* amountLabel = new QLabel("Amount of Charge:", this);
    amountLabel->setGeometry(12, 12, 140, 22);
    txtCharge = new QLineEdit(this);
    txtCharge->setObjectName("txtCharge");
    txtCharge->setToolTip(" Enter The New Charge ");
    txtCharge->setGeometry(160, 12, 110, 24);
    auto* memoLabel = new QLabel("Memo (<Tab> to bypass):", this);
    memoLabel->setGeometry(12, 44, 146, 22);
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setMaxLength(16);
    txtDescription->setToolTip(" Optional Memo ");
    txtDescription->setGeometry(160, 44, 170, 24);
    for (QLineEdit* b : {txtCharge, txtDescription}) {
        b->installEventFilter(this);
        ChangeBoxColours(b, false);
    }

    lstBalWindow = new QListWidget(this);
    lstBalWindow->setObjectName("lstBalWindow");
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lstBalWindow->setFont(mono);
    lstBalWindow->setGeometry(12, 78, 300, Px(5400) - 130);

    lblTodayDate = new QLabel(this);
    lblTodayDate->setObjectName("lblTodayDate");
    lblTodayDate->setToolTip(" Right Click To Enter A Specific New Charge Date ");
    lblTodayDate->setWordWrap(true);
    lblTodayDate->setGeometry(324, 78, width() - 336, 60);
    lblTodayDate->installEventFilter(this);

    const int by = height() - 42;
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip(" Save The Change ");
    cmdSave->setGeometry(width() - 240, by, 90, 30);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdMenu(1)");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(width() - 146, by, 40, 30);
    btnEsc = new QPushButton("Esc", this);
    btnEsc->setObjectName("btnEsc");
    btnEsc->setGeometry(width() - 102, by, 90, 30);
    for (QPushButton* b : {cmdSave, cmdHelp, btnEsc}) b->setAutoDefault(false);

    connect(cmdSave, &QPushButton::clicked, this, &frmChangeCharge::cmdSave_Click);
    connect(btnEsc, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(rs_, 304, 317, "Changing A Charge"); });
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstBalWindow_DblClick(lstBalWindow->row(item)); });

    // Opening.
    FillCategoryList(rs_, lstBalWindow);
    lblTodayDate->setText(qs(change_.dateLabel()));
    txtDescription->setText(qs(Trim(change_.record().Description)));
    txtCharge->setText(qs(FormatMoney(change_.record().Amount, "0.00")));
    const int old = change_.oldCategory();
    if (old >= 1 && old <= 20) lstBalWindow->setCurrentRow(old - 1);
    Records(rs_).RecordChanged = 0;
    PlaceCentred(*this);
    rs_.ui().beep();
}

void frmChangeCharge::lstBalWindow_DblClick(int row) {
    if (row < 0) return;
    newCategory_ = row + 1;
    txtDescription->setFocus();
}

void frmChangeCharge::lblTodayDate_Click() {
    change_.clickDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangeCharge::lblTodayDate_RightRelease() {
    AskPostingDate(rs_);
    ShowRecordDisplayIncomeDate(rs_);
    change_.resetDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangeCharge::cmdSave_Click() {
    const std::optional<Money> amount = Money::parse(Trim(cp(txtCharge->text())));
    const ChangeOutcome r = change_.save(newCategory_, amount.value_or(Money::fromWhole(-1)), cp(txtDescription->text()));
    switch (r) {
    case ChangeOutcome::Refused:
        newCategory_ = 0;
        lstBalWindow->setCurrentRow(0);
        txtCharge->clear();
        txtCharge->setFocus();
        break;
    case ChangeOutcome::Changed:
    case ChangeOutcome::Voided:
        Records(rs_).RecordChanged = 0;
        FillCategoryList(rs_, lstBalWindow);
        ShowOperationCompleted(rs_);
        accept();
        break;
    default:
        break;
    }
}

bool frmChangeCharge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTodayDate) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) lblTodayDate_RightRelease();
            else if (m->button() == Qt::LeftButton) lblTodayDate_Click();
            return true;
        }
        return QuillDialog::eventFilter(watched, event);
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        if (ChangeBoxEvent(box, event)) {
            focusNextChild();
            return true;
        }
    return QuillDialog::eventFilter(watched, event);
}

}  // namespace quill
