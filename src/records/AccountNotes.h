#pragma once
// What is written about an account besides its record: the memo of a student or family
// ("sMemo.dat", "fMemo.dat" in the data root), the dated notes of a student ("Memo2.txt" of
// the location folder) and the table of student codes ("CODES.DAT" of the location folder).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"

namespace quill {

struct RunState;

// One memo: 300 bytes, the account number (16-bit) and the memo padded with blanks.
struct MemoRecord {
    static constexpr std::size_t Length = 300;
    static constexpr std::size_t TextLength = 298;
    static constexpr std::string_view StudentFileName = "sMemo.dat";
    static constexpr std::string_view FamilyFileName = "fMemo.dat";

    std::int16_t Number = 0;
    std::string Memo;

    static MemoRecord decode(std::string_view raw);
    std::string encode() const;
};

// The memo file of students or families in the data root.
std::filesystem::path MemoFilePath(const RunState& rs, bool family);

// The memo command of the record displays for `number`. `showMemo` shows the memo window
// (HandOverCode 1 = edit), `editMemo` the input window (MemoText comes back, "." = not saved).
// Refused in the practice year. A record is written only when a text was saved; the memo is
// rewritten in place or, for an account without one, appended.
void MemoCommand(RunState& rs, bool family, int number, const std::function<void()>& showMemo,
                 const std::function<void()>& editMemo);

// One dated note of Memo2.txt.
struct DatedNote {
    int number = 0;
    std::string date;       // "yyyy/mm/dd"
    std::string initials;   // at most 3 characters
    std::string note;       // at most 62 characters
};
std::filesystem::path DatedNotesPath(const RunState& rs);
// The student's notes in file order; creates an empty file when missing.
std::vector<DatedNote> ReadDatedNotes(const RunState& rs, int number);
// The problem with a new note's entries, "" when it may be saved.
std::string DatedNoteProblem(const std::string& initials, const std::string& note);
// Appends the note (trimmed, cut to 3 and 62 characters, dated `today`); false when the file
// could not be written. The note is returned as stored.
std::optional<DatedNote> AddDatedNote(const RunState& rs, int number, DateTime today, const std::string& initials,
                                      const std::string& note);
// Removes every note of the student with that date and note (through "Memo2Tmp.tmp").
bool RemoveDatedNotes(const RunState& rs, int number, const std::string& date, const std::string& note);

// The code table: 55 lines, line 0 "% ALL STUDENTS        ", line k the code character
// (k + 37), a blank and the definition padded to 20.
using CodeTable = std::array<std::string, 55>;
CodeTable DefaultCodeTable();
std::filesystem::path CodesPath(const RunState& rs);
// The table of the location: written with the default first when the file is missing or
// shorter than 10 bytes. Missing lines read as the default's.
CodeTable ReadCodeTable(const RunState& rs);
bool WriteCodeTable(const RunState& rs, const CodeTable& table);
// Defines code line k (1..54) with the answer of the input box: cancelled (nullopt) keeps
// the old definition; an empty answer clears it; the first 20 characters are kept.
void DefineCode(CodeTable& table, int k, const std::optional<std::string>& answer);
// The 27 printed lines: line k and line k + 27 with ten blanks between.
std::vector<std::string> CodePrintLines(const CodeTable& table);
// Prints the table (job 34) with its font questions; false when cancelled.
bool PrintCodeTable(RunState& rs, const CodeTable& table);
// "C&ode Definition": the beep and message for the student's codes.
void ShowCodeDefinitions(RunState& rs, const std::string& studentCodes, const CodeTable& table);
// "C&ode Definition List": the lines with something after the code character (line 0 too).
std::vector<std::string> DefinedCodeLines(const CodeTable& table);

}  // namespace quill
