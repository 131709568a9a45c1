#pragma once
// What the student and the family record displays share: the status-bar panels, the lookups of
// other parts of the program, the name order, the phone captions, the income-date label, the
// clock panels, the city chooser's choices and the messages and copy lines both commands build.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/FixedText.h"
#include "common/RecordFile.h"
#include "common/Money.h"

namespace quill {

struct RunState;

// What the shown account's display looks up in files of other parts of the program (the
// e-mail addresses, the EFT accounts), connected where the program is put together; left
// empty, the account has none.
struct AccountLookups {
    // The first e-mail address of the student's record that holds "@" (trimmed), or "".
    std::function<std::string(RunState&, int studentNumber)> studentEMailAddress;
    // The same of the family's record.
    std::function<std::string(RunState&, int familyNumber)> familyEMailAddress;
    // An EFT account whose trimmed key is `key` ("S" or "F" + the account number) is on file.
    std::function<bool(RunState&, const std::string& key)> isEFTAccount;
};
AccountLookups& Lookups(RunState& rs);

// A status-bar panel's text and tool tip.
struct StatusPanel {
    std::string text;
    std::string tip;
};

// One entry of a record display's name list cboName: the trimmed name and its record number
// (item data). The text is held in the entry (a name field's 30 characters and more).
struct NameEntry {
    FixedText<40> text;
    long recNo = 0;
};

// What both record displays show alike: the window's caption, the phone captions, the name
// list with its selected entry, the income-date label, the status panels and the city chooser.
struct AccountView {
    std::string caption;
    std::array<std::string, 4> phoneLabels{};        // [1..3] Label1(1..3)
    std::vector<NameEntry> names;                     // cboName, in name order
    int listIndex = -1;                               // the selected entry
    std::string incomeDate;                           // lblIncDate
    bool incomeDateVisible = false;
    std::array<StatusPanel, 11> panels{};             // [1..10]
    bool cityChooserVisible = false;                  // cboCity
    std::vector<std::string> cityChoices;

    // The entry after the selected one (after the last, the first) and the one before it
    // (before the first, the last).
    int nextIndex() const;
    int previousIndex() const;
    // The selected entry's name into `shown` (the name list's text), when an entry is selected.
    void restoreName(std::string& shown) const;
    void hideCityChooser();
};

// What a record window asks alike of its display, the student's or the family's.
class RecordDisplay {
public:
    virtual AccountView& accountView() = 0;
    // There is an account to show and edit.
    virtual bool hasAccounts() const = 0;
    // The shown account shown again (after another window changed it).
    virtual void redisplay() = 0;
    // The user changed field i's text; the field left (its rule run, the account saved).
    virtual void setFieldText(int i, const std::string& text) = 0;
    virtual void leaveField(int i) = 0;
    virtual void openCityChooser() = 0;
    // The name list's text was changed: refused (the shown name put back).
    virtual void nameTextChanged() = 0;

protected:
    ~RecordDisplay() = default;
};

// A record display holding what its window shows (View: StudentView, FamilyView).
template <class View>
class RecordDisplayOf : public RecordDisplay {
public:
    View& view() { return v_; }
    const View& view() const { return v_; }
    AccountView& accountView() override { return v_; }

protected:
    ~RecordDisplayOf() = default;
    View v_;
};

// Names compared as the sorted name lists compare them: alphabetically, without regard to case.
bool NameBefore(const std::string& a, const std::string& b);
// The entries sorted by name (stable: equal names keep their file order).
void SortByName(std::vector<NameEntry>& entries);
// The index of the entry holding record `recNo`, or -1.
int EntryOfRecord(const std::vector<NameEntry>& entries, long recNo);

// The three phone captions ([1..3]) from the phone-label setting (10 characters each).
std::array<std::string, 4> PhoneCaptions(RunState& rs);

// lblIncDate: hidden and empty when IncomeDate is today, else "Income Date = " and the date.
struct IncomeDateLabel {
    std::string text;
    bool visible = false;
};
IncomeDateLabel IncomeDateCaption(RunState& rs);

// The income-date label of `v` as it stands now.
void ShowIncomeDate(RunState& rs, AccountView& v);

// Panels 8 and 9: today's date and the time.
void ShowClockPanels(RunState& rs, std::array<StatusPanel, 11>& panels);

// The city chooser's entries: city ":" postal code, one per line of "Cities.txt".
std::vector<std::string> CityChoices(RunState& rs);
// A chosen entry split: the city before the first ":", up to 12 characters of postal code after
// it; without ":" an empty city and "00000".
std::pair<std::string, std::string> SplitCityChoice(const std::string& choice);

// What a failed save of the shown account says: a file that cannot be opened is error 52, a
// failed write error 57; a file that may not be written is, for a student, logged for the next
// start, said and the program ends (DataFileProblem), for a family error 75. True when nothing
// failed.
enum class SavedAccount { Student, Family };
bool SayFailedSave(RunState& rs, const FileOutcome& outcome, SavedAccount account);

// The city chooser of `v` shown with the choices of "Cities.txt".
void OpenCityChooser(RunState& rs, AccountView& v);

// The busy window shown or closed (when the program has one).
void ShowBusyWindow(RunState& rs, bool on);

// "Previous Statement": the date and amount of the account's last statement, or that there is
// none ("... previous statement for this <kind>.").
void ShowPreviousStatementOf(RunState& rs, DateTime date, Money amount, const std::string& nameFirstFirst,
                             const std::string& kind);

// The address lines both copies begin with: the name, the street, and city, state and postal
// code (each trimmed), each followed by a line break.
std::string AddressCopyLines(const std::string& name, const std::string& street, const std::string& city,
                             const std::string& state, const std::string& postalCode);

// "&E-Mail (Addresses / Send)" in the practice year: a beep and `message` (title "E-Mail
// Address"); true outside the practice year, when the e-mail window may open.
bool EMailAllowedOutsidePracticeYear(RunState& rs, const std::string& message);

// The reminder shown on entering a tuition field while the tuition-sharing setting asks for
// it (11 or 21): a beep, the help topic (lines first..last, `helpTitle`), and the question
// whether to show it again; No turns the setting to 10 or 20 and saves the settings.
void TuitionFieldReminder(RunState& rs, int first, int last, const std::string& helpTitle,
                          const std::string& questionTitle);

// Status panel "Phone": true when a comm port is set; otherwise the configuration message.
bool DialerAllowed(RunState& rs);

}  // namespace quill
