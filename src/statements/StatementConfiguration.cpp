/*
 * Holds the rules behind the statement settings: the return address, the due date, the statement
 * date and two optional lines. The return address lives in a fixed-length record on disk, with a
 * copy in the statement state that the read and save functions refresh. The other settings are
 * kept in RunState or the statement state, and of these the "please return" choice is also written
 * to the main configuration. The accepting functions change the state, report in a box or with a
 * beep, and return the text to show; the remaining ones only word the current setting.
 */
#include "statements/StatementConfiguration.h"

#include <system_error>

#include "common/Bytes.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

// One layout serves reading and writing, so the two cannot drift apart. The order and the widths
// are the file format: changing either makes existing address files read wrongly.
template <class Self, class IO>
void ReturnAddressRecord::layout(Self& r, IO& io) {
    io.str(r.Line1, 34);
    io.str(r.Line2, 34);
    io.str(r.Telephone, 34);
}

ReturnAddressRecord ReturnAddressRecord::decode(std::string_view raw) {
    return DecodeRecord<ReturnAddressRecord>(raw, ' ');
}
std::string ReturnAddressRecord::encode() const { return EncodeRecord(*this); }

// Only the first three characters of Line1 count: "12 Main St" is on, while an address indented by
// three spaces is off, whatever the other lines hold. Padding first lets a shorter line be
// compared as well.
bool ReturnAddressRecord::isOn() const {
    const std::string first = PadField(Line1, 3).substr(0, 3);
    return first != "   ";
}

std::filesystem::path ReturnAddressFile(const RunState& rs) {
    return FindNoCasePath(rs.DataRoot, ReturnAddressRecord::FileName);
}

namespace {

// Fields full of spaces rather than empty strings, as in a stored record; isOn is false for it.
ReturnAddressRecord Blank() {
    ReturnAddressRecord r;
    r.Line1 = r.Line2 = r.Telephone = std::string(34, ' ');
    return r;
}

// Sets the record and its on/off flag together, so the flag matches the address just read. On is
// -1 and off is 0.
void Take(RunState& rs, const ReturnAddressRecord& rec) {
    StatementState& st = Statements(rs);
    st.ReturnAddress = rec;
    st.ReturnAddressOn = rec.isOn() ? -1 : 0;
}

// Text typed as a date: in DateFormat when it is one, else as typed.
std::string AsDateText(RunState& rs, const std::string& typed, bool* valid) {
    // The caller's valid must not be null. Text that is no date comes back untrimmed, so callers
    // must look at valid before they keep it.
    auto d = ParseDate(Trim(typed));
    *valid = d.has_value();
    return d ? FormatDate(*d, rs.DateFormat) : typed;
}

std::string TodayText(RunState& rs) { return FormatDate(rs.pf.clock.now().dateOnly(), rs.DateFormat); }

}  // namespace

// Leaves the file alone, in contrast to LoadReturnAddress: a missing or short file just gives a
// blank address. Bytes after the first record are ignored.
ReturnAddressRecord ReadReturnAddress(RunState& rs) {
    ReturnAddressRecord rec = Blank();
    if (auto bytes = ReadWholeFile(ReturnAddressFile(rs)); bytes && bytes->size() >= ReturnAddressRecord::Length)
        rec = ReturnAddressRecord::decode(std::string_view(*bytes).substr(0, ReturnAddressRecord::Length));
    Take(rs, rec);
    return rec;
}

// May replace the file: with 99 bytes it is removed and started afresh, with 100 the part present
// is used and padded, and from a full record on only the first record is read. If reading fails,
// the blank record stands.
ReturnAddressRecord LoadReturnAddress(RunState& rs) {
    const auto path = ReturnAddressFile(rs);
    std::error_code ec;
    const auto size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    ReturnAddressRecord rec = Blank();
    if (size < 100) {
        // Missing or cut short: an empty file, no return address.
        std::filesystem::remove(path, ec);
        TouchFile(path);
    } else if (auto bytes = ReadWholeFile(path); bytes && bytes->size() >= ReturnAddressRecord::Length) {
        rec = ReturnAddressRecord::decode(std::string_view(*bytes).substr(0, ReturnAddressRecord::Length));
    } else if (bytes) {
        // 100 or 101 bytes: the part of record 1 that is there, the rest blank.
        rec = ReturnAddressRecord::decode(PadField(*bytes, ReturnAddressRecord::Length));
    }
    Take(rs, rec);
    return rec;
}

Dialogue<bool> SaveReturnAddress(RunState& rs, std::string line1, std::string line2, std::string telephone) {
    ReturnAddressRecord rec;
    // Each line is brought to its field width, so the record has its full length and the copy kept
    // in memory looks like one read from disk.
    rec.Line1 = PadField(line1, 34);
    rec.Line2 = PadField(line2, 34);
    rec.Telephone = PadField(telephone, 34);
    RecordFile f(ReturnAddressFile(rs), ReturnAddressRecord::Length);
    // On failure the address in the state stays as it was, since it is set only after the write.
    if (!f.open() || !f.write(1, rec.encode())) {
        co_await ask::ShowEntryProblem("The return address could not be saved in \"Address7.dat\".");
        co_return false;
    }
    Statements(rs).ReturnAddress = rec;
    co_await ask::ShowOperationCompleted(rs);
    co_return true;
}

// Returns the accepted date in DateFormat, or an empty string with DueDate cleared. It needs both
// a date that parses and at least ten typed characters, counted before trimming: "3/5/2026" has
// eight and is refused, "03/05/2026" has ten.
Dialogue<std::string> AcceptDueDate(RunState& rs, std::string typed) {
    bool valid = false;
    rs.DueDate = AsDateText(rs, typed, &valid);
    if (typed.size() < 10) {
        co_await ask::ShowEntryProblem("Incorrect Date Format");
        rs.DueDate.clear();
        co_return std::string();
    }
    if (valid) {
        co_await ask::ShowOperationCompleted(rs);
        co_return rs.DueDate;
    }
    rs.DueDate.clear();
    co_await ask::ShowEntryProblem("Incorrect Date Format");
    co_return std::string();
}

Dialogue<> CancelDueDate(RunState& rs) {
    rs.DueDate.clear();
    co_await ask::ShowOperationCompleted(rs);
}

// Unlike the due date, a refused entry falls back to today, so the state is left with a usable
// date. Text under ten characters gets the box; longer text that is no date only gets a beep.
Dialogue<std::string> AcceptStatementDate(RunState& rs, std::string typed) {
    StatementState& st = Statements(rs);
    bool valid = false;
    st.StatementDate = AsDateText(rs, typed, &valid);
    if (typed.size() < 10) {
        co_await ask::ShowEntryProblem("Incorrect Date Format");
        st.StatementDate = TodayText(rs);
        co_return st.StatementDate;
    }
    if (valid) {
        co_await ask::ShowOperationCompleted(rs);
        co_return st.StatementDate;
    }
    co_await Beep();
    st.StatementDate = TodayText(rs);
    co_return st.StatementDate;
}

// The choice is held twice, as a number for the running program and as text in the settings. Both
// are set before WriteMainConfig, so that the new value is the one written.
Dialogue<std::string> SetPleaseReturnLine(RunState& rs, bool on) {
    rs.PleaseReturnLine = on ? 1 : 0;
    rs.setting(Setting::PleaseReturnOption) = on ? "1" : "0";
    WriteMainConfig(rs);
    co_await ask::ShowOperationCompleted(rs);
    co_return std::string(on ? "The current setting is ON -- include the line."
                             : "The current setting is OFF- do NOT include the line.");
}

// Changes the state only; there is no configuration write here. The text returned is built from
// the flag just set.
std::string SetPreviousStatementLine(RunState& rs, bool on) {
    Statements(rs).PreviousStatementLine = on ? -1 : 0;
    return PreviousDateState(rs);
}

std::string PleaseReturnQuestion() {
    return JoinLines({"Do you want to place the following line on each statement?", "",
                      "\"Please return the top portion of this statement with your payment.\""});
}

std::string PleaseReturnState(const RunState& rs) {
    return rs.PleaseReturnLine != 0 ? "The current setting is ON -- include the line."
                                    : "The current setting is OFF -- do NOT include the line.";
}

std::string PreviousDateExplanation() {
    return JoinLines({"Quillastep can include on each statement the date and the amount billed on the most recent "
                      "previous statement.",
                      "",
                      "For example, a student whose last statement was dated March 15, 2009 for $45.00 would find "
                      "this line on the statement of April 15: \"(Previous Statement Mar 15 2009; Balance $45.00).\"",
                      "", "Do you want these statements to include that information?"});
}

std::string PreviousDateState(RunState& rs) {
    return Statements(rs).PreviousStatementLine != 0 ? "Current Setting is YES." : "Current Setting is NO.";
}

// Tabs 2 and 4 get the wording for saved settings; any other number gets the one for this session.
std::string StayInEffectText(int tab) {
    return tab == 2 || tab == 4 ? "This setting will be saved and will stay in effect until you change it."
                                : "This setting will stay in effect until you Exit Quillastep or change it.";
}

std::string StatementDateCaption(RunState& rs) {
    const std::string& d = Statements(rs).StatementDate;
    // Parsed again so that a change of DateFormat shows at once; text that does not parse is shown
    // as it stands.
    auto parsed = ParseDate(d);
    return "Statement Date: " + (parsed ? FormatDate(*parsed, rs.DateFormat) : d);
}

}  // namespace quill
