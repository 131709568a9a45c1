#include "core/Printing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Bytes.h"
#include "common/DateTime.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "common/Text1252.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill {

namespace {

bool PrinterHasFont(const RunState& rs, const std::string& name) {
    for (const auto& f : rs.PrinterFonts)
        if (EqualsNoCase(f, name)) return true;
    return false;
}

// Takes a stored choice as the job's font, size and adjustments.
void TakeStoredChoice(RunState& rs, const FontChoiceRecord& rec) {
    rs.PrintFont = rec.trimmedFontName();
    rs.PrintFontSize = rec.FontSize;
    rs.VerticalNudge = rec.VerticalAdjustment;
    rs.HorizontalNudge = rec.HorizontalAdjustment;
}

FontChoiceRecord CurrentChoice(const RunState& rs) {
    FontChoiceRecord rec;
    rec.JobId = static_cast<std::int16_t>(rs.PrintJobId);
    rec.FontName = PadField(RTrim(rs.PrintFont), 15);
    rec.FontSize = static_cast<float>(rs.PrintFontSize);
    rec.VerticalAdjustment = static_cast<std::int16_t>(rs.VerticalNudge);
    rec.HorizontalAdjustment = static_cast<std::int16_t>(rs.HorizontalNudge);
    return rec;
}

void PrintCentred(Printer& p, const std::string& text) {
    p.setCurrentX((p.scaleWidth() - p.textWidth(text)) / 2);
    p.print(text);
}

}  // namespace

// ---- FontChoiceRecord ---------------------------------------------------------------------

template <class Self, class IO>
void FontChoiceRecord::layout(Self& rec, IO& io) {
    io.i16(rec.JobId);
    io.str(rec.FontName, 15);
    io.f32(rec.FontSize);
    io.i16(rec.VerticalAdjustment);
    io.i16(rec.HorizontalAdjustment);
}

std::string FontChoiceRecord::encode() const { return EncodeRecord(*this); }
FontChoiceRecord FontChoiceRecord::decode(std::string_view raw) { return DecodeRecord<FontChoiceRecord>(raw); }

std::string FontChoiceRecord::trimmedFontName() const { return Trim(FontName); }

std::filesystem::path FontChoiceFile(const RunState& rs) {
    return FindNoCasePath(rs.DataRoot, FontChoiceFileName);
}

// ---- number texts -------------------------------------------------------------------------

std::string PrintNumber(double v) {
    if (std::isnan(v)) return "0";
    char buf[32];
    // Single precision shows at most 7 significant digits.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

std::string SignedNumber(int v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

// ---- InitPrinter --------------------------------------------------------------------------

bool InitPrinter(RunState& rs) {
    Printer& p = rs.pf.printer;
    if (!p.hasPrinter()) {
        rs.Answer = rs.ui().message(
            JoinLines({"Quillastep has intercepted a Microsoft Windows Printer Error situation.", "",
                       "This is usually because Quillastep can not detect a default printer driver set through "
                       "Windows.  Be aware that if you do not have a default printer, then Quillastep will not be "
                       "able to print.  If you try printing, unpredictable results will occur.",
                       "", "Do you want to continue to load Quillastep?"}),
            MsgButtons::YesNo, MsgIcon::Error, "Printer Error");
        return rs.Answer != AnsNo;
    }

    rs.PrinterFonts = p.fontNames();
    if (PrinterHasFont(rs, "Courier New"))
        rs.DefaultPrintFont = "Courier New";
    else if (PrinterHasFont(rs, "Courier"))
        rs.DefaultPrintFont = "Courier";
    else
        rs.DefaultPrintFont = p.defaultFontName();
    rs.DefaultFontSize = 11;
    rs.PrintFont = rs.DefaultPrintFont;
    rs.PrintFontSize = 11;

    rs.ReceiptFont.clear();
    rs.ReceiptFontSize = 0;
    {
        RecordFile f(FontChoiceFile(rs), FontChoiceRecord::Length);
        if (f.open()) {
            rs.FontRecordCount = static_cast<int>(f.count());
            for (const auto& raw : f.readAll()) {
                auto rec = FontChoiceRecord::decode(raw);
                if (rec.JobId == 59) {
                    rs.ReceiptFont = rec.trimmedFontName();
                    rs.ReceiptFontSize = rec.FontSize;
                    rs.ReceiptIndent = rec.HorizontalAdjustment;
                    break;
                }
            }
        }
    }

    rs.PrinterCopies = p.copies();
    rs.PrinterOrientation = p.orientation();
    rs.PrinterPaperBin = p.paperBin();
    if (rs.PrinterCopies == 0) {
        rs.ui().message(JoinLines({"Your Default Printer Driver will not allow Quillastep to set",
                                   "the Number of Copies to any number other than 1."}),
                        MsgButtons::OK, MsgIcon::Information, "Printer Driver Configuration - INFORMATION");
    }
    return true;
}

// ---- questions ----------------------------------------------------------------------------

int ConfirmCopiesOrientation(RunState& rs) {
    if (rs.PrinterCopies == 0) {
        rs.Answer = AnsOK;
        return rs.Answer;
    }
    std::string text = "Quillastep will print ";
    text += rs.PrinterCopies == 1 ? std::string("One Copy") : std::to_string(rs.PrinterCopies) + " Copies";
    text += " using ";
    text += rs.PrinterOrientation == 1 ? "Portrait Orientation." : "Landscape Orientation.";
    rs.Answer = rs.ui().message(text, MsgButtons::OKCancel, MsgIcon::Information, "Printer Configuration Validation");
    return rs.Answer;
}

int AskFontSelection(RunState& rs) {
    std::string text = JoinLines({
        "Current Vertical Adjustment Factor: " + SignedNumber(rs.VerticalNudge) + ".",
        "Current Horizontal Adjustment Factor: " + SignedNumber(rs.HorizontalNudge) + ".",
        "",
        "The suggested Font & Point Size for this print job:",
        "",
        "Font:  " + rs.SuggestedFont,
        "Point: " + PrintNumber(rs.SuggestedFontSize),
        std::string(79, '-'),
        "Your current font and point size selection:",
        "",
        "Font: " + rs.PrintFont,
        "Point: " + PrintNumber(rs.PrintFontSize),
        "",
        std::string(22, ' ') + "Is this what you want?",
    });
    rs.Answer = rs.ui().message(text, MsgButtons::YesNoCancel, MsgIcon::None, "Font Selection", 2);
    if (rs.Answer == AnsNo) {
        rs.Answer = 0;
        if (rs.SharedWindows.showFonts)
            rs.SharedWindows.showFonts(rs);
        else
            rs.Answer = AnsCancel;   // no font window to choose in
    }
    return rs.Answer;
}

int ConfirmPrintFont(RunState& rs) {
    RecordFile f(FontChoiceFile(rs), FontChoiceRecord::Length);
    if (!f.open()) {
        // The choice cannot be remembered; ask as for a first use without storing.
        AskFontSelection(rs);
        return rs.Answer;
    }
    rs.FontRecordCount = static_cast<int>(f.count());
    rs.FontRecordIndex = 0;
    FontChoiceRecord found;
    {
        auto all = f.readAll();
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto rec = FontChoiceRecord::decode(all[i]);
            if (std::abs(static_cast<int>(rec.JobId)) == rs.PrintJobId) {
                rs.FontRecordIndex = static_cast<int>(i + 1);
                found = rec;
                break;
            }
        }
    }

    auto store = [&](std::int64_t recNo) { f.write(recNo, CurrentChoice(rs).encode()); };

    if (rs.FontRecordIndex > 0 && found.JobId < 0) {
        TakeStoredChoice(rs, found);
        rs.Answer = AnsYes;
        return rs.Answer;
    }

    if (rs.FontRecordIndex > 0) {
        const std::string pad(18, ' ');
        std::string text = JoinLines({
            "Suggest: " + rs.SuggestedFont + "; " + PrintNumber(rs.SuggestedFontSize) + " point.",
            "",
            "The last time you printed this operation you used",
            "the following font & fontsize:",
            "",
            pad + found.trimmedFontName() + ";  " + PrintNumber(found.FontSize) + " point",
            pad + "Vertical Adjustment: " + std::to_string(found.VerticalAdjustment),
            pad + "Horizontal Adjustment: " + std::to_string(found.HorizontalAdjustment),
            "",
            "Do you want to use that again this time?",
        });
        rs.Answer = rs.ui().message(text, MsgButtons::YesNo, MsgIcon::None, "Confirm Previous Font/Font Size");
        if (rs.Answer == AnsYes) {
            TakeStoredChoice(rs, found);
            int remind = rs.ui().message(
                JoinLines({"Do you want Quillastep to remind you about this font and font size each time",
                           "you use this print operation?", "",
                           "(If you do supress the reminder by clicking No, you can always restore it by going to",
                           "Configuration in the Quillastep Main Window, then clicking Restore Font Reminder.)"}),
                MsgButtons::YesNo, MsgIcon::None, "Previous Font/Font Size - Continue to Remind You?");
            if (remind == AnsNo) {
                FontChoiceRecord rec = found;
                rec.JobId = static_cast<std::int16_t>(-rs.PrintJobId);
                f.write(rs.FontRecordIndex, rec.encode());
            }
            rs.Answer = AnsYes;
            return rs.Answer;
        }
        AskFontSelection(rs);
        if (rs.Answer == AnsCancel) return rs.Answer;
        store(rs.FontRecordIndex);
        return rs.Answer;
    }

    // First use of this job.
    const std::int64_t newRec = rs.FontRecordCount + 1;
    AskFontSelection(rs);
    if (rs.Answer == AnsCancel) {
        rs.Answer = rs.ui().message(
            JoinLines({"You have not selected a valid font or font size.", "",
                       "Therefore, Quillastep will use your printer's default", "font and font size.", "",
                       "This may not produce an acceptable printout."}),
            MsgButtons::OKCancel, MsgIcon::Question, "Print Problem");
        if (rs.Answer == AnsOK) {
            rs.PrintFont = rs.DefaultPrintFont;
            rs.PrintFontSize = rs.DefaultFontSize;
        }
        return rs.Answer;
    }
    store(newRec);
    rs.FontRecordIndex = static_cast<int>(newRec);
    rs.FontRecordCount = static_cast<int>(f.count());
    return rs.Answer;
}

bool BeginReport(RunState& rs, int jobId, const std::string& suggestedFont, double suggestedFontSize) {
    Printer& p = rs.pf.printer;
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    rs.PrintJobId = jobId;
    if (rs.settingNumber(Setting::CopiesOrientationOff) == 0) {
        if (rs.PrinterCopies > 0) p.setCopies(rs.PrinterCopies);
        p.setOrientation(rs.PrinterOrientation);
        p.setPaperBin(rs.PrinterPaperBin);
        ConfirmCopiesOrientation(rs);
        if (rs.Answer == AnsCancel) {
            rs.ui().beep();
            return false;
        }
    }
    rs.SuggestedFont = suggestedFont;
    rs.SuggestedFontSize = suggestedFontSize;
    ConfirmPrintFont(rs);
    if (rs.Answer == AnsCancel) return false;

    if (RTrim(rs.PrintFont).empty() || rs.PrintFontSize == 0 || !PrinterHasFont(rs, RTrim(rs.PrintFont))) {
        ShowFontProblem(rs);
        rs.PrintFont = p.defaultFontName();
        rs.PrintFontSize = p.defaultFontSize();
    }
    return true;
}

// ---- the page -----------------------------------------------------------------------------

void PrintPageHeader(RunState& rs, const std::string& title) {
    Printer& p = rs.pf.printer;
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    if (rs.SharedWindows.showBusy) rs.SharedWindows.showBusy(rs);
    rs.ui().setBusy(true);

    p.setFontName(rs.DefaultPrintFont);
    p.setFontSize(rs.DefaultFontSize);
    p.setBold(true);
    p.setCurrentY(rs.VerticalNudge * 90 + 365);

    std::string location;
    if (rs.ActiveLocation >= 1 && rs.ActiveLocation < static_cast<int>(rs.LocationNames.size()))
        location = rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    PrintCentred(p, location + " * " + rs.ActiveYear);
    p.print("");

    std::string line = title.find("Roster") == std::string::npos ? "* * " + title + " * *" : title;
    PrintCentred(p, line);
    p.setBold(false);
    p.print("");
}

void PrintBoldLine(RunState& rs, const std::string& text) {
    Printer& p = rs.pf.printer;
    p.setBold(true);
    p.printAtColumn(rs.PrintColumn, text);
    p.setBold(false);
    p.print("");
}

void PrintFooterAndEnd(RunState& rs) {
    Printer& p = rs.pf.printer;
    int column = rs.HorizontalNudge < -5 ? 1 : rs.HorizontalNudge + 10;
    p.setFontName("Arial");
    p.setFontSize(9);
    p.setBold(false);
    p.print("");
    DateTime now = rs.pf.clock.now();
    p.printAtColumn(column, rs.SchoolName + rs.LocationSuffix + ", " + FormatDate(now, "Long Date") + ", " +
                                FormatDate(now, "Long Time"));
    p.endDoc();
    rs.ui().setBusy(false);
    if (rs.SharedWindows.closeBusy) rs.SharedWindows.closeBusy(rs);
}

// ---- the reminder switch ------------------------------------------------------------------

bool RestoreFontReminders(const RunState& rs) {
    auto path = FontChoiceFile(rs);
    if (!std::filesystem::exists(path)) return true;
    RecordFile f(path, FontChoiceRecord::Length);
    if (!f.open()) return false;
    auto all = f.readAll();
    bool ok = true;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto rec = FontChoiceRecord::decode(all[i]);
        if (rec.JobId < 0) {
            rec.JobId = static_cast<std::int16_t>(-rec.JobId);
            ok = f.write(static_cast<std::int64_t>(i + 1), rec.encode()) && ok;
        }
    }
    return ok;
}

}  // namespace quill
