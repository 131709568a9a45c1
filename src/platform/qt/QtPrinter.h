#pragma once
// The printer on Qt. Reports draw on a page measured in twips; each document is kept as a list
// of drawing steps per page and sent out at endDoc: to the system's default printer (CUPS)
// when there is one, otherwise as a PDF file per job in the PDF folder (the location folder's
// "Printouts"), which is then opened through the Shell. In a run (beginRun/endRun) with no
// printer the jobs are pages of one PDF, painted as each job ends and written at endRun
// (which leaves the opening to its caller); to a printer each job goes out at its endDoc.
// Fonts are set up once per font and kept for the printer's life.
//
// The Windows font names the reports ask for are drawn with metric-compatible stand-ins:
// "Courier New" and "Courier" with Liberation Mono, "Arial" with Liberation Sans, "Times New
// Roman" with Liberation Serif; "Condensed" (the font the wide reports suggest beside Courier
// New) with Liberation Mono at three quarters of its width.
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <filesystem>
#include <memory>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrinterBase.h"
#include "platform/qt/PdfPages.h"

class QPrinter;

namespace quill {

class Shell;

class QtPrinter : public PrinterBase {
public:
    QtPrinter();
    ~QtPrinter() override;

    // Where PDF printouts go; the folder is made when the first one is written.
    void setPdfFolder(const std::filesystem::path& folder) {
        pdfFolder_ = folder;
        pdfLocation_.clear();
    }
    // The same for a location: its folder's "Printouts" (each page of a run of printouts says
    // so again; the folder is made anew only when the location changes).
    void setPdfLocation(const std::filesystem::path& locationFolder) {
        if (!pdfLocation_.empty() && locationFolder.native() == pdfLocation_.native()) return;
        pdfFolder_ = locationFolder / "Printouts";
        pdfLocation_ = locationFolder;
    }
    std::filesystem::path pdfFolder() const { return pdfFolder_; }
    // The Shell that opens each PDF written (none: the file is only written).
    void setShell(Shell* shell) { shell_ = shell; }
    // Always write PDFs, even when a system printer exists (tests, and a user's choice).
    void setPdfOnly(bool on);
    bool printsToPdf() const;
    // The printable area of the page as printed now, in points from the paper's top left.
    QRectF printableArea() const;
    // What went wrong with the last endDoc ("" when it went out).
    std::string lastError() const { return lastError_; }

    // The family a program font name is drawn with.
    static QString familyFor(const std::string& name);

    bool hasPrinter() const override { return true; }   // the PDF fall-back is always there
    std::vector<std::string> fontNames() const override;
    std::string defaultFontName() const override;
    double defaultFontSize() const override { return 10; }
    void setCopies(int n) override { PrinterBase::setCopies(n < 1 ? 1 : n); }

    double scaleWidth() const override;
    double scaleHeight() const override;
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text = "Ag") const override;

    void endDoc() override;
    void killDoc() override;
    std::string lastOutputPath() const override { return lastOutput_; }
    void beginRun() override;
    std::string endRun() override;

private:
    // Whether every character of a text is printable ASCII (the blank to the tilde).
    static bool PrintableAscii(std::string_view text);

    // A drawing step of the document. Text is kept in the document's one buffer of text (at,
    // length) in a font of `measures_` (by its place there, which a font keeps for the printer's
    // life), so that placing a piece of text allocates nothing.
    struct Step {
        enum Kind : std::uint8_t { Text, Line, Box, FilledBox } kind = Text;
        std::uint32_t font = 0;                    // text: its font's place in measures_
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // twips; text: x1,y1 = top left
        double penWidth = 0;
        std::size_t at = 0, length = 0;            // text: where it is in text_
    };

    void placeText(double x, double y, const std::string& text) override;
    void placeStroke(StrokeKind kind, double x1, double y1, double x2, double y2) override;
    void readyPages(int n) override;
    Widths measure(std::string_view text, std::size_t first, std::size_t last) const override;
    double lineHeight() const override { return metrics_->lineSpacing; }
    double columnWidth() const override { return metrics_->advance['0']; }
    void fontChanged() override { rebuildFont(); }
    void orientationChanged() override { applyLayout(); }

    // A font as drawn: magnified (kFontScale) with its ascent on the output device.
    struct DrawFont {
        QFont font, big;
        double ascent = 0;
        // For PDFs written as operators: the standard font ("" when there is none), the
        // ascent, the underline's offset below the baseline and its thickness, in points.
        std::string standard;
        double ascentPt = 0, underlinePt = 0, underlineWidthPt = 0;
    };

    // The steps of page i (0-based) of the document.
    std::size_t pageBegin(std::size_t i) const { return pageStarts_[i]; }
    std::size_t pageEnd(std::size_t i) const { return i + 1 < pageStarts_.size() ? pageStarts_[i + 1] : steps_.size(); }
    std::string_view textOf(const Step& s) const { return {text_.data() + s.at, s.length}; }
    void rebuildFont();
    void applyLayout();
    static void layoutPdf(QPrinter& out, int orientation);
    // Paints the document's pages (passes copies of them) on an active painter; `first` is
    // true while the output has no page yet.
    bool paintPages(QPainter& painter, QPrinter& out, int passes, bool& first);
    const DrawFont& drawFont(const QFont& f, QPrinter& out);
    bool render(QPrinter& out, int passes);
    // A document as written into a PDF as operators: its steps, text and the fonts they use,
    // taken whole from the printer (which goes on with empty buffers), so that a run's jobs can
    // be written on a thread of their own while the report lays out the next one.
    struct PdfJob;
    class RunWriter;
    std::unique_ptr<PdfJob> takeJob(int passes, std::unique_ptr<PdfJob> spare);
    void giveBack(PdfJob& job);   // the job's (written) buffers back to the printer, for their room
    static void writeJob(PdfPages& pdf, const PdfJob& job);
    // The document's PDF when there is no printer: as operators when its every text has a
    // standard font, else painted; false when it could not be written.
    bool writePdf(const std::filesystem::path& path);
    // The job into the open run's PDF (made with the run's first job); false when it failed.
    bool addToRun();
    std::filesystem::path newPdfPath() const;
    void reset();

    std::unique_ptr<QPrinter> device_;   // the measuring device, laid out as the output will be
    std::filesystem::path pdfFolder_;
    std::filesystem::path pdfLocation_;   // the location pdfFolder_ was set for, "" when set itself
    Shell* shell_ = nullptr;
    bool pdfOnly_ = false;
    QString systemPrinter_;              // the default printer's name, "" when none
    // The measures of a font on the device, twips: each Windows-1252 character's advance (no
    // kerning, no ligatures: text is measured and placed character by character) and the line
    // spacing. Made once per font for the printer's life.
    // How a font is written into a PDF as operators (its standard font, size, stretch, ascent,
    // underline and advances, in points but for the advances), worked out when first written.
    struct PdfFont {
        std::string standard;
        double size = 0, stretch = 100, ascentPt = 0, underlinePt = 0, underlineWidthPt = 0;
        bool underline = false;
        std::array<double, 256> advancePt{};   // each advance in points (twips / 20)
        // Fixed-width: the widths in points of 0 to Measures::kRun characters, each added to
        // the last in turn (empty for other fonts).
        std::vector<double> runPt;
    };
    struct Measures {
        QFont font;
        std::array<double, 256> advance{};
        // When every advance is a whole number of 1024ths of a twip (as at most sizes), the
        // advances in those units: a line's width is then added up in whole numbers, which
        // gives to the bit what adding up the advances does, in any order.
        bool exact = false;
        std::array<std::int64_t, 256> units{};
        // When every printable ASCII character (the blank to the tilde) has one advance (a
        // fixed-width font), the widths of 0 to kRun of them, each added to the last in turn as
        // textWidth adds them.
        static constexpr std::size_t kRun = 256;
        bool fixedWidth = false;
        std::vector<double> run;
        // Whether a text's width is so many characters' (every one of them printable ASCII).
        bool fixedFor(std::string_view text) const { return fixedWidth && text.size() <= kRun && PrintableAscii(text); }
        double lineSpacing = 0;
        bool standard = false;   // has a standard PDF font
        std::uint32_t id = 0;    // its place in measures_
        bool pdfReady = false;   // pdf worked out (again after the font is measured anew)
        PdfFont pdf;
    };
    // The font asked for (the program's font name by its place in fontNames_, size and style)
    // and the measures it is drawn with; several names can be drawn with one font.
    struct FontKey {
        std::uint32_t name = 0;
        double size = 0;
        bool bold = false, italic = false, underline = false;
        const Measures* measures = nullptr;
    };
    std::vector<FontKey> fontKeys_;
    std::vector<std::string> fontNames_;
    std::string lastName_;               // the name last asked for and its place
    std::uint32_t lastNameId_ = 0;
    bool lastNameKnown_ = false;
    unsigned long long lastNameChanges_ = 0;   // fontNameChanges() when lastName_ was compared
    // The fonts of the last name and size asked for, by style (bold 1, italic 2, underline 4).
    std::uint32_t styleName_ = 0;
    double styleSize_ = -1;
    std::array<const Measures*, 8> byStyle_{};
    const PdfFont& pdfFontOf(Measures& m);
    std::vector<std::unique_ptr<Measures>> measures_;
    const Measures* metrics_ = nullptr;   // of font_
    Measures& measuresOf(const QFont& f);
    void measure(Measures& m) const;      // fills in the advances and line spacing on the device
    QSizeF scale_;   // the printable area, points, as laid out now
    // The document: its steps in page order, where each page's steps begin, and its text. Kept
    // (emptied) from one document to the next.
    std::vector<Step> steps_;
    std::vector<std::size_t> pageStarts_;
    std::string text_;
    std::string lastOutput_, lastError_;
    std::deque<DrawFont> drawFonts_;    // the fonts drawn so far (a handful; each stays where it is)
    bool fontStandard_ = true;          // the current font has a standard PDF font
    bool docStandard_ = true;           // every text of the document has one
    int drawFontsDpi_ = 0;
    int pdfLaidOut_ = 0;                // the orientation device_ was last laid out in for a PDF, 0 none
    // The page of a PDF, portrait and landscape, in points: its size and its printable area's
    // top left corner (worked out from the device when first written).
    struct PdfPage {
        bool known = false;
        double width = 0, height = 0, x0 = 0, y0 = 0;
    };
    std::array<PdfPage, 2> pdfPages_;

    // The open run's PDF: its device and painter, made when its first job ends.
    std::unique_ptr<QPrinter> runDevice_;
    std::unique_ptr<QPainter> runPainter_;
    std::unique_ptr<PdfPages> runPdf_;   // the run's PDF written as operators
    std::unique_ptr<RunWriter> runWriter_;   // writes the run's jobs into runPdf_, in turn
    std::filesystem::path runPath_;
    bool runFirstPage_ = true;
    bool runFailed_ = false;
};

}  // namespace quill
