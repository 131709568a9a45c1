#pragma once
// What every benchmark needs around the code it times: a Ui that answers at once, a set clock,
// a stopwatch, and the raw floor a run is compared with (one sequential read of a file, one
// sequential write of its bytes in place).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

inline std::string RawRead(const std::filesystem::path& file) { return ReadWholeFile(file).value_or(std::string()); }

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
