/*
 * The weekly schedule of one studio is built as seven day columns over the time slots of
 * CALENDAR.DAT, then printed on two pages. The slots must be read first, because their keys decide
 * which row a class starts and ends in and their labels frame each printed line. Building the grid
 * touches no printer; printing reads the classes afresh, builds the grid once and sends its upper
 * and lower rows to separate pages. Problems with the calendar file come back as an outcome that
 * can be turned into a message.
 */
#include "classes/WeeklySchedule.h"

#include <cstdio>

#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

// The first half of the items are keys and the second half labels, paired by position; anything
// beyond them is ignored. Slots are filled only on Read, so a missing or short file leaves both
// lists empty. The count is optional and may be null.
CalendarOutcome ReadCalendarSlots(const std::filesystem::path& dataRoot, CalendarSlots& slots, int* itemsFound) {
    slots = {};
    if (itemsFound) *itemsFound = 0;
    const auto path = FindNoCasePath(dataRoot, CalendarFileName);
    bool ok = false;
    QuotedReader in = QuotedReader::fromFile(path, &ok);
    if (!ok) return CalendarOutcome::Missing;
    std::vector<std::string> items;
    // Keys are compared trimmed; labels are printed as stored.
    while (items.size() < 2 * ScheduleRows && !in.atEnd())
        items.push_back(items.size() < ScheduleRows ? Trim(in.next()) : in.next());
    if (itemsFound) *itemsFound = static_cast<int>(items.size());
    if (items.size() < 2 * ScheduleRows) return CalendarOutcome::Short;
    slots.keys.assign(items.begin(), items.begin() + ScheduleRows);
    slots.labels.assign(items.begin() + ScheduleRows, items.end());
    return CalendarOutcome::Read;
}

std::string CalendarProblemText(CalendarOutcome outcome, const std::filesystem::path& dataRoot, int itemsFound) {
    const std::string folder = dataRoot.string();
    // Every outcome other than Missing gets the damaged-file text, so call this only after a
    // failed read. The item count matters only there.
    if (outcome == CalendarOutcome::Missing)
        return JoinLines({"Quillastep can not print the Weekly Schedule: the file CALENDAR.DAT is missing from",
                          folder + ".", "",
                          "Copy CALENDAR.DAT from the Quillastep program folder into that folder, then try again."});
    return JoinLines({"Quillastep can not print the Weekly Schedule: the file CALENDAR.DAT in",
                      folder + " is damaged.", "",
                      "It holds " + std::to_string(itemsFound) + " of the 192 time slots it needs.  Copy "
                      "CALENDAR.DAT from the Quillastep program folder into that folder, then try again."});
}

// Turns the end of a class time into a slot key: two digits of 24-hour time plus the first minute
// digit. The letter before the dash belongs to the start, so the end's half of the day is
// inferred: "9:00A-1:30" has a start hour above the end hour, so 1 becomes 13 and the key is
// "133"; "4:30P-5:15" gives "171". Without a dash, or without a colon and a digit after it, the
// key is empty.
std::string TimeToSlotKey(std::string_view classTime) {
    const std::string t = Trim(classTime);
    const auto dash = t.find('-');
    if (dash == std::string::npos || dash == 0) return {};
    const std::string end = t.substr(dash + 1);
    const auto colon = end.find(':');
    if (colon == std::string::npos || colon + 1 >= end.size()) return {};
    int hour = static_cast<int>(Val(end));
    const char before = t[dash - 1];
    const int startHour = static_cast<int>(Val(t));
    if (before == 'A' && startHour > hour) hour += 12;
    else if (before == 'P' && hour != 12) hour += 12;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", hour % 100);
    return std::string(buf) + end[colon + 1];
}

const std::string& ScheduleFiller() {
    // Twelve bytes (3+1+4+1+3), the same width as a blank cell, so the day columns stay aligned.
    static const std::string f = std::string("   ") + '\xA8' + "    " + '\xA8' + "   ";
    return f;
}

ScheduleGrid BuildWeeklySchedule(const std::vector<ClassRecord>& classes, const CalendarSlots& slots,
                                 std::string roomCode) {
    ScheduleGrid grid;
    for (auto& day : grid) day.assign(ScheduleRows, std::string(12, ' '));
    // Rooms are matched on the last two characters of the nine-wide stored field. "Studio 1" is
    // padded to end in "1 " and "Studio 12" ends in "12", so code "1" needs its blank to pick the
    // first and not the second. An empty or longer code returns the blank grid.
    if (roomCode.size() == 1) roomCode += ' ';
    if (roomCode.empty() || roomCode.size() > 2) return grid;
    const int rows = std::min<int>(ScheduleRows, static_cast<int>(slots.keys.size()));
    auto rowOf = [&](const std::string& key, int from) {
        for (int r = from; r < rows; ++r)
            if (slots.keys[static_cast<std::size_t>(r)] == key) return r;
        return -1;
    };
    for (const ClassRecord& c : classes) {
        const std::string room = PadField(c.Room, 9);   // as stored
        if (c.isDeleted() || room.compare(room.size() - roomCode.size(), roomCode.size(), roomCode) != 0) continue;
        // The sort key gives both coordinates: its leading number is the weekday, 1 to 7, and its
        // last three characters are the key of the starting row. A class that fits no day or no
        // row is left out.
        const int day = static_cast<int>(Val(c.SortKey));
        if (day < 1 || day > 7 || c.SortKey.size() < 3) continue;
        const int start = rowOf(c.SortKey.substr(c.SortKey.size() - 3), 0);
        if (start < 0) continue;
        auto& column = grid[static_cast<std::size_t>(day - 1)];
        column[static_cast<std::size_t>(start)] = PadField(c.Description.substr(0, 12), 12);
        // A class starting in the last row has no row for its teacher.
        if (start + 1 < rows) column[static_cast<std::size_t>(start + 1)] = PadField(c.Teacher.substr(0, 12), 12);
        const std::string endKey = TimeToSlotKey(c.ClassTime);
        // A class ending at its own row or the next has no rows left to fill. The loop below
        // starts two rows down, so without this test it would already be past the end key and fill
        // on to the bottom.
        if (endKey == slots.keys[static_cast<std::size_t>(start)] ||
            (start + 1 < rows && endKey == slots.keys[static_cast<std::size_t>(start + 1)]))
            continue;
        // The end row itself stays free for a class that begins when this one ends.
        for (int r = start + 2; r < rows && slots.keys[static_cast<std::size_t>(r)] != endKey; ++r)
            column[static_cast<std::size_t>(r)] = ScheduleFiller();
    }
    return grid;
}

namespace {

void PrintSchedulePage(RunState& rs, const CalendarSlots& slots, const ScheduleGrid& grid, const std::string& room,
                       int page) {
    Printer& p = rs.pf.printer;
    std::string location;
    // A location outside the list prints with an empty name instead of indexing past the end.
    if (rs.ActiveLocation >= 1 && rs.ActiveLocation < static_cast<int>(rs.LocationNames.size()))
        location = rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    p.setCurrentY(rs.VerticalNudge * 90 + 365);
    p.setCurrentX(rs.HorizontalNudge * 20 + 1530);
    p.setUnderline(true);
    p.print(location + ", Studio " + room, false);
    p.printAtColumn(89, rs.ActiveYear + " Weekly Schedule - Page " + std::to_string(page));
    p.setUnderline(false);
    p.print("");
    p.print("");
    p.setCurrentX(rs.HorizontalNudge * 20 + 450);
    p.print(page == 1 ? "8AM - 5PM       MONDAY" : "5PM - 12AM      MONDAY", false);
    const std::pair<int, const char*> days[] = {{36, "TUESDAY"}, {51, "WEDNESDAY"}, {66, "THURSDAY"},
                                                {82, "FRIDAY"},  {96, "SATURDAY"},  {112, "SUNDAY"}};
    for (std::size_t i = 0; i < std::size(days); ++i)
        p.printAtColumn(days[i].first, days[i].second, i + 1 == std::size(days));
    p.print("");
    // Page 1 takes rows 0 to 53 and page 2 the rest, matching the hours in the two headings; no
    // row is repeated or dropped.
    const int first = page == 1 ? 0 : 54;
    const int last = page == 1 ? 54 : ScheduleRows;
    for (int r = first; r < last; ++r) {
        const auto row = static_cast<std::size_t>(r);
        std::string line = slots.labels[row];
        for (const auto& day : grid) line += " | " + day[row];
        line += " | " + slots.labels[row];
        p.setCurrentX(rs.HorizontalNudge * 20 + 900);
        p.print(line);
    }
}

}  // namespace

bool PrintWeeklySchedule(RunState& rs, const CalendarSlots& slots, const std::string& roomCode) {
    // The page printing indexes labels without checking, so incomplete slots are turned away
    // before any question is asked.
    if (slots.keys.size() < ScheduleRows || slots.labels.size() < ScheduleRows) return false;
    // The grid is about 8.9 inches wide at its 8-point font: only a landscape page holds all seven
    // days, so this report asks for landscape (the user's orientation is kept for the others).
    const int userOrientation = rs.PrinterOrientation;
    // Orientation is switched only around BeginReport and restored before its result is looked at,
    // so a cancelled report doesn't leave landscape behind either.
    rs.PrinterOrientation = 2;
    const bool begun = BeginReport(rs, 6, "Courier New  or  Condensed", 8);
    rs.PrinterOrientation = userOrientation;
    if (!begun) {
        rs.Answer = AnsCancel;
        return false;
    }
    std::string room = roomCode;
    if (room.size() == 1) room += ' ';
    // The class file is read only once the report has really begun, and both pages show this one
    // grid.
    const ScheduleGrid grid = BuildWeeklySchedule(ReadAllClasses(rs), slots, room);

    Printer& p = rs.pf.printer;
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    p.setFontName(rs.PrintFont);
    p.setFontSize(rs.PrintFontSize);
    p.setBold(false);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);
    PrintSchedulePage(rs, slots, grid, room, 1);
    p.newPage();
    PrintSchedulePage(rs, slots, grid, room, 2);
    p.print("");
    PrintFooterAndEnd(rs);
    return true;
}

}  // namespace quill
