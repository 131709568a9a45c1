#pragma once
// Student record cards (address, phones, guardian, tuition, birthday, measurements, classes)
// and student schedule cards (guardian, tuition, a message and the class schedule) on nine card
// stocks: continuous 3 x 5 and 3 1/2 x 6 inch forms, laser sheets of three 3 x 5 index cards or
// two 4 x 6 post cards, and one full page per student. For all students, one class's students,
// one student or a range of records. Nothing here writes a file.
#include <functional>
#include <string>
#include <vector>

#include "books/ClassRecord.h"
#include "books/StudentRecord.h"

namespace quill {

struct RunState;

enum CardType {
    SrcContinuous3x5 = 0,
    SrcContinuous35x6 = 1,
    SscContinuous3x5 = 2,
    SscContinuous35x6 = 3,
    SrcLaserIndex = 4,
    SrcLaserPost = 5,
    SscLaserIndex = 6,
    SscLaserPost = 7,
    SrcPage = 8,
};
enum CardsFor { AllStudents = 0, AClass = 1, OneStudentCard = 2, RecordRange = 3 };

// The caption of a card type's option button.
std::string CardTypeCaption(int type);
bool IsScheduleCard(int type);

// The window's state while it is open.
struct CardsState {
    int CardClassNumber = 0;
    int CardsOnSheet = 0;
    double CardTop = 0;
    bool JobOpen = false;       // cards printed and not yet sent
    long OneStudentRecord = 0;  // the record found for "One Student"
    // The message input (frmInput in its card-message mode), shown modally; it leaves the
    // message in MemoText. Unset: the message cannot be changed.
    std::function<void(RunState&)> AskMessage;
};
CardsState& CardsData(RunState& rs);

// Column numbers of a card: header h, body b, right-hand items c (adjustment included).
struct CardColumns {
    int h = 0, b = 0, c = 0;
};
CardColumns ColumnsOf(int type, int horizontalNudge);

// The two message lines of a schedule card: the message taken as 140 characters, broken at
// its last blank at or before character 73 (two empty lines when there is none).
std::pair<std::string, std::string> MessageLines(const std::string& message);
// A class slot's text: number, day, time and description (trimmed); 10 blanks for none.
std::string CardClassText(const ClassRecord* klass);

// A clicked card type or For whom option: the sheet position starts again.
void CardChoiceChanged(RunState& rs);

// The print button. Returns true when the range frame is to be shown (the run waits for it).
bool CardsPrintClicked(RunState& rs, int type, int whom);
// O&k of the range frame: false when the range was refused (the boxes are to be emptied).
bool CardsRangeOk(RunState& rs, int type, const std::string& from, const std::string& to);
// Leaving the window: the question about cards still waiting, their job ended on Yes.
void LeaveCards(RunState& rs);

}  // namespace quill
