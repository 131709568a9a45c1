/*
 * Builds a window in which a click runs a stock message, question or dialog on the shared
 * RunState, or works a sample control. Buttons made by addButton or from the constructor's table
 * run their action and then call showState, which copies the date and the answer from the state
 * into two labels. The sample controls report through said() into one event label instead. The
 * grid layout has to exist first, because addButton and addKinds fetch it through layout(). The
 * problem text feeds several actions, and saveFile keeps it in ProgramFolder, where the next
 * window built on that folder finds it.
 */
#include "StockTestWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Mail.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QuillDialog.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill::scenario {

namespace {

// The modal dialog of the test window: a text box, OK (accepts) and Esc (rejects).
class StockDialog : public QuillDialog {
public:
    StockDialog() {
        setObjectName("frmStockDialog");
        setWindowTitle("Stock Dialog");
        auto* lay = new QVBoxLayout(this);
        txtValue = new QLineEdit(this);
        txtValue->setObjectName("txtValue");
        auto* ok = new QPushButton("&OK", this);
        ok->setObjectName("cmdOK");
        lay->addWidget(txtValue);
        lay->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    // Public so that openDialog can fill it before the dialog runs and read it afterwards. The
    // dialog owns it, so it must be read while the dialog still exists.
    QLineEdit* txtValue;
};

}  // namespace

// Keeps a reference to the state, not a copy, so the caller's RunState has to outlive the window.
StockTestWindow::StockTestWindow(RunState& st) : st_(st) {
    setObjectName("frmStockTest");
    setWindowTitle("Stock Messages");
    auto* grid = new QGridLayout(this);
    // Puts a label and an edit box on one row. The same text serves as the visible label and as
    // the object name, so what is seen is also the name to look up.
    auto field = [&](const char* name, int row) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    txtProblem_ = field("txtProblem", 0);
    txtNumber_ = field("txtNumber", 1);
    lblIncomeDate_ = new QLabel(this);
    lblIncomeDate_->setObjectName("lblIncomeDate");
    lblAnswer_ = new QLabel(this);
    lblAnswer_->setObjectName("lblAnswer");
    image1_ = new QLabel("(background)", this);
    image1_->setObjectName("Image1");
    grid->addWidget(lblIncomeDate_, 2, 0);
    grid->addWidget(lblAnswer_, 2, 1);
    grid->addWidget(image1_, 3, 0, 1, 2);

    addButton("cmdEntryProblem", "Entry problem", &StockTestWindow::entryProblem);
    addButton("cmdPostingDate", "Posting date", &StockTestWindow::postingDate);
    addButton("cmdStudentNotFound", "Student not found", &StockTestWindow::studentNotFound);
    addButton("cmdSystemError", "System error", &StockTestWindow::systemError);
    addButton("cmdPrintSample", "Print a page", &StockTestWindow::printSample);
    addButton("cmdDialog", "Open the dialog", &StockTestWindow::openDialog);
    // The messages that need nothing but the state are plain functions, so they go in a table;
    // those that need text or a number from the window have methods of their own.
    struct Plain {
        const char* name;
        void (*run)(RunState&);
    };
    static const Plain plain[] = {
        {"cmdOperationCompleted", ShowOperationCompleted}, {"cmdLevel2Required", ShowLevel2Required},
        {"cmdNoCardAccess", ShowNoCardAccess},             {"cmdNoStudents", ShowNoStudents},
        {"cmdInvalidIncomeCategory", ShowInvalidIncomeCategory}, {"cmdRecordCategoryPaid", AskRecordCategoryPaid},
        {"cmdPostChargeFirst", AskPostChargeFirst},        {"cmdFontProblem", ShowFontProblem},
    };
    for (const auto& p : plain) {
        // Skipping three characters drops the "cmd" prefix: "cmdNoStudents" gives a button that
        // reads "NoStudents", while the object name keeps the whole string. A name added to the
        // table needs a prefix of that length.
        auto* b = new QPushButton(p.name + 3, this);
        b->setObjectName(p.name);
        // rowCount() is the first row below those in use, so each button lands under the last. The
        // fields and labels fill rows 0 to 3, the six addButton calls take 4 to 9, and this loop
        // takes 10 to 17.
        grid->addWidget(b, grid->rowCount(), 0, 1, 2);
        auto run = p.run;
        connect(b, &QPushButton::clicked, this, [this, run] {
            run(st_);
            showState();
        });
    }
    auto* hide = new QPushButton("Hide the background", this);
    hide->setObjectName("cmdHideImage");
    grid->addWidget(hide, grid->rowCount(), 0, 1, 2);
    connect(hide, &QPushButton::clicked, image1_, &QWidget::hide);

    // Lets code that knows only the state bring the background label back after the hide button
    // has hidden it. The callback captures this window, so it may be called only while the window
    // lives.
    st_.ShowMainBackground = [this] { image1_->show(); };
    // Has to come after the last button, because the side column is made as tall as the rows that
    // exist at this point.
    addKinds();
    showState();
}

void StockTestWindow::said(const QString& what) { lblEvent_->setText(what); }

namespace {
const char* kTestFile = "TEST.TXT";
}

// Adds the sample controls in a third column, with the menu bar above and the status bar below.
// Signals are connected after a control has been filled, so that building it reports nothing.
void StockTestWindow::addKinds() {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Taken before anything is added here: with rows 0 to 18 in use it is 19, and the side column
    // spans exactly those. The status bar later goes on row 19, across the three columns.
    const int rows = grid->rowCount();
    auto* side = new QWidget(this);
    auto* lay = new QVBoxLayout(side);
    grid->addWidget(side, 0, 2, rows, 1);
    // Made before the other controls because their handlers write to it through said(), which does
    // not check for null.
    lblEvent_ = new QLabel(this);
    lblEvent_->setObjectName("lblEvent");
    lay->addWidget(lblEvent_);

    // menus whose items have captions only
    auto* bar = new QMenuBar(this);
    grid->setMenuBar(bar);
    QMenu* file = bar->addMenu("&File");
    connect(file->addAction("&Print"), &QAction::triggered, this, [this] { said("menu Print"); });
    QMenu* more = file->addMenu("&More");
    connect(more->addAction("&Deep Item"), &QAction::triggered, this, [this] { said("menu Deep Item"); });
    file->addAction("&Locked")->setEnabled(false);
    QMenu* tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    // A menu and the action that stands for it in the bar are separate objects, so both get the
    // name and a search by name finds either.
    tools->menuAction()->setObjectName("mnuTools");
    connect(tools, &QMenu::aboutToShow, this, [this] { said("opened Tools"); });
    tools->addAction("&Nothing");

    // a grid
    auto* table = new QTableWidget(2, 3, this);
    table->setObjectName("Grid1");
    table->setItem(0, 0, new QTableWidgetItem("Start"));
    // Row and column count from 0, so typing "Go" over "Start" reports "cell 0,0 = Go". A cell
    // never filled has no item, hence the null test, which reports empty text.
    connect(table, &QTableWidget::cellChanged, this, [this, table](int r, int c) {
        said(QString("cell %1,%2 = %3").arg(r).arg(c).arg(table->item(r, c) ? table->item(r, c)->text() : QString()));
    });
    lay->addWidget(table);

    // a list view with tick boxes and column headings
    auto* tree = new QTreeWidget(this);
    tree->setObjectName("lvwItems");
    tree->setHeaderLabels({"Name", "Size"});
    tree->setRootIsDecorated(false);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // sectionClicked, used below for the headings, is sent only when the sections are clickable.
    tree->header()->setSectionsClickable(true);
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        // The count is read before the new item joins the tree, so Alpha, Beta and Gamma get sizes
        // 0, 1 and 2.
        auto* item = new QTreeWidgetItem(tree, {name, QString::number(tree->topLevelItemCount())});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no tick box; an item gets one only once it has a check state.
        item->setCheckState(0, Qt::Unchecked);
    }
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { said("double-clicked " + i->text(0)); });
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { said("picked " + i->text(0)); });
    // itemChanged reports a change of any item data, not just ticks. Ticks are what the user can
    // change here, as the items are not editable; making them so would report a text edit as a
    // tick or untick.
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i) {
        said((i->checkState(0) == Qt::Checked ? "ticked " : "unticked ") + i->text(0));
    });
    connect(tree->header(), &QHeaderView::sectionClicked, this, [this, tree](int c) {
        said("heading " + tree->headerItem()->text(c));
    });
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
        // Null when the click falls below the last item; the report then names the list itself.
        QTreeWidgetItem* i = tree->itemAt(at);
        said("right-clicked " + (i ? i->text(0) : QString("lvwItems")));
    });
    lay->addWidget(tree);

    // a grid whose first column, a key the user never sees, is hidden
    auto* keyed = new QTreeWidget(this);
    keyed->setObjectName("lvwKeyed");
    keyed->setHeaderLabels({"Key", "Name"});
    keyed->setRootIsDecorated(false);
    keyed->setColumnHidden(0, true);
    for (const char* name : {"K1|Alpha", "K2|Beta"}) {
        // "K1|Alpha" becomes the columns "K1" and "Alpha". Hiding a column leaves its text in the
        // item, so a click on Alpha still reports "picked key K1".
        const QStringList parts = QString(name).split('|');
        new QTreeWidgetItem(keyed, parts);
    }
    connect(keyed, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { said("picked key " + i->text(0)); });
    connect(keyed, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* i) { said("double-clicked key " + i->text(0)); });
    lay->addWidget(keyed);

    auto* list = new QListWidget(this);
    list->setObjectName("lstItems");
    list->addItems({"One", "Two", "Three"});
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this] { said("right-clicked lstItems"); });
    lay->addWidget(list);
    auto* combo = new QComboBox(this);
    combo->setObjectName("cboItems");
    combo->addItems({"Red", "Green"});
    lay->addWidget(combo);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabMain");
    tabs->addTab(new QLabel("first page"), "&First");
    tabs->addTab(new QLabel("second page"), "&Second");
    tabs->addTab(new QLabel("third page"), "&Third");
    tabs->setTabEnabled(2, false);
    // Connected after the pages are in, since adding the first tab already changes the current
    // one. The '&' marks the shortcut letter and is taken out, so "&Second" reports "tab Second".
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int i) { said("tab " + tabs->tabText(i).remove('&')); });
    lay->addWidget(tabs);

    auto* password = new QLineEdit(this);
    password->setObjectName("txtPassword");
    password->setEchoMode(QLineEdit::Password);
    lay->addWidget(password);

    txtMailServer_ = new QLineEdit("127.0.0.1:25", this);
    txtMailServer_->setObjectName("txtMailServer");
    lay->addWidget(txtMailServer_);
    // These three are connected straight to their methods, without addButton, so showState does
    // not run after them.
    for (auto [name, caption, run] : {std::tuple{"cmdSave", "Save the test file", &StockTestWindow::saveFile},
                                      std::tuple{"cmdSendMail", "Send a test mail", &StockTestWindow::sendMail},
                                      std::tuple{"cmdEnd", "End", &StockTestWindow::endTest}}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        lay->addWidget(b);
        connect(b, &QPushButton::clicked, this, run);
    }

    // a status bar of three panels
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    for (const char* text : {"Ready", "Panel Two", ""}) {
        auto* panel = new QLabel(text);
        panel->setMinimumWidth(60);
        status->addWidget(panel);
        // A QLabel has no clicked signal, so the window watches the panels' mouse events in
        // eventFilter.
        panel->installEventFilter(this);
        panels_.push_back(panel);
    }
    grid->addWidget(status, grid->rowCount(), 0, 1, 3);

    // what the last run kept
    std::ifstream in(st_.ProgramFolder / kTestFile, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto a = kept.find("\r\n");
    // The problem text lies between the first two line ends. With "abc" saved, the 20-character
    // heading puts the first at 20, the text starts at 22, the next line end is at 25, and 25 - 20
    // - 2 gives 3 characters. Without a second line end the length is huge and substr stops at the
    // end of the data. A file that is absent reads as empty and leaves the box alone.
    if (a != std::string::npos) txtProblem_->setText(qs(kept.substr(a + 2, kept.find("\r\n", a + 2) - a - 2)));
}

bool StockTestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (std::size_t i = 0; i < panels_.size(); ++i)
            if (panels_[i] == watched) {
                // Panels are reported from 1 though the vector counts from 0: a click on the
                // middle one says "panel 2" and sets the third panel to "clicked 2".
                said(QString("panel %1").arg(i + 1));
                panels_[2]->setText(QString("clicked %1").arg(i + 1));
            }
    // The event is passed on rather than swallowed, so the label still handles it.
    return QWidget::eventFilter(watched, event);
}

// The test file: a heading, the problem text and an end line, Windows-1252 with CR LF.
void StockTestWindow::saveFile() {
    const auto path = st_.ProgramFolder / kTestFile;
    // Asked before the file is opened, because opening with trunc would empty it. The user gets a
    // message and the old contents stay.
    if (st_.pf.files.isReadOnly(path)) {
        st_.ui().message("TEST.TXT is read-only.", MsgButtons::OK, MsgIcon::Error, "Save");
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Quillastep test file\r\n" << cp(txtProblem_->text()) << "\r\nEnd\r\n";
    said("saved");
}

// Two boxes, the first with No as its default; Yes ends the window as the program ends.
void StockTestWindow::endTest() {
    if (st_.ui().message("Do you want to end the test?", MsgButtons::YesNo, MsgIcon::Question, "End", 2) != AnsYes) return;
    st_.ui().message("The test window ends now.\r\nGoodbye.", MsgButtons::OK, MsgIcon::Information, "End");
    // Ends the application's event loop, so the exec() call that was running the window returns to
    // its caller.
    QCoreApplication::exit(0);
}

void StockTestWindow::sendMail() {
    const QStringList hostPort = txtMailServer_->text().split(':');
    MailServer server;
    server.host = cp(hostPort.value(0));
    // Without a colon the list has one part and the port falls back to 25; "localhost:2525" gives
    // host "localhost" and port 2525.
    server.port = hostPort.value(1, "25").toInt();
    MailMessage m;
    m.from = "school@example.com";
    m.to = {"office@example.com"};
    m.subject = "Test mail";
    m.body = "Hello from the test window.\r\n";
    const MailResult r = st_.pf.mail.send(server, m);
    st_.ui().message(r.ok ? "Mail sent." : "Mail not sent: " + r.error, MsgButtons::OK, MsgIcon::Information, "Mail");
}

void StockTestWindow::addButton(const char* name, const char* caption, void (StockTestWindow::*run)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    static_cast<QGridLayout*>(layout())->addWidget(b, static_cast<QGridLayout*>(layout())->rowCount(), 0, 1, 2);
    // The window is the connection's context object, so the link goes when the window does. The
    // labels are refreshed after the action because it may have changed the state.
    connect(b, &QPushButton::clicked, this, [this, run] {
        (this->*run)();
        showState();
    });
}

// The state sends no notice of changes, so these labels are a snapshot that is right only until
// the next change.
void StockTestWindow::showState() {
    lblIncomeDate_->setText(qs(st_.IncomeDate));
    lblAnswer_->setText(QString::number(st_.Answer));
}

void StockTestWindow::entryProblem() { ShowEntryProblem(st_, cp(txtProblem_->text())); }

void StockTestWindow::postingDate() { AskPostingDate(st_); }

void StockTestWindow::studentNotFound() {
    // The message function takes only the state, so the number has to be stored there first. Empty
    // or non-numeric text gives 0.
    st_.LookupNumber = txtNumber_->text().toInt();
    ShowStudentNotFound(st_);
}

void StockTestWindow::systemError() { ShowSystemError(st_, 53, "File not found"); }

void StockTestWindow::printSample() {
    Printer& p = st_.pf.printer;
    p.setFontName("Arial");
    p.setFontSize(12);
    p.print("Quillastep test page");
    p.print(cp(txtProblem_->text()));
    p.endDoc();
}

void StockTestWindow::openDialog() {
    StockDialog dialog;
    dialog.txtValue->setText(txtProblem_->text());
    st_.ui().runModal(dialog);
    // The typed text is used only after OK; closing the dialog any other way shows no message and
    // leaves txtProblem as it was.
    if (dialog.result() == QDialog::Accepted) ShowEntryProblem(st_, "You typed " + cp(dialog.txtValue->text()));
}

}  // namespace quill::scenario
