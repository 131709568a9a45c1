#include "FakeServices.h"

#include <algorithm>

namespace quill::test {

bool FakeSerialPort::open(const std::string& port, int b) {
    if (std::find(ports.begin(), ports.end(), port) == ports.end()) return false;
    openPort = port;
    baud = b;
    return true;
}

bool FakeSerialPort::write(const std::string& bytes) {
    if (!isOpen()) return false;
    written += bytes;
    return true;
}

std::string FakeSerialPort::readAvailable() {
    std::string out;
    out.swap(incoming);
    return out;
}

MailResult FakeMail::send(const MailServer& server, const MailMessage& message) {
    sent.push_back(Sent{server, message});
    if (sendResults.empty()) return MailResult{true, 250, {}};
    MailResult r = sendResults.front();
    sendResults.pop_front();
    return r;
}

MailResult FakeMail::receive(const MailServer&, std::vector<ReceivedMail>& out, bool deleteFromServer) {
    ++receives;
    if (!receiveResult.ok) return receiveResult;
    out = inbox;
    if (deleteFromServer) {
        deletedFromServer = true;
        inbox.clear();
    }
    return receiveResult;
}

}  // namespace quill::test
