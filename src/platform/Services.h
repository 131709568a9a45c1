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

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual std::vector<std::string> portNames() const = 0;
    virtual bool open(const std::string& port, int baud) = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const std::string& bytes) = 0;
    virtual std::string readAvailable() = 0;
    virtual void close() = 0;
};

}  // namespace quill
