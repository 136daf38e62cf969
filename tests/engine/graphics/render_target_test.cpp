/*
 * Exercises the life of an off-screen render target on the null device: Begin makes or reuses a
 * texture and binds it, End restores what was bound before, and Release gives the texture back.
 * The fixture puts a recording batch in the shared sprite global and holds its own reference to
 * the back buffer, to compare with whatever is bound. Scene, clear and live-resource state is read
 * from the device, batch calls from the recorder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/texture.h"
#include "platform/gfx/resources/format_layout.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/graphics/recording_sprite.h"

namespace {

using zovk::test::RecordingSprite;

class RenderTargets : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        g_pSharedSprite = &m_sprite;
        ASSERT_EQ(Null().GetRenderTarget(0, &m_backBuffer), os::S_OK);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown returns, so the target is released by hand
        // before the base fixture takes its own state down.
        m_target.Release();
        gfx::ReleaseAndClear(m_backBuffer);
        GraphicsFixture::TearDown();
    }

    gfx::Surface* CurrentTarget() {
        gfx::Surface* current = nullptr;
        Null().GetRenderTarget(0, &current);
        // GetRenderTarget added a reference. It is dropped at once because callers only compare or
        // briefly read the surface, which the device keeps alive while it is bound.
        current->Release();
        return current;
    }

    bool Begin(int32_t width, int32_t height, bool scene = true, bool sprite = false) {
        return m_target.Begin(width, height, scene, sprite, 0.0f, 0.0f, 1.0f, 1.0f);
    }

    CRenderTarget m_target;
    RecordingSprite m_sprite;
    gfx::Surface* m_backBuffer = nullptr;
};

TEST_F(RenderTargets, TheSameSizeKeepsTheTextureAndANewSizeMakesAnother) {
    ASSERT_TRUE(Begin(32, 16));
    m_target.End();
    CTexture* record = m_target.GetTextureRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTextureId(), 5000);
    EXPECT_FALSE(record->IsManaged());
    ASSERT_TRUE(Begin(32, 16));
    m_target.End();
    EXPECT_EQ(m_target.GetTextureRecord(), record);
    EXPECT_EQ(record->GetTextureId(), 5000);
    // Only the width differs, and that is enough for a new texture. It gets the next id, 5001;
    // 5000 is not used again.
    ASSERT_TRUE(Begin(64, 16));
    m_target.End();
    EXPECT_EQ(m_target.GetTextureRecord()->GetTextureId(), 5001);
    EXPECT_EQ(m_target.GetWidth(), 64);
    EXPECT_EQ(Null().GetLiveResources().live, 1u) << "the first texture went";
}

TEST_F(RenderTargets, BeginBindsTheTargetAndEndBringsTheOldOneBack) {
    ASSERT_TRUE(Begin(8, 8));
    EXPECT_NE(CurrentTarget(), m_backBuffer);
    EXPECT_EQ(CurrentTarget()->GetDesc().width, 8u);
    EXPECT_EQ(m_target.GetBeginCount(), 1);
    m_target.End();
    EXPECT_EQ(CurrentTarget(), m_backBuffer);
    EXPECT_EQ(m_target.GetBeginCount(), 0);
    m_target.Release();
    // The test's own back buffer reference has to go as well, or Reset would meet it along with
    // anything the target had left.
    gfx::ReleaseAndClear(m_backBuffer);
    EXPECT_EQ(Null().Reset(Null().GetPresentParameters()), os::S_OK) << "no reference was left behind";
}

TEST_F(RenderTargets, TheSceneFlagOpensAScenesAndClearsWithTheClampedColour) {
    ASSERT_TRUE(m_target.Begin(4, 2, true, false, 1.2f, 0.5f, -0.1f, 0.25f));
    EXPECT_TRUE(Null().IsInScene());
    // Channels are clamped to 0..1 and the bytes match 255 times the value, rounded: alpha 0.25
    // gives 63.75, so 40; red 1.2 gives FF; green 0.5 gives 127.5, so 80; blue -0.1 gives 00.
    EXPECT_EQ(Null().GetLastClear().colour, 0x40FF8000u);
    EXPECT_EQ(Null().GetLastClear().flags, gfx::kClearTarget | gfx::kClearZBuffer);
    EXPECT_EQ(Null().GetLastClear().z, 1.0f);
    m_target.End();
    EXPECT_FALSE(Null().IsInScene());
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(m_target.ReadBack(pixels));
    ASSERT_EQ(pixels.size(), 4u * 2u * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The bytes lie as blue, green, red, alpha: 00 80 FF 40. Alpha is made unsigned before the
        // shift, since a promoted int would reach its sign bit from 0x80 up.
        EXPECT_EQ(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16 | static_cast<uint32_t>(pixels[i + 3]) << 24,
                  0x40FF8000u)
            << i;
    }
}

TEST_F(RenderTargets, WithoutTheSceneFlagThereIsNoSceneNoClearAndNoBatch) {
    // The sprite flag is set on purpose: without the scene flag it has no effect.
    ASSERT_TRUE(Begin(4, 4, false, true));
    EXPECT_FALSE(Null().IsInScene());
    EXPECT_EQ(Null().GetCounters().clears, 0u);
    m_target.End();
    EXPECT_EQ(Null().GetCounters().scenesEnded, 0u);
    EXPECT_EQ(CurrentTarget(), m_backBuffer);
    EXPECT_TRUE(m_sprite.calls.empty());
}

TEST_F(RenderTargets, TheSpriteFlagOpensTheSharedBatchInsideTheScene) {
    ASSERT_TRUE(Begin(4, 4, true, true));
    EXPECT_EQ(m_sprite.calls, std::vector<std::string>{"begin 144"}) << "alpha blending, sorted back to front";
    m_target.End();
    EXPECT_EQ(m_sprite.calls, (std::vector<std::string>{"begin 144", "end"}));
}

TEST_F(RenderTargets, AFailedBeginLeavesTheDeviceAsItWasAndEndDoesNothing) {
    ASSERT_TRUE(Begin(4, 4, true, true));
    m_target.End();
    m_sprite.calls.clear();
    // The frame's own scene is open around the target, as when a control redraws its picture.
    ASSERT_EQ(Null().BeginScene(), os::S_OK);
    // Zero, a negative width and one past the largest surface size.
    for (int32_t width : {0, -5, static_cast<int32_t>(gfx::kMaxSurfaceSize) + 1}) {
        SCOPED_TRACE(width);
        EXPECT_FALSE(Begin(width, 4, true, true));
        EXPECT_EQ(CurrentTarget(), m_backBuffer);
        // The 4 x 4 texture of the earlier successful Begin is gone too; a refused size does not
        // leave the old record in place.
        EXPECT_EQ(m_target.GetTextureRecord(), nullptr);
        // An End without a successful Begin must not close a scene that somebody else opened.
        m_target.End();
        EXPECT_TRUE(Null().IsInScene()) << "the frame's scene stays open";
        EXPECT_TRUE(m_sprite.calls.empty());
        EXPECT_EQ(m_target.GetBeginCount(), 0);
    }
    Null().EndScene();
}

TEST_F(RenderTargets, ASecondBeginIsRefusedSoTheBackBufferComesBack) {
    ASSERT_TRUE(Begin(4, 4, false));
    EXPECT_FALSE(Begin(4, 4, false));
    EXPECT_FALSE(Begin(8, 8, false)) << "nor does a new size release the bound texture";
    // One End is enough after three calls to Begin, because the refused ones did not count.
    m_target.End();
    EXPECT_EQ(CurrentTarget(), m_backBuffer);
}

TEST_F(RenderTargets, ReleaseGivesTheTextureBackAndKeepsTheSize) {
    ASSERT_TRUE(Begin(12, 6, false));
    m_target.End();
    // Fetched before the release, as the getter returns null afterwards. The record itself can
    // still be read and is then empty.
    CTexture* record = m_target.GetTextureRecord();
    m_target.Release();
    EXPECT_EQ(m_target.GetTextureRecord(), nullptr);
    EXPECT_EQ(m_target.GetTexture(), nullptr);
    EXPECT_EQ(m_target.GetWidth(), 12);
    EXPECT_EQ(m_target.GetHeight(), 6);
    EXPECT_EQ(record->GetRefCount(), 0);
    EXPECT_TRUE(record->IsEmpty());
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
    // Filled beforehand to show that a failed ReadBack also empties the vector.
    std::vector<uint8_t> pixels{1, 2, 3};
    EXPECT_FALSE(m_target.ReadBack(pixels));
    EXPECT_TRUE(pixels.empty());
}

TEST_F(RenderTargets, ReleasingABegunTargetBringsTheOldOneBack) {
    ASSERT_TRUE(Begin(4, 4, false));
    m_target.Release();
    EXPECT_EQ(CurrentTarget(), m_backBuffer);
    EXPECT_EQ(m_target.GetBeginCount(), 0);
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
    // Release has already restored the old target, so this End finds nothing to undo.
    m_target.End();
    EXPECT_EQ(CurrentTarget(), m_backBuffer);
}

TEST_F(RenderTargets, WithoutATextureManagerNothingIsMade) {
    delete g_pTextureManager;
    // Cleared so that Begin meets null and not a dangling pointer.
    g_pTextureManager = nullptr;
    EXPECT_FALSE(Begin(4, 4));
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
}

TEST_F(RenderTargets, DeletingATargetThatMayNotExist) {
    CRenderTarget* target = nullptr;
    // Both calls accept null. The delete also sets the caller's variable to null, as the end of
    // the test checks.
    ReleaseRenderTarget(target);
    DeleteRenderTarget(target);
    target = new CRenderTarget;
    ASSERT_TRUE(target->Begin(4, 4, false, false, 0, 0, 0, 0));
    target->End();
    DeleteRenderTarget(target);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
}

}  // namespace
