#pragma once
// What the Student and the Family Record Displays are alike in: the window's hooks (re-enabled
// by the windows it opens, its income-date and phone captions set from outside, put away
// behind the main window), the fields edited in place (a field's rule runs when it is entered
// and when it is left, Enter moves to the next field, the window's shortcuts come before a
// box's own), the city chooser, the name list, the status-bar panels, the income-date label,
// the menus' items and the opening of another part's window for the shown account. frmSRD is
// the student side, frmFRD the family side; each gives its display's rules.
#include <QMainWindow>
#include <QKeySequence>
#include <array>
#include <map>
#include <span>
#include <string>

#include "core/windows/Widgets.h"
#include "records/AccountDisplay.h"
#include "records/windows/AccountCommands.h"

class QKeyEvent;

namespace quill {

class BuiltControls;
class NameListModel;

// A button of the button bar: its index in the control array cmdMenu, caption and tool tip.
struct BarButton {
    int index;
    const char* caption;
    const char* tip;
};
struct RunState;

class RecordDisplayWindow : public QMainWindow {
    Q_OBJECT
public:
    ~RecordDisplayWindow() override;

    // The side's display (the student's or the family's).
    virtual RecordDisplay& display() = 0;
    // Enabled and shown again, the account shown again (a window opened from here closed).
    void reEnable();
    virtual void Escape() = 0;
    virtual void PanelClicked(int panel) = 0;   // 1..10
    // "Income / Ledger Posting Date": the date picker, this window disabled meanwhile.
    void IncomeDate();

    QComboBox* cboName = nullptr;
    NameListModel* nameList_ = nullptr;      // cboName's items
    std::array<QLabel*, 4> Label1{};         // [1..3] the phone captions
    QLabel* lblIncDate = nullptr;
    QComboBox* cboCity = nullptr;
    std::array<QLabel*, 11> panels{};        // StatusBar1, [1..10]
    QMenu* mnuGoTo = nullptr;
    QMenu* mnuOptions = nullptr;
    QMenu* mnuShowMoreInfo = nullptr;

protected:
    // `side` is "S" for the student display, "F" for the family display (the CallerKind and
    // DateCaller the window's openings set).
    RecordDisplayWindow(RunState& rs, const char* name, const char* side, QWidget* parent);

    // The side's controls and the rules its display does not give alike.
    virtual void push() = 0;                       // the display's state onto the controls
    virtual int fieldCount() const = 0;
    virtual QLineEdit* field(int i) const = 0;
    virtual int cityField() const = 0;
    virtual int stateField() const = 0;
    virtual bool enterFieldRule(int i) = 0;        // false: the field was not entered
    virtual void afterFieldEntered(int i) {}
    virtual void setFieldColours(int i, bool focused) = 0;
    virtual void chooseCity(const std::string& choice) = 0;
    // An entry of the name list chosen.
    virtual void nameChosen(int index) = 0;
    // The date panel's hidden command on the shown account.
    virtual void hiddenCommand() = 0;
    // A key in field i before the box takes it (true: taken), a right click on it, and any
    // other event of the side's own controls.
    virtual bool fieldKey(int i, QKeyEvent* key) { return false; }
    virtual bool fieldRightClick(int i) { return false; }
    virtual bool sideEvent(QObject* watched, QEvent* e) { return false; }
    // A caption set from outside (the hooks' setLabel) that the side's display keeps too.
    virtual void incomeDateSet(const std::string& caption, bool visible) {}
    virtual void otherLabelSet(const std::string& control, const std::string& caption) {}

    // The head of the client area: the name list cboName (its focused text in `focusColour`,
    // a choice handed to nameChosen()), the account's number panel `numberPanel` and the
    // income-date label lblIncDate (`incomeDateTip`, hidden until it has a date). Returns the
    // number panel.
    QLabel* buildHead(QWidget& client, const char* numberPanel, const char* incomeDateTip, const char* focusColour);
    // The side's text boxes, rows "<prefix>(0)".. of its table, taken into `boxes`: each watched,
    // its typed text handed to the display; and the phone captions Label1(1..3).
    void adoptFields(const BuiltControls& c, const char* prefix, std::span<QLineEdit*> boxes);
    // Field i's colours: a light yellow background while it has the focus, else white; its text
    // in `textColour`.
    void paintField(int i, bool focused, const QString& textColour);
    // The city chooser cboCity (a row of the window's table, over the city field) made ready,
    // hidden until a double-click opens it.
    void buildCityChooser(QComboBox& cities);
    // The button bar along `top` of the client area: its buttons in order from the left, each
    // as wide as its caption (button 5, which has none, a narrow strip), kept in `cmdMenu` by
    // index. The window's table places the Esc button at the bar's right end.
    void buildButtonBar(QWidget& client, std::span<const BarButton> buttons, int top, std::span<QPushButton*> cmdMenu);
    // The buttons (index, command) whose command is not connected yet say so in their tool tip.
    void markLaterButtons(std::span<const std::pair<int, AccountCommand>> buttons, std::span<QPushButton*> cmdMenu);

    // What the two sides push alike: the phone captions, the name list and its shown entry
    // (`shownName`), the income-date label and the status panels; the city chooser with the
    // city field's text `cityText`.
    void pushAccount(const AccountView& v, const std::string& shownName);
    void pushCityChooser(const AccountView& v, const std::string& cityText);
    // The name list filled again in its new order (a renamed account keeps the count of names),
    // then the display pushed.
    void refillNameList();
    // The status panels both sides read alike: 1 (the card list or the EFT status), 7 (Esc)
    // and 8 (the hidden command). False for any other panel.
    bool sharedPanelClicked(int panel, const std::string& text);
    // Back to the main window: this window put away with its twin (when loaded), CallerKind
    // cleared, the main window enabled again.
    void backToMainWindow(QWidget* twin);

    void fieldEntered(int i);
    void fieldLeft(int i);
    void leaveFocusedField();
    bool connected(AccountCommand c) const;
    // Opens another part's window for the shown account: CallerKind set (the family side's
    // EFT status "F1"), this window disabled.
    void openAccount(AccountCommand c);

    // The menus' items (RecordMenuKit).
    QMenu* menu(const char* caption, const char* name);
    QMenu* submenu(QMenu* parent, const char* caption, const char* name);
    QAction* item(QMenu* menu, const char* caption, const char* name, const QKeySequence& keys = {});
    QAction* help(QMenu* menu, const char* caption, const char* name, int first, int last, const char* title);
    QAction* account(QMenu* menu, const char* caption, const char* name, AccountCommand c, const QKeySequence& keys = {});

    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    RunState& rs_;
    bool pushing_ = false;
    int entered_ = -1;
    bool inRule_ = false;   // a field rule is running (its boxes take the focus and give it back)
    std::map<std::string, QAction*> actions_;

private:
    std::string name_;
    std::string side_;
};

// The loaded window of a side (W: frmSRD, frmFRD): one a run, made on first use and kept
// loaded, hidden when not in use. The window holds an Entry, which makes it the loaded one
// while it lives.
template <class W>
class LoadedRecordWindow {
public:
    class Entry {
    public:
        explicit Entry(W* w) : w_(w) { window_ = w; }
        ~Entry() {
            if (window_ == w_) window_ = nullptr;
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        W* w_;
    };

    static W* get() { return window_; }
    // Made when there is none, then loaded (W::Form_Load); false when the load failed.
    static bool load(RunState& rs) { return (window_ ? window_ : new W(rs))->Form_Load(); }
    // The window, made and loaded first when there is none; nullptr when that load failed.
    static W* ensure(RunState& rs) { return window_ || load(rs) ? window_ : nullptr; }

private:
    static inline W* window_ = nullptr;
};

}  // namespace quill
