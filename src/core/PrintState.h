#pragma once
// The printing frame's values, shared by every report, and the hooks through which the
// GUI-free code reaches the shared small windows (busy, fonts, help) and the windows that
// opened a picker (date picker, print adjustment).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quill {

struct RunState;

// What a window that may be re-enabled by a picker registers while it is loaded.
struct OpenWindowHooks {
    using LabelSetter = std::function<void(const std::string& control, const std::string& caption, bool visible)>;
    OpenWindowHooks(std::function<void()> reEnable = {}, LabelSetter setLabel = {},
                    std::function<void(bool vista)> placeForLayout = {}, std::function<void()> putAway = {})
        : reEnable(std::move(reEnable)), setLabel(std::move(setLabel)), placeForLayout(std::move(placeForLayout)),
          putAway(std::move(putAway)) {}

    std::function<void()> reEnable;   // enable (and show) the window again
    // Sets the caption and visibility of one of its labels ("lblIncDate", "lblLabel3").
    LabelSetter setLabel;
    // Places the window's bars for the classic (false) or the Vista (true) layout of "Theme.ini".
    std::function<void(bool vista)> placeForLayout;
    // Disables and hides the window (a record display left behind when another window leads
    // to the main window).
    std::function<void()> putAway;
};

// Windows by name ("frmSRD", "frmMainMenu", ...). A window registers itself when it loads and
// unregisters when it unloads; callers that find no entry simply do nothing.
class WindowRegistry {
public:
    void add(const std::string& name, OpenWindowHooks hooks) { map_[name] = std::move(hooks); }
    void remove(const std::string& name) { map_.erase(name); }
    bool has(const std::string& name) const { return map_.count(name) != 0; }
    void reEnable(const std::string& name) const {
        auto it = map_.find(name);
        if (it != map_.end() && it->second.reEnable) it->second.reEnable();
    }
    void putAway(const std::string& name) const {
        auto it = map_.find(name);
        if (it != map_.end() && it->second.putAway) it->second.putAway();
    }
    // The main window again, alone: the record displays that opened the window now leaving go
    // away behind it, as their own "Main Window" item does.
    void backToMainWindow() const {
        putAway("frmSRD");
        putAway("frmFRD");
        reEnable("frmMainMenu");
    }
    void setLabel(const std::string& name, const std::string& control, const std::string& caption,
                  bool visible) const {
        auto it = map_.find(name);
        if (it != map_.end() && it->second.setLabel) it->second.setLabel(control, caption, visible);
    }
    void placeForLayout(const std::string& name, bool vista) const {
        auto it = map_.find(name);
        if (it != map_.end() && it->second.placeForLayout) it->second.placeForLayout(vista);
    }
private:
    std::map<std::string, OpenWindowHooks> map_;
};

// The shared windows as the GUI-free code opens them. Installed by InstallSharedWindows()
// (startup/windows/SharedWindows.h); left empty, the frame runs without them (no busy window,
// no help window, and a font choice that cannot be made counts as cancelled).
struct SharedWindowHooks {
    std::function<void(RunState&)> showBusy;    // frmBusy, non-modal
    std::function<void(RunState&)> closeBusy;
    // Its progress bar pbr: minimum, maximum, value (shows the window when it is not up).
    std::function<void(RunState&, int min, int max, int value)> busyProgress;
    std::function<void(RunState&)> showFonts;   // frmFonts, modal
    // Points the printer at the active location before a job (its "Printouts" folder for PDFs).
    std::function<void(RunState&)> preparePrinter;
    // frmHelp, modal, for HelpFirstLine..HelpLastLine / HelpTitle; top and left in twips, -1 = as it places itself
    std::function<void(RunState&, int top, int left)> showHelp;
};

struct PrintState {
    std::vector<std::string> PrinterFonts;
    std::string DefaultPrintFont = "Courier New";
    double DefaultFontSize = 11;
    std::string PrintFont = "Courier New";
    double PrintFontSize = 11;
    std::string SuggestedFont;
    double SuggestedFontSize = 0;
    int PrintJobId = 0;
    int VerticalNudge = 0;
    int HorizontalNudge = 0;
    std::string ReceiptFont;
    double ReceiptFontSize = 0;
    int ReceiptIndent = 0;
    int FontRecordCount = 0;
    int FontRecordIndex = 0;
    int PrinterCopies = 1;
    int PrinterOrientation = 1;
    int PrinterPaperBin = 0;
    std::string ReportTitle;
    std::string ReportColumns;
    int PrintColumn = 1;
    // A run printing many accounts is open (PrintRun); the user has let one of its printouts
    // that does not fit go out as it is, and is not asked again in this run.
    int PrintRunDepth = 0;
    bool RunFitAccepted = false;

    SharedWindowHooks SharedWindows;
    WindowRegistry Windows;
};

}  // namespace quill
