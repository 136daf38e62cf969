/*
 * Checks a string hash that depends on case and a substring search that ignores it. Both work on
 * whole UTF-16 units, and both accept null.
 */
#include <gtest/gtest.h>

#include "basics/text_matching.h"

namespace {

TEST(HashString, MultipliesBy33FromFiftyThreeEightyOne) {
    // Null gives 0, while an empty string gives the starting value, so the two stay distinct.
    EXPECT_EQ(HashString(nullptr), 0u);
    EXPECT_EQ(HashString(u""), 5381u);
    EXPECT_EQ(HashString(u"a"), 177670u);     // 5381 x 33 + 97
    EXPECT_EQ(HashString(u"ab"), 5863208u);   // 177670 x 33 + 98
    // 5381 x 33 + 20013; the low byte alone, 45, would give 177618.
    EXPECT_EQ(HashString(u"\u4e2d"), 197586u);  // whole units count
    EXPECT_EQ(HashString(u"Accordion Title"), 1991924569u);  // wraps in 32 bits
    EXPECT_NE(HashString(u"Title"), HashString(u"title"));
}

struct FindCase {
    const char16_t* text;
    const char16_t* needle;
    int index;  // -1 for no match
};

TEST(FindSubstringNoCase, NaiveSearchIgnoringCase) {
    // In "abababc" the try at 0 matches four units and fails on the fifth; the match at 2 overlaps
    // them, so skipping past the failed part would miss it.
    const FindCase cases[] = {
        {u"aaab", u"aab", 1},  // restarts one unit after the partial match began
        {u"Hello", u"LL", 2},
        {u"Hello", u"", 0},
        {u"", u"", 0},
        {u"Hello", u"lo", 3},
        {u"Hello", u"HELLO", 0},
        {u"Hello", u"Hello!", -1},
        {u"Hello", u"xyz", -1},
        {u"", u"a", -1},
        {u"abababc", u"ababc", 2},
        {u"\u00c9COLE", u"\u00e9cole", 0},
        {u"\u0161", u"a", -1},  // same low byte, different letter
    };
    for (const FindCase& c : cases) {
        const char16_t* found = FindSubstringNoCase(c.text, c.needle);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            // The result points into the searched text itself, so the addresses are compared.
            EXPECT_EQ(found, c.text + c.index);
        }
    }
    EXPECT_EQ(FindSubstringNoCase(nullptr, u"a"), nullptr);
    EXPECT_EQ(FindSubstringNoCase(u"a", nullptr), nullptr);
}

}  // namespace
