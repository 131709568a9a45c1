#include "startup/HelpTopics.h"

#include "startup/RunState.h"

namespace quill {

// Sets the topic only; the help window's room replaces this with the version that shows it.
__attribute__((weak)) void HelpPostingDate(RunState& st) {
    st.HelpFirstLine = 1013;
    st.HelpLastLine = 1040;
    st.HelpTitle = "Income Posting Date";
}

}  // namespace quill
