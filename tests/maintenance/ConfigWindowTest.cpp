// The configuration window itself: what its tabs show when it loads and when a tab is chosen,
// its help buttons, and the tuition scale tabs' boxes.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/Files.h"
#include "core/MainConfig.h"
#include "maintenance/windows/frmConfigMain.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

using test::WindowDriver;

// Loads the real configuration form on a default configuration and works its controls by name
// through WindowDriver. Settings are put in place before Form_Load, which fills the boxes from
// them, and TabStrip1_Click then refreshes the chosen tab from settings or files. The tuition
// scale tests follow the rates both ways, from a fourteen-line file into the boxes and, on delete,
// back to the file.
struct ConfigWindow : test::ProgramFixture {
    ConfigWindow() {
        // Qt needs its application object before a window can be created.
        test::ensureQtApp();
        writeConfig(DefaultMainConfigText());
        EXPECT_EQ(ConfigResult::Ready, ReadMainConfig(rs));
        rs.AccessLevel = 2;
        // Messages from reading the configuration are dropped, so a test that expects none sees
        // only its own.
        tp.ui.clear();
    }
    void writeScale(const char* name, const std::string& lines) { dir.write(std::string("0000-00/STUDIO1/") + name, lines); }
    // One line of the first value and thirteen of the other, since the loop starts at 1.
    // Fourteen("50", "45") gives 50 once and 45 thirteen times.
    static std::string Fourteen(const char* first, const char* rest) {
        std::string out = std::string(first) + "\r\n";
        for (int i = 1; i < 14; ++i) out += std::string(rest) + "\r\n";
        return out;
    }
};

TEST_F(ConfigWindow, LoadingShowsTheStoredSettings) {
    // A stored zip code of 0 is shown as two dashes.
    rs.setting(Setting::DefaultZipCode) = "0";
    rs.setting(Setting::DialerCommPort) = " 3 ";
    // The labels are stored as one string in slices of ten characters. The second slice keeps its
    // padding when shown, and ten is also the length limit of the first phone box.
    rs.setting(Setting::PhoneLabels) = "Home      Cell      Work      ";
    rs.setting(Setting::CopiesOrientationOff) = "1";
    rs.setting(Setting::EFTProcessor) = "2";
    // The letters after the 6 do not keep the Vista option from being ticked.
    rs.ThemeCode = "6abc";
    frmConfigMain w(rs);
    w.Form_Load();
    WindowDriver d(w);
    EXPECT_EQ("--", d.text("txtZip"));
    EXPECT_EQ("3", d.text("txtComm"));
    EXPECT_EQ("Cell      ", d.text("txtPhone2"));
    EXPECT_TRUE(d.isChecked("optThemeVista"));
    // The setting says the feature is off, so a ticked box means not available, as the tool tip
    // confirms.
    EXPECT_TRUE(d.isChecked("PrinterCheck1"));
    EXPECT_EQ(" Number Of Copies And Orientation Is NOT Available ", d.find("PrinterCheck1")->toolTip().toStdString());
    EXPECT_TRUE(d.isChecked("optAllianceACH"));
    EXPECT_EQ("To find out what Theme you are using, click Start, then Control panel.  Click the Display icon, then "
              "open the Themes tab.",
              d.text("lblTheme2"));
    EXPECT_EQ(15, d.find<QLineEdit>("txtCity")->maxLength());
    EXPECT_EQ(10, d.find<QLineEdit>("txtPhone1")->maxLength());
    EXPECT_TRUE(tp.ui.messages().empty());   // setting the printer box while loading changes nothing
}

TEST_F(ConfigWindow, TheSkipTabTicksItsBoxesFromTheSetting) {
    struct Case {
        const char* stored;
        bool labels, statements;
    };
    // The two digits are read separately: a first digit of 1 ticks labels and 2 clears it, a
    // second digit of 1 ticks statements and 0 clears it. A value outside this pattern, such as 7,
    // ticks both.
    const Case cases[] = {{"10", true, false}, {"11", true, true}, {"20", false, false}, {"21", false, true}, {"7", true, true}};
    for (const Case& c : cases) {
        rs.setting(Setting::SkipEMailAddresses) = c.stored;
        frmConfigMain w(rs);
        w.Form_Load();
        WindowDriver d(w);
        // Both boxes are ticked beforehand, so a cleared box can only come from choosing the tab.
        // For 20 both have to change.
        d.check("chkSkipEMailLables", true);
        d.check("chkSkipEMailStatements", true);
        w.TabStrip1_Click(10);
        EXPECT_EQ(c.labels, d.isChecked("chkSkipEMailLables")) << c.stored;
        EXPECT_EQ(c.statements, d.isChecked("chkSkipEMailStatements")) << c.stored;
    }
}

TEST_F(ConfigWindow, HelpButtonsShowTheirTopics) {
    struct Case {
        int tab;
        const char* button;
        int first, last;
        const char* title;
    };
    const Case cases[] = {
        {9, "cmdConfigurationHelp", 386, 410, "User-Defined Configuration Settings"},
        {6, "cmdPicturesHelp", 1573, 1595, "About Student Pictures"},
        {7, "cmdClassListHelp", 1651, 1660, "Class List Configuration"},
        {16, "cmdScale1Help", 2946, 3017, "Tuition Scale 1 - Configuration"},
        {17, "cmdScale2Help", 3018, 3091, "Tuition Scale 2 - Configuration"},
    };
    int shown = 0;
    // The help window is replaced by a counter, so nothing opens and the test reads the requested
    // lines and title from the run state.
    rs.SharedWindows.showHelp = [&shown](RunState&, int, int) { ++shown; };
    frmConfigMain w(rs);
    w.Form_Load();
    WindowDriver d(w);
    for (const Case& c : cases) {
        w.TabStrip1_Click(c.tab);
        // The line range is reset so that values left by the previous button cannot satisfy this
        // case.
        rs.HelpFirstLine = rs.HelpLastLine = 0;
        d.click(c.button);
        EXPECT_EQ(c.first, rs.HelpFirstLine) << c.button;
        EXPECT_EQ(c.last, rs.HelpLastLine) << c.button;
        EXPECT_EQ(c.title, rs.HelpTitle) << c.button;
    }
    // One showing for each of the five buttons.
    EXPECT_EQ(5, shown);
}

TEST_F(ConfigWindow, ScaleTabsShowTheStoredRatesAndDeleteClearsThem) {
    writeScale("TuitionScale.dat", Fourteen("50", "45"));
    frmConfigMain w(rs);
    w.Form_Load();
    WindowDriver d(w);
    // A value typed before the tab is chosen must give way to the file's rate.
    d.setText("txtTuitionStudAmntPerClass(1)", "77");
    w.TabStrip1_Click(16);
    // Rates are shown with two decimals, so a stored 50 reads 50.00.
    EXPECT_EQ("50.00", d.text("txtTuitionStudAmntPerClass(1)"));
    EXPECT_EQ("45.00", d.text("txtTuitionFamAmntPerClass(8)"));
    // A second click on the shown tab reads the file again.
    d.setText("txtTuitionStudAmntPerClass(1)", "77");
    w.TabStrip1_Click(16);
    EXPECT_EQ("50.00", d.text("txtTuitionStudAmntPerClass(1)"));

    tp.ui.answer(AnsYes, "Delete Tuition Scale 1 Data");
    d.click("cmdScale1Delete");
    EXPECT_EQ("0.00", d.text("txtTuitionStudAmntPerClass(1)"));
    EXPECT_EQ("0.00", d.text("txtTuitionFamAmntPerClass(2)"));
    // Delete keeps the file and fills it with fourteen zeros, and the boxes show 0.00.
    EXPECT_EQ(Fourteen("0", "0"), file("0000-00/STUDIO1/TuitionScale.dat"));

    writeScale("TuitionScale2.dat", Fourteen("12.5", "10"));
    w.TabStrip1_Click(17);
    EXPECT_EQ("12.50", d.text("txtTuitionHourly(1)"));
    // The last of the fourteen lines goes to box 14.
    EXPECT_EQ("10.00", d.text("txtTuitionHourly(14)"));
    d.click("cmdScale2Clear");
    EXPECT_EQ("", d.text("txtTuitionHourly(1)"));
    // Clear empties the boxes on the screen without asking and leaves the file as it was, unlike
    // delete.
    EXPECT_EQ(Fourteen("12.5", "10"), file("0000-00/STUDIO1/TuitionScale2.dat"));
}

}  // namespace
}  // namespace quill
