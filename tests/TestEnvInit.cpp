// Compiled into every test program: tells the tests where the sources and the build are
// (QUILL_SOURCE_DIR, QUILL_BINARY_DIR) and keeps Qt offscreen, unless the caller set them.
#include <cstdlib>

namespace {
struct TestEnvInit {
    TestEnvInit() {
        setenv("QUILL_SOURCE_DIR", QUILL_SOURCE_DIR_DEFAULT, 0);
        setenv("QUILL_BINARY_DIR", QUILL_BINARY_DIR_DEFAULT, 0);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
} const testEnvInit;
}  // namespace
