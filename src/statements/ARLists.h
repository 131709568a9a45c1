#pragma once
// The master AR list (shown, printed, or written to MasterARList.txt) and the class AR lists
// (one class shown; classes printed, or written to "AR List - Class <n>.txt"). Amounts come from
// the account records by the AR rule (ARWindow.h); nothing adds up ledgers or transactions.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "books/ClassRecord.h"
#include "common/FixedText.h"
#include "common/Money.h"
#include "statements/ARWindow.h"

namespace quill {

struct RunState;

// One account of the credit lists: what it is, its heading, and its amounts in category order.
struct ARAccount {
    char Kind = 'S';                 // 'S' student, 'F' family
    int Number = 0;
    FixedText<30> Name;              // as stored
    FixedText<64> Heading;           // the printed / filed heading
    std::vector<std::pair<int, Money>> Amounts;
    Money Sum;                       // of the amounts (print and file)
    std::string CategoryText;        // " 1 125.00; 3 40.00; "
};

// ---- the master list -----------------------------------------------------------------------

// One account of the master list: its record in the shared decoded copy and the sum of its
// amounts (added up for printing and the file only).
struct MasterAREntry {
    std::uint32_t Record = 0;   // index into the students or families
    Money Sum;
};
struct MasterAR {
    std::vector<MasterAREntry> Students;   // in name order
    std::vector<MasterAREntry> Families;
    Money Total;
    // What the entries stand on: the shared decoded copies as they were collected (valid until
    // the copies are loaded again), the ticked categories in order, and whether a negative
    // balance counts as 0.
    const std::vector<StudentRecord>* StudentRecords = nullptr;
    const std::vector<FamilyRecord>* FamilyRecords = nullptr;
    std::vector<int> Categories;
    bool ExcludeCredits = false;
};
// The accounts with an amount in the ticked categories: students billed on their own (every
// one, temporarily deleted ones included), then families; a negative balance counts as 0 when
// ExcludeCreditBalances is set. `sums`: the account sums are added up too (printing, the
// file). An overflow shows the data-problem box and the run goes on.
MasterAR CollectMasterAR(RunState& rs, bool sums);
// The lines of the shown list: name, kind and number, and " 1 125.00; 3 40.00; ".
std::vector<std::string> MasterARDisplayLines(const MasterAR& m);

// The lines of one account as printed (no column) or filed: the category lines and, for more
// than one, the total line.
std::vector<std::string> AccountLines(const ARAccount& a, const std::array<std::string, 21>& shortNames);
// MasterARList.txt, CR LF lines.
std::string MasterARFileText(RunState& rs, const MasterAR& m);
inline constexpr const char* MasterARFileName = "MasterARList.txt";

// "DM" / "PM": the list shown into `v` or printed; then the closing box. False when a print
// question was cancelled (nothing printed).
Dialogue<bool> MasterARList(RunState& rs, ARView& v, bool print);
// "MF": the file (written through a temporary file: complete or not written at all).
Dialogue<bool> MasterARListToFile(RunState& rs);

// ---- the class lists -----------------------------------------------------------------------

// A line of the class list lstClasses, and whether a class record is listed at all.
std::string ClassListItem(const ClassRecord& c, int classNumber);
// " 12 Mon  4:00P- 5:00 Tap 1 ..." : the title text of the printed and filed class lists.
std::string ClassDescriptionText(const ClassRecord& c, int classNumber);
// The 54-character heading of a class member: "S-" or "F-" and the number, name (28), codes,
// first phone.
std::string ClassMemberHeading(const StudentRecord& st);

// One listed member of a class.
struct ClassARMember {
    int StudentNumber = 0;
    std::string StudentName;
    std::string Heading;                 // ClassMemberHeading
    std::vector<std::pair<int, Money>> Amounts;
    Money Sum;
    std::string DisplayText;             // " 1   125.00; "
};
struct ClassAR {
    int ClassNumber = 0;
    std::vector<ClassARMember> Members;   // those with amounts, in name order
    Money Total;
};
// The members of class `classNumber` in name order with their amounts in the ticked
// categories: a student billed on its own with its own balances; a student billed through a
// family with the family's balances the first time the family is met in the run
// (`familiesSeen`, which has no limit), with its own balances after that.
ClassAR CollectClassAR(RunState& rs, int classNumber, std::set<int>& familiesSeen);
// The students' name order and the families by number, made once for a run over several classes.
struct ClassARSource {
    std::vector<std::size_t> studentOrder;
    std::vector<int> familyIndex;   // by family number + 32768: index + 1 into the families, 0 none
};
ClassARSource MakeClassARSource(RunState& rs);
ClassAR CollectClassAR(RunState& rs, const ClassARSource& src, int classNumber, std::set<int>& familiesSeen);

// Printed member lines (no column) and the filed ones.
std::vector<std::string> ClassMemberLines(const ClassARMember& m, const std::array<std::string, 21>& shortNames);
std::string ClassMemberTotalLine(Money sum);
// "AR List - Class <n>.txt", CR LF lines.
std::string ClassARFileText(RunState& rs, const ClassAR& c, const std::string& description);
std::filesystem::path ClassARFilePath(const RunState& rs, int classNumber);

// "DC": the first selected class shown into `v`, then the "Done" box.
Dialogue<> ClassARDisplay(RunState& rs, ARView& v, std::vector<int> classNumbers, std::string firstItem);
// "PC": one printed document per selected class. False when a question was cancelled.
Dialogue<bool> ClassARPrint(RunState& rs, std::vector<int> classNumbers);
// "FL": one file per selected class.
Dialogue<bool> ClassARtoFile(RunState& rs, std::vector<int> classNumbers);

}  // namespace quill
