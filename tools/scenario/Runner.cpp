#include "Runner.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

#include "support/WindowDriver.h"
#include "common/Text1252.h"
#include "platform/qt/QtText.h"

namespace quill::scenario {

namespace fs = std::filesystem;

namespace {

void Out(const std::string& utf8) { std::cout << utf8 << '\n' << std::flush; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    lines.push_back(cur);
    return lines;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

const char* IconName(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return "None";
        case MsgIcon::Information: return "Information";
        case MsgIcon::Question: return "Question";
        case MsgIcon::Warning: return "Warning";
        case MsgIcon::Error: return "Error";
    }
    return "?";
}

const char* ButtonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return "OK";
        case MsgButtons::OKCancel: return "OKCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
        case MsgButtons::RetryCancel: return "RetryCancel";
        case MsgButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    }
    return "?";
}

std::vector<int> ButtonValues(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return {AnsOK};
        case MsgButtons::OKCancel: return {AnsOK, AnsCancel};
        case MsgButtons::YesNo: return {AnsYes, AnsNo};
        case MsgButtons::YesNoCancel: return {AnsYes, AnsNo, AnsCancel};
        case MsgButtons::RetryCancel: return {AnsRetry, AnsCancel};
        case MsgButtons::AbortRetryIgnore: return {AnsAbort, AnsRetry, AnsIgnore};
    }
    return {AnsOK};
}

// The answer that does least when a box comes that the script did not expect.
int SafestAnswer(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return AnsOK;
        case MsgButtons::YesNo: return AnsNo;
        case MsgButtons::AbortRetryIgnore: return AnsAbort;
        default: return AnsCancel;
    }
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimBoth(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Runs an action of the shared window driver and turns the failures it reports into text.
template <class F>
std::string Drive(F&& f) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        f();
    }
    for (int i = 0; i < results.size(); ++i) {
        if (!results.GetTestPartResult(i).failed()) continue;
        std::string m = results.GetTestPartResult(i).message();
        if (m.rfind("Failed\n", 0) == 0) m.erase(0, 7);
        for (char& c : m)
            if (c == '\n') c = ' ';
        return m;
    }
    return {};
}

std::string W(const std::string& utf8) { return Utf8ToCp1252(utf8); }   // script text -> program text
std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

void MouseClick(QWidget* w, bool twice) {
    QPointF local(w->width() / 2.0, w->height() / 2.0);
    QPointF global = w->mapToGlobal(local);
    auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
        QMouseEvent e(t, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

}  // namespace

// --- the Ui -----------------------------------------------------------------------------

int ScenarioUi::messageBox(const MessageBoxSpec& box) { return runner_.onMessageBox(box); }

std::optional<std::string> ScenarioUi::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, bool masked) {
    return runner_.onInputBox(prompt, title, defaultText, masked);
}

void ScenarioUi::beep() { runner_.onBeep(); }

void ScenarioUi::yield() {
    runner_.beginYield();
    real_.yield();
    runner_.endYield();
}

void ScenarioUi::runModal(ModalWindow& window) {
    runner_.beginModal(window);
    real_.runModal(window);
    runner_.endModal(window);
}

// --- the runner -------------------------------------------------------------------------

Runner::Runner(const Script& script, fs::path programFolder)
    : script_(script), folder_(std::move(programFolder)), machine_(*this) {
    machine_.clock.advanceOnPause = false;
    machine_.clock.set(script.clock.value_or(DateTime::fromYmdHms(2026, 12, 16, 10, 15, 0)));
    machine_.serial.ports.clear();
}

Runner::~Runner() = default;

void Runner::start() {
    Out("clock " + FormatDate(machine_.clock.now(), "yyyy-mm-dd") + " " + FormatDate(machine_.clock.now(), "hh:nn:ss"));
    sinceProgress_.start();
    schedule();
    // Should a step ever be left without a tick to run it, this one picks it up.
    auto* guard = new QTimer(this);
    connect(guard, &QTimer::timeout, this, &Runner::watchdog);
    guard->start(100);
}

void Runner::watchdog() {
    // A window shown outside the Ui (a dialog's own exec(), say) would hold the script up for
    // good: give up on it rather than hang.
    constexpr qint64 kStuckMs = 120000;
    if (!finished_ && sinceProgress_.isValid() && sinceProgress_.elapsed() > kStuckMs) {
        const std::size_t line = next_ > 0 && next_ <= script_.steps.size() ? script_.steps[next_ - 1].line : 0;
        Out("RESULT: FAILED: line " + std::to_string(line) + ": no progress for " + std::to_string(kStuckMs / 1000) +
            " seconds (a window not opened through the Ui?)");
        std::_Exit(1);
    }
    if (!finished_ && !tickPending_) schedule();
}

void Runner::schedule() {
    if (tickPending_ || finished_) return;
    tickPending_ = true;
    QTimer::singleShot(0, this, &Runner::tick);
}

bool Runner::frameOpen(const Frame& f) const {
    if (f.widget) return f.widget->isVisible();
    const QString name = QString::fromStdString(f.name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return true;
    return false;
}

void Runner::tick() {
    tickPending_ = false;
    ticked_ = true;
    if (finished_) return;
    if (failed_) {
        finish();
        return;
    }
    const std::size_t depth = frames_.size();
    // A step (or a long run yielding to the window system) is still busy at this level: its
    // end schedules the next step.
    if ((!runningAt_.empty() && runningAt_.back() >= depth) || (!yieldingAt_.empty() && yieldingAt_.back() >= depth)) {
        deferred_ = true;
        return;
    }
    // The modal window of this level has closed; the code that opened it goes on first.
    if (depth > 0 && !frameOpen(frames_.back())) return;
    if (next_ >= script_.steps.size()) {
        if (!frames_.empty()) fail("the script ended while " + frames_.back().name + " was still open");
        finish();
        return;
    }
    const Step& s = script_.steps[next_++];
    ++stepsRun_;
    sinceProgress_.restart();
    Out("> " + s.source + "   (line " + std::to_string(s.line) + ")");
    if (s.isBoxAnswer()) {
        fail("no " + std::string(s.verb == "answer" ? "message box" : "input box") + " was shown for this step", s.line);
        finish();
        return;
    }
    runningAt_.push_back(depth);
    execute(s);
    if (!failed_) settle();
    flushOutputs();
    runningAt_.pop_back();
    if (failed_) {
        finish();
        return;
    }
    if (frames_.size() == depth && (depth == 0 || frameOpen(frames_.back()))) schedule();
}

void Runner::settle() {
    QEventLoop probe;
    for (int i = 0; i < 1000 && !finished_; ++i)
        if (!probe.processEvents(QEventLoop::AllEvents)) break;
}

void Runner::fail(const std::string& why, int line) {
    if (failed_) return;   // the first problem is the one that counts
    failed_ = true;
    failure_ = (line ? "line " + std::to_string(line) + ": " : std::string()) + why;
    Out("  FAILED: " + failure_);
}

void Runner::finish() {
    if (finished_) return;
    finished_ = true;
    flushOutputs();
    // Every event loop (the program's and any modal window's) returns.
    QCoreApplication::exit(failed_ ? 1 : 0);
}

int Runner::conclude() {
    flushOutputs();
    if (!failed_ && next_ < script_.steps.size()) {
        const Step& s = script_.steps[next_];
        fail("the program ended with " + std::to_string(script_.steps.size() - next_) + " step(s) not run", s.line);
    }
    if (failed_) {
        Out("RESULT: FAILED: " + failure_);
        return 1;
    }
    Out("RESULT: passed (" + std::to_string(stepsRun_) + " steps)");
    return 0;
}

// --- what the program shows -------------------------------------------------------------

int Runner::onMessageBox(const MessageBoxSpec& box) {
    sinceProgress_.restart();
    flushOutputs();
    LastBox b;
    b.title = U(box.title);
    b.icon = box.icon;
    b.buttons = box.buttons;
    for (const auto& l : SplitLines(box.text)) b.lines.push_back(U(l));
    Out("  box " + Quote(b.title) + " " + IconName(box.icon) + " " + ButtonsName(box.buttons) +
        (box.defaultButton != 1 ? " default " + std::to_string(box.defaultButton) : ""));
    for (const auto& l : b.lines) Out("    | " + l);
    lastBox_ = b;

    const int safest = SafestAnswer(box.buttons);
    if (finished_) {
        Out("    (after the script ended) answered " + std::to_string(safest));
        return safest;
    }
    if (next_ < script_.steps.size() && script_.steps[next_].verb == "answer") {
        const Step& s = script_.steps[next_++];
        ++stepsRun_;
        const int pressed = std::stoi(s.arg(0));
        Out("    answered " + std::to_string(pressed) + "   (line " + std::to_string(s.line) + ")");
        auto valid = ButtonValues(box.buttons);
        if (std::find(valid.begin(), valid.end(), pressed) == valid.end())
            fail("answer " + std::to_string(pressed) + " is not one of the box's buttons (" + ButtonsName(box.buttons) + ")", s.line);
        else if (s.args.size() > 1 && s.arg(1) != b.title)
            fail("the box is titled " + Quote(b.title) + ", not " + Quote(s.arg(1)), s.line);
        return pressed;
    }
    Out("    answered " + std::to_string(safest) + " (not expected by the script)");
    fail("a message box came that the script did not answer" +
             (next_ < script_.steps.size() ? " (next step: " + script_.steps[next_].source + ")" : std::string()),
         next_ < script_.steps.size() ? script_.steps[next_].line : 0);
    return safest;
}

std::optional<std::string> Runner::onInputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText, bool masked) {
    sinceProgress_.restart();
    flushOutputs();
    LastBox b;
    b.input = true;
    b.title = U(title);
    for (const auto& l : SplitLines(prompt)) b.lines.push_back(U(l));
    Out("  input box " + Quote(b.title) + " default " + Quote(U(defaultText)) + (masked ? " masked" : ""));
    for (const auto& l : b.lines) Out("    | " + l);
    lastBox_ = b;

    if (finished_) {
        Out("    (after the script ended) cancelled");
        return std::nullopt;
    }
    if (next_ < script_.steps.size() && script_.steps[next_].verb == "input") {
        const Step& s = script_.steps[next_++];
        ++stepsRun_;
        const bool cancel = !s.args[0].quoted;
        if (cancel) Out("    cancelled   (line " + std::to_string(s.line) + ")");
        else Out("    typed " + (masked ? std::string("(hidden)") : Quote(s.arg(0))) + "   (line " + std::to_string(s.line) + ")");
        if (s.args.size() > 1 && s.arg(1) != b.title)
            fail("the input box is titled " + Quote(b.title) + ", not " + Quote(s.arg(1)), s.line);
        if (cancel) return std::nullopt;
        return W(s.arg(0));
    }
    Out("    cancelled (not expected by the script)");
    fail("an input box came that the script did not answer" +
             (next_ < script_.steps.size() ? " (next step: " + script_.steps[next_].source + ")" : std::string()),
         next_ < script_.steps.size() ? script_.steps[next_].line : 0);
    return std::nullopt;
}

void Runner::onBeep() { Out("  beep"); }

void Runner::beginModal(ModalWindow& window) {
    flushOutputs();
    Frame f;
    f.name = window.modalName();
    f.widget = dynamic_cast<QWidget*>(&window);
    Out("  window " + f.name + " opens (modal)");
    frames_.push_back(std::move(f));
    schedule();
}

void Runner::endModal(ModalWindow&) {
    flushOutputs();
    if (!frames_.empty()) {
        Out("  window " + frames_.back().name + " closed");
        frames_.pop_back();
    }
    schedule();
}

void Runner::beginYield() { yieldingAt_.push_back(frames_.size()); }

void Runner::endYield() {
    yieldingAt_.pop_back();
    if (deferred_) {
        deferred_ = false;
        schedule();
    }
}

void Runner::flushOutputs() {
    const auto& docs = machine_.printer.documents();
    for (; docsShown_ < docs.size(); ++docsShown_) {
        const int d = static_cast<int>(docsShown_);
        const auto& doc = docs[docsShown_];
        Out("  printed job " + std::to_string(d + 1) + ": " + std::to_string(doc.pages.size()) + " page(s), " +
            std::to_string(doc.copies) + " cop" + (doc.copies == 1 ? "y" : "ies") + ", " +
            (doc.orientation == 2 ? "landscape" : "portrait"));
        for (int p = 1; p <= static_cast<int>(doc.pages.size()); ++p) {
            Out("    page " + std::to_string(p));
            for (const auto& l : machine_.printer.pageLines(p, d)) Out("    | " + U(l));
        }
    }
    const auto& opened = machine_.shell.opened;
    for (; shellShown_ < opened.size(); ++shellShown_) Out("  opened " + Quote(U(opened[shellShown_])));
    const auto& sent = machine_.mail.sent;
    for (; mailShown_ < sent.size(); ++mailShown_) {
        std::string to;
        for (const auto& a : sent[mailShown_].message.to) to += (to.empty() ? "" : ", ") + a;
        Out("  mail to " + U(to) + ": " + Quote(U(sent[mailShown_].message.subject)));
    }
    if (machine_.clipboard.text() != clipboardShown_) {
        clipboardShown_ = machine_.clipboard.text();
        auto lines = SplitLines(clipboardShown_);
        Out("  clipboard (" + std::to_string(lines.size()) + " line(s))");
        for (const auto& l : lines) Out("    | " + U(l));
    }
}

// --- steps ------------------------------------------------------------------------------

QWidget* Runner::findWindow(const std::string& name, bool forAction, std::string& why) const {
    const QString n = QString::fromStdString(name);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != n) continue;
        if (w->isVisible()) {
            found = w;
            break;
        }
        if (!found) found = w;
    }
    if (!found) {
        why = "there is no window " + name;
        return nullptr;
    }
    if (!forAction) return found;
    if (!found->isVisible()) {
        why = "window " + name + " is not shown";
        return nullptr;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != found && !modal->isAncestorOf(found)) {
        why = "window " + name + " is behind the modal window " + modal->objectName().toStdString();
        return nullptr;
    }
    if (!found->isEnabled()) {
        why = "window " + name + " is disabled";
        return nullptr;
    }
    return found;
}

void Runner::execute(const Step& s) {
    if (s.verb == "clock") {
        auto when = ParseClock(s.arg(0), s.args.size() > 1 ? s.arg(1) : "00:00:00");
        machine_.clock.set(*when);
        return;
    }
    if (s.verb == "wait") {
        // real time passes with the program's timers running (the set clock stays as it is)
        QEventLoop loop;
        QTimer::singleShot(std::stoi(s.arg(0)) * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    if (s.verb == "expect") return doExpect(s);
    if (s.verb == "key") return doKey(s);
    doAction(s);
}

void Runner::doAction(const Step& s) {
    std::string why;
    QWidget* win = findWindow(s.arg(0), true, why);
    if (!win) return fail(why, s.line);
    test::WindowDriver d(*win);
    const std::string control = W(s.arg(1));
    const QString qname = QString::fromStdString(s.arg(1));

    QWidget* w = win->objectName() == qname ? win : win->findChild<QWidget*>(qname);
    QAction* a = w ? nullptr : win->findChild<QAction*>(qname);
    if (!w && !a) return fail("window " + s.arg(0) + " has no control " + s.arg(1), s.line);
    if (w && w != win && !w->isVisibleTo(win)) return fail(s.arg(1) + " is not visible", s.line);
    if (a && !a->isVisible()) return fail("menu item " + s.arg(1) + " is hidden", s.line);

    std::string problem;
    if (s.verb == "click") {
        if (a) {
            problem = Drive([&] { d.trigger(control); });
        } else if (qobject_cast<QAbstractButton*>(w)) {
            problem = Drive([&] { d.click(control); });
        } else if (!w->isEnabled()) {
            problem = s.arg(1) + " is disabled";
        } else {
            MouseClick(w, false);
        }
    } else if (s.verb == "dblclick") {
        if (!w) return fail(s.arg(1) + " is a menu item", s.line);
        if (qobject_cast<QListWidget*>(w)) {
            int index = -1;
            if (s.args[2].quoted) {
                auto items = d.items(control);
                auto it = std::find(items.begin(), items.end(), W(s.arg(2)));
                if (it == items.end()) return fail(s.arg(1) + " has no item " + Quote(s.arg(2)), s.line);
                index = static_cast<int>(it - items.begin());
            } else {
                index = std::stoi(s.arg(2));
            }
            problem = Drive([&] { d.doubleClick(control, index); });
        } else if (!w->isEnabled()) {
            problem = s.arg(1) + " is disabled";
        } else {
            MouseClick(w, true);
        }
    } else if (s.verb == "pick") {
        if (s.args[2].quoted) problem = Drive([&] { d.pick(control, W(s.arg(2))); });
        else problem = Drive([&] { d.pick(control, std::stoi(s.arg(2))); });
    } else if (s.verb == "check" || s.verb == "uncheck") {
        problem = Drive([&] { d.check(control, s.verb == "check"); });
    } else if (s.verb == "set") {
        problem = Drive([&] { d.setText(control, W(s.arg(2))); });
    } else if (s.verb == "type") {
        if (!w) return fail(s.arg(1) + " is a menu item", s.line);
        // Typing replaces what the box holds, as typing over a selection does.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* e = qobject_cast<QTextEdit*>(w)) e->selectAll();
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) sb->selectAll();
        else return fail(s.arg(1) + " is not a text box", s.line);
        problem = Drive([&] { d.typeText(control, W(s.arg(2))); });
    }
    if (!problem.empty()) fail(problem, s.line);
}

void Runner::doKey(const Step& s) {
    std::string why;
    QWidget* win = findWindow(s.arg(0), true, why);
    if (!win) return fail(why, s.line);
    QKeySequence seq = QKeySequence::fromString(QString::fromStdString(s.arg(1)), QKeySequence::PortableText);
    if (seq.isEmpty() || seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
        return fail("unknown key " + s.arg(1), s.line);
    const QKeyCombination combo = seq[0];
    const QKeySequence single(combo);

    // Menu items and other shortcuts of the window first, as the window system does.
    for (QAction* a : win->findChildren<QAction*>()) {
        if (!a->shortcuts().contains(single)) continue;
        if (!a->isEnabled()) return fail("the menu item for " + s.arg(1) + " is disabled", s.line);
        a->trigger();
        return;
    }
    for (QShortcut* sc : win->findChildren<QShortcut*>()) {
        if (sc->key() != single || !sc->isEnabled()) continue;
        emit sc->activated();
        return;
    }
    QPointer<QWidget> target = win->focusWidget() ? win->focusWidget() : win;
    QString text;
    const int key = combo.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) text = QString(QChar(27));
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(combo.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        text = QChar(key).toLower();
    QKeyEvent press(QEvent::KeyPress, key, combo.keyboardModifiers(), text);
    QApplication::sendEvent(target.data(), &press);
    if (!target.isNull()) {
        QKeyEvent release(QEvent::KeyRelease, key, combo.keyboardModifiers(), text);
        QApplication::sendEvent(target.data(), &release);
    }
}

void Runner::doExpect(const Step& s) {
    const std::string& what = s.arg(0);
    if (what == "box" || what == "text") {
        if (!lastBox_) return fail("no box has been shown", s.line);
        const LastBox& b = *lastBox_;
        if (what == "text") {
            for (const auto& l : b.lines)
                if (l == s.arg(1)) return;
            return fail("the last box has no line " + Quote(s.arg(1)), s.line);
        }
        if (b.input) return fail("the last box was the input box " + Quote(b.title), s.line);
        if (b.title != s.arg(1)) return fail("the last box is titled " + Quote(b.title) + ", not " + Quote(s.arg(1)), s.line);
        for (std::size_t i = 2; i < s.args.size(); ++i) {
            const std::string want = Lower(s.arg(i));
            if (want == Lower(IconName(b.icon)) || want == Lower(ButtonsName(b.buttons))) continue;
            return fail("the last box has " + std::string(IconName(b.icon)) + " icon and " + ButtonsName(b.buttons) +
                            " buttons, not " + s.arg(i), s.line);
        }
        return;
    }
    if (what == "printed") {
        const auto& docs = machine_.printer.documents();
        if (docs.empty()) return fail("nothing has been printed", s.line);
        const int last = static_cast<int>(docs.size()) - 1;
        for (const auto& l : machine_.printer.allLines(last))
            if (TrimBoth(U(l)) == TrimBoth(s.arg(1))) return;
        return fail("the last print job has no line " + Quote(s.arg(1)), s.line);
    }
    if (what == "clipboard") {
        for (const auto& l : SplitLines(machine_.clipboard.text()))
            if (U(l) == s.arg(1)) return;
        return fail("the clipboard has no line " + Quote(s.arg(1)), s.line);
    }
    if (what == "file") {
        fs::path p = folder_ / fs::path(s.arg(1));
        const bool there = fs::exists(p);
        if (s.arg(2) == "exists" && !there) return fail("file " + s.arg(1) + " does not exist", s.line);
        if (s.arg(2) == "missing" && there) return fail("file " + s.arg(1) + " exists", s.line);
        return;
    }
    std::string why;
    QWidget* win = findWindow(s.arg(1), false, why);
    if (what == "window") {
        const bool shown = win && win->isVisible();
        if (s.arg(2) == "shown" && !shown) return fail("window " + s.arg(1) + " is not shown", s.line);
        if (s.arg(2) == "closed" && shown) return fail("window " + s.arg(1) + " is shown", s.line);
        return;
    }
    if (!win) return fail(why, s.line);
    const QString qname = QString::fromStdString(s.arg(2));
    QWidget* w = win->objectName() == qname ? win : win->findChild<QWidget*>(qname);
    QAction* a = w ? nullptr : win->findChild<QAction*>(qname);
    if (!w && !a) return fail("window " + s.arg(1) + " has no control " + s.arg(2), s.line);
    if (what == "label") {
        if (!w) return fail(s.arg(2) + " is a menu item", s.line);
        test::WindowDriver d(*win);
        std::string shown;
        std::string problem = Drive([&] { shown = U(d.text(W(s.arg(2)))); });
        if (!problem.empty()) return fail(problem, s.line);
        if (shown != s.arg(3)) return fail(s.arg(2) + " shows " + Quote(shown) + ", not " + Quote(s.arg(3)), s.line);
        return;
    }
    const bool visible = w ? (w == win ? w->isVisible() : w->isVisibleTo(win)) : a->isVisible();
    const bool enabled = w ? w->isEnabled() : a->isEnabled();
    if (what == "visible" && !visible) return fail(s.arg(2) + " is hidden", s.line);
    if (what == "hidden" && visible) return fail(s.arg(2) + " is visible", s.line);
    if (what == "enabled" && !enabled) return fail(s.arg(2) + " is disabled", s.line);
    if (what == "disabled" && enabled) return fail(s.arg(2) + " is enabled", s.line);
}

}  // namespace quill::scenario
