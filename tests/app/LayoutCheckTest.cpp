// The layout check over every window of the program: each is built from the window catalogue
// over a copy of the shipped program folder (its practice year), shown at the program's window
// font, and measured as a user sees it. What a window means to do (controls shown one at a
// time in one place, a grid that scrolls sideways) is allowed in the one table of
// support/LayoutAllowances.cpp, with the reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "books/TransactionFile.h"
#include "app/WindowCatalogue.h"
#include "core/MainConfig.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/WindowGeometry.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "support/LayoutAllowances.h"
#include "support/LayoutCheck.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "core/RunState.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;


struct LayoutCheck : ::testing::Test {
    LayoutCheck() {
        ensureQtApp();
        const fs::path program = fs::path(std::getenv("QUILL_BINARY_DIR")) / "program";
        fs::copy(program, dir.path(), fs::copy_options::recursive);
        // Two payments and their ledgers, so that the ledgers and income windows show rows.
        const fs::path ledger = fs::path(std::getenv("QUILL_SOURCE_DIR")) / "tests/scenarios/fixtures/ledger";
        fs::copy_file(ledger / "TRANS.DAT", dir.path() / "0000-00/STUDIO1/TRANS.DAT", fs::copy_options::overwrite_existing);
        fs::copy_file(ledger / "ST38.DAT", dir.path() / "0000-00/STUDIO1/ST38.DAT", fs::copy_options::overwrite_existing);
        rs.ProgramFolder = dir.path();
        rs.DataRoot = dir.path();
        tp.ui.failOnLeftover = false;
        ReadMainConfig(rs);
        rs.ActiveYear = "0000-00";
        rs.LocationFolder = dir.path() / "0000-00" / "STUDIO1";
        OpenStudentFile(rs);
        OpenFamilyFile(rs);
        OpenTransFile(rs);
    }
    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
};

TEST_F(LayoutCheck, EveryWindowShowsEveryControlWhole) {
    std::string report;
    for (const CatalogueEntry& e : WindowCatalogue()) {
        QWidget* w = e.make(rs, nullptr);
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->objectName().toStdString(), e.name);
        w->show();
        QApplication::processEvents();
        for (const LayoutFinding& f : CheckLayout(*w, AllowedLayout()))
            report += f.window + ": " + f.what + " " + f.control + " (" + f.text + ")\n";
        delete w;
        QApplication::processEvents();
    }
    EXPECT_EQ(report, "");
}

// The tables the windows are built from: each row within the area that holds it, and apart from
// the other rows of that area unless they are declared a stack (shown one at a time).
TEST_F(LayoutCheck, EveryTableRowLiesInItsAreaApartFromTheOthers) {
    std::string report;
    for (const CatalogueEntry& e : WindowCatalogue()) {
        QWidget* w = e.make(rs, nullptr);
        w->show();
        QApplication::processEvents();
        for (const LayoutFinding& f : CheckTables(*w, AllowedLayout()))
            report += f.window + ": " + f.what + " " + f.control + " (" + f.text + ")\n";
        delete w;
        QApplication::processEvents();
    }
    EXPECT_EQ(report, "");
}

TEST_F(LayoutCheck, EveryControlAUserActsOnIsNamed) {
    std::string report;
    for (const CatalogueEntry& e : WindowCatalogue()) {
        QWidget* w = e.make(rs, nullptr);
        w->show();
        QApplication::processEvents();
        for (const std::string& c : UnnamedControls(*w)) report += c + "\n";
        delete w;
        QApplication::processEvents();
    }
    EXPECT_EQ(report, "");
}

// The check itself, over a small window of its own: what it must find, and what a declared
// stack lets pass.
TEST(LayoutCheckFinds, TableRowsOutsideOrOverlappingAndTabsPastTheirRow) {
    ensureQtApp();
    QWidget w;
    w.setObjectName("frmSample");
    w.setFixedSize(Px(3000), Px(2000));
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Button, "cmdWide", 2400, 120, 900, 420, "Ok"},          // past the right edge
        {K::Picture, "Frame(1)", 120, 600, 2000, 900},
        {K::Picture, "Frame(2)", 120, 600, 2000, 900},               // a declared stack
        {K::Label, "lblA", 120, 1560, 1200, 300, "A"},
        {K::Label, "lblB", 900, 1560, 1200, 300, "B"},               // over lblA
        {K::Label, "lblIn", 1800, 0, 400, 300, "C", "", 0, 0, "Frame(1)"},   // past its frame's edge
        {K::Tabs, "Tabs", 0, 0, 2400, 300, "First tab|Second tab|Third tab"},
    };
    BuildControls(w, rows);
    w.findChild<QWidget*>("Frame(2)")->hide();
    w.findChild<QWidget*>("lblB")->hide();
    w.show();
    QApplication::processEvents();
    const std::vector<LayoutAllowance> allowed = {{"frmSample", "stack", "Frame(*)|Frame(*)", "one at a time"}};
    std::string tables;
    for (const LayoutFinding& f : CheckTables(w, allowed)) tables += f.what + " " + f.control + "\n";
    EXPECT_EQ(tables, "outside lblIn\noutside cmdWide\nstack lblA|lblB\n");
    std::string shown;
    for (const LayoutFinding& f : CheckLayout(w, allowed)) shown += f.what + " " + f.control + "\n";
    EXPECT_NE(shown.find("tabs Tabs"), std::string::npos) << shown;
    EXPECT_NE(shown.find("outside cmdWide"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Frame("), std::string::npos) << shown;

    // Fitted, the row of tabs shows every tab whole.
    FitTabs(*w.findChild<QTabBar*>("Tabs"));
    shown.clear();
    for (const LayoutFinding& f : CheckLayout(w, allowed)) shown += f.what + " " + f.control + "\n";
    EXPECT_EQ(shown.find("tabs"), std::string::npos) << shown;
}

}  // namespace
}  // namespace quill::test
