// Quillastep: builds the real platform and runs the program in the current folder.
#include <QApplication>
#include <filesystem>

#include "app/ProgramWindows.h"
#include "platform/qt/ProgramFont.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Quillastep");
    app.setQuitOnLastWindowClosed(false);
    quill::UseProgramWindowFont();
    quill::QtPlatform real;
    return quill::RunQuillastep(real.platform(), std::filesystem::current_path(), quill::QuillastepWindows());
}
