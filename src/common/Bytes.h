#pragma once
// Field-by-field packing of record buffers: little-endian, no padding. Record codecs use
// these and nothing else touches raw offsets.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"

namespace quill {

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
    Money money() { return Money::fromRaw(i64()); }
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
};

// A record's field list, written once and run in both directions. A record type declares
//
//   template <class Self, class IO> static void layout(Self& r, IO& io);
//
// and defines it in file order (io.i16(r.Number); io.str(r.Name, 30); for (auto& b : r.Balances)
// io.money(b); ...); DecodeRecord runs it with a FieldReader, EncodeRecord (Self const) with a
// FieldWriter.

// Reads each field into the reference it is given.
class FieldReader {
public:
    // The record's bytes, cut to `length` and filled up to it with `fill` when short.
    FieldReader(std::string_view raw, std::size_t length, char fill)
        : data_(Fitted(raw, length, fill)), r_(data_) {}
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    void i16(std::int16_t& v) { v = r_.i16(); }
    void i32(std::int32_t& v) { v = r_.i32(); }
    void f32(float& v) { v = r_.f32(); }
    void f64(double& v) { v = r_.f64(); }
    void money(Money& m) { m = r_.money(); }
    void date(DateTime& d) { d = r_.date(); }
    void str(std::string& s, std::size_t width) { s = r_.str(width); }
    // `n` bytes as they are stored.
    void bytes(std::string& s, std::size_t n) { s = r_.str(n); }
    template <std::size_t N>
    void chars(std::array<char, N>& a) {
        const std::string s = r_.str(N);
        std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(N), a.begin());
    }
private:
    static std::string Fitted(std::string_view raw, std::size_t length, char fill) {
        std::string s(raw.substr(0, length));
        s.resize(length, fill);
        return s;
    }
    std::string data_;
    ByteReader r_;
};

// Appends each field's bytes.
class FieldWriter {
public:
    explicit FieldWriter(std::size_t reserve = 0) : w_(reserve) {}
    void i16(std::int16_t v) { w_.i16(v); }
    void i32(std::int32_t v) { w_.i32(v); }
    void f32(float v) { w_.f32(v); }
    void f64(double v) { w_.f64(v); }
    void money(Money m) { w_.money(m); }
    void date(DateTime d) { w_.date(d); }
    void str(std::string_view s, std::size_t width) { w_.str(s, width); }
    // The bytes as they are (not padded or cut to `n`).
    void bytes(std::string_view raw, std::size_t /*n*/) { w_.bytes(raw); }
    template <std::size_t N>
    void chars(const std::array<char, N>& a) { w_.bytes(std::string_view(a.data(), N)); }
    std::string take() { return w_.take(); }
private:
    ByteWriter w_;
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

}  // namespace quill
