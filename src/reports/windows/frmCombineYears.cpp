#include "reports/windows/frmCombineYears.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/HelpTopics.h"
#include "core/RunState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"

namespace quill {

namespace {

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
    auto box = [this](const char* name, int x, int y, int w, int maxLen, const char* tip) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(Px(x), Px(y), Px(w), Px(315));
        e->setMaxLength(maxLen);
        e->setToolTip(tip);
        e->installEventFilter(this);
        return e;
    };
    auto label = [this](const char* name, const char* caption, int x, int y, int w) {
        auto* l = new QLabel(qs(caption), this);
        l->setObjectName(name);
        l->setGeometry(Px(x), Px(y), Px(w), Px(300));
        return l;
    };
    if (tax_) {
        lblWhatYear = label("lblWhatYear", "What Calendar Year?", 240, 240, 3000);
        txtWhatYear = box("txtWhatYear", 3360, 210, 900, 4, " Enter A Year (2001 for example) ");
    }
    lblHowMany = label("lblHowMany", tax_ ? "Tax Year Report from how many years?" : "Income Report from how many years?",
                       240, 240 + top, 3000);
    txtHowManyYears = box("txtHowManyYears", 3360, 210 + top, 900, 2, " Enter A Number Between 1 and 4 ");
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        lblYear[static_cast<std::size_t>(k)] =
            label(("lblYear(" + n + ")").c_str(), ("Year " + n + ":").c_str(), 1200, 780 + top + k * 420, 900);
        txtYear[static_cast<std::size_t>(k)] =
            box(("txtYear(" + n + ")").c_str(), 2160, 750 + top + k * 420, 1200, 7, YearTips[k]);
    }
    fraStudio = new QGroupBox(qs(tax_ ? "  What Studio(s)?  " : "<  What Studio(s) >"), this);
    fraStudio->setObjectName("fraStudio");
    fraStudio->setToolTip(" Tax Year Report For One Studio Or All Studios Combined? ");
    fraStudio->setGeometry(Px(240), Px(2520 + top), Px(4900), Px(700));
    optStudio[0] = new QRadioButton("&This Studio", fraStudio);
    optStudio[0]->setObjectName("optStudio(0)");
    optStudio[0]->setGeometry(Px(240), Px(300), Px(2000), Px(300));
    optStudio[1] = new QRadioButton("&All Studios", fraStudio);
    optStudio[1]->setObjectName("optStudio(1)");
    optStudio[1]->setGeometry(Px(2600), Px(300), Px(2000), Px(300));
    optStudio[0]->setChecked(true);
    for (QRadioButton* o : optStudio)
        connect(o, &QRadioButton::toggled, this, [this] {
            form_.setAllStudios(optStudio[1]->isChecked());
            colourStudios();
        });
    colourStudios();

    cmdOk = new QPushButton("O&k", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setToolTip(" Accept The Entries ");
    cmdOk->setGeometry(Px(240), Px(3480 + top), Px(1900), Px(500));
    connect(cmdOk, &QPushButton::clicked, this, &frmCombineYears::cmdOk_Click);
    cmdCancel = new QPushButton("&Cancel/Esc", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip(" Close Window ");
    cmdCancel->setGeometry(Px(2280), Px(3480 + top), Px(1900), Px(500));
    connect(cmdCancel, &QPushButton::clicked, this, &frmCombineYears::cmdCancel_Click);
    cmdHelp = new QPushButton("?", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setGeometry(Px(4380), Px(3480 + top), Px(600), Px(500));
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (tax_) ShowHelpTopic(rs_, 625, 651, "Calendar (Tax) Year Report");
        else ShowHelpTopic(rs_, 1990, 2013, "Combined Academic Year Report");
    });
    setTabOrder(tax_ ? txtWhatYear : txtHowManyYears, txtHowManyYears);
}

void frmCombineYears::colourStudios() {
    if (!tax_) return;
    for (QRadioButton* o : optStudio) Colour(o, QPalette::WindowText, FromBgr(o->isChecked() ? 0xC00000 : 0x800000));
}

void frmCombineYears::push() {
    const YearsFormView& v = form_.view();
    for (std::size_t k = 0; k < 4; ++k) {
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
    const auto focus = v.focus;
    form_.shown();
    if (focus == YearsFormView::CountBox) txtHowManyYears->setFocus(Qt::OtherFocusReason);
    else if (focus == YearsFormView::WhatYearBox && txtWhatYear) txtWhatYear->setFocus(Qt::OtherFocusReason);
}

bool frmCombineYears::leaveBox(QLineEdit* box) {
    if (box != entered_) return true;
    entered_ = nullptr;
    if (box == txtHowManyYears) {
        form_.setCountText(cp(box->text()));
        form_.countFocusOut();
    } else {
        for (int k = 0; k < 4; ++k)
            if (box == txtYear[static_cast<std::size_t>(k)]) {
                form_.setYearText(k + 1, cp(box->text()));
                form_.yearFocusOut(k + 1);
            }
    }
    const bool accepted = form_.view().focus == YearsFormView::NoChange;
    push();
    return accepted;
}

void frmCombineYears::enterBox(QLineEdit* box) {
    if (box == entered_) return;
    if (entered_) leaveBox(entered_);
    if (box == txtHowManyYears) {
        form_.countFocusIn();
        push();
    }
    entered_ = box;
}

bool frmCombineYears::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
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
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut && EnterMovesOn(*this, e)) return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmCombineYears::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmCombineYears::cmdOk_Click() {
    // The box being left is dealt with before the request is looked at.
    if (entered_ && !leaveBox(entered_)) return;
    if (txtWhatYear) form_.setWhatYearText(cp(txtWhatYear->text()));
    form_.ok();
    push();
}

void frmCombineYears::cmdCancel_Click() {
    if (closing_) return;
    closing_ = true;
    rs_.Windows.reEnable("frmAuditLedgers");
    hide();
    close();
}

namespace {
void OpenYearsWindow(RunState& rs, bool tax) {
    const char* name = tax ? "frmIncTaxYear" : "frmCombineYears";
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
