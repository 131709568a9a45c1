#include "ScriptedUi.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/Text1252.h"

namespace quill::test {

namespace {

const char* kindName(Interaction::Kind k) {
    switch (k) {
        case Interaction::Message: return "message box";
        case Interaction::Input: return "input box";
        case Interaction::Beep: return "beep";
        case Interaction::Modal: return "modal window";
    }
    return "?";
}

// Readable form of a box for failure messages (CR LF shown as line breaks).
std::string shown(const std::string& title, const std::string& text) {
    std::string t = "[" + title + "] " + text;
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        out += t[i];
    }
    return out;
}

void closeWindow(ModalWindow& window) {
    if (auto* d = dynamic_cast<QDialog*>(&window)) d->reject();
    else if (auto* w = dynamic_cast<QWidget*>(&window)) w->close();
}

bool windowOpen(ModalWindow& window) {
    if (auto* w = dynamic_cast<QWidget*>(&window)) return w->isVisible();
    return false;
}

}  // namespace

ScriptedUi::~ScriptedUi() {
    if (failOnLeftover) allUsed();
}

ScriptedUi& ScriptedUi::answer(int button, std::string titleMustBe) {
    Step s;
    s.kind = Interaction::Message;
    s.button = button;
    s.title = std::move(titleMustBe);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedUi& ScriptedUi::type(std::optional<std::string> text, std::string titleMustBe) {
    Step s;
    s.kind = Interaction::Input;
    s.text = std::move(text);
    s.title = std::move(titleMustBe);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedUi& ScriptedUi::onModal(std::string window, std::function<void(ModalWindow&)> act) {
    Step s;
    s.kind = Interaction::Modal;
    s.window = std::move(window);
    s.act = std::move(act);
    script_.push_back(std::move(s));
    return *this;
}

std::vector<Interaction> ScriptedUi::messages() const {
    std::vector<Interaction> out;
    for (const auto& i : log_)
        if (i.kind == Interaction::Message) out.push_back(i);
    return out;
}

int ScriptedUi::beeps() const {
    int n = 0;
    for (const auto& i : log_) n += i.kind == Interaction::Beep;
    return n;
}

std::string ScriptedUi::transcript() const {
    std::string out;
    for (const auto& i : log_) {
        if (i.kind != Interaction::Message && i.kind != Interaction::Input) continue;
        out += "[" + i.title + "] " + i.text + "\n";
    }
    return out;
}

bool ScriptedUi::allUsed() const {
    if (script_.empty()) return true;
    std::string left;
    for (const auto& s : script_) {
        left += std::string("\n  ") + kindName(s.kind);
        if (s.kind == Interaction::Message) left += " answer " + std::to_string(s.button);
        if (s.kind == Interaction::Input) left += s.text ? " \"" + *s.text + "\"" : " (cancel)";
        if (s.kind == Interaction::Modal) left += " " + s.window;
        if (!s.title.empty()) left += " titled [" + s.title + "]";
    }
    ADD_FAILURE() << script_.size() << " scripted step(s) never used:" << left;
    return false;
}

void ScriptedUi::clear() {
    script_.clear();
    log_.clear();
}

int ScriptedUi::messageBox(const MessageBoxRequest& box) {
    Interaction i;
    i.kind = Interaction::Message;
    i.title = box.title;
    i.text = box.text;
    i.buttons = box.buttons;
    i.icon = box.icon;
    i.defaultButton = box.defaultButton;
    if (!script_.empty() && script_.front().kind == Interaction::Message) {
        Step s = std::move(script_.front());
        script_.pop_front();
        if (!s.title.empty()) {
            EXPECT_EQ(s.title, box.title) << "message box " << shown(box.title, box.text);
        }
        i.answer = s.button;
    } else {
        ADD_FAILURE() << "Unexpected message box " << shown(box.title, box.text)
                      << (script_.empty() ? std::string(" (nothing scripted)")
                                          : std::string(" (next scripted: ") + kindName(script_.front().kind) + ")");
        i.answer = AnsOK;
    }
    log_.push_back(i);
    return i.answer;
}

std::optional<std::string> ScriptedUi::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, bool masked) {
    Interaction i;
    i.kind = Interaction::Input;
    i.title = title;
    i.text = prompt;
    i.defaultText = defaultText;
    i.masked = masked;
    if (!script_.empty() && script_.front().kind == Interaction::Input) {
        Step s = std::move(script_.front());
        script_.pop_front();
        if (!s.title.empty()) {
            EXPECT_EQ(s.title, title) << "input box " << shown(title, prompt);
        }
        i.input = s.text;
    } else {
        ADD_FAILURE() << "Unexpected input box " << shown(title, prompt)
                      << (script_.empty() ? std::string(" (nothing scripted)")
                                          : std::string(" (next scripted: ") + kindName(script_.front().kind) + ")");
        i.input = std::nullopt;
    }
    log_.push_back(i);
    return i.input;
}

void ScriptedUi::beep() {
    Interaction i;
    i.kind = Interaction::Beep;
    log_.push_back(i);
}

void ScriptedUi::yield() {}

void ScriptedUi::runModal(ModalWindow& window) {
    Interaction i;
    i.kind = Interaction::Modal;
    i.window = window.modalName();
    log_.push_back(i);
    if (script_.empty() || script_.front().kind != Interaction::Modal || script_.front().window != i.window) {
        ADD_FAILURE() << "Unexpected modal window " << i.window
                      << (script_.empty() ? std::string(" (nothing scripted)")
                                          : std::string(" (next scripted: ") + kindName(script_.front().kind) +
                                                (script_.front().kind == Interaction::Modal ? " " + script_.front().window : "") + ")");
        closeWindow(window);
        return;
    }
    Step s = std::move(script_.front());
    script_.pop_front();
    // Shown (offscreen in tests) so the window's show handling runs and visibility is real.
    auto* widget = dynamic_cast<QWidget*>(&window);
    QPointer<QWidget> alive(widget);
    if (widget) widget->show();
    if (s.act) s.act(window);
    if (widget && !alive) return;   // closed and deleted by its script
    if (windowOpen(window)) {
        ADD_FAILURE() << "Modal window " << i.window << " was left open by its script; closing it";
        closeWindow(window);
    }
}

}  // namespace quill::test
