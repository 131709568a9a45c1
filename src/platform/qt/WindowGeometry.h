#pragma once
// Window sizes and places. The windows are designed in twips (1440 to the inch) and shown at
// 15 twips to the pixel; they open centred across the primary screen, often a little above its
// middle.
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace quill {

// Twips to pixels.
constexpr int Px(int twips) { return twips / 15; }

// The part of the primary screen a window may use (1024 x 768 when there is no screen).
inline QRect ScreenArea() {
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

// Moves a window to the middle of the screen, then `twipsUp` higher (a negative value lowers it)
// and `twipsLeft` further left.
inline void PlaceCentred(QWidget& w, int twipsUp = 0, int twipsLeft = 0) {
    const QRect area = ScreenArea();
    w.move(area.x() + (area.width() - w.width()) / 2 - Px(twipsLeft),
           area.y() + (area.height() - w.height()) / 2 - Px(twipsUp));
}

// Shows a window that stays open beside the others until it is closed, when it deletes itself;
// placed as PlaceCentred places it.
inline void ShowModeless(QWidget* w, int twipsUp = 0) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    PlaceCentred(*w, twipsUp);
    w->show();
}

// A plain background colour for a window or a panel.
inline void SetBackground(QWidget& w, const QColor& color) {
    w.setAutoFillBackground(true);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, color);
    w.setPalette(pal);
}

}  // namespace quill
