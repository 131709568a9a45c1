#pragma once
// Field-by-field packing of record buffers: little-endian, no padding. Record codecs use
// these and nothing else touches raw offsets.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/FixedText.h"
#include "common/Money.h"

namespace quill {

// Bytes as upper-case hexadecimal text (two digits a byte), and back: the form in which the
// journals of the runs keep records and lines. BytesOfHex is false for text that is not that.
std::string HexOf(std::string_view bytes);
bool BytesOfHex(std::string_view hex, std::string& out);

class ByteWriter {
public:
    explicit ByteWriter(std::size_t reserve = 0) { buf_.reserve(reserve); }
    void i16(std::int16_t v);
    void i32(std::int32_t v);
    void i64(std::int64_t v);
    void f32(float v);
    void f64(double v);
    void money(Money m) { i64(m.raw()); }
    void date(DateTime d) { f64(d.serial); }
    void str(std::string_view s, std::size_t width);   // padded with blanks / cut
    void bytes(std::string_view raw);                   // as they are
    std::size_t size() const { return buf_.size(); }
    const std::string& data() const { return buf_; }
    std::string take() { return std::move(buf_); }
private:
    std::string buf_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}
    std::int16_t i16();
    std::int32_t i32();
    std::int64_t i64();
    float f32();
    double f64();
    // An amount beyond any school's (a damaged field) reads as 0 and is counted.
    Money money() {
        const Money m = Money::fromRaw(i64());
        if (!BeyondAnySchool(m)) return m;
        ++damagedAmounts_;
        return Money{};
    }
    int damagedAmounts() const { return damagedAmounts_; }
    // A stored date beyond the years 100 to 9999 (or not a number) is a bad value: 0.
    DateTime date() {
        DateTime d{f64()};
        return d.inRange() ? d : DateTime{};
    }
    // The raw field, padding kept. Reads past the end give zeros (numbers) and blanks (text)
    // and make ok() false.
    std::string str(std::size_t width);
    void skip(std::size_t n) { pos_ += n; }
    std::size_t pos() const { return pos_; }
    // True when every read stayed inside the data.
    bool ok() const { return pos_ <= data_.size(); }
private:
    std::string_view take(std::size_t n);
    std::string_view data_;
    std::size_t pos_ = 0;
    int damagedAmounts_ = 0;
};

// A record's field list, written once and run in both directions. A record type declares
//
//   template <class Self, class IO> static void layout(Self& r, IO& io);
//
// and defines it in file order (io.i16(r.Number); io.str(r.Name, 30); for (auto& b : r.Balances)
// io.money(b); ...); DecodeRecord runs it with a FieldReader, EncodeRecord (Self const) with a
// FieldWriter.

namespace bytes_detail {
// A little-endian number from the first sizeof(T) bytes at p.
template <class T>
inline T Get(const char* p) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}
template <class T>
inline void Put(char* p, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
    std::memcpy(p, b, sizeof(T));
}
}  // namespace bytes_detail

// Reads each field into the reference it is given, straight from the record's bytes (a text
// field's string is assigned its bytes in place, keeping what it has room for).
class FieldReader {
public:
    // The record's bytes, cut to `length` and filled up to it with `fill` when short.
    FieldReader(std::string_view raw, std::size_t length, char fill) : len_(length) {
        if (raw.size() >= length) {
            p_ = raw.data();
        } else {
            own_.assign(raw);
            own_.resize(length, fill);
            p_ = own_.data();
        }
    }
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    void i16(std::int16_t& v) { v = num<std::int16_t>(); }
    void i32(std::int32_t& v) { v = num<std::int32_t>(); }
    void f32(float& v) { v = num<float>(); }
    void f64(double& v) { v = num<double>(); }
    // An amount beyond any school's (a damaged field) reads as 0 and is counted: the one
    // checked reading of every amount a record file holds.
    void money(Money& m) {
        m = Money::fromRaw(num<std::int64_t>());
        if (BeyondAnySchool(m)) {
            m = Money{};
            ++damagedAmounts_;
        }
    }
    // The amounts read as 0 so far because they lay beyond any school's.
    int damagedAmounts() const { return damagedAmounts_; }
    // A stored date beyond the years 100 to 9999 (or not a number) is a bad value: 0.
    void date(DateTime& d) {
        const DateTime x{num<double>()};
        d = x.inRange() ? x : DateTime{};
    }
    // The raw field, padding kept (blanks for any part beyond the record).
    void str(std::string& s, std::size_t width) {
        const std::size_t have = avail(width);
        s.assign(at(), have);
        if (have < width) s.append(width - have, ' ');
        pos_ += width;
    }
    template <std::size_t N>
    void str(FixedText<N>& s, std::size_t width) {
        const std::size_t have = avail(width);
        s.assign(at(), have);
        if (have < width) s.append(width - have, ' ');
        pos_ += width;
    }
    // The field's bytes where they lie, padding kept: for a reader over a whole record whose
    // bytes outlive the view (a short record's filled copy does not).
    void str(std::string_view& s, std::size_t width) {
        s = std::string_view(at(), avail(width));
        pos_ += width;
    }
    // `n` bytes as they are stored.
    void bytes(std::string& s, std::size_t n) { str(s, n); }
    template <std::size_t N>
    void bytes(FixedText<N>& s, std::size_t n) { str(s, n); }
    template <std::size_t N>
    void chars(std::array<char, N>& a) {
        const std::size_t have = avail(N);
        std::memcpy(a.data(), at(), have);
        std::fill(a.begin() + static_cast<std::ptrdiff_t>(have), a.end(), ' ');
        pos_ += N;
    }
private:
    std::size_t avail(std::size_t n) const { return pos_ >= len_ ? 0 : std::min(n, len_ - pos_); }
    const char* at() const { return p_ + std::min(pos_, len_); }
    template <class T>
    T num() {
        T v{};
        if (pos_ + sizeof(T) <= len_) {
            v = bytes_detail::Get<T>(p_ + pos_);
        } else {
            char b[sizeof(T)] = {};
            std::memcpy(b, at(), avail(sizeof(T)));
            v = bytes_detail::Get<T>(b);
        }
        pos_ += sizeof(T);
        return v;
    }
    const char* p_ = nullptr;
    std::size_t len_ = 0, pos_ = 0;
    int damagedAmounts_ = 0;
    std::string own_;
};

// The number fields of a layout's writers (FieldWriter, FieldPatcher): each value goes to the
// writer's own num(), as its bytes.
template <class Writer>
class NumberFieldWriter {
public:
    void i16(std::int16_t v) { self().num(v); }
    void i32(std::int32_t v) { self().num(v); }
    void f32(float v) { self().num(v); }
    void f64(double v) { self().num(v); }
    void money(Money m) { self().num(m.raw()); }
    void date(DateTime d) { self().num(d.serial); }

private:
    Writer& self() { return static_cast<Writer&>(*this); }
};

// Appends each field's bytes.
class FieldWriter : public NumberFieldWriter<FieldWriter> {
    friend class NumberFieldWriter<FieldWriter>;
public:
    explicit FieldWriter(std::size_t reserve = 0) { buf_.reserve(reserve); }
    // Padded with blanks / cut.
    void str(std::string_view s, std::size_t width) {
        const std::size_t n = std::min(s.size(), width);
        buf_.append(s.data(), n);
        if (n < width) buf_.append(width - n, ' ');
    }
    // The bytes as they are (not padded or cut to `n`).
    void bytes(std::string_view raw, std::size_t /*n*/) { buf_.append(raw); }
    template <std::size_t N>
    void chars(const std::array<char, N>& a) { buf_.append(a.data(), N); }
    std::string take() { return std::move(buf_); }
private:
    template <class T>
    void num(T v) {
        char b[sizeof(T)];
        bytes_detail::Put(b, v);
        buf_.append(b, sizeof(T));
    }
    std::string buf_;
};

// Writes each field over a record's bytes in place (a buffer of the record's length): the
// encoding of EncodeRecord without a string of its own. Nothing is written past the end.
class FieldPatcher : public NumberFieldWriter<FieldPatcher> {
    friend class NumberFieldWriter<FieldPatcher>;
public:
    FieldPatcher(char* out, std::size_t length) : p_(out), len_(length) {}
    void str(std::string_view s, std::size_t width) {
        const std::size_t room = roomFor(width);
        const std::size_t n = std::min(s.size(), room);
        std::memcpy(at(), s.data(), n);
        std::memset(at() + n, ' ', room - n);
        pos_ += width;
    }
    void bytes(std::string_view raw, std::size_t /*n*/) {
        std::memcpy(at(), raw.data(), roomFor(raw.size()));
        pos_ += raw.size();
    }
    template <std::size_t N>
    void chars(const std::array<char, N>& a) {
        std::memcpy(at(), a.data(), roomFor(N));
        pos_ += N;
    }
    // Bytes the layout wrote (or would have written past the end).
    std::size_t size() const { return pos_; }
private:
    std::size_t roomFor(std::size_t n) const { return pos_ >= len_ ? 0 : std::min(n, len_ - pos_); }
    char* at() const { return p_ + std::min(pos_, len_); }
    template <class T>
    void num(T v) {
        char b[sizeof(T)];
        bytes_detail::Put(b, v);
        std::memcpy(at(), b, roomFor(sizeof(T)));
        pos_ += sizeof(T);
    }
    char* p_;
    std::size_t len_, pos_ = 0;
};

// A record from its bytes: cut to Rec::Length, or filled up to it with `fill` when short.
template <class Rec>
Rec DecodeRecord(std::string_view raw, char fill = '\0') {
    Rec rec;
    FieldReader r(raw, Rec::Length, fill);
    Rec::layout(rec, r);
    return rec;
}

template <class Rec>
std::string EncodeRecord(const Rec& rec) {
    FieldWriter w(Rec::Length);
    Rec::layout(rec, w);
    return w.take();
}

// The same, and how many of its amounts lay beyond any school's (each read as 0): a damaged
// record when above 0.
template <class Rec>
Rec DecodeRecord(std::string_view raw, char fill, int& damagedAmounts) {
    Rec rec;
    FieldReader r(raw, Rec::Length, fill);
    Rec::layout(rec, r);
    damagedAmounts = r.damagedAmounts();
    return rec;
}

// The record decoded into `rec`, whose strings keep their room (no allocation for a field
// that fits what the string already holds; none at all for a FixedText field).
// Returns how many of its amounts lay beyond any school's (each read as 0).
template <class Rec>
int DecodeRecordInto(std::string_view raw, Rec& rec, char fill = '\0') {
    FieldReader r(raw, Rec::Length, fill);
    Rec::layout(rec, r);
    return r.damagedAmounts();
}

// The record encoded over `out` (Rec::Length bytes) in place; true when its fields filled
// exactly that length.
template <class Rec>
bool EncodeRecordTo(const Rec& rec, char* out) {
    FieldPatcher w(out, Rec::Length);
    Rec::layout(rec, w);
    return w.size() == Rec::Length;
}

}  // namespace quill
