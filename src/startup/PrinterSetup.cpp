/*
 * Shows one message box that explains where printouts go when the computer has no printer.
 */
#include "startup/PrinterSetup.h"

#include "common/Text1252.h"
#include "core/MainConfig.h"
#include "core/RunState.h"

namespace quill {

void ShowPrintoutsGoToPdf(RunState& rs) {
    // The folder is only named here, neither created nor checked. The path is built from
    // LocationFolder at each call, so it follows a change of location.
    const std::string folder = PathText(rs.LocationFolder / "Printouts");
    rs.ui().message(JoinLines({"There is no printer set up on this computer.", "",
                               "Quillastep writes every printout as a PDF file in the Printouts folder of",
                               "the active Year/Studio:", "", folder, "",
                               "and opens it with your PDF viewer, from which you can print it or keep it.", "",
                               "To print on paper, set up a printer in your computer's printer settings,",
                               "then run Printer Setup again."}),
                    MsgButtons::OK, MsgIcon::Information, "Printer Setup");
}

}  // namespace quill
