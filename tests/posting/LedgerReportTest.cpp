// The account ledger printed and e-mailed: the row texts, the printed pages, the text files in
// "Account Ledgers" byte for byte, and what is handed to the sender.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "core/Printing.h"
#include "posting/LedgerReport.h"

namespace quill {
namespace {

using test::Mo;

// The ledger behind every test is two charges, 85 + 40 = 125, and two payments, 50 + 10 = 60,
// leaving 65. Tests that change the files do so before calling report(), which reads them anew
// each time. The replies given to answer() stand for the user's buttons, and titles() hands back
// the titles of the questions asked so far and clears them.
struct LedgerReportTest : test::LedgerFixture {
    DateTime sep1 = DateTime::fromYmd(2026, 9, 1);
    DateTime sep10 = DateTime::fromYmd(2026, 9, 10);

    LedgerReportTest() {
        st.SchoolName = "Tiny Toes Dance";
        st.LocationNames[1] = "Main Studio";
        st.ActiveYear = "2026-27";
        st.PrinterCopies = 0;   // no copies question
        // The font choice of job 10, taken without a question.
        FontChoiceRecord f;
        f.JobId = -10;
        f.FontName = PadField("Courier New", 15);
        f.FontSize = 10;
        EXPECT_TRUE(WriteFileAtomic(FontChoiceFile(st), f.encode()));
        EXPECT_TRUE(InitPrinter(st));
        // The copies are set to 0 again so that the value holds whatever InitPrinter leaves there.
        // Otherwise a question about copies could use up a reply meant for something else.
        st.PrinterCopies = 0;
        writeLedger("ST26.DAT", {Charge(sep1, 1, "85", "Sept tuition"), Charge(sep10, 2, "40", "Tutu")});
        // Both payments carry the same check number and the check's total of 60, of which 50 went
        // to category 1 and 10 to category 2. The last argument, 3, is the method that the ledger
        // shows as a check.
        writeTrans({Payment(sep10, 26, 1, "50", "60", "1234", "Thanks", 3), Payment(sep10, 26, 2, "10", "60", "1234", "", 3)});
    }
    // The listing is run without replies, so the files must be in a state that raises no question.
    LedgerReport report() { return MakeLedgerReport(ShownAccount(st), answer(ListLedger(st, ShownAccount(st)))); }
    std::string nudge(int h) {
        // The font file lies two folders above the location folder. Only the adjustment is changed
        // in the record already on file, and the bytes are returned for the caller to write.
        FontChoiceRecord f = FontChoiceRecord::decode(file("../../LastFont.Dat"));
        f.HorizontalAdjustment = static_cast<std::int16_t>(h);
        return f.encode();
    }
};

const std::string B8(8, ' ');
// Widths matter here, as blanks stand in for the empty columns. Date 7, label 12, gap 3 and amount
// 8 end the charge at column 30. The memo then follows 73 characters into the line, exactly as it
// does for a payment.
const std::string ChargeText = "09/01  " + std::string(" 1 Tuition  ") + "   " + "   85.00" + "    " + B8 + "  " + B8 +
                               "    " + std::string(16, ' ') + " " + "Sept tuition    ";
const std::string PaymentText = "09/10  " + std::string(" 1 Tuition  ") + "   " + B8 + "    " + "   50.00" + " " +
                                "   60.00" + "    " + "1234            " + "  " + "Thanks      ";
// The ticked payment's line: its print line, whose label is followed by "-".
const std::string PaymentItem = "09/10  " + std::string(" 1 Tuition  ") + "-" + std::string(14, ' ') + "   50.00" + " " +
                                "   60.00" + "    " + "1234            " + "  " + "Thanks      ";

TEST_F(LedgerReportTest, RowTextsStandUnderTheHeading) {
    LedgerReport r = report();
    // Charges come first and payments after them, so rows 0 and 1 are the charges and rows 2 and 3
    // the payments. The other tests rely on these positions.
    ASSERT_EQ(r.Rows.size(), 4u);
    EXPECT_EQ(r.AccountTitle, "26 Lane, Ann");
    EXPECT_EQ(LedgerRowText(r.Rows[0].Columns), ChargeText);
    EXPECT_EQ(LedgerRowText(r.Rows[2].Columns), PaymentText);
    // The memo starts in the same column on every row; "Charge" ends in column 30.
    EXPECT_EQ(ChargeText.find("Sept"), std::string(LedgerHeading).find("Memo"));
    EXPECT_EQ(PaymentText.find("Thanks"), std::string(LedgerHeading).find("Memo"));
    EXPECT_EQ(PaymentText.find("1234"), std::string(LedgerHeading).find("Reference"));
    // "85.00" starts at offset 25, and five characters later it ends at 30, where the heading's
    // "Charge" must end too.
    EXPECT_EQ(ChargeText.find("85.00") + 5, std::string(LedgerHeading).find("Charge") + 6);
    // A row has two texts: one built from its columns and one from its print line. For a charge
    // they come out the same, while a payment's print line has the dash after the label.
    EXPECT_EQ(SelectedItemText(r.Rows[2].PrintLine), PaymentItem);
    EXPECT_EQ(SelectedItemText(r.Rows[0].PrintLine), ChargeText);
    EXPECT_EQ(LedgerTotalsLine(r), "Total Charges = $125.00     Total Payments = $60.00     Current Balance = $65.00");
}

TEST_F(LedgerReportTest, PrintingTheWholeLedger) {
    // An adjustment of -5 counts as -3: the rows still print at column 1.
    ASSERT_TRUE(WriteFileAtomic(FontChoiceFile(st), nudge(-5)));
    ASSERT_TRUE(answer(PrintEntireLedger(st, report()), {Reply::OK}));
    EXPECT_EQ(titles(), Titles{"Quillastep Ok . . ."});
    ASSERT_EQ(tp.printer.documents().size(), 1u);
    const auto lines = tp.printer.pageLines(1);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(Trim(lines[0]), "Main Studio * 2026-27");
    EXPECT_EQ(Trim(lines[1]), "* * 26 Lane, Ann - Account Ledger * *");
    EXPECT_EQ(lines[2], LedgerHeading);
    // The printed lines come back without trailing blanks, so the expected texts are trimmed on
    // the right. Blanks on the left are kept, since they show the column where the row starts.
    EXPECT_EQ(lines[3], RTrim(ChargeText));
    EXPECT_EQ(lines[5], RTrim(PaymentText));
    EXPECT_EQ(lines[7], " Total Charges = $125.00     Total Payments = $60.00     Current Balance = $65.00");
    EXPECT_NE(lines[8].find("Tiny Toes Dance"), std::string::npos);
    // The state keeps the adjustment as it was read, although the rows were printed with a smaller
    // one.
    EXPECT_EQ(st.HorizontalNudge, -5);
}

TEST_F(LedgerReportTest, ALongLedgerGoesOnOnANewPage) {
    std::vector<ChargeRecord> many;
    for (int i = 0; i < 80; ++i) many.push_back(Charge(sep1, 2, "1", "n" + std::to_string(i)));
    // This replaces the fixture's two charges but leaves the payments in place.
    writeLedger("ST26.DAT", many);
    ASSERT_TRUE(answer(PrintEntireLedger(st, report()), {Reply::OK}));
    ASSERT_GE(tp.printer.pageCount(), 2);
    const auto second = tp.printer.pageLines(2);
    // The title on a continued page is shorter than on the first and says "(cont)", with the
    // heading repeated below it.
    EXPECT_EQ(second[0], "26 Lane, Ann - Account Ledger (cont)");
    EXPECT_EQ(Trim(second[1]), LedgerHeading);
    int rows = 0;
    for (const auto& l : tp.printer.allLines())
        if (l.find("Costume") != std::string::npos) ++rows;
    // Eighty charges and the one payment of 10 are in the Costume category, which makes 81. A row
    // lost or printed twice at the page break would change the count.
    EXPECT_EQ(rows, 81);
}

TEST_F(LedgerReportTest, PrintingTheTickedRowsPrintsTheirOwnLines) {
    LedgerReport r = report();
    // Nothing is ticked yet, so the only reply needed closes the message.
    EXPECT_EQ(answer(PrintSelectedLedger(st, r), {Reply::OK}), SelectedLedgerOutcome::NothingTicked);
    EXPECT_EQ(asked.prompts.at(0).box.title, "Problem");
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "Can't continue because you have not selected any items.\r\n\r\nYou must select the Ledger items that "
              "you want to print.");

    // The list sorted another way: the payment first, then the charges.
    std::swap(r.Rows[0], r.Rows[2]);
    r.Rows[0].Ticked = true;   // the payment
    r.Rows[2].Ticked = true;   // the tuition charge
    // The titles gathered so far are dropped, so the next check sees only the questions of the
    // second attempt.
    titles();
    EXPECT_EQ(answer(PrintSelectedLedger(st, r), {Reply::OK, Reply::OK}), SelectedLedgerOutcome::Done);
    EXPECT_EQ(titles(), (Titles{"Print Selected Ledger", "Quillastep Ok . . ."}));
    const auto lines = tp.printer.pageLines(1);
    EXPECT_EQ(Trim(lines[1]), "* * 26 Lane, Ann - Selected Account Ledger * *");
    // Without an adjustment the rows print at column 4.
    EXPECT_EQ(lines[3], "   " + RTrim(PaymentItem));
    EXPECT_EQ(lines[4], "   " + RTrim(ChargeText));
    // The totals are still those of the whole account, not of the two rows printed: the rows alone
    // would give 85 and 50.
    EXPECT_EQ(Trim(lines[5]), "Total Charges = $125.00     Total Payments = $60.00     Current Balance = $65.00");

    EXPECT_EQ(answer(PrintSelectedLedger(st, r), {Reply::Cancel}), SelectedLedgerOutcome::Cancelled);
    EXPECT_EQ(titles(), Titles{"Print Selected Ledger"});
    // Neither the refused attempt nor the cancelled one may have opened a print document, so the
    // count stays at one.
    EXPECT_EQ(tp.printer.documents().size(), 1u);
}

TEST_F(LedgerReportTest, TheLedgerTextFiles) {
    LedgerReport r = report();
    r.Rows[1].Ticked = true;
    r.Rows[3].Ticked = true;
    const DateTime today = DateTime::fromYmd(2026, 9, 14);
    // The name is made of the account's file name and the date as month, day and year. Two runs on
    // one day therefore give the same name, and the later file replaces the earlier.
    EXPECT_EQ(LedgerTextFileName(ShownAccount(st), false, today), "AcctLedgerST26-09-14-2026.txt");
    EXPECT_EQ(LedgerTextFileName(ShownAccount(st), true, today), "AcctLedgerSelectedST26-09-14-2026.txt");
    EXPECT_EQ(JoinLinesCrLf(EntireLedgerLines(r, today)),
              "26 Lane, Ann - Account Ledger - 09-14-2026\r\n\r\n" + std::string(LedgerHeading) + "\r\n" + ChargeText +
                  "\r\n" + LedgerRowText(r.Rows[1].Columns) + "\r\n" + PaymentText + "\r\n" +
                  LedgerRowText(r.Rows[3].Columns) +
                  "\r\n\r\n    Total Charges = $125.00     Total Payments = $60.00     Current Balance = $65.00\r\n");
    // The selected file uses the print lines in place of the column texts and ends without totals,
    // though its title is the same as that of the whole ledger.
    EXPECT_EQ(JoinLinesCrLf(SelectedLedgerLines(r, today)),
              "26 Lane, Ann - Account Ledger - 09-14-2026\r\n\r\n" + std::string(LedgerHeading) + "\r\n" +
                  SelectedItemText(r.Rows[1].PrintLine) + "\r\n" + SelectedItemText(r.Rows[3].PrintLine) + "\r\n");
    // The remark is added to the totals line itself, so a saved or mailed ledger cannot show
    // partial totals without saying so.
    r.Incomplete = true;
    EXPECT_EQ(EntireLedgerLines(r, today).back(),
              "    Total Charges = $125.00     Total Payments = $60.00     Current Balance = $65.00     (incomplete: the "
              "ledger could not be read whole)");
}

// What the sender would have been given is kept here, so the test can check it without sending
// anything.
struct Sent {
    std::string name, address, attachment;
};

// The sender's own window, standing in: it asks nothing.
Dialogue<> NothingAsked() { co_return; }

TEST_F(LedgerReportTest, EMailingTheLedger) {
    std::vector<Sent> sent;
    bool onFile = false;
    // The mailer is three callbacks: whether an address is on file, the address itself, and the
    // sending. The address callback gives a different text for each value of its flag, so the
    // window titles show which way it was asked. onFile and sent are captured by reference, which
    // lets the test change the first between calls and read the second afterwards.
    LedgerMailer mailer{[&] { return onFile; }, [](bool needAt) { return needAt ? "ann@x.org" : "ann-at-x"; },
                        [&](const std::string& n, const std::string& a, const std::string& f) {
                            sent.push_back({n, a, f});
                            return NothingAsked();
                        }};
    LedgerReport r = report();

    EXPECT_EQ(answer(EMailLedger(st, ShownAccount(st), r, false, mailer), {Reply::OK}), LedgerMailOutcome::NoAddress);
    EXPECT_EQ(asked.prompts.at(0).box.text, "Sorry, there is no E-Mail address on file for Ann Lane.");
    EXPECT_EQ(titles(), Titles{"Quillastep E-Mail"});
    // The address is checked before anything is saved, so without one not even the folder is made.
    EXPECT_FALSE(exists("Account Ledgers"));

    onFile = true;
    EXPECT_EQ(answer(EMailLedger(st, ShownAccount(st), r, false, mailer), {Reply::OK}), LedgerMailOutcome::Sent);
    EXPECT_EQ(asked.prompts.at(0).box.title, "E-Mail Account Ledger to ann-at-x");
    EXPECT_EQ(asked.prompts.at(0).box.text,
              "The Ledger for Ann Lane has been saved as a file\r\nin the Account Ledgers folder in the Studio 1, "
              "2026-27 folder.\r\n\r\nThe Filename is: AcctLedgerST26-09-14-2026.txt\r\n\r\nQuillastep will now display "
              "the Send an E-Mail Window with the Selected Ledger\r\nas an attachment.  You should enter a Subject, and "
              "an optional Message.\r\nMake certain that the E-Mail Name and the E-Mail Address are correct.");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Ann Lane");
    // The attachment is given relative to the location folder and with a backslash, while the
    // check below reads the same file with a forward slash.
    EXPECT_EQ(sent[0].attachment, "Account Ledgers\\AcctLedgerST26-09-14-2026.txt");
    EXPECT_EQ(file("Account Ledgers/AcctLedgerST26-09-14-2026.txt"),
              JoinLinesCrLf(EntireLedgerLines(r, DateTime::fromYmd(2026, 9, 14))));

    // Selected items: none ticked, then two; the day's file of the same name is replaced.
    titles();
    EXPECT_EQ(answer(EMailLedger(st, ShownAccount(st), r, true, mailer), {Reply::OK}), LedgerMailOutcome::NothingTicked);
    EXPECT_EQ(titles(), Titles{"Problem"});
    r.Rows[0].Ticked = true;
    // An older file of the same name is laid down first, to show that its contents do not survive.
    ASSERT_TRUE(WriteFileAtomic(st.LocationFolder / "Account Ledgers" / "AcctLedgerSelectedST26-09-14-2026.txt", "old"));
    EXPECT_EQ(answer(EMailLedger(st, ShownAccount(st), r, true, mailer), {Reply::OK, Reply::OK}), LedgerMailOutcome::Sent);
    // Only the opening is compared, as this is where the text for selected items differs from that
    // for the whole ledger.
    const std::string first = "The selected items in the Ledger for Ann Lane have been saved as a file\r\n";
    EXPECT_EQ(asked.prompts.back().box.text.substr(0, first.size()), first);
    EXPECT_EQ(titles(), (Titles{"E-Mail A Selected Ledger", "E-Mail Account Ledger to ann@x.org"}));
    EXPECT_EQ(sent.back().address, "ann@x.org");
    EXPECT_EQ(file("Account Ledgers/AcctLedgerSelectedST26-09-14-2026.txt"),
              JoinLinesCrLf(SelectedLedgerLines(r, DateTime::fromYmd(2026, 9, 14))));
}

}  // namespace
}  // namespace quill
