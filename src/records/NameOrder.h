#pragma once
// Students and families in name order: the names compared in capitals over their first 30
// characters (shorter names padded with blanks), records of equal names in file order.
#include <cstddef>
#include <vector>

#include "books/StudentRecord.h"

namespace quill {

struct RunState;

// Indexes (from 0) of all the records, in name order.
std::vector<std::size_t> NameOrder(const std::vector<StudentRecord>& recs);
std::vector<std::size_t> NameOrder(const std::vector<FamilyRecord>& recs);
// The same order over some of the records only (indexes into `recs`, sorted in place).
void NameOrder(const std::vector<StudentRecord>& recs, std::vector<std::size_t>& among);
void NameOrder(const std::vector<FamilyRecord>& recs, std::vector<std::size_t>& among);

// Record numbers (from 1) of all the records, in name order.
std::vector<long> StudentNameOrder(const std::vector<StudentRecord>& students);
std::vector<long> FamilyNameOrder(const std::vector<FamilyRecord>& families);

// Record numbers (from 1) of the shared loaded students (families) in name order: the order
// the record displays keep when it covers every loaded record, else the names sorted as above.
std::vector<long> StudentNameOrder(RunState& rs);
std::vector<long> FamilyNameOrder(RunState& rs);

}  // namespace quill
