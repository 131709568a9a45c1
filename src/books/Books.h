#pragma once
// The school's files as the program holds them while it runs: the record files kept open and
// their shared decoded copies. One part of the run-time state, reached through BooksOf().
#include "books/ClassRecord.h"
#include "common/LoadedRecords.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

struct Books {
    // CLASS.DAT, opened when the classes are first loaded, and its decoded copy.
    RecordFile ClassFile;
    LoadedRecords<ClassRecord> LoadedClasses;
};

// This part of the program's state.
inline Books& BooksOf(RunState& rs) { return rs.part<Books>(); }

}  // namespace quill
