/*
 * Edits one non-student income record through change_, which is built from the record number in
 * HandOverNumber. The constructor copies the record's values into the boxes. Edits to the total go
 * to change_ as they are typed, whereas amount, reference and memo are read only by save().
 * However the dialog ends, done() opens the transaction file again, once.
 */
#include "posting/windows/frmChangeNonStudPay.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "books/TransactionFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Transactions.h"
#include "posting/windows/PostingWindowKit.h"

namespace quill {

namespace {

using K = ControlKind;
const ControlRow Rows[] = {
    {K::Label, "lblHeads", 120, 90, 7050, 300, "  Total Payment  Reference                 Memo              Amount"},
    {K::TextBox, "txtCheckAmnt", 120, 420, 1350, 360, "",
     " Enter New Total Payment (To Void This Payment, Do NOT Change This Box ", 1, 7},
    {K::TextBox, "txtReference", 1590, 420, 2250, 360, "", "", 2, 16},
    {K::TextBox, "txtMemo", 3960, 420, 1800, 360, "", "", 3, 12},
    {K::TextBox, "txtPayment", 5880, 420, 1350, 360, "", " Enter The New Amount (To Delete The Payment, Enter Zero) ", 4, 7},
    {K::List, "lstBalWindow", 120, 930, 5700, 1200, "", " Double-Click The Category ", 5},
    {K::Label, "lblTrans", 5940, 930, 1350, 600},
    {K::Label, "lblTodayDate", 120, 2190, 5700, 600},
    {K::Button, "cmdHelp", 5940, 1650, 600, 420, "?", "Help"},
    {K::Button, "cmdSave", 5940, 2190, 1350, 420, "&Save", " Save The Changes ", 6},
    {K::Button, "cmdEscape", 5940, 2730, 1350, 420, "Esc", "Close Window"},
};

const ChangeWindowLayout Layout{"frmChangeNonStudPay", "Change A Non Student Payment", 7440, 3525, Rows,
                                "cmdHelp", "cmdEscape", "txtCheckAmnt", false, true};

}  // namespace

// HandOverNumber is read while change_ is being constructed, so the caller has to set it before
// creating the window.
frmChangeNonStudPay::frmChangeNonStudPay(RunState& rs, QWidget* parent)
    : ChangeWindow(rs, Layout, parent), change_(rs, rs.HandOverNumber) {
    // With these hints the title bar has no close button. The flags are set before the window is
    // shown because setWindowFlags hides a visible widget.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtCheckAmnt = control<QLineEdit>("txtCheckAmnt");
    txtReference = control<QLineEdit>("txtReference");
    txtMemo = control<QLineEdit>("txtMemo");
    txtPayment = control<QLineEdit>("txtPayment");
    lblTrans = control<QLabel>("lblTrans");
    cmdHelp = helpButton();
    cmdEscape = escButton();
    PlaceUnderHeading(*control<QLabel>("lblHeads"), {{"Total", txtCheckAmnt}, {"Reference", txtReference},
                                                     {"Memo", txtMemo}, {"Amount", txtPayment}});
    StyleNonStudentCategoryList(*lstBalWindow, change_.categories());
    lblTodayDate->setStyleSheet("QLabel { color: #FF0000; }");
    // textEdited fires for the user's typing but not for setText() or clear(), so filling or
    // emptying the box from code does not come back here.
    connect(txtCheckAmnt, &QLineEdit::textEdited, this, [this] { txtCheckAmnt_Change(); });

    // Opening: the record's values in the boxes, its category selected.
    lblTodayDate->setText(qs(change_.dateLabel()));
    lblTrans->setText(qs(change_.transLabel()));
    txtMemo->setText(qs(change_.memoText()));
    txtReference->setText(qs(change_.referenceText()));
    txtPayment->setText(qs(change_.amountText()));
    // setText() does not emit textEdited, so the opening total is given to change_ directly. The
    // box is filled only if change_ accepts it.
    if (RunDialogue(change_.changeTotal(change_.totalText()), rs_)) txtCheckAmnt->setText(qs(change_.totalText()));
    if (change_.category() > 0) lstBalWindow->setCurrentRow(change_.category() - 1);
    PlaceCentred(*this);
}

void frmChangeNonStudPay::txtCheckAmnt_Change() {
    if (!RunDialogue(change_.changeTotal(cp(txtCheckAmnt->text())), rs_)) txtCheckAmnt->clear();
}

void frmChangeNonStudPay::lstBalWindow_DblClick() { categoryChosen(lstBalWindow->currentRow()); }

void frmChangeNonStudPay::categoryChosen(int row) {
    // With no current row, -1 arrives as category 0 and change_ decides on it. The focus moves on
    // to the memo only when the choice is accepted.
    if (RunDialogue(change_.chooseCategory(row + 1), rs_)) txtMemo->setFocus();
}

void frmChangeNonStudPay::help() { RunDialogue(change_.showHelp(), rs_); }

bool frmChangeNonStudPay::totalLeft(const std::string& text) { return RunDialogue(change_.leaveTotal(text), rs_); }

void frmChangeNonStudPay::save() {
    const int row = lstBalWindow->currentRow();
    // The amount goes over as typed text. Row 2 is sent as category 3, and no selection as 0.
    const auto r = RunDialogue(
        change_.save(row < 0 ? 0 : row + 1, cp(txtPayment->text()), cp(txtReference->text()), cp(txtMemo->text())),
        rs_);
    // On any other outcome the dialog stays open with the entries as they are.
    if (r == NonStudentChangeOutcome::Changed || r == NonStudentChangeOutcome::Voided) accept();
}

void frmChangeNonStudPay::done(int r) {
    // Accepting and rejecting a dialog both end in done(). The flag keeps a second call from
    // opening the file again, and it is set first so that closing() already answers true while the
    // file is opened.
    if (!finished_) {
        finished_ = true;
        OpenTransFile(rs_);
    }
    QuillDialog::done(r);
}

}  // namespace quill
