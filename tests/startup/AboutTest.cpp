// The about box: its texts, the support-hours check and the links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "common/Files.h"
#include "core/RunState.h"
#include "startup/windows/frmAbout.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;
using test::WindowDriver;

// One about box is opened twice, with TestPlatform recording the messages and opened addresses
// that would otherwise reach the desktop. The first opening finds no SupportHours.txt and is left
// through a link, the second finds one and is left through cmdOK.
TEST(AboutTest, TextsSupportHoursAndLinks) {
    test::ensureQtApp();
    TempDir dir;
    TestPlatform tp;
    RunState rs(tp.platform());
    rs.ProgramFolder = dir.path();
    rs.DataRoot = dir.path();
    int mainEnabled = 0;
    // Only the first callback is given. Its counter must rise by one for each box that closes,
    // giving 1 after the link and 2 after cmdOK.
    rs.Windows.add("frmMainMenu", {[&] { ++mainEnabled; }, {}});
    dir.write("QSWAbout.ini", "WebSite=https://dance.example/\r\nUpdatePage=https://dance.example/new\r\n");

    // The answer is queued before open because the message already appears while open is running.
    tp.ui.answer(AnsOK, "Problem");
    frmAbout* about = frmAbout::open(rs);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "You should download the latest Quillastep Support Hours\r\nfrom our web site when you have time.");
    EXPECT_TRUE(std::filesystem::exists(dir / "SupportHours.txt"));
    WindowDriver w(*about);
    EXPECT_EQ(about->windowTitle().toStdString(), "About Quillastep");
    EXPECT_EQ(w.text("lblTitle"), "Quillastep");
    EXPECT_EQ(w.text("lblDescription"), "Version BETA 8.10.04 [05.12.09.18:56]");
    EXPECT_EQ(w.text("lblURL1"), "https://dance.example/");
    EXPECT_EQ(w.text("lblURL3"), "Internet Support: https://quillastep.example/support");
    EXPECT_EQ(w.text("cmdOK"), "Esc");

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The event goes straight to the label. One press opens the UpdatePage address, hides the box
    // and enables the main menu again.
    QApplication::sendEvent(about->lblURL2, &click);
    EXPECT_EQ(tp.shell.opened, std::vector<std::string>{"https://dance.example/new"});
    EXPECT_EQ(mainEnabled, 1);
    EXPECT_FALSE(about->isVisible());

    // support hours on file: no message
    dir.write("SupportHours.txt", "Mon-Fri 9-5\r\n");
    frmAbout* again = frmAbout::open(rs);
    // The list still holds the message from the first opening, so a size of 1 means the second
    // added none.
    EXPECT_EQ(tp.ui.messages().size(), 1u);
    WindowDriver(*again).click("cmdOK");
    EXPECT_EQ(mainEnabled, 2);
}

}  // namespace
}  // namespace quill
