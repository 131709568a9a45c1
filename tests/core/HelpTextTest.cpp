// The help file assembled from the topic table: every topic at its lines, problems reported.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/Files.h"
#include "core/HelpText.h"
#include "support/TestPlatform.h"

namespace quill {
namespace {

using test::TempDir;

// Checks how a help file is assembled from a folder of topic tables, once with the table in the
// source tree and once with small tables written on the spot. The first test holds the assembled
// lines against the topics' ranges and against line numbers that callers use; the second covers
// shared lines, gaps and the messages for text that doesn't fit. Line numbers count from 1, so the
// tests subtract 1 to index the split lines.
std::filesystem::path ShippedTable() {
    // The source tree: from the environment, else from where this file lies.
    const char* src = std::getenv("QUILL_SOURCE_DIR");
    std::filesystem::path root = src ? std::filesystem::path(src)
                                     : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "data" / "help";
}

TEST(HelpText, ShippedTableLaysEveryTopicAtItsLines) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(AssembleHelpFile(ShippedTable(), dir / "QS81Help.txt", &error)) << error;
    auto lines = SplitLines(dir.read("QS81Help.txt"));
    auto topics = ReadHelpTopics(ShippedTable());
    ASSERT_GE(topics.size(), 100u);
    for (const auto& t : topics) {
        // Line n sits at index n - 1, so last may equal the number of lines. ASSERT ends the test
        // here, before a topic beyond the end could be indexed below.
        ASSERT_LE(t.last, static_cast<int>(lines.size())) << t.title;
        EXPECT_FALSE(lines[static_cast<std::size_t>(t.first - 1)].empty()) << "topic starts blank: " << t.title;
    }
    // The callers' line numbers of a few topics.
    EXPECT_EQ("Every charge, payment and adjustment carries the income", lines[1013 - 1]);
    EXPECT_EQ("1. Choose how the payment was made: cash, check, credit", lines[778 - 1]);
    // Lines the help window appends a value to read on into it.
    for (int n : {438, 440, 453, 460, 462, 475, 579, 1621}) {
        const std::string& l = lines[static_cast<std::size_t>(n - 1)];
        ASSERT_FALSE(l.empty()) << n;
        EXPECT_EQ(' ', l.back()) << n << ": " << l;
    }
}

TEST(HelpText, OverlappingTopicsShareLinesAndMisfitsAreReported) {
    TempDir src, out;
    src.write("a.txt",
              "# two topics sharing lines 3-4\n"
              "== 1-4 | Outer\n"
              "one\n"
              "two\n"
              "== 3-6 | Inner\n"
              "three|\n"
              "four\n"
              "+= 6\n"
              "six\n");
    std::string error;
    ASSERT_TRUE(AssembleHelpFile(src.path(), out / "h.txt", &error)) << error;
    EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour\r\n\r\nsix\r\n", out.read("h.txt"));

    TempDir bad;
    bad.write("a.txt",
              "== 1-2 | Too Long\nx\ny\nz\n"
              "== 10-12 | No Text Here\n"
              "+= 11\nw\n"
              "== 20-30 | Outer\na\nb\nc\n"
              "== 21-25 | Inner\nd\n");
    EXPECT_FALSE(AssembleHelpFile(bad.path(), out / "bad.txt", &error));
    EXPECT_NE(std::string::npos, error.find("past the end of \"Too Long\" (1-2) by 1 line(s)")) << error;
    EXPECT_NE(std::string::npos, error.find("\"No Text Here\" (10-12)")) << error;
    EXPECT_NE(std::string::npos, error.find("text runs to line 22, into the text at line 21")) << error;
    EXPECT_FALSE(std::filesystem::exists(out / "bad.txt"));
}

}  // namespace
}  // namespace quill
