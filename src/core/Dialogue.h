#pragma once
// A rule that needs the user's word part-way (post this payment? print a receipt? which amount?)
// is written as a Dialogue. Where it needs an answer it hands the question back to its caller
// (`co_await Ask(...)`), and goes on with the typed answer the caller gives it; it never shows
// anything itself. A window runs it through its Ui (RunDialogue), which shows each question and
// gives the answer back; a test gives the answers as data (tests/support/Answers.h). A rule that
// calls another rule that asks simply awaits it (`co_await OtherRule(...)`): the inner rule's
// questions reach the same caller.
//
// Besides questions, a dialogue hands back the few other things a rule once did to the screen
// itself: a beep before a warning, the busy pointer on and off, the busy window up, its bar
// moved and down again, a help topic to show, and a moment for the window system to draw during
// a long run. They carry no answer. The busy window and help topics are the program's own
// windows: a window runs a dialogue that has them through its RunState (core/RunDialogue.h).
//
// Writing one: the function returns Dialogue<T> (Dialogue<> for none) and uses co_return. Keep
// each co_await a statement of its own or the initializer of a variable
// (`const Reply r = co_await Ask(...);`): the compiler we build with is not reliable with
// co_await inside larger expressions that hold temporaries. Nor may the awaited call hold a
// braced temporary (`Entry{...}`, `{...}`, `JoinLines({...})`) or an object made by `?:`
// (`a ? text : std::string()`): it is destroyed twice. Name it first
// (`const std::string text = JoinLines({...}); co_await Ask(text, ...);`).
#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/Ui.h"

namespace quill {

// A message box's answer, typed. The values are the boxes' own (1 OK ... 7 No).
enum class Reply : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What a dialogue hands back to its caller when it stops part-way.
struct Prompt {
    enum class Kind { Box, Input, Beep, BusyOn, BusyOff, Yield, BusyWindowUp, BusyWindowProgress, BusyWindowDown, Help };
    Kind kind = Kind::Box;
    MessageBoxRequest box;          // Box: the question or notice, its buttons and default
    std::string inputPrompt;        // Input: the prompt, title, default text, and whether typing is hidden
    std::string inputTitle;
    std::string inputDefault;
    bool masked = false;
    int progressMin = 0;            // BusyWindowProgress: the bar's range and where it stands
    int progressMax = 0;
    int progressValue = 0;
    int helpFirstLine = 0;          // Help: the help file's lines, the window's title, and where its
    int helpLastLine = 0;           // top and left edges go in twips (-1 keeps its own placement)
    std::string helpTitle;
    int helpTop = -1;
    int helpLeft = -1;

    bool isBox() const { return kind == Kind::Box; }
    bool isInput() const { return kind == Kind::Input; }
};

// The caller's answer to a prompt: the button pressed (Box), the text typed or nothing when
// cancelled (Input). Beep, busy and yield prompts take no answer.
struct PromptAnswer {
    Reply reply = Reply::OK;
    std::optional<std::string> text;
};

template <class T = void>
class Dialogue;

namespace dialogue_detail {

// Shared by a dialogue and every dialogue it awaits: where the innermost one waits, what it asks,
// and the answer it is given.
struct Channel {
    std::coroutine_handle<> waiting;
    Prompt prompt;
    PromptAnswer answer;
    bool asking = false;
};

struct PromiseBase {
    Channel own;
    Channel* channel = &own;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Dialogue<T> get_return_object();
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T take() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Dialogue<void> get_return_object();
    void return_void() {}
    void take() {
        if (error) std::rethrow_exception(error);
    }
};

// Awaited inside a dialogue: hands a prompt to the caller and comes back with its answer.
struct PromptAwaiter {
    Prompt prompt;
    Channel* channel = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        channel = h.promise().channel;
        channel->prompt = std::move(prompt);
        channel->asking = true;
        channel->waiting = h;
    }
    const PromptAnswer& answer() const { return channel->answer; }
};

struct ReplyAwaiter : PromptAwaiter {
    Reply await_resume() const { return answer().reply; }
};
struct TextAwaiter : PromptAwaiter {
    std::optional<std::string> await_resume() const { return answer().text; }
};
struct NoAnswerAwaiter : PromptAwaiter {
    void await_resume() const noexcept {}
};

}  // namespace dialogue_detail

template <class T>
class [[nodiscard]] Dialogue {
public:
    using promise_type = dialogue_detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Dialogue(Handle h) : handle_(h) {}
    Dialogue(Dialogue&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Dialogue& operator=(Dialogue&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;
    ~Dialogue() {
        if (handle_) handle_.destroy();
    }

    // Driving a dialogue from outside: start() runs it to its first prompt, answer() gives that
    // prompt its answer and runs on to the next. Each returns the prompt now waiting, or nullptr
    // when the dialogue has ended (then result() gives its value or throws what it threw).
    const Prompt* start() {
        auto& ch = *handle_.promise().channel;
        ch.asking = false;
        handle_.resume();
        return current();
    }
    const Prompt* answer(PromptAnswer a) {
        auto& ch = *handle_.promise().channel;
        ch.answer = std::move(a);
        ch.asking = false;
        auto waiting = ch.waiting;
        waiting.resume();
        return current();
    }
    bool done() const { return handle_.done(); }
    T result() { return handle_.promise().take(); }

    // Awaiting a dialogue inside another: its prompts go to the same caller, and the await gives
    // its result (or throws what it threw).
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept {
        auto& inner = handle_.promise();
        inner.channel = outer.promise().channel;
        inner.continuation = outer;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

private:
    const Prompt* current() const {
        const auto& ch = *handle_.promise().channel;
        return (!handle_.done() && ch.asking) ? &ch.prompt : nullptr;
    }
    Handle handle_;
};

namespace dialogue_detail {
template <class T>
Dialogue<T> Promise<T>::get_return_object() {
    return Dialogue<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Dialogue<void> Promise<void>::get_return_object() {
    return Dialogue<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace dialogue_detail

// --- What a rule awaits ---------------------------------------------------------------------

// A message box: a question (its answer decides what follows) or a notice (OK only; the answer
// may be ignored).
inline dialogue_detail::ReplyAwaiter Ask(MessageBoxRequest box) {
    dialogue_detail::ReplyAwaiter a;
    a.prompt.kind = Prompt::Kind::Box;
    a.prompt.box = std::move(box);
    return a;
}
inline dialogue_detail::ReplyAwaiter Ask(std::string text, MsgButtons buttons, MsgIcon icon, std::string title,
                                         int defaultButton = 1) {
    return Ask(MessageBoxRequest{std::move(text), std::move(title), buttons, icon, defaultButton});
}
// An input box: the text typed, or nothing when cancelled.
inline dialogue_detail::TextAwaiter AskText(std::string prompt, std::string title, std::string defaultText = {},
                                            bool masked = false) {
    dialogue_detail::TextAwaiter a;
    a.prompt.kind = Prompt::Kind::Input;
    a.prompt.inputPrompt = std::move(prompt);
    a.prompt.inputTitle = std::move(title);
    a.prompt.inputDefault = std::move(defaultText);
    a.prompt.masked = masked;
    return a;
}
inline dialogue_detail::NoAnswerAwaiter Signal(Prompt::Kind kind) {
    dialogue_detail::NoAnswerAwaiter a;
    a.prompt.kind = kind;
    return a;
}
inline dialogue_detail::NoAnswerAwaiter Beep() { return Signal(Prompt::Kind::Beep); }
inline dialogue_detail::NoAnswerAwaiter BusyOn() { return Signal(Prompt::Kind::BusyOn); }
inline dialogue_detail::NoAnswerAwaiter BusyOff() { return Signal(Prompt::Kind::BusyOff); }
inline dialogue_detail::NoAnswerAwaiter YieldToWindows() { return Signal(Prompt::Kind::Yield); }
// The busy window (with its bar) up, its bar set to value in min..max, and down again.
inline dialogue_detail::NoAnswerAwaiter BusyWindowUp() { return Signal(Prompt::Kind::BusyWindowUp); }
inline dialogue_detail::NoAnswerAwaiter BusyWindowDown() { return Signal(Prompt::Kind::BusyWindowDown); }
inline dialogue_detail::NoAnswerAwaiter BusyWindowProgress(int min, int max, int value) {
    dialogue_detail::NoAnswerAwaiter a;
    a.prompt.kind = Prompt::Kind::BusyWindowProgress;
    a.prompt.progressMin = min;
    a.prompt.progressMax = max;
    a.prompt.progressValue = value;
    return a;
}
// A help topic: lines firstLine..lastLine of the help file under title, its window's top and
// left edges in twips (-1 keeps the window's own placement).
inline dialogue_detail::NoAnswerAwaiter HelpTopic(int firstLine, int lastLine, std::string title, int top = -1,
                                                  int left = -1) {
    dialogue_detail::NoAnswerAwaiter a;
    a.prompt.kind = Prompt::Kind::Help;
    a.prompt.helpFirstLine = firstLine;
    a.prompt.helpLastLine = lastLine;
    a.prompt.helpTitle = std::move(title);
    a.prompt.helpTop = top;
    a.prompt.helpLeft = left;
    return a;
}

// --- Running one ----------------------------------------------------------------------------

// What the Ui does with one prompt, and the answer that comes back.
inline PromptAnswer AnswerThroughUi(const Prompt& p, Ui& ui) {
    PromptAnswer a;
    switch (p.kind) {
    case Prompt::Kind::Box: a.reply = static_cast<Reply>(ui.messageBox(p.box)); break;
    case Prompt::Kind::Input:
        a.text = ui.inputBox(p.inputPrompt, p.inputTitle, p.inputDefault, p.masked);
        a.reply = a.text ? Reply::OK : Reply::Cancel;
        break;
    case Prompt::Kind::Beep: ui.beep(); break;
    case Prompt::Kind::BusyOn: ui.setBusy(true); break;
    case Prompt::Kind::BusyOff: ui.setBusy(false); break;
    case Prompt::Kind::Yield: ui.yield(); break;
    // The busy window and help are the program's windows, not the Ui's: a Ui alone has none.
    case Prompt::Kind::BusyWindowUp:
    case Prompt::Kind::BusyWindowProgress:
    case Prompt::Kind::BusyWindowDown:
    case Prompt::Kind::Help: break;
    }
    return a;
}

// Runs a dialogue to its end through a Ui (a window's, or the scripted one of window tests):
// every question shown and answered there, every beep sounded. Gives the dialogue's result.
template <class T>
T RunDialogue(Dialogue<T> d, Ui& ui) {
    for (const Prompt* p = d.start(); p; p = d.answer(AnswerThroughUi(*p, ui))) {
    }
    return d.result();
}

}  // namespace quill
