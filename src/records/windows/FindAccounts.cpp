/*
 * Searches by number or name and shows the hits in message boxes, leaving the shown student alone.
 * The answer's leading number decides the path: above 0 it is looked up in the number index, 0
 * means a name search through all students, and a refused number ends the search silently. A name
 * search the user does not stop with No goes on to offer the file of friends.
 */
#include "records/windows/FindAccounts.h"

#include <cmath>

#include "books/FriendRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

const std::string Q = "\"";

// A function, not a constant, so the text is put together at each call.
std::string FriendsProblemTitle() { return "Quillastep " + Q + "Find" + Q + " Problem"; }

// The student number a search answer asks for: its leading number rounded half to even;
// -1 when it is outside 0..32000.
int SearchNumber(std::string_view answer) {
    // The range is tested before rounding, so 32000.4 is refused though it would round to 32000.
    // 2.5 gives 2 and 3.5 gives 4; 0.5 gives 0, which FindStudent takes as a name search.
    double v = Val(answer);
    if (v > 32000 || v < 0) return -1;
    return static_cast<int>(std::nearbyint(v));   // the default rounding mode: halves to even
}

// upperText must already be in upper case, since just the name is converted here; callers convert
// the search text once, ahead of their loop.
bool NameHit(std::string_view name, const std::string& upperText) {
    return ToUpper1252(name).find(upperText) != std::string::npos;
}

}  // namespace

void FindStudent(RunState& s) {
    if (s.StudentCount == 0) return;
    auto answer = s.ui().inputBox(JoinLines({"Enter the Number of the Student or any part of the Name of the Student you want to find.",
                                             "", "(The search is NOT case sensitive.)"}),
                                  "Find A Student");
    if (!answer || answer->empty()) return;
    std::string text = *answer;
    int n = SearchNumber(text);
    if (n < 0) return;

    // A number is final: found or not, this branch returns without trying the names or the
    // friends.
    if (n > 0) {
        s.LookupNumber = n;
        // Look the number up in the number index; the record itself is read into a buffer of
        // its own so the shown student stays in CurrentStudent.
        long k = StudentNumbers(s).find(n);
        // Stays empty when the index has no usable position (below 1 or past StudentCount) or when
        // the read yields nothing, so one test covers both.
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

    const std::string upper = ToUpper1252(text);
    for (const auto& st : ReadAllStudents(s)) {
        if (!NameHit(st.Name, upper)) continue;
        s.Answer = s.ui().message(JoinLines({std::to_string(st.Number) + " " + Trim(st.Name), "",
                                             "Do you want to continue to search?"}),
                                  MsgButtons::YesNo, MsgIcon::None, "Found . . .");
        // Just No stops here; any other answer moves on to the next hit.
        if (s.Answer == AnsNo) return;
    }
    s.EntryProblemText = text;
    FindInFileOfFriends(s, s.EntryProblemText);
}

void FindInFileOfFriends(RunState& s, std::string& text) {
    // FindStudent passes the run's own EntryProblemText by reference, so the messages and the
    // search work from a copy that stays the same until the text is emptied.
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
    // Here Yes is required: any other answer ends the search, unlike in the loop below, where No
    // is what ends it.
    if (s.Answer != AnsYes) {
        text.clear();
        return;
    }

    // A missing friends file is created empty by opening it; the search then finds nothing.
    const std::string upper = ToUpper1252(t);
    for (const FriendRecord& f : ReadFriends(s, true)) {
        if (!NameHit(f.Name, upper)) continue;
        s.Answer = s.ui().message(JoinLines({std::to_string(f.Number) + " " + Trim(f.Name), "",
                                             "Do you want to continue to search in A File of Friends?"}),
                                  MsgButtons::YesNo, MsgIcon::None, "Found in " + friends);
        if (s.Answer == AnsNo) {
            text.clear();
            return;
        }
    }
    s.ui().message("Sorry, can't find the Name you are looking for, " + t + ", in " + friends + ".", MsgButtons::OK,
                   MsgIcon::None, FriendsProblemTitle());
    text.clear();
}


}  // namespace quill
