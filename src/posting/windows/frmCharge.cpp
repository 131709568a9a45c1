/*
 * Builds and runs the window that posts one charge to the account shown when it opens. A charge is
 * an amount, an optional memo and a category picked from the list. Choosing a category can fill in
 * the amount, and saving repeats that choice before it reads the boxes, so both routes share the
 * same rule. The number of the chosen line is kept between the two steps. After a posting the
 * window stays open for another charge, and leaving it returns to the opener once.
 */
#include "posting/windows/frmCharge.h"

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

frmCharge::frmCharge(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), account_(ShownAccount(rs)),
      cats_(IncomeCategories::read(rs.LocationFolder)) {
    setObjectName("frmCharge");
    build();
    setWindowTitle(qs("Post A Charge for " + account_.payerName()));
    FillCategoryList(*lstBalWindow, rs_);
    lblLabelDate->setText(qs("The date of this charge will be " + IncomeDateText(rs_) + "."));
    txtCharge->setFocus();
}

frmCharge::~frmCharge() = default;

void frmCharge::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmChargeClient");
    setCentralWidget(client);
    auto label = [&](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(text), client);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    label("Amount of Charge:", 12, 12, 150);
    txtCharge = new QLineEdit(client);
    txtCharge->setObjectName("txtCharge");
    txtCharge->setToolTip(" Enter Amount Of Charge ");
    txtCharge->setGeometry(170, 12, 110, 24);
    label("Memo (<Tab> to bypass):", 12, 44, 160);
    txtDescription = new QLineEdit(client);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setToolTip(" Optional Memo ");
    txtDescription->setMaxLength(Limits::ChargeMemoLength);
    txtDescription->setGeometry(170, 44, 170, 24);
    lstBalWindow = MakeCategoryList(client);
    lstBalWindow->setGeometry(12, 80, 330, 330);
    lblLabelDate = new QLabel(client);
    lblLabelDate->setObjectName("lblLabelDate");
    lblLabelDate->setGeometry(12, 416, 330, 22);
    cmdSave = new QPushButton("&Save", client);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setGeometry(360, 80, 90, 30);
    cmdMenu1 = new QPushButton("&Help", client);
    cmdMenu1->setObjectName("cmdMenu(1)");
    cmdMenu1->setGeometry(360, 120, 90, 30);
    cmdEscape = new QPushButton("Esc", client);
    cmdEscape->setObjectName("cmdEscape");
    cmdEscape->setGeometry(360, 380, 90, 30);
    setFixedSize(464, 450);
    KeepFixedSize(*this);

    // The braced list needs one common pointer type, so the two line edits and the list are cast
    // to QWidget before they are watched.
    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : {static_cast<QWidget*>(txtCharge), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lstBalWindow)})
        habits->watch(w);
    setTabOrder(txtCharge, txtDescription);
    setTabOrder(txtDescription, lstBalWindow);
    setTabOrder(lstBalWindow, cmdSave);

    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmCharge::cmdSave_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &frmCharge::cmdEscape_Click);
    connect(cmdMenu1, &QPushButton::clicked, this, &frmCharge::cmdHelp_Click);
    EnterPressesFocusedButton(*this, cmdEscape);
}

// The category of the selected line; an empty amount box takes the tuition or fixed amount.
void frmCharge::lstBalWindow_DblClick() {
    const int row = lstBalWindow->currentRow();
    // Categories are numbered from 1 and list rows from 0, so row 0 becomes category 1. With no
    // current row, which Qt reports as -1, the choice is 0, meaning no category.
    chosen_ = row >= 0 ? row + 1 : 0;
    txtDescription->setFocus();
    const Money typed = TypedAmount(cp(txtCharge->text()));
    const Money amount = ChosenCategoryAmount(cats_, account_, chosen_, typed);
    // The box is rewritten only when the category changes the amount, so an amount that stands
    // keeps the text as the user typed it.
    if (amount != typed) txtCharge->setText(qs(FormatMoney(amount, "Fixed")));
}

void frmCharge::cmdSave_Click() {
    // A category that was only highlighted counts as chosen here, without a double-click. This
    // must come before the entry is built, because it sets chosen_ and may fill the amount box
    // that the next line reads.
    lstBalWindow_DblClick();
    const ChargeEntry e{chosen_, TypedAmount(cp(txtCharge->text())), cp(txtDescription->text())};
    PostResult r = PostCharge(rs_, account_, cats_, e, PostingDate(rs_));
    if (r.Outcome != PostOutcome::Posted) return;   // refused: the entry stays for correction
    FillCategoryList(*lstBalWindow, rs_);
    txtCharge->clear();
    txtDescription->clear();
    txtCharge->setFocus();
}

void frmCharge::cmdHelp_Click() { ShowHelpTopic(rs_, 368, 384, "Posting An Individual Charge", 2600); }

void frmCharge::cmdEscape_Click() {
    leave();
    close();
}

void frmCharge::leave() {
    // Esc calls this and then close(), whose closeEvent calls it again, while the close box
    // arrives through closeEvent alone. The flag makes ReturnToOpener run once in either case.
    if (closing_) return;
    chosen_ = 0;
    closing_ = true;
    ReturnToOpener(rs_);
}

void frmCharge::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs Esc.
void frmCharge::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenCharge(RunState& rs) {
    // The window takes its account from rs in its constructor, so the account must already be the
    // shown one when this is called.
    auto* w = new frmCharge(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
