#pragma once
// Printer setup on a computer with no printer: there is nothing to set up, since every printout
// is written as a PDF in the location's "Printouts" folder; the user is told so (instead of being
// offered a print-to-file dialog).

namespace quill {

struct RunState;

// The box "Printer Setup" (information, OK) naming the folder the printouts go to.
void ShowPrintoutsGoToPdf(RunState& rs);

}  // namespace quill
