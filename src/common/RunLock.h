#pragma once
// One running copy per folder: a lock file in the folder, locked while the program runs.
// The system releases the lock when the process ends in any way (a crash or a kill included),
// so a copy that died never blocks the next start; the file itself stays and is harmless.
#include <filesystem>

namespace quill {

inline constexpr const char* RunLockFileName = "Quillastep.lck";

class RunLock {
public:
    enum class Result {
        Acquired,         // this process holds the lock now
        HeldByAnother,    // another running copy holds it
        Unavailable,      // the lock file can't be made (a folder that may not be written)
    };

    RunLock() = default;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() { release(); }

    // Takes the lock of `folder` ("Quillastep.lck" in it) without waiting. A lock this object
    // already holds on the same folder counts as Acquired.
    Result acquire(const std::filesystem::path& folder);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& file() const { return file_; }

private:
    int fd_ = -1;
    std::filesystem::path file_;
};

}  // namespace quill
