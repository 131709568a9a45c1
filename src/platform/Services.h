#pragma once
// The smaller platform services: clipboard, clock, shell, file system, serial port.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quill {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;   // Windows-1252
    virtual std::string text() const = 0;
    virtual void clear() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    DateTime today() const { return now().dateOnly(); }
    // A timed pause that keeps windows responsive (the caller's Ui yields meanwhile).
    // Tests skip it.
    virtual void pause(double seconds) = 0;
    // Sets the computer's date and time; false when the system refuses.
    virtual bool setSystemDateTime(DateTime when) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document or web address with the desktop's handler; never through a command
    // line. False when nothing could open it.
    virtual bool openDocument(const std::string& pathOrUrl) = 0;
};

struct DirEntry {
    std::string name;
    bool isDir = false;
    std::uintmax_t size = 0;
    bool readOnly = false;
};

// Whole files and folders: copy, delete, rename, create, list and the read-only attribute.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) = 0;
    virtual bool copyFolder(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) = 0;
    virtual bool deleteFile(const std::filesystem::path& p) = 0;
    virtual bool deleteFolder(const std::filesystem::path& p) = 0;
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool createFolder(const std::filesystem::path& p) = 0;
    virtual bool exists(const std::filesystem::path& p) const = 0;
    virtual bool isFolder(const std::filesystem::path& p) const = 0;
    virtual std::vector<DirEntry> list(const std::filesystem::path& dir) const = 0;
    // Attributes: read-only is the one the program sets and clears.
    virtual bool isReadOnly(const std::filesystem::path& p) const = 0;
    virtual bool setReadOnly(const std::filesystem::path& p, bool on) = 0;
};

// A serial port's line settings, written as the text "9600,N,8,1": speed, parity (N none,
// E even, O odd, M mark, S space), data bits (5 to 8) and stop bits (1, 1.5 or 2).
struct SerialSettings {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    double stopBits = 1;
};
// nullopt when the text is not of that form.
std::optional<SerialSettings> ParseSerialSettings(const std::string& text);

// The error numbers a serial port reports when it cannot be opened or used.
enum SerialError : int {
    SerialNoError = 0,
    SerialBadSettings = 380,       // the settings text is not valid
    SerialNoSuchPort = 8002,       // no port of that number
    SerialPortInUse = 8005,        // the port is already open
    SerialNotAvailable = 8010,     // the port exists but cannot be used (no access, a fault)
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual std::vector<std::string> portNames() const = 0;
    // The device of the port numbered `number` (1 = COM1).
    virtual std::string portForNumber(int number) const = 0;
    virtual bool open(const std::string& port, const SerialSettings& settings) = 0;
    bool open(const std::string& port, int baud) {
        SerialSettings s;
        s.baud = baud > 0 ? baud : 9600;
        return open(port, s);
    }
    virtual bool isOpen() const = 0;
    // The error number of the last open or write that failed (SerialError), 0 after a success.
    virtual int lastError() const = 0;
    // Drops whatever has arrived and not been read.
    virtual void clearInput() = 0;
    virtual bool write(const std::string& bytes) = 0;
    // Everything waiting, after waiting up to `waitMs` milliseconds for something to arrive.
    virtual std::string readAvailable(int waitMs = 0) = 0;
    virtual void close() = 0;
};

}  // namespace quill
