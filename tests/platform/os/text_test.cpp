#include <gtest/gtest.h>

#include "platform/os/crt_random.h"
#include "platform/os/result_code.h"
#include "platform/os/text.h"

namespace {

TEST(TextConversion, RoundTripsBmpAndSurrogatePairs) {
    const std::u16string wide = u"Quill\u00e9 \u4e2d \U0001F600";
    const std::string narrow = os::Utf16ToUtf8(wide);
    EXPECT_EQ(narrow, "Quill\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80");
    EXPECT_EQ(os::Utf8ToUtf16(narrow), wide);
}

TEST(TextConversion, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(os::Utf8ToUtf16("a\xffz"), u"a\ufffdz");
    EXPECT_EQ(os::Utf8ToUtf16("a\xe4\xb8"), u"a\ufffd\ufffd");  // sequence cut by the end
    EXPECT_EQ(os::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
    EXPECT_EQ(os::Utf16Length(nullptr), 0u);
    EXPECT_EQ(os::Utf16Length(u"abc"), 3u);
}

TEST(WideFormat, StringConversionsFollowTheWideConvention) {
    EXPECT_EQ(os::FormatWide(u"File not found (%s).", u"a\\b.x"), u"File not found (a\\b.x).");
    EXPECT_EQ(os::FormatWide(u"%S and %hs", "narrow", "short"), u"narrow and short");
    EXPECT_EQ(os::FormatWide(u"%d%%|%5.2f|%-4s|%04x", -7, 3.14159, u"ab", 0xbe), u"-7%| 3.14|ab  |00be");
    EXPECT_EQ(os::FormatWide(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(os::FormatWide(u"%c%c", u'h', u'\u00e9'), u"h\u00e9");
    EXPECT_EQ(os::FormatWide(u"%.3s", u"abcdef"), u"abc");
}

TEST(NarrowFormat, WideArgumentsAreConvertedAndPercentInArgumentsStaysLiteral) {
    EXPECT_EQ(os::FormatNarrow("Error: %s  %s\n", "msg", "E_FAIL"), "Error: msg  E_FAIL\n");
    EXPECT_EQ(os::FormatNarrow("%S|%ls", u"w\u00e9", u"x"), "w\xc3\xa9|x");
    EXPECT_EQ(os::FormatNarrow("%s", "100%s"), "100%s");
    EXPECT_EQ(os::FormatNarrow("%lld %zu %u", 1LL << 40, size_t{5}, 4000000000u), "1099511627776 5 4000000000");
}

TEST(CrtRandom, FollowsTheRuntimeSequenceAndRange) {
    os::SeedRandom(1);
    // The runtime's first draws after seeding with 1.
    EXPECT_EQ(os::Random(), 41);
    EXPECT_EQ(os::Random(), 18467);
    EXPECT_EQ(os::Random(), 6334);
    os::SeedRandom(12345);
    for (int i = 0; i < 1000; ++i) {
        const int r = os::Random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, os::kRandMax);
    }
    os::SeedRandom(7);
    const int first = os::Random();
    os::SeedRandom(7);
    EXPECT_EQ(os::Random(), first);
}

TEST(ResultCodes, NamesAndSigns) {
    EXPECT_STREQ(os::ResultName(os::E_FAIL), "E_FAIL");
    EXPECT_STREQ(os::ResultName(os::D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(os::ResultName(os::Code(0x80001234)), "Unknown");
    EXPECT_TRUE(os::Failed(os::E_FAIL));
    EXPECT_TRUE(os::Succeeded(os::S_FALSE));
}

}  // namespace
