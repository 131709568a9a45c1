/*
 * Edits one posted payment, with change_ holding the record and judging the entries. Typing in any
 * of the four boxes is reported to change_ at once, and the total is also checked at each edit.
 * Category choices and dates go through change_ too, and a refused category empties the amount.
 * save() sends the current row and the box texts together, and the window closes itself only after
 * a change or a void.
 */
#include "posting/windows/frmChangePayment.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Ledger.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

namespace {

using K = ControlKind;
const ControlRow Rows[] = {
    {K::Label, "lblHeads", 180, 120, 8040, 300, "  Total Payment  Reference                 Memo              Amount"},
    {K::TextBox, "txtCheckAmnt", 180, 450, 1350, 360, "",
     " Enter New Total Payment (To Void This Payment, Do NOT Change This Box ", 1, 7},
    {K::TextBox, "txtReference", 1650, 450, 2550, 360, "", "", 2, 16},
    {K::TextBox, "txtMemo", 4320, 450, 1950, 360, "", "", 3, 12},
    {K::TextBox, "txtPayment", 6390, 450, 1350, 360, "", " Enter The New Amount (To Delete The Payment, Enter Zero) ", 4, 7},
    {K::List, "lstBalWindow", 180, 960, 4500, 3855, "", "", 5},
    {K::Label, "lblTrans", 4860, 960, 1800, 600},
    {K::Label, "lblTodayDate", 4860, 1650, 3360, 900, "", " Right Click To Enter A Specific New Payment Date "},
    {K::Button, "cmdSave", 4800, 4965, 1350, 450, "&Save", " Save The Changes ", 6},
    {K::Button, "cmdHelp", 6210, 4965, 600, 450, "?", "Help"},
    {K::Button, "cmdEscape", 6870, 4965, 1350, 450, "Esc"},
};

const ChangeWindowLayout Layout{"frmChangePayment", "Change A Payment", 8400, 5600, Rows, "cmdHelp", "cmdEscape", "txtCheckAmnt"};

}  // namespace

frmChangePayment::frmChangePayment(RunState& rs, PaymentChange change, QWidget* parent)
    : ChangeWindow(rs, Layout, parent), change_(std::move(change)) {
    txtCheckAmnt = control<QLineEdit>("txtCheckAmnt");
    txtReference = control<QLineEdit>("txtReference");
    txtMemo = control<QLineEdit>("txtMemo");
    txtPayment = control<QLineEdit>("txtPayment");
    lblTrans = control<QLabel>("lblTrans");
    cmdEscape = escButton();
    cmdHelp = helpButton();
    // Each box is paired with a word from the heading's text, so rewording lblHeads means changing
    // these words as well.
    PlaceUnderHeading(*control<QLabel>("lblHeads"), {{"Total", txtCheckAmnt}, {"Reference", txtReference},
                                                     {"Memo", txtMemo}, {"Amount", txtPayment}});
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lstBalWindow->setFont(mono);
    for (QLineEdit* b : {txtCheckAmnt, txtReference, txtMemo, txtPayment})
        connect(b, &QLineEdit::textEdited, this, [this] { change_.edited(); });
    // This is a second connection on the total box. Qt calls slots in the order they were
    // connected, so change_.edited() runs before changeTotal() sees the new text.
    connect(txtCheckAmnt, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!RunDialogue(change_.changeTotal(cp(t)), rs_)) txtCheckAmnt->clear();
    });

    // Opening.
    FillCategoryList(*lstBalWindow, rs_);
    const TransactionRecord& rec = change_.record();
    lblTodayDate->setText(qs(change_.dateLabel()));
    lblTrans->setText(qs(change_.transLabel()));
    txtMemo->setText(qs(RTrim(rec.Memo)));
    // Filling the boxes with setText() does not emit textEdited, so opening the window does not
    // count as an edit and the total does not pass through changeTotal().
    txtCheckAmnt->setText(qs(FormatMoney(rec.TotalPaid, "0.00")));
    txtReference->setText(qs(RTrim(rec.Reference)));
    txtPayment->setText(qs(FormatMoney(change_.paid(), "0.00")));
    const int old = change_.oldCategory();
    // Category 20 selects row 19, and a category outside 1 to 20 leaves the list as it was filled.
    if (old >= 1 && old <= 20) lstBalWindow->setCurrentRow(old - 1);
    PlaceCentred(*this);
    rs_.ui().beep();
}

// Since save() takes the category from the current row, it sends category 1 after this reset until
// another row is selected.
void frmChangePayment::resetAmount() {
    lstBalWindow->setCurrentRow(0);
    txtPayment->clear();
}

void frmChangePayment::help() {
    RunDialogue(change_.showHelp(), rs_);
    // Asking for help also empties the amount and moves the selection to the first row, so both
    // have to be entered again.
    resetAmount();
}

void frmChangePayment::categoryChosen(int row) {
    if (row < 0) return;
    if (!RunDialogue(change_.chooseCategory(row + 1), rs_)) resetAmount();
    // The focus goes to the memo even when the category was refused and the amount has just been
    // emptied.
    txtMemo->setFocus();
}

void frmChangePayment::dateClicked() {
    change_.clickDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangePayment::dateAskedAgain() {
    AskPostingDate(rs_);
    ShowRecordDisplayIncomeDate(rs_);
    // change_ is reset only after the date has been asked for, and the label is refreshed from it
    // last.
    change_.resetDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

bool frmChangePayment::totalLeft(const std::string& text) { return RunDialogue(change_.leaveTotal(text), rs_); }

void frmChangePayment::save() {
    const int row = lstBalWindow->currentRow();
    const ChangeOutcome r = RunDialogue(
        change_.save(row < 0 ? 0 : row + 1, cp(txtPayment->text()), cp(txtReference->text()), cp(txtMemo->text())),
        rs_);
    switch (r) {
    case ChangeOutcome::Refused:
        // The focus returns to the total only while change_ reports nothing changed. Otherwise it
        // stays where it is, and the entries are kept in both cases.
        if (!change_.changed()) txtCheckAmnt->setFocus();
        break;
    case ChangeOutcome::Changed:
    case ChangeOutcome::Voided:
        // The list is refilled and the completion message shown before accept() closes the window.
        FillCategoryList(*lstBalWindow, rs_);
        ShowOperationCompleted(rs_);
        accept();
        break;
    default:
        break;
    }
}

}  // namespace quill
