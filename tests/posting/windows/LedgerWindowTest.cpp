// The account ledger window through its controls: what it lists, the round trips into the
// change windows and what they leave on file, the empty ledger, printing the ticked rows, and
// giving the record display back when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTreeWidget>

#include "../LedgerFixture.h"
#include "core/Printing.h"
#include "platform/qt/QtText.h"
#include "posting/windows/LedgerEntry.h"
#include "posting/windows/frmAcctLedger.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::Mo;
using test::WindowDriver;

// Drives the ledger window through its rows, menus and buttons, then checks both what the controls
// show and what the ledger, transaction and student files hold afterwards. The constructor writes
// the files and matching balances, and some tests replace them before or after the ledger opens.
// Change windows are modal, so the steps to run inside them and the answers to message boxes are
// registered before the double-click that opens them. Rows are looked up by the text of the first
// column, where a charge number follows a blank and a payment number follows the \xBB mark.
struct LedgerWindowTest : test::LedgerFixture {
    DateTime sep1 = DateTime::fromYmd(2026, 9, 1);
    DateTime sep10 = DateTime::fromYmd(2026, 9, 10);
    int recordWindowEnabled = 0;

    LedgerWindowTest() {
        test::ensureQtApp();
        // Only hooks are registered here, not a real record window. The first one counts its
        // calls, so a test can tell that closing the ledger enabled the record display exactly
        // once.
        st.Windows.add("frmSRD", OpenWindowHooks{[this] { ++recordWindowEnabled; }, {}});
        writeLedger("ST26.DAT", {Charge(sep1, 1, "85", "Sept tuition"), Charge(sep10, 2, "40", "Tutu")});
        // The second payment belongs to account 7, so the ledger of account 26 must list and total
        // only the first.
        writeTrans({Payment(sep10, 26, 1, "50", "50", "1234", "Thanks", 3), Payment(sep10, 7, 1, "60", "60", "Cash", "", 4)});
        // These must agree with the files above: 35 is the 85 charge less the 50 payment, and 40
        // is the unpaid second charge. Together they give the ledger balance of 125 - 50 = 75.
        setStudentBalance(2, 1, Mo("35"), '+');
        setStudentBalance(2, 2, Mo("40"), '+');
    }
    // A test may end with the ledger still open. This body runs before the base fixture is torn
    // down, so the window goes while the state it uses still exists.
    ~LedgerWindowTest() override {
        if (frmAcctLedger* w = window()) delete w;
    }
    // Hidden windows are skipped, so a closed ledger counts as gone even if Qt still holds the
    // widget.
    frmAcctLedger* window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<frmAcctLedger*>(w); l && l->isVisible()) return l;
        return nullptr;
    }
    // The match is exact, including the leading blank or mark. The ledger must be open, and the
    // item returned stays owned by the list. Without a match the test is marked failed and null
    // comes back.
    QTreeWidgetItem* row(const std::string& first) {
        QTreeWidget* list = window()->ListView1;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (cp(list->topLevelItem(i)->text(0)) == first) return list->topLevelItem(i);
        ADD_FAILURE() << "no row " << first;
        return nullptr;
    }
};

TEST_F(LedgerWindowTest, ListsTheAccountsChargesAndPayments) {
    st.IncomeDate = "9/14/2026";
    OpenLedger(st);
    frmAcctLedger* w = window();
    ASSERT_NE(w, nullptr);
    WindowDriver d(*w);
    EXPECT_EQ(cp(w->windowTitle()), "Account Ledger of Ann Lane");
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(w->ListView1->columnCount(), 9);
    EXPECT_EQ(cp(w->ListView1->headerItem()->text(5)), "Total Paid");
    EXPECT_EQ(d.text("lblTotalCharges"), "$125.00");
    EXPECT_EQ(d.text("lblTotalPayments"), "$50.00");
    EXPECT_EQ(d.text("lblBalance"), "$75.00");
    EXPECT_EQ(d.text("lblCurrentTuition"), "Current Tuition of Ann Lane: $85.00");
    EXPECT_EQ(d.text("lblIncDate"), "");
    EXPECT_EQ(d.text("lblInfo"), "Double-click a transaction\r\nto change it.\r\nRight-click anyplace\r\nto display calculator.");
    EXPECT_EQ(row("\xBB" "1")->text(ColMethod).toStdString(), "Check     ");
    EXPECT_EQ(row(" 2")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(d.items("lstPrint").size(), 3u);
    EXPECT_FALSE(d.isVisible("Label1"));
    d.trigger("mnuBalances");
    EXPECT_TRUE(d.isVisible("Label1"));
    // Each balance line is 23 characters and a two character line break, so 50 characters cover
    // exactly the first two categories.
    EXPECT_EQ(d.text("Label1").substr(0, 50), " 1 Tuition       $35.00\r\n 2 Costume       $40.00\r\n");
    // The posting windows are not connected here.
    EXPECT_FALSE(d.action("mnuCharge")->isEnabled());

    d.click("btnEsc");
    // Lets pending events run so that the close is finished before the window is looked for.
    QApplication::processEvents();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(recordWindowEnabled, 1);
}

TEST_F(LedgerWindowTest, VoidingAPaymentFromTheLedger) {
    OpenLedger(st);
    frmAcctLedger* w = window();
    ASSERT_NE(w, nullptr);
    tp.ui.onModal("frmChangePayment", [&](ModalWindow& m) {
        // The ledger must be disabled while the change window is up and enabled again once it
        // returns.
        EXPECT_FALSE(w->isEnabled());
        WindowDriver d(m);
        EXPECT_EQ(d.text("lblTrans"), "Trans No \r\n 1");
        EXPECT_EQ(d.text("txtPayment"), "50.00");
        EXPECT_EQ(d.text("txtCheckAmnt"), "50.00");
        EXPECT_EQ(d.text("txtReference"), "1234");
        d.setText("txtPayment", "");
        // Saving a payment of 0 is what voids it.
        d.typeText("txtPayment", "0");
        d.click("cmdSave");
    });
    tp.ui.answer(AnsOK, "WARNING! - Apportionment Warning!")
        .answer(AnsOK, "Void A Payment")
        .answer(AnsOK, "Quillastep Ok . . .");
    w->ListView1_DblClick(row("\xBB" "1"));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 2);
    // A void keeps the record in its place, so later transaction numbers do not shift. The account
    // becomes 0 and the reference is overwritten with a text that fills its 16 characters.
    EXPECT_EQ(trans(1).Account, 0);
    EXPECT_EQ(trans(1).Reference, "Void 09/14/2026 ");
    // Taking back the payment raises the balance from 35 to 35 + 50 = 85.
    EXPECT_EQ(storedStudent(2).CategoryBalances[1], Mo("85"));
    EXPECT_EQ(WindowDriver(*w).text("lblTotalPayments"), "$0.00");
    EXPECT_EQ(st.OpenedFrom, "");
}

TEST_F(LedgerWindowTest, ChangingAChargeFromTheLedger) {
    OpenLedger(st);
    frmAcctLedger* w = window();
    tp.ui.onModal("frmChangeCharge", [&](ModalWindow& m) {
        WindowDriver d(m);
        EXPECT_EQ(d.text("lblTodayDate"), "The charge will be dated Sep 10 2026 unless you click here.");
        EXPECT_EQ(d.text("txtCharge"), "40.00");
        EXPECT_EQ(d.text("txtDescription"), "Tutu");
        // List positions count from 0, so 1 is category 2, and the double-click on position 2
        // below picks category 3.
        EXPECT_EQ(d.currentIndex("lstBalWindow"), 1);
        d.click("cmdSave");   // no category double-clicked: refused
        EXPECT_EQ(d.text("txtCharge"), "");
        d.doubleClick("lstBalWindow", 2);
        // The refused save emptied the amount, so it has to be entered again.
        d.setText("txtCharge", "45");
        d.click("cmdSave");
    });
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    w->ListView1_DblClick(row(" 2"));
    EXPECT_EQ(helpShown, std::vector<std::string>{"Changing A Charge"});
    EXPECT_EQ(ledgerRecord("ST26.DAT", 2).Category, 3);
    EXPECT_EQ(ledgerRecord("ST26.DAT", 2).Amount, Mo("45"));
    // The old 40 is taken off category 2, which reaches zero and gets status Z, and the new 45
    // goes to category 3. Total charges become 85 + 45 = 130.
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'Z');
    EXPECT_EQ(storedStudent(2).CategoryBalances[3], Mo("45"));
    EXPECT_EQ(WindowDriver(*w).text("lblTotalCharges"), "$130.00");
}

TEST_F(LedgerWindowTest, AnotherAccountsPaymentRowOpensNothing) {
    OpenLedger(st);
    frmAcctLedger* w = window();
    // The open list still shows payment 1, but on file it now belongs to account 7. The
    // double-click must therefore check the stored record and not trust the row.
    writeTrans({Payment(sep10, 7, 1, "50", "50", "1234", "Thanks", 3)});   // changed meanwhile
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    w->ListView1_DblClick(row("\xBB" "1"));
    EXPECT_NE(tp.ui.messages().back().text.find("NOT A PAYMENT FOR THIS ACCOUNT"), std::string::npos);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(LedgerWindowTest, AnAccountWithNothingPosted) {
    // Both files are emptied before opening, since either a charge or a payment would give the
    // list a row.
    writeLedger("ST26.DAT", {});
    writeTrans({});
    tp.ui.answer(AnsOK, "Income Information");
    OpenLedger(st);
    frmAcctLedger* w = window();
    ASSERT_NE(w, nullptr);
    WindowDriver d(*w);
    EXPECT_FALSE(d.isVisible("ListView1"));
    EXPECT_TRUE(d.isVisible("lblInsteadOfListView"));
    EXPECT_EQ(d.text("lblInsteadOfListView"), " Quillastep can find no charges or payments for this ledger.");
    EXPECT_EQ(tp.ui.messages()[0].text, "There are no transactions to display.");
}

TEST_F(LedgerWindowTest, PrintingTheTickedRowsSortedByAHeading) {
    st.PrinterCopies = 0;
    FontChoiceRecord f;
    f.JobId = -10;
    f.FontName = PadField("Courier New", 15);
    f.FontSize = 10;
    ASSERT_TRUE(WriteFileAtomic(FontChoiceFile(st), f.encode()));
    ASSERT_TRUE(InitPrinter(st));
    st.PrinterCopies = 0;
    OpenLedger(st);
    frmAcctLedger* w = window();
    w->ListView1->sortByColumn(ColCharge, Qt::AscendingOrder);
    // The charge is ticked before the payment, yet the payment prints first: the page follows the
    // sorted list and not the order of ticking.
    row(" 2")->setCheckState(0, Qt::Checked);
    row("\xBB" "1")->setCheckState(0, Qt::Checked);
    tp.ui.answer(AnsOK, "Print Selected Ledger").answer(AnsOK, "Quillastep Ok . . .");
    WindowDriver(*w).trigger("mnuPrintSelected");
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 5u);
    // Sorted by Charge: the payment (no charge) first, then the 40.00 charge.
    EXPECT_NE(lines[3].find("1234"), std::string::npos);
    EXPECT_NE(lines[4].find("Tutu"), std::string::npos);
    QApplication::processEvents();
    EXPECT_EQ(window(), nullptr);   // Print Selected Items closes the ledger
}

}  // namespace
}  // namespace quill
