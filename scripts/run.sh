#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the program folder the build lays
# out (build/program, which is also the shipped data root with the practice year 0000-00;
# the first start asks where the data root is).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
cd build/program
exec ../quillastep "$@"
