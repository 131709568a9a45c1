// The main settings file: reading, repairs, the upgrade of an old file, the missing-folder
// rule, the location's sub-folders and the files beside it.
#include "StartupFixture.h"

#include <cstdlib>

namespace quill::test {
namespace {

class ConfigTest : public StartupFixture {};

std::string SourceFile(const std::string& rel) {
    // Without the variable, the root is found from this source file by three steps up: to startup,
    // to tests, to the root. A file that can't be read gives an empty string, so the comparison
    // fails instead of throwing.
    const char* src = std::getenv("QUILL_SOURCE_DIR");
    const fs::path root = src ? fs::path(src) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    return ReadWholeFile(root / rel).value_or("");
}

// The shipped file after its first reading in `root`: today's check date, the data root.
std::string AfterFirstRead(const fs::path& root) {
    std::string t = ConfigWith("[Check_Web_Date]\r\n0", "[Check_Web_Date]\r\nSep 14 2026");
    // 9 is the length of "ProgPath=" itself, so only the key is replaced, by key and path, and the
    // line break after it stays. If the key were absent, find would return npos and replace would
    // throw.
    t.replace(t.find("ProgPath="), 9, "ProgPath=" + root.string());
    return t;
}

// Sections 1..19 of an old file: the default's first 61 lines, then the old closing line.
std::string OldConfig() {
    auto lines = SplitLines(DefaultMainConfigText());
    // The cut keeps indexes 0 to 60, so the closing line lands at index 61, just where the upgrade
    // has to insert the later sections. The two headers get their old wording.
    lines.resize(61);
    lines[16] = "[Family Share]";
    lines[24] = "[Please Return]";
    lines.push_back("[End of Quillastep.INI file]");
    return JoinLinesCrLf(lines);
}

TEST_F(ConfigTest, ShippedFileIsTheDefaultText) {
    EXPECT_EQ(SourceFile("data/program/QSWSTUD.INI"), DefaultMainConfigText());
}

TEST_F(ConfigTest, ReadsSettingsAndWritesBackWithTodaysCheckDate) {
    writeConfig(ConfigWith("ProgPath=", "ProgPath=C:\\Old\\Place"));
    ASSERT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    EXPECT_EQ(rs.SchoolName, "Your Dance Studio");
    EXPECT_EQ(rs.ActiveYear, "0000-00");
    EXPECT_EQ(rs.LocationFolder, dir.path() / "0000-00" / "Studio1");   // found without regard to case
    EXPECT_EQ(rs.YearList[1], "0000-00");
    EXPECT_EQ(rs.YearList[2], "");
    EXPECT_EQ(rs.LocationSuffix, "");
    EXPECT_EQ(rs.PleaseReturnLine, 1);
    // Setting 11 was 0: today, and the file is rewritten with the data root as ProgPath.
    EXPECT_EQ(file("QSWSTUD.INI"), AfterFirstRead(dir.path()));
}

TEST_F(ConfigTest, OldFileIsUpgradedThenRepairedAtTheNextStart) {
    writeConfig(OldConfig());
    ASSERT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    auto lines = SplitLines(file("QSWSTUD.INI"));
    // 61 kept lines, ten added pairs and the closing line make 82. The size is asserted first
    // because the indexes and iterators below rely on it.
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_EQ(lines[16], "[FamilyShare/TuitionHelp]");
    EXPECT_EQ(lines[24], "[PleaseReturn]");
    const std::vector<std::string> tail(lines.begin() + 61, lines.end());
    // The upgrade only appends neutral pairs: the check date is still 0 here, and the final
    // headers and values come with the next reading.
    EXPECT_EQ(tail, (std::vector<std::string>{"[Check_Web_Date]", "0", "[Config12]", "0", "[Config13]", "0", "[Config14]",
                                              "0", "[Config15]", "0", "[Printer copies/oprientation]", "0", "[Config17]",
                                              "0", "[Config18]", "0", "[Config19]", "0", "[Config20]", "0",
                                              "[End of Quillastep.INI file]"}));
    EXPECT_TRUE(exists("0000-00/Studio1/EFT Transactions/AAqswEFTVerification.txt"));   // sub-folders still made

    RunState again(tp.platform());
    again.ProgramFolder = again.DataRoot = dir.path();
    ASSERT_EQ(ReadMainConfig(again), ConfigResult::Ready);
    lines = SplitLines(file("QSWSTUD.INI"));
    const std::vector<std::string> repaired(lines.begin() + 61, lines.end());
    // The second reading puts the final headers in and changes some values with them: [Config15]
    // with 0 becomes [Skip E-Mail Addresses] with 20, while [Config18] to [Config20] stay as they
    // are.
    EXPECT_EQ(repaired, (std::vector<std::string>{"[Check_Web_Date]", "Sep 14 2026", "[CommPort]", "0", "[Phone Labels]",
                                                  "Phone 1   Phone 2   Phone 3   ", "[Config14]", "0",
                                                  "[Skip E-Mail Addresses]", "20", "[Print Copies/orientation", "0",
                                                  "[EFT Processor]", "1", "[Config18]", "0", "[Config19]", "0",
                                                  "[Config20]", "0", "[End of Quillastep.INI file]"}));
}

TEST_F(ConfigTest, RepairsOfOutdatedSettings) {
    struct Case { std::string famShare, famShareAfter, payAssist, payAssistAfter; };
    // A one-digit family share gains a second digit, 1 to 11 and 0 to 21, and the two-digit values
    // pass unchanged. A pay assist of PA=1 becomes 0, but a plain 1 is kept.
    for (const Case& c : {Case{"1", "11", "1", "1"}, Case{"0", "21", "PA=1", "0"}, Case{"10", "10", "0", "0"},
                          Case{"20", "20", "0", "0"}}) {
        std::string t = DefaultMainConfigText();
        // The counts cover key and old value, 19 and 15 characters, so the line breaks after them
        // survive.
        t.replace(t.find("FamShare/Tuition=21"), 19, "FamShare/Tuition=" + c.famShare);
        t.replace(t.find("[Pay Assist]\r\n0"), 15, "[PayAssist]\r\n" + c.payAssist);
        writeConfig(t);
        RunState r(tp.platform());
        r.ProgramFolder = r.DataRoot = dir.path();
        ASSERT_EQ(ReadMainConfig(r), ConfigResult::Ready);
        EXPECT_EQ(r.setting(Setting::FamilyShareTuition), c.famShareAfter) << c.famShare;
        EXPECT_EQ(r.setting(Setting::PayAssist), c.payAssistAfter) << c.payAssist;
        const std::string saved = file("QSWSTUD.INI");
        EXPECT_NE(saved.find("FamShare/Tuition=" + c.famShareAfter + "\r\n"), std::string::npos);
        // Only the PA=1 case is longer than one character, and only there is the header changed to
        // [Pay Assist]; a plain digit leaves [PayAssist] as written.
        EXPECT_EQ(saved.find("[Pay Assist]") != std::string::npos, c.payAssist.size() > 1) << c.payAssist;
    }
}

TEST_F(ConfigTest, MissingLocationFolderSwitchesToThePracticeYearAndEnds) {
    // This year has no folder, but the practice year does, so the reading can switch to it: the
    // setting is saved as 0000-00 and the program ends, to start there next time.
    writeConfig(ConfigWith("FY=0000-00", "FY=2025-26"));
    tp.ui.answer(AnsOK, "Path/File Access Error - Help");
    EXPECT_EQ(ReadMainConfig(rs), ConfigResult::EndProgram);
    const std::string folder = (dir.path() / "2025-26" / "STUDIO1").string() + "/";
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep can not find the following path to your data files:\r\n\r\n" + folder +
                  "\r\n\r\nThis means that Quillastep is trying to get into Studio (Location) 1 of 2025-26.  Someone "
                  "may have deleted that year and/or studio from your computer, moved it to another location, or "
                  "renamed the year.\r\n\r\nQuillastep will set a new path to the Practice Year (0000-00), then "
                  "terminate the program.  You should then run Quillastep again.  You will be in the Practice "
                  "Year.\r\n\r\nIf this continues to occur, you should look on your computer for the year/studio "
                  "listed in the above path.  Use My Computer to search for that year/studio.  Go to your hard "
                  "drive, then Program Files, then QSW, then look for Studio 1 in the 2025-26 folder.");
    EXPECT_NE(file("QSWSTUD.INI").find("FY=0000-00\r\n"), std::string::npos);
}

TEST_F(ConfigTest, MissingPracticeYearOffersToChooseTheDataRootAgain) {
    // With the practice year itself gone there is nothing to switch to. Yes empties UserPath.ini,
    // so the data root is chosen again; No makes the missing folder and goes on.
    fs::remove_all(dir.path() / "0000-00");
    writeConfig(DefaultMainConfigText());
    dir.write("UserPath.ini", "\"" + dir.path().string() + "\"\r\n");
    tp.ui.answer(AnsYes, "Path/File Access Error - Help");
    EXPECT_EQ(ReadMainConfig(rs), ConfigResult::ChooseDataRoot);
    EXPECT_EQ(file("UserPath.ini"), "");

    tp.ui.answer(AnsNo, "Path/File Access Error - Help");
    EXPECT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    EXPECT_TRUE(fs::is_directory(rs.LocationFolder));
}

TEST_F(ConfigTest, MissingFileIsReportedAndReplacedWhole) {
    tp.ui.answer(AnsOK, "Configuration File Missing");
    EXPECT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    // A missing file is rebuilt from the default text and then goes through the usual first
    // reading, so date and path are filled in as well.
    EXPECT_EQ(file("QSWSTUD.INI"), AfterFirstRead(dir.path()));
}

TEST_F(ConfigTest, IncompleteFileIsReportedAndLeftAlone) {
    // 300 characters cut the file off before its end. Unlike a missing file it is not replaced, so
    // the settings still in it are not lost.
    const std::string cut = DefaultMainConfigText().substr(0, 300);
    writeConfig(cut);
    tp.ui.answer(AnsOK, "Configuration File Problem");
    EXPECT_EQ(ReadMainConfig(rs), ConfigResult::EndProgram);
    EXPECT_EQ(file("QSWSTUD.INI"), cut);
}

TEST_F(ConfigTest, ErrorLogSubFoldersAndUploadDate) {
    writeConfig(DefaultMainConfigText());
    dir.write("0000-00/Studio1/Err75.tmp", "1\r\n");
    // The upload date is kept when it is today's; the 13th, a day old, reads as empty in the
    // second half.
    dir.write("ToUpload.txt", "\"09-14-2026\"\r\n");
    ASSERT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    EXPECT_EQ(rs.FileAttributeError, 1);
    EXPECT_EQ(rs.UploadDate, "09-14-2026");
    EXPECT_EQ(rs.EFTFolder, rs.LocationFolder / "EFT Transactions");
    for (const char* f : {"EFT Transactions/AAqswEFTVerification.txt", "E-Mails Sent/AAqswEMailVerification.txt",
                          "CC Transactions/AAqswCCVerification.txt", "Bulk E-Mail Sent/AAqswBulkEMailVerification.txt",
                          "Recital Documents/AAqswRecitalDocumentsVerification.txt",
                          "Account Ledgers/AAqswAccountLedgersVerification.txt"})
        EXPECT_TRUE(exists(std::string("0000-00/Studio1/") + f)) << f;
    EXPECT_TRUE(exists("Import Data/AAqswImportVerification.CSV"));

    // An empty Err75.tmp means no error: the flag stays 0 and the file is removed. With 1 in it
    // the flag is 1.
    dir.write("0000-00/Studio1/Err75.tmp", "");
    dir.write("ToUpload.txt", "\"09-13-2026\"\r\n");
    RunState r(tp.platform());
    r.ProgramFolder = r.DataRoot = dir.path();
    ASSERT_EQ(ReadMainConfig(r), ConfigResult::Ready);
    EXPECT_EQ(r.FileAttributeError, 0);
    EXPECT_FALSE(exists("0000-00/Studio1/Err75.tmp"));
    EXPECT_EQ(r.UploadDate, "");
}

TEST_F(ConfigTest, OtherLocationSuffixAndValuesWithCommas) {
    // The folder must exist before the reading, or location 2 would take the missing-folder path
    // instead.
    fs::create_directories(dir.path() / "0000-00" / "STUDIO2");
    std::string t = ConfigWith("CS=1", "CS=2");
    // The comma checks that the name is taken whole up to the line end, not split into fields.
    // Location 1 gets no suffix, location 2 shows its name.
    t.replace(t.find("Studio2=Studio 2"), 16, "Studio2=North, Upstairs");
    writeConfig(t);
    ASSERT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    EXPECT_EQ(rs.LocationSuffix, " - North, Upstairs");
    EXPECT_EQ(rs.LocationFolder, dir.path() / "0000-00" / "STUDIO2");
}

TEST_F(ConfigTest, UserPathAndTheme) {
    EXPECT_FALSE(ReadUserPath(dir.path()));
    ASSERT_TRUE(WriteUserPath(dir.path(), "/srv/qsw"));
    // The path is stored in quotes with a line break and read back without them; before the file
    // exists the result is empty.
    EXPECT_EQ(file("UserPath.ini"), "\"/srv/qsw\"\r\n");
    EXPECT_EQ(ReadUserPath(dir.path()).value_or(""), "/srv/qsw");
    dir.write("theme.INI", "\"61234\"\r\n");
    EXPECT_EQ(ReadThemeCode(dir.path()), "61234");
}

TEST_F(ConfigTest, ExpenseFileKeptInStep) {
    dir.write("QSWEXP.INI", SourceFile("data/program/QSWEXP.INI"));
    // The state is filled by hand, without reading the settings first. SyncExpenseConfig
    // overwrites the year, count, names and year list in place and must leave the expense rows,
    // such as Rent at index 6, and the total of 50 lines alone.
    rs.ActiveYear = "2026-27";
    rs.LocationCount = 2;
    rs.LocationNames[2] = "North";
    rs.YearList[2] = "2026-27";
    rs.LocationNames[1] = "Main Studio";
    rs.LocationNames[3] = "Studio 3";
    rs.LocationNames[4] = "Studio 4";
    rs.LocationNames[5] = "Studio 5";
    rs.YearList[1] = "0000-00";
    ASSERT_TRUE(SyncExpenseConfig(rs));
    auto lines = SplitLines(file("QSWEXP.INI"));
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[17], "2026-27");
    EXPECT_EQ(lines[19], "2");
    EXPECT_EQ(lines[22], "North");
    EXPECT_EQ(lines[30], "2026-27");
    EXPECT_EQ(lines[31], "");
    EXPECT_EQ(lines[5], "1");
    EXPECT_EQ(lines[6], "Rent");
}

TEST_F(ConfigTest, ClassListOrderToggle) {
    writeConfig(DefaultMainConfigText());
    ASSERT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
    tp.ui.answer(AnsYes, "Class List Configuration");
    ToggleClassListOrder(rs);
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "The list is now in Numerical Order.\r\n\r\nDo you want to change it to Chronological Order?");
    EXPECT_TRUE(rs.ClassListOrderChanged);
    EXPECT_NE(file("QSWSTUD.INI").find("ClassList=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quill::test
