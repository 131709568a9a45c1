#pragma once
// Bulk e-mail: one message to many students from the main window's E-Mail Operations menu.
//
// Every run draws its recipients from the bulk address list of the location's current
// students with an e-mail address ("Bulk E-Mail Sent\EMailAddressAllStudents.txt", rebuilt at
// the start of every run from "StRD2.dat"), asks the subject, the message (typed, or an HTML
// file), an optional attachment and an optional printed list, and sends the messages one by
// one: each message carries its own student's addresses only (address 1 To, address 2 Cc),
// never anyone else's. The connection is closed and opened again after MaxContinuousEMails
// messages, with a pause of EMailPauseTime seconds through the clock. Every message that
// went out is written to the run's sent record at once, and the record is closed with a
// "Finished" line only when the run reached its end, so a run stopped halfway can be told
// from a finished one. Failures are counted and offered as a printed list.
//
// The runs: all students, a common code, one class, the classes of one weekday, several
// classes. Their windows (the message editor, the file picker, the on-screen list) are reached
// through the hooks of BulkMailState.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/RunState.h"

namespace quill {

inline constexpr const char* BulkFolderName = "Bulk E-Mail Sent";
inline constexpr const char* BulkAddressFileName = "EMailAddressAllStudents.txt";

// One line of the bulk address list (or of a run's address file).
struct BulkAddressLine {
    int number = 0;
    std::string address1;
    std::string address2;
    std::string name;   // as stored: last name, comma, first name

    bool operator==(const BulkAddressLine&) const = default;
};

// The lines as written: the number bare in the bulk list, quoted in a run's address file.
std::string BulkAddressText(const std::vector<BulkAddressLine>& lines, bool quoteNumber);
std::vector<BulkAddressLine> ReadBulkAddressFile(const std::filesystem::path& file);

struct BulkMailState {
    // The day's date as "mm-dd-yy", part of the run files' names; set by whoever starts a run
    // (the main window's load date).
    std::string BulkFileDate;

    // Run state, reset when a run starts.
    std::string BulkSubject;
    std::string BulkBodyText;
    bool BulkHtmlBody = false;
    std::string HtmlFile;
    std::string Attachment;          // the run's own; never left for later single e-mails
    bool PrintSentList = false;
    long BulkAddressCount = 0;
    int FailedCount = 0;
    std::vector<std::string> FailedNames;   // every failed name, first 30 characters, trimmed
    int SentCount = 0;
    std::string BulkDayCode;         // "MON" .. "SUN" for the weekday run
    // The on-screen list of the all-students run (" name: address 1, address 2").
    std::vector<std::string> ScreenList;
    // The file picker's result: the chosen file's full path, "" when the user left with Esc.
    std::string PickedFile;

    // Windows, installed by statements/windows (left empty: the editor counts as "not saved",
    // the picker as Esc, and the list is skipped).
    std::function<void(RunState&)> ShowMessageInput;   // frmInput (CallerKind "E"); result in MemoText
    std::function<void(RunState&)> ShowFilePicker;     // frmBrowse2 (mode in HandOverNumber); result in PickedFile
    // Shows ScreenList on the main window and, when the user has viewed it, runs the rest of the
    // run `goOn` gives (not at all when the user abandons it).
    std::function<void(RunState&, const std::vector<std::string>& lines, std::function<Dialogue<>()> goOn)>
        ShowAddressList;
    // Hides the main window's picture once the address list is built (every end of a run shows
    // it again through ShowMainBackground).
    std::function<void()> HideMainBackground;
};

inline BulkMailState& BulkMailing(RunState& rs) { return rs.part<BulkMailState>(); }

// Rebuilds the bulk address list; with CallerKind "X" first offers the on-screen list (then
// HandOverNumber 1 and ScreenList filled). Sets BulkAddressCount; returns the lines written.
Dialogue<std::vector<BulkAddressLine>> BuildBulkAddressList(RunState& rs);

// The five runs of the E-Mail Operations menu. The all-students run goes on in
// EMailAllStudentsFinish, at once or once the on-screen list has been viewed.
Dialogue<> EMailAllStudents(RunState& rs);
Dialogue<> EMailAllStudentsFinish(RunState& rs);
Dialogue<> EMailStudentsByCode(RunState& rs);
Dialogue<> EMailStudentsInAClass(RunState& rs);   // also the weekday run (an answer "Mon" .. "Sun")
Dialogue<> EMailMultipleClasses(RunState& rs);

// The classes of the several-classes answer ("12:2:36"), in order.
std::vector<int> ParseClassList(const std::string& answer);

// "&Other E-Mail Operations": the hint box.
Dialogue<> ShowOtherEMailOperations(RunState& rs);

}  // namespace quill
