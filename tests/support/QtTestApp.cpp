#include "QtTestApp.h"

#include <QApplication>
#include <cstdlib>

#include "platform/qt/ProgramFont.h"

namespace quill::test {

QApplication& ensureQtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quill-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);   // lives to the end of the test run
    UseProgramWindowFont();   // the program's own window font, as the program sets it
    return *app;
}

}  // namespace quill::test
