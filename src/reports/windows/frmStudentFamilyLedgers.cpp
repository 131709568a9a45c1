/*
 * Opens a small window where a class is typed and hands it to PrintClassLedgers(), with the font
 * chosen through ChooseClassLedgersFont(). The window keeps no report state of its own: it passes
 * the text on and stays open for another class. Its ways out, the Esc button or key and the title
 * bar's close, share closing_, so the income ledger window is enabled again just once.
 */
#include "reports/windows/frmStudentFamilyLedgers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "core/windows/ControlTable.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "reports/ClassLedgers.h"

namespace quill {

frmStudentFamilyLedgers::frmStudentFamilyLedgers(RunState& rs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      rs_(rs) {
    setObjectName("frmStudentFamilyLedgers");
    setWindowTitle("Print Student/Family Ledgers");
    setFixedSize(Px(6600), Px(4300));
    KeepFixedSize(*this);

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "lblLabel1", 240, 260, 1700, 330, "Ledgers for Class:"},
        {K::TextBox, "txtClass", 2000, 240, 800, 360, "", "", 1},
        {K::Button, "cmdFontSelection", 3100, 220, 1700, 400, "&Font Selection", "", 2},
        {K::Button, "cmdPrint", 5000, 180, 600, 480, "", "Print", 3},
        {K::Button, "CancelButton", 5700, 220, 700, 400, "Esc", "", 4},
        {K::List, "lstPrint", 0, 0, 0, 0},
        {K::Label, "lblHelp", 240, 900, 6200, 3200},
    };
    const BuiltControls c = BuildControls(*this, rows);
    lblLabel1 = c.get<QLabel>("lblLabel1");
    txtClass = c.get<QLineEdit>("txtClass");
    cmdFontSelection = c.get<QPushButton>("cmdFontSelection");
    connect(cmdFontSelection, &QPushButton::clicked, this, &frmStudentFamilyLedgers::cmdFontSelection_Click);
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(cmdPrint, &QPushButton::clicked, this, &frmStudentFamilyLedgers::cmdPrint_Click);
    CancelButton = c.get<QPushButton>("CancelButton");
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &frmStudentFamilyLedgers::CancelButton_Click);
    // The sorted lines of a printout, never shown.
    lstPrint = c.get<QListWidget>("lstPrint");
    lstPrint->setSortingEnabled(true);
    lstPrint->hide();
    lblHelp = c.get<QLabel>("lblHelp");
    lblHelp->setText(qs(ClassLedgersHelpText()));
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EnterPressesFocusedButton(*this);

    // The hook captures this window, so the destructor must remove the entry; left behind, it
    // would call into a destroyed object.
    rs_.Windows.add("frmStudentFamilyLedgers", OpenWindowHooks{[this] {
                                                                   setEnabled(true);
                                                                   show();
                                                                   raise();
                                                               },
                                                               {}});
}

frmStudentFamilyLedgers::~frmStudentFamilyLedgers() { rs_.Windows.remove("frmStudentFamilyLedgers"); }

void frmStudentFamilyLedgers::cmdFontSelection_Click() { ChooseClassLedgersFont(rs_); }

void frmStudentFamilyLedgers::cmdPrint_Click() {
    PrintClassLedgers(rs_, cp(txtClass->text()));
    // Back to the box so that the next class can be typed at once; a mouse click leaves the focus
    // on the Print button.
    txtClass->setFocus();
}

void frmStudentFamilyLedgers::CancelButton_Click() {
    if (closing_) return;
    // Set before close(), whose closeEvent() would otherwise enable the ledger window a second
    // time.
    closing_ = true;
    rs_.Windows.reEnable("frmAuditLedgers");
    close();
}

void frmStudentFamilyLedgers::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { CancelButton_Click(); })) QWidget::keyPressEvent(e);
}

void frmStudentFamilyLedgers::closeEvent(QCloseEvent* e) {
    // True when the close did not come from CancelButton_Click(), as with the title bar's button;
    // the ledger window is then enabled here, as it would stay disabled otherwise.
    if (!closing_) {
        closing_ = true;
        rs_.Windows.reEnable("frmAuditLedgers");
    }
    QWidget::closeEvent(e);
}

void OpenStudentFamilyLedgers(RunState& rs) {
    // A second request does nothing while the window is registered, that is, from its constructor
    // to its destructor.
    if (rs.Windows.has("frmStudentFamilyLedgers")) return;
    auto* w = new frmStudentFamilyLedgers(rs);
    // Centred across, 1000 twips above the vertical centre.
    ShowModeless(w, 1000);
    w->txtClass->setFocus();
}

}  // namespace quill
