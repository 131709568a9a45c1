/*
 * Posts card payments to many accounts in one run and carries out the other commands of the card
 * menu. A menu item's name selects the command, and most commands go straight to a card function
 * whose dialogue is run here. Global posting instead opens a window that owns the run, lists its
 * categories and starts it on a double-click. The main menu is disabled for that time and enabled
 * again when the window closes. Lists of results appear in separate boxes that delete themselves.
 */
#include "posting/windows/frmGlobalCreditCards.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/CardList.h"
#include "posting/CardRun.h"

namespace quill {

namespace {

// A list that closes on a double-click or any key.
class CardListBox : public QListWidget {
public:
    CardListBox() {
        // The box has no parent to delete it, so it frees itself on closing.
        setAttribute(Qt::WA_DeleteOnClose);
        connect(this, &QListWidget::itemDoubleClicked, this, [this] { close(); });
    }

protected:
    void keyPressEvent(QKeyEvent*) override { close(); }
};

}  // namespace

frmGlobalCreditCards::frmGlobalCreditCards(RunState& rs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), run_(std::make_unique<GlobalCardRun>(rs)) {
    setObjectName("frmGlobalCreditCards");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Global Posting Credit Card Payments");
    auto* client = new QWidget(this);
    auto* lay = new QVBoxLayout(client);
    Label1 = new QLabel("Double-Click A Category", client);
    Label1->setObjectName("Label1");
    lstBalWindow = new QListWidget(client);
    lstBalWindow->setObjectName("lstBalWindow");
    lstBalWindow->setToolTip(" Double-Click The Category ");
    QFont f("Fixedsys");
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    lstBalWindow->setFont(f);
    // The run is opened before its category lines are asked for, since the list is filled once and
    // not refreshed later.
    RunDialogue(run_->open(), rs_);
    for (const auto& l : run_->categoryLines()) lstBalWindow->addItem(qs(l));
    lay->addWidget(Label1);
    lay->addWidget(lstBalWindow);
    setCentralWidget(client);
    resize(520, 420);
    connect(lstBalWindow, &QListWidget::itemDoubleClicked, this, [this] { lstBalWindow_DblClick(); });
}

frmGlobalCreditCards::~frmGlobalCreditCards() = default;

void frmGlobalCreditCards::lstBalWindow_DblClick() {
    const int row = lstBalWindow->currentRow();
    if (row < 0) return;
    // Hidden before the run starts, so a second double-click cannot start another one while its
    // dialogue is open.
    lstBalWindow->hide();
    // The run counts categories from 1, so the first row is passed as 1.
    RunDialogue(run_->run(row + 1), rs_);
    if (!run_->keepWindow()) close();
}

void frmGlobalCreditCards::closeEvent(QCloseEvent* e) {
    // Undoes the disabling in OpenGlobalCreditCards. It sits in closeEvent so that closing by hand
    // and closing after a run both free the main menu.
    rs_.Windows.reEnable("frmMainMenu");
    e->accept();
}

// The returned pointer is good only until the user closes the box, so a caller should use it at
// once and not keep it.
QListWidget* ShowCardListLines(const std::vector<std::string>& lines, const std::string& title, const std::string& tip) {
    auto* box = new CardListBox;
    box->setObjectName("lstBadCards");
    box->setWindowTitle(qs(title));
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    box->setFont(f);
    if (!tip.empty()) box->setToolTip(qs(tip));
    for (const auto& l : lines) box->addItem(qs(l));
    box->resize(620, 400);
    box->show();
    return box;
}

void OpenGlobalCreditCards(RunState& rs) {
    rs.ui().message(JoinLines({"It is very important that you have the latest version of Quillastep for this Credit Card Operation.",
                               "", "Have you checked our web site today?"}),
                    MsgButtons::OK, MsgIcon::Error, "IMPORTANT WARNING!");
    // This check and the question below come before the main menu is disabled, so turning back at
    // either one leaves nothing to undo.
    if (!rs.CardAccess) {
        ShowNoCardAccess(rs);
        return;
    }
    if (rs.ui().message(JoinLines({"To post to all accounts (student and family) in your Automatic Credit Card Payment List (ACCPL),",
                                   "you will need to select an Income Category."}),
                        MsgButtons::OKCancel, MsgIcon::None, "Post Payment to ACCPL Accounts", 2) != AnsOK)
        return;
    // The main window waits, disabled, until the run window closes.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmMainMenu") top->setEnabled(false);
    auto* w = new frmGlobalCreditCards(rs);
    ShowModeless(w, 660);
}

// Returns true when the item name is known, even if its command was refused or cancelled. False
// means only that the name belongs to no command here.
bool RunCardMenuItem(RunState& rs, const std::string& item) {
    if (item == "mnuCheckExpirationDates") {
        RunDialogue(CheckExpirationDates(rs, rs.pf.clock.today()), rs);
    } else if (item == "mnuPostCreditCardPayments") {
        OpenGlobalCreditCards(rs);
    } else if (item == "mnuDisplayAutomaticCreditCardPaymentList") {
        // True shows the list on screen and false, further down, prints it. A box appears only if
        // the listing ran.
        const auto r = RunDialogue(ShowOrPrintCardList(rs, true), rs);
        if (r.Ran) ShowCardListLines(r.Lines, "ACCPL", " Double-click To Close ");
    } else if (item == "mnuPrintListOfCreditCards") {
        RunDialogue(ShowOrPrintCardList(rs, false), rs);
    } else if (item == "mnuRemoveAllFromACCPL") {
        RunDialogue(EmptyCardList(rs), rs);
    } else if (item == "mnuListAllCCclients") {
        // Emptied first, so that a listing which does not run leaves the clipboard empty and not
        // holding older text that could pass for the result.
        rs.pf.clipboard.clear();
        const auto r = RunDialogue(ListCardClients(rs), rs);
        if (r.Ran) {
            rs.pf.clipboard.setText(r.Clipboard);
            QListWidget* box = ShowCardListLines(r.Lines, "List of Credit Card Clients");
            // Replaces the name given by ShowCardListLines, so this box can be told from the
            // payment list.
            box->setObjectName("lst1");
        }
    } else if (item == "mnuMostRecentRestorePoint") {
        RunDialogue(GoBackToCardRestorePoint(rs), rs);
    } else {
        return false;
    }
    return true;
}

}  // namespace quill
