#pragma once
// Finding a student by number or part of the name, and looking in the file of friends.
#include <string>

namespace quill {

struct RunState;

// "Find A Student": by number, or every student whose name holds the text, then the friends.
void FindStudent(RunState& s);
// Offers to look for the text in "A File of Some Friends" and shows each hit; empties the text
// when the search ends.
void FindInFileOfFriends(RunState& s, std::string& text);

}  // namespace quill
