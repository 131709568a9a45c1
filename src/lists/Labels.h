#pragma once
// The labels window's jobs: mailing labels of the students billed on their own and of the
// families (by name or by postal code, skipping accounts with an e-mail address when the
// setting asks for it), labels of students memorized one at a time, of a range of students,
// class labels in four layouts, one label per enrolled student naming one of its classes, and
// labels of the students holding chosen codes. Each job is one label run on the chosen stock
// (core/LabelSheet); nothing here writes a file.
#include <string>
#include <vector>

#include "books/StudentRecord.h"
#include "core/LabelSheet.h"

namespace quill {

struct RunState;

// The window's state while it is open.
struct LabelsState {
    LabelStock Stock = LabelStock::TwoAcross;
    std::vector<long> Memory;   // student record numbers memorized, in order (at most 30)
    int FirstClass = 0, LastClass = 0;
};
LabelsState& LabelsData(RunState& rs);

// The options of the window when Ok is pressed (-1 = none chosen).
enum MailingOption { NonFamilyStudents = 0, Families = 1, OneStudent = 2, OneClassEach = 3, NumberRange = 4, RecordRange = 5 };
enum ClassOption { NameAndNumber = 0, NameAndAddress = 1, NameNumberClassPhone = 2, NameNumberClass = 3 };
struct LabelChoice {
    int mailing = -1;
    int classOption = -1;
    bool byPostalCode = false;
    bool codes = false;
    std::string codeText;
};

// A label's lines and its closing lines.
struct Label {
    std::vector<std::string> lines;
    int closing = 1;
    std::string closingText;
    bool keepClosingAfterTenth = false;
};

// "Riverton OH  44150     ": city and state trimmed, the postal code as stored.
std::string LabelCityLine(const StudentRecord& st, int blanksBeforePostalCode = 2);
std::string LabelCityLine(const FamilyRecord& f);
// The stored name, first name first.
std::string LabelStudentName(const StudentRecord& st);

// The accounts skipped for having an e-mail address (none unless the setting says so).
std::vector<int> SkippedForEMail(RunState& rs, bool families);

// The labels of each job, in printing order.
std::vector<Label> NonFamilyStudentLabels(RunState& rs, bool toGuardian, bool byPostalCode);
std::vector<Label> FamilyLabels(RunState& rs, bool byPostalCode);
std::vector<Label> ClassLabels(RunState& rs, int classOption, int firstClass, int lastClass);
std::vector<Label> OneClassPerStudentLabels(RunState& rs);
std::vector<Label> CodeLabels(RunState& rs, const std::string& codes, bool showCodes, bool toGuardian);
std::vector<Label> RangeLabels(RunState& rs, std::size_t fromPos, std::size_t toPos, bool byRecord, bool toGuardian);
std::vector<Label> MemorizedLabels(RunState& rs);

// One run: the busy window, the font, the labels on the stock, the document ended and the
// completion message.
void PrintLabelRun(RunState& rs, const std::vector<Label>& labels);
// The same on a stock other than the window's.
void PrintLabelRun(RunState& rs, const std::vector<Label>& labels, LabelStock stock);
// "Label Addressed To Guardian . . . ?" (`note`, when given, after an empty line): AnsYes,
// AnsNo or AnsCancel (with a beep).
int AskAddressee(RunState& rs, const std::string& note);

// Ok: the checks and questions of the chosen job, then the job. Returns the hint of the range
// frame when a range option is chosen (the window shows the frame), "" otherwise.
std::string RunLabelJob(RunState& rs, const LabelChoice& choice);
// "One Student": ask for a student and memorize it (or offer to print a full memory).
void MemorizeOneStudentLabel(RunState& rs);
void PrintMemorizedLabels(RunState& rs);

// O&k of the range frame. What the window does with its boxes afterwards.
enum class RangeOutcome { Printed, Stopped, ClearBoxes, KeepBoxes };
RangeOutcome PrintRange(RunState& rs, bool byRecord, const std::string& from, const std::string& to);

// Leaving with labels in memory: the question; true when they were printed (the window stays).
bool PrintPendingOnLeaving(RunState& rs);

}  // namespace quill
