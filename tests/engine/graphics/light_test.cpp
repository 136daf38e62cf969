/*
 * Checks CLight without a manager. The light keeps its own values beside a gfx::Light block, and
 * its setters have to write both and mark the light dirty. Create fills the block from the kind,
 * while values set earlier, such as the enabled mark and the stored cone, survive it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/light.h"

namespace {

// Kinds 7 and -1 are none of the three known ones. The block falls back to a point light, yet
// GetKind still returns the number that was passed.
TEST(Light, CreateSetsTheBlockFromTheKind) {
    struct Case {
        int32_t kind;
        gfx::LightType type;
    };
    for (const Case& c : {Case{kLightDirectional, gfx::LightType::Directional}, Case{kLightPoint, gfx::LightType::Point},
                          Case{kLightSpot, gfx::LightType::Spot}, Case{7, gfx::LightType::Point}, Case{-1, gfx::LightType::Point}}) {
        SCOPED_TRACE(c.kind);
        CLight light;
        EXPECT_TRUE(light.Create(42, 0.25f, 0.5f, 0.75f, 0.9f, c.kind, 30.0f, 5, 3));
        const gfx::Light& block = light.GetLightBlock();
        EXPECT_EQ(block.type, c.type);
        EXPECT_EQ(block.diffuse.r, 0.25f);
        EXPECT_EQ(block.diffuse.b, 0.75f);
        // The alpha of 0.9 stays in the light's own colour and is not passed on to the block.
        EXPECT_EQ(block.diffuse.a, 0.0f);
        EXPECT_EQ(block.range, 30.0f);
        EXPECT_EQ(block.attenuation0, 1.0f);
        EXPECT_EQ(block.attenuation1, 0.0f);
        EXPECT_EQ(light.GetColour()[3], 0.9f);
        EXPECT_EQ(light.GetKind(), c.kind);
        EXPECT_EQ(light.GetUID(), 42);
        EXPECT_EQ(light.GetSlotIndex(), 5);
        EXPECT_EQ(light.GetLevelId(), 3);
        EXPECT_EQ(light.GetDirection().z, 1.0f);
        EXPECT_EQ(light.GetRotation().x, 0.0f);
    }
}

TEST(Light, CreateLeavesEnabledAndLitButClearsTheRest) {
    CLight light;
    light.Enable();
    light.SetSpotCone(1.0f, 0.4f, 0.5f);
    light.Create(1, 1, 1, 1, 1, kLightSpot, 10.0f, 0, 0);
    EXPECT_TRUE(light.IsEnabled());
    EXPECT_FALSE(light.IsDirty());
    EXPECT_FALSE(light.CastsShadow());
    // After Create the two copies of the cone differ until SetSpotCone is called again.
    EXPECT_EQ(light.GetLightBlock().theta, 0.0f) << "the block is cleared";
    EXPECT_EQ(light.GetInnerCone(), 0.4f) << "the stored cone is not";
}

TEST(Light, TheRotationTurnsTheDirection) {
    CLight light;
    light.Create(1, 1, 1, 1, 1, kLightDirectional, 10.0f, 0, 0);
    // The first angle is the yaw: a quarter turn takes +z to +x. The float nearest to half of pi
    // has a cosine of about -4e-8 instead of 0, hence the tolerance.
    light.SetRotation(static_cast<float>(M_PI / 2), 0.0f, 0.0f);
    EXPECT_TRUE(light.IsDirty());
    EXPECT_NEAR(light.GetDirection().x, 1.0f, 1e-6f);
    EXPECT_NEAR(light.GetDirection().z, 0.0f, 1e-6f);
    EXPECT_NEAR(light.GetLightBlock().direction.x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(light.GetRotation().x, static_cast<float>(M_PI / 2));
    light.SetRotation(0.0f, static_cast<float>(M_PI / 2), 0.0f);
    EXPECT_NEAR(light.GetDirection().y, -1.0f, 1e-6f) << "pitch turns +z downwards";
}

TEST(Light, SettersKeepBothCopies) {
    CLight light;
    light.Create(1, 1, 1, 1, 1, kLightSpot, 10.0f, 0, 0);
    // The vector has length 5 and is stored normalised, as (0, 0.6, 0.8), in both copies.
    light.SetDirection(CVector3(0.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(light.GetDirection().y, 0.6f);
    EXPECT_FLOAT_EQ(light.GetLightBlock().direction.z, 0.8f);
    // Cleared first, so the mark seen next can only come from SetPosition; the same is done before
    // Disable below.
    light.ClearDirty();
    light.SetPosition(CVector3(5.0f, 6.0f, 7.0f));
    EXPECT_TRUE(light.IsDirty());
    EXPECT_EQ(light.GetPosition().y, 6.0f);
    EXPECT_EQ(light.GetLightBlock().position.z, 7.0f);
    EXPECT_FLOAT_EQ(light.GetLightBlock().direction.z, 0.8f) << "a new position leaves the direction alone";
    // The arguments are falloff, inner and outer cone, which the block holds as falloff, theta and
    // phi.
    light.SetSpotCone(0.5f, 0.45f, 0.5f);
    EXPECT_EQ(light.GetLightBlock().falloff, 0.5f);
    EXPECT_EQ(light.GetLightBlock().theta, 0.45f);
    EXPECT_EQ(light.GetLightBlock().phi, 0.5f);
    EXPECT_EQ(light.GetOuterCone(), 0.5f);
    light.ClearDirty();
    light.Disable();
    EXPECT_FALSE(light.IsEnabled());
    EXPECT_TRUE(light.IsDirty());
}

}  // namespace
