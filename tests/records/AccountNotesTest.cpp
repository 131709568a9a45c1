// Memos, dated notes and the code table with their files and printout.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/RecordFile.h"
#include "core/RunState.h"
#include "records/AccountNotes.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Tests three kinds of account text, each with its own files: memos in fixed records, dated notes
// as quoted lines, and a table of code definitions that is also printed. The memo helper stands in
// for the two windows of MemoCommand: its callbacks record in shown what each window was given and
// pass text back through rs. The other tests call the read, write and remove functions directly
// and compare whole files, so quoting, padding and order are checked byte for byte.
struct AccountNotesTest : test::ProgramFixture {
    // Memos are refused in the practice year 0000-00, so the tests need another active year. The
    // location folder stays under 0000-00, where the notes and the code table are found.
    AccountNotesTest() { rs.ActiveYear = "2025-26"; }
    // The memo command with the memo window answering `edit` and the input window giving `typed`.
    void memo(int number, bool edit, std::optional<std::string> typed, bool family = false) {
        shown.clear();
        MemoCommand(
            rs, family, number,
            [&] {
                shown.push_back(rs.MemoText);
                // The memo window hands back 1 to ask for editing, which leads on to the second
                // callback; 0 ends after viewing.
                rs.HandOverCode = edit ? 1 : 0;
            },
            [&] {
                shown.push_back("edit:" + rs.MemoText);
                // Without typed text the memo stays as it was handed over.
                if (typed) rs.MemoText = *typed;
            });
    }
    std::vector<std::string> shown;
};

TEST_F(AccountNotesTest, MemoRecordHasItsGoldenBytes) {
    MemoRecord r{0x0102, "Hi"};
    const std::string raw = r.encode();
    ASSERT_EQ(raw.size(), 300u);
    // The number takes two bytes, low byte first, so 0x0102 becomes 02 01. The text fills the
    // other 298 bytes, padded with blanks.
    EXPECT_EQ(raw.substr(0, 4), std::string("\x02\x01Hi", 4));
    EXPECT_EQ(raw.substr(4), std::string(296, ' '));
    EXPECT_EQ(MemoRecord::decode(raw).Number, 0x0102);
}

TEST_F(AccountNotesTest, MemosAreAppendedRewrittenInPlaceAndKeptOnCancel) {
    // Viewing a memo that doesn't exist must not create the file.
    memo(7, false, std::nullopt);
    EXPECT_FALSE(exists("sMemo.dat"));
    memo(7, true, std::string("First memo"));
    memo(9, true, std::string("Nine"));
    const std::string full(298, 'x');
    // The text is cut to the 298 characters of the field, so the rest can't run into the record of
    // number 9 that follows.
    memo(7, true, full + "overflow");
    EXPECT_EQ(shown, (std::vector<std::string>{"First memo", "edit:First memo"}));
    memo(7, true, std::string("."));   // "Do NOT Save"
    // An empty text, like the single dot, keeps the saved memo, so Nine is still there.
    memo(9, true, std::string(""));
    const std::string bytes = file("sMemo.dat");
    ASSERT_EQ(bytes.size(), 600u);
    EXPECT_EQ(MemoRecord::decode(bytes.substr(0, 300)).Number, 7);
    EXPECT_EQ(MemoRecord::decode(bytes.substr(0, 300)).Memo, full);
    EXPECT_EQ(MemoRecord::decode(bytes.substr(300)).Memo, "Nine" + std::string(294, ' '));
    memo(7, false, std::nullopt);
    EXPECT_EQ(shown, std::vector<std::string>{full});

    // Family 7 and student 7 share a number but not a file, so the student memos stay unchanged.
    memo(7, true, std::string("Family seven"), true);
    EXPECT_EQ(file("fMemo.dat").size(), 300u);
    EXPECT_EQ(file("sMemo.dat"), bytes);
}

TEST_F(AccountNotesTest, ThePracticeYearHasNoMemos) {
    rs.ActiveYear = "0000-00";
    tp.ui.answer(AnsOK, "Memo Problem");
    memo(7, true, std::string("x"), true);
    EXPECT_EQ(tp.ui.messages().at(0).text, "Families in the Tutorial Year do not have memos.");
    // The refusal comes before either window opens.
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(exists("fMemo.dat"));
}

TEST_F(AccountNotesTest, DatedNotesAreAddedAsQuotedLinesThatTypedTextCannotBreak) {
    EXPECT_TRUE(ReadDatedNotes(rs, 7).empty());
    EXPECT_TRUE(fs::exists(rs.LocationFolder / "Memo2.txt"));
    const DateTime d = DateTime::fromYmdHms(2026, 3, 4, 0, 0, 0);
    // The initials are trimmed and cut to three characters. In the note, double quotes become
    // single ones, and the carriage return and line feed each become a blank, so the note stays on
    // one line.
    ASSERT_TRUE(AddDatedNote(rs, 7, d, " abcd ", "Called \"mum\",\r\nabout fees"));
    // Student 17 shows that reading the notes of 7 compares the whole number and not just a digit
    // in it.
    ASSERT_TRUE(AddDatedNote(rs, 17, d, "ZZ", "other"));
    EXPECT_EQ(file("0000-00/STUDIO1/Memo2.txt"),
              "\"7\",\"2026/03/04\",\"abc\",\"Called 'mum',  about fees\"\r\n\"17\",\"2026/03/04\",\"ZZ\",\"other\"\r\n");
    auto notes = ReadDatedNotes(rs, 7);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].note, "Called 'mum',  about fees");
    EXPECT_EQ(DatedNoteProblem(" ", "x"), "You must have an entry in the Initials Text Box.");
    EXPECT_EQ(DatedNoteProblem("ab", "\r\n"), "You must have an entry in the Memo . . . Text Box.");
    EXPECT_EQ(DatedNoteProblem("ab", "x"), "");
}

TEST_F(AccountNotesTest, RemovingANoteRemovesEveryEqualNoteOfThatStudentOnly) {
    const DateTime d = DateTime::fromYmdHms(2026, 3, 4, 0, 0, 0);
    AddDatedNote(rs, 7, d, "AB", "Same");
    AddDatedNote(rs, 7, d, "CD", "Same");
    AddDatedNote(rs, 8, d, "AB", "Same");
    AddDatedNote(rs, 7, d, "AB", "Kept");
    // Student, date and text decide a match, but not the initials: the notes by AB and CD both go.
    // The remaining lines keep their order.
    ASSERT_TRUE(RemoveDatedNotes(rs, 7, "2026/03/04", "Same"));
    EXPECT_EQ(file("0000-00/STUDIO1/Memo2.txt"),
              "\"8\",\"2026/03/04\",\"AB\",\"Same\"\r\n\"7\",\"2026/03/04\",\"AB\",\"Kept\"\r\n");
    EXPECT_FALSE(fs::exists(rs.LocationFolder / "Memo2Tmp.tmp"));
}

TEST_F(AccountNotesTest, ANewLocationGetsTheDefaultCodeTable) {
    const CodeTable t = ReadCodeTable(rs);
    EXPECT_EQ(t, DefaultCodeTable());
    const std::string text = file("0000-00/STUDIO1/CODES.DAT");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 55);
    // A line is the code, a blank and 20 characters of text, plus two quotes and the line end: 26
    // bytes.
    EXPECT_EQ(text.substr(0, 26), "\"% ALL STUDENTS        \"\r\n");
    EXPECT_EQ(text.substr(26, 26), "\"&                     \"\r\n");
}

TEST_F(AccountNotesTest, DefiningCodesWritesTheTableAndCancelKeepsTheOldDefinition) {
    CodeTable t = ReadCodeTable(rs);
    // The entries checked here carry the character 37 places after their index: 53 + 37 = 90 is Z,
    // and 27 + 37 = 64 is the at sign. The definition is cut to 20 characters.
    DefineCode(t, 53, std::string("Zumba and a very long name"));
    DefineCode(t, 27, std::string("Line\r\n\"break\""));
    DefineCode(t, 1, std::string("Ballet"));
    DefineCode(t, 1, std::nullopt);   // Cancel
    DefineCode(t, 2, std::string("x"));
    DefineCode(t, 2, std::string(""));   // an empty answer clears
    // Entry 0 is fixed, so this text doesn't replace ALL STUDENTS.
    DefineCode(t, 0, std::string("never"));
    ASSERT_TRUE(WriteCodeTable(rs, t));
    EXPECT_EQ(t[53], "Z Zumba and a very lon");
    EXPECT_EQ(t[1], "& Ballet              ");
    EXPECT_EQ(t[2], "' " + std::string(20, ' '));
    const CodeTable back = ReadCodeTable(rs);
    EXPECT_EQ(back, t);
    EXPECT_EQ(back[27], "@ Line  'break'       ");
    // Entries without text are left out, and so is entry 2, which was defined and then cleared.
    EXPECT_EQ(DefinedCodeLines(back),
              (std::vector<std::string>{"% ALL STUDENTS        ", "& Ballet              ", "@ Line  'break'       ",
                                        "Z Zumba and a very lon"}));

    tp.ui.answer(AnsOK, "Student's Code Definitions");
    // The definitions come in table order and not in the order of the student's codes, so Ballet
    // precedes Zumba.
    ShowCodeDefinitions(rs, "Z&", back);
    EXPECT_EQ(tp.ui.messages().back().text, "Ballet\r\nZumba and a very lon");
    tp.ui.answer(AnsOK, "Student's Code Definitions").answer(AnsOK, "Student's Code Definitions");
    // The percent entry has text in the table but doesn't count as a student's defined code.
    ShowCodeDefinitions(rs, "%", back);
    ShowCodeDefinitions(rs, "tA", back);
    auto m = tp.ui.messages();
    EXPECT_EQ(m[m.size() - 2].text, "Student has no defined code(s).");
    EXPECT_EQ(m.back().text, "Student is Temporarily Deleted.");
}

TEST_F(AccountNotesTest, ThePrintoutHasCodesOneToTwentySevenLeftAndTheRestRight) {
    CodeTable t = DefaultCodeTable();
    DefineCode(t, 53, std::string("Zumba"));
    DefineCode(t, 1, std::string("Ballet"));
    const auto lines = CodePrintLines(t);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], "& Ballet              " + std::string(10, ' ') + "A " + std::string(20, ' '));
    EXPECT_EQ(lines[25], "? " + std::string(20, ' ') + std::string(10, ' ') + "Z Zumba               ");

    tp.ui.answer(AnsOK, "Printer Configuration Validation").answer(AnsYes, "Font Selection").answer(AnsOK, "Print Problem");
    ASSERT_TRUE(PrintCodeTable(rs, t));
    const auto page = tp.printer.pageLines(1);
    EXPECT_NE(std::find_if(page.begin(), page.end(),
                           [](const std::string& l) { return l.find("* * Student Codes * *") != std::string::npos; }),
              page.end())
        << ::testing::PrintToString(page);
    EXPECT_NE(std::find_if(page.begin(), page.end(),
                           [](const std::string& l) {
                               return l.find("& Ballet                        A") != std::string::npos;
                           }),
              page.end())
        << ::testing::PrintToString(page);
}

}  // namespace
}  // namespace quill
