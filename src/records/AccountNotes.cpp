/*
 * Reads and writes three stores of notes: fixed-length memo records, quoted lines of dated notes,
 * and a 55-line table of student codes. Each store is read whole into memory and searched there.
 * The memo command talks to its two windows through MemoText, CallerKind and HandOverCode in
 * RunState, so these must be set before each window is opened and read right after it closes.
 * Dated notes and code definitions are cleaned to a single line before they are stored, and a
 * changed code table reaches the disk only through WriteCodeTable.
 */
#include "records/AccountNotes.h"

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"

namespace quill {

namespace {

// Typed text as one item of a quoted line: line breaks and other control characters become
// blanks, so that the item can never run into the next line (quotes are made apostrophes by
// the line writer too; here so that the table holds what the file will).
std::string OneLineItem(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast matters where char is signed: accented letters above 127 would be negative
        // there and be blanked as control characters.
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
        else if (c == '"')
            c = '\'';
    }
    return out;
}

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }
std::string PadTo(std::string s, std::size_t n) {
    // resize cuts as well as pads, so the result has exactly n characters.
    s.resize(n, ' ');
    return s;
}

const std::string CodesLine0 = "% ALL STUDENTS        ";

}  // namespace

MemoRecord MemoRecord::decode(std::string_view raw) {
    MemoRecord r;
    // The low byte comes first: bytes 0x2C and 0x01 give 44 + 256 = 300. Fewer than two bytes
    // leave the number 0.
    if (raw.size() >= 2)
        r.Number = static_cast<std::int16_t>(static_cast<unsigned char>(raw[0]) |
                                             (static_cast<unsigned char>(raw[1]) << 8));
    // The padding blanks stay in Memo; MemoCommand trims them.
    if (raw.size() > 2) r.Memo = std::string(raw.substr(2, TextLength));
    return r;
}

std::string MemoRecord::encode() const {
    std::string out;
    // Taken as unsigned so that the two bytes split cleanly and decode gets the same number back,
    // negative ones included.
    const auto n = static_cast<std::uint16_t>(Number);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    // Cut first, then padded: 2 + 298 bytes make up the fixed Length on which the record positions
    // rest.
    out += PadTo(Left(Memo, TextLength), TextLength);
    return out;
}

std::filesystem::path MemoFilePath(const RunState& rs, bool family) {
    return FindNoCasePath(rs.DataRoot, family ? MemoRecord::FamilyFileName : MemoRecord::StudentFileName);
}

void MemoCommand(RunState& rs, bool family, int number, const std::function<void()>& showMemo,
                 const std::function<void()>& editMemo) {
    if (rs.ActiveYear == "0000-00") {
        rs.ui().beep();
        rs.ui().message(family ? "Families in the Tutorial Year do not have memos."
                               : "Students in the Tutorial Year do not have memos.",
                        MsgButtons::OK, MsgIcon::None, "Memo Problem");
        return;
    }
    rs.MemoText.clear();
    RecordFile file(MemoFilePath(rs, family), MemoRecord::Length);
    std::vector<std::string> raws;
    if (std::filesystem::exists(file.path()) && file.open()) raws = file.readAll();
    file.close();
    // Record numbers start at 1. Without a match the new memo goes after the last record, so with
    // three records it becomes number 4; a match at i = 1 gives record 2 and is rewritten in
    // place.
    std::int64_t recNo = static_cast<std::int64_t>(raws.size()) + 1;
    std::string memo;
    for (std::size_t i = 0; i < raws.size(); ++i) {
        MemoRecord r = MemoRecord::decode(raws[i]);
        if (r.Number != number) continue;
        memo = Trim(r.Memo);
        recNo = static_cast<std::int64_t>(i) + 1;
        break;
    }
    rs.MemoText = memo;
    rs.CallerKind = family ? "F" : "S";
    // Cleared so that a code left by an earlier window is not taken for a request to edit.
    rs.HandOverCode = 0;
    showMemo();
    if (rs.HandOverCode != 1) return;
    rs.HandOverCode = 0;
    // The fields are shared with the memo window, so they are set afresh before the input window
    // reads them.
    rs.MemoText = memo;
    rs.CallerKind = family ? "F" : "S";
    editMemo();
    // Leaving here writes nothing, so clearing the text in the input window does not erase a
    // stored memo.
    if (rs.MemoText.empty() || rs.MemoText == ".") return;
    MemoRecord rec{static_cast<std::int16_t>(number), Left(rs.MemoText, MemoRecord::TextLength)};
    if (!file.open() || !file.write(recNo, rec.encode()))
        rs.ui().message("The memo could not be saved in " + file.path().string() + ".", MsgButtons::OK, MsgIcon::Error,
                        "Memo Problem");
    file.close();
}

std::filesystem::path DatedNotesPath(const RunState& rs) { return FindNoCasePath(rs.LocationFolder, "Memo2.txt"); }

std::vector<DatedNote> ReadDatedNotes(const RunState& rs, int number) {
    const auto path = DatedNotesPath(rs);
    TouchFile(path);
    std::vector<DatedNote> out;
    auto bytes = ReadWholeFile(path);
    if (!bytes) return out;
    QuotedReader r(*bytes);
    while (!r.atEnd()) {
        auto items = r.nextLineItems();
        if (items.empty()) continue;
        // Short lines are filled up with empty items, which makes the indexes 1 to 3 valid below.
        items.resize(4);
        // A blank number has the value 0 and would otherwise pass for a note of account 0.
        if (static_cast<int>(Val(items[0])) != number || Trim(items[0]).empty()) continue;
        out.push_back({number, items[1], items[2], items[3]});
    }
    return out;
}

std::string DatedNoteProblem(const std::string& initials, const std::string& note) {
    // Judged after the same cleaning AddDatedNote applies, so an entry of nothing but line breaks
    // counts as empty.
    if (Trim(OneLineItem(initials)).empty()) return "You must have an entry in the Initials Text Box.";
    if (Trim(OneLineItem(note)).empty()) return "You must have an entry in the Memo . . . Text Box.";
    return {};
}

std::optional<DatedNote> AddDatedNote(const RunState& rs, int number, DateTime today, const std::string& initials,
                                      const std::string& note) {
    // Trimming comes before cutting, so leading blanks do not use up the 3 or 62 characters.
    DatedNote n{number, FormatDate(today, "yyyy/mm/dd"), Left(Trim(OneLineItem(initials)), 3),
                Left(Trim(OneLineItem(note)), 62)};
    if (!AppendToFile(DatedNotesPath(rs), WriteQuotedLine({std::to_string(number), n.date, n.initials, n.note})))
        return std::nullopt;
    return n;
}

bool RemoveDatedNotes(const RunState& rs, int number, const std::string& date, const std::string& note) {
    const auto path = DatedNotesPath(rs);
    auto bytes = ReadWholeFile(path);
    if (!bytes) return false;
    std::string kept;
    QuotedReader r(*bytes);
    while (!r.atEnd()) {
        auto items = r.nextLineItems();
        if (items.empty()) continue;
        items.resize(4);
        const bool his = !Trim(items[0]).empty() && static_cast<int>(Val(items[0])) == number;
        // The initials play no part: two notes with equal date and text but different initials
        // both go.
        if (his && Trim(items[1]) == Trim(date) && Trim(items[3]) == Trim(note)) continue;
        kept += WriteQuotedLine({items[0], items[1], items[2], items[3]});
    }
    // The kept lines go to "Memo2Tmp.tmp", which then takes the old file's place.
    const auto tmp = FindNoCasePath(rs.LocationFolder, "Memo2Tmp.tmp");
    // Until the rename below the old file is untouched, so a failed write loses no notes.
    if (!WriteFileAtomic(tmp, kept)) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

CodeTable DefaultCodeTable() {
    CodeTable t;
    t[0] = CodesLine0;
    for (int k = 1; k <= 54; ++k) t[static_cast<std::size_t>(k)] = std::string(1, static_cast<char>(k + 37)) + std::string(21, ' ');
    return t;
}

std::filesystem::path CodesPath(const RunState& rs) { return FindNoCasePath(rs.LocationFolder, "CODES.DAT"); }

bool WriteCodeTable(const RunState& rs, const CodeTable& table) {
    std::string text = WriteQuotedLine({CodesLine0});
    for (std::size_t k = 1; k < table.size(); ++k) text += WriteQuotedLine({OneLineItem(table[k])});
    return WriteFileAtomic(CodesPath(rs), text);
}

CodeTable ReadCodeTable(const RunState& rs) {
    const auto path = CodesPath(rs);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    CodeTable t = DefaultCodeTable();
    if (ec || size < 10) {
        WriteCodeTable(rs, t);
        return t;
    }
    auto bytes = ReadWholeFile(path);
    // A file that has a size but cannot be read gives the defaults in memory and is not
    // overwritten.
    if (!bytes) return t;
    QuotedReader r(*bytes);
    for (std::size_t k = 0; k < t.size() && !r.atEnd(); ++k) t[k] = r.next();
    return t;
}

void DefineCode(CodeTable& table, int k, const std::optional<std::string>& answer) {
    if (k < 1 || k > 54 || !answer) return;
    // For k = 28 the character is 65, "A", so the answer "Recital" is stored as "A Recital" filled
    // up to 22 characters.
    table[static_cast<std::size_t>(k)] =
        std::string(1, static_cast<char>(k + 37)) + " " + PadTo(Left(OneLineItem(*answer), 20), 20);
}

std::vector<std::string> CodePrintLines(const CodeTable& table) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= 27; ++k) out.push_back(table[k] + std::string(10, ' ') + table[k + 27]);
    return out;
}

bool PrintCodeTable(RunState& rs, const CodeTable& table) {
    if (!BeginReport(rs, 34)) return false;
    rs.ReportTitle = "Student Codes";
    PrintPageHeader(rs, rs.ReportTitle);
    auto& p = rs.pf.printer;
    // Set after the page header so that the code lines use the report font whatever the header
    // left set.
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    for (const auto& line : CodePrintLines(table)) p.printAtColumn(15, line);
    PrintFooterAndEnd(rs);
    return true;
}

void ShowCodeDefinitions(RunState& rs, const std::string& studentCodes, const CodeTable& table) {
    const char* title = "Student's Code Definitions";
    // No codes at all is treated like "%". The "t" of a temporary deletion cannot clash with a
    // defined code, whose characters end at "[".
    const char first = studentCodes.empty() ? '%' : studentCodes[0];
    if (first == '%' || first == 't') {
        rs.ui().beep();
        rs.ui().message(first == '%' ? "Student has no defined code(s)." : "Student is Temporarily Deleted.",
                        MsgButtons::OK, MsgIcon::None, title);
        return;
    }
    std::vector<std::string> lines;
    // Definitions come in table order, not in the order of the student's codes: "CA" lists the
    // meaning of A before that of C. The size test is needed because substr(2) throws on a line
    // shorter than two characters.
    for (std::size_t k = 1; k < table.size(); ++k)
        if (!table[k].empty() && studentCodes.find(table[k][0]) != std::string::npos)
            lines.push_back(Trim(table[k].size() > 2 ? std::string_view(table[k]).substr(2) : std::string_view()));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? std::string(NewLine) : std::string()) + lines[i];
    rs.ui().message(text, MsgButtons::OK, MsgIcon::None, title);
}

std::vector<std::string> DefinedCodeLines(const CodeTable& table) {
    std::vector<std::string> out;
    // The definition starts at index 2, behind the character and its blank, so a blank there marks
    // an undefined code.
    for (const auto& l : table)
        if (l.size() > 2 && l[2] != ' ') out.push_back(l);
    return out;
}

}  // namespace quill
