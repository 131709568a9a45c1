/*
 * Converts text between Windows-1252 and UTF-8, and trims, pads, compares and reads numbers from
 * Windows-1252 text. Both directions of conversion rest on one table for bytes 0x80-0x9F, and
 * everything that reads UTF-8 goes through a single decoder, so the validity check and the
 * conversions agree on what is malformed. Case folding maps one byte to one byte, which keeps
 * lengths and positions unchanged and lets the searches compare in place.
 */
#include "common/Text1252.h"

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace quill {

namespace {

// Code points of bytes 0x80-0x9F. The five bytes Windows leaves undefined map to the
// control characters of the same number, so every byte survives a round trip.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePoint(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80];
    return b;
}

// Returns -1 when no byte stands for the code point. 0x80-0x9F can't be returned directly, since
// those bytes mean other characters: 0x20AC gives byte 0x80, while code point 0x80 itself is not
// in the table and gives -1.
int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Three bytes are the most needed, because no code point from CodePoint exceeds 0xFFFF. 0x20AC
// comes out as E2 82 AC.
void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

unsigned char Upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Accented letters sit 32 apart like ASCII ones, but 0xF7 is the division sign and must stay
    // as it is. The sharp s, 0xDF, has no capital in this code page and is returned unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;   // s caron
    case 0x9C: return 0x8C;   // oe
    case 0x9E: return 0x8E;   // z caron
    case 0xFF: return 0x9F;   // y diaeresis
    default: return c;
    }
}

unsigned char Lower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // 0xD7, the multiplication sign, is left out for the same reason as 0xF7 in Upper.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

bool IsBlankOrNul(char c) { return c == ' ' || c == '\0'; }

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) PutUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// One character of UTF-8 text at `i`: its code point and its length in bytes; a code point of
// -1 when the bytes there are no UTF-8 character (then `length` covers the bytes to skip).
struct Utf8Char {
    long cp;
    std::size_t length;
};

// Needs i < utf8.size(). The length is at least 1 even for bad bytes, so a caller's loop that adds
// it moves forward. For E2 82 AC, cp goes 0x02, 0x82, 0x20AC and the length is 3.
Utf8Char DecodeUtf8(std::string_view utf8, std::size_t i) {
    const std::size_t n = utf8.size();
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) return {c, 1};
    std::size_t extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return {-1, 1};   // stray continuation or bad lead byte
    std::size_t k = 1;
    for (; k <= extra; ++k) {
        // The text ends inside the character; k covers just the bytes that are there, so the
        // caller stops exactly at the end.
        if (i + k >= n) return {-1, k};
        const unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
        // The byte that broke the sequence is not counted, so decoding resumes on it: E2 82 41 is
        // one bad sequence of two bytes, then the letter A.
        if ((cc & 0xC0) != 0x80) return {-1, k};   // the lead byte and the continuation bytes seen
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs this many continuation bytes. Longer spellings of a smaller
    // one are refused, as are surrogates: C0 80 decodes to 0, below 0x80.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, k};
    return {static_cast<long>(cp), k};
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char ch = DecodeUtf8(utf8, i);
        i += ch.length;
        const int b = ch.cp < 0 ? -1 : ByteOf(static_cast<char32_t>(ch.cp));
        // One question mark stands for a whole character or malformed sequence, not for each of
        // its bytes.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

// Plain ASCII and empty text count as UTF-8 too.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char ch = DecodeUtf8(text, i);
        if (ch.cp < 0) return false;
        i += ch.length;
    }
    return true;
}

// All or nothing: the first character that can't be converted ends the work. The problem is
// written only then, with the offset of that character's first byte and a code point of -1 for
// malformed bytes.
std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8, Utf8Problem* problem) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char ch = DecodeUtf8(utf8, i);
        const int b = ch.cp < 0 ? -1 : ByteOf(static_cast<char32_t>(ch.cp));
        if (b < 0) {
            if (problem) *problem = Utf8Problem{i, ch.cp};
            return std::nullopt;
        }
        out.push_back(static_cast<char>(b));
        i += ch.length;
    }
    return out;
}

std::string PadField(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    // The text was cut to the width first, so this subtraction can't wrap below zero.
    s.append(width - s.size(), ' ');
    return s;
}

std::string RTrim(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsBlankOrNul(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string LTrim(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsBlankOrNul(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

// The result points into the caller's characters and is valid only as long as they are. Blanks and
// NULs are dropped, tabs and line breaks kept.
std::string_view TrimmedView(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && IsBlankOrNul(text[e - 1])) --e;
    // Stopping at e makes a text of nothing but blanks give an empty view rather than a negative
    // length.
    std::size_t b = 0;
    while (b < e && IsBlankOrNul(text[b])) ++b;
    return text.substr(b, e - b);
}

unsigned char Upper1252(unsigned char c) { return Upper(c); }

const std::array<unsigned char, 256>& Upper1252Table() {
    // Filled on the first call and kept until the program ends, so callers may hold the reference
    // through a long loop.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = Upper(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

std::string ToUpper1252(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
    return s;
}

std::string ToLower1252(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    return s;
}

std::size_t FindNoCase(std::string_view hay, std::string_view needle) {
    // An empty needle is found at the start, even in an empty text.
    if (needle.empty()) return 0;
    if (needle.size() > hay.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() &&
               Upper(static_cast<unsigned char>(hay[i + k])) == Upper(static_cast<unsigned char>(needle[k])))
            ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Reads the number at the start of the text and ignores what follows it; text that doesn't start
// with one gives 0. The characters are gathered without blanks into num, so "1 2.5 0x" becomes
// "12.50" and gives 12.5.
double Val(std::string_view text) {
    // A few digits and nothing else (as a stored setting nearly always is) are read straight.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Nine digits reach at most 999999999, which fits even a 32-bit long.
        long value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return static_cast<double>(value);
    }
    // Blanks, tabs and line feeds are skipped anywhere in the number.
    std::string num;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    auto digitsInto = [&] {
        bool any = false;
        for (;;) {
            skip();
            if (i < n && text[i] >= '0' && text[i] <= '9') {
                num.push_back(text[i++]);
                any = true;
            } else {
                return any;
            }
        }
    };
    skip();
    if (i < n && (text[i] == '-' || text[i] == '+')) num.push_back(text[i++]);
    bool whole = digitsInto();
    bool frac = false;
    skip();
    if (i < n && text[i] == '.') {
        num.push_back(text[i++]);
        frac = digitsInto();
    }
    // A sign or a point without any digit is not a number.
    if (!whole && !frac) return 0;
    skip();
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t save = i;
        std::size_t keep = num.size();
        // A D exponent is stored as e, the form strtod reads: "1.5D2" becomes "1.5e2", which is
        // 150.
        num.push_back('e');
        ++i;
        skip();
        if (i < n && (text[i] == '-' || text[i] == '+')) num.push_back(text[i++]);
        // A letter with no digits after it was not an exponent, so num is cut back to what it held
        // before: "12 East" gives 12.
        if (!digitsInto()) {
            num.resize(keep);
            i = save;
        }
    }
    return std::strtod(num.c_str(), nullptr);
}

std::string JoinLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    bool first = true;
    for (std::string_view line : lines) {
        // The flag, not an empty out, decides this, so an empty first line still gets its line
        // end. None follows the last line.
        if (!first) out += NewLine;
        out += line;
        first = false;
    }
    return out;
}

// The fraction is dropped toward zero, so "-3.7" gives -3. A value outside lo..hi, or an infinite
// one, gives 0 and not the nearest limit: "150" with 1..99 gives 0. Callers can therefore get 0
// even where the range excludes it.
long long WholeVal(std::string_view text, long long lo, long long hi) {
    const double v = std::trunc(Val(text));
    if (!std::isfinite(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi)) return 0;
    return static_cast<long long>(v);
}

}  // namespace quill
