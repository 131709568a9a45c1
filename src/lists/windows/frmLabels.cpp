#include "lists/windows/frmLabels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Text1252.h"
#include "core/HelpTopics.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/windows/WindowHooks.h"
#include "core/windows/frmNudge.h"
#include "platform/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"

namespace quill {

namespace {
QString Q(const std::string& s) { return qs(s); }
std::string S(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

QRadioButton* Option(QWidget* parent, const char* caption, const QString& name, const char* tip, int x, int y, int w) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoExclusive(false);
    if (*tip) b->setToolTip(QString::fromUtf8(tip));
    b->setGeometry(Px(x), Px(y), Px(w), Px(300));
    return b;
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name, const char* tip, int x, int y, int w) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (*tip) b->setToolTip(QString::fromUtf8(tip));
    b->setGeometry(Px(x), Px(y), Px(w), Px(450));
    return b;
}

void Only(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
    for (QRadioButton* b : group) b->setChecked(b == chosen);
}
}  // namespace

frmLabels::frmLabels(RunState& rs) : QWidget(nullptr, Qt::Window), rs_(rs) {
    setObjectName("frmLabels");
    build();
    rs_.Windows.add("frmLabels", OpenWindowHooks{[this] {
                                                     setEnabled(true);
                                                     show();
                                                     raise();
                                                 },
                                                 {}});
}

frmLabels::~frmLabels() { rs_.Windows.remove("frmLabels"); }

void frmLabels::build() {
    setFixedSize(Px(7400), Px(6200));
    auto* mailing = new QGroupBox("     <<  Mailing Labels >>      ", this);
    mailing->setObjectName("frameMailing");
    mailing->setGeometry(Px(120), Px(120), Px(3600), Px(2500));
    const char* mailingCaptions[6] = {"NonFamily Students", "Families", "One Student", "All Students-Name, No., One Class",
                                      "From . . . [SN] To . . . [SN]", "From . . . [RN] To . . . [RN]"};
    const char* mailingTips[6] = {
        " Print A Mailing Label For All Non-Family Students ", " Print Mailing Labels For All Families ",
        " Print A Mailing Label For One Student ",
        " One Label For Each Student - Contains Name, No., And The Number Of One Class - Sorted By Class ",
        " Print Mailing Labels For Specified Student Numbers - Right-Click for Help ",
        " Print Mailing Labels For Specified Record Numbers - Right-Click for Help "};
    for (int k = 0; k < 6; ++k) {
        optMailing[k] = Option(mailing, mailingCaptions[k], QString("optMailing(%1)").arg(k), mailingTips[k], 150,
                               300 + 360 * k, 3350);
        connect(optMailing[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) mailingChosen(k);
        });
    }
    optMailing[4]->installEventFilter(this);
    optMailing[5]->installEventFilter(this);

    auto* classes = new QGroupBox("       << Class Labels >>       ", this);
    classes->setObjectName("frameClass");
    classes->setGeometry(Px(3840), Px(120), Px(3400), Px(1800));
    const char* classCaptions[4] = {"Name and Number", "Name and Address", "Name, Number, Class, Phone",
                                    "Name, Number, Class No."};
    const char* classTips[4] = {
        " Label For All Students In A Selected Class - Contains Name And Student Number ",
        " Mailing Label For All Students In A Selected Class ",
        " Label For All Students In A Selected Class - Contains Name, Student Number, The Class Number, And One Phone ",
        " Label For All Students In A Selected Class - Contains Name, Student Number, And The Class Number "};
    for (int k = 0; k < 4; ++k) {
        optClass[k] = Option(classes, classCaptions[k], QString("optClass(%1)").arg(k), classTips[k], 150, 300 + 360 * k, 3150);
        connect(optClass[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) classChosen(k);
        });
    }

    auto* sort = new QGroupBox("    << Type of Sort >>   ", this);
    sort->setObjectName("frameSort");
    sort->setToolTip(" This Is How Quillastep Will Sort The Labels ");
    sort->setGeometry(Px(3840), Px(2040), Px(3400), Px(1000));
    optSort[0] = Option(sort, "Alphabetical", "optSort(0)", "", 150, 300, 3000);
    optSort[1] = Option(sort, "Postal (Zip) Code", "optSort(1)", "", 150, 620, 3000);
    connect(optSort[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        optSort[1]->setChecked(false);
        chkCodes->setEnabled(true);
    });
    connect(optSort[1], &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        optSort[0]->setChecked(false);
        txtCodes->clear();
        txtCodes->hide();
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
    });

    auto* stock = new QGroupBox(" << Type of Labels >> ", this);
    stock->setObjectName("frameType");
    stock->setGeometry(Px(120), Px(2740), Px(3600), Px(1300));
    const char* stockTips[3] = {" For Older Dot Matrix Printers Only ", " Two Columns, 20 On A Page ",
                                " Three Columns, 30 On A Page "};
    for (int k = 0; k < 3; ++k) {
        optType[k] = Option(stock, LabelStockCaption(static_cast<LabelStock>(k)).c_str(), QString("optType(%1)").arg(k),
                            stockTips[k], 150, 300 + 320 * k, 3350);
        connect(optType[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on) return;
            Only(optType[k], {optType[0], optType[1], optType[2]});
            LabelsData(rs_).Stock = static_cast<LabelStock>(k);
        });
    }

    chkCodes = new QCheckBox("Codes", this);
    chkCodes->setObjectName("chkCodes");
    chkCodes->setToolTip(" Print Labels By Code? ");
    chkCodes->setGeometry(Px(3960), Px(3200), Px(1000), Px(300));
    txtCodes = new QLineEdit(this);
    txtCodes->setObjectName("txtCodes");
    txtCodes->setToolTip(" Enter The Code(s) ");
    txtCodes->setGeometry(Px(5000), Px(3180), Px(1200), Px(330));
    txtCodes->hide();
    txtCodes->installEventFilter(this);
    connect(chkCodes, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            txtCodes->setEnabled(true);
            txtCodes->show();
            txtCodes->setFocus();
        } else {
            txtCodes->clear();
            txtCodes->hide();
        }
    });

    frameWhatStudents = new QGroupBox(" < Students >", this);
    frameWhatStudents->setObjectName("frameWhatStudents");
    frameWhatStudents->setGeometry(Px(3840), Px(3600), Px(3400), Px(1900));
    frameWhatStudents->hide();
    auto* from = new QLabel("From:", frameWhatStudents);
    from->setObjectName("lblFromStudent");
    from->setGeometry(Px(120), Px(320), Px(600), Px(300));
    txtFromStudent = new QLineEdit(frameWhatStudents);
    txtFromStudent->setObjectName("txtFromStudent");
    txtFromStudent->setToolTip(" From What Student? ");
    txtFromStudent->setGeometry(Px(720), Px(300), Px(900), Px(330));
    auto* to = new QLabel("To:", frameWhatStudents);
    to->setObjectName("lblToStudent");
    to->setGeometry(Px(1740), Px(320), Px(500), Px(300));
    txtToStudent = new QLineEdit(frameWhatStudents);
    txtToStudent->setObjectName("txtToStudent");
    txtToStudent->setToolTip(" To What Student? ");
    txtToStudent->setGeometry(Px(2240), Px(300), Px(900), Px(330));
    for (QLineEdit* t : {txtFromStudent, txtToStudent}) {
        t->installEventFilter(this);
        t->setStyleSheet("QLineEdit { background: rgb(255,255,255); color: rgb(0,0,255); }");
    }
    Label3 = new QLabel(frameWhatStudents);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    Label3->setGeometry(Px(120), Px(700), Px(3150), Px(550));
    cmdOkWhatStudents = Button(frameWhatStudents, "O&k", "cmdOkWhatStudents", "", 120, 1320, 1400);
    cmdCancelWhatStudents = Button(frameWhatStudents, "&Cancel", "cmdCancelWhatStudents", "", 1740, 1320, 1400);
    connect(cmdOkWhatStudents, &QPushButton::clicked, this, &frmLabels::cmdOkWhatStudents_Click);
    connect(cmdCancelWhatStudents, &QPushButton::clicked, this, [this] { frameWhatStudents->hide(); });

    cmdOk = Button(this, "Ok", "cmdOk", " Print The Labels ", 120, 4200, 1100);
    cmdFonts = Button(this, "&Fonts", "cmdFonts", " Select Font & Font Size ", 1320, 4200, 1100);
    cmdNudge = Button(this, "Print &Adjust", "cmdNudge", " Adjust Printing ", 2520, 4200, 1200);
    cmdFind = Button(this, "Find", "cmdFind", " Find A Student/Student Number ", 120, 4800, 1100);
    cmdHelp = Button(this, "Help", "cmdHelp", "", 1320, 4800, 1100);
    btnEsc = Button(this, "Esc", "btnEsc", "Close Window", 2520, 4800, 1200);
    Label2 = new QLabel("Font Not Selected", this);
    Label2->setObjectName("Label2");
    Label2->setToolTip(" Click To Select Font ");
    Label2->setGeometry(Px(120), Px(5450), Px(3600), Px(300));
    Label2->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmLabels::cmdOk_Click);
    connect(cmdFonts, &QPushButton::clicked, this, &frmLabels::fonts);
    connect(cmdNudge, &QPushButton::clicked, this, [this] {
        rs_.OpenedFrom = "L";
        frmNudge::open(rs_);
        setEnabled(false);
    });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        if (const auto& find = OtherWindows(rs_).FindStudent) find(rs_);
    });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(rs_, 652, 683, "Mailing and Other Labels"); });
    connect(btnEsc, &QPushButton::clicked, this, &frmLabels::btnEsc_Click);
}

void frmLabels::load() {
    LabelsData(rs_) = LabelsState{};
    setWindowTitle(Q("Print Labels for " + rs_.ActiveYear + rs_.LocationSuffix));
    optType[1]->setChecked(true);
    optSort[0]->setChecked(true);
    PlaceCentred(*this);
    show();
}

void frmLabels::mailingChosen(int k) {
    Only(optMailing[static_cast<std::size_t>(k)],
         {optMailing[0], optMailing[1], optMailing[2], optMailing[3], optMailing[4], optMailing[5]});
    if ((k == NonFamilyStudents || k == Families) && !LabelsData(rs_).Memory.empty()) {
        rs_.ui().beep();
        rs_.ui().message("You must first print the One Student labels which are in memory.", MsgButtons::OK,
                         MsgIcon::Error, "One Student Labels");
        return;
    }
    for (QRadioButton* b : optClass) b->setChecked(false);
    for (QRadioButton* b : optSort) b->setEnabled(true);
    optSort[0]->setChecked(true);
    chkCodes->setEnabled(true);
    if (k == Families || k == OneStudent || k == OneClassEach || k == NumberRange) {
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
        txtCodes->clear();
        txtCodes->setEnabled(false);
    }
    if (k == NonFamilyStudents) txtCodes->setEnabled(true);
    if (k >= OneStudent) {
        for (QRadioButton* b : optSort) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
    if (k == NumberRange || k == RecordRange) {
        optSort[0]->setEnabled(true);
        optSort[0]->setChecked(true);
        chkCodes->setChecked(false);
        chkCodes->setEnabled(false);
    }
}

void frmLabels::classChosen(int k) {
    Only(optClass[static_cast<std::size_t>(k)], {optClass[0], optClass[1], optClass[2], optClass[3]});
    optMailing[0]->setStyleSheet("color: navy;");
    for (int m : {0, 1, 2, 3}) optMailing[static_cast<std::size_t>(m)]->setChecked(false);
    optSort[0]->setEnabled(true);
    optSort[0]->setChecked(true);
    optSort[1]->setEnabled(false);
    chkCodes->setChecked(false);
    chkCodes->setEnabled(false);
}

LabelChoice frmLabels::choice() const {
    LabelChoice c;
    for (int k = 0; k < 6; ++k)
        if (optMailing[static_cast<std::size_t>(k)]->isChecked()) c.mailing = k;
    for (int k = 0; k < 4; ++k)
        if (optClass[static_cast<std::size_t>(k)]->isChecked()) c.classOption = k;
    c.byPostalCode = optSort[1]->isChecked();
    c.codes = chkCodes->isChecked();
    c.codeText = RTrim(S(txtCodes->text()));
    return c;
}

void frmLabels::cmdOk_Click() {
    const std::string hint = RunLabelJob(rs_, choice());
    if (hint.empty()) return;
    Label3->setText(Q(hint));
    frameWhatStudents->show();
    frameWhatStudents->raise();
    txtFromStudent->setFocus();
}

void frmLabels::cmdOkWhatStudents_Click() {
    const bool byRecord = optMailing[RecordRange]->isChecked();
    const RangeOutcome r = PrintRange(rs_, byRecord, S(txtFromStudent->text()), S(txtToStudent->text()));
    if (r == RangeOutcome::ClearBoxes) {
        txtFromStudent->clear();
        txtToStudent->clear();
        txtFromStudent->setFocus();
    } else if (r == RangeOutcome::Printed || r == RangeOutcome::Stopped) {
        frameWhatStudents->hide();
    }
}

void frmLabels::fonts() {
    rs_.PrintJobId = 20;
    rs_.SuggestedFont = "Courier  or  Courier New";
    rs_.SuggestedFontSize = 10;
    if (ConfirmPrintFont(rs_, PrintJobFont{20, rs_.SuggestedFont, rs_.SuggestedFontSize}) != AnsCancel)
        Label2->setText("Font Selected!");
}

void frmLabels::btnEsc_Click() {
    if (closing_) return;
    if (PrintPendingOnLeaving(rs_)) return;
    leave();
}

void frmLabels::leave() {
    closing_ = true;
    LabelsData(rs_) = LabelsState{};
    rs_.CallerKind = "M";
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

void frmLabels::closeEvent(QCloseEvent* e) {
    if (!closing_) btnEsc_Click();
    if (!closing_) {
        e->ignore();
        return;
    }
    e->accept();
}

void frmLabels::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnEsc_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmLabels::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label2 && e->type() == QEvent::MouseButtonRelease) {
        fonts();
        return true;
    }
    if ((watched == optMailing[4] || watched == optMailing[5]) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        if (watched == optMailing[4]) ShowHelpTopic(rs_, 2014, 2034, "Mailing Labels - From . . . [SN] To . . . [SN]");
        else ShowHelpTopic(rs_, 2035, 2054, "Mailing Labels - From . . . [RN] To . . . [RN]");
        return true;
    }
    if (auto* t = qobject_cast<QLineEdit*>(watched)) {
        const bool codes = t == txtCodes;
        if (e->type() == QEvent::FocusIn) {
            t->setStyleSheet(codes ? "QLineEdit { background: rgb(128,0,0); color: rgb(255,255,255); }"
                                   : "QLineEdit { background: rgb(255,255,192); color: rgb(128,0,0); }");
        } else if (e->type() == QEvent::FocusOut) {
            t->setStyleSheet(codes ? "QLineEdit { background: rgb(255,255,255); color: rgb(0,64,0); }"
                                   : "QLineEdit { background: rgb(255,255,255); color: rgb(0,0,255); }");
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void OpenLabelsWindow(RunState& rs) {
    if (rs.Windows.has("frmLabels")) return;
    auto* w = new frmLabels(rs);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->load();
}

}  // namespace quill
