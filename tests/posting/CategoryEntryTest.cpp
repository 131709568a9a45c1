// Creating and changing an income category: the checks, the LATE FEE rules, the file rewrite.
#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "common/Files.h"

namespace quill {
namespace {

// The destructor runs after each test body and demands an empty log on the platform's Ui, so every
// question must have gone through the dialogue that answer() serves.
struct CategoryEntryTest : test::PostingFixture {
    ~CategoryEntryTest() override { EXPECT_TRUE(tp.ui.log().empty()) << "a rule used the Ui itself"; }
    std::string months() { return file("MONTHS.DAT"); }
};

// MONTHS.DAT has three blocks of 20 lines: labels, rates and kinds. Category n therefore sits at
// indexes n-1, n+19 and n+39, which gives 5, 25 and 45 for category 6.
TEST_F(CategoryEntryTest, ChangingACategoryRewritesOnlyItsThreeLines) {
    const auto before = SplitLines(months());
    ASSERT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{6, "Jewelry", "0.0825", "45"})), CategorySaveOutcome::Saved);
    const auto after = SplitLines(months());
    // The count is asserted before the loop indexes up to 59.
    ASSERT_EQ(after.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i) {
        // The label is 12 characters inside its quotes: the number in three, then the name padded
        // to nine. Label and kind are quoted, the rate is not.
        if (i == 5) EXPECT_EQ(after[i], "\" 6 Jewelry  \"");
        else if (i == 25) EXPECT_EQ(after[i], "0.0825");
        else if (i == 45) EXPECT_EQ(after[i], "\"45\"");
        else EXPECT_EQ(after[i], before[i]) << i;
    }
    IncomeCategories c = IncomeCategories::read(st.LocationFolder);
    // The rate is stored as a fraction and listed as a percentage, 0.0825 as 8.250%; a numeric
    // kind is listed as a fixed amount.
    EXPECT_EQ(c.listLine(6), "  6 Jewelry    8.250%  $45.00 - Fixed");
    EXPECT_EQ(Records(st).PanelMode, 0);
    EXPECT_TRUE(asked.prompts.empty());
}

TEST_F(CategoryEntryTest, ALongNameIsCutAndNineDashesFreeTheCategory) {
    // The name field holds nine characters, so the cut falls just after the blank behind Costumes.
    // The small v is stored as a capital.
    ASSERT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{2, "Costumes and shoes", "0", "v"})), CategorySaveOutcome::Saved);
    IncomeCategories c = IncomeCategories::read(st.LocationFolder);
    EXPECT_EQ(c.Labels[2], " 2 Costumes ");
    EXPECT_EQ(c.Kinds[2], "V");

    // Freeing the category also discards the rate and amount entered with it: 0.0825 and 12 end up
    // as 0 and V.
    ASSERT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{4, "---------", "0.0825", "12"})), CategorySaveOutcome::Saved);
    c = IncomeCategories::read(st.LocationFolder);
    EXPECT_TRUE(c.notInUse(4));
    EXPECT_EQ(c.Rates[4], 0);
    EXPECT_EQ(c.Kinds[4], "V");
}

TEST_F(CategoryEntryTest, OrdinaryEntriesThatBreakARuleAreRefused) {
    // In turn: no name, a negative rate, a rate too high, no category chosen, an amount too high,
    // one too low, and a kind that is neither V nor a number.
    const CategoryEntry cases[] = {
        {6, "", "0", "V"}, {6, "Shoes", "-0.01", "V"}, {6, "Shoes", "99.5", "V"}, {0, "Shoes", "0", "V"},
        {6, "Shoes", "0", "9500"}, {6, "Shoes", "0", "0.5"}, {6, "Shoes", "0", "X"},
    };
    const std::string before = months();
    for (const auto& e : cases) {
        EXPECT_EQ(answer(SaveCategoryEntry(st, e), {Reply::OK}), CategorySaveOutcome::Refused)
            << e.Name << " " << e.RateText << " " << e.KindText;
        // A refusal leaves the panel mode at 4, whereas a successful save sets it to 0.
        EXPECT_EQ(Records(st).PanelMode, 4);
    }
    EXPECT_EQ(months(), before);
    // The recordings are not cleared inside the loop, so the totals cover all seven cases: seven
    // help windows and 3 x 7 = 21 beeps.
    EXPECT_EQ(helpShown, std::vector<std::string>(std::size(cases), "Creating and Naming Income Categories"));
    EXPECT_NE(asked.prompts.at(0).box.text.find("Category creation error.  Press <Enter> for a Help Window."),
              std::string::npos);
    EXPECT_EQ(asked.beeps, 3 * static_cast<int>(std::size(cases)));
    EXPECT_EQ(titles(), Titles(std::size(cases), "Quillastep Data Entry Problem"));
}

TEST_F(CategoryEntryTest, LateFeeRules) {
    struct Case { CategoryEntry e; const char* problem; };
    // Each entry breaks one LATE FEE rule and is otherwise acceptable, so the message tells which
    // check refused it.
    const Case cases[] = {
        {{7, "LATE FEE", "0.05", "10"}, "LATE FEE can't be taxable."},
        {{7, "LATE FEE", "0", "0"}, "LATE FEE must have an amount."},
        {{7, "LATE FEE", "0", "150"}, "LATE FEE amount is unreasonable."},
    };
    const std::string before = months();
    for (const Case& c : cases) {
        EXPECT_EQ(answer(SaveCategoryEntry(st, c.e), {Reply::OK}), CategorySaveOutcome::Refused);
        EXPECT_NE(asked.prompts.back().box.text.find(c.problem), std::string::npos) << c.problem;
        // Reading the titles also clears them, so each round must show exactly one box.
        EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});
    }
    // Unlike the ordinary refusals, these three do not open the help window.
    EXPECT_TRUE(helpShown.empty());
    EXPECT_EQ(months(), before);

    // No category chosen: refused too, whatever the LATE FEE values.
    EXPECT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{0, "LATE FEE", "0", "10"}), {Reply::OK}),
              CategorySaveOutcome::Refused);
    EXPECT_EQ(titles(), Titles{"Quillastep Data Entry Problem"});
    EXPECT_EQ(months(), before);

    // With no tax and an amount of 15 the same category passes, and it is then found again as the
    // late fee category from the file.
    EXPECT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{7, "LATE FEE", "0", "15"})), CategorySaveOutcome::Saved);
    EXPECT_EQ(IncomeCategories::read(st.LocationFolder).lateFeeCategory(), 7);
}

TEST_F(CategoryEntryTest, APercentageLateFeeIsSavedOnlyOnOk) {
    const std::string before = months();
    // Cancel is tried first, on the unchanged file, and must leave it byte for byte the same; the
    // same entry with OK is then written.
    EXPECT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{8, "LATE FEE%", "0", "5"}), {Reply::Cancel}),
              CategorySaveOutcome::Cancelled);
    EXPECT_EQ(asked.prompts.at(0).box.text, "Quillastep will create a LATE FEE Category for 5 percent.");
    EXPECT_EQ(titles(), Titles{"LATE FEE Category"});
    EXPECT_EQ(months(), before);
    EXPECT_EQ(answer(SaveCategoryEntry(st, CategoryEntry{8, "LATE FEE%", "0", "5"}), {Reply::OK}), CategorySaveOutcome::Saved);
    EXPECT_EQ(titles(), Titles{"LATE FEE Category"});
    IncomeCategories c = IncomeCategories::read(st.LocationFolder);
    // LATE FEE% is exactly nine characters, so the percent sign just fits the name field. It makes
    // the 5 a percentage, listed as 5% and not as a fixed dollar amount.
    EXPECT_EQ(c.Labels[8], " 8 LATE FEE%");
    EXPECT_EQ(c.listLine(8), " 8 LATE FEE%  0.000%  5%");
}

}  // namespace
}  // namespace quill
