/*
 * Builds project files in memory from a set of fields, parses them with ReadProjectFile, and
 * checks both the result code and the contents left behind. Most tests go through Read, which
 * serialises the fields and runs the parser over the bytes; the trailer test also edits the raw
 * bytes itself. Together they pin the defaults for older versions, the magic at both ends, the
 * length of the name and the cap on lists, and a last test covers the rule for project names.
 */
#include "flow/project/project_file.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "tests/support/project_writer.h"

namespace {

using testsupport::ProjectFile;
using testsupport::ProjectFileFields;

// The writer is a named local so that its bytes outlive the reader. The contents are filled
// through the reference, so a test can look at them even after a failed read.
ProjectFileResult Read(const ProjectFileFields& fields, ProjectFileContents& contents) {
    const testsupport::BinaryWriter bytes = ProjectFile(fields);
    CBinaryReader file(bytes.Data());
    return ReadProjectFile(file, contents);
}

TEST(ProjectFile, EachVersionReadsItsSettingsAndDefaultsTheRest) {
    // Only the version goes into the file; the other columns are what must come out. Version 2
    // gives 1024 by 768, version 7 the stored 800 by 600 but still 0 for the fifth button, version
    // 10 the stored 9, and version 11 alone the stored design size instead of 1280 by 720.
    struct Case {
        int32_t version;
        uint8_t scaleMovement;
        int32_t fifthButton, firstOption;
        uint8_t fixedResolution;
        int32_t width, height;
        uint8_t fullScreen, frameStats, renderOption, lastKept;
        int32_t designWidth, designHeight;
    } cases[] = {
        {2, 0, 0, 0, 0, 1024, 768, 0, 0, 0, 1, 1280, 720},
        {7, 1, 0, 21, 1, 800, 600, 0, 1, 0, 1, 1280, 720},
        {10, 1, 9, 21, 1, 800, 600, 0, 1, 2, 0, 1280, 720},
        {11, 1, 9, 21, 1, 800, 600, 0, 1, 2, 0, 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ProjectFileFields fields;
        fields.version = c.version;
        ProjectFileContents contents;
        ASSERT_EQ(Read(fields, contents), ProjectFileResult::Read);
        const ProjectSettings& s = contents.settings;
        EXPECT_EQ(contents.version, c.version);
        EXPECT_EQ(contents.name, u"zovk");
        EXPECT_EQ(s.WrapLevels, 1);
        EXPECT_EQ(s.ScaleMovementByFrameTime, c.scaleMovement);
        EXPECT_EQ(s.ControlScheme[2], 5);
        EXPECT_EQ(s.ButtonKeyChoice[3], 8);
        EXPECT_EQ(s.ButtonKeyChoice[4], c.fifthButton);
        EXPECT_EQ(s.InputOptions[0], c.firstOption);
        EXPECT_EQ(s.InputOptions[6], 0);
        EXPECT_EQ(s.UseFixedResolution, c.fixedResolution);
        EXPECT_EQ(s.ProjectWidth, c.width);
        EXPECT_EQ(s.ProjectHeight, c.height);
        EXPECT_EQ(s.FullScreen, c.fullScreen);
        EXPECT_EQ(s.ShowFrameStats, c.frameStats);
        EXPECT_EQ(s.LevelRenderOption, c.renderOption);
        EXPECT_EQ(s.KeptByte2, c.lastKept);
        EXPECT_EQ(s.DesignWidth, c.designWidth);
        EXPECT_EQ(s.DesignHeight, c.designHeight);
        // An assertion that stops the test, since the next line would index past the end of a
        // shorter list.
        ASSERT_EQ(contents.lists[0].size(), 2u);
        EXPECT_EQ(contents.lists[0][1], u"Beta");
        EXPECT_TRUE(contents.lists[1].empty());
        EXPECT_EQ(contents.lists[2][0], u"Gamma");
    }
}

TEST(ProjectFile, TheMagicIsCheckedAtBothEndsButNotTheTrailersVersion) {
    ProjectFileContents contents;
    ProjectFileFields trailer;
    trailer.trailerMagic = "PlindraxPrj000.002";
    EXPECT_EQ(Read(trailer, contents), ProjectFileResult::BadTrailer);
    // The settings are already stored when the trailer is refused, so a caller must go by the
    // result, not by filled contents.
    EXPECT_EQ(contents.settings.DesignWidth, 1920);

    testsupport::BinaryWriter otherDigits = ProjectFile();
    std::vector<uint8_t> bytes = otherDigits.Data();
    bytes[bytes.size() - 1] = '9';
    CBinaryReader file(bytes);
    ProjectFileContents again;
    EXPECT_EQ(ReadProjectFile(file, again), ProjectFileResult::Read);

    // The changed trailer digit was accepted just above, so the first byte alone accounts for
    // BadHeader.
    bytes[0] = 'Q';
    CBinaryReader header(bytes);
    EXPECT_EQ(ReadProjectFile(header, again), ProjectFileResult::BadHeader);
}

TEST(ProjectFile, ANameTheFieldCannotHoldMakesTheFileDamaged) {
    // The count is written apart from the text. 260 matches the text and is still refused, so the
    // field holds fewer; -1 is negative, and 1000000 claims more text than follows.
    for (int32_t count : {260, -1, 1000000}) {
        SCOPED_TRACE(count);
        ProjectFileFields fields;
        fields.name = std::u16string(260, u'n');
        fields.nameCount = count;
        ProjectFileContents contents;
        EXPECT_EQ(Read(fields, contents), ProjectFileResult::Damaged);
    }
    ProjectFileFields empty;
    empty.name.clear();
    ProjectFileContents contents;
    EXPECT_EQ(Read(empty, contents), ProjectFileResult::Read);
    EXPECT_EQ(contents.name, u"");
}

TEST(ProjectFile, AListLongerThanItsTableKeepsItsFirstSixteen) {
    ProjectFileFields fields;
    for (int i = 0; i < 20; ++i) {
        std::u16string name = u"s";
        // The names run from sa to st, so the sixteenth, at index 15, is sp. The four beyond it
        // must still be consumed, or the trailer would not be found and the result would not be
        // Read.
        name.push_back(static_cast<char16_t>(u'a' + i));
        fields.lists[1].push_back(name);
    }
    ProjectFileContents contents;
    ASSERT_EQ(Read(fields, contents), ProjectFileResult::Read);
    ASSERT_EQ(contents.lists[1].size(), 16u);
    EXPECT_EQ(contents.lists[1][15], u"sp");
    EXPECT_EQ(contents.settings.DesignHeight, 1080);
}

TEST(ProjectName, ANameThatCouldLeaveTheProjectFolderIsUnsafe) {
    for (const char16_t* name : {u"Game", u"My Game 2", u"a.b"}) EXPECT_TRUE(IsSafeProjectName(name));
    // A slash of either kind, a colon and a bare .. are refused, while the single dot inside a.b
    // above is accepted.
    for (const char16_t* name : {u"../up", u"a\\b", u"a/b", u"C:game", u".."}) EXPECT_FALSE(IsSafeProjectName(name));
}

}  // namespace
