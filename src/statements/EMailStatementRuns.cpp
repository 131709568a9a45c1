/*
 * Prepares statement files for accounts that have a balance in the ticked categories and a usable
 * e-mail address, then mails them one message per account. The steps share EMailStatementState and
 * the StatementsPrepared count, both reached through RunState, and pass their work on through the
 * ready list in a run folder named after the day. The general run needs its steps in order:
 * subject, message and fee, then the reset of the counts, then preparation, which sets the folder
 * that viewing, editing and sending depend on. The class run goes through the same work in one
 * call and ends in the same send routine. Subject and message are also kept in files of the
 * location folder, so that the next run can offer them again.
 */
#include "statements/EMailStatementRuns.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "books/StudentRecord.h"
#include "common/Files.h"
#include "common/Names.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/StockMessages.h"
#include "platform/Mail.h"
#include "records/NameOrder.h"
#include "statements/EMailAddresses.h"
#include "statements/SendMail.h"
#include "statements/StatementRuns.h"
#include "statements/StatementState.h"
#include "statements/TextStatementFiles.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStatementsTitle = "Quillastep E-Mail Statements";
constexpr const char* kMail = "Quillastep E-Mail";
constexpr const char* kCancelling = "Quillastep is cancelling your E-Mail operation.";
constexpr const char* kNotPrepared = "You have not prepared any statements for E-Mailing!";
// Both printed lists, the statements sent and those not sent, ask for their font under this one
// job number.
constexpr int kListJob = 72;
constexpr const char* kListFont = "Courier New  or  Courier";

// Month and day without the year: with an empty separator 16 December gives 1216, with a dash
// 12-16. Every run on one day therefore gets the same folder name, which is why PrepareRunFolder
// has to ask about a list that is already there.
std::string MonthDay(RunState& rs, const char* between) {
    const DateTime t = rs.pf.clock.today();
    return FormatDate(t, "mm") + between + FormatDate(t, "dd");
}

// The first item of a one-item file, the file created when missing.
std::string ReadOneItem(const fs::path& file) {
    // On the first run there is no file yet, so an empty one is made before the reader opens it.
    if (!fs::exists(file)) TouchFile(file);
    return QuotedReader::fromFile(file).next();
}

void WriteOneItem(const fs::path& file, const std::string& text) { WriteFileAtomic(file, WriteQuotedLine({text})); }

// The subject question of step 1 and of the class run.
Dialogue<std::string> AskSubject(RunState& rs, std::string prompt, std::string title) {
    const fs::path file = FindNoCasePath(rs.LocationFolder, EMailSubjectFileName);
    const std::string stored = ReadOneItem(file);
    const auto answer = co_await AskText(prompt, title, stored);
    // Cancel and an emptied box are treated alike: both become an empty string and so end in the
    // default subject. The question can't be used to stop the run.
    std::string subject = answer ? *answer : std::string();
    if (subject.empty()) {
        const std::string text =
            JoinLines({"You did not enter a Subject.", "",
                       std::string("Quillastep will use the default subject: \"") + DefaultStatementSubject + "\""});
        co_await Ask(text, MsgButtons::OK, MsgIcon::None, "E-Mail Subject");
        subject = DefaultStatementSubject;
    }
    // The subject is stored after the default has been filled in, so the next run offers exactly
    // what this one used.
    WriteOneItem(file, subject);
    co_return subject;
}

// The editor hands its text over through rs.MemoText: the stored message goes in, and the edited
// one is read from the same field afterwards. A single dot means not saved and gives an empty
// message, as does a run with no editor installed.
std::string AskMessage(RunState& rs) {
    EMailStatementState& e = EMailStatementRun(rs);
    const fs::path file = FindNoCasePath(rs.LocationFolder, EMailMessageFileName);
    rs.MemoText = ReadOneItem(file);
    if (e.ShowMessageInput) e.ShowMessageInput(rs);
    else rs.MemoText = ".";
    std::string message = rs.MemoText == "." ? std::string() : rs.MemoText;
    WriteOneItem(file, message);
    return message;
}

// The late-fee answer: nullopt for an empty answer or Cancel.
Dialogue<std::optional<Money>> AskFee(std::string title, std::string firstLine, std::string lastLine,
                                      std::string defaultText) {
    const std::string prompt = JoinLines({firstLine, "", "For example, for a $5.00 Late Fee, enter [ 5 ].", "",
                                          "Or, for a $7.50 Late Fee, enter [ 7.5 ].", "", lastLine});
    const auto answer = co_await AskText(prompt, title, defaultText);
    // An empty answer differs from zero. Entering 0 returns a fee of zero and the run goes on,
    // while an empty box or Cancel returns nullopt, which both callers take as the end of the
    // step.
    if (!answer || answer->empty()) co_return std::nullopt;
    co_return Money::fromDouble(Val(*answer));
}

Dialogue<> AskPreviousStatement(RunState& rs, std::string title) {
    const Reply r = co_await Ask(
        "Finally, do you want Quillastep to include the date and the amount billed\r\n"
        "on the most recent previous statement?",
        MsgButtons::YesNo, MsgIcon::None, title);
    // The flag is an integer with -1 for Yes; every other reply stores 0.
    Statements(rs).PreviousStatementLine = r == Reply::Yes ? -1 : 0;
}

// CreateEMailAddressList (and its class form) for the folder: history, address lists, the
// question about an old ready list.
struct RunLists {
    std::vector<RunAddressEntry> students, families;
};

// Used by both kinds of run before any statement is written. It creates the folder, enters its
// name in the history, settles what happens to an old ready list and writes the two address files.
// The same entries are returned, so that the caller can look addresses up in memory instead of
// reading the files back.
Dialogue<RunLists> PrepareRunFolder(RunState& rs, fs::path folder) {
    RunLists lists;
    EMailStatementState& e = EMailStatementRun(rs);
    std::error_code ec;
    // The error code form keeps a failure from throwing, and the code isn't looked at here. A
    // folder that already exists from an earlier run of the day is no error.
    fs::create_directories(folder, ec);
    const std::string name = folder.filename().string();
    const fs::path history = FindNoCasePath(rs.LocationFolder, EMailHistoryFileName);
    if (!fs::exists(history)) TouchFile(history);
    bool listed = false;
    for (const auto& line : SplitLines(ReadWholeFile(history).value_or("")))
        if (line == name) listed = true;
    // Each folder name goes into the history once, so a second run on the same day finds its line
    // and adds nothing.
    if (!listed) {
        std::string text = ReadWholeFile(history).value_or("");
        // A last line without its line end is closed first; otherwise the new name would be glued
        // to the old one and neither would match in the search above.
        if (!text.empty() && text.back() != '\n') text += "\r\n";
        WriteFileAtomic(history, text + name + "\r\n");
    }
    const fs::path ready = FindNoCasePath(folder, ReadyListFileName);
    // An empty ready list counts as none, so the question comes only when there are lines that a
    // new run could duplicate.
    if (fs::exists(ready) && fs::file_size(ready, ec) > 0) {
        const std::string text2 =
            JoinLines({"There is already a file of statements that are ready to be sent in the directory " + name + ".",
                       "", "If you add to that list, you may be duplicating names.", "",
                       "Do you want Quillastep to delete that list and re-populate it with fresh data?"});
        const Reply fresh = co_await Ask(text2, MsgButtons::YesNo, MsgIcon::Warning, "Important Question");
        // Any answer but Yes leaves the old list in place, and the run carries on with it.
        if (fresh == Reply::Yes) fs::remove(ready, ec);
    }
    // Students come first, then families. Both files are written even when no entry qualifies, so
    // lists from an earlier run of the day don't survive.
    for (bool family : {false, true}) {
        std::string text;
        auto& entries = family ? lists.families : lists.students;
        entries = BuildRunAddressList(rs, family);
        for (const auto& a : entries) text += WriteQuotedLine({QItem(a.number), a.address, a.name});
        WriteFileAtomic(FindNoCasePath(folder, family ? RunFamilyAddressFileName : RunStudentAddressFileName), text);
        (family ? e.FamilyEntries : e.StudentEntries) = static_cast<int>(entries.size());
    }
    co_return lists;
}

// The run's address list by account number (the first line of a number counts), so that a run
// over every account looks each one up at once rather than through the whole list.
class AddressIndex {
public:
    explicit AddressIndex(const std::vector<RunAddressEntry>& list) {
        byNumber_.reserve(list.size());
        // emplace leaves an existing key alone, which is what makes the first line of a number
        // win. Assigning through the index operator would let the last one win.
        for (const auto& a : list) byNumber_.emplace(a.number, a.address);
    }
    // An unknown number gives an empty string, and the run loops read an empty address as a reason
    // to write no statement.
    std::string find(int number) const {
        auto it = byNumber_.find(number);
        return it == byNumber_.end() ? std::string() : it->second;
    }

private:
    std::unordered_map<int, std::string> byNumber_;
};

// The upper end is at least 1, so that a location without accounts still gives the bar a proper
// range.
Dialogue<> BusyOpen(int max) {
    co_await BusyWindowUp();
    co_await BusyWindowProgress(0, std::max(1, max), 0);
}
// The value is held at max, so a count that runs past the expected total can't push the bar beyond
// its end. With max 3, a value of 4 is shown as 3.
Dialogue<> BusyStep(int max, int value) {
    co_await BusyWindowProgress(0, std::max(1, max), std::min(value, max));
}

// Fills in the print job fields and then lets the user confirm the font. False means Cancel, and
// callers must then print nothing, because StartList relies on the font settled here.
Dialogue<bool> ChooseListFont(RunState& rs) {
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    rs.PrintJobId = kListJob;
    rs.SuggestedFont = kListFont;
    rs.SuggestedFontSize = 10;
    const PrintJobFont job{kListJob, kListFont, 10};
    const int answer = co_await ask::ConfirmPrintFont(rs, job);
    co_return answer != AnsCancel;
}

Dialogue<> StartList(RunState& rs, std::string title) {
    co_await ask::PrintPageHeader(rs, title);
    // The font is set after the header, so the rows that follow use the chosen font whatever the
    // header was printed in.
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
    rs.pf.printer.print("");
}

}  // namespace

void ResetEMailStatementRun(RunState& rs) {
    EMailStatementState& e = EMailStatementRun(rs);
    // The editor hook is installed by the windows and not by a run, so it is taken out before the
    // state is overwritten and put back afterwards. Without this the next run would find no editor
    // and send empty messages.
    auto input = std::move(e.ShowMessageInput);
    e = EMailStatementState{};
    e.ShowMessageInput = std::move(input);
}

std::string GeneralRunFolderName(RunState& rs) { return "Statements" + MonthDay(rs, ""); }

std::string ClassRunFolderName(RunState& rs, int classNumber) {
    return "Class " + std::to_string(classNumber) + " Statements-" + MonthDay(rs, "");
}

Dialogue<> WarnWhenMailNotConfigured(RunState& rs) {
    // A server name made only of blanks counts as not set. This is just a notice: nothing is
    // returned, so the caller isn't told to stop.
    if (!Trim(rs.Mail.SmtpServer).empty()) co_return;
    const std::string text = JoinLines({"You have not configured Quillastep to send E-Mail.", "",
                                        "To do so, go to Configuration, then click the E-Mail tab."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Quillastep E-Mail Problem");
}

// Asks in a fixed order and stores each answer as it comes. Ending at the fee question returns
// false, yet the subject and message given before it stay in the state and in their files. lateFee
// is written only when an amount was given, and lateFeeOn is only ever switched off here.
Dialogue<bool> CreateEMailSubjectAndMessage(RunState& rs, Money& lateFee, bool& lateFeeOn) {
    EMailStatementState& e = EMailStatementRun(rs);
    const std::string text = JoinLines(
        {"SUBJECT . . .", "   In this operation you enter the Subject Line for the E-Mail Statements.",
         "   If you have already entered a Subject Line, Quillastep will display it for you",
         "   and you can accept that same line again.", "", "MESSAGE . . .",
         "   Then, you will enter a Message for the E-Mail Statements.  If you have already",
         "   entered one, Quillastep will display that for you and you can accept", "   that same Message again.", "",
         "LATE FEE . . .", "   You can then enter an Optional Late Fee to be included on all statements."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, kStatementsTitle);
    // Cancelling at this point leaves the subject, message, fee and late fee box as they were.
    if (go == Reply::Cancel) co_return false;
    std::string subject =
        co_await AskSubject(rs, "Enter a subject for the Subject line in the E-mail header.", "E-Mail Statement");
    e.StatementEMailSubject = std::move(subject);
    e.StatementEMailMessage = AskMessage(rs);
    const auto fee =
        co_await AskFee("Amount of Late Fee?", "Enter the amount of the Late Fee.", "For no Late Fee, enter [0].", "");
    if (!fee) {
        lateFeeOn = false;
        co_return false;
    }
    lateFee = *fee;
    co_await AskPreviousStatement(rs, "Include Most Recent Previous Statement Data?");
    const std::string text2 =
        JoinLines({"Step 1 - Creating the E-Mail Subject, Message, and Late Fee has been completed.", "",
                   "Step 2 - Preparing the Statements is next.", "",
                   "To do that, click Ok; then click Statements, by E-Mail, and select #2."});
    co_await Ask(text2, MsgButtons::OK, MsgIcon::None, e.StatementEMailSubject);
    co_return true;
}

// Must run before EMailPreparationRoutine, which reports StatementsPrepared without clearing it.
// If it were left out, the count of an earlier run would be carried into the new one. Cancel
// returns before the reset, so the figures of a list already prepared stay valid.
Dialogue<bool> BeginEMailPreparation(RunState& rs) {
    const std::string text =
        JoinLines({"Quillastep will check all of your students and families with a balance due in whatever category or "
                   "categories you select.  If the student or family has an E-Mail address, Quillastep will prepare a "
                   "statement for E-Mailing.",
                   "", "When Quillastep has finished, you can then send out the statements.", "",
                   "To continue, click Ok, then Select the Category or Categories on the left."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, kStatementsTitle);
    if (go == Reply::Cancel) co_return false;
    EMailStatementState& e = EMailStatementRun(rs);
    e.StudentEntries = e.FamilyEntries = 0;
    Statements(rs).StatementsPrepared = 0;
    co_return true;
}

// Keeps the address lines that can really be mailed: the first address must contain an at sign,
// the account must exist in this location's books, and the stored name must hold a comma. Whoever
// is dropped here gets no statement, since the run loops look addresses up only in this result.
std::vector<RunAddressEntry> BuildRunAddressList(RunState& rs, bool family) {
    std::vector<RunAddressEntry> out;
    StatementBooks books(rs);
    for (const auto& r : ReadEMailAddresses(EMailAddressFile(rs, family))) {
        if (r.Address1.find('@') == std::string::npos) continue;
        std::string name;
        if (family) {
            // The index lookups count from 1, with 0 for not found, hence the check before
            // subtracting 1 to reach the vector element.
            const long k = books.familyIndex(r.AccountNumber);
            if (k == 0) continue;
            name = books.families()[static_cast<std::size_t>(k - 1)].Name;
        } else {
            const long k = books.studentIndex(r.AccountNumber);
            if (k == 0) continue;
            name = books.students()[static_cast<std::size_t>(k - 1)].Name;
        }
        // The name is about to be turned round to put the first name first, and the comma is what
        // parts last name from first name.
        if (name.find(',') == std::string::npos) continue;
        out.push_back({r.AccountNumber, Trim(r.Address1), FirstNameFirst(Trim(name))});
    }
    return out;
}

// Goes through students and then families, each in name order, and writes one statement file per
// qualifying account into today's folder. The job is the caller's, with its ticked categories.
// Setting StatementRunFolder also opens the way for the later steps, which refuse to work while it
// is empty.
Dialogue<int> EMailPreparationRoutine(RunState& rs, StatementJob job) {
    EMailStatementState& e = EMailStatementRun(rs);
    StatementState& st = Statements(rs);
    e.StatementRunFolder = rs.LocationFolder / GeneralRunFolderName(rs);
    const RunLists lists = co_await PrepareRunFolder(rs, e.StatementRunFolder);
    const AddressIndex studentAddresses(lists.students);
    const AddressIndex familyAddresses(lists.families);

    StatementBooks books(rs);
    const int total = static_cast<int>(books.students().size() + books.families().size());
    co_await BusyOpen(total);
    int done = 0;
    for (long k : StudentNameOrder(books.students())) {
        // The step comes before any of the tests that skip an account, so the bar moves evenly and
        // reaches its end however few statements are written.
        co_await BusyStep(total, ++done);
        const StudentRecord& s = books.students()[static_cast<std::size_t>(k - 1)];
        const std::string address = studentAddresses.find(s.Number);
        // A student who belongs to a family gets no statement of their own here; the family loop
        // below bills the family record.
        if (s.FamilyNo != 0) continue;
        bool any = false;
        const Money balance = job.tickedSum(s.CategoryBalances, &any);
        // The flag set by tickedSum decides, not the amount, so a sum of zero doesn't by itself
        // drop the account.
        if (!any || address.empty()) continue;
        const StatementAccount account{'S', k, balance};
        co_await MakeTextStatementFile(rs, books, job, account, e.StatementRunFolder, address, e.StatementEMailMessage);
    }
    for (long k : FamilyNameOrder(books.families())) {
        co_await BusyStep(total, ++done);
        const FamilyRecord& f = books.families()[static_cast<std::size_t>(k - 1)];
        const std::string address = familyAddresses.find(f.Number);
        bool any = false;
        const Money balance = job.tickedSum(f.CategoryBalances, &any);
        if (!any || address.empty()) continue;
        const StatementAccount account{'F', k, balance};
        co_await MakeTextStatementFile(rs, books, job, account, e.StatementRunFolder, address, e.StatementEMailMessage);
    }
    // One set of books serves both loops and is written back once, after the last statement.
    books.writeBack();
    co_await BusyWindowDown();
    const std::string text =
        JoinLines({"Quillastep has " + std::to_string(st.StatementsPrepared) + " statements ready to be E-Mailed.", "",
                   "Step 3 - Viewing (and Editing) the List is the next step.", "",
                   "To do that, click Statements, then by E-Mail, then #3", "",
                   "                  (Remember: Step 3 is Optional!)"});
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail");
    co_return st.StatementsPrepared;
}

// Takes the third item of each ready line. The lines hold the e-mail address, the statement's file
// name and the account name, in that order, and SendEMailStatements reads them the same way.
// Nullopt means the step was refused or cancelled; an empty vector means there was no usable line.
Dialogue<std::optional<std::vector<std::string>>> ReadyListNames(RunState& rs) {
    EMailStatementState& e = EMailStatementRun(rs);
    if (e.StatementRunFolder.empty()) {
        co_await ask::ShowEntryProblem(kNotPrepared);
        co_return std::nullopt;
    }
    const std::string text = JoinLines(
        {"This operation will allow you to take a look at who is in the current list of statements that "
         "Quillastep is ready to E-Mail.  After displaying the list, you will have an opportunity to delete one "
         "or more of the accounts in the list.",
         "",
         "To do that, click <Edit This List> on the Menu Bar.  Quillastep will list each account, one at a "
         "time, and ask you if you want to keep the account on the list.",
         "", "If you don't want to edit the list, press the <Esc> key."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::None, kStatementsTitle);
    if (go == Reply::Cancel) co_return std::nullopt;
    std::vector<std::string> names;
    QuotedReader r = QuotedReader::fromFile(FindNoCasePath(e.StatementRunFolder, ReadyListFileName));
    while (!r.atEnd()) {
        const auto items = r.nextLineItems();
        if (items.size() >= 3) names.push_back(items[2]);
    }
    co_return names;
}

// Asks about each line and gathers the kept ones in memory, so the ready list on disk stays
// unchanged until the last question is answered. Only the list line of a dropped account goes; its
// statement file stays in the folder.
Dialogue<> EditReadyList(RunState& rs) {
    EMailStatementState& e = EMailStatementRun(rs);
    if (e.StatementRunFolder.empty()) co_return;
    const fs::path ready = FindNoCasePath(e.StatementRunFolder, ReadyListFileName);
    const fs::path temp = e.StatementRunFolder / "Ready.tmp";
    QuotedReader r = QuotedReader::fromFile(ready);
    std::string kept;
    int count = 0;
    while (!r.atEnd()) {
        const auto items = r.nextLineItems();
        if (items.size() < 3) continue;
        const Reply keep = co_await Ask("Keep " + items[2] + " on the list to be E-Mailed?", MsgButtons::YesNoCancel,
                                        MsgIcon::None, kStatementsTitle);
        // Nothing has been replaced yet, so Cancel brings back the full list, including accounts
        // already answered with No. The removal clears away a temporary file that an earlier
        // attempt may have left.
        if (keep == Reply::Cancel) {
            std::error_code ec;
            fs::remove(temp, ec);
            co_await Ask("Operation has been cancelled!", MsgButtons::OK, MsgIcon::None, kStatementsTitle);
            co_return;
        }
        if (keep == Reply::Yes) {
            kept += WriteQuotedLine({items[0], items[1], items[2]});
            ++count;
        }
    }
    // The list is replaced only once the kept lines are safely written.
    if (!WriteFileAtomic(temp, kept) || !WriteFileAtomic(ready, kept)) {
        co_await ask::ShowSystemError(75, std::string("Path/File access error: ") + ReadyListFileName,
                                      OperatingSystemErrorLeadIn);
        co_return;
    }
    std::error_code ec;
    fs::remove(temp, ec);
    // The send step goes by this count. Dropping two of five leaves 3 to be announced, and
    // dropping all leaves 0, which makes SendEMailStatements refuse.
    Statements(rs).StatementsPrepared = count;
    co_await Ask("There are " + std::to_string(count) + " statements ready to be E-Mailed.", MsgButtons::OK,
                 MsgIcon::None, kStatementsTitle);
}

// Asks for subject, message and fee, then prepares and sends without further steps. Ending at the
// fee question or at the explanation returns before any folder is touched and before the counts
// are reset.
Dialogue<> EMailAClass(RunState& rs, StatementJob job, int classNumber, bool& lateFeeOn) {
    EMailStatementState& e = EMailStatementRun(rs);
    StatementState& st = Statements(rs);
    e.SelectedClass = classNumber;
    if (classNumber == 0) co_return;
    const std::string cls = std::to_string(classNumber);
    std::string subject = co_await AskSubject(rs, "Enter a subject for the Subject Line in the E-Mail Header.",
                                              "E-Mail Statements to Class " + cls);
    e.StatementEMailSubject = std::move(subject);
    e.StatementEMailMessage = AskMessage(rs);
    const auto fee = co_await AskFee("Amount of Late Fee for Class " + cls, "Enter the amount of any Late Fee.",
                                     "For no Late Fee, enter [0].  The default is Zero.", "0");
    if (!fee) {
        lateFeeOn = false;
        co_return;
    }
    // The job was passed by value, so the fee applies to this class run and doesn't reach the
    // caller's copy.
    job.LateFeeAmount = *fee;
    co_await AskPreviousStatement(rs, "Include Most Recent Previous Statement Data for Class " + cls + "?");
    const std::string text = JoinLines(
        {"Quillastep will check all of your students and families with a balance due in whatever category or "
         "categories you selected.  If the student or family in Class " +
             cls + " has an E-Mail address, Quillastep will prepare a statement for E-Mailing.",
         "", "When Quillastep has finished, it will then send out the statements.", "", "To continue, click Ok."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, kStatementsTitle);
    if (go == Reply::Cancel) co_return;
    e.StudentEntries = e.FamilyEntries = 0;
    st.StatementsPrepared = 0;
    e.ClassRunFolder = rs.LocationFolder / ClassRunFolderName(rs, classNumber);
    const RunLists lists = co_await PrepareRunFolder(rs, e.ClassRunFolder);
    const AddressIndex studentAddresses(lists.students);
    const AddressIndex familyAddresses(lists.families);

    StatementBooks books(rs);
    const int total = static_cast<int>(books.students().size());
    co_await BusyOpen(total);
    std::vector<int> families;   // each family once, in the order met (no fixed limit)
    int done = 0;
    for (long k : StudentNameOrder(books.students())) {
        co_await BusyStep(total, ++done);
        const StudentRecord& s = books.students()[static_cast<std::size_t>(k - 1)];
        bool inClass = false;
        // Class slots are counted from 1 to 25; element 0 isn't looked at.
        for (std::size_t i = 1; i <= 25; ++i)
            if (s.ClassSlots[i] == classNumber) inClass = true;
        if (!inClass) continue;
        // A family member in the class only notes the family. Two children in the same class would
        // otherwise give the family two statements. The family is then billed on its own balances,
        // even if just one of its children attends the class.
        if (s.FamilyNo != 0) {
            if (std::find(families.begin(), families.end(), s.FamilyNo) == families.end()) families.push_back(s.FamilyNo);
            continue;
        }
        const std::string address = studentAddresses.find(s.Number);
        bool any = false;
        const Money balance = job.tickedSum(s.CategoryBalances, &any);
        if (!any || address.empty()) continue;
        const StatementAccount account{'S', k, balance};
        co_await MakeTextStatementFile(rs, books, job, account, e.ClassRunFolder, address, e.StatementEMailMessage);
    }
    // Families follow once all students have been seen. The bar was sized for the students alone
    // and is already full, so it isn't moved here.
    for (int number : families) {
        const long k = books.familyIndex(number);
        // A student may carry a family number that has no record in the books; such a number is
        // passed over.
        if (k == 0) continue;
        const FamilyRecord& f = books.families()[static_cast<std::size_t>(k - 1)];
        const std::string address = familyAddresses.find(f.Number);
        bool any = false;
        const Money balance = job.tickedSum(f.CategoryBalances, &any);
        if (!any || address.empty()) continue;
        const StatementAccount account{'F', k, balance};
        co_await MakeTextStatementFile(rs, books, job, account, e.ClassRunFolder, address, e.StatementEMailMessage);
    }
    books.writeBack();
    co_await BusyWindowDown();
    co_await Ask("Quillastep has " + std::to_string(st.StatementsPrepared) +
                     " statements ready to be E-Mailed to Class " + cls + ".",
                 MsgButtons::OK, MsgIcon::None, "E-Mail Class Statements");
    // The send routine makes its own check for a count of zero, so a class without any statement
    // ends there with the not prepared message.
    co_await SendEMailStatements(rs, true);
}

// Sends the ready list of one folder over a connection that is renewed along the way. Everything
// the user can refuse beforehand, such as the printed list, its font and the go-ahead, is settled
// before connecting. A failed send is noted and the loop goes on unless the user cancels; an
// attachment that can't be read ends the whole run.
Dialogue<> SendEMailStatements(RunState& rs, bool classRun) {
    EMailStatementState& e = EMailStatementRun(rs);
    StatementState& st = Statements(rs);
    const fs::path folder = classRun ? e.ClassRunFolder : e.StatementRunFolder;
    if (st.StatementsPrepared == 0 || folder.empty()) {
        co_await ask::ShowEntryProblem(kNotPrepared);
        co_return;
    }
    const std::string prepared = std::to_string(st.StatementsPrepared);
    // Taken once, so the sent list and the list of failures carry the same date even when the run
    // passes midnight.
    const std::string today = FormatDate(rs.pf.clock.today(), rs.DateFormat);
    const Reply printList =
        co_await Ask("Would you like a printed list of the " + prepared + " statements as they are E-Mailed?",
                     MsgButtons::YesNo, MsgIcon::None, kMail);
    e.PrintEMailedList = printList == Reply::Yes;
    if (e.PrintEMailedList) {
        const bool chosen = co_await ChooseListFont(rs);
        // Cancelling the font choice gives up the send itself, not only the list.
        if (!chosen) {
            e.PrintEMailedList = false;
            co_return;
        }
        rs.ReportTitle = "List of Statements E-Mailed " + today;
        co_await StartList(rs, rs.ReportTitle);
    }
    // Closes the printed list if one is open. Clearing the flag makes a second call harmless, so
    // the exits needn't know whether a list was begun.
    auto endList = [&]() -> Dialogue<> {
        if (!e.PrintEMailedList) co_return;
        rs.pf.printer.print("");
        co_await ask::PrintFooterAndEnd(rs);
        e.PrintEMailedList = false;
    };
    const std::string text = JoinLines({"Quillastep is ready to E-Mail " + prepared + " statements.", "",
                                        "Make sure that you are connected to the Internet."});
    const Reply go = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, kStatementsTitle);
    if (go == Reply::Cancel) {
        co_await endList();   // a list begun is ended rather than left open
        co_return;
    }

    std::error_code ec;
    // The log of an earlier send from this folder is removed first, so the file holds only the
    // present run.
    fs::remove(FindNoCasePath(folder, "imap.log"), ec);
    // Marks the run as an e-mail run until it ends. Every way out from here on has to clear it
    // again, either through cleanUp or directly.
    rs.CallerKind = "EM";
    // The bar gets five units more than there are statements: with 10 prepared it runs to 15 and
    // stands at 10 when all are sent.
    const int barMax = st.StatementsPrepared + 5;
    co_await BusyOpen(barMax);
    MailServer server = SmtpServerFromSettings(rs);
    server.logFile = (folder / "imap.log").string();
    MailMessage base;
    base.from = rs.Mail.FromAddress;
    base.fromName = rs.SchoolName;
    base.subject = e.StatementEMailSubject;
    base.body = e.StatementEMailMessage;

    // Turns a mail result into one number in which 0 means success and nothing else. A failure
    // that reports a code of 0 or below becomes 1, so it can't pass for a success.
    auto codeOf = [](const MailResult& r) { return r.ok ? 0 : (r.code > 0 ? r.code : 1); };
    auto connect = [&] { return codeOf(rs.pf.mail.connect(server)); };
    // For the early exits only. The normal end does these things one by one, because it adds a
    // closing line to the list before the footer and needs CallerKind until the failures have been
    // dealt with.
    auto cleanUp = [&]() -> Dialogue<> {
        rs.pf.mail.disconnect();
        co_await endList();
        rs.CallerKind.clear();
        co_await BusyWindowDown();
    };

    co_await BusyOn();
    int connection = connect();
    co_await BusyOff();
    if (connection != 0) {
        const Reply goOn = co_await Ask("A Connection error " + std::to_string(connection) + " has occurred.\r\n" +
                                            "Please see your documentation or FAQ on the web site.",
                                        MsgButtons::OKCancel, MsgIcon::Error,
                                        std::string(kMail) + "Error " + std::to_string(connection));
        // With OK the run goes on to the ready list although connecting failed.
        if (goOn == Reply::Cancel) {
            co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail Failure");
            co_await Beep();
            co_await cleanUp();
            co_await BusyOff();
            co_return;
        }
    }

    int sent = 0;
    int sinceConnect = 0;
    std::vector<std::string> failed;   // no fixed limit
    QuotedReader r = QuotedReader::fromFile(FindNoCasePath(folder, ReadyListFileName));
    while (!r.atEnd()) {
        const auto items = r.nextLineItems();
        if (items.size() < 3) continue;
        const std::string& address = items[0];
        const std::string& file = items[1];
        const std::string& name = items[2];
        const fs::path attachment = folder / file;
        // The attachment is tested before the mail service sees it: 10 when it isn't a regular
        // file, 11 when it can't be read. Either one ends the run, and messages sent before it
        // stay sent.
        int refused = 0;
        if (!fs::is_regular_file(attachment, ec)) refused = 10;
        else if (!ReadWholeFile(attachment)) refused = 11;
        if (refused) {
            co_await Ask("Attachment Error " + std::to_string(refused), MsgButtons::OK, MsgIcon::Error, kMail);
            co_await cleanUp();
            co_await BusyOff();
            co_return;
        }
        // The counter goes up before the comparison, so the renewal comes just ahead of the
        // message that reaches the limit. With a limit of 3 it happens before the third, sixth and
        // ninth message. A limit of 0 is never met, because the counter is already 1 at the first
        // test.
        if (++sinceConnect == rs.Mail.MaxContinuousEMails) {
            rs.pf.mail.disconnect();
            rs.pf.clock.pause(rs.Mail.EMailPauseTime);
            connection = connect();
            sinceConnect = 0;
        }
        MailMessage msg = base;   // a fresh message: only this line's recipient and statement
        msg.to = {Trim(address)};
        msg.toName = name;
        msg.attachments = {MailAttachment{attachment.string()}};
        co_await BusyOn();
        const int code = codeOf(rs.pf.mail.send(server, msg));
        co_await BusyOff();
        Reply answer = Reply::OK;
        if (code != 0) {
            answer = co_await Ask("A Send error " + std::to_string(code) + " has occurred.\r\n" +
                                      "Quillastep will log this incident and report it to you later.  You should try "
                                      "to continue.\r\n" +
                                      "Please see your documentation or FAQ on the web site.",
                                  MsgButtons::OKCancel, MsgIcon::Error,
                                  std::string(kMail) + "Error " + std::to_string(code));
            // The name is cut to 25 characters to fit the two-column list of failures. The message
            // isn't tried again.
            failed.push_back(Trim(name.substr(0, std::min<std::size_t>(25, name.size()))));
            // The connection is renewed after a failure so that the next message doesn't depend on
            // one that may have broken. The counter for the regular renewal keeps running.
            connection = connect();
        } else if (connection == 0) {
            ++sent;
            co_await BusyStep(barMax, sent);
            if (e.PrintEMailedList) {
                // At most 25 characters from column 23 end at column 47, which leaves a gap before
                // the file name at 51. The nudge moves both columns alike.
                rs.pf.printer.printAtColumn(23 + rs.HorizontalNudge, name.substr(0, std::min<std::size_t>(25, name.size())), false);
                rs.pf.printer.printAtColumn(51 + rs.HorizontalNudge, file, true);
            }
        }
        // Tested after the failure has been recorded and the connection renewed. cleanUp then
        // disconnects and ends the printed list with what was sent so far.
        if (answer == Reply::Cancel) {
            co_await Beep();
            co_await Ask(kCancelling, MsgButtons::OK, MsgIcon::None, kMail);
            co_await cleanUp();
            co_await BusyOff();
            co_return;
        }
    }
    rs.pf.mail.disconnect();
    co_await BusyWindowDown();
    if (e.PrintEMailedList) {
        rs.pf.printer.print("");
        // The general run prints the full path, the class run only the folder's own name.
        rs.pf.printer.printAtColumn(5 + rs.HorizontalNudge,
                                    "These statement files are saved in: " +
                                        (classRun ? folder.filename().string() : folder.string()),
                                    true);
        co_await ask::PrintFooterAndEnd(rs);
        e.PrintEMailedList = false;
    }
    if (classRun)
        co_await Ask("Quillastep has finished E-Mailing " + std::to_string(sent) + " statements to Class " +
                         std::to_string(e.SelectedClass) + ".",
                     MsgButtons::OK, MsgIcon::None, "Quillastep E-Mail - Done");
    else
        co_await Ask("Quillastep has finished E-Mailing " + std::to_string(sent) + " statements.", MsgButtons::OK,
                     MsgIcon::None, kMail);
    if (!failed.empty()) {
        const Reply printFailed = co_await Ask("Quillastep had a problem sending " + std::to_string(failed.size()) +
                                                   " E-Mails.  Would you like a printed list?",
                                               MsgButtons::YesNo, MsgIcon::Question, kMail);
        // Declining the list ends the run here, without the closing message that a complete run
        // shows.
        if (printFailed == Reply::No) {
            rs.CallerKind.clear();
            co_return;
        }
        const bool chosen = co_await ChooseListFont(rs);
        if (!chosen) {
            rs.CallerKind.clear();
            co_return;
        }
        rs.ReportTitle = classRun ? "Statements Not Sent to Class " + std::to_string(e.SelectedClass) + "- " + today
                                  : "Statements Not Sent - " + today;
        co_await StartList(rs, rs.ReportTitle);
        for (std::size_t i = 0; i < failed.size(); ++i) {
            // Failures go two to a row: even positions start a line at column 15, odd ones finish
            // it at column 54.
            if (i % 2 == 0) rs.pf.printer.printAtColumn(15 + rs.HorizontalNudge, failed[i], false);
            else rs.pf.printer.printAtColumn(54 + rs.HorizontalNudge, failed[i], true);
        }
        // An odd number leaves the last row half filled and still open. With three failures the
        // third name stands alone, and this call ends its line so that the next one gives a real
        // blank line.
        if (failed.size() % 2 == 1) rs.pf.printer.print("");
        rs.pf.printer.print("");
        co_await ask::PrintFooterAndEnd(rs);
    }
    rs.CallerKind.clear();
    co_await ask::ShowOperationCompleted(rs);
}

}  // namespace quill
