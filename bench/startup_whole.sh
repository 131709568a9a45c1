#!/bin/bash
# Benchmark (not a test): the whole start-up through the real program, from start to the
# password window, on the practice year and on the same program folder whose practice
# location holds a maximal school (32,000 students, 5,000 families, 520 classes). The
# difference is the start-up's size-dependent part; it is set beside one sequential read and
# one sequential write, flushed to disk, of the three maximal record files. Then the same
# maximal school with nothing to change (brought up to date by a first start), set beside one
# raw read of its three record files into fresh memory.
#   bash bench/startup_whole.sh [build folder]      (default: build)
set -e
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
rounds=11

cp -r "$build/program" "$work/practice"
cp -r "$build/program" "$work/maximal"
"$build/bench/bench_startup_passes" --write-location "$work/maximal/0000-00/STUDIO1" 2>/dev/null
cp "$work/maximal/0000-00/STUDIO1/"{STUDENTS,FAMILY,CLASS}.DAT "$work/"
mkdir -p "$work/fixtures/main"
cp "$src/tests/scenarios/fixtures/main/"{UserPath.ini,RTV.DAT} "$work/fixtures/main/"
cat > "$work/start.scn" <<'SCN'
program
clock 2026-09-14 10:15:00
copy "fixtures/main/UserPath.ini" "UserPath.ini"
copy "fixtures/main/RTV.DAT" "RTV.DAT"
expect window frmPassWord shown
SCN

now() { date +%s%N; }
best() {   # best of $rounds runs of the driver over a fresh copy (made untimed) of folder $1, in µs
    local b=999999999
    for ((i = 0; i < rounds; i++)); do
        rm -rf "$work/run" && cp -r "$1" "$work/run" && sync
        local t0=$(now)
        "$build/tools/quill_scenario" --folder "$work/run" --script "$work/start.scn" > /dev/null 2>&1
        local t=$((($(now) - t0) / 1000))
        ((t < b)) && b=$t
    done
    echo $b
}
raw() {   # best of $rounds: the three files read, then written back in place and flushed, in µs
    local b=999999999
    for ((i = 0; i < rounds; i++)); do
        local t0=$(now)
        for f in STUDENTS FAMILY CLASS; do
            cat "$work/$f.DAT" > /dev/null
            dd if="$work/$f.DAT" of="$work/$f.DAT" conv=notrunc,fsync bs=4M status=none
        done
        local t=$((($(now) - t0) / 1000))
        ((t < b)) && b=$t
    done
    echo $b
}
p=$(best "$work/practice")
m=$(best "$work/maximal")
r=$(raw)
# The maximal school brought up to date by one start; its files as that start left them.
cp -r "$work/maximal" "$work/current"
"$build/tools/quill_scenario" --folder "$work/current" --script "$work/start.scn" > /dev/null 2>&1 || true   # (the script stops at the password window)
rm -f "$work/current/Quillastep.lck" "$work/current/0000-00/STUDIO1/Quillastep.lck"
c=$(best "$work/current")
rr=$("$build/bench/bench_startup_passes" --raw-read "$work/current/0000-00/STUDIO1" 2>/dev/null)
awk -v p="$p" -v m="$m" -v r="$r" -v c="$c" -v rr="$rr" 'BEGIN {
    printf "start to password window, practice year   %8.1f ms\n", p / 1000
    printf "start to password window, maximal school  %8.1f ms\n", m / 1000
    printf "size-dependent part (maximal - practice)  %8.1f ms\n", (m - p) / 1000
    printf "raw read + flushed write of the 3 files   %8.1f ms\n", r / 1000
    printf "ratio                                     %8.1fx\n", (m - p) / r
    printf "\nnothing to change (the maximal school as a first start left it):\n"
    printf "start to password window                  %8.1f ms\n", c / 1000
    printf "size-dependent part (less the practice)   %8.1f ms\n", (c - p) / 1000
    printf "raw read of the 3 files into fresh memory %8.1f ms\n", rr / 1000
    printf "ratio                                     %8.1fx\n", (c - p) / rr
}'
