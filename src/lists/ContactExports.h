#pragma once
// The contact lists and exports of the lists window's "&Other Lists": the two e-mail address
// files, the list of addresses (shown and printed), the accounts with no address, the list of
// active families with their members (shown, printed, written as "Family List.txt") and the
// plain text files of names and addresses (each also on the clipboard as tab-separated rows).
// Files go to the location folder and are written whole through a temporary file.
#include <optional>
#include <string>
#include <vector>

#include "lists/OtherLists.h"

namespace quill {

struct RunState;

inline constexpr const char* EMailListTextFileName = "E-Mail Address List.TXT";
inline constexpr const char* EMailListCsvFileName = "E-Mail Address List.CSV";
inline constexpr const char* FamilyListFileName = "Family List.txt";
inline constexpr const char* FamilyTextFileName = "Family1.txt";
// "STUDENT1.TXT" .. "STUDENT5.TXT".
std::string StudentTextFileName(int mode);

// The two files' texts: students first (address file order), then families.
struct EMailFileTexts {
    std::string text, csv;
};
EMailFileTexts EMailAddressFileTexts(RunState& rs, bool bothAddressesInCsv);
// "&1 ASCII Text/CSV Files": the two questions, the files, the completion message.
void EMailAddressFiles(RunState& rs);

// The address list's lines, sorted.
std::vector<std::string> EMailAddressLines(RunState& rs);
// "&2 Display/Print": the list shown, then the print offer.
void EMailAddressList(RunState& rs, const ShowList& show);

// The names of the students and families without an address (a family's followed by " (F)"),
// sorted.
std::vector<std::string> NoEMailAddressLines(RunState& rs);
void NoEMailAddressList(RunState& rs, const ShowList& show);

// The family list: a line per active family in name order, its members' lines and a line of
// one blank. nullopt when it cannot be built (no families: a beep; a member not on file: the
// messages said), the count of families in `count`.
std::optional<std::vector<std::string>> BuildFamilyList(RunState& rs, long* count = nullptr);
// "&1 Display". False when the window is to run its Esc (the list could not be built).
bool ShowFamilyList(RunState& rs, const ShowList& show);
// "&2 Print" (the printout also written to "Family List.txt").
bool PrintFamilyList(RunState& rs);
// "&3 Create ASCII Text File".
bool FamilyListFile(RunState& rs);
// The file's text under a title.
std::string FamilyListText(const std::string& title, const std::vector<std::string>& lines);

// "&ASCII Text File" 1, 2, 3 and 5: the file and the clipboard rows of the students.
struct TextFileOutput {
    std::string file, clipboard;
};
TextFileOutput StudentTextOutput(RunState& rs, int mode, bool firstNameFirst, bool includeTempDeleted);
void StudentTextFile(RunState& rs, int mode);
// "&4 Family Name / Address ".
TextFileOutput FamilyTextOutput(RunState& rs);
void FamilyTextFile(RunState& rs);

}  // namespace quill
