/*
 * Checks on real pixels that a level's cube map appears as the sky and goes away when it should.
 * CreateLevelBackground reads the level's settings, loads the cube map and hands it to the sky-box
 * effect; FrameRender then draws the scene, and the pixel in the middle is read back and compared
 * with the colour of a face or with the clear colour. The level, the effect and the SkyBoxEnabled
 * flag share this state, so the tests follow it through a release, a device reset, a new device
 * and a second level. Without an OpenGL context there is no device, and the tests return at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/render/frame_state.h"
#include "engine/render/render_globals.h"
#include "flow/level/level_background.h"
#include "game/level/level_map.h"
#include "main/device_callbacks.h"
#include "main/frame_render.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/main/frame_fixture.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"
#include "tests/support/dds_writer.h"

namespace {

// A 4:3 picture, the same aspect as the projection used in CentreLookingAlong.
constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 48;

// One colour a face, in the file's order of faces: +x, -x, +y, -y, +z, -z.
constexpr std::array<uint32_t, 6> kFaceColours = {0xFFFF0000, 0xFF00FFFF, 0xFF00FF00,
                                                  0xFFFF00FF, 0xFF0000FF, 0xFFFFFF00};

// The using declaration makes the inherited reader callable from outside its own fixture.
struct TargetReader : zovk::test::GlDeviceTest {
    using GlDeviceTest::ReadTarget;
};

std::vector<uint8_t> CubeFile() {
    testsupport::DdsWriter writer =
        testsupport::DdsWriter(4, 4).Masks(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000).Cube();
    std::vector<uint8_t> faces;
    for (uint32_t colour : kFaceColours) {
        for (int pixel = 0; pixel < 16; ++pixel) {
            // Writes the lowest byte first, as the masks above expect: 0xFFFF0000 becomes 00 00 FF
            // FF. A face is 16 pixels of 4 bytes, 64 bytes, and the six faces together are 384.
            for (int shift = 0; shift < 32; shift += 8) faces.push_back(static_cast<uint8_t>(colour >> shift));
        }
    }
    writer.Surface(faces);
    return writer.Bytes();
}

// A level whose background names a cube map, prepared over the player's device callbacks on
// the OpenGL backend and drawn by the frame renderer.
class LevelSkyBoxPicture : public zovk::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        // Taken before the move below, which leaves graphics empty; the pointer is needed later to
        // ask why no context could be made.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        game->SetProgramFolder(programFolder.c_str());
        game->SetDataFolder(folder.Wide(u"data/").c_str());
        const os::Result made = framework::CreateDevice(0, true, kWidth, kHeight, {}, {});
        // Leaves SetUp without a device, which is why the tests begin by asking for one. Other
        // failures to make a device are real errors and stop at the assertion below.
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            zovk::test::WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK) << SystemLog();
        ASSERT_NE(SkyBoxEffect, nullptr) << SystemLog();
        const std::vector<uint8_t> cube = CubeFile();
        // Both files hold the same six faces, so the pictures of the two skies can't be told apart
        // by colour.
        folder.Write("data/textures/sky.dds", std::string(cube.begin(), cube.end()));
        folder.Write("data/textures/other.dds", std::string(cube.begin(), cube.end()));
        EditorModeFlag = false;
    }

    // The clear colour the level's background set.
    static uint32_t ClearColour() { return PackBackgroundColour(BackgroundColour); }

    void TearDown() override {
        // The level is a member and outlives TearDown, so its cube map is released here, before
        // the fixture takes down the rest. This also runs after a test that has already released
        // it or never loaded one.
        level.ReleaseBackground();
        FrameFixture::TearDown();
    }

    // The centre of the main scene seen from the origin looking along direction.
    uint32_t CentreLookingAlong(const gfx::Vec3& direction, const gfx::Vec3& up) {
        gfx::Device& device = *framework::GetDevice();
        const gfx::Matrix view = gfx::MatrixLookAtLH({0, 0, 0}, direction, up);
        const gfx::Matrix projection = gfx::MatrixPerspectiveFovLH(1.0f, 4.0f / 3.0f, 1.0f, 100.0f);
        // The first call of a run draws nothing.
        FrameRenderCount = 1;
        FrameRender(device, kPassMainScene, 0.0, 0.0f, view, projection);
        return TargetReader::ReadTarget(device).At(kWidth / 2, kHeight / 2);
    }

    CLevelMap level;
};

TEST_F(LevelSkyBoxPicture, TheSkyBoxShowsEachFaceOfTheLevelsCubeMapUntilTheBackgroundIsReleased) {
    if (!framework::GetDevice()) return;
    // Eight characters are the seven of the name and its terminating zero.
    std::copy_n(u"sky.dds", 8, level.m_settings.cubeMapName);
    CreateLevelBackground(&level);
    ASSERT_NE(level.m_cubeMap, nullptr);
    EXPECT_TRUE(SkyBoxEnabled);

    const struct {
        const char* name;
        gfx::Vec3 direction;
        // The views along y need z as their up vector: an up vector parallel to the direction
        // gives no valid view matrix.
        gfx::Vec3 up;
        uint32_t colour;
    } views[] = {
        {"+x", {1, 0, 0}, {0, 1, 0}, kFaceColours[0]}, {"-x", {-1, 0, 0}, {0, 1, 0}, kFaceColours[1]},
        {"+y", {0, 1, 0}, {0, 0, 1}, kFaceColours[2]}, {"-y", {0, -1, 0}, {0, 0, 1}, kFaceColours[3]},
        {"+z", {0, 0, 1}, {0, 1, 0}, kFaceColours[4]}, {"-z", {0, 0, -1}, {0, 1, 0}, kFaceColours[5]},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        const uint32_t centre = CentreLookingAlong(view.direction, view.up);
        EXPECT_TRUE(zovk::test::Near(centre, view.colour, 2, false)) << std::hex << centre;
    }

    // The effect holds the cube texture without a reference: the release takes it away first.
    level.ReleaseBackground();
    gfx::EffectTexture shown;
    ASSERT_EQ(SkyBoxEffect->GetTexture(gfx::param::kSkyBox, shown), os::S_OK);
    EXPECT_TRUE(shown.IsNull());
    EXPECT_FALSE(SkyBoxEnabled);
    // With the sky gone, nothing covers the middle of the picture and the background colour shows
    // through.
    EXPECT_TRUE(zovk::test::Near(CentreLookingAlong({0, 0, 1}, {0, 1, 0}), ClearColour(), 2, false));
}

// Through a reset the effect keeps showing the level's sky; a device made anew brings a new
// sky-box effect, which takes the level's cube map at once.
TEST_F(LevelSkyBoxPicture, TheSkyStaysThroughADeviceResetAndIsBoundAgainToADeviceMadeAnew) {
    if (!framework::GetDevice()) return;
    std::copy_n(u"sky.dds", 8, level.m_settings.cubeMapName);
    CreateLevelBackground(&level);
    gfx::Device& device = *framework::GetDevice();
    // The order matters: the callbacks let go of what can't live through a reset, then the device
    // is reset, then they build it again. The level itself isn't loaded a second time.
    OnLostDevice();
    ASSERT_EQ(device.Reset(device.GetPresentParameters()), os::S_OK);
    ASSERT_EQ(OnResetDevice(device, device.GetBackBufferDesc()), os::S_OK);
    const uint32_t centre = CentreLookingAlong({1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(zovk::test::Near(centre, kFaceColours[0], 2, false)) << std::hex << centre;

    // This replaces the device, so the reference taken above must not be used from here on.
    ASSERT_EQ(framework::CreateDevice(0, true, kWidth, kHeight, {}, {}), os::S_OK) << SystemLog();
    ASSERT_NE(SkyBoxEffect, nullptr);
    gfx::EffectTexture shown;
    ASSERT_EQ(SkyBoxEffect->GetTexture(gfx::param::kSkyBox, shown), os::S_OK);
    // Compares the texture itself, not a colour: the new effect must hold the very cube map the
    // level has now.
    EXPECT_EQ(shown.cube, level.m_cubeMap->GetCubeTexture());
    EXPECT_TRUE(SkyBoxEnabled);
}

// The sky is seen first, then the next level's clear colour, one that no empty target holds.
TEST_F(LevelSkyBoxPicture, ALevelWithoutACubeMapTakesThePreviousSkyAway) {
    if (!framework::GetDevice()) return;
    std::copy_n(u"sky.dds", 8, level.m_settings.cubeMapName);
    CreateLevelBackground(&level);
    const uint32_t sky = CentreLookingAlong({0, 0, 1}, {0, 1, 0});
    // Without a visible sky first, finding the clear colour later would prove nothing.
    ASSERT_TRUE(zovk::test::Near(sky, kFaceColours[4], 2, false)) << std::hex << sky;

    CLevelMap next;
    std::copy_n(u"None", 5, next.m_settings.cubeMapName);
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    std::copy_n(colour, 4, next.m_settings.backgroundColour);
    // The first level still holds its cube map at this point; making the next level's background
    // is what must take the sky down.
    CreateLevelBackground(&next);
    EXPECT_EQ(next.m_cubeMap, nullptr);
    EXPECT_FALSE(SkyBoxEnabled);
    const uint32_t cleared = CentreLookingAlong({0, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(zovk::test::Near(cleared, ClearColour(), 2, false)) << std::hex << cleared << " " << ClearColour();
}

TEST_F(LevelSkyBoxPicture, ReleasingAnotherLevelsBackgroundLeavesTheShownSkyAlone) {
    if (!framework::GetDevice()) return;
    std::copy_n(u"sky.dds", 8, level.m_settings.cubeMapName);
    CreateLevelBackground(&level);
    CLevelMap shown;
    std::copy_n(u"other.dds", 10, shown.m_settings.cubeMapName);
    CreateLevelBackground(&shown);
    // As the colours are alike, different cube map objects are the proof that the second level has
    // a sky of its own.
    ASSERT_NE(shown.m_cubeMap, level.m_cubeMap);
    level.ReleaseBackground();
    EXPECT_TRUE(SkyBoxEnabled);
    EXPECT_TRUE(zovk::test::Near(CentreLookingAlong({0, 0, 1}, {0, 1, 0}), kFaceColours[4], 2, false));
    // This level is a local that TearDown doesn't know, so its background is released while the
    // device still exists.
    shown.ReleaseBackground();
}

}  // namespace
