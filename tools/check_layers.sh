#!/usr/bin/env bash
# Checks the rooms of src/ against the room table (build/layers.txt, written by CMake from the
# room table) and prints every fault it finds; exits 1 if any:
#  - a file of a room includes only its own room and the rooms that room uses, directly or
#    through others: no include runs up or sideways;
#  - the rooms form no cycle;
#  - a windows room (X/windows) never uses nor includes another subsystem's windows room: it
#    opens those windows through the hooks the program connects (core/windows, the shared
#    windows, is every windows room's to use);
#  - the subsystems form no cycle, a subsystem counting as one with its windows room (records
#    and records/windows are one subsystem): a subsystem's windows use only subsystems below it.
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
# The subsystem of a room: a room and its windows room are one.
function subsystem(r) { sub(/\/windows$/, "", r); return r }
# A windows room of a subsystem other than `of` and other than the shared windows of core.
function otherWindows(r, of) { return r ~ /\/windows$/ && r != "core/windows" && subsystem(r) != subsystem(of) }
BEGIN {
    while ((getline line < layers) > 0) {
        split(line, kv, ":")
        rooms[kv[1]] = 1
        nu = split(kv[2], us, ";| ")
        for (i = 1; i <= nu; i++) if (us[i] != "") { uses[kv[1], us[i]] = 1; direct[kv[1], us[i]] = 1 }
    }
    bad = 0
    # A windows room declaring a use of another subsystem'\''s windows room.
    for (k in direct) {
        split(k, ab, SUBSEP)
        if (ab[1] ~ /\/windows$/ && otherWindows(ab[2], ab[1])) {
            printf "room %s uses room %s: a windows room opens another subsystem'\''s windows through hooks the program connects\n", ab[1], ab[2]
            bad = 1
        }
    }
    # The subsystem graph: each room'\''s uses taken as its subsystem'\''s, a subsystem'\''s use of itself left out.
    for (k in direct) {
        split(k, ab, SUBSEP)
        a = subsystem(ab[1]); b = subsystem(ab[2])
        subs[a] = 1; subs[b] = 1
        if (a != b) { reach[a, b] = 1; was = (a, b) in step ? step[a, b] ", " : ""; step[a, b] = was ab[1] " -> " ab[2] }
    }
    # What each room (and each subsystem) reaches: its uses, and theirs, until nothing more is added.
    do {
        added = 0
        for (k in uses) {
            split(k, ab, SUBSEP)
            for (m in rooms) if ((ab[2], m) in uses && !((ab[1], m) in uses)) { uses[ab[1], m] = 1; added = 1 }
        }
    } while (added)
    for (m in rooms) if ((m, m) in uses) { printf "room %s uses itself through others: the rooms form a cycle\n", m; bad = 1 }
    do {
        added = 0
        for (k in reach) {
            split(k, ab, SUBSEP)
            for (m in subs) if ((ab[2], m) in reach && !((ab[1], m) in reach)) { reach[ab[1], m] = 1; added = 1 }
        }
    } while (added)
    # Each cycle once, named by its subsystems in order of name, with the uses that close it.
    for (m in subs) {
        if (!((m, m) in reach)) continue
        first = m
        for (o in subs) if ((m, o) in reach && (o, m) in reach && o < first) first = o
        if (first != m) continue
        names = ""; edges = ""
        n = 0
        for (o in subs) if ((m, o) in reach && (o, m) in reach) member[++n] = o
        for (i = 2; i <= n; i++) for (j = i; j > 1 && member[j] < member[j - 1]; j--) { t = member[j]; member[j] = member[j - 1]; member[j - 1] = t }
        for (i = 1; i <= n; i++) {
            names = names (i > 1 ? ", " : "") member[i]
            for (j = 1; j <= n; j++) if ((member[i], member[j]) in step) edges = edges (edges == "" ? "" : "; ") step[member[i], member[j]]
        }
        printf "subsystems %s form a cycle (a subsystem with its windows counts as one): %s\n", names, edges
        bad = 1
    }
}
{
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    if (inc !~ /\//) next                       # a header beside the file
    from = room(file); to = room(inc)
    if (!(to in rooms)) next                    # not one of the program rooms
    if (from ~ /\/windows$/ && otherWindows(to, from)) {
        printf "%s includes \"%s\": a windows room opens another subsystem'\''s windows through hooks the program connects\n", substr(file, 3), inc
        bad = 1
        next
    }
    if (from == to || (from, to) in uses) next
    printf "%s includes \"%s\": room %s does not use room %s\n", substr(file, 3), inc, from, to
    bad = 1
}
END { exit bad }
'
