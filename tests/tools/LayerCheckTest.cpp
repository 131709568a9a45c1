// The layer check (tools/check_layers.sh) over small room tables and source trees: what it lets
// pass and each fault it names.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    // Stays -1 when the shell can't be started. No script exits with that value, so such a run
    // can't match a case.
    int exitCode = -1;
    std::string out;
};

// Runs the check over a room table and the files (path, text) of a src folder.
CheckRun RunCheck(const std::string& table, const std::vector<std::pair<std::string, std::string>>& files) {
    // Without the variable the script is looked for from the working directory, which must then be
    // the source root.
    const char* source = std::getenv("QUILL_SOURCE_DIR");
    const fs::path script = fs::path(source ? source : ".") / "tools" / "check_layers.sh";
    quill::test::TempDir dir;
    dir.write("layers.txt", table);
    // Makes the src folder exist even for the cases that list no files.
    dir.write("src/.keep", "");
    for (const auto& [path, text] : files) dir.write("src/" + path, text);
    // The quotes keep paths with spaces whole. Standard error is joined to the output, so a
    // complaint from bash itself also fails the comparison.
    const std::string cmd = "bash '" + script.string() + "' '" + (dir / "layers.txt").string() + "' '" +
                            (dir / "src").string() + "' 2>&1";
    CheckRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The pipe is read to its end before pclose, so the script can finish writing. pclose returns
    // a wait status and not the exit code: exit 1 arrives as 256 on Linux, and WEXITSTATUS turns
    // it back into 1.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A small house: core with its shared windows, and classes above records; each case adds the
// subsystems' windows rooms.
const char* const kBase =
    "common:\n"
    "core:common\n"
    "core/windows:core\n"
    "records:core\n"
    "classes:core records\n";
// Kept apart from kBase so that a case can leave it out or give records/windows a line of its own,
// as the last case does.
const char* const kRecordWindows = "records/windows:records;core/windows\n";

// The lines of an output, in order of text (the check names faults in no set order).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline still counts, and a closing newline adds no empty line:
        // "b\na\n" gives a, b. Empty text gives no lines, so a case that expects "" passes only
        // when nothing was printed.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Repeated lines are kept, so a fault named twice doesn't match one named once.
    std::sort(out.begin(), out.end());
    return out;
}

struct Case {
    const char* name;
    std::string table;
    std::vector<std::pair<std::string, std::string>> files;
    int exitCode;
    const char* output;   // the whole output
};

// GoogleTest finds this by argument type and prints the short name of a failing case instead of
// its raw contents.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LayerCheck : public testing::TestWithParam<Case> {};

TEST_P(LayerCheck, NamesEachFault) {
    const Case& c = GetParam();
    const CheckRun r = RunCheck(c.table, c.files);
    EXPECT_EQ(c.exitCode, r.exitCode) << r.out;
    EXPECT_EQ(Lines(c.output), Lines(r.out)) << r.out;
}

// Adding tables needs std::string(kBase), since two character pointers can't be added. In the last
// case no room reaches itself, but classes uses records and records/windows uses classes; with
// windows counted in their subsystem that is a cycle, so only the subsystem line is expected. The
// indented "#  include" checks that spaces around the # don't hide an include.
const Case kCases[] = {
    {"IncludesWithinTheTablePass",
     std::string(kBase) + kRecordWindows + "classes/windows:classes;core/windows\n",
     {{"classes/windows/frmClasses.cpp",
       "#include \"classes/windows/frmClasses.h\"\n#include \"core/windows/frmInput.h\"\n#include \"records/Student.h\"\n"},
      {"records/Student.cpp", "#include \"core/RunState.h\"\n#include \"Student.h\"\n"}},
     0, ""},
    {"AnIncludeOfARoomNotUsed",
     kBase,
     {{"records/Student.cpp", "#include \"classes/ClassRecord.h\"\n"}},
     1, "records/Student.cpp includes \"classes/ClassRecord.h\": room records does not use room classes\n"},
    {"RoomsUsingEachOther",
     "common:core\ncore:common\n",
     {},
     1,
     "room common uses itself through others: the rooms form a cycle\n"
     "room core uses itself through others: the rooms form a cycle\n"
     "subsystems common, core form a cycle (a subsystem with its windows counts as one): common -> core; core -> common\n"},
    {"AWindowsRoomIncludingAnotherSubsystemsWindows",
     std::string(kBase) + kRecordWindows + "classes/windows:classes;core/windows\n",
     {{"classes/windows/frmClasses.cpp", "  #  include \"records/windows/frmSRD.h\"\n"}},
     1,
     "classes/windows/frmClasses.cpp includes \"records/windows/frmSRD.h\": a windows room opens another "
     "subsystem's windows through hooks the program connects\n"},
    {"AWindowsRoomDeclaringAnotherSubsystemsWindows",
     std::string(kBase) + kRecordWindows + "classes/windows:classes;records/windows;core/windows\n",
     {},
     1,
     "room classes/windows uses room records/windows: a windows room opens another subsystem's windows "
     "through hooks the program connects\n"},
    {"ASubsystemsWindowsUsingASubsystemAboveIt",
     std::string(kBase) + "classes/windows:classes;core/windows\nrecords/windows:records;classes;core/windows\n",
     {{"records/windows/frmSRD.cpp", "#include \"classes/ClassRecord.h\"\n"}},
     1,
     "subsystems classes, records form a cycle (a subsystem with its windows counts as one): classes -> records; "
     "records/windows -> classes\n"},
};

// Names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayerCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
