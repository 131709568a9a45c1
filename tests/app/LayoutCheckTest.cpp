// The layout check over every window of the program: each is built from the window catalogue
// over a copy of the shipped program folder (its practice year), shown at the program's window
// font, and measured as a user sees it. What a window means to do (controls shown one at a
// time in one place, a grid that scrolls sideways) is allowed in the one table below, with the
// reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "app/WindowCatalogue.h"
#include "core/MainConfig.h"
#include "records/RecordFiles.h"
#include "support/LayoutCheck.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "core/RunState.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;

// Everything a window does on purpose that the check would otherwise report.
const std::vector<LayoutAllowance> Allowed = {
};

struct LayoutCheck : ::testing::Test {
    LayoutCheck() {
        ensureQtApp();
        const fs::path program = fs::path(std::getenv("QUILL_BINARY_DIR")) / "program";
        fs::copy(program, dir.path(), fs::copy_options::recursive);
        rs.ProgramFolder = dir.path();
        rs.DataRoot = dir.path();
        tp.ui.failOnLeftover = false;
        ReadMainConfig(rs);
        rs.ActiveYear = "0000-00";
        rs.LocationFolder = dir.path() / "0000-00" / "STUDIO1";
        OpenStudentFile(rs);
        OpenFamilyFile(rs);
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
        for (const LayoutFinding& f : CheckLayout(*w, Allowed))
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
