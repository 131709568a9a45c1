/*
 * Supplies the behaviour the student and family record windows share: stepping through and sorting
 * the name list, building captions and labels, filling the city chooser and putting up common
 * messages. Functions take settings, folders and the clock from RunState and return a value or
 * write into the view or panels handed to them, so the caller decides when to call them again.
 * Sorting does not touch the view's selected index; a caller that reorders the entries can find
 * its record again with EntryOfRecord.
 */
#include "records/AccountDisplay.h"

#include <algorithm>
#include <numeric>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Sort.h"
#include "common/Text1252.h"
#include "core/FileProblems.h"
#include "core/HelpTopics.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {
const std::string NL = "\r\n";
}

AccountLookups& Lookups(RunState& rs) { return rs.part<AccountLookups>(); }

int AccountView::nextIndex() const {
    // With three names and index 2, i is 3 and wraps to 0. No selection (-1) also leads to 0, and
    // so does an empty list, where 0 is no valid entry.
    const int i = listIndex + 1;
    return i >= static_cast<int>(names.size()) ? 0 : i;
}

int AccountView::previousIndex() const {
    // From index 0 or from no selection, i is negative and the last entry results; an empty list
    // gives -1, which again means no selection.
    const int i = listIndex - 1;
    return i < 0 ? static_cast<int>(names.size()) - 1 : i;
}

void AccountView::restoreName(std::string& shown) const {
    // Outside the list's bounds `shown` stays as it is, so an index of -1 never reaches the
    // vector.
    if (listIndex >= 0 && listIndex < static_cast<int>(names.size())) shown = names[static_cast<std::size_t>(listIndex)].text;
}

void AccountView::hideCityChooser() {
    // The choices go with the chooser; OpenCityChooser reads them again.
    cityChooserVisible = false;
    cityChoices.clear();
}

bool NameBefore(const std::string& a, const std::string& b) { return ToUpper1252(a) < ToUpper1252(b); }

void SortByName(std::vector<NameEntry>& entries) {
    // The order is worked out on indices while the entries stay where they are, and they are moved
    // afterwards. For B, a, C the order is 1, 0, 2.
    const CapitalsOrder byName(entries.size(), [&](std::size_t i) { return entries[i].text.view(); });
    std::vector<NameEntry> sorted;
    sorted.reserve(entries.size());
    for (std::uint32_t i : byName.order()) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

int EntryOfRecord(const std::vector<NameEntry>& entries, long recNo) {
    // Searches by record number because two accounts may have the same name. The -1 for no match
    // can go straight into listIndex as "nothing selected".
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].recNo == recNo) return static_cast<int>(i);
    return -1;
}

std::array<std::string, 4> PhoneCaptions(RunState& rs) {
    // Padding comes first because substr throws when its start lies beyond the text. "Home
    // Work" gives "Home", "Work" and an empty third caption.
    const std::string labels = PadField(rs.setting(Setting::PhoneLabels), 30);
    if (Trim(labels).empty()) return {"", "Phone 1", "Phone 2", "Phone 3"};
    std::array<std::string, 4> out{};
    for (std::size_t i = 1; i <= 3; ++i) out[i] = Trim(labels.substr(10 * (i - 1), 10));
    return out;
}

IncomeDateLabel IncomeDateCaption(RunState& rs) {
    IncomeDateLabel l;
    // A date that cannot be parsed counts as not today, so the label is visible and shows the
    // stored text unchanged.
    auto d = ParseDate(rs.IncomeDate, true);
    l.visible = !rs.IncomeDate.empty() && !(d && d->dateOnly() == rs.pf.clock.today());
    l.text = l.visible ? "Income Date = " + (d ? FormatDate(*d, rs.DateFormat) : rs.IncomeDate) : "";
    return l;
}

void ShowIncomeDate(RunState& rs, AccountView& v) {
    const IncomeDateLabel l = IncomeDateCaption(rs);
    v.incomeDate = l.text;
    v.incomeDateVisible = l.visible;
}

void ShowClockPanels(RunState& rs, std::array<StatusPanel, 11>& panels) {
    // The clock is read once, so that around midnight the two panels cannot pair the old date with
    // the new time.
    const DateTime now = rs.pf.clock.now();
    panels[8].text = FormatDate(now, "Short Date");
    panels[9].text = FormatDate(now, "hh:mm AM/PM");
}

std::vector<std::string> CityChoices(RunState& rs) {
    std::vector<std::string> out;
    const std::filesystem::path file = FindNoCasePath(rs.LocationFolder, "Cities.txt");
    QuotedReader reader = QuotedReader::fromFile(file);
    while (!reader.atEnd()) {
        const std::vector<std::string> items = reader.nextLineItems();
        // Missing items become empty text, so a line holding just Salem gives "Salem:" and is not
        // skipped.
        const std::string city = items.size() > 0 ? items[0] : std::string();
        const std::string code = items.size() > 1 ? items[1] : std::string();
        out.push_back(city + ":" + code);
    }
    return out;
}

std::pair<std::string, std::string> SplitCityChoice(const std::string& choice) {
    // Undoes what CityChoices joined: "Salem:97301" gives "Salem" and "97301".
    const std::size_t colon = choice.find(':');
    if (colon == std::string::npos) return {"", "00000"};
    return {choice.substr(0, colon), choice.substr(colon + 1, 12)};
}

bool SayFailedSave(RunState& rs, const FileOutcome& outcome, SavedAccount account) {
    // Only the no-permission case depends on the account kind. A problem without a case of its own
    // shows no message but still returns false.
    switch (outcome.problem) {
    case FileProblem::CannotWrite:
        if (account == SavedAccount::Student) DataFileProblem(rs);
        else ShowSystemError(rs, 75, "Path/File access error");
        break;
    case FileProblem::CannotOpen: ShowSystemError(rs, 52, "Bad file name or number"); break;
    case FileProblem::WriteFailed: ShowSystemError(rs, 57, "Device I/O error (" + ErrnoText(outcome.error) + ")"); break;
    default: break;
    }
    return outcome.problem == FileProblem::None;
}

void OpenCityChooser(RunState& rs, AccountView& v) {
    v.cityChoices = CityChoices(rs);
    v.cityChooserVisible = true;
}

void ShowBusyWindow(RunState& rs, bool on) {
    // Both hooks are tested before the call, so without a connected busy window nothing happens.
    if (on && rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    if (!on && rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

void ShowPreviousStatementOf(RunState& rs, DateTime date, Money amount, const std::string& nameFirstFirst,
                             const std::string& kind) {
    // A zero date stands for "no statement yet"; the amount and the name are then left out of the
    // message.
    if (!date.isZero()) {
        rs.ui().message(FormatDate(date, rs.DateFormat) + " was the last time a statement was sent to " + nameFirstFirst +
                            "." + NL + FormatMoney(amount, "Currency") + " was the total amount billed.",
                        MsgButtons::OK, MsgIcon::None, "Previous Statement");
    } else {
        rs.ui().message("Quillastep can find no available record of a previous statement for this " + kind + ".",
                        MsgButtons::OK, MsgIcon::None, "Previous Statement");
    }
}

std::string AddressCopyLines(const std::string& name, const std::string& street, const std::string& city,
                             const std::string& state, const std::string& postalCode) {
    return name + NL + street + NL + Trim(city) + " " + Trim(state) + "  " + Trim(postalCode) + NL;
}

bool EMailAllowedOutsidePracticeYear(RunState& rs, const std::string& message) {
    if (rs.ActiveYear != "0000-00") return true;
    rs.ui().beep();
    rs.ui().message(message, MsgButtons::OK, MsgIcon::None, "E-Mail Address");
    return false;
}

void TuitionFieldReminder(RunState& rs, int first, int last, const std::string& helpTitle,
                          const std::string& questionTitle) {
    const int share = static_cast<int>(rs.settingNumber(Setting::FamilyShareTuition));
    if (share != 11 && share != 21) return;
    rs.ui().beep();
    ShowHelpTopic(rs, first, last, helpTitle);
    if (rs.ui().message("Do you want Quillastep to display that Help Window Reminder again?", MsgButtons::YesNo,
                        MsgIcon::None, questionTitle) == AnsNo) {
        // The last digit goes from 1 to 0 and the first is kept, so 11 becomes 10 and 21 becomes
        // 20, and the test above then returns at once. Answering Yes writes nothing.
        rs.setting(Setting::FamilyShareTuition) = share == 11 ? "10" : "20";
        WriteMainConfig(rs);
    }
}

bool DialerAllowed(RunState& rs) {
    if (Trim(rs.setting(Setting::DialerCommPort)) == "0") {
        rs.ui().message("You can't use the Quillastep Phone Dialer until you set your Comm Port." + NL + NL +
                            "Please do that in the Quillastep Main Window.  Click Configuration," + NL +
                            "then the Communication tab.",
                        MsgButtons::OK, MsgIcon::Error, "Configuration Problem");
        return false;
    }
    return true;
}

}  // namespace quill
