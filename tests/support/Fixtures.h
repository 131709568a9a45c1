#pragma once
// The fixture builders of the tests: a program folder in a temporary folder with a scripted
// machine and a fresh run-time state over it, record files written whole, and the records
// that fill them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestPlatform.h"
#include "books/ClassRecord.h"
#include "common/RecordFile.h"
#include "core/RunState.h"
#include "books/StudentRecord.h"

namespace quill::test {

// A student: its number, its name ("Student, No <number>" when none is given), its codes,
// every income category 'V' (no account), the classes it attends, city and postal code.
struct StudentDetails {
    std::string name;
    std::string codes = "%";
    std::vector<int> classes;
    std::string city;
    std::string postalCode;
};
StudentRecord MakeStudent(int number, const StudentDetails& details = {});

// A student of Riverton, OH (postal code `zip`), in the family `family`, with the guardian
// "Guardian of <name>", the street "<number> Main St" and the phone "555-100-00<number>".
StudentRecord MakeRivertonStudent(int number, const std::string& name, const std::string& codes, int family,
                                  std::vector<int> classes, const std::string& zip = "44150");

// A family "Family <number>" of the given students, every income category 'V'.
FamilyRecord MakeFamily(int number, const std::vector<int>& members, const std::string& misc = "");

// A Monday tap class of the given length in minutes.
ClassRecord MakeClass(int number, int minutes, int commentIndex = 0);

// Records of the font file ("LastFont.Dat"), one for each print job id as stored, each choosing
// "Courier New" at `size` points; a negated job number is the job's remembered choice, which it
// then takes without asking.
std::string CourierFontChoices(const std::vector<int>& jobIds, float size = 10);

// The shipped settings file, as the default text gives it, with one piece of text replaced.
std::string ConfigWith(const std::string& from, const std::string& to);

// Where a fixture puts the data root and the location folder, below its temporary folder.
struct FolderLayout {
    std::string dataRoot;                       // "" = the temporary folder itself
    std::string location = "0000-00/STUDIO1";   // below the data root; made at once
};

// A program folder in a temporary folder: the run-time state `rs` has its program folder, data
// root and location folder there, and runs on the scripted machine `tp`.
class ProgramFixture : public ::testing::Test {
protected:
    explicit ProgramFixture(const FolderLayout& layout = {});

    void writeConfig(const std::string& text) { dir.write("QSWSTUD.INI", text); }
    std::string file(const std::string& rel) const { return dir.read(rel); }
    bool exists(const std::string& rel) const { return std::filesystem::exists(dir.path() / rel); }
    static std::string nl() { return "\r\n"; }

    // Record files of the location, written whole.
    void writeStudents(const std::vector<StudentRecord>& list) { writeRecords("STUDENTS.DAT", list); }
    void writeFamilies(const std::vector<FamilyRecord>& list) { writeRecords("FAMILY.DAT", list); }
    void writeClasses(const std::vector<ClassRecord>& list) { writeRecords("CLASS.DAT", list); }
    template <class Rec>
    void writeRecords(const char* name, const std::vector<Rec>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / name, Rec::Length, raws));
    }
    // The school "Tiny Toes Dance" at its location 1, "Main Street", in `year`; on Monday 14 Sep
    // 2026 at 10:15.
    void atMainStreet(const std::string& year) {
        rs.ActiveYear = year;
        rs.ActiveLocation = 1;
        rs.LocationNames[1] = "Main Street";
        rs.LocationSuffix = " - Main Street";
        rs.SchoolName = "Tiny Toes Dance";
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
    }
    // Opens the location's student and family files into the run-time state.
    void openFiles();
    // Records of the location's files, by record number.
    StudentRecord student(long k) const { return ReadAllRecords<StudentRecord>(rs.LocationFolder / "STUDENTS.DAT").at(k - 1); }
    FamilyRecord family(long k) const { return ReadAllRecords<FamilyRecord>(rs.LocationFolder / "FAMILY.DAT").at(k - 1); }
    ClassRecord klass(long k) const { return ReadAllRecords<ClassRecord>(rs.LocationFolder / "CLASS.DAT").at(k - 1); }

    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
};

}  // namespace quill::test
