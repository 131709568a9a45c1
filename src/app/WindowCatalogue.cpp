/*
 * Builds one fixed list that pairs a window's name with a function that constructs that window
 * over a given RunState. Small templates cover the common cases and differ in whether the owner is
 * passed on and whether a load step follows; windows with further constructor arguments have their
 * function written out in place. Making the list builds no window: construction, loading and
 * changes to the run state wait until a caller invokes an entry's make. The report entries are
 * added by a function of another unit, and their place in the list is the place of that call.
 * Arguments that have to outlast a call are held as function-local statics, shared by later calls
 * of the same entry.
 */
#include "app/WindowCatalogue.h"

#include <QWidget>

#include "backup/windows/frmBackUp.h"
#include "classes/AttendanceGrid.h"
#include "classes/ClassStudents.h"
#include "classes/windows/frmAddStudents2Class.h"
#include "classes/windows/frmAttend.h"
#include "classes/windows/frmAttendRoster.h"
#include "classes/windows/frmClassList.h"
#include "classes/windows/frmClassMeasure.h"
#include "classes/windows/frmClassMemo.h"
#include "classes/windows/frmClasses.h"
#include "classes/windows/frmGlobalDates.h"
#include "core/RunState.h"
#include "core/windows/frmBusy.h"
#include "core/windows/frmFonts.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmInput.h"
#include "core/windows/frmNudge.h"
#include "core/windows/frmSelectDate.h"
#include "lists/windows/frmCards.h"
#include "lists/windows/frmLabels.h"
#include "lists/windows/frmLists.h"
#include "lists/windows/frmQuery.h"
#include "maintenance/windows/frmConfigMain.h"
#include "newyear/windows/frmNewYear.h"
#include "posting/ChangeVoid.h"
#include "posting/PostingAccount.h"
#include "posting/windows/frmAcctLedger.h"
#include "posting/windows/frmAdjust.h"
#include "posting/windows/frmAdjustAll.h"
#include "posting/windows/frmApportion1.h"
#include "posting/windows/frmChangeCharge.h"
#include "posting/windows/frmChangeNonStudPay.h"
#include "posting/windows/frmChangePayment.h"
#include "posting/windows/frmCharge.h"
#include "posting/windows/frmEFT.h"
#include "posting/windows/frmGlobalCreditCards.h"
#include "posting/windows/frmIncomeCat.h"
#include "posting/windows/frmNonStudPay.h"
#include "posting/windows/frmNonStudent.h"
#include "posting/windows/frmPayment.h"
#include "recital/windows/frmRecital.h"
#include "recital/windows/frmTickets.h"
#include "records/windows/frmAdjustGrades.h"
#include "records/windows/frmFRD.h"
#include "records/windows/frmMemo.h"
#include "records/windows/frmNewAccount.h"
#include "records/windows/frmNotes.h"
#include "records/windows/frmSRD.h"
#include "records/windows/frmTuitionChange.h"
#include "startup/windows/frmAbout.h"
#include "desk/windows/frmBrowse.h"
#include "startup/windows/frmBusyStart.h"
#include "desk/windows/frmCalc.h"
#include "desk/windows/frmDialer.h"
#include "desk/windows/frmExplorer.h"
#include "startup/windows/frmMainMenu.h"
#include "core/windows/frmPassWord.h"
#include "desk/windows/frmReminder.h"
#include "statements/MailState.h"
#include "statements/windows/frmAR.h"
#include "statements/windows/frmBrowse2.h"
#include "statements/windows/frmConfiguration.h"
#include "statements/windows/frmEMailAddresses.h"
#include "statements/windows/frmReceiveEMail.h"
#include "statements/windows/frmSendEMail.h"

namespace quill {

namespace {

// The class window's students, counted as none (the window is only shown).
class NoStudents : public ClassStudents {
public:
    // Every class number gives zero and the other two overrides do nothing, so the object has no
    // state and a single one can serve each frmClasses built here.
    int countInClass(int) override { return 0; }
    void removeFromClass(int) override {}
    void rebuildDerivedFigures() override {}
};

// W must derive from QWidget and be constructible from the run state and an owner. The name is
// copied into the entry's string, so the pointer need only be valid during this call.
template <class W>
CatalogueEntry Plain(const char* name) {
    // The entry keeps no pointer to what it builds, so two calls of make give two separate
    // windows.
    return {name, [](RunState& rs, QWidget* owner) -> QWidget* { return new W(rs, owner); }};
}

// For windows whose constructor takes the run state alone. The owner given to make is dropped, so
// a caller cannot rely on that owner to delete the window.
template <class W>
CatalogueEntry Alone(const char* name) {
    return {name, [](RunState& rs, QWidget*) -> QWidget* { return new W(rs); }};
}

// Builds exactly as Plain does. The separate name only marks these entries in the list, and moving
// one to Plain changes nothing at run time.
template <class W>
CatalogueEntry Opened(const char* name) {   // built with the window that opens it
    return {name, [](RunState& rs, QWidget* owner) -> QWidget* { return new W(rs, owner); }};
}

// The load step is passed as a callable because windows name it differently: some have load(),
// others Form_Load().
template <class W, class Load>
CatalogueEntry Loaded(const char* name, Load load) {
    // The callable is captured by value because the entry outlives this call; a reference to the
    // parameter would dangle by the time make runs.
    return {name, [load](RunState& rs, QWidget* owner) -> QWidget* {
                auto* w = new W(rs, owner);
                // The step runs while the pointer still has type W, since load() and Form_Load()
                // are not members of QWidget.
                load(*w);
                return w;
            }};
}

}  // namespace

// The report windows (their headers cannot share a unit with the posting windows').
void AddReportWindows(std::vector<CatalogueEntry>& v);

// The reference stays valid until the program ends, and the vector is const, so callers may keep
// pointers to its entries.
const std::vector<CatalogueEntry>& WindowCatalogue() {
    // A local static is initialised once, on the first call, and the language makes other threads
    // wait for it. Later calls return the same vector without running the lambda.
    static const std::vector<CatalogueEntry> all = [] {
        std::vector<CatalogueEntry> v;
        // The shared windows.
        v.push_back(Plain<frmBusy>("frmBusy"));
        v.push_back(Plain<frmFonts>("frmFonts"));
        // The help fields are set before the window is built and loaded, so both steps find them
        // in place. They stay in the caller's run state afterwards, because nothing here puts the
        // former values back.
        v.push_back({"frmHelp", [](RunState& rs, QWidget* owner) -> QWidget* {
                         rs.HelpFirstLine = 778;   // a topic of the help text: "Entering A Payment"
                         rs.HelpLastLine = 802;
                         rs.HelpTitle = "Entering A Payment";
                         auto* w = new frmHelp(rs, owner);
                         w->load();
                         return w;
                     }});
        v.push_back(Loaded<frmInput>("frmInput", [](frmInput& w) { w.load(); }));
        v.push_back(Plain<frmNudge>("frmNudge"));
        v.push_back(Plain<frmSelectDate>("frmSelectDate"));
        // Start-up and the main window's tools.
        v.push_back(Plain<frmMainMenu>("frmMainMenu"));
        v.push_back(Plain<frmAbout>("frmAbout"));
        v.push_back(Plain<frmBusyStart>("frmBusyStart"));
        v.push_back(Plain<frmCalc>("frmCalc"));
        v.push_back(Plain<frmPassWord>("frmPassWord"));
        v.push_back(Plain<frmReminder>("frmReminder"));
        v.push_back(Loaded<frmBrowse>("frmBrowse", [](frmBrowse& w) { w.load(); }));
        v.push_back(Loaded<frmExplorer>("frmExplorer", [](frmExplorer& w) { w.load(); }));
        // The third argument, a list of three labels, is why no template fits.
        v.push_back({"frmDialer", [](RunState& rs, QWidget* owner) -> QWidget* {
                         return new frmDialer(rs, owner, {"Home", "Work", "Cell"});
                     }});
        // The record displays and their small windows.
        v.push_back(Loaded<frmSRD>("frmSRD", [](frmSRD& w) { w.Form_Load(); }));
        v.push_back(Loaded<frmFRD>("frmFRD", [](frmFRD& w) { w.Form_Load(); }));
        // The second argument is an empty braced value, and the owner is ignored as in Alone.
        v.push_back({"frmAdjustGrades", [](RunState& rs, QWidget*) -> QWidget* { return new frmAdjustGrades(rs, {}); }});
        v.push_back(Alone<frmTuitionChange>("frmTuitionChange"));
        v.push_back(Loaded<frmMemo>("frmMemo", [](frmMemo& w) { w.load(); }));
        // The number and the name are fixed here because make has no parameter through which a
        // caller could choose others. The load step is called by hand, since Loaded can pass only
        // the run state and the owner.
        v.push_back({"frmMemo2", [](RunState& rs, QWidget* owner) -> QWidget* {
                         auto* w = new frmMemo2(rs, 1, "Abernathy, Beatrix", owner);
                         w->load();
                         return w;
                     }});
        v.push_back(Loaded<frmCode>("frmCode", [](frmCode& w) { w.load(); }));
        // The number stands between the run state and the owner, so Plain cannot build this window
        // or the next.
        v.push_back({"frmNewStudent", [](RunState& rs, QWidget* owner) -> QWidget* { return new frmNewStudent(rs, 1, owner); }});
        v.push_back({"frmNewFamily", [](RunState& rs, QWidget* owner) -> QWidget* { return new frmNewFamily(rs, 1, owner); }});
        // Classes and attendance.
        v.push_back({"frmClasses", [](RunState& rs, QWidget* owner) -> QWidget* {
                         // Static so that the object still exists after the lambda returns, should
                         // the window hold a reference to it.
                         static NoStudents none;
                         return new frmClasses(rs, none, owner);
                     }});
        // Each call makes its own default-constructed roll, and the owner is not passed on.
        v.push_back({"frmAttend", [](RunState& rs, QWidget*) -> QWidget* { return new frmAttend(rs, AttendanceRoll()); }});
        v.push_back({"frmAttendRoster", [](RunState& rs, QWidget* owner) -> QWidget* {
                         // One roll serves every call and outlives the lambda. Being const, it
                         // cannot carry changes from one window to the next.
                         static const AttendanceRoll roll;
                         return new frmAttendRoster(rs, owner, roll);
                     }});
        v.push_back(Opened<frmAddStudents2Class>("frmAddStudents2Class"));
        v.push_back(Opened<frmClassList>("frmClassList"));
        v.push_back(Opened<frmClassMeasure>("frmClassMeasure"));
        // Takes fixed arguments as frmMemo2 does, but no load call follows the constructor.
        v.push_back({"frmClassMemo", [](RunState& rs, QWidget* owner) -> QWidget* {
                         return new frmClassMemo(rs, 1, "Class 1", owner);
                     }});
        v.push_back(Opened<frmGlobalDates>("frmGlobalDates"));
        // Posting.
        v.push_back(Plain<frmIncomeCat>("frmIncomeCat"));
        v.push_back(Plain<frmCharge>("frmCharge"));
        v.push_back(Plain<frmAdjust>("frmAdjust"));
        v.push_back(Plain<frmPayment>("frmPayment"));
        v.push_back(Plain<frmAdjustAll>("frmAdjustAll"));
        v.push_back(Plain<frmApportion1>("frmApportion1"));
        v.push_back(Plain<frmEFT>("frmEFT"));
        v.push_back(Plain<frmGlobalCreditCards>("frmGlobalCreditCards"));
        v.push_back(Plain<frmNonStudent>("frmNonStudent"));
        v.push_back(Plain<frmNonStudPay>("frmNonStudPay"));
        v.push_back(Plain<frmChangeNonStudPay>("frmChangeNonStudPay"));
        // ShownAccount and the ChargeChange are evaluated inside the lambda, so they work on the
        // run state as it is when make is called, not as it was when the list was built. The
        // caller must prepare the state first.
        v.push_back({"frmChangeCharge", [](RunState& rs, QWidget* owner) -> QWidget* {
                         return new frmChangeCharge(rs, ChargeChange(rs, ShownAccount(rs), 1), owner);
                     }});
        // The same timing holds here, with a PaymentChange in place of the ChargeChange.
        v.push_back({"frmChangePayment", [](RunState& rs, QWidget* owner) -> QWidget* {
                         return new frmChangePayment(rs, PaymentChange(rs, ShownAccount(rs), 1), owner);
                     }});
        // The second argument is a window name passed as text, the same string that names the
        // frmSRD entry.
        v.push_back({"frmAcctLedger", [](RunState& rs, QWidget* owner) -> QWidget* {
                         return new frmAcctLedger(rs, "frmSRD", owner);
                     }});
        // Statements and e-mail.
        v.push_back(Plain<frmAR>("frmAR"));
        v.push_back(Plain<frmBrowse2>("frmBrowse2"));
        v.push_back(Plain<frmConfiguration>("frmConfiguration"));
        v.push_back({"frmEMailAddresses", [](RunState& rs, QWidget* owner) -> QWidget* {
                         auto* w = new frmEMailAddresses(rs, false, owner);
                         w->load();
                         return w;
                     }});
        v.push_back(Plain<frmReceiveEMail>("frmReceiveEMail"));
        // This window takes no run state, so that parameter is unnamed. The message is static and
        // const: it outlives the call and is the same each time.
        v.push_back({"frmMessageView", [](RunState&, QWidget* owner) -> QWidget* {
                         static const ReceivedMail mail{"Ann Lane <ann@example.com>", "office@example.com",
                                                        "Recital", "Fri, 18 Dec 2026 10:00:00", "Hello."};
                         return new frmMessageView(mail, owner);
                     }});
        // Unlike the received message this one is not const. If the window edits it through a
        // reference, the next call starts from the edited mail.
        v.push_back({"frmSendEMail", [](RunState& rs, QWidget* owner) -> QWidget* {
                         static ComposedMail mail;
                         return new frmSendEMail(rs, mail, owner);
                     }});
        // Appends to the local vector while it can still change, and places the report entries
        // between the e-mail and the list windows.
        AddReportWindows(v);
        // Lists, labels, query, cards.
        v.push_back({"frmLists", [](RunState& rs, QWidget*) -> QWidget* {
                         // The constructor is given no owner but a load step is needed, a pairing
                         // that neither Alone nor Loaded offers. The same goes for frmQuery and
                         // frmLabels.
                         auto* w = new frmLists(rs);
                         w->load();
                         return w;
                     }});
        v.push_back({"frmQuery", [](RunState& rs, QWidget*) -> QWidget* {
                         auto* w = new frmQuery(rs);
                         w->load();
                         return w;
                     }});
        v.push_back({"frmLabels", [](RunState& rs, QWidget*) -> QWidget* {
                         auto* w = new frmLabels(rs);
                         w->load();
                         return w;
                     }});
        v.push_back(Alone<frmCards>("frmCards"));
        // Recital.
        v.push_back(Plain<frmRecital>("frmRecital"));
        v.push_back(Plain<frmTickets>("frmTickets"));
        // Maintenance, the new year, backup.
        v.push_back(Loaded<frmConfigMain>("frmConfigMain", [](frmConfigMain& w) { w.Form_Load(); }));
        v.push_back(Plain<frmNewYear>("frmNewYear"));
        v.push_back(Alone<frmBackUp>("frmBackUp"));
        // From here the list becomes the const static, so a new entry has to be pushed above this
        // line.
        return v;
    }();
    return all;
}

}  // namespace quill
