#include "support/Pop3TestServer.h"

#include <fstream>
#include <sstream>

#include "support/ChildProcess.h"

namespace quill::test {

namespace fs = std::filesystem;

Pop3TestServer::Pop3TestServer(std::string user, std::string password, bool apop, int timeoutSeconds)
    : dir_(temp_.path()) {
    const fs::path cert = dir_ / "cert.pem", key = dir_ / "key.pem";
    fs::create_directories(dir_ / "mailbox");
    if (!MakeTestCertificate(cert, key, error_)) return;
    std::vector<std::string> args = {TestScript("pop3_server.py"), "--mailbox", (dir_ / "mailbox").string(),
                                     "--cert", cert.string(), "--key", key.string(), "--user", user,
                                     "--password", password, "--timeout", std::to_string(timeoutSeconds)};
    if (apop) args.push_back("--apop");
    std::string why;
    if (process_.start(args, dir_ / "server.log", why)) port_ = process_.port();
    else error_ = "the POP3 server did not start: " + why;
}

void Pop3TestServer::add(const std::string& raw) {
    std::ofstream(dir_ / "mailbox" / (std::to_string(++added_) + ".eml"), std::ios::binary) << raw;
}

std::vector<std::string> Pop3TestServer::mailbox() const {
    std::vector<std::string> out;
    for (int n = 1; n <= added_; ++n) {
        const fs::path p = dir_ / "mailbox" / (std::to_string(n) + ".eml");
        if (fs::exists(p)) out.push_back(ReadText(p));
    }
    return out;
}

std::vector<std::string> Pop3TestServer::logins() const {
    std::vector<std::string> out;
    std::istringstream in(ReadText(dir_ / "logins.txt"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("LOGIN ", 0) == 0) out.push_back(line.substr(6));
    return out;
}

std::string TestMessage(const std::string& from, const std::string& subject, const std::string& date,
                        const std::string& body) {
    return "From: " + from + "\r\nTo: office@tiptoe.com\r\nSubject: " + subject + "\r\nDate: " + date +
           "\r\nMessage-ID: <" + std::to_string(std::hash<std::string>{}(subject + date)) +
           "@example.com>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n" + body;
}

}  // namespace quill::test
