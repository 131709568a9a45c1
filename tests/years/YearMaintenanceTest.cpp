// Keeping the years and locations: the settings file after each command, the folders renamed or
// made, the logs, and every refusal leaving the settings and the folders as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "records/RecordFiles.h"
#include "startup/ActiveChange.h"
#include "support/Fixtures.h"
#include "years/YearMaintenance.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::MakeStudent;

// Runs the commands that keep the years and locations against real folders in a temporary place
// and checks what they leave behind. The fixture writes a settings file and a folder per year,
// reads the settings in and keeps a copy of the file in before. A test queues the answers and
// typed texts in the order the command will ask for them, calls the command, then compares its
// outcome with the boxes, the settings file, the folders and the logs. For a refusal the settings
// file is compared with a copy taken earlier.
const char* const EntryTitle = "Quillastep Data Entry Problem";

// Replaces the first match alone. A text that is not found marks the test as failed, but the run
// goes on with the text unchanged; ASSERT cannot be used here because it returns from the function
// without a value.
std::string Replaced(std::string t, const std::string& from, const std::string& to) {
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

// The text of a data-entry problem box around `text`.
std::string EntryProblem(const std::string& text) {
    return "Sorry, Quillastep can't process that.\r\nMake sure that your entry is within the\r\n"
           "specified requested range and that it\r\nreferences valid data.\r\n\r\n" +
           text + "\r\n\r\nPlease, enter again, or see the Manual.";
}

// SUMM-01 is active (location 1 of two); the list holds 0000-00, 2024-25, SUMM-01, 2019-20 and
// 2018-19, each with a folder holding one student file.
struct YearMaintenanceTest : test::ProgramFixture {
    // A layout with a data root puts the year folders under it, while the settings file stays in
    // the program folder; data holds the matching prefix, so the same helpers serve both layouts.
    // Order matters: the settings and folders are written before ReadMainConfig, and openFiles
    // comes after it.
    explicit YearMaintenanceTest(const test::FolderLayout& layout = {.location = "SUMM-01/STUDIO1"})
        : test::ProgramFixture(layout), data(layout.dataRoot.empty() ? "" : layout.dataRoot + "/") {
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
        // With a hook that does nothing, a command that ends the program comes back to the test,
        // which can then look at rs.ProgramEnded.
        rs.EndProgramHook = [] {};
        std::string cfg = DefaultMainConfigText();
        cfg = Replaced(cfg, "FY=0000-00", "FY=SUMM-01");
        cfg = Replaced(cfg, "NS=1", "NS=2");
        cfg = Replaced(cfg, "Studio2=Studio 2", "Studio2=North Hall");
        for (const char* n : {"Studio3=Studio 3", "Studio4=Studio 4", "Studio5=Studio 5"})
            cfg = Replaced(cfg, n, std::string(n).substr(0, 8) + "NA");
        cfg = Replaced(cfg, "Year2=NA", "Year2=2024-25");
        cfg = Replaced(cfg, "Year3=NA", "Year3=SUMM-01");
        cfg = Replaced(cfg, "Year4=NA", "Year4=2019-20");
        cfg = Replaced(cfg, "Year5=NA", "Year5=2018-19");
        writeConfig(cfg);
        // The student in each folder is named after its year, so studentIn can tell later which
        // folder the file came from, even after a rename.
        for (const char* year : {"0000-00", "2024-25", "SUMM-01", "2019-20", "2018-19"})
            dir.write(data + year + "/STUDIO1/STUDENTS.DAT", MakeStudent(7, {.name = year}).encode());
        dir.write(data + "SUMM-01/STUDIO2/STUDENTS.DAT", "");
        EXPECT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
        openFiles();
        before = file("QSWSTUD.INI");
    }
    // Gives the whole line, key included, or nothing if the key is absent. The line end in front
    // and the equals sign behind make the match exact, so Year2 does not find Year20; the file's
    // very first line cannot be found this way.
    std::string configLine(const std::string& key) const {
        const std::string text = file("QSWSTUD.INI");
        const auto at = text.find("\r\n" + key + "=");
        if (at == std::string::npos) return "";
        return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
    }
    // The first six slots, each followed by a blank. Year1= is 6 characters: 5 for Year and the
    // equals sign, plus the digit. A slot missing from the file makes substr throw, which fails
    // the test.
    std::string years() const {
        std::string out;
        for (int i = 1; i <= 6; ++i) out += configLine("Year" + std::to_string(i)).substr(std::to_string(i).size() + 5) + " ";
        return out;
    }
    // The student name kept in a year's first location.
    std::string studentIn(const std::string& year) const {
        // The file has to hold exactly one record, 600 bytes; another length gives (none), which
        // equals no year and so fails the comparison.
        const std::string raw = file(data + year + "/STUDIO1/STUDENTS.DAT");
        return raw.size() == 600 ? Trim(StudentRecord::decode(raw).Name) : "(none)";
    }
    std::string lastText() const { return tp.ui.messages().empty() ? "" : tp.ui.messages().back().text; }
    std::string lastTitle() const { return tp.ui.messages().empty() ? "" : tp.ui.messages().back().title; }

    std::string data;     // the data root below the program folder: "" or "data/"
    std::string before;   // the settings file as the fixture left it
};

// ---- Delete A Year ------------------------------------------------------------------------------

TEST_F(YearMaintenanceTest, DeletingAYearMovesTheLaterYearsUpAndKeepsItsFolderUnderTheDeletedName) {
    // 2024-25 sits in slot 2, so SUMM-01 moves from slot 3 to 2, 2019-20 from 4 to 3 and 2018-19
    // from 5 to 4. The student still named 2024-25 shows that the folder was renamed and not made
    // anew.
    tp.ui.answer(AnsOK, "Important Note: Delete A Year!")
        .type("2024-25", "Delete A Year")
        .answer(AnsYes, "Delete A Year - Are You CERTAIN?")
        .answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Done);
    EXPECT_EQ(years(), "0000-00 SUMM-01 2019-20 2018-19 NA NA ");
    EXPECT_EQ(configLine("Year20"), "Year20=NA");
    EXPECT_FALSE(exists("2024-25"));
    EXPECT_EQ(studentIn("Deleted 2024-25"), "2024-25");
    EXPECT_EQ(file("DelYears.log"), "2024-25  09-14-2026  10:15:00\r\n");
    const auto& boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text,
              "With this operation you can delete one of your years from Quillastep.\r\n\r\n"
              "Once you have done this, there is no way to bring the deleted year back.");
    EXPECT_EQ(boxes[1].text,
              "About to delete the year 2024-25 from Quillastep and remove it from your computer.\r\n\r\n"
              "Please Note: Once accomplished, this action can not be undone!!\r\n\r\n"
              "Are you CERTAIN that this is what you want to do?");
    // The second button is the default, so Enter alone does not delete the year.
    EXPECT_EQ(boxes[1].defaultButton, 2);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Error);
    EXPECT_EQ(boxes[2].text, "Operation has been completed.");
}

TEST_F(YearMaintenanceTest, AFullListEndsWithAnEmptySlotAfterADeletion) {
    // Slots 6 to 20 get 2016-XX to 2030-XX, so the year typed below sits in slot 19, and the last
    // one has to move from 20 to 19. The list is saved so that the file and rs agree before the
    // deletion.
    for (int i = 6; i <= 20; ++i) rs.YearList[static_cast<std::size_t>(i)] = "20" + std::to_string(i + 10) + "-XX";
    ASSERT_TRUE(WriteMainConfig(rs));
    // The small letters typed still find 2029-XX. That year never had a folder, hence the extra
    // Deleted Folder box.
    tp.ui.answer(AnsOK).type("2029-xx").answer(AnsYes).answer(AnsOK, "Deleted Folder").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Done);
    EXPECT_EQ(configLine("Year19"), "Year19=2030-XX");
    EXPECT_EQ(configLine("Year20"), "Year20=NA");
}

TEST_F(YearMaintenanceTest, RefusedDeletionsChangeNothing) {
    struct Case {
        const char* typed;
        int confirm;          // 0: no confirmation asked
        std::string text;     // the last box
    };
    // The active year is recognised in small letters too, as summ-01 shows. A path such as
    // ../2019-20 is just a name that is not on the list, although 2019-20 itself is.
    const Case cases[] = {
        {"summ-01", 0, EntryProblem("You can not delete the year you are in.")},
        {"2030-31", 0, EntryProblem("Sorry, that year can not be found.")},
        {"0000-00", 0, EntryProblem("You can not delete the PRACTICE YEAR.")},
        {"../2019-20", 0, EntryProblem("Sorry, that year can not be found.")},
        {"2019-20", AnsNo, "About to delete the year 2019-20 from Quillastep and remove it from your computer.\r\n\r\n"
                           "Please Note: Once accomplished, this action can not be undone!!\r\n\r\n"
                           "Are you CERTAIN that this is what you want to do?"},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK).type(c.typed);
        if (c.confirm) tp.ui.answer(c.confirm);
        else tp.ui.answer(AnsOK, EntryTitle);
        EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Stopped) << c.typed;
        EXPECT_EQ(lastText(), c.text) << c.typed;
        EXPECT_EQ(file("QSWSTUD.INI"), before) << c.typed;
        for (const char* year : {"0000-00", "2024-25", "SUMM-01", "2019-20", "2018-19"})
            EXPECT_EQ(studentIn(year), year) << c.typed;
        EXPECT_FALSE(exists("DelYears.log")) << c.typed;
    }
    // Cancel at the first box and an empty answer end at once
    tp.ui.clear();
    tp.ui.answer(AnsCancel);
    EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Stopped);
    tp.ui.answer(AnsOK).type("");
    EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Stopped);
    EXPECT_EQ(tp.ui.messages().size(), 2u);
    EXPECT_EQ(file("QSWSTUD.INI"), before);
}

TEST_F(YearMaintenanceTest, AFolderThatCannotBeRenamedLeavesTheListChangedAndIsSaid) {
    // 2018-19 has no folder; "Deleted 2019-20" is there already and is never replaced
    fs::remove_all(dir.path() / "2018-19");
    dir.write("Deleted 2019-20/keep.txt", "older");
    for (const char* year : {"2018-19", "2019-20"}) {
        tp.ui.clear();
        tp.ui.answer(AnsOK).type(year).answer(AnsYes).answer(AnsOK, "Deleted Folder").answer(AnsOK, "Quillastep Ok . . .");
        EXPECT_EQ(DeleteAYear(rs), MaintenanceOutcome::Done) << year;
        // Box 0 is the opening note, 1 the confirmation and 2 this one. The wording is the same
        // whether the folder is missing or its new name is taken, and the outcome is Done in both
        // cases.
        EXPECT_EQ(tp.ui.messages()[2].text, "Quillastep has deleted that year from your list of years.\r\n\r\n"
                                            "The folder " + std::string(year) +
                                                " could not be found.  It may have already been deleted from your computer.");
    }
    EXPECT_EQ(years(), "0000-00 2024-25 SUMM-01 NA NA NA ");
    EXPECT_EQ(studentIn("2019-20"), "2019-20");
    EXPECT_EQ(file("Deleted 2019-20/keep.txt"), "older");
    EXPECT_EQ(file("DelYears.log"), "2018-19  09-14-2026  10:15:00\r\n2019-20  09-14-2026  10:15:00\r\n");
}

// ---- Rename A Year ------------------------------------------------------------------------------

TEST_F(YearMaintenanceTest, RenamingAYearRenamesItsFolderAndTheListInCapitals) {
    tp.ui.answer(AnsOK, "ReName A Year")
        .type("2018-19", "ReName A Year")
        .type("sprg-19", "ReName A Year")
        .answer(AnsOK, "ReName A Year")
        .answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(RenameAYear(rs), MaintenanceOutcome::Done);
    EXPECT_EQ(years(), "0000-00 2024-25 SUMM-01 2019-20 SPRG-19 NA ");
    EXPECT_FALSE(exists("2018-19"));
    // The folder has the new name while the student in it is still named after the old one, so its
    // contents came along unchanged.
    EXPECT_EQ(studentIn("SPRG-19"), "2018-19");
    EXPECT_EQ(file("RenYear.log"), "\"2018-19\",\"SPRG-19\",#2026-09-14#,#10:15:00#\r\n");
    EXPECT_EQ(tp.ui.messages()[1].text, "About to ReName the year 2018-19 to SPRG-19.");
    EXPECT_EQ(tp.ui.messages()[1].defaultButton, 2);
    EXPECT_EQ(rs.ActiveYear, "SUMM-01");
}

TEST_F(YearMaintenanceTest, RefusedRenamesChangeNothing) {
    struct Case {
        const char* old;
        const char* typedNew;   // nullptr: not asked
        std::string text;       // the last box
        bool confirm = false;
    };
    const std::string notThere = "Can not find the following path:\r\n\r\n" + PathText(dir.path() / "2019-20") +
                                 "\r\n\r\nSorry, that year does not appear to be on your computer.";
    dir.write("SPRG-20/other.txt", "not a listed year");
    // A valid name has 7 characters: 2019-2 has 6 and 2019-201 has 8. The names ../2019 and
    // 20\19-2 do have 7 and are refused for the characters in them, which could lead to another
    // folder.
    const Case cases[] = {
        {"2030-31", nullptr, EntryProblem("Sorry, that year can not be found.")},
        {"summ-01", nullptr, EntryProblem("You can not rename the year you are in.")},
        {"0000-00", nullptr, EntryProblem("You can not rename the PRACTICE YEAR.")},
        {"2019-20", "2019-2", EntryProblem("That is not a valid name for a year.\r\nSee Page 2-7.")},
        {"2019-20", "2019-201", EntryProblem("That is not a valid name for a year.\r\nSee Page 2-7.")},
        {"2019-20", "../2019", EntryProblem("That is not a valid name for a year.\r\nSee Page 2-7.")},
        {"2019-20", "20\\19-2", EntryProblem("That is not a valid name for a year.\r\nSee Page 2-7.")},
        {"2019-20", "2024-25", EntryProblem("There is already a year with that name.")},
        {"2019-20", "summ-01", EntryProblem("There is already a year with that name.")},
        // a folder of that name that is not on the list is not replaced
        {"2019-20", "sprg-20", notThere, true},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK).type(c.old);
        // A row with confirm set gets past the checks on the name, so it needs one more OK for the
        // About to ReName box before the last one.
        if (c.typedNew) tp.ui.type(c.typedNew);
        if (c.confirm) tp.ui.answer(AnsOK);
        tp.ui.answer(AnsOK);
        EXPECT_EQ(RenameAYear(rs), MaintenanceOutcome::Stopped) << c.old << " " << (c.typedNew ? c.typedNew : "");
        EXPECT_EQ(lastText(), c.text) << c.old << " " << (c.typedNew ? c.typedNew : "");
        EXPECT_EQ(file("QSWSTUD.INI"), before);
        for (const char* year : {"0000-00", "2024-25", "SUMM-01", "2019-20", "2018-19"}) EXPECT_EQ(studentIn(year), year);
        EXPECT_EQ(file("SPRG-20/other.txt"), "not a listed year");
        EXPECT_FALSE(exists("RenYear.log"));
    }
    // a year on the list whose folder is gone
    fs::remove_all(dir.path() / "2019-20");
    tp.ui.clear();
    tp.ui.answer(AnsOK).type("2019-20").type("AUTM-19").answer(AnsOK).answer(AnsOK, "Path/File Not Found");
    EXPECT_EQ(RenameAYear(rs), MaintenanceOutcome::Stopped);
    EXPECT_EQ(lastText(), notThere);
    EXPECT_EQ(file("QSWSTUD.INI"), before);
    EXPECT_FALSE(exists("AUTM-19"));
}

// ---- locations ----------------------------------------------------------------------------------

TEST_F(YearMaintenanceTest, ANewLocationIsSavedMadeAndActive) {
    // 45 characters, 7 more than the 38 that are kept, so the name has to be cut in the settings
    // and in the closing box alike.
    const std::string name45 = "Riverside Community Centre Upstairs Hall Room";
    ASSERT_EQ(name45.size(), 45u);
    tp.ui.type(name45, "A New Location").answer(AnsOK, "A New Location");
    EXPECT_EQ(AddANewLocation(rs, SwitchWindows{}), MaintenanceOutcome::Done);
    const std::string kept = name45.substr(0, 38);
    EXPECT_EQ(configLine("NS"), "NS=3");
    EXPECT_EQ(configLine("Studio3"), "Studio3=" + kept);
    EXPECT_EQ(configLine("CS"), "CS=3");
    // The new location is the active one at once: CS, the folder in rs and the student count of 0
    // speak of STUDIO3 and not of the location the fixture opened.
    EXPECT_EQ(rs.LocationFolder, FindNoCasePath(dir.path(), "SUMM-01/STUDIO3"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "SUMM-01/STUDIO3"));
    EXPECT_EQ(rs.StudentCount, 0);
    EXPECT_EQ(tp.ui.log().front().text, "Enter a unique NAME for your new Location No. 3");
    EXPECT_EQ(lastText(), "Completed creating Location 3.\r\n" + kept);
}

TEST_F(YearMaintenanceTest, ALocationNameWithACommaOrAQuoteIsRefused) {
    for (const char* name : {"North, East", "The \"Barn\""}) {
        tp.ui.clear();
        tp.ui.type(name).answer(AnsOK, EntryTitle);
        EXPECT_EQ(AddANewLocation(rs, SwitchWindows{}), MaintenanceOutcome::Stopped) << name;
        EXPECT_EQ(lastText(), EntryProblem("You can not use a comma\r\nnor quotation marks in the Location Name."));
    }
    tp.ui.type(std::nullopt);
    EXPECT_EQ(AddANewLocation(rs, SwitchWindows{}), MaintenanceOutcome::Stopped);
    EXPECT_EQ(file("QSWSTUD.INI"), before);
    EXPECT_FALSE(exists("SUMM-01/STUDIO3"));
}

TEST_F(YearMaintenanceTest, RenamingALocationTakesSixToThirtyEightCharacters) {
    struct Case {
        const char* number;
        std::string name;
        bool renamed;
        std::string text;   // the last box
    };
    const std::string sorry = "Sorry, the name must be greater than 5 characters and less than 39 characters in length.";
    const std::string done = "Operation has been completed.\r\n\r\n"
                             "Quillastep will now shut down to re-configure your computer with the name change.";
    // With two locations on file 1 and 2 are valid, so 0, 3 and an empty answer stop before a name
    // is asked for. The lengths lie on both sides of each limit: 5 and 39 are refused, 6 and 38
    // taken.
    const Case cases[] = {
        {"0", "", false, "That is not a valid number."},
        {"3", "", false, "That is not a valid number."},
        {"", "", false, "That is not a valid number."},
        {"2", "Annex", false, sorry},
        {"2", std::string(39, 'W'), false, sorry},
        {"2", "Annexe", true, done},
        {"1", std::string(38, 'M'), true, done},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        // A rename leaves this flag set and changes the file, so both are taken afresh for each
        // row.
        rs.ProgramEnded = false;
        const std::string was = file("QSWSTUD.INI");
        tp.ui.answer(AnsOK, "ReName A Location").type(c.number, "ReName A Location");
        if (!c.name.empty()) tp.ui.type(c.name, "ReName A Location");
        if (c.renamed) tp.ui.answer(AnsOK, "ReName A Location");
        tp.ui.answer(AnsOK);
        EXPECT_EQ(RenameALocation(rs), c.renamed ? MaintenanceOutcome::Ended : MaintenanceOutcome::Stopped) << c.name;
        EXPECT_EQ(lastText(), c.text) << c.name;
        EXPECT_EQ(rs.ProgramEnded, c.renamed) << c.name;
        if (!c.renamed) EXPECT_EQ(file("QSWSTUD.INI"), was) << c.name;
        else EXPECT_EQ(configLine(std::string("Studio") + c.number), std::string("Studio") + c.number + "=" + c.name);
    }
    EXPECT_EQ(configLine("NS"), "NS=2");
    EXPECT_EQ(tp.ui.messages()[1].text, "About to ReName Location 1, Main Studio,\r\nto " + std::string(38, 'M') + ".");
}

// ---- the data path, the installation folder, the numbers ----------------------------------------

TEST_F(YearMaintenanceTest, ChangingTheDataPathRemovesUserPathAndEnds) {
    // The file is there for both halves: No has to leave it and the running program alone, Yes has
    // to remove it and end the program. One test can hold both because the first half changes
    // nothing.
    dir.write("UserPath.ini", "\".\"\r\n");
    tp.ui.answer(AnsNo, "Change Data File Path?");
    EXPECT_EQ(ChangeDataFilePath(rs), MaintenanceOutcome::Stopped);
    EXPECT_TRUE(exists("UserPath.ini"));
    EXPECT_FALSE(rs.ProgramEnded);
    EXPECT_EQ(tp.ui.messages()[0].defaultButton, 2);
    tp.ui.answer(AnsYes, "Change Data File Path?").answer(AnsOK, "Set New Data File Path");
    EXPECT_EQ(ChangeDataFilePath(rs), MaintenanceOutcome::Ended);
    EXPECT_FALSE(exists("UserPath.ini"));
    EXPECT_TRUE(rs.ProgramEnded);
    EXPECT_EQ(lastText(), "Quillastep will now shut down.  You should run it again to access the Set Path Operation.");
}

TEST_F(YearMaintenanceTest, UpdateFilesIsNotForADataRootInTheProgramFolder) {
    tp.ui.answer(AnsOK, "Selection Error");
    EXPECT_EQ(UpdateFilesInInstallationFolder(rs), MaintenanceOutcome::Stopped);
    EXPECT_EQ(lastText(), "Not applicable - your Current Drive is the same as the QSWPath.");
}

struct SeparateDataRootTest : YearMaintenanceTest {
    // The base constructor then writes the year folders under data/, while the program folder
    // keeps the settings file, so the two places can be told apart.
    SeparateDataRootTest() : YearMaintenanceTest({.dataRoot = "data", .location = "SUMM-01/STUDIO1"}) {}
};

TEST_F(SeparateDataRootTest, UpdateFilesCopiesTheRootFilesAndNonStudButNoYear) {
    // These files cover the rules one by one: the root's numbers and comments are copied, the
    // second over an older copy, Theme.ini is left behind, and NonStud goes along with its
    // subfolder.
    dir.write("data/LastNums.DAT", "12\r\n4\r\n");
    dir.write("data/ClassComments.txt", "new comments");
    dir.write("data/Theme.ini", "not copied");
    dir.write("data/NonStud/FRIENDS.DAT", "friends");
    dir.write("data/NonStud/Old/memo.txt", "memo");
    dir.write("ClassComments.txt", "old comments");
    tp.ui.answer(AnsNo, "Update Files");
    EXPECT_EQ(UpdateFilesInInstallationFolder(rs), MaintenanceOutcome::Stopped);
    EXPECT_EQ(file("ClassComments.txt"), "old comments");
    // rfind finds the last line break and + 2 steps over its two characters, so only the closing
    // sentence is compared.
    EXPECT_EQ(tp.ui.messages()[0].text.substr(tp.ui.messages()[0].text.rfind("\r\n") + 2),
              "This operation will copy the files in the " + PathText(dir.path() / "data") + "Path to the " +
                  PathText(dir.path()) + "Path.");
    tp.ui.answer(AnsYes, "Update Files").answer(AnsOK, "Quillastep Ok . . .");
    EXPECT_EQ(UpdateFilesInInstallationFolder(rs), MaintenanceOutcome::Done);
    EXPECT_EQ(file("LastNums.DAT"), "12\r\n4\r\n");
    EXPECT_EQ(file("ClassComments.txt"), "new comments");
    EXPECT_EQ(file("NonStud/FRIENDS.DAT"), "friends");
    EXPECT_EQ(file("NonStud/Old/memo.txt"), "memo");
    EXPECT_FALSE(exists("Theme.ini"));
    // The fixture made this year's folder under data/, so its absence here shows that it was not
    // copied.
    EXPECT_FALSE(exists("SUMM-01"));
    EXPECT_EQ(file("QSWSTUD.INI"), before);
}

TEST_F(YearMaintenanceTest, RegistrationNumbersAreWrittenOnlyWhenBothAnswersAreGood) {
    struct Case {
        std::optional<std::string> student;
        std::optional<std::string> family;   // asked only after a good student number
        std::string file;
    };
    const std::string kept = "120\r\n45\r\n";
    // The student number may run from 0 to 32000. A family answer that is no number counts as 0,
    // while an empty one is refused, as is 40000. The rows with 125 show that a good student
    // number is not written when the family answer fails.
    const Case cases[] = {
        {"130", "46", "130\r\n46\r\n"},
        {"0", "0", "0\r\n0\r\n"},
        {"32000", "abc", "32000\r\n0\r\n"},
        {"32001", std::nullopt, kept},
        {"-1", std::nullopt, kept},
        {"", std::nullopt, kept},
        {std::nullopt, std::nullopt, kept},
        {"125", "", kept},
        {"125", "40000", kept},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        dir.write("LastNums.DAT", kept);
        tp.ui.type(c.student, "Set Student Registration Number");
        // Worked out from the expected file, so a row that is accepted must not expect the same
        // numbers as kept.
        const bool good = c.file != kept;
        // The family prompt follows a student number that is in range. The second half of the
        // condition lets a row with a good student number and no family answer stand for a
        // cancelled family prompt.
        if (c.family || (c.student && !c.student->empty() && Val(*c.student) >= 0 && Val(*c.student) <= 32000))
            tp.ui.type(c.family, "Set Family Registration Number");
        if (good) tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        EXPECT_EQ(SetRegistrationNumbers(rs), good ? MaintenanceOutcome::Done : MaintenanceOutcome::Stopped);
        EXPECT_EQ(file("LastNums.DAT"), c.file) << c.student.value_or("(cancel)") << " " << c.family.value_or("(none)");
    }
    // The log was cleared at the start of the last row, so this is that row's first prompt; its
    // 120 comes from the file rewritten just before.
    const test::Interaction& ask = tp.ui.log().front();
    EXPECT_EQ(ask.text, "Quillastep is currently using 120 as the highest Student Number you have used.  If this is "
                        "correct, click Ok,  else enter a different number.");
    EXPECT_EQ(ask.defaultText, "120");
}

}  // namespace
}  // namespace quill
