// "Printer Setup" on a computer with no printer tells where the printouts go.
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "core/RunState.h"
#include "startup/MainState.h"
#include "startup/windows/frmMainMenu.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

// Runs the main menu's printer command against a scripted user interface and checks the one
// message box it leaves. The skip comes first because the expected text holds only where Qt
// reports no default printer. The folders in RunState are set before the window is built and the
// command runs, since the message must name the Printouts folder under LocationFolder.
TEST(PrinterSetup, WithNoSystemPrinterItSaysPrintoutsArePdfsInThePrintoutsFolder) {
    test::ensureQtApp();
    if (!QPrinterInfo::defaultPrinterName().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    test::TempDir dir;
    test::TestPlatform tp;
    RunState rs(tp.platform());
    rs.DataRoot = dir.path();
    rs.ProgramFolder = dir.path();
    rs.LocationFolder = dir.path() / "0000-00" / "STUDIO1";
    rs.PrinterCopies = 1;
    rs.PrinterOrientation = 1;
    MainData(rs).MainWindowOpened = true;
    frmMainMenu main(rs);

    tp.ui.answer(AnsOK, "Printer Setup");   // and no print dialog (a modal the script does not expect)
    main.mnuPrinterSetup_Click();
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 1u);
    const auto& box = boxes[0];
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.text, "There is no printer set up on this computer.\r\n\r\n"
                        "Quillastep writes every printout as a PDF file in the Printouts folder of\r\n"
                        "the active Year/Studio:\r\n\r\n" +
                            (dir.path() / "0000-00" / "STUDIO1" / "Printouts").string() +
                            "\r\n\r\n"
                            "and opens it with your PDF viewer, from which you can print it or keep it.\r\n\r\n"
                            "To print on paper, set up a printer in your computer's printer settings,\r\n"
                            "then run Printer Setup again.");
    // The log must hold one entry in total, so a prompt of another kind beside the message box
    // would fail here even though messages() still held one.
    EXPECT_EQ(tp.ui.log().size(), 1u);
}

}  // namespace
}  // namespace quill
