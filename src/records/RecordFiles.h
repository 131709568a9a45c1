#pragma once
// The student and family files of the location folder: opening them, finding a number's
// record, reading and writing records, ages, code definitions, the list of cities, and the
// saving of the shown student or family.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/RecordFile.h"
#include "records/StudentRecord.h"

namespace quill {

struct RunState;

// Opens STUDENTS.DAT of LocationFolder (creating it when missing) as the kept-open student
// file, sets StudentCount (whole records; a partial record at the end is reported and nothing
// is ever appended after it) and loads StudentNumbers in the same pass. A missing location
// folder takes the error-76 path (message, practice year, settings saved, program ends) and
// gives false.
bool OpenStudentFile(RunState& s);
// The same for the version-7 file "STUDENT.DAT" of 530-byte records (conversion only;
// StudentNumbers is left alone).
bool OpenOldStudentFile(RunState& s);
// Opens FAMILY.DAT, sets FamilyCount and loads FamilyNumbers.
bool OpenFamilyFile(RunState& s);

// Record number of the first record holding the number, 0 when none. Not found: with
// HandOverCode 64 silently; otherwise ShowStudentNotFound (naming the number) and NotFound = 1.
long StRecordNum(RunState& s, int number);
// Not found (HandOverCode not 64): ShowEntryProblem "Function FmRecordNum in SRD error".
long FmRecordNum(RunState& s, int number);

// Records by number, 1..count; nullopt outside (record 0 is never read).
std::optional<StudentRecord> ReadStudent(RunState& s, long recNo);
std::optional<FamilyRecord> ReadFamily(RunState& s, long recNo);
// Writes a record whole at 1..count + 1 (count + 1 appends and raises the count); keeps
// StudentNumbers / FamilyNumbers in step. False when refused or failed.
bool WriteStudent(RunState& s, long recNo, const StudentRecord& rec);
bool WriteFamily(RunState& s, long recNo, const FamilyRecord& rec);
// Every record in one read, into buffers of their own (CurrentStudent/CurrentFamily untouched).
std::vector<StudentRecord> ReadAllStudents(RunState& s);
std::vector<FamilyRecord> ReadAllFamilies(RunState& s);

// Age in whole years on `today` as text; "" when the birth date is unknown (0).
std::string CalculateAge(DateTime birthDate, DateTime today);

// The definitions of the codes, in table order, each trimmed and followed by one blank.
std::string GetCodeDefinitions(std::string_view studentCodes, const std::array<std::string, 55>& table);

// Rewrites "Cities.txt" of the location folder from the student file.
bool RebuildCitiesList(RunState& s);
// The text of "Cities.txt" for these students: each city and postal code once (trimmed,
// compared without regard to case), in file order; blank pairs left out.
std::string CitiesListText(const std::vector<StudentRecord>& students);

// The most records a student or family file may hold: their numbers run from 1 to 32,000.
// A longer file is refused when it is opened (said, naming the file; nothing is read).
inline constexpr std::int64_t MaxNumberedRecords = 32000;
void ReportOversizedRecordFile(RunState& s, const RecordFile& f);

// Says once, when a kept-open record file is opened, that it ends in a partial record.
void ReportPartialRecord(RunState& s, const RecordFile& f);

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

// Writes the shown student at StudentRecNo from the window's fields and the shown student's
// values; nothing when StudentCount is 0 or RecordChanged is not -1. Measurement fields that
// begin with "--" are emptied in `f` first. Leaves CurrentStudent as saved, RecordChanged 0.
// Error 75 (the file may not be written): logs "1" to Err75.tmp, says so, ends the program.
bool SaveCurrentStudent(RunState& s, StudentFields& f);
// Writes the shown family at FamilyRecNo from a fresh record; nothing when FamilyCount is 0
// or RecordChanged is not -1.
bool SaveCurrentFamily(RunState& s, const FamilyFields& f);

// The texts of the messages of this file (also used by tests).
std::string PathAccessErrorText(RunState& s);
inline constexpr const char* DataFileProblemText =
    "Quillastep has discovered and logged a data file problem.  The program will now shut down.  "
    "You should immediately run it again so that Quillastep can fix the problem.";

}  // namespace quill
