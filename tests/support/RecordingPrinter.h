#pragma once
// A printer that keeps every page in memory, for tests: each placed text with its position,
// font, size and weight, the lines and boxes, and each finished document.
//
// Metrics are simple and fixed so positions are predictable: every character of a monospaced
// font is 0.6 em wide ("Courier", "Courier New" and any "Mono" font) or 0.45 em ("Condensed");
// proportional fonts (Arial, Times New Roman) measure text with their real character widths,
// their digits (so Tab columns) half an em, which charWidth gives; a line is
// 1.15 em high; 1 em = size x 20 twips. The page is US Letter with a quarter inch unprintable
// edge: 11520 x 15120 twips portrait, 15120 x 11520 landscape.
#include <functional>
#include <string>
#include <vector>

#include "platform/PrinterBase.h"

namespace quill::test {

struct PlacedText {
    double x = 0, y = 0;        // twips of the printable area
    std::string text;           // Windows-1252
    std::string font;
    double size = 0;
    bool bold = false, italic = false, underline = false;
};

struct Stroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool box = false, filled = false;
};

struct PrintedPage {
    std::vector<PlacedText> texts;
    std::vector<Stroke> strokes;
};

struct PrintedDocument {
    std::vector<PrintedPage> pages;
    int copies = 1;
    int orientation = 1;
    int paperBin = 0;
    std::vector<PrintOverrun> overruns;   // where its text does not print as laid out
    bool atLayoutFont = true;
};

class RecordingPrinter : public PrinterBase {
public:
    RecordingPrinter();

    // Configuration of the pretend printer ("Condensed": a monospaced font 0.45 em wide).
    bool available = true;                       // hasPrinter()
    std::vector<std::string> fonts{"Arial", "Condensed", "Courier", "Courier New", "Times New Roman"};
    std::string currentFontName = "Arial";       // defaultFontName(): the printer's own font
    double currentFontSize = 10;                 // defaultFontSize()
    // Told of each document printed in the font its layout was made for whose text lies
    // outside the printable area, runs off a page's end or runs into other text (the report's
    // fault): by default the running test fails.
    std::function<void(const std::string& fault)> onLayoutFault;
    // The text of such a fault: the pages and texts that do not fit.
    static std::string describe(const std::vector<PrintOverrun>& overruns, int count);

    // Finished documents (one per endDoc that printed something), oldest first.
    const std::vector<PrintedDocument>& documents() const { return docs_; }
    // The document being printed (not yet ended).
    const PrintedDocument& current() const { return open_; }
    int killedDocs() const { return killed_; }

    // The texts of a page (1-based) as they read: grouped into lines by position, each line's
    // pieces laid out at their columns (x divided by the width of the piece's character),
    // trailing blanks removed. Lines holding no text are left out.
    // doc: index into documents(); -1 = the last finished one, or the open one when none is.
    std::vector<std::string> pageLines(int page, int doc = -1) const;
    // Every page of a document, each page's lines followed by a "--- page break ---" line
    // between pages.
    std::vector<std::string> allLines(int doc = -1) const;
    int pageCount(int doc = -1) const;
    const PrintedDocument& document(int doc = -1) const;

    // Printer
    bool hasPrinter() const override { return available; }
    std::vector<std::string> fontNames() const override { return fonts; }
    std::string defaultFontName() const override { return currentFontName; }
    double defaultFontSize() const override { return currentFontSize; }

    double scaleWidth() const override;
    double scaleHeight() const override;
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text = "Ag") const override;

    void endDoc() override;
    void killDoc() override;
    std::string lastOutputPath() const override { return {}; }

    // Width of one character of a font at a size, twips (the metric above).
    static double charWidth(const std::string& font, double size);

protected:
    // Proportional text is measured with the widths of the real fonts' characters (Arial's and
    // Times New Roman's); monospaced fonts as above.
    double inkWidth(const std::string& text) const override;
    // The width of one line of text in a font, as this printer measures it.
    static double lineWidth(const std::string& text, const std::string& font, double size, bool bold);

private:
    void placeText(double x, double y, const std::string& text) override;
    void placeStroke(StrokeKind kind, double x1, double y1, double x2, double y2) override;
    void readyPages(int n) override;
    PrintedPage& currentPage() { return open_.pages[static_cast<std::size_t>(page() - 1)]; }
    void reset();

    std::vector<PrintedDocument> docs_;
    PrintedDocument open_;
    int killed_ = 0;
};

}  // namespace quill::test
