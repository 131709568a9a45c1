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
    // Controls stacked on purpose: one lies over the other, or one shows over the rest for a while.
    {"frmBusyStart", "overlap", "Label4|Label1", "the welcome caption stands on its coloured band"},
    {"frmAttend", "overlap", "lblMenu|cmdButton(*)", "the grey band runs behind the row of grid buttons"},
    {"frmAttendRoster", "overlap", "lst1|*", "the class list covers the options until the classes are chosen"},
    {"frmAddStudents2Class", "overlap", "lstClasses|*", "the class list shows over the student lists while a class is chosen"},
    {"frmAddStudents2Class", "overlap", "Label3|*", "the class list's caption shows with it, over the chosen class"},
    {"frmClassMeasure", "overlap", "lblSelectClass|Label1", "the class list's caption shows in the chosen class's place"},
    // Grids and lists that scroll sideways by design: their place and width are fixed, their
    // columns or lines are wider.
    {"frmAttend", "columns", "Grid1", "55 date columns of 700 twips beside the name column"},
    {"frmAcctLedger", "columns", "ListView1", "the ledger's nine columns have their own widths"},
    {"frmMemo2", "columns", "ListView1", "the note column is 11994 twips wide"},
    {"frmAttendRoster", "items", "lst1", "a class line is 58 characters; the list is 3880 twips wide"},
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
