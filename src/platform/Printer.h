#pragma once
// The printer as the reports drive it: a page measured in twips (1440 to the inch), a current
// font and a print position (CurrentX, CurrentY). print() places text at the position and
// then moves to the start of the next line unless told to stay.
#include <string>
#include <vector>

namespace quill {

// A place where a document's text will not print as laid out: past an edge of the printable
// area, or over a piece of text placed before it on the same line (a column running into the
// next). Blanks around a text are not counted.
struct PrintOverrun {
    enum Kind { PastRight, PastLeft, PastTop, PastBottom, IntoText } kind = PastRight;
    int page = 1;
    std::string text;    // the piece that does not fit (Windows-1252, blanks trimmed)
    std::string other;   // IntoText: the piece it runs into
};

class Printer {
public:
    virtual ~Printer() = default;

    // Set-up and settings. hasPrinter() is false when no real printer (nor PDF fall-back) can
    // be had; the start-up reports that as the printer error.
    virtual bool hasPrinter() const = 0;
    virtual std::vector<std::string> fontNames() const = 0;
    virtual std::string defaultFontName() const = 0;
    virtual double defaultFontSize() const = 0;
    virtual int copies() const = 0;            // 0 = the driver won't set copies
    virtual void setCopies(int n) = 0;
    virtual int orientation() const = 0;       // 1 portrait, 2 landscape
    virtual void setOrientation(int o) = 0;
    virtual int paperBin() const = 0;
    virtual void setPaperBin(int bin) = 0;

    // Font of what is printed next.
    virtual void setFontName(const std::string& name) = 0;
    virtual std::string fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    virtual void setBold(bool on) = 0;
    virtual bool bold() const = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;

    // Page geometry, twips, of the printable area.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double textWidth(const std::string& text) const = 0;
    virtual double textHeight(const std::string& text = "Ag") const = 0;

    // Output. Text is Windows-1252. With newLine, CurrentX returns to 0 and CurrentY moves
    // one line down; without, CurrentX moves past the text.
    virtual void print(const std::string& text, bool newLine = true) = 0;
    // Text printed at column col (1-based, in widths of the current font's "0"), like Tab(col).
    virtual void printAtColumn(int col, const std::string& text, bool newLine = true) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void box(double x1, double y1, double x2, double y2, bool filled = false) = 0;
    virtual void setLineWidth(double twips) = 0;
    virtual void newPage() = 0;
    virtual int page() const = 0;              // 1-based page of the current document
    virtual void endDoc() = 0;                 // the job goes to the printer (or PDF)
    virtual void killDoc() = 0;                // abandons the job
    virtual std::string lastOutputPath() const = 0;   // the PDF written by the last endDoc, if any

    // Where the open document's text will not print as laid out, in the order placed (the
    // first ones; overrunCount() counts them all). A text that runs off the bottom of a page is
    // one of them, though the page is ejected and the text printed on the next.
    virtual const std::vector<PrintOverrun>& overruns() const = 0;
    virtual int overrunCount() const = 0;
    // Whether the open document prints in the font its layout was made for (the job's suggested
    // font and size, or a report's own fixed font). The frame says so before endDoc; a printer
    // that holds reports to their layout (the tests') fails a document that does not fit then.
    virtual void setAtLayoutFont(bool on) = 0;

    // A run of many jobs (statements, receipts, labels, cards, class ledgers). With no printer
    // the run's jobs become one PDF, each job starting on a new page, written and opened once
    // when the run ends; to a printer each job goes out at its endDoc as always. Runs do not
    // nest (a second beginRun joins the open run).
    virtual void beginRun() = 0;
    // Ends the run: the PDF it wrote ("" when it went to a printer or printed nothing).
    virtual std::string endRun() = 0;
};

}  // namespace quill
