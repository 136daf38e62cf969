/*
 * Checks that text cut to a limit keeps its characters whole, counting bytes in UTF-8 and code
 * units in UTF-16. Two functions return the cut text; a third copies it into a field, where the
 * terminator takes one unit of the capacity. The copy cases come from one table and run from a
 * pointer and then from a view, with the same result expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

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
    // The last character fills bytes 3 to 5 and needs a limit of 6, so 5 cuts where 3 does.
    EXPECT_EQ(os::CutUtf8(text, 5), "a\xc3\xa9");
}

TEST(TextCut, Utf16CutsAtTheLimitWithoutSplittingAPair) {
    EXPECT_EQ(os::CutUtf16(u"abcdef", 4), u"abcd");
    EXPECT_EQ(os::CutUtf16(u"a\U0001F600b", 2), u"a");
    EXPECT_EQ(os::CutUtf16(u"a\U0001F600b", 3), u"a\U0001F600");
}

struct CopyCase {
    const char* name;
    const char16_t* text;
    size_t capacity;
    std::u16string copied;  // "<untouched>" when nothing is written
};

// At 11 units it is longer than the field, so no copied text can equal it.
const std::u16string kUntouched = u"<untouched>";

TEST(TextCut, CopyIntoAFieldKeepsAPairWholeAndAlwaysTerminates) {
    const CopyCase cases[] = {
        {"Fits", u"abc", 8, u"abc"},
        {"FillsTheField", u"abc", 4, u"abc"},
        {"Cut", u"abcdef", 4, u"abc"},
        {"PairAtTheBoundaryIsDropped", u"ab\U0001F600c", 4, u"ab"},
        {"PairBeforeTheBoundaryStays", u"ab\U0001F600c", 5, u"ab\U0001F600"},
        {"PairFirstInAOneUnitRoom", u"\U0001F600", 2, u""},
        {"CapacityOne", u"abc", 1, u""},
        {"CapacityZero", u"abc", 0, kUntouched},
        {"NullText", nullptr, 8, u""},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        char16_t field[8];
        // The filler shows whether capacity 0 wrote anything.
        std::fill(std::begin(field), std::end(field), u'#');
        os::CopyCutUtf16(field, c.capacity, c.text);
        if (c.copied == kUntouched) {
            EXPECT_EQ(std::u16string(field, 8), std::u16string(8, u'#'));
        } else {
            EXPECT_EQ(std::u16string(field), c.copied);
        }
        // A view cannot be made from null, and with capacity 0 the field would have no terminator
        // to end the comparison.
        if (c.text == nullptr || c.capacity == 0) continue;
        std::fill(std::begin(field), std::end(field), u'#');
        os::CopyCutUtf16(field, c.capacity, std::u16string_view(c.text));
        EXPECT_EQ(std::u16string(field), c.copied) << "the same cut from a view";
    }
}

TEST(TextCut, CopyReadsNoFurtherIntoTheTextThanTheField) {
    const char16_t unterminated[3] = {u'a', u'b', u'c'};
    char16_t field[3];
    os::CopyCutUtf16(field, unterminated);
    EXPECT_EQ(std::u16string(field), u"ab");
}

}  // namespace
