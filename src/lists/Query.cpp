/*
 * Runs the student searches of the query window: each asks for an entry, walks the records for
 * matches, and shows, prints or copies the result. RunStudentFinder picks a function by option,
 * and that function drives one FinderRun in a fixed order: ask, then askClipboard if it can copy,
 * then start, a row for each match, and finish. FinderRun settles at construction whether the run
 * prints, and a printing run never copies. The entry, the clipboard answer and the copied text
 * live in QueryState, so they outlast the run. The small functions ahead of the finders tell the
 * window which options exist and what to offer for them.
 */
#include "lists/Query.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "books/EMailAddressRecord.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/ConfigState.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "lists/MasterLists.h"
#include "platform/Ui.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

QueryState& QueryData(RunState& rs) { return rs.part<QueryState>(); }

// Resets what was searched for but leaves the clipboard answer and the copied text alone; ask
// resets those when a new run needs it.
void ClearQuerySearch(RunState& rs) {
    QueryState& q = QueryData(rs);
    q.SearchText.clear();
    q.Prompt.clear();
    q.Number = 0;
}

// The option number is the index, so the captions must stay in the order of the option values. A
// single ampersand marks the access key and a doubled one shows as an ampersand. A number out of
// range gives an empty caption.
const char* QueryOptionCaption(int option) {
    static const char* const captions[QueryOptionCount] = {
        "Students in &? Number of Classes",
        "Have &Guardian, Find Student",
        "&Ages",
        "Have &Reference, Find Payment Transaction",
        "&Year Enrolled",
        "&Income Category Analysis",
        "Have &Misc, Find Students && Families",
        "Have Postal (&Zip) Code, Find Students",
        "Have Memo, Find &Charges",
        "Have Memo, Find Payment &Transactions",
        "Have A&ddress, Find Student",
        "Have &Phone Number, Find Student",
        "Have E-Mail Address, Find Student",
        "Have Grade, Find Students",
    };
    return option >= 0 && option < QueryOptionCount ? captions[option] : "";
}

// The options accepted here must match the cases of RunStudentFinder, which returns false for the
// four excluded ones.
bool IsStudentFinder(int option) {
    return option >= 0 && option < QueryOptionCount && option != QueryReference && option != QueryCategoryAnalysis &&
           option != QueryChargesByMemo && option != QueryPaymentsByMemo;
}

// The finders listed here are those that pass on the skipTempDeleted choice. The class-count
// search always skips such students and the address and phone searches always include them, so a
// choice would have no effect there.
bool TempDeletedChoiceOffered(int option) {
    switch (option) {
    case QueryGuardian: case QueryAges: case QueryYearEnrolled: case QueryMisc: case QueryPostalCode:
    case QueryEMail: case QueryGrade:
        return true;
    default: return false;
    }
}

// This settles only the offer. Whether a run prints is decided in FinderRun, from the choice and
// the flag each finder passes.
bool PrintOffered(int option) {
    return option == QueryClassCount || option == QueryAges || option == QueryYearEnrolled ||
           option == QueryChargesByMemo || option == QueryPaymentsByMemo;
}

// Reads back the number that Num5 put in the first five characters: "   42" followed by a name
// gives 42. Rows that open with blanks or plain text, such as headings, give 0, which means no
// student to go to. The upper limit is the largest 16-bit signed value.
int RowStudentNumber(std::string_view row) {
    const double n = Val(row.substr(0, std::min<std::size_t>(5, row.size())));
    return n >= 1 && n <= 32767 ? static_cast<int>(n) : 0;
}

void NewQueryPage(RunState& rs) {
    Printer& p = rs.pf.printer;
    p.newPage();
    // Each step of the nudge moves the heading by 90 units: a nudge of 2 gives 2 * 90 + 365 = 545.
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    // Bold goes on before the heading is measured, so the width used for centring is the width
    // that gets printed.
    p.setBold(true);
    // The page number is read after newPage, so it belongs to the page just started.
    const std::string head = rs.ReportTitle + " - Page " + std::to_string(p.page());
    p.setCurrentX((p.scaleWidth() - p.textWidth(head)) / 2);
    p.print(head);
    p.print("");
    // Bold goes off again so the entries that follow keep their normal weight.
    p.setBold(false);
}

std::string QueryHelpText() {
    return JoinLines(
        {"This QUERY Window will help you find various Income Transactions, Charges, information about the status "
         "of Income Categories (who has paid, who has never been charged, etc.).  It will also list students by "
         "age, address, number of classes being taken, zip code, etc.",
         "",
         "The Reports containing a list of students can be sent to Windows Clipboard if you wish.  All Income "
         "Analysis reports are automatically sent to the Clipboard.",
         "",
         "When you open a Report in a Word Processing program (WordPad) remember that the Report is in tabular "
         "form, so please use Courier New to display it.  Otherwise, it will be difficult to read."});
}

namespace {

std::string B(std::size_t n) { return std::string(n, ' '); }
std::string F(std::string_view text, std::size_t width) { return PadField(text, width); }
// The number takes up the first five characters of a row so that RowStudentNumber can find it
// there; keep the two in step.
std::string Num5(int n) { return RightAlign(std::to_string(n), 5); }
std::string Count(long n) { return std::to_string(n); }

// A title row of the centred kind: Int((58 - length) / 2) blanks first, none when below 1.
std::string Centred(const std::string& title) {
    // A title of 30 characters gets floor(28 / 2) = 14 blanks and one of 57 gets none. The length
    // is taken as a double so that a title longer than 58 gives a negative number instead of
    // wrapping round to a huge one.
    const double pad = std::floor((58.0 - static_cast<double>(title.size())) / 2.0);
    return pad < 1 ? title : B(static_cast<std::size_t>(pad)) + title;
}

// The numeric value at the start of an entry, rounded to a whole number (halves to even).
long long WholeNumberOf(std::string_view entry) {
    const double v = std::nearbyint(Val(entry));
    // The limits keep a huge entry within what the cast can hold. They lie far outside any class
    // count or age, so they change no real match.
    return static_cast<long long>(std::clamp(v, -1e9, 1e9));
}

// Each number brings its own leading blank, so the text can follow a padded name directly. Slots
// holding 3, 0 and 12 give " 3 12".
std::string ClassNumbers(const StudentRecord& st) {
    std::string out;
    for (std::size_t k = 1; k <= 25; ++k)
        if (st.ClassSlots[k] > 0) out += " " + std::to_string(st.ClassSlots[k]);
    return out;
}

// The students in name order, each handed to `each`; temporarily deleted ones left out when
// `skipTempDeleted`.
template <class Each>
void EachStudent(RunState& rs, bool skipTempDeleted, Each each) {
    const std::vector<StudentRecord>& all = LoadedStudents(rs);
    // The name order holds record numbers that count from 1, hence the subtraction before
    // indexing.
    for (long k : StudentNameOrder(rs)) {
        const StudentRecord& st = all[static_cast<std::size_t>(k - 1)];
        if (skipTempDeleted && st.isTempDeleted()) continue;
        each(st);
    }
}

// One run of a finder: its entry, the clipboard question, the list or the printout, the copy.
class FinderRun {
public:
    // Printing needs both the user's choice and a finder able to print. A printing run gives up
    // its clipboard side, so it neither clears the clipboard nor asks about it.
    FinderRun(RunState& rs, const QueryChoices& c, bool clipboardFinder, bool printable)
        : rs_(rs), p_(rs.pf.printer), printing_(c.print && printable), clipboardFinder_(clipboardFinder && !printing_) {}

    bool printing() const { return printing_; }
    bool copying() const { return copy_; }
    long count() const { return count_; }
    QueryList& list() { return list_; }

    // The input box; nullopt for an empty answer or Cancel. A finder that copies to the
    // clipboard empties it first, whatever is answered later.
    std::optional<std::string> ask(const std::string& title, const std::string& prompt) {
        QueryState& q = QueryData(rs_);
        // Reset at the start of each run, so an answer from an earlier search is not taken for
        // this one.
        q.ClipboardWanted = 0;
        if (clipboardFinder_) {
            rs_.pf.clipboard.clear();
            q.ClipboardText.clear();
        }
        std::optional<std::string> entry = rs_.ui().inputBox(prompt, title);
        if (!entry || entry->empty()) return std::nullopt;
        // Stored only for a real entry; Cancel or an empty answer leaves the previous search text
        // in place.
        q.SearchText = *entry;
        return entry;
    }

    // Call this before start, because start copies the title and copyLine drops everything until
    // copy_ is set.
    void askClipboard() {
        if (!clipboardFinder_) return;
        QueryState& q = QueryData(rs_);
        q.ClipboardWanted = rs_.ui().message("Would you like Quillastep to send the list to Windows Clipboard?",
                                             MsgButtons::YesNo, MsgIcon::Question, "Clipboard?");
        copy_ = q.ClipboardWanted == AnsYes;
    }

    // The title; the heading rows of the list, or the printout begun. False when the copies
    // question was cancelled.
    bool start(const std::string& title, std::vector<std::string> headings) {
        // NewQueryPage builds its headings from ReportTitle, so it is set before anything is
        // printed.
        rs_.ReportTitle = title;
        copyLine(title);
        copyLine(" ");
        if (!printing_) {
            // The heading rows belong to the shown list only. A printout gets its title from the
            // page header.
            list_.rows = std::move(headings);
            return true;
        }
        // The hook is optional, so it is tested before the call. It runs ahead of the copies
        // question.
        if (rs_.SharedWindows.preparePrinter) rs_.SharedWindows.preparePrinter(rs_);
        // On false the finder must return at once, since no page has been begun. Finders that
        // never print can ignore the result, because the shown path always returns true.
        if (!ConfirmCopiesSetup(rs_)) return false;
        PrintPageHeader(rs_, rs_.ReportTitle);
        // A blank font name falls back to the default. The size takes the first positive value of
        // the chosen and the suggested size, and then the fixed one.
        p_.setFontName(RTrim(rs_.PrintFont).empty() ? rs_.DefaultPrintFont : rs_.PrintFont);
        p_.setFontSize(rs_.PrintFontSize > 0     ? rs_.PrintFontSize
                       : rs_.SuggestedFontSize > 0 ? rs_.SuggestedFontSize
                                                   : QuerySuggestedFontSize);
        return true;
    }

    void hit() { ++count_; }
    void row(std::string text) { list_.rows.push_back(std::move(text)); }
    // Finders call this without testing anything; the line is dropped unless the user agreed to
    // the copy.
    void copyLine(const std::string& line) {
        if (copy_) QueryData(rs_).ClipboardText += line + "\r\n";
    }

    // A printed entry in the left or the right column, by turns; a new page when the room
    // left before it was below k lines.
    void twoColumns(const std::string& text, int left, int right, int k) {
        // Measured before printing, so the entry that finds too little room still goes on this
        // page and the break comes after it.
        const double room = p_.scaleHeight() - p_.currentY();
        // An even count puts the entry on the left and leaves the line open; an odd count fills
        // the right side and ends the line.
        if (printed_ % 2 == 0) {
            p_.printAtColumn(left, text, false);
            open_ = true;
        } else {
            p_.printAtColumn(right, text);
            open_ = false;
        }
        ++printed_;
        pageCheck(room, k);
    }
    void oneColumn(const std::string& text, long long column, int k) {
        const double room = p_.scaleHeight() - p_.currentY();
        // The column may come from what the user typed, as in ByClassCount, where an entry of 40
        // gives 28 - 40 = -12. The limits bring that to 1 and make the cast to int fit.
        p_.printAtColumn(static_cast<int>(std::clamp<long long>(column, 1, 200)), text);
        ++printed_;
        pageCheck(room, k);
    }
    // An odd number of entries leaves a line with only its left half filled. Ending it here keeps
    // the total off that line; with no open line nothing is printed.
    void endOpenLine() {
        if (open_) p_.print("");
        open_ = false;
    }
    Printer& printer() { return p_; }

    // The printout ended, or the list shown; the copy placed on the clipboard.
    void finish(const std::function<void(const QueryList&)>& show) {
        if (printing_) {
            PrintFooterAndEnd(rs_);
        } else if (show) {
            // An empty callback is allowed: the list is then dropped, but the copy below is still
            // made.
            show(list_);
        }
        // The clipboard is filled last, in one piece, so any copyLine call has to come before
        // finish.
        if (copy_) rs_.pf.clipboard.setText(QueryData(rs_).ClipboardText);
    }

    void message(std::initializer_list<std::string_view> lines, const std::string& title) {
        rs_.ui().message(JoinLines(lines), MsgButtons::OK, MsgIcon::None, title);
    }

private:
    void pageCheck(double room, int k) {
        // Compares the room found before the entry with k line heights at the current font. The
        // new page starts on a fresh line, so no line is open any more.
        if (room < k * p_.textHeight()) {
            NewQueryPage(rs_);
            open_ = false;
        }
    }

    RunState& rs_;
    Printer& p_;
    // Must stay declared ahead of clipboardFinder_. Members are initialised in the order of
    // declaration, and clipboardFinder_ reads this value.
    bool printing_;
    bool clipboardFinder_;
    bool copy_ = false;
    // True while a left entry waits for its right neighbour on the same printed line.
    bool open_ = false;
    // Counts matches for the totals, whether the run shows or prints; printed_ counts printed
    // entries only and chooses the column.
    long count_ = 0;
    int printed_ = 0;
    QueryList list_;
};

using Show = std::function<void(const QueryList&)>;

bool ByClassCount(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, false, true);
    const auto entry = run.ask("? ? In How Many Classes ? ?",
                               JoinLines({"If you enter a number between 0 and 25, Quillastep will list all of the "
                                          "students who are currently enrolled for that number of classes.",
                                          "", "If you enter zero, the list eliminates temporarily deleted students."}));
    if (!entry) return false;
    const long long n = WholeNumberOf(*entry);
    QueryData(rs).Number = n;
    // The title repeats the entry as typed, while the search uses the rounded number.
    const std::string title = "Students Who Are In " + *entry + " Classes";
    if (!run.start(title, {Centred(title), ""})) return false;
    EachStudent(rs, true, [&](const StudentRecord& st) {
        // Slot 0 is compared as the student's number of classes, so an entry of 0 lists those with
        // none.
        if (st.ClassSlots[0] != n) return;
        run.hit();
        // The start column moves left as the class numbers after the name grow: 3 classes start at
        // column 25 and 10 at column 18.
        if (run.printing()) run.oneColumn(F(st.Name, 30) + ClassNumbers(st), 28 - n, 3);
        else run.row(F(st.Name, 25) + ClassNumbers(st));
    });
    const std::string countLine = "There are " + Count(run.count()) + " active students on this list.";
    if (run.printing()) {
        run.printer().print("");
        run.printer().printAtColumn(6, countLine);
    }
    run.finish(show);
    if (!run.printing()) run.message({countLine}, rs.ReportTitle);
    return true;
}

bool ByGuardian(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, false, false);
    const auto entry = run.ask("? Have Guardian; Find Student ?",
                               JoinLines({"If you enter any portion of the last name of a guardian, Quillastep will "
                                          "list in a DISPLAY ONLY each student who has that name in the guardian "
                                          "field.",
                                          "", "(Search is NOT case sensitive.)"}));
    if (!entry) return false;
    const std::string title = "Students with Guardian " + *entry;
    // This finder never prints, so start cannot fail and its result is not tested.
    run.start(title, {B(12) + title, "", "  (Double-click a student to go to that SRD.)", ""});
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        // The search runs over the field at its full width of 30. An entry that ends in a blank
        // can therefore match the padding after a shorter name.
        if (FindNoCase(F(st.Guardian, 30), *entry) == std::string_view::npos) return;
        run.hit();
        run.row(Num5(st.Number) + " " + F(st.Name, 25) + F(st.Guardian, 30));
    });
    run.finish(show);
    return true;
}

bool ByAge(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, true, true);
    QueryState& q = QueryData(rs);
    // The prompt is also kept in QueryState, which ClearQuerySearch empties.
    q.Prompt = JoinLines({"If you enter a number (between 2 and 95), Quillastep will find each student who is that age.",
                          "", "SOME EXAMPLES:", "10 = Students Age 10", "7- = students 7 and under",
                          "9+ = students 9 and older"});
    const auto entry = run.ask("? ? Who is this Age ? ?", q.Prompt);
    // Three characters are enough for two digits and a sign, as in "10+". Anything longer ends the
    // search without a message.
    if (!entry || entry->size() > 3) return false;
    const long long n = WholeNumberOf(*entry);
    if (n < 2 || n > 95) return false;
    q.Number = n;
    // Only the last character acts as the sign: "7-" means 7 and under, while "-7" reads as a
    // negative number and has already been refused.
    const char how = entry->back();
    run.askClipboard();
    const std::string title = "Students Who Are Age " + *entry;
    if (!run.start(title, {Centred(title), ""})) return false;
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        const double age = Val(st.Age);
        // Each branch names the ages to leave out. "7-" drops those above 7, "9+" drops those
        // below 9, and plain "10" drops all but 10, so the number itself is always included.
        if (how == '-' ? age > n : how == '+' ? age < n : age != n) return;
        run.hit();
        if (run.printing()) {
            run.twoColumns(RTrim(st.Name) + " (" + RTrim(st.Age) + ")", 12, 54, 4);
        } else {
            run.row(B(15) + F(st.Name, 25) + F(st.Age, 2));
            run.copyLine(F(st.Name, 25) + F(st.Age, 2));
        }
    });
    const std::string countText = "There are " + Count(run.count()) + " students on this list";
    if (run.printing()) {
        // Closes a half-filled line first, so the blank line and the total start at the left.
        run.endOpenLine();
        run.printer().print("");
        run.printer().printAtColumn(6, countText + ".");
        run.printer().print("");
    }
    // The total joins the copy before finish places it on the clipboard.
    run.copyLine(" ");
    run.copyLine(countText);
    run.finish(show);
    if (!run.printing())
        run.message({countText + ".", "", run.copying() ? "The list has been sent to Windows Clipboard." : "Have a Nice Day!"},
                    "Age " + *entry);
    return true;
}

bool ByYearEnrolled(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, true, true);
    const auto entry = run.ask("? ? Year Enrolled ? ?",
                               JoinLines({"If you enter a year, Quillastep will list each student who first enrolled "
                                          "in your school that year.",
                                          "",
                                          "So, if this is 2004, and you want a list of all students who have been "
                                          "with you for five years, enter [ 1999 ]."}));
    // Entries that read as less than 1960 end the search quietly, before the clipboard question.
    if (!entry || Val(*entry) < 1960) return false;
    run.askClipboard();
    const std::string title = "Students with Year " + *entry;
    if (!run.start(title, {Centred(title), ""})) return false;
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        // The year is matched as text against a field of four characters. An entry such as 1999.5
        // passes the test above but matches nobody.
        if (F(st.YearEnrolled, 4) != *entry) return;
        run.hit();
        if (run.printing()) {
            run.twoColumns(F(st.Name, 30), 17, 52, 4);
        } else {
            run.row(B(16) + F(st.Name, 30));
            run.copyLine(Trim(st.Name));
        }
    });
    const std::string countText = "There are " + Count(run.count()) + " students on this list.";
    if (run.printing()) {
        run.endOpenLine();
        run.printer().print("");
        run.printer().printAtColumn(6, countText);
    }
    run.finish(show);
    if (!run.printing())
        run.message({"Finished.  " + countText, "",
                     run.copying() ? "The List has been sent to Windows Clipboard." : "Have a Nice Day!"},
                    rs.ReportTitle);
    return true;
}

bool ByMisc(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, true, true);
    const auto entry = run.ask("? ? Misc ? ?",
                               JoinLines({"If you enter a word or phrase, Quillastep will list all students and "
                                          "families whose Misc field contains that word or phrase.",
                                          "", "(The search IS case sensitive.)"}));
    if (!entry) return false;
    run.askClipboard();
    const std::string title = "Students and Families with " + *entry + " in the Misc field";
    if (!run.start(title, {Centred(title), ""})) return false;
    rs.ui().setBusy(true);
    // A student's row shows the name trimmed, a family's the stored 30 characters; both print
    // as 30 characters, the columns running on from the students to the families.
    auto found = [&](const std::string& stored, bool family) {
        run.hit();
        if (run.printing()) {
            run.twoColumns(F(stored, 30), 15, 54, 3);
        } else {
            run.row(B(12) + (family ? F(stored, 30) : Trim(stored)));
            run.copyLine(Trim(stored));
        }
    };
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        // A plain find makes this search case sensitive, as the prompt says. The field is 64
        // characters wide for students and 60 for families.
        if (F(st.Miscellaneous, 64).find(*entry) == std::string::npos) return;
        found(st.Name, false);
    });
    if (!run.printing()) {
        // A blank row parts the families from the students in the list and the copy. It goes in
        // even when no student matched.
        run.row("");
        run.copyLine(" ");
    }
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    // EachStudent walks students only, so the families repeat its steps here: name order counted
    // from 1, and temporarily deleted ones skipped on request.
    for (long k : FamilyNameOrder(rs)) {
        const FamilyRecord& f = families[static_cast<std::size_t>(k - 1)];
        if (c.skipTempDeleted && f.isTempDeleted()) continue;
        if (F(f.Miscellaneous, 60).find(*entry) == std::string::npos) continue;
        found(f.Name, true);
    }
    // The busy state ends before the list is shown and the closing message waits for an answer.
    rs.ui().setBusy(false);
    run.finish(show);
    run.message({"Finished.  ", "",
                 run.copying() ? "This Report has been sent to Windows Clipboard." : "Have A Nice Day"},
                *entry);
    return true;
}

bool ByPostalCode(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, true, true);
    const auto entry = run.ask("? ? Postal Code ? ?",
                               "If you enter any portion of a Postal (Zip) Code, Quillastep will display a list all "
                               "students who have that code.");
    if (!entry) return false;
    run.askClipboard();
    const std::string title = "Students with Postal Code " + *entry;
    if (!run.start(title, {Centred(title), ""})) return false;
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        // Any part of the code matches, with case counted: "98" finds codes containing 98
        // anywhere, but "k1" does not find "K1".
        if (F(st.PostalCode, 10).find(*entry) == std::string::npos) return;
        run.hit();
        if (run.printing()) {
            run.twoColumns(F(st.Name, 30), 15, 54, 3);
        } else {
            run.row(B(12) + F(st.Name, 30));
            run.copyLine(Trim(st.Name));
        }
    });
    run.finish(show);
    run.message({"Finished!", "", "There are " + Count(run.count()) + " students on this list of " + *entry +
                                      " Postal Codes.",
                 "", run.copying() ? "This list has been sent to Windows Clipboard." : "Have A Nice Day!"},
                *entry + " Postal (Zip) Codes");
    return true;
}

constexpr const char* GoToNote = "(Double-click a student to go to that SRD.)";

bool ByAddress(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, false, false);
    const auto entry = run.ask("? Have Address; Find Student ?",
                               JoinLines({"If you enter any portion of an address (numbers and/or Street Name), "
                                          "Quillastep will list in a DISPLAY ONLY each student whose address matches "
                                          "that criteria.",
                                          "", "(Search is NOT case sensitive.)"}));
    if (!entry) return false;
    const std::string title = "Students with " + *entry + " in their Address";
    run.start(title, {Centred(title), "", B(8) + GoToNote, ""});
    // Temporarily deleted students are included whatever the choice says, and
    // TempDeletedChoiceOffered leaves this option out for the same reason.
    EachStudent(rs, false, [&](const StudentRecord& st) {
        if (FindNoCase(F(st.Street, 30), *entry) == std::string_view::npos) return;
        run.hit();
        run.row(Num5(st.Number) + " " + F(st.Name, 25) + F(st.Street, 30));
    });
    run.finish(show);
    return true;
}

bool ByPhone(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, false, false);
    const auto entry = run.ask("? Have Phone Number; Find Student ?",
                               "If you enter any portion of a phone number, Quillastep will list in a DISPLAY ONLY "
                               "each student who has these characters in any one of the three phone numbers.");
    if (!entry) return false;
    const std::string title = "Students with " + *entry + " in a Phone Number";
    run.start(title, {Centred(title), "", B(8) + GoToNote, ""});
    EachStudent(rs, false, [&](const StudentRecord& st) {
        // Each matching number adds a row of its own, so a student with two matching phones is
        // listed twice.
        for (const auto* phone : {&st.Phone1, &st.Phone2, &st.Phone3}) {
            if (FindNoCase(F(*phone, 12), *entry) == std::string_view::npos) continue;
            run.hit();
            run.row(Num5(st.Number) + " " + F(st.Name, 25) + F(*phone, 12));
        }
    });
    run.finish(show);
    return true;
}

bool ByEMail(RunState& rs, const QueryChoices& c, const Show& show) {
    FinderRun run(rs, c, false, false);
    const auto entry = run.ask("? Have E-Mail Address; Find Student/Family ?",
                               JoinLines({"Enter any portion of an E-Mail Address, and Quillastep will list in a "
                                          "DISPLAY ONLY all students who have any part of your entry in their E-Mail "
                                          "Address.",
                                          "", "The search is NOT case sensitive."}));
    if (!entry) return false;
    const std::string title = "Students with \"" + *entry + "\" in an E-Mail Address";
    run.start(title, {" " + title, "", B(16) + GoToNote, ""});
    // Rows hold a name and two addresses at their full length, so the window is told that this
    // list is wide.
    run.list().wide = true;
    // The address file is read in one pass (made, empty, when it is missing).
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    // This search walks the address file rather than the students. Rows come out in file order,
    // and a student with two matching records appears twice.
    for (const EMailAddressRecord& a : ReadEMailAddressesMakingFile(rs, false)) {
        if (FindNoCase(a.Address1, *entry) == std::string_view::npos &&
            FindNoCase(a.Address2, *entry) == std::string_view::npos)
            continue;
        // Only positive account numbers are looked up as student numbers.
        if (a.AccountNumber <= 0) continue;
        const long recNo = StRecordNum(rs, a.AccountNumber);
        // An address may belong to a number with no student record, so the result is checked
        // against the loaded list before it is used as an index.
        if (recNo < 1 || recNo > static_cast<long>(students.size())) continue;
        const StudentRecord& st = students[static_cast<std::size_t>(recNo - 1)];
        if (c.skipTempDeleted && st.isTempDeleted()) continue;
        run.hit();
        run.row(Num5(st.Number) + "  " + Trim(st.Name) + " " + Trim(a.Address1) + ", " + Trim(a.Address2));
    }
    run.finish(show);
    return true;
}

bool ByGrade(RunState& rs, const QueryChoices& c, const Show& show) {
    // This finder can copy but not print. A print choice is ignored, and the clipboard question is
    // still asked.
    FinderRun run(rs, c, true, false);
    const auto entry = run.ask("? Have Grade; Find Students ?", "Enter the GRADE for which you wish the list of students.");
    if (!entry) return false;
    run.askClipboard();
    const std::string title = "Students Who Are In Grade " + *entry;
    run.start(title, {Centred(title), ""});
    EachStudent(rs, c.skipTempDeleted, [&](const StudentRecord& st) {
        // The whole grade has to match, ignoring case, so an entry of 1 does not list grades 10 or
        // 11. Only the stored grade is trimmed, so an entry with a trailing blank finds nobody.
        if (!EqualsNoCase(Trim(st.Grade), *entry)) return;
        run.hit();
        run.row(Num5(st.Number) + " " + F(st.Name, 25));
        run.copyLine(Trim(st.Name));
    });
    run.finish(show);
    run.message({"There are " + Count(run.count()) + " active students in Grade " + *entry + ".", "",
                 run.copying() ? "This Report has been sent to Windows Clipboard." : "Have a Pleasant Day!"},
                "Grade " + *entry + " List");
    return true;
}

}  // namespace

// True means a search ran to its end, even with no match. False covers a cancelled or refused
// entry, a stopped printer setup, and an option with no case here. A new finder needs a case in
// this switch and a matching answer from IsStudentFinder.
bool RunStudentFinder(RunState& rs, int option, const QueryChoices& choices,
                      const std::function<void(const QueryList&)>& show) {
    switch (option) {
    case QueryClassCount: return ByClassCount(rs, choices, show);
    case QueryGuardian: return ByGuardian(rs, choices, show);
    case QueryAges: return ByAge(rs, choices, show);
    case QueryYearEnrolled: return ByYearEnrolled(rs, choices, show);
    case QueryMisc: return ByMisc(rs, choices, show);
    case QueryPostalCode: return ByPostalCode(rs, choices, show);
    case QueryAddress: return ByAddress(rs, choices, show);
    case QueryPhone: return ByPhone(rs, choices, show);
    case QueryEMail: return ByEMail(rs, choices, show);
    case QueryGrade: return ByGrade(rs, choices, show);
    default: return false;
    }
}

}  // namespace quill
