// The charge, payment, adjustment and income-categories windows over the scripted platform:
// what each posting leaves in TRANS.DAT, the ledger file and the account record, byte for byte;
// refusals that write nothing; the printed receipt; the way back to the opener.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <memory>
#include <sstream>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "books/LedgerFiles.h"
#include "PostingFixture.h"
#include "common/Text1252.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmSelectDate.h"
#include "core/Printing.h"
#include "platform/qt/QtPrinter.h"
#include "books/TransactionRecord.h"
#include "posting/windows/frmAdjust.h"
#include "posting/windows/frmCharge.h"
#include "posting/windows/frmIncomeCat.h"
#include "posting/windows/frmPayment.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

// Drives the real posting windows through their controls and then compares the stored files with
// records built by hand. A test shows an account, opens a window on the run state, scripts the
// answers to coming questions, and clicks. Answers must be queued before the click, because the
// question is asked while the click is still being handled. The names collected in `enabled` show
// which opener got control back, and unchanged file bytes show that a refusal wrote nothing.
Money M(const char* text) { return *Money::parse(text); }

struct PostingWindows : test::PostingFixture {
    PostingWindows() {
        test::ensureQtApp();
        // Esc hands control back through the window list by name, so the possible openers are
        // entered here with a hook that notes the name. No real opener has to be built.
        for (const char* w : {"frmSRD", "frmFRD", "frmMainMenu", "frmAcctLedger"})
            st.Windows.add(w, OpenWindowHooks{[this, w] { enabled.push_back(w); }, {}});
    }
    std::vector<std::string> enabled;   // the windows enabled again, in order

    // The student record as it was stored, with one category changed.
    std::string studentBytes(long recNo, int category, Money b, char letter) {
        // Starts from the record on disk at the moment of the call, so it has to run before the
        // posting. Called afterwards, it would build the expectation from the result it is meant
        // to check.
        StudentRecord r = storedStudent(recNo);
        r.CategoryBalances[static_cast<std::size_t>(category)] = b;
        r.CategoryStatus[static_cast<std::size_t>(category)] = letter;
        return r.encode();
    }
    std::string storedStudentBytes(long recNo) {
        // Record numbers start at 1 and a student record is 600 bytes, so record 2 starts at byte
        // 600.
        return file("STUDENTS.DAT").substr(static_cast<std::size_t>(recNo - 1) * 600, 600);
    }
    static ChargeRecord Ledger(int category, const char* amount, const char* description) {
        ChargeRecord c;
        // The same day as the fixture's IncomeDate, which the windows use as the posting date.
        c.ChargeDate = DateTime::fromYmd(2026, 9, 14);
        c.Category = static_cast<std::int16_t>(category);
        c.Amount = M(amount);
        c.Description = PadField(description, 16);
        return c;
    }
};

// ---- charge ----------------------------------------------------------------------------------

TEST_F(PostingWindows, AChargeOfTheTuitionWritesTheLedgerAndTheAccount) {
    const std::string before = storedStudentBytes(1);
    const std::string expected = studentBytes(2, 1, M("85"), '+');
    frmCharge win(st);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Post A Charge for Ann Lane");
    EXPECT_EQ(w.text("lblLabelDate"), "The date of this charge will be Sep 14 2026.");
    // Rows count from 0 and categories from 1, so row 0 is category 1 throughout these tests.
    EXPECT_EQ(w.items("lstBalWindow").at(0), " 1 Tuition        - 0 -");
    EXPECT_EQ(w.items("lstBalWindow").size(), 20u);
    EXPECT_EQ(w.find<QLineEdit>("txtDescription")->maxLength(), 16);
    EXPECT_EQ(w.text("cmdSave"), "&Save");
    EXPECT_EQ(w.text("cmdEscape"), "Esc");
    EXPECT_TRUE(w.has("cmdMenu(1)"));

    w.pick("lstBalWindow", 0);
    w.doubleClick("lstBalWindow", 0);
    EXPECT_EQ(w.text("txtCharge"), "85.00");   // the tuition fills the empty box
    w.setText("txtDescription", "September");
    w.click("cmdSave");

    EXPECT_EQ(file("ST26.DAT"), Ledger(1, "85", "September").encode());
    EXPECT_EQ(storedStudentBytes(2), expected);
    // The neighbouring record must stay the same to the byte, which catches a write at the wrong
    // offset.
    EXPECT_EQ(storedStudentBytes(1), before);
    EXPECT_EQ(w.items("lstBalWindow").at(0), " 1 Tuition       $85.00");
    EXPECT_EQ(w.text("txtCharge"), "");
    EXPECT_EQ(w.text("txtDescription"), "");
    EXPECT_TRUE(tp.ui.messages().empty());
    // A charge goes to the account's own ledger; TRANS.DAT is for payments.
    EXPECT_FALSE(exists("TRANS.DAT"));

    w.click("cmdEscape");
    EXPECT_EQ(enabled, std::vector<std::string>{"frmSRD"});
}

TEST_F(PostingWindows, ChargesTheWindowRefusesShowTheHelpAndWriteNothing) {
    const std::string students = file("STUDENTS.DAT");
    frmCharge win(st);
    WindowDriver w(win);
    struct Case { int row; const char* amount; };
    // Row 1 is a category in use, so there the amounts themselves are at fault: above 8000, zero,
    // or text that reads as zero. Row 6 is category 7, not in use, and -1 stands for no row
    // chosen.
    const Case cases[] = {{1, "8000.01"}, {1, "0"}, {6, "10"}, {-1, "10"}, {1, "abc"}};
    for (const Case& c : cases) {
        // The titles pile up over the loop, so they are cleared to show exactly one help window
        // for each refusal.
        helpShown.clear();
        if (c.row >= 0) w.pick("lstBalWindow", c.row);
        else win.lstBalWindow->setCurrentRow(-1);
        w.setText("txtCharge", c.amount);
        w.click("cmdSave");
        EXPECT_EQ(helpShown, std::vector<std::string>{"Posting An Individual Charge"}) << c.amount << " row " << c.row;
        EXPECT_EQ(w.text("txtCharge"), c.amount);   // left for correction
    }
    EXPECT_FALSE(exists("ST26.DAT"));
    EXPECT_EQ(file("STUDENTS.DAT"), students);
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(PostingWindows, AFixedCategoryFillsItsAmountAndTheFamilyLedgerTakesIt) {
    // Also sets CallerKind to "F", which decides both the ledger name and the window that Esc
    // returns to.
    showFamily(1);
    frmCharge win(st);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Post A Charge for Bo & Cy Hart");
    w.pick("lstBalWindow", 2);
    w.click("cmdSave");   // Save runs the double-click step: 45 into the empty box
    EXPECT_EQ(file("FM108.DAT"), Ledger(3, "45", "").encode());
    FamilyRecord f = storedFamily(1);
    EXPECT_EQ(f.CategoryBalances[3], M("45"));
    EXPECT_EQ(f.CategoryStatus[3], '+');
    win.close();   // the close box runs Esc
    EXPECT_EQ(enabled, std::vector<std::string>{"frmFRD"});
}

// ---- adjustment ------------------------------------------------------------------------------

TEST_F(PostingWindows, AnAdjustmentFollowsTheSignRuleAndNeedsItsExplanation) {
    // Writes the stored record and refreshes the shown arrays, so the window and the file start
    // from the same 50.00.
    setStudentBalance(2, 2, M("50"), '+');
    frmAdjust win(st);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Post an Adjustment for Ann Lane");
    EXPECT_EQ(w.text("lblLabelDate"), "The date of this adjustment will be Sep 14 2026.");
    // "Adj" plus twelve typed characters makes 15, which fits the 16 of the ledger's description.
    EXPECT_EQ(w.find<QLineEdit>("txtDescription")->maxLength(), 12);
    EXPECT_EQ(w.find<QLineEdit>("txtCharge")->maxLength(), 8);

    // No explanation: refused, the entry starts again, nothing written.
    const std::string students = file("STUDENTS.DAT");
    w.pick("lstBalWindow", 1);
    w.setText("txtCharge", "20");
    w.click("cmdSave");
    EXPECT_EQ(helpShown, std::vector<std::string>{"Posting An Adjustment"});
    EXPECT_EQ(w.text("txtCharge"), "");
    EXPECT_EQ(w.currentIndex("lstBalWindow"), 0);
    EXPECT_FALSE(exists("ST26.DAT"));
    EXPECT_EQ(file("STUDENTS.DAT"), students);

    // 20 against 50.00 owed lowers it: the ledger holds -20.00 and "Adj" + the memo.
    const std::string expected = studentBytes(2, 2, M("30"), '+');
    // The refusal put the list back on its first line, so the row has to be picked again.
    // Otherwise the adjustment would go to the tuition.
    w.pick("lstBalWindow", 1);
    w.setText("txtCharge", "20");
    w.setText("txtDescription", "Sibling disc");
    w.click("cmdSave");
    EXPECT_EQ(file("ST26.DAT"), Ledger(2, "-20", "AdjSibling disc").encode());
    EXPECT_EQ(storedStudentBytes(2), expected);
    EXPECT_EQ(w.text("txtCharge"), "");

    // 30 more brings it to zero: the paid question, "P" on Yes.
    tp.ui.answer(AnsYes, "Category Status?");
    w.pick("lstBalWindow", 1);
    // No explanation is typed this time: the one from the last posting is still in its box, while
    // the amount was emptied.
    w.setText("txtCharge", "30");
    w.click("cmdSave");
    EXPECT_EQ(storedStudent(2).CategoryBalances[2], Money{});
    EXPECT_EQ(storedStudent(2).CategoryStatus[2], 'P');
    // Two records for three clicks on Save, since the refused entry left none.
    EXPECT_EQ(LedgerFile(st.LocationFolder, AccountKind::Student, 26).count(), 2);

    // Opened from the ledger, it returns to the record display, not to the ledger.
    st.OpenedFrom = "Ledger";
    w.click("cmdEscape");
    EXPECT_EQ(enabled, std::vector<std::string>{"frmSRD"});
    EXPECT_EQ(st.OpenedFrom, "");
}

// ---- payment ---------------------------------------------------------------------------------

struct PaymentWindow : PostingWindows {
    PaymentWindow() {
        // Turns on the receipt question. The names and the year set below make up the heading and
        // the payer on the printed page.
        st.setting(Setting::ReceiptPrompt) = "1";
        st.LocationNames[1] = "Main Studio";
        st.ActiveYear = "2026-27";
        st.MemoText = "Lane, Ann";
    }
    TransactionRecord Trans(int category, const char* amount, const char* total, const char* memo) {
        TransactionRecord t;
        t.PostingDate = DateTime::fromYmd(2026, 9, 14);
        // A student's number is stored as it is; a family's is stored negative, as the family
        // payment below shows.
        t.Account = 26;
        t.Reference = PadField("1234", 16);
        // The whole check, not this record's part of it, so the records of a split payment repeat
        // the same total.
        t.TotalPaid = M(total);
        t.Category = static_cast<std::int16_t>(category);
        t.Amount = M(amount);
        t.Memo = PadField(memo, 12);
        // 3 marks a check; the cash payment further down stores 4.
        t.Method = 3;
        return t;
    }
};

TEST_F(PaymentWindow, ACheckAllocatedToTwoCategoriesWithItsReceipt) {
    // Two balances of 60 and 40 make the 100.00 shown, and a check of 100 can then clear both in
    // two parts.
    setStudentBalance(2, 1, M("60"), '+');
    setStudentBalance(2, 2, M("40"), '+');
    frmPayment win(st);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Enter A Payment for Ann Lane");
    EXPECT_EQ(w.text("txtTransNum"), "1");
    EXPECT_EQ(w.text("lblBalance"), " Balance $100.00");
    EXPECT_EQ(w.text("lblIncDate"), "Sep 14 2026");
    EXPECT_EQ(w.items("cboCharge"), (std::vector<std::string>{"Visa", "MasterCard", "Discover", "Amer Exp"}));
    EXPECT_FALSE(w.isEnabled("cboCharge"));
    EXPECT_EQ(w.text("Frame1"), "Payment by ");
    EXPECT_EQ(w.find<QLineEdit>("txtReference")->maxLength(), 16);
    EXPECT_EQ(w.find<QLineEdit>("txtMemo")->maxLength(), 12);
    EXPECT_EQ(w.find<QLineEdit>("txtPayment")->maxLength(), 8);

    w.check("optCheck");
    EXPECT_EQ(w.text("Label6"), "TOTAL Check");
    w.setText("txtCheckAmnt", "100");
    w.setText("txtReference", "1234");
    w.setText("txtMemo", "Sept");
    w.setText("txtPayment", "60");
    w.pick("lstBalWindow", 0);
    tp.ui.answer(AnsYes, "Category Status?");
    w.click("cmdSave");
    // 100 less the 60 just posted. The window stays open for the rest instead of finishing.
    EXPECT_EQ(win.windowTitle().toStdString(), "$40.00 Unallocated Balance - Enter an Additional Payment");
    EXPECT_EQ(w.text("lblRemaining"), "$40.00");
    EXPECT_EQ(w.text("txtTransNum"), "2");
    // The total and the reference belong to the whole check, so they are locked once its first
    // part is stored. Changing them now would leave records of one check that disagree.
    EXPECT_FALSE(w.isEnabled("txtCheckAmnt"));
    EXPECT_FALSE(w.isEnabled("txtReference"));
    EXPECT_EQ(w.text("txtPayment"), "");
    EXPECT_EQ(w.items("lstBalWindow").at(0), " 1 Tuition         Paid");

    w.setText("txtPayment", "40");
    w.pick("lstBalWindow", 1);
    // Both receipt questions share a title, so the order counts: the first answer prints, the
    // second declines the form feed.
    tp.ui.answer(AnsNo, "Category Status?").answer(AnsYes, "Receipt").answer(AnsNo, "Receipt");
    w.click("cmdSave");
    EXPECT_EQ(win.windowTitle().toStdString(), "This Payment Has Been Recorded");
    EXPECT_FALSE(w.isEnabled("cmdSave"));

    // The second memo is blank because the box was emptied after the first part and not filled
    // again.
    EXPECT_EQ(file("TRANS.DAT"), Trans(1, "60", "100", "Sept").encode() + Trans(2, "40", "100", "").encode());
    StudentRecord expected = storedStudent(2);
    // The same zero balance ends as P or Z according to the answer given for that category.
    EXPECT_EQ(expected.CategoryStatus[1], 'P');
    EXPECT_EQ(expected.CategoryStatus[2], 'Z');
    EXPECT_EQ(expected.CategoryBalances[1], Money{});
    EXPECT_EQ(expected.CategoryBalances[2], Money{});
    EXPECT_EQ(st.TransCount, 2);

    // The receipt: its lines, then "Form Feed the Receipt?" answered No leaves the page open
    // under a dashed line.
    auto lines = tp.printer.pageLines(1, -1);
    // Guards the fixed indexes below; a short page stops the test here instead of reading past the
    // end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Trim(lines[0]), "Main Studio * 2026-27");
    EXPECT_EQ(Trim(lines[1]), "* * Receipt for Payment * *");
    EXPECT_EQ(Trim(lines[2]), "Sep 14 2026  From: Lane, Ann   TOTAL Check #1234  $100.00");
    // Both parts of the check are gathered on one line, each followed by a comma, the last one
    // included.
    EXPECT_EQ(Trim(lines[3]), "Tr 1 Tuition     $60.00, Tr 2 Costume     $40.00,");
    EXPECT_EQ(Trim(lines.back()), "By _________________________________________                    Thank You!");
    EXPECT_TRUE(tp.printer.documents().empty());   // not ended: No to the form feed
    EXPECT_EQ(tp.ui.messages().back().text, "Form Feed the Receipt?");
    // Messages 0 and 1 are the two status questions, so 2 is the first about the receipt.
    EXPECT_EQ(tp.ui.messages()[2].text, "Do you want to Print A Receipt?");

    // Recorded: the next touch of the list closes the window, back to the record display.
    w.pick("lstBalWindow", 3);
    EXPECT_EQ(enabled, std::vector<std::string>{"frmSRD"});
}

TEST_F(PaymentWindow, RefusalsWriteNothing) {
    setStudentBalance(2, 1, M("60"), '+');
    const std::string students = file("STUDENTS.DAT");
    frmPayment win(st);
    WindowDriver w(win);
    w.check("optCash");
    // Cash has no number to type, so the window fills in the word itself and locks the box.
    EXPECT_EQ(w.text("txtReference"), "Cash");
    EXPECT_FALSE(w.isEnabled("txtReference"));
    // A total above 8000 beeps and empties the box.
    w.setText("txtCheckAmnt", "9000");
    EXPECT_EQ(w.text("txtCheckAmnt"), "");
    EXPECT_GE(tp.ui.beeps(), 1);
    // No amount: the help, the first line, nothing written.
    w.setText("txtCheckAmnt", "50");
    w.pick("lstBalWindow", 0);
    w.click("cmdSave");
    EXPECT_EQ(helpShown, std::vector<std::string>{"Entering A Payment"});
    // More than the total, not confirmed.
    w.setText("txtPayment", "70");
    w.pick("lstBalWindow", 0);
    tp.ui.answer(AnsNo, "Amount Exceeds TOTAL PAID - You sure?");
    w.click("cmdSave");
    // No is the default, so a bare Enter does not post more than was paid.
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);   // No
    // A category not in use.
    w.setText("txtPayment", "10");
    // Row 9 is category 10, which the sample leaves unused.
    w.pick("lstBalWindow", 9);
    w.doubleClick("lstBalWindow", 9);
    // The list is not cleared between the steps, so 2 also shows that declining the overpayment
    // opened no help.
    EXPECT_EQ(helpShown.size(), 2u);
    EXPECT_EQ(w.text("txtPayment"), "");
    EXPECT_EQ(w.currentIndex("lstBalWindow"), 0);
    // An empty TRANS.DAT is accepted, since the check is about records and not about the file
    // being created.
    EXPECT_FALSE(exists("TRANS.DAT") && !file("TRANS.DAT").empty());
    EXPECT_EQ(file("STUDENTS.DAT"), students);

    // Esc with the total unallocated: the warning (Cancel stays), then the question (No stays).
    tp.ui.answer(AnsCancel, "WARNING - Important Message - WARNING");
    w.click("cmdEscape");
    EXPECT_TRUE(enabled.empty());
    tp.ui.answer(AnsOK, "WARNING - Important Message - WARNING").answer(AnsNo, "Unallocated Balance");
    w.click("cmdEscape");
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ(tp.ui.messages().back().defaultButton, 2);   // No
    // Every Esc starts again from the warning, so both answers are needed once more. OK followed
    // by Yes is the one way through that leaves the 50.00 unallocated.
    tp.ui.answer(AnsOK, "WARNING - Important Message - WARNING").answer(AnsYes, "Unallocated Balance");
    w.click("cmdEscape");
    EXPECT_EQ(enabled, std::vector<std::string>{"frmSRD"});
    EXPECT_EQ(file("STUDENTS.DAT"), students);
}

TEST_F(PaymentWindow, PayAssistAppliesATotalEqualToABalanceAtOnce) {
    setStudentBalance(2, 4, M("100"), '+');   // Books, taxed at 8.25 %
    // Pay-assist looks for a balance equal to the total typed, here 100 against 100.
    st.setting(Setting::PayAssist) = "1";
    // With the receipt off, no question comes up that the script has no answer for.
    st.setting(Setting::ReceiptPrompt) = "0";
    frmPayment win(st);
    WindowDriver w(win);
    w.check("optCheck");
    w.setText("txtCheckAmnt", "100");
    w.setText("txtReference", "77");
    tp.ui.answer(AnsYes, "Apply Payment?").answer(AnsYes, "Category Status?");
    w.click("cmdSave");   // the reference is left first: pay-assist saves, Save itself does nothing more
    EXPECT_EQ(tp.ui.messages()[0].text,
              "There is an amount due in Category 4 Books of $100.00.\r\n\r\nWould you like Quillastep to apply "
              "this payment of $100.00\r\nto that balance for you?");
    TransactionRecord t = TransactionRecord::decode(file("TRANS.DAT"));
    // 330 bytes is a single record. It shows that the click on Save did not post the payment a
    // second time after pay-assist had done so.
    EXPECT_EQ(file("TRANS.DAT").size(), 330u);
    EXPECT_EQ(t.Category, 4);
    // Net 92.3788 plus tax 7.6213, each rounded on its own, is 0.0001 more than was paid.
    EXPECT_EQ(t.Amount, M("100.0001"));
    EXPECT_EQ(t.Tax, M("7.6213"));
    EXPECT_EQ(w.text("Label3"), " Amount: $92.38 + Tax: $7.62");
    // The balance still ends at exactly zero; the extra 0.0001 in the record does not turn into a
    // small credit.
    EXPECT_EQ(storedStudent(2).CategoryBalances[4], Money{});
    EXPECT_EQ(win.windowTitle().toStdString(), "This Payment Has Been Recorded");
    EXPECT_TRUE(enabled.empty());
}

TEST_F(PaymentWindow, AFamilyPaysItsTuitionAfterTheOfferedChargeAndApportionsIt) {
    showFamily(1);
    // Slot 0 holds the number of classes and the classes follow from slot 1, so this family has
    // two: 4 and 9.
    Records(st).FamilyClasses[0] = 2;
    Records(st).FamilyClasses[1] = 4;
    Records(st).FamilyClasses[2] = 9;
    st.setting(Setting::ApportionPrompt) = "1";
    st.setting(Setting::ReceiptPrompt) = "0";
    frmPayment win(st);
    WindowDriver w(win);
    w.check("optCash");
    w.setText("txtCheckAmnt", "150");
    w.setText("txtPayment", "150");
    w.pick("lstBalWindow", 0);
    // The tuition has no balance yet, so paying it brings a warning and then the offer to charge
    // it first. Yes to both posts the 150.00 from the double-click alone.
    tp.ui.answer(AnsYes, "Posting A Payment -- Warning").answer(AnsYes, "Post A Charge?");
    w.doubleClick("lstBalWindow", 0);
    // The charge is in the ledger before Save is clicked, so the payment that follows has a
    // balance to clear.
    EXPECT_EQ(file("FM108.DAT"), Ledger(1, "150", "").encode());
    EXPECT_EQ(w.items("lstBalWindow").at(0), " 1 Tuition      $150.00");
    tp.ui.answer(AnsYes, "Category Status?").answer(AnsYes, "Apportion?");
    w.click("cmdSave");
    TransactionRecord t = TransactionRecord::decode(file("TRANS.DAT"));
    // The minus sign tells a family from a student, as both kinds of account share TRANS.DAT.
    EXPECT_EQ(t.Account, -108);
    EXPECT_EQ(t.Method, 4);
    EXPECT_EQ(t.Reference, PadField("Cash", 16));
    // Apportioned classes keep the numbering from 1, in step with their amounts: 150 over two
    // classes is 75 each.
    EXPECT_EQ(t.ApportionClasses[1], 4);
    EXPECT_EQ(t.ApportionClasses[2], 9);
    EXPECT_EQ(t.ApportionAmounts[1], M("75"));
    EXPECT_EQ(t.ApportionAmounts[2], M("75"));
    FamilyRecord f = storedFamily(1);
    EXPECT_EQ(f.CategoryBalances[1], Money{});
    EXPECT_EQ(f.CategoryStatus[1], 'P');
    w.click("cmdEscape");
    EXPECT_EQ(enabled, std::vector<std::string>{"frmFRD"});
}

// ---- income categories -----------------------------------------------------------------------

struct IncomeCatWindow : PostingWindows {
    IncomeCatWindow() {
        st.ActiveYear = "2026-27";
        st.LocationSuffix = " - Main";
        // Replaces the "S" left by the fixture, so this window counts as opened from the main
        // menu.
        st.CallerKind = "M";
        st.StudentCount = 2;
    }
};

TEST_F(IncomeCatWindow, ListMenusAndTheIncomeDate) {
    // Cleared before the window opens, so that it shows the day's date and no income date until
    // the picker sets one.
    st.IncomeDate = "";
    frmIncomeCat win(st);
    WindowDriver w(win);
    EXPECT_EQ(win.windowTitle().toStdString(), "Income Categories / Posting for 2026-27 - Main");
    auto items = w.items("lst1");
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "  1 Tuition    0.000%  Tuition");
    EXPECT_EQ(items[2], "  3 Recital    0.000%  $45.00 - Fixed");
    EXPECT_EQ(items[3], "  4 Books      8.250%  Variable");
    // The list is for reading while the window rests; choosing to change a category enables it.
    EXPECT_FALSE(w.isEnabled("lst1"));
    EXPECT_FALSE(w.isVisible("Text1(1)"));
    EXPECT_EQ(w.text("Label1(0)"), "Current Income Categories");
    EXPECT_EQ(w.text("lblLabel3"), "Monday, September 14, 2026");
    EXPECT_EQ(w.text("lblIncDate"), "");
    EXPECT_EQ(w.action("mnuGoToSRD")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(w.action("mnuGoToFRD")->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(w.action("mnuGoToMain")->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(w.action("mnuIncDate")->text().toStdString(), "Inc &Date");

    // "Inc &Date" through the date picker: the window is disabled, the picker sets the date.
    w.trigger("mnuIncDate");
    EXPECT_FALSE(win.isEnabled());
    EXPECT_EQ(st.DateCaller, "I");
    // The picker is created by the menu action, so it has to be found among the application's
    // windows. If Qt reports no active modal window, the visible top-level ones are searched by
    // object name.
    auto* picker = qobject_cast<frmSelectDate*>(QApplication::activeModalWidget());
    if (!picker) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmSelectDate" && top->isVisible()) picker = qobject_cast<frmSelectDate*>(top);
    }
    ASSERT_NE(picker, nullptr);
    picker->dateClicked(QDate(2026, 9, 1));
    picker->save();
    // Saving in the picker enables the window again, which the menu action had disabled.
    EXPECT_TRUE(win.isEnabled());
    EXPECT_EQ(w.text("lblIncDate"), "Income Date\nSep 01 2026");
    // Once an income date is set, a pointer to it takes the place of the day's date.
    EXPECT_EQ(w.text("lblLabel3"), "<< See Income Posting Date!");
}

TEST_F(IncomeCatWindow, ChangingACategoryRewritesMonthsDat) {
    frmIncomeCat win(st);
    WindowDriver w(win);
    w.trigger("mnuCreateCategory");
    EXPECT_EQ(win.mode(), "C");
    EXPECT_TRUE(w.isEnabled("lst1"));
    EXPECT_EQ(w.text("Label1(0)"), "Double Click the Category to change.");
    // The options menu is closed while a change is under way, so another action cannot start in
    // the middle of it.
    EXPECT_FALSE(win.mnuOptions->isEnabled());
    w.pick("lst1", 5);
    w.doubleClick("lst1", 5);
    EXPECT_EQ(win.chosenCategory(), 6);
    // Box 1 takes the name, box 2 the rate as a fraction and box 3 the kind. 0.0825 comes back in
    // the list as 8.250%.
    w.setText("Text1(1)", "Shoes");
    w.setText("Text1(2)", "0.0825");
    w.setText("Text1(3)", "45");
    w.click("cmdSave");
    IncomeCategories want = test::SampleCategories();
    // Spelled out with its padding rather than built by CategoryLabel, so the window's own
    // labelling is tested.
    want.Labels[6] = " 6 Shoes    ";
    want.Rates[6] = 0.0825;
    want.Kinds[6] = "45";
    // Comparing the whole text also shows that the other 19 categories came through the rewrite
    // unchanged.
    EXPECT_EQ(file("MONTHS.DAT"), want.text());
    EXPECT_EQ(win.mode(), "");
    EXPECT_EQ(w.items("lst1")[5], "  6 Shoes      8.250%  $45.00 - Fixed");
    EXPECT_FALSE(w.isEnabled("lst1"));
    EXPECT_FALSE(w.isEnabled("cmdSave"));

    // A kind of 9500 is refused with the entry problem and the help; nothing is written.
    const std::string months = file("MONTHS.DAT");
    w.trigger("mnuCreateCategory");
    // Row 6 is category 7, still unused, so a wrongly accepted entry would change the file.
    w.doubleClick("lst1", 6);
    w.setText("Text1(1)", "Bags");
    w.setText("Text1(2)", "0");
    w.setText("Text1(3)", "9500");
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    w.click("cmdSave");
    EXPECT_NE(tp.ui.messages().back().text.find("Category creation error.  Press <Enter> for a Help Window."),
              std::string::npos);
    EXPECT_EQ(helpShown.back(), "Creating and Naming Income Categories");
    EXPECT_EQ(file("MONTHS.DAT"), months);
    EXPECT_EQ(w.text("Text1(3)"), "9500");   // left for correction
    EXPECT_EQ(Records(st).PanelMode, 4);

    // A taxable LATE FEE: its own message.
    w.setText("Text1(1)", "LATE FEE");
    // The rate is what makes it taxable. The window is still in its change mode after the refusal,
    // so the entry can be corrected without choosing the category again.
    w.setText("Text1(2)", "0.05");
    w.setText("Text1(3)", "5");
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    w.click("cmdSave");
    EXPECT_NE(tp.ui.messages().back().text.find("LATE FEE can't be taxable."), std::string::npos);
    EXPECT_EQ(file("MONTHS.DAT"), months);

    // Cancel goes back to the resting state.
    w.click("cmdCancel");
    EXPECT_EQ(win.mode(), "");
    EXPECT_FALSE(w.isVisible("Text1(1)"));
}

TEST_F(IncomeCatWindow, EscReturnsToTheWindowThatOpenedIt) {
    struct Case { const char* caller; long students; const char* back; };
    // An empty caller falls back to the main menu, so Esc has somewhere to go.
    const Case cases[] = {{"M", 2, "frmMainMenu"}, {"S", 2, "frmSRD"}, {"F", 2, "frmFRD"}, {"", 2, "frmMainMenu"}};
    for (const Case& c : cases) {
        enabled.clear();
        st.CallerKind = c.caller;
        st.StudentCount = c.students;
        auto* win = new frmIncomeCat(st);
        // The window is made with new and deletes itself when Esc closes it, so neither it nor its
        // driver may be used after the click.
        win->setAttribute(Qt::WA_DeleteOnClose);
        WindowDriver w(*win);
        w.click("btnEsc");
        EXPECT_EQ(enabled, std::vector<std::string>{c.back}) << c.caller;
    }
    // GoTo Main Window sets CallerKind "M".
    enabled.clear();
    // "S" would lead back to frmSRD; arriving at the main menu instead shows that the menu action
    // overrides the caller.
    st.CallerKind = "S";
    st.StudentCount = 2;
    auto* win = new frmIncomeCat(st);
    win->setAttribute(Qt::WA_DeleteOnClose);
    WindowDriver(*win).trigger("mnuGoToMain");
    EXPECT_EQ(enabled, std::vector<std::string>{"frmMainMenu"});
    EXPECT_EQ(st.CallerKind, "M");
}


// The receipt of a payment made in the window, on the real printer layer with no system
// printer: a PDF in the location's "Printouts" folder whose text holds the receipt's lines.
TEST(PaymentReceiptPdf, ATuitionPaymentsReceiptBecomesAPdf) {
    // Must come first: the printer and the widgets below need a running Qt application.
    test::ensureQtApp();
    test::TempDir dir;
    test::TestPlatform tp;
    QtPrinter printer;
    printer.setPdfOnly(true);
    // The printer is the real one here; the dialogs, clock and other services stay scripted, so
    // the test still runs unattended.
    Platform pf{tp.ui, printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState st{pf};
    st.DataRoot = dir.path();
    st.LocationFolder = dir / "0000-00" / "STUDIO1";
    std::filesystem::create_directories(st.LocationFolder);
    InstallSharedWindows(st);
    st.LocationNames[1] = "Main Studio";
    st.ActiveYear = "0000-00";
    st.IncomeDate = "9/14/2026";
    st.setting(Setting::ReceiptPrompt) = "1";
    ASSERT_TRUE(InitPrinter(st));
    auto ann = test::PostingStudent(26, "Lane, Ann", Money::fromWhole(85));
    ann.CategoryBalances[1] = Money::fromWhole(85);
    ann.CategoryStatus[1] = '+';
    ASSERT_TRUE(RecordFile::rebuild(st.LocationFolder / "STUDENTS.DAT", StudentRecord::Length, {ann.encode()}));
    ASSERT_TRUE(test::SampleCategories().write(st.LocationFolder));
    ASSERT_TRUE(OpenStudentFile(st));
    // Sets by hand what showStudent does in the fixture, which this plain TEST does not have. The
    // shown balances must match the stored record, or the payment would start from another amount
    // than the file holds.
    auto& r = Records(st);
    r.CurrentStudent = ann;
    r.StudentNumber = 26;
    r.StudentRecNo = 1;
    r.StudentBalances = ann.CategoryBalances;
    r.StudentStatus = ann.CategoryStatus;
    st.CallerKind = "S";
    st.MemoText = "Lane, Ann";

    frmPayment win(st);
    WindowDriver w(win);
    w.check("optCheck");
    w.setText("txtCheckAmnt", "85");
    w.setText("txtReference", "501");
    w.setText("txtPayment", "85");
    w.pick("lstBalWindow", 0);
    // The last Yes is to the form feed. It ends the document, which the PDF needs to be complete;
    // No would leave the page open, as in the check test.
    tp.ui.answer(AnsYes, "Category Status?").answer(AnsYes, "Receipt").answer(AnsYes, "Receipt");
    w.click("cmdSave");

    const std::string pdf = printer.lastOutputPath();
    // Everything below reads this path, so an empty one stops the test and reports the printer's
    // error.
    ASSERT_FALSE(pdf.empty()) << printer.lastError();
    EXPECT_EQ((st.LocationFolder / "Printouts").string(), std::filesystem::path(pdf).parent_path().string());
    // pdftotext turns the page back into text. The pointer closes the pipe with pclose on every
    // way out. The path is quoted for blanks, and error output is dropped, so a missing tool shows
    // up as no lines in the count below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r"),
                                              pclose);
    std::string text;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) text += buf;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        // Column spacing in the extracted text depends on the font and layout, so runs of blanks
        // are reduced to one and the words alone are compared.
        std::string squeezed;
        for (char ch : Trim(l))
            if (ch != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += ch;
        // Blank lines and the form feed that ends a page are not receipt lines.
        if (!squeezed.empty() && squeezed != "\f") lines.push_back(squeezed);
    }
    // The count is exact, so an extra or missing line fails before the lines are compared one by
    // one.
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Main Studio * 0000-00");
    EXPECT_EQ(lines[1], "* * Receipt for Payment * *");
    EXPECT_EQ(lines[2], "Sep 14 2026 From: Lane, Ann TOTAL Check #501 $85.00");
    EXPECT_EQ(lines[3], "Tr 1 Tuition $85.00,");
    EXPECT_EQ(lines[4], "By _________________________________________ Thank You!");
    // The file holds one student, so its whole contents decode as that record, read from disk and
    // not from the run state.
    EXPECT_EQ(StudentRecord::decode(ReadWholeFile(st.LocationFolder / "STUDENTS.DAT").value()).CategoryStatus[1], 'P');
}

}  // namespace
}  // namespace quill
