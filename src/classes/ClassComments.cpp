/*
 * Keeps the numbered list of class comments in a quoted text file and copies it into the class
 * state of the run. The file is the master: reading takes the entries in order, and a change
 * rewrites the file whole through WriteClassCommentsFile(). Writing or resetting the file does not
 * touch the copy in the state, so a caller must run LoadClassComments() afterwards;
 * AppendClassComment() does this itself.
 */
#include "classes/ClassComments.h"

#include "common/Files.h"
#include "common/QuotedText.h"
#include "core/RunState.h"
#include "classes/ClassState.h"

namespace quill {

const std::vector<std::string>& DefaultClassComments() {
    static const std::vector<std::string> defaults{" ", "Level 1", "Level 2", "by Audition"};
    return defaults;
}

std::filesystem::path ClassCommentsPath(const std::filesystem::path& dataRoot) {
    return FindNoCasePath(dataRoot, "ClassComments.txt");
}

std::vector<std::string> ReadClassCommentsFile(const std::filesystem::path& dataRoot) {
    std::vector<std::string> out;
    auto text = ReadWholeFile(ClassCommentsPath(dataRoot));
    if (!text) return out;
    QuotedReader r(*text);
    while (!r.atEnd() && static_cast<int>(out.size()) < MaxClassComments) out.push_back(r.next());
    return out;
}

bool WriteClassCommentsFile(const std::filesystem::path& dataRoot, const std::vector<std::string>& comments) {
    std::string text;
    for (const auto& c : comments) text += WriteQuotedLine({QItem(c)});
    return WriteFileAtomic(ClassCommentsPath(dataRoot), text);
}

bool ClassCommentsNeedDefaults(const std::filesystem::path& dataRoot) {
    auto path = ClassCommentsPath(dataRoot);
    // With the error code overloads nothing is thrown. A missing file counts as size 0, and a
    // failed query also answers true.
    std::error_code ec;
    auto size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    return ec || size < 2;
}

bool EnsureClassComments(const std::filesystem::path& dataRoot) {
    if (!ClassCommentsNeedDefaults(dataRoot)) return false;
    return WriteClassCommentsFile(dataRoot, DefaultClassComments());
}

bool ResetClassComments(const std::filesystem::path& dataRoot) {
    return WriteClassCommentsFile(dataRoot, DefaultClassComments());
}

void LoadClassComments(RunState& s) {
    auto list = ReadClassCommentsFile(s.DataRoot);
    // Cleared first so that a list now shorter leaves no old comments behind its end.
    ClassData(s).ClassComments.fill(std::string());
    for (std::size_t i = 0; i < list.size() && i < ClassData(s).ClassComments.size(); ++i) ClassData(s).ClassComments[i] = list[i];
    ClassData(s).ClassCommentCount = static_cast<int>(list.size());
}

std::optional<int> AppendClassComment(RunState& s, const std::string& comment) {
    // The file is read again, not the copy in the state, so the limit and the new index fit what
    // is stored. With four comments held, the new one gets index 4.
    auto list = ReadClassCommentsFile(s.DataRoot);
    if (static_cast<int>(list.size()) >= MaxClassComments) return std::nullopt;
    list.push_back(comment);
    if (!WriteClassCommentsFile(s.DataRoot, list)) return std::nullopt;
    LoadClassComments(s);
    return static_cast<int>(list.size()) - 1;
}

}  // namespace quill
