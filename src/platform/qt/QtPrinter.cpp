/*
 * Records a document as steps (texts and strokes, in twips) and turns them into output only in
 * endDoc: painted on the system printer, or made into a PDF. A PDF is written as plain operators
 * through PdfPages when each font used has a standard one, and painted by Qt otherwise.
 * rebuildFont turns the base's font properties into the Measures that widths, heights and placed
 * texts use. Between beginRun and endRun the PDF jobs share one file, with a RunWriter thread
 * writing the operator jobs. endDoc finishes with reset, which empties the steps for the next
 * document.
 */
#include "platform/qt/QtPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Services.h"
#include "platform/qt/QtText.h"

namespace quill {

namespace {

// A font name a report may ask for, and the family drawn in its place where that is installed.
struct StandIn {
    const char* windowsName;
    const char* family;
};
constexpr StandIn kStandIns[] = {
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Condensed", "Liberation Mono"},   // drawn three quarters wide, as a printer's condensed font
};
// In percent of the normal width, as QFont::setStretch takes it. Only the name Condensed gets it;
// Courier New has the same family at full width.
constexpr int kCondensedStretch = 75;

bool familyInstalled(const QString& family) {
    // A font installed while the program runs is not noticed here, as the list stays for the life
    // of the process.
    static const QStringList families = QFontDatabase::families();   // asked once: it lists every font
    return families.contains(family, Qt::CaseInsensitive);
}

// The stored bin numbers (1 upper/only one, 2 lower, 3 middle, 4 manual, 5 envelope, 6 envelope
// manual, 7 automatic, 8 tractor, 9 small, 10 large, 11 large capacity, 14 cassette,
// 15 form source) as Qt's paper sources.
QPrinter::PaperSource sourceFor(int bin) {
    // Qt counts these sources from 0 in the same order: bin 4 (manual) becomes 3, which is
    // QPrinter::Manual. Numbers without a source, such as 0, 12 and 13, end as Auto.
    if (bin >= 1 && bin <= 11) return static_cast<QPrinter::PaperSource>(bin - 1);
    if (bin == 14) return QPrinter::Cassette;
    if (bin == 15) return QPrinter::FormSource;
    return QPrinter::Auto;
}

// Fonts are measured and drawn sixteen times their size on a page scaled down as much, so
// that the device's whole-pixel font sizes don't stretch a line of text.
constexpr double kFontScale = 16.0;

// The units an exact font's advances are counted in: 1024 to the twip.
constexpr double kUnits = 1024.0;

// The font must have a size in points: a 10-point font becomes one of 160 points.
QFont magnified(const QFont& f) {
    QFont big(f);
    big.setPointSizeF(f.pointSizeF() * kFontScale);
    return big;
}

}  // namespace

QtPrinter::QtPrinter() : PrinterBase(7), device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) systemPrinter_ = info.printerName();
    // The device is set up before the font is named, because a font is measured at the device's
    // resolution.
    setPdfOnly(false);
    setFontName(defaultFontName());
    // The width, height and text methods use metrics_ without a check, so it must be set before
    // the constructor ends.
    if (!metrics_) rebuildFont();   // builds the font
}

QtPrinter::~QtPrinter() = default;

void QtPrinter::setPdfOnly(bool on) {
    pdfOnly_ = on;
    if (printsToPdf()) {
        device_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        device_->setOutputFormat(QPrinter::NativeFormat);
        device_->setPrinterName(systemPrinter_);
    }
    applyLayout();
    // The device's resolution may differ: each font is measured again, keeping its place.
    for (const auto& m : measures_) measure(*m);
    if (metrics_) rebuildFont();
}

// Without a default system printer everything goes to PDF, even with pdfOnly_ off.
bool QtPrinter::printsToPdf() const { return pdfOnly_ || systemPrinter_.isEmpty(); }

// pdfLaidOut_ remembers the orientation the device was last laid out in for a PDF, or 0 when it is
// laid out for the printer, so that addToRun can leave out a layout that already fits. scale_ is
// the printable size in points.
void QtPrinter::applyLayout() {
    if (printsToPdf()) {
        layoutPdf(*device_, orientation());
        pdfLaidOut_ = orientation();
    } else {
        device_->setPageOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        pdfLaidOut_ = 0;
    }
    scale_ = device_->pageLayout().paintRect(QPageLayout::Point).size();
}

QString QtPrinter::familyFor(const std::string& name) {
    for (const auto& s : kStandIns)
        if (EqualsNoCase(name, s.windowsName) && familyInstalled(s.family)) return QString::fromLatin1(s.family);
    return qs(name);
}

// The set both sorts the names and drops doubles, such as an Arial that is really installed beside
// the one drawn with Liberation Sans.
std::vector<std::string> QtPrinter::fontNames() const {
    std::set<std::string> names;
    for (const auto& s : kStandIns)
        if (familyInstalled(s.family)) names.insert(s.windowsName);
    for (const QString& f : QFontDatabase::families())
        if (!f.startsWith('.')) names.insert(cp(f));
    return {names.begin(), names.end()};
}

std::string QtPrinter::defaultFontName() const {
    if (familyInstalled("Liberation Sans")) return "Arial";
    QStringList all = QFontDatabase::families();
    return all.isEmpty() ? std::string("Arial") : cp(all.front());
}

// Sets metrics_ and fontStandard_ for the base's current font. The lookups go from cheap to dear:
// by style within the same name and size, then by the whole key, and only then by building and
// measuring a QFont.
void QtPrinter::rebuildFont() {
    // The fonts a report switches between are made once: found again by what was asked for.
    if (!lastNameKnown_ || (lastNameChanges_ != fontNameChanges() && fontNameRef() != lastName_)) {
        lastName_ = fontNameRef();
        const auto it = std::find(fontNames_.begin(), fontNames_.end(), lastName_);
        // For a new name the iterator stands at the end, and its distance is the index push_back
        // is about to give the name: with three names known, 3. It has to be worked out before
        // push_back makes the iterator invalid.
        lastNameId_ = static_cast<std::uint32_t>(it - fontNames_.begin());
        if (it == fontNames_.end()) fontNames_.push_back(lastName_);
        lastNameKnown_ = true;
    }
    // Noted on each call, so that a name set again to the same value costs one comparison and not
    // one for every font after it.
    lastNameChanges_ = fontNameChanges();
    const double size = fontSize() > 0 ? fontSize() : 10;
    // A report turns bold and underline on and off within one name and size: those fonts are
    // found by their style alone.
    if (styleName_ != lastNameId_ || styleSize_ != size) {
        styleName_ = lastNameId_;
        styleSize_ = size;
        // The entries hold for a single name and size; left in place they would give the new font
        // the old one's widths.
        byStyle_.fill(nullptr);
    }
    // A number from 0 to 7: bold and underlined is 1 + 4 = 5.
    const std::size_t style = (bold() ? 1u : 0u) | (italic() ? 2u : 0u) | (underline() ? 4u : 0u);
    if (const Measures* m = byStyle_[style]) {
        metrics_ = m;
        fontStandard_ = m->standard;
        return;
    }
    for (const FontKey& k : fontKeys_) {
        if (k.name == lastNameId_ && k.size == size && k.bold == bold() && k.italic == italic() &&
            k.underline == underline()) {
            metrics_ = k.measures;
            fontStandard_ = k.measures->standard;
            byStyle_[style] = metrics_;
            return;
        }
    }
    QFont f(familyFor(fontName()));
    f.setPointSizeF(fontSize() > 0 ? fontSize() : 10);
    f.setBold(bold());
    f.setItalic(italic());
    f.setUnderline(underline());
    // Widths are added up from the advances of single characters, so the drawing must not move
    // pairs of letters closer together.
    f.setKerning(false);
    f.setStyleHint(QFont::AnyStyle, QFont::PreferOutline);
    // Hinting could fit advances to whole pixels, and the widths measured at the magnified size
    // would no longer match.
    f.setHintingPreference(QFont::PreferNoHinting);
    if (EqualsNoCase(fontName(), "Condensed")) f.setStretch(kCondensedStretch);
    // Names that lead to the same font, such as Courier and Courier New on Liberation Mono, share
    // one Measures, while each name has its own key.
    Measures& m = measuresOf(f);
    fontKeys_.push_back(FontKey{lastNameId_, size, bold(), italic(), underline(), &m});
    metrics_ = &m;
    byStyle_[style] = metrics_;
    fontStandard_ = m.standard;
}

// Finds the font's Measures or makes them. Pointers to them are kept in metrics_, byStyle_ and
// fontKeys_, so each is allocated on its own and stays put when the list grows.
QtPrinter::Measures& QtPrinter::measuresOf(const QFont& f) {
    for (const auto& m : measures_)
        if (m->font == f) return *m;
    auto m = std::make_unique<Measures>();
    m->font = f;
    // The id is the place in measures_, and recorded steps find their font by it; entries must
    // therefore not be removed or put in another order.
    m->id = static_cast<std::uint32_t>(measures_.size());
    measure(*m);
    m->standard = !PdfPages::StandardFont(cp(f.family()), f.bold(), f.italic()).empty();
    measures_.push_back(std::move(m));
    return *measures_.back();
}

void QtPrinter::measure(Measures& m) const {
    const QFontMetricsF fm(magnified(m.font), device_.get());
    // Twips for one pixel of the magnified font: at 1200 dots an inch 1440 / 1200 / 16 = 0.075, so
    // an advance of 1600 pixels is 120 twips, or 6 points.
    const double toTwips = 1440.0 / device_->resolution() / kFontScale;
    for (int c = 0; c < 256; ++c) m.advance[static_cast<std::size_t>(c)] = fm.horizontalAdvance(qs(std::string(1, static_cast<char>(c)))) * toTwips;
    m.lineSpacing = fm.lineSpacing() * toTwips;
    // The figures in points come from these advances, so pdfFontOf has to work them out again.
    m.pdfReady = false;
    m.exact = true;
    for (std::size_t c = 0; c < 256; ++c) {
        const double scaled = c == '\r' ? 0.0 : m.advance[c] * kUnits;   // a carriage return has no width
        // An advance of 120.5 twips is 123392 units and can be counted exactly; one of 120.3 would
        // be 123187.2, and a single such advance makes the whole font inexact. The units are then
        // left unused.
        m.exact = m.exact && scaled >= 0 && scaled < kUnits * (1 << 20) && std::floor(scaled) == scaled;
        m.units[c] = m.exact ? static_cast<std::int64_t>(scaled) : 0;
    }
    // Only blank to tilde are compared, so the table below serves just for texts made of these
    // characters.
    m.fixedWidth = std::all_of(m.advance.begin() + ' ', m.advance.begin() + '~' + 1, [&](double a) { return a == m.advance[' ']; });
    m.run.assign(m.fixedWidth ? Measures::kRun + 1 : 0, 0.0);
    // run[k] is the width of k characters. It is built by adding, not as k times the advance,
    // because the rounding of a product could differ in the last bit from the sum textWidth makes.
    for (std::size_t k = 1; k < m.run.size(); ++k) m.run[k] = m.run[k - 1] + m.advance[' '];
}

// Works out the font's figures in points at their first use. takeJob calls this before a job is
// handed over, so the writer thread finds them ready and has no need of Qt's fonts.
const QtPrinter::PdfFont& QtPrinter::pdfFontOf(Measures& m) {
    if (!m.pdfReady) {
        const DrawFont& d = drawFont(m.font, *device_);
        m.pdf.standard = d.standard;
        m.pdf.size = m.font.pointSizeF();
        // Qt gives a stretch of 0 for a font that has none set; the PDF needs the full 100
        // percent.
        m.pdf.stretch = m.font.stretch() > 0 ? m.font.stretch() : 100;
        m.pdf.ascentPt = d.ascentPt;
        m.pdf.underlinePt = d.underlinePt;
        m.pdf.underlineWidthPt = d.underlineWidthPt;
        m.pdf.underline = m.font.underline();
        // Twenty twips make a point.
        for (std::size_t c = 0; c < 256; ++c) m.pdf.advancePt[c] = m.advance[c] / 20;
        m.pdf.runPt.assign(m.fixedWidth ? Measures::kRun + 1 : 0, 0.0);
        for (std::size_t k = 1; k < m.pdf.runPt.size(); ++k) m.pdf.runPt[k] = m.pdf.runPt[k - 1] + m.pdf.advancePt[' '];
        m.pdfReady = true;
    }
    return m.pdf;
}

QRectF QtPrinter::printableArea() const { return device_->pageLayout().paintRect(QPageLayout::Point); }

// In twips, from the points applyLayout kept: 576 points are 11520 twips.
double QtPrinter::scaleWidth() const { return scale_.width() * 20.0; }

double QtPrinter::scaleHeight() const { return scale_.height() * 20.0; }

bool QtPrinter::PrintableAscii(std::string_view text) {
    // Eight characters at a time: a byte below the blank, or above the tilde, sets its top bit.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t w;
        // The copy lets the eight bytes start at an address that is not a multiple of eight.
        std::memcpy(&w, at, 8);
        // A tab gives 9 - 32, which wraps round to a byte with its top bit set; an A gives 65 - 32
        // = 33, with the bit clear. Only a byte out of range borrows from its neighbour or carries
        // into it, so a text wholly in range is never refused because of that.
        const std::uint64_t below = (w - kOnes * ' ') & ~w;     // a byte under 32 (or 128 and above)
        // A tilde becomes 127 and passes, while 127 becomes 128 and sets the top bit. Bytes from
        // 128 up bring the bit along in w itself.
        const std::uint64_t above = (w + kOnes * (127 - '~')) | w;   // a byte over 126
        if ((below | above) & kTops) return false;
    }
    for (; left > 0; ++at, --left)
        if (static_cast<unsigned char>(*at) < ' ' || static_cast<unsigned char>(*at) > '~') return false;
    return true;
}

double QtPrinter::textWidth(const std::string& text) const {
    if (metrics_->fixedFor(text)) return metrics_->run[text.size()];
    // The widest line of a text of several lines.
    double widest = 0, run = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, run);
            run = 0;
        } else if (c != '\r') {
            run += metrics_->advance[c];
        }
    }
    // The last line has no line feed behind it, so it has not been compared yet.
    return std::max(widest, run);
}

// first and last are the places of the first and last inked characters, and those outside them
// must be blanks. For "  ab " with 2 and 3, lead is the width of two characters, ink of two and
// whole of five. Line feeds are not treated as line ends here.
PrinterBase::Widths QtPrinter::measure(std::string_view text, std::size_t first, std::size_t last) const {
    // Each width added up in the order textWidth adds it, so that each is the same to the bit.
    Widths w;
    const std::size_t n = text.size();
    // Without ink both ends are n: lead becomes the width of the whole text and ink stays zero.
    const std::size_t inkBegin = first == std::string_view::npos ? n : first;
    const std::size_t inkEnd = first == std::string_view::npos ? n : last + 1;
    if (metrics_->fixedFor(text)) {
        // Every character has the one advance: each width is that of so many characters.
        const std::vector<double>& run = metrics_->run;
        w.lead = run[inkBegin];
        w.ink = run[inkEnd - inkBegin];
        w.whole = run[n];
        return w;
    }
    // Each advance is under 2^30 units and there are fewer than 2^20 characters, so a sum stays
    // under 2^50, and a double holds whole numbers exactly up to 2^53.
    if (metrics_->exact && n < (std::size_t{1} << 20)) {   // the sums are whole numbers of units: each is exact
        const std::array<std::int64_t, 256>& units = metrics_->units;
        const std::int64_t blank = units[' '];
        std::int64_t ink = 0;
        for (std::size_t i = inkBegin; i < inkEnd; ++i) ink += units[static_cast<unsigned char>(text[i])];
        // The characters before the ink are blanks, so a product will do: whole numbers do not
        // depend on the order of adding.
        const std::int64_t lead = static_cast<std::int64_t>(inkBegin) * blank;
        w.lead = static_cast<double>(lead) / kUnits;
        w.ink = static_cast<double>(ink) / kUnits;
        w.whole = static_cast<double>(lead + ink + static_cast<std::int64_t>(n - inkEnd) * blank) / kUnits;
        return w;
    }
    const std::array<double, 256>& advance = metrics_->advance;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') continue;
        const double a = advance[c];
        // whole has a sum of its own; putting it together from lead, ink and the rest would round
        // differently from textWidth.
        w.whole += a;
        if (i < inkBegin) w.lead += a;
        else if (i < inkEnd) w.ink += a;
    }
    return w;
}

// An empty text is one line high, and a line feed at the end adds a line.
double QtPrinter::textHeight(const std::string& text) const {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return lines * metrics_->lineSpacing;
}

// pageStarts_ holds the index of each page's first step. With 10 steps recorded, going from one
// page to three adds 10 twice: the second page is empty and the third takes what comes next.
void QtPrinter::readyPages(int n) {
    // Text and strokes go on the last page made ready (the base never goes back a page).
    while (static_cast<int>(pageStarts_.size()) < n) pageStarts_.push_back(steps_.size());
}

// (x, y) is the top left of the text; the ascent down to the baseline is added when it is drawn.
// The characters go into the one text_ and the step keeps only their place and length, so a step
// needs no string of its own.
void QtPrinter::placeText(double x, double y, const std::string& text) {
    Step s;
    s.kind = Step::Text;
    s.font = metrics_->id;
    s.x1 = x;
    s.y1 = y;
    s.at = text_.size();
    s.length = text.size();
    text_ += text;
    // One font without a standard counterpart is enough to have the whole document painted by Qt;
    // only reset sets this back.
    docStandard_ = docStandard_ && fontStandard_;
    steps_.push_back(s);
}

void QtPrinter::placeStroke(StrokeKind kind, double x1, double y1, double x2, double y2) {
    Step s;
    s.kind = kind == StrokeKind::Line ? Step::Line : kind == StrokeKind::Box ? Step::Box : Step::FilledBox;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    // The line width is kept with the stroke, as it may change before the document is drawn.
    s.penWidth = lineWidth();
    steps_.push_back(s);
}

void QtPrinter::reset() {
    // The room is kept for the next document, unless this one was very large.
    constexpr std::size_t kKeptText = std::size_t{1} << 22;
    if (text_.capacity() > kKeptText) {
        // clear() would keep the memory; the swap with an empty string gives it up. The limit is
        // 4194304 bytes of text.
        std::string().swap(text_);
        std::vector<Step>().swap(steps_);
    }
    steps_.clear();
    pageStarts_.clear();
    text_.clear();
    docStandard_ = true;
    restartDocument();
}

// Nothing has gone to a device before endDoc, so dropping the steps is enough to cancel.
void QtPrinter::killDoc() { reset(); }

// Finds a free name but creates neither file nor folder. A second printout within the same second
// gets " (2)" behind its name.
std::filesystem::path QtPrinter::newPdfPath() const {
    std::filesystem::path folder = pdfFolder_;
    if (folder.empty()) folder = std::filesystem::path(QDir::tempPath().toStdString()) / "Printouts";
    std::string stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd HH.mm.ss").toStdString();
    std::filesystem::path p = folder / ("Printout " + stamp + ".pdf");
    for (int n = 2; std::filesystem::exists(p); ++n)
        p = folder / ("Printout " + stamp + " (" + std::to_string(n) + ").pdf");
    return p;
}

// Gives the magnified font for the painter and the standard one for PdfPages. ascent stays in
// magnified pixels, as the painter needs it, and the values ending in Pt are in points.
const QtPrinter::DrawFont& QtPrinter::drawFont(const QFont& f, QPrinter& out) {
    if (drawFontsDpi_ != out.resolution()) {   // ascents are the device's
        drawFonts_.clear();
        drawFontsDpi_ = out.resolution();
    }
    for (const DrawFont& d : drawFonts_)
        if (d.font == f) return d;
    DrawFont d;
    d.font = f;
    d.big = magnified(f);
    const QFontMetricsF fm(d.big, &out);
    d.ascent = fm.ascent();
    const double toPt = 72.0 / out.resolution() / kFontScale;
    d.standard = PdfPages::StandardFont(cp(f.family()), f.bold(), f.italic());
    d.ascentPt = d.ascent * toPt;
    d.underlinePt = fm.underlinePos() * toPt;
    d.underlineWidthPt = fm.lineWidth() * toPt;
    drawFonts_.push_back(std::move(d));
    return drawFonts_.back();
}

// Draws the document once for each pass, all its pages in order, so copies come out collated.
// `first` belongs to the caller and lives on between the jobs of a run, so that only the very
// first page of the file goes without newPage.
bool QtPrinter::paintPages(QPainter& painter, QPrinter& out, int passes, bool& first) {
    const double k = out.resolution() / 1440.0;
    const QTransform plain;
    const QTransform scaled = QTransform::fromScale(1 / kFontScale, 1 / kFontScale);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t page = 0; page < pageStarts_.size(); ++page) {
            // begin() has already opened the first page; newPage before it would leave an empty
            // sheet in front.
            if (!first && !out.newPage()) return false;
            first = false;
            const DrawFont* current = nullptr;
            bool textMode = false;
            // Each page starts in the state textMode = false stands for, whatever the page before
            // ended with.
            painter.setWorldTransform(plain);
            painter.setPen(Qt::black);
            for (std::size_t i = pageBegin(page); i < pageEnd(page); ++i) {
                const Step& s = steps_[i];
                if (s.kind == Step::Text) {
                    if (!textMode) {
                        // The painter is switched only when text follows strokes or the other way
                        // round, since a page is mostly long rows of one kind.
                        painter.setWorldTransform(scaled);
                        painter.setPen(Qt::black);
                        textMode = true;
                    }
                    const DrawFont& d = drawFont(measures_[s.font]->font, out);
                    if (&d != current) {
                        painter.setFont(d.big);
                        current = &d;
                    }
                    // drawText wants the baseline, hence the ascent. The position is multiplied by
                    // 16 because the transform divides it again: at 1200 dots an inch, 1440 twips
                    // are pixel 1200, passed as 19200.
                    painter.drawText(QPointF(s.x1 * k * kFontScale, s.y1 * k * kFontScale + d.ascent),
                                     qs(std::string(textOf(s))));
                    continue;
                }
                if (textMode) {
                    painter.setWorldTransform(plain);
                    textMode = false;
                }
                QPen pen(Qt::black);
                // At least one pixel wide, so that a thin line does not vanish.
                pen.setWidthF(std::max(1.0, s.penWidth * k));
                painter.setPen(pen);
                QRectF r(QPointF(s.x1 * k, s.y1 * k), QPointF(s.x2 * k, s.y2 * k));
                if (s.kind == Step::Line) {
                    painter.drawLine(QPointF(s.x1 * k, s.y1 * k), QPointF(s.x2 * k, s.y2 * k));
                } else if (s.kind == Step::Box) {
                    painter.setBrush(Qt::NoBrush);
                    // The two corners may be given in either order; normalized() makes width and
                    // height positive.
                    painter.drawRect(r.normalized());
                } else {
                    painter.fillRect(r.normalized(), Qt::black);
                }
            }
        }
    }
    return true;
}

// A document taken out of the printer with everything writeJob needs, so that the next can be
// recorded while this one is written. `fonts` points into the printer's Measures, which must
// outlive the job.
struct QtPrinter::PdfJob {
    std::vector<Step> steps;
    std::vector<std::size_t> pageStarts;
    std::string text;
    // What each font of the job is written with, by its place in measures_ (those it uses).
    std::vector<const PdfFont*> fonts;
    double width = 0, height = 0, x0 = 0, y0 = 0;   // the page and its printable area's corner, points
    int passes = 1;
};

// Writes a run's jobs into its PDF on a thread of its own, in the order they are added. The
// jobs are handed over in batches (a thread woken for each small job costs more than writing it
// when the machine is busy); at most a few batches wait their turn (adding one more waits for
// room). The jobs' buffers come back as spares.
class QtPrinter::RunWriter {
public:
    explicit RunWriter(PdfPages& pdf) : pdf_(pdf), thread_([this] { work(); }) {}
    // Jobs too few to fill a batch are still waiting at this point: done_ has the thread write
    // them, and join waits until it has. Only after that may the PDF be closed.
    ~RunWriter() {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        ready_.notify_one();
        thread_.join();
    }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    void add(std::unique_ptr<PdfJob> job) {
        std::unique_lock<std::mutex> lock(m_);
        // Holds the caller back at 512 waiting jobs, so that a fast report cannot fill the memory
        // with documents not yet written.
        room_.wait(lock, [&] { return queue_.size() < kWaiting; });
        queue_.push_back(std::move(job));
        // Wakes the thread at 128, 256 and so on. A thread busy writing misses the call but checks
        // the queue itself before it waits again.
        if (queue_.size() % kBatch == 0) ready_.notify_one();
    }
    // Gives null when no written job is at hand; takeJob then makes a new one.
    std::unique_ptr<PdfJob> spare() {
        std::lock_guard<std::mutex> lock(m_);
        if (spares_.empty()) return nullptr;
        auto job = std::move(spares_.back());
        spares_.pop_back();
        return job;
    }

private:
    // Holds the lock except while writing, so add and spare can go on during the slow part. Until
    // the thread is joined, only it writes pages to pdf_.
    void work() {
        std::deque<std::unique_ptr<PdfJob>> batch;
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            ready_.wait(lock, [&] { return done_ || queue_.size() >= kBatch; });
            if (queue_.empty()) return;   // done, and every job written
            // Every job waiting is written before the thread waits again: woken once a batch.
            batch.swap(queue_);
            room_.notify_one();
            lock.unlock();
            for (auto& job : batch) {
                writeJob(pdf_, *job);
                // clear() keeps the buffers' capacity, which is what makes a spare worth handing
                // back.
                job->steps.clear();
                job->pageStarts.clear();
                job->text.clear();
            }
            lock.lock();
            constexpr std::size_t kKeptText = std::size_t{1} << 22;
            // Jobs with a very large text, and those beyond the limit, stay in batch and are freed
            // with it.
            for (auto& job : batch)
                if (job->text.capacity() <= kKeptText && spares_.size() <= kWaiting) spares_.push_back(std::move(job));
            batch.clear();
        }
    }

    static constexpr std::size_t kBatch = 128, kWaiting = 4 * kBatch;
    PdfPages& pdf_;
    std::mutex m_;
    std::condition_variable ready_, room_;
    std::deque<std::unique_ptr<PdfJob>> queue_;
    std::vector<std::unique_ptr<PdfJob>> spares_;
    bool done_ = false;
    std::thread thread_;   // last: it starts once the rest is there
};

// Moves the recorded document into a job by swapping buffers: nothing is copied, and the printer
// goes on recording in the spare's emptied ones. The device must already be laid out for a PDF in
// the current orientation.
std::unique_ptr<QtPrinter::PdfJob> QtPrinter::takeJob(int passes, std::unique_ptr<PdfJob> spare) {
    std::unique_ptr<PdfJob> job = spare ? std::move(spare) : std::make_unique<PdfJob>();
    job->steps.swap(steps_);
    job->pageStarts.swap(pageStarts_);
    job->text.swap(text_);
    // A spare still has the fonts of its former document, so the whole list is set to null first.
    job->fonts.assign(measures_.size(), nullptr);
    for (const Step& s : job->steps)
        if (s.kind == Step::Text && !job->fonts[s.font]) job->fonts[s.font] = &pdfFontOf(*measures_[s.font]);
    // The device is laid out for a PDF in the orientation: its page is that orientation's.
    PdfPage& page = pdfPages_[orientation() == 2 ? 1 : 0];
    // The page's measures are read from the device once for each orientation and kept for later
    // jobs.
    if (!page.known) {
        const QPageLayout layout = device_->pageLayout();
        const QRectF full = layout.fullRect(QPageLayout::Point);
        const QRectF area = layout.paintRect(QPageLayout::Point);
        page = PdfPage{true, full.width(), full.height(), area.left(), area.top()};
    }
    job->width = page.width;
    job->height = page.height;
    job->x0 = page.x0;
    job->y0 = page.y0;
    job->passes = passes;
    return job;
}

// Undoes the swaps of takeJob, so that the buffers' room stays with the printer; reset then
// empties them.
void QtPrinter::giveBack(PdfJob& job) {
    job.steps.swap(steps_);
    job.pageStarts.swap(pageStarts_);
    job.text.swap(text_);
}

// Uses nothing but its arguments, so it can run on the caller's thread for a single PDF and on the
// writer's in a run.
void QtPrinter::writeJob(PdfPages& pdf, const PdfJob& job) {
    std::vector<int> pdfFonts(job.fonts.size(), -1);   // the fonts' numbers in this PDF
    for (int pass = 0; pass < job.passes; ++pass) {
        for (std::size_t page = 0; page < job.pageStarts.size(); ++page) {
            pdf.beginPage(job.width, job.height);
            // A page ends where the next begins, and the last one with the steps.
            const std::size_t end = page + 1 < job.pageStarts.size() ? job.pageStarts[page + 1] : job.steps.size();
            for (std::size_t i = job.pageStarts[page]; i < end; ++i) {
                const Step& s = job.steps[i];
                // Steps count from the corner of the printable area and PdfPages from that of the
                // sheet: with an 18-point margin, 1440 twips come to 18 + 72 = 90 points.
                const double x1 = job.x0 + s.x1 / 20, y1 = job.y0 + s.y1 / 20;
                if (s.kind == Step::Text) {
                    const PdfFont& w = *job.fonts[s.font];
                    int& font = pdfFonts[s.font];
                    // A font gets its number in this PDF at its first text, and later texts reuse
                    // it without a search by name.
                    if (font < 0) font = pdf.fontId(w.standard);
                    const std::string_view text(job.text.data() + s.at, s.length);
                    pdf.text(x1, y1 + w.ascentPt, font, w.size, w.stretch, text);
                    if (w.underline) {
                        // The underline's length: the characters' advances added in turn.
                        double width = 0;
                        if (!w.runPt.empty() && text.size() < w.runPt.size() && PrintableAscii(text))
                            width = w.runPt[text.size()];
                        else
                            for (unsigned char ch : text) width += w.advancePt[ch];
                        const double y = y1 + w.ascentPt + w.underlinePt;
                        pdf.line(x1, y, x1 + width, y, w.underlineWidthPt);
                    }
                    continue;
                }
                const double x2 = job.x0 + s.x2 / 20, y2 = job.y0 + s.y2 / 20;
                // At least 0.06 points, which is one dot at 1200 to the inch, much as paintPages
                // keeps its pen to a pixel or more.
                const double pen = std::max(72.0 / 1200, s.penWidth / 20);
                if (s.kind == Step::Line) pdf.line(x1, y1, x2, y2, pen);
                else pdf.box(x1, y1, x2, y2, pen, s.kind == Step::FilledBox);
            }
            pdf.endPage();
        }
    }
}

bool QtPrinter::writePdf(const std::filesystem::path& path) {
    layoutPdf(*device_, orientation());
    pdfLaidOut_ = orientation();
    if (docStandard_) {
        PdfPages pdf;
        // Opened before the job is taken, so a failure here leaves the document with the printer.
        if (!pdf.open(path.string(), path.stem().string())) return false;
        const std::unique_ptr<PdfJob> job = takeJob(copies(), nullptr);
        writeJob(pdf, *job);
        giveBack(*job);
        return pdf.close();
    }
    device_->setOutputFormat(QPrinter::PdfFormat);
    device_->setOutputFileName(QString::fromStdString(path.string()));
    device_->setDocName(QString::fromStdString(path.stem().string()));
    // A PDF holds one copy of each page per copy asked for, collated.
    return render(*device_, copies());
}

bool QtPrinter::render(QPrinter& out, int passes) {
    QPainter painter;
    if (!painter.begin(&out)) return false;
    bool first = true;
    const bool ok = paintPages(painter, out, passes, first);
    // end() stands first so that the painter is finished even when a page has failed.
    return painter.end() && ok;
}

// Letter paper with quarter-inch margins, which leaves 576 by 756 points upright. An orientation
// of 2 is landscape, and other values are portrait.
void QtPrinter::layoutPdf(QPrinter& out, int orientation) {
    out.setPageSize(QPageSize(QPageSize::Letter));
    out.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    out.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// A call within a run changes nothing. The file is made by the first job with steps, not here, so
// a run without any leaves no PDF.
void QtPrinter::beginRun() {
    if (inRun()) return;
    PrinterBase::beginRun();
    runPath_.clear();
    runFirstPage_ = true;
    runFailed_ = false;
}

// Finishes the run's PDF and returns its path. The result is empty outside a run, when nothing was
// written, and on failure, which lastError_ then describes.
std::string QtPrinter::endRun() {
    if (!inRun()) return {};
    PrinterBase::endRun();
    bool ok = !runFailed_;
    // This must come before close(), as the thread may still be adding pages.
    runWriter_.reset();   // every job written
    // close() stands before `ok` so that it runs after an earlier failure too.
    if (runPdf_) ok = runPdf_->close() && ok;
    if (runPainter_) ok = runPainter_->end() && ok;
    const bool wrote = runPdf_ || runPainter_;
    runPdf_.reset();
    // The painter goes before the device it draws on.
    runPainter_.reset();
    runDevice_.reset();
    if (!wrote) return {};
    if (!ok) {
        lastError_ = "The printout could not be written to " + runPath_.string();
        return {};
    }
    lastOutput_ = runPath_.string();
    return lastOutput_;
}

bool QtPrinter::addToRun() {
    if (!runPdf_ && !runPainter_) {   // the run's first job: its kind of PDF is the run's
        runPath_ = newPdfPath();
        std::error_code ec;
        std::filesystem::create_directories(runPath_.parent_path(), ec);
        if (docStandard_) {
            runPdf_ = std::make_unique<PdfPages>();
            if (!runPdf_->open(runPath_.string(), runPath_.stem().string())) return false;
        } else {
            // A painted run has a device of its own that stays open from job to job, while device_
            // remains free for measuring fonts.
            runDevice_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            runDevice_->setOutputFormat(QPrinter::PdfFormat);
            runDevice_->setOutputFileName(QString::fromStdString(runPath_.string()));
            layoutPdf(*runDevice_, orientation());
            runDevice_->setDocName(QString::fromStdString(runPath_.stem().string()));
            runPainter_ = std::make_unique<QPainter>();
            if (!runPainter_->begin(runDevice_.get())) {
                // A painter that never began must not be left for endRun to end.
                runPainter_.reset();
                return false;
            }
        }
    }
    if (runPdf_) {
        // takeJob reads the page from device_, which may still be laid out for the orientation of
        // an earlier job.
        if (pdfLaidOut_ != orientation()) {
            layoutPdf(*device_, orientation());
            pdfLaidOut_ = orientation();
        }
        if (!runWriter_) runWriter_ = std::make_unique<RunWriter>(*runPdf_);
        // The job is only queued here, so an error in writing it shows no earlier than at close()
        // in endRun.
        runWriter_->add(takeJob(copies(), runWriter_->spare()));
        return true;
    }
    // A new orientation holds from the next page on, so it is set before paintPages asks for one.
    // The run's first page already has it from layoutPdf.
    if (!runFirstPage_) runDevice_->setPageOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return paintPages(*runPainter_, *runDevice_, copies(), runFirstPage_);
}

void QtPrinter::endDoc() {
    lastError_.clear();
    // A document without a text or stroke prints nothing and makes no file.
    if (steps_.empty()) {
        reset();
        return;
    }
    // A job of a run goes into the run's one PDF; one the run's PDF cannot take (a font of the
    // user's in a run written as operators) is a PDF of its own, as outside a run.
    const bool intoRun = printsToPdf() && inRun() && !runFailed_ && !(runPdf_ && !docStandard_);
    if (intoRun) {
        if (!addToRun()) {
            // Later jobs no longer try the run's file; each becomes a PDF of its own.
            runFailed_ = true;
            lastError_ = "The printout could not be written to " + runPath_.string();
        }
    } else if (printsToPdf()) {
        std::filesystem::path path = newPdfPath();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (writePdf(path)) {
            lastOutput_ = path.string();
            // Only a PDF outside the run's file is opened at once; the run's own is still being
            // written.
            if (shell_) shell_->openDocument(lastOutput_);
        } else {
            lastOutput_.clear();
            lastError_ = "The printout could not be written to " + path.string();
        }
    } else {
        device_->setOutputFormat(QPrinter::NativeFormat);
        device_->setPrinterName(systemPrinter_);
        // The orientation may have changed since the device was last laid out.
        applyLayout();
        // The printer makes the copies itself, so render gets a single pass; for a PDF the copies
        // are the passes.
        device_->setCopyCount(copies());
        device_->setCollateCopies(true);
        device_->setPaperSource(sourceFor(paperBin()));
        device_->setDocName("Quillastep");
        lastOutput_.clear();
        if (!render(*device_, 1)) lastError_ = "The printer " + cp(systemPrinter_) + " did not take the printout";
    }
    // Comes last, because each way of printing above reads the recorded steps.
    reset();
}

}  // namespace quill
