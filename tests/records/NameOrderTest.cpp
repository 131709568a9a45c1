/*
 * Checks that people are ordered by name without regard to case, and that equal names keep their
 * file order. The same four students are sorted first from a vector and then through the program
 * state, after being written to a file. NameOrder gives positions counted from 0, the other
 * functions count from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/Fixtures.h"
#include "core/RunState.h"
#include "records/NameOrder.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {
namespace {

using test::MakeFamily;
using test::MakeStudent;

std::vector<StudentRecord> Students() {
    return {MakeStudent(1, {"smith, ann"}), MakeStudent(2, {"Adams, Bo"}), MakeStudent(3, {"SMITH, ANN"}),
            MakeStudent(4, {"Smith, Al"})};
}

TEST(NameOrderTest, NamesComparedInCapitalsEqualNamesInFileOrder) {
    const auto students = Students();
    // Adams comes first, then Smith, Al; positions 0 and 2 are equal in capitals and stay in that
    // order.
    EXPECT_EQ(NameOrder(students), (std::vector<std::size_t>{1, 3, 0, 2}));
    EXPECT_EQ(StudentNameOrder(students), (std::vector<long>{2, 4, 1, 3}));
    std::vector<std::size_t> among{0, 2, 3};
    NameOrder(students, among);
    EXPECT_EQ(among, (std::vector<std::size_t>{3, 0, 2}));

    std::vector<FamilyRecord> families{MakeFamily(1, {}), MakeFamily(2, {})};
    families[0].Name = "Zorn";
    families[1].Name = "abel";
    EXPECT_EQ(FamilyNameOrder(families), (std::vector<long>{2, 1}));
}

struct LoadedNameOrderTest : test::ProgramFixture {
    LoadedNameOrderTest() { writeStudents(Students()); }
};

TEST_F(LoadedNameOrderTest, TheKeptOrderWhenItCoversEveryRecordElseTheNamesSorted) {
    const std::vector<long> sorted{2, 4, 1, 3};
    EXPECT_EQ(StudentNameOrder(rs), sorted);   // none kept

    std::vector<int>& kept = Records(rs).StudentsByName;
    // Element 0 is not used. The order is deliberately not alphabetical, so its use can be told
    // from a fresh sort.
    kept = {0, 4, 3, 2, 1};
    EXPECT_EQ(StudentNameOrder(rs), (std::vector<long>{4, 3, 2, 1}));
    kept = {0, 4, 3, 2};   // from a shorter file
    EXPECT_EQ(StudentNameOrder(rs), sorted);
    kept = {0, 4, 3, 2, 9};   // a number past the end
    EXPECT_EQ(StudentNameOrder(rs), sorted);
}

}  // namespace
}  // namespace quill
