/*
 * Checks the stock message boxes, and the posting-date question, against tables of exact titles,
 * icons, buttons, texts, beeps and results. A row of the box table is used twice: once through the
 * direct function, which shows the box on a scripted Ui, and once through the awaited form, whose
 * prompt is handed to a caller and answered as data. Both paths are held to the same row, so a
 * wording changed in one form alone fails. Separate tests cover the state the boxes leave in
 * RunState. In the Ui-driven tests the answers are queued before the call that uses them.
 */
#include "core/StockMessages.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "support/Answers.h"
#include "support/TestPlatform.h"
#include "core/RunState.h"

namespace quill {
namespace {

using test::Interaction;

// The order of what the user met: 'b' a beep, 'M' a message box, 'I' an input box.
std::string Shape(const test::ScriptedUi& ui) {
    std::string s;
    // A kind other than Beep or Message becomes 'I', so a beep, a box and another beep read "bMb".
    for (const auto& i : ui.log()) s += i.kind == Interaction::Beep ? 'b' : i.kind == Interaction::Message ? 'M' : 'I';
    return s;
}

// Put into Answer before a call; finding it afterwards shows that the call stored no button there.
constexpr int kUntouched = 99;

// The name is also the key that AskingFormOf looks up, so a new row needs a branch there as well,
// or the asking test reports a failure.
struct BoxCase {
    const char* name;
    std::function<void(RunState&)> call;
    int pressed;                   // the button the script presses
    const char* title;
    MsgIcon icon;
    MsgButtons buttons;
    const char* text;
    // In the letters of Shape. The direct test compares the whole order, the asking test only the
    // number of 'b's.
    const char* shape;
    int answerAfter;               // Answer afterwards (kUntouched: left alone)
};

// Texts are compared whole, line breaks included. A row that needs state sets it inside its
// lambda, as StudentNotFound does with the 417 that its text shows. RecordCategoryPaid has two
// rows, to show that Answer follows the button pressed.
const BoxCase kBoxes[] = {
    {"EntryProblem", [](RunState& st) { ShowEntryProblem(st, "Line one\r\nLine two"); }, AnsOK,
     "Quillastep Data Entry Problem", MsgIcon::Information, MsgButtons::OK,
     "Sorry, Quillastep can't process that.\r\nMake sure that your entry is within the\r\n"
     "specified requested range and that it\r\nreferences valid data.\r\n\r\nLine one\r\nLine two\r\n\r\n"
     "Please, enter again, or see the Manual.",
     "bMb", AnsOK},
    {"NoStudents", [](RunState& st) { ShowNoStudents(st); }, AnsOK,
     "Quillastep Data Entry Problem", MsgIcon::Information, MsgButtons::OK,
     "Sorry, Quillastep can't process that.\r\nMake sure that your entry is within the\r\n"
     "specified requested range and that it\r\nreferences valid data.\r\n\r\n"
     "Not available - you have NO STUDENTS\r\n\r\nPlease, enter again, or see the Manual.",
     "bMb", AnsOK},
    {"OperationCompleted", [](RunState& st) { ShowOperationCompleted(st); }, AnsOK,
     "Quillastep Ok . . .", MsgIcon::None, MsgButtons::OK, "Operation has been completed.", "M", kUntouched},
    {"Level2Required", [](RunState& st) { ShowLevel2Required(st); }, AnsOK,
     "Function Not Available", MsgIcon::Error, MsgButtons::OK,
     "Sorry, Level 2 Access is required for this function.", "M", kUntouched},
    {"NoCardAccess", [](RunState& st) { ShowNoCardAccess(st); }, AnsOK,
     "Credit Card / EFT Access", MsgIcon::Error, MsgButtons::OK,
     "Sorry, you do not have Credit Card / EFT Access.", "M", kUntouched},
    {"StudentNotFound", [](RunState& st) { st.LookupNumber = 417; ShowStudentNotFound(st); }, AnsOK,
     "Quillastep Data Entry Problem", MsgIcon::Error, MsgButtons::OK,
     "Quillastep can't find Student 417.\r\n\r\nYou seem to have entered a number for\r\n"
     "which there is no currently registered student.\r\n\r\nOr, Quillastep is attempting to display a student\r\n"
     "whose number does not exist, or who has been\r\ndeleted from your school",
     "bMb", AnsOK},
    {"InvalidIncomeCategory", [](RunState& st) { ShowInvalidIncomeCategory(st); }, AnsOK,
     "QuillastepData Entry Problem", MsgIcon::Error, MsgButtons::OK,
     "That is not a valid Income Category.\r\n\r\nThe Category Number must be from 1 thru 20.\r\n\r\n"
     "The Category must be an ACTIVE category.\r\n\r\nThat means that you must have assigned it a label.",
     "Mb", AnsOK},
    {"RecordCategoryPaidYes", [](RunState& st) { AskRecordCategoryPaid(st); }, AnsYes,
     "Category Status?", MsgIcon::Question, MsgButtons::YesNo,
     "The resulting balance is zero.\r\n\r\nRecord this category as PAID?", "bM", AnsYes},
    {"RecordCategoryPaidNo", [](RunState& st) { AskRecordCategoryPaid(st); }, AnsNo,
     "Category Status?", MsgIcon::Question, MsgButtons::YesNo,
     "The resulting balance is zero.\r\n\r\nRecord this category as PAID?", "bM", AnsNo},
    {"PostChargeFirst", [](RunState& st) { AskPostChargeFirst(st); }, AnsCancel,
     "Posting A Payment -- Warning", MsgIcon::Question, MsgButtons::YesNoCancel,
     "There is no charge due!\r\n\r\nDO YOU WANT TO POST A CHARGE?\r\n\r\n"
     "Failure to do so will result in a CREDIT BALANCE\r\nafter posting the payment.",
     "bM", AnsCancel},
    {"FontProblem", [](RunState& st) { ShowFontProblem(st); }, AnsOK,
     "Print Problem", MsgIcon::Error, MsgButtons::OK,
     "You have not selected a valid font or font size.\r\nYou must select a Font and a Font Size.\r\n\r\n"
     "The Font Size must be between 6 and 14.\r\n\r\n"
     "Therefore, Quillastep will use your printer's default font and font size.\r\n\r\n"
     "This may not produce an acceptable printout.",
     "M", kUntouched},
    {"SystemError", [](RunState& st) { ShowSystemError(st, 53, "File not found"); }, AnsOK,
     "Quillastep", MsgIcon::None, MsgButtons::OK,
     "The system has detected Error 53 File not found\r\n\r\nCan't continue.", "M", kUntouched},
    {"OperatingSystemError",
     [](RunState& st) { ShowSystemError(st, 70, "Permission denied", OperatingSystemErrorLeadIn); }, AnsOK,
     "Quillastep", MsgIcon::None, MsgButtons::OK,
     "The operating system has detected Error 70 Permission denied\r\n\r\nCan't continue.", "M", kUntouched},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it, a failure would print the row as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class StockMessage : public ::testing::TestWithParam<BoxCase> {};

// Runs the direct form. Answer starts at kUntouched, so a row can tell a stored button from an
// Answer left alone.
TEST_P(StockMessage, ShowsItsBoxExactly) {
    const BoxCase& c = GetParam();
    test::TestPlatform tp;
    RunState st(tp);
    st.Answer = kUntouched;
    tp.ui.answer(c.pressed);

    c.call(st);

    auto boxes = tp.ui.messages();
    // Must stop the test here, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].icon, c.icon);
    EXPECT_EQ(boxes[0].buttons, c.buttons);
    // No column in the table for this: the first button is the default in all the rows.
    EXPECT_EQ(boxes[0].defaultButton, 1);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(Shape(tp.ui), c.shape);
    EXPECT_EQ(st.Answer, c.answerAfter);
}

// One instantiation serves both TEST_P bodies of this fixture. The row names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, StockMessage, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// The same boxes asked by a rule (the forms rules await): handed to the rule's caller, answered
// as data, with the same beeps, and nothing shown by the Ui itself.
Dialogue<> AskingFormOf(std::string name, RunState& st) {
    // The name is taken by value, so the coroutine keeps its own copy across suspensions; st is a
    // reference and must outlive the dialogue. NoStudents has no asking form of its own here: its
    // text goes through the entry-problem form.
    if (name == "EntryProblem") co_await ask::ShowEntryProblem("Line one\r\nLine two");
    else if (name == "NoStudents") co_await ask::ShowEntryProblem("Not available - you have NO STUDENTS");
    else if (name == "OperationCompleted") co_await ask::ShowOperationCompleted(st);
    else if (name == "Level2Required") co_await ask::ShowLevel2Required();
    else if (name == "NoCardAccess") co_await ask::ShowNoCardAccess();
    else if (name == "StudentNotFound") {
        // Set before the await, since the text of the box contains this number.
        st.LookupNumber = 417;
        co_await ask::ShowStudentNotFound(st);
    } else if (name == "InvalidIncomeCategory") co_await ask::ShowInvalidIncomeCategory(st);
    else if (name == "RecordCategoryPaidYes" || name == "RecordCategoryPaidNo") {
        const Reply r = co_await ask::AskRecordCategoryPaid();
        // The asking form returns the reply instead of storing it; it is copied to Answer here so
        // that the test can compare it with the row's answerAfter.
        st.Answer = static_cast<int>(r);
    } else if (name == "PostChargeFirst") {
        const Reply r = co_await ask::AskPostChargeFirst();
        st.Answer = static_cast<int>(r);
    } else if (name == "FontProblem") co_await ask::ShowFontProblem();
    else if (name == "SystemError") co_await ask::ShowSystemError(53, "File not found");
    else if (name == "OperatingSystemError") co_await ask::ShowSystemError(70, "Permission denied", OperatingSystemErrorLeadIn);
    else ADD_FAILURE() << "no asking form for " << name;
}

TEST_P(StockMessage, ARuleAsksItsCallerTheSameBox) {
    const BoxCase& c = GetParam();
    test::TestPlatform tp;
    RunState st(tp);
    test::Asked asked;
    // The row keeps the button as an int, so the cast relies on Reply using the same numbers as
    // the Ans codes.
    test::AnswerWith(AskingFormOf(c.name, st), {static_cast<Reply>(c.pressed)}, &asked);
    ASSERT_EQ(asked.prompts.size(), 1u);
    const MessageBoxRequest& box = asked.prompts[0].box;
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.text, c.text);
    // Only the count is compared, not the place of the beeps: "bMb" gives 2, "Mb" gives 1 and "M"
    // gives 0.
    EXPECT_EQ(asked.beeps, static_cast<int>(std::count(c.shape, c.shape + std::strlen(c.shape), 'b')));
    // Only these rows copy a reply to Answer in AskingFormOf. For the others answerAfter describes
    // the direct form alone. The rfind at position 0 is a prefix test that takes in both the Yes
    // and the No row.
    if (std::string(c.name).rfind("RecordCategoryPaid", 0) == 0 || std::string(c.name) == "PostChargeFirst")
        EXPECT_EQ(st.Answer, c.answerAfter);
    // Neither a box nor a beep may reach the Ui on this path; the caller gets both.
    EXPECT_TRUE(tp.ui.log().empty());
}

TEST(StockMessages, NotFoundAndInvalidCategoryEmptyTheEntryProblemText) {
    test::TestPlatform tp;
    RunState st(tp);
    tp.ui.answer(AnsOK).answer(AnsOK);
    st.EntryProblemText = "left over";
    ShowStudentNotFound(st);
    EXPECT_EQ(st.EntryProblemText, "");
    // Filled again because the first call has just emptied it; otherwise the second check would
    // pass whatever the call did.
    st.EntryProblemText = "left over";
    ShowInvalidIncomeCategory(st);
    EXPECT_EQ(st.EntryProblemText, "");
}

// The counterpart of the test above: here the text must still be in EntryProblemText after the box
// is closed.
TEST(StockMessages, NoStudentsLeavesItsTextForTheCaller) {
    test::TestPlatform tp;
    RunState st(tp);
    tp.ui.answer(AnsOK);
    ShowNoStudents(st);
    EXPECT_EQ(st.EntryProblemText, "Not available - you have NO STUDENTS");
}

TEST(StockMessages, RecordCategoryPaidClearsAnswerBeforeAsking) {
    // A Ui that notes Answer while the box is up.
    struct Watch : Ui {
        RunState* st = nullptr;
        // Stays -1 if no box comes up, which also fails the check for 0.
        int seen = -1;
        int messageBox(const MessageBoxRequest&) override { seen = st->Answer; return AnsNo; }
        std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&, bool) override { return {}; }
        void beep() override {}
        void setBusy(bool) override {}
        void yield() override {}
        void runModal(ModalWindow&) override {}
    } watch;
    test::TestPlatform tp;
    // Only the Ui is replaced; the other services come from the test platform.
    Platform p{watch, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState st(p);
    // A button other than the one Watch returns, so the 0 seen during the box and the AnsNo
    // afterwards must both come from the call.
    st.Answer = AnsYes;
    // Linked only now, because RunState is built on a Platform that already holds watch. It must
    // be set before the call, as messageBox reads through it.
    watch.st = &st;
    AskRecordCategoryPaid(st);
    EXPECT_EQ(watch.seen, 0);
    EXPECT_EQ(st.Answer, AnsNo);
}

TEST(StockMessages, OperationCompletedShowsTheMainBackgroundAfterTheBox) {
    test::TestPlatform tp;
    RunState st(tp);
    tp.ui.answer(AnsOK);
    // Keeps 99 if the callback never runs. A background shown before the box would record 0
    // instead of 1.
    std::size_t boxesWhenShown = 99;
    st.ShowMainBackground = [&] { boxesWhenShown = tp.ui.messages().size(); };
    ShowOperationCompleted(st);
    EXPECT_EQ(boxesWhenShown, 1u);
}

// --- AskPostingDate ---------------------------------------------------------------------

constexpr const char* kPrompt =
    "Quillastep will use this date when posting charges and payments to ledgers.\r\n\r\n"
    "You can type Help for details on how to enter a correct date.\r\n\r\n"
    "Or, use Cancel to select today's date.\r\n\r\nEnter the date below:";

struct DateCase {
    const char* name;
    std::optional<std::string> typed;    // nullopt = Cancel
    const char* incomeDate;              // IncomeDate afterwards
    const char* problem;                 // the text of the entry-problem box; "" = no box
};

// Two different refusals: a real date that is not ten characters long, such as "1/5/2026" with
// eight, is "an incorrect date", while text that is no date at all, an empty answer and Cancel
// give "an incorrect date format". Each refused row ends with the clock's date, 12/16/2026.
const DateCase kDates[] = {
    {"TenCharacterDateKeptAsTyped", "12/24/2026", "12/24/2026", ""},
    {"IsoDateKeptAsTyped", "2026-12-24", "2026-12-24", ""},
    {"TwoDigitYear", "12/24/26", "12/16/2026", "You entered an incorrect date."},
    {"ShortValidDateIsRefused", "1/5/2026", "12/16/2026", "You entered an incorrect date."},
    {"ImpossibleMonth", "2026-13-01", "12/16/2026", "You entered an incorrect date format."},
    {"ImpossibleDay", "02/30/2026", "12/16/2026", "You entered an incorrect date format."},
    {"Cancel", std::nullopt, "12/16/2026", "You entered an incorrect date format."},
    {"EmptyAnswer", "", "12/16/2026", "You entered an incorrect date format."},
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class PostingDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(PostingDate, JudgesTheAnswer) {
    const DateCase& c = GetParam();
    test::TestPlatform tp;
    tp.clock.setYmdHms(2026, 12, 16, 10, 15, 0);
    RunState st(tp);
    // A value that no row expects, so an IncomeDate left unchanged fails in each case.
    st.IncomeDate = "Dec 01 2026";
    tp.ui.type(c.typed);
    // An answer is queued only for rows that expect the entry-problem box.
    if (*c.problem) tp.ui.answer(AnsOK);

    AskPostingDate(st);

    EXPECT_EQ(st.IncomeDate, c.incomeDate);
    const auto& log = tp.ui.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].kind, Interaction::Input);
    EXPECT_EQ(log[0].title, "Enter Ledger Posting Date");
    EXPECT_EQ(log[0].text, kPrompt);
    // The input box opens empty; today's date is not offered in it.
    EXPECT_EQ(log[0].defaultText, "");
    auto boxes = tp.ui.messages();
    if (!*c.problem) {
        EXPECT_EQ(Shape(tp.ui), "I");
        return;
    }
    // The entry-problem box accounts for "bMb", as in its row in kBoxes, so one more beep comes
    // between the input and that box.
    EXPECT_EQ(Shape(tp.ui), "IbbMb");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Quillastep Data Entry Problem");
    // The blank lines on both sides make sure the problem text is a whole paragraph of the box,
    // not part of a longer one.
    EXPECT_NE(boxes[0].text.find(std::string("\r\n\r\n") + c.problem + "\r\n\r\n"), std::string::npos) << boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(Answers, PostingDate, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

// Help is recognised in either case, as a single letter and with words after it. The topic is
// checked through the line range and title left in RunState. The date taken has no leading zeros:
// March 7 gives "3/7/2026", a form that would be refused as too short if typed.
TEST(PostingDateHelp, HelpShowsTheTopicThenTakesToday) {
    for (const char* typed : {"help", "Help me", "h"}) {
        test::TestPlatform tp;
        tp.clock.setYmdHms(2026, 3, 7, 9, 0, 0);
        RunState st(tp);
        tp.ui.type(std::string(typed));
        AskPostingDate(st);
        EXPECT_EQ(st.IncomeDate, "3/7/2026") << typed;
        EXPECT_EQ(st.HelpFirstLine, 1013);
        EXPECT_EQ(st.HelpLastLine, 1040);
        EXPECT_EQ(st.HelpTitle, "Income Posting Date");
        EXPECT_TRUE(tp.ui.messages().empty());
    }
}

}  // namespace
}  // namespace quill
