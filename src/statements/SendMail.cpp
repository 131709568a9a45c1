/*
 * Carries one e-mail from the recipient set in MailState to a text copy on disk. SendOneEMail
 * builds the message from the settings and that state, checks the attachment, lets the compose
 * window fill in subject and body, and sends through the server SmtpServerFromSettings describes.
 * A failed send takes both its wording and its buttons from one table; a successful one is
 * confirmed in a box and then copied into "E-Mails Sent" under a name made from the recipient and
 * a drawn code. The recipient must be set before the call, which uses up the attachment and the
 * preset subject.
 */
#include "statements/SendMail.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <system_error>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "statements/MailState.h"

namespace quill {

namespace {

struct FailureText {
    int code;
    const char* text;
};

// Being listed here decides two things at once: the text of the failure box and, through
// SendFailureOffersCancel, whether it offers Cancel. The gaps are part of the rule: 13, 14 and 23
// have no row and get the plain box, so adding a row also changes the buttons.
const FailureText kFailures[] = {
    {1, "An unknown error has occurred"},
    {2, "An error has resulted because there was no message specified"},
    {3, "The process has run out of memory."},
    {4, "An error has occurred due to a problem with the message body or attachments."},
    {5, "There was a problem initiating the conversation with the mail server.\r\n\r\nMake sure that the setting of "
        "the Domain property is correct."},
    {6, "There was an error terminating the conversation with the SMTP mail server."},
    {7, "The from address was not formatted correctly or was rejected by the SMTP mail server. Some SMTP mail servers "
        "will only accept mail from particular addresses or domains. SMTP mail servers may also reject a from address "
        "if the server can not successfully do a reverse lookup on the from address.\r\n\r\nYou might try putting a "
        "check mark in the Authentication CheckBox in the E-Mail Configuration Tab, then entering a valid Account Name "
        "and Password.\r\n\r\nRemember, some servers require the E-Mail Address as the Account Name.  For example, "
        "[studio@dancemail.com] instead of just [studio]"},
    {8, "An error was reported in response to a recipient address. The SMTP server may refuse to handle mail for "
        "unknown recipients."},
    {9, "There was an error connecting to the SMTP mail server."},
    {10, "There was an error opening a file. If you have specified file attachments, make sure that that they exist "
         "and that you have access to them."},
    {11, "There was an error reading a file. If you have specified file attachments, make sure that they exist and "
         "that you have access to them."},
    {12, "There was an error writing to a file. Make sure that you have sufficient disk space & that the path is "
         "valid."},
    {15, "No mail server specified."},
    {16, "Could not create socket."},
    {17, "Could not resolve host.  Make sure you have an Internet connection."},
    {18, "Connected but server sent back bad response."},
    {19, "Could not create thread."},
    {20, "Cancelled as a result of calling the Cancel() method."},
    {21, "The operation timed-out while the host was being resolved."},
    {22, "The operation timed-out while connecting."},
    {24, "ESMTP Authentication failed."},
    {25, "The selected ESMTP Authentication mode is not supported by the server."},
    {26, "ESMTP Authentication protocol error."},
};

// Null means the code has no row, and both callers rely on that to tell listed codes from the
// others.
const char* KnownFailure(int code) {
    for (const auto& f : kFailures)
        if (f.code == code) return f.text;
    return nullptr;
}

// Lines end in CR LF, whatever they ended in.
std::string CrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a CR LF pair is skipped here, or it would add a second line break:
            // "a\r\nb\nc" becomes "a\r\nb\r\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// "3:04pm"
std::string ShortTime(DateTime t) {
    // The fraction of the serial is the time of day. It is rounded to whole seconds because a
    // binary fraction may fall just short: 15:04 is 54240 seconds, which gives hour 15, minute 4
    // and "3:04pm". A fraction that rounds up to 86400 wraps to "12:00am" through the % 24.
    long secs = std::lround((t.serial - std::floor(t.serial)) * 86400.0);
    int h = static_cast<int>(secs / 3600 % 24), m = static_cast<int>(secs / 60 % 60);
    int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d%s", h12, m, h < 12 ? "am" : "pm");
    return buf;
}

// An attachment named relative to the location folder, kept inside it.
bool InsideFolder(const std::string& relative) {
    std::string p = relative;
    // Backslashes count as separators too, so "..\x" is split and refused just like "../x".
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || p[0] == '/') return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Whole parts are compared, so "a/../b" is refused while a name such as "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

// Works byte by byte and keeps the length: ".a:b" becomes "_a_b". Bytes from 0x80 up pass
// unchanged; the unsigned cast is needed for that, since with a signed char they would be negative
// and fall under the 0x20 test.
std::string SafeFileNamePart(const std::string& name) {
    std::string out;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        bool bad = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                   c == '<' || c == '>' || c == '|';
        out += bad ? '_' : c;
    }
    if (!out.empty() && out[0] == '.') out[0] = '_';
    return out;
}

// The same second gives the same code, so a code does not identify a message by itself. A draw of
// 0.4567 gives 457.7 and, rounded, 458; the rounding is also what lets 1001 occur, as the draw
// stays below 1.
int DrawFileCode(double clockSerial) {
    // Seeded from the clock at every call, to the second.
    std::mt19937 rng(static_cast<std::uint32_t>(std::llround(clockSerial * 86400.0)));
    std::uniform_real_distribution<double> rnd(0.0, 1.0);
    return static_cast<int>(std::nearbyint(1000.0 * rnd(rng) + 1.0));
}

// For "Ann/Bob" and code 17 this gives "Ann_Bob-17.txt", or "ReplyTo_Ann_Bob-17.txt" for a reply.
// Only the name needs cleaning; the other parts are fixed text and digits.
std::string SentCopyFileName(const std::string& toName, int code, bool reply) {
    return (reply ? "ReplyTo_" : "") + SafeFileNamePart(toName) + "-" + std::to_string(code) + ".txt";
}

std::string SendFailureText(int code) {
    if (const char* t = KnownFailure(code)) return t;
    return "Quillastep detected an error sending your message. Error: " + std::to_string(code);
}

bool SendFailureOffersCancel(int code) { return KnownFailure(code) != nullptr; }

MailServer SmtpServerFromSettings(const RunState& rs) {
    const MailSettings& m = rs.Mail;
    MailServer s;
    s.host = Trim(m.SmtpServer);
    s.port = m.SmtpPort;
    s.useTls = m.SmtpPort == 465;
    // Without "1" here, user and password stay as MailServer initialises them, even when the
    // settings hold an account.
    if (m.SmtpAuth == "1") {
        s.user = m.SmtpAccount;
        s.password = m.SmtpPassword;
    }
    s.logFile = FindNoCasePath(rs.LocationFolder, "imap.log").string();
    return s;
}

// Runs as a coroutine that can pause at each box, and rs must outlive it. The order matters: the
// attachment is checked before the compose window opens, and the copy is written only once the
// server has taken the message.
Dialogue<> SendOneEMail(RunState& rs) {
    MailState& st = Mailing(rs);
    // Read once, so that the file code and the date written in the copy come from the same moment.
    const DateTime now = rs.pf.clock.now();
    const int code = DrawFileCode(now.serial);
    const auto sentFolder = FindNoCasePath(rs.LocationFolder, "E-Mails Sent");
    std::error_code ec;
    // An error is not reported at this point; a folder that could not be made shows up when the
    // copy is appended.
    std::filesystem::create_directories(sentFolder, ec);

    // A preset subject is what marks a reply. It is noted before the window opens, so a subject
    // typed there for a new message does not turn it into one.
    const bool reply = !st.MailSubject.empty();
    // The destructor does the clearing, so each co_return below is covered without code of its
    // own. The recipient fields are left as they are.
    struct ForOneCall {   // the attachment and the preset subject last for one call
        MailState& st;
        ~ForOneCall() {
            st.MailAttachment.clear();
            st.MailSubject.clear();
        }
    } forOneCall{st};

    MailMessage msg;
    msg.from = rs.Mail.FromAddress;
    msg.fromName = rs.SchoolName;
    // A reply-to setting without "@" is ignored, and the message then carries no reply-to from
    // here.
    if (rs.Mail.ReplyToAddress.find('@') != std::string::npos) {
        msg.replyToName = rs.SchoolName;
        msg.replyToAddress = Trim(rs.Mail.ReplyToAddress);
    }
    msg.toName = st.MailToName;
    msg.to = {Trim(st.MailToAddress)};
    if (!st.MailCcAddress.empty()) msg.cc = {Trim(st.MailCcAddress)};

    ComposedMail c;
    if (!st.MailAttachment.empty()) {
        const auto path = FindNoCasePath(rs.LocationFolder, st.MailAttachment);
        int refused = 0;
        // The folder test comes first and short-circuits the file test. Code 10 stands for a path
        // outside the folder or not a regular file, 11 for a file that cannot be read; the bytes
        // read are dropped, as the message takes the path.
        if (!InsideFolder(st.MailAttachment) || !std::filesystem::is_regular_file(path, ec)) refused = 10;
        else if (!ReadWholeFile(path)) refused = 11;
        if (refused) {
            co_await Ask("Attachment Error " + std::to_string(refused), MsgButtons::OK, MsgIcon::Error,
                         "Quillastep E-Mail");
            co_return;
        }
        msg.attachments.push_back(MailAttachment{path.string()});
        c.attachment = path.filename().string();
    }

    c.windowTitle = "Send an E-Mail to " + Trim(st.MailToName);
    c.toName = st.MailToName;
    c.toAddress = Trim(st.MailToAddress);
    c.ccAddress = Trim(st.MailCcAddress);
    c.subject = st.MailSubject;
    // A window that was never set counts as cancelled. Subject and body are read back from c
    // afterwards; the recipients in msg still come from MailState.
    if (!st.ComposeWindow || !st.ComposeWindow(rs, c)) co_return;   // cancelled: nothing said
    msg.subject = c.subject;
    msg.body = CrLf(c.body);

    co_await BusyOn();
    const MailResult r = rs.pf.mail.send(SmtpServerFromSettings(rs), msg);
    // The busy state ends before the result is looked at, so no result box opens under it.
    co_await BusyOff();

    if (!r.ok) {
        // A failure without a code is shown as number 1, the unknown error, which is in the table
        // and so offers Cancel.
        const int number = r.code == 0 ? 1 : r.code;
        if (SendFailureOffersCancel(number)) {
            const Reply goOn =
                co_await Ask(SendFailureText(number), MsgButtons::OKCancel, MsgIcon::Error, "Quillastep E-Mail");
            // Nothing is sent again on either answer: OK ends the call quietly, Cancel adds a box
            // and a beep first.
            if (goOn == Reply::Cancel) {
                co_await Ask("Quillastep is cancelling your E-Mail operation.", MsgButtons::OK, MsgIcon::None,
                             "Quillastep E-Mail");
                co_await BusyOff();
                co_await Beep();
            }
        } else {
            co_await Ask(SendFailureText(number), MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail");
        }
        co_return;
    }

    // The empty third entry puts a blank line above "CC TO:" when there is one; otherwise the text
    // just ends in a line break.
    std::vector<std::string> box = {" Your message to " + st.MailToName + " at",
                                    " " + Trim(st.MailToAddress) + " was successfull. ", ""};
    if (!st.MailCcDisplay.empty()) box.push_back("CC TO: " + st.MailCcDisplay);
    std::string text;
    for (std::size_t i = 0; i < box.size(); ++i) text += (i ? "\r\n" : "") + box[i];
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail Sent - Ok");

    std::vector<std::string> copy = {reply ? "Quillastep Return E-Mail" : "Quillastep E-Mail", " ", "TO: " + st.MailToName};
    // A reply's copy leaves out the address line.
    if (!reply) copy.push_back("ADDRESS: " + st.MailToAddress);
    if (!st.MailCcDisplay.empty()) copy.push_back("CC TO: " + st.MailCcDisplay);
    copy.push_back("FILE NAME CODE: " + std::to_string(code));
    copy.push_back("DATE: " + FormatDate(now, "mmm dd yyyy") + ", " + ShortTime(now));
    copy.push_back("SUBJECT: " + msg.subject);
    copy.push_back(" ");
    copy.push_back("MESSAGE: " + msg.body);
    // Appending matters because codes repeat: two messages to one name with the same code share a
    // file, and the earlier text is kept. A failure here only warns, since the message has already
    // gone out.
    if (!AppendToFile(sentFolder / SentCopyFileName(st.MailToName, code, reply), JoinLinesCrLf(copy)))
        co_await Ask("Quillastep could not keep a copy of this message in the \"E-Mails Sent\" folder.", MsgButtons::OK,
                     MsgIcon::Warning, "Quillastep E-Mail");
}

}  // namespace quill
