#pragma once
// A real POP3 server on the loopback address for the mail tests: tests/support/pop3_server.py
// (Python's standard library) with a throw-away certificate. It requires STLS before the
// login, takes USER/PASS or, when asked, APOP only, and serves the messages put into its
// mailbox folder; a deletion takes effect when the client quits. It stops when this object
// goes (or by itself after `timeoutSeconds`).
#include <filesystem>
#include <string>
#include <vector>

#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"

namespace quill::test {

class Pop3TestServer {
public:
    Pop3TestServer(std::string user, std::string password, bool apop = false, int timeoutSeconds = 60);
    Pop3TestServer(const Pop3TestServer&) = delete;
    Pop3TestServer& operator=(const Pop3TestServer&) = delete;

    bool ready() const { return port_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string certificate() const { return (dir_ / "cert.pem").string(); }

    // Puts a message (its raw text, CR LF lines) into the mailbox as the next one.
    void add(const std::string& raw);
    // The messages left in the mailbox, in order.
    std::vector<std::string> mailbox() const;
    // The logins the server granted, in order: "USER" or "APOP".
    std::vector<std::string> logins() const;

private:
    TempDir temp_;
    std::filesystem::path dir_;
    PythonTestServer process_;
    int port_ = 0;
    int added_ = 0;
    std::string error_;
};

// A message as a mail program would send it: From, To, Subject, Date, a text body.
std::string TestMessage(const std::string& from, const std::string& subject, const std::string& date,
                        const std::string& body);

}  // namespace quill::test
