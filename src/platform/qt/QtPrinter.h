#pragma once
// The printer on Qt. Reports draw on a page measured in twips; each document is kept as a list
// of drawing steps per page and sent out at endDoc: to the system's default printer (CUPS)
// when there is one, otherwise as a PDF file per job in the PDF folder (the location folder's
// "Printouts"), which is then opened through the Shell.
//
// The Windows font names the reports ask for are drawn with metric-compatible stand-ins:
// "Courier New" and "Courier" with Liberation Mono, "Arial" with Liberation Sans, "Times New
// Roman" with Liberation Serif.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"

class QPrinter;

namespace quill {

class Shell;

class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    // Where PDF printouts go; the folder is made when the first one is written.
    void setPdfFolder(const std::filesystem::path& folder) { pdfFolder_ = folder; }
    std::filesystem::path pdfFolder() const { return pdfFolder_; }
    // The Shell that opens each PDF written (none: the file is only written).
    void setShell(Shell* shell) { shell_ = shell; }
    // Always write PDFs, even when a system printer exists (tests, and a user's choice).
    void setPdfOnly(bool on);
    bool printsToPdf() const;
    // What went wrong with the last endDoc ("" when it went out).
    std::string lastError() const { return lastError_; }

    // The family a program font name is drawn with.
    static QString familyFor(const std::string& name);

    bool hasPrinter() const override { return true; }   // the PDF fall-back is always there
    std::vector<std::string> fontNames() const override;
    std::string defaultFontName() const override;
    double defaultFontSize() const override { return 10; }
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n < 1 ? 1 : n; }
    int orientation() const override { return orientation_; }
    void setOrientation(int o) override;
    int paperBin() const override { return paperBin_; }
    void setPaperBin(int bin) override { paperBin_ = bin; }

    void setFontName(const std::string& name) override;
    std::string fontName() const override { return fontName_; }
    void setFontSize(double points) override;
    double fontSize() const override { return fontSize_; }
    void setBold(bool on) override;
    bool bold() const override { return bold_; }
    void setItalic(bool on) override;
    void setUnderline(bool on) override;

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
    std::string lastOutputPath() const override { return lastOutput_; }

private:
    struct Step {
        enum Kind { Text, Line, Box, FilledBox } kind = Text;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // twips; text: x1,y1 = top left
        QString text;
        QFont font;
        double penWidth = 0;
    };
    using PageSteps = std::vector<Step>;

    void printSegment(const std::string& text, bool newLine);
    PageSteps& currentPage();
    void rebuildFont();
    void applyLayout() const;
    bool render(QPrinter& out, int passes);
    std::filesystem::path newPdfPath() const;
    void reset();

    std::unique_ptr<QPrinter> device_;   // the measuring device, laid out as the output will be
    std::filesystem::path pdfFolder_;
    Shell* shell_ = nullptr;
    bool pdfOnly_ = false;
    QString systemPrinter_;              // the default printer's name, "" when none
    int copies_ = 1, orientation_ = 1, paperBin_ = 7;
    std::string fontName_;
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;   // of font_ magnified, on the device
    double x_ = 0, y_ = 0, lineWidth_ = 15;
    int page_ = 1;
    std::vector<PageSteps> pages_;
    std::string lastOutput_, lastError_;
};

}  // namespace quill
