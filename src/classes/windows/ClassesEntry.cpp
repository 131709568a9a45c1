/*
 * Creates the class window over the program's students, shows it modeless, then raises and
 * activates it to take the keyboard.
 */
#include "classes/windows/ClassesEntry.h"

#include "classes/ClassStudents.h"
#include "classes/windows/frmClasses.h"
#include "core/RunState.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

void OpenClassesWindow(RunState& rs) {
    auto* w = new frmClasses(rs, StudentsOfClasses(rs));
    ShowModeless(w, 170);
    w->raise();
    w->activateWindow();
}

}  // namespace quill
