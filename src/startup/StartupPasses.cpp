/*
 * Runs the tuition, reminder and class comment steps and leaves their results in the shared run
 * state. The class check names files it could not write in an optional failure list, which the
 * tuition step hands on to the recomputation. Class repairs are marked one by one and written
 * together at the end, and the comments must be loaded before the indexes are tested against their
 * count.
 */
#include "startup/StartupPasses.h"

#include <string>
#include <vector>

#include "books/ClassRecord.h"
#include "classes/ClassComments.h"
#include "classes/ClassState.h"
#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "desk/Reminders.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"
#include "records/RecordState.h"

namespace quill {

namespace {

// The records a pass wrote back; a file that took fewer than the pass changed goes on the list
// of files that could not be written.
long Noted(long marked, long written, const std::filesystem::path& file, WriteFailures* failures) {
    // With 3 records changed and 2 written the file is listed; a null list skips that, and the
    // count returned is 2 either way.
    if (written < marked && failures) failures->add(file);
    return written;
}

}  // namespace

TuitionPassResult UpdateTuition(RunState& rs, const std::function<void()>& studentsDone, WriteFailures* failures) {
    TuitionPassResult r = RecomputeAllTuition(rs, studentsDone, failures);
    // Code 64 skips only the messages; the missing numbers still go back to the caller in the
    // result.
    if (rs.HandOverCode == 64) return r;
    for (int number : r.missingMembers) {
        rs.LookupNumber = number;
        ShowStudentNotFound(rs);
        Records(rs).NotFound = 1;
    }
    return r;
}

bool CheckReminderDueToday(RunState& rs) {
    rs.ReminderDueToday = FindReminderForToday(rs.DataRoot, rs.pf.clock.today()) > 0;
    if (rs.ReminderDueToday) rs.ui().beep();
    return rs.ReminderDueToday;
}

long CheckClassComments(RunState& rs, WriteFailures* failures, const char* place) {
    // The file is listed only when the call reports failure and the defaults are still needed;
    // loading goes ahead in either case.
    if (!EnsureClassComments(rs.DataRoot) && failures && ClassCommentsNeedDefaults(rs.DataRoot))
        failures->add(ClassCommentsPath(rs.DataRoot));
    LoadClassComments(rs);
    const int k = ClassData(rs).ClassCommentCount;
    std::vector<ClassRecord>& classes = LoadedClasses(rs);
    long marked = 0;
    for (std::size_t n = 1; n <= classes.size(); ++n) {
        ClassRecord& c = classes[n - 1];
        // Positions start at 0, so with a count of 4 the indexes 0 to 3 pass and 4 is the first to
        // be questioned.
        if (c.commentIndex() <= k - 1) continue;
        int a = rs.ui().message(JoinLines({"Quillastep has discovered a problem with some data in Class " +
                                               std::to_string(n) +
                                               ".  There may be a similar problem with data in additional classes.",
                                           "", "Do you want Quillastep to fix the problems?"}),
                                MsgButtons::YesNo, MsgIcon::Warning, "Class Data Problem");
        rs.Answer = a;
        if (a != AnsYes) {
            rs.ui().message(std::string("Quillastep has ignored the problem.  If you find that some data in one or more "
                                        "of your classes for this ") +
                                place +
                                " is not correct, Quillastep can make the corrections.  The next time you run the "
                                "program, ask Quillastep to fix the problem.",
                            MsgButtons::OK, MsgIcon::None, "Problem Ignored");
            // Leaves the loop, not the function, so classes repaired before the No are still
            // written back below.
            break;
        }
        c.setCommentIndex(0);
        MarkClassChanged(rs, static_cast<long>(n));
        ++marked;
    }
    return Noted(marked, WriteBackClasses(rs), ClassFileIn(rs.LocationFolder), failures);
}

}  // namespace quill
