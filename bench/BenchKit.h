#pragma once
// What every benchmark needs around the code it times: a Ui that answers at once, a set clock,
// a stopwatch, and the raw floor a run is compared with (one sequential read of a file, one
// sequential write of its bytes in place).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>

#include "common/DateTime.h"
#include "common/Files.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace quill::bench {

// Answers every box with Yes (a question) or OK; counts the boxes; never waits.
class SilentUi : public Ui {
public:
    int messageBox(const MessageBoxRequest& box) override {
        ++boxes;
        return box.buttons == MsgButtons::YesNo || box.buttons == MsgButtons::YesNoCancel ? AnsYes : AnsOK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void yield() override {}
    void runModal(ModalWindow&) override {}
    int boxes = 0;
};

// Monday 14 September 2026, 10:30; pauses return at once.
class SetClock : public Clock {
public:
    DateTime now() const override { return DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0); }
    void pause(double) override {}
    bool setSystemDateTime(DateTime) override { return false; }
};

template <class F>
double Millis(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The best of `rounds` timings of f, in ms.
template <class F>
double BestOf(int rounds, F&& f) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) best = std::min(best, Millis(f));
    return best;
}

inline std::string RawRead(const std::filesystem::path& file) { return ReadWholeFile(file).value_or(std::string()); }

// One sequential read of a whole file straight into fresh memory of its size (pages the
// process never had, not cleared first by the program): the floor of anything that reads the
// file into memory. Returns the bytes read.
inline std::size_t RawReadFresh(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::error_code ec;
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file, ec));
    void* mem = ::mmap(nullptr, size + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        ::close(fd);
        return 0;
    }
    char* into = static_cast<char*>(mem);
    std::size_t at = 0;
    for (ssize_t n; at < size && (n = ::read(fd, into + at, size - at)) > 0;) at += static_cast<std::size_t>(n);
    ::close(fd);
    ::munmap(mem, size + 1);
    return at;
}

// What the process holds in memory now and at most since the last ResetPeakMemory (kB, from
// /proc/self/status).
inline long MemoryKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}
inline long ResidentKb() { return MemoryKb("VmRSS"); }
inline long PeakKb() { return MemoryKb("VmHWM"); }
inline void ResetPeakMemory() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return;
    std::fputs("5", f);
    std::fclose(f);
}

// One sequential write of `bytes` over an existing file, in place; flushed to disk when `flush`
// (as the run being compared makes its own writes durable, or not).
inline void RawWriteInPlace(const std::filesystem::path& file, const std::string& bytes, bool flush) {
    int fd = ::open(file.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t at = 0; at < bytes.size();) {
        ssize_t n = ::pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    if (flush) ::fsync(fd);
    ::close(fd);
}

}  // namespace quill::bench
