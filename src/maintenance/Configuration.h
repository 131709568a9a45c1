#pragma once
// The settings the configuration window changes, each changed in memory and saved at once
// (WriteMainConfig), with the texts its tabs show.
#include <string>

namespace quill {

struct RunState;

// The hint below the state line of the Apportion, Receipt, Family Share, Passwords and Class
// List tabs: a blank line, then "To Change it, click the Change Button.".
std::string WithChangeHint(const std::string& stateLine);

// The tabs a level-1 user may not open: E-Mail (13), EFT/Credit Card (14), Tuition Scale 1 (16).
bool TabBarredAtLevel1(int tab);

// "You have Level 1 Access." or "You have Level 2 Access." with the hint.
std::string AccessLevelStatusText(int accessLevel);

}  // namespace quill
