/*
 * Checks the rule that a path which starts in one of the game's folders may not leave it through
 * "..". The folder list is shared by the whole process: SetContainedFolders replaces it,
 * ClimbsOutOfItsFolder judges a path by its text against it, and the file functions refuse what it
 * rejects. The last test follows that refusal through real files.
 */
#include "platform/os/contained_folders.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/file.h"
#include "platform/os/native_path.h"
#include "platform/os/text.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::TempFolder;

class ContainedFolders : public ::testing::Test {
protected:
    // Clears the shared list so that one test's folders do not affect the next.
    void TearDown() override { os::SetContainedFolders({}); }
};

TEST_F(ContainedFolders, APathMayWanderInsideItsFolderButNotClimbOutOfIt) {
    os::SetContainedFolders({u"/games/raid\\", u".\\"});
    // The depth below the folder may never drop under zero, even for a moment.
    // "textures/../../raid/stone.png" goes 1, 0, -1 and counts as climbing out, although it ends
    // up inside again.
    const struct {
        const char* path;
        bool climbsOut;
    } cases[] = {
        {"/games/raid//textures/stone.png", false},
        {"/games/raid/textures/../models/ship.x", false},
        {"/games/raid/textures/./../stone.png", false},
        {"/games/raid/textures/../../raid/stone.png", true},
        {"/games/raid/textures/../../../etc/passwd", true},
        {"/GAMES/Raid/textures/../../x", true},
        {"/games/raid/..", true},
        {"/games/raid/a/b/../../..", true},
        {"/games/raid/a..b/c", false},
        {".//textures/../../x", true},
        {"textures/../models/x", false},
        {"../elsewhere", true},
        {"/games/other/../raid/x", false},  // not inside a folder of the game: not its business
        {"/tmp/../etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(os::ClimbsOutOfItsFolder(c.path), c.climbsOut) << c.path;
}

TEST_F(ContainedFolders, TheLongestFolderAPathStartsWithHoldsIt) {
    // "/games/raid/../other/x" stays within /games but leaves /games/raid, the longer match, so it
    // climbs out. "/games/other/../raid/x" is held by /games alone and never leaves it.
    os::SetContainedFolders({u"/games\\", u"/games\\raid\\", u""});
    EXPECT_TRUE(os::ClimbsOutOfItsFolder("/games/raid/../other/x"));
    EXPECT_FALSE(os::ClimbsOutOfItsFolder("/games/other/../raid/x"));
    EXPECT_FALSE(os::ClimbsOutOfItsFolder("../x")) << "an empty folder holds nothing";
    os::SetContainedFolders({});
    EXPECT_FALSE(os::ClimbsOutOfItsFolder("/games/raid/../../x"));
}

// Every loader opens through the file layer, so a name that climbs out is a missing file.
TEST_F(ContainedFolders, ANameThatClimbsOutIsAMissingFileToEveryOpen) {
    TempFolder root;
    root.Write("secret.txt", "secret");
    root.Write("game/textures/stone.png", "stone");
    const std::u16string game = root.Wide(u"game\\");
    os::SetContainedFolders({game});
    const std::u16string inside = game + u"textures\\..\\textures\\stone.png";
    EXPECT_EQ(os::ReadWholeFile(inside), std::optional(std::vector<uint8_t>{'s', 't', 'o', 'n', 'e'}));
    // The same escape with backslashes, with slashes, and in another case that would still find
    // the file.
    for (const std::u16string& outside : {game + u"textures\\..\\..\\secret.txt", game + u"textures/../../secret.txt",
                                          game + u"..\\SECRET.TXT"}) {
        SCOPED_TRACE(os::Utf16ToUtf8(outside));
        // The refusal shows as an empty native path.
        EXPECT_EQ(os::NativePath(outside), "");
        EXPECT_FALSE(os::FileReadable(outside));
        EXPECT_FALSE(os::PathExists(outside));
        EXPECT_FALSE(os::ReadWholeFile(outside).has_value());
        EXPECT_FALSE(os::AppendText(outside, "written")) << "nor is one written";
    }
    // The append was refused as well as reported so: the file's content is unchanged.
    EXPECT_EQ(root.Read("secret.txt"), "secret");
}

}  // namespace
