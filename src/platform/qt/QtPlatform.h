#pragma once
// The real platform: every service on Qt (and libcurl), bundled as the Platform the program
// takes. Make it after the QApplication:
//   QApplication app(argc, argv);
//   quill::QtPlatform real;
//   real.printer.setPdfFolder(locationFolder / "Printouts");
//   run(real.platform());
#include "platform/Platform.h"
#include "platform/qt/CurlMail.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtUi.h"

namespace quill {

class QtPlatform {
public:
    QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Platform& platform() { return platform_; }
    operator Platform&() { return platform_; }

    QtUi ui;
    QtPrinter printer;   // opens its PDFs through `shell`
    QtClipboard clipboard;
    QtClock clock;
    QtShell shell;
    QtFileSystem files;
    QtSerialPort serial;
    CurlMail mail;

private:
    Platform platform_;
};

}  // namespace quill
