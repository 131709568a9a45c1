#include "platform/qt/PdfPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quill {

namespace {

// Object numbers: 1 the catalog, 2 the page tree, 3 the resources; pages and fonts follow.
constexpr int kCatalog = 1, kPageTree = 2, kResources = 3, kFirstFree = 4;

// A number with at most two decimals, no trailing zeros.
void Number(std::string& s, double v) {
    long long hundredths = std::llround(v * 100);
    if (hundredths < 0) {
        s += '-';
        hundredths = -hundredths;
    }
    char buf[24];
    int n = 0;
    long long whole = hundredths / 100;
    do {
        buf[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0) s += buf[--n];
    const int cents = static_cast<int>(hundredths % 100);
    if (cents != 0) {
        s += '.';
        s += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) s += static_cast<char>('0' + cents % 10);
    }
}

}  // namespace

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
    out_.rdbuf()->pubsetbuf(buffer_, sizeof buffer_);
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    title_ = title;
    offsets_.assign(kFirstFree - 1, 0);
    written_ = 0;
    pageObjects_.clear();
    pageWidth_.clear();
    fonts_.clear();
    const char head[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    out_.write(head, sizeof head - 1);
    written_ += sizeof head - 1;
    return true;
}

int PdfPages::newObject() {
    offsets_.push_back(written_);
    return static_cast<int>(offsets_.size());
}

int PdfPages::fontId(const std::string& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<int>(i);
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size() - 1);
}

void PdfPages::beginPage(double width, double height) {
    content_.clear();
    height_ = height;
    currentFont_ = -1;
    currentSize_ = 0;
    currentStretch_ = 100;
    inText_ = false;
    content_ += "0 g 0 G\n";
    pageObjects_.push_back(0);   // numbered when written
    // The page's size goes with its object.
    content_.reserve(1 << 14);
    pageWidth_.push_back(width);
}

void PdfPages::text(double x, double baseline, int f, double size, double stretch, std::string_view cp1252) {
    if (!inText_) {
        content_ += "BT\n";
        inText_ = true;
    }
    if (f != currentFont_ || size != currentSize_) {
        content_ += "/F";
        content_ += std::to_string(f + 1);
        content_ += ' ';
        Number(content_, size);
        content_ += " Tf\n";
        currentFont_ = f;
        currentSize_ = size;
    }
    if (stretch != currentStretch_) {
        Number(content_, stretch);
        content_ += " Tz\n";
        currentStretch_ = stretch;
    }
    content_ += "1 0 0 1 ";
    Number(content_, x);
    content_ += ' ';
    Number(content_, height_ - baseline);
    content_ += " Tm (";
    // The text as it is, but for the characters a PDF string escapes, added a run at a time.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(cp1252[i]);
        if (c >= 32 && c != 127 && c != '(' && c != ')' && c != '\\') continue;
        content_.append(cp1252, plain, i - plain);
        plain = i + 1;
        if (c == '(' || c == ')' || c == '\\') {
            content_ += '\\';
            content_ += static_cast<char>(c);
        } else {
            char oct[5];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            content_ += oct;
        }
    }
    content_.append(cp1252, plain, cp1252.size() - plain);
    content_ += ") Tj\n";
}

void PdfPages::line(double x1, double y1, double x2, double y2, double width) {
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
    }
    Number(content_, width);
    content_ += " w ";
    Number(content_, x1);
    content_ += ' ';
    Number(content_, height_ - y1);
    content_ += " m ";
    Number(content_, x2);
    content_ += ' ';
    Number(content_, height_ - y2);
    content_ += " l S\n";
}

void PdfPages::box(double x1, double y1, double x2, double y2, double width, bool filled) {
    if (inText_) {
        content_ += "ET\n";
        inText_ = false;
    }
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    if (!filled) {
        Number(content_, width);
        content_ += " w ";
    }
    Number(content_, left);
    content_ += ' ';
    Number(content_, height_ - top - std::abs(y2 - y1));
    content_ += ' ';
    Number(content_, std::abs(x2 - x1));
    content_ += ' ';
    Number(content_, std::abs(y2 - y1));
    content_ += filled ? " re f\n" : " re S\n";
}

void PdfPages::endPage() {
    if (inText_) content_ += "ET\n";
    inText_ = false;
    std::string obj;
    const int contents = newObject();
    obj = std::to_string(contents) + " 0 obj\n<< /Length " + std::to_string(content_.size()) + " >>\nstream\n";
    out_.write(obj.data(), static_cast<std::streamsize>(obj.size()));
    out_.write(content_.data(), static_cast<std::streamsize>(content_.size()));
    const char tail[] = "\nendstream\nendobj\n";
    out_.write(tail, sizeof tail - 1);
    written_ += obj.size() + content_.size() + sizeof tail - 1;
    const int page = newObject();
    obj = std::to_string(page) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    Number(obj, pageWidth_.back());
    obj += ' ';
    Number(obj, height_);
    obj += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
    out_.write(obj.data(), static_cast<std::streamsize>(obj.size()));
    written_ += obj.size();
    pageObjects_.back() = page;
}

bool PdfPages::close() {
    if (!out_.is_open()) return false;
    auto put = [&](int number, const std::string& body) {
        if (number > 0) offsets_[static_cast<std::size_t>(number - 1)] = written_;
        const std::string obj = std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        out_.write(obj.data(), static_cast<std::streamsize>(obj.size()));
        written_ += obj.size();
    };
    std::string fonts = "<< /Font << ";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const int n = newObject();
        offsets_.pop_back();   // put() notes it
        offsets_.push_back(0);
        put(n, "<< /Type /Font /Subtype /Type1 /BaseFont /" + fonts_[i] + " /Encoding /WinAnsiEncoding >>");
        fonts += "/F" + std::to_string(i + 1) + ' ' + std::to_string(n) + " 0 R ";
    }
    put(kResources, fonts + ">> /ProcSet [/PDF /Text] >>");
    std::string kids;
    for (int p : pageObjects_) kids += std::to_string(p) + " 0 R ";
    put(kPageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageObjects_.size()) + " >>");
    put(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string title;
    for (char c : title_)
        if (c != '(' && c != ')' && c != '\\') title += c;
    const int info = newObject();
    offsets_.pop_back();
    offsets_.push_back(0);
    put(info, "<< /Title (" + title + ") /Producer (Quillastep) >>");
    const std::uint64_t xref = written_;
    std::string x = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::uint64_t o : offsets_) {
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
        x += entry;
    }
    x += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info " + std::to_string(info) +
         " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    out_.write(x.data(), static_cast<std::streamsize>(x.size()));
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok;
}

}  // namespace quill
