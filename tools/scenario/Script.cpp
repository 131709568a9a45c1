#include "Script.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace quill::scenario {

namespace {

bool Tokenize(const std::string& line, std::vector<Word>& out, std::string& why) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Word w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w.text += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    w.text += d;
                }
            }
            if (!closed) {
                why = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
        }
        out.push_back(std::move(w));
    }
    return true;
}

bool IsInt(const Word& w) {
    if (w.quoted || w.text.empty()) return false;
    std::size_t i = w.text[0] == '-' ? 1 : 0;
    if (i == w.text.size()) return false;
    for (; i < w.text.size(); ++i)
        if (w.text[i] < '0' || w.text[i] > '9') return false;
    return true;
}

// Checks the words a verb takes; returns a reason when they are wrong.
std::string CheckStep(const Step& s) {
    const auto n = s.args.size();
    auto bare = [&](std::size_t i) { return i < n && !s.args[i].quoted; };
    const std::string& v = s.verb;
    if (v == "click" || v == "check" || v == "uncheck")
        return n == 2 && bare(0) && bare(1) ? "" : v + " takes a window and a control";
    if (v == "type" || v == "set")
        return n == 3 && bare(0) && bare(1) && s.args[2].quoted ? "" : v + " takes a window, a control and a quoted text";
    if (v == "pick" || v == "dblclick")
        return n == 3 && bare(0) && bare(1) && (s.args[2].quoted || IsInt(s.args[2]))
                   ? "" : v + " takes a window, a control and an item number or quoted item text";
    if (v == "key") return n == 2 && bare(0) && bare(1) ? "" : "key takes a window and a key such as Escape or Ctrl+W";
    if (v == "answer")
        return (n == 1 || (n == 2 && s.args[1].quoted)) && IsInt(s.args[0]) ? "" : "answer takes a button number and an optional quoted title";
    if (v == "input")
        return (n == 1 || (n == 2 && s.args[1].quoted)) && (s.args[0].quoted || s.args[0].text == "cancel")
                   ? "" : "input takes a quoted text or cancel, and an optional quoted title";
    if (v == "wait")
        return n == 1 && IsInt(s.args[0]) && std::stoi(s.args[0].text) >= 1 && std::stoi(s.args[0].text) <= 30
                   ? "" : "wait takes whole seconds, 1 to 30";
    if (v == "clock")
        return n >= 1 && n <= 2 && ParseClock(s.args[0].text, n > 1 ? s.args[1].text : "00:00:00")
                   ? "" : "clock takes a date yyyy-mm-dd and a time hh:mm:ss";
    if (v == "expect") {
        if (n == 0) return "expect needs what to check";
        const std::string& what = s.args[0].text;
        if (what == "box") return n >= 2 && s.args[1].quoted ? "" : "expect box takes a quoted title, then optional icon and buttons";
        if (what == "text" || what == "printed" || what == "clipboard")
            return n == 2 && s.args[1].quoted ? "" : "expect " + what + " takes a quoted text";
        if (what == "label") return n == 4 && s.args[3].quoted ? "" : "expect label takes a window, a control and a quoted text";
        if (what == "visible" || what == "hidden" || what == "enabled" || what == "disabled")
            return n == 3 ? "" : "expect " + what + " takes a window and a control";
        if (what == "window")
            return n == 3 && (s.args[2].text == "shown" || s.args[2].text == "closed") ? "" : "expect window takes a window and shown or closed";
        if (what == "file")
            return n == 3 && (s.args[2].text == "exists" || s.args[2].text == "missing") ? "" : "expect file takes a path and exists or missing";
        return "unknown expectation \"" + what + "\"";
    }
    return "unknown step \"" + v + "\"";
}

}  // namespace

std::optional<DateTime> ParseClock(const std::string& date, const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) != 3) return std::nullopt;
    int got = std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &h, &mi, &sec, &tail);
    if (got != 2 && got != 3) return std::nullopt;
    if (!IsValidYmd(y, mo, d) || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
    return DateTime::fromYmdHms(y, mo, d, h, mi, sec);
}

std::optional<Script> ParseScript(const std::string& text, std::string* error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<Script> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Word> words;
        std::string why;
        if (!Tokenize(line, words, why)) return fail(why);
        if (words.empty() || (!words[0].quoted && words[0].text[0] == '#')) continue;
        Step s;
        s.line = number;
        s.verb = words[0].text;
        s.args.assign(words.begin() + 1, words.end());
        s.source = line;
        while (!s.source.empty() && (s.source.front() == ' ' || s.source.front() == '\t')) s.source.erase(0, 1);

        if (s.verb == "program" || s.verb == "window") {
            if (script.mode != Script::Mode::None) return fail("the script names what to run twice");
            if (!script.steps.empty()) return fail("\"" + s.verb + "\" must come before the first step");
            if (s.verb == "program") {
                if (!s.args.empty()) return fail("program takes nothing more");
                script.mode = Script::Mode::Program;
            } else {
                if (s.args.size() != 1) return fail("window takes the name of a built-in test window");
                script.mode = Script::Mode::Window;
                script.windowName = s.args[0].text;
            }
            continue;
        }
        if (s.verb == "copy") {
            if (!script.steps.empty()) return fail("copy must come before the first step");
            if (s.args.size() != 2 || !s.args[0].quoted || !s.args[1].quoted)
                return fail("copy takes a quoted fixture file and a quoted path in the program folder");
            script.copies.emplace_back(s.args[0].text, s.args[1].text);
            continue;
        }
        if (std::string why2 = CheckStep(s); !why2.empty()) return fail(why2);
        if (s.verb == "clock" && script.steps.empty()) {
            script.clock = ParseClock(s.args[0].text, s.args.size() > 1 ? s.args[1].text : "00:00:00");
            continue;
        }
        script.steps.push_back(std::move(s));
    }
    if (script.mode == Script::Mode::None) {
        number = 0;
        return fail("the script must say \"program\" or \"window <name>\"");
    }
    return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), error);
}

}  // namespace quill::scenario
