#pragma once
// A PDF written page by page as plain operators, for the printouts of the program's own fonts:
// text in the PDF's standard fonts (Courier, Helvetica and Times, whose metrics are those of the
// Liberation fonts the program draws Courier New, Arial and Times New Roman with), in the
// Windows-1252 encoding the reports' text already has, with lines and boxes. Nothing is set up
// per glyph or per page: a page costs the bytes of its operators, and a long run of pages the
// bytes of its pages. Coordinates are points from the page's top left.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class PdfPages {
public:
    // The standard font of a family drawn by the program ("Liberation Mono", "Liberation Sans",
    // "Liberation Serif"), bold and italic; "" for a family it has no standard font for.
    static std::string StandardFont(std::string_view family, bool bold, bool italic);

    // Starts the file; false when it cannot be written.
    bool open(const std::string& path, const std::string& title);
    bool isOpen() const { return out_.is_open(); }

    void beginPage(double width, double height);
    // The number a standard font is known by in this file (fontId), for text().
    int fontId(const std::string& font);
    // Text with its baseline's left end at (x, baseline); `stretch` in percent of the width.
    void text(double x, double baseline, int font, double size, double stretch, std::string_view cp1252);
    void text(double x, double baseline, const std::string& font, double size, double stretch, std::string_view cp1252) {
        text(x, baseline, fontId(font), size, stretch, cp1252);
    }
    void line(double x1, double y1, double x2, double y2, double width);
    void box(double x1, double y1, double x2, double y2, double width, bool filled);
    void endPage();

    // Writes the fonts, the page tree and the cross-reference table; false when the file could
    // not be written whole.
    bool close();
    int pages() const { return static_cast<int>(pageObjects_.size()); }

private:
    int newObject();   // the next object's number, its offset noted
    // Bytes for the file: gathered here and handed to the file a megabyte at a time (a page's
    // few kilobytes written on their own would each cost a call into the system).
    void put(std::string_view bytes);
    void flushPending();
    // Room for n more bytes at the end of the page being drawn; the bytes written there are
    // kept by used(end).
    char* room(std::size_t n) {
        if (contentLength_ + n > content_.size()) content_.resize(std::max(content_.size() * 2, contentLength_ + n));
        return content_.data() + contentLength_;
    }
    void used(char* end) { contentLength_ = static_cast<std::size_t>(end - content_.data()); }
    void add(std::string_view bytes);

    std::ofstream out_;
    std::string title_;
    std::vector<std::uint64_t> offsets_;   // by object number - 1
    std::uint64_t written_ = 0;
    std::vector<int> pageObjects_;
    std::vector<std::string> fonts_;       // used, in order: /F1, /F2 ...
    std::string content_;                  // the page being drawn: its first contentLength_ bytes
    std::size_t contentLength_ = 0;
    std::string pending_;                  // bytes not yet handed to the file
    std::vector<double> pageWidth_;        // of each page
    double height_ = 0;
    int currentFont_ = -1;
    double currentSize_ = 0, currentStretch_ = 100;
    bool inText_ = false;
};

}  // namespace quill
