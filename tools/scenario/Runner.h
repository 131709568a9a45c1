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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/RecordingPrinter.h"
#include "Script.h"
#include "platform/Platform.h"
#include "platform/qt/CurlMail.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtUi.h"

namespace quill::scenario {

class Runner;

// The Ui the program sees during a scenario: boxes go to the script, everything else to the
// real Qt Ui.
class ScenarioUi : public Ui {
public:
    explicit ScenarioUi(Runner& runner) : runner_(runner) {}
    int messageBox(const MessageBoxRequest& box) override;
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

// The mail the program sends, kept for the transcript, on its way to the fake (nothing leaves
// the machine) or to the real mail layer (--real-mail: a server the program's settings name,
// such as one on this machine).
class KeptMail : public Mail {
public:
    explicit KeptMail(bool real);
    struct Sent {
        MailMessage message;
        MailResult result;
    };
    MailResult send(const MailServer& server, const MailMessage& message) override;
    MailResult receive(const MailServer& server, std::vector<ReceivedMail>& out, bool deleteFromServer) override {
        return to().receive(server, out, deleteFromServer);
    }
    MailResult messageCount(const MailServer& server, int& count) override { return to().messageCount(server, count); }
    MailResult fetchMessage(const MailServer& server, int number, bool headersOnly, ReceivedMail& out) override {
        return to().fetchMessage(server, number, headersOnly, out);
    }
    MailResult deleteMessage(const MailServer& server, int number) override { return to().deleteMessage(server, number); }
    MailResult connect(const MailServer& server) override { return to().connect(server); }
    void disconnect() override { to().disconnect(); }

    std::vector<Sent> sent;

private:
    Mail& to() { return real_ ? static_cast<Mail&>(*real_) : fake_; }
    test::FakeMail fake_;
    std::unique_ptr<CurlMail> real_;
};

// The machine as a scenario sees it: the scripted Ui, a printer that keeps its pages, a set
// clock whose pauses return at once, the real disk, and no shell, modem or clipboard reaching
// outside (nor mail, nor the serial port, unless asked for).
struct ScenarioMachine {
    ScenarioMachine(Runner& runner, bool realMail, bool pdfPrinter, bool realSerial = false)
        : ui(runner), pdf(pdfPrinter ? MakePdfPrinter() : nullptr),
          modem(realSerial ? std::make_unique<QtSerialPort>() : nullptr), mail(realMail) {}
    static std::unique_ptr<QtPrinter> MakePdfPrinter() {
        auto p = std::make_unique<QtPrinter>();
        p->setPdfOnly(true);
        return p;
    }
    ScenarioUi ui;
    test::RecordingPrinter printer;
    // The real printer layer writing PDFs ("printer pdf"); the program prints through it
    // instead of the recording printer.
    std::unique_ptr<QtPrinter> pdf;
    test::MemoryClipboard clipboard;
    test::FakeClock clock;
    test::RecordingShell shell;
    QtFileSystem files;
    test::FakeSerialPort serial;
    // The real serial layer (--real-serial): port n is "COM<n>" in the program folder, the
    // folder the driver runs in, when that name is there (a pseudo-terminal's link in tests).
    std::unique_ptr<QtSerialPort> modem;
    KeptMail mail;
    Platform platform{ui, pdf ? static_cast<Printer&>(*pdf) : printer, clipboard, clock, shell, files,
                      modem ? static_cast<SerialPort&>(*modem) : serial, mail};
};

struct RunOptions {
    bool realMail = false;
    bool realSerial = false;
    std::filesystem::path scriptFolder;   // where fixtures are found
    std::filesystem::path startFolder;    // the driver's folder at its start: where pictures go
};

// The program-folder steps (copy, remove, readonly); returns what went wrong, or "".
std::string PrepareFolder(const Step& s, const std::filesystem::path& folder, const std::filesystem::path& scriptFolder);

class Runner : public QObject {
    Q_OBJECT
public:
    Runner(const Script& script, std::filesystem::path programFolder, RunOptions options = {});
    ~Runner() override;

    Platform& platform() { return machine_.platform; }
    test::FakeClock& clock() { return machine_.clock; }

    // Schedules the first step; the caller then runs the program (or an event loop).
    void start();
    // After the program has returned: notes steps left unused, prints the verdict.
    // Returns the process exit code (0 passed, 1 failed).
    int conclude();
    bool finished() const { return finished_; }
    // After the program has ended on its own: runs the steps that need no program. Returns
    // true when a `restart` step asks for the program again.
    bool afterEnd();
    // The program runs again after a `restart`: the steps go on.
    void restarted();
    // True once an event loop has run the driver's first tick.
    bool ticked() const { return ticked_; }

    // Called by ScenarioUi.
    int onMessageBox(const MessageBoxRequest& box);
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
    struct Box {
        bool input = false;
        std::string title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OK;
        int defaultAnswer = AnsOK;        // the answer of the default button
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
    void doBoxExpect(const Step& s);
    void doFileExpect(const Step& s);
    void doMenu(const Step& s, QWidget* win);
    void doPanel(const Step& s, QWidget* win);
    // The line as the transcript shows it: text typed into a masked field hidden.
    std::string shown(const Step& s) const;
    bool masked(const std::string& window, const std::string& control) const;
    QWidget* findWindow(const std::string& name, bool forAction, std::string& why) const;

    const Script& script_;
    std::filesystem::path folder_;
    RunOptions options_;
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
    std::vector<Box> boxes_;       // every box of the run, in order
    bool ended_ = false;           // the program has ended (and not been started again)
    QElapsedTimer waitingForEnd_;  // since a step began waiting for the program to end
    int stepsRun_ = 0;
    QElapsedTimer sinceProgress_;   // since the last step began or box came

    // What has already gone into the transcript.
    std::size_t docsShown_ = 0;
    std::string pdfShown_;   // the last PDF put in the transcript
    std::size_t shellShown_ = 0;
    std::size_t mailShown_ = 0;
    std::string clipboardShown_;
    int beepsSinceStep_ = 0;
};

}  // namespace quill::scenario
