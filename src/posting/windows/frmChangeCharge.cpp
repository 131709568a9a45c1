/*
 * Shows one posted charge for editing and passes what the user enters to change_, which holds the
 * record and decides the outcome. The constructor fills the boxes from change_. After that,
 * choosing a category and the two date actions update newCategory_ or change_, and save() reads
 * the amount and memo straight from the boxes. The window closes itself only when change_ reports
 * the charge changed or voided.
 */
#include "posting/windows/frmChangeCharge.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Ledger.h"
#include "posting/windows/PostingWindowKit.h"
#include "records/RecordState.h"

namespace quill {

namespace {

using K = ControlKind;
const ControlRow Rows[] = {
    {K::Label, "", 180, 180, 2100, 330, "Amount of Charge:"},
    {K::TextBox, "txtCharge", 2400, 180, 1650, 360, "", " Enter The New Charge ", 1},
    {K::Label, "", 180, 660, 2190, 330, "Memo (<Tab> to bypass):"},
    {K::TextBox, "txtDescription", 2400, 660, 2550, 360, "", " Optional Memo ", 2, 16},
    {K::List, "lstBalWindow", 180, 1170, 4500, 3450, "", "", 3},
    {K::Label, "lblTodayDate", 4860, 1170, 2160, 900, "", " Right Click To Enter A Specific New Charge Date "},
    {K::Button, "cmdSave", 3600, 4770, 1350, 450, "&Save", " Save The Change ", 4},
    {K::Button, "cmdMenu(1)", 5010, 4770, 600, 450, "?", "Help"},
    {K::Button, "btnEsc", 5670, 4770, 1350, 450, "Esc"},
};

const ChangeWindowLayout Layout{"frmChangeCharge", "Change A Posted Charge", 7200, 5400, Rows, "cmdMenu(1)", "btnEsc"};

}  // namespace

frmChangeCharge::frmChangeCharge(RunState& rs, ChargeChange change, QWidget* parent)
    : ChangeWindow(rs, Layout, parent), change_(std::move(change)) {
    txtCharge = control<QLineEdit>("txtCharge");
    txtDescription = control<QLineEdit>("txtDescription");
    btnEsc = escButton();
    cmdHelp = helpButton();
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lstBalWindow->setFont(mono);

    // Opening.
    FillCategoryList(*lstBalWindow, rs_);
    lblTodayDate->setText(qs(change_.dateLabel()));
    txtDescription->setText(qs(Trim(change_.record().Description)));
    txtCharge->setText(qs(FormatMoney(change_.record().Amount, "0.00")));
    // Categories count from 1 and list rows from 0, so category 5 selects row 4. A stored category
    // outside 1 to 20 selects nothing here.
    const int old = change_.oldCategory();
    if (old >= 1 && old <= 20) lstBalWindow->setCurrentRow(old - 1);
    Records(rs_).RecordChanged = 0;
    PlaceCentred(*this);
    rs_.ui().beep();
}

void frmChangeCharge::help() { ShowHelpTopic(rs_, 304, 317, "Changing A Charge"); }

void frmChangeCharge::categoryChosen(int row) {
    if (row < 0) return;
    // Row 0 becomes category 1, which leaves 0 to mean that nothing has been chosen here. save()
    // passes that 0 on as it stands.
    newCategory_ = row + 1;
    txtDescription->setFocus();
}

void frmChangeCharge::dateClicked() {
    change_.clickDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangeCharge::dateAskedAgain() {
    AskPostingDate(rs_);
    ShowRecordDisplayIncomeDate(rs_);
    // The new date is asked for before change_ is reset, and the label is read last so that it
    // shows the date change_ holds afterwards.
    change_.resetDate();
    lblTodayDate->setText(qs(change_.dateLabel()));
}

void frmChangeCharge::save() {
    const std::optional<Money> amount = Money::parse(Trim(cp(txtCharge->text())));
    // An amount that does not parse is passed on as -1, so it is not mistaken for a typed 0.
    const ChangeOutcome r =
        RunDialogue(change_.save(newCategory_, amount.value_or(Money::fromWhole(-1)), cp(txtDescription->text())), rs_);
    switch (r) {
    // A refusal keeps the window open for another try. The amount and the chosen category are
    // dropped, while the memo text stays.
    case ChangeOutcome::Refused:
        newCategory_ = 0;
        lstBalWindow->setCurrentRow(0);
        txtCharge->clear();
        txtCharge->setFocus();
        break;
    case ChangeOutcome::Changed:
    case ChangeOutcome::Voided:
        Records(rs_).RecordChanged = 0;
        FillCategoryList(*lstBalWindow, rs_);
        ShowOperationCompleted(rs_);
        accept();
        break;
    default:
        break;
    }
}

}  // namespace quill
