#pragma once
// A scenario script: one step per line, words separated by blanks, texts in double quotes
// (\" and \\ inside them), '#' starting a comment line. See the README's "Testing" section.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/DateTime.h"

namespace quill::scenario {

struct Word {
    std::string text;       // UTF-8
    bool quoted = false;
};

struct Step {
    int line = 0;                    // line number in the script
    std::string verb;                // click, type, set, pick, dblclick, check, uncheck, key,
                                     // answer, input, expect, clock, wait, panel, heading, tab,
                                     // open, rightclick, copy, remove, readonly, restart
    std::vector<Word> args;
    std::string source;              // the line as written, for the transcript

    const std::string& arg(std::size_t i) const { return args.at(i).text; }
    bool isBoxAnswer() const { return verb == "answer" || verb == "input"; }
    // Steps about the program folder and the program's end: they wait for the program to
    // have ended (copy, remove, readonly, restart, expect ended).
    bool needsEnd() const;
    // Steps that can still run once the program has ended (the ones above, the clock, and
    // the expectations about boxes, files, printouts and the clipboard).
    bool worksAfterEnd() const;
};

struct Script {
    enum class Mode { None, Program, Window };
    Mode mode = Mode::None;
    std::string windowName;          // for Mode::Window
    std::optional<DateTime> clock;   // the clock line before the first step
    // "printer pdf" before the first step: the program prints through its real printer layer
    // as on a machine without a printer (a PDF per job in the location's "Printouts" folder);
    // `expect printed` then reads the text of the last PDF.
    bool pdfPrinter = false;
    // copy, remove and readonly lines before the first step: the program folder made ready
    // before the program starts (a fixture is relative to the script, a path to the program
    // folder).
    std::vector<Step> setup;
    std::vector<Step> steps;
};

// Reads and checks a script; on a syntax error returns nullopt with "line N: reason" in *error.
std::optional<Script> ParseScript(const std::string& text, std::string* error);
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error);

// "2026-12-16 10:15:00" (seconds optional).
std::optional<DateTime> ParseClock(const std::string& date, const std::string& time);

}  // namespace quill::scenario
