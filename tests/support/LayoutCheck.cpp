/*
 * Measures a window's widgets against the room they have and gathers findings, leaving out those
 * the caller's allowances cover. One path walks the visible children, comparing their geometry
 * with the parent and with each other, then measures captions, tabs, columns and cells in the
 * widget's own font. A second path does the same for the rectangles kept in each widget's "twips"
 * property, whether the widget shows or not. Both send what they find through one filter, which
 * builds the control's name and matches it to the allowances. A separate recursive search lists
 * visible controls that have no objectName.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

namespace quill::test {

namespace {

// A control a user sees as one thing: its own children are its parts, not controls.
bool Atomic(const QWidget* w) {
    // Scroll areas take in item views and text editors, so their viewports and scroll bars are not
    // walked as controls. QTabWidget and QGroupBox are left out because the controls on them must
    // still be reached.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QScrollBar*>(w);
}

// A caption as it shows: one "&" before the access key dropped, "&&" shown as "&".
QString Shown(QString text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" that ends the text has no character after it to keep, so it stays: "&Ok" gives
        // "Ok", "A && B" gives "A & B", and "A &" is unchanged.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// The name used in findings and matched against allowances: the objectName, or else the class name
// with up to 40 characters of the caption, such as QPushButton "&Ok". Line breaks are written as
// \n so that a name stays on one line. An allowance for an unnamed control must spell this form
// exactly, so changing it here changes what matches.
QString NameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString caption;
    if (auto* l = qobject_cast<const QLabel*>(w)) caption = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) caption = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) caption = g->title();
    caption.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QString::fromLatin1(w->metaObject()->className()) + (caption.isEmpty() ? QString() : " \"" + caption.left(40) + "\"");
}

// Holds the state of one check. It keeps references to the window and the allowances, so both must
// outlive it, and its findings pile up in found_; the functions at the end make a new one for each
// call.
class Checker {
public:
    Checker(QWidget& window, const std::vector<LayoutAllowance>& allowed) : window_(window), allowed_(allowed) {
        name_ = window.objectName().toStdString();
    }

    std::vector<LayoutFinding> run() {
        // walk() skips menu bars, so the menu bar of a main window is measured here, on its own.
        if (auto* mw = qobject_cast<QMainWindow*>(&window_)) menuBar(mw);
        walk(&window_);
        return found_;
    }

    // The tables: every control the builder placed, shown or not, by its table rectangle.
    std::vector<LayoutFinding> runTables() {
        tables(&window_);
        return found_;
    }

private:
    // Tries the allowances in turn until one covers the finding. `control` is a single name, or
    // "a|b" for a pair.
    bool allowed(const std::string& what, const std::string& control) const {
        for (const auto& a : allowed_) {
            // Rows declared a stack, or allowed to overlap where they show, may share their place.
            const bool same = a.what == what || (what == "stack" && a.what == "overlap");
            // The window's name must match exactly. An "overlap" allowance also covers "stack",
            // but a "stack" allowance does not cover "overlap".
            if (a.window != name_ || !same) continue;
            if (a.control == control || a.control == "*") return true;
            if (what == "overlap" || what == "stack") {
                // "a,b,c": a group of controls, any two of which may share their place.
                if (a.control.find(',') != std::string::npos && a.control.find('|') == std::string::npos) {
                    // The added commas make whole names match: for the group "a,b,c" and the pair
                    // "c|a", both ",c," and ",a," are found in ",a,b,c,", while a control "ab" is
                    // not taken for "a".
                    const auto mine = control.find('|');
                    const std::string group = "," + a.control + ",";
                    if (mine != std::string::npos &&
                        group.find("," + control.substr(0, mine) + ",") != std::string::npos &&
                        group.find("," + control.substr(mine + 1) + ",") != std::string::npos)
                        return true;
                    // A group is not tried as an "a|b" pattern as well; the next allowance is.
                    continue;
                }
                const auto bar = a.control.find('|');
                const auto mine = control.find('|');
                if (bar != std::string::npos && mine != std::string::npos) {
                    const std::string x = a.control.substr(0, bar), y = a.control.substr(bar + 1);
                    const std::string p = control.substr(0, mine), q = control.substr(mine + 1);
                    // "*" stands for any control; "name(*)" for any element of a control array.
                    auto is = [](const std::string& want, const std::string& have) {
                        if (want == "*" || want == have) return true;
                        // Cutting off the last two characters leaves the prefix with its bracket:
                        // "cmdMenu(*)" becomes "cmdMenu(", which "cmdMenu(16)" starts with and
                        // "cmdMenuBar" does not.
                        return want.size() > 3 && want.ends_with("(*)") &&
                               have.rfind(want.substr(0, want.size() - 2), 0) == 0;
                    };
                    // A pair is reported in the order of the parent's children, which the writer
                    // of an allowance need not know, so both orders are tried.
                    if ((is(x, p) && is(y, q)) || (is(x, q) && is(y, p))) return true;
                }
            }
        }
        return false;
    }
    // Each finding passes through here, so that no check has to look at the allowances itself.
    // Given `other`, it joins the two names with the "|" at which allowed() splits them again.
    void add(const std::string& what, const QWidget* w, const QString& text, const QWidget* other = nullptr) {
        std::string control = NameOf(w).toStdString();
        if (other) control += "|" + NameOf(other).toStdString();
        if (allowed(what, control)) return;
        found_.push_back({name_, what, control, text.toStdString()});
    }

    void menuBar(QMainWindow* mw) {
        QMenuBar* bar = mw->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar || !bar->isVisibleTo(mw)) return;
        // The widths of the visible menus are summed and compared with the window. Qt's own
        // extension button, which appears when menus do not fit, counts as a finding even if the
        // sum is small enough.
        int need = 0;
        for (QAction* a : bar->actions())
            if (a->isVisible()) need += bar->actionGeometry(a).width();
        const QWidget* more = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        if ((more && more->isVisibleTo(bar)) || need > mw->width())
            add("menubar", bar, QString("menus %1 wide in a window %2 wide").arg(need).arg(mw->width()));
    }

    // isVisibleTo asks whether the control would show if window_ did, so hidden controls and those
    // in hidden parents drop out. Child dialogs are windows of their own and are not part of this
    // layout.
    bool visible(const QWidget* w) const { return w->isVisibleTo(&window_) && !w->isWindow(); }

    // Checks the visible children of one parent, then goes down into those that are not atomic. A
    // child's geometry is in its parent's coordinates, so it can be compared directly with
    // parent->rect() and with its siblings.
    void walk(QWidget* parent) {
        std::vector<QWidget*> kids;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !visible(w) || qobject_cast<QMenuBar*>(w)) continue;
            kids.push_back(w);
        }
        const QRect room = parent->rect();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            QWidget* a = kids[i];
            if (!room.contains(a->geometry()))
                add("outside", a, QString("at %1,%2 %3x%4 in %5x%6")
                                      .arg(a->x()).arg(a->y()).arg(a->width()).arg(a->height())
                                      .arg(room.width()).arg(room.height()));
            // Starting at i + 1 takes each pair once and never compares a control with itself.
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                QWidget* b = kids[j];
                const QRect both = a->geometry() & b->geometry();
                // Controls that only touch share no pixel: one at x 0 with width 100 and one at x
                // 100 have an empty intersection.
                if (both.isEmpty()) continue;
                add("overlap", a, QString("%1x%2 at %3,%4").arg(both.width()).arg(both.height()).arg(both.x()).arg(both.y()), b);
            }
            captions(a);
            if (!Atomic(a)) walk(a);
        }
    }

    // A widget without the property gives an empty rectangle, which callers must tell apart from a
    // placed one.
    static QRect Twips(const QWidget* w) { return w->property("twips").toRect(); }

    // Compares the table rectangles of a holder's direct children, after going down into each
    // child, placed or not. A holder without a rectangle of its own gets 14 twips more than its
    // pixels make, the most that rounding down to whole pixels can lose: 100 pixels allow 1514
    // twips, since 1514 / 15 still rounds down to 100.
    void tables(QWidget* holder) {
        std::vector<QWidget*> rows;
        for (QObject* o : holder->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            if (w->property("twips").isValid()) rows.push_back(w);
            tables(w);
        }
        if (rows.empty()) return;
        // The area that holds the rows: its own table rectangle, or its size (a pixel is 15 twips).
        const QRect area = holder->property("twips").isValid()
                               ? QRect(QPoint(0, 0), Twips(holder).size())
                               : QRect(0, 0, holder->width() * 15 + 14, holder->height() * 15 + 14);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QRect a = Twips(rows[i]);
            if (a.isEmpty()) continue;   // a control never shown holds no place
            if (!area.contains(a))
                add("outside", rows[i], QString("row at %1,%2 %3x%4 in %5x%6 twips")
                                            .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                            .arg(area.width()).arg(area.height()));
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                const QRect both = a & Twips(rows[j]);
                if (both.isEmpty()) continue;
                add("stack", rows[i], QString("rows overlap %1x%2 twips at %3,%4").arg(both.width()).arg(both.height()).arg(both.x()).arg(both.y()), rows[j]);
            }
        }
    }

    // Checks the text of one control by its kind. The order of the tests matters: check boxes and
    // option buttons are QAbstractButtons too, so they must be handled before the general button
    // branch.
    void captions(QWidget* w) {
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label that shows a picture, or nothing, has no caption to cut.
            if (l->text().isEmpty() || (l->pixmap().cacheKey() != 0 && !l->pixmap().isNull())) return;
            // An access-key "&" shows as itself on a label without a buddy (and "&&" as two).
            if (!l->buddy() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text())) {
                const QString t = l->text();
                for (qsizetype i = 0; i + 1 < t.size(); ++i) {
                    // An "&" before a space, as in "Save & close", is taken as meant. The finding
                    // quotes up to 8 characters before the sign, and one per label is enough.
                    if (t[i] == QLatin1Char('&') && !t[i + 1].isSpace()) {
                        add("caption", l, QString("shows \"%1\"").arg(t.mid(std::max<qsizetype>(0, i - 8), 16)));
                        break;
                    }
                }
            }
            const QSize hint = l->sizeHint();
            // A wrapped label can trade width for height, so what counts is the height its text
            // needs at the present width. An unwrapped one must fit both ways, with 2 pixels of
            // slack in height: in a label 16 high, a hint of 18 passes and 19 is reported.
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    add("caption", l, QString("needs %1 high, has %2").arg(l->heightForWidth(l->width())).arg(l->height()));
            } else if (hint.width() > l->width() || hint.height() > l->height() + 2) {
                add("caption", l, QString("needs %1x%2, has %3x%4").arg(hint.width()).arg(hint.height()).arg(l->width()).arg(l->height()));
            }
            return;
        }
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty()) return;
            // The width comes from sizeHint because the indicator takes room beside the text; the
            // height is only that of a line of text.
            if (b->sizeHint().width() > b->width() || fm.height() > b->height())
                add("caption", b, QString("needs %1x%2, has %3x%4").arg(b->sizeHint().width()).arg(fm.height()).arg(b->width()).arg(b->height()));
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) return;
            // Measured from the text, since sizeHint would add the style's margins. The widest
            // line plus 4 pixels must fit across and all lines must fit down: with a font 15 high,
            // "Save\nall" needs 30.
            int need = 0;
            for (const QString& line : Shown(b->text()).split(QLatin1Char('\n'))) need = std::max(need, fm.horizontalAdvance(line));
            need += 4;
            const int lines = static_cast<int>(b->text().count(QLatin1Char('\n'))) + 1;
            if (need > b->width() || fm.height() * lines > b->height())
                add("caption", b, QString("needs %1x%2, has %3x%4").arg(need).arg(fm.height() * lines).arg(b->width()).arg(b->height()));
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // The 12 pixels are room for the frame on either side of the title.
            if (!g->title().isEmpty() && fm.horizontalAdvance(Shown(g->title())) + 12 > g->width())
                add("caption", g, QString("title needs %1, has %2").arg(fm.horizontalAdvance(Shown(g->title())) + 12).arg(g->width()));
            return;
        }
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            // The bar is measured against the whole tab widget, and the finding carries the tab
            // widget's name. A hidden bar is not measured.
            if (t->tabBar()->isVisibleTo(t)) tabs(t->tabBar(), t, t->width());
            return;
        }
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            tabs(t, t, t->width());
            return;
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) view(v);
    }

    // Every tab of a row whole within `room`: a tab past the end is reached only through the
    // bar's scroll arrows, which a user may never notice.
    void tabs(const QTabBar* bar, const QWidget* control, int room) {
        int right = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            // Widths are summed instead of reading tab positions, which move when the bar is
            // scrolled. Tabs 80, 90 and 70 wide in a room of 200 end at 80, 170 and 240, so the
            // third is reported and the search stops.
            right += bar->tabRect(i).width();
            if (right > room) {
                add("tabs", control, QString("tab \"%1\" ends at %2, the row has %3").arg(Shown(bar->tabText(i))).arg(right).arg(room));
                return;
            }
        }
    }

    // Tables and trees are checked through their header: headings, then cells, then total width. A
    // QListWidget has no header and is checked item by item.
    void view(QAbstractItemView* v) {
        QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTableView*>(v)) h = t->horizontalHeader();
        else if (auto* t = qobject_cast<QTreeView*>(v)) h = t->header();
        if (h) {
            if (!h->isHidden() && v->model()) {
                const QFontMetrics hm(h->font());
                for (int s = 0; s < h->count(); ++s) {
                    // A section of zero width is treated as hidden, since it shows no heading that
                    // could be cut.
                    if (h->isSectionHidden(s) || h->sectionSize(s) == 0) continue;
                    const QString text = v->model()->headerData(s, Qt::Horizontal).toString().trimmed();
                    if (text.isEmpty()) continue;
                    if (hm.horizontalAdvance(text) + 6 > h->sectionSize(s))
                        add("caption", v, QString("heading \"%1\" needs %2, has %3").arg(text).arg(hm.horizontalAdvance(text) + 6).arg(h->sectionSize(s)));
                }
            }
            // The cells' texts (their trailing blanks aside) within their columns.
            if (v->model() && !h->isHidden()) {
                const QFontMetrics cm(v->font());
                // Only the first 200 rows are measured, to bound the time on a large model; in a
                // tree these are top-level rows.
                const int rows = std::min(v->model()->rowCount(), 200);
                // Ends both loops at the first cell that does not fit, so a view gives at most one
                // "cells" finding.
                bool cut = false;
                for (int r = 0; r < rows && !cut; ++r) {
                    for (int col = 0; col < h->count() && !cut; ++col) {
                        // The last column is the one shown last, which logicalIndex finds even
                        // when the user or the program has moved columns.
                        if (h->isSectionHidden(col) || h->sectionSize(col) == 0 || col == h->logicalIndex(h->count() - 1)) continue;
                        QString text = v->model()->index(r, col).data().toString();
                        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
                        if (text.isEmpty()) continue;
                        int need = cm.horizontalAdvance(text) + 6;
                        // A cell with a check state also draws a box, so text 50 wide needs 50 + 6
                        // + 20 = 76.
                        if (v->model()->index(r, col).data(Qt::CheckStateRole).isValid()) need += 20;
                        if (need > h->sectionSize(col)) {
                            add("cells", v, QString("\"%1\" needs %2 in column %3 of %4").arg(text.trimmed().left(30)).arg(need).arg(col).arg(h->sectionSize(col)));
                            cut = true;
                        }
                    }
                }
            }
            const int columns = h->length();
            const int room = v->viewport()->width();
            // One pixel over is let pass: in a viewport 300 wide, columns of 301 are accepted and
            // 302 reported.
            if (columns > room + 1)
                add("columns", v, QString("columns %1 wide in %2").arg(columns).arg(room));
            return;
        }
        if (auto* l = qobject_cast<QListWidget*>(v)) {
            const QFontMetrics lm(l->font());
            const int room = l->viewport()->width();
            for (int r = 0; r < l->count(); ++r) {
                if (l->item(r)->isHidden()) continue;
                QString text = l->item(r)->text();
                while (text.endsWith(QLatin1Char(' '))) text.chop(1);
                // A checkable item gets 20 pixels for its box and margin, any other 4 for the
                // margin. The first item too wide is reported and the rest are skipped.
                const int need = lm.horizontalAdvance(text) + (l->item(r)->flags() & Qt::ItemIsUserCheckable ? 20 : 4);
                if (need > room) {
                    add("items", l, QString("\"%1\" needs %2, has %3").arg(l->item(r)->text().trimmed().left(40)).arg(need).arg(room));
                    break;
                }
            }
        }
    }

    QWidget& window_;
    const std::vector<LayoutAllowance>& allowed_;
    std::string name_;
    std::vector<LayoutFinding> found_;
};

// Adds to `out` the visible controls below `w` that a user acts on and that have no objectName.
// Names starting with "qt_" are Qt's own inner widgets, which are passed over with everything
// under them.
void Unnamed(QWidget* w, QWidget& window, std::vector<std::string>& out) {
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(&window) || c->objectName().startsWith(QLatin1String("qt_"))) continue;
        const bool acted = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                           qobject_cast<QAbstractItemView*>(c) || qobject_cast<QTabWidget*>(c) ||
                           qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QAbstractScrollArea*>(c);
        if (acted && c->objectName().isEmpty())
            out.push_back(window.objectName().toStdString() + ": " + NameOf(c).toStdString());
        // A tab widget is entered through its pages because Qt keeps them in an inner stack whose
        // name starts with "qt_"; going through its children would skip them all. Other atomic
        // controls are not entered.
        if (!Atomic(c) && !qobject_cast<QTabWidget*>(c)) Unnamed(c, window, out);
        else if (auto* t = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i) Unnamed(t->widget(i), window, out);
    }
}

}  // namespace

// Sizes are read as they stand, so the window must already be laid out at its final size and font.
std::vector<LayoutFinding> CheckLayout(QWidget& w, const std::vector<LayoutAllowance>& allowed) {
    return Checker(w, allowed).run();
}

std::vector<LayoutFinding> CheckTables(QWidget& w, const std::vector<LayoutAllowance>& allowed) {
    return Checker(w, allowed).runTables();
}

std::vector<std::string> UnnamedControls(QWidget& w) {
    std::vector<std::string> out;
    // The search starts at the children, so the window itself is never listed.
    Unnamed(&w, w, out);
    return out;
}

}  // namespace quill::test
