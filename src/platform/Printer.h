#pragma once
// The printer as the reports drive it: a page measured in twips (1440 to the inch), a current
// font and a print position (CurrentX, CurrentY). print() places text at the position and
// then moves to the start of the next line unless told to stay.
#include <string>
#include <vector>

namespace quill {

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
};

}  // namespace quill
