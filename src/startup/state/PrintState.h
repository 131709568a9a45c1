/*
 * Holds the font, position and printer values that reports share as plain fields; the default and
 * current print fonts both start as Courier New at 11 but are separate values, so changing one
 * leaves the other as it was.
 */
#pragma once
// The printing frame's values, shared by every report.
#include <string>
#include <vector>

namespace quill {

struct PrintState {
    std::vector<std::string> PrinterFonts;
    std::string DefaultPrintFont = "Courier New";
    double DefaultFontSize = 11;
    std::string PrintFont = "Courier New";
    double PrintFontSize = 11;
    std::string SuggestedFont;
    double SuggestedFontSize = 0;
    int PrintJobId = 0;
    int VerticalNudge = 0;
    int HorizontalNudge = 0;
    std::string ReceiptFont;
    double ReceiptFontSize = 0;
    int ReceiptIndent = 0;
    int FontRecordCount = 0;
    int FontRecordIndex = 0;
    int PrinterCopies = 1;
    int PrinterOrientation = 1;
    int PrinterPaperBin = 0;
    std::string ReportColumns;
    int PrintColumn = 1;
};

}  // namespace quill
