#pragma once
// A real SMTP server on the loopback address for the mail tests: Debian's aiosmtpd, run by
// tests/support/smtp_server.py with a throw-away certificate made here by openssl. It offers
// STARTTLS (required) and, with a user, a required login; it stops when this object goes (or
// by itself after `timeoutSeconds`). What it received is read back per message.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace quill::test {

struct ReceivedByServer {
    std::string mailFrom;                 // envelope sender
    std::vector<std::string> rcptTo;      // envelope recipients
    std::string raw;                      // the message as it arrived
    int connection = 0;                   // which connection brought it: 1, 2, ... in order of opening
    // The value of the first header of that name (unfolded), "" when absent.
    std::string header(const std::string& name) const;
    int headerCount(const std::string& name) const;
    // The whole decoded body of the first text/plain part, and of the attachment of that file name.
    std::string text() const;
    std::string attachment(const std::string& fileName) const;
};

// A test server written in Python, run as a child process: its first line of output is
// "PORT <n>"; it stops when this object goes (its standard input closes), killed after five
// seconds if it does not.
class PythonTestServer {
public:
    PythonTestServer() = default;
    ~PythonTestServer();
    PythonTestServer(const PythonTestServer&) = delete;
    PythonTestServer& operator=(const PythonTestServer&) = delete;
    // Runs python3 with these arguments (the script first); its standard error goes to
    // logFile. False with the reason when it did not name its port within ten seconds.
    bool start(const std::vector<std::string>& arguments, const std::filesystem::path& logFile, std::string& error);
    int port() const { return port_; }

private:
    int pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

// A throw-away certificate (and its key) for 127.0.0.1 and localhost, made by openssl.
bool MakeTestCertificate(const std::filesystem::path& cert, const std::filesystem::path& key, std::string& error);
// A script of tests/support, by file name.
std::string TestScript(const std::string& name);

class SmtpTestServer {
public:
    explicit SmtpTestServer(std::string user = {}, std::string password = {}, int timeoutSeconds = 60);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // False (with the reason in error()) when the server could not be started.
    bool ready() const { return port_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    // The certificate the server shows, to trust.
    std::string certificate() const { return (dir_ / "cert.pem").string(); }
    // The messages received so far, in order.
    std::vector<ReceivedByServer> received() const;

    // A loopback port that nothing listens on.
    static int closedPort();

private:
    TempDir temp_;
    std::filesystem::path dir_;
    PythonTestServer process_;
    int port_ = 0;
    std::string error_;
};

}  // namespace quill::test
