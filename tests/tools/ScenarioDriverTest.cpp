// The scenario driver, run as ctest runs it: its verdict and the transcript it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

struct DriverRun {
    int exitCode = -1;
    std::string out;
};

DriverRun RunScript(const std::string& script) {
    // The driver sits in the build's tools folder, beside this program's tests folder.
    const char* bin = std::getenv("QUILL_BINARY_DIR");
    fs::path build = bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path driver = build / "tools" / "quill_scenario";
    quill::test::TempDir dir;
    fs::path file = dir.write("t.scn", script);
    std::string cmd = "QT_QPA_PLATFORM=offscreen '" + driver.string() + "' --script '" + file.string() + "' 2>/dev/null";
    DriverRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Case {
    const char* name;
    const char* script;
    int exitCode;
    const char* mustPrint;   // a part of the transcript
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"PrintsEveryBoxAndPasses",
     "window stocktest\nclick frmStockTest cmdLevel2Required\nanswer 1\nexpect box \"Function Not Available\" Error OK\n",
     0,
     "> click frmStockTest cmdLevel2Required   (line 2)\n"
     "  box \"Function Not Available\" Error OK\n"
     "    | Sorry, Level 2 Access is required for this function.\n"
     "    answered 1   (line 3)\n"},
    {"UnexpectedBoxFails", "window stocktest\nclick frmStockTest cmdFontProblem\nexpect box \"Print Problem\"\n", 1,
     "RESULT: FAILED: line 3: a message box came that the script did not answer"},
    {"AnswerWithoutBoxFails", "window stocktest\nanswer 1\n", 1,
     "RESULT: FAILED: line 2: no message box was shown for this step"},
    {"WrongButtonFails", "window stocktest\nclick frmStockTest cmdLevel2Required\nanswer 6\n", 1,
     "RESULT: FAILED: line 3: answer 6 is not one of the box's buttons (OK)"},
    {"FailedExpectationFails",
     "window stocktest\nclick frmStockTest cmdPostingDate\ninput \"12/24/2026\"\n"
     "expect label frmStockTest lblIncomeDate \"12/25/2026\"\n",
     1, "RESULT: FAILED: line 4: lblIncomeDate shows \"12/24/2026\", not \"12/25/2026\""},
    {"ModalLeftOpenFails", "window stocktest\nclick frmStockTest cmdDialog\n", 1,
     "RESULT: FAILED: the script ended while frmStockDialog was still open"},
    {"WindowBehindModalCannotBeUsed",
     "window stocktest\nclick frmStockTest cmdDialog\nclick frmStockTest cmdFontProblem\n", 1,
     "window frmStockTest is behind the modal window frmStockDialog"},
    {"BadScriptIsAUsageError", "window stocktest\nclick frmStockTest\n", 2, ""},
};

class ScenarioDriver : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioDriver, Verdict) {
    const Case& c = GetParam();
    DriverRun r = RunScript(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.mustPrint), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioDriver, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
