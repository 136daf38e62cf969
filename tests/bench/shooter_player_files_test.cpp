#include "bench/shooter_player_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/shooter_project.h"
#include "tests/support/temp_folder.h"

namespace {

uint32_t BigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// What the player needs beside the level: the effects copied in, the sprites' picture that the
// sheet's frames lie in (ship at the left, raider beside it), the project under its own name.
TEST(ShooterPlayerFiles, TheProjectCarriesTheEffectsAndThePictureItsSpritesUse) {
    testsupport::TempFolder effects, project;
    effects.Write("PostProcess.fx", "technique t {}");
    ASSERT_TRUE(bench::WritePlayableShooterProject(project.Path(), 1, effects.Path()));
    EXPECT_EQ(project.Read("fx/PostProcess.fx"), "technique t {}");
    EXPECT_TRUE(project.Exists(std::string(bench::kPlayedShooterName) + ".qdp"));
    EXPECT_TRUE(project.Exists(std::string(bench::kPlayedShooterName) + ".zvm"));
    EXPECT_TRUE(project.Exists(std::string(bench::kPlayedShooterName) + "ex.pas"));
    const std::string png = project.Read(std::string("textures/") + bench::kShooterSpriteTexture);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The ship's, the raider's and the shot's frames side by side.
    EXPECT_EQ(BigEndianAt(png, 16), static_cast<uint32_t>(bench::kShooterShotFrameX + 1));
    EXPECT_EQ(BigEndianAt(png, 20), 8u);
}

TEST(ShooterPlayerFiles, NoBlocksOrNoEffectsWriteNothing) {
    testsupport::TempFolder effects, project;
    EXPECT_FALSE(bench::WritePlayableShooterProject(project.Path() / "none", 0, effects.Path()));
    EXPECT_FALSE(bench::WritePlayableShooterProject(project.Path() / "none", 1, effects.Path() / "missing"));
    EXPECT_FALSE(std::filesystem::exists(project.Path() / "none"));
}

}  // namespace
