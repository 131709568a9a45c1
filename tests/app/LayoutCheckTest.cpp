// The layout check over every window of the program: each is built from the window catalogue
// over a copy of the shipped program folder (its practice year), shown at the program's window
// font, and measured as a user sees it. What a window means to do (controls shown one at a
// time in one place, a grid that scrolls sideways) is allowed in the one table of
// support/LayoutAllowances.cpp, with the reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "app/WindowCatalogue.h"
#include "core/MainConfig.h"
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

}  // namespace
}  // namespace quill::test
