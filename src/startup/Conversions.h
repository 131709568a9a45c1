#pragma once
// One-time conversions of data kept by the previous major version: the location's student
// and transaction files, the file of friends, the e-mail address files, the EFT account file
// and the credit-card file. Each is written into temporary files and committed last (the
// file whose emptiness starts the conversion is written last of all), so a stop half way
// leaves the old data in place and the conversion still pending.
#include <string>
#include <string_view>

#include "core/NumberScramble.h"

namespace quill {

struct RunState;

enum class ConversionResult { Continue, EndProgram };

// The checks of the settings reader, in order; the first two end the program.
ConversionResult RunConversions(RunState& rs);

// Each conversion on its own (RunConversions calls them when their trigger holds).
ConversionResult ConvertYearToVersion8(RunState& rs);
ConversionResult ConvertNonStudentFile(RunState& rs);
void ConvertEMailAddressFiles(RunState& rs);
void ConvertEFTAccountFile(RunState& rs);
void ConvertCreditCardFile(RunState& rs);

// Record conversions, old bytes to new bytes.
std::string ConvertOldStudentRecord(std::string_view old530);       // -> 600 bytes
std::string ConvertOldTransactionRecord(std::string_view old230);   // -> 330 bytes
std::string ConvertOldFriendRecord(std::string_view old530);        // -> 600 bytes


}  // namespace quill
