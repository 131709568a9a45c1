// The font choice and the print adjustment windows.
#include <gtest/gtest.h>

#include <QListWidget>

#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmFonts.h"
#include "records/windows/frmMemo.h"
#include "core/windows/frmNudge.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"
#include "records/RecordState.h"

namespace quill {
namespace {

using test::TestPlatform;
using test::WindowDriver;

// The fonts are listed out of alphabetical order on purpose, so the sorted cboFonts list in the
// first test shows that the window sorts them. The constructor checks with EXPECT because the
// ASSERT macros return from the function, which a constructor does not allow.
struct FontWindows : test::ProgramFixture {
    FontWindows() {
        test::ensureQtApp();
        tp.printer.fonts = {"Times New Roman", "Courier New", "Arial"};
        EXPECT_TRUE(InitPrinter(rs));
        InstallSharedWindows(rs);
    }
};

TEST_F(FontWindows, ChoosingAFontAnewAtFirstUseStoresIt) {
    // The job supplies the recommended font and size, and its 16 comes back as JobId in the stored
    // record.
    const PrintJobFont job{16, "Courier New", 12};
    // Both the No and the window script are queued before ConfirmPrintFont, which asks its
    // question and runs the window before it returns.
    tp.ui.answer(AnsNo, "Font Selection").onModal("frmFonts", [&](ModalWindow& w) {
        WindowDriver d(w);
        EXPECT_EQ((std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}), d.items("cboFonts"));
        EXPECT_EQ("Courier New", d.text("cboFonts"));
        EXPECT_EQ((std::vector<std::string>{"", "6", "7", "8", "8.5", "9", "10", "12"}), d.items("cboFontSize"));
        EXPECT_EQ("Recommend: Courier New; 12 point", d.text("lblRecommended"));
        EXPECT_EQ("Vertical Adjustment = 0   Horizontal Adjustment = 0", d.text("lblAdjust"));
        d.pick("cboFonts", "Times New Roman");
        d.setText("cboFontSize", "8.5");
        d.click("cmdOk");
    });
    EXPECT_EQ(0, ConfirmPrintFont(rs, job));
    EXPECT_EQ("Times New Roman", rs.PrintFont);
    EXPECT_EQ(8.5, rs.PrintFontSize);
    // The file is decoded again to show that the choice reached the disk and not just rs. 8.5 has
    // an exact binary form, so the float and double comparisons both hold without a tolerance.
    auto stored = FontChoiceRecord::decode(dir.read("LastFont.Dat"));
    EXPECT_EQ(16, stored.JobId);
    EXPECT_EQ("Times New Roman", stored.trimmedFontName());
    EXPECT_EQ(8.5f, stored.FontSize);
}

TEST_F(FontWindows, SizesOutsideSixToFourteenAreRefusedAndEscTakesTheDefaults) {
    frmFonts w(rs);
    WindowDriver d(static_cast<QWidget&>(w));
    w.show();
    // The nearest whole sizes on either side of the 6 to 14 range. Each refusal needs its own
    // queued answer and leaves the window open for another try.
    for (const char* size : {"5", "15"}) {
        tp.ui.answer(AnsOK, "Quillastep Print Format Problem");
        d.setText("cboFontSize", size);
        d.click("cmdOk");
        EXPECT_TRUE(w.isVisible()) << size;
    }
    EXPECT_EQ(" You must select a valid Font Name for your printer.\r\n\r\nThe Font Size must be between 6 and 14.",
              tp.ui.messages().at(0).text);
    // Two refusals at two beeps each.
    EXPECT_EQ(4, tp.ui.beeps());
    // Cleared first, so the AnsCancel below must come from the Esc button.
    rs.Answer = 0;
    d.click("cmdEsc");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(AnsCancel, rs.Answer);
    // Esc drops the refused "15" still in the size box and sets Courier New 11.
    EXPECT_EQ("Courier New", rs.PrintFont);
    EXPECT_EQ(11, rs.PrintFontSize);
}

TEST_F(FontWindows, NudgeTakesTheHighlightedFactorsAndReEnablesItsOpener) {
    bool labelsEnabled = false;
    // Stands in for the labels window: its first callback is the re-enable action, and OpenedFrom
    // "L" leads the nudge window to it.
    rs.Windows.add("frmLabels", {[&] { labelsEnabled = true; }, {}});
    rs.OpenedFrom = "L";
    rs.VerticalNudge = 5;
    // Starts away from zero, so the 0 expected at the end shows that a list with no highlighted
    // row is stored as 0 and does not keep the old factor.
    rs.HorizontalNudge = -2;
    frmNudge* w = frmNudge::open(rs);
    WindowDriver d(static_cast<QWidget&>(*w));
    EXPECT_NE(std::string::npos, d.text("Label1").find("The previous vertical adjustment factor was: 5\n"
                                                       "    The previous horizontal adjustment factor was: -2"));
    auto items = d.items("vList");
    // -8 to 8 makes 17 rows with zero at index 8. Rows from zero up carry a leading blank, so the
    // row to pick is " 3" and not "3".
    ASSERT_EQ(17u, items.size());
    EXPECT_EQ("-8", items.front());
    EXPECT_EQ(" 0", items[8]);
    EXPECT_EQ(" 8", items.back());
    d.pick("vList", " 3");
    d.click("cmdOk");
    EXPECT_EQ(3, rs.VerticalNudge);
    EXPECT_EQ(0, rs.HorizontalNudge);   // nothing highlighted
    EXPECT_TRUE(labelsEnabled);
}

TEST(MemoWindow, FamilyNameShownFirstNameFirstWithTheAmpersandKept) {
    test::ensureQtApp();
    TestPlatform tp;
    RunState rs{tp.platform()};
    rs.CallerKind = "F";
    // The name is turned round at the comma, and its ampersand is doubled because a Qt label can
    // take a single one as a shortcut mark.
    Records(rs).CurrentFamily.Name = "Lane, A & B";
    rs.MemoText = "Pays on the 5th";
    tp.ui.onModal("frmMemo", [](ModalWindow& w) {
        WindowDriver d(w);
        EXPECT_EQ("A && B Lane", d.text("Label1"));
        EXPECT_EQ("Pays on the 5th", d.text("lblMemo"));
        d.click("cmdYes");
    });
    frmMemo::run(rs);
    EXPECT_EQ(1, rs.HandOverCode);

    rs.CallerKind = "S";
    Records(rs).CurrentStudent.Name = "Smith, Ann";
    tp.ui.onModal("frmMemo", [](ModalWindow& w) {
        WindowDriver d(w);
        EXPECT_EQ("Ann Smith", d.text("Label1"));
        d.key("", Qt::Key_Q, Qt::NoModifier, "q");   // any key: No
    });
    frmMemo::run(rs);
    // The first run left 1 here, so 0 shows that No writes the code as well.
    EXPECT_EQ(0, rs.HandOverCode);
}

}  // namespace
}  // namespace quill
