/*
 * Keeps short text as a byte array plus a one-byte count, where only the first size() bytes carry
 * meaning. Converting constructors and assignments funnel into assign, which cuts at N, and later
 * growth stops at N too, so the count stays within the array and overlong text is shortened
 * without an error. Searching, comparing, hashing and printing work on view(), the counted bytes
 * alone. Edits in the middle are made on a std::string copy that is assigned back, and joining
 * with + gives a std::string, so nothing is cut until the result is stored in a field again.
 */
#pragma once
// A text field of a record held in the record itself: up to N bytes and their count, no heap
// memory. It reads and compares like a std::string (and turns into one, or into a
// std::string_view, wherever one is wanted), so that code written for strings keeps working.
// A text longer than N is cut to N bytes, the most the field stores in its file.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quill {

// An object owns nothing outside its own bytes, so copying between fields of the same N is a plain
// member copy.
template <std::size_t N>
class FixedText {
    // With N at most 255 the narrowing casts to std::uint8_t below can't lose part of a count, and
    // N above 0 leaves room for a single assigned char.
    static_assert(N > 0 && N < 256, "the count is kept in one byte");

public:
    using value_type = char;
    using size_type = std::size_t;
    using iterator = char*;
    using const_iterator = const char*;
    // Same value as std::string's npos, so search results can be tested against either name.
    static constexpr size_type npos = std::string::npos;

    FixedText() = default;
    FixedText(std::string_view s) { assign(s); }
    FixedText(const std::string& s) { assign(std::string_view(s)); }
    // The pointer must not be null, and the text ends at its first zero byte; assign(p, n) takes
    // text with zero bytes inside.
    FixedText(const char* s) { assign(std::string_view(s)); }
    FixedText(size_type n, char c) { assign(n, c); }
    // Takes a field of another size: "ABCDEF" from a FixedText<6> becomes "ABCD" in a
    // FixedText<4>.
    template <std::size_t M>
    FixedText(const FixedText<M>& t) { assign(t.view()); }

    FixedText& operator=(std::string_view s) { return assign(s); }
    FixedText& operator=(const std::string& s) { return assign(std::string_view(s)); }
    FixedText& operator=(const char* s) { return assign(std::string_view(s)); }
    FixedText& operator=(char c) { return assign(1, c); }
    template <std::size_t M>
    FixedText& operator=(const FixedText<M>& t) { return assign(t.view()); }

    FixedText& assign(std::string_view s) {
        n_ = static_cast<std::uint8_t>(std::min(s.size(), N));
        // memmove, because s may be a view of this very field: assigning view().substr(2) turns
        // "ABCD" into "CD". An empty view may have a null pointer, so it is not copied from.
        if (n_) std::memmove(b_, s.data(), n_);
        return *this;
    }
    FixedText& assign(const char* p, size_type n) { return assign(std::string_view(p, n)); }
    FixedText& assign(size_type n, char c) {
        n_ = static_cast<std::uint8_t>(std::min(n, N));
        std::memset(b_, c, n_);
        return *this;
    }

    size_type size() const { return n_; }
    size_type length() const { return n_; }
    static constexpr size_type capacity() { return N; }
    static constexpr size_type max_size() { return N; }
    bool empty() const { return n_ == 0; }
    // No zero byte is kept after the text, so the pointer must be used together with size().
    const char* data() const { return b_; }
    char* data() { return b_; }
    // The index is not checked, and writing through the reference doesn't change the count.
    char& operator[](size_type i) { return b_[i]; }
    const char& operator[](size_type i) const { return b_[i]; }
    // Checked against the current count, not against N.
    char& at(size_type i) { return i < n_ ? b_[i] : throw std::out_of_range("FixedText::at"); }
    const char& at(size_type i) const { return i < n_ ? b_[i] : throw std::out_of_range("FixedText::at"); }
    char& front() { return b_[0]; }
    const char& front() const { return b_[0]; }
    // The text must not be empty: with a count of 0 the index would be -1.
    char& back() { return b_[n_ - 1]; }
    const char& back() const { return b_[n_ - 1]; }
    iterator begin() { return b_; }
    iterator end() { return b_ + n_; }
    const_iterator begin() const { return b_; }
    const_iterator end() const { return b_ + n_; }
    const_iterator cbegin() const { return b_; }
    const_iterator cend() const { return b_ + n_; }

    // Points into the field itself, so it must not outlive the field, and its length stays that of
    // the moment it was taken; str() makes a copy of its own.
    std::string_view view() const { return {b_, n_}; }
    std::string str() const { return std::string(b_, n_); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    void clear() { n_ = 0; }
    // New bytes are filled with c because remains of an earlier, longer text may lie there. Growth
    // stops at N, so size() can end up below the n asked for.
    void resize(size_type n, char c = '\0') {
        n = std::min(n, N);
        if (n > n_) std::memset(b_ + n_, c, n - n_);
        n_ = static_cast<std::uint8_t>(n);
    }
    void push_back(char c) {
        // A full field drops the byte.
        if (n_ < N) b_[n_++] = c;
    }
    void pop_back() {
        if (n_) --n_;
    }
    // Takes what still fits: "ABC" in a field of 4 with "XYZ" appended has room for 1 byte and
    // becomes "ABCX".
    FixedText& append(std::string_view s) {
        const size_type k = std::min(s.size(), N - n_);
        // s may view this field's own bytes, and the count is raised only after they are copied.
        std::memmove(b_ + n_, s.data(), k);
        n_ = static_cast<std::uint8_t>(n_ + k);
        return *this;
    }
    FixedText& append(size_type n, char c) {
        const size_type k = std::min(n, N - n_);
        std::memset(b_ + n_, c, k);
        n_ = static_cast<std::uint8_t>(n_ + k);
        return *this;
    }
    FixedText& operator+=(std::string_view s) { return append(s); }
    FixedText& operator+=(const std::string& s) { return append(std::string_view(s)); }
    FixedText& operator+=(const char* s) { return append(std::string_view(s)); }
    FixedText& operator+=(char c) {
        push_back(c);
        return *this;
    }
    // A pos beyond the text throws std::out_of_range; the field is then unchanged, since only the
    // copy was being edited. The same holds for insert and replace.
    FixedText& erase(size_type pos = 0, size_type n = npos) {
        std::string s = str();
        s.erase(pos, n);
        return assign(s);
    }
    // Text pushed past N is lost from the end: "X" inserted at 1 into "ABCD" in a field of 4 gives
    // "AXBCD", stored as "AXBC".
    FixedText& insert(size_type pos, std::string_view t) {
        std::string s = str();
        s.insert(pos, t);
        return assign(s);
    }
    FixedText& insert(size_type pos, size_type n, char c) {
        std::string s = str();
        s.insert(pos, n, c);
        return assign(s);
    }
    // The cut comes after the whole replacement, so a shorter t loses nothing. t may view this
    // field, because the work is done on the copy.
    FixedText& replace(size_type pos, size_type n, std::string_view t) {
        std::string s = str();
        s.replace(pos, n, t);
        return assign(s);
    }

    // Returns a string of its own rather than a view, and throws std::out_of_range when pos is
    // beyond the text.
    std::string substr(size_type pos = 0, size_type n = npos) const { return std::string(view().substr(pos, n)); }
    size_type find(std::string_view s, size_type pos = 0) const { return view().find(s, pos); }
    size_type find(char c, size_type pos = 0) const { return view().find(c, pos); }
    size_type find(const char* s, size_type pos = 0) const { return view().find(s, pos); }
    size_type rfind(std::string_view s, size_type pos = npos) const { return view().rfind(s, pos); }
    size_type rfind(char c, size_type pos = npos) const { return view().rfind(c, pos); }
    size_type rfind(const char* s, size_type pos = npos) const { return view().rfind(s, pos); }
    size_type find_first_of(std::string_view s, size_type pos = 0) const { return view().find_first_of(s, pos); }
    size_type find_first_of(char c, size_type pos = 0) const { return view().find_first_of(c, pos); }
    size_type find_first_of(const char* s, size_type pos = 0) const { return view().find_first_of(s, pos); }
    size_type find_first_not_of(std::string_view s, size_type pos = 0) const { return view().find_first_not_of(s, pos); }
    size_type find_first_not_of(char c, size_type pos = 0) const { return view().find_first_not_of(c, pos); }
    size_type find_first_not_of(const char* s, size_type pos = 0) const { return view().find_first_not_of(s, pos); }
    size_type find_last_of(std::string_view s, size_type pos = npos) const { return view().find_last_of(s, pos); }
    size_type find_last_of(char c, size_type pos = npos) const { return view().find_last_of(c, pos); }
    size_type find_last_of(const char* s, size_type pos = npos) const { return view().find_last_of(s, pos); }
    size_type find_last_not_of(std::string_view s, size_type pos = npos) const { return view().find_last_not_of(s, pos); }
    size_type find_last_not_of(char c, size_type pos = npos) const { return view().find_last_not_of(c, pos); }
    size_type find_last_not_of(const char* s, size_type pos = npos) const { return view().find_last_not_of(s, pos); }
    bool starts_with(std::string_view s) const { return view().starts_with(s); }
    bool starts_with(char c) const { return view().starts_with(c); }
    bool ends_with(std::string_view s) const { return view().ends_with(s); }
    bool ends_with(char c) const { return view().ends_with(c); }
    // Goes through find because std::string_view has its own contains only from C++23 on.
    bool contains(std::string_view s) const { return view().find(s) != npos; }
    bool contains(char c) const { return view().find(c) != npos; }
    int compare(std::string_view s) const { return view().compare(s); }
    int compare(size_type pos, size_type n, std::string_view s) const { return view().compare(pos, n, s); }

    // A field converts to and from both string types, so each kind of right-hand side gets an
    // exact overload to keep the choice unambiguous. C++20 also uses these with the operands
    // swapped.
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend bool operator==(const FixedText& a, const char* b) { return a.view() == std::string_view(b); }
    // Bytes are ordered as unsigned values, so Windows-1252 letters above 127 sort after ASCII;
    // when one text begins another, the shorter comes first.
    friend std::strong_ordering operator<=>(const FixedText& a, const FixedText& b) { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const FixedText& a, std::string_view b) { return a.view() <=> b; }
    friend std::strong_ordering operator<=>(const FixedText& a, const std::string& b) {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const FixedText& a, const char* b) { return a.view() <=> std::string_view(b); }

    friend std::string operator+(const FixedText& a, std::string_view b) { return Join(a.view(), b); }
    friend std::string operator+(std::string_view a, const FixedText& b) { return Join(a, b.view()); }
    friend std::string operator+(const FixedText& a, const std::string& b) { return Join(a.view(), b); }
    friend std::string operator+(const std::string& a, const FixedText& b) { return Join(a, b.view()); }
    // Appends to the temporary on the left and hands it on, so a chain of + reuses one buffer
    // instead of copying the text at each step.
    friend std::string operator+(std::string&& a, const FixedText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const FixedText& a, const char* b) { return Join(a.view(), b); }
    friend std::string operator+(const char* a, const FixedText& b) { return Join(a, b.view()); }
    // The view covers the by-value parameter, which lives until Join has copied it.
    friend std::string operator+(const FixedText& a, char b) { return Join(a.view(), std::string_view(&b, 1)); }
    friend std::string operator+(char a, const FixedText& b) { return Join(std::string_view(&a, 1), b.view()); }
    friend std::string operator+(const FixedText& a, const FixedText& b) { return Join(a.view(), b.view()); }

    friend std::ostream& operator<<(std::ostream& os, const FixedText& t) { return os << t.view(); }

private:
    // Reserves the full length first, so the two appends don't reallocate.
    static std::string Join(std::string_view a, std::string_view b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a);
        s.append(b);
        return s;
    }
    // Bytes from n_ on are unset or left over from longer text, so the raw array must not be
    // compared, hashed or written out whole.
    char b_[N];
    std::uint8_t n_ = 0;
};

}  // namespace quill

template <std::size_t N>
struct std::hash<quill::FixedText<N>> {
    // Hashes the counted bytes only, so equal texts hash alike whatever lies behind them, and in
    // fields of different N too.
    std::size_t operator()(const quill::FixedText<N>& t) const noexcept { return std::hash<std::string_view>{}(t.view()); }
};
