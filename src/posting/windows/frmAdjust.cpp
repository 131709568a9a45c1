/*
 * Takes one adjustment for the account on display and hands what was typed to PostAdjustment(). A
 * save reads the highlighted category, the amount and the memo afresh, and the outcome decides how
 * much of the entry is cleared. Esc and the title bar both end in leave(), which gives the opener
 * back and which closing_ lets do its work once.
 */
#include "posting/windows/frmAdjust.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingRules.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

// account_ and cats_ are read here and not again while the window is open. build() must come
// before the lines that fill the list, set the date label and place the focus, since it creates
// the widgets they use.
frmAdjust::frmAdjust(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), account_(ShownAccount(rs)),
      cats_(IncomeCategories::read(rs.LocationFolder)) {
    setObjectName("frmAdjust");
    build();
    setWindowTitle(qs("Post an Adjustment for " + account_.payerName()));
    FillCategoryList(*lstBalWindow, rs_);
    lblLabelDate->setText(qs("The date of this adjustment will be " + IncomeDateText(rs_) + "."));
    txtCharge->setFocus();
}

frmAdjust::~frmAdjust() = default;

void frmAdjust::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmAdjustClient");
    setCentralWidget(client);
    auto label = [&](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(text), client);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    label("Adjustment Amount:", 12, 12, 150);
    txtCharge = new QLineEdit(client);
    txtCharge->setObjectName("txtCharge");
    txtCharge->setToolTip(" Enter Amount Of Adjustment (Positive Or Negative) ");
    // The eight characters include the sign and the decimal point: "-1234.50" just fits.
    txtCharge->setMaxLength(8);
    txtCharge->setGeometry(170, 12, 110, 24);
    label("Memo (explanation):", 12, 44, 160);
    txtDescription = new QLineEdit(client);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setToolTip(" Enter Mandatory Explanation ");
    txtDescription->setMaxLength(Limits::AdjustmentMemoLength);
    txtDescription->setGeometry(170, 44, 170, 24);
    lstBalWindow = MakeCategoryList(client);
    lstBalWindow->setGeometry(12, 80, 330, 330);
    lblLabelDate = new QLabel(client);
    lblLabelDate->setObjectName("lblLabelDate");
    lblLabelDate->setGeometry(12, 416, 330, 22);
    cmdSave = new QPushButton("&Save", client);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip(" Save The Adjustment ");
    cmdSave->setGeometry(360, 80, 90, 30);
    cmdMenu1 = new QPushButton("&Help", client);
    cmdMenu1->setObjectName("cmdMenu(1)");
    cmdMenu1->setGeometry(360, 120, 90, 30);
    cmdEscape = new QPushButton("Esc", client);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setGeometry(360, 380, 90, 30);
    setFixedSize(464, 450);
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : {static_cast<QWidget*>(txtCharge), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lstBalWindow)})
        habits->watch(w);
    setTabOrder(txtCharge, txtDescription);
    setTabOrder(txtDescription, lstBalWindow);
    setTabOrder(lstBalWindow, cmdSave);

    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmAdjust::cmdSave_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmAdjust::cmdEscape_Click);
    connect(cmdMenu1, &QPushButton::clicked, this, &frmAdjust::cmdHelp_Click);
    EnterPressesFocusedButton(*this, cmdEscape);
}

void frmAdjust::lstBalWindow_DblClick() {
    // Rows count from 0 and categories from 1, with 0 for none chosen: the third row gives 2 + 1 =
    // 3, and a list without a current row reports -1 and gives 0.
    const int row = lstBalWindow->currentRow();
    chosen_ = row >= 0 ? row + 1 : 0;
}

void frmAdjust::cmdSave_Click() {
    // The category is the row highlighted at the moment of saving, so a single click or the arrow
    // keys are enough to choose it.
    lstBalWindow_DblClick();
    cmdSave->setFocus();
    const AdjustmentEntry e{chosen_, TypedAmount(cp(txtCharge->text())), cp(txtDescription->text())};
    PostResult r = PostAdjustment(rs_, account_, cats_, e, PostingDate(rs_));
    if (r.Outcome == PostOutcome::Refused) {
        // The help was shown; the entry starts again from the first line.
        chosen_ = 0;
        lstBalWindow->setCurrentRow(0);
        txtCharge->clear();
        txtCharge->setFocus();
        return;
    }
    // An outcome that is neither Posted nor Refused leaves the whole entry as typed, so that it
    // can be saved again.
    if (r.Outcome != PostOutcome::Posted) return;
    chosen_ = 0;
    FillCategoryList(*lstBalWindow, rs_);
    // The memo stays after a post, as it does after a refusal; a run of adjustments with the same
    // explanation needs it typed once.
    txtCharge->clear();
    txtCharge->setFocus();
}

// The help resets the entry as a refusal does.
void frmAdjust::cmdHelp_Click() {
    ShowHelpTopic(rs_, 251, 268, "Posting An Adjustment");
    chosen_ = 0;
    lstBalWindow->setCurrentRow(0);
    txtCharge->clear();
    txtCharge->setFocus();
}

void frmAdjust::cmdEscape_Click() {
    leave();
    close();
}

// Opened from the ledger, the window goes back to the record display, not to the ledger.
void frmAdjust::leave() {
    // Esc comes through here twice, first from cmdEscape_Click() and then from the closeEvent()
    // that close() raises. Without the guard ReturnToOpener() would run a second time.
    if (closing_) return;
    chosen_ = 0;
    lstBalWindow->clear();
    closing_ = true;
    ReturnToOpener(rs_, false);
}

void frmAdjust::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The title bar's close button does not pass through cmdEscape_Click(), so the opener has to be
// given back from here as well.
void frmAdjust::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenAdjust(RunState& rs) {
    auto* w = new frmAdjust(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
