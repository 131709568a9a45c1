// Sorting the working lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Sort.h"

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

}  // namespace
}  // namespace quill
