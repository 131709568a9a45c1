#pragma once
// The lists of the lists window's "&Other Lists" menu: the birthdays of a month (shown and
// copied, printed, or on labels), the students with a registration date, the students with their
// weekly class minutes, the students with the day and time of each class, the logs of deleted
// students and families, and the students of an earlier year who are not on file now, with
// their printout and mailing labels. Each list is one pass over the records it reads; nothing
// here writes a record (the deleted-record logs are created empty when missing).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "core/LabelSheet.h"

namespace quill {

struct RunState;

// A list for the window to show: which of its lists, where (twips), the lines in order, and
// the title label ("" leaves the label as it is).
struct ShownList {
    std::string list;   // "lst2", "lst3", "lst4", "lst5"
    int top = 0, left = 0, height = 0, width = 0;
    std::vector<std::string> lines;
    std::string label;
    double fontSize = 0;   // 0 = the list's own
    bool courier = false;  // the list set to Courier New
};
using ShowList = std::function<void(const ShownList&)>;

// ---- birthdays ---------------------------------------------------------------------------------

enum class BirthdayMode { Display, Print, Labels };
// The month asked for ("Birthday List"); 0 when stopped (a month outside 1 to 12 beeps).
int AskBirthdayMonth(RunState& rs);
// "* Birthday List for September *".
std::string BirthdayTitle(int month);
// The students born in the month who are not temporarily deleted, in file order (an unknown
// birth date is no birthday).
std::vector<const StudentRecord*> BirthdayStudents(RunState& rs, int month);
// The shown and printed line (stored name, two blanks, "September 04") and the clipboard line
// (first name first).
std::string BirthdayLine(const StudentRecord& st);
std::string BirthdayClipboardLine(const StudentRecord& st);
// The command: the month; printing and labels ask for the job's font; labels keep the month and
// return true for the window to show the label frame. Display shows the list, says it was
// copied and fills the clipboard; printing prints the list and fills the clipboard.
bool BirthdayList(RunState& rs, BirthdayMode mode, const ShowList& show);
// The label frame's print button: the kept month's students in name order on the stock.
void PrintBirthdayLabels(RunState& rs, LabelStock stock);

// ---- registration dates, hours, day and time -------------------------------------------------

// "Registration Da&te / Students": the question, the list shown and copied, the print offer.
void RegistrationDateList(RunState& rs, const ShowList& show);
// The shown lines: date, two blanks, the name's first 25 characters, a blank, the number in 5,
// a blank; in date order (equal dates by text).
std::vector<std::string> RegistrationDateLines(RunState& rs);

// "Students && Number of &Hours": the question (Yes = by name), the list shown and copied.
void StudentsAndHoursList(RunState& rs, const ShowList& show);
std::vector<std::string> StudentsAndHoursLines(RunState& rs, bool byName);

// "Students by Day && Time": rows of "No.", "Name", "Day & Time". Empty after Cancel (and
// `asked` false).
std::vector<std::array<std::string, 3>> StudentsByDayAndTime(RunState& rs, bool* asked = nullptr);
std::vector<std::array<std::string, 3>> DayAndTimeRows(RunState& rs);

// ---- deleted records ---------------------------------------------------------------------------

// The log's items in file order ("XSTUDENT.DAT" / "XFAMILY.DAT"; created empty when missing).
std::vector<std::string> DeletedRecordItems(RunState& rs, bool families);
void ShowDeletedRecords(RunState& rs, bool families, const ShowList& show);
void PrintDeletedRecords(RunState& rs, bool families);

// ---- who is not here ---------------------------------------------------------------------------

// The whole command. Returns true when the window is to show the label frame.
bool WhoIsNotHere(RunState& rs, const ShowList& show);
// The label frame's print button: the students listed last, on the stock.
void PrintWhoIsNotHereLabels(RunState& rs, LabelStock stock);

}  // namespace quill
