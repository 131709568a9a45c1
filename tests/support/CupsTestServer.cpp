/*
 * Runs a private cupsd for the printing tests and reads back what it printed. start() makes up to
 * three tries with startOnce(), which writes the configuration, spawns the server, waits for its
 * port, points this process's environment at it and makes the queue with lpadmin. Jobs then leave
 * PDFs in out() and lines in two logs, which waitForPdfs() and pageLog() read from disk. pid_,
 * port_ and queueConf_ hold the state of the current try; stop() clears them after a failed try
 * and on destruction.
 */
#include "support/CupsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"

namespace quill::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

// Makes one connection and closes it at once, sending nothing. True means that something listens
// on the loopback port, not which program it is.
bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

}  // namespace

// temp_ is declared before dir_, so its path exists when dir_ takes it. The process id in the
// queue name keeps test processes that run at the same time from sharing a queue file in
// /etc/cups.
CupsTestServer::CupsTestServer(int timeoutSeconds)
    : dir_(temp_.path()), queue_("QuillTest" + std::to_string(getpid())), timeoutSeconds_(timeoutSeconds) {}

CupsTestServer::~CupsTestServer() { stop(); }

std::string CupsTestServer::unavailable() {
    if (geteuid() != 0) return "the cups-pdf printer works only under a print server started by root";
    for (const char* f : {kCupsd, kBackend, kPpd, "/usr/sbin/lpadmin"})
        if (!fs::exists(f)) return std::string(f) + " is missing (scripts/setup.sh installs cups and printer-driver-cups-pdf)";
    return {};
}

// Runs one command to its end; death by a signal counts as failure, like an exit code other than
// 0. The output passes through command.out, which each call truncates, so calls must not overlap.
// When the program cannot be spawned, `output` is left as it was.
bool CupsTestServer::run(const std::vector<std::string>& args, std::string& output) const {
    const std::string out = (dir_ / "command.out").string();
    std::string why;
    const pid_t pid = SpawnInOwnGroup(args, out, why);
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    output = ReadText(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CupsTestServer::start() {
    error_ = unavailable();
    if (!error_.empty()) return false;
    std::string why;
    for (int attempt = 0; attempt < 3; ++attempt) {   // another program may take the free port first
        if (startOnce(why)) return true;
        // Ends a child that still runs and removes the queue file. The logs stay in dir_, so the
        // message below can quote them after the last try.
        stop();
    }
    error_ = "the print server did not start: " + why + "\n" + log();
    return false;
}

bool CupsTestServer::startOnce(std::string& why) {
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out", "pdfspool", "home"}) fs::create_directories(dir_ / sub);
    // The filters run as the lp user: they reach the server's folders, not the spool's files.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const int port = FreeLoopbackPort();
    const std::string d = dir_.string();
    // These streams are temporaries that close at the end of their statement, so the files are
    // complete before cupsd is spawned.
    std::ofstream(dir_ / "cups-files.conf") << "ServerRoot " << d << "\nRequestRoot " << d << "/spool\nCacheDir " << d
                                            << "/cache\nStateDir " << d << "/state\nTempDir " << d << "/tmp\nErrorLog " << d
                                            << "/log/error_log\nAccessLog " << d << "/log/access_log\nPageLog " << d
                                            << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                               "User lp\nGroup lp\nSystemGroup root\n";
    // waitForPdfs() counts messages that cupsd writes at debug level; with a quieter LogLevel it
    // would wait until its time is up. pageLog() returns its lines in the field order given here.
    std::ofstream(dir_ / "cupsd.conf") << "Listen 127.0.0.1:" << port
                                       << "\nLogLevel debug\nPreserveJobHistory Yes\n"
                                          "PageLogFormat \"%p %j %u %{copies} %{orientation-requested} %{job-name}\"\n"
                                          "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                          "</Policy>\n";
    queueConf_ = fs::path("/etc/cups") / ("cups-pdf-" + queue_ + ".conf");
    std::ofstream(queueConf_) << "Out " << d << "/out\nSpool " << d << "/pdfspool\nLog " << d << "/log\nLogType 3\n";

    std::string spawnError;
    // -f keeps cupsd in the foreground as a child of timeout, whose id is the one in pid_. timeout
    // sends SIGTERM after timeoutSeconds_ and, through -k 5, SIGKILL five seconds later, so the
    // server ends even if the test dies first.
    pid_ = SpawnInOwnGroup({"/usr/bin/timeout", "-k", "5", std::to_string(timeoutSeconds_), kCupsd, "-f", "-c",
                            d + "/cupsd.conf", "-s", d + "/cups-files.conf"},
                           d + "/cupsd.out", spawnError);
    if (pid_ < 0) {
        why = "cannot start /usr/bin/timeout";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port)) {
        // Looking for the child's exit on each turn reports a failed start without waiting out the
        // ten seconds. The child is reaped here, so pid_ is reset and stop() signals nothing.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            why = "it ended at once: " + ReadText(dir_ / "cupsd.out");
            return false;
        }
        if (std::chrono::steady_clock::now() > until) {
            // pid_ stays set because the child still runs; start() ends it through stop().
            why = "nothing listens on port " + std::to_string(port) + " within ten seconds";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    port_ = port;
    // This process's programs (and the lpadmin below) talk to this server only.
    setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    // Either variable would override the server's default queue in programs started from this
    // process.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    std::string out;
    // The order matters: the first command creates the queue, enabled and accepting jobs through
    // -E, and the next two refer to it by name. The first failure skips the rest, so `out` holds
    // the output of the command that failed.
    if (!run({"/usr/sbin/lpadmin", "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd}, out) ||
        !run({"/usr/sbin/lpadmin", "-p", queue_, "-o", "pdftops-renderer-default=pdftocairo"}, out) ||
        !run({"/usr/sbin/lpadmin", "-d", queue_}, out)) {
        why = "lpadmin could not make the queue: " + out;
        return false;
    }
    return true;
}

void CupsTestServer::stop() {
    port_ = 0;
    if (!queueConf_.empty()) {
        // With an error_code, remove reports failure without throwing, which matters because
        // stop() also runs in the destructor.
        std::error_code ec;
        fs::remove(queueConf_, ec);
        queueConf_.clear();
    }
    StopProcessGroup(pid_);   // timeout(1) passes the SIGTERM on
}

std::vector<std::string> CupsTestServer::pageLog() const {
    std::vector<std::string> out;
    std::istringstream in(ReadText(dir_ / "log" / "page_log"));
    for (std::string line; std::getline(in, line);) {
        // Quotes are dropped and a repeated line is kept once, at its first place: "Q 7 root 1 3
        // memo" logged twice gives one entry. Lines that differ in any field both stay.
        line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
        if (!line.empty() && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
    return out;
}

// Two counts must reach `jobs`: the PDFs in out() and the clean backend exits in the error log.
// Both run from the server's start, so a caller that waited for one job and then prints another
// passes 2. When time runs out, the PDFs found so far are returned, so a caller must check how
// many it got.
std::vector<fs::path> CupsTestServer::waitForPdfs(std::size_t jobs, int seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<fs::path> pdfs;
    while (true) {
        pdfs.clear();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(out(), ec))
            if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
        std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b);
        });
        // cups-pdf writes the file whole before its backend ends, which ends the job.
        const std::string l = log();
        std::size_t done = 0;
        // Stepping one character past a match keeps find from returning the same one again.
        for (std::size_t at = 0; (at = l.find("/backend/cups-pdf) exited with no errors", at)) != std::string::npos; ++at) ++done;
        if ((pdfs.size() >= jobs && done >= jobs) || std::chrono::steady_clock::now() > until) return pdfs;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

std::string CupsTestServer::log() const { return ReadText(dir_ / "log" / "error_log"); }

}  // namespace quill::test
