/*
 * Runs the student search and refreshes the transaction count and category lines kept in RunState.
 * A search answer is first read as a number and looked up through the number index; when it gives
 * 0, the text is matched against the student names and, once those run out, offered to the friends
 * file. The transaction file stays open in RunState after a successful open, while the friends
 * file is opened and closed within one search. The category lines depend on CallerKind,
 * LocationFolder and the matching status and balance arrays being set beforehand.
 */
#include "startup/Helpers.h"

#include <cmath>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "records/FriendRecord.h"
#include "records/RecordFiles.h"
#include "startup/MainConfig.h"
#include "startup/RunState.h"
#include "startup/StockMessages.h"

namespace quill {

namespace {

const std::string Q = "\"";

std::string FriendsProblemTitle() { return "Quillastep " + Q + "Find" + Q + " Problem"; }

// The student number a search answer asks for: its leading number rounded half to even;
// -1 when it is outside 0..32000.
int SearchNumber(std::string_view answer) {
    // The range is tested on the double before the cast, so a huge entry can't overflow the int.
    // 2.5 gives 2 and 3.5 gives 4; anything up to 0.5 gives 0, which the caller takes as a name
    // search.
    double v = Val(answer);
    if (v > 32000 || v < 0) return -1;
    return static_cast<int>(std::nearbyint(v));   // the default rounding mode: halves to even
}

// Only the name is converted here, so the caller must pass text that is already upper case. An
// empty text would match every name.
bool NameHit(std::string_view name, const std::string& upperText) {
    return ToUpper1252(name).find(upperText) != std::string::npos;
}

}  // namespace

void FindStudent(RunState& s) {
    if (s.StudentCount == 0) return;
    auto answer = s.ui().inputBox(JoinLines({"Enter the Number of the Student or any part of the Name of the Student you want to find.",
                                             "", "(The search is NOT case sensitive.)"}),
                                  "Find A Student");
    // Cancel and an empty answer both end here; an empty text would otherwise hit every student.
    if (!answer || answer->empty()) return;
    std::string text = *answer;
    // A leading number decides the kind of search: "12 Oak" looks up student 12 and never reaches
    // the names. An answer out of range ends the search altogether.
    int n = SearchNumber(text);
    if (n < 0) return;

    if (n > 0) {
        s.LookupNumber = n;
        // Look the number up in the number index; the record itself is read into a buffer of
        // its own so the shown student stays in CurrentStudent.
        long k = s.StudentNumbers.find(n);
        // The index gives a position counted from 1. A position of 0 or one past StudentCount
        // leaves rec empty, so it is reported in the same way as a record that can't be read.
        std::optional<StudentRecord> rec;
        if (k > 0 && k <= s.StudentCount) rec = ReadStudent(s, k);
        if (!rec) {
            ShowStudentNotFound(s);
            return;
        }
        s.ui().message(std::to_string(rec->Number) + " " + Trim(rec->Name), MsgButtons::OK, MsgIcon::None,
                       "Found . . .");
        return;
    }

    // Converted once before the loop, since NameHit expects upper case text.
    const std::string upper = ToUpper1252(text);
    for (const auto& st : ReadAllStudents(s)) {
        if (!NameHit(st.Name, upper)) continue;
        s.Answer = s.ui().message(JoinLines({std::to_string(st.Number) + " " + Trim(st.Name), "",
                                             "Do you want to continue to search?"}),
                                  MsgButtons::YesNo, MsgIcon::None, "Found . . .");
        // Yes moves on to the next hit. Yes on the last hit runs out of students and goes on to
        // the friends file.
        if (s.Answer == AnsNo) return;
    }
    // The text is handed over in a RunState field, which the friends search takes by reference and
    // leaves empty.
    s.EntryProblemText = text;
    FindInFileOfFriends(s, s.EntryProblemText);
}

void FindInFileOfFriends(RunState& s, std::string& text) {
    // The copy keeps the search words steady, because text may be a RunState field and is cleared
    // on each way out.
    const std::string t = text;
    const std::string friends = Q + "A File of Some Friends" + Q;
    s.ui().beep();
    s.Answer = s.ui().message(
        JoinLines({"Sorry, can't find a Name " + t + ".", "", "When you enter any part of a name, Quillastep",
                   "will Find all records containing that entry.  In this instance,",
                   "Quillastep could not find " + t + " in any of your",
                   "data files.  The search is NOT Case Sensitive.", "", "Would you like Quillastep to look for " + t,
                   "in " + friends + "?"}),
        MsgButtons::YesNo, MsgIcon::Error, FriendsProblemTitle());
    s.ui().beep();
    if (s.Answer != AnsYes) {
        text.clear();
        return;
    }

    // A missing friends file is created empty by opening it; the search then finds nothing.
    RecordFile file(FindNoCasePath(s.DataRoot, "NonStud\\NonStuds.dat"), FriendRecord::Length);
    // If the file can't be opened the list stays empty, and the user gets the usual message that
    // nothing was found.
    std::vector<std::string> raws;
    if (file.open()) raws = file.readAll();
    const std::string upper = ToUpper1252(t);
    for (const auto& raw : raws) {
        FriendRecord f = FriendRecord::decode(raw);
        if (!NameHit(f.Name, upper)) continue;
        s.Answer = s.ui().message(JoinLines({std::to_string(f.Number) + " " + Trim(f.Name), "",
                                             "Do you want to continue to search in A File of Friends?"}),
                                  MsgButtons::YesNo, MsgIcon::None, "Found in " + friends);
        if (s.Answer == AnsNo) {
            file.close();
            text.clear();
            return;
        }
    }
    s.ui().message("Sorry, can't find the Name you are looking for, " + t + ", in " + friends + ".", MsgButtons::OK,
                   MsgIcon::None, FriendsProblemTitle());
    text.clear();
    file.close();
}

std::string FirstNameFirst(std::string_view name) {
    std::size_t comma = name.find(',');
    // The first comma splits the name, and later ones stay with the first name: "Lane, Ann, Jr"
    // becomes "Ann, Jr Lane".
    if (comma == std::string_view::npos) return std::string(name);
    std::size_t first = comma + 1;
    while (first < name.size() && name[first] == ' ') ++first;
    return std::string(name.substr(first)) + " " + std::string(name.substr(0, comma));
}

bool OpenTransFile(RunState& s) {
    // The old file is closed and the count zeroed before anything can fail, so a false return
    // never leaves the previous location's count behind.
    s.TransFile.close();
    s.TransCount = 0;
    if (s.LocationFolder.empty()) return false;
    s.TransFile = RecordFile(FindNoCasePath(s.LocationFolder, "TRANS.DAT"), 330);
    if (!s.TransFile.open()) return false;
    s.TransCount = static_cast<long>(s.TransFile.count());
    // Reporting an incomplete last record doesn't change the result; the file still counts as
    // opened.
    ReportPartialRecord(s, s.TransFile);
    return true;
}

void BuildCategoryLines(RunState& s) {
    s.CategoryTotal = Money{};
    for (auto& l : s.CategoryLines) l.clear();

    // A missing MONTHS.DAT simply leaves this list empty, so it goes through the same warning as a
    // file with too few labels.
    std::vector<std::string> labels;
    auto path = FindNoCasePath(s.LocationFolder, "MONTHS.DAT");
    if (auto text = ReadWholeFile(path)) {
        QuotedReader r(*text);
        while (labels.size() < 20 && !r.atEnd()) labels.push_back(r.next());
    }
    if (labels.size() < 20) {
        s.ui().message(JoinLines({"Quillastep could not read all 20 income category labels from",
                                  PathText(path) + " (" + std::to_string(labels.size()) + " found).", "",
                                  "The missing labels are shown empty."}),
                       MsgButtons::OK, MsgIcon::Warning, "Income Category File Problem");
    }
    // Padding with empty labels makes the labels[idx - 1] access below valid for all twenty lines.
    labels.resize(20);

    // With any other CallerKind both flags are false: the labels are still shown, each with nine
    // blanks, and the total stays zero.
    const bool student = s.CallerKind == "S";
    const bool family = s.CallerKind == "F";
    for (int i = 1; i <= 20; ++i) {
        // Statuses, balances and CategoryLines are indexed from 1 and labels from 0, so category 1
        // takes labels[0].
        const auto idx = static_cast<std::size_t>(i);
        std::string amount(9, ' ');
        if (student || family) {
            char status = student ? s.StudentStatus[idx] : s.FamilyStatus[idx];
            Money balance = student ? s.StudentBalances[idx] : s.FamilyBalances[idx];
            // Categories with status V or P show fixed text, and their balance is left out of
            // CategoryTotal.
            if (status == 'V') {
                amount = "    - 0 -";
            } else if (status == 'P') {
                amount = "     Paid";
            } else {
                amount = RightAlign(FormatMoney(balance, "Currency"), 9);
                // checkedAdd gives no value when the sum can't be held. CategoryTotal then keeps
                // the sum reached so far and the loop goes on, so a later category can raise the
                // question again.
                if (auto sum = s.CategoryTotal.checkedAdd(balance)) {
                    s.CategoryTotal = *sum;
                } else {
                    s.Answer = s.ui().message(
                        JoinLines({"Quillastep has detected what appears to be a serious data corruption problem with this account.",
                                   "",
                                   "Here's what you should do.  Try to display the ledger.  Take a look at it and see if you can "
                                   "detect a problem with one or more of the entries.  Also carefully examine the account balances "
                                   "in each category by clicking the Balance button in the Ledger.  If that is the problem, simply "
                                   "Change the Status of the problem category.",
                                   "",
                                   "If you can find no obvious anomoly, return here and ask Quillastep to try to fix the problem.",
                                   "", "Do you want Quillastep to try now to fix the problem?"}),
                        MsgButtons::YesNo, MsgIcon::Error, "Serious Data Problem Detected", 2);
                    if (s.Answer == AnsYes) {
                        s.ui().message(
                            "Quillastep can not fix this problem.  You should write down all of the charges and payments, "
                            "delete all charges, void all payments, then delete the account and send it to A File of Some "
                            "Friends.  Then, transfer the account back from A File of Some Friends and re-enter the charges "
                            "and payments.",
                            MsgButtons::OK, MsgIcon::None, "Quillastep Response");
                    }
                }
            }
        }
        s.CategoryLines[idx] = labels[idx - 1] + "  " + amount;
    }
}

}  // namespace quill
