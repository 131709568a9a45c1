#pragma once
// The memo and message editor's rules (frmInput) without the window. The caller's kind picks
// the mode: "S"/"F" an account memo of at most 298 characters, "C" a record-card message of at
// most 140 that starts empty, "E" an e-mail message with no limit that offers the last saved
// message, anything else free text with no limit. Lengths count the text as it is kept, where
// a line break is CR LF (two characters).
#include <cstddef>
#include <filesystem>
#include <string>

namespace quill {

inline constexpr const char* LastMessageFileName = "LastE-MailMessage.txt";

class MemoInput {
public:
    explicit MemoInput(std::string callerKind);

    const std::string& mode() const { return mode_; }
    int maxLength() const { return maxLength_; }   // 0 = none
    bool isEmailMessage() const { return mode_ == "E"; }

    // The text the editor starts with: the memo handed over; empty for a record-card message.
    std::string startText(const std::string& memo) const;

    // An edit held to the limit. `text` is the editor's text (line feeds between lines) and
    // `cursor` the position just after what was entered. What was entered beyond the limit is
    // taken off again before the cursor, as a length-limited box refuses it; when there is not
    // enough before the cursor, the end of the text goes and the cursor moves to the end.
    struct Edit {
        std::string text;
        std::size_t cursor = 0;
        bool changed = false;
    };
    Edit limit(const std::string& text, std::size_t cursor) const;

    // Saving: only an e-mail message becomes the message offered for the next bulk e-mail (in
    // the location folder). False when that file could not be written.
    bool keepAsLastMessage(const std::filesystem::path& locationFolder, const std::string& kept) const;

    // The editor's text as it is kept (CR LF line breaks), and back.
    static std::string Kept(const std::string& editorText);
    static std::string EditorText(const std::string& kept);
    // The length as kept: a line break counts two.
    static std::size_t KeptLength(const std::string& editorText);
    // The last saved e-mail message, each line ended by CR LF; the file is created when missing.
    static std::string LastMessage(const std::filesystem::path& locationFolder);

private:
    std::string mode_;
    int maxLength_ = 0;
};

}  // namespace quill
