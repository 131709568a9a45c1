#pragma once
// The automatic tuition rule, the one implementation every place that sets tuition uses.
// Scale 1 charges by the number of classes, scale 2 by the weekly minutes of class time.
// A keep mark ("Z" among a student's codes, "Z" first in a family's Miscellaneous) means the
// tuition was typed by hand: the rule never overwrites it, whoever applies it; the minutes and
// class counts are still kept.
#include <functional>
#include <vector>

#include "books/StudentRecord.h"
#include "common/Files.h"
#include "common/Money.h"
#include "core/ConfigState.h"

namespace quill {

struct RunState;

// Scale 1 for a student with n classes (the per-class rate of the step n falls in, times n).
Money Scale1StudentTuition(const TuitionRates& rates, int n);
// Scale 1 for a family whose members have n classes in all (0 below 2).
Money Scale1FamilyTuition(const TuitionRates& rates, int n);
// Scale 2 for m weekly minutes: whole half hours times the rate of the band (bands 1..14).
Money Scale2Tuition(const TuitionRates& rates, int m);

// Class lengths in minutes by class number (index 0 unused), from CLASS.DAT in one read.
std::vector<int> ReadClassLengths(RunState& rs);
// A student's weekly minutes: the lengths of the classes in slots 1..25 (0 when the student
// takes no class). Slots naming a class not on file add nothing.
std::int16_t SumClassMinutes(const StudentRecord& s, const std::vector<int>& classLengths);

// The tuition the rule gives a student from its class count and WeeklyMinutes; false (and
// `out` untouched) when no scale is on or the student keeps its tuition.
bool StudentTuitionByRule(const TuitionRates& rates, const StudentRecord& s, Money& out);
// The same for a family from its FamilyClassCount and WeeklyMinutes.
bool FamilyTuitionByRule(const TuitionRates& rates, const FamilyRecord& f, Money& out);
// Applies the rule to the record (nothing when kept or no scale is on); true when it changed.
bool ApplyStudentTuition(const TuitionRates& rates, StudentRecord& s);
bool ApplyFamilyTuition(const TuitionRates& rates, FamilyRecord& f);

// Every student's WeeklyMinutes and tuition, every family's FamilyClassCount, WeeklyMinutes
// and tuition, from freshly read scales. Reads each file once and writes back only the
// records that changed. A member number not on file adds nothing and is listed in the result
// (for the caller to report). `studentsDone` runs once the students are settled (start-up moves its bar then).
// Needs the student and family files open (OpenStudentFile, OpenFamilyFile).
struct TuitionPassResult {
    long studentsWritten = 0;
    long familiesWritten = 0;
    std::vector<int> missingMembers;   // member numbers not on file, in family order
};
// Files that could not be written (a scale file, the student or family file) are added to
// `failures` when given.
TuitionPassResult RecomputeAllTuition(RunState& rs, const std::function<void()>& studentsDone = {},
                                      WriteFailures* failures = nullptr);

// Scale 1 alone over the location, from the rates in memory (the scale tab's opening): every
// student not kept gets the scale 1 figure when scale 1 is on; every family gets its class
// count, and the scale 1 figure when scale 1 is on and it is not kept. Weekly minutes are not
// touched. Writes back the records that changed.
TuitionPassResult ApplyScale1ToAll(RunState& rs);

}  // namespace quill
