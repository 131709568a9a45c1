#include "records/RecordFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordState.h"

namespace quill {

namespace {

constexpr std::size_t OldStudentLength = 530;

// Error 76: the location folder is gone. Say so, switch to the practice year, save, end.
void FolderMissing(RunState& s) {
    s.ui().message(PathAccessErrorText(s), MsgButtons::OK, MsgIcon::Error, "Path/File Access Error - Help");
    s.ActiveYear = "0000-00";
    s.ActiveLocation = 1;
    WriteMainConfig(s);
    EndProgram(s);
}

bool LocationFolderMissing(RunState& s) {
    std::error_code ec;
    return s.LocationFolder.empty() || !YearNameStaysInRoot(s.ActiveYear) ||
           !std::filesystem::is_directory(s.LocationFolder, ec);
}

std::string ErrnoText(int e) { return e ? std::string(std::strerror(e)) : std::string("File access error"); }

// Opens one of the kept-open files; false (after the error-76 path or an error report) on failure.
bool OpenKept(RunState& s, RecordFile& file, std::string_view name, std::size_t length, long& count) {
    file.close();
    count = 0;
    if (s.ProgramEnded) return false;   // the program is ending after a message already shown
    if (LocationFolderMissing(s)) {
        FolderMissing(s);
        return false;
    }
    file = RecordFile(FindNoCasePath(s.LocationFolder, name), length);
    if (!file.open()) {
        int e = errno;
        ShowSystemError(s, 75, "Path/File access error: " + PathText(file.path()) + " (" + ErrnoText(e) + ")");
        return false;
    }
    // Student and family numbers run to 32,000: a longer file is not one of ours (or is
    // damaged), and is never read whole.
    if (file.count() > MaxNumberedRecords) {
        ReportOversizedRecordFile(s, file);
        file.close();
        return false;
    }
    count = static_cast<long>(file.count());
    ReportPartialRecord(s, file);
    return true;
}

// The kept-open file, opened again when it is not (a test or a tool may call without start-up).
RecordFile* Kept(RunState& s, RecordFile& file, std::string_view name, std::size_t length) {
    if (file.isOpen()) return &file;
    if (s.LocationFolder.empty()) return nullptr;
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
template <> struct KeptFile<StudentRecord> {
    static constexpr std::string_view Name = "STUDENTS.DAT";
    static RecordFile& file(RunState& s) { return Records(s).StudentFile; }
    static NumberTable& numbers(RunState& s) { return Records(s).StudentNumbers; }
    static long& count(RunState& s) { return s.StudentCount; }
};
template <> struct KeptFile<FamilyRecord> {
    static constexpr std::string_view Name = "FAMILY.DAT";
    static RecordFile& file(RunState& s) { return Records(s).FamilyFile; }
    static NumberTable& numbers(RunState& s) { return Records(s).FamilyNumbers; }
    static long& count(RunState& s) { return s.FamilyCount; }
};

template <class Rec>
RecordFile* FileOf(RunState& s) {
    return Kept(s, KeptFile<Rec>::file(s), KeptFile<Rec>::Name, Rec::Length);
}

// Opens the kept-open file and loads its number table in the same pass.
template <class Rec>
bool OpenWithNumbers(RunState& s) {
    using K = KeptFile<Rec>;
    K::numbers(s).clear();
    if (!OpenKept(s, K::file(s), K::Name, Rec::Length, K::count(s))) return false;
    std::vector<int> numbers;
    auto raws = K::file(s).readAll();
    numbers.reserve(raws.size());
    for (const auto& raw : raws) numbers.push_back(Rec::numberOf(raw));
    K::numbers(s).assign(std::move(numbers));
    return true;
}

template <class Rec>
std::optional<Rec> ReadOne(RunState& s, long recNo) {
    RecordFile* f = FileOf<Rec>(s);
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
    if (!f->write(recNo, rec.encode())) return false;
    NumberTable& numbers = K::numbers(s);
    // Keep the table whole when someone else loaded it short.
    while (numbers.count() < recNo - 1) numbers.append(0);
    numbers.set(recNo, rec.Number);
    K::count(s) = static_cast<long>(f->count());
    return true;
}

template <class Rec>
std::vector<Rec> ReadEvery(RunState& s) {
    std::vector<Rec> out;
    RecordFile* f = FileOf<Rec>(s);
    if (!f) return out;
    auto raws = f->readAll();
    out.reserve(raws.size());
    for (const auto& raw : raws) out.push_back(Rec::decode(raw));
    return out;
}

// "Bad file attributes": the file is marked read-only (or may not be written at all).
bool CannotWrite(RunState& s, const std::filesystem::path& p) {
    if (s.pf.files.isReadOnly(p)) return true;
    return ::access(p.c_str(), F_OK) == 0 && ::access(p.c_str(), W_OK) != 0;
}

std::int16_t ToInt16(double v) {
    if (!(v > -32768.5)) return -32768;
    if (v > 32767) return 32767;
    return static_cast<std::int16_t>(std::lround(v));
}

Money MoneyOf(std::string_view text) { return Money::fromDouble(Val(text)); }

// Name, address and phones from a record display: cboName, fields 0..3 and 5..7 (field 4 is
// the guardian of a student, the mailing name of a family).
template <class Rec, class Shown>
void TakeShownAddress(Rec& rec, const Shown& f) {
    rec.Name = f.Name;
    rec.Street = f.Fields[0];
    rec.City = f.Fields[1];
    rec.State = f.Fields[2];
    rec.PostalCode = f.Fields[3];
    rec.Phone1 = f.Fields[5];
    rec.Phone2 = f.Fields[6];
    rec.Phone3 = f.Fields[7];
}

}  // namespace

void ReportOversizedRecordFile(RunState& s, const RecordFile& f) {
    s.ui().message(JoinLines({"The file " + PathText(f.path()) + " holds " + std::to_string(f.count()) +
                                  " records, more than the 32,000 that Quillastep can number.",
                              "",
                              "Quillastep will not open it.  Copy the file from your backup into its folder, then "
                              "run Quillastep again."}),
                   MsgButtons::OK, MsgIcon::Error, "Record File Problem");
}

void ReportPartialRecord(RunState& s, const RecordFile& f) {
    std::size_t tail = f.partialBytes();
    if (tail == 0) return;
    std::string text = JoinLines({"The file " + PathText(f.path()) + " ends with " + std::to_string(tail) +
                                      " bytes that do not make a whole record.",
                                  "",
                                  "Quillastep uses the " + std::to_string(f.count()) +
                                      " whole records and will not add records to this file until it is repaired."});
    s.ui().message(text, MsgButtons::OK, MsgIcon::Warning, "Record File Problem");
}

bool OpenStudentFile(RunState& s) { return OpenWithNumbers<StudentRecord>(s); }

bool OpenOldStudentFile(RunState& s) {
    Records(s).StudentNumbers.clear();   // the numbers of STUDENTS.DAT don't describe this file
    return OpenKept(s, Records(s).StudentFile, "STUDENT.DAT", OldStudentLength, s.StudentCount);
}

bool OpenFamilyFile(RunState& s) { return OpenWithNumbers<FamilyRecord>(s); }

long StRecordNum(RunState& s, int number) {
    long k = Records(s).StudentNumbers.find(number);
    if (k > s.StudentCount) k = 0;
    if (k == 0 && s.HandOverCode != 64) {
        s.LookupNumber = number;
        ShowStudentNotFound(s);
        Records(s).NotFound = 1;
    }
    return k;
}

long FmRecordNum(RunState& s, int number) {
    long k = Records(s).FamilyNumbers.find(number);
    if (k > s.FamilyCount) k = 0;
    if (k == 0 && s.HandOverCode != 64) ShowEntryProblem(s, "Function FmRecordNum in SRD error");
    return k;
}

std::optional<StudentRecord> ReadStudent(RunState& s, long recNo) { return ReadOne<StudentRecord>(s, recNo); }
std::optional<FamilyRecord> ReadFamily(RunState& s, long recNo) { return ReadOne<FamilyRecord>(s, recNo); }

bool WriteStudent(RunState& s, long recNo, const StudentRecord& rec) { return WriteOne(s, recNo, rec); }
bool WriteFamily(RunState& s, long recNo, const FamilyRecord& rec) { return WriteOne(s, recNo, rec); }

std::vector<StudentRecord> ReadAllStudents(RunState& s) { return ReadEvery<StudentRecord>(s); }
std::vector<FamilyRecord> ReadAllFamilies(RunState& s) { return ReadEvery<FamilyRecord>(s); }

std::string CalculateAge(DateTime birthDate, DateTime today) {
    if (birthDate.isZero()) return "";
    Ymd b = birthDate.ymd();
    Ymd t = today.ymd();
    int age = t.year - b.year;
    if (b.month > t.month || (b.month == t.month && b.day > t.day)) --age;
    return std::to_string(age);
}


std::string GetCodeDefinitions(std::string_view studentCodes, const std::array<std::string, 55>& table) {
    std::string out;
    for (std::size_t i = 1; i <= 54; ++i) {
        const std::string& line = table[i];
        if (line.empty()) continue;
        if (studentCodes.find(line[0]) == std::string_view::npos) continue;
        std::string_view last = line;
        if (last.size() > 20) last = last.substr(last.size() - 20);
        out += Trim(last);
        out += ' ';
    }
    return out;
}


bool RebuildCitiesList(RunState& s) {
    if (s.LocationFolder.empty()) return false;
    return WriteFileAtomic(FindNoCasePath(s.LocationFolder, "Cities.txt"), CitiesListText(ReadAllStudents(s)));
}

std::string CitiesListText(const std::vector<StudentRecord>& students) {
    std::unordered_set<std::string> seen;
    std::string text;
    for (const auto& st : students) {
        std::string city = Trim(st.City);
        std::string code = Trim(st.PostalCode);
        if (city.empty() && code.empty()) continue;
        std::string key = ToUpper1252(city) + '\x01' + ToUpper1252(code);
        if (!seen.insert(key).second) continue;
        text += WriteQuotedLine({QItem(city), QItem(code)});
    }
    return text;
}

std::string PathAccessErrorText(RunState& s) {
    const std::string loc = std::to_string(s.ActiveLocation);
    return JoinLines(
        {"Quillastep can not find the following path to your data files:", "", PathText(s.LocationFolder), "",
         "This means that Quillastep is trying to get into Studio " + loc + " of " + s.ActiveYear +
             ".  Someone may have deleted that year and/or studio from your computer, moved it to another location, "
             "or renamed the year.",
         "",
         "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You should "
         "then run Quillastep again.  You will be in the Practice Year.",
         "",
         "If this continues to occur, you should look on your computer for the year/studio listed in the above "
         "path.  Use My Computer to search for that year/studio.  Go to your hard drive, then Program Files, then "
         "QSW, then look for Studio " + loc + " in the " + s.ActiveYear + " folder."});
}

bool SaveCurrentStudent(RunState& s, StudentFields& f) {
    if (s.StudentCount == 0 || Records(s).RecordChanged != -1) return false;
    if (Records(s).StudentRecNo < 1 || Records(s).StudentRecNo > s.StudentCount) return false;
    RecordFile* file = FileOf<StudentRecord>(s);
    if (!file) {
        ShowSystemError(s, 52, "Bad file name or number");
        return false;
    }
    // Start from the record on file so the bytes no field covers stay as they are.
    StudentRecord rec = ReadStudent(s, Records(s).StudentRecNo).value_or(StudentRecord{});
    rec.Number = static_cast<std::int16_t>(Records(s).StudentNumber);
    TakeShownAddress(rec, f);
    rec.Guardian = f.Fields[4];
    rec.Tuition = MoneyOf(f.Fields[8]);
    auto birth = ParseDate(Trim(f.Fields[10]), true);
    rec.BirthDate = birth ? *birth : s.pf.clock.today();
    rec.Age = f.AgeCaption;
    rec.Grade = f.Fields[11];
    rec.FamilyNo = ToInt16(Val(f.FamilyNumberCaption));
    rec.StudentCodes = Trim(f.Fields[12]).empty() ? std::string("%") : f.Fields[12];
    rec.YearEnrolled = f.Fields[9];
    rec.Miscellaneous = f.Fields[13].substr(0, 64);
    for (int i = 0; i < 9; ++i) {
        std::string& m = f.Fields[static_cast<std::size_t>(14 + i)];
        if (m.rfind("--", 0) == 0) m.clear();
        rec.Measurements[static_cast<std::size_t>(i)] = m;
    }
    rec.WeeklyMinutes = ToInt16(Records(s).StudentMinutes);
    rec.CardStatus = Records(s).StudentFlags;
    rec.LastStatementDate = Records(s).StudentStatementDate;
    rec.LastStatementAmount = Records(s).StudentStatementAmount;
    rec.ClassSlots = Records(s).StudentClasses;
    rec.CategoryBalances = Records(s).StudentBalances;
    rec.CategoryStatus = Records(s).StudentStatus;

    std::string bytes = rec.encode();
    const bool badAttributes = CannotWrite(s, file->path());
    if (badAttributes || !file->write(Records(s).StudentRecNo, bytes)) {
        int e = errno;
        if (badAttributes) {
            // Error 75: the file's attributes forbid writing. Log it for the next start and end.
            AppendToFile(FindNoCasePath(s.LocationFolder, "Err75.tmp"), "1\r\n");
            s.ui().message(DataFileProblemText, MsgButtons::OK, MsgIcon::Error, "Data File Problem");
            EndProgram(s);
        } else {
            ShowSystemError(s, 57, "Device I/O error (" + ErrnoText(e) + ")");
        }
        return false;
    }
    Records(s).CurrentStudent = StudentRecord::decode(bytes);
    Records(s).StudentNumbers.set(Records(s).StudentRecNo, rec.Number);
    Records(s).RecordChanged = 0;
    return true;
}

bool SaveCurrentFamily(RunState& s, const FamilyFields& f) {
    if (s.FamilyCount == 0 || Records(s).RecordChanged != -1) return false;
    if (Records(s).FamilyRecNo < 1 || Records(s).FamilyRecNo > s.FamilyCount) return false;
    RecordFile* file = FileOf<FamilyRecord>(s);
    if (!file) {
        ShowSystemError(s, 52, "Bad file name or number");
        return false;
    }
    FamilyRecord rec;
    rec.Number = static_cast<std::int16_t>(Records(s).FamilyNumber);
    TakeShownAddress(rec, f);
    rec.MailingName = f.Fields[4];
    rec.FamilyTuition = MoneyOf(f.Fields[8]);
    rec.Miscellaneous = f.Fields[9].substr(0, 60);
    rec.FamilyClassCount = ToInt16(Val(f.ClassCountCaption));
    rec.MemberSlots = {};
    for (int i = 1; i <= 5; ++i) rec.MemberSlots[static_cast<std::size_t>(i)] = Records(s).FamilyMembers[static_cast<std::size_t>(i)];
    rec.CategoryBalances = Records(s).FamilyBalances;
    rec.CategoryStatus = Records(s).FamilyStatus;
    rec.FamilyFlags = Records(s).ShownFamilyFlags;
    rec.LastStatementDate = Records(s).FamilyStatementDate;
    rec.LastStatementAmount = Records(s).FamilyStatementAmount;
    rec.WeeklyMinutes = ToInt16(Val(f.TotalMinutesCaption));

    std::string bytes = rec.encode();
    const bool badAttributes = CannotWrite(s, file->path());
    if (badAttributes || !file->write(Records(s).FamilyRecNo, bytes)) {
        int e = errno;
        if (badAttributes) ShowSystemError(s, 75, "Path/File access error");
        else ShowSystemError(s, 57, "Device I/O error (" + ErrnoText(e) + ")");
        return false;
    }
    Records(s).CurrentFamily = FamilyRecord::decode(bytes);
    Records(s).FamilyNumbers.set(Records(s).FamilyRecNo, rec.Number);
    Records(s).RecordChanged = 0;
    return true;
}

}  // namespace quill
