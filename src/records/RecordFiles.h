#pragma once
// The student and family files of the location folder: opening them, finding a number's
// record, reading and writing records, ages, code definitions, the list of cities, and the
// saving of the shown student or family.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "common/RecordFile.h"

namespace quill {

struct RunState;

// Opens the student file of LocationFolder (creating it when missing) as the kept-open student
// file, sets StudentCount (whole records; nothing is ever appended after a partial record at
// the end) and loads StudentNumbers in the same pass. The outcome says what was found: a
// missing location folder, a file that cannot be opened, a partial record; the caller reports
// it (core/FileProblems.h: ReportOpenOutcome).
FileOutcome OpenStudentFile(RunState& s);
// The same for the version-7 student file of 530-byte records (conversion only;
// StudentNumbers is left alone).
FileOutcome OpenOldStudentFile(RunState& s);
// Opens the family file, sets FamilyCount and loads FamilyNumbers.
FileOutcome OpenFamilyFile(RunState& s);

// Record number of the first record holding the number, 0 when none (the caller says so:
// records/windows/RecordProblems.h).
long StRecordNum(RunState& s, int number);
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

// The shared decoded copies of the student and family files (read once, again only when the
// file changed on disk; empty without a file). Passes change records in them, mark them
// (record numbers from 1) and write the marked records back in one pass per file: runs of
// neighbouring records in one write each, or the file rewritten through a temporary file when
// most records changed. Passes do not change record numbers.
std::vector<StudentRecord>& LoadedStudents(RunState& s);
std::vector<FamilyRecord>& LoadedFamilies(RunState& s);
void MarkStudentChanged(RunState& s, long recNo);
void MarkFamilyChanged(RunState& s, long recNo);
long WriteBackStudents(RunState& s);
long WriteBackFamilies(RunState& s);
// Between these two the write-backs of the student and family copies are held: passes change
// and mark records as usual, their write-backs write nothing (and count the marked records as
// written), and the release writes each file's changed records back in one pass. Several
// passes over the same records then write each file once. A file that took fewer records than
// were held is added to `failures` (when given).
void HoldStudentAndFamilyWriteBacks(RunState& s);
void ReleaseStudentWriteBacks(RunState& s, WriteFailures* failures = nullptr);
void ReleaseFamilyWriteBacks(RunState& s, WriteFailures* failures = nullptr);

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

// The most records a student or family file may hold: their numbers run from 1 to 32,000.
// A longer file is refused when it is opened (nothing is read).
inline constexpr std::int64_t MaxNumberedRecords = 32000;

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
