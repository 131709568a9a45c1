#pragma once
// Field-by-field packing of record buffers: little-endian, no padding. Record codecs use
// these and nothing else touches raw offsets.
#include <algorithm>
#include <bit>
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
    DateTime date() { return DateTime{f64()}; }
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

}  // namespace quill
