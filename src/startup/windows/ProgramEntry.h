#pragma once
// The program as a whole: start-up, then the main window and the event loop.
#include <filesystem>

namespace quill {

struct Platform;

// Runs Quillastep in `programFolder` on the given machine: the start-up sequence behind the
// start-up window, then the main window, then the event loop until the program ends.
// Returns the exit code.
int RunQuillastep(quill::Platform& platform, const std::filesystem::path& programFolder);

}  // namespace quill
