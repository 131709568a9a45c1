#pragma once
// Sorting of the program's working lists.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/Text1252.h"

namespace quill {

// Ascending, stable: equal items keep their order.
template <class T>
void SortArray(std::vector<T>& a) {
    std::stable_sort(a.begin(), a.end(), [](const T& x, const T& y) { return x < y; });
}

// The order of a list of texts compared in capitals (ToUpper1252), ascending; equal texts keep
// their order in the list: the order a stable sort on ToUpper1252 of each text gives, without
// a string per text. With a width, each text is first cut or padded with blanks to it.
class CapitalsOrder {
public:
    // textOf(i) gives text i (0 .. count-1) as something a std::string_view is made from.
    template <class TextOf>
    CapitalsOrder(std::size_t count, const TextOf& textOf, std::size_t width = 0) {
        // A string given by value would be gone before its view is read.
        static_assert(!std::is_same_v<decltype(textOf(std::size_t{})), std::string>,
                      "textOf must give a view or a reference to a text that outlives the call");
        at_.resize(count + 1);
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            at_[i] = total;
            total += width ? width : std::string_view(textOf(i)).size();
        }
        at_[count] = total;
        upper_.resize(total);
        const auto& capital = Upper1252Table();
        char* out = upper_.data();
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view t(textOf(i));
            if (width && t.size() > width) t = t.substr(0, width);
            for (char c : t) *out++ = static_cast<char>(capital[static_cast<unsigned char>(c)]);
            if (width && t.size() < width) out = std::fill_n(out, width - t.size(), ' ');
        }
        sort(count);
    }
    // Indexes of the texts, in order.
    const std::vector<std::uint32_t>& order() const { return order_; }
    // Text i in capitals (padded or cut when a width was given).
    std::string_view upper(std::size_t i) const { return std::string_view(upper_).substr(at_[i], at_[i + 1] - at_[i]); }

private:
    // The first 32 bytes of a text in capitals, as four big-endian words (zeros past its end),
    // its length and its place: a name field's whole text, so that comparing two keys rarely
    // needs the texts themselves (only texts longer than 32 that agree in their first 32).
    static constexpr std::size_t KeyBytes = 32;
    struct Key {
        std::uint64_t w[4];
        std::uint32_t length, i;
    };
    static std::uint64_t BigEndian(std::string_view t, std::size_t from) {
        std::uint64_t v = 0;
        if (from < t.size()) std::memcpy(&v, t.data() + from, std::min<std::size_t>(8, t.size() - from));
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }
    void sort(std::size_t count) {
        std::vector<Key> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view t = upper(i);
            keys[i] = {{BigEndian(t, 0), BigEndian(t, 8), BigEndian(t, 16), BigEndian(t, 24)},
                       static_cast<std::uint32_t>(t.size()), static_cast<std::uint32_t>(i)};
        }
        std::vector<Key> spare(count);
        sortRange(keys.data(), spare.data(), count, 0);
        order_.resize(count);
        for (std::size_t k = 0; k < count; ++k) order_[k] = keys[k].i;
    }
    // As std::string compares the texts, then by place in the list: texts whose first 32
    // bytes agree differ in what follows, and the shorter (a prefix padded with zeros in its
    // key) comes first.
    bool before(const Key& a, const Key& b) const {
        for (int k = 0; k < 4; ++k)
            if (a.w[k] != b.w[k]) return a.w[k] < b.w[k];
        if (a.length > KeyBytes && b.length > KeyBytes) {
            const int c = upper(a.i).substr(KeyBytes).compare(upper(b.i).substr(KeyBytes));
            if (c != 0) return c < 0;
        } else if (a.length != b.length) {
            return a.length < b.length;
        }
        return a.i < b.i;
    }
    static unsigned ByteOf(const Key& k, std::size_t at) {
        return static_cast<unsigned>(k.w[at / 8] >> (56 - 8 * (at % 8))) & 0xFF;
    }
    // Keys [a, a + n) put in order, all agreeing in their first `at` key bytes: distributed
    // by their byte `at` (bytes all of them share are passed over), each group then on its
    // own; a small group, or keys alike in all 32 bytes, by comparing them whole.
    void sortRange(Key* a, Key* spare, std::size_t n, std::size_t at) const {
        constexpr std::size_t Small = 48;
        for (;;) {
            if (n < Small || at == KeyBytes) {
                std::sort(a, a + n, [this](const Key& x, const Key& y) { return before(x, y); });
                return;
            }
            if (at % 8 == 0 && std::all_of(a + 1, a + n, [&](const Key& k) { return k.w[at / 8] == a[0].w[at / 8]; })) {
                at += 8;
                continue;
            }
            std::size_t counts[256] = {};
            for (std::size_t k = 0; k < n; ++k) ++counts[ByteOf(a[k], at)];
            if (counts[ByteOf(a[0], at)] == n) {
                ++at;
                continue;
            }
            std::size_t starts[256];
            for (std::size_t b = 0, sum = 0; b < 256; ++b) starts[b] = sum, sum += counts[b];
            for (std::size_t k = 0; k < n; ++k) spare[starts[ByteOf(a[k], at)]++] = a[k];
            std::copy(spare, spare + n, a);
            for (std::size_t b = 0, from = 0; b < 256; from += counts[b], ++b)
                if (counts[b] > 1) sortRange(a + from, spare + from, counts[b], at + 1);
            return;
        }
    }
    std::string upper_;
    std::vector<std::size_t> at_;
    std::vector<std::uint32_t> order_;
};

}  // namespace quill
