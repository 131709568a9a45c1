#pragma once
// The smaller platform services on Qt: clipboard, clock, shell and serial port.
#include <memory>

#include "platform/Services.h"

class QSerialPort;

namespace quill {

class QtClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
    void clear() override;
};

// The system clock. pause() keeps window events running for the time asked.
class QtClock : public Clock {
public:
    DateTime now() const override;
    void pause(double seconds) override;
    // Sets the system clock (CLOCK_REALTIME); false without the privilege to do so.
    bool setSystemDateTime(DateTime when) override;
};

// Opens files and web addresses with the desktop's handler (never through a command line).
class QtShell : public Shell {
public:
    bool openDocument(const std::string& pathOrUrl) override;
};

// Port numbers name devices the Windows way: port n is "COM<n>" in the port folder (the
// program folder, the current folder at start) when that name is there, usually a link to the
// modem's device made by the user; otherwise the n-th serial device, /dev/ttyS<n-1>.
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;
    std::vector<std::string> portNames() const override;
    std::string portForNumber(int number) const override;
    bool open(const std::string& port, const SerialSettings& settings) override;
    using SerialPort::open;
    bool isOpen() const override;
    int lastError() const override { return lastError_; }
    void clearInput() override;
    bool write(const std::string& bytes) override;
    std::string readAvailable(int waitMs = 0) override;
    void close() override;

    void setPortFolder(const std::string& folder) { portFolder_ = folder; }

private:
    std::unique_ptr<QSerialPort> port_;
    std::string portFolder_;
    int lastError_ = 0;
};

}  // namespace quill
