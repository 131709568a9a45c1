/*
 * Makes Liberation Sans, with Arial and then any sans-serif font behind it, the application font
 * all Qt windows start from.
 */
#include "platform/qt/ProgramFont.h"

#include <QApplication>
#include <QStringList>

namespace quill {

QFont ProgramWindowFont() {
    QFont f;
    f.setFamilies(QStringList{WindowFontFamily, "Arial"});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(WindowFontPoints);
    return f;
}

void UseProgramWindowFont() { QApplication::setFont(ProgramWindowFont()); }

}  // namespace quill
