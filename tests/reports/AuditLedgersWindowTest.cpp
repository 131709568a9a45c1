// The income ledger window: its menu bar as the user reads it, what level 1 may reach, the way
// back to the opener and a row's way to its account.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "LedgerFixture.h"
#include "platform/qt/QtText.h"
#include "reports/windows/frmAuditLedgers.h"
#include "support/QtTestApp.h"

namespace quill {
namespace {

// Checks the income ledger window against the records and run state supplied by the ledger
// fixture. A test sets the access level, caller or hooks first, then builds the window and calls
// load(), which fills the list and settles what is enabled. Menus are read back as plain text
// lines by two helpers, while other tests trigger actions or call the click handlers directly.
// Leaving the window is observed through counters in the callbacks of the registered opener
// windows.
struct AuditLedgersWindowTest : test::IncomeLedgerFixture {
    AuditLedgersWindowTest() { test::ensureQtApp(); }

    // Every item of a menu, depth first: "-" for a separator, "(off)" after a disabled item.
    static void Walk(QMenu* m, const std::string& indent, std::vector<std::string>& out) {
        // Separators are dealt with first and skip the rest. The recursion adds two spaces per
        // level, so a submenu's items stand under its own line, and a disabled submenu is still
        // listed with its contents.
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) {
                out.push_back(indent + "-");
                continue;
            }
            out.push_back(indent + cp(a->text()) + (a->isEnabled() ? "" : " (off)"));
            if (a->menu()) Walk(a->menu(), indent + "  ", out);
        }
    }
    // Top-level entries are marked by visibility, where Walk marks items by being disabled. A
    // disabled menu on the bar, or a hidden item inside a menu, would therefore not show in the
    // result.
    static std::vector<std::string> Menus(frmAuditLedgers& w) {
        std::vector<std::string> out;
        for (QAction* a : w.menuBar()->actions()) {
            out.push_back(cp(a->text()) + (a->isVisible() ? "" : " (hidden)"));
            if (a->menu()) Walk(a->menu(), "  ", out);
        }
        return out;
    }
};

TEST_F(AuditLedgersWindowTest, MenuBarAtLevel2) {
    frmAuditLedgers w(rs);
    w.load();
    EXPECT_EQ(cp(w.windowTitle()), "Audits & Income Ledgers for 2026-27");
    // The text is compared whole and in order, so adding, moving, renaming or disabling an item
    // means changing this list. The & signs are the mnemonic marks kept in the action text.
    const std::vector<std::string> expected = {
        "&Options",
        "  &Audits",
        "  -",
        "  &Master Income Ledger",
        "    &1 Display the Ledger",
        "     ^Help",
        "    &2 Print the Ledger",
        "    -",
        "    &3 Send To Windows ClipBoard",
        "     ^ Help",
        "    -",
        "    &4 Make an ASCII File",
        "     ^ Help",
        "  -",
        "  &Category Ledgers",
        "    &Display",
        "    &Print",
        "  -",
        "  Student/Family YTD &Ledgers",
        "  -",
        "  &1 Calendar (Tax) Year Income Report",
        "  &2 Combined Years Income Report",
        "  &3 Income Analysis",
        "  &4 Profit / Loss Report",
        "  &5 Spreadsheet",
        "  &6 Tuition Potential Analysis",
        "  -",
        "  Help - Level 1 Access (off)",
        "&GoTo",
        "  Student Record Display (SRD)",
        "  Family Record Display (FRD)",
        "  Main &Window",
        "  -",
        "  &Font Selection",
        "  Printer &Adjustment",
        "&Print This Display (hidden)",
    };
    EXPECT_EQ(Menus(w), expected);
    // The master ledger is shown at once.
    EXPECT_FALSE(w.ListView1->isHidden());
    EXPECT_EQ(w.ListView1->model()->rowCount(), 6);
    // Row 2 is the third row, as model rows count from 0. Family 12 is shown as F- and the number
    // filled out to five digits.
    EXPECT_EQ(cp(w.ListView1->model()->index(2, ColStudFam).data().toString()), "F-00012");
    EXPECT_EQ(cp(w.ListView1->model()->headerData(ColTotalPaid, Qt::Horizontal).toString()), "Total Paid");
}

TEST_F(AuditLedgersWindowTest, Level1SeesNoLedgerAndCannotPrintTheDisplay) {
    // The level is set before the window is built and loaded, because the checks below look at the
    // state that load() leaves.
    rs.AccessLevel = 1;
    frmAuditLedgers w(rs);
    w.load();
    EXPECT_TRUE(w.ListView1->isHidden());
    // Hiding the list is not enough: the model must hold no rows either, so no ledger data sits
    // behind the hidden view.
    EXPECT_EQ(w.ListView1->model()->rowCount(), 0);
    EXPECT_FALSE(w.findChild<QMenu*>("mnuDisplayMaster")->menuAction()->isEnabled());
    EXPECT_FALSE(w.findChild<QMenu*>("mnuCategory")->menuAction()->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("mnuPrintMaster")->isEnabled());
    for (const char* name : {"mnuAnalysis", "mnuPandL", "mnuSpreadsheet", "mnuTuitionPotential"})
        EXPECT_FALSE(w.findChild<QAction*>(name)->isEnabled()) << name;
    for (const char* name : {"mnuTaxYearReport", "mnuCombinedYears"})
        EXPECT_FALSE(w.findChild<QAction*>(name)->isEnabled()) << name;
    EXPECT_TRUE(w.findChild<QAction*>("mnuAudits")->isEnabled());
    w.findChild<QAction*>("mnuAudits")->trigger();
    // isHidden is used because this window is not shown. isVisible would be false for any child of
    // an unshown window and would prove nothing.
    EXPECT_FALSE(w.fraAuditType->isHidden());
    EXPECT_FALSE(w.optMonthly->isEnabled());
    EXPECT_FALSE(w.optSpecial->isEnabled());
    EXPECT_TRUE(w.findChild<QAction*>("mnuHelpLevel2Access")->isEnabled());
    // The reply is scripted before the call that raises the message. Printing is called directly,
    // past the menu, to show that the operation itself checks the level.
    tp.ui.answer(AnsOK, "Quillastep");
    w.run().printThisDisplay();
    EXPECT_EQ(tp.ui.messages().back().text, "Sorry, A Level 2 Password is required for this operation.");
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(AuditLedgersWindowTest, AuditFramesAndTheAnalysisListComeAndGo) {
    frmAuditLedgers w(rs);
    w.load();
    // The window must be shown here, since the isVisible checks below depend on the parents being
    // visible too.
    w.show();
    EXPECT_TRUE(w.fraAuditType->isHidden());
    w.findChild<QAction*>("mnuAudits")->trigger();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* f : {static_cast<QWidget*>(w.fraAuditType), static_cast<QWidget*>(w.fraAuditOutput),
                       static_cast<QWidget*>(w.cmdOk)})
        EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(w.optMonthly->isEnabled());
    EXPECT_TRUE(w.optDaily->isChecked());
    EXPECT_TRUE(w.optDisplay->isChecked());

    // The question comes up while the action is being triggered, so its answer has to be waiting
    // beforehand.
    tp.ui.answer(AnsNo, "Income Analysis");
    w.findChild<QAction*>("mnuAnalysis")->trigger();
    EXPECT_TRUE(w.lstAnalysis->isVisible());
    // The leading 17 spaces belong to the item's text, so the comparison keeps them.
    EXPECT_EQ(cp(w.lstAnalysis->item(0)->text()), std::string(17, ' ') + "Income Analysis by Month");
    // Esc closes the list and the audit frames; the window stays.
    w.btnEsc_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.lstAnalysis->isHidden());
    EXPECT_TRUE(w.fraAuditType->isHidden());
    // The list is emptied as well as hidden.
    EXPECT_EQ(w.lstAnalysis->count(), 0);
}

TEST_F(AuditLedgersWindowTest, EscGivesTheOpenerBack) {
    int srd = 0, main = 0;
    // Each opener gets its own counter, which tells which window was given back and how often.
    rs.Windows.add("frmSRD", OpenWindowHooks{[&] { ++srd; }, {}});
    rs.Windows.add("frmMainMenu", OpenWindowHooks{[&] { ++main; }, {}});
    rs.CallerKind = "S";
    {
        // The inner block destroys the window before the counters and the registration are
        // checked, and lets a second window be built on the same run state.
        frmAuditLedgers w(rs);
        w.load();
        w.show();
        w.btnEsc_Click();
        // With no list or audit frame open, Esc closes the window itself.
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(srd, 1);
    EXPECT_EQ(main, 0);
    EXPECT_FALSE(rs.Windows.has("frmAuditLedgers"));
    rs.CallerKind = "M";
    {
        frmAuditLedgers w(rs);
        w.load();
        w.show();
        // Closing the window directly, not through the Esc button, must return to the opener in
        // the same way.
        w.close();
    }
    // The count is still 1 after both rounds: caller S brought back only the student window, and
    // caller M the main one.
    EXPECT_EQ(main, 1);
}

TEST_F(AuditLedgersWindowTest, RowGoesToItsAccountByRecord) {
    long shown = 0;
    int main = 0;
    // Stands in for opening the student window: it notes the record number passed and returns true
    // to report success.
    IncomeLedgerWindowHooks(rs).ShowStudent = [&](RunState&, long recNo) {
        shown = recNo;
        return true;
    };
    rs.Windows.add("frmMainMenu", OpenWindowHooks{[&] { ++main; }, {}});
    rs.CallerKind = "M";
    frmAuditLedgers w(rs);
    w.load();
    w.show();
    w.ListView1_ColumnClick(ColCategory);   // the voided row first, then the tuition rows
    w.ListView1_Click(1);
    // The value passed is the position of the student's record in the file. As shown starts at 0,
    // a 1 also proves that the hook ran.
    EXPECT_EQ(shown, 1);
    // Going to an account also gives the opener back once, and the ledger window does not stay
    // visible.
    EXPECT_EQ(main, 1);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace quill
