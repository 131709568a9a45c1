#pragma once
// The start-up window as the start-up sequence drives it (frmBusyStart is the real one), and
// its look, which changes with the month and the hour.
#include <string>

#include "common/DateTime.h"

namespace quill {

class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    virtual void showStart() = 0;                          // shown, not modal
    virtual void setStep(const std::string& caption) = 0;  // Label3
    virtual void setBarRange(int min, int max) = 0;        // pbr Min, Max
    virtual void setBarValue(int value) = 0;               // pbr Value
    virtual void unload() = 0;                             // the main window's load closes it
};

// Colours as #RRGGBB ("" = the window's own).
struct BusyStartLook {
    std::string backColor = "#B2D28C";
    std::string todayColor;          // lblTodayIs
    std::string welcomeColor;        // Label1
    std::string bandColor = "#EBE4B3";   // Label4
    std::string stepColor;           // Label3 ("" = black)
    bool blackFrameLines = false;
    std::string todayText;           // lblTodayIs
    std::string busyLine1, busyLine2; // Label2(1)
    // Left positions in twips: Label2(1), Picture1, Label3.
    int busyLeft = 595, pictureLeft = 2775, stepLeft = 60;
};

// "Good morning." from 1 to 11 o'clock, "Good afternoon." 12 to 17, "Good evening." 18 to 23,
// "Greetings." from midnight to 1 o'clock.
std::string StartGreeting(int hour24);
BusyStartLook BusyStartLookFor(DateTime now);

inline constexpr const char* BusyStartCaption = " Starting Quillastep";
inline constexpr const char* BusyStartWelcome = "Welcome to Quillastep!";

}  // namespace quill
