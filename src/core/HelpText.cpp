/*
 * Builds the numbered help file from a folder of text tables. ReadTable feeds the sorted files one
 * by one to ReadFile, which collects topics, pieces of text and a running list of problems in one
 * Table. Check then compares the pieces with each other and with the topics, adding to the same
 * list. AssembleHelpFile lays the pieces on their lines only when that list is empty, while
 * ReadHelpTopics stops after reading and so reports no layout problems.
 */
#include "core/HelpText.h"

#include <algorithm>
#include <map>

#include "common/Files.h"
#include "common/Text1252.h"

namespace quill {

namespace {

struct Piece {
    int start = 0;
    std::vector<std::string> lines;
    std::string where;        // file:line of its header, for messages
};

struct Table {
    std::vector<HelpTopicEntry> topics;
    std::vector<Piece> pieces;
    std::string problems;
};

void Problem(Table& t, const std::string& where, const std::string& what) {
    t.problems += where + ": " + what + "\n";
}

// Takes "778-802" with blanks allowed around either number. Both numbers must use up their whole
// text, so "778x-802" fails, as do a first line below 1 and a last line before the first. An empty
// or too large number makes stoi throw, which also gives false.
bool ParseRange(const std::string& s, int& a, int& b) {
    auto dash = s.find('-');
    if (dash == std::string::npos) return false;
    try {
        std::size_t n1 = 0, n2 = 0;
        std::string l = Trim(s.substr(0, dash)), r = Trim(s.substr(dash + 1));
        a = std::stoi(l, &n1);
        b = std::stoi(r, &n2);
        return n1 == l.size() && n2 == r.size() && a >= 1 && b >= a;
    } catch (...) {
        return false;
    }
}

void ReadFile(Table& t, const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        Problem(t, file.filename().string(), "can't be read");
        return;
    }
    const std::string name = file.filename().string();
    // This points into t.pieces, and a push_back may move the elements, so it is set again after
    // each push_back and cleared at each header.
    Piece* open = nullptr;       // the piece text lines go to
    int pendingFirst = 0;        // first line of the headers just read, waiting for their text
    bool headersWaiting = false;
    std::string headerWhere;
    int n = 0;
    for (const std::string& raw : SplitLines(*bytes)) {
        ++n;
        const std::string where = name + ":" + std::to_string(n);
        // The line number n has already been counted, so messages after a comment still name the
        // right line.
        if (raw.rfind("#", 0) == 0) continue;
        if (raw.rfind("==", 0) == 0) {
            auto bar = raw.find('|');
            int a = 0, b = 0;
            if (bar == std::string::npos || !ParseRange(raw.substr(2, bar - 2), a, b)) {
                Problem(t, where, "header is not \"== first-last | Title\"");
                open = nullptr;
                continue;
            }
            // Only one blank after the bar is dropped; further ones belong to the title.
            std::string title = raw.substr(bar + 1);
            if (!title.empty() && title[0] == ' ') title.erase(0, 1);
            t.topics.push_back({a, b, title});
            if (headersWaiting) {
                // The topic has been stored already, so the list of topics stays complete even
                // when the headers disagree.
                if (a != pendingFirst) Problem(t, where, "topics sharing a text must start on the same line");
            } else {
                headersWaiting = true;
                pendingFirst = a;
                headerWhere = where;
            }
            open = nullptr;
            continue;
        }
        if (raw.rfind("+=", 0) == 0) {
            headersWaiting = false;   // a topic left without text is reported by the check
            int line = 0;
            try {
                line = std::stoi(Trim(raw.substr(2)));
            } catch (...) {
                line = 0;
            }
            if (line < 1) {
                Problem(t, where, "\"+=\" needs a line number");
                open = nullptr;
                continue;
            }
            t.pieces.push_back({line, {}, where});
            open = &t.pieces.back();
            continue;
        }
        // A text line.
        std::string text = RTrim(raw);
        // The cut is made in raw, not in the trimmed text, to keep the blanks before the bar:
        // "Total:   |" becomes "Total:   ". The last bar is the one cut, so earlier bars in the
        // line stay.
        if (!text.empty() && text.back() == '|') text = raw.substr(0, raw.rfind('|'));
        // The first line after the headers opens the piece, even a blank one. A blank line right
        // under a header therefore takes up the topic's first line.
        if (headersWaiting) {
            t.pieces.push_back({pendingFirst, {}, headerWhere});
            open = &t.pieces.back();
            headersWaiting = false;
        }
        // Blank lines outside a piece are spacing between entries and pass without a message.
        if (!open) {
            if (!Trim(text).empty()) Problem(t, where, "text outside any topic");
            continue;
        }
        open->lines.push_back(Utf8ToCp1252(text));
    }
}

Table ReadTable(const std::filesystem::path& dir) {
    Table t;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // A folder that can't be opened sets ec and gives no entries, so both cases end in the same
    // message.
    if (ec || files.empty()) {
        Problem(t, dir.string(), "no topic table (*.txt) found");
        return t;
    }
    // Directory order is not fixed, so sorting makes the order of topics and messages the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) ReadFile(t, f);
    // Blank lines at the end of a piece are only spacing in the table.
    for (auto& p : t.pieces)
        while (!p.lines.empty() && Trim(p.lines.back()).empty()) p.lines.pop_back();
    return t;
}

std::string Describe(const HelpTopicEntry& e) {
    return "\"" + e.title + "\" (" + std::to_string(e.first) + "-" + std::to_string(e.last) + ")";
}

// Holds pointers into t.pieces, which stay good because only t.problems grows here. Pieces without
// text are reported once and left out of the later comparisons.
void Check(Table& t) {
    std::vector<const Piece*> byStart;
    for (const auto& p : t.pieces) {
        if (p.lines.empty()) {
            Problem(t, p.where, "no text");
            continue;
        }
        byStart.push_back(&p);
    }
    std::sort(byStart.begin(), byStart.end(), [](const Piece* a, const Piece* b) { return a->start < b->start; });
    // With the pieces sorted by start, any overlap shows up between at least one pair of
    // neighbours, so comparing neighbours is enough to detect it.
    for (std::size_t i = 0; i + 1 < byStart.size(); ++i) {
        const Piece& a = *byStart[i];
        const int end = a.start + static_cast<int>(a.lines.size()) - 1;
        if (end >= byStart[i + 1]->start)
            Problem(t, a.where,
                    "text runs to line " + std::to_string(end) + ", into the text at line " +
                        std::to_string(byStart[i + 1]->start) + " (" + byStart[i + 1]->where + ")");
    }
    for (const Piece* p : byStart) {
        const int end = p->start + static_cast<int>(p->lines.size()) - 1;
        bool inTopic = false;
        for (const auto& e : t.topics) {
            // Topics may overlap, so the piece is held against every topic that contains its first
            // line, not just the first one found.
            if (p->start < e.first || p->start > e.last) continue;
            inTopic = true;
            if (end > e.last)
                Problem(t, p->where,
                        "text runs to line " + std::to_string(end) + ", past the end of " + Describe(e) + " by " +
                            std::to_string(end - e.last) + " line(s)");
        }
        if (!inTopic) Problem(t, p->where, "text at line " + std::to_string(p->start) + " lies in no topic");
    }
    for (const auto& e : t.topics) {
        bool starts = std::any_of(byStart.begin(), byStart.end(), [&](const Piece* p) { return p->start == e.first; });
        if (!starts) Problem(t, "topic " + Describe(e), "no text starts at its first line");
    }
}

}  // namespace

std::vector<HelpTopicEntry> ReadHelpTopics(const std::filesystem::path& helpSourceDir, std::string* error) {
    Table t = ReadTable(helpSourceDir);
    if (error) *error = t.problems;
    return t.topics;
}

bool AssembleHelpFile(const std::filesystem::path& helpSourceDir, const std::filesystem::path& outFile,
                      std::string* error) {
    Table t = ReadTable(helpSourceDir);
    Check(t);
    if (!t.problems.empty()) {
        if (error) *error = t.problems;
        return false;
    }
    // The file is as long as the furthest line any topic or piece reaches, which keeps the index
    // p.start - 1 + i inside the vector below. Lines start out empty, so gaps need no filling.
    int total = 0;
    for (const auto& e : t.topics) total = std::max(total, e.last);
    for (const auto& p : t.pieces) total = std::max(total, p.start + static_cast<int>(p.lines.size()) - 1);
    std::vector<std::string> lines(static_cast<std::size_t>(total));
    for (const auto& p : t.pieces)
        for (std::size_t i = 0; i < p.lines.size(); ++i) lines[static_cast<std::size_t>(p.start - 1) + i] = p.lines[i];
    if (!WriteFileAtomic(outFile, JoinLinesCrLf(lines))) {
        if (error) *error = "can't write " + outFile.string();
        return false;
    }
    if (error) error->clear();
    return true;
}

}  // namespace quill
