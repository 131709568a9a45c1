// The file search: pattern matching, the order folders are searched in, Cancel, and the
// import's file picker.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "desk/FileSearch.h"
#include "desk/windows/frmExplorer.h"
#include "support/Fixtures.h"
#include "support/QtTestApp.h"
#include "support/WindowDriver.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

TEST(FileSearchPattern, Wildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // "*.*" also takes names without a dot, so README and Makefile match. "?" stands for exactly
    // one character, which lets "a1.csv" through but not "a12.csv". A semicolon separates
    // alternatives, letter case is ignored, and an empty pattern matches nothing.
    const Case cases[] = {
        {"Report.txt", "*.*", true},     {"README", "*.*", true},         {"Report.txt", "*.TXT", true},
        {"Report.txt", "*.csv", false},  {"a1.csv", "a?.csv", true},      {"a12.csv", "a?.csv", false},
        {"List.txt", "*.csv;*.txt", true}, {"Makefile", "make*.*", true}, {"Notes.txt", "*ote*", true},
        {"x.csv", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

// A Ui whose "let window events run" can press the window's buttons meanwhile.
class YieldUi : public test::ScriptedUi {
public:
    // The handler receives the number of the yield, counting from 1, so a test can act at a chosen
    // folder.
    std::function<void(int)> onYield;
    int yields = 0;
    void yield() override {
        ++yields;
        // Calling an empty std::function throws, so a test that sets no handler needs this check.
        if (onYield) onYield(yields);
    }
};

class SearchTest : public ::testing::Test {
protected:
    SearchTest() {
        for (const char* f : {"start/root.txt", "start/note.csv", "start/a/x.txt", "start/b/y.txt", "start/b/c/z.txt"})
            dir.write(f, "x");
    }
    std::string at(const std::string& rel) const { return (dir.path() / rel).string(); }
    // Runs the search over "start" and returns the matches in the order they were reported. A
    // wrong outcome is recorded but does not stop the caller's own checks.
    std::vector<std::string> run(FileSearch::Outcome expected) {
        std::vector<std::string> found;
        EXPECT_EQ(search.run(dir / "start", "*.txt", [&](const std::string& p) { found.push_back(p); }), expected);
        return found;
    }

    // Members are built in the order they are declared. The platform refers to ui and tp, the run
    // state to the platform and the search to the run state, so this order must be kept.
    test::TempDir dir;
    test::TestPlatform tp;
    YieldUi ui;
    Platform pf{ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState rs{pf};
    FileSearch search{rs};
};

TEST_F(SearchTest, DeepestLastFolderFirstThenTheFolderItself) {
    // Folders are entered last name first, and a folder's own files are reported after those of
    // its sub-folders. That gives b/c, b, a and then "start" itself.
    EXPECT_EQ(run(FileSearch::Outcome::Finished),
              (std::vector<std::string>{at("start/b/c/z.txt"), at("start/b/y.txt"), at("start/a/x.txt"), at("start/root.txt")}));
    EXPECT_EQ(ui.yields, 4);   // once at every folder
}

TEST_F(SearchTest, CancelEntersNoMoreFoldersButFinishesTheOnesEntered) {
    // Cancel comes while the search is at "b": "c" and "a" are never entered
    ui.onYield = [&](int n) {
        // The yield comes on entering a folder, before its sub-folders. The first is at "start"
        // and the second at "b".
        if (n == 2) search.cancel();
    };
    // "b" and "start" had been entered by then, so their own files are still reported on the way
    // back out.
    EXPECT_EQ(run(FileSearch::Outcome::Cancelled), (std::vector<std::string>{at("start/b/y.txt"), at("start/root.txt")}));
    EXPECT_EQ(ui.yields, 2);
}

class ImportPickTest : public test::ProgramFixture {
protected:
    ImportPickTest() {
        dir.write("Import Data/students.csv", "a,b\r\n");
        dir.write("Import Data/NEW.CSV", "a,b\r\n");
        dir.write("Import Data/names.txt", "a\r\n");
        dir.write("Import Data/csvnotes.doc", "a\r\n");
        dir.write("Elsewhere/other.csv", "a\r\n");
    }
};

TEST_F(ImportPickTest, OnlyCsvFilesOfImportDataWithTheirRealNames) {
    // firstLine does double duty: null means the pick is accepted, and any text means a refusal
    // whose message starts with it.
    struct Case {
        const char* folder;
        const char* name;
        const char* picked;      // "" = refused
        const char* firstLine;   // of the refusal
    };
    // "csvnotes.doc" has csv in its name but not as its ending, so it is refused. A missing file
    // gets the same message as one from another folder.
    const Case cases[] = {
        {"Import Data", "students.csv", "students.csv", nullptr},
        {"Import Data", "NEW.CSV", "NEW.CSV", nullptr},
        {"Import Data", "names.txt", "", "That is not a .CSV file"},
        {"Import Data", "csvnotes.doc", "", "That is not a .CSV file"},
        {"Elsewhere", "other.csv", "", "That file is not in the Import Data folder."},
        {"Import Data", "missing.csv", "", "That file is not in the Import Data folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tp.ui.clear();
        // Starting from a stale name shows that a refusal empties the field instead of leaving the
        // earlier pick in it.
        FileSearchData(rs).ImportFileName = "before";
        if (c.firstLine) tp.ui.answer(AnsOK, "Wrong Selection");
        EXPECT_EQ(PickImportFile(rs, dir / c.folder, c.name), c.firstLine == nullptr);
        EXPECT_EQ(FileSearchData(rs).ImportFileName, c.picked);
        if (c.firstLine) {
            ASSERT_EQ(tp.ui.messages().size(), 1u);
            EXPECT_EQ(tp.ui.messages()[0].text.substr(0, std::string(c.firstLine).size()), c.firstLine);
        }
    }
}

TEST_F(ImportPickTest, PickerWindowHandsOverThePickedName) {
    test::ensureQtApp();
    int modeWhileUp = 0;
    std::vector<std::string> shown;
    // This answers the message that comes before the window. The answer for the refusal is queued
    // later, from inside the handler.
    tp.ui.answer(AnsOK, "Import Data");
    // The handler runs while PickImportFileName is waiting on the window. The locals it captures
    // by reference are still alive then.
    tp.ui.onModal("frmExplorer", [&](ModalWindow& m) {
        auto& w = dynamic_cast<frmExplorer&>(m);
        // The mode is set just while the window is up. It is read here because it is back to 0
        // once the call returns.
        modeWhileUp = rs.HandOverNumber;
        test::WindowDriver drv(w);
        shown = drv.items("filList");
        tp.ui.answer(AnsOK, "Wrong Selection");
        drv.doubleClick("filList", 1);   // names.txt: refused, the window stays
        EXPECT_TRUE(FileSearchData(rs).ImportFileName.empty());
        drv.doubleClick("filList", 2);   // NEW.CSV
    });
    QWidget opener;
    EXPECT_EQ(PickImportFileName(rs, &opener), "NEW.CSV");
    EXPECT_EQ(modeWhileUp, ImportPickMode);
    EXPECT_EQ(rs.HandOverNumber, 0);
    // The order ignores letter case: "names.txt" stands before "NEW.CSV", which a plain byte
    // comparison would put first. The row numbers 1 and 2 above depend on this.
    EXPECT_EQ(shown, (std::vector<std::string>{"csvnotes.doc", "names.txt", "NEW.CSV", "students.csv"}));
    EXPECT_EQ(tp.ui.messages().at(0).text,
              "Quillastep will display the Quillastep Explorer Window.\r\n"
              "Select (double-click) the File in the Import Data Folder you want to import.");
}

TEST_F(ImportPickTest, EscStopsASearchAndThenCloses) {
    test::ensureQtApp();
    // The handler must press Esc in the middle of a search, so this test needs its own Ui, and
    // with it a second platform and run state.
    YieldUi ui;
    Platform pf{ui, tp.printer, tp.clipboard, tp.clock, tp.shell, tp.files, tp.serial, tp.mail};
    RunState rs2{pf};
    rs2.ProgramFolder = dir.path();
    rs2.DataRoot = dir.path();
    dir.write("top.csv", "x");
    QWidget opener;
    // The opener is disabled by hand because the window is made directly here. Closing the window
    // must enable it again.
    opener.setEnabled(false);
    auto* w = new frmExplorer(rs2, &opener);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the window lets Qt delete it. The QPointer turns null when that happens, so the test
    // can tell whether w may still be used.
    QPointer<frmExplorer> alive(w);
    w->load();
    w->show();
    test::WindowDriver drv(*w);
    EXPECT_EQ(drv.text("cmdSearch"), "&Search");
    EXPECT_EQ(drv.text("cmdExit"), "Esc");
    drv.setText("txtSearchSpec", "*.csv");
    std::string exitCaption;
    ui.onYield = [&](int n) {
        // Esc is pressed at the first folder alone. A second Esc after the search had stopped
        // would close the window.
        if (n == 1) {
            exitCaption = drv.text("cmdExit");
            drv.escape();   // Esc while searching: stops the search only
        }
    };
    // The whole search runs inside this click, so the handler has already stored the caption when
    // the next line checks it.
    drv.click("cmdSearch");
    EXPECT_EQ(exitCaption, "Cancel");
    ASSERT_TRUE(alive);
    EXPECT_TRUE(w->isVisible());
    // only the folder the search was in when Esc came: its own files
    EXPECT_EQ(drv.items("lstFoundFiles"), std::vector<std::string>{(dir.path() / "top.csv").string()});
    EXPECT_EQ(drv.text("lblCount"), "1");
    EXPECT_EQ(drv.text("cmdSearch"), "&Reset");
    EXPECT_EQ(drv.text("cmdExit"), "E&xit");

    // Reset, and a search that runs to its end
    drv.click("cmdSearch");
    EXPECT_EQ(drv.text("cmdSearch"), "&Search");
    EXPECT_EQ(drv.text("lblCount"), "0");
    EXPECT_TRUE(drv.items("lstFoundFiles").empty());
    // Without a handler the yields do nothing, so the second search is not stopped.
    ui.onYield = {};
    drv.click("cmdSearch");
    // The order is the same as in the plain search: "Import Data" before "Elsewhere", and the top
    // folder's own file last.
    EXPECT_EQ(drv.items("lstFoundFiles"),
              (std::vector<std::string>{(dir.path() / "Import Data" / "NEW.CSV").string(),
                                        (dir.path() / "Import Data" / "students.csv").string(),
                                        (dir.path() / "Elsewhere" / "other.csv").string(),
                                        (dir.path() / "top.csv").string()}));
    EXPECT_EQ(drv.text("lblCount"), "4");
    EXPECT_FALSE(opener.isEnabled());
    drv.escape();
    EXPECT_TRUE(opener.isEnabled());
    // Qt may put off deleting a closed window, so one that is hidden but still there counts as
    // closed too.
    EXPECT_TRUE(!alive || !w->isVisible());
}

}  // namespace
}  // namespace quill
