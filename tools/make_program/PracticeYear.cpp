/*
 * Builds a practice school out of "|"-separated text files and lays it down as record files inside
 * a program folder. Rows are read first, then turned in turn into comments, classes, students,
 * families and friends, collected in one PracticeSchool. The order matters: classes look up the
 * comment list, students add to the classes' enrolment and take their minutes, and families gather
 * members that the students registered. Writing starts only after all the building steps have
 * succeeded, so a bad source row stops the run before any record file is touched. Failures travel
 * upward as false plus a text in the shared error string.
 */
#include "make_program/PracticeYear.h"

#include <map>
#include <optional>

#include "books/AttendanceRecord.h"
#include "classes/ClassComments.h"
#include "books/ClassRecord.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "books/FriendRecord.h"
#include "records/RecordFiles.h"
#include "books/StudentRecord.h"
#include "core/HelpText.h"
#include "core/MainConfig.h"

namespace quill {

namespace {

namespace fs = std::filesystem;

struct Row {
    // Line number in the source file, counted from 1, used in error messages.
    int line = 0;
    std::vector<std::string> cells;   // Windows-1252
};

// Lines of a "|"-separated source file; "#" lines and empty lines are skipped.
bool ReadRows(const fs::path& file, std::size_t columns, std::vector<Row>& rows, std::string& error) {
    auto text = ReadWholeFile(file);
    if (!text) {
        error = "can't read " + file.string();
        return false;
    }
    int n = 0;
    for (const auto& line : SplitLines(*text)) {
        // Counted before the skip below, so comment lines and blank lines still move the number
        // on.
        ++n;
        if (Trim(line).empty() || line[0] == '#') continue;
        Row r;
        r.line = n;
        std::size_t start = 0;
        // A row with n bars gives n + 1 cells, so "a||b" gives "a", "" and "b", and a bar at the
        // end of the line adds an empty last cell. Cells keep their surrounding spaces; whoever
        // uses them trims where it matters.
        while (true) {
            std::size_t bar = line.find('|', start);
            r.cells.push_back(Utf8ToCp1252(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // The exact column count is what lets the Build functions index cells without checking
        // bounds. A new column has to be added here through the caller's count as well as in the
        // builder.
        if (r.cells.size() != columns) {
            error = file.filename().string() + " line " + std::to_string(n) + ": " + std::to_string(r.cells.size()) +
                    " columns, " + std::to_string(columns) + " expected";
            return false;
        }
        rows.push_back(std::move(r));
    }
    return true;
}

std::string Where(const char* file, const Row& r) { return std::string(file) + " line " + std::to_string(r.line) + ": "; }

// A blank cell is accepted and gives a default DateTime, so false means that there was text but it
// is no date. On false, out keeps its earlier value.
bool ReadDate(const std::string& text, DateTime& out) {
    if (Trim(text).empty()) {
        out = DateTime{};
        return true;
    }
    auto d = ParseDate(Trim(text));
    if (!d) return false;
    out = *d;
    return true;
}

// Works like ReadDate: blank gives a default Money and counts as success, and only unreadable text
// returns false.
bool ReadMoney(const std::string& text, Money& out) {
    if (Trim(text).empty()) {
        out = Money{};
        return true;
    }
    auto m = Money::parse(text);
    if (!m) return false;
    out = *m;
    return true;
}

// Reads numbers separated by one or more spaces, so " 3  7 " gives 3 and 7, and blank text gives
// an empty list. Only spaces separate; a comma stays part of its piece.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(static_cast<int>(Val(text.substr(i, j - i))));
        i = j;
    }
    return out;
}

// Keeps empty pieces, unlike Numbers: "a,,b" gives three. Empty text gives one empty piece, never
// an empty list, so callers that want "nothing" for a blank cell must test for it first.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = text.find(sep, start);
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Position 0 holds a zero character and positions 1 to 20 hold 'V'. The fill has to come first, as
// it covers position 0 too.
void NewStatus(std::array<char, 21>& status) {
    status.fill('V');
    status[0] = '\0';
}

bool WriteRecords(const fs::path& path, std::size_t length, const std::vector<std::string>& raws, std::string& error) {
    if (RecordFile::rebuild(path, length, raws)) return true;
    error = "can't write " + path.string();
    return false;
}

// Copies a folder with its subfolders over an existing one, replacing files of the same name and
// leaving other files in the target alone. A missing source folder counts as success, which makes
// the folders copied this way optional.
bool CopyTree(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return true;
    // A failed step sets ec and ends the loop, so the check after the loop is what tells a broken
    // listing from a finished one.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), from, ec);
        fs::path target = to / rel;
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file()) {
            // The parent is made here too, so copying a file doesn't depend on its folder having
            // been visited before.
            fs::create_directories(target.parent_path(), ec);
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
        }
        if (ec) {
            error = "can't copy " + it->path().string() + ": " + ec.message();
            return false;
        }
    }
    if (ec) {
        error = "can't list " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The made-up school as read from the sources, before it is written.
struct PracticeSchool {
    std::vector<std::string> comments;
    std::vector<ClassRecord> classes;
    std::vector<StudentRecord> students;
    // Holds positions in students, not student numbers. They stay valid because students are only
    // appended, never sorted or removed.
    std::map<int, std::vector<std::size_t>> membersOf;   // family number -> student positions
    std::vector<FamilyRecord> families;
    // Friends are kept already encoded, as no later step needs their fields.
    std::vector<std::string> friendRaws;
    // Highest numbers in use, not counts: students 1, 2 and 40 give 40. Both stay 0 when there are
    // no rows.
    int lastStudent = 0;
    int lastFamily = 0;
};

struct PracticeSources {
    std::vector<Row> students, families, classes, friends, comments;
};

bool ReadPracticeSources(const fs::path& practiceDir, PracticeSources& src, std::string& error) {
    // The chain stops at the first file that fails, so error describes that one. Each number is
    // the column count that the matching Build function relies on.
    return ReadRows(practiceDir / "students.txt", 19, src.students, error) &&
           ReadRows(practiceDir / "families.txt", 12, src.families, error) &&
           ReadRows(practiceDir / "classes.txt", 10, src.classes, error) &&
           ReadRows(practiceDir / "friends.txt", 14, src.friends, error) &&
           ReadRows(practiceDir / "comments.txt", 1, src.comments, error);
}

// The four standard class comments, then the school's own.
bool BuildComments(const std::vector<Row>& rows, PracticeSchool& school, std::string& error) {
    school.comments = DefaultClassComments();
    for (const auto& r : rows) school.comments.push_back(Trim(r.cells[0]));
    // The limit covers the standard comments and the school's own together.
    if (static_cast<int>(school.comments.size()) > MaxClassComments) {
        error = "comments.txt: more than 251 comments";
        return false;
    }
    return true;
}

bool BuildClasses(const std::vector<Row>& rows, PracticeSchool& school, std::string& error) {
    const auto& comments = school.comments;
    for (const auto& r : rows) {
        const auto& c = r.cells;
        ClassRecord rec;
        int number = static_cast<int>(Val(c[0]));
        // Class k must sit at position k - 1, because BuildStudents finds a class by its number
        // that way. A gap, a repeat or a changed order is therefore refused: with two classes
        // stored, only number 3 is accepted.
        if (number != static_cast<int>(school.classes.size()) + 1) {
            error = Where("classes.txt", r) + "classes must be numbered 1, 2, 3... in order";
            return false;
        }
        if (WeekdayDigit(c[1]) == 0) {
            error = Where("classes.txt", r) + "day must be Mon .. Sun";
            return false;
        }
        Money amount;
        if (!ReadMoney(c[7], amount)) {
            error = Where("classes.txt", r) + "bad amount";
            return false;
        }
        rec.ClassNumber = ClassNumberText(number);
        rec.ClassDay = c[1];
        rec.ClassTime = StoredClassTime(c[2]);
        rec.Description = c[3];
        rec.Teacher = c[4];
        rec.Room = "Studio " + c[5];
        // Uses the stored form of the time, so ClassTime has to be set before this line.
        rec.SortKey = MakeSortKey(c[1], rec.ClassTime);
        rec.setClosed(Trim(c[9]) == "X");
        rec.setLength(static_cast<int>(Val(c[6])));
        rec.setAmount(amount);
        // The record keeps a position in the comment list, not the text. A blank cell takes
        // position 0 at once; other text must match an entry exactly, and the first of two equal
        // entries wins.
        int index = -1;
        for (std::size_t i = 0; i < comments.size(); ++i)
            if (comments[i] == c[8] || (i == 0 && Trim(c[8]).empty())) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            error = Where("classes.txt", r) + "comment \"" + c[8] + "\" is not in the comment list";
            return false;
        }
        rec.setCommentIndex(index);
        school.classes.push_back(rec);
    }
    return true;
}

// Students, with their class counts and weekly minutes; the classes get their enrolment.
bool BuildStudents(const std::vector<Row>& rows, DateTime today, PracticeSchool& school, std::string& error) {
    auto& students = school.students;
    auto& classes = school.classes;
    for (const auto& r : rows) {
        const auto& c = r.cells;
        StudentRecord s;
        s.Number = static_cast<std::int16_t>(Val(c[0]));
        if (s.Number < 1 || s.Number > 32000) {
            error = Where("students.txt", r) + "student number must be 1 to 32000";
            return false;
        }
        for (const auto& other : students)
            if (other.Number == s.Number) {
                error = Where("students.txt", r) + "student number used twice";
                return false;
            }
        // Tracked as a maximum because the rows may come in any number order.
        school.lastStudent = std::max(school.lastStudent, static_cast<int>(s.Number));
        s.Name = c[1];
        s.Street = c[2];
        s.City = c[3];
        s.State = c[4];
        s.PostalCode = c[5];
        s.Guardian = c[6];
        s.Phone1 = c[7];
        s.Phone2 = c[8];
        s.Phone3 = c[9];
        if (!ReadDate(c[10], s.BirthDate)) {
            error = Where("students.txt", r) + "bad birth date";
            return false;
        }
        s.Age = CalculateAge(s.BirthDate, today);
        s.Grade = c[11];
        if (!ReadMoney(c[12], s.Tuition)) {
            error = Where("students.txt", r) + "bad tuition";
            return false;
        }
        s.FamilyNo = static_cast<std::int16_t>(Val(c[13]));
        // A student without codes is stored with "%" rather than an empty text.
        s.StudentCodes = Trim(c[14]).empty() ? std::string("%") : c[14];
        s.YearEnrolled = c[15];
        s.Miscellaneous = c[16];
        auto classNos = Numbers(c[17]);
        if (classNos.size() > 25) {
            error = Where("students.txt", r) + "more than 25 classes";
            return false;
        }
        // Slot 0 holds the number of classes and the class numbers follow from slot 1, at most 25.
        // For "3 7", with class lengths of 45 and 60 minutes, the slots start 2, 3, 7 and the
        // weekly minutes are 105.
        int minutes = 0;
        for (std::size_t i = 0; i < classNos.size(); ++i) {
            int k = classNos[i];
            if (k < 1 || k > static_cast<int>(classes.size())) {
                error = Where("students.txt", r) + "class " + std::to_string(k) + " is not in classes.txt";
                return false;
            }
            s.ClassSlots[i + 1] = static_cast<std::int16_t>(k);
            // A reference, not a copy, so the enrolment count reaches the class that is written
            // later.
            ClassRecord& cls = classes[static_cast<std::size_t>(k - 1)];
            ++cls.Enrolled;
            minutes += cls.length();
        }
        s.ClassSlots[0] = static_cast<std::int16_t>(classNos.size());
        s.WeeklyMinutes = static_cast<std::int16_t>(minutes);
        // The blank test is needed because Split would return one empty piece, which would then
        // fail the check for nine values. A blank cell ends up as nine "--" entries.
        auto meas = Trim(c[18]).empty() ? std::vector<std::string>{} : Split(c[18], ',');
        if (!meas.empty() && meas.size() != 9) {
            error = Where("students.txt", r) + "measurements need nine values";
            return false;
        }
        for (std::size_t i = 0; i < 9; ++i) s.Measurements[i] = meas.empty() ? std::string("--") : meas[i];
        s.CardStatus = "    ";
        NewStatus(s.CategoryStatus);
        // The size before push_back is the position this student is about to get. A family number
        // of zero or less means that the student belongs to no family.
        if (s.FamilyNo > 0) school.membersOf[s.FamilyNo].push_back(students.size());
        students.push_back(s);
    }
    return true;
}

// Families, with their members taken from the students' family numbers.
bool BuildFamilies(const std::vector<Row>& rows, PracticeSchool& school, std::string& error) {
    auto& families = school.families;
    for (const auto& r : rows) {
        const auto& c = r.cells;
        FamilyRecord f;
        f.Number = static_cast<std::int16_t>(Val(c[0]));
        if (f.Number < 1 || f.Number > 32000) {
            error = Where("families.txt", r) + "family number must be 1 to 32000";
            return false;
        }
        school.lastFamily = std::max(school.lastFamily, static_cast<int>(f.Number));
        f.Name = c[1];
        f.Street = c[2];
        f.City = c[3];
        f.State = c[4];
        f.PostalCode = c[5];
        f.MailingName = c[6];
        f.Phone1 = c[7];
        f.Phone2 = c[8];
        f.Phone3 = c[9];
        if (!ReadMoney(c[10], f.FamilyTuition)) {
            error = Where("families.txt", r) + "bad tuition";
            return false;
        }
        f.Miscellaneous = c[11];
        // For a family without students this lookup adds an empty list to the map. The check after
        // the loop isn't upset by it, since that number is among the families by then.
        const auto& members = school.membersOf[f.Number];
        if (members.size() > 5) {
            error = Where("families.txt", r) + "a family has at most five members";
            return false;
        }
        int classCount = 0, minutes = 0;
        // Members appear in the order of students.txt and are stored by student number from slot 1
        // on. The totals are sums over the members: two students with 2 and 1 classes and 105 and
        // 45 minutes give 3 classes and 150 minutes.
        for (std::size_t i = 0; i < members.size(); ++i) {
            const StudentRecord& s = school.students[members[i]];
            f.MemberSlots[i + 1] = s.Number;
            classCount += s.ClassSlots[0];
            minutes += s.WeeklyMinutes;
        }
        f.FamilyClassCount = static_cast<std::int16_t>(classCount);
        f.WeeklyMinutes = static_cast<std::int16_t>(minutes);
        f.FamilyFlags = "       ";
        NewStatus(f.CategoryStatus);
        families.push_back(f);
    }
    // Catches the opposite mismatch: a student naming a family that has no row. Without it that
    // student would be written with a family number that leads nowhere.
    for (const auto& [number, members] : school.membersOf) {
        bool found = false;
        for (const auto& f : families) found = found || f.Number == number;
        if (!found) {
            error = "students.txt: family " + std::to_string(number) + " is not in families.txt";
            return false;
        }
    }
    return true;
}

// The file of friends (former students), kept apart from the year folders.
bool BuildFriends(const std::vector<Row>& rows, DateTime today, PracticeSchool& school, std::string& error) {
    for (const auto& r : rows) {
        const auto& c = r.cells;
        FriendRecord f;
        f.Number = static_cast<std::int16_t>(Val(c[0]));
        f.Name = c[1];
        f.Street = c[2];
        f.City = c[3];
        f.State = c[4];
        f.PostalCode = c[5];
        f.Guardian = c[6];
        f.Phone1 = c[7];
        f.Phone2 = c[8];
        f.Phone3 = c[9];
        // Either date may be blank, since ReadDate accepts that; only unreadable text is refused.
        if (!ReadDate(c[10], f.BirthDate) || !ReadDate(c[11], f.MovedDate)) {
            error = Where("friends.txt", r) + "bad date";
            return false;
        }
        f.Age = CalculateAge(f.BirthDate, today);
        f.StudentCodes = "ZZZZ";
        f.Miscellaneous = c[12];
        f.EMailAddress = c[13];
        school.friendRaws.push_back(f.encode());
    }
    return true;
}

// Keeps the order of the records, so a record's place in the file follows its place in the list.
template <class Rec>
std::vector<std::string> Encoded(const std::vector<Rec>& records) {
    std::vector<std::string> raws;
    raws.reserve(records.size());
    for (const auto& r : records) raws.push_back(r.encode());
    return raws;
}

// The practice year's record files, the friends, the class comments and the last numbers.
bool WritePracticeFiles(const PracticeSchool& school, const fs::path& practiceDir, const fs::path& dataRoot,
                        std::string& error) {
    const fs::path location = dataRoot / PracticeLocationFolder;
    std::error_code ec;
    fs::create_directories(location, ec);
    fs::create_directories(dataRoot / "NonStud", ec);
    if (ec) {
        error = "can't make " + location.string() + ": " + ec.message();
        return false;
    }
    // One blank attendance record per class, so ATTEND.DAT has as many records as CLASS.DAT. Both
    // counts must change together.
    const std::vector<std::string> blankAttendance(school.classes.size(), AttendanceRecord().encode());
    // The files are written one after another and a failure stops the chain, leaving those already
    // written in place.
    if (!WriteRecords(location / "STUDENTS.DAT", StudentRecord::Length, Encoded(school.students), error) ||
        !WriteRecords(location / "FAMILY.DAT", FamilyRecord::Length, Encoded(school.families), error) ||
        !WriteRecords(location / "CLASS.DAT", ClassRecord::Length, Encoded(school.classes), error) ||
        !WriteRecords(location / "ATTEND.DAT", AttendanceRecord::Length, blankAttendance, error) ||
        !WriteRecords(dataRoot / "NonStud" / "NonStuds.Dat", FriendRecord::Length, school.friendRaws, error))
        return false;
    if (!WriteFileAtomic(location / "Cities.txt", CitiesListText(school.students))) {
        error = "can't write Cities.txt";
        return false;
    }
    if (!WriteClassCommentsFile(dataRoot, school.comments)) {
        error = "can't write ClassComments.txt";
        return false;
    }
    // Two lines, the highest student number and then the highest family number, each ended by CR
    // LF.
    if (!WriteFileAtomic(dataRoot / "0000-00.DAT", std::to_string(school.lastStudent) + "\r\n" +
                                                       std::to_string(school.lastFamily) + "\r\n")) {
        error = "can't write 0000-00.DAT";
        return false;
    }
    // Copied last, so a file supplied in the "location" folder replaces a generated one of the
    // same name.
    return CopyTree(practiceDir / "location", location, error);
}

}  // namespace

bool WritePracticeSchool(const fs::path& practiceDir, const fs::path& dataRoot, DateTime today,
                         PracticeSchoolCounts& counts, std::string& error) {
    counts = {};
    PracticeSources src;
    PracticeSchool school;
    // The order of these calls is required, as each builder uses what the earlier ones left in
    // school. Moving BuildFamilies ahead of BuildStudents, for instance, would give families
    // without members.
    if (!ReadPracticeSources(practiceDir, src, error) || !BuildComments(src.comments, school, error) ||
        !BuildClasses(src.classes, school, error) || !BuildStudents(src.students, today, school, error) ||
        !BuildFamilies(src.families, school, error) || !BuildFriends(src.friends, today, school, error) ||
        !WritePracticeFiles(school, practiceDir, dataRoot, error))
        return false;
    // Filled in only after the files are written; after a failure the counts stay as reset above.
    counts.students = static_cast<int>(school.students.size());
    counts.families = static_cast<int>(school.families.size());
    counts.classes = static_cast<int>(school.classes.size());
    counts.friends = static_cast<int>(school.friendRaws.size());
    counts.comments = static_cast<int>(school.comments.size());
    return true;
}

// Makes a program folder that can be run over an existing one: only its "0000-00" folder is
// deleted first, and other files stay unless a later step replaces them. The steps stop at the
// first failure, with the folder left partly filled.
bool MakeProgramFolder(const fs::path& dataDir, const fs::path& programDir, DateTime today,
                       PracticeSchoolCounts& counts, std::string& error) {
    std::error_code ec;
    const fs::path programAbs = fs::absolute(programDir, ec);
    // The program folder is its own data root until the first run says otherwise.
    // The practice year is laid out afresh each time.
    fs::remove_all(programAbs / "0000-00", ec);
    fs::create_directories(programAbs, ec);
    if (ec) {
        error = "can't make " + programAbs.string() + ": " + ec.message();
        return false;
    }
    // An empty "UserPath.ini": the first run asks where the data root is.
    if (!WriteFileAtomic(programAbs / "UserPath.ini", "")) {
        error = "can't write UserPath.ini";
        return false;
    }
    std::string helpError;
    if (!AssembleHelpFile(dataDir / "help", programAbs / "QS81Help.txt", &helpError)) {
        error = "help text: " + helpError;
        return false;
    }
    // The program folder is passed as the data root, so the friends, the class comments and the
    // last numbers land directly beneath it.
    if (!WritePracticeSchool(dataDir / "practice", programAbs, today, counts, error)) return false;
    // Comes last so that files from "program" win over anything generated earlier under the same
    // name. If this copy fails, counts is already filled in although the result is false.
    return CopyTree(dataDir / "program", programAbs, error);
}

}  // namespace quill
