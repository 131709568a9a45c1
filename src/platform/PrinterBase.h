#pragma once
// The page and cursor model every printer shares: the settings (copies, orientation, paper
// bin), the current font, the print position and page number, and the rules that move them:
// print() with and without a new line, Tab(col) columns, a page running off the bottom,
// lines and boxes, a new page.
//
// A printer built on it supplies the measures (scaleWidth/Height, textWidth/Height) and the
// output: a text placed at a position in the current font, a line or box, a page made ready.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Printer.h"

namespace quill {

class PrinterBase : public Printer {
public:
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n; }
    int orientation() const override { return orientation_; }
    void setOrientation(int o) override;
    int paperBin() const override { return paperBin_; }
    void setPaperBin(int bin) override { paperBin_ = bin; }

    void setFontName(const std::string& name) override {
        if (fontName_ == name) return;
        fontName_ = name;
        ++fontNameChanges_;
        fontChanged();
    }
    std::string fontName() const override { return fontName_; }
    void setFontSize(double points) override { changeFont(fontSize_, points); }
    double fontSize() const override { return fontSize_; }
    void setBold(bool on) override { changeFont(bold_, on); }
    bool bold() const override { return bold_; }
    void setItalic(bool on) override { changeFont(italic_, on); }
    bool italic() const { return italic_; }
    void setUnderline(bool on) override { changeFont(underline_, on); }
    bool underline() const { return underline_; }

    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }

    void print(const std::string& text, bool newLine = true) override;
    void printAtColumn(int col, const std::string& text, bool newLine = true) override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2, bool filled = false) override;
    void setLineWidth(double twips) override { lineWidth_ = twips; }
    double lineWidth() const { return lineWidth_; }
    void newPage() override;
    int page() const override { return page_; }

    const std::vector<PrintOverrun>& overruns() const override { return overruns_; }
    int overrunCount() const override { return overrunCount_; }
    void setAtLayoutFont(bool on) override { atLayoutFont_ = on; }
    bool atLayoutFont() const { return atLayoutFont_; }

    // A run: the base only keeps whether one is open.
    void beginRun() override { inRun_ = true; }
    std::string endRun() override {
        inRun_ = false;
        return {};
    }
    bool inRun() const { return inRun_; }

protected:
    explicit PrinterBase(int paperBin) : paperBin_(paperBin) {}

    enum class StrokeKind { Line, Box, FilledBox };

    // Output of the page being printed (page()): a piece of text (no line breaks) at (x, y),
    // top left, in the current font; a line or box. Both are called only once the page is
    // made ready.
    virtual void placeText(double x, double y, const std::string& text) = 0;
    virtual void placeStroke(StrokeKind kind, double x1, double y1, double x2, double y2) = 0;
    // Pages 1 to n of the document exist afterwards (blank when new).
    virtual void readyPages(int n) = 0;
    // The width the ink of a text (no blanks around it) takes in the current font, for the
    // check of where it lands; textWidth unless the printer knows better.
    virtual double inkWidth(const std::string& text) const { return textWidth(text); }
    // The widths of a piece of text (one line) in the current font: the blanks before its ink
    // (characters first to last), its ink as inkWidth measures it, and the whole as textWidth
    // does; first npos when it is all blank (then only the whole is measured). A printer that
    // measures character by character does it in one pass.
    struct Widths {
        double lead = 0, ink = 0, whole = 0;
    };
    virtual Widths measure(std::string_view text, std::size_t first, std::size_t last) const;
    // One line of the current font (textHeight()) and the width of its "0" (a Tab column).
    virtual double lineHeight() const { return textHeight(); }
    virtual double columnWidth() const { return textWidth("0"); }
    // After a change of font or of orientation, for printers that keep derived state.
    virtual void fontChanged() {}
    virtual void orientationChanged() {}

    // Back to the top of page 1 for the next document (no overruns, at the layout font).
    void restartDocument();
    const std::string& fontNameRef() const { return fontName_; }
    // Counts the changes of the font's name (a printer can tell a change of style from one of name).
    unsigned long long fontNameChanges() const { return fontNameChanges_; }

private:
    template <class T>
    void changeFont(T& part, const T& value) {
        if (part == value) return;   // reports set the font they already have over and over
        part = value;
        fontChanged();
    }
    void printSegment(const std::string& text, bool newLine);
    // Notes where a text placed at (x, y) will not print as laid out; its widths.
    Widths checkPlacement(double x, double y, const std::string& text, double height);
    void noteOverrun(PrintOverrun::Kind kind, std::string_view text, std::string_view other = {});

    int copies_ = 1, orientation_ = 1, paperBin_;
    std::string fontName_;
    unsigned long long fontNameChanges_ = 0;
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    double x_ = 0, y_ = 0, lineWidth_ = 15;
    int page_ = 1;

    // The ink (blanks left out) of the texts placed on this page, in the order of their tops
    // (twice the top in twips, rounded; those of one top in the order placed), their text
    // kept in one buffer for the page; and the tallest line placed.
    struct Ink {
        long long key;
        double left, right, bottom;
        std::size_t at, length;   // in inkText_
    };
    std::vector<Ink> ink_;
    std::string inkText_;
    double tallest_ = 0;
    void clearInk();
    std::vector<PrintOverrun> overruns_;
    int overrunCount_ = 0;
    bool atLayoutFont_ = true;
    bool inRun_ = false;
};

}  // namespace quill
