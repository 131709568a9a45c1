/*
 * Plays a scenario script against the running program, one step per event-loop tick, and writes a
 * transcript to standard output. tick() takes the next step and execute() drives widgets or checks
 * state; boxes and modal windows the program opens come back through ScenarioUi to the runner's
 * callbacks, which use up the script's answer and input steps. The depth of frames_, the stack of
 * open modal windows, decides which event-loop level may run a step. The first fail() decides the
 * result. start() comes first; once the program's loop has returned, afterEnd(), perhaps
 * restarted(), and finally conclude() follow.
 */
#include "Runner.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include "platform/qt/WindowGeometry.h"
#include "support/LayoutAllowances.h"
#include "support/LayoutCheck.h"
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "support/WindowDriver.h"
#include "common/Text1252.h"
#include "platform/qt/QtText.h"

namespace quill::scenario {

namespace fs = std::filesystem;

namespace {

// The text of a PDF as pdftotext lays it out, line by line (UTF-8), trailing blanks removed;
// empty lines left out.
// The words of a PDF (pdftotext -bbox) whose boxes leave the printable area (points from the
// page's top left): "page 1: \"word\" at x0,y0-x1,y1", those of the first few; "" when none does.
std::string PdfWordsOutside(const std::string& pdf, const QRectF& area) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    // A tool that does not start, needs more than 20 seconds or ends with an error gives a message
    // instead of "", so the caller reports it and does not take the page for one with nothing
    // outside.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "(pdftotext could not read " + pdf + ")";
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern matches both page starts and words, so a single pass in document order can count
    // the pages as it goes. Groups 1 to 4 are the box's edges and group 5 the word; for a page
    // start they stay empty.
    static const QRegularExpression word(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::string out;
    int page = 0, found = 0;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // Glyph boxes reach a little above and below the line: half a point of slack.
        if (area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) continue;
        // Three words are written out and the rest only counted: five words outside give three
        // descriptions followed by " and 2 more".
        if (++found <= 3)
            out += (out.empty() ? "" : "; ") + std::string("page ") + std::to_string(page) + ": \"" +
                   m.captured(5).toStdString() + "\" at " + std::to_string(box.left()) + "," +
                   std::to_string(box.top()) + "-" + std::to_string(box.right()) + "," + std::to_string(box.bottom());
    }
    if (found > 3) out += " and " + std::to_string(found - 3) + " more";
    return out;
}

// The lines of a PDF's text (of one page when `page` is above 0).
std::vector<std::string> PdfLines(const std::string& pdf, int page = 0) {
    QProcess p;
    // -layout keeps words that stand on one printed row on one line of text, which the
    // line-by-line checks depend on. Giving -f and -l the same number limits the output to that
    // page.
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    p.start("pdftotext", args << QString::fromStdString(pdf) << "-");
    std::vector<std::string> lines;
    // The failure comes back as a line of its own, so it shows in the transcript where the PDF's
    // text would stand.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {"(pdftotext could not read " + pdf + ")"};
    for (QString l : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
        // pdftotext puts a form feed between pages, and it lands at the front of the next page's
        // first line. TrimBoth() strips only blanks and tabs, so a form feed left here would keep
        // that line from matching.
        l.remove(QChar('\f'));
        if (!l.trimmed().isEmpty()) lines.push_back(l.toStdString());
    }
    return lines;
}

// The names of the fonts a PDF uses (pdffonts' first column).
std::vector<std::string> PdfFonts(const std::string& pdf) {
    QProcess p;
    p.start("pdffonts", {QString::fromStdString(pdf)});
    std::vector<std::string> names;
    // A failed call gives an empty list, which the font check in doExpect() reports as "none".
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return names;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {   // after the heading and its rule
        // The columns are padded with blanks; skipping empty sections makes a run of them count as
        // one separator, so section 0 is the first word even on an indented row.
        const QString name = lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) names.push_back(name.toStdString());
    }
    return names;
}

// Each line is flushed at once, so the transcript reaches up to the last event even when the
// process hangs or leaves through std::_Exit, which need not flush streams.
void Out(const std::string& utf8) { std::cout << utf8 << '\n' << std::flush; }

// CR LF, a lone LF and a lone CR each end one line: the CR of a pair is skipped and its LF does
// the work. The last piece is added even when empty, so "" gives one empty line and "a\r\n" gives
// "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    lines.push_back(cur);
    return lines;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Besides naming the icon in the transcript, these words are what an "expect box" step is compared
// with, ignoring case. Changing one changes what scripts have to say; the same goes for
// ButtonsName().
const char* IconName(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return "None";
        case MsgIcon::Information: return "Information";
        case MsgIcon::Question: return "Question";
        case MsgIcon::Warning: return "Warning";
        case MsgIcon::Error: return "Error";
    }
    return "?";
}

const char* ButtonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return "OK";
        case MsgButtons::OKCancel: return "OKCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
        case MsgButtons::RetryCancel: return "RetryCancel";
        case MsgButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    }
    return "?";
}

// The order is that of the buttons on the box, because onMessageBox() uses the box's 1-based
// default button as a position here: button 2 of YesNoCancel is AnsNo. The list also limits which
// answers a script may give.
std::vector<int> ButtonValues(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return {AnsOK};
        case MsgButtons::OKCancel: return {AnsOK, AnsCancel};
        case MsgButtons::YesNo: return {AnsYes, AnsNo};
        case MsgButtons::YesNoCancel: return {AnsYes, AnsNo, AnsCancel};
        case MsgButtons::RetryCancel: return {AnsRetry, AnsCancel};
        case MsgButtons::AbortRetryIgnore: return {AnsAbort, AnsRetry, AnsIgnore};
    }
    return {AnsOK};
}

// The answer that does least when a box comes that the script did not expect.
int SafestAnswer(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return AnsOK;
        case MsgButtons::YesNo: return AnsNo;
        case MsgButtons::AbortRetryIgnore: return AnsAbort;
        // The sets left over, OKCancel, YesNoCancel and RetryCancel, all have a Cancel button.
        default: return AnsCancel;
    }
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed where char is signed: bytes above 127 would reach
    // std::tolower as negative numbers, for which it is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips blanks and tabs only, and gives "" for text made of nothing else. Printed lines go
// through it on both sides of a comparison, so a script need not repeat the indentation of the
// page.
std::string TrimBoth(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Runs an action of the shared window driver and turns the failures it reports into text.
template <class F>
std::string Drive(F&& f) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The driver reports trouble as gtest failures. While the reporter is in scope, those
        // raised on this thread are collected in `results` instead of counting against a running
        // test; the scope has to end before they are read.
        f();
    }
    for (int i = 0; i < results.size(); ++i) {
        // Only the first failure is passed on, and passing results are skipped; "" means the
        // action went through.
        if (!results.GetTestPartResult(i).failed()) continue;
        std::string m = results.GetTestPartResult(i).message();
        // gtest puts "Failed" and a line break, 7 characters, before the message of a plain
        // failure. They are cut off and the remaining line breaks become blanks, so the message
        // fits one transcript line.
        if (m.rfind("Failed\n", 0) == 0) m.erase(0, 7);
        for (char& c : m)
            if (c == '\n') c = ' ';
        return m;
    }
    return {};
}

std::string W(const std::string& utf8) { return Utf8ToCp1252(utf8); }   // script text -> program text
// The way back, from program text to the transcript and to comparisons with script text. Without
// it a character such as "é", one byte in Windows-1252 and two in UTF-8, would not match.
std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

// A click (or double click) of a mouse button at a point of a widget; a right click then asks
// for the context menu, as the window system does.
void MouseAt(QWidget* w, QPointF local, bool twice, Qt::MouseButton button = Qt::LeftButton) {
    // A click may close a window and delete the widget. The guard then turns null and the events
    // still to come are dropped, where the bare pointer would dangle.
    QPointer<QWidget> guard(w);
    QPointF global = w->mapToGlobal(local);
    auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
        if (guard.isNull()) return;
        QMouseEvent e(t, local, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        // Qt delivers a double click as press, release, double click, release: the second press is
        // replaced by the double-click event, so a widget sees an ordinary click first, as it does
        // from a real mouse.
        send(QEvent::MouseButtonDblClick, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    if (button == Qt::RightButton && !guard.isNull()) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, local.toPoint(), global.toPoint());
        QApplication::sendEvent(w, &e);
    }
}

void MouseClick(QWidget* w, bool twice, Qt::MouseButton button = Qt::LeftButton) {
    MouseAt(w, QPointF(w->width() / 2.0, w->height() / 2.0), twice, button);
}

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.c_str(), static_cast<qsizetype>(utf8.size())); }

std::string S(const QString& text) { return text.toStdString(); }

// A caption as written, or without its access-key ampersands.
bool CaptionIs(const QString& caption, const QString& want) {
    if (caption == want) return true;
    // Both sides lose their ampersands, so "Print" in a script finds "&Print" as well as "P&rint".
    auto plain = [](QString c) { return c.remove(QLatin1Char('&')); };
    return plain(caption) == plain(want);
}

// A row of a list, list view or table: by number (0-based) or by the text of its first column.
QModelIndex RowOf(QAbstractItemView* v, const Word& item, std::string& why) {
    QAbstractItemModel* m = v->model();
    if (!m) {
        why = "it holds nothing";
        return {};
    }
    const QModelIndex root = v->rootIndex();
    const int rows = m->rowCount(root);
    // An unquoted word has to be a number here, since std::stoi throws on other text. Rows count
    // from 0 among the top-level rows, so a list of 3 rows takes 0, 1 and 2.
    if (!item.quoted) {
        const int r = std::stoi(item.text);
        if (r < 0 || r >= rows) {
            why = "it has no row " + item.text + " (" + std::to_string(rows) + " row(s))";
            return {};
        }
        return m->index(r, 0, root);
    }
    // The top level is searched before the deeper nodes, so a top-level row wins over a nested one
    // with the same text, even one that comes earlier in tree order.
    for (int r = 0; r < rows; ++r) {
        QModelIndex i = m->index(r, 0, root);
        if (i.data(Qt::DisplayRole).toString() == Q(item.text)) return i;
    }
    // A tree's node at any depth (the first in tree order), the nodes above it opened.
    if (auto* tree = qobject_cast<QTreeView*>(v); tree && rows > 0) {
        const QModelIndexList found = m->match(m->index(0, 0, root), Qt::DisplayRole, Q(item.text), 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            // A node under a closed parent is not laid out and has no rectangle to click, so the
            // whole chain of parents is opened before the index goes back to the caller.
            for (QModelIndex up = found.first().parent(); up.isValid(); up = up.parent()) tree->expand(up);
            return found.first();
        }
    }
    why = "it has no item " + Quote(item.text);
    return {};
}

// The cell of a row that a click can reach: the row's own cell, or, when its column is hidden
// (a grid whose first column holds a key the user never sees), the row's first visible cell
// in the order the columns are shown.
QModelIndex VisibleCellOf(QAbstractItemView* v, const QModelIndex& i) {
    QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<QTreeView*>(v)) h = t->header();
    else if (auto* t = qobject_cast<QTableView*>(v)) h = t->horizontalHeader();
    // `h` is null for a view that is neither a tree nor a table. The lambda does not test for that
    // itself; the check of `h` before it in the next condition keeps it from being called then. A
    // column of width 0 counts as hidden, as no click can reach it.
    auto shown = [h](int column) { return !h->isSectionHidden(column) && h->sectionSize(column) > 0; };
    if (!h || shown(i.column())) return i;
    for (int visual = 0; visual < h->count(); ++visual) {
        // Columns the user has moved differ in shown and model position; `visual` runs from the
        // left as seen, and logicalIndex() gives the model column that stands there.
        const int column = h->logicalIndex(visual);
        if (shown(column)) return i.siblingAtColumn(column);
    }
    return i;
}

// Clicks an item of a view where it is drawn (a row on its first visible cell); false when it
// cannot be shown.
bool MouseOnItem(QAbstractItemView* v, const QModelIndex& item, bool twice, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex i = VisibleCellOf(v, item);
    // Scrolling has to come before visualRect(), which measures the item's place in the viewport
    // as it is scrolled at that moment.
    v->scrollTo(i);
    const QRect r = v->visualRect(i);
    // A row that is partly in view is accepted, and one with no rectangle or wholly outside is
    // refused, so no click lands on some other row.
    if (!r.isValid() || !v->viewport()->rect().intersects(r)) return false;
    MouseAt(v->viewport(), QPointF(r.center()), twice, button);
    return true;
}

// The panels of a window's status bar, in the order they were put in.
std::vector<QWidget*> PanelsOf(QWidget* win) {
    std::vector<QWidget*> out;
    QStatusBar* bar = nullptr;
    // A main window's own status bar is looked for among its direct children first, so one that
    // belongs to a nested widget is not taken by mistake. The search at any depth is the fallback,
    // and serves windows that are not main windows.
    if (auto* mw = qobject_cast<QMainWindow*>(win)) bar = mw->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) bar = win->findChild<QStatusBar*>();
    if (!bar) return out;
    for (QObject* o : bar->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The size grip and Qt's internal "qt_" widgets are children of the bar too. Counted in,
        // they would shift the panel numbers that scripts use.
        if (!w || qobject_cast<QSizeGrip*>(w) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        out.push_back(w);
    }
    return out;
}

// A panel that is neither a label nor a button reads as empty text.
QString PanelText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return CaptionOf(*l);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

// A combo box is judged by its edit field; one that cannot be typed into has none and counts as
// not masked. Every echo mode other than Normal counts as masked.
bool Masked(QWidget* w) {
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    return e && e->echoMode() != QLineEdit::Normal;
}

}  // namespace

// --- the Ui -----------------------------------------------------------------------------

int ScenarioUi::messageBox(const MessageBoxRequest& box) { return runner_.onMessageBox(box); }

std::optional<std::string> ScenarioUi::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, bool masked) {
    return runner_.onInputBox(prompt, title, defaultText, masked);
}

void ScenarioUi::beep() { runner_.onBeep(); }

// The real yield lets the window system run, so a tick can fire in the middle of the program's own
// work. The marks around it let tick() see that this level is busy and put the step off.
void ScenarioUi::yield() {
    runner_.beginYield();
    real_.yield();
    runner_.endYield();
}

// beginModal() queues a tick before the modal loop starts; the tick then fires inside that loop,
// which is how steps reach the open window although this call has not returned. endModal() runs
// only when the loop is over.
void ScenarioUi::runModal(ModalWindow& window) {
    runner_.beginModal(window);
    real_.runModal(window);
    runner_.endModal(window);
}

// --- the runner -------------------------------------------------------------------------

// --- the mail ---------------------------------------------------------------------------

namespace {

// The parts of a message the transcript shows and `expect mail` reads, in order: from, to,
// cc, replyto, subject, attachment (file names), line (one per line of the body).
std::vector<std::pair<std::string, std::string>> MailParts(const MailMessage& m) {
    std::vector<std::pair<std::string, std::string>> parts;
    auto join = [](const std::vector<std::string>& list) {
        std::string out;
        for (const auto& a : list) out += (out.empty() ? "" : ", ") + a;
        return out;
    };
    parts.emplace_back("from", m.fromName.empty() ? m.from : m.fromName + " <" + m.from + ">");
    parts.emplace_back("to", join(m.to));
    if (!m.cc.empty()) parts.emplace_back("cc", join(m.cc));
    // A reply address given in parts wins over the ready-made replyTo text. With neither, the
    // message has no "replyto" part at all, and a check for one says it is empty.
    if (!m.replyToAddress.empty())
        parts.emplace_back("replyto", m.replyToName.empty() ? m.replyToAddress : m.replyToName + " <" + m.replyToAddress + ">");
    else if (!m.replyTo.empty())
        parts.emplace_back("replyto", m.replyTo);
    parts.emplace_back("subject", m.subject);
    // Only the file name is given, so a script does not depend on the folder the attachment lies
    // in.
    for (const auto& a : m.attachments) parts.emplace_back("attachment", std::filesystem::path(a.path).filename().string());
    // Each body line becomes a part of its own named "line". A check passes when any part of the
    // wanted name matches, so a script can ask for one line without quoting the whole body.
    for (const auto& l : SplitLines(m.body)) parts.emplace_back("line", l);
    return parts;
}

}  // namespace

KeptMail::KeptMail(bool real) {
    // Only a run with real mail creates the curl sender; otherwise real_ stays null.
    if (real) real_ = std::make_unique<CurlMail>();
}

MailResult KeptMail::send(const MailServer& server, const MailMessage& message) {
    MailResult r = to().send(server, message);
    // The message is kept whatever the result, so a failed attempt counts in "expect mails" too
    // and can be checked with "expect mail unsent".
    sent.push_back(Sent{message, r});
    return r;
}

// --- the program folder -----------------------------------------------------------------

std::string PrepareFolder(const Step& s, const fs::path& folder, const fs::path& scriptFolder) {
    // Gives "" on success and otherwise the reason as text. The file calls report through `ec` and
    // do not throw for file-system errors, so one bad step fails the scenario with its line and
    // does not end the process.
    std::error_code ec;
    if (s.verb == "copy") {
        // The source is taken from the script's folder and the target from the program folder, so
        // a script and its files can move together.
        const fs::path from = scriptFolder / s.arg(0);
        const fs::path to = folder / s.arg(1);
        fs::create_directories(to.parent_path(), ec);
        // The result is ignored on purpose: for a target that does not exist yet this call fails,
        // and copy_file() sets `ec` anew with the outcome that counts.
        fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);   // over a read-only one too
        if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
            return "cannot copy " + from.string() + ": " + ec.message();
        return {};
    }
    const fs::path p = folder / s.arg(0);
    // The status of a link itself is asked, not that of its target, so a link whose target is gone
    // still counts as there and can be removed.
    if (!fs::exists(fs::symlink_status(p, ec))) return "there is no " + s.arg(0) + " in the program folder";
    if (s.verb == "remove") {
        fs::remove_all(p, ec);
        if (ec) return "cannot remove " + s.arg(0) + ": " + ec.message();
        return {};
    }
    if (s.verb == "readonly") {
        // the read-only mark the program checks (as the file attribute on Windows)
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
        if (ec) return "cannot make " + s.arg(0) + " read-only: " + ec.message();
        return {};
    }
    return "not a program-folder step";
}

Runner::Runner(const Script& script, fs::path programFolder, RunOptions options)
    : script_(script), folder_(std::move(programFolder)), options_(std::move(options)), machine_(*this, options_.realMail, script.pdfPrinter, options_.realSerial) {
    machine_.clock.advanceOnPause = false;
    // A printout at its layout font whose text does not fit the page fails the scenario.
    machine_.printer.onLayoutFault = [this](const std::string& fault) { fail(fault); };
    // A script that sets no clock starts at the same fixed moment on every run, so the dates it
    // shows or prints do not depend on the day it is played.
    machine_.clock.set(script.clock.value_or(DateTime::fromYmdHms(2026, 12, 16, 10, 15, 0)));
    machine_.serial.ports.clear();
}

Runner::~Runner() = default;

// Only queues the first step. Nothing of the script runs until an event loop is entered, so this
// is called before the program's loop starts.
void Runner::start() {
    Out("clock " + FormatDate(machine_.clock.now(), "yyyy-mm-dd") + " " + FormatDate(machine_.clock.now(), "hh:nn:ss"));
    sinceProgress_.start();
    schedule();
    // Should a step ever be left without a tick to run it, this one picks it up.
    auto* guard = new QTimer(this);
    connect(guard, &QTimer::timeout, this, &Runner::watchdog);
    // Ten looks a second also set the pace while tick() waits for the program to end, since that
    // wait returns without queueing a tick of its own.
    guard->start(100);
}

void Runner::watchdog() {
    // A window shown outside the Ui (a dialog's own exec(), say) would hold the script up for
    // good: give up on it rather than hang.
    constexpr qint64 kStuckMs = 120000;
    // The time is restarted by each step that tick() runs and by each box, so one step alone may
    // take two minutes. A wait step longer than that would be stopped here as well, because its
    // event loop lets this timer fire.
    if (!finished_ && sinceProgress_.isValid() && sinceProgress_.elapsed() > kStuckMs) {
        const std::size_t line = next_ > 0 && next_ <= script_.steps.size() ? script_.steps[next_ - 1].line : 0;
        Out("RESULT: FAILED: line " + std::to_string(line) + ": no progress for " + std::to_string(kStuckMs / 1000) +
            " seconds (a window not opened through the Ui?)");
        // The loop that hangs may never return, so an orderly exit is out of reach. The process
        // ends on the spot, without destructors, with the same code 1 that conclude() gives for a
        // failed run.
        std::_Exit(1);
    }
    // Some paths through tick() return without queueing another; this picks the script up again
    // unless a tick is already waiting.
    if (!finished_ && !tickPending_) schedule();
}

void Runner::schedule() {
    // At most one tick is queued at a time, so callers may ask freely: several requests in a row
    // still run one step.
    if (tickPending_ || finished_) return;
    tickPending_ = true;
    // The timer fires from whichever event loop is innermost at the time, the program's or a modal
    // window's. The same call therefore serves every depth.
    QTimer::singleShot(0, this, &Runner::tick);
}

bool Runner::frameOpen(const Frame& f) const {
    // A modal window that is not itself a widget leaves f.widget null. It is then looked up by its
    // object name among the visible top-level windows.
    if (f.widget) return f.widget->isVisible();
    const QString name = QString::fromStdString(f.name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return true;
    return false;
}

void Runner::tick() {
    // This has to be cleared before any of the returns below; left set, schedule() would refuse
    // every later tick and the script would stand still.
    tickPending_ = false;
    ticked_ = true;
    if (finished_ || ended_) return;
    // A failure raised outside a step, by a box or the printer say, is picked up here and ends the
    // run before another step starts.
    if (failed_) {
        finish();
        return;
    }
    // The depth is compared with that of the busy levels. A step at depth 0 that has opened a
    // modal window leaves 0 in runningAt_ while frames_ holds 1, so 0 >= 1 is false and the script
    // goes on inside the window. Before the window opens both are 0, and the tick is put off.
    const std::size_t depth = frames_.size();
    // A step (or a long run yielding to the window system) is still busy at this level: its
    // end schedules the next step.
    if ((!runningAt_.empty() && runningAt_.back() >= depth) || (!yieldingAt_.empty() && yieldingAt_.back() >= depth)) {
        // endYield() queues the put-off tick when a yield was the cause; a running step queues the
        // next one itself at the end of tick().
        deferred_ = true;
        return;
    }
    // The modal window of this level has closed; the code that opened it goes on first.
    if (depth > 0 && !frameOpen(frames_.back())) return;
    if (next_ >= script_.steps.size()) {
        // A modal window still open at this point means that the code which opened it is waiting
        // and has not done the rest of its work, so a script has to close what it opens.
        if (!frames_.empty()) fail("the script ended while " + frames_.back().name + " was still open");
        finish();
        return;
    }
    if (script_.steps[next_].needsEnd()) {
        // The program is to end first (it may be on its way out): give it a moment.
        constexpr qint64 kEndMs = 3000;
        // The first look starts the time and later ones only read it, since each look is a tick of
        // its own. A step that can run only after the end thus gets up to 3 seconds before it
        // fails.
        if (!waitingForEnd_.isValid()) waitingForEnd_.start();
        if (waitingForEnd_.elapsed() > kEndMs) {
            // The step is used up and printed although it did not run, so the transcript shows
            // which one the failure belongs to.
            const Step& s = script_.steps[next_++];
            Out("> " + s.source + "   (line " + std::to_string(s.line) + ")");
            fail(s.verb == "expect" ? std::string("the program has not ended")
                                    : s.verb + " waits for the program to end, and it has not ended", s.line);
            finish();
        }
        return;   // the watchdog looks again
    }
    waitingForEnd_.invalidate();
    // next_ moves on before the step runs. A box the step brings up looks at script_.steps[next_]
    // for its answer, which must be the step after this one.
    const Step& s = script_.steps[next_++];
    ++stepsRun_;
    sinceProgress_.restart();
    // Printed through shown(), not from the source, so text for a password field does not reach
    // the transcript.
    Out("> " + shown(s) + "   (line " + std::to_string(s.line) + ")");
    // Answer and input steps are used up by onMessageBox() and onInputBox() while an earlier step
    // is running. One that arrives here was written for a box that never came.
    if (s.isBoxAnswer()) {
        fail("no " + std::string(s.verb == "answer" ? "message box" : "input box") + " was shown for this step", s.line);
        finish();
        return;
    }
    runningAt_.push_back(depth);
    execute(s);
    // What the step set off may still be in the event queue. It is worked through before the
    // outputs are printed, so they appear under the step that caused them.
    if (!failed_) settle();
    flushOutputs();
    runningAt_.pop_back();
    if (failed_) {
        finish();
        return;
    }
    // No tick is queued when the step changed the depth or closed this level's modal window: the
    // code that opened the window has to go on first, and endModal() queues the tick after that.
    if (frames_.size() == depth && (depth == 0 || frameOpen(frames_.back()))) schedule();
}

void Runner::settle() {
    // The local loop is used for its return value: QEventLoop::processEvents() tells whether
    // anything was handled, which the application's own version does not.
    QEventLoop probe;
    // Events can keep creating new ones, a timer with no delay for instance, so the rounds are
    // limited to 1000 and the script goes on even if the queue never runs empty.
    for (int i = 0; i < 1000 && !finished_; ++i)
        if (!probe.processEvents(QEventLoop::AllEvents)) break;
}

// Records the failure and returns; it does not stop the caller, which has to return by itself.
// tick() ends the run at its next check. A line of 0 means that no step can be named, and the
// prefix is left out.
void Runner::fail(const std::string& why, int line) {
    if (failed_) return;   // the first problem is the one that counts
    failed_ = true;
    failure_ = (line ? "line " + std::to_string(line) + ": " : std::string()) + why;
    Out("  FAILED: " + failure_);
}

void Runner::finish() {
    if (finished_) return;
    // Set before the loops are told to leave, because the program may still show boxes while it
    // closes. They see the flag, get the answer that does least and use up no steps.
    finished_ = true;
    flushOutputs();
    // Every event loop (the program's and any modal window's) returns.
    QCoreApplication::exit(failed_ ? 1 : 0);
}

// To be called when the program's event loop has returned. True means that a restart step wants
// the program started again, after which restarted() must be called; false means that no more
// steps will run and conclude() is due.
bool Runner::afterEnd() {
    waitingForEnd_.invalidate();
    flushOutputs();
    if (finished_) return false;
    if (failed_) {
        finished_ = true;
        return false;
    }
    ended_ = true;
    // Left in place, a frame of the ended program would make tick() wait after a restart for a
    // window that is gone.
    frames_.clear();
    Out("  the program has ended");
    while (next_ < script_.steps.size()) {
        const Step& s = script_.steps[next_];
        if (!s.worksAfterEnd()) {
            // next_ still points at the step that cannot run, so it is counted as well: with 10
            // steps and next_ at 7, three were not run.
            fail("the program ended with " + std::to_string(script_.steps.size() - next_) + " step(s) not run", s.line);
            return false;
        }
        ++next_;
        ++stepsRun_;
        Out("> " + s.source + "   (line " + std::to_string(s.line) + ")");
        // The restart step has been counted and passed before this return, so the program that
        // starts again goes on with the step after it.
        if (s.verb == "restart") return true;
        execute(s);
        flushOutputs();
        if (failed_) return false;
    }
    finished_ = true;
    return false;
}

void Runner::restarted() {
    // tick() returns at once while ended_ is set, so it has to be cleared before a tick is queued.
    ended_ = false;
    sinceProgress_.restart();
    Out("  the program starts again");
    schedule();
}

// Gives the process exit code and prints the RESULT line. Steps left over fail a run that had no
// failure before, so a program that quits early cannot pass.
int Runner::conclude() {
    flushOutputs();
    if (!failed_ && next_ < script_.steps.size()) {
        const Step& s = script_.steps[next_];
        fail("the program ended with " + std::to_string(script_.steps.size() - next_) + " step(s) not run", s.line);
    }
    if (failed_) {
        Out("RESULT: FAILED: " + failure_);
        return 1;
    }
    Out("RESULT: passed (" + std::to_string(stepsRun_) + " steps)");
    return 0;
}

// --- what the program shows -------------------------------------------------------------

int Runner::onMessageBox(const MessageBoxRequest& box) {
    sinceProgress_.restart();
    // Anything printed, mailed or copied before the box came is written first, so the transcript
    // keeps the order of events.
    flushOutputs();
    Box b;
    b.title = U(box.title);
    b.icon = box.icon;
    b.buttons = box.buttons;
    const auto values = ButtonValues(box.buttons);
    // The default button counts from 1 and the list from 0. For YesNoCancel, 3 gives AnsCancel; a
    // number out of range, 0 or 4, falls back to the first button, AnsYes.
    b.defaultAnswer = values[box.defaultButton >= 1 && box.defaultButton <= static_cast<int>(values.size()) ? box.defaultButton - 1 : 0];
    for (const auto& l : SplitLines(box.text)) b.lines.push_back(U(l));
    Out("  box " + Quote(b.title) + " " + IconName(box.icon) + " " + ButtonsName(box.buttons) +
        (box.defaultButton != 1 ? " default " + std::to_string(box.defaultButton) : ""));
    for (const auto& l : b.lines) Out("    | " + l);
    boxes_.push_back(b);

    const int safest = SafestAnswer(box.buttons);
    if (finished_) {
        Out("    (after the script ended) answered " + std::to_string(safest));
        return safest;
    }
    // Only the step directly after the current one can answer. The answer is taken here and not by
    // a tick, because the program is waiting inside this call for the return value.
    if (next_ < script_.steps.size() && script_.steps[next_].verb == "answer") {
        const Step& s = script_.steps[next_++];
        ++stepsRun_;
        const int pressed = std::stoi(s.arg(0));
        Out("    answered " + std::to_string(pressed) + "   (line " + std::to_string(s.line) + ")");
        auto valid = ButtonValues(box.buttons);
        if (std::find(valid.begin(), valid.end(), pressed) == valid.end())
            fail("answer " + std::to_string(pressed) + " is not one of the box's buttons (" + ButtonsName(box.buttons) + ")", s.line);
        else if (s.args.size() > 1 && s.arg(1) != b.title)
            fail("the box is titled " + Quote(b.title) + ", not " + Quote(s.arg(1)), s.line);
        // The value goes back even when a check above failed: the program needs some answer to go
        // on, and the recorded failure ends the run once control is back in tick().
        return pressed;
    }
    Out("    answered " + std::to_string(safest) + " (not expected by the script)");
    // The step named is the one that would have run next, as that is where the script and the
    // program parted; without a next step the line stays 0.
    fail("a message box came that the script did not answer" +
             (next_ < script_.steps.size() ? " (next step: " + shown(script_.steps[next_]) + ")" : std::string()),
         next_ < script_.steps.size() ? script_.steps[next_].line : 0);
    return safest;
}

std::optional<std::string> Runner::onInputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText, bool masked) {
    sinceProgress_.restart();
    flushOutputs();
    Box b;
    b.input = true;
    b.title = U(title);
    for (const auto& l : SplitLines(prompt)) b.lines.push_back(U(l));
    Out("  input box " + Quote(b.title) + " default " + Quote(U(defaultText)) + (masked ? " masked" : ""));
    for (const auto& l : b.lines) Out("    | " + l);
    boxes_.push_back(b);

    if (finished_) {
        Out("    (after the script ended) cancelled");
        return std::nullopt;
    }
    if (next_ < script_.steps.size() && script_.steps[next_].verb == "input") {
        const Step& s = script_.steps[next_++];
        ++stepsRun_;
        // An unquoted word stands for pressing Cancel and a quoted one for typed text. The two
        // differ even for "", which hands the program an empty string and not a cancelled box.
        const bool cancel = !s.args[0].quoted;
        if (cancel) Out("    cancelled   (line " + std::to_string(s.line) + ")");
        else Out("    typed " + (masked ? std::string("(hidden)") : Quote(s.arg(0))) + "   (line " + std::to_string(s.line) + ")");
        if (s.args.size() > 1 && s.arg(1) != b.title)
            fail("the input box is titled " + Quote(b.title) + ", not " + Quote(s.arg(1)), s.line);
        if (cancel) return std::nullopt;
        // The script's text is turned into Windows-1252 on the way in, the encoding the program's
        // strings are in.
        return W(s.arg(0));
    }
    Out("    cancelled (not expected by the script)");
    fail("an input box came that the script did not answer" +
             (next_ < script_.steps.size() ? " (next step: " + shown(script_.steps[next_]) + ")" : std::string()),
         next_ < script_.steps.size() ? script_.steps[next_].line : 0);
    return std::nullopt;
}

void Runner::onBeep() { Out("  beep"); }

void Runner::beginModal(ModalWindow& window) {
    flushOutputs();
    Frame f;
    f.name = window.modalName();
    f.widget = dynamic_cast<QWidget*>(&window);
    Out("  window " + f.name + " opens (modal)");
    frames_.push_back(std::move(f));
    schedule();
}

void Runner::endModal(ModalWindow&) {
    flushOutputs();
    if (!frames_.empty()) {
        Out("  window " + frames_.back().name + " closed");
        // The frame is taken off before the tick is queued, so that tick sees the depth of the
        // level that goes on and not that of the closed window.
        frames_.pop_back();
    }
    schedule();
}

// Notes the depth at which the program yields. With one modal window open that is 1, and ticks at
// depth 1 are put off; if a second window opens during the yield the depth is 2 and the script can
// go on inside it.
void Runner::beginYield() { yieldingAt_.push_back(frames_.size()); }

void Runner::endYield() {
    yieldingAt_.pop_back();
    // The tick that was put off has been spent. Without a new one here the script would go on only
    // at the watchdog's next look.
    if (deferred_) {
        deferred_ = false;
        schedule();
    }
}

// Every kind of output has its own mark of what has been shown, so this may be called at any time
// and prints only what is new. It is called before boxes and windows are reported and after each
// step, which keeps the transcript in order.
void Runner::flushOutputs() {
    // A PDF has no running number; it counts as new when its path differs from the one shown last.
    if (machine_.pdf && machine_.pdf->lastOutputPath() != pdfShown_) {
        pdfShown_ = machine_.pdf->lastOutputPath();
        std::error_code ec;
        const fs::path rel = fs::relative(pdfShown_, folder_, ec);
        // The path is given relative to the program folder, so transcripts from different folders
        // compare equal; when that cannot be worked out the full path is printed.
        Out("  printed PDF " + Quote(U(ec ? pdfShown_ : rel.generic_string())));
        for (const auto& l : PdfLines(pdfShown_)) Out("    | " + l);
    }
    const auto& docs = machine_.printer.documents();
    for (; docsShown_ < docs.size(); ++docsShown_) {
        const int d = static_cast<int>(docsShown_);
        const auto& doc = docs[docsShown_];
        Out("  printed job " + std::to_string(d + 1) + ": " + std::to_string(doc.pages.size()) + " page(s), " +
            std::to_string(doc.copies) + " cop" + (doc.copies == 1 ? "y" : "ies") + ", " +
            (doc.orientation == 2 ? "landscape" : "portrait"));
        for (int p = 1; p <= static_cast<int>(doc.pages.size()); ++p) {
            Out("    page " + std::to_string(p));
            // pageLines() takes the page counted from 1 and the job counted from 0, while the
            // transcript numbers both from 1.
            for (const auto& l : machine_.printer.pageLines(p, d)) Out("    | " + U(l));
        }
    }
    const auto& opened = machine_.shell.opened;
    for (; shellShown_ < opened.size(); ++shellShown_) Out("  opened " + Quote(U(opened[shellShown_])));
    const auto& sent = machine_.mail.sent;
    for (; mailShown_ < sent.size(); ++mailShown_) {
        std::string to;
        for (const auto& a : sent[mailShown_].message.to) to += (to.empty() ? "" : ", ") + a;
        const MailResult& r = sent[mailShown_].result;
        Out("  mail to " + U(to) + ": " + Quote(U(sent[mailShown_].message.subject)) +
            (r.ok ? std::string() : " (not sent: " + std::to_string(r.code) + " " + U(r.error) + ")"));
        // The subject and the receivers already stand in the line above, so only the other parts
        // follow.
        for (const auto& [name, value] : MailParts(sent[mailShown_].message))
            if (name != "subject" && name != "to") Out("    " + name + ": " + U(value));
    }
    // The clipboard is compared by its text, so copying the same text twice in a row adds nothing
    // to the transcript.
    if (machine_.clipboard.text() != clipboardShown_) {
        clipboardShown_ = machine_.clipboard.text();
        auto lines = SplitLines(clipboardShown_);
        Out("  clipboard (" + std::to_string(lines.size()) + " line(s))");
        for (const auto& l : lines) Out("    | " + U(l));
    }
}

// --- steps ------------------------------------------------------------------------------

QWidget* Runner::findWindow(const std::string& name, bool forAction, std::string& why) const {
    const QString n = QString::fromStdString(name);
    QWidget* found = nullptr;
    // Several windows may share an object name. A visible one is taken at once; failing that, the
    // first hidden one is kept so that checks can still look at it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != n) continue;
        if (w->isVisible()) {
            found = w;
            break;
        }
        if (!found) found = w;
    }
    if (!found) {
        why = "there is no window " + name;
        return nullptr;
    }
    // A check may look at a window that is hidden, disabled or behind a modal one. The tests after
    // this are for actions only, which must fail where a user could not reach the window.
    if (!forAction) return found;
    if (!found->isVisible()) {
        why = "window " + name + " is not shown";
        return nullptr;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != found && !modal->isAncestorOf(found)) {
        why = "window " + name + " is behind the modal window " + modal->objectName().toStdString();
        return nullptr;
    }
    if (!found->isEnabled()) {
        why = "window " + name + " is disabled";
        return nullptr;
    }
    return found;
}

void Runner::execute(const Step& s) {
    if (s.verb == "clock") {
        // A step that gives only a date sets the clock to midnight of that day.
        auto when = ParseClock(s.arg(0), s.args.size() > 1 ? s.arg(1) : "00:00:00");
        machine_.clock.set(*when);
        return;
    }
    if (s.verb == "wait") {
        // real time passes with the program's timers running (the set clock stays as it is)
        QEventLoop loop;
        // A loop of its own keeps timers and painting going, which a plain sleep would freeze.
        // Ticks that fire meanwhile are put off, because this step is still on runningAt_.
        QTimer::singleShot(std::stoi(s.arg(0)) * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    if (s.verb == "copy" || s.verb == "remove" || s.verb == "readonly") {
        // The same steps can also prepare the folder outside a run, so the work sits in
        // PrepareFolder() and only the reason for a failure is turned into a failed step here.
        if (std::string why = PrepareFolder(s, folder_, options_.scriptFolder); !why.empty()) fail(why, s.line);
        return;
    }
    if (s.verb == "expect") return doExpect(s);
    if (s.verb == "key") return doKey(s);
    doAction(s);
}

bool Runner::masked(const std::string& window, const std::string& control) const {
    // Once the program has ended there is no window left to ask, so nothing counts as masked.
    if (ended_) return false;
    std::string why;
    QWidget* win = findWindow(window, false, why);
    if (!win) return false;
    QWidget* w = win->findChild<QWidget*>(Q(control));
    return w && Masked(w);
}

std::string Runner::shown(const Step& s) const {
    // the text of type, set and expect label, when it goes into a masked (password) field
    std::size_t text = 0;
    // The number is the position of the secret text among the step's words: third, index 2, for
    // type and set, and fourth, index 3, for expect label. Index 0 is never the text, so 0 can
    // mean that nothing is to be hidden.
    if ((s.verb == "type" || s.verb == "set") && s.args.size() == 3 && masked(s.arg(0), s.arg(1))) text = 2;
    if (s.verb == "expect" && s.args.size() == 4 && s.arg(0) == "label" && masked(s.arg(1), s.arg(2))) text = 3;
    if (!text) return s.source;
    std::string out = s.verb;
    // The step is put together again from its words with the secret replaced; the source line
    // cannot be used, as it holds the text.
    for (std::size_t i = 0; i < s.args.size(); ++i) out += " " + (i == text ? std::string("(hidden)") : s.arg(i));
    return out;
}

void Runner::doMenu(const Step& s, QWidget* win) {
    // The menus a user opens on the way, each running its opening code.
    auto opening = [&](QMenu* m) { emit m->aboutToShow(); };
    QAction* a = nullptr;
    // An unquoted word is an object name. A menu is stood for by its menuAction(), so menus and
    // items take the same path from here on. Named this way, the menus on the way to an item are
    // not opened first.
    if (!s.args[1].quoted) {
        if (auto* m = win->findChild<QMenu*>(Q(s.arg(1)))) a = m->menuAction();
        else a = win->findChild<QAction*>(Q(s.arg(1)));
        if (!a) return fail("window " + s.arg(0) + " has no menu " + s.arg(1), s.line);
    } else {
        // A caption path, "&File/&Print": the first caption on the menu bar (or a pop-up menu
        // of the window), each further one in the menu before it.
        const QStringList path = Q(s.arg(1)).split(QLatin1Char('/'));
        QList<QAction*> choices;
        QMenuBar* bar = nullptr;
        if (auto* mw = qobject_cast<QMainWindow*>(win)) bar = mw->menuWidget() ? qobject_cast<QMenuBar*>(mw->menuWidget()) : nullptr;
        if (!bar) bar = win->findChild<QMenuBar*>();
        if (bar) choices = bar->actions();
        // Pop-up menus join the first choices, except those on the bar or inside another menu.
        // Those are reached through their parent; adding them would let a caption path begin
        // halfway down.
        for (QMenu* m : win->findChildren<QMenu*>())
            if (!bar || !bar->actions().contains(m->menuAction())) {
                bool inner = false;
                for (QMenu* other : win->findChildren<QMenu*>())
                    if (other->actions().contains(m->menuAction())) inner = true;
                if (!inner) choices.push_back(m->menuAction());
            }
        for (int i = 0; i < path.size(); ++i) {
            QAction* found = nullptr;
            // An exact caption wins over one that matches only without ampersands, so "&Print"
            // finds "&Print" even if "P&rint" stands before it. Of several equal matches the first
            // is taken.
            for (QAction* c : choices)
                if (!c->isSeparator() && c->text() == path[i]) found = found ? found : c;
            if (!found)
                for (QAction* c : choices)
                    if (!c->isSeparator() && CaptionIs(c->text(), path[i])) found = found ? found : c;
            if (!found) return fail("there is no menu item " + Quote(S(path[i])) + " in " + Quote(s.arg(1)), s.line);
            a = found;
            if (i + 1 < path.size()) {
                if (!a->menu()) return fail(Quote(S(path[i])) + " is not a menu", s.line);
                if (!a->isVisible()) return fail("menu " + Quote(S(path[i])) + " is hidden", s.line);
                if (!a->isEnabled()) return fail("menu " + Quote(S(path[i])) + " is disabled", s.line);
                // The opening code runs before the menu's items are read, because it may add, hide
                // or disable them. Read earlier, the choices would show the menu as it was before
                // the user opened it.
                opening(a->menu());
                choices = a->menu()->actions();
            }
        }
    }
    // These checks stand before trigger() because calling it directly goes past the menu the user
    // would have seen, and a hidden item would still run.
    if (!a->isVisible()) return fail("menu item " + s.arg(1) + " is hidden", s.line);
    if (!a->isEnabled()) return fail("menu item " + s.arg(1) + " is disabled", s.line);
    if (s.verb == "open") {
        if (!a->menu()) return fail(s.arg(1) + " is a menu item, not a menu", s.line);
        opening(a->menu());
        return;
    }
    if (a->menu()) return fail(s.arg(1) + " is a menu: use open", s.line);
    a->trigger();
}

// A quoted word picks the first panel that shows exactly that text, and a number picks by position
// from 1, so 1 is panels[0].
void Runner::doPanel(const Step& s, QWidget* win) {
    const auto panels = PanelsOf(win);
    if (panels.empty()) return fail("window " + s.arg(0) + " has no status bar panels", s.line);
    QWidget* p = nullptr;
    if (s.args[1].quoted) {
        for (QWidget* w : panels)
            if (PanelText(w) == Q(s.arg(1))) p = p ? p : w;
        if (!p) return fail("no panel of " + s.arg(0) + "'s status bar reads " + Quote(s.arg(1)), s.line);
    } else {
        const int n = std::stoi(s.arg(1));
        if (n < 1 || n > static_cast<int>(panels.size()))
            return fail(s.arg(0) + "'s status bar has no panel " + s.arg(1) + " (" + std::to_string(panels.size()) + " panel(s))", s.line);
        p = panels[n - 1];
    }
    if (!p->isVisibleTo(win)) return fail("panel " + s.arg(1) + " is hidden", s.line);
    if (!p->isEnabled()) return fail("panel " + s.arg(1) + " is disabled", s.line);
    // A button gets click(), which runs its own handling and signals; another kind of panel gets
    // mouse events at its centre.
    if (auto* b = qobject_cast<QAbstractButton*>(p)) b->click();
    else MouseClick(p, false);
}

void Runner::doAction(const Step& s) {
    std::string why;
    // Asked with forAction set, so the window must be shown, enabled and not blocked by a modal
    // one before any verb is looked at.
    QWidget* win = findWindow(s.arg(0), true, why);
    if (!win) return fail(why, s.line);
    if (s.verb == "panel") return doPanel(s, win);
    if (s.verb == "close") {
        // the window's close box: a close request the window may turn down
        if (std::string problem = Drive([&] { win->close(); }); !problem.empty()) fail(problem, s.line);
        return;
    }
    // A quoted word after click is a menu caption. An unquoted one may name a control or a menu
    // item, and is looked up by object name further down.
    if (s.verb == "open" || (s.verb == "click" && s.args[1].quoted)) return doMenu(s, win);
    if (s.verb == "picture") {
        // the window as drawn on the screen, its frame left out, saved as a PNG
        QApplication::processEvents();
        const std::filesystem::path file = options_.startFolder / s.arg(1);
        if (!win->grab().save(QString::fromStdString(file.string()), "PNG")) fail("the picture of " + s.arg(0) + " could not be saved to " + s.arg(1), s.line);
        return;
    }
    test::WindowDriver d(*win);
    const std::string control = W(s.arg(1));
    const QString qname = QString::fromStdString(s.arg(1));

    // The window may be named as its own control, which findChild() would miss because it searches
    // children only. Menu items are tried only when no widget has the name.
    QWidget* w = win->objectName() == qname ? win : win->findChild<QWidget*>(qname);
    QAction* a = w ? nullptr : win->findChild<QAction*>(qname);
    if (!w && !a) return fail("window " + s.arg(0) + " has no control " + s.arg(1), s.line);
    // Asked relative to the window, so a control on a hidden page or inside a hidden frame is
    // refused as well.
    if (w && w != win && !w->isVisibleTo(win)) return fail(s.arg(1) + " is not visible", s.line);
    if (a && !a->isVisible()) return fail("menu item " + s.arg(1) + " is hidden", s.line);
    if (!w && s.verb != "click") return fail(s.arg(1) + " is a menu item", s.line);

    // The item a step names in a list, list view or table (its third word).
    auto* view = qobject_cast<QAbstractItemView*>(w);
    // With type and set the third word is text to enter, not an item.
    const bool hasItem = s.args.size() == 3 && s.verb != "type" && s.verb != "set";
    QModelIndex item;
    // pick, heading and tab find their third word themselves, since it may stand for a combo
    // entry, a column or a tab that RowOf() would not find.
    if (hasItem && view && s.verb != "pick" && s.verb != "heading" && s.verb != "tab") {
        if (!w->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
        item = RowOf(view, s.args[2], why);
        if (!item.isValid()) return fail(s.arg(1) + ": " + why, s.line);
    }

    std::string problem;
    if (s.verb == "mouseclick") {
        // a click at the control's centre as a user makes it: it reaches whatever lies on top there
        if (!w) return fail(s.arg(1) + " is a menu item", s.line);
        // The point is worked out in the window's coordinates, because childAt() has to see
        // everything that could lie over the control. It returns the deepest widget there; that
        // may be the control or something inside it, such as a view's viewport, but nothing else.
        const QPoint centre = w->mapTo(win, w->rect().center());
        QWidget* top = win->childAt(centre);
        if (!top) top = win;
        if (top != w && !w->isAncestorOf(top))
            return fail("the centre of " + s.arg(1) + " is covered by " +
                        (top->objectName().isEmpty() ? std::string(top->metaObject()->className()) : S(top->objectName())), s.line);
        if (!top->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
        // The events go to the widget that was found, so the point is turned into that widget's
        // own coordinates first.
        problem = Drive([&] { MouseAt(top, QPointF(top->mapFrom(win, centre)), false); });
    } else if (s.verb == "click") {
        if (a) {
            problem = Drive([&] { d.trigger(control); });
        } else if (qobject_cast<QAbstractButton*>(w)) {
            problem = Drive([&] { d.click(control); });
        } else if (!w->isEnabled()) {
            problem = s.arg(1) + " is disabled";
        } else {
            MouseClick(w, false);
        }
    } else if (s.verb == "dblclick") {
        // A list widget is handled by the shared driver, by row number; trees, tables and other
        // views get a real mouse click on the cell.
        if (qobject_cast<QListWidget*>(w) && hasItem) {
            problem = Drive([&] { d.doubleClick(control, item.row()); });
        } else if (item.isValid()) {
            if (!MouseOnItem(view, item, true)) problem = "row " + s.arg(2) + " of " + s.arg(1) + " cannot be shown";
        } else if (hasItem) {
            problem = s.arg(1) + " is not a list";
        } else if (!w->isEnabled()) {
            problem = s.arg(1) + " is disabled";
        } else {
            MouseClick(w, true);
        }
    } else if (s.verb == "rightclick") {
        if (item.isValid()) {
            if (!MouseOnItem(view, item, false, Qt::RightButton)) problem = "row " + s.arg(2) + " of " + s.arg(1) + " cannot be shown";
        } else if (hasItem) {
            problem = s.arg(1) + " is not a list";
        } else if (!w->isEnabled()) {
            problem = s.arg(1) + " is disabled";
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            MouseClick(area->viewport(), false, Qt::RightButton);   // where a scrolling control takes the mouse
        } else {
            MouseClick(w, false, Qt::RightButton);
        }
    } else if (s.verb == "pick") {
        // Trees and tables are picked by clicking the row, so the program sees mouse events. Lists
        // and combo boxes go through the driver, which takes either the text or the number.
        if (qobject_cast<QTreeView*>(w) || qobject_cast<QTableView*>(w)) {
            if (!w->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
            item = RowOf(view, s.args[2], why);
            if (!item.isValid()) return fail(s.arg(1) + ": " + why, s.line);
            if (!MouseOnItem(view, item, false)) problem = "row " + s.arg(2) + " of " + s.arg(1) + " cannot be shown";
        } else if (s.args[2].quoted) {
            problem = Drive([&] { d.pick(control, W(s.arg(2))); });
        } else {
            problem = Drive([&] { d.pick(control, std::stoi(s.arg(2))); });
        }
    } else if (s.verb == "check" || s.verb == "uncheck") {
        const bool on = s.verb == "check";
        if (item.isValid()) {
            // ticking an item of a list or list view
            const Qt::ItemFlags f = item.flags();
            // Both are asked because Qt's list items carry the checkable flag by default, yet show
            // a tick box only once they have been given a check state.
            if (!(f & Qt::ItemIsUserCheckable) || !item.data(Qt::CheckStateRole).isValid()) problem = "row " + s.arg(2) + " of " + s.arg(1) + " has no tick box";
            else if (!(f & Qt::ItemIsEnabled)) problem = "row " + s.arg(2) + " of " + s.arg(1) + " is disabled";
            else view->model()->setData(item, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        } else if (hasItem) {
            problem = s.arg(1) + " is not a list";
        } else {
            problem = Drive([&] { d.check(control, on); });
        }
    } else if (s.verb == "set" && s.args.size() == 5) {
        // a cell of a grid, as a user types into it
        if (!view || !view->model()) return fail(s.arg(1) + " is not a grid", s.line);
        if (!w->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
        // Row and column count from 0, as in the model, so "0 2" is the third cell of the first
        // row.
        const int row = std::stoi(s.arg(2)), col = std::stoi(s.arg(3));
        QAbstractItemModel* m = view->model();
        const QModelIndex cell = m->index(row, col, view->rootIndex());
        if (!cell.isValid())
            return fail(s.arg(1) + " has no cell " + s.arg(2) + ", " + s.arg(3) + " (" + std::to_string(m->rowCount(view->rootIndex())) +
                            " rows, " + std::to_string(m->columnCount(view->rootIndex())) + " columns)", s.line);
        // The text goes straight to the model, which knows nothing of the view's editing rules.
        // They are checked here so that a script cannot change a cell the user could not type
        // into.
        if (view->editTriggers() == QAbstractItemView::NoEditTriggers || !(cell.flags() & Qt::ItemIsEditable))
            return fail("cell " + s.arg(2) + ", " + s.arg(3) + " of " + s.arg(1) + " cannot be typed into", s.line);
        // The cell is made current first, as it is for a user, so program code that follows the
        // current cell has run before the text changes.
        view->setCurrentIndex(cell);
        if (!m->setData(cell, Q(s.arg(4)), Qt::EditRole)) problem = "cell " + s.arg(2) + ", " + s.arg(3) + " of " + s.arg(1) + " refused the text";
    } else if (s.verb == "set") {
        problem = Drive([&] { d.setText(control, W(s.arg(2))); });
    } else if (s.verb == "heading") {
        QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTreeView*>(w)) h = t->header();
        else if (auto* t = qobject_cast<QTableView*>(w)) h = t->horizontalHeader();
        if (!h) return fail(s.arg(1) + " has no column headings", s.line);
        if (!w->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
        if (h->isHidden()) return fail("the column headings of " + s.arg(1) + " are hidden", s.line);
        if (!h->sectionsClickable()) return fail("the column headings of " + s.arg(1) + " do not take clicks", s.line);
        int col = -1;
        if (s.args[2].quoted) {
            // The search ends at the first heading with the text, as col is then no longer
            // negative; columns are compared in model order and not in the order shown.
            for (int c = 0; c < h->count() && col < 0; ++c)
                if (h->model() && h->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == Q(s.arg(2))) col = c;
            if (col < 0) return fail(s.arg(1) + " has no column heading " + Quote(s.arg(2)), s.line);
        } else {
            col = std::stoi(s.arg(2));
            if (col < 0 || col >= h->count()) return fail(s.arg(1) + " has no column " + s.arg(2), s.line);
        }
        if (h->isSectionHidden(col)) return fail("column " + s.arg(2) + " of " + s.arg(1) + " is hidden", s.line);
        // The middle of the heading, measured from the left edge of what is in view: a section at
        // 120 that is 80 wide is clicked at 160. A column scrolled out of view gives a value
        // outside the viewport, and the step fails.
        const int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
        if (x < 0 || x >= h->viewport()->width()) return fail("column " + s.arg(2) + " of " + s.arg(1) + " cannot be shown", s.line);
        MouseAt(h->viewport(), QPointF(x, h->viewport()->height() / 2.0), false);
    } else if (s.verb == "tab") {
        QTabBar* bar = qobject_cast<QTabBar*>(w);
        // For a tab widget the click goes to the bar inside it; a bar standing alone has been
        // taken directly.
        if (auto* t = qobject_cast<QTabWidget*>(w)) bar = t->tabBar();
        if (!bar) return fail(s.arg(1) + " has no tabs", s.line);
        if (!w->isEnabled()) return fail(s.arg(1) + " is disabled", s.line);
        int tab = -1;
        if (s.args[2].quoted) {
            for (int i = 0; i < bar->count() && tab < 0; ++i)
                if (CaptionIs(bar->tabText(i), Q(s.arg(2)))) tab = i;
            if (tab < 0) return fail(s.arg(1) + " has no tab " + Quote(s.arg(2)), s.line);
        } else {
            tab = std::stoi(s.arg(2));
            if (tab < 0 || tab >= bar->count()) return fail(s.arg(1) + " has no tab " + s.arg(2), s.line);
        }
        if (!bar->isTabEnabled(tab)) return fail("tab " + s.arg(2) + " of " + s.arg(1) + " is disabled", s.line);
        if (!bar->isTabVisible(tab)) return fail("tab " + s.arg(2) + " of " + s.arg(1) + " is hidden", s.line);
        // A user clicks the tab itself: one that lies, whole or in part, outside its row (reached
        // only through the row's scroll arrows, if at all) cannot be chosen so.
        const QRect r = bar->tabRect(tab);
        if (bar->isVisible() && !bar->rect().contains(r))
            return fail("tab " + s.arg(2) + " of " + s.arg(1) + " lies outside its row of tabs", s.line);
        // A row of tabs that is not on the screen takes no click, so there the tab is switched by
        // its number.
        if (r.isValid() && bar->isVisible()) MouseAt(bar, QPointF(r.center()), false);
        else bar->setCurrentIndex(tab);
    } else if (s.verb == "type") {
        // Typing replaces what the box holds, as typing over a selection does. The box takes
        // the focus first, as a click into it does: what leaving another box does to this
        // one's text happens before the selection.
        if (w->isEnabled()) w->setFocus();
        // Each kind of editable control has a selectAll() of its own, so they are tried in turn. A
        // combo box counts only if it can be typed into; anything else is refused before a
        // character is sent.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* e = qobject_cast<QTextEdit*>(w)) e->selectAll();
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) sb->selectAll();
        else return fail(s.arg(1) + " is not a text box", s.line);
        problem = Drive([&] { d.typeText(control, W(s.arg(2))); });
    }
    // The branches above leave their trouble in `problem`, and it is reported once, with the
    // step's line, here.
    if (!problem.empty()) fail(problem, s.line);
}

void Runner::doKey(const Step& s) {
    std::string why;
    QWidget* win = findWindow(s.arg(0), true, why);
    if (!win) return fail(why, s.line);
    // The portable form has the same key names on every system and in every language, "Ctrl+S" for
    // instance, so scripts do not depend on the user's settings.
    QKeySequence seq = QKeySequence::fromString(QString::fromStdString(s.arg(1)), QKeySequence::PortableText);
    // The step sends one combination, so a sequence of two such as "Ctrl+K, Ctrl+C" is refused, as
    // is a name Qt does not know.
    if (seq.isEmpty() || seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
        return fail("unknown key " + s.arg(1), s.line);
    const QKeyCombination combo = seq[0];
    const QKeySequence single(combo);

    // Menu items and other shortcuts of the window first, as the window system does.
    for (QAction* a : win->findChildren<QAction*>()) {
        if (!a->shortcuts().contains(single)) continue;
        // A disabled menu item ends the search with a failure. The key does not go on to the
        // focused control, where the step might pass without having done what the script meant.
        if (!a->isEnabled()) return fail("the menu item for " + s.arg(1) + " is disabled", s.line);
        a->trigger();
        return;
    }
    for (QShortcut* sc : win->findChildren<QShortcut*>()) {
        // Unlike a disabled menu item, a disabled shortcut is passed over, and the key may still
        // reach the control with the focus.
        if (sc->key() != single || !sc->isEnabled()) continue;
        emit sc->activated();
        return;
    }
    // The press may close the window and delete the widget. The guarded pointer shows that, and
    // the release is then not sent.
    QPointer<QWidget> target = win->focusWidget() ? win->focusWidget() : win;
    // Widgets insert the event's text, not its key code, so it has to be supplied. Qt's letter
    // codes are the capitals (Key_A is 65), hence the lowering: the key A types "a". Combinations
    // with Ctrl or Alt carry no text, so an edit field inserts nothing for them.
    QString text;
    const int key = combo.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) text = QString(QChar(27));
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(combo.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        text = QChar(key).toLower();
    QKeyEvent press(QEvent::KeyPress, key, combo.keyboardModifiers(), text);
    QApplication::sendEvent(target.data(), &press);
    if (!target.isNull()) {
        QKeyEvent release(QEvent::KeyRelease, key, combo.keyboardModifiers(), text);
        QApplication::sendEvent(target.data(), &release);
    }
}

void Runner::doBoxExpect(const Step& s) {
    const std::string& what = s.arg(0);
    if (what == "boxes") {
        // Input boxes are counted as well as message boxes, and so are boxes the script did not
        // answer.
        if (static_cast<int>(boxes_.size()) != std::stoi(s.arg(1)))
            return fail("the run has shown " + std::to_string(boxes_.size()) + " box(es), not " + s.arg(1), s.line);
        return;
    }
    // The latest box, or the one the step numbers (1 = the first of the run).
    std::size_t at = 1;
    bool numbered = false;
    // For "default" the wanted answer is itself a number, so a lone number is the answer and only
    // a second one makes the first a box number: "default 6" asks the latest box, "default 2 6"
    // asks box 2. The other checks compare text, so an unquoted word is the box number.
    if (what == "default") numbered = s.args.size() == 3;
    else numbered = s.args.size() > 1 && !s.args[1].quoted;
    if (boxes_.empty()) return fail("no box has been shown", s.line);
    std::size_t index = boxes_.size() - 1;
    std::string which = "the last box";
    if (numbered) {
        const int n = std::stoi(s.arg(1));
        if (n < 1 || n > static_cast<int>(boxes_.size()))
            return fail("the run has shown " + std::to_string(boxes_.size()) + " box(es), so there is no box " + s.arg(1), s.line);
        index = static_cast<std::size_t>(n - 1);
        which = "box " + s.arg(1);
        // The words to compare start one place later when a box number comes first.
        at = 2;
    }
    const Box& b = boxes_[index];
    if (what == "text") {
        // One equal line is enough, wherever it stands; the "lines" check below wants all of them,
        // in order and in full.
        for (const auto& l : b.lines)
            if (l == s.arg(at)) return;
        return fail(which + " has no line " + Quote(s.arg(at)), s.line);
    }
    if (what == "lines") {
        std::vector<std::string> want;
        for (std::size_t i = at; i < s.args.size(); ++i) want.push_back(s.arg(i));
        if (want == b.lines) return;
        std::string has;
        for (const auto& l : b.lines) has += " " + Quote(l);
        return fail(which + "'s lines are" + (has.empty() ? " none" : has), s.line);
    }
    // Text and lines can be asked of either kind of box. From here on a message box is needed,
    // because an input box has no icon, buttons or default answer recorded.
    if (b.input) return fail(which + " was the input box " + Quote(b.title), s.line);
    if (what == "default") {
        const int want = std::stoi(s.arg(at));
        if (b.defaultAnswer != want)
            return fail(which + "'s default button is " + std::to_string(b.defaultAnswer) + ", not " + std::to_string(want), s.line);
        return;
    }
    if (b.title != s.arg(at)) return fail(which + " is titled " + Quote(b.title) + ", not " + Quote(s.arg(at)), s.line);
    // The words after the title may name the icon or the buttons, in any order and in upper or
    // lower case; each has to match one of the two.
    for (std::size_t i = at + 1; i < s.args.size(); ++i) {
        const std::string want = Lower(s.arg(i));
        if (want == Lower(IconName(b.icon)) || want == Lower(ButtonsName(b.buttons))) continue;
        return fail(which + " has " + std::string(IconName(b.icon)) + " icon and " + ButtonsName(b.buttons) +
                        " buttons, not " + s.arg(i), s.line);
    }
}

void Runner::doFileExpect(const Step& s) {
    const std::string& name = s.arg(1);
    // File names are taken from the program folder, like those of the steps that prepare it.
    const fs::path p = folder_ / fs::path(name);
    std::error_code ec;
    const bool there = fs::exists(p, ec);
    const std::string how = s.arg(2);
    if (how == "exists") {
        if (!there) fail("file " + name + " does not exist", s.line);
        return;
    }
    if (how == "missing") {
        if (there) fail("file " + name + " exists", s.line);
        return;
    }
    if (!there) return fail("file " + name + " does not exist", s.line);
    std::ifstream in(p, std::ios::binary);
    if (!in) return fail("file " + name + " cannot be read", s.line);
    // The file is opened in binary mode and read whole, so sizes, offsets and line ends are those
    // on disk. The extra brackets keep the declaration from being read as that of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (how == "size") {
        if (static_cast<long long>(bytes.size()) != std::stoll(s.arg(3)))
            fail("file " + name + " holds " + std::to_string(bytes.size()) + " bytes, not " + s.arg(3), s.line);
        return;
    }
    if (how == "bytes") {
        std::string hex;
        // The digits may be spread over several words and blanks, so "0A 1F" and "0A1F" ask for
        // the same two bytes.
        for (std::size_t i = 4; i < s.args.size(); ++i)
            for (char c : s.arg(i))
                if (c != ' ') hex += c;
        std::string want;
        // Each pair of digits becomes one byte: "0A1F" gives 10 and 31.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) want += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        const auto offset = static_cast<std::size_t>(std::stoll(s.arg(3)));
        // substr() throws for a start past the end, so such an offset gives an empty result
        // instead. A file that ends too soon gives fewer bytes than wanted, and the comparison
        // fails.
        const std::string got = offset < bytes.size() ? bytes.substr(offset, want.size()) : std::string();
        if (got == want) return;
        static const char* digits = "0123456789ABCDEF";
        std::string shownHex;
        // `c` is unsigned so that the shift gives an index from 0 to 15: byte 63 splits into 3 and
        // 15 and is shown as "3F".
        for (unsigned char c : got) shownHex += std::string(shownHex.empty() ? "" : " ") + digits[c >> 4] + digits[c & 15];
        return fail("file " + name + " holds " + (got.empty() ? std::string("nothing") : shownHex) + " at offset " + s.arg(3) +
                        " (" + std::to_string(bytes.size()) + " bytes in all)", s.line);
    }
    if (how == "line") {
        // a Windows-1252 text file of CR LF lines; a line that ends otherwise shows its LF
        std::vector<std::string> lines;
        std::size_t from = 0;
        while (from < bytes.size()) {
            std::size_t end = bytes.find("\r\n", from);
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(bytes.substr(from, end - from));
            // Skips the two characters of the line end. After a last line without one this lies
            // past the end and the loop stops. "a\r\nb" and "a\r\nb\r\n" both give two lines:
            // unlike SplitLines(), no empty line is added after the final line end.
            from = end + 2;
        }
        const auto n = static_cast<std::size_t>(std::stoi(s.arg(3)));
        if (n > lines.size()) return fail("file " + name + " has " + std::to_string(lines.size()) + " line(s), no line " + s.arg(3), s.line);
        std::string got = U(lines[n - 1]);
        if (got == s.arg(4)) return;
        std::string shownLine;
        // A stray line end inside the line is written as \n or \r, so the message stays on one
        // line and shows why two texts that look alike differ.
        for (char c : got) shownLine += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
        return fail("line " + s.arg(3) + " of " + name + " is " + Quote(shownLine) + ", not " + Quote(s.arg(4)), s.line);
    }
}

// The checks that need no window come first, since some of them must work after the program has
// ended. Then the window is looked up, and last the control within it, so a new check belongs at
// the point where what it needs is known.
void Runner::doExpect(const Step& s) {
    const std::string& what = s.arg(0);
    if (what == "box" || what == "text" || what == "lines" || what == "default" || what == "boxes") return doBoxExpect(s);
    if (what == "file") return doFileExpect(s);
    if (what == "ended") {
        if (!ended_) fail("the program has not ended", s.line);
        return;
    }
    // The forms of "printed" are told apart by shape, so their order matters: three words ask for
    // a font, an unquoted second word asks for text within the page, and what remains is a line of
    // text.
    if (what == "printed" && s.args.size() == 3) {   // font: a font the last PDF uses
        if (!machine_.pdf) return fail("expect printed font needs printer pdf", s.line);
        const std::string last = machine_.pdf->lastOutputPath();
        if (last.empty()) return fail("no PDF has been printed", s.line);
        std::string used;
        for (const auto& f : PdfFonts(last)) {
            if (f == s.arg(2)) return;
            used += (used.empty() ? "" : ", ") + f;
        }
        return fail("the last PDF uses no font " + Quote(s.arg(2)) + " (it uses " + (used.empty() ? "none" : used) + ")",
                    s.line);
    }
    if (what == "printed" && !s.args[1].quoted) {   // inside: every word of the last PDF within the printable area
        if (!machine_.pdf) return fail("expect printed inside needs printer pdf", s.line);
        const std::string last = machine_.pdf->lastOutputPath();
        if (last.empty()) return fail("no PDF has been printed", s.line);
        const std::string outside = PdfWordsOutside(last, machine_.pdf->printableArea());
        if (!outside.empty()) return fail("the last PDF has text outside the printable area: " + outside, s.line);
        return;
    }
    if (what == "printed" && machine_.pdf) {
        const std::string last = machine_.pdf->lastOutputPath();
        if (last.empty()) return fail("no PDF has been printed", s.line);
        for (const auto& l : PdfLines(last))
            if (TrimBoth(l) == TrimBoth(s.arg(1))) return;
        return fail("the last PDF has no line " + Quote(s.arg(1)), s.line);
    }
    if (what == "printed") {
        const auto& docs = machine_.printer.documents();
        if (docs.empty()) return fail("nothing has been printed", s.line);
        const int last = static_cast<int>(docs.size()) - 1;
        // Only the latest job is searched, on all its pages; a line printed by an earlier job does
        // not count.
        for (const auto& l : machine_.printer.allLines(last))
            if (TrimBoth(U(l)) == TrimBoth(s.arg(1))) return;
        return fail("the last print job has no line " + Quote(s.arg(1)), s.line);
    }
    if (what == "pages") {   // of the last print job (the recording printer's)
        const auto& docs = machine_.printer.documents();
        if (docs.empty()) return fail("nothing has been printed", s.line);
        const std::size_t got = docs.back().pages.size();
        if (got == static_cast<std::size_t>(std::stoul(s.arg(1)))) return;
        return fail("the last print job has " + std::to_string(got) + " page(s), not " + s.arg(1), s.line);
    }
    if (what == "page") {   // a line of one page of the last print job (or PDF)
        const int page = std::stoi(s.arg(1));
        std::vector<std::string> lines;
        // With the PDF printer the page number goes to pdftotext, and its lines are UTF-8 already.
        // The recording printer's lines are converted, so both kinds can be compared in the same
        // way below.
        if (machine_.pdf) {
            const std::string last = machine_.pdf->lastOutputPath();
            if (last.empty()) return fail("no PDF has been printed", s.line);
            lines = PdfLines(last, page);
        } else {
            const auto& docs = machine_.printer.documents();
            if (docs.empty()) return fail("nothing has been printed", s.line);
            const int last = static_cast<int>(docs.size()) - 1;
            if (page < 1 || page > static_cast<int>(docs.back().pages.size()))
                return fail("the last print job has no page " + s.arg(1), s.line);
            for (const auto& l : machine_.printer.pageLines(page, last)) lines.push_back(U(l));
        }
        for (const auto& l : lines)
            if (TrimBoth(l) == TrimBoth(s.arg(2))) return;
        return fail("page " + s.arg(1) + " of the last print job has no line " + Quote(s.arg(2)), s.line);
    }
    if (what == "mails") {
        const std::size_t got = machine_.mail.sent.size();
        if (got == static_cast<std::size_t>(std::stoul(s.arg(1)))) return;
        return fail("the program has sent " + std::to_string(got) + " message(s), not " + s.arg(1), s.line);
    }
    if (what == "mail") {
        if (machine_.mail.sent.empty()) return fail("the program has sent no message", s.line);
        const auto& last = machine_.mail.sent.back();
        if (s.arg(1) == "sent" || s.arg(1) == "unsent") {
            if (last.result.ok == (s.arg(1) == "sent")) return;
            return fail(std::string("the last message was ") + (last.result.ok ? "sent" : "not sent: " + U(last.result.error)), s.line);
        }
        std::string values;
        // Names such as "line" and "attachment" occur once for each line or file, so the check
        // passes on the first equal value. The others are gathered to show in the failure what was
        // there.
        for (const auto& [name, value] : MailParts(last.message)) {
            if (name != s.arg(1)) continue;
            if (U(value) == s.arg(2)) return;
            values += " " + Quote(U(value));
        }
        return fail("the last message's " + s.arg(1) + (values.empty() ? " is empty" : " is" + values) + ", not " + Quote(s.arg(2)), s.line);
    }
    if (what == "clipboard") {
        for (const auto& l : SplitLines(machine_.clipboard.text()))
            if (U(l) == s.arg(1)) return;
        return fail("the clipboard has no line " + Quote(s.arg(1)), s.line);
    }
    std::string why;
    // `win` may be null here and is not a failure yet: "expect window ... closed" has to pass for
    // a window that was never made or is already deleted. The other checks test it after that.
    QWidget* win = findWindow(s.arg(1), false, why);
    if (what == "window") {
        const bool shownNow = win && win->isVisible();
        if (s.arg(2) == "shown" && !shownNow) return fail("window " + s.arg(1) + " is not shown", s.line);
        if (s.arg(2) == "closed" && shownNow) return fail("window " + s.arg(1) + " is shown", s.line);
        return;
    }
    if (!win) return fail(why, s.line);
    if (what == "whole") {
        // the layout check on the window as it stands
        QApplication::processEvents();
        std::string found;
        // All findings are gathered into one message, so a single run shows everything that is cut
        // off in the window.
        for (const test::LayoutFinding& f : test::CheckLayout(*win, test::AllowedLayout()))
            found += (found.empty() ? "" : "; ") + f.what + " " + f.control + " (" + f.text + ")";
        if (!found.empty()) return fail(s.arg(1) + " is not shown whole: " + found, s.line);
        return;
    }
    if (what == "panel") {
        const auto panels = PanelsOf(win);
        const int n = std::stoi(s.arg(2));
        if (n < 1 || n > static_cast<int>(panels.size()))
            return fail(s.arg(1) + "'s status bar has no panel " + s.arg(2) + " (" + std::to_string(panels.size()) + " panel(s))", s.line);
        // Only the text is looked at; a hidden panel keeps its number and can still be read.
        const std::string got = S(PanelText(panels[n - 1]));
        if (got != s.arg(3)) return fail("panel " + s.arg(2) + " reads " + Quote(got) + ", not " + Quote(s.arg(3)), s.line);
        return;
    }
    const QString qname = QString::fromStdString(s.arg(2));
    // Found in the same way as in doAction(), but without asking whether it is visible, since
    // "expect hidden" and "expect disabled" need such controls.
    QWidget* w = win->objectName() == qname ? win : win->findChild<QWidget*>(qname);
    QAction* a = w ? nullptr : win->findChild<QAction*>(qname);
    if (!w && !a) return fail("window " + s.arg(1) + " has no control " + s.arg(2), s.line);
    if (what == "label") {
        if (!w) return fail(s.arg(2) + " is a menu item", s.line);
        test::WindowDriver d(*win);
        std::string got;
        // The text is read through the driver, and a failure it raises comes back as a problem and
        // not as an empty text that might match.
        std::string problem = Drive([&] { got = U(d.text(W(s.arg(2)))); });
        if (!problem.empty()) return fail(problem, s.line);
        if (got != s.arg(3)) {
            // The message for a masked field gives neither text, so a password stays out of the
            // transcript when the check fails, too.
            if (Masked(w)) return fail(s.arg(2) + " (a masked field) holds another text", s.line);
            return fail(s.arg(2) + " shows " + Quote(got) + ", not " + Quote(s.arg(3)), s.line);
        }
        return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (what == "cell") {
        if (!view || !view->model()) return fail(s.arg(2) + " is not a grid", s.line);
        const QModelIndex cell = view->model()->index(std::stoi(s.arg(3)), std::stoi(s.arg(4)), view->rootIndex());
        if (!cell.isValid()) return fail(s.arg(2) + " has no cell " + s.arg(3) + ", " + s.arg(4), s.line);
        const std::string got = S(cell.data(Qt::DisplayRole).toString());
        if (got != s.arg(5))
            return fail("cell " + s.arg(3) + ", " + s.arg(4) + " of " + s.arg(2) + " reads " + Quote(got) + ", not " + Quote(s.arg(5)), s.line);
        return;
    }
    if (what == "items") {
        std::vector<std::string> got;
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) got.push_back(S(c->itemText(i)));
        } else if (view && view->model()) {
            // Only the top-level rows and their first column are listed, so for a tree the nested
            // nodes are left out.
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                got.push_back(S(view->model()->index(r, 0, view->rootIndex()).data(Qt::DisplayRole).toString()));
        } else {
            return fail(s.arg(2) + " is not a list or combo box", s.line);
        }
        std::vector<std::string> want;
        for (std::size_t i = 3; i < s.args.size(); ++i) want.push_back(s.arg(i));
        // The whole list has to agree in number and order; naming no items in the step asks for an
        // empty list.
        if (got == want) return;
        std::string has;
        for (const auto& g : got) has += " " + Quote(g);
        return fail(s.arg(2) + "'s items are" + (has.empty() ? " none" : has), s.line);
    }
    if (what == "checked" || what == "unchecked") {
        bool on = false;
        if (s.args.size() == 4) {
            if (!view) return fail(s.arg(2) + " is not a list", s.line);
            QModelIndex item = RowOf(view, s.args[3], why);
            if (!item.isValid()) return fail(s.arg(2) + ": " + why, s.line);
            // Only a full tick counts: a partly ticked item has a value of its own and reads as
            // unticked.
            on = item.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            on = b->isChecked();
        } else if (a) {
            on = a->isChecked();
        } else {
            return fail(s.arg(2) + " has no tick", s.line);
        }
        if (what == "checked" && !on) return fail(s.arg(2) + (s.args.size() == 4 ? " row " + s.arg(3) : std::string()) + " is not ticked", s.line);
        if (what == "unchecked" && on) return fail(s.arg(2) + (s.args.size() == 4 ? " row " + s.arg(3) : std::string()) + " is ticked", s.line);
        return;
    }
    // A control is judged relative to its window: isVisibleTo() tells whether it would be seen if
    // the window were shown, so controls of a hidden window can be checked. The window itself has
    // to be really visible.
    const bool visible = w ? (w == win ? w->isVisible() : w->isVisibleTo(win)) : a->isVisible();
    const bool enabled = w ? w->isEnabled() : a->isEnabled();
    if (what == "visible" && !visible) return fail(s.arg(2) + " is hidden", s.line);
    if (what == "hidden" && visible) return fail(s.arg(2) + " is visible", s.line);
    if (what == "enabled" && !enabled) return fail(s.arg(2) + " is disabled", s.line);
    if (what == "disabled" && enabled) return fail(s.arg(2) + " is enabled", s.line);
}

}  // namespace quill::scenario
