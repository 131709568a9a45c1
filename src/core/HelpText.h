#pragma once
// The help text file "QS81Help.txt": assembled at build time from the table of help topics in
// data/help, so that every topic sits at the line numbers its callers use.
//
// The table (every *.txt file of the folder, in name order) is plain text:
//   == 778-802 | Entering A Payment       a topic: its lines and title; the text lines that
//   text ...                              follow are laid from its first line on
//   == 944-962 | Deleting Families        headers in a row with the same first line share the
//                                         text that follows (one topic under several titles)
//   += 1705                               more text, laid from that line (inside a topic that
//   text ...                              another topic overlaps)
//   # ...                                 a comment
// A text line ending in "|" keeps the blanks before the "|", which is not written.
// Each piece of text must end within every topic that holds its first line, pieces may not
// overlap, and every topic must start with a piece of its own. Lines no piece covers are empty.
#include <filesystem>
#include <string>
#include <vector>

namespace quill {

struct HelpTopicEntry {
    int first = 0;
    int last = 0;
    std::string title;
};

// The topics of the table, in the order written. Problems found while reading go to *error.
std::vector<HelpTopicEntry> ReadHelpTopics(const std::filesystem::path& helpSourceDir, std::string* error = nullptr);

// Reads the topic table under helpSourceDir and writes the help file to outFile (Windows-1252,
// CR LF). Returns false with the reasons in *error when a topic does not fit its lines; the
// file is then not written.
bool AssembleHelpFile(const std::filesystem::path& helpSourceDir, const std::filesystem::path& outFile,
                      std::string* error = nullptr);

}  // namespace quill
