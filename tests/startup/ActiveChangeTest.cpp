// Making another year or location active: the choice lists, the settings file after a switch,
// the derived figures rebuilt in the new folder, nothing of the old location left in memory,
// and a chosen folder that is missing refused with nothing changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include "books/ClassRecord.h"
#include "books/TransactionFile.h"
#include "classes/ClassState.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "posting/PostingState.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "startup/ActiveChange.h"
#include "statements/EMailStatementRuns.h"
#include "startup/MainState.h"
#include "startup/windows/frmMainMenu.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::MakeClass;
using test::MakeStudent;

// The parse result is dereferenced unchecked, so pass only literals that are valid amounts.
Money M(const char* s) { return *Money::parse(s); }

// Only the first occurrence is changed, in a copy of the text. When the text sought is absent, the
// test is marked failed and the copy comes back unchanged; EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
std::string Replaced(std::string t, const std::string& from, const std::string& to) {
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

// The practice year with two students; 2025-26 with two locations (the second named
// "North Hall"); 2019-20 on the list without a folder.
struct ActiveChangeTest : test::ProgramFixture {
    // Settings and record files are written first, then the settings are read, then the files are
    // opened. A test therefore starts with the practice year loaded, while the 2025-26 records
    // exist on disk only and keep their stale figures until a switch.
    ActiveChangeTest() {
        // The fixed date decides later results: the ages worked out from birth dates and the
        // income date 9/14/2026.
        tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0);
        // An empty hook lets a test carry on after the program has been ended; the ending is then
        // read from rs.ProgramEnded.
        rs.EndProgramHook = [] {};
        std::string cfg = DefaultMainConfigText();
        cfg = Replaced(cfg, "Year2=NA", "Year2=2025-26");
        cfg = Replaced(cfg, "Year3=NA", "Year3=2019-20");
        cfg = Replaced(cfg, "Studio2=Studio 2", "Studio2=North Hall");
        // The first eight characters are the key with its equals sign, so "Studio3=Studio 3"
        // becomes "Studio3=NA" and that location drops out of the choice list.
        for (const char* n : {"Studio3=Studio 3", "Studio4=Studio 4", "Studio5=Studio 5"})
            cfg = Replaced(cfg, n, std::string(n).substr(0, 8) + "NA");
        writeConfig(cfg);
        writeStudents({MakeStudent(1, {.name = "Practice, Pia"}), MakeStudent(2, {.name = "Practice, Paul"})});
        writeFamilies({});
        writeClasses({MakeClass(1, 45)});
        // Neither 2019-20 nor location 2 of the practice year gets a folder here. The
        // missing-folder test depends on both gaps.
        for (const char* loc : {"2025-26/STUDIO1", "2025-26/STUDIO2"})
            std::filesystem::create_directories(dir.path() / loc);
        // 2025-26, location 1: stale ages, counts, minutes and tuition; scale 1 at 40 a class
        StudentRecord ada = MakeStudent(31, {.name = "Newyear, Ada", .classes = {1, 2}});
        // On 14 September 2026 this birth date gives age 11, so the 99 stored below must be
        // replaced by a rebuild.
        ada.BirthDate = DateTime::fromYmd(2015, 3, 1);
        ada.Age = "99";
        StudentRecord ben = MakeStudent(32, {.name = "Newyear, Ben", .classes = {2}});
        ben.BirthDate = DateTime::fromYmd(2018, 12, 24);
        write("2025-26/STUDIO1/STUDENTS.DAT", std::vector<StudentRecord>{ada, ben});
        // Ada takes both classes, 45 + 60 = 105 minutes a week. Class 2 is also Ben's, so its
        // enrolled count must come out as 2.
        write("2025-26/STUDIO1/CLASS.DAT", std::vector<ClassRecord>{MakeClass(1, 45), MakeClass(2, 60)});
        // Only the first scale is written. The file for scale 2 is left out so that the switch has
        // to create it.
        dir.write("2025-26/STUDIO1/TuitionScale.dat",
                  "40\r\n40\r\n40\r\n40\r\n40\r\n40\r\n40\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        write("2025-26/STUDIO2/STUDENTS.DAT",
              std::vector<StudentRecord>{MakeStudent(51, {.name = "Hall, Nora"}), MakeStudent(52, {.name = "Hall, Otto"})});
        // Reading the settings must come before openFiles, as they name the active year and
        // location.
        EXPECT_EQ(ReadMainConfig(rs), ConfigResult::Ready);
        openFiles();
        // This is set last, so bar holds only progress values caused by the test itself.
        rs.SharedWindows.busyProgress = [this](RunState&, int, int, int value) { bar.push_back(value); };
    }
    // Writes the encoded records as a complete file, in list order, so the first entry becomes
    // record 1. The return type must stay void for ASSERT_TRUE to compile, and a failure there
    // leaves only this helper, not the calling test.
    template <class Rec>
    void write(const std::string& rel, const std::vector<Rec>& list) {
        std::vector<std::string> raws;
        for (const auto& r : list) raws.push_back(r.encode());
        ASSERT_TRUE(RecordFile::rebuild(dir.path() / rel, Rec::Length, raws));
    }
    // Returns the whole line, such as "FY=2025-26", or an empty string when the key is absent. The
    // leading line break in the search keeps a key from matching inside a longer one, which also
    // means the very first line of the file can't be found. A last line without a line break is
    // still returned, since substr stops at the end of the text.
    std::string configLine(const std::string& key) const {
        const std::string text = file("QSWSTUD.INI");
        const auto at = text.find("\r\n" + key + "=");
        if (at == std::string::npos) return "";
        return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
    }
    // Names are trimmed so that padding in the record field doesn't affect the comparisons.
    std::vector<std::string> loadedNames() {
        std::vector<std::string> names;
        for (const auto& s : LoadedStudents(rs)) names.push_back(Trim(s.Name));
        return names;
    }
    // Progress values in the order they were reported; empty means no rebuild reported any
    // progress.
    std::vector<int> bar;
    SwitchWindows noWindows;
};

// Entries set to NA are left out of both lists. Abort comes first among the years but last among
// the locations, where it carries two leading spaces that are part of the item text.
TEST_F(ActiveChangeTest, ChoiceListsHoldTheYearsAndTheNamedLocations) {
    EXPECT_EQ(YearChoices(rs), (std::vector<std::string>{"Abort", "0000-00", "2025-26", "2019-20"}));
    EXPECT_EQ(LocationChoices(rs), (std::vector<std::string>{"1 Main Studio", "2 North Hall", "  Abort"}));
}

TEST_F(ActiveChangeTest, SwitchSavesTheChoiceAndRebuildsTheNewFolder) {
    // Kept to show at the end that the switch wrote nothing into the student file of the folder it
    // left.
    const std::string practice = file("0000-00/STUDIO1/STUDENTS.DAT");
    // A stale date, so that the check below proves the switch sets it from the clock.
    rs.IncomeDate = "01/02/2026";
    ASSERT_EQ(SwitchToYear(rs, "2025-26", noWindows), SwitchOutcome::Switched);
    EXPECT_EQ(configLine("FY"), "FY=2025-26");
    EXPECT_EQ(configLine("CS"), "CS=1");
    EXPECT_EQ(rs.ActiveYear, "2025-26");
    EXPECT_EQ(rs.IncomeDate, "9/14/2026");
    EXPECT_EQ(rs.HandOverNumber, ReloadAfterChange);
    EXPECT_EQ(bar, (std::vector<int>{10, 20, 40, 50, 70, 90}));
    // the new folder's records as the rule leaves them, on disk
    const std::string students = file("2025-26/STUDIO1/STUDENTS.DAT");
    // Two records of 600 bytes each. The check is fatal because the decoding below relies on that
    // length.
    ASSERT_EQ(students.size(), 1200u);
    const StudentRecord ada = StudentRecord::decode(std::string_view(students).substr(0, 600));
    EXPECT_EQ(ada.Age, "11");
    // Ada's two classes last 45 and 60 minutes.
    EXPECT_EQ(ada.WeeklyMinutes, 105);
    // Two classes at 40 each on scale 1.
    EXPECT_EQ(ada.Tuition, M("80"));
    const std::string classes = file("2025-26/STUDIO1/CLASS.DAT");
    // Class records are 80 bytes long, so offset 80 is the second one, class 2. The text is held
    // in a named variable because the view only points into it.
    EXPECT_EQ(ClassRecord::decode(std::string_view(classes).substr(80, 80)).Enrolled, 2);
    EXPECT_EQ(file("2025-26/STUDIO1/TuitionScale2.dat"),
              "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // The switch also has to set up the ledger folder, which the fixture never created for this
    // year.
    EXPECT_TRUE(exists("2025-26/STUDIO1/Account Ledgers/AAqswAccountLedgersVerification.txt"));
    EXPECT_EQ(file("0000-00/STUDIO1/STUDENTS.DAT"), practice);
}

// First fills each kind of state that belongs to a location: the current student and its record
// number, the class list, the open transaction file and the statement folder. After the switch
// each must be emptied or hold the new folder's data, or a later write could put old records into
// the new location.
TEST_F(ActiveChangeTest, NothingOfTheOldLocationStaysInMemory) {
    Records(rs).CurrentStudent = LoadedStudents(rs)[0];
    Records(rs).StudentRecNo = 1;
    ASSERT_EQ(LoadedClasses(rs).size(), 1u);
    ASSERT_TRUE(OpenTransFile(rs));
    EMailStatementRun(rs).StatementRunFolder = rs.LocationFolder / "Statements09-14";
    ASSERT_EQ(SwitchToYear(rs, "2025-26", noWindows), SwitchOutcome::Switched);
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Newyear, Ada", "Newyear, Ben"}));
    EXPECT_EQ(rs.StudentCount, 2);
    rs.HandOverCode = 64;
    // StRecordNum turns a student number into a record position and gives 0 for an unknown number.
    // Student 1 exists only in the practice year, while 32 is the second record of the new file.
    EXPECT_EQ(StRecordNum(rs, 1), 0);
    EXPECT_EQ(StRecordNum(rs, 32), 2);
    EXPECT_EQ(Trim(Records(rs).CurrentStudent.Name), "");
    EXPECT_EQ(Records(rs).StudentRecNo, 0);
    EXPECT_EQ(LoadedClasses(rs).size(), 2u);
    EXPECT_FALSE(TransFileOf(rs).isOpen());
    EXPECT_TRUE(EMailStatementRun(rs).StatementRunFolder.empty());
    // and on to the second location
    ASSERT_EQ(SwitchToLocation(rs, "2 North Hall", noWindows), SwitchOutcome::Switched);
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Hall, Nora", "Hall, Otto"}));
    EXPECT_EQ(StRecordNum(rs, 31), 0);
    // This location has no CLASS.DAT, so the list must be empty rather than keep the two classes
    // of location 1.
    EXPECT_EQ(LoadedClasses(rs).size(), 0u);
    EXPECT_EQ(rs.LocationSuffix, " - North Hall");
}

// The cases form a chain, each starting where the one before ended. Location 2 can be chosen only
// after the first case, because its folder exists only under 2025-26. The last case starts at
// location 2 and so shows that changing the year goes back to location 1.
TEST_F(ActiveChangeTest, SettingsFileFollowsEachChoice) {
    struct Case {
        bool year;
        const char* item;
        const char* fy;
        const char* cs;
    };
    const Case cases[] = {
        {true, "2025-26", "FY=2025-26", "CS=1"},
        {false, "2 North Hall", "FY=2025-26", "CS=2"},
        {true, "0000-00", "FY=0000-00", "CS=1"},   // the practice year has location 1 only
    };
    for (const Case& c : cases) {
        const SwitchOutcome done = c.year ? SwitchToYear(rs, c.item, noWindows) : SwitchToLocation(rs, c.item, noWindows);
        EXPECT_EQ(done, SwitchOutcome::Switched) << c.item;
        EXPECT_EQ(configLine("FY"), c.fy) << c.item;
        EXPECT_EQ(configLine("CS"), c.cs) << c.item;
    }
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Practice, Pia", "Practice, Paul"}));
}

// Choosing the location that is already active must leave the settings file alone but still read
// it again and rebuild the folder. The hand-edited name tells these apart: it would be lost if the
// file were saved, and would not reach rs.SchoolName if the file were not read.
TEST_F(ActiveChangeTest, TheActiveLocationAgainIsNotSavedYetRebuilt) {
    ASSERT_EQ(SwitchToYear(rs, "2025-26", noWindows), SwitchOutcome::Switched);
    // the settings file changed by hand meanwhile, and a stale age in the folder
    dir.write("QSWSTUD.INI", Replaced(file("QSWSTUD.INI"), "TN=Your Dance Studio", "TN=Hand Edited"));
    StudentRecord ada = LoadedStudents(rs)[0];
    ada.Age = "99";
    // Record numbers start at 1, so this puts the stale age into Ada's record on disk.
    ASSERT_TRUE(WriteStudent(rs, 1, ada));
    ASSERT_EQ(SwitchToLocation(rs, "1 Main Studio", noWindows), SwitchOutcome::Switched);
    EXPECT_EQ(configLine("TN"), "TN=Hand Edited");
    EXPECT_EQ(rs.SchoolName, "Hand Edited");
    // The view points into a temporary string, which lives until the end of this statement;
    // splitting the line would leave it dangling.
    EXPECT_EQ(StudentRecord::decode(std::string_view(file("2025-26/STUDIO1/STUDENTS.DAT")).substr(0, 600)).Age, "11");
}

// Each case must end in the same state, with the practice year in the settings file and the data
// in memory untouched. The wording differs by case: only the year message adds the advice on
// deleting a year, and the location message says "Location 2" at first but "Studio 2" in its
// closing part.
TEST_F(ActiveChangeTest, AMissingFolderIsSaidThenThePracticeYearIsSavedAndTheProgramEnds) {
    struct Case {
        bool year;
        const char* item;
        std::string text;
    };
    // The message contains the full path, so the expected text has to be built at run time from
    // the test's own data folder.
    const std::string root = PathText(rs.DataRoot);
    const Case cases[] = {
        {true, "2019-20",
         "Quillastep can not find the following path to your data files:\r\n\r\n" + root + "/2019-20/STUDIO1/\r\n\r\n"
         "This means that Quillastep is trying to get into Studio 1 of 2019-20.  Someone may have deleted that year "
         "and/or studio from your computer, moved it to another location, or renamed the year.\r\n\r\n"
         "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You should then "
         "run Quillastep again.  You will be in the Practice Year.\r\n\r\n"
         "If this continues to occur, you should look on your computer for the year/studio listed in the above path.  "
         "Use My Computer to search for that year/studio.  Go to your hard drive, then Program Files, then QSW, then "
         "look for Studio 1 in the 2019-20 folder.\r\n\r\n"
         "You might want to delete that year from your List of Years.  From the Main Window, click File, then Delete "
         "A Year."},
        {false, "2 North Hall",
         "Quillastep can not find the following path to your data files:\r\n\r\n" + root + "/0000-00/STUDIO2/\r\n\r\n"
         "This means that Quillastep is trying to get into Location 2 of 0000-00.  Someone may have deleted that year "
         "and/or location from your computer, moved it to another location, or renamed the year.\r\n\r\n"
         "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You should then "
         "run Quillastep again.  You will be in the Practice Year.\r\n\r\n"
         "If this continues to occur, you should look on your computer for the year/studio listed in the above path.  "
         "Use My Computer to search for that year/studio.  Go to your hard drive, then Program Files, then QSW, then "
         "look for Studio 2 in the 0000-00 folder."},
    };
    // Taken before the first attempt, to show that a refused switch does not move the active
    // folder.
    const std::filesystem::path folder = rs.LocationFolder;
    for (const Case& c : cases) {
        // Messages and the ended flag are reset for each case; otherwise the second would see the
        // first one's message and pass on its old flag.
        tp.ui.clear();
        rs.ProgramEnded = false;
        tp.ui.answer(AnsOK, "Path/File Access Error - Help");
        const SwitchOutcome done = c.year ? SwitchToYear(rs, c.item, noWindows) : SwitchToLocation(rs, c.item, noWindows);
        EXPECT_EQ(done, SwitchOutcome::Ended);
        ASSERT_EQ(tp.ui.messages().size(), 1u);
        EXPECT_EQ(tp.ui.messages()[0].text, c.text);
        EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Error);
        EXPECT_EQ(configLine("FY"), "FY=0000-00");
        EXPECT_EQ(configLine("CS"), "CS=1");
        EXPECT_EQ(rs.ActiveYear, "0000-00");
        EXPECT_EQ(rs.ActiveLocation, 1);
        EXPECT_EQ(rs.LocationFolder, folder);
        EXPECT_TRUE(rs.ProgramEnded);
        EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Practice, Pia", "Practice, Paul"}));
    }
    // Looking for a missing folder must not create it, or the next attempt would find an empty
    // location and accept it.
    EXPECT_FALSE(exists("2019-20"));
    EXPECT_FALSE(exists("0000-00/STUDIO2"));
}

// The item texts must match the lists exactly, including the two spaces before the location's
// Abort. The unchanged file, the empty progress list and the zero hand-over number together show
// that no part of a switch was started.
TEST_F(ActiveChangeTest, AbortSwitchesNothing) {
    const std::string settings = file("QSWSTUD.INI");
    EXPECT_EQ(SwitchToYear(rs, "Abort", noWindows), SwitchOutcome::Aborted);
    EXPECT_EQ(SwitchToLocation(rs, "  Abort", noWindows), SwitchOutcome::Aborted);
    EXPECT_EQ(file("QSWSTUD.INI"), settings);
    EXPECT_TRUE(bar.empty());
    EXPECT_EQ(rs.HandOverNumber, 0);
}

TEST_F(ActiveChangeTest, ABadCommentIndexInTheNewFolderIsOfferedForRepair) {
    // Replaces the fixture's class file before the switch reads it. The third argument, 200, gives
    // class 2 the bad index, while class 1 stays valid.
    write("2025-26/STUDIO1/CLASS.DAT", std::vector<ClassRecord>{MakeClass(1, 45), MakeClass(2, 60, 200)});
    // Answers are queued in the order the boxes appear. Declining the repair brings up the second
    // box, and the switch still goes through.
    tp.ui.answer(AnsNo, "Class Data Problem").answer(AnsOK, "Problem Ignored");
    ASSERT_EQ(SwitchToYear(rs, "2025-26", noWindows), SwitchOutcome::Switched);
    const auto boxes = tp.ui.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "Quillastep has discovered a problem with some data in Class 2.  There may be a similar problem with data "
              "in additional classes.\r\n\r\nDo you want Quillastep to fix the problems?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].text,
              "Quillastep has ignored the problem.  If you find that some data in one or more of your classes for this "
              "year/studio is not correct, Quillastep can make the corrections.  The next time you run the program, "
              "ask Quillastep to fix the problem.");
}

// Works through the window's own handlers twice: a year chosen with Enter, which switches, and a
// location list left by double-clicking Abort, which doesn't. The menus must come back in both
// cases, but items that were off beforehand must stay off.
TEST_F(ActiveChangeTest, MainWindowListTurnsTheMenusOffUntilAChoice) {
    test::ensureQtApp();
    MainData(rs).MainWindowOpened = true;
    // An empty opener is enough to make mnuSRD available. It is connected before the window is
    // built, so the item is already on at the first check.
    MainData(rs).MenuOpeners.connect("mnuSRD", [](RunState&) {});
    frmMainMenu win(rs);
    // Reads the live state at each call, so the same check serves before the list opens and after
    // each choice.
    auto menusOn = [&] {
        return win.action("mnuFile")->isEnabled() && win.action("mnuGoTo")->isEnabled() &&
               win.action("mnuRefresh")->isEnabled() && win.action("mnuSRD")->isEnabled() && win.Command1[1]->isEnabled();
    };
    ASSERT_TRUE(menusOn());
    win.mnuChangeActiveYear_Click();
    // The window itself is never shown, so isVisible would be false throughout; isVisibleTo asks
    // only whether the list is hidden within its window.
    EXPECT_TRUE(win.lstYears->isVisibleTo(&win));
    // Row 0 is Abort, so pressing Enter straight away would switch nothing.
    EXPECT_EQ(win.lstYears->currentRow(), 0);
    EXPECT_FALSE(win.action("mnuFile")->isEnabled());
    EXPECT_FALSE(win.action("mnuGoTo")->isEnabled());
    EXPECT_FALSE(win.Command1[1]->isEnabled());
    EXPECT_FALSE(win.action("mnuRefresh")->isEnabled());   // its key too
    EXPECT_FALSE(win.action("mnuSRD")->isEnabled());
    EXPECT_FALSE(win.Command1[0]->isEnabled());   // not connected: stays off afterwards too
    // Enter on the second year
    win.lstYears->setCurrentRow(2);
    // The rows are Abort, 0000-00 and 2025-26, so row 2 selects 2025-26.
    test::WindowDriver(win).key("lstYears", Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(win.lstYears->isVisibleTo(&win));
    // The list is emptied on closing, so a later opening can't add its items to old ones.
    EXPECT_EQ(win.lstYears->count(), 0);
    EXPECT_TRUE(menusOn());
    EXPECT_FALSE(win.Command1[0]->isEnabled());
    EXPECT_FALSE(win.action("mnuClasses")->isEnabled());
    EXPECT_EQ(win.windowTitle().toStdString(), "Quillastep Student Operations for 2025-26");
    EXPECT_EQ(rs.HandOverNumber, 999);
    EXPECT_EQ(Records(rs).PanelMode, 1);
    // the location list, left through its Abort item
    win.mnuChangeActiveStudio_Click();
    // The two named locations plus Abort. The count is fatal because item(1) is dereferenced next.
    ASSERT_EQ(win.lstStudios->count(), 3);
    EXPECT_EQ(win.lstStudios->item(1)->text().toStdString(), "2 North Hall");
    // The year switch above has filled the list; clearing it lets the later empty check speak for
    // the abort alone.
    bar.clear();
    // Row 2 is Abort here, since the location list has it last.
    test::WindowDriver(win).doubleClick("lstStudios", 2);
    EXPECT_FALSE(win.lstStudios->isVisibleTo(&win));
    EXPECT_TRUE(menusOn());
    EXPECT_TRUE(bar.empty());
    EXPECT_EQ(rs.ActiveLocation, 1);
}

}  // namespace
}  // namespace quill
