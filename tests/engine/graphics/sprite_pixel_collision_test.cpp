/*
 * Collides solid square sprites pixel by pixel, drawn through the null device. The cases call the
 * collision check with the fixture's render target or with none, then look at what it leaves
 * behind: the last batch flags, the live resource count, the camera and the device's view. The
 * last test takes the batch flags for a single frame by themselves.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_alone.h"
#include "engine/graphics/sprite_pixel_collision.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "tests/engine/graphics/square_sprites_fixture.h"

namespace {

using PixelCollision = zovk::test::SquareSpritesFixture;

TEST_F(PixelCollision, OverlappingOpaqueSpritesHitAndSeparateOnesMiss) { ExpectOverlaps(zovk::test::kSquareOverlaps); }

TEST_F(PixelCollision, WithoutATargetOneAsWideAsTheSmallerReachIsUsed) {
    ExpectOverlapsWithoutTarget();
    EXPECT_EQ(SharedSprite().GetLastFlags(), gfx::kSpriteObjectSpace | gfx::kSpriteSortDepthFrontToBack);
}

TEST_F(PixelCollision, WithoutATargetThePictureIsNoWiderThanTheScreen) {
    // Each reaches 28,000 units: a picture that wide could never be made.
    CSprite* a = Place(1, 0.0f, 1000.0f);
    CSprite* b = Place(2, 4000.0f, 1000.0f);
    // Counted after both sprites are placed, so any difference is what the check itself made and
    // did not give back.
    const size_t live = Null().GetLiveResources().live;
    EXPECT_TRUE(CheckSpritePixelCollision(nullptr, a, b, false, false));
    EXPECT_EQ(Null().GetLiveResources().live, live) << "the temporary target is released";
}

TEST_F(PixelCollision, ASpriteWithoutFramesNeverHitsAndTheCameraIsPutBack) {
    CSprite* a = Place(1, 0.0f);
    CSprite* empty = manager->CreateEmptySprite();
    EXPECT_FALSE(CheckSpritePixelCollision(&m_target, a, empty, false, false));
    EXPECT_FALSE(CheckSpritePixelCollision(&m_target, nullptr, a, false, false));

    // The camera is moved off the axis, so that putting back a default place would show. For an
    // eye at z -20 looking along +z, the view's z translation is 20.
    CameraEye = CVector3(2.0f, 3.0f, -20.0f);
    CameraTarget = CVector3(2.0f, 3.0f, 0.0f);
    CSprite* b = Place(2, 0.5f);
    CheckSpritePixelCollision(&m_target, a, b, false, false);
    EXPECT_EQ(CameraEye.z, -20.0f);
    EXPECT_EQ(CameraTarget.x, 2.0f);
    gfx::Matrix view;
    framework::GetDevice()->GetTransform(gfx::TransformState::View, &view);
    EXPECT_NEAR(view.m[3][2], 20.0f, 1e-4f) << "the device's view is the camera's again";
}

TEST_F(PixelCollision, AFrameAloneIsDrawnInTheBatchItsSpaceLayerAndBillboardCallFor) {
    using namespace gfx;
    // Layer 0 is drawn without blending and layer 1 with it. Of these cases only the blended world
    // frame that is no billboard sorts back to front. A screen billboard gets no flags at all,
    // which goes with DrawSpriteFrameAlone refusing it below.
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceWorld, 0, false), kSpriteObjectSpace | kSpriteSortDepthFrontToBack);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceWorld, 1, false),
              kSpriteObjectSpace | kSpriteAlphaBlend | kSpriteSortDepthBackToFront);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceScreen, 0, false), kSpriteSortDepthFrontToBack);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceScreen, 1, false), kSpriteAlphaBlend | kSpriteSortDepthFrontToBack);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceWorld, 1, true),
              kSpriteObjectSpace | kSpriteBillboard | kSpriteAlphaBlend | kSpriteSortDepthFrontToBack);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceWorld, 0, true),
              kSpriteObjectSpace | kSpriteBillboard | kSpriteSortDepthFrontToBack);
    EXPECT_EQ(SpriteFrameAloneFlags(kSpriteSpaceScreen, 1, true), 0u);

    CSpriteFrame frame;
    frame.SetBillboard(true);
    frame.SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceScreen);
    EXPECT_FALSE(DrawSpriteFrameAlone(frame, false)) << "a screen billboard is not drawn";
}

}  // namespace
