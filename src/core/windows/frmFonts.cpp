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

namespace quill {

frmFonts::frmFonts(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmFonts");
    setWindowTitle("Select Font & Font Size (Points)");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(6000), Px(2900));
    KeepFixedSize(*this);

    // Font and size boxes side by side, the size box ending at the right margin.
    auto* l1 = new QLabel("Font:", this);
    l1->setGeometry(10, 10, 40, 24);
    cboFonts = new QComboBox(this);
    cboFonts->setObjectName("cboFonts");
    cboFonts->setGeometry(52, 10, 210, 24);
    auto* l2 = new QLabel("Size:", this);
    l2->setGeometry(272, 10, 38, 24);
    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName("cboFontSize");
    cboFontSize->setEditable(true);
    cboFontSize->setGeometry(width() - 10 - 76, 10, 76, 24);
    lblRecommended = new QLabel(this);
    lblRecommended->setObjectName("lblRecommended");
    lblRecommended->setGeometry(10, 44, width() - 20, 22);
    lblAdjust = new QPushButton(this);
    lblAdjust->setObjectName("lblAdjust");
    lblAdjust->setFlat(true);
    lblAdjust->setStyleSheet("text-align: left;");
    lblAdjust->setGeometry(10, 70, width() - 20, 22);
    cmdOk = new QPushButton("O&k", this);
    cmdOk->setObjectName("cmdOk");
    cmdEsc = new QPushButton("Esc", this);
    cmdEsc->setObjectName("cmdEsc");
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdOk->setGeometry(10, height() - 40, 90, 28);
    cmdEsc->setGeometry(110, height() - 40, 90, 28);
    cmdHelp->setGeometry(width() - 40, height() - 40, 30, 28);
    cmdOk->setDefault(true);

    // The printer's fonts, sorted; "Courier New" shown when the printer has it.
    QStringList fonts;
    for (const auto& f : st_.PrinterFonts) fonts << qs(f);
    fonts.sort(Qt::CaseInsensitive);
    cboFonts->addItems(fonts);
    int courier = cboFonts->findText("Courier New");
    cboFonts->setCurrentIndex(courier >= 0 ? courier : (fonts.isEmpty() ? -1 : 0));
    cboFontSize->addItems({"", "6", "7", "8", "8.5", "9", "10", "12"});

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

void frmFonts::run(RunState& st) {
    frmFonts w(st);
    st.ui().runModal(w);
}

void frmFonts::ok() {
    st_.PrintFont = cp(cboFonts->currentText());
    bool known = false;
    for (const auto& f : st_.PrinterFonts)
        if (f == st_.PrintFont) known = true;
    st_.PrintFontSize = known ? Val(cp(cboFontSize->currentText())) : 4;
    if (st_.PrintFontSize < 6 || st_.PrintFontSize > 14) {
        st_.ui().beep();
        st_.ui().message(" You must select a valid Font Name for your printer.\r\n\r\n"
                         "The Font Size must be between 6 and 14.",
                         MsgButtons::OK, MsgIcon::None, "Quillastep Print Format Problem");
        st_.ui().beep();
        return;
    }
    accept();
}

void frmFonts::reject() {
    st_.PrintFont = st_.DefaultPrintFont;
    st_.PrintFontSize = st_.DefaultFontSize;
    st_.Answer = AnsCancel;
    QuillDialog::reject();
}

}  // namespace quill
