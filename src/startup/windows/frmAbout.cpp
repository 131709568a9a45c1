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

    const int W = width();
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40)
                           : QApplication::windowIcon().pixmap(40, 40));
    picIcon->setToolTip(" Quillastep ");
    picIcon->setGeometry(16, 14, 44, 44);

    auto label = [&](const char* name, const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setWordWrap(true);
        return l;
    };
    lblTitle = label("lblTitle", "Quillastep", QRect(72, 14, W - 88, 30));
    QFont tf("Times New Roman");
    tf.setPointSizeF(15.75);
    tf.setBold(true);
    tf.setItalic(true);
    lblTitle->setFont(tf);
    lblTitle->setStyleSheet("color: #008000;");
    lblDescription = label("lblDescription", "Version BETA 8.10.04 [05.12.09.18:56]", QRect(72, 48, W - 88, 20));
    lblDescription->setToolTip(" This Build Released Oct 15, 2008 at 6:55 ");
    lblDescription2 = label("lblDescription2",
                            "Please, check our web site every few weeks for important information, updates, and the "
                            "latest news.\nBuild = [month.day.year.hour:minute].",
                            QRect(16, 80, W - 32, 70));

    auto link = [&](const char* name, const std::string& caption, int y, const char* tip) {
        auto* l = label(name, qs(caption), QRect(16, y, W - 32, 20));
        l->setStyleSheet("color: #0000C0; text-decoration: underline;");
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(tip);
        l->installEventFilter(this);
        return l;
    };
    lblURL1 = link("lblURL1", links_.WebSite, 164, " Click Here To Access Our Web Site ");
    lblURL2 = link("lblURL2", links_.UpdatePage, 192, " Click Here To Access Update Page ");
    lblURL3 = link("lblURL3", "Internet Support: " + links_.SupportPage, 220, " Click Here To Access Our Web Support Page ");

    Label3 = label("Label3", qs(links_.Publisher), QRect(16, height() - 100, W - 32, 48));
    Label3->installEventFilter(this);
    Label3->setCursor(Qt::PointingHandCursor);

    cmdOK = new QPushButton("Esc", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip("Close Window");
    cmdOK->setDefault(true);
    cmdOK->setGeometry(W - 96, height() - 44, 80, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

frmAbout* frmAbout::open(RunState& rs) {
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
    closed_ = true;
    rs_.Windows.reEnable("frmMainMenu");
    close();
}

void frmAbout::reject() { cmdOK_Click(); }

void frmAbout::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        rs_.Windows.reEnable("frmMainMenu");
    }
    e->accept();
}

void frmAbout::openLink(int which) {
    const std::string& address = which == 1 ? links_.WebSite : which == 2 ? links_.UpdatePage : links_.SupportPage;
    OpenWebPage(rs_, address);
    cmdOK_Click();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (watched == lblURL1) { openLink(1); return true; }
        if (watched == lblURL2) { openLink(2); return true; }
        if (watched == lblURL3 || watched == Label3) { openLink(3); return true; }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace quill
