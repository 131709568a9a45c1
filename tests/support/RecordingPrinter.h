#pragma once
// A printer that keeps every page in memory, for tests: each placed text with its position,
// font, size and weight, the lines and boxes, and each finished document.
//
// Metrics are simple and fixed so positions are predictable: every character of a font is
// 0.6 em wide ("Courier", "Courier New" and any "Mono" font) or 0.5 em (other fonts); a line is
// 1.15 em high; 1 em = size x 20 twips. The page is US Letter with a quarter inch unprintable
// edge: 11520 x 15120 twips portrait, 15120 x 11520 landscape.
#include <string>
#include <vector>

#include "platform/Printer.h"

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
};

class RecordingPrinter : public Printer {
public:
    RecordingPrinter();

    // Configuration of the pretend printer.
    bool available = true;                       // hasPrinter()
    std::vector<std::string> fonts{"Arial", "Courier", "Courier New", "Times New Roman"};
    std::string currentFontName = "Arial";       // defaultFontName(): the printer's own font
    double currentFontSize = 10;                 // defaultFontSize()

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
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n; }
    int orientation() const override { return orientation_; }
    void setOrientation(int o) override { orientation_ = o == 2 ? 2 : 1; }
    int paperBin() const override { return paperBin_; }
    void setPaperBin(int bin) override { paperBin_ = bin; }

    void setFontName(const std::string& name) override { font_ = name; }
    std::string fontName() const override { return font_; }
    void setFontSize(double points) override { size_ = points; }
    double fontSize() const override { return size_; }
    void setBold(bool on) override { bold_ = on; }
    bool bold() const override { return bold_; }
    void setItalic(bool on) override { italic_ = on; }
    void setUnderline(bool on) override { underline_ = on; }

    double scaleWidth() const override;
    double scaleHeight() const override;
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text = "Ag") const override;

    void print(const std::string& text, bool newLine = true) override;
    void printAtColumn(int col, const std::string& text, bool newLine = true) override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2, bool filled = false) override;
    void setLineWidth(double twips) override { lineWidth_ = twips; }
    void newPage() override;
    int page() const override { return page_; }
    void endDoc() override;
    void killDoc() override;
    std::string lastOutputPath() const override { return {}; }

    // Width of one character of a font at a size, twips (the metric above).
    static double charWidth(const std::string& font, double size);

private:
    void printSegment(const std::string& text, bool newLine);
    PrintedPage& currentPage();
    void reset();

    std::vector<PrintedDocument> docs_;
    PrintedDocument open_;
    int killed_ = 0;
    int copies_ = 1, orientation_ = 1, paperBin_ = 0;
    std::string font_;
    double size_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    double x_ = 0, y_ = 0, lineWidth_ = 15;
    int page_ = 1;
};

}  // namespace quill::test
