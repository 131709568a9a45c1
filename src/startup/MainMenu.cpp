/*
 * Supplies the steps behind the main window: the work done on loading, the captions, the checks
 * that run before an operation opens, and the questions asked on leaving. Loading tidies the
 * student records first, because the active count this yields is then stored in the monthly count
 * file. The guards return true to let the operation go ahead; on false the user has already been
 * alerted, so a caller only has to stop. They read the year, access flags and counts from
 * RunState, while transaction counts are taken afresh from the file. Both exits give the upload
 * reminder before asking for confirmation.
 */
#include "startup/MainMenu.h"

#include <system_error>

#include "books/Registrations.h"
#include "books/StudentRecord.h"
#include "books/TransactionFile.h"
#include "common/Bytes.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "posting/Transactions.h"
#include "records/RecordFiles.h"
#include "startup/AlarmClock.h"
#include "startup/MainState.h"

namespace quill {

namespace {

// Reopens the file on each call, so the guards judge by its present content and not by an older
// count. A file that can't be opened counts as zero transactions, which makes those guards refuse.
long CountTransactions(RunState& rs) {
    const FileOutcome opened = OpenTransFile(rs);
    if (opened) ReportPartialRecord(rs, opened);
    else rs.TransCount = 0;
    return rs.TransCount;
}

}  // namespace

// Decoding and encoding share this one field order. The 2-byte count and 6 further bytes make up
// the 8-byte record, so changing a size or the order would misread files already written.
template <class Self, class IO>
void MonthlyCountRecord::layout(Self& m, IO& io) {
    io.i16(m.ActiveStudents);
    io.bytes(m.rest, 6);
}

MonthlyCountRecord MonthlyCountRecord::decode(std::string_view raw) { return DecodeRecord<MonthlyCountRecord>(raw); }
std::string MonthlyCountRecord::encode() const { return EncodeRecord(*this); }

// Months are records 1 to 12 of the file. With two records present and month 5 given, records 3
// and 4 are appended empty before record 5 is written, so a record's position always tells its
// month.
bool WriteMonthlyCount(const std::filesystem::path& locationFolder, int month, std::int16_t activeStudents) {
    if (month < 1 || month > 12) return false;
    RecordFile f(FindNoCasePath(locationFolder, MonthlyRecordFileName), MonthlyCountRecord::Length);
    if (!f.open()) return false;
    // months not yet recorded before this one are written as empty (all-zero) records
    while (f.count() < month - 1)
        if (!f.append(MonthlyCountRecord{}.encode())) return false;
    MonthlyCountRecord rec;
    // The existing record is read first so that its other six bytes survive the update. When it
    // can't be read, a default record is used.
    if (auto raw = f.read(month)) rec = MonthlyCountRecord::decode(*raw);
    rec.ActiveStudents = activeStudents;
    return f.write(month, rec.encode());
}

std::optional<std::int16_t> ReadMonthlyCount(const std::filesystem::path& locationFolder, int month) {
    auto raw = ReadWholeFile(FindNoCasePath(locationFolder, MonthlyRecordFileName));
    // The file must hold the whole record: month 3 needs at least 24 bytes and is taken from bytes
    // 16 to 23. A month not reached yet gives no value, which differs from a recorded count of 0.
    if (!raw || month < 1 || raw->size() < static_cast<std::size_t>(month) * MonthlyCountRecord::Length)
        return std::nullopt;
    return MonthlyCountRecord::decode(std::string_view(*raw).substr((month - 1) * 8, 8)).ActiveStudents;
}

std::array<std::int16_t, 13> ReadMonthlyCounts(const std::filesystem::path& locationFolder) {
    // Thirteen slots let the month serve directly as the index; slot 0 is unused and stays 0.
    // Months beyond the end of the file also read as 0, so here a missing record can't be told
    // from a zero count.
    std::array<std::int16_t, 13> counts{};
    const auto raw = ReadWholeFile(FindNoCasePath(locationFolder, MonthlyRecordFileName));
    if (!raw) return counts;
    // The size test stops at the last complete record. A file of 20 bytes fills months 1 and 2,
    // and its last 4 bytes are ignored.
    for (std::size_t m = 1; m <= 12 && m * MonthlyCountRecord::Length <= raw->size(); ++m)
        counts[m] = MonthlyCountRecord::decode(std::string_view(*raw).substr((m - 1) * MonthlyCountRecord::Length,
                                                                             MonthlyCountRecord::Length))
                        .ActiveStudents;
    return counts;
}

// Passes the present StudentCount on and repacks the resulting counts into this module's own
// result type.
StudentTidyResult ClearClassesOfTemporarilyDeleted(RunState& rs) {
    const StudentTidyCounts done = ClearClassesOfTempDeleted(rs, rs.StudentCount);
    return StudentTidyResult{done.cleared, done.active};
}

// The tidy must come before FinishMainLoad, which stores the active count it returns.
StudentTidyResult MainLoadDataSteps(RunState& rs, DateTime today) {
    MainData(rs).LoadDateText = FormatDate(today, "mm-dd-yy");
    StudentTidyResult res = ClearClassesOfTemporarilyDeleted(rs);
    FinishMainLoad(rs, today, res);
    return res;
}

// Split from the load steps so that it can run with a tidy result obtained elsewhere. The result
// of the monthly count write is not looked at, so a failed write doesn't stop the window from
// loading.
void FinishMainLoad(RunState& rs, DateTime today, const StudentTidyResult& tidy) {
    WriteMonthlyCount(rs.LocationFolder, today.month(), static_cast<std::int16_t>(tidy.active));
    TouchFile(LastNumsFilePath(rs.DataRoot));
    rs.HandOverNumber = 999;   // the loaded main window hands nothing over
}

std::string MainWindowCaption(const RunState& rs) {
    return "Quillastep Student Operations for " + rs.ActiveYear + rs.LocationSuffix;
}

// Any level other than 1 is shown as Level 2.
std::string AccessLevelCaption(int level) {
    return level == 1 ? " You Have Level 1 Access " : " You Have Level 2 Access ";
}

// The doubled ampersand is how a Windows caption shows a single one; in a message box text one is
// enough.
std::string CardAccessCaption(bool cardAccess) {
    return cardAccess ? " EFT && Credit Card Access " : " No EFT/Credit Card Access ";
}

std::string DateTimeCaption(DateTime now) {
    return FormatDate(now, "Long Date") + std::string(15, ' ') + FormatDate(now, "Long Time");
}

// The year text is compared exactly, and the guards below rely on this one test.
bool IsPracticeYear(const RunState& rs) { return rs.ActiveYear == "0000-00"; }

// Does nothing in any other year, so it can be called without checking first.
void ShowPracticeYearExplanation(RunState& rs) {
    if (!IsPracticeYear(rs)) return;
    rs.ui().beep();
    rs.ui().message(
        JoinLines({"You are in The Quillastep Tutorial - The Practice Year.  The students, families, income, etc in this "
                   "year (0000-00) are all fictional.  This is where you can practice Quillastep (See Chapter 3), or "
                   "where you can test operations before you use them on your actual data files.",
                   "",
                   "When you have finished practicing Quillastep, you should make your own year to hold your own "
                   "students, families, income, etc.  To make your own year, please see Page 2-7.",
                   "", "If you have already created your year, you can access it by clicking File, then Change Active Year."}),
        MsgButtons::OK, MsgIcon::None, "Help - Active Year is 0000-00");
}

void ShowAccessLevelInfo(RunState& rs) {
    rs.ui().message(JoinLines({"Tells you what Security Level you have - Level 1 or Level 2.", "",
                               "With Level 2 you can perform monthly and special audits;",
                               "view total Accounts Receivable amount; access Master",
                               "Income Ledgers and an Income Analysis; print an Income",
                               "Spreadsheet.  You also have access to Expenses/Payroll."}),
                    MsgButtons::OK, MsgIcon::None, "PassWord Level");
}

void ShowCardAccessInfo(RunState& rs) {
    rs.ui().message(JoinLines({"Tells if you have EFT and Credit Card Access.", "",
                               "If you do, then you can access student and family EFT and credit card data,",
                               "and can post payments to the ACCPL and the EFT List.", "",
                               "If not, then that data is not available to you."}),
                    MsgButtons::OK, MsgIcon::None, "Credit Card Access");
}

namespace {

void ShowClockRefused(RunState& rs) {
    rs.ui().beep();
    rs.ui().message(JoinLines({"Quillastep could not set your computer's date and time.", "",
                               "The operating system refused the change: setting the clock needs",
                               "administrator rights.  The date and time stay as they were."}),
                    MsgButtons::OK, MsgIcon::Error, "System Date & Time");
}

}  // namespace

// Sets the date first and then the time, each as its own change to the clock. Cancelling or
// emptying the time entry therefore leaves a date already set in place.
void ChangeSystemDateTime(RunState& rs) {
    Ui& ui = rs.ui();
    const int change = ui.message(JoinLines({"Quillastep gets this date and time from your computer's operating system.",
                                      "If the system date or time is not correct, you can change it here.", "",
                                      "Do you want to change your computer's system date and/or time?"}),
                           MsgButtons::YesNo, MsgIcon::None, "System Date & Time");
    if (change == AnsNo) return;
    const DateTime now = rs.pf.clock.now();
    auto dateText = ui.inputBox(JoinLines({"Enter the correct date.  Use the format below.", "",
                                           "(You may have to wait 5 seconds until Quillastep syncronizes your "
                                           "computer's time.)"}),
                                "Change the System DATE", FormatDate(now, "Medium Date"));
    if (!dateText || Trim(*dateText).empty()) return;
    // the offered form has a two-digit year, so it reads back as it was offered
    auto date = ParseDate(Trim(*dateText), true);
    if (!date) {
        ui.beep();
        ShowEntryProblem(rs, "You entered an incorrect date format.");
        return;
    }
    // A serial holds the day as its whole part and the time as its fraction, so noon is .5. Adding
    // the fraction to the new day changes the date and keeps the time of day.
    const double timeOfDay = now.serial - now.dateOnly().serial;
    if (!rs.pf.clock.setSystemDateTime(DateTime{date->serial + timeOfDay})) {
        ShowClockRefused(rs);
        return;
    }
    auto timeText = ui.inputBox(JoinLines({"Enter the correct time.  Use the format below.", "",
                                           "(You may have to wait 10 seconds while your computer resets the system "
                                           "time.)"}),
                                "Change the System TIME", FormatDate(rs.pf.clock.now(), "Long Time"));
    if (!timeText || Trim(*timeText).empty()) return;
    auto t = ParseTimeOfDay(*timeText);
    if (!t) {
        ui.beep();
        ShowEntryProblem(rs, "You entered an incorrect time format.");
        return;
    }
    // The day is read from the clock again because the step above has just changed it; the day in
    // now would put the old date back.
    if (!rs.pf.clock.setSystemDateTime(DateTime{rs.pf.clock.today().serial + *t})) {
        ShowClockRefused(rs);
        return;
    }
    // The posting date is taken anew, since the computer's day may now be a different one.
    rs.IncomeDate = TodayShortDate(rs);
}

// Orientation 1 is Portrait, and every other value is described as Landscape.
std::string PrinterConfigurationText(const std::string& deviceName, int copies, int orientation) {
    return JoinLines({"Your Default Printer is " + deviceName + ".", "",
                      "Number of Copies is set at " + std::to_string(copies) + ".", "",
                      std::string("Printer Orientation is set for ") + (orientation == 1 ? "Portrait." : "Landscape."), "",
                      "Is all this Ok?"});
}

// True means the user answered No to "Is all this Ok?", so the settings need changing.
bool AskPrinterSetup(RunState& rs, const std::string& deviceName) {
    // A copy count of 0 is taken to mean that the driver doesn't let its settings be changed, so
    // the question is skipped.
    if (rs.PrinterCopies == 0) {
        rs.ui().message(JoinLines({"Sorry, your Default Printer Driver will not allow Quillastep to",
                                   "change the default printer settings."}),
                        MsgButtons::OK, MsgIcon::Information, "Printer Driver Configuration - INFORMATION");
        return false;
    }
    const int allOk = rs.ui().message(PrinterConfigurationText(deviceName, rs.PrinterCopies, rs.PrinterOrientation),
                                      MsgButtons::YesNo, MsgIcon::Information, "Quillastep Current Printer Configuration");
    return allOk == AnsNo;
}

// Also serves as the last check of the EFT and receive guards, so the message about having no
// students appears only once their other conditions are met.
bool GuardNeedsStudents(RunState& rs) {
    if (rs.StudentCount > 0) return true;
    ShowNoStudents(rs);
    return false;
}

bool GuardLevel2(RunState& rs) {
    if (rs.AccessLevel == 2) return true;
    ShowLevel2Required(rs);
    return false;
}

// The ledgers need at least two transactions, where apportioning is content with one. With exactly
// one in the file this guard refuses and GuardApportion allows.
bool GuardLedgers(RunState& rs) {
    if (CountTransactions(rs) >= 2) return true;
    rs.ui().beep();
    rs.ui().message("You do not have enough Income Transactions to open this Window.", MsgButtons::OK, MsgIcon::None,
                    "Income Ledgers Window");
    return false;
}

bool GuardApportion(RunState& rs) {
    if (CountTransactions(rs) >= 1) return true;
    ShowEntryProblem(rs, JoinLines({"You have no income transactions, so", "that Window is unavailable."}));
    return false;
}

// The order decides which message is shown: the practice year is named first, even when card
// access is missing too. Each refusal returns at once, so the user sees one reason at a time.
bool GuardEFTOperations(RunState& rs) {
    if (IsPracticeYear(rs)) {
        rs.ui().message("The practice year does not have the EFT operation.", MsgButtons::OK, MsgIcon::None,
                        "Practice Year Problem");
        return false;
    }
    if (!rs.CardAccess) {
        ShowNoCardAccess(rs);
        return false;
    }
    return GuardNeedsStudents(rs);
}

bool GuardChangeLocation(RunState& rs) {
    if (!IsPracticeYear(rs)) return true;
    ShowEntryProblem(rs, JoinLines({"The Practice Year 0000-00", "has only one location."}));
    return false;
}

// The limit is tested with >=, so a count already above five is refused as well.
bool GuardAddLocation(RunState& rs) {
    if (IsPracticeYear(rs)) {
        ShowEntryProblem(rs, JoinLines({"You must be in a year other than 0000-00", "to Add A New Location."}));
        return false;
    }
    if (rs.LocationCount >= 5) {
        ShowEntryProblem(rs, "You already have the maximum five Locations.");
        return false;
    }
    return true;
}

// Refuses with a beep alone, unlike the other practice year checks, which explain themselves.
bool GuardNotPracticeYear(RunState& rs) {
    if (!IsPracticeYear(rs)) return true;
    rs.ui().beep();
    return false;
}

namespace {

// Returns true outside the practice year, as the guards do, so that it can be chained with &&
// below.
bool CardPracticeYear(RunState& rs) {
    if (!IsPracticeYear(rs)) return true;
    rs.ui().message("The practice year does not have the Automatic Credit Card Payment operation.", MsgButtons::OK,
                    MsgIcon::None, "Practice Year Problem");
    return false;
}

bool CardAccessGranted(RunState& rs) {
    if (rs.CardAccess) return true;
    ShowNoCardAccess(rs);
    return false;
}

// "0" is what an unconfigured settings file holds for a server.
bool ServerConfigured(const std::string& server) {
    // Blanks are trimmed first, so " 0 " and a blank entry both count as not configured.
    const std::string s = Trim(server);
    return !s.empty() && s != "0";
}

// The practice year is tested before the server, so there the user isn't sent to the configuration
// for nothing. The caller supplies the first line of the message because the two guards word it
// differently.
bool BulkEMail(RunState& rs, const char* notConfigured) {
    if (IsPracticeYear(rs)) {
        rs.ui().message("The practice year does not have E-Mail operations.", MsgButtons::OK, MsgIcon::None,
                        "Practice Year Problem");
        return false;
    }
    if (ServerConfigured(rs.Mail.SmtpServer)) return true;
    rs.ui().message(JoinLines({notConfigured, "", "To do so, go to Configuration, then click the E-Mail tab."}),
                    MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail Problem");
    return false;
}

}  // namespace

// This guard and the next test the same two conditions and differ only in order. As && stops at
// the first refusal, a user in the practice year without card access hears about the year here and
// about the access there.
bool GuardCardPA(RunState& rs) { return CardPracticeYear(rs) && CardAccessGranted(rs); }
bool GuardCardAP(RunState& rs) { return CardAccessGranted(rs) && CardPracticeYear(rs); }
// Leaves out the practice year check, so the operation stays open in that year to a user with card
// access.
bool GuardCardA(RunState& rs) { return CardAccessGranted(rs); }

bool GuardBulkEMail(RunState& rs) { return BulkEMail(rs, "You have not configured Quillastep to send E-Mails."); }
bool GuardBulkEMailByCode(RunState& rs) {
    return BulkEMail(rs, "You have not configured Quillastep to send E-Mail.");
}

// Access level comes first, then the server for incoming mail, then the students. Sending uses
// SmtpServer and receiving PopServer, so one can be configured without the other.
bool GuardReceiveEMail(RunState& rs) {
    if (!GuardLevel2(rs)) return false;
    if (!ServerConfigured(rs.Mail.PopServer)) {
        rs.ui().message(JoinLines({"You have not configured Quillastep to receive E-Mail.", "",
                                   "To do so, go to Configuration, then click the E-Mail tab."}),
                        MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail Problem");
        return false;
    }
    return GuardNeedsStudents(rs);
}

namespace {

// The upload reminder of both exits.
void UploadReminder(RunState& rs, DateTime today) {
    // Both sides must be in the form mm-dd-yyyy for the comparison to work. A date from another
    // day never matches, so the reminder lapses by itself once the day is over.
    if (rs.UploadDate.empty() || rs.UploadDate != FormatDate(today, "mm-dd-yyyy")) return;
    rs.ui().beep();
    const int keepReminding = rs.ui().message(
        JoinLines({"You created a Credit Card or EFT Transaction file today.  Don't forget to upload it.", "",
                   "After uploading the file to SPS, be sure to delete it from your computer!  There is a Copy of that "
                   "file with the sensitive client account information encrypted for security.",
                   "", "Do you want Quillastep to continue to remind you about this today."}),
        MsgButtons::YesNo, MsgIcon::Error, "Security Reminder");
    // Only No ends the reminders. After Yes the file and the date stay, and the next exit on the
    // same day asks again.
    if (keepReminding == AnsNo) {
        std::error_code ec;
        // The error code form of remove doesn't throw, so a file that is missing or locked can't
        // interrupt the exit. The date is cleared either way, which silences the reminder for the
        // rest of this session.
        std::filesystem::remove(FindNoCasePath(rs.DataRoot, "ToUpload.txt"), ec);
        rs.UploadDate.clear();
    }
}

const char* const ExitTitle = "Exit Quillastep Student Operations";
const char* const SessionLine = "This will end your Quillastep Student session.";

}  // namespace

// True means the user chose OK and the program may end. The upload reminder comes first and has no
// say in that, so it may be given even when the user then cancels.
bool ExitProgram(RunState& rs, DateTime today) {
    UploadReminder(rs, today);
    Ui& ui = rs.ui();
    // With an alarm set, its warning takes the place of the monthly backup text, so the user
    // confirms only once.
    if (MainData(rs).AlarmTime) {
        ui.beep();
        rs.Answer = ui.message("Exiting Quillastep now will turn OFF your Alarm Time.", MsgButtons::OKCancel,
                               MsgIcon::None, ExitTitle);
        return rs.Answer == AnsOK;
    }
    std::string text;
    MsgIcon icon;
    // The stronger backup texts fall in the even months here, and the odd months get the mild
    // default. Each branch sets both icon and text, which have no usable value before the switch;
    // a new branch must do the same.
    switch (today.month()) {
    case 2:
        icon = MsgIcon::Error;
        text = JoinLines({SessionLine, "", "PLEASE, be sure you remember to BackUp your data files daily!",
                          "The five minutes it takes can save you hours & hours of frustration later.  It's not IF your "
                          "computer crashes; it's WHEN your computer crashes.",
                          "", "We thank you very much!  Take care."});
        break;
    case 8:
        icon = MsgIcon::Error;
        text = JoinLines({SessionLine, "", "PLEASE, be sure you remember to BackUp your data files daily!",
                          "The five minutes it takes can save you hours & hours of frustration later.",
                          "It's not IF your computer crashes; it's WHEN your computer crashes.", "",
                          "We thank you very much!  Take care."});
        break;
    case 4: case 6: case 10: case 12:
        icon = MsgIcon::Warning;
        text = JoinLines({SessionLine, "", "PLEASE, be sure you remember to BackUp daily!",
                          "The five minutes it takes can save you hours & hours of frustration later.", "",
                          "We thank you very much!  Take care."});
        break;
    default:
        icon = MsgIcon::Information;
        text = JoinLines({SessionLine, "", "PLEASE, backup your data on a regular schedule!",
                          "It takes less than 5 minutes & can save you hours of frustration later.", "", "THANK YOU!"});
        break;
    }
    rs.Answer = ui.message(text, MsgButtons::OKCancel, icon, ExitTitle);
    return rs.Answer == AnsOK;
}

// Returns true on OK, as ExitProgram does, and leaves the answer in rs.Answer too.
bool CloseBoxExit(RunState& rs, DateTime today) {
    UploadReminder(rs, today);
    Ui& ui = rs.ui();
    std::string text;
    MsgIcon icon;
    // The months are the reverse of those in ExitProgram: the odd ones have their own texts and
    // the even ones take the default. March and July are the only months that also beep.
    switch (today.month()) {
    case 3: case 7:
        ui.beep();
        icon = MsgIcon::Error;
        text = JoinLines({SessionLine, "", "PLEASE, take precautions!  BackUp your data files and computer regularly!",
                          "The five minutes it takes to backup can save you hours of frustration later!"});
        break;
    case 1: case 5: case 9: case 11:
        icon = MsgIcon::Warning;
        text = JoinLines({SessionLine, "", "PLEASE, remember to BackUp!  Don't become a statistic!", "",
                          "It takes less than five minutes,",
                          "and it will save you many hours of frustration some day in the future!"});
        break;
    default:
        icon = MsgIcon::Warning;
        text = JoinLines({SessionLine, "", "PLEASE, don't forget about BackingUp!  It takes about 5 minutes.", "",
                          "Take 5 minutes now; save yourself hours of frustration later."});
        break;
    }
    rs.Answer = ui.message(text, MsgButtons::OKCancel, icon, ExitTitle);
    return rs.Answer == AnsOK;
}

}  // namespace quill
