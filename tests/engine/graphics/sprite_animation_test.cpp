/*
 * Checks how a sprite turns elapsed time into a current frame, and how it hands its look on to its
 * frames. Step drives the timed tests by fixing the frame length, running the framework's render
 * step and then animating the sprite; the others set the time directly or need none. The sprite
 * keeps pointers to frames that the fixture owns.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

// A sprite of three frames, 0.1 s each, moved by frames of a chosen length.
class SpriteAnimation : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        for (CSpriteFrame& frame : m_frames) m_sprite.AddFrame(&frame, 0.1f);
    }
    void TearDown() override {
        // The constant frame time belongs to the framework and not to the sprite, so it would
        // carry over into later tests.
        framework::SetConstantFrameTime(false);
        GraphicsFixture::TearDown();
    }
    void Step(float seconds) {
        // The order matters: the length is set before the render step takes it up, and Animate
        // comes last to use the new time.
        framework::SetConstantFrameTime(true, seconds);
        framework::Render3DEnvironment();
        m_sprite.Animate();
    }

    // Declared before the sprite that points to them, so they are destroyed after it.
    CSpriteFrame m_frames[3];
    CSprite m_sprite;
};

TEST_F(SpriteAnimation, ALoopingSpriteGoesBackOneCyclePastItsEnd) {
    m_sprite.SetLooping(true);
    m_sprite.Play();
    const struct {
        float time;
        // One cycle is 0.3 s. The second step reaches 0.5 and goes back to 0.2, the end of frame
        // 1; the third reaches 0.45 and goes back to 0.15.
        int32_t index;
    } steps[] = {{0.25f, 2}, {0.2f, 1}, {0.15f, 1}};
    for (const auto& step : steps) {
        Step(0.25f);
        EXPECT_NEAR(m_sprite.GetAnimationTime(), step.time, 1e-5f);
        EXPECT_EQ(m_sprite.GetCurrentFrameIndex(), step.index);
    }
    EXPECT_NEAR(m_sprite.GetTotalDuration(), 0.3f, 1e-6f);
}

TEST_F(SpriteAnimation, ASpriteThatDoesNotLoopStaysOnItsLastFrameAndKeepsPlaying) {
    m_sprite.Play();
    for (int i = 0; i < 4; ++i) Step(0.25f);
    // The time is not held at the 0.3 s total; only the frame index stops at the last one.
    EXPECT_NEAR(m_sprite.GetAnimationTime(), 1.0f, 1e-5f);
    EXPECT_EQ(m_sprite.GetCurrentFrameIndex(), 2);
    EXPECT_TRUE(m_sprite.IsPlaying());
    m_sprite.SetPlaying(false);
    Step(0.25f);
    EXPECT_NEAR(m_sprite.GetAnimationTime(), 1.0f, 1e-5f) << "stopped";
}

TEST_F(SpriteAnimation, TheCurrentFrameIsTheFirstThatEndsAtOrAfterTheTime) {
    const struct {
        float time;
        // The frames end at 0.1, 0.2 and 0.3, and an end still belongs to its frame, so 0.1 gives
        // 0 but 0.11 gives 1. Times outside the range give the first or last frame.
        int32_t index;
    } cases[] = {{0.0f, 0}, {0.1f, 0}, {0.11f, 1}, {0.3f, 2}, {5.0f, 2}, {-1.0f, 0}};
    for (const auto& c : cases) {
        m_sprite.SetAnimationTime(c.time);
        EXPECT_EQ(m_sprite.GetCurrentFrameIndex(), c.index) << c.time;
    }
    // This index counts from zero. The time becomes the sum of the durations before it, 0.1 + 0.1.
    m_sprite.SetCurrentFrame(2);
    EXPECT_NEAR(m_sprite.GetAnimationTime(), 0.2f, 1e-6f);
    m_sprite.SetCurrentFrame(3);
    EXPECT_NEAR(m_sprite.GetAnimationTime(), 0.2f, 1e-6f) << "no frame 3: unchanged";
    EXPECT_EQ(CSprite().GetCurrentFrameIndex(), -1);
}

TEST_F(SpriteAnimation, FramesAreCountedFromOneAndNullOutside) {
    EXPECT_EQ(m_sprite.GetAnimationFrame(0), nullptr);
    EXPECT_EQ(m_sprite.GetAnimationFrame(1), &m_frames[0]);
    EXPECT_EQ(m_sprite.GetAnimationFrame(3), &m_frames[2]);
    EXPECT_EQ(m_sprite.GetAnimationFrame(4), nullptr);
    EXPECT_EQ(m_sprite.GetFrame(1), nullptr) << "frames added by pointer are not owned";
    EXPECT_FALSE(m_sprite.AddFrame(nullptr, 1.0f));
    EXPECT_EQ(m_sprite.GetFrameCount(), 3);
}

TEST_F(SpriteAnimation, AddedFramesTakeTheSpritesLookAndSettersReachEveryFrame) {
    CSprite sprite;
    sprite.SetLayer(1);
    sprite.SetRotation(0.5f);
    sprite.SetScale(2.0f, 3.0f);
    sprite.SetColour(1.0f, 0.5f, 0.0f, 1.0f);
    CSpriteFrame frame;
    sprite.AddFrame(&frame, 0.1f);
    EXPECT_EQ(frame.GetLayer(), 1);
    EXPECT_EQ(frame.GetRotation(), 0.5f);
    EXPECT_EQ(frame.GetScaleY(), 3.0f);
    // In alpha, red, green, blue order; green 0.5 gives 127.5, cut to 7F.
    EXPECT_EQ(frame.GetColour(), 0xFFFF7F00u) << "times 255, truncated";
    sprite.SetColour(2.0f, -1.0f, 0.0f, 1.0f);
    EXPECT_EQ(frame.GetColour(), 0xFFFF0000u) << "each channel kept within 0..1";
    sprite.SetLayer(0);
    sprite.SetBillboard(true);
    sprite.SetScalePivot(kSpritePivotLeftEdge);
    EXPECT_EQ(frame.GetLayer(), 0);
    EXPECT_TRUE(frame.IsBillboard());
    EXPECT_EQ(frame.GetScalePivot(), kSpritePivotLeftEdge);
}

}  // namespace
