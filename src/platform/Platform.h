#pragma once
// Everything the program asks of the machine, handed around as one bundle.
#include "platform/Mail.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace quill {

struct Platform {
    Ui& ui;
    Printer& printer;
    Clipboard& clipboard;
    Clock& clock;
    Shell& shell;
    FileSystem& files;
    SerialPort& serial;
    Mail& mail;
};

}  // namespace quill
