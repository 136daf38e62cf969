/*
 * Checks that the build's version is four decimal numbers with dots between them, without fixing
 * their values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/os/product_version.h"

namespace {

TEST(ProductVersion, TheBuildGivesFourNumbers) {
    const std::optional<std::u16string> version = os::ProductVersion();
    ASSERT_TRUE(version);
    int dots = 0;
    bool digitBeforeEachDot = true;
    // Starting as if after a dot makes a leading dot count as a missing number, just as "1..2"
    // does; the check after the loop catches a trailing one.
    char16_t previous = u'.';
    for (const char16_t c : *version) {
        if (c == u'.') {
            ++dots;
            digitBeforeEachDot = digitBeforeEachDot && previous != u'.';
        } else {
            EXPECT_TRUE(c >= u'0' && c <= u'9');
        }
        previous = c;
    }
    EXPECT_EQ(dots, 3);
    EXPECT_TRUE(digitBeforeEachDot);
    EXPECT_NE(previous, u'.');
}

}  // namespace
