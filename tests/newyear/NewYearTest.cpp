// A new year: its folders and default files, the year put on the list, and the refusals that
// make nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Files.h"
#include "core/MainConfig.h"
#include "newyear/NewYear.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Makes new years under a temporary data root and checks what is on disk, in the configuration
// file and in the boxes shown. The fixture starts with 2024-25 listed and its folder present, and
// saves the configuration so that later comparisons have a file to go by. Most tests go through
// MakeNewYear, which asks for a name, checks it, asks for a yes, makes the folders and lists the
// year. The last one calls MakeYearFolders directly, which returns a failure or nothing.
struct NewYearFixture : test::ProgramFixture {
    NewYearFixture() {
        writeConfig(DefaultMainConfigText());
        EXPECT_EQ(ConfigResult::Ready, ReadMainConfig(rs));
        rs.YearList[2] = "2024-25";
        fs::create_directories(rs.DataRoot / "2024-25" / "STUDIO1");
        // The added year has to be in the file and not just in memory, because the tests read the
        // list back from QSWSTUD.INI.
        EXPECT_TRUE(WriteMainConfig(rs));
        tp.ui.clear();
    }
    bool configHasLine(const std::string& line) const {
        // Compares whole lines, so a longer entry that merely starts with the wanted text does not
        // pass.
        for (const std::string& l : SplitLines(file("QSWSTUD.INI")))
            if (l == line) return true;
        return false;
    }
    // Directory iteration has no set order, so the names are sorted before two listings are
    // compared.
    std::vector<std::string> rootEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(rs.DataRoot)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(NewYearFixture, MadeYearHasFiveLocationsWithTheDefaultFiles) {
    // Typed in lower case; the boxes, the list and the folder below all use SPRN-26.
    tp.ui.type("sprn-26", "Make A New Year").answer(AnsYes, "New Year").answer(AnsOK, "New Year");
    EXPECT_EQ(MakeYearOutcome::Made, MakeNewYear(rs));
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("About to create a New Year called\r\nSPRN-26.", boxes[0].text);
    EXPECT_EQ("A SPRN-26 year has been created with 1 Location(s).\r\n\r\n"
              "To get into that year, click File, then click Change Active Year.",
              boxes[1].text);
    EXPECT_EQ(MsgIcon::Information, boxes[1].icon);

    // Slot 2 is taken by the fixture, so the year lands in slot 3, the first free one, and slot 4
    // stays NA.
    EXPECT_EQ("SPRN-26", rs.YearList[3]);
    EXPECT_TRUE(configHasLine("Year3=SPRN-26"));
    EXPECT_TRUE(configHasLine("Year2=2024-25"));
    EXPECT_TRUE(configHasLine("Year4=NA"));
    // The active year and location stay as they were.
    EXPECT_EQ("0000-00", rs.ActiveYear);
    // Making a year does not switch to it, which is why the closing box explains how to get there.
    EXPECT_TRUE(configHasLine("FY=0000-00"));

    for (int n = 1; n <= 5; ++n) {
        const std::string loc = "SPRN-26/STUDIO" + std::to_string(n) + "/";
        // Three blocks of 20 lines: names at 0 to 19, zeros at 20 to 39 and "V" at 40 to 59.
        const auto months = SplitLines(file(loc + "MONTHS.DAT"));
        ASSERT_EQ(60u, months.size()) << loc;
        EXPECT_EQ("\" 1 ---------\"", months[0]);
        EXPECT_EQ("\"10 ---------\"", months[9]);
        EXPECT_EQ("\"20 ---------\"", months[19]);
        EXPECT_EQ("0", months[20]);
        EXPECT_EQ("\"V\"", months[59]);
        // Two blocks of ten lines: names at 0 to 9, then zeros at 10 to 19.
        const auto nsic = SplitLines(file(loc + "NSIC.DAT"));
        ASSERT_EQ(20u, nsic.size());
        EXPECT_EQ("\"---------\"", nsic[9]);
        EXPECT_EQ("0", nsic[10]);
        // The split lines do not show the line ends, so the whole text is built again and compared
        // byte for byte, including the final CR LF.
        std::string wholeMonths, wholeNsic;
        // Numbers are padded to two characters: 9 gives " 9 ---------" and 10 gives "10
        // ---------".
        for (int i = 1; i <= 20; ++i) wholeMonths += "\"" + std::string(i < 10 ? " " : "") + std::to_string(i) + " ---------\"\r\n";
        for (int i = 1; i <= 20; ++i) wholeMonths += "0\r\n";
        for (int i = 1; i <= 20; ++i) wholeMonths += "\"V\"\r\n";
        for (int i = 1; i <= 10; ++i) wholeNsic += "\"---------\"\r\n";
        for (int i = 1; i <= 10; ++i) wholeNsic += "0\r\n";
        EXPECT_EQ(wholeMonths, file(loc + "MONTHS.DAT"));
        EXPECT_EQ(wholeNsic, file(loc + "NSIC.DAT"));
        // Fifty names padded to one width, the last of them blank, then fifty "0,0" lines; index
        // 49 is the last name and 50 the first pair.
        const std::string exp = file(loc + "EXPCAT.DAT");
        const auto expLines = SplitLines(exp);
        ASSERT_EQ(100u, expLines.size());
        EXPECT_EQ("\"PAYROLL          \"", expLines[0]);
        EXPECT_EQ("\"MEDICARE         \"", expLines[8]);
        EXPECT_EQ("\"                 \"", expLines[49]);
        EXPECT_EQ("0,0", expLines[50]);
        // The last line must end in CR LF as well.
        EXPECT_EQ("0,0\r\n", exp.substr(exp.size() - 5));
    }
    // Nothing of the making is left behind.
    for (const auto& name : rootEntries()) EXPECT_EQ(std::string::npos, name.find(".tmp~")) << name;
}

// Each bad name is refused with one box and no question about creating the year. The later Cancel
// and No end differently but must leave just as little behind.
TEST_F(NewYearFixture, RefusedYearsMakeNothing) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first name is one character short. The last two have exactly seven characters, so they
    // pass the length check and are refused for the path separators, which would lead outside a
    // plain folder name.
    const Case cases[] = {
        {"2025-2", "The year must be seven (7) characters."},
        {"2024-25", "This year already exists."},
        {"0000-00", "This year already exists."},
        {"../2025", "That is not a valid year."},
        {"ab\\cdef", "That is not a valid year."},
    };
    const std::string configBefore = file("QSWSTUD.INI");
    const auto entriesBefore = rootEntries();
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.type(c.typed).answer(AnsOK, "Quillastep Data Entry Problem");
        EXPECT_EQ(MakeYearOutcome::Refused, MakeNewYear(rs)) << c.typed;
        const auto boxes = tp.ui.messages();
        ASSERT_EQ(1u, boxes.size());
        // The line ends on both sides make sure the message stands on a line of its own inside the
        // box.
        EXPECT_NE(std::string::npos, boxes[0].text.find("\r\n" + std::string(c.message) + "\r\n")) << c.typed;
    }
    tp.ui.clear();
    // No value at all stands for a cancelled question, which gives Cancelled and not Refused.
    tp.ui.type(std::nullopt);
    EXPECT_EQ(MakeYearOutcome::Cancelled, MakeNewYear(rs));
    tp.ui.type("2030-31").answer(AnsNo, "New Year");
    EXPECT_EQ(MakeYearOutcome::Declined, MakeNewYear(rs));
    // Compared once at the end, so this covers the refused names, the Cancel and the No together.
    EXPECT_EQ(configBefore, file("QSWSTUD.INI"));
    EXPECT_EQ(entriesBefore, rootEntries());
}

TEST_F(NewYearFixture, FullListRefusesBeforeAnythingIsMade) {
    // Fills slots 3 to 20 with distinct seven-character names, such as Y1003-X for 3, which leaves
    // no free slot.
    for (int i = 3; i <= 20; ++i) rs.YearList[static_cast<std::size_t>(i)] = "Y" + std::to_string(1000 + i) + "-X";
    const auto entriesBefore = rootEntries();
    // The name itself is good and no "New Year" question is scripted: the full list must stop the
    // run before that.
    tp.ui.type("2030-31").answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_EQ(MakeYearOutcome::Refused, MakeNewYear(rs));
    EXPECT_NE(std::string::npos, tp.ui.messages()[0].text.find("Your list of years is full (20 years)."));
    EXPECT_EQ(entriesBefore, rootEntries());
}

// A folder that is already there may hold someone's data, so a yes only puts the year on the list;
// no location folders or default files are added to it.
TEST_F(NewYearFixture, ExistingFolderIsListedOnYesWithoutFiles) {
    fs::create_directories(rs.DataRoot / "2025-26" / "STUDIO1");
    tp.ui.type("2025-26").answer(AnsYes, "New Year").answer(AnsYes, "Make A New Year - Problem").answer(AnsOK);
    EXPECT_EQ(MakeYearOutcome::Listed, MakeNewYear(rs));
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(3u, boxes.size());
    // The second button is the default here, so agreeing takes a deliberate choice.
    EXPECT_EQ(2, boxes[1].defaultButton);
    EXPECT_EQ(MsgIcon::Warning, boxes[1].icon);
    // Found at position 0, meaning that the box begins with this text; what follows it is not
    // compared.
    EXPECT_EQ(0u, boxes[1].text.find("The year 2025-26 already exists as a Folder on your computer.  It is not, "
                                     "however, on your list of available years."));
    EXPECT_EQ("Operation has been completed.", boxes[2].text);
    EXPECT_TRUE(configHasLine("Year3=2025-26"));
    EXPECT_FALSE(exists("2025-26/STUDIO1/MONTHS.DAT"));
    EXPECT_FALSE(exists("2025-26/STUDIO2"));

    // No: nothing listed.
    fs::create_directories(rs.DataRoot / "2026-27");
    // The second half starts with an empty script; 2025-26 stays listed from the first half.
    tp.ui.clear();
    tp.ui.type("2026-27").answer(AnsYes).answer(AnsNo);
    EXPECT_EQ(MakeYearOutcome::Declined, MakeNewYear(rs));
    // Slot 3 went to 2025-26 above, so slot 4 is where 2026-27 would have gone.
    EXPECT_TRUE(configHasLine("Year4=NA"));
}

// Both failures must come back as a value and leave the data root as it was, without a part-made
// year or a ".tmp~" entry.
TEST_F(NewYearFixture, FailureLeavesNoHalfYear) {
    // A folder of that name, holding something, is in the way of the finished year.
    fs::create_directories(rs.DataRoot / "2031-32" / "kept");
    const auto f = MakeYearFolders(rs.DataRoot, "2031-32");
    ASSERT_TRUE(f);
    EXPECT_EQ(75, f->number);
    EXPECT_FALSE(exists("2031-32/STUDIO1"));
    // What was in the folder before must survive the failed attempt.
    EXPECT_TRUE(exists("2031-32/kept"));
    for (const auto& name : rootEntries()) EXPECT_EQ(std::string::npos, name.find(".tmp~")) << name;
    // A data root that is not there.
    const auto g = MakeYearFolders(rs.DataRoot / "gone", "2031-32");
    ASSERT_TRUE(g);
    EXPECT_EQ(76, g->number);
    // A missing data root is reported and not created on the way.
    EXPECT_FALSE(exists("gone"));
}

}  // namespace
}  // namespace quill
