/*
 * Reads a configuration value as a number; an index outside ConfigValues gives 0.
 */
#include "startup/state/ConfigState.h"

#include "common/Text1252.h"

namespace quill {

double ConfigState::configNumber(int i) const {
    if (i < 0 || i >= static_cast<int>(ConfigValues.size())) return 0;
    return Val(ConfigValues[static_cast<std::size_t>(i)]);
}

}  // namespace quill
