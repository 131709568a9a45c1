#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Money.h"

namespace quill {

namespace {

// A number as decimal digits: sign, whole part (no leading zeros; empty for 0) and decimals.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string frac;
};

Decimal FromMoney(Money m) {
    Decimal d;
    std::int64_t raw = m.raw();
    d.negative = raw < 0;
    std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t w = mag / static_cast<std::uint64_t>(Money::Scale);
    if (w) d.whole = std::to_string(w);
    char f[8];
    std::snprintf(f, sizeof f, "%04u", static_cast<unsigned>(mag % static_cast<std::uint64_t>(Money::Scale)));
    d.frac = f;
    return d;
}

// A double read to 15 significant digits (the digits beyond are noise of the binary form).
Decimal FromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v) || v == 0) return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);   // -d.ddddddddddddddde+XX
    std::string s = buf;
    d.negative = s[0] == '-';
    if (d.negative) s.erase(0, 1);
    std::size_t e = s.find('e');
    int exp = std::stoi(s.substr(e + 1));
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);   // 15 digits, point after the first
    int point = exp + 1;                                         // digits before the point
    if (point <= 0) {
        d.frac = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        d.whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        d.whole = digits.substr(0, static_cast<std::size_t>(point));
        d.frac = digits.substr(static_cast<std::size_t>(point));
    }
    std::size_t nz = d.whole.find_first_not_of('0');
    d.whole = nz == std::string::npos ? std::string() : d.whole.substr(nz);
    return d;
}

// Keeps `places` decimals, halves away from zero.
void RoundTo(Decimal& d, std::size_t places) {
    if (d.frac.size() <= places) {
        d.frac.append(places - d.frac.size(), '0');
        return;
    }
    bool up = d.frac[places] >= '5';
    d.frac.resize(places);
    if (!up) return;
    std::string all = d.whole + d.frac;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) all.insert(all.begin(), '1');
    else ++all[static_cast<std::size_t>(i)];
    d.whole = all.substr(0, all.size() - places);
    d.frac = all.substr(all.size() - places);
}

bool IsZero(const Decimal& d) {
    return d.whole.empty() && d.frac.find_first_not_of('0') == std::string::npos;
}

std::string Grouped(const std::string& digits) {
    if (digits.size() <= 3) return digits;
    std::string out;
    std::size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

// One section of a pattern: placeholders 0 and #, "," for thousands, "." for the decimal
// point, "%" for a percentage; everything else (and "\x" or quoted text) is written as is.
struct Token {
    char kind;          // '0', '#', '.', or 'L' for a literal
    std::string text;   // the literal
};

std::vector<Token> Tokens(std::string_view pat, bool& grouping, bool& percent) {
    std::vector<Token> out;
    grouping = percent = false;
    bool seenPoint = false;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        char c = pat[i];
        if (c == '\\' && i + 1 < pat.size()) {
            out.push_back({'L', std::string(1, pat[++i])});
        } else if (c == '"') {
            std::size_t e = pat.find('"', i + 1);
            if (e == std::string_view::npos) e = pat.size();
            out.push_back({'L', std::string(pat.substr(i + 1, e - i - 1))});
            i = e;
        } else if (c == '0' || c == '#') {
            out.push_back({c, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            out.push_back({'.', {}});
        } else if (c == ',' && !seenPoint) {
            grouping = true;   // a thousands separator wherever it stands before the point
        } else {
            if (c == '%') percent = true;
            out.push_back({'L', std::string(1, c)});
        }
    }
    return out;
}

std::string ApplySection(Decimal d, std::string_view pat, bool writeSign) {
    bool grouping = false, percent = false;
    std::vector<Token> toks = Tokens(pat, grouping, percent);
    if (percent) {   // times 100: move two digits over the point
        d.frac.append(2 - std::min<std::size_t>(2, d.frac.size()), '0');
        d.whole += d.frac.substr(0, 2);
        d.frac.erase(0, 2);
        std::size_t nz = d.whole.find_first_not_of('0');
        d.whole = nz == std::string::npos ? std::string() : d.whole.substr(nz);
    }
    std::size_t point = toks.size();
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == '.') point = i;
    std::size_t places = 0;
    for (std::size_t i = point; i < toks.size(); ++i)
        if (toks[i].kind == '0' || toks[i].kind == '#') ++places;
    RoundTo(d, places);

    // whole part: placeholders filled from the right; digits left over go at the first one
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < point; ++i)
        if (toks[i].kind == '0' || toks[i].kind == '#') slots.push_back(i);
    // the number of whole digits written: at least the digits, at least up to the leftmost 0
    std::size_t minDigits = 0;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (toks[slots[k]].kind == '0') {
            minDigits = slots.size() - k;
            break;
        }
    std::string whole = d.whole;
    if (whole.size() < minDigits) whole.insert(0, minDigits - whole.size(), '0');

    std::vector<std::string> fill(toks.size());
    if (grouping || slots.empty()) {
        if (!slots.empty()) fill[slots.front()] = grouping ? Grouped(whole) : whole;
    } else {
        std::size_t left = whole.size();
        for (std::size_t k = slots.size(); k-- > 0;) {
            if (k == 0) fill[slots[k]] = whole.substr(0, left);
            else if (left > 0) fill[slots[k]] = whole.substr(--left, 1);
        }
    }

    // decimals: "#" places drop trailing zeros
    std::vector<std::size_t> fslots;
    for (std::size_t i = point; i < toks.size(); ++i)
        if (toks[i].kind == '0' || toks[i].kind == '#') fslots.push_back(i);
    std::size_t keep = fslots.size();
    while (keep > 0 && toks[fslots[keep - 1]].kind == '#' && d.frac[keep - 1] == '0') --keep;
    for (std::size_t k = 0; k < keep; ++k) fill[fslots[k]] = d.frac.substr(k, 1);

    std::string out;
    if (writeSign && d.negative && !IsZero(d)) out.push_back('-');
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == 'L') out += t.text;
        else if (t.kind == '.') out.push_back('.');
        else out += fill[i];
    }
    return out;
}

std::vector<std::string_view> Sections(std::string_view pat) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        if (pat[i] == '"') quoted = !quoted;
        else if (pat[i] == '\\') ++i;
        else if (pat[i] == ';' && !quoted) {
            out.push_back(pat.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pat.substr(start));
    return out;
}

bool Named(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;   // as it is nearly always written
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::size_t Places(std::string_view section) {
    bool grouping = false, percent = false;
    std::size_t places = 0;
    bool afterPoint = false;
    for (const Token& t : Tokens(section, grouping, percent)) {
        if (t.kind == '.') afterPoint = true;
        else if (afterPoint && t.kind != 'L') ++places;
    }
    return places + (percent ? 2 : 0);
}

std::string Format(Decimal d, std::string_view pattern, double value) {
    if (Named(pattern, "Currency")) pattern = "$#,##0.00;($#,##0.00)";
    else if (Named(pattern, "Fixed")) pattern = "0.00";
    else if (Named(pattern, "Standard")) pattern = "#,##0.00";
    else if (Named(pattern, "Percent")) pattern = "0.00%";
    if (pattern.empty() || Named(pattern, "General Number")) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15G", value == 0 ? 0.0 : value);
        return buf;
    }
    // The section is chosen by the value as written: an amount that rounds to zero is zero.
    std::vector<std::string_view> sec = Sections(pattern);
    Decimal r = d;
    RoundTo(r, Places(sec[0]));
    if (IsZero(r)) {
        if (sec.size() >= 3 && !sec[2].empty()) return ApplySection(Decimal{}, sec[2], false);
        d.negative = false;
        return ApplySection(d, sec[0], true);
    }
    if (d.negative && sec.size() >= 2 && !sec[1].empty()) {
        d.negative = false;
        return ApplySection(d, sec[1], false);
    }
    return ApplySection(d, sec[0], true);
}

// A pattern of digit placeholders alone ("00000", "#,##0", "#,##0.00", "###,##0.00"): a
// number in it is its sign, its whole digits (at least minDigits of them, grouped in thousands
// when asked) and `places` decimals. The reports write most of their numbers with such a
// pattern; it is written here without taking the pattern apart for each number.
struct PlainPattern {
    bool plain = false;
    bool grouping = false;
    std::size_t minDigits = 0, places = 0;
};

PlainPattern Plain(std::string_view pat) {
    if (Named(pat, "Fixed")) pat = "0.00";
    else if (Named(pat, "Standard")) pat = "#,##0.00";
    PlainPattern p;
    std::size_t i = 0, slots = 0;
    bool zero = false;
    for (; i < pat.size() && pat[i] != '.'; ++i) {
        const char c = pat[i];
        if (c == ',') {
            p.grouping = true;
            continue;
        }
        if (c == '0') zero = true;
        else if (c != '#') return {};
        ++slots;
        if (zero) ++p.minDigits;
    }
    if (slots == 0 || p.minDigits > 20) return {};
    if (i < pat.size()) {   // the decimals: zeros only, at least one
        for (++i; i < pat.size(); ++i) {
            if (pat[i] != '0') return {};
            ++p.places;
        }
        if (p.places == 0) return {};
    }
    p.plain = true;
    return p;
}

// The patterns last asked for and what they are (reports ask for a few patterns over and over,
// a line of a report often two or three in turn): the last few kept, the oldest given up.
const PlainPattern& PlainOf(std::string_view pat) {
    struct Known {
        std::string pattern;
        PlainPattern plain;
        bool set = false;
    };
    thread_local std::array<Known, 4> known;
    thread_local std::size_t oldest = 0;
    for (const Known& k : known)
        if (k.set && k.pattern == pat) return k.plain;
    Known& k = known[oldest];
    oldest = (oldest + 1) % known.size();
    k.pattern.assign(pat);
    k.plain = Plain(pat);
    k.set = true;
    return k.plain;
}

// A whole number's digits ("" for 0), at least `minDigits` of them, grouped when asked.
void PutWhole(std::string& out, std::uint64_t whole, std::size_t minDigits, bool grouping) {
    char digits[24];
    std::size_t n = 0;
    for (; whole > 0; whole /= 10) digits[n++] = static_cast<char>('0' + whole % 10);
    while (n < minDigits && n < sizeof digits) digits[n++] = '0';
    for (std::size_t k = n; k-- > 0;) {
        out += digits[k];
        if (grouping && k > 0 && k % 3 == 0) out += ',';
    }
}

// A whole number of hundredths (magnitude) as "$1,234.56", "($1,234.56)" when negative.
std::string CurrencyText(std::uint64_t cents, bool negative) {
    std::string out;
    out.reserve(24);
    if (negative) out += '(';
    out += '$';
    PutWhole(out, cents / 100, 1, true);
    out += '.';
    out += static_cast<char>('0' + cents / 10 % 10);
    out += static_cast<char>('0' + cents % 10);
    if (negative) out += ')';
    return out;
}

// A magnitude of 10^-decimals units in a plain pattern, rounded to its places, halves away from
// zero. `decimals` is at most 4.
std::string PlainText(const PlainPattern& p, std::uint64_t magnitude, int decimals, bool negative) {
    static constexpr std::uint64_t kTen[] = {1, 10, 100, 1000, 10000};
    std::uint64_t whole = magnitude / kTen[decimals];
    std::uint64_t frac = magnitude % kTen[decimals];   // `decimals` digits
    // Rounded to `places`: the digits kept, then the first one dropped decides.
    std::uint64_t kept = frac;
    std::size_t places = p.places;
    if (places < static_cast<std::size_t>(decimals)) {
        const std::uint64_t drop = kTen[static_cast<std::size_t>(decimals) - places];
        kept = frac / drop;
        if (frac % drop >= drop / 2) {
            ++kept;
            if (kept == kTen[places]) {
                kept = 0;
                ++whole;
            }
        }
    }
    std::string out;
    out.reserve(24);
    if (negative && (whole != 0 || kept != 0)) out += '-';
    PutWhole(out, whole, p.minDigits, p.grouping);
    if (places > 0) {
        out += '.';
        // kept has min(places, decimals) digits; the places beyond are zeros.
        const std::size_t have = std::min(places, static_cast<std::size_t>(decimals));
        for (std::size_t k = have; k-- > 0;) out += static_cast<char>('0' + kept / kTen[k] % 10);
        out.append(places - have, '0');
    }
    return out;
}

}  // namespace

std::string FormatMoney(Money m, std::string_view pattern) {
    const std::int64_t raw = m.raw();
    const bool negative = raw < 0;
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    static_assert(Money::Scale == 10000, "four decimals");
    if (Named(pattern, "Currency")) {
        const std::uint64_t cents = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
        return CurrencyText(cents, negative && cents != 0);
    }
    const PlainPattern& plain = PlainOf(pattern);
    if (plain.plain) return PlainText(plain, mag, 4, negative);
    return Format(FromMoney(m), pattern, m.toDouble());
}

std::string FormatNumber(double value, std::string_view pattern) {
    // A whole number written with a plain pattern (a record's number as "00000").
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        const PlainPattern& plain = PlainOf(pattern);
        if (plain.plain)
            return PlainText(plain, static_cast<std::uint64_t>(std::abs(value)), 0, value < 0);
    }
    return Format(FromDouble(value), pattern, value);
}

}  // namespace quill
