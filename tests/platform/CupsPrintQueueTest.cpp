// Printing to a real print queue: a throw-away CUPS server on this machine with a cups-pdf
// queue as its default printer. A report goes through the frame and the program's own printer
// layer (the system printer, not the PDF fall-back); the PDF that comes out of the queue holds
// its text and pages, and the job carries the copies and orientation the user confirmed.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "platform/qt/QtPrinter.h"
#include "support/CupsTestServer.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

std::string Output(const std::string& cmd) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

TEST(CupsPrintQueue, AReportGoesThroughTheDefaultQueueWithItsCopiesAndOrientation) {
    const std::string why = test::CupsTestServer::unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    test::CupsTestServer server;
    ASSERT_TRUE(server.start()) << server.error();
    test::ensureQtApp();

    test::TestPlatform tp;
    QtPrinter printer;   // made now: it finds the server's default queue
    ASSERT_FALSE(printer.printsToPdf()) << "the printer layer sees no system printer";
    Platform pf{tp.ui, printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState rs{pf};
    test::TempDir dir;
    rs.DataRoot = dir.path();
    rs.SchoolName = "Tiny Toes Dance";
    rs.LocationNames[1] = "Main Studio";
    rs.LocationSuffix = " - Main Studio";
    rs.ActiveLocation = 1;
    rs.ActiveYear = "2026-27";
    tp.clock.setYmdHms(2026, 9, 14, 15, 4, 5);
    ASSERT_TRUE(InitPrinter(rs));
    rs.PrinterCopies = 2;        // as the printer setup leaves them
    rs.PrinterOrientation = 2;
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 10;

    tp.ui.answer(AnsOK, "Printer Configuration Validation").answer(AnsYes, "Font Selection");
    ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 10));
    EXPECT_EQ("Quillastep will print 2 Copies using Landscape Orientation.", tp.ui.log().front().text);
    // A landscape page of the queue's paper: wider than high.
    EXPECT_GT(printer.scaleWidth(), printer.scaleHeight());
    PrintPageHeader(rs, "Audit");
    printer.setFontName(rs.PrintFont);
    printer.setFontSize(rs.PrintFontSize);
    printer.printAtColumn(1, "09/14/2026  Ann Smith           125.00");
    printer.newPage();
    printer.printAtColumn(1, "09/15/2026  Bo Lane              40.00");
    EXPECT_TRUE(PrintFooterAndEnd(rs));
    EXPECT_TRUE(printer.lastError().empty()) << printer.lastError();
    EXPECT_TRUE(printer.lastOutputPath().empty());   // no PDF of its own: the queue has it
    EXPECT_TRUE(tp.shell.opened.empty());

    const auto pdfs = server.waitForPdfs(1);
    ASSERT_EQ(1u, pdfs.size()) << server.log();
    // The text with runs of blanks as one (a printer's own resolution moves columns a little).
    std::string text;
    for (char ch : Output("pdftotext -layout '" + pdfs[0].string() + "' - 2>/dev/null"))
        if (ch != ' ' || text.empty() || text.back() != ' ') text += ch;
    const std::size_t page2 = text.find('\f');
    ASSERT_NE(std::string::npos, page2) << text;
    EXPECT_NE(std::string::npos, text.find("Main Studio * 2026-27")) << text;
    EXPECT_NE(std::string::npos, text.find("* * Audit * *")) << text;
    EXPECT_LT(text.find("09/14/2026 Ann Smith 125.00"), page2) << text;
    EXPECT_GT(text.find("09/15/2026 Bo Lane 40.00"), page2) << text;
    EXPECT_NE(std::string::npos, text.find("Tiny Toes Dance - Main Studio, Monday, September 14, 2026")) << text;
    // Two copies of the two pages, collated.
    const std::string info = Output("pdfinfo '" + pdfs[0].string() + "' 2>/dev/null");
    EXPECT_NE(std::string::npos, info.find("\nPages:           4\n")) << info;
    const std::size_t copy2 = text.find('\f', page2 + 1);
    ASSERT_NE(std::string::npos, copy2) << text;
    EXPECT_NE(std::string::npos, text.find("09/14/2026 Ann Smith 125.00", copy2)) << text;
    // The job as the server took it: 2 copies.
    const auto log = server.pageLog();
    ASSERT_FALSE(log.empty()) << server.log();
    EXPECT_EQ(server.queue() + " 1 root 2 - Quillastep", log[0]);
    // Landscape pages on the queue's portrait paper: the text runs up the sheet (each word's
    // box taller than wide).
    const std::string boxes = Output("pdftotext -bbox -f 1 -l 1 '" + pdfs[0].string() + "' - 2>/dev/null");
    const std::size_t word = boxes.find(">Studio</word>");
    ASSERT_NE(std::string::npos, word) << boxes;
    const std::size_t open = boxes.rfind("<word ", word);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(4, std::sscanf(boxes.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1));
    EXPECT_GT(y1 - y0, 2 * (x1 - x0)) << boxes.substr(open, 120);
}

}  // namespace
}  // namespace quill
