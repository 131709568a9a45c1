/*
 * Decodes little-endian numbers and text at a byte offset; the caller keeps numeric reads inside
 * the string.
 */
#pragma once
// Reading values back out of encoded record bytes, for golden-bytes tests.
#include <cstdint>
#include <cstring>
#include <string>

namespace quill::test {

inline std::int16_t I16At(const std::string& b, std::size_t off) {
    // Going through unsigned char stops a low byte of 0x80 or more from sign-extending over the
    // high byte: 0x80 0x01 gives 384.
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8));
}

inline std::int64_t I64At(const std::string& b, std::size_t off) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return static_cast<std::int64_t>(v);
}

inline double F64At(const std::string& b, std::size_t off) {
    std::uint64_t v = static_cast<std::uint64_t>(I64At(b, off));
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

inline std::string TextAt(const std::string& b, std::size_t off, std::size_t n) { return b.substr(off, n); }

}  // namespace quill::test
