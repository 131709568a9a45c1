/*
 * Runs one window in two kinds, charge and adjustment, which differ in their texts, in what Save
 * posts and in where closing leads. The constructor takes the account and the categories once,
 * builds the controls and fills the category list. Save reads the selected line and the boxes into
 * an entry and runs the posting dialogue, whose outcome decides whether the entry is cleared,
 * started again or left for correction. Both Esc and the close box pass through leave, which hands
 * control back to the opener a single time.
 */
#include "posting/windows/PostingEntryWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/LedgerPosting.h"
#include "posting/PostingRules.h"
#include "posting/windows/PostingWindowKit.h"
#include "posting/windows/frmAdjust.h"
#include "posting/windows/frmCharge.h"

namespace quill {

namespace {

// What the two kinds say.
struct EntryTexts {
    const char* name;
    const char* title;          // followed by the payer's name
    const char* amountLabel;
    const char* amountTip;
    int amountLength;           // 0 = no limit
    const char* memoLabel;
    const char* memoTip;
    int memoLength;
    const char* saveTip;
    const char* dated;          // "The date of this <dated> will be ..."
};

// The two text sets are static, so the returned reference stays valid for the life of the program.
const EntryTexts& TextsOf(EntryKind kind) {
    static const EntryTexts charge{"frmCharge", "Post A Charge for ", "Amount of Charge:", " Enter Amount Of Charge ", 0,
                                   "Memo (<Tab> to bypass):", " Optional Memo ", Limits::ChargeMemoLength, "", "charge"};
    static const EntryTexts adjustment{"frmAdjust", "Post an Adjustment for ", "Adjustment Amount:",
                                       " Enter Amount Of Adjustment (Positive Or Negative) ", 8,
                                       "Memo (explanation):", " Enter Mandatory Explanation ",
                                       Limits::AdjustmentMemoLength, " Save The Adjustment ", "adjustment"};
    return kind == EntryKind::Charge ? charge : adjustment;
}

constexpr int Width = 6960, Height = 6750;   // twips

}  // namespace

// account_ and cats_ are read here only, and each save posts with these copies. build() has to run
// before the title and list lines, because the widget pointers are null until then.
PostingEntryWindow::PostingEntryWindow(RunState& rs, EntryKind kind, QWidget* parent)
    : QMainWindow(parent, Qt::Window), kind_(kind), rs_(rs), account_(ShownAccount(rs)),
      cats_(IncomeCategories::read(rs.LocationFolder)) {
    const EntryTexts& t = TextsOf(kind_);
    setObjectName(t.name);
    build();
    setWindowTitle(qs(t.title + account_.payerName()));
    FillCategoryList(*lstBalWindow, rs_);
    lblLabelDate->setText(qs(std::string("The date of this ") + t.dated + " will be " + IncomeDateText(rs_) + "."));
    txtCharge->setFocus();
}

PostingEntryWindow::~PostingEntryWindow() = default;

void PostingEntryWindow::build() {
    const EntryTexts& t = TextsOf(kind_);
    auto* client = new QWidget(this);
    client->setObjectName(QString(t.name) + "Client");
    setCentralWidget(client);
    using K = ControlKind;
    // Positions and sizes are in twips and must stay inside Width and Height. The list ends at
    // 1200 + 4950 = 6150, level with the Esc button (5700 + 450) and above the date line at 6240;
    // the buttons end at 5400 + 1350 = 6750 of 6960.
    const ControlRow rows[] = {
        {K::Label, "", 180, 180, 2250, 330, t.amountLabel},
        {K::TextBox, "txtCharge", 2550, 180, 1650, 360, "", t.amountTip, 1, t.amountLength},
        {K::Label, "", 180, 660, 2340, 330, t.memoLabel},
        {K::TextBox, "txtDescription", 2550, 660, 2550, 360, "", t.memoTip, 2, t.memoLength},
        {K::List, "lstBalWindow", 180, 1200, 4950, 4950, "", " Double-Click The Category ", 3},
        {K::Label, "lblLabelDate", 180, 6240, 4950, 330},
        {K::Button, "cmdSave", 5400, 1200, 1350, 450, "&Save", t.saveTip, 4},
        {K::Button, "cmdMenu(1)", 5400, 1800, 1350, 450, "&Help"},
        {K::Button, "cmdEscape", 5400, 5700, 1350, 450, "Esc"},
    };
    const BuiltControls c = BuildControls(*client, rows);
    txtCharge = c.get<QLineEdit>("txtCharge");
    txtDescription = c.get<QLineEdit>("txtDescription");
    lstBalWindow = c.get<QListWidget>("lstBalWindow");
    lblLabelDate = c.get<QLabel>("lblLabelDate");
    cmdSave = c.get<QPushButton>("cmdSave");
    cmdMenu1 = c.get<QPushButton>("cmdMenu(1)");
    cmdEscape = c.get<QPushButton>("cmdEscape");
    StyleCategoryList(*lstBalWindow);
    setFixedSize(Px(Width), Px(Height));
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this);
    for (QWidget* w : {static_cast<QWidget*>(txtCharge), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lstBalWindow)})
        habits->watch(w);

    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &PostingEntryWindow::cmdSave_Click);
    connect(cmdEscape, &QPushButton::clicked, this, &PostingEntryWindow::cmdEscape_Click);
    connect(cmdMenu1, &QPushButton::clicked, this, &PostingEntryWindow::cmdHelp_Click);
    EnterPressesFocusedButton(*this, cmdEscape);
}

// The category of the selected line. For a charge an empty amount box takes the tuition or
// fixed amount, and the memo is next.
void PostingEntryWindow::lstBalWindow_DblClick() {
    const int row = lstBalWindow->currentRow();
    // Categories count from 1 and rows from 0, so row 2 is category 3. With nothing selected
    // currentRow is -1 and chosen_ becomes 0, no category.
    chosen_ = row >= 0 ? row + 1 : 0;
    if (kind_ != EntryKind::Charge) return;
    txtDescription->setFocus();
    const Money typed = TypedAmount(cp(txtCharge->text()));
    const Money amount = ChosenCategoryAmount(cats_, account_, chosen_, typed);
    // The box is rewritten only when the category gave another amount, so a figure the user typed
    // keeps its own format.
    if (amount != typed) txtCharge->setText(qs(FormatMoney(amount, "Fixed")));
}

// Leaves the memo as typed. chosen_ is 0 although the first line is selected; the next Save reads
// the selected line again and gets category 1.
void PostingEntryWindow::startAgain() {
    chosen_ = 0;
    lstBalWindow->setCurrentRow(0);
    txtCharge->clear();
    txtCharge->setFocus();
}

void PostingEntryWindow::cmdSave_Click() {
    // Takes the selected line even if it was never double-clicked. It must come before the entry
    // is put together, since for a charge it may also fill the amount box that the entry reads.
    lstBalWindow_DblClick();
    if (kind_ == EntryKind::Charge) {
        const ChargeEntry e{chosen_, TypedAmount(cp(txtCharge->text())), cp(txtDescription->text())};
        PostResult r = RunDialogue(ask::PostCharge(rs_, account_, cats_, e, PostingDate(rs_)), rs_);
        if (r.Outcome != PostOutcome::Posted) return;   // refused: the entry stays for correction
        // Builds the lines again so that they show the balances after the posting; the selected
        // line is kept for the next charge.
        FillCategoryList(*lstBalWindow, rs_);
        txtCharge->clear();
        txtDescription->clear();
        txtCharge->setFocus();
        return;
    }
    cmdSave->setFocus();
    const AdjustmentEntry e{chosen_, TypedAmount(cp(txtCharge->text())), cp(txtDescription->text())};
    PostResult r = RunDialogue(ask::PostAdjustment(rs_, account_, cats_, e, PostingDate(rs_)), rs_);
    // Outcomes part three ways here: a refusal starts the entry again, a posting clears the
    // amount, and anything else leaves the boxes untouched.
    if (r.Outcome == PostOutcome::Refused) {
        startAgain();   // the help was shown; the entry starts again from the first line
        return;
    }
    if (r.Outcome != PostOutcome::Posted) return;
    chosen_ = 0;
    FillCategoryList(*lstBalWindow, rs_);
    txtCharge->clear();
    txtCharge->setFocus();
}

// An adjustment's help resets the entry as a refusal does.
void PostingEntryWindow::cmdHelp_Click() {
    if (kind_ == EntryKind::Charge) {
        ShowHelpTopic(rs_, 368, 384, "Posting An Individual Charge", 2600);
        return;
    }
    ShowHelpTopic(rs_, 251, 268, "Posting An Adjustment");
    startAgain();
}

void PostingEntryWindow::cmdEscape_Click() {
    // Runs before close(), whose closeEvent calls leave again; closing_ makes that second call do
    // nothing.
    leave();
    close();
}

// An adjustment opened from the ledger goes back to the record display, not to the ledger.
void PostingEntryWindow::leave() {
    // Without this check the opener would be enabled twice, and by then OpenedFrom is already
    // empty, so a charge opened from the ledger would go on to the record display as well.
    if (closing_) return;
    chosen_ = 0;
    closing_ = true;
    if (kind_ == EntryKind::Adjustment) lstBalWindow->clear();
    ReturnToOpener(rs_, kind_ == EntryKind::Charge);
}

void PostingEntryWindow::keyPressEvent(QKeyEvent* e) {
    // A main window, unlike a QDialog, does not close on Escape by itself.
    if (e->key() == Qt::Key_Escape) {
        cmdEscape_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box runs Esc.
void PostingEntryWindow::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

namespace {
void ShowEntryWindow(PostingEntryWindow* w) {
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}
}  // namespace

// Both openers have the signature of the ledger's OpenCharge and OpenAdjust hooks, so they can be
// connected there directly.
void OpenCharge(RunState& rs) { ShowEntryWindow(new frmCharge(rs)); }
void OpenAdjust(RunState& rs) { ShowEntryWindow(new frmAdjust(rs)); }

}  // namespace quill
