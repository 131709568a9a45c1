// The files and clipboard texts the program makes for a spreadsheet, opened in LibreOffice Calc
// (headless) and read back cell by cell with their types; and a students sheet saved by Calc as
// a comma-separated file, imported through the program.
#include <gtest/gtest.h>

#include <set>

#include "classes/ClassLists.h"
#include "common/Files.h"
#include "common/Money.h"
#include "common/RecordFile.h"
#include "common/SheetText.h"
#include "common/Text1252.h"
#include "books/ChargeRecord.h"
#include "core/Printing.h"
#include "importing/StudentImport.h"
#include "lists/ContactExports.h"
#include "lists/MasterLists.h"
#include "lists/Rosters.h"
#include "posting/EFTAccounts.h"
#include "posting/GlobalCharges.h"
#include "posting/IncomeCategories.h"
#include "posting/NonStudentIncome.h"
#include "recital/Recital.h"
#include "recital/RecitalRecords.h"
#include "books/EMailAddressRecord.h"
#include "books/LedgerFiles.h"
#include "records/RecordFiles.h"
#include "reports/LedgerFixture.h"
#include "reports/IncomeLedger.h"
#include "reports/IncomeLedgerRun.h"
#include "reports/IncomeQueries.h"
#include "statements/ARFixture.h"
#include "statements/CreditBalances.h"
#include "support/Answers.h"
#include "support/Fixtures.h"
#include "support/LibreOffice.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::CalcCell;
using test::CalcRows;
using test::MakeStudent;

// Puts awkward texts into student, family, class and payment records, has the program turn them
// into copies and files, and compares the cells Calc makes of them with expected ones. Most tests
// go through inCalc or clipboardInCalc and end in CheckSheet, while fixed-column files are
// compared line by line. The program's texts are Windows-1252 and the cells come back as UTF-8, so
// U converts both pasted texts and expected strings. Answers to the program's boxes are queued
// before the call that shows them. The last test goes the other way, from a sheet saved by Calc
// into student records.
std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }
// Fixed-width fields keep their trailing blanks in a cell, so expected texts are padded too.
// Padding comes before U: "Montréal" is 8 bytes in Windows-1252 but 9 in UTF-8, and padding it to
// 15 after converting would give one blank too few. A guarding apostrophe stands outside the
// width, so a guarded 12-wide field is 13 characters.
std::string Pad(const std::string& text, std::size_t width) { return PadField(text, width); }

// A cell expected at a row and column: its text as Calc shows it, or its number.
struct Expect {
    // Both count from 0 and index the rows as Calc returned them, heading and title rows included.
    std::size_t row, col;
    // Decides which of the two members below is compared: text for "string" and "date", value for
    // the others. The unused one may stay empty or 0.
    std::string type;   // "string", "float", "currency", "date"
    std::string text;   // strings (UTF-8) and dates as shown
    double value = 0;   // numbers
};

// Every expected cell; from `firstRow` on, no row holding more than `columns` cells (a field split
// by a comma, a tab or a line break would add cells; trailing empty cells are not counted); and
// no cell anywhere a formula.
void CheckSheet(const CalcRows& rows, const std::vector<Expect>& cells, std::size_t firstRow, std::size_t columns,
                const std::string& what) {
    // A failed ASSERT here leaves this function but not the test that called it, so callers that
    // index rows themselves make their own size check first.
    ASSERT_FALSE(rows.empty()) << what;
    // The formula check covers title and heading rows too, whatever firstRow is.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_FALSE(rows[r][c].formula) << what << ": a formula at row " << r << " column " << c << ": "
                                             << rows[r][c].text;
    // A columns value of 0 switches the width check off, for sheets whose rows have no fixed
    // number of cells.
    for (std::size_t r = firstRow; columns > 0 && r < rows.size(); ++r)
        EXPECT_LE(rows[r].size(), columns) << what << ": row " << r;
    for (const Expect& e : cells) {
        // Row and column are checked before they are used as indexes, so a sheet that came out too
        // short fails with a message instead of reading past its end.
        ASSERT_LT(e.row, rows.size()) << what;
        ASSERT_LT(e.col, rows[e.row].size()) << what << ": row " << e.row;
        const CalcCell& got = rows[e.row][e.col];
        EXPECT_EQ(got.type, e.type) << what << ": row " << e.row << " column " << e.col << " " << got.text;
        if (e.type == "string" || e.type == "date")
            EXPECT_EQ(got.text, e.text) << what << ": row " << e.row << " column " << e.col;
        else EXPECT_DOUBLE_EQ(got.value, e.value) << what << ": row " << e.row << " column " << e.col;
    }
}

// Four students whose fields hold what a spreadsheet must not split or run: commas, quotes, an
// accent, and texts beginning with =, +, - and @; amounts with and without a credit.
class SpreadsheetTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        rs.ActiveYear = "0000-00";
        rs.ActiveLocation = 1;
        rs.LocationNames[1] = "Main Street";
        rs.SchoolName = "Tiny Toes Dance";
        rs.DateFormat = "mmm dd yyyy";
        // The fixed clock gives the expected titles their date, 9/14/2026.
        tp.clock.setYmdHms(2026, 9, 14, 10, 15, 0);
        StudentRecord hart = MakeStudent(1, {.name = "Hart, Jo, Jr", .codes = "AB", .classes = {1}});
        hart.Guardian = "=2+3";
        hart.Street = "=HYPERLINK(\"http://x\",\"y\")";
        // The literal is split after the accent because a hex escape takes in every hex digit that
        // follows, and the "a" of "al" is one.
        hart.City = "Montr\xE9" "al";
        hart.Phone1 = "+1 555 0100";
        hart.Phone2 = "-5550101";
        hart.Phone3 = "@SUM(1+1)";
        hart.Tuition = Money::parse("1234.50").value();
        // Ages are kept as text, with a leading zero here and a leading blank for Smith, while the
        // exports are expected to give Calc a number, 7 for "07".
        hart.Age = "07";
        hart.Measurements[0] = "=1+1";
        StudentRecord lane = MakeStudent(2, {.name = "Lane, Robert \"Bob\"", .classes = {1}});
        lane.Guardian = "@SUM(1+1)*cmd|x";
        lane.Street = "1 Elm St, Apt 2";
        lane.City = "Eugene";
        lane.Phone1 = "555-0102";
        lane.Tuition = Money::parse("-12").value();
        lane.Age = "10";
        // As stored, this name begins with a harmless letter. Turned first name first it becomes
        // "+Leo Ortiz", so the same student needs an apostrophe in some copies and none in others.
        StudentRecord ortiz = MakeStudent(3, {.name = "Ortiz, +Leo", .classes = {1}});
        ortiz.Guardian = "Rosa Ortiz";
        ortiz.Street = "2 Oak Ave";
        ortiz.City = "Salem";
        StudentRecord smith = MakeStudent(4, {.name = "Smith, Anna", .classes = {1}});
        smith.Guardian = "Mary Smith";
        smith.Street = "3 Pine Rd";
        smith.City = "Eugene";
        smith.Age = " 9";
        writeStudents({hart, lane, ortiz, smith});
        FamilyRecord evans = test::MakeFamily(7, {});
        evans.Name = "Evans, Tom & Ann";
        // The mailing name differs from the name just by its "@", so a test can tell which of the
        // two an export used.
        evans.MailingName = "@Evans, Tom & Ann";
        evans.Street = "-9 Elm St";
        writeFamilies({evans});
        ClassRecord tap = test::MakeClass(1, 60);
        // A class text that puts the number first, as in "1 =2+3 Tap", no longer begins with the
        // sign and is expected without an apostrophe; the description in a cell of its own is
        // expected with one.
        tap.Description = "=2+3 Tap";
        tap.Teacher = "Hart, Jo";
        // Matches the four students written above, and comes back as a number in the class list
        // copies.
        tap.Enrolled = 4;
        writeClasses({tap});
        openFiles();
        rs.setting(Setting::CopiesOrientationOff) = "1";
    }

    // A student given another name, in its file and in the loaded copy.
    void renameStudent(long recNo, const std::string& name) {
        // The record is read, changed and written back whole, so the other fields keep what SetUp
        // gave them.
        StudentRecord st = student(recNo);
        st.Name = name;
        ASSERT_TRUE(WriteStudent(rs, recNo, st));
    }

    // Income categories and four payments whose texts a spreadsheet must not split or run: a
    // student named like a formula, memos beginning with =, @ and -, a reference holding quotes,
    // a refund (a negative amount), a family's payment in a non-student category.
    void writeIncome() {
        IncomeCategories cats = IncomeCategories::NewYear();
        cats.Labels[1] = CategoryLabel(1, "Tuition");
        cats.Labels[2] = CategoryLabel(2, "Costumes");
        ASSERT_TRUE(cats.write(rs.LocationFolder));
        NonStudentCategories other = NonStudentCategories::NewYear();
        other.Names[1] = PadField("Books", 9);
        ASSERT_TRUE(other.write(rs.LocationFolder));
        // This changes the student for the rest of the test: from here on the stored name itself
        // begins like a formula, not just its turned form.
        renameStudent(3, "=Ortiz, Leo");
        const DateTime d = DateTime::fromYmd(2026, 9, 14);
        // All four payments share one date, so the tests tell them apart by account, category and
        // texts.
        const auto pay = [&](int account, int category, const char* amount, const char* tax, const char* total,
                             const char* reference, const char* memo, int method) {
            return test::Trans(d, account, category, amount, tax, total, reference, memo, method);
        };
        // A negative account stands for a family: -7 is expected back as F-00007, while 1 comes
        // back as S-00001. Payment 3 is the one with tax, which makes its amount and total differ.
        writeRecords("TRANS.DAT", std::vector<TransactionRecord>{
                                      pay(1, 1, "1234.50", "0", "1234.50", "+1 555", "=1+1", 3),
                                      pay(2, 2, "-12", "0", "-12", "Chk \"7\"", "@SUM(1+1)", 4),
                                      pay(3, 1, "25", "1.25", "26.25", "Cash", "-5", 4),
                                      pay(-7, 21, "5", "0", "5", "Cash", "", 4)});
    }
    // The ten cells of payment k (1..4 of writeIncome) in row r.
    std::vector<Expect> paymentCells(std::size_t r, int k, const IncomeLedger& l) {
        struct Payment {
            const char *number, *name;
            int category;
            double amount, tax, total;
            const char *method, *reference, *memo;
        };
        // Names are cut or padded to 15 characters, so Lane loses the end of his nickname, and the
        // apostrophe before "=Ortiz" comes on top of the 15. Payment 3's amount is expected less
        // its tax, 25 - 1.25 = 23.75, while its total stays 26.25.
        const Payment pays[] = {
            {"S-00001", "Hart, Jo, Jr   ", 1, 1234.5, 0, 1234.5, " Check  ", "+1 555", "=1+1"},
            {"S-00002", "Lane, Robert \"B", 2, -12, 0, -12, " Cash   ", "Chk \"7\"", "@SUM(1+1)"},
            {"S-00003", "'=Ortiz, Leo    ", 1, 23.75, 1.25, 26.25, " Cash   ", "Cash", "-5"},
            {"F-00007", "Evans, Tom & An", 21, 5, 0, 5, " Cash   ", "Cash", nullptr},
        };
        // k counts from 1, so it has to be 1 to 4.
        const Payment& p = pays[k - 1];
        // The reference is expected after a blank, so "+1 555" does not begin its cell and needs
        // no apostrophe.
        std::vector<Expect> cells = {{r, 0, "date", "2026-09-14"},
                                     {r, 1, "string", p.number},
                                     {r, 2, "string", p.name},
                                     {r, 3, "string", l.categoryName(p.category)},
                                     {r, 4, "currency", "", p.amount},
                                     {r, 5, "currency", "", p.tax},
                                     {r, 6, "string", p.method},
                                     {r, 7, "currency", "", p.total},
                                     {r, 8, "string", " " + Pad(p.reference, 16)}};
        // Payment 4 has no memo, so its row is checked in nine cells instead of ten.
        if (p.memo) cells.push_back({r, 9, "string", "'" + Pad(p.memo, 12)});   // each memo begins like a formula
        return cells;
    }

    // A clipboard text is pasted as Unicode: written as UTF-8 before Calc opens it.
    CalcRows clipboardInCalc(const std::string& text, const std::string& name) {
        // Taking element 0 holds even when Calc failed, because inCalc returns as many sheets as
        // it was given files.
        return inCalc({{name, U(text)}}, SheetTab, "UTF-8").at(0);
    }
    std::vector<CalcRows> inCalc(const std::vector<std::pair<std::string, std::string>>& files, char separator,
                                 const std::string& charset) {
        std::vector<fs::path> paths;
        // The files are written and opened in the order given, and callers rely on sheet n
        // belonging to file n.
        for (const auto& [name, bytes] : files) paths.push_back(dir.write("calc/" + name, bytes));
        std::vector<CalcRows> sheets = calc.open(paths, separator, charset);
        EXPECT_EQ(sheets.size(), files.size()) << calc.error();
        // After a failure the list is still brought to the expected length. Callers can then index
        // it, and an empty sheet fails CheckSheet's first assertion with its own name in the
        // message.
        if (sheets.size() != files.size()) sheets.resize(files.size());
        return sheets;
    }

    test::LibreOffice calc;
};

// The names as the clipboard copies and files give them, first name first.
const std::string kHartFirst = "Jo, Jr Hart";
// Names are turned at their first comma, so "Hart, Jo, Jr" keeps "Jo, Jr" together in front, and
// the quotes of a nickname stay where they are.
const std::string kLaneFirst = "Robert \"Bob\" Lane";

TEST_F(SpreadsheetTest, AllDataExportAndGridCopies) {
    // The script has to be in place before the export runs, since its boxes take their answers
    // from it.
    tp.ui.answer(AnsYes, "Export Data").type("ALL", "Master List 4 - All Info");
    tp.ui.answer(AnsOK, "Clipboard Copy Process Finished");
    ASSERT_TRUE(ExportAllStudentData(rs));
    const CalcRows all = clipboardInCalc(tp.clipboard.text(), "alldata.txt");
    CheckSheet(all,
               {
                   {0, 0, "string", "Name"},
                   {1, 0, "string", Pad("Hart, Jo, Jr", 30)},
                   {1, 1, "float", "", 1},
                   {1, 2, "float", "", 0},
                   {1, 3, "string", "'" + Pad("=HYPERLINK(\"http://x\",\"y\")", 30)},
                   {1, 4, "string", U(Pad("Montr\xE9" "al", 15))},
                   {1, 8, "string", "'" + Pad("=2+3", 30)},
                   {1, 9, "string", "'" + Pad("+1 555 0100", 12)},
                   {1, 10, "string", "'" + Pad("-5550101", 12)},
                   {1, 11, "string", "'" + Pad("@SUM(1+1)", 12)},
                   {1, 13, "float", "", 7},
                   {1, 15, "currency", "", 1234.5},
                   {1, 16, "string", "AB  "},
                   {1, 20, "float", "", 1},
                   {2, 0, "string", Pad("Lane, Robert \"Bob\"", 30)},
                   {2, 3, "string", Pad("1 Elm St, Apt 2", 30)},
                   {2, 8, "string", "'" + Pad("@SUM(1+1)*cmd|x", 30)},
                   {2, 15, "currency", "", -12},
                   {3, 0, "string", Pad("Ortiz, +Leo", 30)},
                   {4, 15, "currency", "", 0},
               },
               0, 21, "all-data export");
    // One heading row and four students; a line break inside a field would have added a row.
    ASSERT_EQ(all.size(), 5u);

    ListsData(rs).AllStudentsToClipboard = true;
    CollectGrid(rs, false);
    // This copy gives names first name first, so "+Leo Ortiz" is guarded here although "Ortiz,
    // +Leo" was not in the export above.
    const CalcRows grid = clipboardInCalc(tp.clipboard.text(), "grid.txt");
    CheckSheet(grid,
               {{1, 0, "string", kHartFirst},
                {1, 1, "float", "", 1},
                {1, 3, "string", "AB  "},
                {2, 0, "string", kLaneFirst},
                {3, 0, "string", "'+Leo Ortiz"},
                {4, 2, "float", "", 0}},
               0, 4, "grid copy");
}

TEST_F(SpreadsheetTest, ClassRosterCopies) {
    const std::string pick = ClassPickLines(rs).at(0);
    std::vector<std::pair<std::string, std::string>> texts;
    // The clipboard holds one text at a time, so each type's copy is saved before the next one
    // replaces it.
    for (int type = 1; type <= 7; ++type) {
        tp.ui.answer(AnsOK);
        ClipboardRoster(rs, type, pick, "caption");
        // inCalc writes bytes as they are, so the conversion that clipboardInCalc makes for a
        // single text is made here for each.
        texts.push_back({"roster" + std::to_string(type) + ".txt", U(tp.clipboard.text())});
    }
    tp.ui.answer(AnsOK, "Class Roster");
    ASSERT_TRUE(FinishShownRoster(rs, MakeShownRoster(rs, pick), true));
    texts.push_back({"shown.txt", U(tp.clipboard.text())});
    // All eight texts go to Calc in one call; types 1 to 7 land at indexes 0 to 6 and the shown
    // roster at 7.
    const std::vector<CalcRows> sheets = inCalc(texts, SheetTab, "UTF-8");
    // row 0 the class line, row 1 the headings, then Hart, Lane, Ortiz, Smith
    const std::size_t columns[] = {4, 8, 7, 11, 4, 6, 7};
    // One list for each type, at index type - 1. The same fields stand in different columns from
    // type to type: Hart's street is in column 4 for type 2 and in column 3 for type 7.
    const std::vector<Expect> cells[] = {
        {{2, 0, "string", Pad("Hart, Jo, Jr", 30)}, {2, 1, "float", "", 1}, {3, 0, "string", Pad("Lane, Robert \"Bob\"", 30)}},
        {{2, 3, "string", "'" + Pad("=2+3", 30)}, {2, 4, "string", "'" + Pad("=HYPERLINK(\"http://x\",\"y\")", 30)},
         {2, 5, "string", U(Pad("Montr\xE9" "al", 14))}, {3, 4, "string", Pad("1 Elm St, Apt 2", 30)}},
        {{2, 4, "string", "'" + Pad("+1 555 0100", 12)}, {2, 5, "string", "'" + Pad("-5550101", 12)},
         {3, 3, "string", "'" + Pad("@SUM(1+1)*cmd|x", 30)}},
        {{2, 2, "string", "'=1+1"}, {2, 1, "float", "", 1}},
        {{2, 3, "float", "", 7}, {3, 3, "float", "", 10}},
        {{2, 2, "string", "'" + Pad("+1 555 0100", 12)}, {2, 5, "float", "", 7}},
        {{2, 3, "string", "'" + Pad("=HYPERLINK(\"http://x\",\"y\")", 30)}, {3, 3, "string", Pad("1 Elm St, Apt 2", 30)}},
    };
    for (int type = 1; type <= 7; ++type) {
        const CalcRows& rows = sheets[static_cast<std::size_t>(type - 1)];
        std::vector<Expect> want = cells[type - 1];
        // The class line comes from the first 54 characters of the pick line, trimmed. It is added
        // here because it is the same for all seven types.
        want.push_back({0, 0, "string", U(Trim(pick.substr(0, 54)))});
        // Type 5 has two more rows after the students, which are left out of the cell and width
        // checks. The width check begins at row 1, so the class line is free of it.
        CheckSheet(type == 5 ? CalcRows(rows.begin(), rows.begin() + 6) : rows, want, 1,
                   columns[type - 1], "clipboard roster " + std::to_string(type));
        // Six rows are the class line, the headings and four students; type 5's two extra rows
        // make eight.
        EXPECT_EQ(rows.size(), type == 5 ? 8u : 6u) << type;
    }
    // the shown roster's copy: no heading rows
    CheckSheet(sheets[7],
               {{0, 0, "string", Pad("Hart, Jo, Jr", 30)},
                {0, 3, "string", "'" + Pad("+1 555 0100", 12)},
                {0, 4, "string", "'" + Pad("-5550101", 12)},
                {0, 5, "string", "'" + Pad("@SUM(1+1)", 12)},
                {0, 6, "string", " Age 07"}},
               0, 7, "shown roster copy");
}

TEST_F(SpreadsheetTest, ContactExports) {
    // Each call rebuilds the whole address file from the encoded records, so the list passed in is
    // all the file holds afterwards.
    const auto address = [&](std::vector<std::tuple<int, const char*, const char*>> list) {
        std::vector<std::string> raws;
        for (const auto& [n, a1, a2] : list) {
            EMailAddressRecord r;
            r.AccountNumber = static_cast<std::int16_t>(n);
            r.Address1 = a1;
            r.Address2 = a2;
            raws.push_back(r.encode());
        }
        ASSERT_TRUE(RecordFile::rebuild(EMailAddressFile(rs, false), EMailAddressRecord::Length, raws));
    };
    // Formula-like addresses are placed in both positions, second for Lane and first for Ortiz, so
    // each column's guarding is tried.
    address({{1, "jo@x.org", ""}, {2, "bob@x.org", "=cmd@x.org"}, {3, "+leo@x.org", "leo@y.org"}});
    const std::string csv = EMailAddressFileTexts(rs, true).csv;
    ASSERT_TRUE(WriteFileAtomic(rs.LocationFolder / EMailListCsvFileName, csv));
    // The list is read back from disk, so Calc gets the bytes that were really saved. They go in
    // unconverted and are opened as Windows-1252.
    const std::string csvBytes = file("0000-00/STUDIO1/E-Mail Address List.CSV");
    const CalcRows emails = inCalc({{"emails.csv", csvBytes}}, SheetComma, "Windows-1252").at(0);
    CheckSheet(emails,
               {{0, 0, "string", kHartFirst},
                {0, 1, "string", "jo@x.org"},
                {1, 0, "string", kLaneFirst},
                {1, 2, "string", "'=cmd@x.org"},
                {2, 0, "string", "'+Leo Ortiz"},
                {2, 1, "string", "'+leo@x.org"}},
               1, 3, "e-mail address list");
    // Three rows for three students also shows that there is no heading row, which is why Hart is
    // expected in row 0.
    EXPECT_EQ(emails.size(), 3u);
    EXPECT_EQ(emails[0].size(), 2u);   // Hart has no second address: the comma stands, the cell is empty

    const std::vector<CalcRows> texts =
        inCalc({{"student2.txt", U(StudentTextOutput(rs, 2, true, true).clipboard)},
                {"student3.txt", U(StudentTextOutput(rs, 3, true, true).clipboard)},
                {"family1.txt", U(FamilyTextOutput(rs).clipboard)}},
               SheetTab, "UTF-8");
    CheckSheet(texts[0],
               {{0, 0, "string", kHartFirst},
                {0, 1, "string", "'=HYPERLINK(\"http://x\",\"y\")"},
                {0, 2, "string", U("Montr\xE9" "al  ")},   // city, blank, state, blank, postal code
                {1, 0, "string", kLaneFirst},
                {2, 0, "string", "'+Leo Ortiz"}},
               0, 3, "student names and addresses");
    CheckSheet(texts[1], {{0, 0, "string", "'=2+3"}, {1, 0, "string", "'@SUM(1+1)*cmd|x"}}, 0, 3,
               "guardian names and addresses");
    // The "@" shows that the family's mailing name is used here, not its plain name.
    CheckSheet(texts[2], {{0, 0, "string", "'@Evans, Tom & Ann"}, {0, 1, "string", "'-9 Elm St"}}, 0, 3,
               "family names and addresses");
}

TEST_F(SpreadsheetTest, CastFilesAndParticipationCopy) {
    PerformanceRecord p;
    p.PerformanceLabel = "Spring Show";
    ASSERT_TRUE(WritePerformance(rs.LocationFolder, 1, p));
    DanceRecord d;
    d.DanceName = "Tea, for Two";
    d.DanceNumber = 1;
    // The slots are filled from 1, each with the number of one of the four students; slot 0 is
    // left alone.
    for (int k = 1; k <= 4; ++k) d.CastSlots[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
    ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, {d}));
    RecitalRun run(rs);
    // The data is loaded and a performance chosen before the files are asked for; 0 picks the
    // first performance in the list, the one written above.
    run.load();
    run.selectPerformance();
    run.performanceClicked(0);
    tp.ui.answer(AnsYes, "Make Cast Text Files").answer(AnsOK, "Quillastep Ok . . .");
    run.castTextFiles();
    const std::string bytes = file("0000-00/STUDIO1/Recital Documents/1Cast1.csv");
    const CalcRows cast = inCalc({{"cast.csv", bytes}}, SheetComma, "Windows-1252").at(0);
    // the title, an empty line, then every name in a cell of its own, each after a blank
    // (the file's ", " between names), and the blank after the last one
    ASSERT_EQ(cast.size(), 3u) << bytes;
    // The title holds a comma and must still be one cell. The width check is off because the names
    // row has a cell for each dancer.
    CheckSheet(cast, {{0, 0, "string", "1 Tea, for Two - 9/14/2026"}}, 0, 0, "cast file");
    EXPECT_EQ(cast[0].size(), 1u);
    EXPECT_TRUE(cast[1].empty());
    // Duplicates count but order does not, so a name written twice would fail while a different
    // order passes. The two names holding a comma or quotes are expected without the leading
    // blank, the other two with it.
    std::multiset<std::string> names;
    for (const CalcCell& c : cast[2]) names.insert(c.text);
    EXPECT_EQ(names, (std::multiset<std::string>{kHartFirst, kLaneFirst, " '+Leo Ortiz", " Anna Smith", " "})) << bytes;

    // The participation copy: two fields a line, the name and the dances; a name that begins like
    // a formula guarded.
    renameStudent(4, "@Smith, Anna");
    tp.ui.answer(AnsOK, "Done");
    run.participationClipboard();
    const CalcRows copy = clipboardInCalc(tp.clipboard.text(), "participation.txt");
    CheckSheet(copy,
               {{0, 0, "string", U(run.view().performanceCaption)},
                {2, 0, "string", "Student"},
                {2, 1, "string", "Dances  .  .  .  ."},
                {4, 0, "string", "'" + Pad("@Smith, Anna", 30)},
                {4, 1, "string", "  # 1"},
                {5, 0, "string", Pad("Hart, Jo, Jr", 30)},
                {6, 0, "string", Pad("Lane, Robert \"Bob\"", 30)},
                {6, 1, "string", "  # 1"},
                {7, 0, "string", Pad("Ortiz, +Leo", 30)}},
               0, 2, "participation copy");
    // Caption and headings stand in rows 0 and 2, each with one more row after it, and the four
    // students fill rows 4 to 7.
    EXPECT_EQ(copy.size(), 8u);
}

// The income ledger's text file Inc<N>.txt, its master clipboard copy (headings, a tab after
// every field) and a category display's copy.
TEST_F(SpreadsheetTest, IncomeLedgerFileAndCopies) {
    writeIncome();
    const IncomeLedger l = IncomeLedger::load(rs);
    // The four payments must all be loaded, since each expected row below is taken from its
    // payment number.
    ASSERT_EQ(l.count(), 4);
    // The 42 becomes part of the file name, Inc42.txt.
    ASSERT_TRUE(WriteIncomeTextFile(l, rs.LocationFolder, 42));
    const std::string master = l.masterClipboardText();
    IncomeLedgerRun run(rs);
    // The category display is reached by the steps a user takes through the menus, and the two
    // answers are queued just before the pick that makes the copy.
    run.open();
    run.optionsMenu();
    run.categoryMenu();
    run.categoryDisplay();
    tp.ui.answer(AnsYes, "Grid to ClipBoard?").answer(AnsOK, "ClipBoard Confirmation");
    run.categoryPicked(0);   // 1 Tuition: payments 1 and 3
    const std::string grid = tp.clipboard.text();

    // The local variable hides the fixture's method of the same name, so the method has to be
    // called through this.
    const CalcRows file = inCalc({{"Inc42.txt", this->file("0000-00/STUDIO1/Inc42.txt")}}, SheetTab, "Windows-1252").at(0);
    const std::vector<CalcRows> copies = inCalc({{"master.txt", U(master)}, {"grid.txt", U(grid)}}, SheetTab, "UTF-8");
    std::vector<Expect> fileCells, masterCells = {{0, 0, "string", "Date"}, {0, 9, "string", "Memo"}}, gridCells;
    for (int k = 1; k <= 4; ++k) {
        // The file has no headings, so payment k stands in row k - 1; in the master copy the
        // heading row moves it down to row k.
        for (const Expect& e : paymentCells(static_cast<std::size_t>(k - 1), k, l)) fileCells.push_back(e);
        for (const Expect& e : paymentCells(static_cast<std::size_t>(k), k, l)) masterCells.push_back(e);
    }
    // The category copy holds payments 1 and 3 alone and closes the gap between them, so payment 3
    // is expected in row 1.
    for (const Expect& e : paymentCells(0, 1, l)) gridCells.push_back(e);
    for (const Expect& e : paymentCells(1, 3, l)) gridCells.push_back(e);
    CheckSheet(file, fileCells, 0, 10, "Inc42.txt");
    EXPECT_EQ(file.size(), 4u);
    CheckSheet(copies[0], masterCells, 0, 10, "master ledger copy");
    EXPECT_EQ(copies[0].size(), 5u);
    CheckSheet(copies[1], gridCells, 0, 10, "category ledger copy");
    EXPECT_EQ(copies[1].size(), 2u);
}

// The income queries' copies: a line of text a line (a name that begins like a formula gets its
// apostrophe), the category statistics' charges as a name and an amount.
TEST_F(SpreadsheetTest, IncomeQueryCopies) {
    writeIncome();
    // The argument is the record's place in the file, not the family's number, which is 7.
    FamilyRecord evans = family(1);
    evans.Name = "-Evans, Tom & Ann";
    // The '-' status in category 1 puts the family and Hart on the list of accounts in credit.
    // Lane is not given it, which is why that list totals 2.
    evans.CategoryStatus[1] = '-';
    ASSERT_TRUE(WriteFamily(rs, 1, evans));
    StudentRecord hart = student(1);
    hart.CategoryStatus[1] = '-';
    ASSERT_TRUE(WriteStudent(rs, 1, hart));
    // The sign of the number chooses the ledger: 1 and 2 go to student ledgers, and -7 goes to the
    // ledger of family 7.
    for (const auto& [number, amount] : std::vector<std::pair<int, const char*>>{{1, "80"}, {2, "-12"}, {-7, "30"}}) {
        ChargeRecord c;
        c.ChargeDate = DateTime::fromYmd(2026, 9, 1);
        c.Category = 1;
        c.Amount = *Money::parse(amount);
        c.Description = PadField("Tuition", 16);
        ASSERT_GT(LedgerFile(rs.LocationFolder, number > 0 ? AccountKind::Student : AccountKind::Family,
                             number > 0 ? number : -number)
                      .append(c),
                  0);
    }
    const ChosenCategory tuition{1, CategoryLabel(1, "Tuition")};
    std::vector<std::pair<std::string, std::string>> texts;
    // The search text "1" occurs in the memos "=1+1" and "@SUM(1+1)" but not in "-5" or the empty
    // one, so two payments are found.
    tp.ui.type("1", "? Find Transaction ?").answer(AnsYes, "Clipboard?").answer(AnsOK, "Summary");
    ASSERT_TRUE(FindTransactionsByMemo(rs, false));
    texts.push_back({"memo.txt", U(tp.clipboard.text())});
    tp.ui.answer(AnsOK, "? QUERY ?");
    // Each query replaces the clipboard, so its text is saved before the next one runs.
    ListAccountsByCategoryStatus(rs, tuition, 3, false);
    texts.push_back({"credits.txt", U(tp.clipboard.text())});
    tp.ui.answer(AnsOK, "Analysis of Category " + tuition.label);
    CategoryStatistics(rs, tuition);
    texts.push_back({"statistics.txt", U(tp.clipboard.text())});
    tp.ui.type("1", "Class Analysis").answer(AnsOK, "Class Analysis").answer(AnsOK, "? QUERY ?");
    // The "1" queued above picks the class. Lane belongs to it but paid in category 2 alone, so
    // his tuition line is expected with 0.00.
    ASSERT_TRUE(ClassPaymentAnalysis(rs, tuition, true));
    texts.push_back({"class.txt", U(tp.clipboard.text())});
    // Where a line begins with blanks or a marker, the name after it needs no apostrophe. "-Evans"
    // is therefore guarded in the credit list, where it comes first, but not in the statistics,
    // where three blanks precede it.
    const std::vector<CalcRows> sheets = inCalc(texts, SheetTab, "UTF-8");

    // the memo search: the title (holding the entry in quotes), the two rows, a blank, the count
    CheckSheet(sheets[0], {{0, 0, "string", "Transactions with \"1\" in the Memo Field"}}, 0, 1, "memo search copy");
    ASSERT_EQ(sheets[0].size(), 5u);
    // The 27 characters are one blank, the name in 25 and one more blank.
    EXPECT_EQ(sheets[0][1].at(0).text.substr(0, 27), " " + Pad("Hart, Jo, Jr", 25) + " ");
    // the accounts in credit: Hart after its marker, the family by its name, guarded
    CheckSheet(sheets[1],
               {{1, 0, "string", "  " + Pad("Hart, Jo, Jr", 25)},
                {2, 0, "string", "'" + Pad("-Evans, Tom & Ann", 25)},
                {3, 0, "string", "TOTAL = 2"}},
               0, 1, "accounts in credit copy");
    // the statistics: each charge a name and an amount
    CheckSheet(sheets[2],
               {{1, 0, "string", "   " + Pad("Hart, Jo, Jr", 30)},
                {1, 1, "currency", "", 80},
                {2, 0, "string", "   " + Pad("Lane, Robert \"Bob\"", 30)},
                {2, 1, "currency", "", -12},
                {4, 0, "string", "   " + Pad("-Evans, Tom & Ann", 30)},
                {4, 1, "currency", "", 30}},
               1, 2, "category statistics copy");
    // the class's payments: the student named like a formula guarded
    CheckSheet(sheets[3],
               {{0, 0, "string", "1 =2+3 Tap - Payments Received for 1 Tuition"},
                {1, 0, "string", "'" + Pad("=Ortiz, Leo", 30) + "     25.00  Sep-14"},
                {2, 0, "string", Pad("Hart, Jo, Jr", 30) + "  1,234.50  Sep-14"},
                {3, 0, "string", " *" + Pad("Lane, Robert \"Bob\"", 30) + "      0.00"}},
               0, 1, "class payments copy");
}

// The EFT account list's copy (fields joined by ", ") and the global charge's list of postings
// (a name and an amount a line).
TEST_F(SpreadsheetTest, EFTListAndGlobalChargeCopies) {
    std::string accounts;
    // Each row gives the account's holder, the name it belongs to and a key of a letter and a
    // number. Signs are put in both holder and name, because each gets a field of its own in the
    // copy.
    for (const auto& [holder, name, key] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"=cmd|' /C calc'!A0", "Hart, Jo, Jr", "S1"},
                                                                       {"Bob Lane", "Lane, Robert \"Bob\"", "S2"},
                                                                       {"+1 Evans", "@Evans, Tom & Ann", "F7"}}) {
        EFTAccountRecord r;
        r.HolderName = PadField(holder, 40);
        r.RoutingNumber = "021000021";
        // The copy is expected to mask all but the last four digits, so 12345678 appears as
        // xxxx5678.
        r.setClearNumber(rs, "12345678");
        r.AccountType = "C";
        r.AccountName = PadField(name, 30);
        r.AccountKey = PadField(key, 6);
        // The encoded records are simply joined, with nothing between them, and written as one
        // file.
        accounts += r.encode();
    }
    ASSERT_TRUE(WriteFileAtomic(EFTAccountFilePath(rs), accounts));
    tp.ui.answer(AnsOK, "ClipBoard Confirmation");
    const EFTListing listing = RunDialogue(RunEFTListing(rs, EFTListMode::Clipboard), rs.ui());
    // All three keys must have been matched to an account, or the rows below would not hold the
    // expected names.
    ASSERT_EQ(listing.Unknown, 0);
    const std::string eft = tp.clipboard.text();
    // The list is put together from its header and line functions, so no charge is posted. A
    // credit, a plain amount and a zero are included to see each become a number.
    const std::string charges = GlobalChargeListHeader(" 1 Tuition  ", "9/14/2026") +
                                GlobalChargeListLine(Pad("=Ortiz, Leo", 30), *Money::parse("-12")) +
                                GlobalChargeListLine(Pad("Lane, Robert \"Bob\"", 30), *Money::parse("45.5")) +
                                GlobalChargeListLine(Pad("Hart, Jo, Jr", 30), Money{});
    // The EFT copy is opened with a comma as separator and the charge list with a tab, so they
    // need separate calls.
    const std::vector<CalcRows> sheets = inCalc({{"eft.txt", U(eft)}}, SheetComma, "UTF-8");
    const std::vector<CalcRows> tabbed = inCalc({{"charges.txt", U(charges)}}, SheetTab, "UTF-8");
    // after the first field, each stands after the blank of ", "
    CheckSheet(sheets[0],
               {{0, 0, "string", "Hart, Jo, Jr"},
                {0, 1, "string", " '=cmd|' /C calc'!A0"},
                {0, 2, "string", " S1"},
                {0, 3, "string", " xxxx5678"},
                {0, 4, "string", " C"},
                {1, 0, "string", "Lane, Robert \"Bob\""},
                {1, 1, "string", " Bob Lane"},
                {2, 0, "string", "'@Evans, Tom & Ann"},
                {2, 1, "string", " '+1 Evans"},
                {2, 2, "string", " F7"}},
               0, 6, "EFT list copy");
    EXPECT_EQ(sheets[0].size(), 3u);
    // Here the padding is gone from the names and from the category label, and the amounts are
    // plain numbers, not currency.
    CheckSheet(tabbed[0],
               {{0, 0, "string", "Charges Posted to 1 Tuition on 9/14/2026"},
                {2, 0, "string", "'=Ortiz, Leo"},
                {2, 1, "float", "", -12},
                {3, 0, "string", "Lane, Robert \"Bob\""},
                {3, 1, "float", "", 45.5},
                {4, 0, "string", "Hart, Jo, Jr"},
                {4, 1, "float", "", 0}},
               1, 2, "global charge list");
    EXPECT_EQ(tabbed[0].size(), 5u);
}

TEST_F(SpreadsheetTest, ClassListCopiesAndFixedColumnFiles) {
    ClassCommentList comments{};
    // Index 1 is the comment of class 1, the class that the row is made from.
    comments[1] = "@Bring shoes";
    ClassRecord tap = klass(1);
    tap.ClassFlags[9] = 1;
    const ClassListRow row = MakeClassListRow(tap, comments, true);
    // The same row is written twice so that its line end is tested: a stray character or an extra
    // empty row would show up in the second one.
    const std::vector<CalcRows> sheets =
        inCalc({{"classes.txt", U(SpreadsheetRow(row) + SpreadsheetRow(row))},
                {"grid.txt", U(GridClipboardText({row}))},
                {"roster.txt", U(RosterFileText(rs, 2, 1))}},
               SheetTab, "UTF-8");
    // rows end with LF CR, which Calc reads as one line end
    const std::vector<Expect> classCells = {{0, 0, "float", "", 1}, {0, 3, "string", "'" + row.Description},
                                            {0, 4, "string", row.Teacher}, {0, 6, "float", "", 4},
                                            {0, 7, "string", "'@Bring shoes"}};
    ASSERT_EQ(sheets[0].size(), 2u);
    // The row is wrapped in a sheet of its own, so the expected cells can all be given for row 0.
    CheckSheet(CalcRows{sheets[0].at(1)}, classCells, 0, 8, "class list copy");
    const CalcRows grid = sheets[1];
    ASSERT_EQ(grid.size(), 3u);   // headings, a row of blanks, the class
    CheckSheet(CalcRows{grid.at(2)}, {{0, 0, "float", "", 1}, {0, 3, "string", "'" + row.Description},
                                      {0, 7, "string", "'@Bring shoes"}},
               0, 8, "class grid copy");
    // A fixed-column file has no separators: each line is one text cell, never a formula.
    const std::string roster = RosterFileText(rs, 2, 1);
    // Empty rows are dropped here and empty lines are skipped below, so the two sides stay in step
    // whatever blank lines the file holds.
    CalcRows lines;
    for (const CalcRows::value_type& r : sheets[2])
        if (!r.empty()) lines.push_back(r);
    CheckSheet(lines, {}, 0, 1, "roster file");
    std::size_t k = 0;
    for (std::string_view rest = roster; !rest.empty();) {
        // Without a final line end, find gives npos: substr then takes the rest and the whole rest
        // is removed. Otherwise the line goes together with the two characters of its CR LF.
        const std::size_t end = rest.find("\r\n");
        const std::string line(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        if (line.empty()) continue;
        ASSERT_LT(k, lines.size());
        EXPECT_EQ(lines[k].at(0).text, U(line));
        EXPECT_EQ(lines[k++].at(0).type, "string");
    }
    // The loop proves that each line of the file has its row; this proves that Calc made no rows
    // beyond them.
    EXPECT_EQ(k, lines.size());
}

// A fixed-column text file in Calc: each line one text cell holding the line, never a formula.
void CheckLinesOfText(const CalcRows& rows, std::string_view text, const std::string& what) {
    // Blank lines between others are kept here, so line k of the file is compared with row k.
    // Those at the end are dropped before the count, because the sheet read back has no rows for
    // them.
    std::vector<std::string> want;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find("\r\n");
        want.push_back(Cp1252ToUtf8(rest.substr(0, end)));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    while (!want.empty() && want.back().empty()) want.pop_back();
    ASSERT_EQ(rows.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) {
        // A blank line may come back with no cell at all, so it is passed over before cell 0 is
        // read.
        ASSERT_LE(rows[k].size(), 1u) << what << " line " << k;
        if (want[k].empty()) continue;
        EXPECT_EQ(rows[k][0].type, "string") << what << ": " << want[k];
        EXPECT_EQ(rows[k][0].text, want[k]) << what;
        EXPECT_FALSE(rows[k][0].formula) << what;
    }
}

// The master and class AR list files and the credit balance file: fixed columns, each line one
// text cell in Calc; the credit balance copy: each shown line one text cell.
struct ARSpreadsheetTest : test::ARFixture {
    // These tests start from the receivables fixture's accounts, so they have a Calc of their own
    // and call it directly instead of through inCalc.
    test::LibreOffice calc;
};

TEST_F(ARSpreadsheetTest, ARListFilesAreLinesOfText) {
    tick({1, 2, 3});
    const std::string master = MasterARFileText(rs, CollectMasterAR(rs, true));
    std::set<int> seen;
    const std::string klass = ClassARFileText(rs, CollectClassAR(rs, 1, seen), "Class 1");
    // The file texts are converted to UTF-8 before they are written, and the unconverted originals
    // are kept for CheckLinesOfText, which converts each line itself.
    const std::vector<fs::path> paths = {dir.write("calc/master.txt", Cp1252ToUtf8(master)),
                                         dir.write("calc/class.txt", Cp1252ToUtf8(klass))};
    const std::vector<CalcRows> sheets = calc.open(paths, SheetTab, "UTF-8");
    // Nothing fills up a short result here as inCalc does, so the count must be asserted before
    // the sheets are indexed.
    ASSERT_EQ(sheets.size(), 2u) << calc.error();
    CheckLinesOfText(sheets[0], master, "master AR list");
    CheckLinesOfText(sheets[1], klass, "class AR list");
}

TEST_F(ARSpreadsheetTest, CreditBalanceCopyAndFile) {
    StudentRecord baker = student(2), dean = student(4);
    baker.Name = "=Baker, Ben";
    dean.Name = "Dean, \"Dot\"";
    // Both renamed students are saved before the report is collected, so the lists and the file
    // show the new names.
    ASSERT_TRUE(WriteStudent(rs, 2, baker));
    ASSERT_TRUE(WriteStudent(rs, 4, dean));
    test::Asked asked;
    ARView v;
    ASSERT_TRUE(
        test::AnswerWith(CreditBalancesAllCategories(rs, v), {Reply::No, Reply::Yes, Reply::OK, Reply::OK}, &asked));
    ASSERT_EQ(v.lst1.size(), 3u);
    const std::string copy = tp.clipboard.text();
    ASSERT_TRUE(test::AnswerWith(CreditBalanceListToFile(rs), {Reply::OK, Reply::OK}, &asked));
    EXPECT_TRUE(tp.ui.log().empty()) << tp.ui.transcript();
    // Both dialogues add to the same record: four boxes from the report, then two from making the
    // file.
    ASSERT_EQ(6u, asked.prompts.size());
    EXPECT_EQ("Print the Credit Balance Report?", asked.prompts[0].box.title);
    EXPECT_EQ("Send List to Clipboadr?", asked.prompts[1].box.title);
    EXPECT_EQ("Quillastep Ok . . .", asked.prompts[2].box.title);
    EXPECT_EQ("Windows Clipboard", asked.prompts[3].box.title);
    EXPECT_EQ("Make Credit Balance List ASCII File", asked.prompts[4].box.title);
    EXPECT_EQ("Quillastep Ok . . .", asked.prompts[5].box.title);
    const std::string text = file("0000-00/STUDIO1/Credit Balance List.txt");
    ASSERT_NE(text.find("Dean, \"Dot\""), std::string::npos);
    const std::vector<fs::path> paths = {dir.write("calc/credit-copy.txt", Cp1252ToUtf8(copy)),
                                         dir.write("calc/credit-file.txt", Cp1252ToUtf8(text))};
    const std::vector<CalcRows> sheets = calc.open(paths, SheetTab, "UTF-8");
    ASSERT_EQ(sheets.size(), 2u) << calc.error();
    // The two names are both 11 characters long, so the same B(9) follows each.
    const std::string baker20 = "=Baker, Ben" + test::B(9) + " S-00012  2 -20.00; ";
    const std::string dean15 = "Dean, \"Dot\"" + test::B(9) + " S-00014  2 -15.00; ";
    EXPECT_EQ(v.lst1[0], baker20);
    EXPECT_EQ(v.lst1[1], dean15);
    // The title takes row 0, so line n of the view is expected in row n + 1. The apostrophe is
    // added for the copy alone; the view's own line for Baker has none.
    CheckSheet(sheets[0],
               {{0, 0, "string", "Accounts with A Credit Balance - All Categories as of - 9/14/2026"},
                {1, 0, "string", "'" + baker20},
                {2, 0, "string", dean15},
                {3, 0, "string", v.lst1[2]}},
               0, 1, "credit balance copy");
    EXPECT_EQ(sheets[0].size(), 4u);
    CheckLinesOfText(sheets[1], text, "credit balance file");
}

// A students sheet (accents, commas, quotes) saved by Calc as a comma-separated UTF-8 file, with
// and without the byte-order mark a spreadsheet may put first, imported through the program:
// the records hold the names in their single-byte text.
TEST_F(SpreadsheetTest, StudentsSheetSavedByCalcImports) {
    // The columns are last name, first name, street, city, state, postal code, guardian and phone.
    // The first row has an accent in nearly every text and a curly apostrophe, and the second has
    // commas and quotes.
    const std::vector<std::vector<std::string>> sheet = {
        {"Garc\u00EDa", "Jos\u00E9", "1 Rue de l\u2019\u00C9cole", "Montr\u00E9al", "QC", "H2X 1Y4",
         "Ren\u00E9e \"Nan\" Garc\u00EDa", "555-0101"},
        {"Lane, Jr", "Robert \"Bob\"", "1 Elm St, Apt 2", "Eugene", "OR", "97401", "", ""},
        {"M\u00FCller", "Zo\u00EB", "Stra\u00DFe 5", "K\u00F6ln", "", "", "\u00C5sa M\u00FCller", ""},
    };
    const std::string saved = calc.saveAsCsv(sheet);
    ASSERT_FALSE(saved.empty()) << calc.error();
    EXPECT_NE(saved.find("\"Robert \"\"Bob\"\"\""), std::string::npos) << saved;   // Calc doubles the quotes
    // Seven fields stand for the sheet's eight, because last and first name are joined with a
    // comma: "Lane, Jr" and the first name give a text with two commas. The curly apostrophe
    // becomes the single byte 92 hex.
    const std::string expected[3][7] = {
        {"Garc\xED" "a, Jos\xE9", "1 Rue de l\x92\xC9" "cole", "Montr\xE9" "al", "QC", "H2X 1Y4",
         "Ren\xE9" "e \"Nan\" Garc\xED" "a", "555-0101"},
        {"Lane, Jr, Robert \"Bob\"", "1 Elm St, Apt 2", "Eugene", "OR", "97401", "", ""},
        {"M\xFC" "ller, Zo\xEB", "Stra\xDF" "e 5", "K\xF6" "ln", "", "", "\xC5" "sa M\xFC" "ller", ""},
    };
    rs.YearList[1] = "0000-00";
    int year = 0;
    for (const std::string& bytes : {saved, "\xEF\xBB\xBF" + saved}) {
        // Each pass imports into a fresh, empty year, 2026-21 and then 2026-22, so the records of
        // the first can't be mistaken for those of the second.
        const std::string name = "2026-2" + std::to_string(++year);
        rs.YearList[1 + year] = name;
        rs.LocationCount = 1;
        rs.AccessLevel = 2;
        fs::create_directories(dir.path() / name / "STUDIO1");
        // The last student number is put back to 300 for each pass, so both are expected to number
        // their records 301, 302 and 303.
        dir.write("LastNums.DAT", "300\r\n40\r\n");
        dir.write("Import Data/calc.csv", bytes);
        tp.ui.clear();
        tp.ui.type(name, "Transfer To What Year?").type("1", "Transfer To What Location (Studio)?");
        tp.ui.answer(AnsYes, "Import Data").answer(AnsOK, "Transfer Complete");
        // The name is given in capitals although the file was written in small letters, so the
        // import has to find it whatever the case.
        ImportStudents(rs, ImportKind::IntoEmpty, [] { return std::string("CALC.CSV"); });
        EXPECT_EQ(tp.ui.messages().back().text, "Quillastep has imported 3 records into Location 1 of " + name + ".");
        const auto list = ReadAllRecords<StudentRecord>(dir.path() / name / "STUDIO1/STUDENTS.DAT");
        ASSERT_EQ(list.size(), 3u) << year;
        for (std::size_t k = 0; k < 3; ++k) {
            const StudentRecord& st = list[k];
            const std::string raw = st.encode();
            // The encoded record is compared byte by byte, padding included. Each field begins
            // where the one before ends: the name at 2 for 30, the street at 32 for 30, the city
            // at 62 for 15, and so on to the phone at 121.
            EXPECT_EQ(raw.substr(2, 30), Pad(expected[k][0], 30)) << year << " " << k;
            EXPECT_EQ(raw.substr(32, 30), Pad(expected[k][1], 30));
            EXPECT_EQ(raw.substr(62, 15), Pad(expected[k][2], 15));
            EXPECT_EQ(raw.substr(77, 4), Pad(expected[k][3], 4));
            EXPECT_EQ(raw.substr(81, 10), Pad(expected[k][4], 10));
            EXPECT_EQ(raw.substr(91, 30), Pad(expected[k][5], 30));
            EXPECT_EQ(raw.substr(121, 12), Pad(expected[k][6], 12));
            EXPECT_EQ(st.Number, 301 + static_cast<int>(k));
        }
    }
}

}  // namespace
}  // namespace quill
