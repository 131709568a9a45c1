/*
 * Words the stock messages and hands them out in two forms. The coroutines in ask yield each beep
 * and question as a prompt, so a rule can await them inside its own dialogue. The plain functions
 * run the same coroutines to their end with RunDialogue, and those that get a Reply store its
 * number in st.Answer for the calling window. Some messages also take their details from the
 * RunState or clear them there, so such fields must be set before the call.
 */
#include "core/StockMessages.h"

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"

namespace quill {

namespace {

// Shared by the entry problem and the student-not-found message.
constexpr const char* kEntryProblemTitle = "Quillastep Data Entry Problem";

}  // namespace

std::string TodayShortDate(RunState& st) {
    return FormatDate(st.pf.clock.today(), "Short Date");
}

// The text is taken by value so that the coroutine keeps its own copy while it waits for an
// answer.
Dialogue<Reply> ask::ShowEntryProblem(std::string problem) {
    co_await Beep();
    const std::string text = JoinLines({"Sorry, Quillastep can't process that.",
                                        "Make sure that your entry is within the",
                                        "specified requested range and that it",
                                        "references valid data.",
                                        "",
                                        problem,
                                        "",
                                        "Please, enter again, or see the Manual."});
    const Reply r = co_await Ask(text, MsgButtons::OK, MsgIcon::Information, kEntryProblemTitle);
    co_await Beep();
    co_return r;
}

// The cast makes Answer the number behind the Reply, which windows compare with values such as 6
// for Yes and 7 for No.
void ShowEntryProblem(RunState& st, const std::string& text) {
    st.Answer = static_cast<int>(RunDialogue(ask::ShowEntryProblem(text), st));
}

void ShowEntryProblem(RunState& st) { ShowEntryProblem(st, st.EntryProblemText); }

Dialogue<> ask::ShowOperationCompleted(RunState& st) {
    co_await Ask("Operation has been completed.", MsgButtons::OK, MsgIcon::None, "Quillastep Ok . . .");
    // This runs only once the message has been answered, and is left out when no window has set
    // the hook.
    if (st.ShowMainBackground) st.ShowMainBackground();
}

void ShowOperationCompleted(RunState& st) { RunDialogue(ask::ShowOperationCompleted(st), st); }

Dialogue<> ask::ShowLevel2Required() {
    co_await Ask("Sorry, Level 2 Access is required for this function.", MsgButtons::OK, MsgIcon::Error,
                 "Function Not Available");
}

void ShowLevel2Required(RunState& st) { RunDialogue(ask::ShowLevel2Required(), st); }

Dialogue<> ask::ShowNoCardAccess() {
    co_await Ask("Sorry, you do not have Credit Card / EFT Access.", MsgButtons::OK, MsgIcon::Error,
                 "Credit Card / EFT Access");
}

void ShowNoCardAccess(RunState& st) { RunDialogue(ask::ShowNoCardAccess(), st); }

void ShowNoStudents(RunState& st) {
    // The text goes through EntryProblemText, replacing what was there, and it stays there after
    // the message.
    st.EntryProblemText = "Not available - you have NO STUDENTS";
    ShowEntryProblem(st);
}

Dialogue<Reply> ask::ShowStudentNotFound(RunState& st) {
    co_await Beep();
    // LookupNumber is read before the question is put, so the caller must set it first; 412 gives
    // "can't find Student 412.".
    const std::string first = "Quillastep can't find Student " + std::to_string(st.LookupNumber) + ".";
    const std::string text = JoinLines({first,
                                        "",
                                        "You seem to have entered a number for",
                                        "which there is no currently registered student.",
                                        "",
                                        "Or, Quillastep is attempting to display a student",
                                        "whose number does not exist, or who has been",
                                        "deleted from your school"});
    const Reply r = co_await Ask(text, MsgButtons::OK, MsgIcon::Error, kEntryProblemTitle);
    // Cleared after the answer, so an earlier problem's text isn't left for a later
    // ShowEntryProblem(st) to show.
    st.EntryProblemText.clear();
    co_await Beep();
    co_return r;
}

void ShowStudentNotFound(RunState& st) { st.Answer = static_cast<int>(RunDialogue(ask::ShowStudentNotFound(st), st)); }

// Only reports: the range and the label named in the text are for the caller to check. Unlike the
// student message it beeps only after the answer.
Dialogue<Reply> ask::ShowInvalidIncomeCategory(RunState& st) {
    const std::string text = JoinLines({"That is not a valid Income Category.",
                                        "",
                                        "The Category Number must be from 1 thru 20.",
                                        "",
                                        "The Category must be an ACTIVE category.",
                                        "",
                                        "That means that you must have assigned it a label."});
    const Reply r = co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "QuillastepData Entry Problem");
    st.EntryProblemText.clear();
    co_await Beep();
    co_return r;
}

void ShowInvalidIncomeCategory(RunState& st) {
    st.Answer = static_cast<int>(RunDialogue(ask::ShowInvalidIncomeCategory(st), st));
}

Dialogue<Reply> ask::AskRecordCategoryPaid() {
    co_await Beep();
    const std::string text = JoinLines({"The resulting balance is zero.", "", "Record this category as PAID?"});
    const Reply r = co_await Ask(text, MsgButtons::YesNo, MsgIcon::Question, "Category Status?");
    co_return r;
}

void AskRecordCategoryPaid(RunState& st) {
    // Answer is cleared first, so if the dialogue throws, the caller finds 0 and not the reply to
    // an earlier question.
    st.Answer = 0;
    st.Answer = static_cast<int>(RunDialogue(ask::AskRecordCategoryPaid(), st));
}

Dialogue<Reply> ask::AskPostChargeFirst() {
    co_await Beep();
    const std::string text = JoinLines({"There is no charge due!",
                                        "",
                                        "DO YOU WANT TO POST A CHARGE?",
                                        "",
                                        "Failure to do so will result in a CREDIT BALANCE",
                                        "after posting the payment."});
    // Cancel is a third outcome besides Yes and No, and the caller has to handle it.
    const Reply r = co_await Ask(text, MsgButtons::YesNoCancel, MsgIcon::Question, "Posting A Payment -- Warning");
    co_return r;
}

void AskPostChargeFirst(RunState& st) { st.Answer = static_cast<int>(RunDialogue(ask::AskPostChargeFirst(), st)); }

// Only tells the user; choosing the printer's default font is left to the caller.
Dialogue<> ask::ShowFontProblem() {
    const std::string text = JoinLines({"You have not selected a valid font or font size.",
                                        "You must select a Font and a Font Size.",
                                        "",
                                        "The Font Size must be between 6 and 14.",
                                        "",
                                        "Therefore, Quillastep will use your printer's default font and font size.",
                                        "",
                                        "This may not produce an acceptable printout."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::Error, "Print Problem");
}

void ShowFontProblem(RunState& st) { RunDialogue(ask::ShowFontProblem(), st); }

// The description is copied but leadIn is only a view, so its characters must still exist when the
// body starts. The two constants in the header always do.
Dialogue<> ask::ShowSystemError(int errorNumber, std::string description, std::string_view leadIn) {
    std::string first(leadIn);
    // leadIn must end in a blank, as none is added before the number: error 70 with "Permission
    // denied" reads "The system has detected Error 70 Permission denied".
    first += std::to_string(errorNumber);
    first += ' ';
    first += description;
    const std::string text = JoinLines({first, "", "Can't continue."});
    co_await Ask(text, MsgButtons::OK, MsgIcon::None, "Quillastep");
}

void ShowSystemError(RunState& st, int errorNumber, const std::string& description, std::string_view leadIn) {
    RunDialogue(ask::ShowSystemError(errorNumber, description, leadIn), st);
}

// Asks once and never repeats the question: each path that ends normally sets IncomeDate, to the
// typed date or to today's.
Dialogue<> ask::AskPostingDate(RunState& st) {
    const std::string prompt = JoinLines({"Quillastep will use this date when posting charges and payments to ledgers.",
                                          "",
                                          "You can type Help for details on how to enter a correct date.",
                                          "",
                                          "Or, use Cancel to select today's date.",
                                          "",
                                          "Enter the date below:"});
    const std::optional<std::string> typed = co_await AskText(prompt, "Enter Ledger Posting Date");
    // Cancel gives no text and is treated like an empty entry.
    std::string answer = typed.value_or(std::string());

    // The first letter alone decides, so "h", "Help" and any other word starting with H open the
    // help topic.
    if (!answer.empty() && (answer[0] == 'H' || answer[0] == 'h')) {
        HelpPostingDate(st);
        st.IncomeDate = TodayShortDate(st);
        co_return;
    }
    // Ten letters that are no date: an empty entry passes the length test, fails ParseDate and so
    // gets the "format" message below before today's date is set.
    if (answer.empty()) answer = "aaaaaaaaaa";
    // Only a date the strict reader takes as a whole is kept, so IncomeDate never holds
    // text that later readers could take for another day.
    if (answer.size() == 10 && ParseDate(answer)) {
        st.IncomeDate = answer;
        co_return;
    }
    co_await Beep();
    // Awaiting the inner dialogue passes its prompts on to whoever runs this one. Its Reply is
    // dropped, so this message leaves nothing in Answer.
    co_await ask::ShowEntryProblem(answer.size() == 10 ? "You entered an incorrect date format."
                                                       : "You entered an incorrect date.");
    st.IncomeDate = TodayShortDate(st);
}

void AskPostingDate(RunState& st) { RunDialogue(ask::AskPostingDate(st), st); }

}  // namespace quill
