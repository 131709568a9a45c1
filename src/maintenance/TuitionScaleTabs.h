#pragma once
// The two tuition-scale tabs of the configuration window: the rates shown in their boxes,
// the check of a box as it is left, saving (the program then ends, so that the next start
// applies the new rates everywhere), deleting a scale, and the two printouts.
//
// Boxes are handed in as typed, indexed as the tabs number them: the student boxes 1..7 and
// the family boxes 2..8 of scale 1, the boxes 1..14 of scale 2 (index 0, and 1 of the family
// boxes, unused).
#include <array>
#include <functional>
#include <string>

#include "common/Money.h"
#include "core/ConfigState.h"

namespace quill {

struct RunState;

using StudentBoxes = std::array<std::string, 8>;   // 1..7
using FamilyBoxes = std::array<std::string, 9>;    // 2..8
using HalfHourBoxes = std::array<std::string, 15>; // 1..14

// An amount as the boxes show it: "###0.00" (45 -> "45.00", 0 -> "0.00").
std::string ScaleBoxText(Money m);

// What the boxes of each scale show for the rates in memory.
void Scale1Boxes(const TuitionRates& rates, StudentBoxes& students, FamilyBoxes& families);
HalfHourBoxes Scale2Boxes(const TuitionRates& rates);

// Reads "TuitionScale.dat" afresh into rs.TuitionScaleRates (scale 2 stays as it is in memory).
void ReadScale1(RunState& rs);
// Reads "TuitionScale2.dat" afresh into rs.TuitionScaleRates (scale 1 stays as it is in memory).
void ReadScale2(RunState& rs);

// A box left: the text it shows afterwards, and whether the focus goes to the tab's help
// button (the box was refused because the other scale holds rates).
struct BoxLeft {
    std::string text;
    bool toHelp = false;
};
// Student box i (1..7) of scale 1: refused while scale 2 is on; warns when it is above the box
// before it; then the text is checked and formatted.
BoxLeft LeaveStudentBox(RunState& rs, int i, const StudentBoxes& boxes);
// Family box k (2..8) of scale 1: checked and formatted, then the warning.
BoxLeft LeaveFamilyBox(RunState& rs, int k, const FamilyBoxes& boxes);
// Box j (1..14) of scale 2: refused while scale 1 is on; then checked and formatted.
BoxLeft LeaveHalfHourBox(RunState& rs, int j, const std::string& text);
// The check and format every box gets: only digits, ",", "-", "." and "/" are allowed and the
// text must read as a number ("1,250" -> "1250.00"); anything else beeps and shows "0.00".
// An empty box stays empty.
std::string CheckedScaleText(RunState& rs, const std::string& text);

// Saving: every box must hold a value above 0 ("Tuition Configuration Entry Problem");
// the file is rewritten, read back into memory, the boxes shown again, the "Done" message
// shown and the program ended. False when refused or the file could not be written.
bool SaveScale1(RunState& rs, StudentBoxes& students, FamilyBoxes& families);
bool SaveScale2(RunState& rs, HalfHourBoxes& boxes);

// Deleting, after the question: the file becomes 14 zeros and the rates in memory 0. True on Yes.
bool DeleteScale1(RunState& rs);
bool DeleteScale2(RunState& rs);

// The printouts: scale 1 from the rates in memory, scale 2 from the texts of its boxes.
// False when the printer question was cancelled.
bool PrintScale1(RunState& rs);
bool PrintScale2(RunState& rs, const HalfHourBoxes& boxes);

// What the scale 1 tab does to the school's records when it opens: scale 1 applied to every
// student and family (the records room's rule), connected where the program is put together.
// Empty: the records are left as they are.
struct TuitionScaleHooks {
    std::function<void(RunState&)> ApplyScale1ToAll;
};
TuitionScaleHooks& ScaleHooks(RunState& rs);

}  // namespace quill
