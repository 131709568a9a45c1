// The EFT window over the scripted platform: the list shows masked numbers only, the global run
// started from the Options menu and confirmed with the right button on the category list, and
// the way back to the opener.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTreeWidget>

#include "PostingFixture.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "platform/qt/QtText.h"
#include "posting/EFTAccounts.h"
#include "books/TransactionRecord.h"
#include "posting/windows/frmEFT.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

// Registers a hook for each possible opener that appends its name to `enabled`, so the last entry
// tells which window the EFT window handed control back to. The constructor also leaves one stored
// EFT account for the student numbered 26.
struct EFTWindowTest : test::PostingFixture {
    std::vector<std::string> enabled;
    EFTWindowTest() {
        // Comes first because Qt widgets cannot be created before the application object exists.
        test::ensureQtApp();
        for (const char* w : {"frmSRD", "frmFRD", "frmMainMenu"})
            st.Windows.add(w, OpenWindowHooks{[this, w] { enabled.push_back(w); }, {}});
        st.ActiveYear = "2026-27";
        st.EFTFolder = st.LocationFolder / "EFT Transactions";
        st.EFTProcessorCode = "ACH";
        st.setting(Setting::EFTProcessor) = "2";
        st.CardAccess = true;
        st.StudentCount = 2;
        st.PrinterCopies = 0;
        FontChoiceRecord f;
        f.JobId = -75;
        f.FontName = PadField("Courier New", 15);
        f.FontSize = 8;
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(st), f.encode()));
        EXPECT_TRUE(InitPrinter(st));
        // Set again so that the tests start from 0 whatever InitPrinter leaves there.
        st.PrinterCopies = 0;
        EFTAccountRecord r;
        r.HolderName = PadField("Ann Lane", 40);
        r.RoutingNumber = "123456789";
        // Takes the number in clear. The same value is seen in two forms later: "xxxx5678" in the
        // list, and the full 12345678 in the payment file.
        r.setClearNumber(st, "12345678");
        r.AccountType = "S";
        r.AccountName = PadField("Lane, Ann", 30);
        r.AccountKey = PadField("S26", 6);
        EXPECT_TRUE(WriteFileAtomic(st.DataRoot / "EFTRec.dat", r.encode()));
    }
};

TEST_F(EFTWindowTest, ListShowsMaskedNumbersAndRunPostsFromTheMenu) {
    // Record 2 is the student of key S26, and 85 owed in category 1 is the amount the run must
    // collect.
    setStudentBalance(2, 1, *Money::parse("85"), '+');
    st.CallerKind = "M";
    auto* w = new frmEFT(st);
    w->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_EQ(cp(w->windowTitle()), "Electronic Funds Transfer (EFT) Operations - 1 Records");
    EXPECT_EQ(cp(w->findChild<QLabel*>("lblEFTProcessor")->text()), "* *  Your EFT Processor is NationalEFT/AllianceACH  * *");

    w->findChild<QAction*>("mnuListOnly")->trigger();
    auto* list = w->findChild<QTreeWidget*>("lvwEFT");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(cp(list->topLevelItem(0)->text(4)), "xxxx5678");
    EXPECT_EQ(cp(list->topLevelItem(0)->text(3)), "S26");

    // The answers are queued before the trigger, because the boxes open and are answered while
    // trigger() is still running.
    tp.ui.answer(AnsOK, "IMPORTANT WARNING!").answer(AnsOK, "Post A Payment to EFT Accounts");
    w->findChild<QAction*>("mnuPostGlobalEFT")->trigger();
    auto* cats = w->findChild<QListWidget*>("lstBalWindow");
    ASSERT_EQ(cats->count(), 20);
    EXPECT_FALSE(list->isVisible() && !list->isHidden());
    // Row 0 stands for category 1, the one given a balance above, and comes out as "Tuition" in
    // the payment file.
    cats->item(0)->setSelected(true);
    tp.ui.answer(AnsYes, "Electronic Funds Transfer - Posting Operation")
        .answer(AnsYes, "Important - Quillastep Is Ready To Post - Please Read and Confirm!")
        .answer(AnsOK, "Restore Point")
        .answer(AnsOK, "Done")
        .answer(AnsOK, "SECURITY NOTICE");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // An item view gets its mouse events through its viewport, so the press goes there and not to
    // the list itself. sendEvent returns after the handler has run, so the files can be read on
    // the next line.
    QApplication::sendEvent(cats->viewport(), &press);
    const std::string trans = file("TRANS.DAT");
    ASSERT_EQ(trans.size(), 330u);
    EXPECT_EQ(TransactionRecord::decode(trans).TotalPaid, *Money::parse("85"));
    // The date 2026-09-14 shows up as 09-14-26 in the name and 09/14/2026 in the row. The stored
    // type "S" becomes SAV, and the padding of the stored names is gone.
    EXPECT_EQ(ReadWholeFile(st.EFTFolder / "PdEFT09-14-26Studio1.CSV").value_or(""),
              "09/14/2026,85.00,Ann Lane,DEBIT,PPD,123456789,12345678,SAV,Tuition,S26\r\n");
    // Counting back over SECURITY NOTICE, Done and Restore Point reaches the ready-to-post
    // confirmation, which must name the processor.
    EXPECT_NE(tp.ui.messages()[tp.ui.messages().size() - 4].text.find("AllianceACH"), std::string::npos);

    w->Exit();
    QApplication::processEvents();
    ASSERT_FALSE(enabled.empty());
    EXPECT_EQ(enabled.back(), "frmMainMenu");
}

// The refusal must leave its message and return false; with a real year the same call opens the
// window and sets the caller to "S1", which is what later brings frmSRD back.
TEST_F(EFTWindowTest, RecordDisplayOpenerRefusesThePracticeYearAndReturnsToIt) {
    st.ActiveYear = "0000-00";
    tp.ui.answer(AnsOK, "Practice Year Problem");
    EXPECT_FALSE(OpenEFTFromRecordDisplay(st, false));
    EXPECT_EQ(tp.ui.messages().back().text, "The practice year does not have EFT operation.");
    st.ActiveYear = "2026-27";
    ASSERT_TRUE(OpenEFTFromRecordDisplay(st, false));
    EXPECT_EQ(st.CallerKind, "S1");
    // The opening function returns no window pointer, so the window is looked up by object name.
    // Qt hands out the top-level list by value, so closing a window inside the loop does not
    // disturb it.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmEFT" && t->isVisible()) t->close();
    QApplication::processEvents();
    ASSERT_FALSE(enabled.empty());
    EXPECT_EQ(enabled.back(), "frmSRD");
}

// The holder's box and its label tell the order of the names: first name first in a new record,
// and in an edited one unless the processor (1) takes the last name first.
TEST_F(EFTWindowTest, HolderNameToolTipsFollowTheProcessor) {
    // A `recNo` of 0 stands for a new record; a larger one is the record to edit. Only the pair
    // "1" with record 1 expects the last name first.
    struct Case { const char* processor; long recNo; const char* box; const char* label; };
    const Case cases[] = {
        {"2", 0, " Enter FirstName then LastName ", " FirstName then LastName "},
        {"1", 0, " Enter FirstName then LastName ", " FirstName then LastName "},
        {"2", 1, " Enter FirstName then LastName ", " FirstName then LastName "},
        {"1", 1, " Enter LastName then FirstName ", " LastName then FirstName "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.processor) + " record " + std::to_string(c.recNo));
        // Set before the window is built, so each pass gets a new window made under its own
        // processor.
        st.setting(Setting::EFTProcessor) = c.processor;
        st.CallerKind = "M";
        auto* w = new frmEFT(st);
        if (c.recNo > 0) w->EditRecord(c.recNo);
        else w->NewRecord();
        auto* rec = w->findChild<QMainWindow*>(c.recNo > 0 ? "frmEditEFTRecord" : "frmNewEFTRecord");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(cp(rec->findChild<QLineEdit*>("txtAccountHolderName")->toolTip()), c.box);
        EXPECT_EQ(cp(rec->findChild<QLabel*>("lblAccountHolderName")->toolTip()), c.label);
        // The record window was found as a descendant of `w`, so this delete frees both and the
        // next pass cannot find an old one.
        delete w;
    }
}

}  // namespace
}  // namespace quill
