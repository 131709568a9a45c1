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
    std::string subject;         // Windows-1252
    std::string body;            // Windows-1252, CR LF lines
    bool html = false;
    std::vector<MailAttachment> attachments;
};

struct MailResult {
    bool ok = false;
    int code = 0;                // server or transport code
    std::string error;           // what went wrong, for the user
};

struct ReceivedMail {
    std::string from, to, subject, date, body;
    std::size_t size = 0;
};

class Mail {
public:
    virtual ~Mail() = default;
    virtual MailResult send(const MailServer& server, const MailMessage& message) = 0;
    virtual MailResult receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) = 0;
};

}  // namespace quill
