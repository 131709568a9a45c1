#pragma once
// The recital's tickets without their window: the six lines of text a ticket carries (the
// fixed word "presents" stands between the first two), the copy of them kept in TICKET.DAT in
// the location folder, and the printing of numbered 3 x 5 inch tickets on laser cards (three a
// sheet) or on continuous form.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace quill {

struct RunState;

using TicketLines = std::array<std::string, 6>;   // lines 1 to 6 at [0] to [5]

inline constexpr const char* TicketFileName = "TICKET.DAT";
inline constexpr const char* DefaultVenueLine = "Lakeside Community Theatre - Harbor Hall";

// The lines a new ticket window shows: the school's name, a sample title, date, place,
// number prefix and donation.
TicketLines DefaultTicketLines(const std::string& schoolName);

// Save Copy: the six lines, each a quoted item on its own line, the file written whole.
// A double quote inside a line is kept as an apostrophe (the file form has no way to hold it).
// False when the file could not be written.
bool SaveTicketCopy(const std::filesystem::path& locationFolder, const TicketLines& lines);
// Load Copy: the lines kept (the file is made empty when missing); nothing when the file holds
// 4 bytes or fewer. A shorter file gives empty lines for the items it lacks.
std::optional<TicketLines> LoadTicketCopy(const std::filesystem::path& locationFolder);

// The column of a line centred on a ticket `width` characters wide.
int TicketCentreColumn(const std::string& text, int width);

// Prints `count` tickets numbered from `firstNumber`, then the completion message.
void PrintTickets(RunState& rs, const TicketLines& lines, bool laserCards, int count, int firstNumber);

// The window's commands, with their questions.
// "&Font Selection" (and the first step of every run): false when cancelled.
bool ConfirmTicketFont(RunState& rs);
// "&Test": four tickets numbered from the starting number, after the font and the OK box.
void TestTickets(RunState& rs, const TicketLines& lines, bool laserCards, const std::string& startingNumber);
// The print button: as many tickets as the number box says.
void PrintTicketRun(RunState& rs, const TicketLines& lines, bool laserCards, const std::string& numberOfTickets,
                    const std::string& startingNumber);
// "&Load Copy" with its message: the lines loaded, or nothing after "There is no copy saved.".
std::optional<TicketLines> LoadTicketCopyAsked(RunState& rs);

}  // namespace quill
