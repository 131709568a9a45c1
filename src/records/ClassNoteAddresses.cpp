/*
 * Builds the address entries of a class note by going over the loaded students twice, once for
 * those without a family and once for those with one. The family file is read only when a balance
 * has to be checked for a family student, and then just once.
 */
#include "records/ClassNoteAddresses.h"

#include <map>

#include "common/Names.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "records/RecordFiles.h"

namespace quill {

namespace {
// Looks at the slots alone; the class count in slot 0 plays no part here.
bool TakesClass(const StudentRecord& s, int classNo) {
    for (int k = 1; k <= 25; ++k)
        if (s.ClassSlots[static_cast<std::size_t>(k)] == classNo) return true;
    return false;
}

template <class Rec>
bool Owes(const Rec& r) {
    for (int c = 1; c <= 20; ++c)
        if (r.CategoryStatus[static_cast<std::size_t>(c)] == '+') return true;
    return false;
}
}  // namespace

std::vector<NoteAddress> ClassNoteAddresses(RunState& rs, int classNo, bool toStudent, bool noBalanceOnly) {
    const std::vector<StudentRecord> students = ReadAllStudents(rs);
    std::map<int, const FamilyRecord*> families;
    std::vector<FamilyRecord> familyRecords;
    bool familiesRead = false;

    std::vector<NoteAddress> out;
    for (int pass = 0; pass < 2; ++pass) {
        for (const StudentRecord& s : students) {
            // Pass 0 lets through students whose FamilyNo is 0, pass 1 the others, which gives the
            // order of the result.
            if ((s.FamilyNo != 0) != (pass == 1) || !TakesClass(s, classNo)) continue;
            NoteAddress a;
            a.addressee = toStudent ? FirstNameFirst(Trim(s.Name)) : PadField(s.Guardian, 30);
            a.street = Trim(s.Street);
            a.cityLine = Trim(s.City) + " " + PadField(s.State, 4) + " " + PadField(s.PostalCode, 10);
            if (noBalanceOnly) {
                if (pass == 0) {
                    a.noCopy = Owes(s);
                } else {
                    if (!familiesRead) {
                        familyRecords = ReadAllFamilies(rs);
                        // The map points into familyRecords, which must not change after this; of
                        // two families with one number, emplace keeps the first.
                        for (const auto& f : familyRecords) families.emplace(f.Number, &f);
                        familiesRead = true;
                    }
                    auto it = families.find(s.FamilyNo);
                    // A family number that is not on file leaves the entry unmarked.
                    a.noCopy = it != families.end() && Owes(*it->second);
                }
            }
            out.push_back(std::move(a));
        }
    }
    return out;
}

}  // namespace quill
