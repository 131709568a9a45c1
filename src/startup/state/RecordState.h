#pragma once
// The student, family, class and attendance data held while the program runs: the open record
// files, the shown account, name orders, number indexes and per-class tables. Owned by the
// record files code.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "records/NumberTable.h"
#include "records/StudentRecord.h"

namespace quill {

struct RecordState {
    // Files kept open while the program runs (file numbers 1, 6 and 8 of old):
    // STUDENTS.DAT, FAMILY.DAT and TRANS.DAT of the location folder.
    RecordFile StudentFile;
    RecordFile FamilyFile;
    RecordFile TransFile;

    // Record buffers of the shown student and family.
    StudentRecord CurrentStudent;
    FamilyRecord CurrentFamily;

    // Number of each record, with an index from number to record (StRecordNum, FmRecordNum).
    NumberTable StudentNumbers;
    NumberTable FamilyNumbers;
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
    std::array<std::int16_t, 51> FamilyClasses{};    // [0] = count, [1..50]
    std::array<Money, 21> FamilyBalances{};
    std::array<char, 21> FamilyStatus{};
    std::string ShownFamilyFlags;                    // FamilyFlags
    DateTime FamilyStatementDate;
    Money FamilyStatementAmount;
    std::array<std::string, 10> DisplayedFamilyTexts{};
    std::string PendingFamilyName;

    // CalculateAge: AgeBirthDate in, AgeYears out ("" when the birth date is unknown).
    DateTime AgeBirthDate;
    std::string AgeYears;
    // The code table of CODES.DAT, lines 1 to 54, and GetCodeDefinitions' result.
    std::array<std::string, 55> CodeDefinitions{};
    std::string StudentCodesText;

    // BuildCategoryLines: lines 1 to 20 and the total of the posted balances.
    std::array<std::string, 21> CategoryLines{};
    Money CategoryTotal;

    // Class comments (positions 0 to 250; empty beyond the file's last line).
    std::array<std::string, 251> ClassComments{};
    int ClassCommentCount = 0;

    // Per-class tables by class number (0 to 520).
    static constexpr int MaxClassNumber = 520;
    std::vector<std::string> ClassListText = std::vector<std::string>(MaxClassNumber + 1);
    std::vector<std::string> ClassSortLines = std::vector<std::string>(MaxClassNumber + 1);
    std::vector<int> ClassMinutes = std::vector<int>(MaxClassNumber + 1);
    std::vector<Money> ClassAmounts = std::vector<Money>(MaxClassNumber + 1);

    // Working list that the list windows sort with SortArray.
    std::vector<std::string> SortBuffer;
};

}  // namespace quill
