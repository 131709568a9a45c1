// Mail through a small scripted server on the loopback address: what the server receives,
// what the log keeps, and the result numbers of refusals.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "support/TestPlatform.h"
#include "platform/qt/CurlMail.h"

using namespace quill;
using namespace quill::test;

namespace {

// Answers one client at a time, line by line, until `connections` clients have been served
// (or ten seconds have passed). The handler returns the reply to a line ("" = none).
class LineServer {
public:
    using Handler = std::function<std::string(const std::string& line, bool& close)>;
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns; it waits in the queue until accept takes it.
    LineServer(std::string greeting, Handler handler, int connections = 1)
        : greeting_(std::move(greeting)), handler_(std::move(handler)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back below. Tests
        // running side by side then do not compete for a number.
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // On the listening socket the timeout limits accept, so a client that never comes cannot
        // hold the thread, and the join in the destructor, for ever.
        timeval tv{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        // The thread uses the members through this, so the object must stay where it is until the
        // join. The count is copied because the parameter is gone once the constructor returns.
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) serveOne();
        });
    }
    // The order matters: shutdown wakes a thread waiting in accept, join waits until it has
    // finished, and only then is the descriptor closed. Closed earlier, its number could be given
    // to another socket while the thread still uses it.
    ~LineServer() {
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
    }
    int port() const { return port_; }

private:
    void serveOne() {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // The accepted socket gets a timeout of its own; a client that falls silent makes recv
        // fail, which ends the loop.
        timeval tv{10, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        write(greeting_ + "\r\n", c);
        std::string buf;
        char chunk[4096];
        bool closeNow = false;
        while (!closeNow) {
            // One recv may bring several lines or part of one. Complete lines go to the handler
            // one at a time and the rest stays in buf: "USER office\r\nPA" gives the line "USER
            // office" and keeps "PA" for the next read.
            auto nl = buf.find("\r\n");
            if (nl == std::string::npos) {
                ssize_t n = recv(c, chunk, sizeof chunk, 0);
                if (n <= 0) break;
                buf.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            std::string line = buf.substr(0, nl);
            buf.erase(0, nl + 2);
            // The handler may set closeNow here, but the loop looks at it only after the reply has
            // gone out, so a QUIT still gets its answer.
            std::string reply = handler_(line, closeNow);
            if (!reply.empty()) write(reply, c);
        }
        close(c);
    }
    // MSG_NOSIGNAL turns a write to a client that has gone into an error; otherwise SIGPIPE would
    // end the whole test program. Replies carry their own line ends, unlike the greeting.
    static void write(const std::string& s, int c) { send(c, s.data(), s.size(), MSG_NOSIGNAL); }

    int fd_ = -1, port_ = 0;
    std::string greeting_;
    Handler handler_;
    std::thread thread_;
};

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be as plain char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(CurlMailServer, SendsWithLoginAndKeepsThePasswordOutOfTheLog) {
    TempDir dir;
    // The handler changes these from the server's thread. They are declared before the server so
    // that they are destroyed after it, when its thread has been joined.
    std::string data, transcript;
    bool inData = false;
    bool refuseRecipient = false, loginFollows = false;
    LineServer server("220 mail.test ESMTP", [&](const std::string& line, bool& close) -> std::string {
        transcript += line + "\n";
        // Must come before the command tests: inside DATA a line such as "Date: ..." is text, and
        // only a lone dot ends it.
        if (inData) {
            if (line == ".") {
                inData = false;
                return "250 queued\r\n";
            }
            data += line + "\r\n";
            return "";
        }
        // The line after a bare AUTH PLAIN is the login itself, accepted whatever it holds. A
        // client that puts the login on the AUTH line is answered by the AUTH test further down
        // instead.
        if (loginFollows) {
            loginFollows = false;
            return "235 ok\r\n";
        }
        std::string cmd = upper(line.substr(0, 4));
        if (upper(line) == "AUTH PLAIN") {
            loginFollows = true;
            return "334 \r\n";
        }
        // The dash after the first 250 says that another line follows. PLAIN is the only login
        // offered, so the log checks know which form to look for.
        if (cmd == "EHLO") return "250-mail.test\r\n250 AUTH PLAIN\r\n";
        if (cmd == "AUTH") return "235 ok\r\n";
        if (cmd == "MAIL") return "250 ok\r\n";
        if (cmd == "RCPT") return refuseRecipient ? "550 no such user\r\n" : "250 ok\r\n";
        if (cmd == "DATA") {
            inData = true;
            return "354 go\r\n";
        }
        if (cmd == "QUIT") {
            close = true;
            return "221 bye\r\n";
        }
        if (cmd == "RSET") return "250 ok\r\n";
        return "502 no\r\n";
    }, 2);

    MailServer s;
    s.host = "127.0.0.1";
    s.port = server.port();
    s.user = "office@school.com";
    s.password = "Pirouette#9";
    s.logFile = (dir / "imap.log").string();
    MailMessage m;
    m.from = "office@school.com";
    m.fromName = "Tip Toe";
    m.to = {"ann@example.com"};
    m.subject = "Recital";
    // The second line starts with a dot, which has a meaning of its own in SMTP, so it tests how
    // such lines are sent.
    m.body = "See you there.\r\n.hidden dot";
    {
        CurlMail mail;
        MailResult r = mail.send(s, m);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(0, r.code);
        // The same letter goes out again and only the answer to RCPT changes, so code 8 stands for
        // the refused recipient.
        refuseRecipient = true;
        r = mail.send(s, m);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(8, r.code) << r.error;
    }
    EXPECT_NE(std::string::npos, transcript.find("MAIL FROM:<office@school.com>")) << transcript;
    EXPECT_NE(std::string::npos, transcript.find("RCPT TO:<ann@example.com>")) << transcript;
    EXPECT_NE(std::string::npos, data.find("Subject: Recital\r\n")) << data;
    // The dot travels as =2E, so the line no longer starts with one. This server does not undo dot
    // doubling; a doubled dot would show up here.
    EXPECT_NE(std::string::npos, data.find("\r\nSee you there.\r\n=2Ehidden dot\r\n")) << data;

    std::string log = dir.read("imap.log");
    EXPECT_NE(std::string::npos, log.find("AUTH PLAIN (hidden)")) << log;
    EXPECT_EQ(std::string::npos, log.find("Pirouette")) << log;
    // The PLAIN login in base64 ("\0user\0password") must not be there either.
    EXPECT_EQ(std::string::npos, log.find("UGlyb3VldHRl")) << log;
    EXPECT_EQ(std::string::npos, log.find("AG9mZmljZUBzY2hvb2wuY29tAFBpcm91ZXR0ZSM5")) << log;
}

// The server takes one connection, so the count, the three reads and the deletion must all share a
// single login; a second connection would get no answer.
TEST(CurlMailServer, ReadsTheMailboxAndDeletesAtTheEndOfTheLogin) {
    // The message as it is stored, used only for its size in LIST. RETR below sends it in its form
    // on the wire.
    const std::string msg1 =
        "From: \"Ann Smith\" <ann@example.com>\r\nTo: office@school.com\r\nSubject: =?UTF-8?Q?Caf=C3=A9?=\r\n"
        "Date: Mon, 14 Sep 2026 09:00:00 -0400\r\n\r\nHello\r\n..and dots\r\n";
    const std::string msg2 = "From: bob@example.com\r\nSubject: Two\r\n\r\nSecond\r\n";
    std::vector<std::string> deleted;
    bool quitAfterDelete = false;
    LineServer server("+OK ready", [&](const std::string& line, bool& close) -> std::string {
        std::string u = upper(line);
        if (u == "CAPA") return "+OK\r\nUSER\r\n.\r\n";
        if (u.rfind("USER", 0) == 0) return "+OK\r\n";
        // The password is compared in the line as it came, not in the upper-case copy, because its
        // case counts.
        if (u.rfind("PASS", 0) == 0) return line == "PASS Pirouette#9" ? "+OK\r\n" : "-ERR bad\r\n";
        if (u == "LIST") return "+OK 2 messages\r\n1 " + std::to_string(msg1.size()) + "\r\n2 " + std::to_string(msg2.size()) + "\r\n.\r\n";
        // POP3 puts one more dot before a line that starts with one, so "..and dots" goes out as
        // "...and dots", and a lone dot ends the reply.
        if (u == "RETR 1") return "+OK\r\nFrom: \"Ann Smith\" <ann@example.com>\r\nTo: office@school.com\r\n"
                                  "Subject: =?UTF-8?Q?Caf=C3=A9?=\r\nDate: Mon, 14 Sep 2026 09:00:00 -0400\r\n\r\nHello\r\n...and dots\r\n.\r\n";
        // TOP with 0 asks for the headers and no body lines. RETR 2 is not known here and gets
        // -ERR, so the headers-only read has to use TOP.
        if (u == "TOP 2 0") return "+OK\r\nFrom: bob@example.com\r\nSubject: Two\r\n\r\n.\r\n";
        if (u.rfind("DELE", 0) == 0) {
            deleted.push_back(line.substr(5));
            return "+OK\r\n";
        }
        if (u == "QUIT") {
            // A POP3 server carries out deletions only at QUIT, so the test notes whether QUIT
            // came after a DELE.
            quitAfterDelete = !deleted.empty();
            close = true;
            return "+OK bye\r\n";
        }
        return "-ERR unknown\r\n";
    });
    MailServer s;
    s.host = "127.0.0.1";
    s.port = server.port();
    s.user = "office";
    s.password = "Pirouette#9";
    CurlMail mail;
    int count = 0;
    MailResult r = mail.messageCount(s, count);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(2, count);
    ReceivedMail first, second;
    ASSERT_TRUE(mail.fetchMessage(s, 1, false, first).ok);
    EXPECT_EQ("Caf\xE9", first.subject);
    EXPECT_EQ("Ann Smith", first.fromName);
    EXPECT_EQ("ann@example.com", first.fromAddress);
    // The extra dot is gone again and the two that belong to the text are left.
    EXPECT_EQ("Hello\r\n..and dots\r\n", first.body);
    ASSERT_TRUE(mail.fetchMessage(s, 2, true, second).ok);
    EXPECT_EQ("Two", second.subject);
    // A whole message read after a headers-only one is read whole, not with the last command.
    ReceivedMail again;
    ASSERT_TRUE(mail.fetchMessage(s, 1, false, again).ok);
    EXPECT_EQ("Caf\xE9", again.subject);
    EXPECT_EQ("Hello\r\n..and dots\r\n", again.body);
    ASSERT_TRUE(mail.deleteMessage(s, 1).ok);
    // Ends the login, which sends the QUIT that quitAfterDelete waits for; the check below would
    // fail without it.
    mail.disconnect();
    EXPECT_EQ(std::vector<std::string>{"1"}, deleted);
    EXPECT_TRUE(quitAfterDelete);
}
