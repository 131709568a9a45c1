#pragma once
// Runs a scenario script against live windows. Message boxes and input boxes never appear:
// the script's `answer` and `input` steps answer them as they come. Modal windows run for
// real (a nested event loop), and the script's steps go on inside that loop, so a script
// can work a modal window and close it. Steps run one at a time, each when the program is
// back in an event loop with nothing left to do, so a run is the same every time.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/RecordingPrinter.h"
#include "Script.h"
#include "platform/Platform.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtUi.h"

namespace quill::scenario {

class Runner;

// The Ui the program sees during a scenario: boxes go to the script, everything else to the
// real Qt Ui.
class ScenarioUi : public Ui {
public:
    explicit ScenarioUi(Runner& runner) : runner_(runner) {}
    int messageBox(const MessageBoxSpec& box) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, bool masked) override;
    void beep() override;
    void setBusy(bool busy) override { real_.setBusy(busy); }
    void yield() override;
    void runModal(ModalWindow& window) override;

private:
    Runner& runner_;
    QtUi real_;
};

// The machine as a scenario sees it: the scripted Ui, a printer that keeps its pages, a set
// clock whose pauses return at once, the real disk, and no mail, shell, modem or clipboard
// reaching outside.
struct ScenarioMachine {
    explicit ScenarioMachine(Runner& runner) : ui(runner) {}
    ScenarioUi ui;
    test::RecordingPrinter printer;
    test::MemoryClipboard clipboard;
    test::FakeClock clock;
    test::RecordingShell shell;
    QtFileSystem files;
    test::FakeSerialPort serial;
    test::FakeMail mail;
    Platform platform{ui, printer, clipboard, clock, shell, files, serial, mail};
};

class Runner : public QObject {
    Q_OBJECT
public:
    Runner(const Script& script, std::filesystem::path programFolder);
    ~Runner() override;

    Platform& platform() { return machine_.platform; }
    test::FakeClock& clock() { return machine_.clock; }

    // Schedules the first step; the caller then runs the program (or an event loop).
    void start();
    // After the program has returned: notes steps left unused, prints the verdict.
    // Returns the process exit code (0 passed, 1 failed).
    int conclude();
    bool finished() const { return finished_; }
    // True once an event loop has run the driver's first tick.
    bool ticked() const { return ticked_; }

    // Called by ScenarioUi.
    int onMessageBox(const MessageBoxSpec& box);
    std::optional<std::string> onInputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText, bool masked);
    void onBeep();
    void beginModal(ModalWindow& window);
    void endModal(ModalWindow& window);
    void beginYield();
    void endYield();

private:
    struct Frame {
        std::string name;
        QPointer<QWidget> widget;
    };
    struct LastBox {
        bool input = false;
        std::string title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OK;
        std::vector<std::string> lines;   // UTF-8
    };

    void schedule();
    void tick();
    void watchdog();
    bool frameOpen(const Frame& f) const;
    void execute(const Step& s);
    void settle();
    void fail(const std::string& why, int line = 0);
    void finish();
    void flushOutputs();

    // Step kinds.
    void doAction(const Step& s);
    void doKey(const Step& s);
    void doExpect(const Step& s);

    QWidget* findWindow(const std::string& name, bool forAction, std::string& why) const;

    const Script& script_;
    std::filesystem::path folder_;
    ScenarioMachine machine_;

    std::size_t next_ = 0;
    std::vector<Frame> frames_;
    std::vector<std::size_t> runningAt_;   // frame depth of each step in progress
    std::vector<std::size_t> yieldingAt_;  // frame depth of each Ui::yield in progress
    bool tickPending_ = false;
    bool ticked_ = false;
    bool deferred_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
    std::optional<LastBox> lastBox_;
    int stepsRun_ = 0;
    QElapsedTimer sinceProgress_;   // since the last step began or box came

    // What has already gone into the transcript.
    std::size_t docsShown_ = 0;
    std::size_t shellShown_ = 0;
    std::size_t mailShown_ = 0;
    std::string clipboardShown_;
    int beepsSinceStep_ = 0;
};

}  // namespace quill::scenario
