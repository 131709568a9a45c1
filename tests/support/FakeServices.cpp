/*
 * Answers serial-port and mail calls from memory: a test scripts the replies through public fields
 * and then reads back what was done. A serial write moves the scripted answer into the input that
 * the next read empties. Mail messages are numbered from 1 by their place in the inbox, and single
 * deletions wait for disconnect(), so the numbers hold steady until then. receive() with deletion
 * empties the inbox at once instead.
 */
#include "FakeServices.h"

#include <algorithm>
#include <utility>

namespace quill::test {

bool FakeSerialPort::open(const std::string& port, const SerialSettings& settings) {
    if (std::find(ports.begin(), ports.end(), port) == ports.end()) {
        error = SerialNoSuchPort;
        return false;
    }
    error = 0;
    openPort = port;
    baud = settings.baud;
    return true;
}

bool FakeSerialPort::write(const std::string& bytes) {
    if (!isOpen()) return false;
    written += bytes;
    // The exchange empties `answer`, so the reply arrives once; later writes add nothing until a
    // test sets it again.
    if (!answer.empty()) incoming += std::exchange(answer, {});
    return true;
}

std::string FakeSerialPort::readAvailable(int) {
    std::string out;
    out.swap(incoming);
    return out;
}

MailResult FakeMail::send(const MailServer& server, const MailMessage& message) {
    MailResult r{true, 0, {}};
    if (!sendResults.empty()) {
        r = sendResults.front();
        sendResults.pop_front();
    }
    sent.push_back(Sent{server, message, r.ok});
    calls.push_back("send " + (message.to.empty() ? std::string() : message.to[0]));
    return r;
}

MailResult FakeMail::connect(const MailServer&) {
    MailResult r{true, 0, {}};
    if (!connectResults.empty()) {
        r = connectResults.front();
        connectResults.pop_front();
    }
    ++connects;
    calls.push_back("connect");
    return r;
}

MailResult FakeMail::messageCount(const MailServer&, int& count) {
    count = receiveResult.ok ? static_cast<int>(inbox.size()) : 0;
    return receiveResult;
}

MailResult FakeMail::fetchMessage(const MailServer&, int number, bool headersOnly, ReceivedMail& out) {
    if (!receiveResult.ok) return receiveResult;
    if (number < 1 || number > static_cast<int>(inbox.size())) return MailResult{false, 18, "No such message"};
    out = inbox[static_cast<std::size_t>(number - 1)];
    // Numbered on the copy, by position; the inbox entry keeps whatever number the test gave it.
    out.number = number;
    if (headersOnly) out.body.clear();
    return receiveResult;
}

MailResult FakeMail::deleteMessage(const MailServer&, int number) {
    if (!receiveResult.ok) return receiveResult;
    if (number < 1 || number > static_cast<int>(inbox.size())) return MailResult{false, 18, "No such message"};
    pendingDeletes.push_back(number);
    return receiveResult;
}

void FakeMail::disconnect() {
    ++disconnects;
    calls.push_back("disconnect");
    // Sorting brings repeated numbers together for unique(), so a message deleted twice costs only
    // one erase. The erasing then runs from the highest number down, because each erase shifts the
    // later messages: with 1 and 3 pending, removing 1 first would leave the old message 3 at
    // place 2.
    std::sort(pendingDeletes.begin(), pendingDeletes.end());
    pendingDeletes.erase(std::unique(pendingDeletes.begin(), pendingDeletes.end()), pendingDeletes.end());
    for (auto it = pendingDeletes.rbegin(); it != pendingDeletes.rend(); ++it)
        inbox.erase(inbox.begin() + (*it - 1));
    pendingDeletes.clear();
}

MailResult FakeMail::receive(const MailServer&, std::vector<ReceivedMail>& out, bool deleteFromServer) {
    ++receives;
    if (!receiveResult.ok) return receiveResult;
    out = inbox;
    for (std::size_t i = 0; i < out.size(); ++i) out[i].number = static_cast<int>(i + 1);
    if (deleteFromServer) {
        deletedFromServer = true;
        inbox.clear();
    }
    return receiveResult;
}

}  // namespace quill::test
