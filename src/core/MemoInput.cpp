/*
 * Holds memo and message text to the length its caller's kind allows and converts line breaks
 * between the editor's form and the kept form. The constructor fixes the limit, and each edit is
 * then measured by KeptLength, so the limit applies to the text as saved. E-mail messages also
 * pass through a file in the location folder, written on saving and read back by LastMessage.
 */
#include "core/MemoInput.h"

#include "common/Files.h"

namespace quill {

MemoInput::MemoInput(std::string callerKind) : mode_(std::move(callerKind)) {
    if (mode_ == "S" || mode_ == "F") maxLength_ = 298;
    else if (mode_ == "C") maxLength_ = 140;
}

std::string MemoInput::startText(const std::string& memo) const { return mode_ == "C" ? std::string() : memo; }

std::size_t MemoInput::KeptLength(const std::string& editorText) {
    std::size_t n = 0;
    for (char c : editorText) n += c == '\n' ? 2 : 1;
    return n;
}

// Nothing is erased until the loop has shown that enough text lies before the cursor, so the
// fallback starts from the whole text.
MemoInput::Edit MemoInput::limit(const std::string& text, std::size_t cursor) const {
    Edit e{text, std::min(cursor, text.size()), false};
    if (maxLength_ <= 0) return e;
    const std::size_t length = KeptLength(text);
    if (length <= static_cast<std::size_t>(maxLength_)) return e;
    const std::size_t excess = length - static_cast<std::size_t>(maxLength_);
    e.changed = true;
    std::size_t cut = 0, removed = 0;
    // A line feed frees two, so the result can end one under the limit: with an excess of 1 and a
    // line feed before the cursor, removed becomes 2.
    while (removed < excess && cut < e.cursor) {
        removed += text[e.cursor - cut - 1] == '\n' ? 2 : 1;
        ++cut;
    }
    if (removed >= excess) {
        e.text.erase(e.cursor - cut, cut);
        e.cursor -= cut;
        return e;
    }
    while (KeptLength(e.text) > static_cast<std::size_t>(maxLength_)) e.text.pop_back();
    e.cursor = e.text.size();
    return e;
}

bool MemoInput::keepAsLastMessage(const std::filesystem::path& locationFolder, const std::string& kept) const {
    if (!isEmailMessage()) return true;
    return WriteFileAtomic(FindNoCasePath(locationFolder, LastMessageFileName), kept);
}

std::string MemoInput::Kept(const std::string& editorText) {
    std::string out;
    for (char c : editorText) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

std::string MemoInput::EditorText(const std::string& kept) {
    std::string s;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // CR LF and a lone CR both become one line feed.
        if (kept[i] == '\r') {
            s += '\n';
            if (i + 1 < kept.size() && kept[i + 1] == '\n') ++i;
        } else {
            s += kept[i];
        }
    }
    return s;
}

std::string MemoInput::LastMessage(const std::filesystem::path& locationFolder) {
    const auto path = FindNoCasePath(locationFolder, LastMessageFileName);
    TouchFile(path);
    std::string text;
    if (auto bytes = ReadWholeFile(path))
        for (const auto& line : SplitLines(*bytes)) text += line + "\r\n";
    return text;
}

}  // namespace quill
