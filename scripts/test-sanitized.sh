#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own (build-sanitize), and runs every test there. A finding ends the program that
# made it, so the test fails. Run after scripts/setup.sh (scripts/test.sh runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QUILL_JOBS:-$(nproc)}
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON
cmake --build build-sanitize --parallel "$jobs"
cd build-sanitize
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/../scripts/lsan.supp:print_suppressions=0}
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 900
