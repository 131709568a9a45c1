/*
 * Chooses the start-up window's wording, colours and layout from one date and time: the month
 * picks the colours and the arrangement, the hour picks the greeting that ends the date line.
 * Nothing is drawn here; the result is a plain structure whose defaults stay wherever a month sets
 * nothing.
 */
#include "startup/StartupWindow.h"

namespace quill {

std::string StartGreeting(int hour24) {
    if (hour24 >= 1 && hour24 <= 11) return "Good morning.";
    if (hour24 >= 12 && hour24 <= 17) return "Good afternoon.";
    if (hour24 >= 18 && hour24 <= 23) return "Good evening.";
    return "Greetings.";
}

BusyStartLook BusyStartLookFor(DateTime now) {
    BusyStartLook l;
    const int month = now.month();
    // Slot 0 is a filler so that month numbers 1 to 12 index directly; month 10 gives "#000000"
    // here.
    static const char* const kToday[13] = {"",        "#C00000", "#4D2600", "#71420F", "#C000C0", "#FE4EDF", "#C04000",
                                           "#0000FF", "#0F0FFD", "#4D2600", "#000000", "#FF8000", "#FF151C"};
    static const char* const kWelcome[13] = {"",        "#FF151C", "#4D2600", "#71420F", "#C000C0", "#FF8080", "#C04000",
                                             "#FF8000", "#008080", "#4D2600", "#FF8000", "#C04000", "#00C000"};
    l.todayColor = kToday[month];
    l.welcomeColor = kWelcome[month];
    if (month == 2) l.backColor = "#CBDDED";
    if (month == 8) l.bandColor = "#FFFF00";
    if (month == 10) {
        l.backColor = "#FFC080";
        l.blackFrameLines = true;
        l.stepColor = "#004000";
    }
    l.todayText = FormatDate(now, "dddd, mmm d, yyyy") + " - " + StartGreeting(now.hour());
    // Even months put the text left of the picture (595 against 2775 twips); odd months swap the
    // sides (4500 against 585).
    if (month % 2 == 0) {
        l.busyLine1 = "Busy! ";
        l.busyLine2 = "Checking your data files and configuration settings.";
        l.busyLeft = 595, l.pictureLeft = 2775, l.stepLeft = 60;
    } else {
        l.busyLine1 = "Very Busy! ";
        l.busyLine2 = "Checking your configuration settings and data files.";
        l.busyLeft = 4500, l.pictureLeft = 585, l.stepLeft = 3880;
    }
    return l;
}

}  // namespace quill
