// The help window: the lines of a topic with the fixed substitutions, and a missing help file.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QListWidget>

#include "core/HelpText.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmHelp.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

// Opens topics in the help window against a help file assembled from the source tree's table into
// the test's data folder. The constructor sets the year and location that the expected lines
// carry, installs the shared windows and builds the file. show() registers its handler before
// asking for the topic, because the handler has to read the list and close the window while
// ShowHelpTopic is still running. The list has a blank row before and after the topic, so line n
// of a topic that starts at line f is item n - f + 1.
struct HelpWindow : test::ProgramFixture {
    HelpWindow() {
        test::ensureQtApp();
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 2;
        InstallSharedWindows(rs);
        const char* src = std::getenv("QUILL_SOURCE_DIR");
        std::filesystem::path root = src ? std::filesystem::path(src)
                                         : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
        std::string error;
        EXPECT_TRUE(AssembleHelpFile(root / "data" / "help", dir / "QS81Help.txt", &error)) << error;
    }
    // Shows a topic and returns the list's lines and the title label as the window had them.
    std::vector<std::string> show(int first, int last, const std::string& title, std::string* label = nullptr) {
        std::vector<std::string> items;
        tp.ui.onModal("frmHelp", [&](ModalWindow& w) {
            WindowDriver d(w);
            items = d.items("lstHelp");
            if (label) *label = d.text("Label2");
            d.click("Image1");   // the lamp closes it
        });
        ShowHelpTopic(rs, first, last, title);
        return items;
    }
};

TEST_F(HelpWindow, TransferTopicsCarryTheYearAndStudio) {
    std::string label;
    auto items = show(435, 456, "Transfering A Family", &label);
    EXPECT_EQ("Transfering A Family", label);
    ASSERT_EQ(22u + 2u, items.size());
    EXPECT_EQ(" ", items.front());
    EXPECT_EQ(" ", items.back());
    EXPECT_EQ("Transfer copies a family from another year or location", items[1]);
    EXPECT_EQ("The family is copied into the active year, 2026-27.", items[438 - 435 + 1]);
    EXPECT_EQ("It starts without members, tuition or balances in 2026-27.", items[440 - 435 + 1]);
    EXPECT_EQ("You are now working in 2026-27, Studio 2.", items[453 - 435 + 1]);

    items = show(457, 478, "Transfering A Student");
    EXPECT_EQ("You are now working in 2026-27, Studio 2.", items[475 - 457 + 1]);
}

TEST_F(HelpWindow, LateFeeAndClassRosterLines) {
    rs.MemoText = "10.00% of the amount due";
    auto items = show(579, 587, "Posting to the LATE FEE Category");
    EXPECT_EQ("Your LATE FEE is 10.00% of the amount due", items[1]);

    for (const auto& [order, sentence] : {std::pair{"1", "Chronological."}, std::pair{"0", "Numerical."}}) {
        rs.setting(Setting::ClassListOrder) = order;
        items = show(1597, 1621, "Class Rosters");
        // The sentence completes the topic's last line, 1621, which stands just before the closing
        // blank row.
        EXPECT_EQ(std::string("Note:  Your current configuration is ") + sentence, items[items.size() - 2]);
    }
}

TEST_F(HelpWindow, PostingDateTopicAndWideImportTopic) {
    std::string label;
    tp.ui.onModal("frmHelp", [&](ModalWindow& w) {
        WindowDriver d(w);
        label = d.text("Label2");
        EXPECT_EQ("Every charge, payment and adjustment carries the income", d.items("lstHelp").at(1));
        // Fifteen of the layout's units make one pixel, so 6090 becomes 406.
        EXPECT_EQ(6090 / 15, dynamic_cast<QWidget&>(w).width());
        d.key("lstHelp", Qt::Key_A, Qt::NoModifier, "a");   // any key closes it
    });
    HelpPostingDate(rs);
    EXPECT_EQ("Income Posting Date", label);
    EXPECT_EQ(1013, rs.HelpFirstLine);
    EXPECT_EQ(1040, rs.HelpLastLine);

    // The window takes its topic from these fields, so it can be built and loaded here without
    // being shown and without a modal handler.
    rs.HelpFirstLine = 2747;
    rs.HelpLastLine = 2800;
    rs.HelpTitle = "Import Data 1 Into Quillastep";
    frmHelp w(rs);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(6750 / 15, w.width());
    EXPECT_EQ(6435 / 15, w.lstHelp->width());
}

TEST_F(HelpWindow, MissingOrShortHelpFileIsReportedAndNoWindowShown) {
    tp.ui.answer(AnsOK, "Quillastep");
    // The file still exists for this call, and its range begins past the last line, which gives
    // error 62. Once the file is removed, the second call gives error 53 instead.
    ShowHelpTopic(rs, 3300, 3400, "Bulk E-Mail to Multiple Classes");   // past the end of the file
    std::filesystem::remove(dir / "QS81Help.txt");
    tp.ui.answer(AnsOK, "Quillastep");
    HelpEnteringPayment(rs);
    auto boxes = tp.ui.messages();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("The system has detected Error 62 Input past end of file\r\n\r\nCan't continue.", boxes[0].text);
    EXPECT_EQ("The system has detected Error 53 File not found\r\n\r\nCan't continue.", boxes[1].text);
}

}  // namespace
}  // namespace quill
