/*
 * Serves a temporary Maildir over POP3 with a private dovecot and reports what clients did there.
 * The constructor makes the mail folders, so add() can store messages before start(). start()
 * makes the certificate once and then makes up to three tries with startOnce(), which writes the
 * account and the configuration, spawns the server and waits for its greeting. mailbox() reads the
 * Maildir, while logins() and refusals() search the server's log; they read the disk anew on each
 * call.
 */
#include "support/DovecotTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/SmtpTestServer.h"

namespace quill::test {

namespace fs = std::filesystem;

namespace {

// True once a POP3 greeting comes from the port.
bool Greets(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        pollfd p{fd, POLLIN, 0};
        char buf[64] = {};
        // Waits up to two seconds for the greeting. Silence, or a first read of fewer than three
        // bytes, counts as not ready, and the caller tries again.
        if (poll(&p, 1, 2000) > 0 && read(fd, buf, sizeof buf - 1) >= 3) ok = std::strncmp(buf, "+OK", 3) == 0;
        // Ends the session in the protocol's own way; the write's result is dropped because the
        // answer is already settled.
        static const char quit[] = "QUIT\r\n";
        (void)!write(fd, quit, sizeof quit - 1);
    }
    close(fd);
    return ok;
}

// The message files of a Maildir: the number they were added under, and their path.
std::map<int, fs::path> MessageFiles(const fs::path& maildir) {
    // The map sorts by number across both folders, so a message keeps its place when the server
    // moves it from new to cur and adds flags to its name.
    std::map<int, fs::path> out;
    for (const char* sub : {"new", "cur"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(maildir / sub, ec)) {
            const std::string name = e.path().filename().string();
            const auto dot = name.find('.');
            if (dot == std::string::npos) continue;
            try {
                // 1000000003.M3P1.quilltest gives 3. stoi throws on a name with no leading number
                // or with one too large for int, and such a file is passed over.
                out[std::stoi(name.substr(0, dot)) - 1000000000] = e.path();
            } catch (...) {
            }
        }
    }
    return out;
}

}  // namespace

DovecotTestServer::DovecotTestServer(std::string user, std::string password, int timeoutSeconds)
    : dir_(temp_.path()), user_(std::move(user)), password_(std::move(password)), timeoutSeconds_(timeoutSeconds) {
    for (const char* sub : {"new", "cur", "tmp"}) fs::create_directories(dir_ / "mail" / "Maildir" / sub);
    fs::create_directories(dir_ / "run");
}

DovecotTestServer::~DovecotTestServer() { stop(); }

void DovecotTestServer::add(const std::string& raw) {
    // Maildir names starting with a time stamp: dovecot numbers new messages in that order.
    ++added_;
    // The counter keeps names unique and in order: the second message becomes
    // 1000000002.M2P1.quilltest. MessageFiles() subtracts the same offset, so the two must change
    // together.
    const std::string name = std::to_string(1000000000 + added_) + ".M" + std::to_string(added_) + "P1.quilltest";
    std::ofstream(dir_ / "mail" / "Maildir" / "new" / name, std::ios::binary) << raw;
}

bool DovecotTestServer::start() {
    if (!fs::exists("/usr/sbin/dovecot")) {
        error_ = "/usr/sbin/dovecot is missing (scripts/setup.sh installs dovecot-pop3d)";
        return false;
    }
    // The configuration names both files, so they must exist before the server starts. They lie in
    // dir_, which the tries share, so making them once is enough.
    if (!MakeTestCertificate(dir_ / "cert.pem", dir_ / "key.pem", error_)) return false;
    std::string why;
    for (int attempt = 0; attempt < 3; ++attempt) {   // another program may take the free port first
        if (startOnce(why)) return true;
        // Ends a child still running from the failed try. The files in dir_ stay, so messages
        // already added survive and the log can be quoted below.
        stop();
    }
    error_ = "dovecot did not start: " + why + "\n" + log();
    return false;
}

bool DovecotTestServer::startOnce(std::string& why) {
    // Who runs what: dovecot refuses root for its login processes and for mail access.
    std::string internalUser, loginUser;
    uid_t mailUid = getuid();
    gid_t mailGid = getgid();
    if (geteuid() == 0) {
        const passwd* dovecot = getpwnam("dovecot");
        if (!dovecot || !getpwnam("dovenull")) {
            why = "the users dovecot and dovenull of the dovecot-core package are missing";
            return false;
        }
        internalUser = "dovecot";
        loginUser = "dovenull";
        mailUid = dovecot->pw_uid;
        mailGid = dovecot->pw_gid;
    } else {
        // Without root the server cannot switch users, so the current user fills both roles and
        // the mail ids stay those of this process.
        const passwd* me = getpwuid(getuid());
        if (!me) {
            why = "the current user has no name";
            return false;
        }
        internalUser = loginUser = me->pw_name;
    }

    const int port = FreeLoopbackPort();
    const std::string d = dir_.string();
    // User "ann" with password "x1" becomes the line ann:{PLAIN}x1, in the scheme that the passdb
    // below names.
    std::ofstream(dir_ / "passwd") << user_ << ":{PLAIN}" << password_ << "\n";
    // The two valid-uid limits equal the userdb's uid, so mail access under another uid is
    // refused. Port 0 turns the pop3s listener off; clients start TLS with STLS on the pop3 port,
    // whose greeting comes unencrypted, as Greets() needs. log_path and auth_verbose feed logins()
    // and refusals().
    std::ofstream(dir_ / "dovecot.conf")
        << "protocols = pop3\n"
           "listen = 127.0.0.1\n"
           "base_dir = " << d << "/run\n"
           "state_dir = " << d << "/run/state\n"
           "instance_name = quilltest-" << port << "\n"
           "log_path = " << d << "/dovecot.log\n"
           "default_internal_user = " << internalUser << "\n"
           "default_login_user = " << loginUser << "\n"
           "first_valid_uid = " << mailUid << "\n"
           "last_valid_uid = " << mailUid << "\n"
           "ssl = required\n"
           "ssl_cert = <" << d << "/cert.pem\n"
           "ssl_key = <" << d << "/key.pem\n"
           // APOP needs the password in plain; the greeting then carries the time stamp.
           "auth_mechanisms = plain apop\n"
           "auth_failure_delay = 0\n"
           "auth_verbose = yes\n"
           "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " << d << "/passwd\n}\n"
           "userdb {\n  driver = static\n  args = uid=" << mailUid << " gid=" << mailGid << " home=" << d << "/mail\n}\n"
           "mail_location = maildir:" << d << "/mail/Maildir\n"
           "service pop3-login {\n  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " << port << "\n  }\n"
           "  inet_listener pop3s {\n    port = 0\n  }\n}\n";
    // Comes after the passwd file is written and walks the mail folder recursively, so messages
    // added before start() change owner too. Without root the files already belong to the user the
    // server runs as.
    if (geteuid() == 0) {
        // The mail and the account belong to the mail user, who must reach them.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        std::error_code ec;
        for (const fs::path& p : {dir_ / "passwd", dir_ / "mail"}) {
            if (chown(p.c_str(), mailUid, mailGid) != 0) ec = std::error_code(errno, std::generic_category());
            for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                if (chown(it->path().c_str(), mailUid, mailGid) != 0) ec = std::error_code(errno, std::generic_category());
        }
        if (ec) {
            why = "cannot give the mailbox to the dovecot user: " + ec.message();
            return false;
        }
    }

    // In the foreground, under timeout(1), which also ends it should this test die first.
    std::vector<std::string> args = {"/usr/bin/timeout", "-k", "5", std::to_string(timeoutSeconds_),
                                     "/usr/sbin/dovecot", "-F", "-c", d + "/dovecot.conf"};
    std::string spawnError;
    // -F keeps dovecot in the foreground as a child of timeout, so pid_ stays valid for the exit
    // check below and for stop().
    pid_ = SpawnInOwnGroup(args, d + "/dovecot.out", spawnError);
    if (pid_ < 0) {
        why = "cannot start /usr/bin/timeout: " + spawnError;
        return false;
    }

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // A child that has ended is reaped here, so pid_ is reset and stop() has nothing to
        // signal. Its captured output often holds the reason, such as a rejected setting.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            why = "it ended at once: " + ReadText(dir_ / "dovecot.out");
            return false;
        }
        if (Greets(port)) {
            port_ = port;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // pid_ stays set because the child still runs; start() ends it through stop().
    why = "no greeting on port " + std::to_string(port) + " within ten seconds";
    return false;
}

void DovecotTestServer::stop() {
    port_ = 0;
    StopProcessGroup(pid_);   // timeout(1) passes the SIGTERM on; dovecot ends its own processes
}

std::vector<std::string> DovecotTestServer::mailbox() const {
    std::vector<std::string> out;
    // Texts come in the order of add(). A message deleted through the server has no file any more,
    // so later ones move up in the result.
    for (const auto& [n, p] : MessageFiles(dir_ / "mail" / "Maildir")) out.push_back(ReadText(p));
    return out;
}

std::string DovecotTestServer::log() const { return ReadText(dir_ / "dovecot.log"); }

std::vector<std::string> DovecotTestServer::logins() const {
    std::vector<std::string> out;
    std::istringstream in(log());
    std::string line;
    while (std::getline(in, line)) {
        // Other log lines, such as failed logins, are passed over, so the result has one entry for
        // each successful login, in log order.
        if (line.find("pop3-login: Info: Login: ") == std::string::npos) continue;
        const auto m = line.find("method=");
        if (m == std::string::npos) continue;
        const auto end = line.find(',', m);
        // 7 is the length of "method=": from "method=PLAIN, rip=" this takes PLAIN. Without a
        // comma the rest of the line is taken.
        out.push_back(line.substr(m + 7, end == std::string::npos ? std::string::npos : end - m - 7));
    }
    return out;
}

// Counts matching lines over the whole log, so repeated refusals add up; a test that wants those
// of one step compares the count before and after it.
int DovecotTestServer::refusals() const {
    int n = 0;
    std::istringstream in(log());
    std::string line;
    while (std::getline(in, line))
        if (line.find("Password mismatch") != std::string::npos) ++n;
    return n;
}

}  // namespace quill::test
