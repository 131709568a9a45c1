#pragma once
// The rules over the student and family files (the files themselves are the books':
// books/StudentFiles.h): ages, code definitions, the list of cities, the tidy of temporarily
// deleted students, and the saving of the shown student or family.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/StudentFiles.h"
#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/RecordFile.h"

namespace quill {

struct RunState;

// The main window's tidy of the shared student copy: every slot of a temporarily deleted
// student's classes cleared (records 1 to `upTo`, all when 0) and written back in one pass.
struct StudentTidyCounts {
    long cleared = 0;   // records written back
    long active = 0;    // students less the temporarily deleted ones
};
StudentTidyCounts ClearClassesOfTempDeleted(RunState& s, long upTo);

// Age in whole years on `today` as text; "" when the birth date is unknown (0).
std::string CalculateAge(DateTime birthDate, DateTime today);

// The definitions of the codes, in table order, each trimmed and followed by one blank.
std::string GetCodeDefinitions(std::string_view studentCodes, const std::array<std::string, 55>& table);

// Rewrites "Cities.txt" of the location folder from the student file.
bool RebuildCitiesList(RunState& s);
// The text of "Cities.txt" for these students: each city and postal code once (trimmed,
// compared without regard to case), in file order; blank pairs left out.
std::string CitiesListText(const std::vector<StudentRecord>& students);

// A stored text field as the record displays show it: without trailing blanks (or zero bytes).
std::string ShownText(std::string_view stored);

// What the Student Record Display holds for the shown student.
struct StudentFields {
    std::string Name;                        // cboName's text
    std::array<std::string, 23> Fields{};    // txtSRD(0..22)
    std::string AgeCaption;                  // lblAge
    std::string FamilyNumberCaption;         // lblFamilyNumber
};

// What the Family Record Display holds for the shown family.
struct FamilyFields {
    std::string Name;                        // cboName's text
    std::array<std::string, 10> Fields{};    // txtFRD(0..9)
    std::string ClassCountCaption;           // the family's class count
    std::string TotalMinutesCaption;         // lblTotalFamilyMinutes
};

// A save: `saved` when the record was written; otherwise `outcome` says why not (None when
// there was nothing to save; CannotOpen, CannotWrite for a file that may not be written,
// WriteFailed with errno).
struct SaveResult {
    bool saved = false;
    FileOutcome outcome;
    explicit operator bool() const { return saved; }
};

// Writes the shown student at StudentRecNo from the window's fields and the shown student's
// values; nothing when StudentCount is 0 or RecordChanged is not -1. Measurement fields that
// begin with "--" are emptied in `f` first. A field that shows what the record holds (its
// text without trailing blanks, the tuition as "###0.00", the birth date in DateFormat) keeps
// the stored bytes, and a record that comes out the same is not written at all. Leaves
// CurrentStudent as saved, RecordChanged 0.
SaveResult SaveCurrentStudent(RunState& s, StudentFields& f);
// Writes the shown family at FamilyRecNo from a fresh record; nothing when FamilyCount is 0
// or RecordChanged is not -1.
SaveResult SaveCurrentFamily(RunState& s, FamilyFields& f);

}  // namespace quill
