// The busy window's line by hour and caller, and its place in a printed report.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmBusy.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TestPlatform;

TEST(BusyWindow, TextByHourAndCaller) {
    // The expected lines depend on nothing but the clock and CallerKind: one window is built once,
    // and each case changes those two before text() is read again.
    test::ensureQtApp();
    TestPlatform tp;
    RunState rs{tp.platform()};
    frmBusy w(rs);
    struct Case { int h, m; const char* caller; const char* text; };
    // With a blank caller the hour chooses the line, and hours 10 and 12 share one. A caller of
    // "EM" or "CL" wins over the hour: at 8:00 the blank caller gets "Very hard at work!" while
    // "EM" gets the mail line.
    for (const Case& c : {
             Case{10, 15, "", "        Much to do!  Your patience appreciated."},
             Case{17, 30, "", "     Busy, busy, busy!  Thanks for waiting."},
             Case{14, 0, "", "       Busy now!  Thanks for having patience."},
             Case{8, 0, "", "       Very hard at work!  Thanks for waiting."},
             Case{12, 5, "", "        Much to do!  Your patience appreciated."},
             Case{8, 0, "EM", "    Sending Mail-Please Wait Until Done."},
             Case{22, 0, "CL", "    Busy - Updating Your Class Database."},
         }) {
        tp.clock.setYmdHms(2026, 9, 14, c.h, c.m);
        rs.CallerKind = c.caller;
        EXPECT_EQ(c.text, w.text()) << c.h << ":" << c.m << " " << c.caller;
    }
    EXPECT_EQ("Quillastep is Working!", w.windowTitle().toStdString());
    // Both operands are integers, so the expected width is exactly 380.
    EXPECT_EQ(5700 / 15, w.width());
}

TEST(BusyWindow, ShownByThePageHeaderAndClosedByTheFooter) {
    test::ensureQtApp();
    TestPlatform tp;
    RunState rs{tp.platform()};
    InstallSharedWindows(rs);
    // The print code opens the window itself and hands back no pointer, so it is looked up by
    // object name. A hidden window that still exists counts as closed.
    auto busyShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmBusy" && w->isVisible()) return true;
        return false;
    };
    PrintPageHeader(rs, "Audit");
    EXPECT_TRUE(busyShown());
    EXPECT_TRUE(tp.ui.busy());
    PrintFooterAndEnd(rs);
    EXPECT_FALSE(busyShown());
    EXPECT_FALSE(tp.ui.busy());
}

}  // namespace
}  // namespace quill
