/*
 * The window seen while the program starts, driven through the StartupWindow interface: showStart,
 * then step captions and bar values, then unload. The constructor asks BusyStartLookFor once for
 * the texts, colours and positions that suit the present date and builds all controls from them,
 * so the look stays fixed for the window's life. Unloading only hides it and takes it out of the
 * shared state; the object belongs to whoever made it.
 */
#include "startup/windows/frmBusyStart.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>

#include "core/windows/ControlTable.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/RunState.h"
#include "startup/MainState.h"

namespace quill {

namespace {

QString Css(const std::string& key, const std::string& color) {
    // Without a colour there is no rule at all, so the control keeps its inherited colour instead
    // of getting a broken style.
    return color.empty() ? QString() : QString::fromStdString(key + ": " + color + ";");
}

// A small picture of a dancer's shoe ribbon: drawn, so nothing outside the program is needed.
QPixmap StartPicture(const QColor& color) {
    // The pixmap starts out undefined, so it is filled with transparency before drawing; the
    // window's colour then shows around the shapes.
    QPixmap pm(Px(1500), Px(1000));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 3));
    p.setBrush(color.lighter(170));
    p.drawEllipse(QRectF(10, pm.height() - 28, pm.width() - 20, 20));
    QPainterPath ribbon;
    ribbon.moveTo(pm.width() / 2.0, pm.height() - 24);
    // Both ends lie near the bottom middle, 6 pixels apart, and the control points sit in the
    // upper corners, which pulls the curve into a loop.
    ribbon.cubicTo(10, 10, pm.width() - 10, 10, pm.width() / 2.0 + 6, pm.height() - 24);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribbon);
    return pm;
}

}  // namespace

frmBusyStart::frmBusyStart(RunState& rs, QWidget* parent) : QDialog(parent), rs_(rs) {
    setObjectName("frmBusyStart");
    setWindowTitle(qs(BusyStartCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(6735), Px(3060));
    KeepFixedSize(*this);
    setModal(false);

    const BusyStartLook look = BusyStartLookFor(rs.pf.clock.now());
    setAutoFillBackground(true);
    // The selector names this dialog by its object name, so the background and border do not
    // spread to the labels inside it.
    setStyleSheet(QString("QDialog#frmBusyStart { background-color: %1; %2 }")
                      .arg(QString::fromStdString(look.backColor))
                      .arg(look.blackFrameLines ? "border: 1px solid black;" : ""));
    setAttribute(Qt::WA_StyledBackground);   // so the frame lines of the style are drawn too

    // The places of the busy note, the picture and the step caption are the look's.
    using K = ControlKind;
    // Not static, unlike a fixed table, since three left edges come from the look. Label1 lies
    // within the band of Label4: 250 to 950 twips down against 150 to 1050.
    const ControlRow rows[] = {
        {K::Label, "Label4", 0, 150, 6735, 900},
        {K::Label, "Label1", 0, 250, 6735, 700},
        {K::Label, "lblTodayIs", 0, 1120, 6735, 300},
        {K::Label, "Label2(1)", look.busyLeft, 1440, 2200, 870},
        {K::Label, "Picture1", look.pictureLeft, 1450, 1500, 1000},
        {K::Label, "Label3", look.stepLeft, 2355, 2800, 360},
        {K::Progress, "pbr", 0, 2785, 6730, 240},
    };
    const BuiltControls c = BuildControls(*this, rows);

    Label4 = c.get<QLabel>("Label4");
    Label4->setStyleSheet(Css("background-color", look.bandColor));

    Label1 = c.get<QLabel>("Label1");
    Label1->setText(qs(BusyStartWelcome));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSize(24);
    big.setBold(true);
    Label1->setFont(big);
    // The transparent background lets the band of Label4 show behind the welcome.
    Label1->setStyleSheet(Css("color", look.welcomeColor) + "background: transparent;");

    lblTodayIs = c.get<QLabel>("lblTodayIs");
    lblTodayIs->setText(qs(look.todayText));
    lblTodayIs->setAlignment(Qt::AlignCenter);
    lblTodayIs->setStyleSheet(Css("color", look.todayColor));

    // The busy note fills the room between the date and the step caption beside the picture.
    Label2 = c.get<QLabel>("Label2(1)");
    Label2->setText(qs(look.busyLine1 + "\n" + look.busyLine2));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FitText(*Label2);

    Picture1 = c.get<QLabel>("Picture1");
    Picture1->setPixmap(StartPicture(QColor(QString::fromStdString(look.welcomeColor))));

    Label3 = c.get<QLabel>("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label3->setStyleSheet(Css("color", look.stepColor));

    pbr = c.get<QProgressBar>("pbr");
    pbr->setTextVisible(false);
    // The starting range; the start-up steps may set another through setBarRange.
    pbr->setRange(0, 1200);
    pbr->setValue(0);

    // Centred across, 400 twips above the middle of the screen.
    PlaceCentred(*this, 400);
}

void frmBusyStart::showStart() {
    show();
    raise();
}

void frmBusyStart::setStep(const std::string& caption) {
    Label3->setText(qs(caption));
    // Fitted anew for each caption, as the captions differ in length while the label's place is
    // fixed.
    FitText(*Label3);
}

void frmBusyStart::setBarRange(int min, int max) { pbr->setRange(min, max); }

void frmBusyStart::setBarValue(int value) { pbr->setValue(value); }

void frmBusyStart::unload() {
    hide();
    // Cleared only when the shared pointer is this window, so another start-up window registered
    // there is left alone.
    if (MainData(rs_).BusyStartWindow == this) MainData(rs_).BusyStartWindow = nullptr;
}

}  // namespace quill
