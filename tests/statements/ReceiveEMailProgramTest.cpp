// The whole program, run by the scenario driver with its real mail layer (--real-mail), reads
// a real POP3 server on the loopback address from the main window's Receive E-Mail: the list,
// a reply that reaches a real SMTP server, a delete that leaves the server without the message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "common/Files.h"
#include "support/Pop3TestServer.h"
#include "support/SmtpTestServer.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::Pop3TestServer;
using test::SmtpTestServer;
using test::TempDir;
using test::TestMessage;

// Each setting is a bracketed label line followed by its value line, every line ending in CRLF, so
// labels and values must stay in pairs. The ports are both plain ints and swapping them would
// still compile: the first goes under [Port], the second under [POP3 Port].
std::string MailConfig(int smtpPort, int popPort) {
    const std::vector<std::string> lines = {
        "[E-Mail Address]", "office@tiptoe.com", "[SMTP Server]", "127.0.0.1", "[Requires Authentication]", "1",
        "[Account Name]", "office@tiptoe.com", "[*****]", "Tango#42", "[Use APOP]", "0", "[Port]",
        std::to_string(smtpPort), "[Max Continuous E-Mails]", "21", "[E-Mail Pause Time]", "2.5", "[Option Flags]", "0",
        "[POP3 Mail Server]", "127.0.0.1", "[POP3 Port]", std::to_string(popPort), "[Reply To Address]", "-"};
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The servers run inside the test while the program runs as a child process, so the child gets
// everything through files, environment variables and the script. What the servers hold is checked
// only after the child has exited.
TEST(ReceiveEMailProgram, TheMainWindowsReceiveEMailReadsAnswersAndDeletesOnRealServers) {
    SmtpTestServer smtp{"office@tiptoe.com", "Tango#42"};
    Pop3TestServer pop{"office@tiptoe.com", "Tango#42"};
    ASSERT_TRUE(smtp.ready()) << smtp.error();
    ASSERT_TRUE(pop.ready()) << pop.error();
    pop.add(TestMessage("\"Ann Smith\" <ann@example.com>", "Recital tickets", "Mon, 14 Sep 2026 09:00:00 -0400",
                        "How many tickets can we have?\r\n"));
    pop.add(TestMessage("bob@example.com", "Shoes", "Tue, 15 Sep 2026 18:30:00 +0000", "Size 4?\r\n"));

    TempDir dir;
    // The two servers' certificates go into one file because the program reaches both through the
    // single QUILL_MAIL_CA_FILE. The unnamed stream closes at the end of the statement, so the
    // file is complete before the program starts.
    std::ofstream(dir.path() / "ca.pem") << ReadWholeFile(pop.certificate()).value_or("")
                                          << ReadWholeFile(smtp.certificate()).value_or("");
    // Without QUILL_SOURCE_DIR the fixtures are looked up from the current directory, which must
    // then be the source root.
    const fs::path source = std::getenv("QUILL_SOURCE_DIR") ? fs::path(std::getenv("QUILL_SOURCE_DIR")) : fs::path(".");
    fs::create_directories(dir.path() / "fixtures");
    for (const char* f : {"UserPath.ini", "RTV.DAT"})
        fs::copy_file(source / "tests/scenarios/fixtures/main" / f, dir.path() / "fixtures" / f);
    // Written here and not copied like the other two, since the ports come from the running
    // servers.
    dir.write("fixtures/QSWMail.INI", MailConfig(smtp.port(), pop.port()));
    // Rows count from 0 but message numbers from 1: double-clicking row 1 opens Bob's message, and
    // its deletion is answered as "Delete Message #2".
    const std::string script = R"(program
clock 2026-09-14 10:15:00
copy "fixtures/UserPath.ini" "UserPath.ini"
copy "fixtures/RTV.DAT" "RTV.DAT"
copy "fixtures/QSWMail.INI" "QSWMail.INI"
type frmPassWord txtEntry "wxyz"
key frmPassWord Enter
click frmMainMenu "&E-Mail Operations/&Receive E-Mail"
click frmReceiveEMail cmdLogIn
expect items frmReceiveEMail ListView1 "Mon 14 Sep" "Tue 15 Sep"
expect panel frmReceiveEMail 1 "Page 1 - Messages 1 to 2 - End of Messages"
dblclick frmReceiveEMail ListView1 0
expect label frmMessageView lblSubject "Recital tickets"
expect label frmMessageView lblFrom "Ann Smith <ann@example.com>"
click frmMessageView cmdReply
expect label frmSendEMail txtSubject "Re: Recital tickets"
set frmSendEMail txtMessage "Four tickets."
click frmSendEMail cmdSend
answer 1 "Quillastep E-Mail Sent - Ok"
dblclick frmReceiveEMail ListView1 1
click frmMessageView cmdDelete
answer 1 "Delete Message #2"
expect items frmReceiveEMail ListView1 "Mon 14 Sep"
expect panel frmReceiveEMail 1 "Page 1 - Messages 1 to 1 - End of Messages"
click frmReceiveEMail cmdEsc
expect window frmReceiveEMail closed
expect enabled frmMainMenu lblTN
)";
    const fs::path scn = dir.write("receive.scn", script);

    const char* bin = std::getenv("QUILL_BINARY_DIR");
    // The fallback drops the executable's name and then its directory, so /b/tests/run gives /b,
    // under which tools and program are expected.
    const fs::path build = bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    // The stored password is sealed with a key of the user's own, here a throw-away one.
    const std::string cmd = "XDG_CONFIG_HOME='" + (dir.path() / "config").string() + "' QUILL_MAIL_CA_FILE='" +
                            (dir.path() / "ca.pem").string() + "' QT_QPA_PLATFORM=offscreen '" +
                            (build / "tools" / "quill_scenario").string() + "' --fresh-copy '" +
                            (build / "program").string() + "' --real-mail --script '" + scn.string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::array<char, 4096> buf;
    // The bytes are appended by count because fread adds no terminating null. Reading until 0 also
    // drains the pipe, so the child can't block on a full one before pclose waits for it.
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    // The exit code means something only after a normal exit, so WIFEXITED is tested first; a
    // child ended by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(std::string::npos, out.find("Tango")) << out;

    const auto got = smtp.received();
    ASSERT_EQ(1u, got.size()) << out;
    EXPECT_EQ(std::vector<std::string>{"ann@example.com"}, got[0].rcptTo);
    EXPECT_EQ("Re: Recital tickets", got[0].header("Subject"));
    const auto left = pop.mailbox();
    ASSERT_EQ(1u, left.size());
    EXPECT_NE(std::string::npos, left[0].find("Subject: Recital tickets"));
    // One login comes from cmdLogIn and one from listing again after the delete. They are USER and
    // not APOP because the settings have [Use APOP] at 0.
    EXPECT_EQ((std::vector<std::string>{"USER", "USER"}), pop.logins());
}

}  // namespace
}  // namespace quill
