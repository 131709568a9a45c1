/*
 * Turns a comma-separated file of students into records added to the student file of another year
 * and location, with matching registrations. ImportStudents asks its questions and checks the
 * input before it writes, using ParseImportText to split the text and ImportedStudentRecord to
 * build each record. The new files are made beside the old ones, the journal is marked, and
 * MoveImportIn renames them into place. FinishCutOffImport uses that journal to finish or discard
 * an interrupted import, so it has to run before another import replaces the journal.
 */
#include "importing/StudentImport.h"

#include <sstream>

#include <cstdio>
#include <cstdlib>

#include "books/Registrations.h"
#include "books/StudentFiles.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/Registration.h"
#include "common/Bytes.h"

namespace quill {

namespace fs = std::filesystem;

// Takes items in groups of eight. With 19 items, two students use 16 and the third group stops at
// n = 3, so leftover is 3 and the partial group is dropped. A text without items gives no students
// and a leftover of 0, so the caller has to test both.
ImportFileContents ParseImportText(std::string text) {
    ImportFileContents out;
    QuotedReader r(std::move(text));
    while (!r.atEnd()) {
        ImportedItems items;
        std::size_t n = 0;
        for (; n < items.size() && !r.atEnd(); ++n) items[n] = r.next();
        if (n < items.size()) {
            out.leftover = n;
            break;
        }
        out.students.push_back(std::move(items));
    }
    return out;
}

// The texts are Windows-1252, one byte per character, so cutting at a byte count cannot split a
// character. The caller must keep number within 16 bits, because the cast would change a larger
// one silently.
StudentRecord ImportedStudentRecord(const ImportedItems& it, int number, DateTime today) {
    StudentRecord s;
    s.Number = static_cast<std::int16_t>(number);
    // Both names share the 30 characters: a last name of 20 leaves 8 for the first name after the
    // comma and space.
    s.Name = (it[0] + ", " + it[1]).substr(0, 30);
    s.Street = it[2].substr(0, 30);
    s.City = it[3].substr(0, 15);
    s.State = it[4].substr(0, 4);
    s.PostalCode = it[5].substr(0, 10);
    s.Guardian = it[6].substr(0, 30);
    s.Phone1 = it[7].substr(0, 12);
    s.StudentCodes = "%";
    s.YearEnrolled = FormatDate(today, "yyyy");
    s.CategoryStatus.fill('V');
    return s;
}

namespace {

// The leading number of a typed text, as the office's input boxes read it (0 when none).
long LeadingNumber(const std::string& text) {
    const std::string t = Trim(text);
    char* end = nullptr;
    // "2nd" gives 2 and "two" gives 0, which the caller's range check refuses. A number too large
    // for a long comes back as the largest long and fails that check as well.
    const long v = std::strtol(t.c_str(), &end, 10);
    return end == t.c_str() ? 0 : v;
}

// upperYear must already be in capitals; only the list's side is trimmed and converted here. Entry
// 0 is not looked at.
bool InYearList(const RunState& rs, const std::string& upperYear) {
    for (std::size_t k = 1; k < rs.YearList.size(); ++k)
        if (!rs.YearList[k].empty() && ToUpper1252(Trim(rs.YearList[k])) == upperYear) return true;
    return false;
}

// What a line of the import file holds that a student record cannot.
std::string UnstorableWhat(long codePoint) {
    if (codePoint < 0) return "bytes that are not UTF-8 text";
    char code[16];
    // At least four hex digits are shown: 937 becomes U+03A9 and 128512 becomes U+1F600.
    std::snprintf(code, sizeof code, "U+%04lX", static_cast<unsigned long>(codePoint));
    return std::string("a character (") + code + ") that a student record cannot hold";
}

void SayNotImported(RunState& rs, const std::string& why) {
    ShowEntryProblem(rs, JoinLines({why, "Nothing has been imported."}));
}

}  // namespace

namespace {

// The journal of an import, in the data root: what it is, the two files it writes, the numbers
// it took; its last line "MOVE" once both files are made beside their places.
struct ImportJournal {
    std::string What;
    fs::path StudentFile, RegistrationFile;
    int First = 0, Count = 0;
};

fs::path ImportJournalPath(const RunState& rs) { return rs.DataRoot / ImportJournalName; }

// The new file made beside its place ("<name>.imp~") before it is moved in.
fs::path Prepared(const fs::path& p) {
    fs::path q = p;
    q += ".imp~";
    return q;
}

// The three texts are written as hex because they may hold spaces, and the reader splits at white
// space: "A B" becomes 412042, one word. The file is replaced whole, so the call with move set
// repeats the first line and adds the second.
bool WriteImportJournal(RunState& rs, const ImportJournal& j, bool move) {
    std::string t = HexOf(j.What) + " " + HexOf(j.StudentFile.string()) + " " + HexOf(j.RegistrationFile.string()) + " " +
                    std::to_string(j.First) + " " + std::to_string(j.Count) + "\r\n";
    if (move) t += "MOVE\r\n";
    return WriteFileAtomic(ImportJournalPath(rs), t);
}

// Returns nullopt when one of the first five fields is missing or malformed. A journal without the
// last word is still valid; it means that the moving had not begun.
std::optional<ImportJournal> ReadImportJournal(const std::string& text, bool& move) {
    std::istringstream in(text);
    std::string what, st, reg, tag;
    ImportJournal j;
    if (!(in >> what >> st >> reg >> j.First >> j.Count)) return std::nullopt;
    std::string a, b;
    if (!BytesOfHex(what, j.What) || !BytesOfHex(st, a) || !BytesOfHex(reg, b)) return std::nullopt;
    j.StudentFile = a;
    j.RegistrationFile = b;
    move = (in >> tag) && tag == "MOVE";
    return j;
}

// Both prepared files moved into their places (one already moved stays).
bool MoveImportIn(const ImportJournal& j) {
    std::error_code ec;
    // A prepared file that is gone counts as moved, so this can be run again after a stop between
    // the two renames. It ends at the first rename that fails.
    for (const fs::path& p : {j.StudentFile, j.RegistrationFile})
        if (fs::exists(Prepared(p), ec) && !RenameFile(Prepared(p), p)) return false;
    return true;
}

}  // namespace

std::optional<Notice> FinishCutOffImport(RunState& rs) {
    if (rs.DataRoot.empty()) return std::nullopt;
    const fs::path path = ImportJournalPath(rs);
    RemoveFile(fs::path(path) += TempFileSuffix);   // a journal never written: nothing was taken or written
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    bool move = false;
    const std::optional<ImportJournal> j = ReadImportJournal(*text, move);
    if (!j) {
        // Without the journal's paths the prepared files cannot be located. Removing the journal
        // keeps this warning from coming back at the next start.
        RemoveFile(path);
        return Notice{"Import Data", "Quillastep found that an import was cut off when the program stopped, but could not "
                                     "read what it had done.  Please check the students of the year you imported into.",
                      MsgIcon::Warning};
    }
    const std::string numbers = j->Count == 1 ? "the student number " + std::to_string(j->First)
                                              : "the student numbers " + std::to_string(j->First) + " to " +
                                                    std::to_string(j->First + j->Count - 1);
    const std::optional<LastNumbers> last = ReadLastNumbersFile(LastNumsFilePath(rs.DataRoot));
    // The journal is written before the numbers are taken, so the number file has to show whether
    // that step was reached. For First 101 and Count 3 it must stand at 103 or more.
    const bool taken = last && last->student >= j->First + j->Count - 1;
    if (move) {
        // The journal stays when a move fails, since the next start needs it to try again.
        if (!MoveImportIn(*j))
            return Notice{"Import Data", "Quillastep found that " + j->What + " was cut off when the program stopped, "
                                         "and could not finish it.  Make sure the folders can be written to; Quillastep "
                                         "will try again at the next start.",
                          MsgIcon::Warning};
        RemoveFile(path);
        return Notice{"Import Data", "Quillastep found that " + j->What + " was cut off when the program stopped, while it "
                                     "wrote its students, and has finished it: it took " + numbers + " and wrote " +
                                     std::to_string(j->Count) + (j->Count == 1 ? " student" : " students") +
                                     ", each with its registration date.",
                      MsgIcon::Information};
    }
    // Without MOVE the old files have not been touched, so discarding the prepared copies undoes
    // the import. The journal goes last: if the program stops between these lines, the next start
    // can repeat them.
    RemoveFile(Prepared(j->StudentFile));
    RemoveFile(Prepared(j->RegistrationFile));
    RemoveFile(path);
    return Notice{"Import Data",
                  "Quillastep found that " + j->What + " was cut off when the program stopped, before it wrote any "
                  "student: it wrote 0 students." +
                      (taken ? "  It had taken " + numbers + ", which are not used again.  Import the file again to "
                                                             "bring the students in, with new numbers."
                             : "  It had taken no student numbers.  Import the file again to bring the students in."),
                  MsgIcon::Warning};
}

void ImportStudents(RunState& rs, ImportKind kind, const std::function<std::string()>& pickFile) {
    Ui& ui = rs.ui();
    if (kind == ImportKind::AddTo && rs.ActiveYear != "0000-00") {
        ShowEntryProblem(rs, JoinLines({"You must be in the Year 0000-00", "to use this Import 2 operation."}));
        return;
    }
    const std::string fileName = pickFile ? pickFile() : std::string();
    // An empty name means that nothing was picked and ends the command without a message, as empty
    // answers to the two questions below do.
    if (fileName.empty()) return;
    if (ToUpper1252(fileName).find("AAQSW") != std::string::npos) {
        ShowEntryProblem(rs, JoinLines({"You have selected an incorrect file.", "That is a Quillastep Verification File."}));
        return;
    }

    const std::string year = ui.inputBox("Enter the YEAR to which you wish to transfer data.", "Transfer To What Year?")
                                 .value_or("");
    if (year.empty()) return;
    const std::string upperYear = ToUpper1252(year);
    if (year.size() != 7 || upperYear == "0000-00" || upperYear == ToUpper1252(rs.ActiveYear)) {
        ShowEntryProblem(rs, "That is not a valid year for a transfer.");
        return;
    }
    // The year becomes part of a path below, so it has to be a listed year and pass
    // YearNameStaysInRoot first.
    if (!InYearList(rs, upperYear) || !YearNameStaysInRoot(year)) {
        ShowEntryProblem(rs, "Sorry, QSW can't find such a year.");
        return;
    }
    const std::string locationText =
        ui.inputBox("Enter the Location to which you wish to transfer data.", "Transfer To What Location (Studio)?")
            .value_or("");
    if (locationText.empty()) return;
    const long location = LeadingNumber(locationText);
    if (location < 1 || location > rs.LocationCount) {
        ShowEntryProblem(rs, "That does not seem to be a valid Location Number.");
        return;
    }

    const fs::path folder = FindNoCasePath(rs.DataRoot, year + "/STUDIO" + std::to_string(location));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        ShowEntryProblem(rs, JoinLines({"Quillastep cannot find the folder of that year and location:", PathText(folder)}));
        return;
    }
    const fs::path studentFile = StudentFileIn(folder);
    const bool hadFile = fs::exists(studentFile, ec);
    std::string existing;
    if (hadFile) {
        std::optional<std::string> bytes = ReadWholeFile(studentFile);
        // The size must be an exact number of records; after a partial one, each added record
        // would start off its boundary and be read wrongly. A missing file is allowed and leaves
        // existing empty.
        if (!bytes || bytes->size() % StudentRecord::Length != 0) {
            SayNotImported(rs, "The student file of that year and location cannot be read.");
            return;
        }
        existing = std::move(*bytes);
    }
    const long count = static_cast<long>(existing.size() / StudentRecord::Length);
    if (kind == ImportKind::IntoEmpty && count > 0) {
        ui.beep();
        ui.message(JoinLines({"You cannot transfer to that Year/Location.  Students are already there.", "",
                              "You must import the student data into a year in which there is no data."}),
                   MsgButtons::OK, MsgIcon::Error, "Transfer Problem");
        return;
    }
    if (ui.message(JoinLines({"Quillastep will convert the file " + fileName,
                              "and place the resulting SRDs in " + ToUpper1252(PathText(folder)) + ".", "",
                              "Is this what you want to do?"}),
                   MsgButtons::YesNo, MsgIcon::Question, "Import Data") != AnsYes) {
        ui.beep();
        return;
    }

    // The file is read whole and checked before anything is written.
    const fs::path importFile = FindNoCasePath(FindNoCasePath(rs.DataRoot, "Import Data"), fileName);
    std::optional<std::string> text = ReadWholeFile(importFile);
    if (!text) {
        SayNotImported(rs, "Quillastep cannot read the file " + fileName + ".");
        return;
    }
    // The bytes are converted before they are split into items, so that a refusal can name the
    // line of the file, which ParseImportText does not track.
    SheetFileText decoded = SheetFileToText(*text);
    if (!decoded.text) {
        SayNotImported(rs, "Line " + std::to_string(decoded.badLine) + " of the file " + fileName + " holds " +
                               UnstorableWhat(decoded.badCodePoint) + ".");
        return;
    }
    const ImportFileContents contents = ParseImportText(std::move(*decoded.text));
    if (contents.leftover > 0) {
        SayNotImported(rs, JoinLines({"The file " + fileName + " does not hold eight items for every student:",
                                      "its last student has only " + std::to_string(contents.leftover) + "."}));
        return;
    }
    if (contents.students.empty()) {
        SayNotImported(rs, "The file " + fileName + " holds no students.");
        return;
    }
    const fs::path numberFile = LastNumsFilePath(rs.DataRoot);
    std::optional<LastNumbers> numbers = ReadLastNumbersFile(numberFile);
    if (!numbers) {
        SayNotImported(rs, "Quillastep cannot read the registration numbers in LastNums.DAT.");
        return;
    }
    const long n = static_cast<long>(contents.students.size());
    // student is the last number used. At 500 with 3 new students they get 501 to 503, and 503 is
    // compared with the limit, which may itself be used.
    if (numbers->student + n > HighestAccountNumber) {
        SayNotImported(rs, "There are not enough student numbers left for " + std::to_string(n) + " students.");
        return;
    }

    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    ui.setBusy(true);
    const int first = numbers->student + 1;
    // The clock is read once, so the whole import carries one date even if midnight passes during
    // the loop.
    const DateTime now = rs.pf.clock.now();
    const fs::path regFile = RegistrationFilePath(rs, AccountKind::Student);
    std::string registrations = ReadWholeFile(regFile).value_or("");
    registrations.resize(registrations.size() / RegistrationRecord::Length * RegistrationRecord::Length);
    std::string students = existing;
    // Student k and its registration get the same number, first + k, which ties the two files
    // together. New records go after the existing ones, whose bytes are kept as they were.
    for (long k = 0; k < n; ++k) {
        students += ImportedStudentRecord(contents.students[static_cast<std::size_t>(k)], first + static_cast<int>(k),
                                          now.dateOnly())
                        .encode();
        RegistrationRecord reg;
        reg.Number = static_cast<std::int16_t>(first + k);
        reg.RegistrationDate = now.dateOnly();
        registrations += reg.encode();
    }
    // The numbers are taken first (never given back); then the student file and the
    // registrations are made beside their places and moved in together, through a journal:
    // an import cut off is finished or left at the next start (FinishCutOffImport), never half.
    numbers->student += static_cast<int>(n);
    ImportJournal j;
    j.What = "the import of " + fileName + " into " + upperYear + ", Location " + std::to_string(location);
    j.StudentFile = studentFile;
    j.RegistrationFile = regFile;
    j.First = first;
    j.Count = static_cast<int>(n);
    // The order matters, and && stops at the first step that fails. If the program stops before
    // the second journal write, both old files are untouched and the next start discards the
    // copies. Once MOVE is in the journal, the next start does the remaining renames instead. A
    // rename made before that mark could not be undone.
    bool ok = WriteImportJournal(rs, j, false) && WriteLastNumbersFile(numberFile, *numbers) &&
              WriteFileAtomic(Prepared(studentFile), students) && WriteFileAtomic(Prepared(regFile), registrations) &&
              WriteImportJournal(rs, j, true) && MoveImportIn(j);
    if (ok) RemoveFile(ImportJournalPath(rs));
    else {
        RemoveFile(Prepared(studentFile));
        RemoveFile(Prepared(regFile));
        if (!ReadWholeFile(ImportJournalPath(rs)).value_or("").ends_with("MOVE\r\n")) RemoveFile(ImportJournalPath(rs));
    }
    ui.setBusy(false);
    // Closes what showBusy opened, after success and failure alike, before the result is shown.
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
    if (!ok) {
        ui.message(JoinLines({"Quillastep could not write the imported students.", "", "Nothing has been imported."}),
                   MsgButtons::OK, MsgIcon::Error, "Import Data");
        return;
    }
    ui.message("Quillastep has imported " + std::to_string(n) + " records into Location " + std::to_string(location) +
                   " of " + (kind == ImportKind::AddTo ? upperYear : year) + ".",
               MsgButtons::OK, MsgIcon::Information, "Transfer Complete");
}

}  // namespace quill
