#pragma once
// One of each platform double (and the real file system), bundled as the Platform the program
// code takes. Tests reach each double by name: tp.ui.answer(AnsYes); tp.printer.pageLines(1).
#include <filesystem>
#include <string>

#include "FakeServices.h"
#include "RecordingPrinter.h"
#include "ScriptedUi.h"
#include "platform/Platform.h"
#include "platform/qt/QtFileSystem.h"

namespace quill::test {

class TestPlatform {
public:
    TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    Platform& platform() { return platform_; }
    operator Platform&() { return platform_; }

    ScriptedUi ui;
    RecordingPrinter printer;
    MemoryClipboard clipboard;
    FakeClock clock;
    RecordingShell shell;
    QtFileSystem files;
    FakeSerialPort serial;
    FakeMail mail;

private:
    Platform platform_;
};

// A fresh, empty temporary folder, removed with everything in it at the end of its scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes bytes to a file of the folder (sub-folders made as needed); returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file of the folder ("" when missing).
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace quill::test
