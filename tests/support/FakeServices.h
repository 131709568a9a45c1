#pragma once
// In-memory doubles of the smaller platform services, for tests.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Mail.h"
#include "platform/Services.h"

namespace quill::test {

// A clock that shows a set time. pause() records what was asked and moves the time on by it,
// returning at once.
class FakeClock : public Clock {
public:
    explicit FakeClock(DateTime start = DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0)) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime when) { now_ = when; }
    void setYmdHms(int y, int mo, int d, int h = 10, int mi = 30, int s = 0) { now_ = DateTime::fromYmdHms(y, mo, d, h, mi, s); }
    void advanceSeconds(double seconds) { now_.serial += seconds / 86400.0; }
    void pause(double seconds) override {
        pauses.push_back(seconds);
        if (advanceOnPause) advanceSeconds(seconds);
    }
    bool setSystemDateTime(DateTime when) override {
        systemDateRequests.push_back(when);
        if (systemDateTimeResult) now_ = when;
        return systemDateTimeResult;
    }

    bool advanceOnPause = true;
    bool systemDateTimeResult = true;
    std::vector<double> pauses;                    // seconds asked, in order
    std::vector<DateTime> systemDateRequests;

private:
    DateTime now_;
};

class MemoryClipboard : public Clipboard {
public:
    void setText(const std::string& text) override { text_ = text; }
    std::string text() const override { return text_; }
    void clear() override { text_.clear(); }

private:
    std::string text_;
};

class RecordingShell : public Shell {
public:
    bool openDocument(const std::string& pathOrUrl) override {
        opened.push_back(pathOrUrl);
        return result;
    }
    bool result = true;
    std::vector<std::string> opened;
};

// A serial port with a fixed list of ports; what the program writes is kept, what a test
// queues in `incoming` is read back.
class FakeSerialPort : public SerialPort {
public:
    std::vector<std::string> portNames() const override { return ports; }
    std::string portForNumber(int number) const override { return "/dev/ttyS" + std::to_string(number - 1); }
    bool open(const std::string& port, const SerialSettings& settings) override;
    using SerialPort::open;
    bool isOpen() const override { return !openPort.empty(); }
    int lastError() const override { return error; }
    void clearInput() override { incoming.clear(); }
    bool write(const std::string& bytes) override;
    std::string readAvailable(int waitMs = 0) override;
    void close() override { openPort.clear(); }

    std::vector<std::string> ports{"/dev/ttyS0"};
    std::string openPort;
    int baud = 0;
    int error = 0;           // of the last open: SerialNoSuchPort for a port not in `ports`
    std::string written;     // everything written while open
    std::string incoming;    // handed out by the next readAvailable()
    std::string answer;      // the device's answer: becomes `incoming` at the next write
};

// Mail that sends nothing: each message is kept with its server, and the results are taken
// from `sendResults` in order (ok when it runs out). The mailbox is `inbox` (message n is
// inbox[n-1]); deleted messages leave it at disconnect(), as a POP3 server drops them at QUIT.
class FakeMail : public Mail {
public:
    struct Sent {
        MailServer server;
        MailMessage message;
        bool ok = true;
    };
    MailResult send(const MailServer& server, const MailMessage& message) override;
    // Results from `connectResults` in order (ok when it runs out).
    MailResult connect(const MailServer& server) override;
    MailResult receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) override;
    MailResult messageCount(const MailServer& server, int& count) override;
    MailResult fetchMessage(const MailServer& server, int number, bool headersOnly, ReceivedMail& out) override;
    MailResult deleteMessage(const MailServer& server, int number) override;
    void disconnect() override;

    std::vector<Sent> sent;                 // every message handed to send(), with its result
    std::deque<MailResult> sendResults;
    std::deque<MailResult> connectResults;
    int connects = 0;
    // The calls in order: "connect", "send <first To address>", "disconnect".
    std::vector<std::string> calls;
    MailResult receiveResult{true, 0, {}};  // the result of every mailbox call (login)
    std::vector<ReceivedMail> inbox;
    std::vector<int> pendingDeletes;        // deleted since the last disconnect
    int receives = 0;
    int disconnects = 0;
    bool deletedFromServer = false;
};

}  // namespace quill::test
