#pragma once
// The student, family, class and attendance data held while the program runs: the shown
// account, name orders and per-class tables (the files, their copies and number tables are the
// books': books/StudentFiles.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "core/RunState.h"

namespace quill {

struct RecordState {
    // Record buffers of the shown student and family.
    StudentRecord CurrentStudent;
    FamilyRecord CurrentFamily;
    // The shown student and family as their display read them or their last save wrote them,
    // with their record numbers. A save compares the display's values with these: a value the
    // display did not change is taken from the file, so that what another run wrote to the
    // account since (tuition, age, minutes, class counts, balances) is not written back over.
    StudentRecord StudentAsShown;
    long StudentAsShownRecNo = 0;
    FamilyRecord FamilyAsShown;
    long FamilyAsShownRecNo = 0;

    // Record numbers in name order.
    std::vector<int> StudentsByName;
    std::vector<int> FamiliesByName;

    // -1 from the first edit of a shown record until its save; 0 after; the class window and
    // attendance grid use 2 and 1 for their own states.
    int RecordChanged = 0;
    // Set to 1 by StRecordNum when a number is not on file.
    int NotFound = 0;
    int FocusedField = -1;
    int PanelMode = 0;
    // -1 while the family display waits for the member to drop, else 0.
    int MemberDropMode = 0;

    // The shown student (set by DisplayStudent, written back by SaveCurrentStudent).
    int StudentNumber = 0;
    long StudentRecNo = 0;
    int StudentListIndex = 0;
    std::array<std::int16_t, 26> StudentClasses{};   // [0] = count
    std::array<Money, 21> StudentBalances{};
    std::array<char, 21> StudentStatus{};
    std::string StudentFlags;                        // CardStatus
    int StudentMinutes = 0;
    DateTime StudentStatementDate;
    Money StudentStatementAmount;
    Money StudentClassTotal;
    bool StudentTempDeleted = false;
    std::array<std::string, 23> DisplayedFieldTexts{};
    bool DuplicateNamesChecked = false;
    std::string PendingStudentName;

    // The shown family (set by DisplayFamily, written back by SaveCurrentFamily).
    int FamilyNumber = 0;
    long FamilyRecNo = 0;
    std::array<std::int16_t, 6> FamilyMembers{};     // [1..5]
    // [0] = the classes of all members, [1..125] their class numbers (five members of 25 each).
    std::array<std::int16_t, 126> FamilyClasses{};
    std::array<Money, 21> FamilyBalances{};
    std::array<char, 21> FamilyStatus{};
    std::string ShownFamilyFlags;                    // FamilyFlags
    DateTime FamilyStatementDate;
    Money FamilyStatementAmount;
    std::array<std::string, 10> DisplayedFamilyTexts{};
    std::string PendingFamilyName;

    // Working list that the list windows sort with SortArray.
    std::vector<std::string> SortBuffer;

    // Made with the state: the shown student's and family's balances and letters follow what
    // a write through the books changed (records/ShownAccountFollower.cpp).
    void attach(RunState& rs);
};

// This part of the program's state.
inline RecordState& Records(RunState& rs) { return rs.part<RecordState>(); }

}  // namespace quill
