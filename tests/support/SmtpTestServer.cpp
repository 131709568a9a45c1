#include "support/SmtpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/qt/CurlMail.h"
#include "support/ChildProcess.h"

extern char** environ;

namespace quill::test {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unbase64(const std::string& in) {
    static const std::string k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : in) {
        auto p = k.find(c);
        if (p == std::string::npos) continue;
        v = v << 6 | static_cast<unsigned>(p);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(v >> bits & 0xFF);
        }
    }
    return out;
}

// Header lines of a message or part, unfolded: (lower-case name, value).
std::vector<std::pair<std::string, std::string>> Headers(const std::string& raw) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t end = raw.find("\r\n\r\n");
    std::istringstream in(raw.substr(0, end));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !out.empty()) {
            out.back().second += line;
            continue;
        }
        auto c = line.find(':');
        if (c == std::string::npos) continue;
        std::string v = line.substr(c + 1);
        if (!v.empty() && v[0] == ' ') v.erase(0, 1);
        out.emplace_back(Lower(line.substr(0, c)), v);
    }
    return out;
}

// The parts of a multipart message (each with its own headers), or the message itself.
std::vector<std::string> Parts(const std::string& raw) {
    std::string type;
    for (const auto& [k, v] : Headers(raw))
        if (k == "content-type") type = v;
    auto b = type.find("boundary=\"");
    if (b == std::string::npos) return {raw};
    std::string boundary = "--" + type.substr(b + 10, type.find('"', b + 10) - b - 10);
    std::vector<std::string> parts;
    std::size_t pos = raw.find(boundary);
    while (pos != std::string::npos) {
        std::size_t start = raw.find("\r\n", pos);
        if (start == std::string::npos) break;
        std::size_t next = raw.find("\r\n" + boundary, start);
        if (next == std::string::npos) break;
        parts.push_back(raw.substr(start + 2, next - start - 2));
        pos = next + 2;
        if (raw.compare(pos + boundary.size(), 2, "--") == 0) break;
    }
    return parts;
}

std::string Body(const std::string& part) {
    auto e = part.find("\r\n\r\n");
    return e == std::string::npos ? std::string() : part.substr(e + 4);
}

}  // namespace

std::string ReceivedByServer::header(const std::string& name) const {
    for (const auto& [k, v] : Headers(raw))
        if (k == Lower(name)) return v;
    return {};
}

int ReceivedByServer::headerCount(const std::string& name) const {
    int n = 0;
    for (const auto& [k, v] : Headers(raw)) n += k == Lower(name);
    return n;
}

std::string ReceivedByServer::text() const {
    for (const auto& part : Parts(raw)) {
        std::string type;
        for (const auto& [k, v] : Headers(part))
            if (k == "content-type") type = Lower(v);
        if (type.rfind("text/plain", 0) == 0 && part.find("filename=") == std::string::npos)
            return ParseReceivedMail(part).body;
    }
    return {};
}

std::string ReceivedByServer::attachment(const std::string& fileName) const {
    for (const auto& part : Parts(raw)) {
        for (const auto& [k, v] : Headers(part))
            if (k == "content-disposition" && v.find("filename=\"" + fileName + "\"") != std::string::npos)
                return Unbase64(Body(part));
    }
    return {};
}

bool MakeTestCertificate(const fs::path& cert, const fs::path& key, std::string& error) {
    // A throw-away certificate for 127.0.0.1, good for a day.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
                             " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" + key.string() + "' -out '" +
                             cert.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 || !fs::exists(cert)) {
        error = "openssl could not make a certificate";
        return false;
    }
    return true;
}

bool PythonTestServer::start(const std::vector<std::string>& arguments, const fs::path& logFile, std::string& error) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        error = "no pipes";
        return false;
    }
    std::vector<std::string> args = {"/usr/bin/python3"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string serverLog = logFile.string();   // its own complaints, kept aside
    posix_spawn_file_actions_addopen(&fa, 2, serverLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    stdinFd_ = in[1];
    if (rc != 0) {
        close(out[0]);
        error = "cannot start /usr/bin/python3: " + std::string(std::strerror(rc));
        return false;
    }
    pid_ = pid;

    // Its first line names the port; ten seconds at most.
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
    else error = line;
    return port_ > 0;
}

PythonTestServer::~PythonTestServer() {
    if (stdinFd_ >= 0) close(stdinFd_);   // the server stops when its input closes
    if (pid_ > 0) {
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string TestScript(const std::string& name) {
    const char* src = std::getenv("QUILL_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/support/" + name;
}

SmtpTestServer::SmtpTestServer(std::string user, std::string password, int timeoutSeconds) : dir_(temp_.path()) {
    const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
    fs::create_directories(dir_ / "received");
    if (!MakeTestCertificate(cert, key, error_)) return;
    std::vector<std::string> args = {TestScript("smtp_server.py"), "--out", (dir_ / "received").string(), "--cert", cert,
                                     "--key", key, "--timeout", std::to_string(timeoutSeconds)};
    if (!user.empty()) {
        args.insert(args.end(), {"--user", user, "--password", password});
    }
    std::string why;
    if (process_.start(args, dir_ / "server.log", why)) port_ = process_.port();
    else error_ = "the SMTP server did not start (is python3-aiosmtpd installed?): " + why;
}

SmtpTestServer::~SmtpTestServer() = default;

std::vector<ReceivedByServer> SmtpTestServer::received() const {
    std::vector<ReceivedByServer> out;
    for (int n = 1;; ++n) {
        const fs::path eml = dir_ / "received" / (std::to_string(n) + ".eml");
        if (!fs::exists(eml)) break;
        ReceivedByServer r;
        r.raw = ReadText(eml);
        std::istringstream env(ReadText(dir_ / "received" / (std::to_string(n) + ".envelope")));
        std::string line;
        while (std::getline(env, line)) {
            if (line.rfind("FROM ", 0) == 0) r.mailFrom = line.substr(5);
            if (line.rfind("TO ", 0) == 0) r.rcptTo.push_back(line.substr(3));
            if (line.rfind("CONN ", 0) == 0) r.connection = std::stoi(line.substr(5));
        }
        out.push_back(std::move(r));
    }
    return out;
}

int SmtpTestServer::closedPort() { return FreeLoopbackPort(); }   // nothing listens there now

}  // namespace quill::test
