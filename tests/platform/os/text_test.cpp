#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/os/crt_random.h"
#include "platform/os/result_code.h"
#include "platform/os/text.h"

namespace {

TEST(TextConversion, RoundTripsBmpAndSurrogatePairs) {
    const std::u16string wide = u"Quill\u00e9 \u4e2d \U0001F600";
    const std::string narrow = os::Utf16ToUtf8(wide);
    // The emoji is a surrogate pair in UTF-16 and must become one sequence of four bytes, not two
    // of three.
    EXPECT_EQ(narrow, "Quill\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80");
    EXPECT_EQ(os::Utf8ToUtf16(narrow), wide);
}

TEST(TextConversion, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(os::Utf8ToUtf16("a\xffz"), u"a\ufffdz");
    // Each of the two bytes left of the sequence gives a replacement character of its own.
    EXPECT_EQ(os::Utf8ToUtf16("a\xe4\xb8"), u"a\ufffd\ufffd");  // sequence cut by the end
    // A high surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(os::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
    EXPECT_EQ(os::Utf16Length(nullptr), 0u);
    EXPECT_EQ(os::Utf16Length(u"abc"), 3u);
}

TEST(WideFormat, StringConversionsFollowTheWideConvention) {
    // In a wide format %s takes char16_t text, while %S and %hs take char text.
    EXPECT_EQ(os::FormatWide(u"File not found (%s).", u"a\\b.x"), u"File not found (a\\b.x).");
    EXPECT_EQ(os::FormatWide(u"%S and %hs", "narrow", "short"), u"narrow and short");
    // 3.14 has four characters and gets one space in front to reach width 5; the minus sign puts
    // the padding of "ab" behind it.
    EXPECT_EQ(os::FormatWide(u"%d%%|%5.2f|%-4s|%04x", -7, 3.14159, u"ab", 0xbe), u"-7%| 3.14|ab  |00be");
    EXPECT_EQ(os::FormatWide(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(os::FormatWide(u"%c%c", u'h', u'\u00e9'), u"h\u00e9");
    EXPECT_EQ(os::FormatWide(u"%.3s", u"abcdef"), u"abc");
}

// The narrow formatter is checked as printf; the Windows spellings tested here are not printf's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-overflow"

TEST(NarrowFormat, WideArgumentsAreConvertedAndPercentInArgumentsStaysLiteral) {
    EXPECT_EQ(os::FormatNarrow("Error: %s  %s\n", "msg", "E_FAIL"), "Error: msg  E_FAIL\n");
    EXPECT_EQ(os::FormatNarrow("%S|%ls", u"w\u00e9", u"x"), "w\xc3\xa9|x");
    // The percent sign comes from an argument, so it is copied as text and the %s after it asks
    // for nothing.
    EXPECT_EQ(os::FormatNarrow("%s", "100%s"), "100%s");
    // 1 << 40 does not fit in 32 bits and 4000000000 is above INT_MAX, so a wrong size or sign
    // would show.
    EXPECT_EQ(os::FormatNarrow("%lld %zu %u", 1LL << 40, size_t{5}, 4000000000u), "1099511627776 5 4000000000");
}

// One formatter call and its result, for either string type. The call sits in a function because
// the cases pass different argument types; it runs when the loop reaches it, and the label names
// the case in a failure.
template <typename Out>
struct FormatCase {
    const char* what;
    std::function<Out()> format;
    Out expected;
};

// The 64-bit values have bits above the low 32, so a short read changes them: -(1 << 40) - 1 would
// come out as -1.
TEST(NarrowFormat, WindowsLengthPrefixesReadTheirArgument) {
    // In %#018I64X the width of 18 includes the 0X, which leaves 16 digits. %I6d is no known
    // prefix, so it is printed as written and takes no argument, and the 7 goes to the %d after
    // it. The h prefixes keep the low bits: 257 becomes 1 in eight bits and 65537 becomes 1 in
    // sixteen. 2.25 is exact in binary, so one decimal is a tie, and it goes to the even digit,
    // 2.2.
    const FormatCase<std::string> cases[] = {
        {"I64d then s", [] { return os::FormatNarrow("%I64d|%s", -(int64_t{1} << 40) - 1, "after"); },
         "-1099511627777|after"},
        {"I64u", [] { return os::FormatNarrow("%I64u|%s", UINT64_MAX, "after"); }, "18446744073709551615|after"},
        {"I64x", [] { return os::FormatNarrow("%I64x|%s", uint64_t{0x123456789abcdef}, "after"); },
         "123456789abcdef|after"},
        {"I64X with flags", [] { return os::FormatNarrow("%#018I64X", uint64_t{0xabc}); }, "0X0000000000000ABC"},
        {"I32d", [] { return os::FormatNarrow("%I32d|%s", -5, "after"); }, "-5|after"},
        {"I32u", [] { return os::FormatNarrow("%I32u|%s", 4000000000u, "after"); }, "4000000000|after"},
        {"Id", [] { return os::FormatNarrow("%Id|%s", std::ptrdiff_t{-(int64_t{1} << 40)}, "after"); },
         "-1099511627776|after"},
        {"Iu", [] { return os::FormatNarrow("%Iu|%s", std::size_t{1} << 40, "after"); }, "1099511627776|after"},
        {"Ix", [] { return os::FormatNarrow("%Ix|%s", std::size_t{0xfedcba987}, "after"); }, "fedcba987|after"},
        {"I alone before 6", [] { return os::FormatNarrow("%I6d|%d", 7); }, "%I6d|7"},
        {"hh and h", [] { return os::FormatNarrow("%hhd %hhu %hd %hx", 257, 511, 65537, -1); }, "1 255 1 ffff"},
        {"t j z",
         [] { return os::FormatNarrow("%td %jd %zu|%s", std::ptrdiff_t{-3}, intmax_t{1} << 50, std::size_t{9}, "z"); },
         "-3 1125899906842624 9|z"},
        {"L", [] { return os::FormatNarrow("%.1Lf|%s", 2.25L, "after"); }, "2.2|after"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
}

TEST(NarrowFormat, StringAndCharacterWidthPrefixes) {
    // In a narrow format %ws, %wc, %lc and %C take char16_t arguments and convert them to UTF-8.
    // The h prefix keeps the argument narrow, even before a capital S.
    const FormatCase<std::string> cases[] = {
        {"ws", [] { return os::FormatNarrow("%ws|%s", u"w\u00e9", "n"); }, "w\xc3\xa9|n"},
        {"ws padded", [] { return os::FormatNarrow("[%-4ws]", u"ab"); }, "[ab  ]"},
        {"ws null", [] { return os::FormatNarrow("%ws", static_cast<const char16_t*>(nullptr)); }, "(null)"},
        {"hs", [] { return os::FormatNarrow("%hs|%d", "n", 3); }, "n|3"},
        {"hS", [] { return os::FormatNarrow("%hS|%d", "n", 3); }, "n|3"},
        {"wc and C", [] { return os::FormatNarrow("%wc%C%lc%c", u'\u00e9', u'\u4e2d', u'x', 'y'); },
         "\xc3\xa9\xe4\xb8\xad" "xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
}

TEST(NarrowFormat, OversizedWidthAndPrecisionArePrintedLiterally) {
    // A width of 65536 or more is refused. The conversion then appears as written but still takes
    // its arguments, the star's included: %65536d uses up the 5, so %s prints "after". An unknown
    // conversion takes none, so in "%5k|%d" the 3 goes to %d. 4294967297 is 2^32 + 1 and would
    // pass as 1 if it wrapped in 32 bits. A negative star width means left alignment at its
    // positive size, but INT_MIN has no positive counterpart in an int.
    const FormatCase<std::string> cases[] = {
        {"width overflowing int", [] { return os::FormatNarrow("%99999999999d|%s", 5, "after"); },
         "%99999999999d|after"},
        {"width above the limit", [] { return os::FormatNarrow("%65536d|%s", 5, "after"); }, "%65536d|after"},
        {"precision overflowing int", [] { return os::FormatNarrow("%.99999999999s|%d", "abc", 7); },
         "%.99999999999s|7"},
        {"huge float precision", [] { return os::FormatNarrow("%.4294967297f|%s", 1.0, "after"); },
         "%.4294967297f|after"},
        {"star width INT_MIN", [] { return os::FormatNarrow("%*d|%s", INT_MIN, 5, "after"); }, "%*d|after"},
        {"star width too wide", [] { return os::FormatNarrow("%*s|%s", 100000, "x", "after"); }, "%*s|after"},
        {"star precision too long", [] { return os::FormatNarrow("%.*f|%s", INT_MAX, 1.0, "after"); },
         "%.*f|after"},
        {"negative star precision is omitted", [] { return os::FormatNarrow("%.*s|%s", -1, "abc", "after"); },
         "abc|after"},
        {"negative star width is left", [] { return os::FormatNarrow("[%*d]", -3, 5); }, "[5  ]"},
        {"unknown conversion", [] { return os::FormatNarrow("%5k|%d", 3); }, "%5k|3"},
        {"cut by the end", [] { return os::FormatNarrow("abc%5"); }, "abc%5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
    // At the limit the conversion is printed, however long its text.
    EXPECT_EQ(os::FormatNarrow("%65535d", 5), std::string(65534, ' ') + "5");
    // One letter and 65534 spaces make up the full width.
    EXPECT_EQ(os::FormatNarrow("%-65535s|", "x"), "x" + std::string(65534, ' ') + "|");
    // The digit 1, the point and 600 decimals make 602 characters.
    EXPECT_EQ(os::FormatNarrow("%.600f", 1.0).size(), 602u);
}

#pragma GCC diagnostic pop

TEST(WideFormat, WindowsLengthPrefixesReadTheirArgument) {
    const FormatCase<std::u16string> cases[] = {
        {"I64d then s", [] { return os::FormatWide(u"%I64d|%s", -(int64_t{1} << 40) - 1, u"after"); },
         u"-1099511627777|after"},
        {"I64u", [] { return os::FormatWide(u"%I64u|%s", UINT64_MAX, u"after"); }, u"18446744073709551615|after"},
        {"I64x", [] { return os::FormatWide(u"%I64x|%s", uint64_t{0x123456789abcdef}, u"after"); },
         u"123456789abcdef|after"},
        {"I32d", [] { return os::FormatWide(u"%I32d|%s", -5, u"after"); }, u"-5|after"},
        {"Iu", [] { return os::FormatWide(u"%Iu|%s", std::size_t{1} << 40, u"after"); }, u"1099511627776|after"},
        {"Id", [] { return os::FormatWide(u"%Id|%s", std::ptrdiff_t{-2}, u"after"); }, u"-2|after"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
}

TEST(WideFormat, StringAndCharacterWidthPrefixes) {
    // Capital S and C turn round between the formatters: here they take narrow arguments, and
    // plain %s and %c take wide ones. Narrow text is read as UTF-8, so the bytes C3 A9 become one
    // unit. The precision in %.2ws stops the text after two units, and the 4 still reaches %d.
    const FormatCase<std::u16string> cases[] = {
        {"ws", [] { return os::FormatWide(u"%ws|%s", u"w\u00e9", u"n"); }, u"w\u00e9|n"},
        {"ws precision", [] { return os::FormatWide(u"%.2ws|%d", u"abc", 4); }, u"ab|4"},
        {"hs and S", [] { return os::FormatWide(u"%hs|%S|%ls", "h\xc3\xa9", "S", u"l"); }, u"h\u00e9|S|l"},
        {"wc hc C", [] { return os::FormatWide(u"%wc%hc%C%c", u'\u4e2d', 'a', 'b', u'c'); }, u"\u4e2dabc"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
}

TEST(WideFormat, OversizedWidthAndPrecisionArePrintedLiterally) {
    // As in the narrow formatter, a refused conversion takes its arguments and an unknown one does
    // not: the 3 skips %-3k and is printed by %d.
    const FormatCase<std::u16string> cases[] = {
        {"width overflowing int", [] { return os::FormatWide(u"%99999999999d|%s", 5, u"after"); },
         u"%99999999999d|after"},
        {"precision overflowing int", [] { return os::FormatWide(u"%.99999999999s|%d", u"abc", 7); },
         u"%.99999999999s|7"},
        {"star width INT_MIN", [] { return os::FormatWide(u"%*s|%s", INT_MIN, u"x", u"after"); }, u"%*s|after"},
        {"unknown conversion", [] { return os::FormatWide(u"%-3k|%d", 3); }, u"%-3k|3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;
    EXPECT_EQ(os::FormatWide(u"%65535s", u"x"), std::u16string(65534, u' ') + u"x");
}

TEST(CrtRandom, FollowsTheRuntimeSequenceAndRange) {
    // Makes the start of the sequence independent of earlier draws on this thread.
    os::SeedRandom(1);
    // The runtime's first draws after seeding with 1.
    EXPECT_EQ(os::Random(), 41);
    EXPECT_EQ(os::Random(), 18467);
    EXPECT_EQ(os::Random(), 6334);
    os::SeedRandom(12345);
    for (int i = 0; i < 1000; ++i) {
        const int r = os::Random();
        ASSERT_GE(r, 0);
        // Both ends of the range may be drawn, 0 as well as kRandMax.
        ASSERT_LE(r, os::kRandMax);
    }
    os::SeedRandom(7);
    const int first = os::Random();
    os::SeedRandom(7);
    EXPECT_EQ(os::Random(), first);
}

TEST(CrtRandom, EachThreadKeepsItsOwnSequence) {
    os::SeedRandom(7);
    const int first = os::Random();
    // Seeding again puts this thread back at the start, so its next draw must equal the first one
    // whatever the worker does in between.
    os::SeedRandom(7);
    // No draw is negative, so -1 would show that the worker never stored its own.
    int workerFirst = -1;
    std::thread worker([&workerFirst] {
        workerFirst = os::Random();
        for (int i = 0; i < 100; ++i) os::Random();
    });
    // The join must come before workerFirst is read, as the worker writes it without a lock.
    worker.join();
    EXPECT_EQ(workerFirst, 41) << "a new thread starts as if seeded with 1";
    EXPECT_EQ(os::Random(), first) << "the worker's draws moved this thread's sequence";
}

TEST(ResultCodes, NamesAndSigns) {
    EXPECT_STREQ(os::ResultName(os::E_FAIL), "E_FAIL");
    EXPECT_STREQ(os::ResultName(os::D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    // A code without a name still gives a printable string.
    EXPECT_STREQ(os::ResultName(os::Code(0x80001234)), "Unknown");
    EXPECT_TRUE(os::Failed(os::E_FAIL));
    // S_FALSE is 1: a code fails when its sign bit is set, not when it differs from zero.
    EXPECT_TRUE(os::Succeeded(os::S_FALSE));
}

}  // namespace
