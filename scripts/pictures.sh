#!/bin/bash
# Renders the main window and a few central windows (student display, payment, ledger, class
# window) over the practice year to docs/pictures/*.png, under a virtual X server (Xvfb), as a
# user's screen shows them. Run from anywhere after a build (bash scripts/test.sh builds).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
[ -x "$build/tools/quill_scenario" ] || { echo "build first: $build/tools/quill_scenario is missing" >&2; exit 2; }
mkdir -p docs/pictures
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tools/quill_scenario" --fresh-copy "$build/program" --script tests/scenarios/pictures/readme_pictures.scn
ls -l docs/pictures
