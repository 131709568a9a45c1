// Where labels go on the three stocks, and when a column and a sheet end.
#include <gtest/gtest.h>

#include "core/LabelSheet.h"
#include "support/RecordingPrinter.h"

namespace quill::test {
namespace {

TEST(LabelSheet, PlacesOfLabels) {
    struct Case { LabelStock stock; int n, h, v; double left, top; };
    const std::vector<Case> cases = {
        {LabelStock::TwoAcross, 1, 0, 0, 680, 720},
        {LabelStock::TwoAcross, 10, 0, 0, 680, 720 + 9 * 1440},
        {LabelStock::TwoAcross, 11, 2, -1, 6480, 630},
        {LabelStock::ThreeAcross, 11, 0, 0, 4200, 720},
        {LabelStock::ThreeAcross, 21, 0, 0, 8200, 720},
        {LabelStock::ThreeAcross, 30, -1, 1, 8150, 810 + 9 * 1440},
        {LabelStock::Continuous, 1, 0, 0, 720, 720},
        {LabelStock::Continuous, 11, 0, 0, 720, 720 + 10 * 1440},
    };
    for (const Case& c : cases) {
        const LabelPlace p = PlaceOfLabel(c.stock, c.n, c.h, c.v);
        EXPECT_DOUBLE_EQ(p.left, c.left) << int(c.stock) << " " << c.n;
        EXPECT_DOUBLE_EQ(p.top, c.top) << int(c.stock) << " " << c.n;
    }
    EXPECT_DOUBLE_EQ(PlaceOfLabel(LabelStock::Continuous, 11, 0, 0, 15120).top, 720 + 10 * 1305);
    EXPECT_DOUBLE_EQ(PlaceOfLabel(LabelStock::Continuous, 11, 0, 0, 16560 + 1350).top, 720 + 10 * 1440);
    EXPECT_EQ(LabelStockCaption(LabelStock::TwoAcross), "1\" x 4\" Laser / Ink Jet");
}

// Labels "L1", "L2", ... one line each and one closing line holding "-".
const RecordingPrinter& PrintLabels(RecordingPrinter& p, LabelStock stock, int count) {
    LabelRun run(p, stock, 0, 0);
    for (int i = 1; i <= count; ++i) {
        run.start();
        run.line("L" + std::to_string(i));
        run.close(1, "-");
    }
    p.endDoc();
    return p;
}

TEST(LabelSheet, ColumnsAndSheets) {
    struct Case { LabelStock stock; int count; int pages; int label; int page; double x, y; };
    const std::vector<Case> cases = {
        {LabelStock::TwoAcross, 21, 2, 11, 1, 6380, 720},   // second column from the top
        {LabelStock::TwoAcross, 21, 2, 21, 2, 680, 720},    // the 21st heads a new sheet
        {LabelStock::TwoAcross, 20, 1, 20, 1, 6380, 720 + 9 * 1440},   // a full sheet leaves no blank one
        {LabelStock::ThreeAcross, 31, 2, 21, 1, 8200, 720},
        {LabelStock::ThreeAcross, 31, 2, 31, 2, 305, 720},
        {LabelStock::Continuous, 12, 2, 12, 2, 720, 720},   // the cycle starts again at the top of the next form
        // Eleven inches do not fit below the first label on a form of 15,120 twips: the cycle
        // is fitted to it, the eleventh label on the form (the printer fails a label past it).
        {LabelStock::Continuous, 11, 1, 11, 1, 720, 720 + 10 * 1305},
    };
    for (const Case& c : cases) {
        RecordingPrinter p;
        PrintLabels(p, c.stock, c.count);
        const PrintedDocument& doc = p.document();
        if (c.pages > 0) ASSERT_EQ(static_cast<int>(doc.pages.size()), c.pages) << c.count;
        const std::size_t page = c.page > 0 ? static_cast<std::size_t>(c.page - 1) : doc.pages.size() - 1;
        bool found = false;
        for (const PlacedText& t : doc.pages[page].texts) {
            if (t.text != "L" + std::to_string(c.label)) continue;
            found = true;
            EXPECT_DOUBLE_EQ(t.x, c.x) << c.label;
            EXPECT_DOUBLE_EQ(t.y, c.y) << c.label;
        }
        EXPECT_TRUE(found) << c.label;
    }
}

TEST(LabelSheet, TenthLabelOfTwoAcrossHasNoClosingLine) {
    RecordingPrinter p;
    PrintLabels(p, LabelStock::TwoAcross, 11);
    int closings = 0;
    for (const PlacedText& t : p.document().pages[0].texts) closings += t.text == "-";
    EXPECT_EQ(closings, 10);
    RecordingPrinter q;
    PrintLabels(q, LabelStock::ThreeAcross, 11);
    closings = 0;
    for (const PlacedText& t : q.document().pages[0].texts) closings += t.text == "-";
    EXPECT_EQ(closings, 11);
}

}  // namespace
}  // namespace quill::test
