/*
 * Carries one location's records from an old school year into a new one, by one of seven options
 * that differ in which files go and in what is cleared on the way. The window asks for the two
 * years, takes the ticks, puts its questions and runs the ticked options one after another. Each
 * run goes through a journal: the routines write into a staging folder, and the finished files are
 * then moved into the new year. At the next start the journal tells whether a run that was cut off
 * can be finished or must be asked about again. The routines know nothing of this, as they just
 * write to the target folder they are given, which must exist by then.
 */
#include "newyear/TransferOptions.h"

#include <sstream>

#include <algorithm>

#include "books/CardRecord.h"
#include "books/ClassRecord.h"
#include "books/FolderFiles.h"
#include "books/StudentRecord.h"
#include "books/TuitionScales.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/CardRecords.h"
#include "records/NameOrder.h"

namespace quill {

namespace {

constexpr const char* EmployeesFileName = "EXP4.DAT";
constexpr const char* PayeeNamesFileName = "APNames.DAT";
constexpr const char* CitiesFileName = "Cities.txt";

// The raw records of a record file of `folder`; a missing file holds none, unless it must be
// there (the failure then).
template <class Rec>
std::optional<YearFailure> ReadRaw(const fs::path& folder, bool mustExist, std::vector<std::string>& out) {
    // Emptied before the first check, so after a failure the caller holds no records from an
    // earlier read. Two callers ignore the returned failure and rely on this.
    out.clear();
    std::error_code ec;
    // A missing folder is a failure even when the file itself may be missing; only a missing file
    // in an existing folder counts as no records.
    if (!fs::is_directory(folder, ec)) return PathNotFound();
    const fs::path p = FileInFolder<Rec>(folder);
    if (!fs::exists(p, ec)) {
        if (mustExist) return FileNotFound();
        return std::nullopt;
    }
    auto bytes = ReadWholeFile(p);
    if (!bytes) return FileAccessError();
    // Whole records only: the division drops a shorter tail. With a Length of 100, a file of 250
    // bytes gives 2 records and its last 50 bytes are not read.
    const std::size_t n = bytes->size() / Rec::Length;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(bytes->substr(i * Rec::Length, Rec::Length));
    return std::nullopt;
}

// The target's file replaced whole with these records.
template <class Rec>
std::optional<YearFailure> WriteRaw(const fs::path& folder, const std::vector<std::string>& records) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return PathNotFound();
    std::string bytes;
    bytes.reserve(records.size() * Rec::Length);
    // The records are joined with nothing between them, so each string must be exactly Rec::Length
    // bytes or every later record shifts. An empty list gives an empty file.
    for (const auto& r : records) bytes += r;
    if (!ReplaceRecordsInFolder<Rec>(folder, bytes)) return FileAccessError();
    return std::nullopt;
}

// A file copied from source to target, replacing the target's; a missing source file is
// either a failure or gives an empty target file.
// A file of the location folder, where the books place it.
using FileOfFolder = fs::path (*)(const fs::path& locationFolder);

// A file of the source year's location copied to its place in the target year's; a missing
// file arrives empty unless it must exist.
std::optional<YearFailure> CopyBetween(const TransferYears& y, const fs::path& from, const fs::path& to,
                                       bool mustExist) {
    std::error_code ec;
    // Both folders are checked before the file, so a missing year folder is told as "Path not
    // found" and not mistaken for a missing file, which may be allowed.
    if (!fs::is_directory(y.SourceFolder, ec) || !fs::is_directory(y.TargetFolder, ec)) return PathNotFound();
    if (!fs::exists(from, ec)) {
        if (mustExist) return FileNotFound();
        if (!WriteFileAtomic(to, "")) return FileAccessError();
        return std::nullopt;
    }
    if (!CopyFileAtomic(from, to)) return FileAccessError();
    return std::nullopt;
}

// The same function places the file on both sides, so source and target cannot drift apart. Only
// the folder differs, and during a run the target folder is the staging folder.
std::optional<YearFailure> CopyOver(const TransferYears& y, FileOfFolder file, bool mustExist) {
    return CopyBetween(y, file(y.SourceFolder), file(y.TargetFolder), mustExist);
}

// The same for a file the location folder holds under its name.
std::optional<YearFailure> CopyOver(const TransferYears& y, std::string_view name, bool mustExist) {
    // The name is looked up in each folder by itself, because the two years may spell it in
    // different case.
    return CopyBetween(y, FindNoCasePath(y.SourceFolder, name), FindNoCasePath(y.TargetFolder, name), mustExist);
}

// Works for students and families alike, as both records have the two lists. Amounts go back to a
// default Money and each status to 'V'; the tuition amount is no part of this and is left to the
// caller.
template <class Rec>
void ClearBalances(Rec& r) {
    for (auto& b : r.CategoryBalances) b = Money();
    for (auto& c : r.CategoryStatus) c = 'V';
}

// Blanks only what the user chose to leave behind and must run before encode(). Tuition is not
// handled here, since TransferEverything keeps it without asking while other routines go by the
// answer.
void KeepAsAnswered(StudentRecord& s, const TransferAnswers& a) {
    if (!a.TransferMeasurements)
        for (auto& m : s.Measurements) m = "";
    if (!a.TransferComments) s.Miscellaneous = "";
}

// Only the first character counts, and only in lower case: "tA" is temporarily deleted, while
// "At", "T" and an empty field are not.
bool StartsTempDeleted(const StudentRecord& s) {
    const std::string_view codes = s.StudentCodes;
    return !codes.empty() && codes.front() == 't';
}

std::string Studio(const RunState& rs) { return std::to_string(rs.ActiveLocation); }

}  // namespace

// Option 3 sits in box 0 and every other option in the box of its own number. Box 3 is therefore
// unused, which is why the caption and tooltip lists are empty there and tick() turns it away.
int BoxOfOption(int option) { return option == 3 ? 0 : option; }

// Indexed by box and not by option: entry 0 belongs to option 3 and entry 3 stays empty. The
// tooltips follow the same order.
const std::array<const char*, 8>& OptionCaptions() {
    static const std::array<const char*, 8> c = {"&3 Employees",
                                                 "&1 Classes, Students && Families",
                                                 "&2 Classes (without students)",
                                                 "",
                                                 "&4 Families (with no members)",
                                                 "&5 Students (You Select)",
                                                 "&6 Students && Families",
                                                 "&7 Inc. && Exp. Category Labels"};
    return c;
}

const std::array<const char*, 8>& OptionTooltips() {
    static const std::array<const char*, 8> t = {
        " Transfer Your Employee Records ",
        " Transfer Student, Class and Family Records ",
        " Transfer Your Classes With No Students ",
        "",
        " Transfer Your Famiy Records Only (no students) ",
        " You Can Select Which Specific Students To Transfer One At A Time ",
        " Transfer Your Student and Family Records ",
        " Transfer Income and Expense Category Names, AP Names, Cities List, Tuition Scales  "};
    return t;
}

// Asks for the old year and then the new one. `out` is emptied at the start and filled only after
// the last check, so a caller gets usable folders with Accepted and empty ones otherwise. Stopped
// means that nothing was typed or the box was cancelled; Refused means that a message has already
// told the reason.
YearAsk AskTransferYears(RunState& rs, const std::string& what, TransferYears& out,
                         const std::function<void(const std::string&)>& oldYearChosen) {
    Ui& ui = rs.ui();
    out = {};
    auto oldTyped = ui.inputBox("Enter the OLD year -- the year FROM WHICH you wish to transfer " + what + ".",
                                "From What Year?", rs.ActiveYear);
    if (!oldTyped || oldTyped->empty()) return YearAsk::Stopped;
    // Capitals from here on, as YearIsListed expects them and the two years are later compared as
    // plain text.
    const std::string oldYear = ToUpper1252(*oldTyped);
    // A year has seven characters, like "2023-24". The name becomes part of a folder path below,
    // so it must also pass YearNameStaysInRoot; that test has to stay ahead of any use of the name
    // in a path.
    if (oldYear.size() != 7 || oldYear == "0000-00" || !YearNameStaysInRoot(oldYear)) {
        ShowEntryProblem(rs, "That is not a valid year.");
        return YearAsk::Refused;
    }
    if (!YearIsListed(rs, oldYear)) {
        ShowEntryProblem(rs, "Can't find that previous year.");
        return YearAsk::Refused;
    }
    // Called once the old year has passed its checks and before the second question, so the window
    // can show the old year while the new one is being asked for. The callback may thus have run
    // although the result is Stopped or Refused, and the caller must then undo what it did.
    if (oldYearChosen) oldYearChosen(oldYear);
    auto newTyped = ui.inputBox("Enter the NEW year -- the year TO WHICH you wish to transfer " + what + ".",
                                "To What Year?");
    if (!newTyped || newTyped->empty()) return YearAsk::Stopped;
    const std::string newYear = ToUpper1252(*newTyped);
    if (newYear == oldYear || newYear.size() != 7 || newYear == "0000-00" || !YearNameStaysInRoot(newYear)) {
        ShowEntryProblem(rs, "That is an incorrect year.");
        return YearAsk::Refused;
    }
    // The new year may not be the active one. ActiveYear is put in capitals for the comparison, as
    // newYear already is.
    if (ToUpper1252(rs.ActiveYear) == newYear) {
        ui.beep();
        ui.message(JoinLines({"You must be in your OLD YEAR,", oldYear + ", to use transfer options."}), MsgButtons::OK,
                   MsgIcon::Error, "New Year Problem");
        return YearAsk::Refused;
    }
    if (!YearIsListed(rs, newYear)) {
        ShowEntryProblem(rs, "There is no such year.");
        return YearAsk::Refused;
    }
    // The location is the active one on both sides: with location 2, records go from the old
    // year's STUDIO2 to the new year's STUDIO2. Other locations need a run of their own.
    const std::string studio = "STUDIO" + Studio(rs);
    out.OldYear = oldYear;
    out.NewYear = newYear;
    out.SourceFolder = FindNoCasePath(rs.DataRoot, oldYear + "/" + studio);
    out.TargetFolder = FindNoCasePath(rs.DataRoot, newYear + "/" + studio);
    return YearAsk::Accepted;
}

// The file is copied as it stands, with no record decoded. It must exist in the old year,
// otherwise the failure is "File not found".
std::optional<YearFailure> TransferEmployees(const TransferYears& y) { return CopyOver(y, EmployeesFileName, true); }

// Option 1. Classes go over byte for byte, and students keep their class slots and family just as
// families keep their members. These links hold because all three files are written whole and in
// their old order, so no record may be dropped or moved here. TransferTuition is not looked at:
// tuition amounts stay.
std::optional<YearFailure> TransferEverything(const TransferYears& y, const TransferAnswers& a) {
    std::vector<std::string> classes, students, families;
    // All three files are read before the first is written, so a missing class file ends the
    // option with nothing written. Students and families may be missing and then arrive as empty
    // files.
    if (auto f = ReadRaw<ClassRecord>(y.SourceFolder, true, classes)) return f;
    if (auto f = ReadRaw<StudentRecord>(y.SourceFolder, false, students)) return f;
    if (auto f = ReadRaw<FamilyRecord>(y.SourceFolder, false, families)) return f;
    for (auto& raw : students) {
        StudentRecord s = StudentRecord::decode(raw);
        ClearBalances(s);
        KeepAsAnswered(s, a);
        raw = s.encode();
    }
    for (auto& raw : families) {
        FamilyRecord fm = FamilyRecord::decode(raw);
        ClearBalances(fm);
        raw = fm.encode();
    }
    if (auto f = WriteRaw<ClassRecord>(y.TargetFolder, classes)) return f;
    if (auto f = WriteRaw<StudentRecord>(y.TargetFolder, students)) return f;
    if (auto f = WriteRaw<FamilyRecord>(y.TargetFolder, families)) return f;
    // The card file goes along in each routine that brings the families over. A year without one
    // gets an empty file.
    return CopyOver(y, CardFilePathAt, false);
}

std::optional<YearFailure> TransferClassesOnly(const TransferYears& y) {
    std::vector<std::string> classes;
    if (auto f = ReadRaw<ClassRecord>(y.SourceFolder, true, classes)) return f;
    for (auto& raw : classes) {
        ClassRecord c = ClassRecord::decode(raw);
        // The count of enrolled students is the one field changed, because no students come with
        // the classes. Everything else in the class record is carried over.
        c.Enrolled = 0;
        raw = c.encode();
    }
    return WriteRaw<ClassRecord>(y.TargetFolder, classes);
}

std::optional<YearFailure> TransferFamiliesOnly(const TransferYears& y, const TransferAnswers& a) {
    std::vector<std::string> families;
    if (auto f = ReadRaw<FamilyRecord>(y.SourceFolder, false, families)) return f;
    for (auto& raw : families) {
        FamilyRecord fm = FamilyRecord::decode(raw);
        ClearBalances(fm);
        // No students come with this option, so member numbers kept here would point at whatever
        // students are later entered under those numbers.
        for (auto& m : fm.MemberSlots) m = 0;
        if (!a.TransferTuition) fm.FamilyTuition = Money();
        raw = fm.encode();
    }
    if (auto f = WriteRaw<FamilyRecord>(y.TargetFolder, families)) return f;
    return CopyOver(y, CardFilePathAt, false);
}

// Option 5. `records` holds record numbers counted from 1 in the old year's student file. The
// students are written in the order of that list, which chooseStudents builds in name order, so
// they take new places in the new file. An empty list writes an empty student file.
std::optional<YearFailure> TransferChosenStudents(const TransferYears& y, const TransferAnswers& a,
                                                  const std::vector<long>& records) {
    std::vector<std::string> students, out;
    if (auto f = ReadRaw<StudentRecord>(y.SourceFolder, false, students)) return f;
    for (long k : records) {
        // A number outside the file is passed over and the rest still go. With 3 records, 0 and 4
        // are skipped, while 3 reads index 2. A run taken up from the journal gets its numbers
        // from there and relies on this test too.
        if (k < 1 || k > static_cast<long>(students.size())) continue;
        StudentRecord s = StudentRecord::decode(students[static_cast<std::size_t>(k - 1)]);
        ClearBalances(s);
        // Neither classes nor families come with the chosen students, so both links are cleared. A
        // student who was in a family arrives with family number 0, which chooseStudents shows as
        // "NonFamily".
        for (auto& c : s.ClassSlots) c = 0;
        s.FamilyNo = 0;
        if (!a.TransferTuition) s.Tuition = Money();
        KeepAsAnswered(s, a);
        out.push_back(s.encode());
    }
    return WriteRaw<StudentRecord>(y.TargetFolder, out);
}

// Option 6. Classes stay behind, so class slots are cleared, while the students' family numbers
// and the families' member slots are carried over. The students are collected in `out` because
// some may be left out; the families are changed in place because all of them go.
std::optional<YearFailure> TransferStudentsAndFamilies(const TransferYears& y, const TransferAnswers& a) {
    std::vector<std::string> students, families, out;
    if (auto f = ReadRaw<StudentRecord>(y.SourceFolder, false, students)) return f;
    if (auto f = ReadRaw<FamilyRecord>(y.SourceFolder, false, families)) return f;
    for (const auto& raw : students) {
        StudentRecord s = StudentRecord::decode(raw);
        // Both must hold for a student to stay behind: the user answered No to including them, and
        // the code field starts with 't'.
        if (a.ExcludeTempDeleted && StartsTempDeleted(s)) continue;
        ClearBalances(s);
        for (auto& c : s.ClassSlots) c = 0;
        if (!a.TransferTuition) s.Tuition = Money();
        KeepAsAnswered(s, a);
        out.push_back(s.encode());
    }
    for (auto& raw : families) {
        FamilyRecord fm = FamilyRecord::decode(raw);
        ClearBalances(fm);
        if (!a.TransferTuition) fm.FamilyTuition = Money();
        raw = fm.encode();
    }
    if (auto f = WriteRaw<StudentRecord>(y.TargetFolder, out)) return f;
    if (auto f = WriteRaw<FamilyRecord>(y.TargetFolder, families)) return f;
    return CopyOver(y, CardFilePathAt, false);
}

std::optional<YearFailure> TransferCategoryFiles(const TransferYears& y) {
    // The three category files must be there; the others may be missing and then arrive empty.
    const FileOfFolder categoryFiles[] = {IncomeCategories::path, NonStudentCategories::path,
                                          [](const fs::path& folder) { return FindNoCasePath(folder, ExpcatFileName); }};
    // All three are looked for before the first copy, so one missing file ends the option before
    // anything is written. The copies below still pass true, in case a file disappears in between.
    std::error_code ec;
    for (FileOfFolder file : categoryFiles)
        if (!fs::exists(file(y.SourceFolder), ec)) return FileNotFound();
    for (FileOfFolder file : categoryFiles)
        if (auto f = CopyOver(y, file, true)) return f;
    for (const char* name : {PayeeNamesFileName, CitiesFileName, TuitionScale1FileName, TuitionScale2FileName})
        if (auto f = CopyOver(y, name, false)) return f;
    return std::nullopt;
}

// Names the files an option would fill that already hold data in the new year. Options 3 and 7
// give an empty list and so replace what is there. For option 7 this is needed: a new year is made
// with default category files that are never empty, and a check would always refuse it.
std::vector<std::string> FilledTargetFiles(const TransferYears& y, int option) {
    const auto classes = std::pair{ClassRecord::FileName, FileInFolder<ClassRecord>(y.TargetFolder)};
    const auto students = std::pair{StudentRecord::FileName, FileInFolder<StudentRecord>(y.TargetFolder)};
    const auto families = std::pair{FamilyRecord::FileName, FileInFolder<FamilyRecord>(y.TargetFolder)};
    std::vector<std::pair<std::string_view, fs::path>> files;
    switch (option) {
        case 1: files = {classes, students, families}; break;
        case 2: files = {classes}; break;
        case 4: files = {families}; break;
        case 5: files = {students}; break;
        case 6: files = {students, families}; break;
        default: break;
    }
    std::vector<std::string> filled;
    for (const auto& [name, path] : files) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        // A file that is missing, or whose size can't be read, sets ec and counts as empty. One
        // byte is enough to count as filled.
        if (!ec && size > 0) filled.emplace_back(name);
    }
    return filled;
}

// Gives record numbers in name order. The read failure is ignored on purpose of the list: a
// missing folder or file gives no students.
std::vector<long> StudentsInNameOrder(const fs::path& folder) {
    std::vector<std::string> raws;
    ReadRaw<StudentRecord>(folder, false, raws);
    std::vector<StudentRecord> students;
    students.reserve(raws.size());
    for (const auto& raw : raws) students.push_back(StudentRecord::decode(raw));
    return StudentNameOrder(students);
}

// ---- the window's state and runs ----

void TransferOptions::reset() {
    frameVisible_ = false;
    label1_.clear();
    label2_.clear();
    years_ = {};
    // Boxes 0 and 7, the employees and the category files, are not in this list and keep their
    // ticks. The answers are not touched here either; run() sets the ones that need a start value.
    for (int box : {1, 2, 4, 5, 6}) ticks_[static_cast<std::size_t>(box)] = false;
}

// Warns, asks for the two years and opens the frame with the option boxes. years_ is set and the
// frame shown only when both years were accepted, so the options always start from checked
// folders.
void TransferOptions::start() {
    Ui& ui = rs_.ui();
    ui.message(JoinLines({"You must use these Appendix J Options BEFORE you enter any data in your new year.  If you "
                          "have already entered some new students, or families you can NOT now go back and use an "
                          "Appendix J Option!  These options assume that there is NO DATA in your new year!",
                          "", "Also, note that you must be in your OLD year to transfer data.", "",
                          "We strongly recommend that you include Option 7.  That will transfer your AP Names, "
                          "Cities List, and Tuition Options as well as your Income and Expense Category Names."}),
               MsgButtons::OK, MsgIcon::Warning, "New Year Options - IMPORTANT WARNING!");
    TransferYears y;
    const YearAsk asked = AskTransferYears(rs_, "some files", y, [this](const std::string& oldYear) {
        // Set while the second question is still open. If that one is stopped or refused, reset()
        // below clears the label again.
        label1_ = "From: " + oldYear;
    });
    if (asked != YearAsk::Accepted) {
        reset();
        return;
    }
    years_ = y;
    label2_ = "To: " + y.NewYear;
    frameVisible_ = true;
}

// Keeps apart the options that fill the same file. Option 1 shares files with 2, 4, 5 and 6, and
// option 6 shares families with 4 and students with 5. With 2, 4 and 5 ticked, ticking 6 clears 4
// and 5 and leaves 2. Boxes 0 and 7 go with everything. The lists must stay mutual: if one box
// clears another, the other must clear it too.
void TransferOptions::tick(int box, bool ticked) {
    if (box < 0 || box > 7 || box == 3) return;
    ticks_[static_cast<std::size_t>(box)] = ticked;
    // Taking a tick away never changes another box.
    if (!ticked) return;
    auto off = [this](std::initializer_list<int> boxes) {
        for (int b : boxes) ticks_[static_cast<std::size_t>(b)] = false;
    };
    switch (box) {
        case 1: off({2, 4, 5, 6}); break;
        case 2: off({1}); break;
        case 4: off({1, 6}); break;
        case 5: off({1, 6}); break;
        case 6: off({1, 4, 5}); break;
        default: break;
    }
}

bool TransferOptions::askKeepTuition() {
    rs_.Answer = rs_.ui().message(JoinLines({"Do you want the tuition amount in the Record Display to remain",
                                             "the same in the New Year as it was in the Old Year?", "",
                                             "If you say No, then it will be set at zero (0)."}),
                                  MsgButtons::YesNo, MsgIcon::Question,
                                  "New Year Tuition Field - Transfer Students/Families");
    // Only a Yes keeps the amounts. The reply is kept in rs_.Answer, which each question
    // overwrites, and the lasting result goes into answers_, where the confirmation text and the
    // routines read it.
    return answers_.TransferTuition = rs_.Answer == AnsYes;
}

bool TransferOptions::askMeasurements() {
    rs_.Answer = rs_.ui().message(
        JoinLines({"In addition to all of the SRD data that will be transferred,",
                   "do you also want to include each student's measurements?", "",
                   "(Some studios would rather enter that information again since,",
                   "in many cases, it is no longer accurate.)"}),
        MsgButtons::YesNo, MsgIcon::None, "Transfer Measurements? - Transfer Students/Families");
    return answers_.TransferMeasurements = rs_.Answer == AnsYes;
}

bool TransferOptions::askComments() {
    rs_.Answer = rs_.ui().message(
        JoinLines({"Do you want to include the data in each student's Miscellaneous field?", "",
                   "(Some studios would rather enter that information anew since,",
                   "in many cases, it may no longer be apply to the new year.)"}),
        MsgButtons::YesNo, MsgIcon::None, "Transfer Miscellaneous Comments? - Transfer Students/Families");
    return answers_.TransferComments = rs_.Answer == AnsYes;
}

// The question asks about including while the stored answer says exclude, so the sense is turned
// round: a No sets ExcludeTempDeleted, and any other reply includes these students.
bool TransferOptions::askIncludeTempDeleted() {
    rs_.Answer = rs_.ui().message("Do you want to include temporarily deleted students?", MsgButtons::YesNo,
                                  MsgIcon::Question, "Transfer Temporarily Deleted Students?");
    answers_.ExcludeTempDeleted = rs_.Answer == AnsNo;
    return !answers_.ExcludeTempDeleted;
}

// The last step before an option writes anything: whatever is not a Yes stops it. Callers build
// the text after the questions, so that it repeats the answers just given.
bool TransferOptions::confirm(int option, const std::string& text) {
    const std::string closing = option == 3 ? "\r\nIs this what you want?" : "\r\n\r\nIs this what you want?";
    rs_.Answer = rs_.ui().message(text + closing, MsgButtons::YesNo, MsgIcon::Question,
                                  "Transfer Option " + std::to_string(option), 2);
    return rs_.Answer == AnsYes;
}

// Shows the students one by one in name order and collects the record numbers answered with Yes.
// There is no way to leave the list early, since any other reply just passes the student over, and
// the result is always true. Both reads take the same file, and `order` indexes `raws`, so the
// file must not change between them.
bool TransferOptions::chooseStudents(std::vector<long>& chosen) {
    std::vector<std::string> raws;
    ReadRaw<StudentRecord>(years_.SourceFolder, false, raws);
    const std::vector<long> order = StudentsInNameOrder(years_.SourceFolder);
    const std::string total = std::to_string(order.size());
    long k = 0;
    for (long rec : order) {
        ++k;
        // Record numbers count from 1 and the raw records from 0: record 5 is raws[4].
        const StudentRecord s = StudentRecord::decode(raws[static_cast<std::size_t>(rec - 1)]);
        const std::string text =
            JoinLines({"No. " + std::to_string(s.Number), PadField(s.Name, 30),
                       s.FamilyNo <= 0 ? "NonFamily" : "Family Member",
                       StartsTempDeleted(s) ? "Temporarily Deleted" : "", "Transfer?"});
        rs_.Answer = rs_.ui().message(text, MsgButtons::YesNo, MsgIcon::Question,
                                      "Transfer " + std::to_string(k) + "/" + total);
        if (rs_.Answer == AnsYes) chosen.push_back(rec);
    }
    return true;
}

namespace {

// ---- the journal of an option ------------------------------------------------------------------
//
// An option writes every file into a folder beside the new year's files ("Transfer.new~" in the
// target location folder); a journal in the data root ("Transfer.jnl") names the option, the two
// years, its answers and the students chosen; once every file is written its last line says
// "MOVE" and the files are moved into their places; then the folder and the journal go.

constexpr const char* TransferMark = "QuillastepTransfer1";
constexpr const char* StagingName = "Transfer.new~";

// All that is needed to repeat an option without asking anything again. Move starts false and
// turns true once every file lies finished in the staging folder. runOption fills this by
// position, so the order of the fields matters.
struct TransferJournal {
    int Option = 0;
    TransferYears Years;
    TransferAnswers Answers;
    std::vector<long> Chosen;
    bool Move = false;
};

fs::path TransferJournalPath(const RunState& rs) { return rs.DataRoot / TransferJournalName; }

// One line of fields parted by blanks. Years and folders are written in hex, because a blank in a
// path would otherwise split it in two. For option 5 with tuition and comments kept and records 4
// and 9 chosen, the line ends in "1 0 1 0 2 4 9": the four answers, the count, the records. The
// file is replaced whole each time, so a reader finds the old state or the new one.
bool WriteTransferJournal(const RunState& rs, const TransferJournal& j) {
    std::string t = std::string(TransferMark) + " " + std::to_string(j.Option) + " " + HexOf(j.Years.OldYear) + " " +
                    HexOf(j.Years.NewYear) + " " + HexOf(j.Years.SourceFolder.string()) + " " +
                    HexOf(j.Years.TargetFolder.string()) + " " + (j.Answers.TransferTuition ? "1" : "0") + " " +
                    (j.Answers.TransferMeasurements ? "1" : "0") + " " + (j.Answers.TransferComments ? "1" : "0") + " " +
                    (j.Answers.ExcludeTempDeleted ? "1" : "0") + " " + std::to_string(j.Chosen.size());
    for (long c : j.Chosen) t += " " + std::to_string(c);
    t += "\r\n";
    if (j.Move) t += "MOVE\r\n";
    return WriteFileAtomic(TransferJournalPath(rs), t);
}

// Reads the fields in exactly the order WriteTransferJournal writes them, so the two must change
// together. Any missing field, wrong mark, bad hex or short list of records gives nothing at all,
// never a half-filled journal.
std::optional<TransferJournal> ReadTransferJournal(const std::string& text) {
    std::istringstream in(text);
    std::string mark, oldYear, newYear, source, target, tag;
    int tuition = 0, measurements = 0, comments = 0, exclude = 0;
    std::size_t chosen = 0;
    TransferJournal j;
    if (!(in >> mark >> j.Option >> oldYear >> newYear >> source >> target >> tuition >> measurements >> comments >>
          exclude >> chosen) ||
        mark != TransferMark)
        return std::nullopt;
    std::string a, b;
    if (!BytesOfHex(oldYear, j.Years.OldYear) || !BytesOfHex(newYear, j.Years.NewYear) || !BytesOfHex(source, a) ||
        !BytesOfHex(target, b))
        return std::nullopt;
    j.Years.SourceFolder = a;
    j.Years.TargetFolder = b;
    // Filled by position: the order must match both the fields of the journal line and the members
    // of TransferAnswers.
    j.Answers = {tuition != 0, measurements != 0, comments != 0, exclude != 0};
    for (std::size_t i = 0; i < chosen; ++i) {
        long c = 0;
        if (!(in >> c)) return std::nullopt;
        j.Chosen.push_back(c);
    }
    // No further word after the records means that the files were not all written yet.
    j.Move = (in >> tag) && tag == "MOVE";
    return j;
}

// The one place that ties option numbers to routines, used for a first run and for a repeated one.
// An unknown number does nothing and counts as success.
std::optional<YearFailure> RunRoutine(int option, const TransferYears& y, const TransferAnswers& a,
                                      const std::vector<long>& chosen) {
    switch (option) {
        case 3: return TransferEmployees(y);
        case 1: return TransferEverything(y, a);
        case 2: return TransferClassesOnly(y);
        case 4: return TransferFamiliesOnly(y, a);
        case 5: return TransferChosenStudents(y, a, chosen);
        case 6: return TransferStudentsAndFamilies(y, a);
        case 7: return TransferCategoryFiles(y);
        default: return std::nullopt;
    }
}

// Every file of the folder beside moved into the new year's location folder (a file moved
// already stays), then the folder goes.
bool MoveStagedIn(const TransferYears& y) {
    const fs::path staging = y.TargetFolder / StagingName;
    std::error_code ec;
    std::vector<fs::path> files;
    // The names are collected first and moved afterwards, because it is not specified what a
    // directory iterator returns when entries leave the folder during the walk.
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) files.push_back(it->path());
    for (const fs::path& f : files)
        if (!RenameFile(f, FindNoCasePath(y.TargetFolder, f.filename().string()))) return false;
    fs::remove_all(staging, ec);
    return !ec;
}

// Runs one option so that a stop at any moment can be sorted out later. Up to the "MOVE" line only
// the staging folder has been written to, so the new year is unchanged and the work can be thrown
// away. After it every file is complete and the moves can be repeated until done. The order of
// journal, staging folder, routine, "MOVE" and moves must stay.
std::optional<YearFailure> RunJournalled(const RunState& rs, TransferJournal j) {
    const fs::path staging = j.Years.TargetFolder / StagingName;
    std::error_code ec;
    if (!fs::is_directory(j.Years.TargetFolder, ec)) return PathNotFound();
    // Leftovers of an earlier run must go, or MoveStagedIn would move them in as well.
    // create_directories below also returns false for a folder that already exists, which would be
    // taken for a failure.
    fs::remove_all(staging, ec);
    if (!WriteTransferJournal(rs, j) || !fs::create_directories(staging, ec)) {
        RemoveFile(TransferJournalPath(rs));
        return FileAccessError();
    }
    TransferYears beside = j.Years;
    // Only this copy points at the staging folder. The journal keeps the real target, from which
    // the staging path is worked out again at the next start.
    beside.TargetFolder = staging;
    // The files the routine replaces whole are made beside their places.
    auto failure = RunRoutine(j.Option, beside, j.Answers, j.Chosen);
    if (!failure) {
        j.Move = true;
        if (!WriteTransferJournal(rs, j)) failure = FileAccessError();
        else if (!MoveStagedIn(j.Years)) return FileAccessError();   // the journal finishes it at the next start
    }
    // Reached when the option is complete and when it failed before any move. In both cases
    // nothing is left to take up, so folder and journal go. A failed move returns above and keeps
    // both.
    fs::remove_all(staging, ec);
    RemoveFile(TransferJournalPath(rs));
    return failure;
}

std::string OptionText(const TransferJournal& j) {
    return "Transfer Option " + std::to_string(j.Option) + " from " + j.Years.OldYear + " to " + j.Years.NewYear;
}

}  // namespace

// Looks for a journal at the start of the program and sorts out what it finds. Unreadable: told
// once and removed. With "MOVE": the moves are finished without asking. Without it: the staging
// folder is removed and the user is asked whether to run the option again. Nothing is returned
// when there is no data root or no journal.
std::optional<CutOffTransfer> FindCutOffTransfer(RunState& rs) {
    if (rs.DataRoot.empty()) return std::nullopt;
    const fs::path path = TransferJournalPath(rs);
    RemoveFile(fs::path(path) += TempFileSuffix);   // a journal never written: nothing was changed
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    CutOffTransfer out;
    const std::optional<TransferJournal> j = ReadTransferJournal(*text);
    if (!j) {
        // Without its fields neither the option nor the folders are known, so nothing can be taken
        // up. Removing the journal keeps the message from coming back at every start.
        RemoveFile(path);
        out.Told = {"New Year", "Quillastep found that a transfer to a new year was cut off when the program stopped, "
                                "but could not read which.  Please check the new year's files.",
                    MsgIcon::Warning};
        return out;
    }
    std::error_code ec;
    if (j->Move) {
        // When the moves fail again the journal stays, and the next start tries once more with the
        // files still waiting.
        if (!MoveStagedIn(j->Years)) {
            out.Told = {"New Year", "Quillastep found that " + OptionText(*j) + " was cut off when the program stopped, "
                                    "and could not finish it.  Make sure the new year's folder can be written to; "
                                    "Quillastep will try again at the next start.",
                        MsgIcon::Warning};
            return out;
        }
        RemoveFile(path);
        out.Told = {"New Year", "Quillastep found that " + OptionText(*j) + " was cut off when the program stopped, "
                                "while it moved its files into " + j->Years.NewYear + ", and has finished it.",
                    MsgIcon::Information};
        return out;
    }
    // The half-written files go, but the journal stays on disk: AnswerCutOffTransfer reads the
    // option, the answers and the chosen students from it once the user has replied.
    fs::remove_all(j->Years.TargetFolder / StagingName, ec);
    out.Told = {"New Year",
                "Quillastep found that " + OptionText(*j) + " was cut off when the program stopped, before it wrote "
                "anything into " + j->Years.NewYear + ": the new year is as it was before.  Options ticked after it "
                "did not run either.",
                MsgIcon::Warning};
    out.Asked = Question{"New Year",
                         "Do you want Quillastep to run " + OptionText(*j) + " again now, with the same answers?",
                         MsgButtons::YesNo, MsgIcon::Question, AnsYes};
    return out;
}

// Acts on the reply to the question of FindCutOffTransfer. It reads the journal from disk again,
// so nothing has to be kept in memory between the two calls; if the journal has gone or can't be
// read, nothing is done.
Notice AnswerCutOffTransfer(RunState& rs, bool again) {
    const fs::path path = TransferJournalPath(rs);
    const auto text = ReadWholeFile(path);
    const std::optional<TransferJournal> j = text ? ReadTransferJournal(*text) : std::nullopt;
    if (!j) return {"New Year", "Nothing was changed.", MsgIcon::Information};
    if (!again) {
        RemoveFile(path);
        return {"New Year", "Quillastep left " + OptionText(*j) + " undone.  You can run it again from the New Year "
                            "Options.",
                MsgIcon::Information};
    }
    TransferJournal fresh = *j;
    // The run starts over from the old year's files, so its journal must begin without "MOVE".
    // Otherwise a stop during the routine would look like a finished set of files.
    fresh.Move = false;
    if (const auto failure = RunJournalled(rs, fresh))
        return {"New Year", "The system has detected Error " + std::to_string(failure->number) + " " +
                                failure->description + "\r\n\r\n" + OptionText(*j) + " could not be run again.",
                MsgIcon::Warning};
    const std::string n = std::to_string(j->Option);
    return {"Option " + n, "Option " + n + " transfer completed.", MsgIcon::Information};
}

// Runs one option: check for data, questions, confirmation, journalled run, closing message.
// Stopped and Failed both make run() drop the options still to come; the difference is that after
// Stopped this option has written nothing, while Failed has shown an error.
TransferRun TransferOptions::runOption(int option) {
    Ui& ui = rs_.ui();
    const std::string L = Studio(rs_), O = years_.OldYear, N = years_.NewYear;
    ui.beep();
    // These options fill an empty new year; records already there are never written over.
    const std::vector<std::string> filled = FilledTargetFiles(years_, option);
    if (!filled.empty()) {
        std::string text = "The year " + N + " already holds data in Studio " + L + ":\r\n";
        for (const auto& f : filled) text += "    " + f + "\r\n";
        text += "\r\nThis option only fills files that are still empty in the new year,\r\n"
                "so nothing was transferred.";
        ui.message(text, MsgButtons::OK, MsgIcon::Warning, "Transfer Option " + std::to_string(option));
        return TransferRun::Stopped;
    }
    const std::string head = "ABOUT TO TRANSFER in Studio " + L + ":";
    auto tuitionLine = [&] {
        return answers_.TransferTuition ? "The tuition amount will remain the same." : "The Tuition Amount will be zero.";
    };
    auto measurementsLine = [&] {
        return answers_.TransferMeasurements ? "Students' measurements will be transferred."
                                             : "Students' measurements will not be transferred.";
    };
    auto commentsLine = [&] {
        return answers_.TransferComments ? "Students' miscellaneous comments will be transferred."
                                         : "Students' miscellaneous comments will not be transferred.";
    };
    std::optional<YearFailure> failure;
    // Every routine runs through this, so that the busy state is set and taken back in one place
    // and the outcome always lands in `failure`, which is looked at once after the switch.
    auto busy = [&](auto&& routine) {
        ui.setBusy(true);
        failure = routine();
        ui.setBusy(false);
    };
    switch (option) {
        case 3:
            if (!confirm(3, JoinLines({head, "", "All of your employees from " + O + " to " + N + "."})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {3, years_, answers_, {}}); });
            break;
        case 1:
            // The replies go into answers_, and measurementsLine and commentsLine read them from
            // there, so the questions must come before the text of the confirmation is built.
            askMeasurements();
            askComments();
            if (!confirm(1, JoinLines({head, "", "All of your classes from " + O + " to " + N + ".",
                                       "They will contain the same students.", "",
                                       "All of your active students from " + O + " to " + N + ".",
                                       "They will be in the same classes, but will have",
                                       "no charges, payments nor balances.", "",
                                       "All of your families from " + O + " to " + N + ".",
                                       "They will have no charges, payments nor balances.", "", measurementsLine(), "",
                                       commentsLine()})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {1, years_, answers_, {}}); });
            break;
        case 2:
            if (!confirm(2, JoinLines({head, "", "Your classes from " + O + " to " + N + ".", "",
                                       "There will be no students in the classes.", "",
                                       "WARNING: If you have already done Option 1",
                                       "                    do NOT do this!"})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {2, years_, answers_, {}}); });
            break;
        case 4:
            askKeepTuition();
            if (!confirm(4, JoinLines({head, "", "All of your families from " + O + " to " + N + ", with no",
                                       "family members, charges, payments, or balance.", "", tuitionLine(), "",
                                       "WARNING: If you have already done Option 1 or 6",
                                       "                    do NOT do this!"})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {4, years_, answers_, {}}); });
            break;
        case 5: {
            rs_.Answer = ui.message(JoinLines({"VERY IMPORTANT NOTE:",
                                               "   If any of your students or families in the year " + O,
                                               "   have Credit Card Data, you cannot use this Option 5",
                                               "   to transfer students!", "", "   You must use Option 1, 4, or 6."}),
                                    MsgButtons::OKCancel, MsgIcon::Warning,
                                    "IMPORTANT - User Selected Students Option 5", 2);
            if (rs_.Answer != AnsOK) return TransferRun::Stopped;
            askKeepTuition();
            askMeasurements();
            askComments();
            if (!confirm(5, JoinLines({"Quillastep is about to display, one at a time, each of your",
                                       O + " students.  It will let you know if the student",
                                       "was in a family and if the student was temporarily deleted.",
                                       "You can transfer the student or not -- your choice.", "", tuitionLine(), "",
                                       measurementsLine(), "", commentsLine(), "",
                                       "You must do this at ONE SITTING.",
                                       "You can't quit, then re-run this option at a later time!", "",
                                       "This operation must be completed.  All applications and",
                                       "system commands will be suspended until this operation",
                                       "is finished."})))
                return TransferRun::Stopped;
            // The frame goes away before the long row of questions begins. It does not come back
            // after the option, as run() ends with reset().
            frameVisible_ = false;
            std::vector<long> chosen;
            // The choice is complete before the journal is written, so a run repeated after a stop
            // uses the same students and does not show the list again.
            chooseStudents(chosen);
            busy([&] { return RunJournalled(rs_, {5, years_, answers_, {chosen}}); });
            break;
        }
        case 6:
            askKeepTuition();
            askMeasurements();
            askComments();
            askIncludeTempDeleted();
            if (!confirm(6, JoinLines({head, "", "All of your active students from  " + O + "  to " + N + ".",
                                       "They will be in no classes, and they will have",
                                       "no charges, payments nor balances.", "",
                                       "All of your families from " + O + " to " + N + ".  They will",
                                       "have members, but no charges, payments nor balances.", "", tuitionLine(), "",
                                       measurementsLine(), "", commentsLine(), "",
                                       answers_.ExcludeTempDeleted
                                           ? "Temporarily Deleted students will not be transferred."
                                           : "The transfer will include temporarily deleted students.",
                                       "", "WARNING: If you have already used Option 1, or 4",
                                       "                   or 5, do not do this!"})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {6, years_, answers_, {}}); });
            break;
        case 7:
            if (!confirm(7, JoinLines({"ABOUT TO TRANSFER in Location " + L + ":", "",
                                       "Your Income & Expense Category Names, Accounts Payable Names List, Cities "
                                       "List and Tuition Scales from " +
                                           O + " to " + N + "."})))
                return TransferRun::Stopped;
            busy([&] { return RunJournalled(rs_, {7, years_, answers_, {}}); });
            break;
        // A number without an option ends here, before the message below could report a transfer.
        default: return TransferRun::Finished;
    }
    if (failure) {
        ShowYearFailure(rs_, *failure);
        return TransferRun::Failed;
    }
    const std::string n = std::to_string(option);
    ui.message("Option " + n + " transfer completed.", MsgButtons::OK, MsgIcon::Information, "Option " + n);
    return TransferRun::Finished;
}

// Runs the ticked options in a fixed order, whatever the order of the ticks. Options finished
// before a stop or a failure keep their results. Every way out goes through reset(), so the years
// have to be asked for again before another run.
TransferRun TransferOptions::run() {
    // Some options never ask about these two, yet the journal records all answers. They start at
    // No, so that no reply from an earlier run is carried along. Tuition needs no start value, as
    // options 4, 5 and 6 each ask for it.
    answers_.TransferMeasurements = false;
    answers_.TransferComments = false;
    for (int option : {3, 1, 2, 4, 5, 6, 7}) {
        if (!ticks_[static_cast<std::size_t>(BoxOfOption(option))]) continue;
        const TransferRun r = runOption(option);
        if (r == TransferRun::Stopped) {
            reset();
            return r;
        }
        if (r == TransferRun::Failed) {
            reset();
            return r;
        }
    }
    reset();
    return TransferRun::Finished;
}

}  // namespace quill
