/*
 * Checks the conversions between UTF-8 and UTF-16 into buffers of fixed capacity, and the number
 * formatting. Capacity counts the terminator, and text that does not fit is cut at a whole
 * character while the call still returns true. False is kept for a missing buffer, capacity or
 * text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "basics/text_conversion.h"

namespace {

TEST(NarrowToWide, StopsAtCapacityAndAlwaysTerminates) {
    // Filled with x so that a missing terminator would show.
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(NarrowToWide("0123456789", buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"012");

    char16_t wide[16];
    EXPECT_TRUE(NarrowToWide("caf\xc3\xa9", wide, 16));
    EXPECT_EQ(std::u16string(wide), u"caf\u00e9");
}

TEST(NarrowToWide, NeverSplitsASurrogatePair) {
    char16_t buffer[4];
    // Units 0 and 1 hold "ab" and unit 3 must hold the terminator, so the pair is dropped whole;
    // five units are enough for 2 + 2 + 1.
    EXPECT_TRUE(NarrowToWide("ab\xf0\x9f\x98\x80", buffer, 4));  // the pair needs units 2 and 3
    EXPECT_EQ(std::u16string(buffer), u"ab");
    char16_t room[5];
    EXPECT_TRUE(NarrowToWide("ab\xf0\x9f\x98\x80", room, 5));
    EXPECT_EQ(std::u16string(room), u"ab\U0001F600");
}

TEST(NarrowToWide, MissingBufferCapacityOrText) {
    EXPECT_FALSE(NarrowToWide("abc", nullptr, 8));
    char16_t buffer[2] = {u'x', u'y'};
    EXPECT_FALSE(NarrowToWide("abc", buffer, 0));
    EXPECT_EQ(buffer[0], u'x');  // nothing written
    EXPECT_FALSE(NarrowToWide(nullptr, buffer, 2));
    // Missing text still leaves an empty string behind, so the buffer can be read after the
    // failure.
    EXPECT_EQ(buffer[0], u'\0');
    buffer[0] = u'x';
    EXPECT_TRUE(NarrowToWide("abc", buffer, 1));
    EXPECT_EQ(buffer[0], u'\0');
}

TEST(WideToNarrow, CountsBytesAndNeverSplitsASequence) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(WideToNarrow(u"0123456789", buffer, 4));
    EXPECT_STREQ(buffer, "012");
    EXPECT_TRUE(WideToNarrow(u"ab\u00e9", buffer, 4));  // e-acute takes 2 bytes
    EXPECT_STREQ(buffer, "ab");
    char room[5];
    EXPECT_TRUE(WideToNarrow(u"ab\u00e9", room, 5));
    EXPECT_STREQ(room, "ab\xc3\xa9");
    // The first character and the terminator take 4 of the 5 bytes; both characters would need 7.
    EXPECT_TRUE(WideToNarrow(u"\u4e2d\u6587", room, 5));  // 3 bytes each
    EXPECT_STREQ(room, "\xe4\xb8\xad");
}

TEST(WideToNarrow, MissingBufferCapacityOrText) {
    EXPECT_FALSE(WideToNarrow(u"abc", nullptr, 8));
    char buffer[2] = {'x', 'y'};
    EXPECT_FALSE(WideToNarrow(u"abc", buffer, 0));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_FALSE(WideToNarrow(nullptr, buffer, 2));
    EXPECT_EQ(buffer[0], '\0');
}

TEST(NumberToWString, FormatsIntegersAndTwoDecimals) {
    EXPECT_EQ(IntToWString(-42), u"-42");
    // INT_MIN has no positive counterpart in int, so formatting by negating first would overflow.
    EXPECT_EQ(IntToWString(INT_MIN), u"-2147483648");
    EXPECT_EQ(FloatToWString(3.14159f), u"3.14");
    EXPECT_EQ(FloatToWString(0.5f), u"0.50");
    EXPECT_EQ(FloatToWString(-2.0f), u"-2.00");
    EXPECT_EQ(FloatToWString(2.675f), u"2.67");  // the float lies just below 2.675
}

}  // namespace
