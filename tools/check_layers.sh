#!/usr/bin/env bash
# Checks that every include in src/ stays within the layers: a file of a room may include its
# own room and the rooms that room uses, directly or through others (build/layers.txt, written
# by CMake from the room table). Prints each include that runs up or sideways; exits 1 if any.
#   check_layers.sh <layers.txt> <src folder>
set -euo pipefail
layers="$(realpath "$1")"
src="$2"
[ -s "$layers" ] || { echo "no room table at $1" >&2; exit 2; }
cd "$src"
grep -rHn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s+"' . |
awk -v layers="$layers" '
function room(path,   n, p) {
    sub(/^\.\//, "", path)
    n = split(path, p, "/")
    if (n >= 3 && (p[2] == "windows" || p[2] == "qt")) return p[1] "/" p[2]
    return p[1]
}
BEGIN {
    while ((getline line < layers) > 0) {
        split(line, kv, ":")
        rooms[kv[1]] = 1
        nu = split(kv[2], us, ";| ")
        for (i = 1; i <= nu; i++) if (us[i] != "") uses[kv[1], us[i]] = 1
    }
    # What each room reaches: its uses, and theirs, until nothing more is added.
    do {
        added = 0
        for (k in uses) {
            split(k, ab, SUBSEP)
            for (m in rooms) if ((ab[2], m) in uses && !((ab[1], m) in uses)) { uses[ab[1], m] = 1; added = 1 }
        }
    } while (added)
    bad = 0
    for (m in rooms) if ((m, m) in uses) { printf "room %s uses itself through others: the rooms form a cycle\n", m; bad = 1 }
}
{
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    if (inc !~ /\//) next                       # a header beside the file
    from = room(file); to = room(inc)
    if (!(to in rooms)) next                    # not one of the program rooms
    if (from == to || (from, to) in uses) next
    printf "%s includes \"%s\": room %s does not use room %s\n", substr(file, 3), inc, from, to
    bad = 1
}
END { exit bad }
'
