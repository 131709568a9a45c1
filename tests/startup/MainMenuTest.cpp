// The main window's rules: load steps, guards, the clock, and leaving the program.
#include <gtest/gtest.h>

#include "common/Bytes.h"
#include "common/RecordFile.h"
#include "books/StudentRecord.h"
#include "startup/MainMenu.h"
#include "core/RunState.h"
#include "support/Fixtures.h"
#include "startup/MainState.h"

namespace quill {
namespace {

using test::MakeStudent;

// A std::string and not a plain literal, so that it can be joined to literals with + in the
// expected texts.
const std::string NL = "\r\n";

// Adds one thing to the shared fixture: after the student file is written, the count in rs matches
// it, as the load steps and guards tested here work on that state.
struct MainMenuTest : test::ProgramFixture {
    // Hides the base method of the same name. The call inside must stay qualified, or the method
    // would call itself without end.
    void writeStudents(const std::vector<StudentRecord>& students) {
        ProgramFixture::writeStudents(students);
        rs.StudentCount = static_cast<long>(students.size());
    }
};

// Student 2 is the one to be cleared: it has the code t and a class. Student 1 has classes but no
// t, and student 4 has a t but is given no classes, so the count of cleared students is 1.
TEST_F(MainMenuTest, LoadClearsClassesOfTemporarilyDeletedAndRecordsTheMonth) {
    writeStudents({MakeStudent(1, {.codes = "%", .classes = {3, 4}}), MakeStudent(2, {.codes = "t", .classes = {3}}),
                   MakeStudent(3, {.codes = "AB"}), MakeStudent(4, {.codes = "t%"})});
    const std::string before = dir.read("0000-00/STUDIO1/STUDENTS.DAT");
    // an earlier month's record and the unused bytes of this month's stay as they were
    std::string monthly(9 * 8, '\0');
    // The file has 8 bytes for each month, so month 9 starts at 8 * 8 = 64. The 7 lies in
    // January's record, the x in byte 5 of September's.
    monthly[0] = 7;
    monthly[8 * 8 + 5] = 'x';
    dir.write("0000-00/STUDIO1/MonthlyRecord.dat", monthly);

    // The month of the date passed in picks the record to write, here the ninth.
    auto res = MainLoadDataSteps(rs, DateTime::fromYmd(2026, 9, 14));
    EXPECT_EQ(res.cleared, 1);
    EXPECT_EQ(res.active, 2);
    EXPECT_EQ(rs.HandOverNumber, 999);
    EXPECT_EQ(MainData(rs).LoadDateText, "09-14-26");

    const std::string after = dir.read("0000-00/STUDIO1/STUDENTS.DAT");
    // The student file is rewritten in place and keeps its length. An assert, because the cuts at
    // 600 and 1200 below depend on it.
    ASSERT_EQ(after.size(), before.size());
    // Records are 600 bytes long, so student 2 fills bytes 600 to 1199.
    StudentRecord cleared = StudentRecord::decode(std::string_view(after).substr(600, 600));
    for (auto slot : cleared.ClassSlots) EXPECT_EQ(slot, 0);
    // Puts the old classes back into the decoded record. If encoding it then gives the old bytes,
    // the class slots were the only field that changed.
    cleared.ClassSlots = MakeStudent(2, {.codes = "t", .classes = {3}}).ClassSlots;
    EXPECT_EQ(cleared.encode(), before.substr(600, 600));                       // nothing else changed
    EXPECT_EQ(after.substr(0, 600), before.substr(0, 600));
    EXPECT_EQ(after.substr(1200), before.substr(1200));

    std::string m = dir.read("0000-00/STUDIO1/MonthlyRecord.dat");
    ASSERT_EQ(m.size(), 9u * 8);
    EXPECT_EQ(m[0], 7);
    // The active count 2 is stored with its low byte first, and the x behind it survives. The
    // length 8 is given because the literal contains zero bytes, where a plain C string would end.
    EXPECT_EQ(m.substr(64, 8), std::string("\x02\x00\x00\x00\x00x\x00\x00", 8));
    EXPECT_TRUE(std::filesystem::exists(dir / "LastNums.DAT"));
}

// Writing month 3 to a file that does not exist yet has to fill the two months before it, or the
// count would land in January's place. 321 is 0x0141, stored as 41 01.
TEST_F(MainMenuTest, MonthlyFileIsCreatedWithEmptyEarlierMonths) {
    ASSERT_TRUE(WriteMonthlyCount(rs.LocationFolder, 3, 321));
    EXPECT_EQ(dir.read("0000-00/STUDIO1/MonthlyRecord.dat"), std::string(16, '\0') + std::string("\x41\x01\0\0\0\0\0\0", 8));
    EXPECT_EQ(ReadMonthlyCount(rs.LocationFolder, 3), 321);
    // Month 4 would start at byte 24, the end of the file, so there is nothing to read for it.
    EXPECT_FALSE(ReadMonthlyCount(rs.LocationFolder, 4));
}

// A guard returns true when its window may open, and otherwise shows a box and returns false. The
// state in rs carries over from one step to the next, so the order of the steps matters.
TEST_F(MainMenuTest, GuardsOfTheMenuItems) {
    rs.StudentCount = 0;
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(GuardNeedsStudents(rs));
    // The line breaks on both sides are part of the search: the sentence must stand on a line of
    // its own.
    EXPECT_NE(tp.ui.messages()[0].text.find(NL + "Not available - you have NO STUDENTS" + NL), std::string::npos);

    // one income transaction: apportion opens, the ledgers refuse
    dir.write("0000-00/STUDIO1/TRANS.DAT", std::string(330, ' '));
    tp.ui.clear();
    // No answer is queued here, as the guard has to pass without showing a box.
    EXPECT_TRUE(GuardApportion(rs));
    tp.ui.answer(AnsOK, "Income Ledgers Window");
    EXPECT_FALSE(GuardLedgers(rs));
    EXPECT_EQ(tp.ui.messages()[0].text, "You do not have enough Income Transactions to open this Window.");
    // The count comes from the length of the file: 330 bytes make one record, even though it is
    // all blanks.
    EXPECT_EQ(rs.TransCount, 1);
    dir.write("0000-00/STUDIO1/TRANS.DAT", "");
    tp.ui.clear();
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(GuardApportion(rs));
    EXPECT_NE(tp.ui.messages()[0].text.find("You have no income transactions, so" + NL + "that Window is unavailable."),
              std::string::npos);

    // EFT operations: the practice year first, then card access, then students
    tp.ui.clear();
    // All three obstacles are now in place: the practice year, CardAccess set and still no
    // students. Taking them away one at a time shows which one is tested first.
    rs.ActiveYear = "0000-00";
    rs.CardAccess = true;
    tp.ui.answer(AnsOK, "Practice Year Problem");
    EXPECT_FALSE(GuardEFTOperations(rs));
    EXPECT_EQ(tp.ui.messages()[0].text, "The practice year does not have the EFT operation.");
    // With a real year and card access left on, the missing students are the next reason to
    // refuse.
    rs.ActiveYear = "2026-27";
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    EXPECT_FALSE(GuardEFTOperations(rs));
    // There are still no students, yet the box is now about access, so access is checked before
    // the students.
    rs.CardAccess = false;
    tp.ui.answer(AnsOK, "Credit Card / EFT Access");
    EXPECT_FALSE(GuardEFTOperations(rs));

    rs.AccessLevel = 1;
    tp.ui.answer(AnsOK, "Function Not Available");
    EXPECT_FALSE(GuardLevel2(rs));
    // Level 2 is enough for this guard, and it passes without a box.
    rs.AccessLevel = 2;
    EXPECT_TRUE(GuardLevel2(rs));
}

// Runs the exit question once for each sample month and compares the whole text, the icon and the
// buttons. Cancel must keep the program open.
TEST_F(MainMenuTest, ExitReminderDependsOnTheMonth) {
    struct Case { int month; MsgIcon icon; std::string lines; };
    const std::string head = "This will end your Quillastep Student session." + NL + NL;
    // Months 2 and 8 share their words and icon and differ in one line break before "It's not IF",
    // so a comparison that ignored line breaks would miss a mix-up of the two.
    const std::vector<Case> cases = {
        {1, MsgIcon::Information,
         "PLEASE, backup your data on a regular schedule!" + NL +
             "It takes less than 5 minutes & can save you hours of frustration later." + NL + NL + "THANK YOU!"},
        {2, MsgIcon::Error,
         "PLEASE, be sure you remember to BackUp your data files daily!" + NL +
             "The five minutes it takes can save you hours & hours of frustration later.  It's not IF your computer "
             "crashes; it's WHEN your computer crashes." + NL + NL + "We thank you very much!  Take care."},
        {8, MsgIcon::Error,
         "PLEASE, be sure you remember to BackUp your data files daily!" + NL +
             "The five minutes it takes can save you hours & hours of frustration later." + NL +
             "It's not IF your computer crashes; it's WHEN your computer crashes." + NL + NL +
             "We thank you very much!  Take care."},
        {10, MsgIcon::Warning,
         "PLEASE, be sure you remember to BackUp daily!" + NL +
             "The five minutes it takes can save you hours & hours of frustration later." + NL + NL +
             "We thank you very much!  Take care."},
    };
    for (const auto& c : cases) {
        // Drops the box of the month before, so that at(0) below is the one for this month.
        tp.ui.clear();
        tp.ui.answer(AnsCancel, "Exit Quillastep Student Operations");
        EXPECT_FALSE(ExitProgram(rs, DateTime::fromYmd(2026, c.month, 3)));
        // The choice is also left in rs.Answer, apart from the return value.
        EXPECT_EQ(rs.Answer, AnsCancel);
        auto box = tp.ui.messages().at(0);
        EXPECT_EQ(box.text, head + c.lines) << c.month;
        EXPECT_EQ(box.icon, c.icon) << c.month;
        EXPECT_EQ(box.buttons, MsgButtons::OKCancel);
    }
    tp.ui.clear();
    tp.ui.answer(AnsOK);
    // The text for May is not compared; this call only shows that OK ends the program.
    EXPECT_TRUE(ExitProgram(rs, DateTime::fromYmd(2026, 5, 3)));
    EXPECT_EQ(rs.Answer, AnsOK);
}

// Closing by the window's box has its own texts and icons: February gives a Warning here but an
// Error in the exit question above. July also beeps.
TEST_F(MainMenuTest, CloseBoxReminderDependsOnTheMonth) {
    struct Case { int month; MsgIcon icon; int beeps; std::string lines; };
    const std::string head = "This will end your Quillastep Student session." + NL + NL;
    const std::vector<Case> cases = {
        {2, MsgIcon::Warning, 0,
         "PLEASE, don't forget about BackingUp!  It takes about 5 minutes." + NL + NL +
             "Take 5 minutes now; save yourself hours of frustration later."},
        {7, MsgIcon::Error, 1,
         "PLEASE, take precautions!  BackUp your data files and computer regularly!" + NL +
             "The five minutes it takes to backup can save you hours of frustration later!"},
        {9, MsgIcon::Warning, 0,
         "PLEASE, remember to BackUp!  Don't become a statistic!" + NL + NL + "It takes less than five minutes," +
             NL + "and it will save you many hours of frustration some day in the future!"},
    };
    MainData(rs).AlarmTime = 0.5;   // the close box gives no alarm warning
    for (const auto& c : cases) {
        // Clearing has to reset the beep count too: September expects 0 right after July's 1.
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Exit Quillastep Student Operations");
        EXPECT_TRUE(CloseBoxExit(rs, DateTime::fromYmd(2026, c.month, 3)));
        auto box = tp.ui.messages().at(0);
        EXPECT_EQ(box.text, head + c.lines) << c.month;
        EXPECT_EQ(box.icon, c.icon) << c.month;
        EXPECT_EQ(tp.ui.beeps(), c.beeps) << c.month;
    }
}

// February would otherwise bring its backup text with the Error icon. With an alarm set, one box
// with the alarm text and no icon takes its place.
TEST_F(MainMenuTest, AlarmWarningReplacesTheBackupReminder) {
    MainData(rs).AlarmTime = 0.75;
    tp.ui.answer(AnsCancel, "Exit Quillastep Student Operations");
    EXPECT_FALSE(ExitProgram(rs, DateTime::fromYmd(2026, 2, 3)));
    ASSERT_EQ(tp.ui.messages().size(), 1u);
    EXPECT_EQ(tp.ui.messages()[0].text, "Exiting Quillastep now will turn OFF your Alarm Time.");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::None);
    // Cancel leaves the alarm running, as the program goes on.
    EXPECT_TRUE(MainData(rs).AlarmTime);
}

// The reminder depends on the upload date being today and comes before the exit question. Yes
// keeps ToUpload.txt so that the reminder comes again; No deletes it and empties the date. Both
// ways of leaving behave so.
TEST_F(MainMenuTest, UploadReminderOnTheDayAFileWasMade) {
    const DateTime today = DateTime::fromYmd(2026, 9, 14);
    dir.write("ToUpload.txt", "\"09-14-2026\"\r\n");
    // The date is set in rs as well as in the file, in the same form with month and day in two
    // digits.
    rs.UploadDate = "09-14-2026";
    tp.ui.answer(AnsYes, "Security Reminder").answer(AnsCancel, "Exit Quillastep Student Operations");
    EXPECT_FALSE(ExitProgram(rs, today));
    EXPECT_TRUE(std::filesystem::exists(dir / "ToUpload.txt"));
    EXPECT_EQ(tp.ui.messages()[0].text,
              "You created a Credit Card or EFT Transaction file today.  Don't forget to upload it." + NL + NL +
                  "After uploading the file to SPS, be sure to delete it from your computer!  There is a Copy of that "
                  "file with the sensitive client account information encrypted for security." + NL + NL +
                  "Do you want Quillastep to continue to remind you about this today.");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Error);
    tp.ui.clear();
    tp.ui.answer(AnsNo, "Security Reminder").answer(AnsCancel);
    // The exit is cancelled, but the No given before it still counts: the file is gone and the
    // program stays open.
    EXPECT_FALSE(CloseBoxExit(rs, today));
    EXPECT_FALSE(std::filesystem::exists(dir / "ToUpload.txt"));
    EXPECT_EQ(rs.UploadDate, "");
    // on another day the file is never touched
    dir.write("ToUpload.txt", "\"09-13-2026\"\r\n");
    rs.UploadDate = "09-13-2026";
    tp.ui.clear();
    // One answer is queued because no reminder may appear for yesterday's file.
    tp.ui.answer(AnsCancel, "Exit Quillastep Student Operations");
    EXPECT_FALSE(ExitProgram(rs, today));
    EXPECT_TRUE(std::filesystem::exists(dir / "ToUpload.txt"));
}

// The clock is a test double whose systemDateTimeResult decides whether a change is accepted. The
// four passes are a refusal, a bad date, a full change and a No at the first question.
TEST_F(MainMenuTest, SettingTheClock) {
    tp.clock.setYmdHms(2026, 9, 14, 10, 30, 0);
    // the system refuses: said so plainly, nothing else asked
    tp.clock.systemDateTimeResult = false;
    tp.ui.answer(AnsYes, "System Date & Time").type("09/20/2026", "Change the System DATE").answer(AnsOK, "System Date & Time");
    ChangeSystemDateTime(rs);
    // Entry 0 of the log is the yes/no question and entry 1 the date prompt, which offers the
    // current date as its default.
    EXPECT_EQ(tp.ui.log()[1].defaultText, "14-Sep-26");
    EXPECT_EQ(tp.ui.messages().back().text,
              "Quillastep could not set your computer's date and time." + NL + NL +
                  "The operating system refused the change: setting the clock needs" + NL +
                  "administrator rights.  The date and time stay as they were.");
    // After a refusal the clock must read exactly as before.
    EXPECT_EQ(tp.clock.now(), DateTime::fromYmdHms(2026, 9, 14, 10, 30, 0));

    // a bad date
    tp.ui.clear();
    // 32 can be neither a month nor a day in this form. The pass ends with the error box, and no
    // time is queued because none may be asked for.
    tp.ui.answer(AnsYes).type("32/20/2026").answer(AnsOK, "Quillastep Data Entry Problem");
    ChangeSystemDateTime(rs);
    EXPECT_NE(tp.ui.messages().back().text.find("You entered an incorrect date format."), std::string::npos);

    // accepted: date, then time; the income date becomes the new today
    tp.clock.systemDateTimeResult = true;
    tp.ui.clear();
    tp.ui.answer(AnsYes).type("09/20/2026").type("8:15 PM", "Change the System TIME");
    ChangeSystemDateTime(rs);
    // 8:15 PM becomes 20:15, with the seconds at 0 since none were typed.
    EXPECT_EQ(tp.clock.now(), DateTime::fromYmdHms(2026, 9, 20, 20, 15, 0));
    // The income date is written without leading zeros, so September shows as 9 and not 09.
    EXPECT_EQ(rs.IncomeDate, "9/20/2026");
    // The time prompt comes third in the log and offers the old time of day, so setting the date
    // has not moved it.
    EXPECT_EQ(tp.ui.log()[2].defaultText, "10:30:00 AM");

    tp.ui.clear();
    tp.ui.answer(AnsNo);
    ChangeSystemDateTime(rs);
    // After a No, the log holds just the opening question.
    EXPECT_EQ(tp.ui.log().size(), 1u);
}

TEST_F(MainMenuTest, CaptionsAndExplanations) {
    rs.ActiveYear = "2026-27";
    rs.LocationSuffix = " - Westside";
    EXPECT_EQ(MainWindowCaption(rs), "Quillastep Student Operations for 2026-27 - Westside");
    // The blanks at both ends belong to the caption and are compared with it.
    EXPECT_EQ(AccessLevelCaption(1), " You Have Level 1 Access ");
    EXPECT_EQ(CardAccessCaption(false), " No EFT/Credit Card Access ");
    // Fifteen blanks part the date from the time. 15:04:05 becomes 3:04:05 PM: the hour loses its
    // leading zero, the minutes and seconds keep theirs.
    EXPECT_EQ(DateTimeCaption(DateTime::fromYmdHms(2026, 9, 14, 15, 4, 5)),
              "Monday, September 14, 2026" + std::string(15, ' ') + "3:04:05 PM");
    ShowPracticeYearExplanation(rs);   // not the practice year: nothing
    EXPECT_TRUE(tp.ui.log().empty());
    rs.ActiveYear = "0000-00";
    tp.ui.answer(AnsOK, "Help - Active Year is 0000-00");
    ShowPracticeYearExplanation(rs);
    EXPECT_EQ(tp.ui.beeps(), 1);
    const std::string text = tp.ui.messages()[0].text;
    // Takes the last line of the text: rfind finds the last line break, and 2 is its length in
    // characters.
    EXPECT_EQ(text.substr(text.rfind(NL) + 2),
              "If you have already created your year, you can access it by clicking File, then Change Active Year.");
}

// The return value says whether the printer setup is wanted, so Yes to "Is all this Ok?" gives
// false and No gives true.
TEST_F(MainMenuTest, PrinterSetupQuestion) {
    rs.PrinterCopies = 2;
    // Orientation 2 is the value shown as Landscape in the text below.
    rs.PrinterOrientation = 2;
    tp.ui.answer(AnsYes, "Quillastep Current Printer Configuration");
    EXPECT_FALSE(AskPrinterSetup(rs, "Office Laser"));
    EXPECT_EQ(tp.ui.messages()[0].text, "Your Default Printer is Office Laser." + NL + NL +
                                            "Number of Copies is set at 2." + NL + NL +
                                            "Printer Orientation is set for Landscape." + NL + NL + "Is all this Ok?");
    EXPECT_EQ(tp.ui.messages()[0].icon, MsgIcon::Information);
    tp.ui.answer(AnsNo);
    EXPECT_TRUE(AskPrinterSetup(rs, "Office Laser"));
    rs.PrinterCopies = 0;   // a driver that does not report copies
    tp.ui.answer(AnsOK, "Printer Driver Configuration - INFORMATION");
    // With 0 copies an information box replaces the question, and the result is false, the same as
    // for a setup that is fine.
    EXPECT_FALSE(AskPrinterSetup(rs, "Office Laser"));
}

}  // namespace
}  // namespace quill
