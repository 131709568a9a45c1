#pragma once
// What windows do on purpose that the layout check would otherwise report: controls stacked one
// over another (a picker shown over the rest for a while, a caption on its coloured band) and
// grids or lists that scroll sideways, each with its reason. The one table of them, read by the
// layout check of every window and by the scenario driver's "expect whole".
#include <vector>

#include "LayoutCheck.h"

namespace quill::test {

const std::vector<LayoutAllowance>& AllowedLayout();

}  // namespace quill::test
