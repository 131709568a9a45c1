/*
 * Wires the services together once all are constructed, so the printer gets a finished shell.
 */
#include "platform/qt/QtPlatform.h"

namespace quill {

QtPlatform::QtPlatform() : platform_{ui, printer, clipboard, clock, shell, files, serial, mail} {
    printer.setShell(&shell);
}

}  // namespace quill
