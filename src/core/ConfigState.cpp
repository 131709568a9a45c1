/*
 * Parses the setting's stored text on every call; blank gives 0.
 */
#include "core/ConfigState.h"

#include "common/Text1252.h"

namespace quill {

double ConfigState::settingNumber(Setting which) const { return Val(setting(which)); }

}  // namespace quill
