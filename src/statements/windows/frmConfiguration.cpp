/*
 * Builds a five-tab settings window from one table of control rows and hands each button's click
 * to a statement routine, whose answer, where it gives one, is written back into the box or label
 * beside the button. The five frames lie on top of one another, and current_ holds the number of
 * the visible one. The Esc button, the Esc key and the title bar's close all end in cmdEsc_Click,
 * which updates and enables the AR window before the dialog goes. The caller opens it through
 * open(), which doesn't wait for it to close.
 */
#include "statements/windows/frmConfiguration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "common/Text1252.h"
#include "statements/StatementConfiguration.h"

namespace quill {

frmConfiguration::frmConfiguration(RunState& rs, QWidget* parent) : QDialog(parent), rs_(rs) {
    setObjectName("frmConfiguration");
    setWindowTitle("Statement Configuration");
    setFixedSize(Px(7800), Px(5400));

    using K = ControlKind;
    // A row that ends in a frame's name puts its control inside that frame, so its position counts
    // from the frame's corner. Rows without one sit on the window itself and stay visible on all
    // five tabs. The frames end at 560 + 3900 = 4460, which is why lblStayInEffect and cmdEsc
    // start lower, at 4550 and 4600.
    static const ControlRow rows[] = {
        {K::Tabs, "TabStrip1", 120, 120, 7560, 400,
         "Due Date|\"Please Return . . .\" line|Previous Date/Balance|Your Return Address|Statement Date"},
        // The five tabs' frames, one shown at a time in the one place below the tabs.
        {K::Picture, "FrameAR(1)", 120, 560, 7560, 3900},
        {K::Picture, "FrameAR(2)", 120, 560, 7560, 3900},
        {K::Picture, "FrameAR(3)", 120, 560, 7560, 3900},
        {K::Picture, "FrameAR(4)", 120, 560, 7560, 3900},
        {K::Picture, "FrameAR(5)", 120, 560, 7560, 3900},
        // 1: the due date.
        {K::Label, "", 200, 200, 7000, 300, "The Current Due Date that will appear on your statements is:", "", 0, 0, "FrameAR(1)"},
        {K::TextBox, "txtDueDate", 200, 600, 2000, 330, "", "", 0, 11, "FrameAR(1)"},
        {K::Label, "", 200, 1100, 7000, 500,
         "Enter a New Due Date, or click Cancel for No Due Date (The default is No Due Date.)", "", 0, 0, "FrameAR(1)"},
        {K::Button, "cmdOkDueDate", 200, 1800, 1100, 420, "O&k", "", 0, 0, "FrameAR(1)"},
        {K::Button, "Command2", 1500, 1800, 1100, 420, "&Cancel", "", 0, 0, "FrameAR(1)"},
        // 2: the please-return line.
        {K::Label, "lblPleaseReturn1", 200, 200, 7000, 1000, "", "", 0, 0, "FrameAR(2)"},
        {K::Label, "lblPleaseReturn2", 200, 1300, 7000, 300, "", "", 0, 0, "FrameAR(2)"},
        {K::Button, "cmdYesPleaseReturn", 200, 1900, 1100, 420, "&Yes", "", 0, 0, "FrameAR(2)"},
        {K::Button, "cmdNoPleaseReturn", 1500, 1900, 1100, 420, "&No", "", 0, 0, "FrameAR(2)"},
        // 3: the previous statement's date and balance.
        {K::Label, "lblPreviousDate", 200, 100, 7200, 2000, "", "", 0, 0, "FrameAR(3)"},
        {K::Label, "lblPreviousDate3", 200, 2200, 7000, 300, "", "", 0, 0, "FrameAR(3)"},
        {K::Button, "cmdYesPreviousDate", 200, 2700, 1100, 420, "&Yes", "", 0, 0, "FrameAR(3)"},
        {K::Button, "cmdNoPreviousDate", 1500, 2700, 1100, 420, "&No", "", 0, 0, "FrameAR(3)"},
        // 4: the return address.
        {K::Label, "", 200, 200, 2200, 300, "Return Address Line 1:", "", 0, 0, "FrameAR(4)"},
        {K::TextBox, "txtReturnAddress1", 2500, 200, 4200, 330, "", " Enter Your Address OR Leave Blank For No Return Address ", 0, 0, "FrameAR(4)"},
        {K::Label, "", 200, 650, 2200, 300, "Return Address Line 2:", "", 0, 0, "FrameAR(4)"},
        {K::TextBox, "txtReturnAddress2", 2500, 650, 4200, 330, "", " Enter Your Address OR Leave Blank For No Return Address ", 0, 0, "FrameAR(4)"},
        {K::Label, "", 200, 1100, 2200, 300, "Telephone Contact:", "", 0, 0, "FrameAR(4)"},
        {K::TextBox, "txtReturnAddress3", 2500, 1100, 4200, 330, "", " Telephone Number(s) To Appear On Statements ", 0, 28, "FrameAR(4)"},
        {K::Label, "", 200, 1600, 7000, 500,
         "These will be printed on your statements.  If Line 1 is blank, nothing will be printed.", "", 0, 0, "FrameAR(4)"},
        {K::Button, "Command3", 200, 2300, 1100, 420, "O&k", " Accept & Save The Entries ", 0, 0, "FrameAR(4)"},
        // 5: the statement date.
        {K::Label, "lblStatementDate", 200, 200, 3000, 300, "Statements will be Dated:", "", 0, 0, "FrameAR(5)"},
        {K::TextBox, "txtStatementDate", 200, 600, 2000, 330, "", "", 0, 0, "FrameAR(5)"},
        {K::Button, "cmdStatementDateOK", 200, 1200, 1100, 420, "O&k", "", 0, 0, "FrameAR(5)"},
        {K::Label, "lblStayInEffect", 120, 4550, 6200, 500},
        {K::Button, "cmdEsc", 6500, 4600, 1100, 420, "Esc", "Close Window"},
    };
    const BuiltControls c = BuildControls(*this, rows);
    // findChildren also reaches the labels inside the frames, but it finds only what already
    // exists, so this must come after BuildControls. The long questions and explanations need the
    // wrapping to fit their boxes.
    for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);
    // Push buttons in a QDialog are auto-default from the start, so Enter in a text box would
    // click one of them. With this off, Enter in a box saves nothing by accident.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    TabStrip1 = c.get<QTabBar>("TabStrip1");
    // The five captions are wider than the row at the window's font: the row's font is fitted.
    FitTabs(*TabStrip1);
    // tabBarClicked counts from 0 and gives -1 for a click beside the tabs. Adding 1 yields the
    // tab numbers 1 to 5, or 0, which TabStrip1_Click turns away. The signal comes only from the
    // mouse, so the setCurrentIndex call in the handler doesn't lead back here.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) { TabStrip1_Click(i + 1); });
    // FrameAR is indexed by tab number, so FrameAR[0] stays null. Frame 1 alone starts visible, in
    // agreement with the starting value of current_.
    for (int i = 1; i <= 5; ++i) {
        FrameAR[i] = c[QString("FrameAR(%1)").arg(i)];
        FrameAR[i]->setVisible(i == 1);
    }
    txtDueDate = c.get<QLineEdit>("txtDueDate");
    lblPleaseReturn1 = c.get<QLabel>("lblPleaseReturn1");
    lblPleaseReturn1->setText(qs(PleaseReturnQuestion()));
    lblPleaseReturn2 = c.get<QLabel>("lblPleaseReturn2");
    lblPleaseReturn2->setText(qs(PleaseReturnState(rs)));
    lblPreviousDate = c.get<QLabel>("lblPreviousDate");
    lblPreviousDate->setText(qs(PreviousDateExplanation()));
    lblPreviousDate3 = c.get<QLabel>("lblPreviousDate3");
    lblPreviousDate3->setText(qs(PreviousDateState(rs)));
    txtReturnAddress1 = c.get<QLineEdit>("txtReturnAddress1");
    txtReturnAddress2 = c.get<QLineEdit>("txtReturnAddress2");
    txtReturnAddress3 = c.get<QLineEdit>("txtReturnAddress3");
    txtStatementDate = c.get<QLineEdit>("txtStatementDate");
    lblStayInEffect = c.get<QLabel>("lblStayInEffect");
    lblStayInEffect->setText(qs(StayInEffectText(1)));
    connect(c.get<QPushButton>("cmdOkDueDate"), &QPushButton::clicked, this, &frmConfiguration::cmdOkDueDate_Click);
    connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this, &frmConfiguration::Command2_Click);
    connect(c.get<QPushButton>("cmdYesPleaseReturn"), &QPushButton::clicked, this, &frmConfiguration::cmdYesPleaseReturn_Click);
    connect(c.get<QPushButton>("cmdNoPleaseReturn"), &QPushButton::clicked, this, &frmConfiguration::cmdNoPleaseReturn_Click);
    connect(c.get<QPushButton>("cmdYesPreviousDate"), &QPushButton::clicked, this, &frmConfiguration::cmdYesPreviousDate_Click);
    connect(c.get<QPushButton>("cmdNoPreviousDate"), &QPushButton::clicked, this, &frmConfiguration::cmdNoPreviousDate_Click);
    connect(c.get<QPushButton>("Command3"), &QPushButton::clicked, this, &frmConfiguration::Command3_Click);
    connect(c.get<QPushButton>("cmdStatementDateOK"), &QPushButton::clicked, this, &frmConfiguration::cmdStatementDateOK_Click);
    connect(c.get<QPushButton>("cmdEsc"), &QPushButton::clicked, this, &frmConfiguration::cmdEsc_Click);

    // The load.
    txtDueDate->setText(qs(rs.DueDate));
    // RTrim takes the trailing blanks off the stored lines; with them left in, the cursor would
    // land behind the blanks and they would be passed on again by Command3_Click.
    const ReturnAddressRecord rec = LoadReturnAddress(rs);
    txtReturnAddress1->setText(qs(RTrim(rec.Line1)));
    txtReturnAddress2->setText(qs(RTrim(rec.Line2)));
    txtReturnAddress3->setText(qs(RTrim(rec.Telephone)));
    txtStatementDate->setText(qs(Statements(rs).StatementDate));
}

// The window deletes itself when it closes, so the returned pointer must not be used after that.
frmConfiguration* frmConfiguration::open(RunState& rs) {
    auto* w = new frmConfiguration(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowModeless(w);
    return w;
}

// Going from tab 1 to tab 4 shows frame 4, hides frame 1, then sets current_ to 4 and the strip's
// index to 3. The old frame has to be hidden before current_ is overwritten, because current_ is
// what names it. A click on the current tab must return early: the same frame would be shown and
// then hidden, leaving the tab empty.
void frmConfiguration::TabStrip1_Click(int tab) {
    if (tab == current_ || tab < 1 || tab > 5) return;
    FrameAR[tab]->setVisible(true);
    FrameAR[current_]->setVisible(false);
    current_ = tab;
    // After a mouse click the strip has this index anyway; the call matters when the method is
    // called directly with a tab number.
    TabStrip1->setCurrentIndex(tab - 1);
    lblStayInEffect->setText(qs(StayInEffectText(tab)));
}

void frmConfiguration::cmdOkDueDate_Click() {
    // The box takes the text that the routine returns, which need not be what the user typed.
    txtDueDate->setText(qs(RunDialogue(AcceptDueDate(rs_, cp(txtDueDate->text())), rs_)));
}

void frmConfiguration::Command2_Click() {
    // The box is emptied before the dialogue runs, and nothing from the dialogue is written back
    // to it.
    txtDueDate->clear();
    RunDialogue(CancelDueDate(rs_), rs_);
}

void frmConfiguration::cmdYesPleaseReturn_Click() {
    lblPleaseReturn2->setText(qs(RunDialogue(SetPleaseReturnLine(rs_, true), rs_)));
}
void frmConfiguration::cmdNoPleaseReturn_Click() {
    lblPleaseReturn2->setText(qs(RunDialogue(SetPleaseReturnLine(rs_, false), rs_)));
}
// The previous-statement setting returns its text directly, with no dialogue to run, unlike the
// please-return pair above.
void frmConfiguration::cmdYesPreviousDate_Click() { lblPreviousDate3->setText(qs(SetPreviousStatementLine(rs_, true))); }
void frmConfiguration::cmdNoPreviousDate_Click() { lblPreviousDate3->setText(qs(SetPreviousStatementLine(rs_, false))); }

void frmConfiguration::Command3_Click() {
    // All three lines are saved together from what the boxes hold now. The boxes are not rewritten
    // afterwards, so they keep the text as typed.
    RunDialogue(SaveReturnAddress(rs_, cp(txtReturnAddress1->text()), cp(txtReturnAddress2->text()),
                                  cp(txtReturnAddress3->text())),
                rs_);
}

void frmConfiguration::cmdStatementDateOK_Click() {
    txtStatementDate->setText(qs(RunDialogue(AcceptStatementDate(rs_, cp(txtStatementDate->text())), rs_)));
}

void frmConfiguration::cmdEsc_Click() {
    // A second call while the window is already going down does nothing, so the AR window is
    // updated and enabled once only.
    if (closing_) return;
    closing_ = true;
    // The AR window's date label is set before that window is enabled, so the user returns to a
    // caption that already reflects a date accepted on tab 5.
    rs_.Windows.setLabel("frmAR", "lblStatementDate", StatementDateCaption(rs_), true);
    rs_.Windows.reEnable("frmAR");
    // The dialog's own closing: hidden, and deleted as it was opened to be. (Its close()
    // would come back here through reject() and be turned down.)
    QDialog::reject();
}

}  // namespace quill
