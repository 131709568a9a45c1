/*
 * Builds a window's controls from a table and adjusts a few of them to the fonts in use.
 * BuildControls goes through the rows once, making each widget with Make, placing it and recording
 * it by name, then chains the tab order. PlaceUnderHeading and FitTabs work on finished widgets
 * and measure their current fonts and sizes, so they belong after the build and after any font
 * change.
 */
#include "core/windows/ControlTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QRect>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/WindowGeometry.h"

namespace quill {

const char* IndexedName(const char* array, int index) {
    // A set never moves its elements, so the pointer stays valid as more names are added, and
    // asking again for the same name returns the same pointer.
    static std::set<std::string> names;
    return names.insert(std::string(array) + "(" + std::to_string(index) + ")").first->c_str();
}

// An unknown name gives nullptr, which get<T>() passes on; get doesn't check the type, so T must
// match the row's kind.
QWidget* BuiltControls::operator[](const QString& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

namespace {

QWidget* Make(const ControlRow& row, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::Label: return new QLabel(caption, parent);
    case ControlKind::Panel: {
        auto* l = new QLabel(caption, parent);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    }
    case ControlKind::Button: return new QPushButton(caption, parent);
    case ControlKind::TextBox: {
        auto* t = new QLineEdit(caption, parent);
        // QLineEdit has its own default limit, which stays when maxLength is 0.
        if (row.maxLength > 0) t->setMaxLength(row.maxLength);
        return t;
    }
    case ControlKind::CheckBox: return new QCheckBox(caption, parent);
    case ControlKind::Option: return new QRadioButton(caption, parent);
    case ControlKind::Combo: return new QComboBox(parent);
    case ControlKind::List: return new QListWidget(parent);
    case ControlKind::Frame: return new QGroupBox(caption, parent);
    case ControlKind::Picture: return new QWidget(parent);
    case ControlKind::Tree: return new QTreeWidget(parent);
    case ControlKind::TextArea: {
        auto* t = new QPlainTextEdit(parent);
        if (*row.caption) t->setPlainText(caption);
        return t;
    }
    case ControlKind::Progress: return new QProgressBar(parent);
    case ControlKind::Line: {
        auto* l = new QFrame(parent);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    }
    case ControlKind::Grid: return new QTableWidget(parent);
    case ControlKind::View: return new QTreeView(parent);
    case ControlKind::Tabs: {
        auto* t = new QTabBar(parent);
        // "Name|Address" makes two tabs, numbered 0 and 1.
        for (const QString& tab : caption.split(QLatin1Char('|'))) t->addTab(tab);
        return t;
    }
    }
    return nullptr;
}

// The style of the window, with `space` pixels beside a tab's caption.
class TabSpace : public QProxyStyle {
public:
    // The base is passed by name, which makes a new style of that kind; passing the pointer would
    // give this proxy ownership of a style that others use.
    TabSpace(QStyle* base, int space) : QProxyStyle(base->name()), space_(space) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TabBarTabHSpace) return space_;
        return QProxyStyle::pixelMetric(m, o, w);
    }

private:
    int space_;
};

}  // namespace

BuiltControls BuildControls(QWidget& client, std::span<const ControlRow> table) {
    BuiltControls built;
    std::vector<std::pair<int, QWidget*>> chain;
    for (const ControlRow& row : table) {
        QWidget* parent = &client;
        if (*row.in) {
            // Only rows already built can be found, so a holder must come before its contents; a
            // name not found leaves the control on the client area.
            if (QWidget* holder = built[QString::fromUtf8(row.in)]) parent = holder;
        }
        QWidget* w = Make(row, parent);
        const QString name = QString::fromUtf8(row.name);
        w->setObjectName(name);
        w->setGeometry(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
        // The table's own numbers are kept beside the pixel geometry, so a later layout can start
        // from them without rounding.
        w->setProperty("twips", QRect(row.left, row.top, row.width, row.height));
        if (*row.tip) w->setToolTip(QString::fromUtf8(row.tip));
        // When two rows share a name, the later one is found by it.
        if (!name.isEmpty()) built.add(name, w);
        // Widgets that take no focus, such as labels, stay out of the chain. Unnumbered rows get
        // 1048576, which puts them after the numbered ones.
        if (w->focusPolicy() != Qt::NoFocus) chain.emplace_back(row.tab > 0 ? row.tab : 1 << 20, w);
    }
    // The sort must be stable so that rows with equal numbers keep the table's order.
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    return built;
}

void PlaceUnderHeading(const QLabel& heading, std::initializer_list<std::pair<const char*, QWidget*>> boxes) {
    const QString text = heading.text();
    const QFontMetrics fm(heading.font());
    // Where the heading's text begins, in its parent's coordinates, so the boxes must share that
    // parent. A negative indent means Qt's default and counts as 0.
    const int left = heading.x() + heading.contentsRect().x() + heading.margin() + std::max(0, heading.indent());
    std::vector<std::pair<int, QWidget*>> at;
    for (const auto& [word, box] : boxes) {
        const qsizetype i = text.indexOf(QString::fromUtf8(word));
        // A word not in the heading leaves its box untouched. The words must be given from left to
        // right, as each box is measured against the next.
        if (i < 0 || !box) continue;
        at.emplace_back(left + fm.horizontalAdvance(text.left(i)), box);
    }
    for (std::size_t k = 0; k < at.size(); ++k) {
        QWidget* box = at[k].second;
        int width = box->width();
        // With starts at 10 and 110, a box 120 wide shrinks to 110 - 10 - 4 = 96, leaving a gap of
        // 4 pixels.
        if (k + 1 < at.size()) width = std::min(width, at[k + 1].first - at[k].first - 4);
        else if (at[k].first > box->x()) width -= at[k].first - box->x();   // the last keeps its right edge moving right
        box->setGeometry(at[k].first, box->y(), width, box->height());
    }
}

void FitTabs(QTabBar& bar, double minPoints) {
    auto fits = [&] {
        int right = 0;
        for (int i = 0; i < bar.count(); ++i) right += bar.tabRect(i).width();
        return right <= bar.width();
    };
    if (fits()) return;
    auto* style = new TabSpace(bar.style(), 10);
    // setStyle doesn't take ownership, so the bar is made the parent and the style goes with it.
    style->setParent(&bar);
    bar.setStyle(style);
    QFont font = bar.font();
    // The next size is tested before it is set: from 8 points with a minimum of 7 it tries 7.5 and
    // 7, then stops even if the tabs are still too wide. A font sized in pixels reports -1 and
    // isn't changed at the default minimum.
    while (!fits() && font.pointSizeF() - 0.5 >= minPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        bar.setFont(font);
    }
}

}  // namespace quill
