/*
 * Builds a PDF 1.4 file page by page, writing it out while the drawing calls arrive. The calls run
 * in the order open, then beginPage, drawing and endPage for each page, then close. Drawing
 * appends operators to one page's content buffer, and endPage sends that buffer and the page
 * object through put, whose running byte count supplies the object offsets. Fonts, resources, page
 * tree and catalog wait until close, when their contents are known, and the cross-reference table
 * built from the offsets comes last. Callers measure y downwards from the top of the page; each
 * operator flips it with height_.
 */
#include "platform/qt/PdfPages.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <cstring>

namespace quill {

namespace {

// Object numbers: 1 the catalog, 2 the page tree, 3 the resources; pages and fonts follow.
constexpr int kCatalog = 1, kPageTree = 2, kResources = 3, kFirstFree = 4;

// A whole number at `at` (at most 20 bytes); the end returned.
char* Whole(char* at, unsigned long long v) {
    // Twenty digits hold the largest 64-bit value. Digits come out lowest first, so they are
    // gathered here and copied back reversed; the do loop makes zero yield one digit.
    char buf[20];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) *at++ = buf[--n];
    return at;
}

// A number with at most two decimals, no trailing zeros, written at `at`; the end returned
// (at most 24 bytes).
char* Number(char* at, double v) {
    // Hundredths, halves away from zero (as llround): the fraction a truncation leaves is exact.
    const double r = v * 100;
    long long hundredths;
    // Below this bound the cast can't overflow and the subtraction is exact. For -0.125, r is
    // -12.5, the cast gives -12, the rest is -0.5, so the result is -13 and "-0.13" is written.
    if (std::fabs(r) < 1e15) {
        hundredths = static_cast<long long>(r);
        const double left = r - static_cast<double>(hundredths);
        if (left >= 0.5) ++hundredths;
        else if (left <= -0.5) --hundredths;
    } else {
        hundredths = std::llround(r);
    }
    // The sign is taken after rounding, so -0.001 becomes plain "0" and not "-0".
    if (hundredths < 0) {
        *at++ = '-';
        hundredths = -hundredths;
    }
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495"
        "05152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697989"
        "9";
    long long whole = hundredths / 100;
    if (whole < 10) {
        *at++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        // Two digits are copied at once: 47 is found at offset 94 of the table.
        std::memcpy(at, kPairs + 2 * whole, 2);
        at += 2;
    } else if (whole < 1000) {
        *at++ = static_cast<char>('0' + whole / 100);
        std::memcpy(at, kPairs + 2 * (whole % 100), 2);
        at += 2;
    } else {
        at = Whole(at, static_cast<unsigned long long>(whole));
    }
    const int cents = static_cast<int>(hundredths % 100);
    if (cents != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + cents / 10);
        // 50 hundredths end as ".5", while 5 hundredths keep their leading zero as ".05".
        if (cents % 10 != 0) *at++ = static_cast<char>('0' + cents % 10);
    }
    return at;
}

// Copies without a bounds check: the caller must already have made room for the bytes.
char* Put(char* at, std::string_view bytes) {
    std::memcpy(at, bytes.data(), bytes.size());
    return at + bytes.size();
}

// The characters a PDF string writes escaped: the parentheses and the backslash after a
// backslash, the control characters as three octal digits.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> e{};
    // Bytes from 128 up stay unescaped; the fonts are declared with WinAnsiEncoding, so they go
    // into the file as they are.
    for (int c = 0; c < 256; ++c) e[static_cast<std::size_t>(c)] = c < 32 || c == 127 || c == '(' || c == ')' || c == '\\';
    return e;
}();

// Hands the file its bytes a megabyte at a time.
constexpr std::size_t kPending = std::size_t{1} << 20;

}  // namespace

// Maps a family, matched by its exact name, to one of the standard PDF fonts, which close can name
// without embedding a font file. Any other family gives an empty string.
std::string PdfPages::StandardFont(std::string_view family, bool bold, bool italic) {
    if (family == "Liberation Mono")
        return bold ? (italic ? "Courier-BoldOblique" : "Courier-Bold") : (italic ? "Courier-Oblique" : "Courier");
    if (family == "Liberation Sans")
        return bold ? (italic ? "Helvetica-BoldOblique" : "Helvetica-Bold") : (italic ? "Helvetica-Oblique" : "Helvetica");
    if (family == "Liberation Serif")
        return bold ? (italic ? "Times-BoldItalic" : "Times-Bold") : (italic ? "Times-Italic" : "Times-Roman");
    return {};
}

bool PdfPages::open(const std::string& path, const std::string& title) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    title_ = title;
    // Slots for objects 1 to 3 are reserved with offset 0 and filled in by close, so the first
    // number newObject hands out is 4.
    offsets_.assign(kFirstFree - 1, 0);
    written_ = 0;
    pageObjects_.clear();
    pageWidth_.clear();
    fonts_.clear();
    pending_.clear();
    // The extra 64 KB lets a put run past the flush threshold, usually without the buffer being
    // reallocated.
    pending_.reserve(kPending + (std::size_t{1} << 16));
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

// Records the current position as the object's offset, so the object's "n 0 obj" header must be
// the very next thing put.
int PdfPages::newObject() {
    offsets_.push_back(written_);
    return static_cast<int>(offsets_.size());
}

// Returns the font's index, adding it when new. The index is what text takes as f; in the file the
// font is named /F followed by the index plus one.
int PdfPages::fontId(const std::string& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<int>(i);
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size() - 1);
}

void PdfPages::put(std::string_view bytes) {
    pending_.append(bytes);
    // Counts bytes still waiting in pending_ too, so offsets are file positions whether or not a
    // flush has happened.
    written_ += bytes.size();
    if (pending_.size() >= kPending) flushPending();
}

void PdfPages::flushPending() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
}

void PdfPages::add(std::string_view bytes) { used(Put(room(bytes.size()), bytes)); }

void PdfPages::beginPage(double width, double height) {
    if (content_.size() < (std::size_t{1} << 14)) content_.resize(std::size_t{1} << 14);
    contentLength_ = 0;
    height_ = height;
    // Each content stream starts with a fresh graphics state. No font index is -1, so the first
    // text must select its font, while 100 is the PDF default stretch and needs no operator.
    currentFont_ = -1;
    currentSize_ = 0;
    currentStretch_ = 100;
    inText_ = false;
    add("0 g 0 G\n");
    // endPage replaces this 0 with the page's object number, so it must run for each page before
    // close lists them.
    pageObjects_.push_back(0);   // numbered when written
    // The page's size goes with its object.
    pageWidth_.push_back(width);
}

void PdfPages::text(double x, double baseline, int f, double size, double stretch, std::string_view cp1252) {
    // The operators but the text take at most 160 bytes; an escaped character four.
    char* o = room(160 + 4 * cp1252.size());
    // The text object stays open over successive text calls; line and box end it, since paths
    // can't be drawn inside one.
    if (!inText_) {
        o = Put(o, "BT\n");
        inText_ = true;
    }
    // Font, size and stretch outlast the end of a text object, so they are written only on a
    // change, even after a line or box came between.
    if (f != currentFont_ || size != currentSize_) {
        o = Put(o, "/F");
        o = Whole(o, static_cast<unsigned long long>(f + 1));
        *o++ = ' ';
        o = Number(o, size);
        o = Put(o, " Tf\n");
        currentFont_ = f;
        currentSize_ = size;
    }
    if (stretch != currentStretch_) {
        o = Number(o, stretch);
        o = Put(o, " Tz\n");
        currentStretch_ = stretch;
    }
    // Tm sets an absolute position, independent of the text before it. On a page 792 high, a
    // baseline of 100 is written as 692.
    o = Put(o, "1 0 0 1 ");
    o = Number(o, x);
    *o++ = ' ';
    o = Number(o, height_ - baseline);
    o = Put(o, " Tm (");
    // The text as it is, but for the characters a PDF string escapes, copied a run at a time
    // (nearly always the whole text in one).
    const char* at = cp1252.data();
    const char* const end = at + cp1252.size();
    bool escaped = false;
    for (const char* c = at; c < end; ++c) escaped |= kEscaped[static_cast<unsigned char>(*c)];
    if (!escaped) {
        o = Put(o, cp1252);
        at = end;
    }
    // Copies plain runs and escapes what stops them: "a(b" gives the run "a", then "\(", then the
    // run "b".
    while (at < end) {
        const char* plain = at;
        while (at < end && !kEscaped[static_cast<unsigned char>(*at)]) ++at;
        o = Put(o, std::string_view(plain, static_cast<std::size_t>(at - plain)));
        if (at == end) break;
        const unsigned char c = static_cast<unsigned char>(*at++);
        *o++ = '\\';
        // Three octal digits are written even for small codes, a tab being \011, so a digit
        // following in the text can't be read as part of the escape.
        if (c == '(' || c == ')' || c == '\\') {
            *o++ = static_cast<char>(c);
        } else {
            *o++ = static_cast<char>('0' + (c >> 6));
            *o++ = static_cast<char>('0' + ((c >> 3) & 7));
            *o++ = static_cast<char>('0' + (c & 7));
        }
    }
    o = Put(o, ") Tj\n");
    used(o);
}

void PdfPages::line(double x1, double y1, double x2, double y2, double width) {
    char* o = room(160);
    if (inText_) {
        o = Put(o, "ET\n");
        inText_ = false;
    }
    o = Number(o, width);
    o = Put(o, " w ");
    o = Number(o, x1);
    *o++ = ' ';
    o = Number(o, height_ - y1);
    o = Put(o, " m ");
    o = Number(o, x2);
    *o++ = ' ';
    o = Number(o, height_ - y2);
    o = Put(o, " l S\n");
    used(o);
}

void PdfPages::box(double x1, double y1, double x2, double y2, double width, bool filled) {
    char* o = room(160);
    if (inText_) {
        o = Put(o, "ET\n");
        inText_ = false;
    }
    // The corners may come in any order. The re operator wants the lower left corner and positive
    // sizes: with height 792 and y from 100 to 150, it gets y 642 and height 50.
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    if (!filled) {
        o = Number(o, width);
        o = Put(o, " w ");
    }
    o = Number(o, left);
    *o++ = ' ';
    o = Number(o, height_ - top - std::abs(y2 - y1));
    *o++ = ' ';
    o = Number(o, std::abs(x2 - x1));
    *o++ = ' ';
    o = Number(o, std::abs(y2 - y1));
    o = Put(o, filled ? " re f\n" : " re S\n");
    used(o);
}

void PdfPages::endPage() {
    if (inText_) add("ET\n");
    inText_ = false;
    char head[160];
    const int contents = newObject();
    char* o = Whole(head, static_cast<unsigned long long>(contents));
    o = Put(o, " 0 obj\n<< /Length ");
    o = Whole(o, contentLength_);
    o = Put(o, " >>\nstream\n");
    put(std::string_view(head, static_cast<std::size_t>(o - head)));
    // /Length covers exactly these bytes; the line break before endstream is not counted.
    put(std::string_view(content_.data(), contentLength_));
    put("\nendstream\nendobj\n");
    const int page = newObject();
    o = Whole(head, static_cast<unsigned long long>(page));
    // Objects 2 and 3, the page tree and the resources, are referred to by their fixed numbers
    // although close writes them later.
    o = Put(o, " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    o = Number(o, pageWidth_.back());
    *o++ = ' ';
    o = Number(o, height_);
    o = Put(o, "] /Resources 3 0 R /Contents ");
    o = Whole(o, static_cast<unsigned long long>(contents));
    o = Put(o, " 0 R >>\nendobj\n");
    put(std::string_view(head, static_cast<std::size_t>(o - head)));
    pageObjects_.back() = page;
}

bool PdfPages::close() {
    if (!out_.is_open()) return false;
    auto object = [&](int number, const std::string& body) {
        // Notes the offset just before the header is put, which lets the reserved objects be
        // written in any order.
        if (number > 0) offsets_[static_cast<std::size_t>(number - 1)] = written_;
        put(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
    };
    std::string fonts = "<< /Font << ";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const int n = newObject();
        offsets_.pop_back();   // object() notes it
        offsets_.push_back(0);
        object(n, "<< /Type /Font /Subtype /Type1 /BaseFont /" + fonts_[i] + " /Encoding /WinAnsiEncoding >>");
        fonts += "/F" + std::to_string(i + 1) + ' ' + std::to_string(n) + " 0 R ";
    }
    // Follows the font loop because it lists the object numbers given out there.
    object(kResources, fonts + ">> /ProcSet [/PDF /Text] >>");
    std::string kids;
    for (int p : pageObjects_) kids += std::to_string(p) + " 0 R ";
    object(kPageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageObjects_.size()) + " >>");
    object(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string title;
    // Parentheses and backslashes are dropped, so the title can't end or unbalance its PDF string.
    for (char c : title_)
        if (c != '(' && c != ')' && c != '\\') title += c;
    const int info = newObject();
    offsets_.pop_back();
    offsets_.push_back(0);
    object(info, "<< /Title (" + title + ") /Producer (Quillastep) >>");
    // Taken before the table is put, since startxref must give the position where the table
    // begins.
    const std::uint64_t xref = written_;
    // The count is one more than the objects because entry 0, the head of the free list, comes
    // first.
    std::string x = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry is 20 bytes: the offset in ten digits, zeros in front.
    std::size_t at = x.size();
    x.resize(at + 20 * offsets_.size());
    for (std::uint64_t o : offsets_) {
        char* e = x.data() + at;
        if (o < 10000000000ULL) {
            // Fills the digits from the right: offset 1234 becomes "0000001234". The loop uses up
            // o, which is a copy, so offsets_ is unchanged.
            for (int d = 9; d >= 0; --d, o /= 10) e[d] = static_cast<char>('0' + o % 10);
            std::memcpy(e + 10, " 00000 n \n", 10);
        } else {   // beyond ten digits (a file of 10 GB), as printf writes it
            char entry[40];
            const int n = std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
            x.replace(at, 20, entry, static_cast<std::size_t>(n));
            // Moves on by the extra length only, one byte for an eleven-digit offset; the usual 20
            // are added below.
            at += static_cast<std::size_t>(n) - 20;
        }
        at += 20;
    }
    x += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info " + std::to_string(info) +
         " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    put(x);
    flushPending();
    out_.flush();
    // Stream errors stick, so this one test after the flush also reports writes that failed on
    // earlier pages.
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok;
}

}  // namespace quill
