/*
 * Shows one dialog in two shapes, the combined-years request and the calendar-year request, over a
 * YearsReportForm that holds the entries and decides what is accepted. Typed text goes to the form
 * when a box is left, the calendar year when OK is clicked, and push() then copies the form's view
 * back to the widgets, moves the focus or closes the window. eventFilter() turns focus and key
 * events into enterBox() and leaveBox(), which share entered_ so that one visit to a box is
 * checked once. Closing goes through cmdCancel_Click(), which enables the income ledger window
 * again.
 */
#include "reports/windows/frmCombineYears.h"

#include <vector>

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/ControlTable.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

// The low byte is red and the high one blue: 0xC0FFFF gives red 255, green 255, blue 192, a pale
// yellow.
QColor FromBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
const QColor DarkGreen = FromBgr(0x008000);

void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

const char* const YearTips[4] = {" Enter The First Year (2000-01 for example) ", " Enter The Second Year (2001-02 for example) ",
                                 " Enter The Third Year (FALL-01 for example) ", " Enter The Fourth Year (SUMM-01 for example) "};

}  // namespace

frmCombineYears::frmCombineYears(RunState& rs, bool taxYear, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rs_(rs),
      tax_(taxYear),
      form_(rs, taxYear) {
    // This name is also the key in rs_.Windows: the destructor removes it and OpenYearsWindow()
    // looks for it, so the three must agree.
    setObjectName(taxYear ? "frmIncTaxYear" : "frmCombineYears");
    setWindowTitle(qs((taxYear ? "Calendar (Tax Year) Income Report" : "Income Report-Combined Years") + rs.LocationSuffix));
    build();
    rs_.Windows.add(objectName().toStdString(), OpenWindowHooks{[this] {
                                                                    setEnabled(true);
                                                                    show();
                                                                },
                                                                {}});
    push();
}

frmCombineYears::~frmCombineYears() { rs_.Windows.remove(objectName().toStdString()); }

void frmCombineYears::build() {
    const int top = tax_ ? 600 : 0;
    setFixedSize(Px(5400), Px(4700 + top));
    KeepFixedSize(*this);
    // The calendar-year window asks for the year first; the rest stands `top` lower.
    using K = ControlKind;
    std::vector<ControlRow> rows;
    if (tax_) {
        rows.push_back({K::Label, "lblWhatYear", 240, 240, 3000, 300, "What Calendar Year?"});
        rows.push_back({K::TextBox, "txtWhatYear", 3360, 210, 900, 315, "", " Enter A Year (2001 for example) ", 1, 4});
    }
    rows.push_back({K::Label, "lblHowMany", 240, 240 + top, 3000, 300,
                    tax_ ? "Tax Year Report from how many years?" : "Income Report from how many years?"});
    rows.push_back({K::TextBox, "txtHowManyYears", 3360, 210 + top, 900, 315, "", " Enter A Number Between 1 and 4 ", 2, 2});
    static const char* const yearLabels[4][2] = {{"lblYear(1)", "Year 1:"}, {"lblYear(2)", "Year 2:"},
                                                 {"lblYear(3)", "Year 3:"}, {"lblYear(4)", "Year 4:"}};
    static const char* const yearBoxes[4] = {"txtYear(1)", "txtYear(2)", "txtYear(3)", "txtYear(4)"};
    for (int k = 0; k < 4; ++k) {
        rows.push_back({K::Label, yearLabels[k][0], 1200, 780 + top + k * 420, 900, 300, yearLabels[k][1]});
        // Rows are 420 apart: the box of year 3 (k = 2) is at 750 + 840 = 1590, or at 2190 in the
        // tax window.
        rows.push_back({K::TextBox, yearBoxes[k], 2160, 750 + top + k * 420, 1200, 315, "", YearTips[k], 3 + k, 7});
    }
    rows.push_back({K::Frame, "fraStudio", 240, 2520 + top, 4900, 700,
                    tax_ ? "  What Studio(s)?  " : "<  What Studio(s) >", " Tax Year Report For One Studio Or All Studios Combined? "});
    rows.push_back({K::Option, "optStudio(0)", 240, 300, 2000, 300, "&This Studio", "", 7, 0, "fraStudio"});
    rows.push_back({K::Option, "optStudio(1)", 2600, 300, 2000, 300, "&All Studios", "", 8, 0, "fraStudio"});
    rows.push_back({K::Button, "cmdOk", 240, 3480 + top, 1900, 500, "O&k", " Accept The Entries ", 9});
    rows.push_back({K::Button, "cmdCancel", 2280, 3480 + top, 1900, 500, "&Cancel/Esc", " Close Window ", 10});
    rows.push_back({K::Button, "cmdHelp", 4380, 3480 + top, 600, 500, "?", "Help", 11});
    const BuiltControls c = BuildControls(*this, rows);
    if (tax_) {
        lblWhatYear = c.get<QLabel>("lblWhatYear");
        txtWhatYear = c.get<QLineEdit>("txtWhatYear");
        txtWhatYear->installEventFilter(this);
    }
    lblHowMany = c.get<QLabel>("lblHowMany");
    txtHowManyYears = c.get<QLineEdit>("txtHowManyYears");
    txtHowManyYears->installEventFilter(this);
    for (int k = 0; k < 4; ++k) {
        lblYear[static_cast<std::size_t>(k)] = c.get<QLabel>(yearLabels[k][0]);
        txtYear[static_cast<std::size_t>(k)] = c.get<QLineEdit>(yearBoxes[k]);
        txtYear[static_cast<std::size_t>(k)]->installEventFilter(this);
    }
    fraStudio = c.get<QGroupBox>("fraStudio");
    optStudio[0] = c.get<QRadioButton>("optStudio(0)");
    optStudio[1] = c.get<QRadioButton>("optStudio(1)");
    // Checked before the handlers below are connected, so this first choice does not reach
    // setAllStudios().
    optStudio[0]->setChecked(true);
    for (QRadioButton* o : optStudio)
        connect(o, &QRadioButton::toggled, this, [this] {
            // One click toggles both buttons, so this runs twice; reading optStudio[1] instead of
            // the signal's argument gives the same answer both times.
            form_.setAllStudios(optStudio[1]->isChecked());
            colourStudios();
        });
    colourStudios();

    cmdOk = c.get<QPushButton>("cmdOk");
    connect(cmdOk, &QPushButton::clicked, this, &frmCombineYears::cmdOk_Click);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &frmCombineYears::cmdCancel_Click);
    cmdHelp = c.get<QPushButton>("cmdHelp");
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (tax_) ShowHelpTopic(rs_, 625, 651, "Calendar (Tax) Year Report");
        else ShowHelpTopic(rs_, 1990, 2013, "Combined Academic Year Report");
    });
}

void frmCombineYears::colourStudios() {
    if (!tax_) return;
    for (QRadioButton* o : optStudio) Colour(o, QPalette::WindowText, FromBgr(o->isChecked() ? 0xC00000 : 0x800000));
}

void frmCombineYears::push() {
    const YearsFormView& v = form_.view();
    for (std::size_t k = 0; k < 4; ++k) {
        // Setting the text would move the cursor, so a box that already shows it is left alone.
        if (txtYear[k]->text() != qs(v.yearTexts[k])) txtYear[k]->setText(qs(v.yearTexts[k]));
        txtYear[k]->setEnabled(v.yearEnabled[k]);
        lblYear[k]->setEnabled(v.yearEnabled[k]);
        txtYear[k]->setVisible(v.yearsVisible);
        lblYear[k]->setVisible(v.yearsVisible);
        Colour(lblYear[k], QPalette::WindowText, v.labelsGreen && v.yearEnabled[k] ? DarkGreen : QColor(Qt::black));
    }
    Colour(lblHowMany, QPalette::WindowText, v.labelsGreen ? DarkGreen : QColor(Qt::black));
    if (txtHowManyYears->text() != qs(v.countText)) txtHowManyYears->setText(qs(v.countText));
    if (v.close) {
        cmdCancel_Click();
        return;
    }
    // Copied before shown() is called, since v may refer to the form's own state. setFocus() comes
    // last because it can lead straight back here, through eventFilter() and enterBox().
    const auto focus = v.focus;
    form_.shown();
    if (focus == YearsFormView::CountBox) txtHowManyYears->setFocus(Qt::OtherFocusReason);
    else if (focus == YearsFormView::WhatYearBox && txtWhatYear) txtWhatYear->setFocus(Qt::OtherFocusReason);
}

bool frmCombineYears::leaveBox(QLineEdit* box) {
    if (box != entered_) return true;
    // Cleared first: push() below may move the focus and bring a second FocusOut for the same box,
    // which then falls out at the test above.
    entered_ = nullptr;
    if (box == txtHowManyYears) {
        form_.setCountText(cp(box->text()));
        form_.countFocusOut();
    } else {
        // The form counts years from 1, so txtYear[0] is year 1. txtWhatYear matches no box here;
        // its text is read in cmdOk_Click().
        for (int k = 0; k < 4; ++k)
            if (box == txtYear[static_cast<std::size_t>(k)]) {
                form_.setYearText(k + 1, cp(box->text()));
                form_.yearFocusOut(k + 1);
            }
    }
    // A refusal shows as a request to move the focus. It is read before push(), which calls
    // shown() on the form.
    const bool accepted = form_.view().focus == YearsFormView::NoChange;
    push();
    return accepted;
}

void frmCombineYears::enterBox(QLineEdit* box) {
    if (box == entered_) return;
    // Still set when the earlier box's FocusOut was not seen or not counted, so its entry is
    // checked now.
    if (entered_) leaveBox(entered_);
    if (box == txtHowManyYears) {
        form_.countFocusIn();
        push();
    }
    entered_ = box;
}

bool frmCombineYears::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Once closing, hide() takes the focus from the box; skipping it here keeps a cancelled entry
    // from being checked.
    if (box && !closing_) {
        // A message box taking the focus and giving it back is no new visit.
        const auto byUser = [e] {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        };
        if (e->type() == QEvent::FocusIn) {
            Colour(box, QPalette::Base, FromBgr(0xC0FFFF));
            Colour(box, QPalette::Text, Qt::red);
            if (byUser()) enterBox(box);
        } else if (e->type() == QEvent::FocusOut) {
            Colour(box, QPalette::Base, Qt::white);
            Colour(box, QPalette::Text, DarkGreen);
            if (byUser()) leaveBox(box);
        } else if (e->type() == QEvent::KeyPress && box != entered_) {
            // Typing into a box is being in it, whether or not its focus was announced.
            enterBox(box);
        }
        // Focus events must still reach the box, so they are kept from EnterMovesOn(); returning
        // true means the event goes no further.
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut && EnterMovesOn(*this, e)) return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmCombineYears::keyPressEvent(QKeyEvent* e) {
    if (!TakeEscape(*e, [this] { cmdCancel_Click(); })) QDialog::keyPressEvent(e);
}

// Clicked through its shortcut, the button can run this while a box is still being visited; a
// refused entry stops here, after leaveBox() has let push() place the focus.
void frmCombineYears::cmdOk_Click() {
    // The box being left is dealt with before the request is looked at.
    if (entered_ && !leaveBox(entered_)) return;
    if (txtWhatYear) form_.setWhatYearText(cp(txtWhatYear->text()));
    form_.ok();
    push();
}

void frmCombineYears::cmdCancel_Click() {
    if (closing_) return;
    // close() on a visible QDialog calls reject(), which leads back here; the flag ends that
    // round. Hiding first lets close() go through, as a dialog still visible after reject()
    // refuses to close.
    closing_ = true;
    rs_.Windows.reEnable("frmAuditLedgers");
    hide();
    close();
}

namespace {
void OpenYearsWindow(RunState& rs, bool tax) {
    const char* name = tax ? "frmIncTaxYear" : "frmCombineYears";
    // One window of each kind; the other kind has its own name and is not held back by this test.
    if (rs.Windows.has(name)) return;
    auto* w = new frmCombineYears(rs, tax);
    // Centred across, 500 twips above the vertical centre.
    ShowModeless(w, 500);
    w->raise();
    w->activateWindow();
}
}  // namespace

void OpenCombineYears(RunState& rs) { OpenYearsWindow(rs, false); }
void OpenIncTaxYear(RunState& rs) { OpenYearsWindow(rs, true); }

}  // namespace quill
