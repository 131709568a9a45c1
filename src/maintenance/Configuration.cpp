/*
 * Turns the choices made on the configuration tabs into short setting texts held in the RunState,
 * and turns those texts back into the sentences the tabs display. Most changers take the same
 * path: put the new text into rs.setting, call WriteMainConfig, then ShowOperationCompleted. The
 * state-line functions read the same settings through settingNumber, so a tab that asks again
 * after a change gets the new state. The theme and the font reminders are kept apart from the main
 * settings and do not take that path. Explanations and help line ranges are fixed and looked up by
 * the name of the label or button.
 */
#include "maintenance/Configuration.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

// The state-line functions return bare sentences, so their result is passed through here for
// display. AccessLevelStatusText has already done so; wrapping its result again would show the
// hint twice.
std::string WithChangeHint(const std::string& stateLine) {
    return JoinLines({stateLine, "", "To Change it, click the Change Button."});
}

// Looks at the tab number alone. The user's level is not known here, so the caller must test that
// first and ask this only for a level-1 user.
bool TabBarredAtLevel1(int tab) { return tab == 13 || tab == 14 || tab == 16; }

// Only level 1 is singled out; whatever else is passed reads as level 2.
std::string AccessLevelStatusText(int accessLevel) {
    return WithChangeHint(accessLevel == 1 ? "You have Level 1 Access." : "You have Level 2 Access.");
}

}  // namespace quill

namespace quill {

namespace {

// Cuts by bytes, which equal characters only while the text is in a one-byte code page such as
// 1252. Shorter text comes back whole.
std::string First15(const std::string& s) { return s.substr(0, std::min<std::size_t>(15, s.size())); }

// The comparison is numeric and only 1 counts as on: 1 becomes "0", and anything else, a stray
// value included, becomes "1". It saves but shows no message, so a caller that wants the done
// message adds it, and ChangePayAssist stays silent by calling nothing more.
void Flip(RunState& rs, Setting which) {
    rs.setting(which) = rs.settingNumber(which) == 1 ? "0" : "1";
    WriteMainConfig(rs);
}

}  // namespace

// Uses the same test as Flip (exactly 1 is on), so a prompt shown as OFF is always ON after one
// change.
std::string ApportionStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ApportionPrompt) == 1 ? "The Apportion Prompt is ON." : "The Apportion Prompt is OFF.";
}
std::string ReceiptStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ReceiptPrompt) == 1 ? "The Receipt Prompt is ON." : "The Receipt Prompt is OFF.";
}
// The setting has two digits and the first one decides: 10 and 11 are on, 20 and 21 are off.
// ChangeFamilyShare changes that first digit and keeps the second. A value outside the four reads
// as OFF.
std::string FamilyShareStateLine(const RunState& rs) {
    const double v = rs.settingNumber(Setting::FamilyShareTuition);
    return v == 10 || v == 11 ? "The Family Share Option is ON." : "The Family Share Option is OFF.";
}
std::string ClassListStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ClassListOrder) == 0 ? "Your Class List is currently in Numerical Order"
                                                          : "Your Class List is currently in Chronological Order";
}
std::string PayAssistStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::PayAssist) == 1 ? "The current setting is YES." : "The current setting is NO.";
}
// The setting says whether credits are excluded, so the sense is turned round: 0 means INCLUDE and
// any other number EXCLUDE.
std::string ARListsStateLine(const RunState& rs) {
    return rs.settingNumber(Setting::ARListsExcludeCredits) == 0
               ? "Current Setting = INCLUDE Credit Balances on all AR Lists."
               : "Current Setting = EXCLUDE Credit Balances from all AR Lists.";
}

// The postal code is a Setting, while city and state are fields of the RunState itself. All three
// are filled before the one write, so a single save covers them. The city "Springfield Township",
// for example, is kept as "Springfield Tow". Only a truly empty box gets the substitute; a box of
// blanks is stored as blanks.
void SaveCityStateZip(RunState& rs, const std::string& city, const std::string& state, const std::string& zip) {
    rs.setting(Setting::DefaultZipCode) = zip.empty() ? "0" : First15(zip);
    rs.DefaultCity = city.empty() ? "--" : First15(city);
    rs.DefaultState = state.empty() ? "--" : First15(state);
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

void ChangeApportionPrompt(RunState& rs) {
    Flip(rs, Setting::ApportionPrompt);
    ShowOperationCompleted(rs);
}
void ChangeReceiptPrompt(RunState& rs) {
    Flip(rs, Setting::ReceiptPrompt);
    ShowOperationCompleted(rs);
}
// The changed flag is only ever raised here, so it stays true even when a second click puts the
// list back into its first order.
void ChangeClassListOrder(RunState& rs) {
    Flip(rs, Setting::ClassListOrder);
    rs.ClassListOrderChanged = true;
    ShowOperationCompleted(rs);
}
void ChangePayAssist(RunState& rs) { Flip(rs, Setting::PayAssist); }

// v is a reference into the settings, so assigning to it changes the setting itself; the
// comparison uses a trimmed copy so that blanks around a stored value do not hide it.
void ChangeFamilyShare(RunState& rs) {
    std::string& v = rs.setting(Setting::FamilyShareTuition);
    const std::string t = Trim(v);
    // Swaps the first digit between 1 and 2 and keeps the second: "11" gives "21", and the next
    // change gives "11" again. The empty text marks a value with no partner.
    const std::string next = t == "10" ? "20" : t == "11" ? "21" : t == "20" ? "10" : t == "21" ? "11" : "";
    if (!next.empty()) {
        v = next;
        WriteMainConfig(rs);
    }
    ShowOperationCompleted(rs);
}

void SavePicturePath(RunState& rs, const std::string& path) {
    rs.setting(Setting::StudentPicturePath) = path.empty() ? "0" : path;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

// No substitute is stored for an empty text here, unlike the picture folder, which falls back to
// "0".
void SaveCommPort(RunState& rs, const std::string& port) {
    rs.setting(Setting::DialerCommPort) = port;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

// Packs both ticks into two digits: the first is 1 when labels are skipped and 2 when they are
// printed, the second is 1 when statements are skipped and 0 when they are printed. Labels
// unticked with statements ticked therefore gives "21". The second branch needs to test labels
// only, because the first has already taken the case without statements. SkipEMailTicks is the
// reverse and must change together with this.
void SaveSkipEMailAddresses(RunState& rs, bool labels, bool statements) {
    const std::string labelsOnly = "Quillastep will NOT print Mailing Labels for students/families with E-Mail Addresses.";
    std::string value, text;
    if (labels && !statements) value = "10", text = labelsOnly;
    else if (labels) value = "11", text = JoinLines({labelsOnly, "Also, it will NOT print Statements for students/families with E-Mail Addresses."});
    else if (!statements) value = "20", text = "Quillastep will print Mailing Labels and Statements for students/families with E-Mail Addresses.";
    else value = "21", text = "Quillastep will NOT print Statements for students/families with E-Mail Addresses.";
    rs.setting(Setting::SkipEMailAddresses) = value;
    // Memory already holds the new value while this box is open; the file follows only after it
    // has been answered.
    rs.Answer = rs.ui().message(text, MsgButtons::OK, MsgIcon::Information, "Configuration Set");
    WriteMainConfig(rs);
}

// Leaves both ticks untouched when it returns false, so the caller must give them a starting
// value. For "21" the first digit is not '1', so labels is false, and statements is true.
bool SkipEMailTicks(const std::string& stored, bool& labels, bool& statements) {
    const std::string t = Trim(stored);
    if (t != "10" && t != "11" && t != "20" && t != "21") return false;
    labels = t[0] == '1';
    statements = t == "11" || t == "21";
    return true;
}

// The three captions are both input and output: after a success they come back cut and padded,
// after a refusal they are as typed and neither the setting nor the windows have changed.
bool SavePhoneLabels(RunState& rs, std::string& phone1, std::string& phone2, std::string& phone3) {
    auto refuse = [&](const char* text) {
        rs.Answer = rs.ui().message(text, MsgButtons::OK, MsgIcon::Error, "Phone Labels");
        return false;
    };
    // All three boxes are checked for a leading blank before any is checked for being empty. With
    // the first box empty and " Cell" in the third, the user is told about the space.
    for (const std::string* p : {&phone1, &phone2, &phone3})
        if (!p->empty() && (*p)[0] == ' ') return refuse("You can not begin a label with a space.");
    for (const std::string* p : {&phone1, &phone2, &phone3})
        if (p->empty()) return refuse("You must make an entry in each text box.");
    // The setting is one text of three 10-character fields without separators, so each caption is
    // found by its position: 0, 10 and 20. Every field must be exactly 10 long or the later ones
    // would shift. "Mobile Phone" is cut to "Mobile Pho", and "Home" gets six blanks.
    for (std::string* p : {&phone1, &phone2, &phone3}) *p = PadField(p->substr(0, std::min<std::size_t>(10, p->size())), 10);
    rs.setting(Setting::PhoneLabels) = phone1 + phone2 + phone3;
    // The captions of the record displays' phone fields and of the dialler's choices.
    const std::string* phones[3] = {&phone1, &phone2, &phone3};
    // Counts from 1 because the control names do; the array index is one less. For i = 2 the
    // second caption goes to "Label1(2)" on both record displays and to "optPhone2" in the
    // dialler, without its padding.
    for (int i = 1; i <= 3; ++i) {
        const std::string caption = Trim(*phones[i - 1]), n = std::to_string(i);
        for (const char* w : {"frmSRD", "frmFRD"}) rs.Windows.setLabel(w, "Label1(" + n + ")", caption, true);
        rs.Windows.setLabel("frmDialer", "optPhone" + n, caption, true);
    }
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
    return true;
}

void SaveEFTProcessor(RunState& rs, bool ach) {
    rs.setting(Setting::EFTProcessor) = ach ? "2" : "1";
    rs.EFTProcessorCode = ach ? "ACH" : "SPS";
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

// Sets the state asked for instead of switching it, so choosing the same one twice changes nothing
// the second time, though it is still saved.
void SetARListsExcludeCredits(RunState& rs, bool exclude) {
    rs.setting(Setting::ARListsExcludeCredits) = exclude ? "1" : "0";
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
}

// WriteMainConfig is not called, because the choice has a file of its own. The three windows are
// placed for the new layout at once. Whether the file could be written is told only by the return
// value, so a caller that needs to know must look at it.
bool SaveTheme(RunState& rs, bool vista) {
    const bool ok = WriteFileAtomic(FindNoCasePath(rs.DataRoot, "Theme.ini"), vista ? "\"6xxxx\"\r\n" : "\"5xxxx\"\r\n");
    for (const char* w : {"frmMainMenu", "frmSRD", "frmFRD"}) rs.Windows.placeForLayout(w, vista);
    rs.Answer = rs.ui().message("Thank you for setting this new operating system configuration.", MsgButtons::OK,
                                MsgIcon::Information, "Quillastep Configuration Message");
    return ok;
}

// Only two moves count as a change: ticked while the setting is 0, and unticked while it is 1. Any
// other pairing, such as ticked while it is already 1, returns before the save and the message.
bool SetCopiesOrientationOff(RunState& rs, bool ticked) {
    const double now = rs.settingNumber(Setting::CopiesOrientationOff);
    if (ticked && now == 0) rs.setting(Setting::CopiesOrientationOff) = "1";
    else if (!ticked && now == 1) rs.setting(Setting::CopiesOrientationOff) = "0";
    else return false;
    WriteMainConfig(rs);
    ShowOperationCompleted(rs);
    return true;
}

std::string PrinterCheckToolTip(const RunState& rs) {
    return rs.settingNumber(Setting::CopiesOrientationOff) == 1 ? " Number Of Copies And Orientation Is NOT Available "
                                                                : " Number Of Copies And Orientation Is Available ";
}

// A failure is reported as error 75 and ends here, so "Done!" appears only when the reminders
// really were restored.
void RestoreFontReminder(RunState& rs) {
    if (!RestoreFontReminders(rs)) {
        ShowSystemError(rs, 75, "Path/File access error");
        return;
    }
    rs.Answer = rs.ui().message(
        JoinLines({"Done!", "", "Quillastep will now remind you again of the previous font/font size you used."}),
        MsgButtons::OK, MsgIcon::None, "Font Reminder");
}

// Names are compared exactly, upper and lower case included. In the JoinLines lists a comma starts
// a new displayed line and "" gives a blank one, while neighbouring literals without a comma run
// on as one long line. A comma added or lost when editing therefore changes the layout.
std::string ConfigExplanation(const std::string& label) {
    if (label == "lblFontReminder")
        return JoinLines({"If you have asked Quillastep not to remind you about the last font/font size used for some "
                          "print jobs, you can reverse those requests.",
                          "",
                          "If you get a new printer, you should again set the font and font sizes since most printers",
                          "are not 100% compatible with each other.", "",
                          "If you want Quillastep to remind you about the font/font size again, click Change."});
    if (label == "lblPictures")
        return JoinLines({"The Current Picture Path is displayed in the Text Box below.", "",
                          "To change it, enter a new path, then click Change."});
    // Describes the choice only; which of the two is in force comes from ARListsStateLine.
    if (label == "lblAR")
        return JoinLines({"Quillastep includes accounts with a Credit Balance on your Accounts Receivable lists.  This "
                          "means that the Total AR figure reflects any accounts with credit balances.",
                          "",
                          "EXAMPLE: Assume that you have only four accounts; three of them owe you $10.00 each, and the "
                          "fourth has a credit balance of $5.00.",
                          "", "The total AR will be $25.00 (3 x $10 = $30.  $30 - $5 = $25).", "",
                          "Do you want Quillastep to INCLUDE all credit balances on your AR lists?"});
    if (label == "lblSkipEMailAddresses")
        return JoinLines({"", "When printing Mailing Labels and Statements, Quillastep can skip students/families who "
                              "have E-Mail Addresses on file.  This can save paper and expensive mailing labels if you "
                              "want to E-Mail those clients rather than using \"snail mail\".  If you want Quillastep to "
                              "do that, place a check mark in the appropriate box below, then click &Save."});
    if (label == "lblCommunications")
        return JoinLines({"Enter below the number of the Com port in which your modem is installed.  It is usually 3. "
                          "Quillastep needs this information if you will be using the Quillastep Phone Dialer.",
                          "", "(Quillastep assumes touch tone, as opposed to pulse.)"});
    if (label == "lblPhoneLabels")
        return JoinLines({"There are three phone numbers in both the SRD and FRD.  Quillastep labeled these Phone 1, "
                          "Phone 2, and Phone 3.  If you wish to give them more descriptive labels, here is where you "
                          "can do that.  Enter the new names in the text boxes below, then click Ok.",
                          "You can change them as often as you want."});
    if (label == "lblTheme1")
        return "During the installation process Setup records and saves the Windows Version on this computer - either "
               "XP or Vista.  Quillastep then adjusts several Windows and displays to conform to that version.  If you "
               "are having some display problems, you can set the specific configuration here.";
    if (label == "lblTheme2")
        return "To find out what Theme you are using, click Start, then Control panel.  Click the Display icon, then "
               "open the Themes tab.";
    if (label == "lblEftCreditCard")
        return JoinLines({"The default EFT/CreditCard Processor is Smart Payment Solutions (SPS).", "",
                          "If NationalEFT/AllianceACH is your EFT Processor instead of SPS,",
                          "you must make that selection below so that Quillastep can create an",
                          "EFT Transaction File compatible with AllianceACH.", "",
                          "(Quillastep will always assume that your Credit Card Processor is SPS,",
                          "even if your EFT processor is AllianceACH.)"});
    if (label == "lblPayAssistHelp")
        return JoinLines({"ENTERING A PAYMENT - After entering the Total Amount of a payment, if Quillastep finds a "
                          "balance due that is the exact amount of the total payment, it can ask you if you want to "
                          "apply the payment to that balance.  If you do, Quillastep will automatically complete the "
                          "payment for you.  This can save you much time when entering payments.",
                          "", "Do you want to Quillastep to do this for you?"});
    return {};
}

bool ShowConfigHelp(RunState& rs, const std::string& button) {
    // first and last are line numbers in the help text, handed to ShowHelpTopic as they stand.
    // Adding or removing lines in that text moves the topics behind them, and these ranges must
    // then follow.
    struct Topic {
        const char* button;
        int first, last;
        const char* title;
    };
    // The two tuition scales lie back to back: the first ends at 3017 and the second starts at
    // 3018, so a change to one boundary concerns both rows.
    static const Topic topics[] = {
        {"cmdConfigurationHelp", 386, 410, "User-Defined Configuration Settings"},
        {"cmdPicturesHelp", 1573, 1595, "About Student Pictures"},
        {"cmdClassListHelp", 1651, 1660, "Class List Configuration"},
        {"cmdScale1Help", 2946, 3017, "Tuition Scale 1 - Configuration"},
        {"cmdScale2Help", 3018, 3091, "Tuition Scale 2 - Configuration"},
    };
    for (const Topic& t : topics)
        if (button == t.button) {
            ShowHelpTopic(rs, t.first, t.last, t.title);
            return true;
        }
    return false;
}

}  // namespace quill
