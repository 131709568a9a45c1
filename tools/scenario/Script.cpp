/*
 * Turns the text of a scenario script into a checked Script, or into one message about the first
 * thing wrong with it. LoadScript reads the file and hands the text to ParseScript, which goes
 * line by line: Tokenize splits the line into words, CheckStep (with CheckExpect for `expect`)
 * tests how many there are and of what kind, and the line then sets a field of the Script or joins
 * its setup or its steps. Only the form is tested, so a window or control that does not exist
 * passes here. The two Step methods at work after parsing tell which steps wait for, or can
 * outlive, the program's end.
 */
#include "Script.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace quill::scenario {

namespace {

// Appends the words of one line to out. On failure it returns false with the reason in why, and
// out may already hold the words before the bad one. Each word remembers whether it was quoted,
// because the checks below tell a number or a name from a text by that alone: 12 is a number, "12"
// is a text.
bool Tokenize(const std::string& line, std::vector<Word>& out, std::string& why) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Word w;
        // A quote opens a text only at the start of a word; inside a bare word it is an ordinary
        // character. The closing quote ends the word even with no blank after it, so "a"b gives
        // two words, a and b.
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
        // Reached for an empty quoted text too, so "" counts as a word and can stand where a text
        // is required.
        out.push_back(std::move(w));
    }
    return true;
}

// True for a bare word of decimal digits with an optional leading minus. A lone "-", a plus sign
// and anything quoted are refused.
bool IsInt(const Word& w) {
    if (w.quoted || w.text.empty()) return false;
    std::size_t i = w.text[0] == '-' ? 1 : 0;
    if (i == w.text.size()) return false;
    for (; i < w.text.size(); ++i)
        if (w.text[i] < '0' || w.text[i] > '9') return false;
    return true;
}

// An item of a list or grid is named either by its number or by its quoted text; a bare word that
// is no number is neither.
bool IsItem(const Word& w) { return w.quoted || IsInt(w); }

// The cast matters for UTF-8 bytes above 127: where char is signed they are negative, and isxdigit
// is undefined for those. The empty text is not hexadecimal.
bool IsHex(const std::string& t) {
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return !t.empty();
}

// `expect box/text/lines/default` may name a box of the run by its number (1 = the first);
// returns where the remaining words start.
std::size_t AfterBoxNumber(const Step& s) { return s.args.size() > 1 && IsInt(s.args[1]) ? 2 : 1; }

// Checks the words after `expect`, where args[0] says what is checked; the caller has made sure it
// is there. Returns "" when the form is right, otherwise the usage message. The quoted and bare
// helpers give false for a position past the end, so a missing word fails like a word of the wrong
// kind.
std::string CheckExpect(const Step& s) {
    const auto n = s.args.size();
    auto quoted = [&](std::size_t i) { return i < n && s.args[i].quoted; };
    auto bare = [&](std::size_t i) { return i < n && !s.args[i].quoted; };
    auto allQuoted = [&](std::size_t from) {
        for (std::size_t i = from; i < n; ++i)
            if (!s.args[i].quoted) return false;
        return true;
    };
    const std::string& what = s.args[0].text;
    if (what == "box") {
        // In `expect box 2 "Save"` the title is at position 2, in `expect box "Save"` at position
        // 1. The words after the title are not looked at here.
        const std::size_t i = AfterBoxNumber(s);
        return quoted(i) ? "" : "expect box takes an optional box number, a quoted title, then optional icon and buttons";
    }
    if (what == "text") {
        const std::size_t i = AfterBoxNumber(s);
        return n == i + 1 && quoted(i) ? "" : "expect text takes an optional box number and a quoted text";
    }
    if (what == "lines")
        return allQuoted(AfterBoxNumber(s)) ? "" : "expect lines takes an optional box number and the box's lines, each quoted";
    if (what == "default")
        return (n == 2 && IsInt(s.args[1])) || (n == 3 && IsInt(s.args[1]) && IsInt(s.args[2]))
                   ? "" : "expect default takes an optional box number and a button number (1 OK, 2 Cancel, 6 Yes, 7 No...)";
    if (what == "boxes") return n == 2 && IsInt(s.args[1]) ? "" : "expect boxes takes how many boxes the run has shown";
    if (what == "ended") return n == 1 ? "" : "expect ended takes nothing more";
    // The two special forms of `printed` come before the general one, which would refuse them. A
    // quoted "inside" is not the keyword: it goes on to the general form as a text to look for in
    // the printout.
    if (what == "printed" && n == 2 && !quoted(1) && s.args[1].text == "inside") return "";
    if (what == "printed" && n == 3 && bare(1) && s.args[1].text == "font")
        return quoted(2) ? "" : "expect printed font takes the quoted name of a font the last PDF uses";
    if (what == "page") return n == 3 && IsInt(s.args[1]) && quoted(2) ? "" : "expect page takes a page number and a quoted text";
    if (what == "printed" || what == "clipboard")
        return n == 2 && quoted(1) ? "" : "expect " + what + " takes a quoted text (printed: or inside)";
    if (what == "mails") return n == 2 && IsInt(s.args[1]) ? "" : "expect mails takes how many messages the program has sent";
    if (what == "pages") return n == 2 && IsInt(s.args[1]) ? "" : "expect pages takes how many pages the last print job has";
    if (what == "mail") {
        static const std::set<std::string> parts = {"from", "to", "cc", "replyto", "subject", "line", "attachment"};
        if (n == 2 && (s.args[1].text == "sent" || s.args[1].text == "unsent") && !s.args[1].quoted) return "";
        return n == 3 && bare(1) && parts.count(s.args[1].text) && quoted(2)
                   ? "" : "expect mail takes sent, unsent, or from, to, cc, replyto, subject, line or attachment and a quoted text";
    }
    if (what == "label") return n == 4 && bare(1) && bare(2) && quoted(3) ? "" : "expect label takes a window, a control and a quoted text";
    if (what == "visible" || what == "hidden" || what == "enabled" || what == "disabled")
        return n == 3 ? "" : "expect " + what + " takes a window and a control";
    if (what == "checked" || what == "unchecked")
        return (n == 3 || (n == 4 && IsItem(s.args[3]))) && bare(1) && bare(2)
                   ? "" : "expect " + what + " takes a window, a control and an optional item number or quoted item text";
    if (what == "whole") return n == 2 && bare(1) ? "" : "expect whole takes a window";
    if (what == "window")
        return n == 3 && (s.args[2].text == "shown" || s.args[2].text == "closed") ? "" : "expect window takes a window and shown or closed";
    if (what == "cell")
        return n == 6 && bare(1) && bare(2) && IsInt(s.args[3]) && IsInt(s.args[4]) && quoted(5)
                   ? "" : "expect cell takes a window, a grid, a row, a column and a quoted text";
    if (what == "items")
        return n >= 3 && bare(1) && bare(2) && allQuoted(3) ? "" : "expect items takes a window, a list and its items, each quoted";
    if (what == "panel")
        return n == 4 && bare(1) && IsInt(s.args[2]) && quoted(3) ? "" : "expect panel takes a window, a panel number (1 = the first) and a quoted text";
    if (what == "file") {
        // Stays empty when the word is missing, so a short line falls through to the general usage
        // message at the end.
        const std::string how = n >= 3 ? s.args[2].text : "";
        if (n == 3 && (how == "exists" || how == "missing")) return "";
        if (how == "size") return n == 4 && IsInt(s.args[3]) ? "" : "expect file ... size takes a number of bytes";
        if (how == "line")
            return n == 5 && IsInt(s.args[3]) && std::stoi(s.args[3].text) >= 1 && quoted(4)
                       ? "" : "expect file ... line takes a line number (1 = the first) and a quoted text";
        if (how == "bytes") {
            // Joins the remaining words without their blanks, so 0D0A, "0D 0A" and 0D 0A all
            // become the four digits 0D0A. Two digits make a byte, which is why an odd count such
            // as 0D0 is refused.
            std::string hex;
            for (std::size_t i = 4; i < n; ++i)
                for (char c : s.args[i].text)
                    if (c != ' ') hex += c;
            // The tests run from left to right, so args[3] is read only once n shows that it is
            // there.
            return n >= 5 && IsInt(s.args[3]) && std::stoll(s.args[3].text) >= 0 && IsHex(hex) && hex.size() % 2 == 0
                       ? "" : "expect file ... bytes takes an offset and the bytes in hexadecimal (\"0D 0A\" or 0D0A)";
        }
        return "expect file takes a path and exists, missing, size N, bytes <offset> <hex> or line N \"text\"";
    }
    return "unknown expectation \"" + what + "\"";
}

// Checks the words a verb takes; returns a reason when they are wrong.
std::string CheckStep(const Step& s) {
    const auto n = s.args.size();
    auto bare = [&](std::size_t i) { return i < n && !s.args[i].quoted; };
    const std::string& v = s.verb;
    if (v == "click")
        return n == 2 && bare(0) ? "" : "click takes a window and a control (or a quoted menu caption path)";
    if (v == "mouseclick") return n == 2 && bare(0) && bare(1) ? "" : "mouseclick takes a window and a control";
    if (v == "picture")
        return n == 2 && bare(0) && s.args[1].quoted ? "" : "picture takes a window and a quoted PNG file name";
    if (v == "open")
        return n == 2 && bare(0) ? "" : "open takes a window and a menu (or a quoted menu caption path)";
    if (v == "close") return n == 1 && bare(0) ? "" : "close takes a window";
    if (v == "check" || v == "uncheck")
        return (n == 2 || (n == 3 && IsItem(s.args[2]))) && bare(0) && bare(1)
                   ? "" : v + " takes a window, a control and an optional item number or quoted item text";
    if (v == "type")
        return n == 3 && bare(0) && bare(1) && s.args[2].quoted ? "" : "type takes a window, a control and a quoted text";
    // The count is tested first because args[n - 1] with no words would index far out of range: n
    // is unsigned, and 0 - 1 wraps around. With five words, as in `set Main grid 2 3 "x"`, the two
    // numbers are the row and the column.
    if (v == "set")
        return (n == 3 || (n == 5 && IsInt(s.args[2]) && IsInt(s.args[3]))) && bare(0) && bare(1) && s.args[n - 1].quoted
                   ? "" : "set takes a window, a control and a quoted text (a grid: a row and a column before the text)";
    if (v == "pick")
        return n == 3 && bare(0) && bare(1) && IsItem(s.args[2]) ? "" : "pick takes a window, a control and an item number or quoted item text";
    if (v == "dblclick" || v == "rightclick")
        return (n == 2 || (n == 3 && IsItem(s.args[2]))) && bare(0) && bare(1)
                   ? "" : v + " takes a window, a control and an optional item number or quoted item text";
    if (v == "panel") return n == 2 && bare(0) && IsItem(s.args[1]) ? "" : "panel takes a window and a panel number (1 = the first) or quoted panel text";
    if (v == "heading" || v == "tab")
        return n == 3 && bare(0) && bare(1) && IsItem(s.args[2])
                   ? "" : v + " takes a window, a control and a number (0 = the first) or quoted caption";
    if (v == "key") return n == 2 && bare(0) && bare(1) ? "" : "key takes a window and a key such as Escape or Ctrl+W";
    if (v == "answer")
        return (n == 1 || (n == 2 && s.args[1].quoted)) && IsInt(s.args[0]) ? "" : "answer takes a button number and an optional quoted title";
    // cancel is the only bare word accepted; a reply that is a text must be quoted. The optional
    // second text is the title.
    if (v == "input")
        return (n == 1 || (n == 2 && s.args[1].quoted)) && (s.args[0].quoted || s.args[0].text == "cancel")
                   ? "" : "input takes a quoted text or cancel, and an optional quoted title";
    if (v == "wait")
        return n == 1 && IsInt(s.args[0]) && std::stoi(s.args[0].text) >= 1 && std::stoi(s.args[0].text) <= 30
                   ? "" : "wait takes whole seconds, 1 to 30";
    // ParseClock itself is the test, so a date or time that passes here also parses when it is
    // used later. Without a time the clock stands at midnight.
    if (v == "clock")
        return n >= 1 && n <= 2 && ParseClock(s.args[0].text, n > 1 ? s.args[1].text : "00:00:00")
                   ? "" : "clock takes a date yyyy-mm-dd and a time hh:mm:ss";
    if (v == "copy")
        return n == 2 && s.args[0].quoted && s.args[1].quoted ? "" : "copy takes a quoted fixture file and a quoted path in the program folder";
    if (v == "remove" || v == "readonly") return n == 1 ? "" : v + " takes a path in the program folder";
    if (v == "restart") return n == 0 ? "" : "restart takes nothing more";
    if (v == "printer") return n == 1 && bare(0) && s.args[0].text == "pdf" ? "" : "printer takes pdf";
    if (v == "expect") return n == 0 ? "expect needs what to check" : CheckExpect(s);
    return "unknown step \"" + v + "\"";
}

}  // namespace

// The test for empty args protects args[0] for a Step that was not built by ParseScript, which
// refuses a bare `expect`.
bool Step::needsEnd() const {
    return verb == "copy" || verb == "remove" || verb == "readonly" || verb == "restart" ||
           (verb == "expect" && !args.empty() && args[0].text == "ended");
}

// An `expect` kind missing from the list counts as needing the running program, so a new kind that
// reads only kept results must be added here. `ended` is not in the list because needsEnd already
// covers it.
bool Step::worksAfterEnd() const {
    if (needsEnd() || verb == "clock") return true;
    if (verb != "expect" || args.empty()) return false;
    static const std::set<std::string> offline = {"box", "text", "lines", "default", "boxes", "file", "printed", "pages", "page", "clipboard", "window", "mail", "mails"};
    return offline.count(args[0].text) > 0;
}

// Returns nullopt unless both parts have the right form and lie in range. Field widths are upper
// limits, so single digits such as 9:05 are read too.
std::optional<DateTime> ParseClock(const std::string& date, const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    // The extra %c catches anything left after the day: sscanf returns 3 for 2026-12-16 but 4 for
    // 2026-12-16x, which is refused.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) != 3) return std::nullopt;
    // 10:15 gives 2 and leaves sec at 0, 10:15:00 gives 3, and 10:15:00x gives 4 and is refused.
    int got = std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &h, &mi, &sec, &tail);
    if (got != 2 && got != 3) return std::nullopt;
    // %2d also accepts a sign, so -5:10 reads as hour -5; that is why the lower bounds are tested
    // as well. fromYmdHms is reached only with values that passed.
    if (!IsValidYmd(y, mo, d) || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
    return DateTime::fromYmdHms(y, mo, d, h, mi, sec);
}

// Stops at the first error, so no partly read script is ever returned. The order of lines matters:
// until the first entry in script.steps, lines for the clock, the printer and the program folder
// describe how the run starts; after it they are steps or errors. error may be null, and it is
// left untouched on success.
std::optional<Script> ParseScript(const std::string& text, std::string* error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& why) -> std::optional<Script> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline splits at \n alone, so a file with Windows line ends leaves a \r here, which
        // would otherwise end up in s.source.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and comment lines are not read at all.
        const std::size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first character after the blanks. Later in a line it is
        // an ordinary word or part of one, and is checked as such.
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<Word> words;
        std::string why;
        if (!Tokenize(line, words, why)) return fail(why);
        // A line can still have no words here: the blank test above does not count \r as blank,
        // but Tokenize does. Without this, words[0] below would not exist.
        if (words.empty()) continue;
        Step s;
        s.line = number;
        s.verb = words[0].text;
        s.args.assign(words.begin() + 1, words.end());
        s.source = line;
        while (!s.source.empty() && (s.source.front() == ' ' || s.source.front() == '\t')) s.source.erase(0, 1);

        // These two lines are handled before CheckStep, which does not know them and would call
        // them unknown steps. Exactly one of them is allowed, and since clock, printer and folder
        // lines do not fill script.steps at the start, it may come after those.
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
        // Must come before the branches below: the clock branch reads args[0] without a test of
        // its own, relying on this check.
        if (std::string why2 = CheckStep(s); !why2.empty()) return fail(why2);
        // Before the first step these prepare the folder for the program's start. Once
        // script.steps has an entry, the same verbs are appended as steps, and needsEnd makes them
        // wait for the program to end.
        if ((s.verb == "copy" || s.verb == "remove" || s.verb == "readonly") && script.steps.empty()) {
            script.setup.push_back(std::move(s));
            continue;
        }
        if (s.verb == "restart" && script.steps.empty()) return fail("restart comes after the steps of a run");
        if (s.verb == "printer") {
            // ScenarioMachine picks its printer when it is constructed, so the choice cannot
            // change during a run.
            if (!script.steps.empty()) return fail("printer must come before the first step");
            script.pdfPrinter = true;
            continue;
        }
        // Sets the starting time; a second clock line before the first step replaces the first.
        // After a step, a clock line falls through and becomes a step that moves the clock at that
        // point of the run.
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

// Opens the file in binary so that the text arrives unchanged on every platform; ParseScript deals
// with the \r of Windows line ends. A file that cannot be opened gives a message with its path and
// no line number.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file makes this insertion set the fail bit on ss, but ss.str() still returns an
    // empty text, and ParseScript then reports that nothing names what to run.
    ss << in.rdbuf();
    return ParseScript(ss.str(), error);
}

}  // namespace quill::scenario
