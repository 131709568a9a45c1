#pragma once
// The help text file "QS81Help.txt": assembled at build time from the table of help topics in
// data/help, so that every topic sits at the line numbers its callers use.
#include <filesystem>
#include <string>

namespace quill {

// Reads the topic table under helpSourceDir and writes the help file to outFile.
// Returns false with a reason in *error when a topic does not fit its lines.
bool AssembleHelpFile(const std::filesystem::path& helpSourceDir, const std::filesystem::path& outFile,
                      std::string* error = nullptr);

}  // namespace quill
