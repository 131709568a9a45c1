#pragma once
// Sorting of the program's working lists.
#include <algorithm>
#include <vector>

namespace quill {

// Ascending, stable: equal items keep their order.
template <class T>
void SortArray(std::vector<T>& a) {
    std::stable_sort(a.begin(), a.end(), [](const T& x, const T& y) { return x < y; });
}

}  // namespace quill
