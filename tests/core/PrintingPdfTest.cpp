// A report printed through the frame on the real printer layer, with no system printer: a PDF
// in the location's "Printouts" folder, opened, whose text holds the page as printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <tuple>

#include "support/QtTestApp.h"
#include "common/Text1252.h"
#include "platform/qt/QtPrinter.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/SharedWindows.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TempDir;
using test::TestPlatform;

// pdftotext on a grid of 6 points: one character of 10-point Courier New per column.
std::vector<std::string> PdfLines(const std::string& path) {
    std::string cmd = "pdftotext -layout -fixed 6 '" + path + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (!Trim(l).empty() && l != "\f") lines.push_back(RTrim(l));
    return lines;
}

// Runs of blanks as one: text in other sizes than 10 points does not sit on the 6-point grid.
std::string Squeezed(const std::string& l) {
    std::string out;
    for (char ch : Trim(l))
        if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    return out;
}

TEST(PrintingPdf, AReportThroughTheFrameBecomesAPdfWithHeaderLinesAndFooter) {
    test::ensureQtApp();
    TempDir dir;
    TestPlatform tp;
    QtPrinter printer;
    printer.setPdfOnly(true);
    Platform pf{tp.ui, printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState rs{pf};
    rs.DataRoot = dir.path();
    rs.LocationFolder = dir / "2026-27" / "STUDIO2";
    InstallSharedWindows(rs);   // PDFs to the location's "Printouts", opened through the Shell
    rs.SchoolName = "Tiny Toes Dance";
    rs.LocationNames[2] = "North Studio";
    rs.LocationSuffix = " - North Studio";
    rs.ActiveLocation = 2;
    rs.ActiveYear = "2026-27";
    rs.setting(Setting::CopiesOrientationOff) = "1";   // no copies question
    tp.clock.setYmdHms(2026, 9, 14, 15, 4, 5);
    ASSERT_TRUE(InitPrinter(rs));
    EXPECT_EQ("Courier New", rs.DefaultPrintFont);
    rs.PrintFontSize = 10;

    tp.ui.answer(AnsYes, "Font Selection");
    ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 10));
    PrintPageHeader(rs, "Audit");
    printer.setFontName(rs.PrintFont);
    printer.setFontSize(rs.PrintFontSize);
    rs.PrintColumn = 1;
    PrintBoldLine(rs, "Date        Name                Amount");
    for (const auto& [date, name, amount] : {std::tuple{"09/14/2026", "Ann Smith", "125.00"},
                                             std::tuple{"09/15/2026", "Bo Lane", "40.00"}}) {
        printer.printAtColumn(1, date, false);
        printer.printAtColumn(13, name, false);
        printer.printAtColumn(33, amount);
    }
    PrintFooterAndEnd(rs);

    const std::string pdf = printer.lastOutputPath();
    ASSERT_FALSE(pdf.empty()) << printer.lastError();
    EXPECT_EQ((dir / "2026-27" / "STUDIO2" / "Printouts").string(), std::filesystem::path(pdf).parent_path().string());
    ASSERT_EQ(1u, tp.shell.opened.size());
    EXPECT_EQ(pdf, tp.shell.opened[0]);

    auto lines = PdfLines(pdf);
    ASSERT_EQ(6u, lines.size()) << ::testing::PrintToString(lines);
    // Header centred on the page (102 columns wide), the title below it.
    auto centre = [](const std::string& l) { return (l.find_first_not_of(' ') + l.size()) / 2.0; };
    EXPECT_EQ("North Studio * 2026-27", Squeezed(lines[0]));
    EXPECT_NEAR(51, centre(lines[0]), 2);
    EXPECT_EQ("* * Audit * *", Squeezed(lines[1]));
    EXPECT_NEAR(51, centre(lines[1]), 2);
    // Column headings and lines at their columns (the printable area starts 3 columns in).
    EXPECT_EQ("   Date        Name                Amount", lines[2]);
    EXPECT_EQ("   09/14/2026  Ann Smith           125.00", lines[3]);
    EXPECT_EQ("   09/15/2026  Bo Lane             40.00", lines[4]);
    // Footer last, from column 10 of its small font.
    EXPECT_EQ("Tiny Toes Dance - North Studio, Monday, September 14, 2026, 3:04:05 PM", Squeezed(lines[5]));
    EXPECT_GT(lines[5].find_first_not_of(' '), 6u);
}

}  // namespace
}  // namespace quill
