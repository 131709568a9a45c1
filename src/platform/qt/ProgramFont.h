#pragma once
// The program's window font. The windows are laid out in twips for the classic 8.25-point
// dialog font; a desktop left to itself picks whatever it likes (some machines a monospaced
// font), which cuts captions off. So the program sets its own font: Liberation Sans, which has
// the metrics of the font the layouts were drawn with (installed by scripts/setup.sh).
#include <QFont>

namespace quill {

inline constexpr const char* WindowFontFamily = "Liberation Sans";
inline constexpr double WindowFontPoints = 8.25;

// The window font: Liberation Sans 8.25 (Arial, then any sans-serif font, where it is missing).
QFont ProgramWindowFont();

// Makes ProgramWindowFont() the font of every window of the running QApplication. Call it once,
// right after the QApplication is made (the program, the scenario driver and the window tests).
void UseProgramWindowFont();

}  // namespace quill
