#pragma once
// Window sizes and places. The windows are designed in twips (1440 to the inch) and shown at
// 15 twips to the pixel; they open centred across the primary screen, often a little above its
// middle. Texts whose boxes are set by the design are fitted to them, as the fonts at hand may
// run wider than the ones the design was drawn with.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

// The font, made smaller half a point at a time (down to minPoints), in which one line of text
// is no wider than `width` pixels.
inline QFont FontFitting(QFont font, const QString& text, int width, double minPoints = 7) {
    auto wide = [&] {
        QFontMetrics fm(font);
        return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).width()) > width;
    };
    while (wide() && font.pointSizeF() - 0.5 >= minPoints) font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// Makes a label's font smaller, half a point at a time (down to minPoints), until its text fits
// the label: its width, and with word wrap its height too. Each call starts again from the
// label's font as first fitted, so a shorter text gets the full size back.
inline void FitText(QLabel& label, double minPoints = 7) {
    QFont font = label.font();
    const QVariant base = label.property("fitTextPointSize");
    if (base.isValid()) font.setPointSizeF(base.toDouble());
    else label.setProperty("fitTextPointSize", font.pointSizeF());
    auto fits = [&] {
        return label.wordWrap() ? label.heightForWidth(label.width()) <= label.height()
                                : label.sizeHint().width() <= label.width();
    };
    label.setFont(font);
    while (!fits() && font.pointSizeF() - 0.5 >= minPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label.setFont(font);
    }
}

// A label's caption that names a command by its access key ("use &New") shows that letter
// underlined, as the command's own button does, and "&&" as one "&". The caption itself is kept
// in the property "caption" (CaptionOf reads it back).
inline void ShowAccessKeys(QLabel& label, const QString& caption) {
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption[++i];
            if (next == QLatin1Char('&')) html += QLatin1String("&amp;");
            else html += QLatin1String("<u>") + QString(next).toHtmlEscaped() + QLatin1String("</u>");
        } else if (c == QLatin1Char('\n')) {
            html += QLatin1String("<br>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    label.setProperty("caption", caption);
    label.setProperty("captionShown", html);
    label.setTextFormat(Qt::RichText);
    label.setText(html);
}
inline void ShowAccessKeys(QLabel& label) { ShowAccessKeys(label, label.text()); }

// What a label says: its caption as written (with its "&") while ShowAccessKeys shows it, else
// its text.
inline QString CaptionOf(const QLabel& label) {
    const QVariant caption = label.property("caption");
    if (caption.isValid() && label.property("captionShown").toString() == label.text()) return caption.toString();
    return label.text();
}

}  // namespace quill
