#pragma once
// E-mail: sending through SMTP and reading through POP3, optionally over TLS with a login.
#include <string>
#include <vector>

namespace quill {

struct MailServer {
    std::string host;
    int port = 25;
    bool useTls = false;         // implicit TLS (smtps/pop3s) or STARTTLS where the port asks
    std::string user;
    std::string password;        // held in memory only
    bool apop = false;           // POP3 APOP login
    // When set, the conversation with the server is appended here (logins hidden).
    std::string logFile;
    // Certificates are always verified. A file of further certificates to trust beside the
    // system's (a school's own server, a test server); "" = the system's only.
    std::string caFile;
};

struct MailAttachment {
    std::string path;            // a file to attach
};

struct MailMessage {
    std::string from;            // address
    std::string fromName;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;
    std::string toName;          // display name of the To and Cc recipients (Windows-1252)
    std::string replyTo;         // Reply-To header value, e.g. "School" <office@school.com>; "" = none
    // Or the Reply-To built from a name and an address (quoted and encoded as needed); used
    // when replyToAddress is set.
    std::string replyToName;
    std::string replyToAddress;
    std::string subject;         // Windows-1252
    std::string body;            // Windows-1252, CR LF lines
    bool html = false;
    std::vector<MailAttachment> attachments;
};

// code: 0 when sent; otherwise the number of the failure, which the callers' messages are
// keyed on: 1 unknown, 2 no message, 4 body or attachments,
// 5 conversation could not start, 6 conversation could not end, 7 sender refused, 8 recipient
// refused, 9 cannot connect, 10 attachment cannot be opened, 11 attachment cannot be read,
// 15 no server, 16 no socket, 17 host not found, 18 bad response, 21 timed out resolving,
// 22 timed out connecting, 24 login failed, 25 login mode not offered, 26 login protocol error.
struct MailResult {
    bool ok = false;
    int code = 0;
    std::string error;           // what went wrong, for the user
};

struct ReceivedMail {
    std::string from, to, subject, date, body;   // from: the whole From header
    std::size_t size = 0;
    int number = 0;              // the server's message number (1-based)
    std::string fromName, fromAddress;
};

class Mail {
public:
    virtual ~Mail() = default;
    virtual MailResult send(const MailServer& server, const MailMessage& message) = 0;
    // Opens the SMTP connection (greeting, TLS, login) that the following sends to the same
    // server share until disconnect(); a failure comes back with its number as a send's would.
    virtual MailResult connect(const MailServer& server) { return MailResult{true, 0, {}}; }
    virtual MailResult receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) = 0;

    // The mailbox a message at a time, as the receive window reads it. Calls on the same server
    // share one login; deletions take effect when the login ends (disconnect()).
    virtual MailResult messageCount(const MailServer& server, int& count) {
        count = 0;
        return MailResult{false, 1, "Not available"};
    }
    // headersOnly: From, To, Subject and Date without the body.
    virtual MailResult fetchMessage(const MailServer& server, int number, bool headersOnly, ReceivedMail& out) {
        return MailResult{false, 1, "Not available"};
    }
    virtual MailResult deleteMessage(const MailServer& server, int number) { return MailResult{false, 1, "Not available"}; }
    // Ends the open connection (the next call connects again). Sends between disconnects may
    // share one connection.
    virtual void disconnect() {}
};

}  // namespace quill
