#pragma once
// The main window's rules without the window: the data steps of its load, its captions and
// explanation boxes, the guards of its menu items, setting the computer's clock, and the
// reminders shown when the program is left.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quill {

struct RunState;

// "MonthlyRecord.dat" in the location folder: one 8-byte record per month (record number =
// month); the first two bytes hold the number of active students counted at the month's last
// load of the main window, the other six are left as they were.
struct MonthlyCountRecord {
    static constexpr std::size_t Length = 8;
    std::int16_t ActiveStudents = 0;
    std::string rest = std::string(6, '\0');
    // The field list in file order (common/Bytes.h: DecodeRecord / EncodeRecord).
    template <class Self, class IO>
    static void layout(Self& r, IO& io);
    static MonthlyCountRecord decode(std::string_view raw);
    std::string encode() const;
};
inline constexpr const char* MonthlyRecordFileName = "MonthlyRecord.dat";
// Writes the count of `month` (1..12), creating the file when missing and keeping the other
// months and the record's other bytes.
bool WriteMonthlyCount(const std::filesystem::path& locationFolder, int month, std::int16_t activeStudents);
// The count of `month`; nullopt when the file has no record for it.
std::optional<std::int16_t> ReadMonthlyCount(const std::filesystem::path& locationFolder, int month);
// The counts of months 1 to 12 (element 0 unused) in one read; a month the file has no record
// for reads as 0.
std::array<std::int16_t, 13> ReadMonthlyCounts(const std::filesystem::path& locationFolder);

// The students on file: classes of the temporarily deleted ones (codes beginning with "t")
// are cleared and written back; the others are counted as active. One pass over the file.
struct StudentTidyResult {
    long cleared = 0;   // records written back
    long active = 0;    // students on file less the temporarily deleted ones
};
StudentTidyResult ClearClassesOfTemporarilyDeleted(RunState& rs);

// The data steps of the main window's load: the classes of temporarily deleted students
// cleared, the month's count written to "MonthlyRecord.dat", "LastNums.DAT" created when
// missing. Sets LoadDateText. Returns what the tidy found.
StudentTidyResult MainLoadDataSteps(RunState& rs, DateTime today);
// The part after the tidy: the month's count and "LastNums.DAT". The loaded window hands
// nothing over: HandOverNumber becomes 999.
void FinishMainLoad(RunState& rs, DateTime today, const StudentTidyResult& tidy);

// Captions.
std::string MainWindowCaption(const RunState& rs);              // "Quillastep Student Operations for 0000-00"
std::string AccessLevelCaption(int level);                      // " You Have Level 2 Access "
std::string CardAccessCaption(bool cardAccess);                 // " EFT && Credit Card Access " (label text)
std::string DateTimeCaption(DateTime now);                      // long date, 15 blanks, time
bool IsPracticeYear(const RunState& rs);

// The explanation boxes of the labels and the practice-year item.
void ShowPracticeYearExplanation(RunState& rs);   // nothing outside the practice year
void ShowAccessLevelInfo(RunState& rs);
void ShowCardAccessInfo(RunState& rs);

// A click on the date and time: asks whether to change the computer's clock, then the date and
// the time. A refusal of the system is reported as such; the clock stays as it was.
void ChangeSystemDateTime(RunState& rs);

// The printer-setup question's text; nullopt when the driver does not report copies
// (the caller shows the "Printer Driver Configuration - INFORMATION" box then).
std::string PrinterConfigurationText(const std::string& deviceName, int copies, int orientation);
// Printer setup up to the system dialog: true when the user wants to change the settings.
bool AskPrinterSetup(RunState& rs, const std::string& deviceName);

// Guards of the menu items: true when the item may go on; otherwise the refusal was shown.
bool GuardNeedsStudents(RunState& rs);   // "Not available - you have NO STUDENTS"
bool GuardLevel2(RunState& rs);          // "Sorry, Level 2 Access is required for this function."
bool GuardLedgers(RunState& rs);         // at least two income transactions
bool GuardApportion(RunState& rs);       // at least one income transaction
bool GuardEFTOperations(RunState& rs);   // not the practice year, card access, students
bool GuardChangeLocation(RunState& rs);  // the practice year has one location
bool GuardAddLocation(RunState& rs);     // not the practice year, fewer than five locations
bool GuardNotPracticeYear(RunState& rs); // a beep in the practice year (Set Registration Numbers)
// The automatic credit-card payment list: P refuses the practice year ("Practice Year
// Problem"), A needs CardAccess (ShowNoCardAccess), in the order of their names.
bool GuardCardPA(RunState& rs);
bool GuardCardAP(RunState& rs);
bool GuardCardA(RunState& rs);
// The bulk e-mail runs: not the practice year, an outgoing server configured (the code run
// has its own wording).
bool GuardBulkEMail(RunState& rs);
bool GuardBulkEMailByCode(RunState& rs);
// Receive E-Mail: level 2, an incoming (POP3) server configured, students on file.
bool GuardReceiveEMail(RunState& rs);

// Leaving the program. Both return true when the program is to end; Answer holds the leaving
// box's answer (OK or Cancel), the program's last answer.
bool ExitProgram(RunState& rs, DateTime today);     // the Exit items
bool CloseBoxExit(RunState& rs, DateTime today);    // the window's close box

}  // namespace quill
