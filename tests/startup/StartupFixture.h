#pragma once
// A program folder in a temporary folder, a scripted machine and a fresh run-time state,
// for the start-up, settings, conversion and tuition tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classes/ClassRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "records/RecordFiles.h"
#include "records/StudentRecord.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "support/TestPlatform.h"

namespace quill::test {

namespace fs = std::filesystem;

// The shipped settings file, as the default text gives it, with lines replaced by a caller.
inline std::string ConfigWith(const std::string& from, const std::string& to) {
    std::string t = DefaultMainConfigText();
    auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() {
        rs.ProgramFolder = dir.path();
        rs.DataRoot = dir.path();
        fs::create_directories(dir.path() / "0000-00" / "Studio1");
        rs.LocationFolder = dir.path() / "0000-00" / "Studio1";
    }
    void writeConfig(const std::string& text) { dir.write("QSWSTUD.INI", text); }
    std::string file(const std::string& rel) const { return dir.read(rel); }
    bool exists(const std::string& rel) const { return fs::exists(dir.path() / rel); }
    static std::string nl() { return "\r\n"; }

    // Record files of the location, written whole.
    void writeStudents(const std::vector<StudentRecord>& list) { writeRecords("STUDENTS.DAT", 600, list); }
    void writeFamilies(const std::vector<FamilyRecord>& list) { writeRecords("FAMILY.DAT", 460, list); }
    void writeClasses(const std::vector<ClassRecord>& list) { writeRecords("CLASS.DAT", 80, list); }
    template <class Rec>
    void writeRecords(const char* name, std::size_t len, const std::vector<Rec>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(rs.LocationFolder / name, len, raws));
    }
    void openFiles() {
        ASSERT_TRUE(OpenStudentFile(rs));
        ASSERT_TRUE(OpenFamilyFile(rs));
    }
    StudentRecord student(long k) { return ReadAllRecords<StudentRecord>(rs.LocationFolder / "STUDENTS.DAT").at(k - 1); }
    FamilyRecord family(long k) { return ReadAllRecords<FamilyRecord>(rs.LocationFolder / "FAMILY.DAT").at(k - 1); }
    ClassRecord klass(long k) { return ReadAllRecords<ClassRecord>(rs.LocationFolder / "CLASS.DAT").at(k - 1); }

    static StudentRecord Student(int number, std::vector<int> classes = {}, const std::string& codes = "%") {
        StudentRecord s;
        s.Number = static_cast<std::int16_t>(number);
        s.Name = "Student, No " + std::to_string(number);
        s.StudentCodes = codes;
        s.CategoryStatus.fill('V');
        s.ClassSlots[0] = static_cast<std::int16_t>(classes.size());
        for (std::size_t i = 0; i < classes.size(); ++i) s.ClassSlots[i + 1] = static_cast<std::int16_t>(classes[i]);
        return s;
    }
    static FamilyRecord Family(int number, std::vector<int> members, const std::string& misc = "") {
        FamilyRecord f;
        f.Number = static_cast<std::int16_t>(number);
        f.Name = "Family " + std::to_string(number);
        f.Miscellaneous = misc;
        f.CategoryStatus.fill('V');
        f.FamilyFlags = "0000000";
        for (std::size_t i = 0; i < members.size(); ++i) f.MemberSlots[i + 1] = static_cast<std::int16_t>(members[i]);
        return f;
    }
    static ClassRecord Class(int number, int minutes, int commentIndex = 0) {
        ClassRecord c;
        c.ClassNumber = ClassNumberText(number);
        c.ClassDay = "Mon ";
        c.Description = "Tap";
        c.setLength(minutes);
        c.setCommentIndex(commentIndex);
        return c;
    }

    TempDir dir;
    TestPlatform tp;
    RunState rs{tp.platform()};
};

}  // namespace quill::test
