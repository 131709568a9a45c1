#pragma once
// Kill points: a test that kills a real child process in the middle of a run needs the kills
// where the run changes files, reproducibly. This program (test_runs) defines the system's file
// calls itself (write, pwrite, rename, unlink, remove, truncate, ftruncate, open with O_CREAT,
// mkdir, sendfile, copy_file_range) and passes each on to the system; a call that changes a
// file below the watched folder is a change point. A process can count its change points, or
// have itself killed (SIGKILL) just before change point n, optionally after writing only the
// first half of the bytes of a write (a torn write).
#include <filesystem>

namespace quill::test::kill_points {

// Watches the changes below `root` (an absolute path) from now on, counting from 0.
void Watch(const std::filesystem::path& root);
// The change points seen since Watch.
long Changes();
// Kill this process at change point n (1-based) from now on; `tear` cuts a write in half first.
void KillAt(long n, bool tear);
// Stops watching.
void Stop();

}  // namespace quill::test::kill_points
