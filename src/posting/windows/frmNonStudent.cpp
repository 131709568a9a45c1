/*
 * Lets the user pick one of ten income categories and change its name and tax rate, and starts the
 * entry or change of a payment. The create, payment and change commands begin with a reset, then
 * set the mode that decides what a double click in the list means. The chosen category number goes
 * from the double click to the save, which writes it and fills the list again. Payment windows run
 * modally while this one is disabled. However the window is closed, the same leaving step runs
 * once and gives the main menu back.
 */
#include "posting/windows/frmNonStudent.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "posting/Ledger.h"
#include "posting/NonStudentIncome.h"
#include "posting/PostingState.h"
#include "posting/windows/PostingWindowKit.h"
#include "posting/windows/frmChangeNonStudPay.h"
#include "posting/windows/frmNonStudPay.h"

namespace quill {

// The widgets must exist before the list is filled and the date shown, so build comes first. The
// closing reset puts the window into its idle state: boxes hidden, Save off, list disabled.
// Registering comes last, so other code finds only a finished window under this name.
frmNonStudent::frmNonStudent(RunState& rs, QWidget* parent) : QMainWindow(parent, Qt::Window), rs_(rs) {
    setObjectName("frmNonStudent");
    setWindowTitle("Non Student Income");
    build();
    fillList();
    lst1->setEnabled(false);
    showDateLabels();
    reset();
    RegisterWindow(rs_.Windows, "frmNonStudent", *this);
}

// Uses the name given at registration; otherwise the registry would keep an entry for a destroyed
// window.
frmNonStudent::~frmNonStudent() { rs_.Windows.remove("frmNonStudent"); }

void frmNonStudent::build() {
    auto* client = new QWidget(this);
    client->setObjectName("frmNonStudentClient");
    setCentralWidget(client);

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    auto item = [this](const char* caption, const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(*this, mnuOptions, caption, name, keys);
        return a;
    };
    connect(item("&Create / Change Category", "mnuCreate"), &QAction::triggered, this, &frmNonStudent::mnuCreate_Click);
    connect(item("Enter A &New Payment", "mnuEnterPay", QKeySequence("Ctrl+N")), &QAction::triggered, this,
            &frmNonStudent::mnuEnterPay_Click);
    connect(item("C&hange / Void A Payment", "mnuChangePay"), &QAction::triggered, this,
            &frmNonStudent::mnuChangePay_Click);
    connect(item("Income / Ledger Posting &Date", "mnuPostingDate", QKeySequence("Ctrl+D")), &QAction::triggered, this,
            &frmNonStudent::mnuPostingDate_Click);

    using K = ControlKind;
    // The numbers in brackets become array indexes below. Label 0 is the double-click prompt,
    // while labels 1 and 2 head text boxes 0 and 1; editPanel relies on that order.
    static const ControlRow rows[] = {
        {K::List, "lst1", 1200, 240, 2535, 2450, "", "", 1},
        {K::Label, "lblLabel(0)", 1200, 2760, 2535, 300, "Double Click Category"},
        {K::Label, "lblLabel(1)", 3960, 240, 1650, 300, "Category Name"},
        {K::TextBox, "txtTextBox(0)", 3960, 570, 1650, 360, "", " Enter A Category Name - Suggest UPPER Case ", 2, 9},
        {K::Label, "lblLabel(2)", 3960, 1000, 1650, 300, "Tax Rate"},
        {K::TextBox, "txtTextBox(1)", 3960, 1320, 1650, 360, "", " Enter 0 For Non-Taxable or A Decimal Taxable Rate ", 3, 7},
        {K::Button, "cmdSave", 3960, 1890, 1650, 420, "&Save", " Save Data ", 4},
        {K::Button, "btnEsc", 3960, 2400, 1650, 420, "Esc", "Close Window", 5},
        {K::Label, "lblIncDate", 120, 240, 1020, 900, "", " Double-Click To Set Income Date "},
    };
    const BuiltControls c = BuildControls(*client, rows);
    lst1 = c.get<QListWidget>("lst1");
    // A fixed pitch keeps characters in columns from row to row; the style hint picks another
    // monospaced font where Courier New is absent.
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(9);
    lst1->setFont(fixed);
    for (int i = 0; i < 3; ++i) lblLabel[static_cast<std::size_t>(i)] = c.get<QLabel>(QString("lblLabel(%1)").arg(i));
    for (int i = 0; i < 2; ++i) txtTextBox[static_cast<std::size_t>(i)] = c.get<QLineEdit>(QString("txtTextBox(%1)").arg(i));
    cmdSave = c.get<QPushButton>("cmdSave");
    btnEsc = c.get<QPushButton>("btnEsc");
    lblIncDate = c.get<QLabel>("lblIncDate");
    lblIncDate->setWordWrap(true);
    // A QLabel has no double-click signal, so eventFilter catches the event that opens the date
    // question.
    lblIncDate->installEventFilter(this);
    setFixedSize(Px(5850), Px(4630));
    KeepFixedSize(*this);

    auto* habits = new EntryBoxHabits(*this);
    habits->watch(txtTextBox[0]);
    habits->watch(txtTextBox[1]);
    habits->watch(lst1);
    lst1->installEventFilter(this);
    setTabOrder(txtTextBox[0], txtTextBox[1]);
    setTabOrder(txtTextBox[1], cmdSave);

    connect(lst1, &QListWidget::itemDoubleClicked, this, [this] { lst1_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmNonStudent::cmdSave_Click);
    connect(btnEsc, &QPushButton::clicked, this, &frmNonStudent::btnEsc_Click);
    EnterPressesFocusedButton(*this, btnEsc);
}

// Reads the categories afresh each time, so a saved change shows at once. Row k - 1 holds category
// k: category 4 is row 3. Clearing the list loses the current row, so it is noted first and put
// back; -1 means there was none.
void frmNonStudent::fillList() {
    const NonStudentCategories c = NonStudentCategories::read(rs_.LocationFolder);
    const int row = lst1->currentRow();
    lst1->clear();
    for (int k = 1; k <= 10; ++k) lst1->addItem(qs(c.line(k)));
    if (row >= 0) lst1->setCurrentRow(row);
}

// Label 0 is left out because it is shown at a different moment, before a category is picked.
// Switching off also empties the boxes and disables the list, so no old entry carries over;
// switching on does not enable the list.
void frmNonStudent::editPanel(bool on) {
    for (int i = 1; i <= 2; ++i) lblLabel[static_cast<std::size_t>(i)]->setVisible(on);
    for (QLineEdit* b : txtTextBox) {
        b->setVisible(on);
        if (!on) b->clear();
    }
    cmdSave->setEnabled(on);
    if (!on) lst1->setEnabled(false);
}

// Returns to idle from any mode. It also zeroes the hand-over number and the chosen category, so
// callers must set their own mode and number after this call.
void frmNonStudent::reset() {
    mnuOptions->setEnabled(true);
    lblLabel[0]->hide();
    rs_.HandOverNumber = 0;
    editPanel(false);
    mode_.clear();
    chosen_ = 0;
}

// The options menu stays disabled until a later reset, so no payment can be started in the middle
// of a category change. A refused save does not bring it back.
void frmNonStudent::mnuCreate_Click() {
    reset();
    mode_ = "C";
    lst1->setEnabled(true);
    mnuOptions->setEnabled(false);
    lblLabel[0]->show();
    lst1->setFocus();
}

// Also reached by Enter in the list. In mode "C" it opens empty boxes for the chosen category, and
// the old name and rate are not copied in. In other modes it only checks that the category is in
// use.
void frmNonStudent::lst1_DblClick() {
    const int row = lst1->currentRow();
    if (row < 0) return;
    for (QLineEdit* b : txtTextBox) b->clear();
    chosen_ = row + 1;
    if (mode_ == "C") {
        for (int i = 1; i <= 2; ++i) lblLabel[static_cast<std::size_t>(i)]->show();
        for (QLineEdit* b : txtTextBox) b->show();
        lblLabel[0]->hide();
        cmdSave->setEnabled(true);
        txtTextBox[0]->setFocus();
        return;
    }
    // The search starts at the second character: "1 ---" is refused, but three dashes standing
    // only at the very start would not match.
    if (cp(lst1->item(row)->text()).find("---", 1) != std::string::npos) {
        ShowEntryProblem(rs_, "That is not a valid, active category.");
        reset();
    }
}

// Save is enabled only after a double click in mode "C", so the chosen number is then 1 to 10. Any
// result but Saved keeps mode and number for another try.
void frmNonStudent::cmdSave_Click() {
    if (mode_ != "C") return;
    const auto r =
        RunDialogue(SaveNonStudentCategory(rs_, chosen_, cp(txtTextBox[0]->text()), cp(txtTextBox[1]->text())), rs_);
    if (r != NonStudentCategorySave::Saved) return;   // the panel stays for a correction
    fillList();
    reset();
}

void frmNonStudent::mnuEnterPay_Click() {
    reset();
    // The inner block destroys the payment window before this one is enabled again. If this window
    // began closing meanwhile, it is neither enabled nor brought forward.
    setEnabled(false);
    {
        frmNonStudPay w(rs_, this);
        rs_.ui().runModal(w);
    }
    if (!closing_) {
        setEnabled(true);
        activateWindow();
    }
}

// A transaction number of 0 means there is nothing to change. The number is handed over after the
// reset, which would zero it. Mode "H" and the enabled list remain after the modal window closes.
void frmNonStudent::mnuChangePay_Click() {
    reset();
    const long n = RunDialogue(AskNonStudentTransaction(rs_), rs_);
    if (n == 0) {
        reset();
        return;
    }
    mode_ = "H";
    lst1->setEnabled(true);
    rs_.HandOverNumber = static_cast<int>(n);
    setEnabled(false);
    {
        frmChangeNonStudPay w(rs_, this);
        rs_.ui().runModal(w);
    }
    setEnabled(true);
    activateWindow();
}

// For today's date the label is blank and grey; for another date it is red and shows the date. The
// text is also sent to two other windows, so they agree with this one.
void frmNonStudent::showDateLabels() {
    const bool today = IncomeDateIsToday(rs_);
    if (today) {
        lblIncDate->clear();
        lblIncDate->setStyleSheet("QLabel { background: #C0C0C0; }");
    } else {
        lblIncDate->setText(qs("Income Date\n" + IncomeDateText(rs_)));
        lblIncDate->setStyleSheet("QLabel { background: #FF0000; }");
    }
    const std::string text = IncomeDateLabelText(rs_);
    for (const char* w : {"frmSRD", "frmFRD"}) rs_.Windows.setLabel(w, "lblIncDate", text, true);
}

void frmNonStudent::mnuPostingDate_Click() {
    AskPostingDate(rs_);
    showDateLabels();
}

// Esc calls this and then close, whose event calls it again; the flag makes the second call do
// nothing.
void frmNonStudent::leave() {
    if (closing_) return;
    closing_ = true;
    lst1->clear();
    mode_.clear();
    rs_.HandOverNumber = 0;
    rs_.Windows.reEnable("frmMainMenu");
}

void frmNonStudent::btnEsc_Click() {
    leave();
    close();
}

// Returning true consumes the event, so the label or list does not handle the same double click or
// Enter as well.
bool frmNonStudent::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblIncDate && e->type() == QEvent::MouseButtonDblClick) {
        mnuPostingDate_Click();
        return true;
    }
    if (watched == lst1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            lst1_DblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmNonStudent::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The close box arrives here without passing through Esc, so leaving is done here too.
void frmNonStudent::closeEvent(QCloseEvent* e) {
    leave();
    QMainWindow::closeEvent(e);
}

void OpenNonStudent(RunState& rs) {
    auto* w = new frmNonStudent(rs);
    ShowModeless(w);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
