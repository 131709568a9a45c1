// Sorting the working lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "common/Sort.h"
#include "common/Text1252.h"

namespace quill {
namespace {

TEST(SortArrayTest, AscendingByCharacterCodeAndStable) {
    std::vector<std::string> texts{"b", "A", "a"};
    SortArray(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "a", "b"}));
    std::vector<std::string> one{"z"};
    SortArray(one);
    EXPECT_EQ(one, std::vector<std::string>{"z"});
    std::vector<int> numbers{10, -2, 3, 3, 0};
    SortArray(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{-2, 0, 3, 3, 10}));
}

// A school's worth of names: numbered ones sharing their first 16 characters, others that
// differ from their first letter, names met twice in other capitals, names that are another's
// beginning, names longer than 32 characters that agree in their first 32.
std::vector<std::string> ManyNames() {
    std::vector<std::string> names;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000u; };
    for (int i = 0; i < 3000; ++i) {
        switch (next() % 6) {
        case 0: names.push_back("Student, Number " + std::to_string(next() * 7 + 1)); break;
        case 1: names.push_back(std::string(1, static_cast<char>('a' + next() % 26)) + "ane, " + std::to_string(next())); break;
        case 2: names.push_back(std::string(1, static_cast<char>('A' + next() % 3)) + std::string(1, static_cast<char>('a' + next() % 3))); break;
        case 3: names.push_back("STUDENT, NUMBER 12345678901234567 " + std::to_string(next() % 40)); break;
        case 4: names.push_back(names.empty() ? "x" : names[next() % names.size()]); break;
        default: names.push_back(std::string(static_cast<std::size_t>(next() % 3), ' ') + "\xe9" + std::to_string(next() % 50)); break;
        }
        if (next() % 4 == 0) std::transform(names.back().begin(), names.back().end(), names.back().begin(), [](char c) { return static_cast<char>(c ^ 0x20 * (c >= 'a' && c <= 'z')); });
    }
    return names;
}

// The name lists' order: as a stable sort of the texts in capitals, however long the texts
// and wherever they first differ (names sharing their first 16 or 32 characters, a name that
// is another's beginning, NUL bytes, texts longer than a name field).
TEST(CapitalsOrderTest, SameOrderAsAStableSortInCapitals) {
    const std::string longA = "STUDENT, NUMBER 1234567890123456789 A", longB = "Student, Number 1234567890123456789 B";
    const std::vector<std::vector<std::string>> cases = {
        {"b", "A", "a", "B"},
        {"Student, Number 10", "Student, Number 9", "STUDENT, NUMBER 1", "student, number 10"},
        {"Student, Number 12345678901234 B", "Student, Number 12345678901234 A", "Student, Number 12345678901234"},
        {longB, longA, longA.substr(0, 32), longA + "!", longA},
        {std::string("AB\0", 3), "AB", std::string("AB\0\0", 4), "ab", std::string("AB\0C", 4)},
        {"", " ", "Zed", "", "\xe9t\xe9", "\xc9T\xc9"},
        ManyNames(),
    };
    for (const auto& texts : cases) {
        std::vector<std::uint32_t> want(texts.size());
        std::iota(want.begin(), want.end(), 0u);
        std::stable_sort(want.begin(), want.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return ToUpper1252(texts[a]) < ToUpper1252(texts[b]); });
        const CapitalsOrder got(texts.size(), [&](std::size_t i) -> const std::string& { return texts[i]; });
        EXPECT_EQ(got.order(), want) << texts.front();
        // Cut or padded to a field's width first.
        std::vector<std::uint32_t> wantPadded(texts.size());
        std::iota(wantPadded.begin(), wantPadded.end(), 0u);
        auto padded = [&](std::uint32_t i) {
            std::string t = ToUpper1252(texts[i]).substr(0, 20);
            return t + std::string(20 - t.size(), ' ');
        };
        std::stable_sort(wantPadded.begin(), wantPadded.end(), [&](std::uint32_t a, std::uint32_t b) { return padded(a) < padded(b); });
        const CapitalsOrder gotPadded(texts.size(), [&](std::size_t i) -> const std::string& { return texts[i]; }, 20);
        EXPECT_EQ(gotPadded.order(), wantPadded) << texts.front();
    }
}

}  // namespace
}  // namespace quill
