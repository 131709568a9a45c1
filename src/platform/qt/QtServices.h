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

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;
    std::vector<std::string> portNames() const override;
    bool open(const std::string& port, int baud) override;
    bool isOpen() const override;
    bool write(const std::string& bytes) override;
    std::string readAvailable() override;
    void close() override;

private:
    std::unique_ptr<QSerialPort> port_;
};

}  // namespace quill
