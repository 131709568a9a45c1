// The printing frame: copies and font questions, "LastFont.Dat", and the page it prints.
#include <gtest/gtest.h>

#include <functional>

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "support/Answers.h"
#include "support/Fixtures.h"

namespace quill {
namespace {

// Follows a report from the questions before it to the finished document. BeginReport asks about
// copies and orientation, then about the font, which it remembers per job in LastFont.Dat; the
// header, the text and PrintFooterAndEnd follow, and that last step tells of text that doesn't fit
// and may still drop the printout. Tests queue replies on tp.ui and read the results from rs, the
// file's bytes and the recording printer. A coroutine form puts the same questions to its caller.
// The closing tests cover the job table that supplies the suggested fonts.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

// Job 33, "Courier New", 8 points, adjustments +2 and -1: 25 bytes.
std::string Record33(int idLow, int idHigh) {
    // The layout is a two-byte id with the low byte first, the name padded to 15 characters, a
    // four-byte float and two two-byte adjustments, vertical before horizontal: 2 + 15 + 4 + 2 + 2
    // = 25. The float 8.0 is 0x41000000 and so ends in 0x41, and -1 is FF FF.
    return Bytes({idLow, idHigh}) + "Courier New    " + Bytes({0x00, 0x00, 0x00, 0x41, 0x02, 0x00, 0xFF, 0xFF});
}

struct PrintingFrame : test::ProgramFixture {
    PrintingFrame() {
        rs.SchoolName = "Tiny Toes Dance";
        rs.LocationNames[2] = "North Studio";
        rs.LocationSuffix = " - North Studio";
        rs.ActiveLocation = 2;
        rs.ActiveYear = "2026-27";
        // A fixed clock makes the footer's date line predictable; 15:04:05 prints as 3:04:05 PM.
        tp.clock.setYmdHms(2026, 9, 14, 15, 4, 5);
        EXPECT_TRUE(InitPrinter(rs));
    }
    std::string fontFile() const { return dir.read("LastFont.Dat"); }
};

TEST_F(PrintingFrame, FontChoiceIsStoredAtFirstUseThenRemindedThenSilencedAndRestored) {
    const PrintJobFont job{33, "Courier New", 8};
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 8;
    rs.VerticalNudge = 2;
    rs.HorizontalNudge = -1;

    // First use: no record; keeping the current choice appends one.
    tp.ui.answer(AnsYes, "Font Selection");
    EXPECT_EQ(AnsYes, ConfirmPrintFont(rs, job));
    // 33 is 0x21, so a positive id begins the record with 21 00.
    EXPECT_EQ(Record33(0x21, 0x00), fontFile());

    // Second use: the stored choice is offered; Yes, then "don't remind" stores the id negated.
    rs.PrintFont = "Arial";
    // The settings are changed on purpose, so the values checked further down can only have come
    // from the stored record.
    rs.PrintFontSize = 12;
    rs.VerticalNudge = 0;
    rs.HorizontalNudge = 0;
    tp.ui.answer(AnsYes, "Confirm Previous Font/Font Size")
        .answer(AnsNo, "Previous Font/Font Size - Continue to Remind You?");
    EXPECT_EQ(AnsYes, ConfirmPrintFont(rs, job));
    // Message 1, because the log still holds the first-use question as message 0.
    EXPECT_EQ(std::string("Suggest: Courier New; 8 point.\r\n\r\n"
                          "The last time you printed this operation you used\r\n"
                          "the following font & fontsize:\r\n\r\n"
                          "                  Courier New;  8 point\r\n"
                          "                  Vertical Adjustment: 2\r\n"
                          "                  Horizontal Adjustment: -1\r\n\r\n"
                          "Do you want to use that again this time?"),
              tp.ui.messages().at(1).text);
    // As a 16-bit number -33 is 0xFFDF, stored as DF FF. The sign alone carries "don't remind";
    // the other 23 bytes stay as they were.
    EXPECT_EQ(Record33(0xDF, 0xFF), fontFile());
    EXPECT_EQ("Courier New", rs.PrintFont);
    EXPECT_EQ(8, rs.PrintFontSize);

    // Third use: taken without a question.
    rs.PrintFont = "Arial";
    rs.VerticalNudge = 0;
    // No reply is queued, as a negative id takes the stored font, size and adjustments without
    // asking.
    EXPECT_EQ(AnsYes, ConfirmPrintFont(rs, job));
    EXPECT_EQ("Courier New", rs.PrintFont);
    EXPECT_EQ(2, rs.VerticalNudge);
    EXPECT_EQ(-1, rs.HorizontalNudge);

    // "Restore Font Reminder" makes the id positive again.
    EXPECT_TRUE(RestoreFontReminders(rs));
    EXPECT_EQ(Record33(0x21, 0x00), fontFile());
}

TEST_F(PrintingFrame, AFontNameLongerThanFifteenIsStoredCut) {
    FontChoiceRecord rec;
    rec.JobId = 7;
    rec.FontName = "Liberation Sans Narrow";
    auto raw = rec.encode();
    // A longer name must not lengthen the record, because records lie back to back. "Liberation
    // Sans" is exactly the first 15 characters.
    ASSERT_EQ(25u, raw.size());
    EXPECT_EQ("Liberation Sans", FontChoiceRecord::decode(raw).trimmedFontName());
}

TEST_F(PrintingFrame, FontSelectionQuestionAndCancelAtFirstUse) {
    const PrintJobFont job{10, "Courier  or  Courier New", 8.5};
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 11;
    rs.VerticalNudge = 0;
    rs.HorizontalNudge = -3;
    // Cancel at the font question brings up a second box, so two replies are needed.
    tp.ui.answer(AnsCancel, "Font Selection").answer(AnsCancel, "Print Problem");
    EXPECT_EQ(AnsCancel, ConfirmPrintFont(rs, job));
    auto boxes = tp.ui.messages();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Current Vertical Adjustment Factor:  0.\r\n"
              "Current Horizontal Adjustment Factor: -3.\r\n\r\n"
              "The suggested Font & Point Size for this print job:\r\n\r\n"
              "Font:  Courier  or  Courier New\r\n"
              "Point: 8.5\r\n" +
                  std::string(79, '-') +
                  "\r\nYour current font and point size selection:\r\n\r\n"
                  "Font: Courier New\r\n"
                  "Point: 11\r\n\r\n"
                  "                      Is this what you want?",
              boxes[0].text);
    EXPECT_EQ(MsgButtons::YesNoCancel, boxes[0].buttons);
    // The second button is No, so pressing Enter by habit doesn't accept the current font.
    EXPECT_EQ(2, boxes[0].defaultButton);
    EXPECT_EQ(MsgIcon::Question, boxes[1].icon);
    EXPECT_EQ("", fontFile());   // nothing stored
}

TEST_F(PrintingFrame, CopiesAndOrientationQuestion) {
    struct Case { int copies, orientation; const char* text; };
    // One copy is spelled out and larger counts are given in figures with the plural. Orientation
    // 1 is portrait and 2 is landscape.
    for (const Case& c : {Case{1, 1, "Quillastep will print One Copy using Portrait Orientation."},
                          Case{3, 2, "Quillastep will print 3 Copies using Landscape Orientation."}}) {
        rs.PrinterCopies = c.copies;
        rs.PrinterOrientation = c.orientation;
        tp.ui.clear();
        tp.ui.answer(AnsOK, "Printer Configuration Validation");
        EXPECT_EQ(AnsOK, ConfirmCopiesOrientation(rs));
        EXPECT_EQ(c.text, tp.ui.messages().at(0).text);
    }
    rs.PrinterCopies = 0;   // a driver that sets no copies: nothing is asked
    EXPECT_EQ(AnsOK, ConfirmCopiesOrientation(rs));
}

TEST_F(PrintingFrame, CancelAtTheCopiesQuestionStopsTheReportWithABeep) {
    tp.ui.answer(AnsCancel, "Printer Configuration Validation");
    // The copies question comes first, so a cancel here ends the report before the font question;
    // no reply is queued for that one.
    EXPECT_FALSE(BeginReport(rs, 33, "Courier New", 8));
    EXPECT_EQ(1, tp.ui.beeps());
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(PrintingFrame, TheFrameGoesByItsQuestionsAnswersNotByAnEarlierAnswer) {
    FontChoiceRecord rec;
    // The negative id also silences the font question, which leaves the copies question as the
    // only one to answer.
    rec.JobId = -33;   // don't ask again
    rec.FontName = "Courier New";
    rec.FontSize = 9;
    dir.write("LastFont.Dat", rec.encode());
    // If the frame looked at this shared field instead of the result of its own question, the old
    // Cancel would stop the report.
    rs.Answer = AnsCancel;   // left by some earlier box
    tp.ui.answer(AnsOK, "Printer Configuration Validation");
    EXPECT_TRUE(BeginReport(rs, 33, "Courier New", 8));
    EXPECT_EQ(AnsCancel, rs.Answer);   // untouched
    EXPECT_EQ("Courier New", rs.PrintFont);
    // The stored size 9 wins over the suggested 8.
    EXPECT_EQ(9, rs.PrintFontSize);
    EXPECT_EQ(33, rs.PrintJobId);
}

TEST_F(PrintingFrame, AStoredFontThePrinterLacksGivesTheFontProblemAndThePrintersFont) {
    rs.setting(Setting::CopiesOrientationOff) = "1";   // copies question off
    FontChoiceRecord rec;
    rec.JobId = -33;
    rec.FontName = "Old Gothic";
    rec.FontSize = 9;
    dir.write("LastFont.Dat", rec.encode());
    // The missing font is reported but doesn't stop the report: it goes on with the printer's own
    // font and size.
    tp.ui.answer(AnsOK, "Print Problem");
    EXPECT_TRUE(BeginReport(rs, 33, "Courier New", 8));
    EXPECT_EQ("Arial", rs.PrintFont);   // the printer's own
    EXPECT_EQ(10, rs.PrintFontSize);
}

TEST_F(PrintingFrame, AStoredNameCutToFifteenTakesThePrintersFontThatBeginsWithIt) {
    tp.printer.fonts.push_back("Liberation Serif");
    tp.printer.fonts.push_back("Liberation Sans Narrow");
    // The printer is set up again because its list of fonts has grown since the fixture's
    // constructor ran.
    ASSERT_TRUE(InitPrinter(rs));
    rs.setting(Setting::CopiesOrientationOff) = "1";
    struct Case { const char* chosen; const char* used; };
    // The field cuts "Liberation Serif" to "Liberation Seri" and the longer name to "Liberation
    // Sans", so the full name has to be found by its beginning. "Courier New" is padded instead,
    // and its trailing blanks must not spoil the match.
    for (const Case& c : {Case{"Liberation Serif", "Liberation Serif"}, Case{"Liberation Sans Narrow", "Liberation Sans Narrow"},
                          Case{"Courier New", "Courier New"}}) {
        std::filesystem::remove(dir / "LastFont.Dat");
        FontChoiceRecord rec;
        rec.JobId = -33;   // don't remind: the stored choice is taken as it is
        rec.FontName = PadField(c.chosen, 15);
        rec.FontSize = 9;
        dir.write("LastFont.Dat", rec.encode());
        EXPECT_EQ(15u, dir.read("LastFont.Dat").substr(2, 15).size());
        EXPECT_TRUE(BeginReport(rs, 33, "Courier New", 8)) << c.chosen;
        EXPECT_EQ(c.used, rs.PrintFont);   // no "Print Problem", not the printer's own font
        EXPECT_EQ(9, rs.PrintFontSize);
        EXPECT_TRUE(tp.ui.allUsed());
    }
}

// A report that prints one line at column `col` of the chosen font, then its footer.
bool PrintOneLine(RunState& rs, int col, const std::string& line) {
    PrintPageHeader(rs, "Audit");
    // The font is set after the header, so that the column and the width of the line are measured
    // in the user's choice.
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
    rs.pf.printer.printAtColumn(col, line);
    // False means that the user declined and no document was printed.
    return PrintFooterAndEnd(rs);
}

TEST_F(PrintingFrame, APrintoutThatDoesNotFitIsToldBeforeItPrintsAndTheUserChoosesAgain) {
    rs.setting(Setting::CopiesOrientationOff) = "1";
    const std::string phones = "555-238-6468 555-238-6469 555-238-6470";
    // Courier New 11 is 132 twips a character: 11,520 twips hold 87 of them.
    const std::string tooWide = std::string(60, 'x') + " " + phones;   // 99 characters
    std::string chosenFont;
    // Stands in for the font window: it makes the choice a user would make there and notes that it
    // was opened.
    rs.SharedWindows.showFonts = [&](RunState& s) {
        s.PrintFont = "Courier New";
        s.PrintFontSize = 8;
        chosenFont = "shown";
    };
    struct Case { int answer; bool printed; bool chooses; };
    // Yes prints in spite of the overrun, No prints nothing but opens the font window, and Cancel
    // prints nothing and leaves the font alone.
    for (const Case& c : {Case{AnsYes, true, false}, Case{AnsNo, false, true}, Case{AnsCancel, false, false}}) {
        tp.ui.clear();
        // Without the file each case meets the first-use question again and not the reminder left
        // by the case before.
        std::filesystem::remove(dir / "LastFont.Dat");
        chosenFont.clear();
        const std::size_t before = tp.printer.documents().size();
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 11;
        // The first reply is used by BeginReport, the second only when the footer is done and the
        // whole printout has been measured.
        tp.ui.answer(AnsYes, "Font Selection").answer(c.answer, "Printout Does Not Fit");
        ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 8));
        EXPECT_EQ(c.printed, PrintOneLine(rs, 1, tooWide));
        EXPECT_TRUE(tp.ui.allUsed());
        const auto& box = tp.ui.log().back();
        EXPECT_EQ(MsgIcon::Warning, box.icon);
        EXPECT_EQ(MsgButtons::YesNoCancel, box.buttons);
        EXPECT_EQ(JoinLines({"At Courier New 11 point this printout does not fit the page your printer prints on:", "",
                             "Page 1: \"" + tooWide + "\" runs past the right edge of the printable area.", "",
                             "Suggested: Courier New; 8 point.", "",
                             "Yes prints it as it is.  No lets you choose another font and size, then print it again.  "
                             "Cancel prints nothing."}),
                  box.text);
        EXPECT_EQ(before + (c.printed ? 1 : 0), tp.printer.documents().size());
        EXPECT_EQ(c.chooses ? "shown" : "", chosenFont);
        if (c.chooses) {
            // The new choice is kept for the job, so printing again offers it.
            const auto rec = FontChoiceRecord::decode(dir.read("LastFont.Dat").substr(0, 25));
            EXPECT_EQ(33, rec.JobId);
            EXPECT_EQ(8.0f, rec.FontSize);
            // The record now exists with a positive id, so the reminder and its follow-up take the
            // place of the first-use question.
            tp.ui.answer(AnsYes, "Confirm Previous Font/Font Size")
                .answer(AnsYes, "Previous Font/Font Size - Continue to Remind You?");
            ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 8));
            // A character shrinks from 132 to 132 * 8 / 11 = 96 twips, so 11,520 twips hold 120 of
            // them and the 99 fit.
            EXPECT_TRUE(PrintOneLine(rs, 1, tooWide));   // at 8 points it fits: no question
            EXPECT_TRUE(tp.ui.allUsed());
            // Index 2, because the page header takes the first two lines.
            EXPECT_EQ(tooWide, Trim(tp.printer.pageLines(1).at(2)));
        }
    }
}

// The same report written as a rule: its questions come back to the caller, answered as data.
Dialogue<bool> PrintOneLineAsking(RunState& rs, int col, std::string line) {
    // The line is a parameter by value because the coroutine is suspended at its questions; a
    // reference could outlive the caller's string.
    const bool begun = co_await ask::BeginReport(rs, 33, "Courier New", 8);
    if (!begun) co_return false;
    co_await ask::PrintPageHeader(rs, "Audit");
    rs.pf.printer.setFontName(rs.PrintFont);
    rs.pf.printer.setFontSize(rs.PrintFontSize);
    rs.pf.printer.printAtColumn(col, line);
    const bool printed = co_await ask::PrintFooterAndEnd(rs);
    co_return printed;
}

TEST_F(PrintingFrame, ARuleThatPrintsAsksItsQuestionsOfItsCaller) {
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 11;
    // At 11 points this needs 99 * 132 = 13,068 twips of the 11,520 there are.
    const std::string tooWide = std::string(99, 'x');
    struct Case {
        std::vector<test::Given> answers;
        bool printed;
        std::vector<std::string> titles;
        int beeps;
    };
    const std::vector<std::string> all = {"Printer Configuration Validation", "Font Selection", "Printout Does Not Fit"};
    // The replies are in the order of the titles. A cancel at the copies question ends everything
    // after one prompt, with a beep; a cancel at the last question prints nothing either, but
    // makes no sound.
    for (const Case& c : {Case{{Reply::Cancel}, false, {all[0]}, 1},
                          Case{{Reply::OK, Reply::Yes, Reply::Yes}, true, all, 0},
                          Case{{Reply::OK, Reply::Yes, Reply::Cancel}, false, all, 0}}) {
        std::filesystem::remove(dir / "LastFont.Dat");
        const std::size_t before = tp.printer.documents().size();
        test::Asked asked;
        EXPECT_EQ(c.printed, test::AnswerWith(PrintOneLineAsking(rs, 1, tooWide), c.answers, &asked));
        std::vector<std::string> titles;
        for (const Prompt& p : asked.prompts) titles.push_back(p.box.title);
        EXPECT_EQ(c.titles, titles);
        EXPECT_EQ("Quillastep will print One Copy using Portrait Orientation.", asked.prompts.at(0).box.text);
        // Only the cases that get past the copies question reach the third prompt.
        if (asked.prompts.size() == 3) {
            const MessageBoxRequest& fit = asked.prompts[2].box;
            EXPECT_EQ(JoinLines({"At Courier New 11 point this printout does not fit the page your printer prints on:", "",
                                 "Page 1: \"" + tooWide + "\" runs past the right edge of the printable area.", "",
                                 "Suggested: Courier New; 8 point.", "",
                                 "Yes prints it as it is.  No lets you choose another font and size, then print it "
                                 "again.  Cancel prints nothing."}),
                      fit.text);
            EXPECT_EQ(MsgButtons::YesNoCancel, fit.buttons);
            EXPECT_EQ(MsgIcon::Warning, fit.icon);
            EXPECT_EQ(2, fit.defaultButton);
        }
        EXPECT_EQ(c.beeps, asked.beeps);
        EXPECT_EQ(before + (c.printed ? 1 : 0), tp.printer.documents().size());
        EXPECT_TRUE(tp.ui.log().empty());   // nothing reached the Ui itself
    }
}

TEST_F(PrintingFrame, WhereTextDoesNotPrintAsLaidOut) {
    // Courier New 10: 120 twips a character, 230 a line; the page is 11,520 x 15,120.
    struct Case { std::function<void(Printer&)> print; int count; PrintOverrun::Kind kind; std::string text, other; };
    // Column 90 starts at 89 * 120 = 10,680, so ten characters end at 11,880, past the right edge.
    // A line at 15,000 ends at 15,230, below the page. "$4.50" covers 0 to 600, so text at 480
    // runs into it while text at 600 only touches it. Blanks are not text, but below the bottom
    // edge they still count, since they would bring out another sheet.
    const std::vector<Case> cases = {
        {[](Printer& p) { p.printAtColumn(90, "0123456789"); }, 1, PrintOverrun::PastRight, "0123456789", ""},
        {[](Printer& p) { p.printAtColumn(87, "012345   "); }, 0, PrintOverrun::PastRight, "", ""},   // blanks past the edge
        {[](Printer& p) { p.setCurrentX(-200); p.print("left"); }, 1, PrintOverrun::PastLeft, "left", ""},
        {[](Printer& p) { p.setCurrentY(-100); p.print("top"); }, 1, PrintOverrun::PastTop, "top", ""},
        {[](Printer& p) { p.setCurrentY(15000); p.print("end"); }, 1, PrintOverrun::PastBottom, "end", ""},
        {[](Printer& p) { p.setCurrentY(15000); p.print("   "); }, 1, PrintOverrun::PastBottom, "", ""},   // a blank sheet
        {[](Printer& p) { p.print("$4.50", false); p.setCurrentX(480); p.print("Baker, Gia"); }, 1,
         PrintOverrun::IntoText, "Baker, Gia", "$4.50"},
        {[](Printer& p) { p.print("$4.50", false); p.setCurrentX(600); p.print("Baker, Gia"); }, 0,
         PrintOverrun::IntoText, "", ""},   // touching is fine
        {[](Printer& p) { p.print("upper"); p.setCurrentY(100); p.print("lower"); }, 1, PrintOverrun::IntoText, "lower", "upper"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        test::RecordingPrinter p;
        // The overruns here are intended, so the recording printer's own reaction to them is
        // switched off.
        p.onLayoutFault = nullptr;
        p.setFontName("Courier New");
        p.setFontSize(10);
        cases[i].print(p);
        ASSERT_EQ(cases[i].count, p.overrunCount()) << i;
        // Without an overrun there is no first entry to read; the kind given in such a row is only
        // a filler.
        if (cases[i].count == 0) continue;
        EXPECT_EQ(cases[i].kind, p.overruns()[0].kind) << i;
        EXPECT_EQ(cases[i].text, p.overruns()[0].text) << i;
        EXPECT_EQ(cases[i].other, p.overruns()[0].other) << i;
        p.endDoc();
        EXPECT_EQ(0, p.overrunCount()) << i;   // each document starts afresh
    }
}

TEST_F(PrintingFrame, TheRecordingPrinterFailsAReportAtItsLayoutFontThatDoesNotFit) {
    std::vector<std::string> faults;
    // Collects the faults for the checks below, so the expected one doesn't fail the test.
    tp.printer.onLayoutFault = [&](const std::string& f) { faults.push_back(f); };
    rs.setting(Setting::CopiesOrientationOff) = "1";
    rs.PrintFont = "Courier New";
    // The same font and size as the job's suggestion, which is what makes this a printout at its
    // layout font.
    rs.PrintFontSize = 8;
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsYes, "Printout Does Not Fit");
    ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 8));
    // At 96 twips a character, column 115 starts at 114 * 96 = 10,944, and 13 characters end at
    // 12,192.
    EXPECT_TRUE(PrintOneLine(rs, 115, "past the edge"));
    ASSERT_EQ(1u, faults.size());
    EXPECT_NE(std::string::npos, faults[0].find("page 1: \"past the edge\" runs past the right edge")) << faults[0];
    EXPECT_TRUE(tp.printer.document().atLayoutFont);
    // "Courier New  or  Condensed" layouts are held to the condensed font.
    rs.SuggestedFont = "Courier New  or  Condensed";
    rs.SuggestedFontSize = 8;
    // The size matches and Courier New is named in the suggestion, yet it doesn't count where
    // Condensed is the alternative.
    EXPECT_FALSE(PrintsAtSuggestedFont(rs));
    rs.PrintFont = "Condensed";
    EXPECT_TRUE(PrintsAtSuggestedFont(rs));
    rs.SuggestedFont = "Courier  or  Courier New";
    rs.PrintFont = "Courier";
    // Between Courier and Courier New either name will do, but the size has to match as well, as
    // the next check shows.
    EXPECT_TRUE(PrintsAtSuggestedFont(rs));
    rs.PrintFontSize = 10;
    EXPECT_FALSE(PrintsAtSuggestedFont(rs));
}

TEST_F(PrintingFrame, InARunTheQuestionComesOnceAndBlocksBreakBeforeTheyRunPastThePage) {
    rs.setting(Setting::CopiesOrientationOff) = "1";
    rs.PrintFont = "Courier New";
    rs.PrintFontSize = 11;
    tp.ui.answer(AnsYes, "Font Selection").answer(AnsYes, "Printout Does Not Fit");
    ASSERT_TRUE(BeginReport(rs, 33, "Courier New", 8));
    {
        // The run lasts for this block. The Yes given to its first printout holds for the others,
        // so a single reply serves all three.
        PrintRun run(rs);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(PrintOneLine(rs, 80, "too far right"));
        EXPECT_EQ("", run.end());   // a printer: no PDF of the run
    }
    EXPECT_TRUE(tp.ui.allUsed());   // one question for the three printouts
    EXPECT_EQ(3u, tp.printer.documents().size());
    // Out of the run, the next printout asks again.
    tp.ui.answer(AnsCancel, "Printout Does Not Fit");
    // The earlier Yes is not carried over; this Cancel is asked for anew and drops the printout.
    EXPECT_FALSE(PrintOneLine(rs, 80, "too far right"));
    EXPECT_TRUE(tp.ui.allUsed());

    Printer& p = rs.pf.printer;
    p.setFontName("Courier New");
    p.setFontSize(10);   // 230 twips a line
    // Seven lines need 7 * 230 = 1,610 twips, and from 13,510 exactly that much is left: a block
    // that ends on the edge still fits.
    p.setCurrentY(15120 - 7 * 230);
    EXPECT_TRUE(BlockFits(p, 7));
    // One twip lower leaves 1,609, which is too little for the seven lines.
    p.setCurrentY(15120 - 7 * 230 + 1);
    EXPECT_FALSE(BlockFits(p, 7));
    EXPECT_DOUBLE_EQ(7 * 230 - 1, RoomLeftOnPage(p));
    p.killDoc();
}

TEST_F(PrintingFrame, PageHeaderColumnsLinesAndFooter) {
    rs.VerticalNudge = 2;
    rs.HorizontalNudge = -1;
    PrintPageHeader(rs, "Audit");
    tp.printer.setFontName("Courier New");
    tp.printer.setFontSize(10);
    // The bold line takes its column from this field, so column 3 gives the two leading blanks
    // expected below.
    rs.PrintColumn = 3;
    PrintBoldLine(rs, "Date        Amount");
    // The false keeps the printer on the same line, so the amount joins the date. Two blanks and
    // ten characters fill columns 1 to 12, and column 15 leaves two more blanks between them.
    tp.printer.printAtColumn(3, "09/14/2026", false);
    tp.printer.printAtColumn(15, "125.00");
    PrintFooterAndEnd(rs);

    auto lines = tp.printer.pageLines(1);
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("North Studio * 2026-27", Trim(lines[0]));
    EXPECT_EQ("* * Audit * *", Trim(lines[1]));
    EXPECT_EQ("  Date        Amount", lines[2]);
    EXPECT_EQ("  09/14/2026  125.00", lines[3]);
    // The footer starts at column 10 plus the horizontal adjustment, here 10 - 1 = 9, hence eight
    // blanks.
    EXPECT_EQ(std::string(8, ' ') + "Tiny Toes Dance - North Studio, Monday, September 14, 2026, 3:04:05 PM", lines[4]);

    const auto& texts = tp.printer.document().pages.at(0).texts;
    // Each step of the vertical adjustment moves the top line by 90 twips, so 2 puts it at 545.
    EXPECT_EQ(365 + 2 * 90, texts.at(0).y);
    EXPECT_TRUE(texts.at(0).bold);
    EXPECT_EQ("Courier New", texts.at(0).font);
    EXPECT_TRUE(texts.at(2).bold);     // column headings
    // Bold ends with the heading line and must not carry over to the text that follows.
    EXPECT_FALSE(texts.at(3).bold);
    EXPECT_EQ("Arial", texts.back().font);
    EXPECT_EQ(9, texts.back().size);
    EXPECT_FALSE(tp.ui.busy());
}

TEST_F(PrintingFrame, RosterTitleStandsAloneAndFooterColumnFollowsTheAdjustment) {
    struct Case { int nudge; int column; };
    // The footer column is 10 plus the adjustment: -5 gives 5 and 8 gives 18. At -6 it doesn't
    // become 4 but drops back to column 1.
    for (const Case& c : {Case{-5, 5}, Case{-6, 1}, Case{8, 18}}) {
        rs.HorizontalNudge = c.nudge;
        PrintPageHeader(rs, "Class Roster");
        PrintFooterAndEnd(rs);
        auto lines = tp.printer.pageLines(1);
        ASSERT_EQ(3u, lines.size());
        // This title is printed bare, where "Audit" above got stars on both sides.
        EXPECT_EQ("Class Roster", Trim(lines[1]));
        EXPECT_EQ(std::string(static_cast<std::size_t>(c.column - 1), ' ') + "Tiny Toes Dance",
                  lines[2].substr(0, static_cast<std::size_t>(c.column - 1) + 15))
            << "adjustment " << c.nudge;
    }
}

TEST_F(PrintingFrame, InitPrinterReadsTheReceiptChoiceAndReportsAMissingPrinter) {
    FontChoiceRecord other, receipt;
    other.JobId = 12;
    other.FontName = "Courier";
    receipt.JobId = 59;
    receipt.FontName = "Arial";
    receipt.FontSize = 9.5f;
    receipt.HorizontalAdjustment = 4;
    // The receipt record is the second one, so it has to be found by its id and not by its place
    // in the file.
    dir.write("LastFont.Dat", other.encode() + receipt.encode());
    tp.printer.fonts = {"Arial", "Courier"};
    ASSERT_TRUE(InitPrinter(rs));
    // This printer has only Arial and Courier, and Courier becomes the default.
    EXPECT_EQ("Courier", rs.DefaultPrintFont);
    EXPECT_EQ("Arial", rs.ReceiptFont);
    // 9.5 can be held exactly in a float, so comparing it as a double needs no tolerance.
    EXPECT_EQ(9.5, rs.ReceiptFontSize);
    EXPECT_EQ(4, rs.ReceiptIndent);
    EXPECT_EQ(2, rs.FontRecordCount);

    tp.printer.available = false;
    tp.ui.answer(AnsNo, "Printer Error");
    EXPECT_FALSE(InitPrinter(rs));
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(PrintJobTable, EachJobOnceInOrderWithItsSuggestion) {
    int last = 0;
    for (const PrintJob& j : PrintJobs()) {
        // Strictly rising ids prove the order and the absence of duplicates in one check.
        EXPECT_GT(j.id, last) << j.id;
        EXPECT_LE(j.id, 78);
        EXPECT_EQ(j.suggestion.jobId, j.id);
        last = j.id;
    }
    EXPECT_EQ(PrintJobs().size(), 62u);
    struct Case { int id; const char* font; double size; const char* other; double otherSize; };
    // An empty font with size 0 means that there is none: jobs 29 and 59 have no suggestion of
    // their own, and most rows here have no second one.
    for (const Case& c : {Case{1, "Courier New  or  Courier", 10, "", 0}, Case{10, "Courier  or  Courier New", 10, "", 0},
                          Case{12, "Courier New", 10, "Courier New", 8},
                          Case{15, "Courier New  or  Condensed", 8, "Courier New", 10},
                          Case{31, "Courier New", 7, "", 0}, Case{33, "Courier New", 8, "", 0},
                          Case{52, "Courier New", 10, "", 0}, Case{58, "Courier New", 7, "Courier New  or  Condensed", 8},
                          Case{66, "Courier  or  Courier New", 8.5, "", 0}, Case{29, "", 0, "", 0},
                          Case{59, "", 0, "", 0}, Case{78, "Courier New", 10, "", 0}}) {
        const PrintJob* j = FindPrintJob(c.id);
        // Ends the test on an unknown id, before the pointer is used below.
        ASSERT_TRUE(j) << c.id;
        EXPECT_EQ(j->suggestion.font, c.font) << c.id;
        EXPECT_EQ(j->suggestion.size, c.size) << c.id;
        EXPECT_EQ(j->other.font, c.other) << c.id;
        EXPECT_EQ(j->other.size, c.otherSize) << c.id;
    }
    // Lookups outside the table give a null pointer, both for gaps between the ids and for 0 and
    // 79 at either end.
    for (int unused : {0, 3, 30, 35, 43, 54, 57, 63, 79}) EXPECT_EQ(FindPrintJob(unused), nullptr) << unused;
}

struct PrintJobFrame : test::ProgramFixture {
    PrintJobFrame() {
        // With the copies question off, the font question is the only one that needs a reply.
        rs.setting(Setting::CopiesOrientationOff) = "1";
        EXPECT_TRUE(InitPrinter(rs));
    }
};

TEST_F(PrintJobFrame, TheFrameTakesTheJobsIdAndFindsItsSuggestion) {
    tp.ui.answer(AnsYes, "Font Selection");
    // No font is passed: the id alone leads to the suggestion, which also appears in the
    // question's text.
    ASSERT_TRUE(BeginReport(rs, 66));
    EXPECT_EQ(rs.PrintJobId, 66);
    EXPECT_EQ(rs.SuggestedFont, "Courier  or  Courier New");
    EXPECT_EQ(rs.SuggestedFontSize, 8.5);
    const std::string text = tp.ui.messages().at(0).text;
    EXPECT_NE(text.find("Font:  Courier  or  Courier New\r\nPoint: 8.5\r\n"), std::string::npos) << text;

    tp.ui.answer(AnsYes, "Font Selection");
    // Picks the second pair of the table row, 8 points with Condensed as the alternative, instead
    // of the first, Courier New at 7.
    ASSERT_TRUE(BeginReport(rs, 58, Suggestion::Other));
    EXPECT_EQ(rs.SuggestedFont, "Courier New  or  Condensed");
    EXPECT_EQ(rs.SuggestedFontSize, 8);

    // the query printouts keep the suggestion their window has set
    rs.SuggestedFont = "Courier  or  Courier New";
    rs.SuggestedFontSize = 10;
    tp.ui.answer(AnsYes, "Font Selection");
    // Job 29 has an empty suggestion in the table, so it must not overwrite the values just set on
    // rs.
    ASSERT_TRUE(BeginReport(rs, 29));
    EXPECT_EQ(rs.SuggestedFont, "Courier  or  Courier New");
    EXPECT_NE(tp.ui.messages().back().text.find("Point: 10\r\n"), std::string::npos);

    // Job 54 is not in the table, and 66 has no second suggestion. Both calls throw before asking
    // a question.
    EXPECT_THROW(BeginReport(rs, 54), std::invalid_argument);
    EXPECT_THROW(BeginReport(rs, 66, Suggestion::Other), std::invalid_argument);
}

}  // namespace
}  // namespace quill
