// The settings of the configuration window's tabs: what each stores in the main settings file,
// what it says, and the theme file.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "maintenance/Configuration.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

// Checks the configuration tabs' functions by calling them directly on the run state, with no
// window built. The fixture writes the default settings file, reads it into rs and clears the
// start-up messages, so that a test counts only its own. Each test then queues the answers it
// expects to give, makes a change, and compares what the change touches: the setting in memory,
// the line in the file, the message shown, or the hooks of the open windows. An answer is queued
// before the call that asks for it, together with the title that message should have.
struct Configuration : test::ProgramFixture {
    Configuration() {
        writeConfig(DefaultMainConfigText());
        EXPECT_EQ(ConfigResult::Ready, ReadMainConfig(rs));
        tp.ui.clear();
    }
    // The whole line has to be equal, so "App=1" is not satisfied by "App=10", and a bare value
    // such as "3" needs a line that holds nothing else.
    bool fileHasLine(const std::string& line) const {
        for (const std::string& l : SplitLines(file("QSWSTUD.INI")))
            if (l == line) return true;
        return false;
    }
};

// One table drives both the toggles, which need no argument, and the savers, which lambdas wrap so
// that they fit the same signature.
TEST_F(Configuration, EachChangeIsSavedAtOnceWithItsMessage) {
    struct Case {
        const char* what;
        Setting setting;
        const char* before;
        std::function<void(RunState&)> change;
        const char* after;
        const char* line;    // the value line of the settings file afterwards
        const char* title;   // the message's title; "" = none
    };
    // In the family share rows the first digit swaps between 1 and 2 and the second stays: 21
    // becomes 11, and 10 becomes 20. A share of 0 has nothing to swap and remains 0, though its
    // message still appears.
    const Case cases[] = {
        {"apportion on", Setting::ApportionPrompt, "0", ChangeApportionPrompt, "1", "App=1", "Quillastep Ok . . ."},
        {"apportion off", Setting::ApportionPrompt, "1", ChangeApportionPrompt, "0", "App=0", "Quillastep Ok . . ."},
        {"receipt", Setting::ReceiptPrompt, "1", ChangeReceiptPrompt, "0", "Receipt=0", "Quillastep Ok . . ."},
        {"class list", Setting::ClassListOrder, "0", ChangeClassListOrder, "1", "ClassList=1", "Quillastep Ok . . ."},
        {"family share 21", Setting::FamilyShareTuition, "21", ChangeFamilyShare, "11", "FamShare/Tuition=11", "Quillastep Ok . . ."},
        {"family share 10", Setting::FamilyShareTuition, "10", ChangeFamilyShare, "20", "FamShare/Tuition=20", "Quillastep Ok . . ."},
        {"family share 0", Setting::FamilyShareTuition, "0", ChangeFamilyShare, "0", "FamShare/Tuition=0", "Quillastep Ok . . ."},
        {"pay assist", Setting::PayAssist, "0", ChangePayAssist, "1", "1", ""},
        {"picture folder", Setting::StudentPicturePath, "0", [](RunState& r) { SavePicturePath(r, "/srv/pictures"); },
         "/srv/pictures", "PicturePath=/srv/pictures", "Quillastep Ok . . ."},
        {"no picture folder", Setting::StudentPicturePath, "/srv", [](RunState& r) { SavePicturePath(r, ""); }, "0",
         "PicturePath=0", "Quillastep Ok . . ."},
        {"comm port", Setting::DialerCommPort, "2", [](RunState& r) { SaveCommPort(r, "3"); }, "3", "3", "Quillastep Ok . . ."},
        {"ACH", Setting::EFTProcessor, "1", [](RunState& r) { SaveEFTProcessor(r, true); }, "2", "2", "Quillastep Ok . . ."},
        {"exclude credits", Setting::ARListsExcludeCredits, "0", [](RunState& r) { SetARListsExcludeCredits(r, true); },
         "1", "1", "Quillastep Ok . . ."},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        // The old value is put in memory alone. The file still holds what the defaults or an
        // earlier row left there, so the two may differ until the change saves.
        rs.setting(c.setting) = c.before;
        // Pay assist is the row with an empty title: it saves silently, so no answer is queued and
        // the count below must be 0.
        if (*c.title) tp.ui.answer(AnsOK, c.title);
        c.change(rs);
        EXPECT_EQ(c.after, rs.setting(c.setting)) << c.what;
        // The file is checked for every row except the family share that goes from 0 to 0, where
        // no value changed. The other rows are checked whether or not their value changed.
        if (std::string(c.before) != c.after || c.setting != Setting::FamilyShareTuition)
            EXPECT_TRUE(fileHasLine(c.line)) << c.what << "\n" << file("QSWSTUD.INI");
        EXPECT_EQ(*c.title ? 1u : 0u, tp.ui.messages().size()) << c.what;
    }
    // The ACH row stored "2" as the setting; the processor's code in the run state has to follow
    // it. Nothing resets the run state between rows, so it can be read after the loop.
    EXPECT_EQ("ACH", rs.EFTProcessorCode);
}

// An empty city is stored as "--" and an empty zip code as "0", so neither line is left blank. The
// state is cut to 15 characters: "Pennsylvania" is 12, and the space and "St" fill the rest.
TEST_F(Configuration, EmptyBoxesStoreNoneAndLongOnesAreCut) {
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    SaveCityStateZip(rs, "", "Pennsylvania State Of", "");
    EXPECT_EQ("--", rs.DefaultCity);
    EXPECT_EQ("Pennsylvania St", rs.DefaultState);
    EXPECT_EQ("0", rs.setting(Setting::DefaultZipCode));
    EXPECT_TRUE(fileHasLine("City=--"));
    EXPECT_TRUE(fileHasLine("ZipCode=0"));
}

// Two ticks are packed into two digits. The first is 1 with labels ticked and 2 without; the
// second is 1 with statements ticked and 0 without. Both ticked gives "11", neither gives "20".
TEST_F(Configuration, SkipEMailTicksStoreTheirValueAndMessage) {
    struct Case {
        bool labels, statements;
        const char* value;
        std::string text;
    };
    const Case cases[] = {
        {true, false, "10", "Quillastep will NOT print Mailing Labels for students/families with E-Mail Addresses."},
        {true, true, "11",
         "Quillastep will NOT print Mailing Labels for students/families with E-Mail Addresses.\r\nAlso, it will NOT "
         "print Statements for students/families with E-Mail Addresses."},
        {false, false, "20", "Quillastep will print Mailing Labels and Statements for students/families with E-Mail Addresses."},
        {false, true, "21", "Quillastep will NOT print Statements for students/families with E-Mail Addresses."},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Configuration Set");
        SaveSkipEMailAddresses(rs, c.labels, c.statements);
        EXPECT_EQ(c.value, rs.setting(Setting::SkipEMailAddresses));
        EXPECT_TRUE(fileHasLine(c.value));
        EXPECT_EQ(c.text, tp.ui.messages().at(0).text);
        // Both start as the opposite of what is expected, so a SkipEMailTicks that left its
        // arguments alone would fail.
        bool labels = !c.labels, statements = !c.statements;
        ASSERT_TRUE(SkipEMailTicks(c.value, labels, statements));
        EXPECT_EQ(c.labels, labels);
        EXPECT_EQ(c.statements, statements);
    }
    // "0" is not one of the four packed values, so the function reports that it holds no ticks.
    bool labels = true, statements = true;
    EXPECT_FALSE(SkipEMailTicks("0", labels, statements));
}

// Each label is padded with spaces to 10 characters and the three are joined into one value of 30.
// A leading space or an empty box refuses all three, and the stored labels stay as they were.
TEST_F(Configuration, PhoneLabelsArePaddedOrRefused) {
    struct Case {
        std::string a, b, c;
        const char* message;   // "" = saved
    };
    const Case cases[] = {
        {"Home", "Cell", "Work", ""},
        {" Home", "", "Work", "You can not begin a label with a space."},
        {"Home", "", "Work", "You must make an entry in each text box."},
    };
    // The case is copied because SavePhoneLabels writes the padded text back into its arguments,
    // and the table is const.
    for (Case c : cases) {
        tp.ui.clear();
        rs.setting(Setting::PhoneLabels) = "Phone 1   Phone 2   Phone 3   ";
        // The title tells the outcomes apart: a refusal is headed "Phone Labels", a save has the
        // usual Ok title.
        tp.ui.answer(AnsOK, *c.message ? "Phone Labels" : "Quillastep Ok . . .");
        const bool saved = SavePhoneLabels(rs, c.a, c.b, c.c);
        EXPECT_EQ(!*c.message, saved);
        if (saved) {
            EXPECT_EQ("Home      Cell      Work      ", rs.setting(Setting::PhoneLabels));
            EXPECT_EQ("Home      ", c.a);
            EXPECT_TRUE(fileHasLine("Home      Cell      Work      "));
        } else {
            EXPECT_EQ(c.message, tp.ui.messages().at(0).text);
            EXPECT_EQ("Phone 1   Phone 2   Phone 3   ", rs.setting(Setting::PhoneLabels));
        }
    }
}

// The file holds the code in double quotes with a line end, and ReadThemeCode gives it back
// without either. The second pass saves over the first, so the old code must be replaced and not
// added to.
TEST_F(Configuration, ThemeFileHoldsTheQuotedCode) {
    for (bool vista : {true, false}) {
        tp.ui.answer(AnsOK, "Quillastep Configuration Message");
        ASSERT_TRUE(SaveTheme(rs, vista));
        EXPECT_EQ(vista ? "\"6xxxx\"\r\n" : "\"5xxxx\"\r\n", file("Theme.ini"));
        EXPECT_EQ(vista ? "6xxxx" : "5xxxx", ReadThemeCode(rs.DataRoot));
    }
}

TEST_F(Configuration, NewPhoneLabelsReachTheOpenWindows) {
    std::map<std::string, std::string> shown;   // "window control" -> caption
    for (const char* w : {"frmSRD", "frmFRD", "frmDialer"}) {
        OpenWindowHooks h;
        // The window name is captured by value since the hook is called after this loop has ended;
        // the map is captured by reference and has to outlive the call to SavePhoneLabels.
        h.setLabel = [&shown, w](const std::string& control, const std::string& caption, bool) {
            shown[std::string(w) + " " + control] = caption;
        };
        rs.Windows.add(w, h);
    }
    std::string a = "Home", b = "Cell", c = "Work Desk";
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    ASSERT_TRUE(SavePhoneLabels(rs, a, b, c));
    // The windows get the labels without padding: "Work Desk" arrives as 9 characters, though it
    // is stored as 10. The dialer names its controls optPhone1 to optPhone3, where the other two
    // use Label1(1) to Label1(3).
    const std::map<std::string, std::string> want = {
        {"frmSRD Label1(1)", "Home"}, {"frmSRD Label1(2)", "Cell"}, {"frmSRD Label1(3)", "Work Desk"},
        {"frmFRD Label1(1)", "Home"}, {"frmFRD Label1(2)", "Cell"}, {"frmFRD Label1(3)", "Work Desk"},
        {"frmDialer optPhone1", "Home"}, {"frmDialer optPhone2", "Cell"}, {"frmDialer optPhone3", "Work Desk"},
    };
    // Comparing the whole map also catches a caption sent to a control that should not get one.
    EXPECT_EQ(want, shown);
}

TEST_F(Configuration, TheThemePlacesTheBarsOfTheOpenWindows) {
    std::vector<std::string> placed;
    for (const char* w : {"frmMainMenu", "frmSRD", "frmFRD"}) {
        OpenWindowHooks h;
        h.placeForLayout = [&placed, w](bool vista) { placed.push_back(std::string(w) + (vista ? " Vista" : " classic")); };
        rs.Windows.add(w, h);
    }
    tp.ui.answer(AnsOK, "Quillastep Configuration Message");
    ASSERT_TRUE(SaveTheme(rs, true));
    // The vector fixes the order too: the windows are placed in the order in which they were
    // added.
    EXPECT_EQ((std::vector<std::string>{"frmMainMenu Vista", "frmSRD Vista", "frmFRD Vista"}), placed);
    EXPECT_TRUE(rs.ThemeCode.empty());   // the running program keeps its theme until the next start
}

// A save happens only when the tick and the stored value disagree, and the return value says
// whether it did. A tick stores "1", which turns copies and orientation off.
TEST_F(Configuration, PrinterBoxChangesOnlyWhatDisagrees) {
    struct Case {
        const char* before;
        bool ticked;
        const char* after;
        const char* tip;
        bool saved;
    };
    const Case cases[] = {
        {"0", true, "1", " Number Of Copies And Orientation Is NOT Available ", true},
        {"1", false, "0", " Number Of Copies And Orientation Is Available ", true},
        {"1", true, "1", " Number Of Copies And Orientation Is NOT Available ", false},
        {"0", false, "0", " Number Of Copies And Orientation Is Available ", false},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        rs.setting(Setting::CopiesOrientationOff) = c.before;
        if (c.saved) tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        EXPECT_EQ(c.saved, SetCopiesOrientationOff(rs, c.ticked));
        EXPECT_EQ(c.after, rs.setting(Setting::CopiesOrientationOff));
        // The tip is built from the stored setting, so it has to be right after a call that saved
        // nothing as well.
        EXPECT_EQ(c.tip, PrinterCheckToolTip(rs));
        if (c.saved) EXPECT_TRUE(fileHasLine(c.after));
    }
}

TEST_F(Configuration, FontRemindersAreOfferedAgain) {
    // The choices go in with -12, 33 and -7 and come out as 12, 33 and 7: a negative job id is
    // made positive again, and one already positive is left alone.
    ASSERT_TRUE(WriteFileAtomic(FontChoiceFile(rs), test::CourierFontChoices({-12, 33, -7})));
    tp.ui.answer(AnsOK, "Font Reminder");
    RestoreFontReminder(rs);
    EXPECT_EQ("Done!\r\n\r\nQuillastep will now remind you again of the previous font/font size you used.",
              tp.ui.messages().at(0).text);
    const std::string after = file("LastFont.Dat");
    ASSERT_EQ(75u, after.size());
    const int want[3] = {12, 33, 7};
    for (int k = 0; k < 3; ++k) {
        // A record takes 25 bytes, so three make 75; for k = 1 the slice covers bytes 25 to 49.
        const FontChoiceRecord f = FontChoiceRecord::decode(after.substr(25 * static_cast<std::size_t>(k), 25));
        EXPECT_EQ(want[k], f.JobId);
        EXPECT_EQ("Courier New", f.trimmedFontName());
    }
}

}  // namespace
}  // namespace quill
