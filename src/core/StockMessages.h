#pragma once
// The stock messages every window uses to report problems, confirm results and ask the small
// recurring questions, and the question for the income posting date.
#include <string>
#include <string_view>

#include "core/Dialogue.h"

namespace quill {

struct RunState;

// "Quillastep Data Entry Problem": the standard report of a bad entry. `text` (one or more
// lines) sits between the fixed lines. Beeps before and after; leaves Answer.
void ShowEntryProblem(RunState& st, const std::string& text);
// The same with st.EntryProblemText.
void ShowEntryProblem(RunState& st);

// "Operation has been completed."; then shows the main window's background picture again.
void ShowOperationCompleted(RunState& st);
void ShowLevel2Required(RunState& st);
void ShowNoCardAccess(RunState& st);
// "Not available - you have NO STUDENTS" through ShowEntryProblem.
void ShowNoStudents(RunState& st);
// The student numbered st.LookupNumber was not found. Leaves Answer, empties EntryProblemText.
void ShowStudentNotFound(RunState& st);
void ShowInvalidIncomeCategory(RunState& st);
// "Record this category as PAID?": Answer becomes 6 or 7.
void AskRecordCategoryPaid(RunState& st);
// "DO YOU WANT TO POST A CHARGE?": Answer becomes 6, 7 or 2.
void AskPostChargeFirst(RunState& st);
void ShowFontProblem(RunState& st);

// The report of a run-time error an operation does not handle by its number; the caller then
// abandons the operation. Some windows word the first line "The operating system has
// detected Error " and pass that as `leadIn`.
inline constexpr std::string_view SystemErrorLeadIn = "The system has detected Error ";
inline constexpr std::string_view OperatingSystemErrorLeadIn = "The operating system has detected Error ";
void ShowSystemError(RunState& st, int errorNumber, const std::string& description,
                     std::string_view leadIn = SystemErrorLeadIn);

// Asks for the date charges and payments will carry and leaves it in st.IncomeDate: a valid
// 10-character date as typed, otherwise today's short date (after a message, or after the
// help topic when the answer starts with "H").
void AskPostingDate(RunState& st);

// The same for rules (core/Dialogue.h): each message is handed to whoever runs the rule,
// beeps included, and the answer comes back typed instead of in Answer.
namespace ask {
Dialogue<Reply> ShowEntryProblem(std::string text);
Dialogue<> ShowOperationCompleted(RunState& st);
Dialogue<> ShowLevel2Required();
Dialogue<> ShowNoCardAccess();
Dialogue<Reply> ShowStudentNotFound(RunState& st);   // of st.LookupNumber; empties EntryProblemText
Dialogue<Reply> ShowInvalidIncomeCategory(RunState& st);   // empties EntryProblemText
Dialogue<Reply> AskRecordCategoryPaid();
Dialogue<Reply> AskPostChargeFirst();
Dialogue<> ShowFontProblem();
Dialogue<> ShowSystemError(int errorNumber, std::string description, std::string_view leadIn = SystemErrorLeadIn);
Dialogue<> AskPostingDate(RunState& st);
}  // namespace ask

// Today's date in the system's short form (m/d/yyyy), as IncomeDate holds it by default.
std::string TodayShortDate(RunState& st);

}  // namespace quill
