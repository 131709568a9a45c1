/*
 * Lets the user pick the font and size of a print job and writes them straight into RunState,
 * where the caller finds them after the modal run. The O&k button stores the choice first and
 * checks it afterwards, closing the window only when it holds. Esc puts the defaults over whatever
 * a refused choice had left there.
 */
#include "core/windows/frmFonts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/Text1252.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"

namespace quill {

frmFonts::frmFonts(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmFonts");
    setWindowTitle("Select Font & Font Size (Points)");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(6000), Px(2900));
    KeepFixedSize(*this);

    // Font and size boxes side by side, the size box ending at the right margin.
    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "", 150, 150, 600, 360, "Font:"},
        {K::Combo, "cboFonts", 780, 150, 3150, 360, "", "", 1},
        {K::Label, "", 4080, 150, 570, 360, "Size:"},
        {K::Combo, "cboFontSize", 4710, 150, 1140, 360, "", "", 2},
        {K::Label, "lblRecommended", 150, 660, 5700, 330},
        {K::Button, "lblAdjust", 150, 1050, 5700, 330},
        {K::Button, "cmdOk", 150, 2295, 1350, 420, "O&k", "", 3},
        {K::Button, "cmdEsc", 1650, 2295, 1350, 420, "Esc", "", 4},
        {K::Button, "cmdHelp", 5400, 2295, 450, 420, "?", "Help", 5},
    };
    const BuiltControls c = BuildControls(*this, rows);
    cboFonts = c.get<QComboBox>("cboFonts");
    cboFontSize = c.get<QComboBox>("cboFontSize");
    // Editable, so that a size missing from the list, such as 11, can be typed; ok() checks the
    // range.
    cboFontSize->setEditable(true);
    lblRecommended = c.get<QLabel>("lblRecommended");
    lblAdjust = c.get<QPushButton>("lblAdjust");
    lblAdjust->setFlat(true);
    lblAdjust->setStyleSheet("text-align: left;");
    cmdOk = c.get<QPushButton>("cmdOk");
    cmdEsc = c.get<QPushButton>("cmdEsc");
    cmdHelp = c.get<QPushButton>("cmdHelp");
    cmdOk->setDefault(true);

    // The printer's fonts, sorted; "Courier New" shown when the printer has it.
    QStringList fonts;
    for (const auto& f : st_.PrinterFonts) fonts << qs(f);
    fonts.sort(Qt::CaseInsensitive);
    cboFonts->addItems(fonts);
    int courier = cboFonts->findText("Courier New");
    // Without "Courier New" the first font in sorted order is shown, and with no printer fonts at
    // all the box has no selection (-1).
    cboFonts->setCurrentIndex(courier >= 0 ? courier : (fonts.isEmpty() ? -1 : 0));
    cboFontSize->addItems({"", "6", "7", "8", "8.5", "9", "10", "12"});

    // The suggestion is only displayed; neither box is set to it.
    lblRecommended->setText(
        qs("Recommend: " + st_.SuggestedFont + "; " + PrintNumber(st_.SuggestedFontSize) + " point"));
    FitText(*lblRecommended);
    lblAdjust->setText(qs("Vertical Adjustment = " + std::to_string(st_.VerticalNudge) +
                          "   Horizontal Adjustment = " + std::to_string(st_.HorizontalNudge)));

    connect(lblAdjust, &QPushButton::clicked, this, [this] {
        st_.ui().message("To adjust your printing vertically and/or horizontally, click Printer Adjustment in "
                         "GoTo in most Quillastep window menu bars",
                         MsgButtons::OK, MsgIcon::None, "Printer Adjustment");
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmFonts::ok);
    connect(cmdEsc, &QPushButton::clicked, this, &frmFonts::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(st_, 1710, 1741, "Selecting Printer Fonts and Font Sizes"); });

    PlaceCentred(*this, 1600);
}

// The dialog lives on the stack for the length of the modal run, so its results must be in st
// before it closes.
void frmFonts::run(RunState& st) {
    frmFonts w(st);
    st.ui().runModal(w);
}

void frmFonts::ok() {
    st_.PrintFont = cp(cboFonts->currentText());
    bool known = false;
    for (const auto& f : st_.PrinterFonts)
        if (f == st_.PrintFont) known = true;
    // A font the printer lacks gets size 4, below the minimum, so the one range test that follows
    // refuses a bad font as well as a bad size. A listed font with 10 passes; an unlisted one with
    // 10 becomes 4 and is refused.
    st_.PrintFontSize = known ? Val(cp(cboFontSize->currentText())) : 4;
    if (st_.PrintFontSize < 6 || st_.PrintFontSize > 14) {
        st_.ui().beep();
        st_.ui().message(" You must select a valid Font Name for your printer.\r\n\r\n"
                         "The Font Size must be between 6 and 14.",
                         MsgButtons::OK, MsgIcon::None, "Quillastep Print Format Problem");
        st_.ui().beep();
        // The window stays open for another try, with the refused values still in RunState until
        // the next O&k or Esc overwrites them.
        return;
    }
    accept();
}

void frmFonts::reject() {
    st_.PrintFont = st_.DefaultPrintFont;
    st_.PrintFontSize = st_.DefaultFontSize;
    // Set before the base class ends the modal run, so the caller can tell a cancelled choice from
    // defaults picked with O&k.
    st_.Answer = AnsCancel;
    QuillDialog::reject();
}

}  // namespace quill
