// The history of e-mailed statement runs: the maintenance list and deleting a run folder.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "statements/EMailStatementHistory.h"
#include "support/Answers.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Checks the list of e-mailed statement runs and the deletion of one of them, using a history text
// file and real folders below the location folder. The history has one folder name per line. The
// tests write both parts themselves, call the list or the deletion with scripted replies, and
// compare the file text and the folders afterwards. Deletion depends on the name matching the run
// pattern, so that other text in the list can't lead to a folder being removed.
class History : public test::ProgramFixture {
protected:
    History() {
        rs.ActiveYear = "2026-27";
        rs.ActiveLocation = 1;
    }
    void writeHistory(const std::string& text) { WriteFileAtomic(rs.LocationFolder / "EMailStatementHistory.txt", text); }
    std::string history() { return ReadWholeFile(rs.LocationFolder / "EMailStatementHistory.txt").value_or("<none>"); }
    // The folder gets a file inside, so a deletion has to deal with a folder that is not empty.
    void makeRun(const std::string& name) {
        fs::create_directories(rs.LocationFolder / name);
        WriteFileAtomic(rs.LocationFolder / name / "S1Statement.txt", "statement");
    }
};

TEST_F(History, TheListShowsTheRunsInFileOrderWithoutRepeatsAndIsCreatedWhenMissing) {
    // With no history the list is just the heading and a blank line, and asking for it creates the
    // empty file checked next.
    EXPECT_EQ((std::vector<std::string>{"E-Mail Statement Dates", " "}), EMailHistoryList(rs));
    EXPECT_EQ("", history());
    writeHistory("Statements1216\r\nStatements1216\r\nClass 12 Statements-1216\r\nStatements1217\r\n");
    EXPECT_EQ((std::vector<std::string>{"E-Mail Statement Dates", " ", "Statements1216", "Class 12 Statements-1216",
                                        "Statements1217"}),
              EMailHistoryList(rs));
    std::string many;
    for (int i = 0; i < 400; ++i) many += "Statements" + std::to_string(1000 + i) + "\r\n";
    writeHistory(many);
    // All 400 names differ, so none is dropped as a repeat. The list stops at 300 runs, and the
    // heading and blank line make 302.
    EXPECT_EQ(302u, EMailHistoryList(rs).size());
}

TEST_F(History, OnlyNamesOfTheRunsPatternAreRunFolders) {
    struct Case {
        const char* name;
        bool run;
        const char* date;
    };
    // A run name ends in four digits, read as month and day, so 1216 gives 12/16.
    // "Statements12-16", the form of folder used for a single account's statement, is not a run,
    // and neither are names with path characters in the class or with five digits. The date is
    // compared only for names that are runs.
    for (const Case& c : {Case{"Statements1216", true, "12/16"}, Case{"Class 12 Statements-1216", true, "12/16"},
                          Case{"Statements12-16", false, "2-16"}, Case{"Statements", false, ""},
                          Case{"Class ../ Statements-1216", false, "12/16"}, Case{"StatementsABCD", false, "AB/CD"},
                          Case{"Class 3 Statements-12161", false, "21/61"}}) {
        EXPECT_EQ(c.run, IsRunFolderName(c.name)) << c.name;
        if (c.run) EXPECT_EQ(c.date, RunFolderDateText(c.name)) << c.name;
    }
}

TEST_F(History, DeletingARunRemovesItsLinesAndItsFolderAfterTwoQuestions) {
    writeHistory("Statements1216\r\nClass 12 Statements-1216\r\nStatements1216\r\n");
    makeRun("Statements1216");
    makeRun("Class 12 Statements-1216");
    test::Asked asked;
    // The three replies go to the question, the warning and the closing notice.
    EXPECT_TRUE(test::AnswerWith(DeleteHistoryEntry(rs, "Statements1216"), {Reply::Yes, Reply::OK, Reply::OK}, &asked));
    EXPECT_EQ(
        "[E-Mail Statement Maintainence] The folder \"Statements1216\" contains statements sent on 12/16,\r\n"
        "for the year 2026-27, Studio 1.\r\n\r\nDo you want to delete the folder Statements1216?\n"
        "[E-Mail Statement Maintainence] About to remove copies of statements from 12/16.\n"
        "[E-Mail Statements Maintenance] Quillastep has deleted Statements1216.\n",
        asked.transcript());
    // In both questions the second button is the default, so pressing Enter without reading does
    // not delete.
    EXPECT_EQ(2, asked.prompts.at(0).box.defaultButton);
    EXPECT_EQ(2, asked.prompts.at(1).box.defaultButton);
    EXPECT_EQ(2, asked.beeps);
    // The name stood in the history twice and both lines go, while the class run of the same day
    // stays.
    EXPECT_EQ("Class 12 Statements-1216\r\n", history());
    EXPECT_FALSE(fs::exists(rs.LocationFolder / "Statements1216"));
    EXPECT_TRUE(fs::exists(rs.LocationFolder / "Class 12 Statements-1216" / "S1Statement.txt"));
    EXPECT_FALSE(fs::exists(rs.LocationFolder / "EmTemp"));
}

TEST_F(History, NoOrCancelKeepsEverythingAndAFolderAlreadyGoneLosesOnlyItsLine) {
    writeHistory("Statements1216\r\nStatements1217\r\n");
    makeRun("Statements1216");
    EXPECT_FALSE(test::AnswerWith(DeleteHistoryEntry(rs, "Statements1216"), {Reply::No}));
    // Agreeing to the first question is not enough: a Cancel at the second still leaves the folder
    // and the history whole.
    EXPECT_FALSE(test::AnswerWith(DeleteHistoryEntry(rs, "Statements1216"), {Reply::Yes, Reply::Cancel}));
    EXPECT_EQ("Statements1216\r\nStatements1217\r\n", history());
    EXPECT_TRUE(fs::exists(rs.LocationFolder / "Statements1216" / "S1Statement.txt"));
    // This run has a line but no folder was made for it. The deletion still succeeds and clears
    // the line.
    EXPECT_TRUE(test::AnswerWith(DeleteHistoryEntry(rs, "Statements1217"), {Reply::Yes, Reply::OK, Reply::OK}));
    EXPECT_EQ("Statements1216\r\n", history());
}

TEST_F(History, TheHeadingAndOtherNamesOnlyBeepAndDeleteNothing) {
    // "StatementsOld" is in the history and has a folder, yet it does not end in four digits, so
    // it must survive.
    writeHistory("Statements1216\r\nStatementsOld\r\n");
    makeRun("StatementsOld");
    test::Asked asked;
    // The empty reply list means that no question may be asked. Each of the four entries gives one
    // beep and a false result.
    for (const char* entry : {"E-Mail Statement Dates", " ", "StatementsOld", "Class ../.."})
        EXPECT_FALSE(test::AnswerWith(DeleteHistoryEntry(rs, entry), {}, &asked)) << entry;
    EXPECT_EQ(4, asked.beeps);
    EXPECT_TRUE(asked.prompts.empty());
    EXPECT_TRUE(fs::exists(rs.LocationFolder / "StatementsOld" / "S1Statement.txt"));
    EXPECT_EQ("Statements1216\r\nStatementsOld\r\n", history());
}

}  // namespace
}  // namespace quill
