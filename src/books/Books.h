#pragma once
// The school's files as the program holds them while it runs: the record files kept open and
// their shared decoded copies, and the listeners told of what a write changed. One part of the
// run-time state, reached through BooksOf().
#include <functional>
#include <utility>
#include <vector>

#include "books/ChargeRecord.h"
#include "books/ClassRecord.h"
#include "books/StudentFiles.h"
#include "common/LoadedRecords.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "core/RunState.h"

namespace quill {

// One category of an account as a write left it.
struct CategoryChange {
    int Category = 0;   // 1 to 20
    Money Balance;
    char Letter = 'Z';
};

// What a write changed: the account, and the categories it wrote.
struct AccountChange {
    AccountKind Kind = AccountKind::Student;
    int Number = 0;
    std::vector<CategoryChange> Categories;
};

struct Books {
    // STUDENTS.DAT and FAMILY.DAT, kept open, with their decoded copies and number tables.
    AccountFiles Accounts;
    // CLASS.DAT, opened when the classes are first loaded, and its decoded copy.
    RecordFile ClassFile;
    LoadedRecords<ClassRecord> LoadedClasses;
    // TRANS.DAT, kept open while the program runs (books/TransactionFile.h opens it).
    RecordFile TransFile;

    using AccountListener = std::function<void(const AccountChange&)>;
    // Adds a listener of account changes; the key stops it.
    int listen(AccountListener listener) {
        listeners_.emplace_back(++lastKey_, std::move(listener));
        return lastKey_;
    }
    void stopListening(int key) {
        std::erase_if(listeners_, [key](const auto& l) { return l.first == key; });
    }
    // Tells every listener what a write changed.
    void announce(const AccountChange& change) const {
        const auto listeners = listeners_;   // a listener may stop listening while it is told
        for (const auto& l : listeners) l.second(change);
    }

    // The files of the location closed and their copies dropped (a change of location); the
    // listeners stay.
    void forgetLocation() {
        Accounts.StudentFile.close();
        Accounts.FamilyFile.close();
        Accounts = AccountFiles{};
        ClassFile.close();
        ClassFile = RecordFile{};
        LoadedClasses = LoadedRecords<ClassRecord>{};
        TransFile.close();
        TransFile = RecordFile{};
    }

private:
    std::vector<std::pair<int, AccountListener>> listeners_;
    int lastKey_ = 0;
};

// This part of the program's state.
inline Books& BooksOf(RunState& rs) { return rs.part<Books>(); }

}  // namespace quill
