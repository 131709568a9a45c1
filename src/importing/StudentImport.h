#pragma once
// Students brought in from a comma-separated file of the data root's "Import Data" folder:
// eight items per student (last name, first name, street, city, state, postal code, guardian,
// phone), quoted or not, line ends separating items as commas do. The file may be saved by a
// spreadsheet: UTF-8 with or without a byte-order mark (the names are stored in the records'
// Windows-1252 text; a character that text cannot hold refuses the file, naming its line),
// doubled quotes inside quoted items, CR LF or LF line ends, empty trailing items. Each student gets the next
// program-wide number and a registration date of today; the other year's student file and the
// registrations are written whole and moved in together, so an import is either all there or not
// there at all.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "common/DateTime.h"
#include "core/Notices.h"

namespace quill {

struct RunState;

using ImportedItems = std::array<std::string, 8>;

struct ImportFileContents {
    std::vector<ImportedItems> students;
    std::size_t leftover = 0;   // items after the last whole student (a damaged file when above 0)
};
ImportFileContents ParseImportText(std::string text);

// The record of one imported student: the eight items in their fields (cut to width), every
// other field empty, no codes, enrolled in the year of `today`, every category never posted.
StudentRecord ImportedStudentRecord(const ImportedItems& items, int number, DateTime today);

enum class ImportKind {
    IntoEmpty,   // "Import Data &1": the target year and location must hold no students
    AddTo,       // "Import Data &2": from the practice year, added after the students there
};

// The journal of an import under way, in the data root (see FinishCutOffImport).
inline constexpr const char* ImportJournalName = "Import.jnl";
// An import cut off (the program stopped): the numbers it took stay taken (they are never given
// back); the student file and the registrations it made beside their places are moved in when it
// was moving them, and thrown away otherwise, so the year holds all of the import or none of it.
// Says which numbers it took and how many students it wrote; nullopt when none was cut off.
std::optional<Notice> FinishCutOffImport(RunState& rs);

// The whole command, its questions through the Ui. `pickFile` shows the import file picker and
// returns the picked name (capitals; "" when none).
void ImportStudents(RunState& rs, ImportKind kind, const std::function<std::string()>& pickFile);

}  // namespace quill
