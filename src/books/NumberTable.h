#pragma once
// The account number held by each record of a record file (StudentNumbers, FamilyNumbers),
// with an index from number to the first record holding it, so that a lookup costs no scan.
// Records are numbered from 1. A record keeping its number leaves the index alone; a changed
// number is put in place, and the index is rebuilt in one pass only when the number that moved
// away was the first of its kind.
#include <cstdint>
#include <vector>

namespace quill {

class NumberTable {
public:
    long count() const { return static_cast<long>(numbers_.size()); }
    bool empty() const { return numbers_.empty(); }
    // Number of record k (1..count), 0 outside that range.
    int operator[](long recNo) const;
    void clear();
    // numbersByRecord[0] is record 1.
    void assign(std::vector<int> numbersByRecord);
    // Sets record k's number; k = count + 1 appends.
    void set(long recNo, int number);
    void append(int number) { set(count() + 1, number); }
    // Takes record k out; the records after it move up one place.
    void removeRecord(long recNo);
    // First record holding the number, 0 when none.
    long find(int number) const;

private:
    void reindex() const;
    std::vector<int> numbers_;
    mutable std::vector<std::int32_t> first_;   // by number + 32768
    mutable bool dirty_ = true;
};

}  // namespace quill
