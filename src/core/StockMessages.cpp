#include "core/StockMessages.h"

#include "common/DateTime.h"
#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"

namespace quill {

namespace {

constexpr const char* kEntryProblemTitle = "Quillastep Data Entry Problem";

}  // namespace

std::string TodayShortDate(RunState& st) {
    return FormatDate(st.pf.clock.today(), "Short Date");
}

void ShowEntryProblem(RunState& st, const std::string& text) {
    Ui& ui = st.ui();
    ui.beep();
    st.Answer = ui.message(JoinLines({"Sorry, Quillastep can't process that.",
                                      "Make sure that your entry is within the",
                                      "specified requested range and that it",
                                      "references valid data.",
                                      "",
                                      text,
                                      "",
                                      "Please, enter again, or see the Manual."}),
                           MsgButtons::OK, MsgIcon::Information, kEntryProblemTitle);
    ui.beep();
}

void ShowEntryProblem(RunState& st) { ShowEntryProblem(st, st.EntryProblemText); }

void ShowOperationCompleted(RunState& st) {
    st.ui().message("Operation has been completed.", MsgButtons::OK, MsgIcon::None, "Quillastep Ok . . .");
    if (st.ShowMainBackground) st.ShowMainBackground();
}

void ShowLevel2Required(RunState& st) {
    st.ui().message("Sorry, Level 2 Access is required for this function.", MsgButtons::OK, MsgIcon::Error,
                    "Function Not Available");
}

void ShowNoCardAccess(RunState& st) {
    st.ui().message("Sorry, you do not have Credit Card / EFT Access.", MsgButtons::OK, MsgIcon::Error,
                    "Credit Card / EFT Access");
}

void ShowNoStudents(RunState& st) {
    st.EntryProblemText = "Not available - you have NO STUDENTS";
    ShowEntryProblem(st);
}

void ShowStudentNotFound(RunState& st) {
    Ui& ui = st.ui();
    ui.beep();
    const std::string first = "Quillastep can't find Student " + std::to_string(st.LookupNumber) + ".";
    st.Answer = ui.message(JoinLines({first,
                                      "",
                                      "You seem to have entered a number for",
                                      "which there is no currently registered student.",
                                      "",
                                      "Or, Quillastep is attempting to display a student",
                                      "whose number does not exist, or who has been",
                                      "deleted from your school"}),
                           MsgButtons::OK, MsgIcon::Error, kEntryProblemTitle);
    st.EntryProblemText.clear();
    ui.beep();
}

void ShowInvalidIncomeCategory(RunState& st) {
    Ui& ui = st.ui();
    st.Answer = ui.message(JoinLines({"That is not a valid Income Category.",
                                      "",
                                      "The Category Number must be from 1 thru 20.",
                                      "",
                                      "The Category must be an ACTIVE category.",
                                      "",
                                      "That means that you must have assigned it a label."}),
                           MsgButtons::OK, MsgIcon::Error, "QuillastepData Entry Problem");
    st.EntryProblemText.clear();
    ui.beep();
}

void AskRecordCategoryPaid(RunState& st) {
    Ui& ui = st.ui();
    st.Answer = 0;
    ui.beep();
    st.Answer = ui.message(JoinLines({"The resulting balance is zero.", "", "Record this category as PAID?"}),
                           MsgButtons::YesNo, MsgIcon::Question, "Category Status?");
}

void AskPostChargeFirst(RunState& st) {
    Ui& ui = st.ui();
    ui.beep();
    st.Answer = ui.message(JoinLines({"There is no charge due!",
                                      "",
                                      "DO YOU WANT TO POST A CHARGE?",
                                      "",
                                      "Failure to do so will result in a CREDIT BALANCE",
                                      "after posting the payment."}),
                           MsgButtons::YesNoCancel, MsgIcon::Question, "Posting A Payment -- Warning");
}

void ShowFontProblem(RunState& st) {
    st.ui().message(JoinLines({"You have not selected a valid font or font size.",
                               "You must select a Font and a Font Size.",
                               "",
                               "The Font Size must be between 6 and 14.",
                               "",
                               "Therefore, Quillastep will use your printer's default font and font size.",
                               "",
                               "This may not produce an acceptable printout."}),
                    MsgButtons::OK, MsgIcon::Error, "Print Problem");
}

void ShowSystemError(RunState& st, int errorNumber, const std::string& description, std::string_view leadIn) {
    std::string first(leadIn);
    first += std::to_string(errorNumber);
    first += ' ';
    first += description;
    st.ui().message(JoinLines({first, "", "Can't continue."}), MsgButtons::OK, MsgIcon::None, "Quillastep");
}

void AskPostingDate(RunState& st) {
    Ui& ui = st.ui();
    const std::string prompt = JoinLines({"Quillastep will use this date when posting charges and payments to ledgers.",
                                          "",
                                          "You can type Help for details on how to enter a correct date.",
                                          "",
                                          "Or, use Cancel to select today's date.",
                                          "",
                                          "Enter the date below:"});
    std::string answer = ui.inputBox(prompt, "Enter Ledger Posting Date").value_or(std::string());

    if (!answer.empty() && (answer[0] == 'H' || answer[0] == 'h')) {
        HelpPostingDate(st);
        st.IncomeDate = TodayShortDate(st);
        return;
    }
    if (answer.empty()) answer = "aaaaaaaaaa";
    // Only a date the strict reader takes as a whole is kept, so IncomeDate never holds
    // text that later readers could take for another day.
    if (answer.size() == 10 && ParseDate(answer)) {
        st.IncomeDate = answer;
        return;
    }
    ui.beep();
    ShowEntryProblem(st, answer.size() == 10 ? "You entered an incorrect date format."
                                             : "You entered an incorrect date.");
    st.IncomeDate = TodayShortDate(st);
}

}  // namespace quill
