/*
 * Checks the escaping that makes names and texts fit to print on a terminal. Control characters
 * become \x and two hexadecimal digits, while other characters pass unchanged, backslashes
 * included. The UTF-8 form also escapes bytes that are no valid sequence, and PrintableText
 * differs from PrintableName in keeping line feeds.
 */
#include "platform/os/printable_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableName, ControlCharactersAreEscapedAndEverythingElseKept) {
    EXPECT_EQ(os::PrintableName(u"textures\\stone.png"), u"textures\\stone.png");
    // The last "f" is a literal of its own, as \x9B would otherwise take it as a further digit.
    EXPECT_EQ(os::PrintableName(u"a\nb\rc\td\x1B[2Je\x7F\x9B" u"f"), u"a\\x0Ab\\x0Dc\\x09d\\x1B[2Je\\x7F\\x9Bf");
    // The length of 7 is given because the constructor without it would stop at the zero.
    EXPECT_EQ(os::PrintableName(std::u16string(u"nul\0end", 7)), u"nul\\x00end");
    EXPECT_EQ(os::PrintableName(u"\u00E9\u4E2D\U0001F600"), u"\u00E9\u4E2D\U0001F600");
    // The cast picks the UTF-16 overload, which a bare nullptr would not settle.
    EXPECT_EQ(os::PrintableName(static_cast<const char16_t*>(nullptr)), u"(null)");
}

TEST(PrintableName, Utf8KeepsWholeSequencesAndEscapesControlsAndStrayBytes) {
    EXPECT_EQ(os::PrintableName("a\x1B]0;title\x07z"), "a\\x1B]0;title\\x07z");
    EXPECT_EQ(os::PrintableName("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // U+009B, the one-byte start of a terminal's control sequence, in its two-byte form.
    EXPECT_EQ(os::PrintableName("x\xC2\x9B" "2J"), "x\\x9B2J");
    // The three-byte sequence lacks its last byte, so the two that are there are escaped one by
    // one.
    EXPECT_EQ(os::PrintableName("cut\xE4\xB8"), "cut\\xE4\\xB8");
    EXPECT_EQ(os::PrintableName("\xC0\xAF"), "\\xC0\\xAF") << "an overlong '/'";
    EXPECT_EQ(os::PrintableName("\xED\xA0\x80"), "\\xED\\xA0\\x80") << "a surrogate";
}

TEST(PrintableName, TextKeepsItsLineFeedsAndEscapesTheRest) {
    EXPECT_EQ(os::PrintableText("fx(3,1): error X3000: '\x1B[2J'\nsecond\r\n"), "fx(3,1): error X3000: '\\x1B[2J'\nsecond\\x0D\n");
    EXPECT_EQ(os::PrintableText(""), "");
}

}  // namespace
