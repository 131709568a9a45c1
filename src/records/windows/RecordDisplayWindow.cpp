/*
 * Runs what the student and family record windows share: the name list, the field boxes, the city
 * chooser, the panels and the button bar. Events reach eventFilter, which turns them into calls on
 * the display object; push() then brings the controls up to date from it, partly through
 * pushAccount and pushCityChooser. Two flags keep this from looping: pushing_ silences control
 * signals during a push, and inRule_ hides focus changes while a field rule runs. entered_ holds
 * the one field being edited, or -1, and has to be settled through fieldLeft before another window
 * opens.
 */
#include "records/windows/RecordDisplayWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "common/Text1252.h"
#include "core/PrintState.h"
#include "core/RunState.h"
#include "core/windows/ControlTable.h"
#include "core/windows/frmSelectDate.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowGeometry.h"
#include "records/RecordState.h"
#include "records/windows/RecordWindowParts.h"

namespace quill {

// Registers the window under its name with hooks through which other parts enable it, set its
// labels, place its status bar or put it away without knowing its class.
RecordDisplayWindow::RecordDisplayWindow(RunState& rs, const char* name, const char* side, QWidget* parent)
    : QMainWindow(parent, Qt::Window), rs_(rs), name_(name), side_(side) {
    setObjectName(name);
    // Both sides' windows are of one size.
    setFixedSize(Px(9650), Px(7400));
    OpenWindowHooks hooks;
    hooks.reEnable = [this] { reEnable(); };
    hooks.setLabel = [this](const std::string& control, const std::string& caption, bool visible) {
        if (control == "lblIncDate") {
            lblIncDate->setText(qs(caption));
            lblIncDate->setVisible(visible && !caption.empty());
            incomeDateSet(caption, visible && !caption.empty());
        } else if (control.rfind("Label1(", 0) == 0 && control.size() == 9 && control[7] >= '1' && control[7] <= '3') {
            // Takes the digit out of the control name: "Label1(2)" has 9 characters with '2' at
            // position 7, so i is 2. Other lengths or digits go to otherLabelSet.
            const auto i = static_cast<std::size_t>(control[7] - '0');
            // Kept in the view as well as on the label, or the next pushAccount would put the old
            // caption back.
            display().accountView().phoneLabels[i] = caption;
            Label1[i]->setText(qs(caption));
        } else {
            otherLabelSet(control, caption);
        }
    };
    hooks.placeForLayout = [this](bool vista) { PlaceRecordStatusBar(*this, vista); };
    hooks.putAway = [this] {
        setEnabled(false);
        hide();
    };
    rs_.Windows.add(name_, hooks);
}

// The hooks hold this window's address, so they have to leave the registry before the window is
// gone.
RecordDisplayWindow::~RecordDisplayWindow() { rs_.Windows.remove(name_); }

// Undoes both a plain disable and the putAway hook. The display is renewed before push(), so
// changes made while another window was open get shown.
void RecordDisplayWindow::reEnable() {
    setEnabled(true);
    show();
    raise();
    activateWindow();
    display().redisplay();
    push();
}

void RecordDisplayWindow::IncomeDate() {
    rs_.DateCaller = side_;
    setEnabled(false);
    frmSelectDate::open(rs_);
}

QLabel* RecordDisplayWindow::buildHead(QWidget& client, const char* numberPanel, const char* incomeDateTip,
                                       const char* focusColour) {
    using K = ControlKind;
    const ControlRow head[] = {
        {K::Combo, "cboName", 150, 120, 4050, 360},
        {K::Panel, numberPanel, 4350, 135, 1950, 330},
        {K::Label, "lblIncDate", 6450, 135, 3000, 330, "", incomeDateTip},
    };
    const BuiltControls h = BuildControls(client, head);
    cboName = h.get<QComboBox>("cboName");
    nameList_ = new NameListModel(cboName);
    cboName->setModel(nameList_);
    // Styled once: a style sheet set again at each focus change would lay out every name of
    // the list anew.
    cboName->setStyleSheet(QString("QComboBox { background: #FFFFFF; color: #008000; } "
                                   "QComboBox:focus { background: #FFFFE3; color: %1; }")
                               .arg(focusColour));
    cboName->installEventFilter(this);
    // Choices arriving while pushing_ is set come from the program, not the user, and are dropped.
    connect(cboName, &QComboBox::activated, this, [this](int i) {
        if (!pushing_) nameChosen(i);
    });
    lblIncDate = h.get<QLabel>("lblIncDate");
    lblIncDate->setStyleSheet("QLabel { color: #C00000; }");
    lblIncDate->installEventFilter(this);
    lblIncDate->hide();
    return h.get<QLabel>(numberPanel);
}

// Expects the boxes to be built already under the names prefix(0), prefix(1) and so on, one for
// each place in the span. The filter installed here is what brings their focus and key events to
// eventFilter.
void RecordDisplayWindow::adoptFields(const BuiltControls& c, const char* prefix, std::span<QLineEdit*> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = c.get<QLineEdit>(QString("%1(%2)").arg(prefix).arg(i));
        box->installEventFilter(this);
        boxes[i] = box;
        // Filling a box during a push also raises textChanged; without the pushing_ test the
        // display's own text would come back to it as typing.
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (!pushing_) display().setFieldText(static_cast<int>(i), cp(t));
        });
    }
    for (std::size_t i = 1; i <= 3; ++i) Label1[i] = c.get<QLabel>(QString("Label1(%1)").arg(i));
}

void RecordDisplayWindow::paintField(int i, bool focused, const QString& textColour) {
    const QString back = focused ? "#FFFFC0" : "#FFFFFF";
    field(i)->setStyleSheet(QString("QLineEdit { background: %1; color: %2; }").arg(back, textColour));
}

void RecordDisplayWindow::pushAccount(const AccountView& v, const std::string& shownName) {
    for (std::size_t i = 1; i <= 3; ++i) Label1[i]->setText(qs(v.phoneLabels[i]));
    // The list is refilled just when the names differ, which spares laying out a long list at
    // every push.
    if (!nameList_->holds(v.names)) nameList_->setEntries(v.names);
    // An index of -1 or one past the end leaves the selection as it is. Selecting by program does
    // not raise activated, so nameChosen does not run.
    if (v.listIndex >= 0 && v.listIndex < cboName->count()) {
        cboName->setItemText(v.listIndex, qs(shownName));
        cboName->setCurrentIndex(v.listIndex);
    }
    lblIncDate->setText(qs(v.incomeDate));
    lblIncDate->setVisible(v.incomeDateVisible);
    for (std::size_t i = 1; i <= 10; ++i) {
        panels[i]->setText(qs(v.panels[i].text));
        panels[i]->setToolTip(qs(v.panels[i].tip));
    }
}

// The cities are filled in when the counts differ, so a repeated push leaves alone what the user
// is typing. Hiding the chooser empties it, which makes the next opening start from 0 entries and
// fill again.
void RecordDisplayWindow::pushCityChooser(const AccountView& v, const std::string& cityText) {
    cboCity->setVisible(v.cityChooserVisible);
    if (v.cityChooserVisible && cboCity->count() != static_cast<int>(v.cityChoices.size())) {
        cboCity->clear();
        for (const auto& c : v.cityChoices) cboCity->addItem(qs(c));
        cboCity->setEditText(qs(cityText));
    }
    if (!v.cityChooserVisible) cboCity->clear();
}

// Emptying the list makes it differ from the display's names, so the next pushAccount fills it
// anew; pushing_ keeps the clearing itself quiet.
void RecordDisplayWindow::refillNameList() {
    pushing_ = true;
    cboName->clear();
    pushing_ = false;
    push();
}

// True means the click is dealt with here. Panel 1 counts as dealt with even when its text calls
// for nothing; false leaves the panel to the caller.
bool RecordDisplayWindow::sharedPanelClicked(int panel, const std::string& text) {
    switch (panel) {
    case 1:
        if (text == "ACCPL") openAccount(AccountCommand::RemoveFromCardList);
        else if (text == "EFT Account") openAccount(AccountCommand::EFTStatus);
        return true;
    case 7: Escape(); return true;
    case 8:
        hiddenCommand();
        refillNameList();
        return true;
    default: return false;
    }
}

// The twin may be null. Both windows are disabled and hidden before the main menu is enabled.
void RecordDisplayWindow::backToMainWindow(QWidget* twin) {
    rs_.CallerKind.clear();
    setEnabled(false);
    hide();
    if (twin) {
        twin->setEnabled(false);
        twin->hide();
    }
    rs_.Windows.reEnable("frmMainMenu");
}

void RecordDisplayWindow::buildCityChooser(QComboBox& cities) {
    cboCity = &cities;
    cboCity->setEditable(true);
    cboCity->setInsertPolicy(QComboBox::NoInsert);
    cboCity->installEventFilter(this);
    // In an editable combo box the keys go to the inner line edit, so it needs the filter too.
    cboCity->lineEdit()->installEventFilter(this);
    cboCity->hide();
}

void RecordDisplayWindow::buildButtonBar(QWidget& client, std::span<const BarButton> buttons, int top,
                                         std::span<QPushButton*> cmdMenu) {
    int x = 10;
    for (const BarButton& b : buttons) {
        auto* btn = new QPushButton(QString::fromUtf8(b.caption), &client);
        btn->setObjectName(QString("cmdMenu(%1)").arg(b.index));
        if (*b.tip) btn->setToolTip(QString::fromUtf8(b.tip));
        // Button 5 is 6 wide whatever its caption. The others take the caption without its & marks
        // plus 10, at least 22: a caption 40 wide gives 50, and the next button starts at 10 + 50
        // + 2 = 62.
        const int w = b.index == 5 ? 6
                                   : std::max(22, btn->fontMetrics().horizontalAdvance(btn->text().remove(QLatin1Char('&'))) + 10);
        // Each button as wide as its caption, just after the one before.
        btn->setGeometry(x, top, w, 28);
        btn->setAutoDefault(false);
        // Focus by Tab alone: a mouse click on a button does not take the focus from the field
        // being edited.
        btn->setFocusPolicy(Qt::TabFocus);
        x += w + 2;
        cmdMenu[static_cast<std::size_t>(b.index)] = btn;
    }
}

// Needs buildButtonBar to have filled cmdMenu. Buttons whose command has an opener keep their own
// tip.
void RecordDisplayWindow::markLaterButtons(std::span<const std::pair<int, AccountCommand>> buttons,
                                           std::span<QPushButton*> cmdMenu) {
    for (const auto& [i, c] : buttons)
        if (!connected(c)) cmdMenu[static_cast<std::size_t>(i)]->setToolTip(qs(LaterToolTip(AccountCommandWhat(c))));
}

// Entering the same field twice does nothing, and an earlier field is left first, so its leave
// rule runs before the new field's enter rule. When enterFieldRule returns false the field still
// counts as entered; just afterFieldEntered is skipped.
void RecordDisplayWindow::fieldEntered(int i) {
    if (entered_ == i) return;
    if (entered_ >= 0) fieldLeft(entered_);
    entered_ = i;
    setFieldColours(i, true);
    inRule_ = true;
    const bool entered = enterFieldRule(i);
    inRule_ = false;
    push();
    if (entered) afterFieldEntered(i);
}

// Clearing entered_ first makes a second call harmless, such as the FocusOut that follows after
// Enter has already left the field.
void RecordDisplayWindow::fieldLeft(int i) {
    if (entered_ != i) return;
    entered_ = -1;
    setFieldColours(i, false);
    inRule_ = true;
    display().leaveField(i);
    inRule_ = false;
    push();
    setFieldColours(i, false);
}

void RecordDisplayWindow::leaveFocusedField() {
    if (entered_ >= 0) fieldLeft(entered_);
}

bool RecordDisplayWindow::connected(AccountCommand c) const { return AccountCommands(rs_).find(c) != nullptr; }

// Without an opener nothing changes, so the window is not left disabled. Otherwise the edited
// field is settled first, then CallerKind is set and the window disabled, as the opener expects.
// The family side names itself "F1" for EFTStatus and "F" for the rest.
void RecordDisplayWindow::openAccount(AccountCommand c) {
    const AccountOpener* open = AccountCommands(rs_).find(c);
    if (!open) return;
    leaveFocusedField();
    rs_.CallerKind = side_ == "F" && c == AccountCommand::EFTStatus ? "F1" : side_;
    setEnabled(false);
    (*open)(rs_, this);
}

// This and the next four methods make a short-lived RecordMenuKit per call, handing it the same
// actions_ each time.
QMenu* RecordDisplayWindow::menu(const char* caption, const char* name) {
    return RecordMenuKit(rs_, *this, actions_).menu(caption, name);
}

QMenu* RecordDisplayWindow::submenu(QMenu* parent, const char* caption, const char* name) {
    return RecordMenuKit(rs_, *this, actions_).submenu(parent, caption, name);
}

QAction* RecordDisplayWindow::item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys) {
    return RecordMenuKit(rs_, *this, actions_).item(menu, caption, name, keys);
}

QAction* RecordDisplayWindow::help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title) {
    return RecordMenuKit(rs_, *this, actions_).help(menu, caption, name, first, last, title);
}

QAction* RecordDisplayWindow::account(QMenu* menu, const char* caption, const char* name, AccountCommand c,
                                      const QKeySequence& keys) {
    return RecordMenuKit(rs_, *this, actions_).account(menu, caption, name, c, keys);
}

// Tries the field boxes, then the city chooser, the name list, the panels and the income date, and
// offers what is left to sideEvent. Returning true keeps the event from the control.
bool RecordDisplayWindow::eventFilter(QObject* watched, QEvent* e) {
    // Focus that moves to a box or help window the rules show (and back) is no entering or
    // leaving of a field.
    if ((inRule_ || pushing_) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        return QMainWindow::eventFilter(watched, e);
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        if (watched != field(i)) continue;
        switch (e->type()) {
        case QEvent::FocusIn:
            fieldEntered(i);
            break;
        case QEvent::FocusOut:
            // While the chooser is open the city field stays entered. Its leave rule runs later,
            // when another field is entered or the name list gets the focus.
            if (cboCity->isVisible() && i == cityField()) break;
            fieldLeft(i);
            break;
        case QEvent::ShortcutOverride: {
            // The window's shortcuts (Ctrl+Z, Ctrl+X, Ctrl+C, Alt+Backspace...) before the box's own.
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
                // An accepted override would reach the box as an ordinary key press; refusing it
                // and stopping it here lets the window's shortcut fire.
                e->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // A focus change ignored during a rule or a push may have left this box focused but
            // not entered; the first key makes up for it.
            if (entered_ != i) fieldEntered(i);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                fieldLeft(i);
                // Wraps round: with 10 fields, Enter in field 9 goes to field 0. If the next field
                // is disabled the focus stays, and the next key enters this field again.
                const int next = i + 1 < count ? i + 1 : 0;
                if (field(next)->isEnabled()) {
                    field(next)->setFocus();
                    // Covers the case where setFocus brings no FocusIn; if it did, entered_ is
                    // already next and the call does nothing.
                    fieldEntered(next);
                }
                return true;
            }
            if (fieldKey(i, k)) return true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (i == cityField() && display().hasAccounts()) {
                display().openCityChooser();
                push();
                cboCity->setFocus();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && fieldRightClick(i)) return true;
            break;
        default:
            break;
        }
        return QMainWindow::eventFilter(watched, e);
    }
    if (watched == cboCity || (cboCity && watched == cboCity->lineEdit())) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Tab chooses as Enter does. The text is taken as it stands in the edit line, whether
            // or not it is in the list.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
                chooseCity(cp(cboCity->currentText()));
                push();
                // Getting the focus enters the state field, and that first leaves the city field
                // if it was still entered.
                field(stateField())->setFocus();
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, e);
    }
    if (watched == cboName) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A printable key is swallowed after nameTextChanged, so it does not edit the name;
            // keys without text, such as the arrows, still work the list.
            if (!k->text().isEmpty() && k->text()[0].isPrint()) {
                display().nameTextChanged();
                push();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            // Settles a field whose FocusOut was passed over, as happens with the city field while
            // its chooser is open.
            leaveFocusedField();
            Records(rs_).FocusedField = -1;
        } else if (e->type() == QEvent::FocusOut) {
            Records(rs_).FocusedField = -1;
        }
        return QMainWindow::eventFilter(watched, e);
    }
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 10; ++i)
            if (watched == panels[static_cast<std::size_t>(i)]) {
                PanelClicked(i);
                return true;
            }
    }
    if (e->type() == QEvent::MouseButtonDblClick && watched == lblIncDate) {
        IncomeDate();
        return true;
    }
    if (sideEvent(watched, e)) return true;
    return QMainWindow::eventFilter(watched, e);
}

void RecordDisplayWindow::closeEvent(QCloseEvent* e) {
    // The close box never closes the window: it runs Esc.
    e->ignore();
    Escape();
}

}  // namespace quill
