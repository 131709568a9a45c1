#pragma once
// Names as the program stores them ("Last, First") and shows them.
#include <string>
#include <string_view>

namespace quill {

// "Last, First" as "First Last" (blanks after the comma skipped); a name without a comma is
// returned unchanged.
std::string FirstNameFirst(std::string_view name);

}  // namespace quill
