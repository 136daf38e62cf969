#include <gtest/gtest.h>

#include "platform/os/text_cut.h"

namespace {

TEST(TextCut, Utf8CutsAtTheLimitWithoutSplittingASequence) {
    EXPECT_EQ(os::CutUtf8("abcdef", 4), "abcd");
    EXPECT_EQ(os::CutUtf8("abc", 3), "abc");
    EXPECT_EQ(os::CutUtf8("abc", 0), "");
    // "a" then U+00E9 (2 bytes) then U+4E2D (3 bytes).
    const std::string text = "a\xc3\xa9\xe4\xb8\xad";
    EXPECT_EQ(os::CutUtf8(text, 2), "a");
    EXPECT_EQ(os::CutUtf8(text, 3), "a\xc3\xa9");
    EXPECT_EQ(os::CutUtf8(text, 5), "a\xc3\xa9");
}

TEST(TextCut, Utf16CutsAtTheLimitWithoutSplittingAPair) {
    EXPECT_EQ(os::CutUtf16(u"abcdef", 4), u"abcd");
    EXPECT_EQ(os::CutUtf16(u"a\U0001F600b", 2), u"a");
    EXPECT_EQ(os::CutUtf16(u"a\U0001F600b", 3), u"a\U0001F600");
}

}  // namespace
