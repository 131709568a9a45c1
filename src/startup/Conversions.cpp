/*
 * Finds data files still in an older layout and rewrites them in the current one. RunConversions
 * checks students with their transactions, then friends, e-mail addresses, EFT accounts and credit
 * cards, and calls the matching conversion when one is due. Whether it is due is read mostly from
 * the files themselves: an empty new file beside a filled old one, or a first card record without
 * its marker. A failed write therefore leaves the conversion due at the next start. The student
 * and friend conversions end the program whatever their result; the others report and let the
 * start go on.
 */
#include "startup/Conversions.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "books/CardRecord.h"
#include "books/EFTAccountRecord.h"
#include "books/EMailAddressRecord.h"
#include "books/FriendRecord.h"
#include "books/Registrations.h"
#include "books/StudentFiles.h"
#include "books/StudentRecord.h"
#include "books/TransactionRecord.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"

namespace quill {

namespace {

constexpr std::size_t kOldStudentLen = OldStudentRecord::Length, kStudentLen = StudentRecord::Length;
constexpr std::size_t kOldFriendLen = FriendRecord::OldLength, kFriendLen = FriendRecord::Length;
constexpr std::size_t kRegistrationLen = 60, kEMailLen = EMailAddressRecord::Length;
constexpr std::size_t kEFTLen = EFTAccountRecord::Length, kCardLen = CreditCardRecord::Length;

// The first n bytes of a file (fewer when it is shorter; "" when missing).
std::string ReadFileHead(const fs::path& p, std::size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string head(n, '\0');
    in.read(head.data(), static_cast<std::streamsize>(n));
    // gcount is what was really read, so a short file gives a short string and a missing one an
    // empty string. Callers compare the size before decoding.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// Whole file bytes ("" when missing).
std::string Bytes(const fs::path& p) { return ReadWholeFile(p).value_or(std::string()); }

// Whole records only: the division drops a partial record at the end of the file.
std::size_t Count(const std::string& bytes, std::size_t len) { return bytes.size() / len; }

std::string_view Record(const std::string& bytes, std::size_t len, std::size_t k /*0-based*/) {
    // The view points into bytes, which must outlive it, and k must be below Count(bytes, len).
    return std::string_view(bytes).substr(k * len, len);
}

// Replaces as many bytes as it puts in, so a fixed-length record keeps its length as long as the
// field ends inside it.
void Put(std::string& dst, std::size_t at, std::string_view src) { dst.replace(at, src.size(), src); }

const std::string kThanks =
    JoinLines({"You will need to run Quillastep again.", "Thank you for continuing to use Quillastep!"});

// A conversion whose file could not be written: said as it is, never as done.
std::string ConversionNotWrittenText(const fs::path& file) {
    return JoinLines({"Quillastep could not write the converted file:", "", PathText(file), "",
                      "Your data files are unchanged; make sure the folder can be written to and that the disk is "
                      "not full.  The conversion will be made at the next start."});
}

// The entry of a location in "Converted Years.txt": "<year> Studio <n>".
std::string ConvertedYearEntry(const RunState& rs) {
    // ConvertYearToVersion8 writes this text and YearConversionFinished looks for it. Change its
    // form and years already on the list are no longer recognised.
    return rs.ActiveYear + " Studio " + std::to_string(rs.ActiveLocation);
}

// The location's year conversion has finished once: it is on the list of converted years. A
// student file emptied since then is the school's own doing and never brings the old files back.
bool YearConversionFinished(const RunState& rs) {
    const std::string want = ToUpper1252(ConvertedYearEntry(rs));
    for (const std::string& line : SplitLines(Bytes(FindNoCasePath(rs.DataRoot, "Converted Years.txt")))) {
        std::string item = Trim(line);
        // Entries are written in quotes, but a line without them counts too. The length test keeps
        // a lone quote mark from being taken for a pair.
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
        if (ToUpper1252(Trim(item)) == want) return true;
    }
    return false;
}

void AbortMessage(RunState& rs) {
    rs.ui().message(JoinLines({"You cannot use this version of Quillastep with data files that have not been converted "
                               "for Version 8.",
                               "", "Quillastep will now shut down."}),
                    MsgButtons::OK, MsgIcon::Error, "Abort the Version 8 Conversion");
}

}  // namespace

// Copies field by field to new offsets. The ten added class slots take 20 bytes, so everything
// after them moves up by 20: the measurements from 299 to 319, the card status from 524 to 544.
std::string ConvertOldStudentRecord(std::string_view old) {
    std::string o(old);
    // Pads a short record and cuts a long one, so that each substr below stays in range.
    o.resize(kOldStudentLen, ' ');
    std::string n(kStudentLen, ' ');
    Put(n, 0, std::string_view(o).substr(0, 267));                 // number .. last statement amount
    Put(n, 267, std::string_view(o).substr(267, 32));               // class slots 0..15
    // The new record starts out as blanks, so number fields with no old value have to be zeroed
    // explicitly, here and for the weekly minutes.
    Put(n, 299, std::string(20, '\0'));                             // class slots 16..25
    Put(n, 319, std::string_view(o).substr(299, 36));               // measurements
    Put(n, 355, std::string_view(o).substr(335, 168));              // category balances
    Put(n, 523, std::string_view(o).substr(503, 21));               // category status letters
    Put(n, 544, std::string_view(o).substr(524, 4));                // card status: first 4 of the 6
    Put(n, 548, std::string(2, '\0'));                              // weekly minutes
    return n;                                                       // reserved: blanks
}

std::string ConvertOldTransactionRecord(std::string_view old) {
    // Converted through the decoded fields and not by byte offsets, unlike the student and friend
    // records.
    return TransactionFromOld(OldTransactionRecord::decode(old)).encode();
}

std::string ConvertOldFriendRecord(std::string_view old) {
    std::string o(old);
    o.resize(kOldFriendLen, ' ');
    // The first 530 bytes are kept as they are and 70 asterisks follow, 600 bytes in all.
    std::string n = o.substr(0, 530);
    n += std::string(70, '*');
    return n;
}

// Asks first, then converts transactions and students and enters the year in the list of converted
// years. Every path returns EndProgram, so the caller never goes on with this run.
ConversionResult ConvertYearToVersion8(RunState& rs) {
    const std::string loc = std::to_string(rs.ActiveLocation);
    rs.ui().beep();
    int a = rs.ui().message(JoinLines({"Quillastep believes that your Data Files for " + rs.ActiveYear + " Studio" + loc,
                                       "have not been converted for Version 8.", "",
                                       "Do you want Quillastep to make the conversion now?",
                                       "It will take less than 10 seconds."}),
                            MsgButtons::YesNo, MsgIcon::Error, "Version 8 Compatibility Problem");
    rs.Answer = a;
    if (a != AnsYes) {
        AbortMessage(rs);
        return ConversionResult::EndProgram;
    }
    const fs::path& lf = rs.LocationFolder;
    rs.ui().setBusy(true);

    // Students, converted in memory; written last, since an empty STUDENTS.DAT is what keeps
    // the conversion pending.
    const std::string oldStudents = Bytes(OldStudentFileIn(lf));
    std::string students;
    students.reserve(Count(oldStudents, kOldStudentLen) * kStudentLen);
    for (std::size_t k = 0; k < Count(oldStudents, kOldStudentLen); ++k)
        students += ConvertOldStudentRecord(Record(oldStudents, kOldStudentLen, k));

    // Transactions: the old file is first kept whole, and the kept copy is the source.
    const std::optional<long> transactions = ConvertTransactionFile(lf);
    // No value means that the transaction file could not be converted. The student file is then
    // left alone, and RunConversions finds the year still due.
    bool ok = transactions.has_value();
    if (ok) ok = ReplaceStudentFileIn(lf, students);
    rs.ui().setBusy(false);
    if (!ok) {
        rs.ui().message(JoinLines({"Quillastep could not write the converted files in", "", PathText(lf), "",
                                   "Your old data files are unchanged; the conversion will be offered again at the "
                                   "next start.  Quillastep will now shut down."}),
                        MsgButtons::OK, MsgIcon::Error, "Version 8 Compatibility Problem");
        return ConversionResult::EndProgram;
    }
    rs.TransCount = *transactions;

    // Reached only when both files are written. The entry is what keeps RunConversions from
    // converting this year again if its student file is empty later.
    const fs::path list = FindNoCasePath(rs.DataRoot, "Converted Years.txt");
    TouchFile(list);
    std::string add;
    // Fewer than 2 bytes means a new or practically empty list, which gets its heading line in the
    // same append as the first entry.
    if (Bytes(list).size() < 2) add = WriteQuotedLine({"List of Version 7.3 Converted Years"}) + std::string(NewLine);
    add += WriteQuotedLine({ConvertedYearEntry(rs)});
    AppendToFile(list, add);

    rs.ui().beep();
    rs.ui().message(JoinLines({"Quillastep has completed the conversion and will now shut down to reset the system.",
                               "", kThanks}),
                    MsgButtons::OK, MsgIcon::None, "Done - Conversion Completed");
    return ConversionResult::EndProgram;
}

// Works like the year conversion, but for one file shared by all years: it asks, converts in
// memory, writes once, and returns EndProgram on every path.
ConversionResult ConvertNonStudentFile(RunState& rs) {
    rs.ui().beep();
    int a = rs.ui().message(JoinLines({"Quillastep believes that your \"A File of Some Friends\" data files have "
                                       "not been converted for Version 8.",
                                       "", "Do you want Quillastep to make the conversion now?",
                                       "It will take about 5 seconds."}),
                            MsgButtons::YesNo, MsgIcon::Error, "Version 8 Compatibility Problem");
    rs.Answer = a;
    if (a != AnsYes) {
        AbortMessage(rs);
        return ConversionResult::EndProgram;
    }
    const fs::path dir = FriendFolderPath(rs);
    const std::string old = Bytes(OldFriendFilePath(rs));
    // A partial record at the end is not converted, and the closing message counts whole records
    // only.
    const std::size_t n = Count(old, kOldFriendLen);
    std::string out;
    out.reserve(n * kFriendLen);
    for (std::size_t k = 0; k < n; ++k) out += ConvertOldFriendRecord(Record(old, kOldFriendLen, k));
    // The old file is only read. If this write fails the new file still holds no records, which is
    // the state RunConversions tests for.
    if (!WriteFileAtomic(FriendFilePath(rs), out)) {
        rs.ui().message(JoinLines({"Quillastep could not write the converted file in", "", PathText(dir), "",
                                   "Your old file is unchanged; the conversion will be offered again at the next "
                                   "start.  Quillastep will now shut down."}),
                        MsgButtons::OK, MsgIcon::Error, "Version 8 Compatibility Problem");
        return ConversionResult::EndProgram;
    }
    rs.ui().beep();
    rs.ui().message(JoinLines({"Quillastep completed converting " + std::to_string(n) +
                                   " records in your \"Friends\" data file.  It will now shut down to reset the "
                                   "system.",
                               "", kThanks}),
                    MsgButtons::OK, MsgIcon::None, "Done - Conversion Completed");
    return ConversionResult::EndProgram;
}

// Builds both address files from the registration records. RunConversions calls it while the
// students' address file is empty, and goes on with the start whether or not it succeeds.
void ConvertEMailAddressFiles(RunState& rs) {
    // Address records from the old e-mail field of the registration records, numbered from 1.
    auto collect = [](const std::string& reg) {
        std::string out;
        for (std::size_t k = 0; k < Count(reg, kRegistrationLen); ++k) {
            std::string_view r = Record(reg, kRegistrationLen, k);
            std::string field(r.substr(10, 40));
            // Records without an "@" are left out and leave no gap, so a record's place in the
            // result need not match its place in the registration file.
            if (field.find('@') == std::string::npos) continue;
            out += std::string(r.substr(0, 2));
            // Each result is 2 + 40 + 40 = 82 bytes: the first two bytes of the registration, the
            // old address, and blanks for the second address.
            out += PadField(Trim(field), 40);
            out += std::string(40, ' ');
        }
        return out;
    };
    const fs::path stRD2 = EMailAddressFile(rs, false);
    const fs::path fmRD2 = EMailAddressFile(rs, true);
    const std::string students = collect(Bytes(RegistrationFilePath(rs, AccountKind::Student)));
    std::string families;
    // Families are collected only while their file has no whole record, so addresses already there
    // are not overwritten when this runs again for the students.
    if (Count(Bytes(fmRD2), kEMailLen) == 0) families = collect(Bytes(RegistrationFilePath(rs, AccountKind::Family)));
    // Nothing to convert: nothing is written and nothing is said.
    if (students.empty() && families.empty()) return;

    const std::string title = "Convert E-Mail Address File";
    rs.ui().message(JoinLines({"Quillastep needs to convert your E-Mail Address files for Version 8.  This will take "
                               "about 3 seconds.",
                               "",
                               "This message will be in effect until you enter an E-Mail address for at least one "
                               "student."}),
                    MsgButtons::OK, MsgIcon::Warning, title);
    // The students' file last: while it is empty the conversion is still due.
    fs::path failed;
    // A failed family write skips the student write. If only the student write fails, the next
    // start finds the family file filled and does just the students.
    if (!families.empty() && !WriteFileAtomic(fmRD2, families)) failed = fmRD2;
    else if (!students.empty() && !WriteFileAtomic(stRD2, students)) failed = stRD2;
    if (!failed.empty()) {
        rs.ui().message(ConversionNotWrittenText(failed), MsgButtons::OK, MsgIcon::Error, title);
        return;
    }
    rs.ui().message("Done.  You now have the capability of two E-Mail Addresses for each student and family.",
                    MsgButtons::OK, MsgIcon::Warning, title);
}

// Reads the old account file and writes the result to another one, so a new try after a failed
// write starts from the unscrambled numbers and never scrambles twice. rs.NumberScrambleShift must
// have its value by now.
void ConvertEFTAccountFile(RunState& rs) {
    const std::string old = Bytes(OldEFTAccountFilePath(rs));
    rs.ui().message("Quillastep needs to encript, for security purposes, some client data in your EFT database for "
                    "Version 8.",
                    MsgButtons::OK, MsgIcon::None, "EFT Security Version 8 Conversion");
    std::string out;
    for (std::size_t k = 0; k < Count(old, kEFTLen); ++k) {
        EFTAccountRecord r = EFTAccountRecord::decode(Record(old, kEFTLen, k));
        r.BankAccountNumber = ScrambleBankAccountNumber(r.BankAccountNumber, r.BankAccountNumber.size(), rs.NumberScrambleShift);
        out += r.encode();
    }
    const fs::path eftRec = EFTAccountFilePath(rs);
    if (!WriteFileAtomic(eftRec, out)) {
        // Never announced as done: the old file stays, and the conversion is offered again.
        rs.ui().message(ConversionNotWrittenText(eftRec), MsgButtons::OK, MsgIcon::Error,
                        "EFT Security Version 8 Conversion");
        return;
    }
    rs.ui().message("Some client data in your EFT Files has been encripted for security purposes.  Thank you.",
                    MsgButtons::OK, MsgIcon::None, "Done");
}

// Here old and new records share one file, so the marker in each record, and not the file, tells
// whether its number is already scrambled.
void ConvertCreditCardFile(RunState& rs) {
    const fs::path file = CardFilePath(rs);
    const std::string old = Bytes(file);
    rs.ui().beep();
    rs.ui().message("To comply with new credit card security regulations, Quillastep needs to encript some client data "
                    "in your Credit Card database for Version 8.",
                    MsgButtons::OK, MsgIcon::None, "Credit Card Security Version 8 Conversion");
    // Records without the marker keep their card numbers in clear: scramble them as the
    // current format stores them, and mark every record.
    std::vector<std::string> recs;
    for (std::size_t k = 0; k < Count(old, kCardLen); ++k) {
        CreditCardRecord r = CreditCardRecord::decode(Record(old, kCardLen, k));
        // A marked record keeps its number as it is; scrambling it a second time would spoil it.
        // This lets a file with both kinds come out right.
        if (r.FormatMarker != CreditCardRecord::Marker) {
            r.CardNumber = ScrambleCardNumber(r.CardNumber, rs.NumberScrambleShift);
            r.FormatMarker = CreditCardRecord::Marker;
        }
        recs.push_back(r.encode());
    }
    std::string out;
    for (auto& r : recs) out += r;
    out += old.substr(Count(old, kCardLen) * kCardLen);   // a partial tail is kept as it was
    // Through "2811.TMP", renamed over the card file.
    const fs::path tmp = CardFileTempPath(rs);
    std::error_code ec;
    bool ok = WriteFileAtomic(tmp, out);
    // The card file is replaced only after the temporary one is complete, so a failed write leaves
    // it as it was.
    if (ok) fs::rename(tmp, file, ec);
    // ec can only have been set by the rename, which is skipped when the write failed, hence both
    // tests. The remove below reuses ec, so the outcome must be decided first.
    if (!ok || ec) {
        fs::remove(tmp, ec);
        rs.ui().message(ConversionNotWrittenText(file), MsgButtons::OK, MsgIcon::Error,
                        "Credit Card Security Version 8 Conversion");
        return;
    }
    rs.ui().message("Some client data in your Credit Card Files has been encripted for security purposes.  Thank you.",
                    MsgButtons::OK, MsgIcon::None, "Done");
}

// Runs the checks at the start of the program, for the active location first and then the other
// files. The order counts: a student or friend conversion returns at once, and the checks after it
// wait for the next start.
ConversionResult RunConversions(RunState& rs) {
    const fs::path& lf = rs.LocationFolder;
    std::error_code ec;

    TouchFile(StudentFileIn(lf));
    // A year is due when the new student file has no records, the year is not on the converted
    // list and the old file has some. A brand-new year, empty on both sides, passes through.
    if (StudentCountIn(lf) == 0 && !YearConversionFinished(rs)) {
        TouchFile(OldStudentFileIn(lf));
        if (OldStudentCountIn(lf) > 0) {
            rs.ui().beep();
            return ConvertYearToVersion8(rs);
        }
    }

    fs::create_directories(FriendFolderPath(rs), ec);
    const fs::path friends = FriendFilePath(rs);
    const fs::path oldFriends = OldFriendFilePath(rs);
    TouchFile(friends);
    TouchFile(oldFriends);
    // Both files are touched first because file_size reports a missing file as the largest
    // possible number, which would make it look filled.
    if (fs::file_size(friends, ec) / kFriendLen == 0 && fs::file_size(oldFriends, ec) / kOldFriendLen > 0)
        return ConvertNonStudentFile(rs);

    const fs::path stRD2 = EMailAddressFile(rs, false);
    TouchFile(stRD2);
    // This stays true while no student address exists, so the check is repeated at each start; it
    // stays silent when the registrations hold no address either.
    if (fs::file_size(stRD2, ec) == 0) ConvertEMailAddressFiles(rs);

    const fs::path eftNames = OldEFTAccountFilePath(rs);
    TouchFile(eftNames);
    const auto eftOld = fs::file_size(eftNames, ec) / kEFTLen;
    if (eftOld == 0) {
        // No whole record in the old file, which may have been created just above by TouchFile, so
        // it is removed again.
        fs::remove(eftNames, ec);
    } else {
        const fs::path eftRec = EFTAccountFilePath(rs);
        // This file is not touched beforehand, so its existence is tested before its size.
        if (!fs::exists(eftRec, ec) || fs::file_size(eftRec, ec) / kEFTLen == 0) ConvertEFTAccountFile(rs);
    }

    const fs::path cards = CardFilePath(rs);
    TouchFile(cards);
    const std::string first = ReadFileHead(cards, kCardLen);
    // The first record stands for the whole file, since a conversion marks every record. A file
    // shorter than one record has nothing to convert.
    if (first.size() == kCardLen && CreditCardRecord::decode(first).FormatMarker != CreditCardRecord::Marker)
        ConvertCreditCardFile(rs);
    // Also reached when the e-mail, EFT or card conversion could not write its file: those have
    // shown their message and do not stop the start.
    return ConversionResult::Continue;
}

}  // namespace quill
