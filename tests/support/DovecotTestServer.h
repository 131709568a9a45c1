#pragma once
// Debian's dovecot POP3 server on the loopback address for the mail tests, started here with
// a throw-away configuration under a temporary folder: its own base folder, a free port, TLS
// required (STLS, a throw-away certificate), one account in a passwd-file with its password in
// plain (so APOP can be checked too), and a Maildir holding the messages added before start().
// It runs in the foreground as a child of the test; it stops when this object goes (SIGTERM,
// then SIGKILL after five seconds), or by itself after `timeoutSeconds`.
//
// Run as root, the login processes run as the packaged "dovenull" user and the mailbox and
// account belong to the packaged "dovecot" user (dovecot refuses root for both); otherwise
// everything runs as the current user.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace quill::test {

class DovecotTestServer {
public:
    DovecotTestServer(std::string user, std::string password, int timeoutSeconds = 60);
    ~DovecotTestServer();
    DovecotTestServer(const DovecotTestServer&) = delete;
    DovecotTestServer& operator=(const DovecotTestServer&) = delete;

    // Puts a message (its raw text, CR LF lines) into the mailbox as the next one; before start().
    void add(const std::string& raw);
    // Starts the server; false with the reason in error() when it did not answer within ten seconds.
    bool start();

    bool ready() const { return port_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string certificate() const { return (dir_ / "cert.pem").string(); }

    // The messages left in the mailbox, in the order they were added.
    std::vector<std::string> mailbox() const;
    // The logins the server granted, in order, by dovecot's name of the method: "PLAIN" (USER/PASS
    // or AUTH PLAIN) or "APOP".
    std::vector<std::string> logins() const;
    // The number of refused logins the server logged.
    int refusals() const;
    // The server's own log.
    std::string log() const;

private:
    bool startOnce(std::string& why);
    void stop();

    TempDir temp_;
    std::filesystem::path dir_;
    std::string user_, password_;
    int timeoutSeconds_;
    int pid_ = -1;
    int port_ = 0;
    int added_ = 0;
    std::string error_;
};

}  // namespace quill::test
