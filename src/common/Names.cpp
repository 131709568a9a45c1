/*
 * Turns a stored name round at its first comma, so "Last, First, Jr" comes out as "First, Jr
 * Last".
 */
#include "common/Names.h"

namespace quill {

std::string FirstNameFirst(std::string_view name) {
    std::size_t comma = name.find(',');
    if (comma == std::string_view::npos) return std::string(name);
    std::size_t first = comma + 1;
    while (first < name.size() && name[first] == ' ') ++first;
    return std::string(name.substr(first)) + " " + std::string(name.substr(0, comma));
}

}  // namespace quill
