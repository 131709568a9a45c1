/*
 * Keeps the student and family files open in the run state, and beside each file its decoded
 * records, a table from account number to record, and a record count. Both kinds run through the
 * same templates, with KeptFile telling where the parts of each kind live. Opening a file fills
 * all the parts from one read, and writing a single record updates them together. Edits made in
 * the loaded records reach the disk later, by a write-back or when a hold is released. The
 * functions that take a folder instead of the run state work apart from the kept files.
 */
#include "books/StudentFiles.h"

#include <optional>
#include <string>
#include <utility>

#include "books/Books.h"
#include "common/Files.h"
#include "core/DamagedAmounts.h"
#include "core/MainConfig.h"
#include "core/RunState.h"

namespace quill {

namespace {

// Opens one of the kept-open files and sets its count; says what it found. A year name that
// would lead outside the data root counts as a missing location folder; a student or family
// file longer than its numbers can reach is refused before anything is read.
FileOutcome OpenKept(RunState& s, RecordFile& file, std::string_view name, std::size_t length, long& count) {
    // Zeroed before anything can fail, so a refused or missing file leaves a count of 0 and not
    // that of the file open before.
    count = 0;
    if (!YearNameStaysInRoot(s.ActiveYear)) {
        file.close();
        FileOutcome out;
        out.problem = FileProblem::FolderMissing;
        out.path = s.LocationFolder;
        return out;
    }
    FileOutcome out = OpenRecordFileAt(file, s.LocationFolder, name, length);
    if (out && out.count > MaxNumberedRecords) {
        file.close();
        out.problem = FileProblem::TooManyRecords;
    }
    if (out) count = static_cast<long>(out.count);
    return out;
}

// The kept-open file, opened again when it is not (a test or a tool may call without start-up).
RecordFile* Kept(RunState& s, RecordFile& file, std::string_view name, std::size_t length) {
    // A file that is already open is returned as it is; the name and length matter only when it
    // has to be opened again.
    if (file.isOpen()) return &file;
    if (s.LocationFolder.empty()) return nullptr;
    // Opening here restores just the file handle. The count and the number table are not set, and
    // the caller gets nullptr without a reason, where OpenKept returns a FileOutcome.
    file = RecordFile(FindNoCasePath(s.LocationFolder, name), length);
    if (!file.open()) return nullptr;
    if (file.count() > MaxNumberedRecords) {
        file.close();
        return nullptr;
    }
    return &file;
}

// Where each kind of kept-open file lives in the run state.
template <class Rec> struct KeptFile;
// The templates below reach a kind's parts through these four functions. A further kind of record
// would need a specialization with the same four names, and a FileName and Length of its own.
template <> struct KeptFile<StudentRecord> {
    static RecordFile& file(RunState& s) { return BooksOf(s).Accounts.StudentFile; }
    static NumberTable& numbers(RunState& s) { return BooksOf(s).Accounts.StudentNumbers; }
    static LoadedRecords<StudentRecord>& loaded(RunState& s) { return BooksOf(s).Accounts.LoadedStudents; }
    static long& count(RunState& s) { return s.StudentCount; }
};
template <> struct KeptFile<FamilyRecord> {
    static RecordFile& file(RunState& s) { return BooksOf(s).Accounts.FamilyFile; }
    static NumberTable& numbers(RunState& s) { return BooksOf(s).Accounts.FamilyNumbers; }
    static LoadedRecords<FamilyRecord>& loaded(RunState& s) { return BooksOf(s).Accounts.LoadedFamilies; }
    static long& count(RunState& s) { return s.FamilyCount; }
};

template <class Rec>
RecordFile* FileOf(RunState& s) {
    return Kept(s, KeptFile<Rec>::file(s), Rec::FileName, Rec::Length);
}

// The records the last read found holding an amount beyond any school's, noted as damaged.
template <class Rec>
void NoteDamaged(RunState& s) {
    using K = KeptFile<Rec>;
    // The loaded records are indexed from 0 and file records from 1, so index 4 is noted as record
    // 5.
    for (std::uint32_t i : K::loaded(s).takeDamaged()) NoteDamagedAmount(s, K::file(s).path(), static_cast<std::int64_t>(i) + 1);
}

// Opens the kept-open file and loads its number table in the same pass.
template <class Rec>
FileOutcome OpenWithNumbers(RunState& s) {
    using K = KeptFile<Rec>;
    // Cleared before the open, so that after a failure no lookup finds a record number from the
    // file used before.
    K::numbers(s).clear();
    FileOutcome out = OpenKept(s, K::file(s), Rec::FileName, Rec::Length, K::count(s));
    if (!out) return out;
    // The one read of the file: its decoded copy, and the number table from it.
    K::loaded(s).readAgain();
    const std::vector<Rec>& recs = K::loaded(s).load(K::file(s));
    NoteDamaged<Rec>(s);
    std::vector<int> numbers;
    numbers.reserve(recs.size());
    for (const auto& r : recs) numbers.push_back(r.Number);
    // The numbers go in file order, entry 0 for record 1. When records 3 and 8 both hold number
    // 50, find therefore gives 3.
    K::numbers(s).assign(std::move(numbers));
    return out;
}

template <class Rec>
std::optional<Rec> ReadOne(RunState& s, long recNo) {
    RecordFile* f = FileOf<Rec>(s);
    // The lookups return 0 for an unknown number, so their result can be passed straight in and
    // gives nullopt.
    if (!f || recNo < 1) return std::nullopt;
    auto raw = f->read(recNo);
    if (!raw) return std::nullopt;
    return Rec::decode(*raw);
}

// Writes the record and keeps the number table and the count in step.
template <class Rec>
bool WriteOne(RunState& s, long recNo, const Rec& rec) {
    using K = KeptFile<Rec>;
    RecordFile* f = FileOf<Rec>(s);
    if (!f || recNo < 1) return false;
    // The disk comes first: if this write fails, the loaded copy, the number table and the count
    // still describe the file as it was.
    if (!f->write(recNo, rec.encode())) return false;
    K::loaded(s).wrote(*f, recNo, rec);
    NumberTable& numbers = K::numbers(s);
    // Keep the table whole when someone else loaded it short.
    while (numbers.count() < recNo - 1) numbers.append(0);
    // NumberTable::set ignores a record more than one past its end, which is why the gap is filled
    // first. With 3 numbers held and record 6 written, zeros go in for 4 and 5, and then 6 is
    // appended.
    numbers.set(recNo, rec.Number);
    // Taken from the file rather than counted up, because the write may have replaced a record or
    // added one.
    K::count(s) = static_cast<long>(f->count());
    return true;
}

template <class Rec>
std::vector<Rec>& LoadedOf(RunState& s) {
    using K = KeptFile<Rec>;
    RecordFile* f = FileOf<Rec>(s);
    if (!f) {
        // Without a usable file the copy is emptied, so the caller gets a valid reference but no
        // records left from an earlier load.
        K::loaded(s).clear();
        return K::loaded(s).records();
    }
    std::vector<Rec>& recs = K::loaded(s).load(*f);
    NoteDamaged<Rec>(s);
    return recs;
}

template <class Rec>
long WriteBackOf(RunState& s) {
    using K = KeptFile<Rec>;
    RecordFile* f = FileOf<Rec>(s);
    if (!f) return 0;
    long n = K::loaded(s).writeBack(*f);
    // The count is read from the file again after the write-back, whatever number of records was
    // written.
    K::count(s) = static_cast<long>(f->count());
    return n;
}
// Rebuilds the record file without record `recNo`: the new file is written as `tmpName`, the
// old one copied to `copyName`, then the new one takes the file's name. Nothing is lost when
// a step fails: the old file stays in place until the last step.
bool RebuildWithout(RunState& rs, RecordFile& open, std::string_view fileName, const char* tmpName,
                    const char* copyName, std::size_t length, long recNo) {
    // On Windows an open handle can block the rename below, so the file is closed first. It is not
    // opened again here; Kept does that at the next use.
    open.close();
    const std::filesystem::path dat = FindNoCasePath(rs.LocationFolder, fileName);
    const std::filesystem::path tmp = FindNoCasePath(rs.LocationFolder, tmpName);
    std::optional<std::string> bytes = ReadWholeFile(dat);
    if (!bytes) return false;
    std::string kept;
    // Whole records only: 250 bytes at a length of 60 give 4 records, and the last 10 bytes are
    // not carried over. A recNo outside 1 to count matches no record, so all of them are kept and
    // the rebuild still goes through.
    const std::size_t count = bytes->size() / length;
    for (std::size_t k = 0; k < count; ++k)
        if (static_cast<long>(k + 1) != recNo) kept += bytes->substr(k * length, length);
    if (!WriteFileAtomic(tmp, kept)) return false;
    if (!CopyFileAtomic(dat, FindNoCasePath(rs.LocationFolder, copyName))) {
        std::error_code ec;
        // The data file is untouched at this point, so only the temporary file has to go. The
        // error code keeps a failed removal from throwing.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    // The rename replaces the data file in one step. If it fails, the old file remains, with the
    // temporary file and the copy beside it.
    std::filesystem::rename(tmp, dat, ec);
    return !ec;
}

}  // namespace

FileOutcome OpenStudentFile(RunState& s) { return OpenWithNumbers<StudentRecord>(s); }

FileOutcome OpenOldStudentFile(RunState& s) {
    BooksOf(s).Accounts.StudentNumbers.clear();   // the numbers of STUDENTS.DAT don't describe this file
    // Only the handle and the count are set here. No records are decoded, so StRecordNum returns 0
    // for as long as the number table stays empty.
    return OpenKept(s, BooksOf(s).Accounts.StudentFile, OldStudentRecord::FileName, OldStudentRecord::Length, s.StudentCount);
}

FileOutcome OpenFamilyFile(RunState& s) { return OpenWithNumbers<FamilyRecord>(s); }

long StRecordNum(RunState& s, int number) {
    long k = BooksOf(s).Accounts.StudentNumbers.find(number);
    // A hit beyond the current count is treated as not found: with StudentCount at 38, a number
    // first held by record 39 gives 0.
    return k > s.StudentCount ? 0 : k;
}

long FmRecordNum(RunState& s, int number) {
    long k = BooksOf(s).Accounts.FamilyNumbers.find(number);
    return k > s.FamilyCount ? 0 : k;
}

std::optional<StudentRecord> ReadStudent(RunState& s, long recNo) { return ReadOne<StudentRecord>(s, recNo); }
std::optional<FamilyRecord> ReadFamily(RunState& s, long recNo) { return ReadOne<FamilyRecord>(s, recNo); }

bool WriteStudent(RunState& s, long recNo, const StudentRecord& rec) { return WriteOne(s, recNo, rec); }
bool WriteFamily(RunState& s, long recNo, const FamilyRecord& rec) { return WriteOne(s, recNo, rec); }

// Returned by value: the caller gets its own copy, and edits to it don't reach the kept records.
std::vector<StudentRecord> ReadAllStudents(RunState& s) { return LoadedOf<StudentRecord>(s); }
std::vector<FamilyRecord> ReadAllFamilies(RunState& s) { return LoadedOf<FamilyRecord>(s); }

// Hands out the kept vector itself. An edit made through the reference has to be reported with
// MarkStudentChanged, or MarkFamilyChanged for a family, to be counted among the changes to write
// back.
std::vector<StudentRecord>& LoadedStudents(RunState& s) { return LoadedOf<StudentRecord>(s); }
std::vector<FamilyRecord>& LoadedFamilies(RunState& s) { return LoadedOf<FamilyRecord>(s); }
// Turns the record number into an index from 0. recNo must be at least 1, since 0 would wrap to
// the largest std::size_t.
void MarkStudentChanged(RunState& s, long recNo) { BooksOf(s).Accounts.LoadedStudents.markChanged(static_cast<std::size_t>(recNo - 1)); }
void MarkFamilyChanged(RunState& s, long recNo) { BooksOf(s).Accounts.LoadedFamilies.markChanged(static_cast<std::size_t>(recNo - 1)); }
long WriteBackStudents(RunState& s) { return WriteBackOf<StudentRecord>(s); }
long WriteBackFamilies(RunState& s) { return WriteBackOf<FamilyRecord>(s); }

namespace {
template <class Rec>
void ReleaseOf(RunState& s, WriteFailures* failures) {
    using K = KeptFile<Rec>;
    LoadedRecords<Rec>& loaded = K::loaded(s);
    // A release without a hold before it does nothing.
    if (!loaded.held()) return;
    RecordFile* f = FileOf<Rec>(s);
    if (!f) {
        // The pending changes are counted before the clear, because they can't be written without
        // a file. The path comes from the kept file object, as f is null here.
        if (loaded.pending() > 0 && failures) failures->add(K::file(s).path());
        loaded.clear();
        loaded.release(K::file(s));
        return;
    }
    const auto [pending, written] = loaded.release(*f);
    // Fewer records written than pending means some changes did not reach the disk; the file is
    // then added once, not once per record.
    if (written < pending && failures) failures->add(f->path());
    K::count(s) = static_cast<long>(f->count());
}
}  // namespace

// One call holds both kinds, but each is released by its own function, so a caller has to make
// both release calls.
void HoldStudentAndFamilyWriteBacks(RunState& s) {
    BooksOf(s).Accounts.LoadedStudents.hold();
    BooksOf(s).Accounts.LoadedFamilies.hold();
}

void ReleaseStudentWriteBacks(RunState& s, WriteFailures* failures) { ReleaseOf<StudentRecord>(s, failures); }
void ReleaseFamilyWriteBacks(RunState& s, WriteFailures* failures) { ReleaseOf<FamilyRecord>(s, failures); }

std::optional<std::filesystem::path> ReadyStudentFilePath(RunState& s) {
    // Going through FileOf opens the file if it was closed, and a path comes back only when that
    // works. StudentFilePath gives the path without opening anything.
    if (RecordFile* f = FileOf<StudentRecord>(s)) return f->path();
    return std::nullopt;
}
std::optional<std::filesystem::path> ReadyFamilyFilePath(RunState& s) {
    if (RecordFile* f = FileOf<FamilyRecord>(s)) return f->path();
    return std::nullopt;
}
std::filesystem::path StudentFilePath(RunState& s) { return BooksOf(s).Accounts.StudentFile.path(); }
std::filesystem::path FamilyFilePath(RunState& s) { return BooksOf(s).Accounts.FamilyFile.path(); }
// Looks in the location folder on disk, whether or not the kept file is open.
bool StudentFileExists(RunState& s) { return std::filesystem::exists(StudentFileIn(s.LocationFolder)); }

// Changes the file on disk and nothing else. The number table, loaded records and count still
// describe the file before the removal, so the caller has to bring them into line, for example by
// opening the file again with OpenStudentFile.
bool RemoveStudentRecord(RunState& s, long recNo) {
    return RebuildWithout(s, BooksOf(s).Accounts.StudentFile, StudentRecord::FileName, "STUDENTS.TMP", "CopyOfSTUDENTS.DAT",
                          StudentRecord::Length, recNo);
}

bool RemoveFamilyRecord(RunState& s, long recNo) {
    return RebuildWithout(s, BooksOf(s).Accounts.FamilyFile, FamilyRecord::FileName, "FAMILY.TMP", "CopyOfFAMILY.DAT",
                          FamilyRecord::Length, recNo);
}

std::filesystem::path StudentFileIn(const std::filesystem::path& folder) { return RecordFilePath<StudentRecord>(folder); }
std::filesystem::path FamilyFileIn(const std::filesystem::path& folder) { return RecordFilePath<FamilyRecord>(folder); }
std::filesystem::path OldStudentFileIn(const std::filesystem::path& folder) { return RecordFilePath<OldStudentRecord>(folder); }
std::int64_t StudentCountIn(const std::filesystem::path& folder) { return RecordCountOf<StudentRecord>(folder); }
std::int64_t OldStudentCountIn(const std::filesystem::path& folder) { return RecordCountOf<OldStudentRecord>(folder); }
bool ReplaceStudentFileIn(const std::filesystem::path& folder, std::string_view bytes) {
    return ReplaceRecordFile<StudentRecord>(folder, bytes);
}
std::vector<StudentRecord> ReadStudentFileAt(const std::filesystem::path& file) { return ReadAllRecords<StudentRecord>(file); }

NumberTable& StudentNumbers(RunState& s) { return BooksOf(s).Accounts.StudentNumbers; }
NumberTable& FamilyNumbers(RunState& s) { return BooksOf(s).Accounts.FamilyNumbers; }
std::uint64_t LoadedStudentsVersion(RunState& s) { return BooksOf(s).Accounts.LoadedStudents.version(); }

}  // namespace quill
