#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/QtTestApp.h"
#include "support/TestPlatform.h"
#include "platform/qt/QtPrinter.h"

using namespace quill;
using namespace quill::test;

namespace {

// The PDF's text as pdftotext lays it out on a grid of 6 points: one character of 10 point
// Courier New, so a column of the report is a column of the text.
std::string pdfText(const std::string& path) {
    std::string cmd = "pdftotext -layout -fixed 6 '" + path + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

}  // namespace

TEST(QtPrinter, WritesAPdfPerJobWithTheReportsLinesAndPages) {
    ensureQtApp();
    TempDir dir;
    RecordingShell shell;
    QtPrinter p;
    p.setPdfOnly(true);
    p.setPdfFolder(dir / "Printouts");
    p.setShell(&shell);
    EXPECT_TRUE(p.hasPrinter());

    p.setFontName("Courier New");
    p.setFontSize(10);
    p.setBold(true);
    p.setCurrentX((p.scaleWidth() - p.textWidth("Main Studio * 2026-27")) / 2);
    p.print("Main Studio * 2026-27");
    p.setBold(false);
    p.print("");
    p.print("Ann Smith", false);
    p.printAtColumn(30, "$125.00");
    EXPECT_EQ(1, p.page());
    p.newPage();
    p.print("Second page");
    EXPECT_EQ(2, p.page());
    p.endDoc();

    ASSERT_FALSE(p.lastOutputPath().empty()) << p.lastError();
    EXPECT_EQ((dir / "Printouts").string(), std::filesystem::path(p.lastOutputPath()).parent_path().string());
    ASSERT_EQ(1u, shell.opened.size());
    EXPECT_EQ(p.lastOutputPath(), shell.opened[0]);

    std::string text = pdfText(p.lastOutputPath());
    auto pageBreak = text.find('\f');
    ASSERT_NE(std::string::npos, pageBreak) << text;
    std::string first = text.substr(0, pageBreak), second = text.substr(pageBreak);
    // The page is 102 characters wide: the centred header starts 40 characters in; the
    // printable area starts 3 characters in (a quarter inch).
    EXPECT_EQ(0u, first.find(std::string(40, ' ') + "Main Studio * 2026-27\n")) << text;
    // The amount stands at column 30 of the printable area, as Tab(30) puts it.
    EXPECT_NE(std::string::npos, first.find("\n   Ann Smith                    $125.00\n")) << text;
    EXPECT_NE(std::string::npos, second.find("Second page")) << text;
    EXPECT_EQ(std::string::npos, second.find("Ann Smith"));
}

TEST(QtPrinter, MapsTheProgramsFontNamesAndKillDocWritesNothing) {
    ensureQtApp();
    QtPrinter p;
    p.setPdfOnly(true);
    auto fonts = p.fontNames();
    for (const char* name : {"Courier New", "Courier", "Arial", "Times New Roman"})
        EXPECT_NE(fonts.end(), std::find(fonts.begin(), fonts.end(), name)) << name;
    EXPECT_EQ("Liberation Mono", QtPrinter::familyFor("Courier New").toStdString());
    EXPECT_EQ("Liberation Sans", QtPrinter::familyFor("Arial").toStdString());

    p.setFontName("Courier New");
    p.setFontSize(10);
    // Courier New at 10 points: 6 points, 120 twips, a character.
    EXPECT_NEAR(1200, p.textWidth("0123456789"), 0.5);
    double portraitWidth = p.scaleWidth();
    p.setOrientation(2);
    EXPECT_NEAR(portraitWidth, p.scaleHeight(), 1);

    TempDir dir;
    p.setPdfFolder(dir.path());
    p.print("abandoned");
    p.killDoc();
    p.endDoc();
    EXPECT_TRUE(p.lastOutputPath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(QtPrinter, ARunIsOnePdfOfEveryJobsPagesWrittenAtItsEnd) {
    ensureQtApp();
    TempDir dir;
    RecordingShell shell;
    QtPrinter p;
    p.setPdfOnly(true);
    p.setPdfFolder(dir / "Printouts");
    p.setShell(&shell);
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.beginRun();
    for (int job = 1; job <= 3; ++job) {
        p.print("Statement " + std::to_string(job));
        if (job == 2) {
            p.newPage();
            p.print("Statement 2, page 2");
        }
        p.endDoc();
        EXPECT_TRUE(p.lastError().empty()) << p.lastError();
    }
    const std::string pdf = p.endRun();
    ASSERT_FALSE(pdf.empty()) << p.lastError();
    EXPECT_TRUE(shell.opened.empty());   // the run's caller opens it, once
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Printouts")) files += e.is_regular_file();
    EXPECT_EQ(1, files);
    const std::string text = pdfText(pdf);
    std::vector<std::string> pages;
    for (std::size_t at = 0, ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1) pages.push_back(text.substr(at, ff - at));
    ASSERT_EQ(4u, pages.size()) << text;   // each job on pages of its own
    EXPECT_NE(std::string::npos, pages[0].find("Statement 1"));
    EXPECT_NE(std::string::npos, pages[1].find("Statement 2"));
    EXPECT_NE(std::string::npos, pages[2].find("Statement 2, page 2"));
    EXPECT_NE(std::string::npos, pages[3].find("Statement 3"));
    // Outside a run each job is its own PDF again, opened as it is written.
    p.print("Alone");
    p.endDoc();
    EXPECT_EQ(1u, shell.opened.size());
    EXPECT_NE(pdf, p.lastOutputPath());
}
