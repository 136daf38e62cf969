/*
 * Checks the state a null device hands back: transforms, texture stage values and fixed-function
 * lights. Each test runs on a new 8 x 8 device, first reads the starting value or sets one, then
 * reads it back through the matching getter. Calls outside the accepted range must answer
 * D3DERR_INVALIDCALL. The tests share no state, because the fixture builds its device again for
 * each of them.
 */
#include <gtest/gtest.h>

#include "platform/gfx/null/null_device.h"

namespace {

gfx::PresentParameters Parameters() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 8;
    parameters.backBufferHeight = 8;
    parameters.backBufferFormat = gfx::Format::X8R8G8B8;
    return parameters;
}

class NullState : public ::testing::Test {
protected:
    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
};

TEST_F(NullState, TransformsStartAsIdentityAndKeepWhatIsSet) {
    for (gfx::TransformState state : {gfx::TransformState::World, gfx::TransformState::View, gfx::TransformState::Projection}) {
        gfx::Matrix matrix;
        ASSERT_EQ(m_device.GetTransform(state, &matrix), os::S_OK);
        EXPECT_EQ(matrix.m[0][0], 1.0f);
        // Row 3 holds the translation, so a zero here and a one on the diagonal sample both parts
        // of an identity matrix.
        EXPECT_EQ(matrix.m[3][2], 0.0f);
    }
    // A translation of (4, 5, 6) puts 5 in m[3][1]. Reading the view matrix as well shows that
    // each transform has its own slot.
    ASSERT_EQ(m_device.SetTransform(gfx::TransformState::World, gfx::MatrixTranslation(4.0f, 5.0f, 6.0f)), os::S_OK);
    gfx::Matrix world;
    gfx::Matrix view;
    m_device.GetTransform(gfx::TransformState::World, &world);
    m_device.GetTransform(gfx::TransformState::View, &view);
    EXPECT_EQ(world.m[3][1], 5.0f);
    EXPECT_EQ(view.m[3][1], 0.0f);
    EXPECT_EQ(m_device.SetTransform(static_cast<gfx::TransformState>(17), world), os::D3DERR_INVALIDCALL);
}

TEST_F(NullState, TextureStagesStartModulatingStageZeroAndKeepWhatIsSet) {
    uint32_t value = 0;
    ASSERT_EQ(m_device.GetTextureStageState(0, gfx::TextureStageState::ColourOperation, &value), os::S_OK);
    EXPECT_EQ(value, gfx::kTextureOpModulate);
    ASSERT_EQ(m_device.GetTextureStageState(1, gfx::TextureStageState::ColourOperation, &value), os::S_OK);
    // Stage 1 starts disabled, so only stage 0 takes part in texturing until a program sets up
    // more.
    EXPECT_EQ(value, gfx::kTextureOpDisable);
    ASSERT_EQ(m_device.GetTextureStageState(0, gfx::TextureStageState::ColourArgument1, &value), os::S_OK);
    EXPECT_EQ(value, gfx::kTextureArgTexture);
    ASSERT_EQ(m_device.SetTextureStageState(0, gfx::TextureStageState::ColourOperation, gfx::kTextureOpSelectArg1),
              os::S_OK);
    ASSERT_EQ(m_device.GetTextureStageState(0, gfx::TextureStageState::ColourOperation, &value), os::S_OK);
    EXPECT_EQ(value, gfx::kTextureOpSelectArg1);
    // The operation is valid in form, so the refusal comes from stage index 8; the next call keeps
    // stage 0 and uses a bad state instead.
    EXPECT_EQ(m_device.SetTextureStageState(8, gfx::TextureStageState::ColourOperation, 1), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.SetTextureStageState(0, static_cast<gfx::TextureStageState>(40), 1), os::D3DERR_INVALIDCALL);
}

TEST_F(NullState, LightsAreKeptPerIndexAndEnabledApart) {
    gfx::Light spot;
    spot.type = gfx::LightType::Spot;
    spot.diffuse = {1.0f, 0.5f, 0.25f, 0.0f};
    spot.direction = {0.0f, -1.0f, 0.0f};
    spot.range = 50.0f;
    spot.attenuation0 = 1.0f;
    spot.theta = 0.45f;
    spot.phi = 0.5f;
    ASSERT_EQ(m_device.SetLight(7, spot), os::S_OK);
    gfx::Light read;
    ASSERT_EQ(m_device.GetLight(7, &read), os::S_OK);
    EXPECT_EQ(read.diffuse.g, 0.5f);
    EXPECT_EQ(read.phi, 0.5f);
    // Starts as true so that the false below must have been written by the call.
    bool enabled = true;
    ASSERT_EQ(m_device.GetLightEnable(7, &enabled), os::S_OK);
    EXPECT_FALSE(enabled);
    ASSERT_EQ(m_device.LightEnable(7, true), os::S_OK);
    m_device.GetLightEnable(7, &enabled);
    EXPECT_TRUE(enabled);
    // Setting light 7 does not create its neighbours: an index that was neither set nor enabled
    // has no light to read.
    EXPECT_EQ(m_device.GetLight(8, &read), os::D3DERR_INVALIDCALL);
}

TEST_F(NullState, EnablingAnUnsetLightGivesTheDefaultLight) {
    // Enabling index 2 without a SetLight first must create a light there, white in red and
    // pointing along +z.
    ASSERT_EQ(m_device.LightEnable(2, true), os::S_OK);
    gfx::Light light;
    ASSERT_EQ(m_device.GetLight(2, &light), os::S_OK);
    EXPECT_EQ(light.type, gfx::LightType::Directional);
    EXPECT_EQ(light.diffuse.r, 1.0f);
    EXPECT_EQ(light.direction.z, 1.0f);
}

TEST_F(NullState, ALightTheDeviceCannotUseIsRefused) {
    // Only the type is set, so the direction keeps the struct's own default, which a directional
    // light may not have.
    gfx::Light aimless;
    aimless.type = gfx::LightType::Directional;
    EXPECT_EQ(m_device.SetLight(0, aimless), os::D3DERR_INVALIDCALL) << "no direction";
    gfx::Light point;
    point.range = -1.0f;
    EXPECT_EQ(m_device.SetLight(0, point), os::D3DERR_INVALIDCALL);
    point.range = 10.0f;
    point.attenuation1 = -0.5f;
    EXPECT_EQ(m_device.SetLight(0, point), os::D3DERR_INVALIDCALL);
    point.attenuation1 = 0.0f;
    // The same light passes once range and attenuation are no longer negative, so those two values
    // alone caused the refusals.
    EXPECT_EQ(m_device.SetLight(0, point), os::S_OK);
}

}  // namespace
