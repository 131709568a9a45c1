#pragma once
// What the test servers and the spreadsheet peer share to run a program of their own: reading
// the files it writes, a free loopback port for it, starting it in a process group of its own with
// its output to a file, and ending it (and all it started) again.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quill::test {

// A file's bytes ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& p);

// A loopback port free at this moment (nothing listens there once it returns).
int FreeLoopbackPort();

// Starts `args` (args[0] a path) with no input and its output and errors to `out`, in a process
// group of its own; its id, or -1 with the reason in `why`.
pid_t SpawnInOwnGroup(const std::vector<std::string>& args, const std::filesystem::path& out, std::string& why);

// Ends a program started by SpawnInOwnGroup: SIGTERM, and after five seconds SIGKILL to its
// whole group; `pid` is -1 afterwards. Nothing when it is not above 0.
void StopProcessGroup(pid_t& pid);

}  // namespace quill::test
