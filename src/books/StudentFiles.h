#pragma once
// The student and family files of the location folder (STUDENTS.DAT, FAMILY.DAT, and the
// version-7 STUDENT.DAT a conversion reads): kept open while the program runs, with their
// shared decoded copies and the number of each record. Every room reads and writes them here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "books/NumberTable.h"
#include "books/StudentRecord.h"
#include "common/LoadedRecords.h"
#include "common/RecordFile.h"

namespace quill {

struct RunState;

// The kept-open student and family files, their decoded copies and number tables (a member of
// Books; dropped with the location).
struct AccountFiles {
    RecordFile StudentFile;
    RecordFile FamilyFile;
    // Their decoded copies, read once and shared by start-up's passes and the main window.
    LoadedRecords<StudentRecord> LoadedStudents;
    LoadedRecords<FamilyRecord> LoadedFamilies;
    // Number of each record, with an index from number to record (StRecordNum, FmRecordNum).
    NumberTable StudentNumbers;
    NumberTable FamilyNumbers;
};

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

// The path of the kept-open file, opened again when it is not; nullopt when it cannot be.
std::optional<std::filesystem::path> ReadyStudentFilePath(RunState& s);
std::optional<std::filesystem::path> ReadyFamilyFilePath(RunState& s);
// The path of the kept student / family file as it was last opened (empty before).
std::filesystem::path StudentFilePath(RunState& s);
std::filesystem::path FamilyFilePath(RunState& s);
// True when the location folder holds a student file.
bool StudentFileExists(RunState& s);

// The number of each record and the index from number to record.
NumberTable& StudentNumbers(RunState& s);
NumberTable& FamilyNumbers(RunState& s);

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

// Rebuilds the file without record `recNo` (a permanent deletion): the new file is written as
// "STUDENTS.TMP" / "FAMILY.TMP", the old one copied to "CopyOfSTUDENTS.DAT" / "CopyOfFAMILY.DAT",
// then the new one takes the file's name. The kept file is closed first (the caller opens it
// again). False when a step failed; the old file stays in place until the last step.
bool RemoveStudentRecord(RunState& s, long recNo);
bool RemoveFamilyRecord(RunState& s, long recNo);

// The shared decoded copies of the student and family files (read once, again only when the
// file changed on disk; empty without a file). Passes change records in them, mark them
// (record numbers from 1) and write the marked records back in one pass per file: runs of
// neighbouring records in one write each, or the file rewritten through a temporary file when
// most records changed. Passes do not change record numbers.
std::vector<StudentRecord>& LoadedStudents(RunState& s);
std::vector<FamilyRecord>& LoadedFamilies(RunState& s);
// Changes each time the student copy is read again or changed (LoadedRecords::version).
std::uint64_t LoadedStudentsVersion(RunState& s);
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

// The student or family file of a location folder (the active one, or another year's or
// location's), found without regard to case.
std::filesystem::path StudentFileIn(const std::filesystem::path& folder);
std::filesystem::path FamilyFileIn(const std::filesystem::path& folder);
// The version-7 student file of a location folder, which the conversion reads.
std::filesystem::path OldStudentFileIn(const std::filesystem::path& folder);
// Whole records in the folder's student / version-7 student file (0 when missing; the file is
// not made).
std::int64_t StudentCountIn(const std::filesystem::path& folder);
std::int64_t OldStudentCountIn(const std::filesystem::path& folder);
// Replaces the folder's student file with these bytes (whole records) through a temporary file.
bool ReplaceStudentFileIn(const std::filesystem::path& folder, std::string_view bytes);
// Every record of a student file other than the kept one, in one read (none when it is
// missing or cannot be opened).
std::vector<StudentRecord> ReadStudentFileAt(const std::filesystem::path& file);

// The most records a student or family file may hold: their numbers run from 1 to 32,000.
// A longer file is refused when it is opened (nothing is read).
inline constexpr std::int64_t MaxNumberedRecords = 32000;

}  // namespace quill
