/*
 * Shows one help topic in a list and closes on almost any input. The caller sets the topic in
 * RunState first; run() then builds the window, has load() size it, fill it and centre it, and
 * lets placeAt() shift it before the modal run starts.
 */
#include "core/windows/frmHelp.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "platform/qt/WindowRules.h"
#include "core/HelpTopics.h"
#include "core/RunState.h"

namespace quill {

namespace {
constexpr int kHeight = 6300;   // twips
}  // namespace

frmHelp::frmHelp(RunState& st, QWidget* parent) : QuillDialog(parent), st_(st) {
    setObjectName("frmHelp");
    KeepFixedSize(*this);
    setWindowTitle("Quillastep Version 8.1 Help");

    Label1 = new QLabel("Quillastep Help Window", this);
    Label1->setObjectName("Label1");
    QFont hf = Label1->font();
    hf.setBold(true);
    Label1->setFont(hf);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setFont(hf);
    Label2->setWordWrap(true);
    lstHelp = new QListWidget(this);
    lstHelp->setObjectName("lstHelp");
    // With the focus in the list, keys would go to the list and move its selection; the filter
    // sees them first and closes the window. A single click in the list is left alone, so the user
    // can still scroll.
    lstHelp->installEventFilter(this);
    connect(lstHelp, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    Image1 = new QToolButton(this);   // the lamp
    Image1->setObjectName("Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Image1->setIconSize(QSize(28, 28));
    Image1->setAutoRaise(true);
    Image1->setToolTip(" Press Any Key To Close This Help Window or Click Here To Turn Off The Light ");
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &QToolButton::clicked, this, [this] { accept(); });
}

bool frmHelp::load() {
    // Placed at run time, not from a table: the window takes one of two widths by its topic, and
    // the list moves down under a title that needs a second line.
    const bool wide = st_.HelpFirstLine == 2747 || st_.HelpFirstLine == 3223;
    // The list is centred in the window: 6090 - 5790 leaves 300 twips, so 150 on each side.
    const int w = wide ? 6750 : 6090, lw = wide ? 6435 : 5790;
    setFixedSize(Px(w), Px(kHeight));
    const int left = (Px(w) - Px(lw)) / 2;
    Image1->setGeometry(left, 6, 32, 32);
    Label1->setGeometry(left + 40, 6, Px(lw) - 40, 18);
    Label2->setGeometry(left + 40, 24, Px(lw) - 40, 18);
    lstHelp->setGeometry(left, 48, Px(lw), height() - 48 - 10);

    auto lines = LoadHelpLines(st_);
    // Leaves before the title and the placing are done; run() then drops the window without
    // showing it.
    if (!lines) return false;
    for (const auto& l : *lines) lstHelp->addItem(qs(l));
    Label2->setText(qs(st_.HelpTitle));
    // A long title is set smaller; one still too long takes a second line, and the list moves down.
    FitText(*Label2, 8);
    // Measured after FitText(), because the height needed depends on the font it settled on. If 34
    // pixels are needed, the label runs from 24 to 57, the list starts at 63, and its height
    // shrinks to keep the 10 pixel margin below.
    if (const int need = Label2->heightForWidth(Label2->width()); need > Label2->height()) {
        Label2->resize(Label2->width(), need);
        const int top = Label2->geometry().bottom() + 6;
        lstHelp->setGeometry(lstHelp->x(), top, lstHelp->width(), height() - top - 10);
    }
    // rfind() from position 0 is a prefix test: a title with these words further on gets no tip.
    if (st_.HelpTitle.rfind("About to Post to ", 0) == 0)
        Label2->setToolTip(" See Page 6-9 For A Discussion Of Balance Status ");

    PlaceCentred(*this, 0, 10);
    return true;
}

void frmHelp::placeAt(int topTwips, int leftTwips) {
    // Each edge is judged by itself and 0 is a real position. A negative value keeps the edge
    // load() chose, so this must come after load().
    move(leftTwips >= 0 ? Px(leftTwips) : x(), topTwips >= 0 ? Px(topTwips) : y());
}

void frmHelp::run(RunState& st, int topTwips, int leftTwips) {
    frmHelp w(st);
    if (!w.load()) return;
    w.placeAt(topTwips, leftTwips);
    st.ui().runModal(w);
}

void frmHelp::keyPressEvent(QKeyEvent*) { accept(); }

void frmHelp::mousePressEvent(QMouseEvent*) { accept(); }

bool frmHelp::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstHelp && e->type() == QEvent::KeyPress) {
        accept();
        // The key is taken here, so the list does not act on it as well.
        return true;
    }
    return QuillDialog::eventFilter(watched, e);
}

}  // namespace quill
