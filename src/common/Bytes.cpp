/*
 * Turns numbers and text into little-endian record bytes and back, and bytes into hexadecimal text
 * and back. The writer's number methods go through PutLe, and the reader's through take and then
 * GetLe, so byte order is settled in two places and running past the end in one.
 */
#include "common/Bytes.h"

#include <cstring>

namespace quill {

namespace {

template <class T>
void PutLe(std::string& buf, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
    buf.append(reinterpret_cast<const char*>(b), sizeof(T));
}

// Missing bytes count as zero: a single byte 05 read as a 16-bit number gives 5.
template <class T>
T GetLe(std::string_view raw) {
    unsigned char b[sizeof(T)] = {};
    std::memcpy(b, raw.data(), raw.size() < sizeof(T) ? raw.size() : sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

}  // namespace

void ByteWriter::i16(std::int16_t v) { PutLe(buf_, v); }
void ByteWriter::i32(std::int32_t v) { PutLe(buf_, v); }
void ByteWriter::i64(std::int64_t v) { PutLe(buf_, v); }
void ByteWriter::f32(float v) { PutLe(buf_, v); }
void ByteWriter::f64(double v) { PutLe(buf_, v); }

// Exactly `width` bytes are added: "AB" in 4 becomes "AB" and two blanks, "ABCDE" becomes "ABCD".
void ByteWriter::str(std::string_view s, std::size_t width) {
    std::string_view cut = s.substr(0, width);
    buf_.append(cut);
    buf_.append(width - cut.size(), ' ');
}

void ByteWriter::bytes(std::string_view raw) { buf_.append(raw); }

std::string_view ByteReader::take(std::size_t n) {
    std::size_t start = pos_ < data_.size() ? pos_ : data_.size();
    std::size_t avail = data_.size() - start;
    // Moves on by the full n even when fewer bytes are left, which is how ok() learns of it. With
    // 10 bytes and the position at 8, i32 gets 2 bytes and leaves the position at 12.
    pos_ += n;
    return data_.substr(start, n < avail ? n : avail);
}

std::int16_t ByteReader::i16() { return GetLe<std::int16_t>(take(2)); }
std::int32_t ByteReader::i32() { return GetLe<std::int32_t>(take(4)); }
std::int64_t ByteReader::i64() { return GetLe<std::int64_t>(take(8)); }
float ByteReader::f32() { return GetLe<float>(take(4)); }
double ByteReader::f64() { return GetLe<double>(take(8)); }

std::string ByteReader::str(std::size_t width) {
    std::string s(take(width));
    s.append(width - s.size(), ' ');
    return s;
}

std::string HexOf(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Lower-case digits are refused too. On false `out` may already hold the bytes before the bad
// pair, so use it only after true; "3F" gives 3 * 16 + 15 = 63.
bool BytesOfHex(std::string_view hex, std::string& out) {
    auto v = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    if (hex.size() % 2) return false;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = v(hex[i]), lo = v(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

}  // namespace quill
