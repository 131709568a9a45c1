// The recital tickets: the printed tickets on both kinds of stock, the runs' questions, and the
// copy of the ticket lines kept in TICKET.DAT.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "recital/Tickets.h"

namespace quill {
namespace {

using V = std::vector<std::string>;

// Prints tickets to a test printer and compares the text, the position and the number of each
// ticket, then covers the questions asked before a run and the saved copy of the ticket lines.
// SetUp prepares the printer, the font and the default lines that the tests share. Tests that go
// through the questions queue the answers first, in the order the boxes appear, and then look at
// the messages and at the documents printed.
class TicketsTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        rs.SchoolName = "  Tiny Toes Dance  ";
        EXPECT_TRUE(InitPrinter(rs));
        rs.PrintFont = "Courier New";
        rs.PrintFontSize = 12;
        lines = DefaultTicketLines(rs.SchoolName);
    }
    // The printed lines of a page that hold text.
    V page(int n) {
        // Blank lines are left out, so a ticket counts as seven lines here, whatever the spacing
        // between them.
        V out;
        for (const auto& l : tp.printer.pageLines(n))
            if (!Trim(l).empty()) out.push_back(l);
        return out;
    }
    // The school name is the first line of a ticket, so its y position marks the ticket's top. The
    // match needs the trimmed name, although SetUp stores it with blanks around it.
    std::vector<double> tops(int n) {
        std::vector<double> out;
        for (const auto& t : tp.printer.document().pages.at(static_cast<std::size_t>(n - 1)).texts)
            if (t.text == "Tiny Toes Dance") out.push_back(t.y);
        return out;
    }
    // Removes the stored font choice, so a run asks for a font selection and not whether to keep
    // the previous one.
    void fontKept() {
        std::filesystem::remove(FontChoiceFile(rs));
        tp.ui.answer(AnsYes, "Font Selection");
    }

    TicketLines lines;
};

TEST_F(TicketsTest, LaserTicketsPrintThreeToASheetNumberedFromTheStart) {
    rs.VerticalNudge = 1;
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    // Seven tickets at three to a sheet fill two sheets and leave one ticket on the third. The
    // number is joined to the end of the number line as it is, giving A-2001 to A-2007.
    PrintTickets(rs, lines, true, 7, 1);
    ASSERT_EQ(tp.printer.pageCount(), 3);
    const std::string venue = DefaultVenueLine;
    // (80 - 15) / 2 + 1 = 33.5, to the even 34.
    const V first = {std::string(33, ' ') + "Tiny Toes Dance",
                     std::string(36, ' ') + "presents",
                     std::string(23, ' ') + "Here is the Title of Your Recital",
                     std::string(21, ' ') + "Friday Evening, May 26, 2006 - 7:30PM",
                     std::string(static_cast<std::size_t>(TicketCentreColumn(venue, 80) - 1), ' ') + venue,
                     std::string(32, ' ') + "Donation - $5.00",
                     std::string(18, ' ') + "No. A-2001"};
    const V one = page(1);
    V ticket1(one.begin(), one.begin() + 7);
    EXPECT_EQ(ticket1, first);
    EXPECT_EQ(page(1).size(), 21u);
    EXPECT_EQ(page(3).size(), 7u);
    EXPECT_EQ(page(3).back(), std::string(18, ' ') + "No. A-2007");
    // Tickets on a sheet start 4320 apart, and a sheet with a single ticket uses the top place.
    EXPECT_EQ(tops(1), (std::vector<double>{1530, 1530 + 4320, 1530 + 8640}));
    EXPECT_EQ(tops(3), (std::vector<double>{1530}));
    EXPECT_EQ(tp.ui.messages().back().text, "Operation has been completed.");
}

TEST_F(TicketsTest, ContinuousTicketsFollowEachOtherOnFiftyColumns) {
    TicketLines odd = lines;
    odd[1] = "  Spring  ";   // trimmed, then centred: (50 - 6) / 2 + 1 = 23
    // Entry 4 is the number line. It is printed last, after entry 5, and at a fixed indent instead
    // of being centred.
    odd[4] = "No. B-";
    tp.ui.answer(AnsOK, "Quillastep Ok . . .");
    PrintTickets(rs, odd, false, 2, 41);
    const V p = page(1);
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[0], std::string(17, ' ') + "Tiny Toes Dance");   // (50 - 15) / 2 + 1 = 18.5, to 18
    EXPECT_EQ(p[1], std::string(20, ' ') + "presents");
    EXPECT_EQ(p[2], std::string(22, ' ') + "Spring");
    EXPECT_EQ(p[6], "  No. B-41");
    EXPECT_EQ(p[13], "  No. B-42");
    const auto t = tops(1);
    ASSERT_EQ(t.size(), 2u);
    // A ticket is 15 lines and seven blank lines follow it.
    EXPECT_DOUBLE_EQ(t[1] - t[0], 22 * tp.printer.textHeight());
}

TEST_F(TicketsTest, TestRunPrintsFourWhateverTheNumberSays) {
    fontKept();
    tp.ui.answer(AnsOK, "Test Ticket Printing").answer(AnsOK, "Quillastep Ok . . .");
    // The 5 is the first number, not the count: four tickets run from 5 to 8, three on the first
    // sheet and one on the second.
    TestTickets(rs, lines, true, "5");
    EXPECT_EQ(tp.ui.messages()[1].text, "About to print a TEST of 4 tickets as displayed.");
    EXPECT_EQ(page(2).back(), std::string(18, ' ') + "No. A-2008");
    EXPECT_EQ(tp.printer.pageCount(), 2);
}

TEST_F(TicketsTest, TheRunAsksAndRefusesANumberBelowOne) {
    struct Case {
        std::string number;
        int answer;             // at the "Ticket Printing" box (0 = none comes)
        std::string said;       // the last box's text
        // Counts the documents of all cases so far, since the loop does not reset the printer.
        // Only the last case prints, so the values are 0, 0, 0 and 1.
        int documents;
    };
    const std::vector<Case> cases = {
        {"0", 0, "You must include the number\r\n of tickets to be printed.", 0},
        {"", 0, "You must include the number\r\n of tickets to be printed.", 0},
        {"2", AnsCancel, "About to print 2 tickets as displayed.", 0},
        {"2", AnsOK, "Operation has been completed.", 1},
    };
    for (const Case& c : cases) {
        tp.ui.clear();
        fontKept();
        if (c.answer == 0) tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        else tp.ui.answer(c.answer, "Ticket Printing");
        if (c.answer == AnsOK) tp.ui.answer(AnsOK, "Quillastep Ok . . .");
        PrintTicketRun(rs, lines, true, c.number, "1");
        const std::string text = tp.ui.messages().back().text;
        EXPECT_NE(text.find(c.said), std::string::npos) << c.number << ": " << text;
        EXPECT_EQ(static_cast<int>(tp.printer.documents().size()), c.documents) << c.number;
    }
}

TEST_F(TicketsTest, CancelAtTheFontPrintsNothing) {
    fontKept();
    tp.ui.answer(AnsCancel, "Ticket Printing");
    PrintTicketRun(rs, lines, true, "2", "1");
    // The first run kept its font choice although printing was cancelled, so this one asks about
    // the previous font. No leads to the font selection, which is cancelled in turn.
    tp.ui.answer(AnsNo, "Confirm Previous Font/Font Size").answer(AnsCancel, "Font Selection");
    TestTickets(rs, lines, true, "1");
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(TicketsTest, SavedCopyIsLoadedBackExactly) {
    // The quotes around each saved line preserve blanks at its ends and empty lines. A double
    // quote inside the text would end the line early, so it is saved as a single one.
    TicketLines mine = {"Tiny  Toes", "Our \"Big\" Night", " Saturday ", "", "No. C-", "Free"};
    ASSERT_TRUE(SaveTicketCopy(rs.LocationFolder, mine));
    EXPECT_EQ(file("0000-00/STUDIO1/TICKET.DAT"),
              "\"Tiny  Toes\"\r\n\"Our 'Big' Night\"\r\n\" Saturday \"\r\n\"\"\r\n\"No. C-\"\r\n\"Free\"\r\n");
    const auto loaded = LoadTicketCopyAsked(rs);
    ASSERT_TRUE(loaded);
    mine[1] = "Our 'Big' Night";
    EXPECT_EQ(*loaded, mine);
    EXPECT_TRUE(tp.ui.messages().empty());
}

TEST_F(TicketsTest, NoCopySaved) {
    // The first pass has no file and the second has one with a single empty line. Both count as no
    // copy, and the first leaves the file created.
    for (const std::string bytes : {"", "\"\"\r\n"}) {
        if (!bytes.empty()) dir.write("0000-00/STUDIO1/TICKET.DAT", bytes);
        tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
        EXPECT_FALSE(LoadTicketCopyAsked(rs));
        EXPECT_NE(tp.ui.messages().back().text.find("There is no copy saved."), std::string::npos);
        EXPECT_TRUE(exists("0000-00/STUDIO1/TICKET.DAT"));
    }
    // A short copy fills the lines it has.
    dir.write("0000-00/STUDIO1/TICKET.DAT", "\"One\"\r\n\"Two\"\r\n");
    EXPECT_EQ(*LoadTicketCopy(rs.LocationFolder), (TicketLines{"One", "Two", "", "", "", ""}));
}

}  // namespace
}  // namespace quill
