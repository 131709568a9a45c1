// The card run window over the scripted platform: the category list, a double-click that runs
// the card posting over the location's card clients, the window closing and the main window
// enabled again; and the card list window, which shows numbers masked only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "platform/qt/QtText.h"
#include "posting/CardList.h"
#include "posting/windows/frmGlobalCreditCards.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

// The shift of 40 applies to the card number only, so '4' (52) is stored as 92; expiry and holder
// stay readable. The caller must supply sixteen number characters and five for the expiry to reach
// the 60-byte record.
std::string CardBytes(char kind, int number, const std::string& clear16, const std::string& exp,
                      const std::string& holder) {
    std::string r(1, kind);
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>((number >> 8) & 0xFF);
    for (char c : clear16) r += static_cast<char>(c + 40);
    return r + exp + PadField(holder, 30) + "XxxX" + "  ";
}

// Prepares one card client, with a card on file, on the payment list and owing 85 in category 1.
// The Qt application has to exist before a test creates a widget, so the constructor sees to it
// first.
struct CardWindowTest : test::PostingFixture {
    std::vector<std::string> enabled;
    CardWindowTest() {
        test::ensureQtApp();
        // The hook notes each time the main window is enabled. It captures this, so it must not be
        // called after the fixture is gone.
        st.Windows.add("frmMainMenu", OpenWindowHooks{[this] { enabled.push_back("frmMainMenu"); }, {}});
        st.ActiveYear = "2026-27";
        st.ActiveLocation = 1;
        st.CardAccess = true;
        st.CCFolder = st.LocationFolder / "CC Transactions";
        st.PrinterCopies = 0;
        FontChoiceRecord f;
        f.JobId = -67;
        f.FontName = PadField("Courier New", 15);
        f.FontSize = 8;
        // The font choice is written before InitPrinter, so that it is in place when the printer
        // is set up.
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(st), f.encode()));
        EXPECT_TRUE(InitPrinter(st));
        // Set again so that zero copies holds whatever InitPrinter leaves there.
        st.PrinterCopies = 0;
        auto ann = ReadStudent(st, 2).value();
        // The leading 1 puts her on the automatic payment list, which makes her a client of the
        // run.
        ann.CardStatus = "1000";
        ann.CategoryBalances[1] = *Money::parse("85");
        ann.CategoryStatus[1] = '+';
        EXPECT_TRUE(WriteStudent(st, 2, ann));
        EXPECT_TRUE(WriteFileAtomic(st.LocationFolder / "2811.DAT",
                                    CardBytes('S', 26, "4111111111111111", "05/29", "Ann Lane")));
        OpenStudentFile(st);
    }
};

TEST_F(CardWindowTest, DoubleClickRunsThePostingAndClosesTheWindow) {
    // QPointer turns null when the widget is destroyed, so the test can see the window go without
    // touching freed memory.
    QPointer<frmGlobalCreditCards> w = new frmGlobalCreditCards(st);
    w->show();
    EXPECT_EQ(w->windowTitle(), "Global Posting Credit Card Payments");
    ASSERT_EQ(w->lstBalWindow->count(), 20);
    // The answers are queued beforehand because the run asks its questions inside the double-click
    // call.
    tp.ui.answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
        .answer(AnsOK, "Restore Point")
        .answer(AnsOK, "Done")
        .answer(AnsOK);
    // Row 0 is the first category, the one with the balance of 85.
    w->lstBalWindow->setCurrentRow(0);
    w->lstBalWindow_DblClick();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(enabled, std::vector<std::string>{"frmMainMenu"});
    EXPECT_TRUE(tp.ui.allUsed());
    // 330 bytes are exactly one transaction, for the single card client.
    EXPECT_EQ(file("TRANS.DAT").size(), 330u);
    EXPECT_NE(ReadWholeFile(st.CCFolder / "PdSPScc091426.txt").value_or("").find("\t4111111111111111\t05/29\r\n"),
              std::string::npos);
    EXPECT_EQ(tp.ui.transcript().find("4111111111111111"), std::string::npos);
}

TEST_F(CardWindowTest, TheListWindowShowsNumbersMasked) {
    tp.ui.answer(AnsOK, "Credit Card Tuition Potential");
    const auto r = RunDialogue(ShowOrPrintCardList(st, true), st.ui());
    QPointer<QListWidget> box = ShowCardListLines(r.Lines, "ACCPL", " Double-click To Close ");
    // One heading and one card line; the assertion also guards the access to item(1).
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->item(0)->text(), "                 ACCPL (Automatic Credit Card Payment List)");
    EXPECT_TRUE(box->item(1)->text().contains("xxxx1111"));
    EXPECT_FALSE(box->item(1)->text().contains("4111111111111111"));
    box->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace quill
