// The dancer labels of the shown dance: what each label says and where it goes on each stock.
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "common/Text1252.h"
#include "core/Printing.h"
#include "recital/Recital.h"
#include "records/RecordFiles.h"

namespace quill {
namespace {

using test::MakeStudent;

// Each test writes student, performance and dance records through the fixture, opens that
// performance in the recital run, queues the answers its dialogs will need, and then reads the
// fake printer's document.
class DancerLabelsTest : public test::ProgramFixture {
protected:
    // `dancers` students "Dancer, Aa", "Dancer, Ab", ... (numbers from 201); the first belongs
    // to family 12. Performance 1 has one dance of all of them, or none when `dancers` is 0.
    void school(int dancers, const std::string& performance = "Spring Show", bool withDance = true) {
        // At least one student is made even for an empty cast, because the family number below is
        // set on the first element.
        std::vector<StudentRecord> st;
        for (int i = 0; i < std::max(dancers, 1); ++i) {
            std::string name = "Dancer, A";
            name += static_cast<char>('a' + i);
            st.push_back(MakeStudent(201 + i, {.name = name}));
        }
        st[0].FamilyNo = 12;
        writeStudents(st);
        openFiles();
        EXPECT_TRUE(InitPrinter(rs));
        PerformanceRecord p;
        p.PerformanceLabel = performance;
        ASSERT_TRUE(WritePerformance(rs.LocationFolder, 1, p));
        DanceRecord d;
        d.DanceName = "Tea for Two";
        d.DanceNumber = 1;
        // Cast members start at slot 1; slot 0 keeps its default.
        for (int i = 0; i < dancers; ++i) d.CastSlots[static_cast<std::size_t>(i + 1)] = static_cast<std::int16_t>(201 + i);
        ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, withDance ? std::vector<DanceRecord>{d} : std::vector<DanceRecord>{}));
        // The run reads the records just written, so this has to follow the file writes. Choosing
        // entry 0 of the list opens performance 1 with its first dance, if it has one.
        run.load();
        run.selectPerformance();
        run.performanceClicked(0);
    }
    // Printed with the font and adjustments as they stand (a first use of the job each time).
    void print(LabelStock stock) {
        // With no saved choice the job asks "Font Selection"; with one it would ask "Confirm
        // Previous Font/Font Size" instead, and the queued answer would not fit.
        std::filesystem::remove(FontChoiceFile(rs));
        tp.ui.answer(AnsYes, "Font Selection");
        run.dancerLabels(stock);
    }
    // Where each label's first line went: page, x, y.
    struct Place {
        int page;
        double x, y;
        bool operator==(const Place&) const = default;
    };
    // Only a dancer line begins with "Dancer, A", so each label adds one entry, in print order.
    // Pages count from 1.
    std::vector<Place> places() {
        std::vector<Place> out;
        const auto& pages = tp.printer.document().pages;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto& t : pages[p].texts)
                if (t.text.rfind("Dancer, A", 0) == 0) out.push_back({static_cast<int>(p + 1), t.x, t.y});
        return out;
    }

    RecitalRun run{rs};
};

TEST_F(DancerLabelsTest, EachLabelNamesTheDancerThePerformanceAndTheDance) {
    school(2, "The Spring Show of the Tiny Toes Dance Company 2027");
    rs.VerticalNudge = 0;
    print(LabelStock::TwoAcross);
    const auto& texts = tp.printer.document().pages.at(0).texts;
    std::vector<std::string> printed;
    // Blank texts are dropped so that only the label lines are compared.
    for (const auto& t : texts)
        if (!Trim(t.text).empty()) printed.push_back(t.text);
    // The performance is cut to 40 characters, which ends inside "Company". The dance name is
    // padded to 25 after its number. The second dancer has no family, so no F- part is printed.
    EXPECT_EQ(printed, (std::vector<std::string>{"Dancer, Aa 00201 F-00012", "The Spring Show of the Tiny Toes Dance C",
                                                  "1 Tea for Two              ", "Dancer, Ab 00202",
                                                  "The Spring Show of the Tiny Toes Dance C", "1 Tea for Two              "}));
    EXPECT_TRUE(tp.ui.messages().size() == 1);   // the font question only: no closing message
}

TEST_F(DancerLabelsTest, ThreeAcrossLabelsCutThePerformanceTo28) {
    school(1, "The Spring Show of the Tiny Toes Dance Company 2027");
    print(LabelStock::ThreeAcross);
    EXPECT_EQ(tp.printer.pageLines(1).at(1), "  The Spring Show of the Tiny");
    // Called directly, the line builder trims the ends and closes the run of blanks between name
    // and number to one.
    EXPECT_EQ(DancerLabelLines(" Cole, Ann                      00103", "  Gala  ", 7, "Swan", LabelStock::ThreeAcross),
              (std::array<std::string, 3>{"Cole, Ann 00103", "Gala", "7 Swan                     "}));
}

TEST_F(DancerLabelsTest, LabelsFillColumnsAndSheetsOfEachStock) {
    struct Case {
        LabelStock stock;
        int vertical, horizontal;
        std::vector<int> labels;      // label numbers checked (1-based)
        std::vector<Place> expected;  // their places
        int pages;
    };
    // Each step of vertical adjustment moves the label down 90 units from a base of 720, so 2
    // gives 900. Rows are 1440 units, an inch, apart. A horizontal step is 50 units: 1 gives 730
    // and -3 gives 530.
    const double top = 2 * 90 + 720;
    // Two across fills ten rows down, then the second column, so 20 fit a sheet and label 25 is
    // the fifth on page 2, four rows below the top. Three across starts its third column at label
    // 21 and keeps all 25 on one sheet.
    const std::vector<Case> cases = {
        {LabelStock::TwoAcross, 2, 1, {1, 10, 11, 20, 21, 25},
         {{1, 730, top}, {1, 730, top + 9 * 1440}, {1, 6430, top}, {1, 6430, top + 9 * 1440}, {2, 730, top}, {2, 730, top + 4 * 1440}}, 2},
        {LabelStock::ThreeAcross, 2, 1, {1, 11, 21, 25},
         {{1, 355, top}, {1, 4250, top}, {1, 8250, top}, {1, 8250, top + 4 * 1440}}, 1},
        // The continuous form starts an inch down whatever the adjustment and runs on, nine
        // labels to a page of the printer.
        {LabelStock::Continuous, 2, 1, {1, 2, 9, 10, 25},
         {{1, 770, 1440}, {1, 770, 2880}, {1, 770, 9 * 1440}, {2, 770, 1440}, {3, 770, 7 * 1440}}, 3},
        // A horizontal adjustment below -3 is taken as -3.
        {LabelStock::TwoAcross, 0, -6, {1, 11}, {{1, 530, 720}, {1, 6230, 720}}, 2},
    };
    school(25);
    for (const Case& c : cases) {
        // The adjustments are set for each case after the school is built, since the job reads
        // them when it prints.
        rs.VerticalNudge = c.vertical;
        rs.HorizontalNudge = c.horizontal;
        print(c.stock);
        const auto all = places();
        // The checks below index this list, so a wrong count has to stop the test here.
        ASSERT_EQ(all.size(), 25u);
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(all[static_cast<std::size_t>(c.labels[i] - 1)], c.expected[i])
                << static_cast<int>(c.stock) << " label " << c.labels[i];
        EXPECT_EQ(tp.printer.pageCount(), c.pages);
    }
    // The limit is written back to the setting, not just applied to the printed positions.
    EXPECT_EQ(rs.HorizontalNudge, -3);
}

TEST_F(DancerLabelsTest, NoDanceShownOrCancelledFontPrintsNothing) {
    school(0, "Spring Show", false);
    tp.ui.answer(AnsOK, "Quillastep Data Entry Problem");
    run.dancerLabels(LabelStock::TwoAcross);
    EXPECT_NE(tp.ui.messages().back().text.find("\r\nThere is NO DANCE DISPLAYED.\r\n"), std::string::npos);

    // A dance with an empty cast.
    DanceRecord d;
    d.DanceName = "Solo";
    d.DanceNumber = 1;
    // The run still holds the earlier, empty dance list, so it is loaded again after this write.
    ASSERT_TRUE(ReplaceDances(rs.LocationFolder, 1, {d}));
    run.load();
    run.selectPerformance();
    run.performanceClicked(0);
    // Confirms that a dance is shown, so the missing printout below comes from the empty cast and
    // not from the "no dance" message.
    ASSERT_EQ(run.view().boxes[1], "1");
    print(LabelStock::TwoAcross);
    // The print above left a saved font, so the job first offers that one; No leads on to the font
    // dialog, where Cancel ends the job.
    tp.ui.answer(AnsNo, "Confirm Previous Font/Font Size").answer(AnsCancel, "Font Selection");
    run.dancerLabels(LabelStock::TwoAcross);
    // Covers all three attempts: no dance, empty cast and cancelled font.
    EXPECT_TRUE(tp.printer.documents().empty());
}

TEST_F(DancerLabelsTest, HelpForLabels) {
    school(1);
    tp.ui.answer(AnsOK, "Labels");
    run.dancerLabelsHelp();
    EXPECT_EQ(tp.ui.messages().back().text,
              "This will print a three-line label for each dancer in this dance: 1) name of dancer (Stud No, Fam No), "
              "2) performance, 3) name of dance.\r\n\r\nIf you are using 1 x 3 5/8 labels, you should use a 10 point font "
              "size.  If using  1 x 4 labels, you may be able to use a 12 point font.  You should test it out on your printer.");
}

}  // namespace
}  // namespace quill
