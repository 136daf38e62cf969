/*
 * Checks what a sprite frame sends to the shared batch: whether it draws at all, with which
 * texture and rectangle, and under which transform. Render compares the frame's layer and space
 * with the globals of the current pass, then sets a transform and draws; the recorder keeps both
 * together. The tests push known points through the recorded transform instead of comparing
 * matrices. Later tests reach the same frame code through a sprite and a render target.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/graphics/recording_sprite.h"

namespace {

using zovk::test::RecordingSprite;

// Frames over a 32 x 16 texture, drawn into a recording batch.
class SpriteFrameRendering : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        g_pSharedSprite = &m_batch;
        m_texture = g_pTextureManager->CreateTexture(u"sheet", 32, 16, false, 32);
        m_mask = g_pTextureManager->CreateTexture(u"mask", 32, 16, false, 32);
        ASSERT_NE(m_texture, nullptr);
        m_frame.SetTexture(m_texture);
        // The order is left, right, top, bottom, so this is a part 8 wide and 4 high.
        m_frame.SetSourceRect(4, 12, 2, 6);
        CurrentSpriteSpace = kSpriteSpaceWorld;
        CameraEye = CVector3(0.0f, 0.0f, -10.0f);
    }
    void TearDown() override {
        // SetUp's references are given back while the texture manager still exists; m_frame only
        // borrows its textures.
        g_pTextureManager->ReleaseTexture(m_texture);
        g_pTextureManager->ReleaseTexture(m_mask);
        GraphicsFixture::TearDown();
    }

    // Uses the transform stored with the latest draw, so at least one draw must have been
    // recorded.
    gfx::Vec3 Through(float x, float y, float z) const {
        return gfx::Vec3TransformCoord(gfx::Vec3{x, y, z}, m_batch.draws.back().transform);
    }

    RecordingSprite m_batch;
    CTexture* m_texture = nullptr;
    CTexture* m_mask = nullptr;
    CSpriteFrame m_frame;
};

TEST_F(SpriteFrameRendering, AFrameDrawsOnlyInThePassOfItsLayerAndSpace) {
    const struct {
        int32_t frameLayer, frameSpace, passLayer, passSpace;
        bool drawn;
    } cases[] = {
        {0, 0, 0, 0, true}, {1, 0, 0, 0, false}, {1, 0, 1, 0, true},
        {0, 1, 0, 0, false}, {0, 1, 0, 1, true}, {1, 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        m_frame.SetLayer(c.frameLayer);
        m_frame.SetPosition(0.0f, 0.0f, 0.0f, c.frameSpace);
        CurrentSpriteLayer = c.passLayer;
        CurrentSpriteSpace = c.passSpace;
        // The batch is shared by all the cases, so each one is measured against the count before
        // it.
        const size_t before = m_batch.draws.size();
        EXPECT_EQ(m_frame.Render(false), c.drawn) << c.frameLayer << c.frameSpace << c.passLayer << c.passSpace;
        EXPECT_EQ(m_batch.draws.size(), before + (c.drawn ? 1 : 0));
    }
}

TEST_F(SpriteFrameRendering, ScreenFramesScaleAndTurnAboutTheirCentreOrThePivotEdge) {
    CurrentSpriteSpace = kSpriteSpaceScreen;
    m_frame.SetPosition(100.0f, 50.0f, 0.0f, kSpriteSpaceScreen);
    m_frame.SetScale(2.0f, 3.0f);
    m_frame.SetColour(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(m_frame.Render(false));
    const RecordingSprite::DrawCall& draw = m_batch.draws.back();
    EXPECT_EQ(draw.source.left, 4);
    EXPECT_EQ(draw.source.bottom, 6);
    // Without a centre the position is the rectangle's top left corner; world frames pass a centre
    // instead.
    EXPECT_FALSE(draw.centre.has_value());
    EXPECT_EQ(draw.position.x, 100.0f);
    EXPECT_EQ(draw.colour, 0xFFFF0000u);
    // The rectangle is 8 x 4: its centre (104, 52) stays, its corner (100, 50) moves out.
    const gfx::Vec3 centre = Through(104.0f, 52.0f, 0.0f);
    EXPECT_NEAR(centre.x, 104.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 52.0f, 1e-4f);
    const gfx::Vec3 corner = Through(100.0f, 50.0f, 0.0f);
    // 104 + 2 * (100 - 104) = 96, and for y 52 + 3 * (50 - 52) = 46.
    EXPECT_NEAR(corner.x, 96.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 46.0f, 1e-4f);

    m_frame.SetScalePivot(kSpritePivotLeftEdge);
    m_frame.Render(false);
    EXPECT_NEAR(Through(100.0f, 50.0f, 0.0f).x, 100.0f, 1e-4f) << "the left edge stays";
    m_frame.SetScalePivot(kSpritePivotTopEdge);
    m_frame.Render(false);
    EXPECT_NEAR(Through(100.0f, 50.0f, 0.0f).y, 50.0f, 1e-4f) << "the top edge stays";
}

TEST_F(SpriteFrameRendering, WorldFramesAreCentredOnTheirPositionWithYUp) {
    m_frame.SetPosition(5.0f, 6.0f, 7.0f, kSpriteSpaceWorld);
    m_frame.SetScale(0.5f, 0.5f);
    m_frame.SetExtraScale(2.0f, 1.0f);
    ASSERT_TRUE(m_frame.Render(false));
    const RecordingSprite::DrawCall& draw = m_batch.draws.back();
    ASSERT_TRUE(draw.centre.has_value());
    // Half of the 8 x 4 rectangle, which puts the middle of the frame on its position.
    EXPECT_EQ(draw.centre->x, 4.0f);
    EXPECT_EQ(draw.centre->y, 2.0f);
    const gfx::Vec3 above = Through(5.0f, 7.0f, 7.0f);
    // Y is mirrored about the position: 6 - 0.5 * (7 - 6) = 5.5.
    EXPECT_NEAR(above.y, 5.5f, 1e-4f) << "one down in the batch is half up in the scene";
    EXPECT_NEAR(Through(6.0f, 6.0f, 7.0f).x, 6.0f, 1e-4f) << "x scale 0.5 times extra 2";
}

TEST_F(SpriteFrameRendering, EveryDrawMovesTheDepthOnByTheSmallestNormalFloat) {
    ASSERT_TRUE(m_frame.Render(false));
    ASSERT_TRUE(m_frame.Render(false));
    // For a float, min() is the smallest positive normal value and not the most negative one. It
    // and its double are exact, so the depths can be compared for equality.
    const float step = std::numeric_limits<float>::min();
    EXPECT_EQ(m_batch.draws[0].position.z, step);
    EXPECT_EQ(m_batch.draws[1].position.z, 2.0f * step);
    EXPECT_EQ(SpriteDepthOffset, 2.0f * step);
}

TEST_F(SpriteFrameRendering, TheMaskIsDrawnWhenAskedForAndPresent) {
    ASSERT_TRUE(m_frame.Render(true));
    // Asking for a mask that is not set falls back to the ordinary texture and still counts as
    // drawn.
    EXPECT_EQ(m_batch.draws.back().texture, m_texture->GetTexture()) << "no mask yet";
    m_frame.SetMaskTexture(m_mask);
    m_frame.SetMaskRect(0, 3, 0, 5);
    ASSERT_TRUE(m_frame.Render(true));
    EXPECT_EQ(m_batch.draws.back().texture, m_mask->GetTexture());
    EXPECT_EQ(m_batch.draws.back().source.right, 3);
    ASSERT_TRUE(m_frame.Render(false));
    EXPECT_EQ(m_batch.draws.back().texture, m_texture->GetTexture());
    CSpriteFrame bare;
    EXPECT_FALSE(bare.Render(false)) << "nothing to draw without a texture";
}

TEST_F(SpriteFrameRendering, SpritesFlipByNegatingTheirScale) {
    CSprite sprite;
    sprite.AddFrame(&m_frame, 1.0f);
    sprite.SetPosition(10.0f, 10.0f, 0.0f, kSpriteSpaceWorld);
    sprite.SetScale(2.0f, 1.0f);
    sprite.SetFlip(true, false);
    ASSERT_TRUE(sprite.Render());
    EXPECT_EQ(m_frame.GetScaleX(), -2.0f);
    EXPECT_EQ(m_frame.GetScaleY(), 1.0f);
    // The negative scale mirrors about the position: 10 - 2 * (11 - 10) = 8.
    EXPECT_NEAR(Through(11.0f, 10.0f, 0.0f).x, 8.0f, 1e-4f);

    ASSERT_TRUE(sprite.RenderSubRect(3, 100));
    EXPECT_EQ(m_frame.GetScaleX(), 2.0f) << "a part of the frame is drawn unflipped";
    // The width 3 is counted from the left edge, 4 + 3 = 7, while the height 100 is held at the
    // frame's own bottom, 6.
    EXPECT_EQ(m_batch.draws.back().source.right, 7);
    EXPECT_EQ(m_batch.draws.back().source.bottom, 6);
    // The narrowed rectangle must last for one draw only, or later full draws would show just the
    // part.
    EXPECT_EQ(m_frame.GetSourceRect().right, 12) << "the rectangle is put back";
    CurrentSpriteLayer = 1;
    EXPECT_FALSE(sprite.Render());
    EXPECT_FALSE(CSprite().Render());
}

TEST_F(SpriteFrameRendering, ABillboardTurnsToFaceTheCamera) {
    CameraEye = CVector3(10.0f, 0.0f, 0.0f);
    CameraTarget = CVector3(0.0f, 0.0f, 0.0f);
    m_frame.SetBillboard(true);
    // At the origin a point sent through the transform equals its turned direction, so the normal
    // can be read off directly.
    m_frame.SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceWorld);
    ASSERT_TRUE(m_frame.Render(false));
    // The camera looks along -x; the frame's normal (its z axis) turns to the viewing direction.
    const gfx::Vec3 facing = Through(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.x, -1.0f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
}

TEST_F(SpriteFrameRendering, ARenderTargetShowsItselfInAScreenFrameOfLayerOne) {
    CRenderTarget target;
    // No scene and no batch are needed, as only the texture and its size matter here.
    ASSERT_TRUE(target.Begin(24, 12, false, false, 0, 0, 0, 0));
    target.End();
    CSpriteFrame frame;
    ASSERT_TRUE(target.ApplyToFrame(&frame));
    EXPECT_EQ(frame.GetTexture(), target.GetTextureRecord());
    EXPECT_EQ(frame.GetSourceRect().right, 24);
    EXPECT_EQ(frame.GetSourceRect().bottom, 12);
    EXPECT_EQ(frame.GetLayer(), 1);
    EXPECT_EQ(frame.GetSpace(), kSpriteSpaceScreen);
    target.Release();
    // Applying a released target still succeeds: it takes the texture off the frame, which then
    // has nothing to draw.
    ASSERT_TRUE(target.ApplyToFrame(&frame));
    EXPECT_EQ(frame.GetTexture(), nullptr);
    EXPECT_EQ(frame.GetSourceRect().right, 24) << "the size stays";
    EXPECT_FALSE(target.ApplyToFrame(nullptr));
}

}  // namespace
