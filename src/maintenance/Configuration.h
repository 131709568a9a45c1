#pragma once
// The settings the configuration window changes, each changed in memory and saved at once
// (WriteMainConfig), with the texts its tabs show.
#include <string>

namespace quill {

struct RunState;

// The hint below the state line of the Apportion, Receipt, Family Share, Passwords and Class
// List tabs: a blank line, then "To Change it, click the Change Button.".
std::string WithChangeHint(const std::string& stateLine);

// The tabs a level-1 user may not open: E-Mail (13), EFT/Credit Card (14), Tuition Scale 1 (16).
bool TabBarredAtLevel1(int tab);

// "You have Level 1 Access." or "You have Level 2 Access." with the hint.
std::string AccessLevelStatusText(int accessLevel);


// The state lines of the toggling tabs (without the hint).
std::string ApportionStateLine(const RunState& rs);
std::string ReceiptStateLine(const RunState& rs);
std::string FamilyShareStateLine(const RunState& rs);
std::string ClassListStateLine(const RunState& rs);
std::string PayAssistStateLine(const RunState& rs);
std::string ARListsStateLine(const RunState& rs);

// Tab 1: the first 15 characters of each box; an empty postal code stores "0", an empty city
// or state "--". Saved; done.
void SaveCityStateZip(RunState& rs, const std::string& city, const std::string& state, const std::string& zip);
// Tabs 2, 3, 7: the setting switches between 1 and 0. Saved; done.
void ChangeApportionPrompt(RunState& rs);
void ChangeReceiptPrompt(RunState& rs);
void ChangeClassListOrder(RunState& rs);
// Tab 4: 10 <-> 20 and 11 <-> 21; any other value is left alone and not saved (done all the same).
void ChangeFamilyShare(RunState& rs);
// Tab 6 and 11: the text as typed ("0" for an empty picture folder). Saved; done.
void SavePicturePath(RunState& rs, const std::string& path);
void SaveCommPort(RunState& rs, const std::string& port);
// Tab 10: the two ticks give 10, 11, 20 or 21 and the message (title "Configuration Set"); saved.
void SaveSkipEMailAddresses(RunState& rs, bool labels, bool statements);
// The two ticks tab 10 shows for a stored value; false for a value other than 10, 11, 20, 21.
bool SkipEMailTicks(const std::string& stored, bool& labels, bool& statements);
// Tab 12: refuses a caption beginning with a blank, then an empty one ("Phone Labels"); else
// each padded to 10, PhoneLabels the three joined; saved; done. The padded captions, or none.
bool SavePhoneLabels(RunState& rs, std::string& phone1, std::string& phone2, std::string& phone3);
// Tab 14: SPS (1) or ACH (2), with EFTProcessorCode in step. Saved; done.
void SaveEFTProcessor(RunState& rs, bool ach);
// Tab 15: 1 <-> 0. Saved (no done message).
void ChangePayAssist(RunState& rs);
// Tab 18: 0 includes credit balances, 1 excludes them. Saved; done.
void SetARListsExcludeCredits(RunState& rs, bool exclude);
// Tab 8: the printer box ticked turns the reports' copies and orientation off (1), unticked
// back on (0); saved; done. Nothing happens when the box already agrees with the setting
// (so setting the box while loading changes nothing). True when the setting changed.
bool SetCopiesOrientationOff(RunState& rs, bool ticked);
// The printer box's tooltip for the setting as it stands.
std::string PrinterCheckToolTip(const RunState& rs);
// Tab 8: every font choice of LastFont.Dat the user asked not to be reminded of is offered
// again; then "Font Reminder". The main settings are not saved.
void RestoreFontReminder(RunState& rs);

// The fixed explanation texts of the tabs, by label name ("" for another name).
std::string ConfigExplanation(const std::string& label);

// The help buttons of the tabs: the lines and title each shows; false for another button.
bool ShowConfigHelp(RunState& rs, const std::string& button);

// Tab 19: "Theme.ini" in the data root rewritten with "6xxxx" (Vista) or "5xxxx", quoted, CR LF;
// then the thank-you message.
bool SaveTheme(RunState& rs, bool vista);

}  // namespace quill
