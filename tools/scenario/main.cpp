// quill_scenario: runs Quillastep (or a built-in test window) offscreen from a script and
// prints what the user would have seen. Usage:
//   quill_scenario [--fresh-copy <program folder> | --folder <program folder>] --script <file> [--keep] [--real-mail] [--real-serial] [--printer-pdf]
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <system_error>

#include "Runner.h"
#include "Script.h"
#include "StockTestWindow.h"
#include "core/RunState.h"
#include "platform/qt/ProgramFont.h"

#if __has_include("app/ProgramWindows.h")
#include "app/ProgramWindows.h"
// Defined when the program's own windows can be included. Without it, scripts in Program mode are
// turned away before any folder is made, and only the built-in window can run.
#define QUILL_SCENARIO_HAS_PROGRAM 1
#endif

namespace fs = std::filesystem;
using namespace quill;
using namespace quill::scenario;

namespace {

// Returns 2 so that a caller can print the reason and leave main in one statement.
int Usage(const std::string& why) {
    std::cerr << "quill_scenario: " << why << "\n"
              << "usage: quill_scenario [--fresh-copy <program folder> | --folder <program folder>] --script <file> [--keep] [--real-mail] [--real-serial] [--printer-pdf]\n";
    return 2;
}

fs::path MakeTempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "quill-scenario-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so it needs a writable buffer, and
    // makes the folder under that name. An empty path tells the caller that it failed.
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Entries first get full owner rights, because a folder without write permission would not let its
// contents be deleted. Errors are dropped, so a failed clean-up does not change the exit code. It
// is called only on the temporary folder, not on one given with --folder.
void RemoveAll(const fs::path& p) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(p, ec);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this when the QApplication is built, so it has to be set earlier. A value already
    // in the environment wins, which allows a run on a visible screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    fs::path source, scriptFile;
    bool fresh = false, keep = false, realMail = false, realSerial = false, printerPdf = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the option's value. At the end of the line it gives an empty string, so a
        // trailing "--script" ends in "no script given".
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--fresh-copy") {
            source = value();
            fresh = true;
        } else if (a == "--folder") {
            source = value();
        } else if (a == "--script") {
            scriptFile = value();
        } else if (a == "--keep") {
            keep = true;
        } else if (a == "--real-mail") {
            realMail = true;
        } else if (a == "--real-serial") {
            realSerial = true;
        } else if (a == "--printer-pdf") {   // as the script's "printer pdf"
            printerPdf = true;
        } else {
            return Usage("unknown argument " + a);
        }
    }
    if (scriptFile.empty()) return Usage("no script given");

    std::string error;
    auto script = LoadScript(scriptFile, &error);
    if (!script) return Usage(scriptFile.string() + ": " + error);
    // The option can only switch PDF printing on; leaving it out keeps what the script says.
    if (printerPdf) script->pdfPrinter = true;
#ifndef QUILL_SCENARIO_HAS_PROGRAM
    if (script->mode == Script::Mode::Program) return Usage("this build has no program entry yet");
#endif
    if (script->mode == Script::Mode::Window && script->windowName != "stocktest")
        return Usage("there is no built-in window " + script->windowName);

    // The folder the program runs in.
    fs::path folder;
    fs::path temp;
    // Only Program mode insists on an existing folder. The test window can run without one, in an
    // empty temporary folder.
    const bool sourceThere = !source.empty() && fs::is_directory(source);
    if (script->mode == Script::Mode::Program && !sourceThere)
        return Usage("the program folder " + source.string() + " does not exist");
    // No folder option gives an empty temporary folder, and --fresh-copy gives a temporary folder
    // holding a copy. Plain --folder works in the given folder itself, so changes made there stay.
    if (fresh || source.empty()) {
        temp = MakeTempFolder();
        if (temp.empty()) return Usage("cannot make a temporary folder");
        if (sourceThere) {
            std::error_code ec;
            fs::copy(source, temp, fs::copy_options::recursive, ec);
            if (ec) {
                RemoveAll(temp);
                return Usage("cannot copy " + source.string() + ": " + ec.message());
            }
        }
        folder = temp;
    } else {
        // Made absolute because the current folder changes below, after which a relative path
        // would point elsewhere.
        folder = fs::absolute(source);
    }
    std::error_code ec;
    // Also worked out before the change of folder: "tests/a.txt" started from /work gives
    // /work/tests.
    const fs::path scriptDir = fs::absolute(scriptFile, ec).parent_path();
    for (const Step& step : script->setup) {
        // An empty string means the step worked. The first failure stops the run, and a temporary
        // folder is removed before leaving.
        if (std::string why = PrepareFolder(step, folder, scriptDir); !why.empty()) {
            if (!temp.empty()) RemoveAll(temp);
            return Usage("line " + std::to_string(step.line) + ": " + why);
        }
    }
    const fs::path startFolder = fs::current_path(ec);
    fs::current_path(folder, ec);

    int rc = 0;
    {
        // The inner block makes the runner, and then the application, go away before the temporary
        // folder is removed.
        QApplication app(argc, argv);
        // Closing a window must not end the event loop by itself; it runs until something calls
        // exit.
        app.setQuitOnLastWindowClosed(false);
        UseProgramWindowFont();
        std::cout << "scenario " << scriptFile.filename().string() << " in " << folder.string() << std::endl;
        RunOptions options;
        options.realMail = realMail;
        options.realSerial = realSerial;
        options.scriptFolder = scriptDir;
        options.startFolder = startFolder;
        Runner runner(*script, folder, options);
        runner.start();
        // Each round is one run of the program or window. The application and the runner live
        // through all rounds, so the runner can carry the script on after a restart.
        for (bool first = true;; first = false) {
            if (!first) {
                // A run that ended by asking every event loop to quit leaves that asked for
                // the next one: an empty turn of the application's loop clears it.
                QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
                app.exec();
                runner.restarted();
            }
            if (script->mode == Script::Mode::Window) {
                // A new state for each round, so only what was written to the folder survives a
                // restart. It is declared before the window, which refers to it, and so is
                // destroyed after it.
                RunState st(runner.platform());
                st.ProgramFolder = folder;
                st.DataRoot = folder;
                // Set before the window is built, because the constructor already shows the date.
                // It comes from the runner's clock.
                st.IncomeDate = FormatDate(runner.clock().today(), "Short Date");
                StockTestWindow window(st);
                window.show();
                app.exec();
            } else {
#ifdef QUILL_SCENARIO_HAS_PROGRAM
                // The program returns when it has ended (or the script has ended it).
                RunQuillastep(runner.platform(), folder, QuillastepWindows());
#endif
            }
            // True asks for another round, false ends the loop.
            if (!runner.afterEnd()) break;
        }
        // Called while the runner still exists; its result becomes the exit code of the process.
        rc = runner.conclude();
    }
    if (!temp.empty()) {
        // Steps out of the temporary folder first, since some systems refuse to delete the current
        // folder of a running process.
        fs::current_path(fs::temp_directory_path(), ec);
        if (keep) std::cout << "kept " << temp.string() << std::endl;
        else RemoveAll(temp);
    }
    return rc;
}
