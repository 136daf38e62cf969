#include "basics/out_of_line.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Table {
    int values[4] = {1, 2, 3, 4};
};

using Held = OutOfLine<Table>;

TEST(OutOfLine, ATableNotMadeReadsAsItsDefaultAndIsMadeByTheFirstChange) {
    Held held;
    EXPECT_EQ(std::as_const(held)->values[2], 3);
    EXPECT_FALSE(held.IsMade()) << "a read makes nothing";
    held->values[2] = 7;
    ASSERT_TRUE(held.IsMade());
    EXPECT_EQ(std::as_const(held)->values[2], 7);
    EXPECT_EQ(Held()->values[2], 3) << "the default is not what one table changed";
}

// Copies and assignments give the source's values, made or not, and make no table to copy a
// default into one that is not made.
TEST(OutOfLine, CopiesHoldTheSourcesValues) {
    Held changed;
    changed->values[0] = 9;
    const Held unmade;

    const Held copyOfChanged(changed);
    const Held copyOfUnmade(unmade);
    EXPECT_TRUE(copyOfChanged.IsMade());
    EXPECT_EQ(copyOfChanged->values[0], 9);
    EXPECT_FALSE(copyOfUnmade.IsMade());

    Held target;
    target = unmade;
    EXPECT_FALSE(target.IsMade());
    target = changed;
    EXPECT_EQ(std::as_const(target)->values[0], 9);
    changed->values[0] = 5;
    EXPECT_EQ(std::as_const(target)->values[0], 9) << "the copy is a table of its own";
    target = unmade;
    EXPECT_EQ(std::as_const(target)->values[0], 1) << "a table not made is copied as its default";
}

}  // namespace
