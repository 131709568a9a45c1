#include "startup/windows/MainWindowEntry.h"

#include "startup/RunState.h"

namespace quill {

void ShowMainWindow(RunState& rs) {
    (void)rs;
}

}  // namespace quill
