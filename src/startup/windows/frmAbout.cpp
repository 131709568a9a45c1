/*
 * Builds a modeless About window and turns clicks on four of its labels into web pages. The
 * constructor reads the addresses and the publisher from the settings in the program folder and
 * makes this window the labels' event filter, so a mouse press goes through eventFilter to
 * openLink. The button, Esc, a followed link and a plain close event all enable the main window
 * again, and closed_ keeps that to one time.
 */
#include "startup/windows/frmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/windows/ControlTable.h"
#include "core/RunState.h"

namespace quill {

frmAbout::frmAbout(RunState& rs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rs_(rs) {
    setObjectName("frmAbout");
    setWindowTitle("About Quillastep");
    setModal(false);
    setFixedSize(Px(5730), Px(5760));
    KeepFixedSize(*this);
    SetBackground(*this, QColor("#B2D28C"));
    links_ = ReadAboutSettings(rs_.ProgramFolder);

    using K = ControlKind;
    static const ControlRow rows[] = {
        {K::Label, "picIcon", 240, 210, 660, 660, "", " Quillastep "},
        {K::Label, "lblTitle", 1080, 210, 4410, 450, "Quillastep"},
        {K::Label, "lblDescription", 1080, 720, 4410, 300, "Version BETA 8.10.04 [05.12.09.18:56]",
         " This Build Released Oct 15, 2008 at 6:55 "},
        {K::Label, "lblDescription2", 240, 1200, 5250, 1050,
         "Please, check our web site every few weeks for important information, updates, and the "
         "latest news.\nBuild = [month.day.year.hour:minute]."},
        {K::Label, "lblURL1", 240, 2460, 5250, 300, "", " Click Here To Access Our Web Site "},
        {K::Label, "lblURL2", 240, 2880, 5250, 300, "", " Click Here To Access Update Page "},
        {K::Label, "lblURL3", 240, 3300, 5250, 300, "", " Click Here To Access Our Web Support Page "},
        {K::Label, "Label3", 240, 4260, 5250, 720},
        {K::Button, "cmdOK", 4290, 5100, 1200, 450, "Esc", "Close Window", 1},
    };
    const BuiltControls c = BuildControls(*this, rows);
    for (const char* name : {"lblTitle", "lblDescription", "lblDescription2", "lblURL1", "lblURL2", "lblURL3", "Label3"})
        c.get<QLabel>(name)->setWordWrap(true);
    picIcon = c.get<QLabel>("picIcon");
    // The application's own icon is used when one is set, otherwise the style's computer symbol,
    // both at 40 by 40 pixels.
    picIcon->setPixmap(QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40)
                           : QApplication::windowIcon().pixmap(40, 40));
    lblTitle = c.get<QLabel>("lblTitle");
    QFont tf("Times New Roman");
    tf.setPointSizeF(15.75);
    tf.setBold(true);
    tf.setItalic(true);
    lblTitle->setFont(tf);
    lblTitle->setStyleSheet("color: #008000;");
    lblDescription = c.get<QLabel>("lblDescription");
    lblDescription2 = c.get<QLabel>("lblDescription2");

    auto link = [&](const char* name, const std::string& caption) {
        auto* l = c.get<QLabel>(name);
        l->setText(qs(caption));
        l->setStyleSheet("color: #0000C0; text-decoration: underline;");
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse presses are caught by the window's event
        // filter instead.
        l->installEventFilter(this);
        return l;
    };
    lblURL1 = link("lblURL1", links_.WebSite);
    lblURL2 = link("lblURL2", links_.UpdatePage);
    lblURL3 = link("lblURL3", "Internet Support: " + links_.SupportPage);

    Label3 = c.get<QLabel>("Label3");
    Label3->setText(qs(links_.Publisher));
    Label3->installEventFilter(this);
    Label3->setCursor(Qt::PointingHandCursor);

    cmdOK = c.get<QPushButton>("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

frmAbout* frmAbout::open(RunState& rs) {
    // The main window must be disabled by the caller beforehand; this method only builds and
    // shows, while closing does the enabling.
    auto* w = new frmAbout(rs);
    // The load's support-hours box comes before the window is on screen; the window is then
    // shown on top and active, never left behind the main window it disabled.
    CheckSupportHours(rs);
    ShowModeless(w, 102);
    w->raise();
    w->activateWindow();
    return w;
}

void frmAbout::cmdOK_Click() {
    if (closed_) return;
    // Set before close(), because close() runs closeEvent, which would otherwise enable the main
    // window a second time.
    closed_ = true;
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

// Esc arrives here through QDialog, whose own handling knows nothing of the disabled main window,
// so it takes the button's path.
void frmAbout::reject() { cmdOK_Click(); }

void frmAbout::closeEvent(QCloseEvent* e) {
    // Still unset when the close did not come from cmdOK_Click, for example when the window system
    // asked for it.
    if (!closed_) {
        closed_ = true;
        rs_.Windows.reEnable("frmMainMenu");
    }
    e->accept();
}

void frmAbout::openLink(int which) {
    // Any number other than 1 and 2 gives the support page. The reference points into links_, a
    // member of this window, so the page is opened before the window closes.
    const std::string& address = which == 1 ? links_.WebSite : which == 2 ? links_.UpdatePage : links_.SupportPage;
    OpenWebPage(rs_, address);
    cmdOK_Click();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
    // A press on a link is used up here; every other event goes on to QDialog.
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == lblURL1) { openLink(1); return true; }
        if (watched == lblURL2) { openLink(2); return true; }
        if (watched == lblURL3 || watched == Label3) { openLink(3); return true; }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace quill
