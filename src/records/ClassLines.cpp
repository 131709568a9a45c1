/*
 * Turns the loaded class records into fixed-width lines and fills the per-class tables from them.
 * LoadClasses empties the tables, builds each line with ClassSortLine, and returns the lines of
 * the kept classes without their sort keys.
 */
#include "records/ClassLines.h"

#include <algorithm>

#include "books/ClassRecord.h"
#include "classes/ClassState.h"
#include "common/Money.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

std::string ClassSortLine(int k, const ClassRecord& c) {
    std::string line = RightAlign(std::to_string(k), 3) + " ";
    line += PadField(c.ClassDay, 4);
    line += PadField(c.ClassTime, 14);
    line += PadField(c.Description, 14);
    line += " ";
    line += PadField(c.Teacher, 18).substr(0, 15);
    std::string count = std::to_string(c.Enrolled);
    if (count.size() < 2) count = "0" + count;
    line += count;
    // Takes characters 7 to 9 of the room; the padding to 9 keeps substr from starting past the
    // end of a short one.
    line += PadField(c.Room, 9).substr(6, 3);
    return PadField(c.SortKey, 5) + " " + line;
}

std::vector<std::string> LoadClasses(RunState& rs) {
    ClassState& cs = ClassData(rs);
    std::fill(cs.ClassSortLines.begin(), cs.ClassSortLines.end(), std::string());
    std::fill(cs.ClassListText.begin(), cs.ClassListText.end(), std::string());
    std::fill(cs.ClassMinutes.begin(), cs.ClassMinutes.end(), 0);
    std::fill(cs.ClassAmounts.begin(), cs.ClassAmounts.end(), Money{});
    const std::vector<ClassRecord>& classes = LoadedClasses(rs);
    rs.ClassCount = static_cast<long>(classes.size());
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < classes.size() && i < static_cast<std::size_t>(ClassState::MaxClassNumber); ++i) {
        const int k = static_cast<int>(i + 1);
        const ClassRecord& c = classes[i];
        std::string line = ClassSortLine(k, c);
        // A class skipped here keeps the empty texts and zero figures set by the fills above, so
        // its number still indexes the tables.
        if (line.find("Deleted") != std::string::npos) continue;
        cs.ClassSortLines[k] = line;
        cs.ClassListText[k] = line.substr(6, 81);
        cs.ClassMinutes[k] = c.length();
        cs.ClassAmounts[k] = c.amount();
        kept.push_back(c.isClosed() ? line + "*" : line);
    }
    // Each line begins with its sort key, so the sort must come before the key and its blank, six
    // characters, are cut off below.
    if (rs.settingNumber(Setting::ClassListOrder) == 1) SortArray(kept);
    std::vector<std::string> list;
    list.reserve(kept.size());
    for (const auto& l : kept) list.push_back(l.substr(6, 72));
    return list;
}

}  // namespace quill
