#pragma once
// One of each platform double (and the real file system), bundled as the Platform the program
// code takes. Tests reach each double by name: tp.ui.answer(AnsYes); tp.printer.pageLines(1).
#include <filesystem>
#include <string>

#include "FakeServices.h"
#include "RecordingPrinter.h"
#include "ScriptedUi.h"
#include "TempDir.h"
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

}  // namespace quill::test
