#pragma once
// The day's EFT files in the location's "EFT Transactions" folder: the processor file the
// school uploads (bank account numbers in clear), its copy (numbers as stored, scrambled) and
// the report source of the daily EFT report; "ToUpload.txt" in the data root; and the restore
// point a global run takes before it changes the student, family and transaction files.
#include <filesystem>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct EFTAccountRecord;
struct PostingAccount;

enum class EFTProcessor { SPS, ACH };
// "ACH" is the NationalEFT/AllianceACH processor; any other code Smart Payment Solutions.
EFTProcessor ActiveEFTProcessor(const RunState& s);

// The names of one day's files (the date written "mm-dd-yy").
struct EFTDayFiles {
    std::filesystem::path Processor, Copy, Report;
};
EFTDayFiles DayFilesOf(const RunState& s, EFTProcessor p, DateTime day);
EFTDayFiles DayFilesOf(const RunState& s, EFTProcessor p, const std::string& mmddyy);
// True for a date written "mm-dd-yy".
bool IsDayText(const std::string& text);

// One debit or credit of one account.
struct EFTLine {
    std::string Holder;          // trimmed HolderName
    std::string Routing;
    std::string ClearNumber;     // in clear (processor file)
    std::string StoredNumber;    // as stored, trimmed (copy)
    bool Savings = false;
    std::string Key;             // trimmed AccountKey
    std::string StoredKey;       // the 6-character key as stored (report source)
    Money Amount;                // positive
    bool Credit = false;
    std::string Description;     // ACH field 9
    std::string ReportName;      // the account's 30-character name
    std::string ReportHolder;    // the 40-character HolderName
    std::string ReportFor;       // item 5 of the report source
};
// The line from an account record; the amount, credit flag and texts are the caller's.
EFTLine EFTLineFor(const RunState& s, const EFTAccountRecord& rec);

// The account type word: "CHK" for checking; savings "Savings" (SPS) or "SAV" (ACH).
std::string EFTTypeWord(EFTProcessor p, bool savings);
// The processor line, ending in CR LF: `clear` writes the number in clear (processor file),
// otherwise as stored (its copy).
std::string SPSLine(const EFTLine& l, bool clear, DateTime today);
std::string ACHLine(const EFTLine& l, bool clear, DateTime today);
std::string ReportSourceLine(const EFTLine& l);
// Routing number of nine digits and an account number of digits only: what a processor line
// needs. Text fields are cleaned of commas, quotes and line breaks when written.
bool EFTLineValid(const EFTLine& l);

// Appends the line to today's processor file, its copy and the report source. False when the
// line is not valid (nothing written) or a file could not be written.
bool AppendEFTLine(RunState& s, const EFTLine& l, DateTime today);
// Several lines at once, one append per file (the global run).
bool AppendEFTLines(RunState& s, const std::vector<EFTLine>& lines, DateTime today);
// "ToUpload.txt" rewritten with today "mm-dd-yyyy"; UploadDate follows.
bool RewriteToUpload(RunState& s, DateTime today);
// The day's processor file, copy and report source deleted (both processors' names).
// Only those names are deleted; the names of the files deleted are returned.
std::vector<std::string> DeleteEFTDayFiles(RunState& s, DateTime day);
std::vector<std::string> DeleteEFTDayFiles(RunState& s, const std::string& mmddyy);

// The payment window's EFT debit (SaveTheEFT) and the adjustment window's EFT credit (DoTheEft)
// of the account: its entry of the EFT list (the last with its key), the messages before and
// after, the line in today's files and "ToUpload.txt". False when nothing was written (said so).
// Dialogues (core/Dialogue.h): the messages go to whoever runs them.
namespace ask {
Dialogue<bool> SaveTheEFT(RunState& s, const PostingAccount& a, Money amount, std::string categoryName);
Dialogue<bool> DoTheEft(RunState& s, const PostingAccount& a, Money amount, std::string memo, std::string categoryName);
}  // namespace ask

// The EFT run's restore point (posting/RestorePoint.h): the copies, "When.dat" and the mark.
bool MakeEFTRestorePoint(RunState& s, DateTime now);
// The EFT window's "Go Back to Most Recent Restore Point" (posting/RestorePoint.h), with its
// questions and messages (handed to the caller). True when the data files were restored.
Dialogue<bool> GoBackToRestorePoint(RunState& s);

}  // namespace quill
