/*
 * Builds records in memory and prepares the folders and run-time state that a test works on. The
 * builders return plain values and touch no file; a test changes them as it likes and then has the
 * fixture write them. The record files must be written before openFiles() is called, since that
 * opens what is in the location folder.
 */
#include "Fixtures.h"

#include <cstdint>

#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "records/RecordFiles.h"

namespace quill::test {

StudentRecord MakeStudent(int number, const StudentDetails& details) {
    StudentRecord s;
    s.Number = static_cast<std::int16_t>(number);
    s.Name = details.name.empty() ? "Student, No " + std::to_string(number) : details.name;
    s.City = details.city;
    s.PostalCode = details.postalCode;
    s.StudentCodes = details.codes;
    s.CategoryStatus.fill('V');
    // Slot 0 holds the number of classes and the class numbers follow from slot 1: classes {4, 9}
    // give 2, 4, 9. The list must fit in the slots after the first.
    s.ClassSlots[0] = static_cast<std::int16_t>(details.classes.size());
    for (std::size_t i = 0; i < details.classes.size(); ++i) s.ClassSlots[i + 1] = static_cast<std::int16_t>(details.classes[i]);
    return s;
}

StudentRecord MakeRivertonStudent(int number, const std::string& name, const std::string& codes, int family,
                                  std::vector<int> classes, const std::string& zip) {
    StudentDetails d;
    d.name = name;
    d.codes = codes;
    d.classes = std::move(classes);
    d.city = "Riverton";
    d.postalCode = zip;
    StudentRecord s = MakeStudent(number, d);
    s.FamilyNo = static_cast<std::int16_t>(family);
    s.Guardian = "Guardian of " + name;
    s.Street = std::to_string(number) + " Main St";
    s.State = "OH";
    s.Phone1 = "555-100-00" + std::to_string(number);
    return s;
}

FamilyRecord MakeFamily(int number, const std::vector<int>& members, const std::string& misc) {
    FamilyRecord f;
    f.Number = static_cast<std::int16_t>(number);
    f.Name = "Family " + std::to_string(number);
    f.Miscellaneous = misc;
    f.CategoryStatus.fill('V');
    f.FamilyFlags = "0000000";
    // Members also start at slot 1, but no count is stored; slot 0 keeps the record's initial
    // value.
    for (std::size_t i = 0; i < members.size(); ++i) f.MemberSlots[i + 1] = static_cast<std::int16_t>(members[i]);
    return f;
}

ClassRecord MakeClass(int number, int minutes, int commentIndex) {
    ClassRecord c;
    c.ClassNumber = ClassNumberText(number);
    c.ClassDay = "Mon ";
    c.Description = "Tap";
    c.setLength(minutes);
    c.setCommentIndex(commentIndex);
    return c;
}

std::string CourierFontChoices(const std::vector<int>& jobIds, float size) {
    std::string bytes;
    for (int id : jobIds) {
        FontChoiceRecord f;
        f.JobId = static_cast<std::int16_t>(id);
        f.FontName = PadField("Courier New", 15);
        f.FontSize = size;
        bytes += f.encode();
    }
    return bytes;
}

std::string ConfigWith(const std::string& from, const std::string& to) {
    std::string t = DefaultMainConfigText();
    auto at = t.find(from);
    // A missing `from` marks the test as failed but does not stop it, and the text comes back
    // unchanged. Only the first occurrence is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

ProgramFixture::ProgramFixture(const FolderLayout& layout) {
    rs.ProgramFolder = dir.path();
    rs.DataRoot = layout.dataRoot.empty() ? dir.path() : dir.path() / layout.dataRoot;
    rs.LocationFolder = rs.DataRoot / layout.location;
    std::filesystem::create_directories(rs.LocationFolder);
}

void ProgramFixture::openFiles() {
    // A failed assertion returns from this function only, so the family file is then not opened,
    // while the calling test runs on unless it checks for a fatal failure.
    ASSERT_TRUE(OpenStudentFile(rs));
    ASSERT_TRUE(OpenFamilyFile(rs));
}

}  // namespace quill::test
