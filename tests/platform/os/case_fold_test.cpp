/*
 * Checks the lowercase mapping for single UTF-16 units and for whole strings, where each unit maps
 * to exactly one.
 */
#include <gtest/gtest.h>

#include "platform/os/case_fold.h"

namespace {

TEST(CaseFold, LowersTheLettersOfTheCommonScriptsAndNothingElse) {
    // Besides letters, the table holds neighbours that must stay unchanged: '@' and '[' on either
    // side of A to Z, the multiplication sign among the Latin capitals, and the unassigned U+03A2
    // among the Greek ones.
    const struct {
        char16_t upper;
        char16_t lower;
    } cases[] = {
        {u'A', u'a'},       {u'Z', u'z'},       {u'a', u'a'},       {u'@', u'@'},       {u'[', u'['},
        {u'\u00C0', u'\u00E0'}, {u'\u00DE', u'\u00FE'}, {u'\u00D7', u'\u00D7'}, {u'\u00DF', u'\u00DF'},
        {u'\u0100', u'\u0101'}, {u'\u0101', u'\u0101'}, {u'\u0139', u'\u013A'}, {u'\u0130', u'i'},
        {u'\u0178', u'\u00FF'}, {u'\u017D', u'\u017E'}, {u'\u0391', u'\u03B1'}, {u'\u03A3', u'\u03C3'},
        {u'\u03A2', u'\u03A2'}, {u'\u0386', u'\u03AC'}, {u'\u0401', u'\u0451'}, {u'\u0416', u'\u0436'},
        {u'\u0460', u'\u0461'}, {u'\u04C1', u'\u04C2'}, {u'\uFF21', u'\uFF41'}, {u'\u4E2D', u'\u4E2D'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::ToLowerSimple(c.upper), c.lower) << std::hex << static_cast<int>(c.upper);
    }
    EXPECT_EQ(os::ToLowerSimple(u"Stone.DDS \u00C4\u0416"), u"stone.dds \u00E4\u0436");
}

}  // namespace
