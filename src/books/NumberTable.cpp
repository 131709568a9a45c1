#include "books/NumberTable.h"

namespace quill {

namespace {
constexpr int Offset = 32768;
constexpr int Span = 65536;
bool inRange(int n) { return n >= -Offset && n < Offset; }
}  // namespace

int NumberTable::operator[](long recNo) const {
    if (recNo < 1 || recNo > count()) return 0;
    return numbers_[static_cast<std::size_t>(recNo - 1)];
}

void NumberTable::clear() {
    numbers_.clear();
    dirty_ = true;
}

void NumberTable::assign(std::vector<int> numbersByRecord) {
    numbers_ = std::move(numbersByRecord);
    dirty_ = true;
}

void NumberTable::set(long recNo, int number) {
    if (recNo < 1 || recNo > count() + 1) return;
    if (recNo == count() + 1) {
        numbers_.push_back(number);
        // An appended record only matters to the index when its number is new.
        if (!dirty_ && inRange(number) && first_[static_cast<std::size_t>(number + Offset)] == 0)
            first_[static_cast<std::size_t>(number + Offset)] = static_cast<std::int32_t>(recNo);
        return;
    }
    int& held = numbers_[static_cast<std::size_t>(recNo - 1)];
    const int old = held;
    if (old == number) return;   // the index stays as it is
    held = number;
    if (dirty_) return;
    // The index in place: the new number may now be first at this record; the old number's
    // first record is only lost when it was this one (then the index is rebuilt when needed).
    if (inRange(number)) {
        std::int32_t& f = first_[static_cast<std::size_t>(number + Offset)];
        if (f == 0 || f > recNo) f = static_cast<std::int32_t>(recNo);
    }
    if (inRange(old) && first_[static_cast<std::size_t>(old + Offset)] == recNo) dirty_ = true;
}

void NumberTable::removeRecord(long recNo) {
    if (recNo < 1 || recNo > count()) return;
    numbers_.erase(numbers_.begin() + (recNo - 1));
    dirty_ = true;
}

void NumberTable::reindex() const {
    first_.assign(Span, 0);
    for (std::size_t i = numbers_.size(); i-- > 0;) {
        int n = numbers_[i];
        if (inRange(n)) first_[static_cast<std::size_t>(n + Offset)] = static_cast<std::int32_t>(i + 1);
    }
    dirty_ = false;
}

long NumberTable::find(int number) const {
    if (!inRange(number) || numbers_.empty()) return 0;
    if (dirty_) reindex();
    return first_[static_cast<std::size_t>(number + Offset)];
}

}  // namespace quill
