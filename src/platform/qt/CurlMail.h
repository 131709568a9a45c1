#pragma once
// E-mail through libcurl: SMTP sending (implicit TLS on ports 465, STARTTLS required elsewhere
// when TLS is asked for, and tried when it is not), POP3 reading with USER/PASS or APOP.
// Passwords never reach the log file.
#include <string>

#include "platform/Mail.h"

namespace quill {

// The parts of a message that vary between runs, fixed by tests.
struct MimeStamp {
    std::string date;        // RFC 5322 date, e.g. "Mon, 14 Sep 2026 10:30:00 -0400"
    std::string messageId;   // without angle brackets
    std::string boundary;
};

// The message as it goes to the server: headers, then a text (or HTML) body in UTF-8 and
// quoted-printable, and each attachment in base64 (multipart/mixed when there are any).
// Header texts are cleared of line breaks; non-ASCII header texts are encoded words.
// On failure (an attachment that can't be read, an address with line breaks) returns false
// with the result filled in.
bool BuildMimeMessage(const MailMessage& message, const MimeStamp& stamp, std::string& out, MailResult& error);
MimeStamp NewMimeStamp(const std::string& fromAddress);

// A received message's text parsed: headers unfolded and decoded, the body (the first text
// part of a multipart message) decoded, all in Windows-1252.
ReceivedMail ParseReceivedMail(const std::string& raw);

// Whether a send must run over TLS (implicit, or STARTTLS that the server must offer): when
// TLS is asked for, and whenever a login would otherwise cross the network in clear (a server
// on this machine's loopback address is not on the network). Otherwise STARTTLS is used when
// the server offers it.
bool SmtpNeedsTls(const MailServer& server);
// The same rule for reading a mailbox (an APOP login too: its digest is no secret to cross the
// network in clear either).
bool PopNeedsTls(const MailServer& server);
// The further certificates to trust when a server names none: $QUILL_MAIL_CA_FILE, or "".
std::string ExtraCertificatesFile();

class CurlMail : public Mail {
public:
    CurlMail();
    ~CurlMail() override;
    CurlMail(const CurlMail&) = delete;
    CurlMail& operator=(const CurlMail&) = delete;

    MailResult send(const MailServer& server, const MailMessage& message) override;
    MailResult connect(const MailServer& server) override;
    MailResult receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) override;
    MailResult messageCount(const MailServer& server, int& count) override;
    MailResult fetchMessage(const MailServer& server, int number, bool headersOnly, ReceivedMail& out) override;
    MailResult deleteMessage(const MailServer& server, int number) override;
    void disconnect() override;

private:
    void* smtp_ = nullptr;   // CURL handles, kept so their connections can be reused
    void* pop_ = nullptr;
    std::string smtpKey_, popKey_;
};

}  // namespace quill
