/*
 * Sends mail over SMTP and reads it over POP3 through libcurl, building the MIME text that goes
 * out and decoding the mail that comes in. CurlMail keeps one libcurl handle per protocol,
 * together with a key made from the server settings it was opened for, so that requests to the
 * same server share a conversation. A request takes the kept handle, lets a Transfer reset it and
 * set the common options, adds its own and performs it. POP3 message numbers and deletions belong
 * to such a conversation: deletions take effect when disconnect() ends it.
 */
#include "platform/qt/CurlMail.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>

#include "common/Text1252.h"

namespace quill {

namespace {

// ---- encoding helpers ---------------------------------------------------------------------

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make 24 bits, written as four characters of six bits each. A rest of one byte gives
// two characters and "==", a rest of two gives three and "=", so the length is always a multiple
// of four: "Man" becomes "TWFu", "M" becomes "TQ==".
std::string base64(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The casts keep a byte above 127 from being sign-extended over the bits of its
        // neighbours.
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += kB64[v >> 18 & 63];
        out += kB64[v >> 12 & 63];
        out += kB64[v >> 6 & 63];
        out += kB64[v & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += kB64[v >> 18 & 63];
        out += kB64[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += kB64[v >> 18 & 63];
        out += kB64[v >> 12 & 63];
        out += kB64[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// MIME allows base64 lines of at most 76 characters. The last line gets its CR LF too, so a
// boundary can follow directly; empty input gives no line at all.
std::string base64Lines(std::string_view in) {
    std::string b = base64(in), out;
    for (std::size_t i = 0; i < b.size(); i += 76) out += b.substr(i, 76) + "\r\n";
    return out;
}

// Gathers six bits per character in v and takes a byte out as soon as eight are there. Characters
// outside the alphabet, such as line breaks and the = padding, are skipped, and bits left over at
// the end are dropped.
std::string unbase64(std::string_view in) {
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : in) {
        const char* p = std::strchr(kB64, c);
        // strchr also finds the terminating zero of the table, so a zero byte needs its own test
        // or it would count as the value 64.
        if (!p || !c) continue;
        v = v << 6 | static_cast<unsigned>(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(v >> bits & 0xFF);
        }
    }
    return out;
}

// Works whether char is signed or not: a byte above 127 is negative and fails the first test, or
// fails the second. Tab and other control characters are not plain; an empty text is.
bool plainAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Line breaks in a header value would start a header of their own: they become blanks.
std::string oneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// A header text in encoded words when it is not plain ASCII (UTF-8, base64, short words).
std::string headerText(const std::string& cp1252) {
    std::string t = oneLine(cp1252);
    if (plainAscii(t)) return t;
    std::string utf8 = Cp1252ToUtf8(t), out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // 45 bytes give 60 base64 characters, 72 with the marks around them, within the 75 an
        // encoded word may have. A cut inside a character moves back to its first byte: a two-byte
        // character at offsets 44 and 45 leaves 44 bytes for this word.
        std::size_t n = std::min<std::size_t>(45, utf8.size() - i);
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;   // whole characters
        // The line is folded between two words. Mail readers drop the blank there, as decodeHeader
        // does, so the text joins up again.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(utf8.substr(i, n)) + "?=";
        i += n;
    }
    return out;
}

// A name to stand before an address: encoded words when it is not plain ASCII, unchanged when it
// has no special characters, otherwise a quoted string. Without the quotes the comma in "Sales,
// North" would start another address.
std::string displayName(const std::string& name) {
    std::string n = oneLine(name);
    if (!plainAscii(n)) return headerText(n);
    if (n.find_first_of("()<>@,;:\\\".[]") == std::string::npos) return n;
    std::string q = "\"";
    for (char c : n) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string trimmed(const std::string& s) { return Trim(s); }

// Tests what could break a header or an SMTP command rather than the full address syntax: line
// breaks, angle brackets, blanks and commas would end the address or begin another. Blanks at the
// ends count too, so callers trim first.
bool validAddress(const std::string& a) {
    if (a.empty() || a.find('@') == std::string::npos) return false;
    return std::none_of(a.begin(), a.end(), [](char c) {
        return c == '\r' || c == '\n' || c == '<' || c == '>' || c == ' ' || c == ',' || static_cast<unsigned char>(c) < 0x20;
    });
}

// Gives the bare address when the name is blank. The address goes in as it is, so callers run
// validAddress on it beforehand.
std::string mailbox(const std::string& name, const std::string& address) {
    std::string n = trimmed(name);
    return n.empty() ? address : displayName(n) + " <" + address + ">";
}

// Visible ASCII stays readable and other bytes become = and two hex digits, as does = itself: é in
// UTF-8 becomes =C3=A9. A blank or Tab is encoded at the end of a line, where mail systems may
// strip it.
std::string quotedPrintable(std::string_view text) {
    // Lines end in CR LF whatever they ended in.
    std::string out;
    static const char hex[] = "0123456789ABCDEF";
    std::size_t start = 0;
    // With <= a text that ends in a line break still gets its last, empty line: for "a\n" the
    // second turn starts at 2, finds no further break and leaves the loop.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string enc;
        std::size_t col = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            bool last = i + 1 == line.size();
            std::string piece;
            // A dot at the start of a line is encoded because SMTP gives it a meaning: a line
            // holding a single dot ends the message.
            if ((c >= 33 && c <= 126 && c != '=' && !(c == '.' && col == 0)) || ((c == ' ' || c == '\t') && !last))
                piece = std::string(1, static_cast<char>(c));
            else
                piece = std::string("=") + hex[c >> 4] + hex[c & 15];
            // 75 characters and the = of the soft break make the 76 a line may have. A piece moves
            // to the new line whole, so =C3 is never split. A dot was judged at its old column and
            // must be encoded now that it comes first.
            if (col + piece.size() > 75) {
                enc += "=\r\n";
                col = 0;
                if (piece == ".") piece = "=2E";
            }
            enc += piece;
            col += piece.size();
        }
        out += enc;
        if (nl == std::string_view::npos) break;
        out += "\r\n";
        start = nl + 1;
    }
    return out;
}

// Undoes quotedPrintable for bodies and, with underscoreIsSpace, the Q form of header words, where
// _ stands for a blank. An = followed by neither a line break nor two hex digits is kept, so badly
// encoded text still comes through.
std::string decodeQuotedPrintable(std::string_view in, bool underscoreIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '_' && underscoreIsSpace) {
            out += ' ';
        } else if (c == '=') {
            if (i + 1 < in.size() && (in[i + 1] == '\r' || in[i + 1] == '\n')) {   // soft break
                ++i;
                // The soft break may be CR LF, a lone CR or a lone LF; the loop's own ++i then
                // steps past its last character.
                if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
                continue;
            }
            if (i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
                // The test above has made sure of two hex digits, so stoi cannot throw: =E9 gives
                // the byte 0xE9.
                out += static_cast<char>(std::stoi(std::string(in.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a char above 127 can be; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Bytes in a named character set as Windows-1252.
std::string toCp1252(const std::string& bytes, const std::string& charset) {
    std::string cs = lower(charset);
    if (cs == "utf-8" || cs == "utf8") return Utf8ToCp1252(bytes);
    return bytes;   // us-ascii, iso-8859-1 and windows-1252 are taken as they are
}

// Encoded words (=?charset?B|Q?text?=) of a header decoded to Windows-1252.
std::string decodeHeader(const std::string& value) {
    std::string out;
    std::size_t i = 0;
    bool lastWasWord = false;
    while (i < value.size()) {
        std::size_t s = value.find("=?", i);
        if (s == std::string::npos) {
            out += value.substr(i);
            break;
        }
        std::size_t q1 = value.find('?', s + 2);
        // q1 ends the character set, q2 the encoding letter and e the text. A mark that is not
        // found hands npos on to those after it, so one test of e is enough, and the rest of the
        // value is then taken as plain text.
        std::size_t q2 = q1 == std::string::npos ? q1 : value.find('?', q1 + 1);
        std::size_t e = q2 == std::string::npos ? q2 : value.find("?=", q2 + 1);
        if (e == std::string::npos) {
            out += value.substr(i);
            break;
        }
        std::string between = value.substr(i, s - i);
        // Blanks between two encoded words merely separate them and are dropped; blanks next to
        // plain text belong to it. lastWasWord needs no reset, because a turn either ends with a
        // word or leaves the loop.
        if (!(lastWasWord && between.find_first_not_of(" \t") == std::string::npos)) out += between;
        std::string charset = value.substr(s + 2, q1 - s - 2);
        char enc = static_cast<char>(std::toupper(static_cast<unsigned char>(value[q1 + 1])));
        std::string text = value.substr(q2 + 1, e - q2 - 1);
        // Every letter but B is read as Q.
        std::string raw = enc == 'B' ? unbase64(text) : decodeQuotedPrintable(text, true);
        out += toCp1252(raw, charset);
        lastWasWord = true;
        i = e + 2;
    }
    return out;
}

std::string dateNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills our own struct, where localtime would use one shared by the whole process.
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S %z", &local);
    return buf;
}

// Both kinds of slash count, so a Windows path loses its folders as well.
std::string fileName(const std::string& path) {
    auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string contentTypeFor(const std::string& name) {
    // The extension with its dot, in lower case: "Report.PDF" gives ".pdf". A name without a dot
    // gives an empty text, which falls through to the general type at the end.
    std::string ext = lower(name.substr(name.find_last_of('.') == std::string::npos ? name.size() : name.find_last_of('.')));
    if (ext == ".txt") return "text/plain";
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".htm" || ext == ".html") return "text/html";
    if (ext == ".csv") return "text/csv";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    if (ext == ".gif") return "image/gif";
    if (ext == ".doc") return "application/msword";
    if (ext == ".xls") return "application/vnd.ms-excel";
    return "application/octet-stream";
}

// ---- libcurl plumbing ---------------------------------------------------------------------

void globalInit() {
    // call_once runs libcurl's global set-up a single time, however many CurlMail objects are made
    // and from whichever thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The message being sent and how much of it readBody has handed out. The text is not owned and
// must stay unchanged until the transfer is over.
struct Upload {
    const std::string* data;
    std::size_t pos = 0;
};

// libcurl's read callback: copies the next piece, at most size * n bytes, and moves on. When
// nothing is left it returns 0, which tells libcurl that the message is complete.
size_t readBody(char* buf, size_t size, size_t n, void* user) {
    auto* u = static_cast<Upload*>(user);
    std::size_t left = u->data->size() - u->pos, take = std::min(left, size * n);
    std::memcpy(buf, u->data->data() + u->pos, take);
    u->pos += take;
    return take;
}

// libcurl's write callback, called as often as data arrives. It must return the full number of
// bytes, since a smaller one makes libcurl fail the transfer.
size_t collect(char* buf, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(buf, size * n);
    return size * n;
}

// The conversation, appended to the log file with every login hidden.
struct LogState {
    std::ofstream out;
    bool secretFollows = false;   // the server asked for a login continuation (334 / "+ ")
    std::vector<std::string> secrets;   // never written, in any line

    std::string scrub(std::string text) const {
        for (const auto& s : secrets) {
            if (s.size() < 2) continue;
            for (auto p = text.find(s); p != std::string::npos; p = text.find(s, p)) text.replace(p, s.size(), "(hidden)");
        }
        return text;
    }
};

// libcurl's debug callback: server lines get "S:", ours "C:" and libcurl's own remarks "*".
// Message data and raw TLS bytes are left out. libcurl expects 0 back in every case.
int logConversation(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* log = static_cast<LogState*>(user);
    // A log file that could not be opened costs the log, not the mail.
    if (!log->out) return 0;
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT && type != CURLINFO_TEXT) return 0;
    std::string text(data, size);
    if (type == CURLINFO_HEADER_IN) {
        // The flag is worked out afresh for a server line and cleared after a client line, so it
        // covers just the one answer that follows the server's request.
        log->secretFollows = text.rfind("334", 0) == 0 || text.rfind("+ ", 0) == 0 || text == "+\r\n";
        log->out << "S: " << log->scrub(text);
    } else if (type == CURLINFO_HEADER_OUT) {
        std::string upper = text.substr(0, 5);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.rfind("AUTH ", 0) == 0) {
            // AUTH can carry login data on the same line: the mechanism's name is kept and what
            // follows the second blank is replaced. Without a second blank the line end is cut off
            // first, so that the added text stays on that line.
            auto sp = text.find(' ', 5);
            text = (sp == std::string::npos ? text.substr(0, text.find_first_of("\r\n")) : text.substr(0, sp)) + " (hidden)\r\n";
        } else if (upper.rfind("PASS", 0) == 0) {
            text = "PASS (hidden)\r\n";
        } else if (upper.rfind("APOP", 0) == 0) {
            // The search starts at the user name, so the second blank is the one before the
            // digest, and the digest is what gets replaced.
            auto sp = text.find(' ', 5);
            text = text.substr(0, sp) + " (hidden)\r\n";
        } else if (log->secretFollows) {
            text = "(hidden)\r\n";
        }
        log->secretFollows = false;
        log->out << "C: " << log->scrub(text);
    } else {
        log->out << "* " << log->scrub(text);
    }
    return 0;
}

// The mail failure number (see platform/Mail.h) for what libcurl reports.
int codeFor(CURLcode rc, const std::string& detail, bool connected) {
    switch (rc) {
        case CURLE_OK: return 0;
        case CURLE_OUT_OF_MEMORY: return 3;
        case CURLE_URL_MALFORMAT: return 15;
        case CURLE_COULDNT_RESOLVE_HOST: return 17;
        case CURLE_COULDNT_CONNECT: return 9;
        // A timeout while connecting has its own number, apart from one during the conversation.
        case CURLE_OPERATION_TIMEDOUT: return connected ? 1 : 22;
        case CURLE_LOGIN_DENIED: return 24;
        case CURLE_AUTH_ERROR: return 25;
        case CURLE_WEIRD_SERVER_REPLY: return 18;
        case CURLE_READ_ERROR: return 11;
        // libcurl returns this same code when the server refuses the sender, a recipient or the
        // DATA command, so the three are told apart by the wording of its error text. Other texts
        // give the general 1.
        case CURLE_SEND_ERROR:
            if (detail.find("MAIL failed") != std::string::npos) return 7;
            if (detail.find("RCPT failed") != std::string::npos) return 8;
            if (detail.find("DATA failed") != std::string::npos) return 4;
            return 1;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return 5;
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return connected ? 6 : 9;
        default: return 1;
    }
}

// One request on a kept handle: construct it, add the request's own options, then call perform().
// libcurl is given the addresses of err and log, so a Transfer must stay where it was constructed
// and not be copied or moved.
struct Transfer {
    CURL* h;
    LogState log;
    std::string caFile;
    char err[CURL_ERROR_SIZE] = {0};

    Transfer(CURL* handle, const MailServer& s) : h(handle) {
        // The reset clears options but leaves the open connection with the handle, which is what
        // lets several requests share one conversation. Options set before this point are lost.
        curl_easy_reset(h);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, err);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT, 300L);
        // Keeps libcurl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        if (!s.user.empty()) {
            curl_easy_setopt(h, CURLOPT_USERNAME, s.user.c_str());
            curl_easy_setopt(h, CURLOPT_PASSWORD, s.password.c_str());
        }
        // The server's certificate and name are always checked.
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        caFile = !s.caFile.empty() ? s.caFile : ExtraCertificatesFile();
        if (!caFile.empty()) {
            // The system's certificates stay trusted through their folder.
            curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
            curl_easy_setopt(h, CURLOPT_CAPATH, "/etc/ssl/certs");
        }
        if (!s.logFile.empty()) {
            // The base64 forms are listed too, because AUTH LOGIN sends the user name and the
            // password in that form.
            for (const std::string& secret : {s.password, s.user, base64(s.password), base64(s.user)})
                if (!secret.empty()) log.secrets.push_back(secret);
            // Binary mode leaves the CR LF of the conversation as it is, and append mode keeps
            // earlier conversations.
            log.out.open(s.logFile, std::ios::binary | std::ios::app);
            curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, logConversation);
            curl_easy_setopt(h, CURLOPT_DEBUGDATA, &log);
            curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        }
    }

    MailResult perform() {
        CURLcode rc = curl_easy_perform(h);
        MailResult r;
        if (rc == CURLE_OK) {
            r.ok = true;
            return r;
        }
        curl_off_t connectTime = 0;
        // The connect time stays 0 when no connection was made; codeFor needs this to choose
        // between its numbers.
        curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connectTime);
        // err holds the precise text, often with the server's answer, when libcurl wrote one;
        // otherwise the general text for the code has to do.
        std::string detail = err[0] ? std::string(err) : std::string(curl_easy_strerror(rc));
        r.code = codeFor(rc, detail, connectTime > 0);
        r.error = detail;
        return r;
    }
};

bool loopbackHost(const std::string& host) {
    std::string h = lower(Trim(host));
    return h == "localhost" || h == "::1" || h == "[::1]" || h.rfind("127.", 0) == 0;
}

// A port of 0 or less stands for the default, which the callers give as 25 for SMTP and 110 for
// POP3.
std::string hostPort(const MailServer& s, int defaultPort) {
    return s.host + ":" + std::to_string(s.port > 0 ? s.port : defaultPort);
}

// A difference in one of these values makes KeptHandle open a new conversation. The line breaks
// keep neighbouring fields apart: without them host "a1" with port 2 and host "a" with port 12
// would both begin "a12".
std::string serverKey(const MailServer& s) {
    return s.host + "\n" + std::to_string(s.port) + "\n" + s.user + "\n" + (s.useTls ? "1" : "0") + (s.apop ? "1" : "0");
}

}  // namespace

// Used when the server settings name no certificate file. Empty when the variable is not set, and
// Transfer then leaves libcurl's default certificates in place.
std::string ExtraCertificatesFile() {
    const char* f = std::getenv("QUILL_MAIL_CA_FILE");
    return f ? std::string(f) : std::string();
}

// TLS is required when it is asked for, and also for a login to a host not recognised as this
// machine. SetSmtpServer then has libcurl fail the request rather than go on unencrypted.
bool SmtpNeedsTls(const MailServer& server) {
    if (server.useTls) return true;
    return !server.user.empty() && !loopbackHost(server.host);
}

bool PopNeedsTls(const MailServer& server) {
    if (server.useTls) return true;
    return !server.user.empty() && !loopbackHost(server.host);
}

// ---- the message --------------------------------------------------------------------------

MimeStamp NewMimeStamp(const std::string& fromAddress) {
    // Seeded once from the system's random source; later stamps continue the same sequence.
    static std::mt19937_64 rng(std::random_device{}());
    auto t = std::chrono::system_clock::now().time_since_epoch().count();
    char buf[64];
    // The clock's ticks and a random number, both in hex, so two messages made within one tick
    // still get different texts.
    std::snprintf(buf, sizeof buf, "%llx.%llx", static_cast<unsigned long long>(t), static_cast<unsigned long long>(rng()));
    // What follows the @ of the sender. Without an @ the substring starts at the end and is empty,
    // and localhost is used.
    std::string domain = fromAddress.substr(fromAddress.find('@') == std::string::npos ? fromAddress.size() : fromAddress.find('@') + 1);
    if (domain.empty()) domain = "localhost";
    MimeStamp s;
    s.date = dateNow();
    s.messageId = std::string(buf) + "@" + domain;
    // Neither quoted-printable nor base64 ever has a _ right after an =, so encoded content cannot
    // be mistaken for this boundary.
    s.boundary = "=_Part_" + std::string(buf);
    return s;
}

// Writes out only on success; on false, error says why and out is as it was. Date, Message-ID and
// boundary come in with stamp, so the text depends on nothing but the arguments and the attached
// files. Codes 7 and 8 are the ones codeFor gives when the server refuses the sender or a
// recipient.
bool BuildMimeMessage(const MailMessage& m, const MimeStamp& stamp, std::string& out, MailResult& error) {
    std::string from = trimmed(m.from);
    if (!validAddress(from)) {
        error = MailResult{false, 7, "The sender address \"" + oneLine(m.from) + "\" is not a valid e-mail address."};
        return false;
    }
    auto recipients = [&](const std::vector<std::string>& list, std::string& header) {
        for (const auto& raw : list) {
            std::string a = trimmed(raw);
            if (!validAddress(a)) {
                error = MailResult{false, 8, "The address \"" + oneLine(raw) + "\" is not a valid e-mail address."};
                return false;
            }
            // Addresses after the first go on a line of their own; the blank at its start marks it
            // as a continuation of the same header.
            if (!header.empty()) header += ",\r\n ";
            header += mailbox(m.toName, a);
        }
        return true;
    };
    // Bcc addresses are checked like the others, but bccCheck goes into no header, so the other
    // recipients do not see them. send() gives them to the server separately.
    std::string to, cc, bccCheck;
    if (!recipients(m.to, to) || !recipients(m.cc, cc) || !recipients(m.bcc, bccCheck)) return false;
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) {
        error = MailResult{false, 8, "The message has no recipient."};
        return false;
    }

    std::string h;
    h += "Date: " + stamp.date + "\r\n";
    h += "From: " + mailbox(m.fromName, from) + "\r\n";
    // A separate reply address, with its name, wins over replyTo, which is a ready-made header
    // value and is used when that address is blank.
    if (!trimmed(m.replyToAddress).empty()) {
        std::string a = trimmed(m.replyToAddress);
        if (!validAddress(a)) {
            error = MailResult{false, 7, "The Reply-To address \"" + oneLine(m.replyToAddress) + "\" is not a valid e-mail address."};
            return false;
        }
        h += "Reply-To: " + mailbox(m.replyToName, a) + "\r\n";
    } else if (!trimmed(m.replyTo).empty()) {
        std::string r = oneLine(trimmed(m.replyTo));
        auto lt = r.find('<');
        // Encoded words may stand for the name but not for the address, so the value is split at
        // the < and the address part stays as it is.
        if (!plainAscii(r) && lt != std::string::npos)
            r = headerText(trimmed(r.substr(0, lt))) + " " + r.substr(lt);
        h += "Reply-To: " + r + "\r\n";
    }
    if (!to.empty()) h += "To: " + to + "\r\n";
    if (!cc.empty()) h += "Cc: " + cc + "\r\n";
    h += "Subject: " + headerText(m.subject) + "\r\n";
    h += "Message-ID: <" + stamp.messageId + ">\r\n";
    h += "MIME-Version: 1.0\r\n";

    // Serves two cases: after the message headers it completes a simple mail, and after a boundary
    // it is the first part of one with attachments. The empty line ends the headers in both.
    std::string bodyPart = std::string("Content-Type: ") + (m.html ? "text/html" : "text/plain") +
                           "; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                           quotedPrintable(Cp1252ToUtf8(m.body)) + "\r\n";
    if (m.attachments.empty()) {
        out = h + bodyPart;
        return true;
    }
    std::string body = h + "Content-Type: multipart/mixed; boundary=\"" + stamp.boundary + "\"\r\n\r\n" +
                       "This is a multi-part message in MIME format.\r\n";
    body += "--" + stamp.boundary + "\r\n" + bodyPart;
    for (const auto& a : m.attachments) {
        std::ifstream in(a.path, std::ios::binary);
        if (!in) {
            error = MailResult{false, 10, "The attachment \"" + a.path + "\" could not be opened."};
            return false;
        }
        // The whole file is held in memory. One that cannot be opened or read ends the build, so
        // no mail goes out with an attachment missing.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = MailResult{false, 11, "The attachment \"" + a.path + "\" could not be read."};
            return false;
        }
        std::string name = oneLine(fileName(a.path));
        std::string shownName = plainAscii(name) ? name : headerText(name);
        // The name stands between double quotes in two headers, and one inside it would end it
        // early.
        for (char& c : shownName)
            if (c == '"') c = '\'';
        body += "--" + stamp.boundary + "\r\n";
        body += "Content-Type: " + contentTypeFor(name) + "; name=\"" + shownName + "\"\r\n";
        body += "Content-Transfer-Encoding: base64\r\n";
        body += "Content-Disposition: attachment; filename=\"" + shownName + "\"\r\n\r\n";
        body += base64Lines(bytes);
    }
    // The two dashes after the boundary mark the end of the last part; ParseReceivedMail stops at
    // the same sign.
    body += "--" + stamp.boundary + "--\r\n";
    out = std::move(body);
    return true;
}

// Splits a mail into headers and body and picks one text as the body. A part of a multipart mail
// has headers and a body of its own, so the function calls itself on the part it picks. When no
// part qualifies the body is empty.
ReceivedMail ParseReceivedMail(const std::string& raw) {
    ReceivedMail r;
    r.size = raw.size();
    std::size_t split = raw.find("\r\n\r\n");
    std::size_t bodyStart = split == std::string::npos ? raw.size() : split + 4;
    // Mail with bare LF line ends is split at its empty line too. With no empty line at all split
    // stays npos, and the whole text counts as headers with an empty body.
    if (split == std::string::npos && (split = raw.find("\n\n")) != std::string::npos) bodyStart = split + 2;
    std::string head = raw.substr(0, std::min(split, raw.size()));
    std::string body = raw.substr(std::min(bodyStart, raw.size()));

    // Unfolded header lines.
    std::vector<std::pair<std::string, std::string>> headers;
    std::istringstream hs(head);
    std::string line;
    while (std::getline(hs, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that starts with a blank or Tab continues the header before it and is joined to
        // it with one blank.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !headers.empty()) {
            headers.back().second += " " + Trim(line);
            continue;
        }
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        headers.emplace_back(lower(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    // Names were stored in lower case, so they must be asked for in lower case. The first of
    // several headers with one name counts; a missing one gives an empty text.
    auto header = [&](const std::string& name) {
        for (const auto& [k, v] : headers)
            if (k == name) return v;
        return std::string();
    };
    r.from = decodeHeader(header("from"));
    r.to = decodeHeader(header("to"));
    r.subject = decodeHeader(header("subject"));
    r.date = header("date");
    // The brackets are looked for after decoding, when the name is readable. Without a proper pair
    // the whole value is taken as the address and the name is left unset.
    auto lt = r.from.find('<'), gt = r.from.find('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) {
        r.fromAddress = r.from.substr(lt + 1, gt - lt - 1);
        r.fromName = Trim(r.from.substr(0, lt));
        if (r.fromName.size() >= 2 && r.fromName.front() == '"' && r.fromName.back() == '"')
            r.fromName = r.fromName.substr(1, r.fromName.size() - 2);
    } else {
        r.fromAddress = Trim(r.from);
    }

    // Reads a value such as charset=UTF-8 out of a header. The search ignores case, but the value
    // is cut from the original text, since a boundary must match letter for letter. A quoted value
    // may contain blanks and semicolons; a bare one ends at them.
    auto param = [](const std::string& value, const std::string& name) {
        std::string lv = lower(value);
        auto p = lv.find(name + "=");
        if (p == std::string::npos) return std::string();
        std::string v = value.substr(p + name.size() + 1);
        if (!v.empty() && v[0] == '"') {
            auto e = v.find('"', 1);
            return v.substr(1, e == std::string::npos ? std::string::npos : e - 1);
        }
        auto e = v.find_first_of("; \t");
        return v.substr(0, e);
    };
    // The transfer encoding is undone before the character set is applied, because the character
    // set describes the decoded bytes. Encodings such as 7bit and 8bit need no decoding and pass
    // through.
    auto decodePart = [&](const std::string& type, const std::string& encoding, const std::string& text) {
        std::string enc = lower(encoding), bytes = text;
        if (enc == "quoted-printable") bytes = decodeQuotedPrintable(text, false);
        else if (enc == "base64") bytes = unbase64(text);
        return toCp1252(bytes, param(type, "charset"));
    };

    std::string type = header("content-type");
    if (lower(type).rfind("multipart/", 0) == 0) {
        std::string boundary = param(type, "boundary");
        std::string marker = "--" + boundary;
        // Without a boundary the marker would be a mere "--" and match dashes in the text, so no
        // part is looked for.
        std::size_t pos = boundary.empty() ? std::string::npos : body.find(marker);
        std::string chosen;
        while (pos != std::string::npos) {
            // A part runs from the line after this marker to the next marker, or to the end of the
            // text when the mail was cut short.
            std::size_t partStart = body.find('\n', pos);
            if (partStart == std::string::npos) break;
            std::size_t next = body.find(marker, partStart);
            std::string part = body.substr(partStart + 1, next == std::string::npos ? std::string::npos : next - partStart - 1);
            // The line break before a boundary belongs to the boundary.
            if (!part.empty() && part.back() == '\n') part.pop_back();
            if (!part.empty() && part.back() == '\r') part.pop_back();
            std::string ptype;
            std::size_t phEnd = part.find("\r\n\r\n");
            std::istringstream ps(part.substr(0, phEnd == std::string::npos ? 0 : phEnd));
            std::string pl;
            while (std::getline(ps, pl)) {
                auto c = pl.find(':');
                if (c != std::string::npos && lower(pl.substr(0, c)) == "content-type") ptype = lower(Trim(pl.substr(c + 1)));
            }
            // MIME takes a part without a type as plain text. The first such part ends the search,
            // so plain text wins over an HTML version even when that comes first.
            if (ptype.empty() || ptype.rfind("text/plain", 0) == 0) {
                r.body = ParseReceivedMail(part).body;
                return r;
            }
            // Second choice, used when no plain part turns up: the first other text, or nested
            // multipart, that yields a body.
            if (chosen.empty() && (ptype.rfind("multipart/", 0) == 0 || ptype.rfind("text/", 0) == 0))
                chosen = ParseReceivedMail(part).body;
            // Two dashes after the marker close the list of parts; text behind them is not a part.
            if (next == std::string::npos || body.compare(next + marker.size(), 2, "--") == 0) break;
            pos = next;
        }
        r.body = chosen;
        return r;
    }
    r.body = decodePart(type, header("content-transfer-encoding"), body);
    return r;
}

// ---- CurlMail -----------------------------------------------------------------------------

CurlMail::CurlMail() { globalInit(); }

CurlMail::~CurlMail() { disconnect(); }

void CurlMail::disconnect() {
    if (smtp_) curl_easy_cleanup(static_cast<CURL*>(smtp_));
    if (pop_) curl_easy_cleanup(static_cast<CURL*>(pop_));   // QUIT: deletions take effect
    // Null handles and empty keys make the next request start a new conversation, and a second
    // call does nothing.
    smtp_ = pop_ = nullptr;
    smtpKey_.clear();
    popKey_.clear();
}

namespace {

// The kept handle of one conversation, opened anew when the server changes.
CURL* KeptHandle(void*& slot, std::string& key, const std::string& wanted) {
    // The open connection belongs to the old settings, so the handle is closed rather than reused.
    // The result is null when libcurl cannot make a new one, which the callers report as out of
    // memory.
    if (slot && key != wanted) {
        curl_easy_cleanup(static_cast<CURL*>(slot));
        slot = nullptr;
    }
    if (!slot) slot = curl_easy_init();
    if (slot) key = wanted;
    return static_cast<CURL*>(slot);
}

// One POP3 request on the kept handle: the mailbox path ("" lists, "n" retrieves message n)
// and an optional command in place of the default one (TOP, DELE). Called after Transfer has
// reset the handle's options.
void SetPopRequest(CURL* h, const MailServer& server, const std::string& path, const char* command, bool noBody) {
    // Port 995 speaks TLS from the first byte and needs pop3s. On another port the conversation
    // starts in clear and is switched over by STLS.
    bool implicitTls = server.useTls && server.port == 995;
    std::string url = std::string(implicitTls ? "pop3s://" : "pop3://") + hostPort(server, 110) + "/" + path;
    // libcurl copies text options, so url and command need not outlive this function.
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // STLS whenever the server offers it; required when TLS is asked for, and when the login
    // would otherwise cross the network in clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL, PopNeedsTls(server) ? (long)CURLUSESSL_ALL : (long)CURLUSESSL_TRY);
    // Limits the login to APOP, which sends a digest instead of the password.
    if (server.apop) curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=+APOP");
    if (command) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, command);
    // For a command such as DELE, answered by a single status line with no text after it.
    if (noBody) curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
}

}  // namespace

namespace {

void SetSmtpServer(CURL* h, const MailServer& server) {
    // As with POP3 on port 995: port 465 expects TLS at once, other ports switch over after the
    // greeting.
    bool implicitTls = server.useTls && server.port == 465;
    std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + hostPort(server, 25);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // STARTTLS whenever the server offers it; required when TLS is asked for, and when a login
    // would otherwise cross the network in clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL, SmtpNeedsTls(server) ? (long)CURLUSESSL_ALL : (long)CURLUSESSL_TRY);
}

}  // namespace

// Tries server and login before there is anything to send. send() does not depend on it, as it
// opens a conversation itself when none is kept.
MailResult CurlMail::connect(const MailServer& server) {
    if (Trim(server.host).empty()) return MailResult{false, 15, "No mail server specified."};
    CURL* h = KeptHandle(smtp_, smtpKey_, serverKey(server));
    if (!h) return MailResult{false, 3, "The process has run out of memory."};
    Transfer t(h, server);
    SetSmtpServer(h, server);
    // The conversation up to the login, then a NOOP; the connection stays with the handle for
    // the sends that follow.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    MailResult r = t.perform();
    if (!r.ok) {
        // h is the handle in smtp_, so the member must be cleared with it, or disconnect() would
        // free it a second time.
        curl_easy_cleanup(h);
        smtp_ = nullptr;
        smtpKey_.clear();
    }
    return r;
}

MailResult CurlMail::send(const MailServer& server, const MailMessage& message) {
    if (Trim(server.host).empty()) return MailResult{false, 15, "No mail server specified."};
    std::string data;
    MailResult bad;
    // The message is built before the server is contacted, so a bad address or an unreadable
    // attachment is reported without a connection.
    if (!BuildMimeMessage(message, NewMimeStamp(Trim(message.from)), data, bad)) return bad;

    CURL* h = KeptHandle(smtp_, smtpKey_, serverKey(server));
    if (!h) return MailResult{false, 3, "The process has run out of memory."};
    Transfer t(h, server);
    SetSmtpServer(h, server);
    std::string mailFrom = "<" + Trim(message.from) + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_slist* rcpt = nullptr;
    // The server delivers to this list, not to the To and Cc headers, and it is how Bcc recipients
    // are reached.
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const auto& a : *list) rcpt = curl_slist_append(rcpt, ("<" + Trim(a) + ">").c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    Upload up{&data};
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(h, CURLOPT_READDATA, &up);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
    MailResult r = t.perform();
    // libcurl keeps a pointer to the list, not a copy: the list must last through perform(), and
    // the option is cleared before the list is freed because the handle lives on.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    if (!r.ok) {   // a failed conversation is not reused
        curl_easy_cleanup(h);
        smtp_ = nullptr;
        smtpKey_.clear();
    }
    return r;
}

MailResult CurlMail::messageCount(const MailServer& server, int& count) {
    count = 0;
    std::string listing;
    // LIST: one line "number size" per message.
    if (Trim(server.host).empty()) return MailResult{false, 15, "No mail server specified."};
    CURL* h = KeptHandle(pop_, popKey_, serverKey(server));
    if (!h) return MailResult{false, 3, "The process has run out of memory."};
    Transfer t(h, server);
    // With an empty path and no command libcurl sends LIST.
    SetPopRequest(h, server, "", nullptr, false);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &listing);
    MailResult r = t.perform();
    if (!r.ok) {
        // This closes the SMTP conversation as well; the next send opens a new one.
        disconnect();
        return r;
    }
    std::istringstream in(listing);
    std::string line;
    // Counts the lines that begin with a digit: "1 1205" and "2 840" give 2. Empty lines are
    // passed over.
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) ++count;
    return r;
}

MailResult CurlMail::fetchMessage(const MailServer& server, int number, bool headersOnly, ReceivedMail& out) {
    int count = 0;
    // messageCount is called here to open the conversation, and its count is not used. After it
    // succeeds pop_ is set.
    if (!pop_ || popKey_ != serverKey(server)) {
        MailResult c = messageCount(server, count);
        if (!c.ok) return c;
    }
    CURL* h = static_cast<CURL*>(pop_);
    Transfer t(h, server);
    std::string raw;
    // The 0 asks for no lines of the body, just the headers.
    std::string top = "TOP " + std::to_string(number) + " 0";
    // libcurl puts the path after a command. TOP already carries its numbers and gets an empty
    // path, while deleteMessage passes "3" with DELE to send "DELE 3".
    SetPopRequest(h, server, headersOnly ? "" : std::to_string(number), headersOnly ? top.c_str() : nullptr, false);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &raw);
    MailResult r = t.perform();
    if (!r.ok) return r;
    // The size set here is that of the fetched text, so with headersOnly it covers the headers
    // alone.
    out = ParseReceivedMail(raw);
    out.number = number;
    return r;
}

// The server only marks the message. It is removed when disconnect() ends the conversation, and
// until then the other messages keep their numbers.
MailResult CurlMail::deleteMessage(const MailServer& server, int number) {
    int count = 0;
    if (!pop_ || popKey_ != serverKey(server)) {
        MailResult c = messageCount(server, count);
        if (!c.ok) return c;
    }
    CURL* h = static_cast<CURL*>(pop_);
    Transfer t(h, server);
    SetPopRequest(h, server, std::to_string(number), "DELE", true);
    return t.perform();
}

MailResult CurlMail::receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) {
    out.clear();
    int count = 0;
    MailResult r = messageCount(server, count);
    if (!r.ok) return r;
    // POP3 numbers messages from 1.
    for (int n = 1; n <= count; ++n) {
        ReceivedMail m;
        r = fetchMessage(server, n, false, m);
        if (!r.ok) {
            disconnect();   // nothing is deleted when a message could not be read
            return r;
        }
        // When a later message fails, out keeps those read before it.
        out.push_back(std::move(m));
    }
    if (deleteFromServer) {
        // A second pass, begun after the last message has been read. It stops at the first
        // refusal, which the caller gets as the result although out is complete.
        for (int n = 1; n <= count && r.ok; ++n) r = deleteMessage(server, n);
    }
    disconnect();   // QUIT: the deletions take effect
    return r;
}

}  // namespace quill
