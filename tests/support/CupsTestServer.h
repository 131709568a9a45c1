#pragma once
// Debian's CUPS print server on the loopback address for the printing tests, started here with a
// throw-away configuration under a temporary folder (its own spool, cache, logs and printers),
// and one queue on the cups-pdf printer made the server's default. The queue's PDFs go to
// out(); the page log notes each job's printer, number, user, copies, orientation (3 portrait,
// 4 landscape) and title. Programs of this process reach the server through CUPS_SERVER,
// which start() sets (and HOME, so that no lpoptions of the user's choose another default).
//
// cups-pdf runs only under a cupsd started by root (its backend is root's alone); it reads its
// settings from /etc/cups, so the queue's own file there ("cups-pdf-<queue>.conf": the output
// folder) is written by start() and removed when the server stops. The server runs in the
// foreground as a child of the test and stops when this object goes (SIGTERM, then SIGKILL
// after five seconds), or by itself after `timeoutSeconds`.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace quill::test {

class CupsTestServer {
public:
    explicit CupsTestServer(int timeoutSeconds = 120);
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    // Why this machine cannot run the server ("" when it can): not root, or a package missing.
    static std::string unavailable();
    // Starts the server and makes the queue; false with the reason in error().
    bool start();
    const std::string& error() const { return error_; }
    const std::string& queue() const { return queue_; }
    std::filesystem::path out() const { return dir_ / "out"; }

    // Waits (up to `seconds`) until `jobs` jobs are in the page log and their PDFs are written;
    // the PDFs in out(), oldest first.
    std::vector<std::filesystem::path> waitForPdfs(std::size_t jobs, int seconds = 60) const;
    // The page log's lines: "<queue> <job> <user> <copies> <orientation> <title>".
    std::vector<std::string> pageLog() const;
    // The server's own log.
    std::string log() const;

private:
    bool startOnce(std::string& why);
    void stop();
    bool run(const std::vector<std::string>& args, std::string& output) const;

    TempDir temp_;
    std::filesystem::path dir_;
    std::string queue_;
    std::filesystem::path queueConf_;
    int timeoutSeconds_;
    int pid_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace quill::test
