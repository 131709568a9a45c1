// The scenario driver, run as ctest runs it: its verdict and the transcript it prints.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// Runs the scenario driver as a separate program on short scripts and checks its exit code and the
// transcript it prints. RunScript writes a script to a temporary folder, starts the driver through
// the shell and hands back a DriverRun, which the tests then compare. The rows of kCases feed one
// parameterised test. The mail tests also start an SmtpListener, whose own thread plays the
// server: its port goes into the script first, and what it heard is read back after the driver has
// ended.
struct DriverRun {
    int exitCode = -1;
    std::string out;
};

// The temporary folder lives until this function returns, and pclose waits for the driver before
// that, so the script file is there for the whole run. Options go into the command unquoted, which
// lets the shell split them into several words.
DriverRun RunScript(const std::string& script, const std::string& options = {}) {
    // The driver sits in the build's tools folder, beside this program's tests folder.
    const char* bin = std::getenv("QUILL_BINARY_DIR");
    // Without the variable the build folder is found from this program's own path: build/tests/x
    // gives build/tests after one parent_path and build after the second. /proc/self/exe is a
    // Linux link, so elsewhere the variable has to be set.
    fs::path build = bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path driver = build / "tools" / "quill_scenario";
    quill::test::TempDir dir;
    fs::path file = dir.write("t.scn", script);
    // The single quotes keep a path with blanks in one piece, and standard error is dropped so
    // that the transcript holds standard output alone.
    std::string cmd = "QT_QPA_PLATFORM=offscreen '" + driver.string() + "' --script '" + file.string() + "' " + options + " 2>/dev/null";
    DriverRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose gives a wait status, not an exit code: WEXITSTATUS has a meaning only if WIFEXITED is
    // true. A shell ended by a signal counts as -1.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Case {
    const char* name;
    const char* script;
    // 0 when the script ran and its expectations held, 1 when a step failed, 2 when the script
    // itself could not be used, as with a click that names no control.
    int exitCode;
    const char* mustPrint;   // a part of the transcript
    const char* mustNotPrint = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and shows a row by its name; without it the
// struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"PrintsEveryBoxAndPasses",
     "window stocktest\nclick frmStockTest cmdLevel2Required\nanswer 1\nexpect box \"Function Not Available\" Error OK\n",
     0,
     "> click frmStockTest cmdLevel2Required   (line 2)\n"
     "  box \"Function Not Available\" Error OK\n"
     "    | Sorry, Level 2 Access is required for this function.\n"
     "    answered 1   (line 3)\n"},
    {"UnexpectedBoxFails", "window stocktest\nclick frmStockTest cmdFontProblem\nexpect box \"Print Problem\"\n", 1,
     "RESULT: FAILED: line 3: a message box came that the script did not answer"},
    {"AnswerWithoutBoxFails", "window stocktest\nanswer 1\n", 1,
     "RESULT: FAILED: line 2: no message box was shown for this step"},
    {"WrongButtonFails", "window stocktest\nclick frmStockTest cmdLevel2Required\nanswer 6\n", 1,
     "RESULT: FAILED: line 3: answer 6 is not one of the box's buttons (OK)"},
    {"FailedExpectationFails",
     "window stocktest\nclick frmStockTest cmdPostingDate\ninput \"12/24/2026\"\n"
     "expect label frmStockTest lblIncomeDate \"12/25/2026\"\n",
     1, "RESULT: FAILED: line 4: lblIncomeDate shows \"12/24/2026\", not \"12/25/2026\""},
    {"ModalLeftOpenFails", "window stocktest\nclick frmStockTest cmdDialog\n", 1,
     "RESULT: FAILED: the script ended while frmStockDialog was still open"},
    {"WindowBehindModalCannotBeUsed",
     "window stocktest\nclick frmStockTest cmdDialog\nclick frmStockTest cmdFontProblem\n", 1,
     "window frmStockTest is behind the modal window frmStockDialog"},
    {"BadScriptIsAUsageError", "window stocktest\nclick frmStockTest\n", 2, ""},

    // Comment and blank lines are not read, stray quotes and all.
    {"CommentsAreNotRead", "window stocktest\n# a \"stray quote\n   # \"another\n\n\t\nexpect label frmStockTest lblEvent \"\"\n", 0,
     "RESULT: passed (1 steps)"},

    // Menus, panels, grids, list views, tabs, right clicks and lists: each step followed by
    // what the window says happened.
    {"MenuItemsByCaptionPathAndMenusOpened",
     "window stocktest\nclick frmStockTest \"&File/&Print\"\nexpect label frmStockTest lblEvent \"menu Print\"\n"
     "click frmStockTest \"File/More/Deep Item\"\nexpect label frmStockTest lblEvent \"menu Deep Item\"\n"
     "open frmStockTest mnuTools\nexpect label frmStockTest lblEvent \"opened Tools\"\n",
     0, "RESULT: passed"},
    {"DisabledMenuItemByCaptionFails", "window stocktest\nclick frmStockTest \"&File/&Locked\"\n", 1,
     "RESULT: FAILED: line 2: menu item &File/&Locked is disabled"},
    {"StatusBarPanelsByNumberAndText",
     "window stocktest\npanel frmStockTest 2\nexpect label frmStockTest lblEvent \"panel 2\"\n"
     "expect panel frmStockTest 3 \"clicked 2\"\npanel frmStockTest \"Ready\"\nexpect label frmStockTest lblEvent \"panel 1\"\n",
     0, "RESULT: passed"},
    {"GridCellSetAndRead",
     "window stocktest\nset frmStockTest Grid1 1 2 \"hello\"\nexpect label frmStockTest lblEvent \"cell 1,2 = hello\"\n"
     "expect cell frmStockTest Grid1 1 2 \"hello\"\nexpect cell frmStockTest Grid1 0 0 \"Sta\"\n",
     1, "RESULT: FAILED: line 5: cell 0, 0 of Grid1 reads \"Start\", not \"Sta\""},
    {"ListViewRowsTickedDoubleClickedAndHeadings",
     "window stocktest\ndblclick frmStockTest lvwItems \"Beta\"\nexpect label frmStockTest lblEvent \"double-clicked Beta\"\n"
     "check frmStockTest lvwItems 2\nexpect label frmStockTest lblEvent \"ticked Gamma\"\n"
     "expect checked frmStockTest lvwItems \"Gamma\"\nexpect unchecked frmStockTest lvwItems 0\n"
     "heading frmStockTest lvwItems \"Size\"\nexpect label frmStockTest lblEvent \"heading Size\"\n"
     "pick frmStockTest lvwItems 0\nexpect label frmStockTest lblEvent \"picked Alpha\"\n",
     0, "RESULT: passed"},
    // A row of a grid whose first column is hidden is clicked on its first visible cell.
    {"RowsOfAGridWithAHiddenFirstColumn",
     "window stocktest\npick frmStockTest lvwKeyed \"K2\"\nexpect label frmStockTest lblEvent \"picked key K2\"\n"
     "dblclick frmStockTest lvwKeyed 0\nexpect label frmStockTest lblEvent \"double-clicked key K1\"\n",
     0, "RESULT: passed"},
    {"TabsRightClicksAndItems",
     "window stocktest\ntab frmStockTest tabMain \"Second\"\nexpect label frmStockTest lblEvent \"tab Second\"\n"
     "rightclick frmStockTest lvwItems \"Beta\"\nexpect label frmStockTest lblEvent \"right-clicked Beta\"\n"
     "rightclick frmStockTest lstItems\nexpect label frmStockTest lblEvent \"right-clicked lstItems\"\n"
     "expect items frmStockTest cboItems \"Red\" \"Green\"\nexpect items frmStockTest lstItems \"One\" \"Two\"\n",
     1, "RESULT: FAILED: line 9: lstItems's items are \"One\" \"Two\" \"Three\""},
    {"DisabledTabFails", "window stocktest\ntab frmStockTest tabMain 2\n", 1, "RESULT: FAILED: line 2: tab 2 of tabMain is disabled"},

    // Text typed into a masked field never reaches the transcript.
    {"MaskedFieldsAreNotEchoed",
     "window stocktest\ntype frmStockTest txtPassword \"tops3cret\"\nset frmStockTest txtPassword \"tops3cret\"\n"
     "expect label frmStockTest txtPassword \"tops3cret\"\nexpect label frmStockTest txtPassword \"tops3creT\"\n",
     1, "> type frmStockTest txtPassword (hidden)   (line 2)", "tops3cret"},

    // Every box of the run is kept, the one that ends the program too.
    {"EveryBoxOfTheRunIsKept",
     "window stocktest\nclick frmStockTest cmdEnd\nanswer 6 \"End\"\nanswer 1 \"End\"\nexpect ended\n"
     "expect boxes 2\nexpect box 1 \"End\" Question YesNo\nexpect default 1 7\nexpect lines 1 \"Do you want to end the test?\"\n"
     "expect default 1\nexpect box \"End\" Information OK\nexpect lines \"The test window ends now.\" \"Goodbye.\"\n"
     "expect lines \"The test window ends now.\"\n",
     1, "RESULT: FAILED: line 13: the last box's lines are \"The test window ends now.\" \"Goodbye.\""},
    {"WrongDefaultButtonFails", "window stocktest\nclick frmStockTest cmdEnd\nanswer 7\nexpect default 6\n", 1,
     "RESULT: FAILED: line 4: the last box's default button is 7, not 6"},
    {"EndedWhileRunningFails", "window stocktest\nexpect ended\n", 1, "RESULT: FAILED: line 2: the program has not ended"},
    {"RestartWhileRunningFails", "window stocktest\nexpect label frmStockTest lblEvent \"\"\nrestart\n", 1,
     "RESULT: FAILED: line 3: restart waits for the program to end, and it has not ended"},
    {"StepNeedingTheProgramAfterItsEndFails",
     "window stocktest\nclick frmStockTest cmdEnd\nanswer 6\nanswer 1\nexpect file TEST.TXT missing\nclick frmStockTest cmdSave\n", 1,
     "RESULT: FAILED: line 6: the program ended with 1 step(s) not run"},

    // What the user keeps: the file's size, bytes and lines, across a restart, read-only or removed.
    {"FilesKeptAcrossRestarts",
     "window stocktest\nset frmStockTest txtProblem \"Kept text \xC3\xA9\"\nclick frmStockTest cmdSave\n"
     "expect file TEST.TXT size 40\nexpect file TEST.TXT line 1 \"Quillastep test file\"\n"
     "expect file TEST.TXT line 2 \"Kept text \xC3\xA9\"\nexpect file TEST.TXT bytes 32 E9 \"0D 0A\" 45\n"
     "click frmStockTest cmdEnd\nanswer 6\nanswer 1\nreadonly \"TEST.TXT\"\nrestart\n"
     "expect label frmStockTest txtProblem \"Kept text \xC3\xA9\"\nclick frmStockTest cmdSave\nanswer 1 \"Save\"\n"
     "expect text \"TEST.TXT is read-only.\"\nclick frmStockTest cmdEnd\nanswer 6\nanswer 1\nremove \"TEST.TXT\"\n"
     "expect file TEST.TXT missing\nrestart\nexpect label frmStockTest txtProblem \"\"\n",
     0, "RESULT: passed"},
    {"FileBytesMismatchShowsWhatIsThere",
     "window stocktest\nclick frmStockTest cmdSave\nexpect file TEST.TXT bytes 0 51 76\n", 1,
     "RESULT: FAILED: line 3: file TEST.TXT holds 51 75 at offset 0 (29 bytes in all)"},
    {"FileLineMismatchShowsTheLine",
     "window stocktest\nclick frmStockTest cmdSave\nexpect file TEST.TXT line 3 \"end\"\n", 1,
     "RESULT: FAILED: line 3: line 3 of TEST.TXT is \"End\", not \"end\""},
};

class ScenarioDriver : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioDriver, Verdict) {
    const Case& c = GetParam();
    DriverRun r = RunScript(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.mustPrint), std::string::npos) << r.out;
    if (c.mustNotPrint) {
        EXPECT_EQ(r.out.find(c.mustNotPrint), std::string::npos) << r.out;
    }
}

// The last argument names the tests after the rows, such as
// Scripts/ScenarioDriver.Verdict/ModalLeftOpenFails. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioDriver, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mail server on this machine that takes one message and keeps the conversation.
class SmtpListener {
public:
    // Port 0, left by the zeroed address, asks the system for a free port, and getsockname reads
    // back which one it gave. If a call fails the constructor returns early: port() stays 0 and no
    // thread runs, which the tests look for before they go on.
    SmtpListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread is joined before the socket is closed, because serve may still be polling it.
    // joinable is false if the constructor gave up or conversation() has already joined, and join
    // would then throw.
    ~SmtpListener() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // What the server was told, once the driver has ended.
    std::string conversation() {
        // The flag ends the wait for a client, not a conversation that has begun; that one is read
        // to its end. After the join no other thread touches got_, so it can be copied without a
        // lock. A second call returns the same text.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return got_;
    }

private:
    void serve() {
        for (pollfd p{fd_, POLLIN, 0};; p.revents = 0) {
            // Polls before it looks at stop_: a connection already queued when the flag is set is
            // still taken, and without one the thread ends within about 100 ms.
            if (::poll(&p, 1, 100) > 0) break;
            if (stop_) return;
        }
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // GCC can warn about the unused result of write even under a plain cast to void; the !
        // uses the value and so keeps it quiet.
        auto say = [&](const char* line) { (void)!::write(c, line, std::strlen(line)); };
        say("220 localhost ready\r\n");
        // TCP keeps no line borders, so a read may end inside a line. The rest waits here: EH
        // followed by LO x and a line end is handled as one line.
        std::string pending;
        bool inData = false;
        char buf[4096];
        for (;;) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 20000) <= 0) break;
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            // Kept raw, before it is split into lines; the replies are not added, so the tests
            // search the client's words alone.
            got_.append(buf, static_cast<std::size_t>(n));
            pending.append(buf, static_cast<std::size_t>(n));
            std::size_t eol;
            bool quit = false;
            while ((eol = pending.find("\r\n")) != std::string::npos) {
                const std::string line = pending.substr(0, eol);
                pending.erase(0, eol + 2);
                // Inside the message no line is answered until the lone dot, and a word such as
                // QUIT is text there, not a command.
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        say("250 kept\r\n");
                    }
                } else if (line.rfind("EHLO", 0) == 0) {
                    // EHLO is matched as a prefix because a host name follows it. The hyphen after
                    // 250 says that another reply line follows, the blank marks the last one.
                    say("250-localhost\r\n250 OK\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    say("354 go on\r\n");
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    // A break here would leave only the inner loop, so the flag carries the end
                    // out to the outer one.
                    quit = true;
                } else {
                    say("250 OK\r\n");
                }
            }
            if (quit) break;
        }
        ::close(c);
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string got_;
};

const char* kMailScript =
    "window stocktest\nset frmStockTest txtMailServer \"127.0.0.1:%d\"\nclick frmStockTest cmdSendMail\n"
    "answer 1 \"Mail\"\nexpect text \"Mail sent.\"\n";

// The script names a listener that is really there, so a driver that did send would leave its
// words in the conversation. The transcript reports the message all the same.
TEST(ScenarioDriverMail, TheFakeMailSendsNothingOut) {
    SmtpListener smtp;
    ASSERT_NE(smtp.port(), 0);
    char script[512];
    std::snprintf(script, sizeof script, kMailScript, smtp.port());
    DriverRun r = RunScript(script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("  mail to office@example.com: \"Test mail\""), std::string::npos) << r.out;
    EXPECT_EQ(smtp.conversation(), "");
}

TEST(ScenarioDriverMail, TheLastMessageIsExpectedPartByPart) {
    SmtpListener smtp;
    ASSERT_NE(smtp.port(), 0);
    char start[512];
    std::snprintf(start, sizeof start, kMailScript, smtp.port());
    DriverRun r = RunScript(std::string(start) +
                            "expect mails 1\nexpect mail sent\nexpect mail from \"school@example.com\"\n"
                            "expect mail to \"office@example.com\"\nexpect mail subject \"Test mail\"\n"
                            "expect mail line \"Hello from the test window.\"\nexpect mail subject \"Test mails\"\n");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("    line: Hello from the test window.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("RESULT: FAILED: line 12: the last message's subject is \"Test mail\", not \"Test mails\""),
              std::string::npos)
        << r.out;
}

TEST(ScenarioDriverMail, NoMessageOrTheWrongCountFails) {
    DriverRun r = RunScript("window stocktest\nexpect mails 1\n");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("RESULT: FAILED: line 2: the program has sent 0 message(s), not 1"), std::string::npos) << r.out;
    r = RunScript("window stocktest\nexpect mail to \"a@b.c\"\n");
    EXPECT_NE(r.out.find("RESULT: FAILED: line 2: the program has sent no message"), std::string::npos) << r.out;
}

// The same script as in the fake mail test, with --real-mail added. The transcript line is the
// same in both; the difference is the conversation, where the recipient, the subject header and
// the body are looked for one by one.
TEST(ScenarioDriverMail, RealMailReachesAServerOnThisMachine) {
    SmtpListener smtp;
    ASSERT_NE(smtp.port(), 0);
    char script[512];
    std::snprintf(script, sizeof script, kMailScript, smtp.port());
    DriverRun r = RunScript(script, "--real-mail");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("  mail to office@example.com: \"Test mail\""), std::string::npos) << r.out;
    const std::string talk = smtp.conversation();
    EXPECT_NE(talk.find("RCPT TO:<office@example.com>"), std::string::npos) << talk;
    EXPECT_NE(talk.find("Subject: Test mail"), std::string::npos) << talk;
    EXPECT_NE(talk.find("Hello from the test window."), std::string::npos) << talk;
}

}  // namespace
