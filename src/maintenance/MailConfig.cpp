/*
 * Turns the e-mail settings in memory into the lines of an INI file and back, and puts the file in
 * order at start-up. ReadMailConfig drives the rest: it parses the file into rs.Mail, writes it
 * out again, reads it once more and then makes its repairs. ParseMailConfig and FormatMailConfig
 * must agree line for line, because values are found by position and not by header. The password
 * is sealed on the way out and opened on the way in; a line that can't be opened is carried along
 * unchanged.
 */
#include "maintenance/MailConfig.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/Secrets.h"

namespace quill {

namespace {

// Names of the headers the program writes: pairs 7..12 (index 7..12) and pair 13 (index 0).
const char* const kHeaderNames[13] = {"[Reply To Address]",  "", "", "", "", "", "",
                                      "[Port]",              "[Max Continuous E-Mails]",
                                      "[E-Mail Pause Time]", "[Option Flags]",
                                      "[POP3 Mail Server]",  "[POP3 Port]"};

std::filesystem::path MailIniPath(const RunState& rs) { return FindNoCasePath(rs.ProgramFolder, MailConfigFileName); }

// Gives the shortest text that reads back as the same float, with a point whatever the locale:
// 2.5f becomes "2.5". to_chars writes no closing zero, so the string is cut at r.ptr.
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::filesystem::path MailKeyPath() { return UserKeyPath(); }

std::string ProtectPassword(const std::string& password) {
    // A password that can't be sealed is never written in clear: the line then holds none.
    return std::string(ProtectedPasswordMarker) + SealText(password);
}

std::string UnprotectPassword(const std::string& line) { return TryUnprotectPassword(line).value_or(std::string()); }

std::string MailPasswordUnreadableText() {
    return JoinLines({"Quillastep can not read the E-Mail password kept in its E-Mail configuration file.  It was "
                      "saved under another user account or on another computer, or the key that protects it is "
                      "missing.",
                      "",
                      "Please enter the E-Mail password again on the E-Mail tab of the configuration window and "
                      "click Save.  Until then Quillastep keeps the saved password as it is."});
}

std::optional<std::string> TryUnprotectPassword(const std::string& line) {
    const std::string marker = ProtectedPasswordMarker;
    // A line shorter than the marker compares unequal too and is returned unchanged. A password
    // found this way is sealed by the first rewrite in ReadMailConfig.
    if (line.compare(0, marker.size(), marker) != 0) return line;   // stored as typed
    return OpenSealedText(std::string_view(line).substr(marker.size()));
}

void ParseMailConfig(const std::string& text, MailSettings& m) {
    const std::vector<std::string> lines = SplitLines(text);
    // An index past the end reads as an empty text, so a short file is never read out of range.
    auto line = [&](std::size_t i) { return i < lines.size() ? Trim(lines[i]) : std::string(); };
    // Pairs count from 1: pair 7 has its header at line index 12 and its value at 13.
    auto header = [&](int pair) { return line(static_cast<std::size_t>(2 * (pair - 1))); };
    auto value = [&](int pair) { return line(static_cast<std::size_t>(2 * (pair - 1) + 1)); };
    for (int p = 1; p <= 12; ++p) m.MailIniHeaders[static_cast<std::size_t>(p)] = header(p);
    m.FromAddress = value(1);
    m.SmtpServer = value(2);
    m.SmtpAuth = value(3);
    m.SmtpAccount = value(4);
    {
        const std::string stored = value(5);
        auto password = TryUnprotectPassword(stored);
        m.SmtpPassword = password.value_or(std::string());
        // Keeps the whole sealed line when it can't be opened, so that FormatMailConfig can write
        // it back; a password that was read clears it.
        m.SmtpPasswordUnreadable = password ? std::string() : stored;
    }
    m.UseApop = value(6);
    // Numbers beyond their setting's type read as 0 (the repairs then put back the defaults).
    m.SmtpPort = static_cast<std::int32_t>(WholeVal(value(7), INT32_MIN, INT32_MAX));
    m.MaxContinuousEMails = static_cast<std::int16_t>(WholeVal(value(8), -32768, 32767));
    {
        const double pause = Val(value(9));
        // A float ends near 3.4e38, so a value beyond 3.0e38 becomes 0 instead of reaching a cast
        // that is undefined out of range.
        m.EMailPauseTime = std::fabs(pause) <= 3.0e38 ? static_cast<float>(pause) : 0.0f;
    }
    m.OptionFlags = value(10);
    m.PopServer = value(11);
    m.PopPort = static_cast<std::int32_t>(WholeVal(value(12), INT32_MIN, INT32_MAX));
    // Pair 13 sits at indexes 24 and 25. A file of only 12 pairs has no reply address, so one left
    // from an earlier read is cleared.
    if (lines.size() > 24) {
        m.MailIniHeaders[0] = header(13);
        m.ReplyToAddress = value(13);
    } else {
        m.ReplyToAddress.clear();
    }
}

std::string FormatMailConfig(const MailSettings& m) {
    const auto& h = m.MailIniHeaders;
    std::vector<std::string> lines = {
        h[1], m.FromAddress, h[2], m.SmtpServer, h[3], m.SmtpAuth, h[4], m.SmtpAccount,
        // A stored password that could not be read is written back as it was, never replaced
        // on the strength of a value that was not read; a newly entered password replaces it.
        h[5], (m.SmtpPassword.empty() && !m.SmtpPasswordUnreadable.empty()) ? m.SmtpPasswordUnreadable
                                                                            : ProtectPassword(m.SmtpPassword),
        h[6], m.UseApop,
        h[7], std::to_string(m.SmtpPort), h[8], std::to_string(m.MaxContinuousEMails),
        h[9], FloatText(m.EMailPauseTime), h[10], m.OptionFlags, h[11], m.PopServer,
        h[12], std::to_string(m.PopPort), h[0], m.ReplyToAddress};
    return JoinLinesCrLf(lines);
}

bool WriteMailConfig(RunState& rs) {
    // Headers 1 to 6 go out as they stand in memory.
    for (int i : {7, 8, 9, 10, 11, 12, 0}) rs.Mail.MailIniHeaders[static_cast<std::size_t>(i)] = kHeaderNames[i];
    return WriteFileAtomic(MailIniPath(rs), FormatMailConfig(rs.Mail));
}

bool WriteDefaultMailConfig(RunState& rs) {
    rs.Mail.SmtpPort = 25;
    // Only SmtpPort is set in memory here; the other defaults arrive when the caller parses the
    // file. The "0" in the eighth pair later makes ReadMailConfig put in 21 messages and 2.5
    // seconds.
    std::vector<std::string> lines = {"[E-Mail Address]", "Your E-Mail Address?", "[SMTP Server]", "Your SMTP Server?",
                                      "[Requires Authentication]", "0", "[Account Name]", "Your E-Mail Account?",
                                      "[*****]", ProtectedPasswordMarker, "[Use APOP]", rs.Mail.UseApop,
                                      "[Port]", "25", "[Config 2]", "0", "[Config 3]", "0", "[Config 4]", "0",
                                      "[Config 5]", "0", "[Pop Port]", "0", "[Reply To Address]", "-"};
    return WriteFileAtomic(MailIniPath(rs), JoinLinesCrLf(lines));
}

std::string MailConfigNotSavedText(const std::string& path) {
    return JoinLines({"Quillastep could not save its E-Mail configuration file:", "", path, "",
                      "Make sure the program folder can be written to and that the disk is not full.  Quillastep "
                      "goes on with the E-Mail settings as they were read."});
}

Dialogue<> ReadMailConfig(RunState& rs) {
    const auto path = MailIniPath(rs);
    bool saved = true;   // every rewrite of this start went through (said once otherwise)
    TouchFile(path);
    std::error_code ec;
    // On an error file_size returns a huge number, so the size test alone would miss it and ec is
    // tested as well. The write stands before "&& saved", here and below, so that an earlier
    // failure doesn't skip it.
    if (std::filesystem::file_size(path, ec) < 2 || ec) saved = WriteDefaultMailConfig(rs) && saved;
    auto readBack = [&] { ParseMailConfig(ReadWholeFile(path).value_or(std::string()), rs.Mail); };
    readBack();
    if (!rs.Mail.SmtpPasswordUnreadable.empty())
        co_await Ask(MailPasswordUnreadableText(), MsgButtons::OK, MsgIcon::Warning, "E-Mail Configuration");
    saved = WriteMailConfig(rs) && saved;
    // Reading back leaves rs.Mail with what the file now holds, trimmed and within the number
    // limits, before the repairs look at it.
    readBack();
    MailSettings& m = rs.Mail;
    if (m.MaxContinuousEMails == 0) {
        m.MaxContinuousEMails = 21;
        m.EMailPauseTime = 2.5f;
        saved = WriteMailConfig(rs) && saved;
    }
    if (m.MailIniHeaders[6] != "[Use APOP]") {
        m.MailIniHeaders[6] = "[Use APOP]";
        m.MailIniHeaders[5] = "[*****]";
        saved = WriteMailConfig(rs) && saved;
    }
    // Set in memory even when the sixth header was right; it reaches the file with the next
    // rewrite.
    m.MailIniHeaders[5] = "[*****]";
    if (!saved) {
        const std::string text = MailConfigNotSavedText(Utf8ToCp1252(path.string()));
        co_await Ask(text, MsgButtons::OK, MsgIcon::Warning, "E-Mail Configuration");
    }
}

}  // namespace quill
