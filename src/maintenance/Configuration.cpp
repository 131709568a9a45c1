#include "maintenance/Configuration.h"

#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

std::string WithChangeHint(const std::string& stateLine) {
    return JoinLines({stateLine, "", "To Change it, click the Change Button."});
}

bool TabBarredAtLevel1(int tab) { return tab == 13 || tab == 14 || tab == 16; }

std::string AccessLevelStatusText(int accessLevel) {
    return WithChangeHint(accessLevel == 1 ? "You have Level 1 Access." : "You have Level 2 Access.");
}

}  // namespace quill
