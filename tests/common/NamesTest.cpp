// Stored names in reading order.
#include <gtest/gtest.h>

#include "common/Names.h"

namespace quill {
namespace {

TEST(FirstNameFirstTest, StoredNamesInReadingOrder) {
    EXPECT_EQ(FirstNameFirst("Lane, Ann"), "Ann Lane");
    EXPECT_EQ(FirstNameFirst("Lane,Ann"), "Ann Lane");
    // The blanks after the comma are dropped however many there are, while the one inside "Ann
    // Marie" stays as part of the name.
    EXPECT_EQ(FirstNameFirst("Lane,   Ann Marie"), "Ann Marie Lane");
    EXPECT_EQ(FirstNameFirst("Cher"), "Cher");
    EXPECT_EQ(FirstNameFirst("Lane,"), " Lane");
}

}  // namespace
}  // namespace quill
