/*
 * Pins down the text rules for version strings: the build number taken from fixed character
 * positions, the cut for the window title, the length limits and when release notes are due. The
 * functions are called directly with literals, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/settings/version_rules.h"
#include "platform/os/text.h"

namespace {

TEST(VersionRules, BuildNumberReadsPositionsZeroTwoFourAndFive) {
    struct Case {
        const char16_t* version;
        uint32_t build;
    };
    const Case cases[] = {
        {u"1.2.34.5", 1234}, {u"9.9.99.9", 9999}, {u"1.0.0.0", 100}, {u"1.10.2.3", 11},
        {u"1.2.3", 123},     {u"1.2", 12},        {u"1", 1},         {u"", 0},
        {u"x.2.34.5", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildNumberFromVersion(c.version), c.build) << os::Utf16ToUtf8(c.version);
    }
}

TEST(VersionRules, TitleCarriesTheVersionCutAtItsLastDot) {
    struct Case {
        std::optional<std::u16string> version;
        const char16_t* title;
    };
    // An empty version still adds the suffix, while no version at all leaves the name alone.
    const Case cases[] = {
        {u"1.2.34.5", u"Quillmoor - Version 1.2.34"},
        {u"1.0.0.0", u"Quillmoor - Version 1.0.0"},
        {u"1.", u"Quillmoor - Version 1."},
        {u"12", u"Quillmoor - Version 12"},
        {u"123", u"Quillmoor - Version 123"},
        {u"", u"Quillmoor - Version "},
        {std::nullopt, u"Quillmoor"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowTitleWithVersion(u"Quillmoor", c.version), c.title) << os::Utf16ToUtf8(c.title);
    }
}

TEST(VersionRules, VersionAndTitleKeepToTheirBuffers) {
    const std::u16string longVersion(40, u'7');
    EXPECT_EQ(CutVersionString(longVersion), std::u16string(31, u'7'));
    EXPECT_EQ(CutVersionString(u"1.2.34.5"), u"1.2.34.5");
    const std::u16string longName(200, u'Q');
    EXPECT_EQ(WindowTitleWithVersion(longName, u"1.2.3.4").size(), 127u);
    EXPECT_EQ(WindowTitleWithVersion(longName, std::nullopt), std::u16string(127, u'Q'));
}

TEST(VersionRules, ReleaseNotesAreDueOncePerNewerBuild) {
    EXPECT_TRUE(ReleaseNotesDue(1234, std::nullopt));
    EXPECT_TRUE(ReleaseNotesDue(1234, 1233u));
    EXPECT_FALSE(ReleaseNotesDue(1234, 1234u));
    EXPECT_FALSE(ReleaseNotesDue(1234, 2000u));
    // Build 0, the result for an unreadable version, is not due even when nothing was stored.
    EXPECT_FALSE(ReleaseNotesDue(0, std::nullopt));
}

}  // namespace
